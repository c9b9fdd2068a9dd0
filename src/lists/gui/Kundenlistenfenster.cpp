#include "lists/gui/Kundenlistenfenster.h"

#include "controls/PrintableListbox.h"
#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "lists/gui/ccSQLMainliste.h"

namespace merix {

Kundenlistenfenster::Kundenlistenfenster(const QString& prefsname)
    : ListenWindowBasis(prefsname),
      mKundenliste(ListeEinbetten(QStringLiteral("Kundenliste"), QStringLiteral("Kundenliste"))) {
    Listenkonfiguration& k = mKundenliste->Konfiguration;
    k.Tabellenliste = QStringLiteral("Kunden|KnNummer");
    k.FromClause = QStringLiteral(
        " from Kunden left join Ansprechpartner on Kunden.KnNummer=Ansprechpartner.KnNummer left "
        "join Nummern on Nummern.APID=Ansprechpartner.APID");
    k.mPrefskennung = QStringLiteral("KundenStMainlist");
    k.Feldliste = QStringLiteral(
        "KnNummer|Kunden|String|Kundennr.;KnAnrede|Kunden|String|Firmenanrede;KnFirma|Kunden|"
        "String|Firma;KnStrasse|Kunden|String|Straße;KnPLZ|Kunden|String|PLZ;KnOrt|Kunden|String|"
        "Ort;KnZusatz|Kunden|String|Zusatz;KnBank|Kunden|String|Bankinstitut;KnBankOrt|Kunden|"
        "String|Bankort;KnBankBLZ|Kunden|String|BLZ;KnBankKonto|Kunden|String|Kontonr.;"
        "KnBankInhaber|Kunden|String|Kontoinhaber;KnBankEinzug|Kunden|Boolean|Einzug;KnRabatt|"
        "Kunden|Double|Rabatt;KnAnzeige|Kunden|String|Kundenzeile;APZuname|Ansprechpartner|"
        "String|Pers. Zuname;APVorname|Ansprechpartner|String|Pers. Vorname;APAnrede|"
        "Ansprechpartner|String|Pers. Anrede;APTitel|Ansprechpartner|String|Pers. Titel;"
        "APAbteilung|Ansprechpartner|String|Abteilung;APPosition|Ansprechpartner|String|Position;"
        "APGeburtsdatum|Ansprechpartner|Date|Geburtsdatum;NrArt|Nummern|Enum|Nummerntyp;NrNummer|"
        "Nummern|String|Nummer");
    k.Filtermoeglichkeiten = QStringLiteral(
        "KnNummer|Kundennummer;KnAnrede|Firmenanrede;KnFirma|Firma;KnStrasse|Straße;KnPLZ|PLZ;"
        "KnOrt|Ort;KnZusatz|Zusatz;KnBank|Bankinstitut;KnBankOrt|Bankort;KnBankBLZ|BLZ;"
        "KnBankKonto|Kontonummer;KnBankInhaber|Kontoinhaber;KnBankEinzug|Bankeinzug;KnRabatt|"
        "Rabatt;KnAnzeige|Kundenzeile;APZuname|Ansprechpartner Zuname;APVorname|Ansprechpartner "
        "Vorname;APAnrede|Ansprechpartner Anrede;APTitel|Ansprechpartner Titel;APAbteilung|"
        "Ansprechpartner Abteilung;APPosition|Ansprechpartner Position;APGeburtsdatum|"
        "Ansprechpartner Geburtsdatum;NrArt|Nummerntyp;NrNummer|Nummer");
    k.Standardbelegung =
        QStringLiteral("KnNummer|2*||2;KnAnzeige|4*||1;KnStrasse|3*||1;KnPLZ|1*||3;KnOrt|3*||1");
    mKundenliste->EditorVorhanden = [] { return EditorVorhanden(Merixmodul::Editorart::Kunde); };
    mKundenliste->EditSelection = [this](const QVariant& s) { Kundenliste_EditSelection(s); };
    mKundenliste->DuplicateElement = [this](const QVariant& s) { Kundenliste_DuplicateElement(s); };
    mKundenliste->DeleteElement = [this](const QVariant& s) { Kundenliste_DeleteElement(s); };
    mKundenliste->CreateNewElement = [this] { Kundenliste_CreateNewElement(); };
    AddMenuHandlers();
    MenuHandler(QStringLiteral("ExportierenPDFExport"),
                [this] { return ExportierenPDFExport_Action(); });
}

Kundenlistenfenster::~Kundenlistenfenster() = default;

void Kundenlistenfenster::Activate() {
    mKundenliste->BuildQuery();
}

bool Kundenlistenfenster::ExportierenPDFExport_Action() {
    mKundenliste->lbListe->Ausdrucken(Title());
    return true;
}

void Kundenlistenfenster::Kundenliste_CreateNewElement() {
    Merixmodul::KundeBearbeiten(QString(), false);
}

void Kundenlistenfenster::Kundenliste_EditSelection(const QVariant& schluessel) {
    Merixmodul::KundeBearbeiten(schluessel.toString(), false);
}

void Kundenlistenfenster::Kundenliste_DuplicateElement(const QVariant& schluessel) {
    Merixmodul::KundeBearbeiten(schluessel.toString(), true);
}

void Kundenlistenfenster::Kundenliste_DeleteElement(const QVariant& schluessel) {
    // Refuses a customer to whom orders or offers refer, else asks.
    if (Merixmodul::KundeLoeschenMitRueckfrage(schluessel.toString())) mKundenliste->BuildQuery();
}

}  // namespace merix
