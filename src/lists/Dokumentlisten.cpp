/*
 * Fills a caller's configuration for the offer, order, invoice and customer lists with strings
 * that have to agree with each other. Entries are parted by ";" and their parts by "|": a known
 * field is name, table, type and heading, a filter choice is name and caption, a default column
 * starts with the field name and carries its format in the third part. The field name ties the
 * strings together, so a rename has to reach all of them and the database. Only the order list
 * sets FixFilter; the others leave it untouched, so a configuration reused after the order list
 * would keep its condition.
 */
#include "lists/Dokumentlisten.h"

namespace merix::Dokumentlisten {

// Offers hold a contact (APID), and the customer's address is reached through that contact. The
// left joins keep an offer whose contact or customer is not found; its joined fields are then
// null.
void Angebotsliste(Listenkonfiguration& k) {
    k.Tabellenliste = QStringLiteral("Angebote|AngID");
    k.FromClause = QStringLiteral(
        " from Angebote left join Ansprechpartner on Angebote.APID=Ansprechpartner.APID left "
        "join Kunden on Ansprechpartner.KnNummer=Kunden.KnNummer");
    k.mPrefskennung = QStringLiteral("AngeboteStdMainlist");
    // KnNummer is taken from Angebote itself, so it shows even when the join finds no customer.
    // "AngAbgabe|Angebote|Datetime|Angebotsdatum" reads as field, table, type and heading; the
    // type words are those that Filterbedingungen::ArtVon tells apart.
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
    // An empty part keeps its bars, because the parts count by position: "KnNummer|70||1" has no
    // format, "AngAbgabe|115|Shortdatetime|1" has one.
    k.Standardbelegung = QStringLiteral(
        "AngTitel|4*||1;AngNummer|80||1;AngAbgabe|115|Shortdatetime|1;AngLiefertermin|115|"
        "Shortdatetime|1;KnNummer|70||1;KnAnzeige|3*||1;AngAuftrag|60|Pict|1");
}

void Auftragsliste(Listenkonfiguration& k) {
    k.Tabellenliste = QStringLiteral("AktAuftraege|AufNummer");
    k.FromClause = QStringLiteral(
        " from AktAuftraege left join Ansprechpartner on AktAuftraege.APID=Ansprechpartner.APID "
        "left join Kunden on Ansprechpartner.KnNummer=Kunden.KnNummer");
    // The condition comes from the shared constant, so the list and other users of that constant
    // agree on which orders are current.
    k.FixFilter = kNurAktuelleAuftraege;
    k.mPrefskennung = QStringLiteral("AuftragsStdMainlist");
    // AufNummer is a String although it is called a number: it is filtered with "enthält" or
    // "beginnt mit", not with ">" or "<".
    k.Feldliste = QStringLiteral(
        "AufNummer|AktAuftraege|String|Auftragsnr.;AufTitel|AktAuftraege|String|Titel;AufAngebot|"
        "AktAuftraege|String|Angebotsnr.;AufAngDatum|AktAuftraege|Datetime|Angebotsdatum;"
        "AufAuftragsdatum|AktAuftraege|Datetime|Auftragsdatum;AufLiefertermin|AktAuftraege|"
        "Datetime|Liefertermin;AufLieferdatum|AktAuftraege|Datetime|Lieferdatum;"
        "AufAbschlussdatum|AktAuftraege|Datetime|Abschlussdatum;AufGeschlossen|AktAuftraege|"
        "Boolean|Geschl.?;AufVersandart|AktAuftraege|String|Versandart;KnNummer|AktAuftraege|"
        "String|Kundennr.;KnAnzeige|Kunden|String|Kunde;KnStrasse|Kunden|String|Straße;KnPLZ|"
        "Kunden|String|PLZ;KnOrt|Kunden|String|Ort;APZuname|Ansprechpartner|String|AP Zuname;"
        "APVorname|Ansprechpartner|String|AP Vorname;APAnrede|Ansprechpartner|String|AP Anrede;"
        "APTitel|Ansprechpartner|String|AP Titel;APAbteilung|Ansprechpartner|String|AP "
        "Abteilung;APPosition|Ansprechpartner|String|AP Position");
    k.Filtermoeglichkeiten = QStringLiteral(
        "AufNummer|Auftragsnummer;AufTitel|Auftragstitel;AufAngebot|Angebotsnummer;AufAngDatum|"
        "Angebotsdatum;AufAuftragsdatum|Auftragsdatum;AufLiefertermin|Liefertermin;"
        "AufLieferdatum|Lieferdatum;AufGeschlossen|Abgeschlossen?;AufVersandart|Versandard;"
        "KnNummer|Kundennummer;KnAnzeige|Kunde;KnStrasse|Straße;KnPLZ|PLZ;KnOrt|Ort;APZuname|"
        "Zuname;APVorname|Vorname;APAnrede|Anrede;APTitel|Titel;APAbteilung|Abteilung;"
        "APPosition|Position");
    k.Standardbelegung = QStringLiteral(
        "AufNummer|85||2;AufTitel|4*||1;AufAuftragsdatum|115|ShortDateTime|1;AufLiefertermin|115|"
        "ShortDateTime|1;KnAnzeige|4*||1");
}

// An invoice carries its customer number itself, so Kunden is joined directly. Ansprechpartner is
// not joined here, and a contact field added to the list would need that join first.
void Rechnungsliste(Listenkonfiguration& k) {
    k.Tabellenliste = QStringLiteral("Rechnungen|RngNummer");
    k.FromClause =
        QStringLiteral(" from Rechnungen left join Kunden on Rechnungen.KnNummer=Kunden.KnNummer");
    k.mPrefskennung = QStringLiteral("RechnungsStdMainlist");
    // The three amounts are Double, so a filter on them is read as a German number and compared
    // numerically: "1.000,00" finds 1000.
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
    // The doubled backslashes are C++ escapes; the format itself holds one backslash before the
    // blank and one before "€". Amounts shown with "€" can be typed back into a filter, since
    // Zahlenwert drops that sign.
    k.Standardbelegung = QStringLiteral(
        "RngNummer|90||1;RngTitel|4*||1;RngDatum|115|ShortDatetime|1;RngStornodatum|115|"
        "ShortDatetime|1;RngNetto|100|###,###,##0.00\\ \\€|3;RngSteuer|85|###,###,##0.00\\ \\€|3;"
        "RngBrutto|100|###,###,##0.00\\ \\€|3;KnNummer|70||1;KnAnzeige|120||1");
}

// The joins give one row for each contact and number: a customer with two contacts of three
// numbers each comes out of them six times, while one without contacts still comes out once.
void Kundenliste(Listenkonfiguration& k) {
    k.Tabellenliste = QStringLiteral("Kunden|KnNummer");
    k.FromClause = QStringLiteral(
        " from Kunden left join Ansprechpartner on Kunden.KnNummer=Ansprechpartner.KnNummer left "
        "join Nummern on Nummern.APID=Ansprechpartner.APID");
    // Stored settings are found by this exact text, which is spelt "St" where the other lists have
    // "Std"; changing it would cut users off from what they have stored.
    k.mPrefskennung = QStringLiteral("KundenStMainlist");
    // KnNummer exists in Kunden and Ansprechpartner, so the table part decides which is meant; the
    // one from Kunden is filled even without a contact. KnPLZ is a String, which keeps leading
    // zeros. APGeburtsdatum is Date, not Datetime, so its filter bounds get no time of day.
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
        QStringLiteral("KnNummer|2*||2;KnAnzeige|4*||1;KnStrasse|3*||1;KnPLZ|50||3;KnOrt|3*||1");
}

}  // namespace merix::Dokumentlisten
