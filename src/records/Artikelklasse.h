#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "platform/Date.h"
#include "records/DatabaseObjectInterface.h"

namespace merix {

class Editorrueckmeldung;

// One article of the master data, a row of the table Artikel: a stock item
// or service with its texts, unit, prices and stock figures.
//
// Every setter stores a value only when it differs (texts without regard to
// letter case) and then marks the article changed; the changed flag is the
// article's only change tracking. ID, LastChange, MeinEditor and Rabattflag
// are plain fields and mark nothing.
class Artikelklasse : public DatabaseObjectInterface {
  public:
    // The stored article of that id, or a new one ("NEU", unit 1,
    // discountable) that keeps the id when it has no row. The editor hears of
    // the defaults being set and of the flag being cleared at the end. Needs
    // the open client database.
    Artikelklasse(quint64 id, Editorrueckmeldung* editor);
    // An article filled by ReadXML alone: what the element does not give
    // stays 0, empty or false. Not stored, not changed, no editor.
    explicit Artikelklasse(const XmlElement& element);

    // An article file read for editing: the article, or the message that
    // tells the user why the file gives none. The article starts as a new
    // one (ID 0), so that saving it never replaces a stored article whose id
    // the file happens to carry.
    struct Dateiinhalt {
        std::shared_ptr<Artikelklasse> Artikel;
        QString Meldung;
    };
    static Dateiinhalt AusDateiLesen(const QString& datei);

    bool Changed() const override { return Geaendert(); }
    bool Geaendert() const override { return mGeaendert; }
    // A change of the flag is told to the editor.
    void SetGeaendert(bool value) override;
    // Fills the article from an "Artikelklasse" element (letter case
    // ignored): the attributes and value elements it carries, through the
    // setters; any other element changes nothing.
    void ReadXML(const XmlElement& element) override;
    // Writes the row (a new id when ID is 0) as one unit of work, replacing a
    // stored row of the same id. A failure is reported and rolled back, the
    // stored row stays and the article stays changed.
    bool SaveToDatabase() override;
    // The write itself, as part of the caller's unit of work: never commits,
    // false at the first failed statement.
    [[nodiscard]] bool InDatenbankSchreiben(quint64& gespeicherteID) const;
    XmlDocument XML() const override;
    // Writes the article's XML as an article file; an existing file is
    // replaced only by a complete new one. Gives the empty text, or the
    // message for the user when the file could not be written.
    [[nodiscard]] QString SaveToFile(const QString& datei) const;

    // The price per piece for a quantity: from the quantity price table when
    // there is one, else the unit price plus the base price spread over the
    // quantity (a quantity below 1 counts as 1), else the unit price.
    double Stueckpreis(qint64 menge) const;

    quint64 ID = 0;
    // Set when an article is made new; a save does not renew it.
    DateOrNone LastChange;
    // The window that shows the article; not owned, cleared by the window.
    Editorrueckmeldung* MeinEditor = nullptr;
    bool Rabattflag = false;

    quint64 Ansprechpartner() const { return mAnsprechpartner; }
    void SetAnsprechpartner(quint64 value);
    QString Bemerkung() const { return mBemerkung; }
    void SetBemerkung(const QString& value);
    QString Beschreibung() const { return mBeschreibung; }
    void SetBeschreibung(const QString& value);
    double Bestand() const { return mBestand; }
    void SetBestand(double value);
    QString Bezeichnung() const { return mBezeichnung; }
    void SetBezeichnung(const QString& value);
    qint64 Einheit() const { return mEinheit; }
    void SetEinheit(qint64 value);
    double Einkaufspreis() const { return mEinkaufspreis; }
    void SetEinkaufspreis(double value);
    double Einzelpreis() const { return mEinzelpreis; }
    void SetEinzelpreis(double value);
    double Grundpreis() const { return mGrundpreis; }
    void SetGrundpreis(double value);
    QString Gruppe() const { return mGruppe; }
    void SetGruppe(const QString& value);
    QString Lieferant() const { return mLieferant; }
    void SetLieferant(const QString& value);
    double Mindestbestand() const { return mMindestbestand; }
    void SetMindestbestand(double value);
    QString Preisliste() const { return mPreisliste; }
    void SetPreisliste(const QString& value);
    double ReservierterBestand() const { return mReservierterBestand; }
    void SetReservierterBestand(double value);
    quint64 Statistikgruppe() const { return mStatistikgruppe; }
    void SetStatistikgruppe(quint64 value);
    double Zeitbedarf() const { return mZeitbedarf; }
    void SetZeitbedarf(double value);

  private:
    void Setzen(QString& feld, const QString& value);
    template <typename T>
    void Setzen(T& feld, T value);

    quint64 mAnsprechpartner = 0;
    QString mBemerkung;
    QString mBeschreibung;
    double mBestand = 0;
    QString mBezeichnung;
    qint64 mEinheit = 0;
    double mEinkaufspreis = 0;
    double mEinzelpreis = 0;
    bool mGeaendert = false;
    double mGrundpreis = 0;
    QString mGruppe;
    QString mLieferant;
    double mMindestbestand = 0;
    QString mPreisliste;
    double mReservierterBestand = 0;
    quint64 mStatistikgruppe = 0;
    double mZeitbedarf = 0;
};

}  // namespace merix
