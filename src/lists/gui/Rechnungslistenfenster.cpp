#include "lists/gui/Rechnungslistenfenster.h"

#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "lists/gui/ccSQLMainliste.h"

namespace merix {

Rechnungslistenfenster::Rechnungslistenfenster(const QString& prefsname)
    : ListenWindowBasis(prefsname),
      mRechnungsliste(
          ListeEinbetten(QStringLiteral("Rechnungsliste"), QStringLiteral("Rechnungsliste"))) {
    Listenkonfiguration& k = mRechnungsliste->Konfiguration;
    k.Tabellenliste = QStringLiteral("Rechnungen|RngNummer");
    k.FromClause =
        QStringLiteral(" from Rechnungen left join Kunden on Rechnungen.KnNummer=Kunden.KnNummer");
    k.mPrefskennung = QStringLiteral("RechnungsStdMainlist");
    k.Feldliste = QStringLiteral(
        "RngNummer|Rechnungen|String|Rechnungsnr.;RngTitel|Rechnungen|String|Rechnungstitel;"
        "RngDatum|Rechnungen|Datetime|Rechnungsdatum;RngStornodatum|Rechnungen|Datetime|"
        "Stornodatum;RngNetto|Rechnungen|Double|Nettobetrag;RngSteuer|Rechnungen|Double|USt.;"
        "RngBrutto|Rechnungen|Double|Bruttobetrag;KnNummer|Rechnungen|String|Kundennr.;KnAnzeige|"
        "Kunden|String|Kunde;KnStrasse|Kunden|String|Straße;KnPLZ|Kunden|String|PLZ;KnOrt|Kunden|"
        "String|Ort");
    k.Filtermoeglichkeiten = QStringLiteral(
        "RngNummer|Rechnungsnummer;RngTitel|Rechnungstitel;RngDatum|Rechnungsdatum;"
        "RngStornodatum|Stornodatum;RngNetto|Nettobetrag;RngSteuer|Umsatzsteuer;RngBrutto|"
        "Bruttobetrag;KnNummer|Kundennummer;KnAnzeige|Kunde;KnStrasse|Straße;KnPLZ|"
        "Postleitzahl;KnOrt|Ort");
    k.Standardbelegung = QStringLiteral(
        "RngNummer|1*||1;RngTitel|4*||1;RngDatum|2*|ShortDatetime|1;RngStornodatum|2*|"
        "ShortDatetime|1;RngNetto|2*|###,###,##0.00|3;RngSteuer|2*|###,###,##0.00\\ \\€|3;"
        "RngBrutto|2*|###,###,##0.00|3;KnNummer|1*||1;KnAnzeige|4*||1");
    mRechnungsliste->NewIsPossible = false;
    mRechnungsliste->DuplicateIsPossible = false;
    mRechnungsliste->EditSelection = [this](const QVariant& s) { Rechnungsliste_EditSelection(s); };
    mRechnungsliste->DeleteElement = [this](const QVariant& s) { Rechnungsliste_DeleteElement(s); };
    AddMenuHandlers();
}

Rechnungslistenfenster::~Rechnungslistenfenster() = default;

void Rechnungslistenfenster::Activate() {
    mRechnungsliste->BuildQuery();
}

void Rechnungslistenfenster::Rechnungsliste_EditSelection(const QVariant& schluessel) {
    Merixmodul::RechnungBearbeiten(schluessel.toString());
}

void Rechnungslistenfenster::Rechnungsliste_DeleteElement(const QVariant& schluessel) {
    if (!LoeschenBestaetigt(
            QStringLiteral("Rechnung löschen"),
            QStringLiteral("Wollen Sie die Rechnung wirklich löschen?"),
            QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden. Die Rechnung und "
                           "alle enthaltenen Daten werden endgültig aus der Datenbank entfernt. "
                           "Bedenken Sie bitte die dadurch enstehenden (steuer-)rechtlichen "
                           "Konsequenzen!")))
        return;
    // Open editors of the invoice and of its order are asked to close first.
    Merixmodul::RechnungLoeschen(schluessel.toString());
    mRechnungsliste->BuildQuery();
}

}  // namespace merix
