#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "database/Zeilenstand.h"
#include "platform/Date.h"
#include "platform/Dictionary.h"
#include "records/Dokumentkopf.h"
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
    // order of that number with an empty group list, unchanged. With an
    // empty number, makes a new order with the client's default texts, taken
    // from the offer with that key when the key is above 0; a new order is
    // marked changed. Throws std::runtime_error when the row cannot be read.
    Auftragsklasse(Editorrueckmeldung* editor, const QString& nummer, quint64 angebot);
    // A copy of the source as it stands in memory, with its own groups and
    // dates, made now: not closed, no completion date, no PDF references of
    // its own, unchanged. It asks the user for its number (an empty number
    // when the user cancels); with ohneNummer it asks nothing and takes
    // neither number nor delivery dates. Not stored.
    Auftragsklasse(Editorrueckmeldung* editor, const Auftragsklasse& quelle, bool ohneNummer);
    // The order of an Auftragsklasse element (its XML form), unchanged; what
    // the element does not hold stays empty. Without a Positionsgruppenliste
    // the order has an empty list.
    Auftragsklasse(Editorrueckmeldung* editor, const XmlElement& element);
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

    // What one save stores, and what the order takes over once it is
    // committed.
    struct Speicherung {
        // The number the order is stored under.
        QString Nummer;
        // The moment of the save, the new LetzteAenderung.
        DateOrNone Zeitpunkt;
        // Filled by the write: the row written and the groups' new keys.
        qint64 Zeile = 0;
        std::vector<quint64> Kennungen;
        // The write refused the number: another order or an invoice has it.
        bool Vergeben = false;
        // The write refused the row: it was changed or deleted since the
        // order loaded or saved it.
        bool Veraltet = false;
    };

    // Stores the order as one unit of work: asks for its number first, then
    // writes. Cancelling the question, a refused number and a failed write
    // store nothing and leave the order changed; a refused number and a
    // failed write have been shown to the user.
    bool SaveToDatabase() override;
    // The first step of a save, taken before the unit of work opens so that
    // no transaction waits on the user: the number to store under. An order
    // without one, and a new order whose number was taken since, asks the
    // user until a free number is given (Angebot is the proposal when no
    // order template is set). Nothing when the user cancels or the database
    // cannot vouch for the number.
    std::optional<Speicherung> SpeichernVorbereiten() const;
    // The write, part of the caller's unit of work: never commits, false at
    // the first failed statement. Updates the row the order was loaded from
    // or last saved to, in place also when the number changed (the groups
    // then move to the new number); an order that was never stored gets a
    // new row, and one read from elsewhere updates the first row of its
    // number or inserts one. Then the groups under the number and the
    // offer's order flag. A new or changed number that another order or an
    // invoice has already is refused: false with Vergeben set and nothing
    // written. So is a row the order remembers that no longer holds the
    // number and time stamp the order left in it (another program changed
    // it, or deleted it and stored another order under its row id): false
    // with Veraltet set.
    [[nodiscard]] bool InDatenbankSchreiben(Speicherung& speicherung) const;
    // After a refused write: tells the user why, once, when the write set
    // Vergeben or Veraltet.
    void VerweigerungMelden(const Speicherung& speicherung) const;
    // The write of InDatenbankSchreiben is committed: the order takes its
    // number, row, time stamp and group keys and is unchanged.
    void Gespeichert(const Speicherung& speicherung);

    // Fills the order from an Auftragsklasse element (any letter case): the
    // children first, then the attributes, so that the statistics group
    // reaches the list just read. A missing "Geschlossen" opens the order.
    // Another element changes nothing. Neither saves nor clears the flag.
    void ReadXML(const XmlElement& element) override;
    // The order's values and groups; the job ticket and the PDF references
    // of the order and its offer are not part of it.
    XmlDocument XML() const override;
    // The 24 print variables of the order and of the offer it came from
    // ("onr", "odt"), by their codes; other entries stay. The sums are the
    // group list's as last summed, zero without a list.
    void SetDictionaryValues(Dictionary<QVariant>& werte) const;
    // One of the order's documents as a PDF file in the order's folder of
    // the document storage: the order confirmation ("AB"), the delivery note
    // ("LS", with eineGruppeJeSeite every group on a page of its own) or the
    // job ticket ("AZ"), with or without letterhead ("_MK"/"_OK"). The file
    // is referenced in ABDruck, LSDruck or AuftragszettelDruck and opened
    // when asked. A stored order stores the first two in its row at once and
    // the third nowhere, so printing leaves nothing to save. A delivery note
    // of an order without delivery date gives it the current date, stored
    // with the note's reference. Nothing is saved here: an order without
    // number writes nothing, and the editor saves such an order before it
    // prints.
    void CreatePDF(const QString& formularcode, bool mitKopfbogen, bool oeffnen,
                   bool eineGruppeJeSeite);
    // The other order holds the same stored values: texts equal with their
    // letter case, dates of the same moment or both none. The groups, the
    // job ticket, the editor and the changed flag are not compared.
    bool IsEqual(const Auftragsklasse& andere) const;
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
    const DateOrNone& Auftragsdatum() const { return mAuftragsdatum; }
    void SetAuftragsdatum(const DateOrNone& value);
    const QString& AuftragszettelDruck() const { return mAuftragszettelDruck; }
    void SetAuftragszettelDruck(const QString& value);
    bool Geschlossen() const { return mGeschlossen; }
    void SetGeschlossen(bool value);
    void SetKunde(const QString& value);
    const DateOrNone& LetzteAenderung() const { return mLetzteAenderung; }
    void SetLetzteAenderung(const DateOrNone& value);
    const DateOrNone& Lieferdatum() const { return mLieferdatum; }
    void SetLieferdatum(const DateOrNone& value);
    const QString& LSDruck() const { return mLSDruck; }
    void SetLSDruck(const QString& value);
    const QString& LSNachtext() const { return mLSNachtext; }
    void SetLSNachtext(const QString& value);
    const QString& LSVortext() const { return mLSVortext; }
    void SetLSVortext(const QString& value);
    // Also hands the value to the group list.
    void SetStatistikgruppe(quint64 value);
    Dokumentkopf Kopf() const { return Dokumentkopf::Von(*this); }
    void SetKopf(const Dokumentkopf& kopf) { kopf.Uebertragen(*this); }
    const QString& Versandart() const { return mVersandart; }
    void SetVersandart(const QString& value);
    // The shipping methods the shop lists, by name; none when the database
    // cannot be read.
    static QStringList Versandarten();
    // The number of a stored order made from the offer of that number
    // (letter case aside), the last one stored; empty for none or an empty
    // offer number, nothing when the database cannot be read.
    static std::optional<QString> AuftragZumAngebot(const QString& angebotsnummer);

  private:
    void Laden();
    void NeuAnlegen(quint64 angebot);
    // The reference of a document just printed, written into the column
    // of the order's stored row as a unit of work of its own and kept in
    // `feld`; an order without a row keeps it for its save. With
    // mitLieferdatum the delivery date goes into the row with it. A failure
    // has been reported and leaves both as edits still to save.
    void DruckVermerken(const QString& spalte, QString& feld, const QString& verweis,
                        bool mitLieferdatum = false);
    // The stored fields without a setter of their own, for ReadXML.
    void AngebotLesen(const QString& value) { Angebot = value; }
    void AngebotsdruckLesen(const QString& value) { Angebotsdruck = value; }
    // The order's columns, written by an insert or an update.
    template <typename Schreiber>
    void SpaltenSchreiben(Schreiber& schreiber, const Speicherung& speicherung) const;

    // The row id of the row the order was loaded from or last saved to; 0
    // for none.
    qint64 mZeile = 0;
    // That row as loaded or last saved.
    Merixmodul::Zeilenstand mGespeichert;
    // Never stored: the save must not take over a row of its number.
    bool mNeu = false;

    QString mABDruck;
    QString mABNachtext;
    DateOrNone mAbschlussdatum;
    QString mABVortext;
    DateOrNone mAuftragsdatum;
    QString mAuftragszettelDruck;
    bool mGeschlossen = false;
    DateOrNone mLetzteAenderung;
    DateOrNone mLieferdatum;
    QString mLSDruck;
    QString mLSNachtext;
    QString mLSVortext;
    QString mVersandart;
    bool mGeaendert = false;
};

}  // namespace merix
