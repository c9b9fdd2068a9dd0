#pragma once

#include <QString>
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

class Auftragsklasse;
class Editorrueckmeldung;
class PositionsGruppenListenKlasse;

// One offer: a row of the table Angebote, keyed by AngID, with its position
// groups. Every offer object holds a group list, also one whose row is
// missing, so that editing, XML and printing need no check.
//
// The setters mark the offer changed only for a value that differs; texts
// are compared without regard to letter case. Every change of the flag goes
// to the editor.
class Angebotsklasse : public Gruppenbeleg {
  public:
    // A stored copy of the source as last stored: a new key, no number, no
    // PDF reference, not ordered, the source's creation date and groups.
    Angebotsklasse(Editorrueckmeldung* editor, const Angebotsklasse& quelle);
    // A stored offer made from a current order, with the order's groups as
    // they stand in memory and the client's default texts.
    Angebotsklasse(Editorrueckmeldung* editor, const Auftragsklasse& auftrag);
    // Loads the offer with this key; a key below 1 makes a new offer and
    // stores it at once. A key without a row leaves an empty offer of that
    // key with no groups. Throws std::runtime_error when the row cannot be
    // read: taken for a missing one, its next save would replace the offer.
    Angebotsklasse(Editorrueckmeldung* editor, quint64 key);
    // An offer read from its element, then stored (under its IDNr when it
    // has one).
    Angebotsklasse(Editorrueckmeldung* editor, const XmlElement& element);
    Angebotsklasse(const Angebotsklasse&) = delete;
    Angebotsklasse& operator=(const Angebotsklasse&) = delete;
    ~Angebotsklasse() override;

    quint64 IDNr = 0;
    DateOrNone LetzteAenderung;
    // Not owned: the editor hands itself over and clears it when it closes.
    Editorrueckmeldung* MeinEditor = nullptr;
    // Never null.
    std::unique_ptr<PositionsGruppenListenKlasse> Positionen;

    bool Changed() const override { return mGeaendert; }
    bool Geaendert() const override { return mGeaendert; }
    void SetGeaendert(bool value) override;
    Schluessel Gruppenschluessel() const override;

    // Fills the offer from an Angebotsklasse element (any letter case): the
    // children through the setters first, then the attributes, so that the
    // stored contact beats the one the customer rule picked. Another element
    // changes nothing. Neither saves nor clears the flag.
    void ReadXML(const XmlElement& element) override;
    // Stores the row and the groups as one unit of work; on failure the user
    // is told once, the stored offer stays as it was and the offer stays
    // changed.
    bool SaveToDatabase() override;
    // The write itself, part of the caller's unit of work: never commits,
    // false at the first failed statement. Gives the key the offer is stored
    // under and its groups' new keys; the offer takes them over only once
    // the caller has committed (Gespeichert). A loaded or saved offer whose
    // row is no longer as it left it (changed, deleted, its key taken by
    // another offer) writes nothing and sets `veraltet`.
    [[nodiscard]] bool InDatenbankSchreiben(const DateOrNone& zeitpunkt, quint64& gespeicherteID,
                                            std::vector<quint64>& kennungen, bool& veraltet) const;
    // The write of InDatenbankSchreiben is committed.
    void Gespeichert(const DateOrNone& zeitpunkt, quint64 id,
                     const std::vector<quint64>& kennungen);
    XmlDocument XML() const override;
    // The offer has no print form of its own in XML.
    XmlDocument PrintXML() const { return XmlDocument::Null(); }
    // The seventeen offer print variables, by their codes; other entries
    // stay.
    void SetDictionaryValues(Dictionary<QVariant>& werte) const;
    // The offer as a PDF file ("AG") in its own folder of the document
    // storage, with or without letterhead ("_MK"/"_OK"), referenced in
    // DruckXMLText and opened when asked. A stored offer stores the
    // reference in its row at once, so printing leaves nothing to save.
    // Nothing is saved here: an offer without a key writes nothing, and the
    // editor saves a new offer before it prints.
    void CreatePDF(bool mitKopfbogen, bool oeffnen);

    const DateOrNone& Abgabe() const { return mAbgabe; }
    void SetAbgabe(const DateOrNone& value);
    bool Auftrag() const { return mAuftrag; }
    void SetAuftrag(bool value);
    const QString& DruckXMLText() const { return mDruckXMLText; }
    void SetDruckXMLText(const QString& value);
    const DateOrNone& Erstellt() const { return mErstellt; }
    void SetErstellt(const DateOrNone& value);
    // A number no customer has (matched whole, without regard to the letter
    // case of A to Z) leaves the offer without customer and keeps the
    // contact; a known one sets the contact to the customer's first. The
    // empty text clears the customer and the contact.
    void SetKunde(const QString& value);
    const QString& Nachtext() const { return mNachtext; }
    void SetNachtext(const QString& value);
    // Also hands the value to the group list.
    void SetStatistikgruppe(quint64 value);
    Dokumentkopf Kopf() const { return Dokumentkopf::Von(*this); }
    void SetKopf(const Dokumentkopf& kopf) { kopf.Uebertragen(*this); }
    const QString& Vortext() const { return mVortext; }
    void SetVortext(const QString& value);

  private:
    explicit Angebotsklasse(Editorrueckmeldung* editor);
    // The client's default texts of a new offer.
    void StandardtexteSetzen();
    // The reference of the offer just printed, written into the stored row
    // as a unit of work of its own; an offer whose row is not known keeps it
    // for its save. A failure has been reported and changes nothing.
    void DruckVermerken(const QString& verweis);

    DateOrNone mAbgabe;
    bool mAuftrag = false;
    QString mDruckXMLText;
    DateOrNone mErstellt;
    QString mNachtext;
    QString mVortext;
    bool mGeaendert = false;
    // The row under IDNr as loaded or last saved; none for an offer read
    // from XML, which is stored under its IDNr as it stands.
    std::optional<Merixmodul::Zeilenstand> mGespeichert;
};

}  // namespace merix
