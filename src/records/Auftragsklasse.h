#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "platform/Date.h"
#include "records/Gruppenbeleg.h"

namespace merix {

class Editorrueckmeldung;
class PositionsGruppenListenKlasse;

// One current order: a row of the table AktAuftraege, keyed by its number,
// with its position groups (stored under the number with the offer key 0).
//
// The setters mark the order changed only for a value that differs; texts
// are compared without regard to letter case. Every change of the flag goes
// to the editor.
class Auftragsklasse : public Gruppenbeleg {
  public:
    // With a number, loads the order of that number (matched whole, without
    // regard to the letter case of A to Z); a number without a row gives an
    // order of that number with no groups, unchanged. With an empty number,
    // makes a new order with the client's default texts, taken from the
    // offer with that key when the key is above 0; a new order is marked
    // changed. Throws std::runtime_error when the row cannot be read.
    Auftragsklasse(Editorrueckmeldung* editor, const QString& nummer, quint64 angebot);
    Auftragsklasse(const Auftragsklasse&) = delete;
    Auftragsklasse& operator=(const Auftragsklasse&) = delete;
    ~Auftragsklasse() override;

    // The offer the order was made from: its number, date and PDF reference.
    QString Angebot;
    DateOrNone Angebotsdatum;
    QString Angebotsdruck;
    // Never null after the constructors here.
    std::unique_ptr<PositionsGruppenListenKlasse> Gruppen;
    // Not owned: the editor hands itself over and clears it when it closes.
    Editorrueckmeldung* MeinEditor = nullptr;

    bool Changed() const override { return mGeaendert; }
    bool Geaendert() const override { return mGeaendert; }
    void SetGeaendert(bool value) override;
    Schluessel Gruppenschluessel() const override;

    // The order's XML form and its save are still to come: until then the
    // order reads nothing, has no XML form and refuses to save.
    void ReadXML(const XmlElement&) override {}
    bool SaveToDatabase() override { return false; }
    XmlDocument XML() const override { return XmlDocument::Null(); }
    // The order has no print form of its own in XML.
    XmlDocument PrintXML() const { return XmlDocument::Null(); }

    const QString& ABDruck() const { return mABDruck; }
    void SetABDruck(const QString& value);
    const QString& ABNachtext() const { return mABNachtext; }
    void SetABNachtext(const QString& value);
    const DateOrNone& Abschlussdatum() const { return mAbschlussdatum; }
    void SetAbschlussdatum(const DateOrNone& value);
    const QString& ABVortext() const { return mABVortext; }
    void SetABVortext(const QString& value);
    quint64 Ansprechpartner() const { return mAnsprechpartner; }
    void SetAnsprechpartner(quint64 value);
    const DateOrNone& Auftragsdatum() const { return mAuftragsdatum; }
    void SetAuftragsdatum(const DateOrNone& value);
    const QString& AuftragszettelDruck() const { return mAuftragszettelDruck; }
    void SetAuftragszettelDruck(const QString& value);
    const QString& Bemerkungen() const { return mBemerkungen; }
    void SetBemerkungen(const QString& value);
    bool Geschlossen() const { return mGeschlossen; }
    void SetGeschlossen(bool value);
    const QString& Kunde() const { return mKunde; }
    void SetKunde(const QString& value);
    const DateOrNone& LetzteAenderung() const { return mLetzteAenderung; }
    void SetLetzteAenderung(const DateOrNone& value);
    const QString& Lieferadresse() const { return mLieferadresse; }
    void SetLieferadresse(const QString& value);
    const DateOrNone& Lieferdatum() const { return mLieferdatum; }
    void SetLieferdatum(const DateOrNone& value);
    const DateOrNone& Liefertermin() const { return mLiefertermin; }
    void SetLiefertermin(const DateOrNone& value);
    const QString& LSDruck() const { return mLSDruck; }
    void SetLSDruck(const QString& value);
    const QString& LSNachtext() const { return mLSNachtext; }
    void SetLSNachtext(const QString& value);
    const QString& LSVortext() const { return mLSVortext; }
    void SetLSVortext(const QString& value);
    const QString& Nummer() const { return mNummer; }
    void SetNummer(const QString& value);
    const QString& Rechnungsadresse() const { return mRechnungsadresse; }
    void SetRechnungsadresse(const QString& value);
    quint64 Sachbearbeiter() const { return mSachbearbeiter; }
    void SetSachbearbeiter(quint64 value);
    quint64 Statistikgruppe() const { return mStatistikgruppe; }
    // Also hands the value to the group list.
    void SetStatistikgruppe(quint64 value);
    const QString& Titel() const { return mTitel; }
    void SetTitel(const QString& value);
    const QString& Versandart() const { return mVersandart; }
    void SetVersandart(const QString& value);

  private:
    void Laden();
    void NeuAnlegen(quint64 angebot);

    QString mABDruck;
    QString mABNachtext;
    DateOrNone mAbschlussdatum;
    QString mABVortext;
    quint64 mAnsprechpartner = 0;
    DateOrNone mAuftragsdatum;
    QString mAuftragszettelDruck;
    QString mBemerkungen;
    bool mGeschlossen = false;
    QString mKunde;
    DateOrNone mLetzteAenderung;
    QString mLieferadresse;
    DateOrNone mLieferdatum;
    DateOrNone mLiefertermin;
    QString mLSDruck;
    QString mLSNachtext;
    QString mLSVortext;
    QString mNummer;
    QString mRechnungsadresse;
    quint64 mSachbearbeiter = 0;
    quint64 mStatistikgruppe = 0;
    QString mTitel;
    QString mVersandart;
    bool mGeaendert = false;
};

}  // namespace merix
