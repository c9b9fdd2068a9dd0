#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/Date.h"
#include "records/DatabaseObjectInterface.h"

namespace merix {

// The document that owns a list of position groups: an offer or a current
// order, with the header fields both have. The list marks it changed through
// the record interface, and its groups are stored under the offer's id or the
// order's number.
class Gruppenbeleg : public DatabaseObjectInterface {
  public:
    // Where a document's groups are stored: an offer's groups under its id,
    // an order's under its number with the offer id 0.
    struct Schluessel {
        bool Angebot = false;
        // The offer's id; 0 for an order and for an offer never stored.
        quint64 AngebotsID = 0;
        // The order's number; empty for an offer.
        QString Auftragsnummer;
    };

    // The key the document's groups are stored under, as it stands now.
    virtual Schluessel Gruppenschluessel() const = 0;

    // The header fields an offer and an order share. The customer and the
    // statistics group have setters of each document's own: an offer's
    // customer brings its contact, and the group goes to the document's list.
    quint64 Ansprechpartner() const { return mAnsprechpartner; }
    void SetAnsprechpartner(quint64 value) { WertSetzen(mAnsprechpartner, value); }
    const QString& Bemerkungen() const { return mBemerkungen; }
    void SetBemerkungen(const QString& value) { TextSetzen(mBemerkungen, value); }
    const QString& Kunde() const { return mKunde; }
    const QString& Lieferadresse() const { return mLieferadresse; }
    void SetLieferadresse(const QString& value) { TextSetzen(mLieferadresse, value); }
    const DateOrNone& Liefertermin() const { return mLiefertermin; }
    void SetLiefertermin(const DateOrNone& value) { DatumSetzen(mLiefertermin, value); }
    const QString& Nummer() const { return mNummer; }
    void SetNummer(const QString& value) { TextSetzen(mNummer, value); }
    const QString& Rechnungsadresse() const { return mRechnungsadresse; }
    void SetRechnungsadresse(const QString& value) { TextSetzen(mRechnungsadresse, value); }
    quint64 Sachbearbeiter() const { return mSachbearbeiter; }
    void SetSachbearbeiter(quint64 value) { WertSetzen(mSachbearbeiter, value); }
    quint64 Statistikgruppe() const { return mStatistikgruppe; }
    const QString& Titel() const { return mTitel; }
    void SetTitel(const QString& value) { TextSetzen(mTitel, value); }

  protected:
    // The setters of a document's fields: a value that differs is stored and
    // marks the document changed; texts differing only in letter case count
    // as equal, and a date is a copy of the moment given.
    void TextSetzen(QString& feld, const QString& value) {
        if (feld.compare(value, Qt::CaseInsensitive) == 0) return;
        feld = value;
        SetGeaendert(true);
    }
    void DatumSetzen(DateOrNone& feld, const DateOrNone& value) {
        if (value ? feld && *feld == *value : !feld) return;
        feld = value;
        SetGeaendert(true);
    }
    template <typename Wert>
    void WertSetzen(Wert& feld, Wert value) {
        if (feld == value) return;
        feld = value;
        SetGeaendert(true);
    }

    Gruppenbeleg() = default;
    Gruppenbeleg(const Gruppenbeleg&) = default;
    Gruppenbeleg& operator=(const Gruppenbeleg&) = default;

    quint64 mAnsprechpartner = 0;
    QString mBemerkungen;
    QString mKunde;
    QString mLieferadresse;
    DateOrNone mLiefertermin;
    QString mNummer;
    QString mRechnungsadresse;
    quint64 mSachbearbeiter = 0;
    quint64 mStatistikgruppe = 0;
    QString mTitel;
};

}  // namespace merix
