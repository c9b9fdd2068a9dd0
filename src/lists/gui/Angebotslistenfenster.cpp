#include "lists/gui/Angebotslistenfenster.h"

#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "lists/gui/ccSQLMainliste.h"

namespace merix {

Angebotslistenfenster::Angebotslistenfenster(const QString& prefsname)
    : ListenWindowBasis(prefsname),
      mAngebotsliste(
          ListeEinbetten(QStringLiteral("Angebotsliste"), QStringLiteral("Angebotsliste"))) {
    Listenkonfiguration& k = mAngebotsliste->Konfiguration;
    k.Tabellenliste = QStringLiteral("Angebote|AngID");
    k.FromClause = QStringLiteral(
        " from Angebote left join Ansprechpartner on Angebote.APID=Ansprechpartner.APID left "
        "join Kunden on Ansprechpartner.KnNummer=Kunden.KnNummer");
    k.mPrefskennung = QStringLiteral("AngeboteStdMainlist");
    k.Feldliste = QStringLiteral(
        "AngTitel|Angebote|String|Titel;AngNummer|Angebote|String|Angebotsnr.;AngAbgabe|Angebote|"
        "Datetime|Angebotsdatum;AngAuftrag|Angebote|Boolean|Auftrag?;AngLiefertermin|Angebote|"
        "Datetime|Liefertermin;KnNummer|Angebote|String|Kundennr.;KnAnzeige|Kunden|String|Kunde;"
        "KnStrasse|Kunden|String|Straße;KnPLZ|Kunden|String|PLZ;KnOrt|Kunden|String|Ort;APZuname|"
        "Ansprechpartner|String|AP Zuname;APVorname|Ansprechpartner|String|AP Vorname;APAnrede|"
        "Ansprechpartner|String|AP Anrede;APTitel|Ansprechpartner|String|AP Titel;APAbteilung|"
        "Ansprechpartner|String|AP Abteilung;APPosition|Ansprechpartner|String|AP Position");
    k.Filtermoeglichkeiten = QStringLiteral(
        "AngTitel|Angebotstitel;AngNummer|Angebotsnummer;AngAbgabe|Angebotsdatum;AngAuftrag|"
        "Auftrag?;AngLiefertermin|Liefertermin;KnNummer|Kundennummer;KnAnzeige|Kunde;KnStrasse|"
        "Straße;KnPLZ|Postleitzahl;KnOrt|Ort;APZuname|Ansprechpartner Zuname;APVorname|"
        "Ansprechpartner Vorname;APAnrede|Ansprechpartner Anrede;APTitel|Ansprechpartner Titel;"
        "APAbteilung|Ansprechpartner Abteilung;APPosition|Ansprechpartner Position");
    k.Standardbelegung = QStringLiteral(
        "AngTitel|4*||1;AngNummer|1*||1;AngAbgabe|2*|Shortdatetime|1;AngLiefertermin|2*|"
        "Shortdatetime|1;KnNummer|1*||1;KnAnzeige|3*||1;AngAuftrag|1*|Pict|1");
    mAngebotsliste->EditorVorhanden = [] {
        return EditorVorhanden(Merixmodul::Editorart::Angebot);
    };
    mAngebotsliste->DeleteElement = [this](const QVariant& s) { Angebotsliste_DeleteElement(s); };
    mAngebotsliste->EditSelection = [this](const QVariant& s) { Angebotsliste_EditSelection(s); };
    mAngebotsliste->DuplicateElement = [this](const QVariant& s) {
        Angebotsliste_DuplicateElement(s);
    };
    mAngebotsliste->CreateNewElement = [this] { Angebotsliste_CreateNewElement(); };
    AddMenuHandlers();
}

Angebotslistenfenster::~Angebotslistenfenster() = default;

void Angebotslistenfenster::Activate() {
    mAngebotsliste->BuildQuery();
}

void Angebotslistenfenster::Angebotsliste_DeleteElement(const QVariant& schluessel) {
    if (!LoeschenBestaetigt(
            QStringLiteral("Angebot löschen"),
            QStringLiteral("Wollen Sie das Angebot wirklich löschen?"),
            QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden. Das Angebot und "
                           "alle enthaltenen Daten werden endgültig aus der Datenbank entfernt.")))
        return;
    // A failed delete has been reported; the reload shows what is stored.
    Merixmodul::AngebotLoeschen(schluessel.toULongLong());
    mAngebotsliste->BuildQuery();
}

void Angebotslistenfenster::Angebotsliste_EditSelection(const QVariant& schluessel) {
    Merixmodul::AngebotBearbeiten(schluessel.toULongLong(), false);
}

void Angebotslistenfenster::Angebotsliste_DuplicateElement(const QVariant& schluessel) {
    Merixmodul::AngebotBearbeiten(schluessel.toULongLong(), true);
}

void Angebotslistenfenster::Angebotsliste_CreateNewElement() {
    Merixmodul::AngebotBearbeiten(0, false);
}

}  // namespace merix
