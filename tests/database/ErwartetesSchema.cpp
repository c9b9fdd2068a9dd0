#include "ErwartetesSchema.h"

#include <QHash>
#include <algorithm>

#include "platform/SQLiteDatabase.h"

namespace merix::test {

namespace {

// "Table: column Type, ..." with "*" after the type of the key column.
const char* const kSchematext =
    "Angebote: AngID Integer*, AngTitel Text, KnNummer Text, AngBemerkungen Text, "
    "AngNummer Text, AngErstellt TimeStamp, AngAbgabe TimeStamp, APID Integer, "
    "AngRechnungsadresse Text, AngLieferadresse Text, AngVortext Text, AngNachtext Text, "
    "AngAuftrag boolean, AngLastChange Timestamp, AngLiefertermin Timestamp, MitID Integer, "
    "AngDruck Text, stgID integer, AngPDF Blob\n"
    "Ansprechpartner: APID integer*, APZuname Text, APVorname Text, APAnrede Text, "
    "APTitel Text, APAnmerkung Text, APAbteilung Text, APPosition Text, APGeburtsdatum date, "
    "KnNummer Text, APMain integer, APFolge smallint\n"
    "Aufzaehlungen: AnKlasse Text, AnBezeichnung Text, AnDefault boolean, Anfolge smallint\n"
    "Bausteine: BauTyp Text, BauKennung Text, BauInhalt blob\n"
    "Formate: ForID integer*, ForName Text, ForBreite Double, ForHoehe Double\n"
    "Kunden: KnNummer Text, KnAnrede Text, KnFirma Text, KnStrasse Text, KnPLZ Text, "
    "KnOrt Text, KnZusatz Text, KnBemerkung Text, KnBank Text, KnBankOrt Text, "
    "KnBankBLZ Text, KnBankKonto Text, KnBankInhaber Text, KnAnlagedatum date, "
    "KnBankeinzug boolean, KnRabatt Double, KnAnzeige Text, KnLastChange timestamp, "
    "KnZahlungsziel Text, KnLand Text\n"
    "Lieferanschrift: KnNummer Text, LAInhalt Text, LAID integer\n"
    "Nummern: NrNummer Text, NrFolge smallint, APID integer, NrArt Text\n"
    "Papiere: PapID Integer*, PapName Text, PapGrammatur integer, ForID integer, "
    "PapMenge Integer, PapPreis Double, PapVollpack Boolean, PapLastChange timestamp, "
    "PapBestand Double, PapMinBestand Double, PapResBestand Double, PapBreite Double, "
    "PapHoehe Double, PapRolle Boolean, PapGruppe Text\n"
    "Statistikgruppen: stgID Integer*, stgName Text\n"
    "Textbausteine: TBID Integer*, TBGruppe Text, TBKennung Text, TBInhalt Text\n"
    "Vorgabe: VorKennung Text, VorInhalt Blob, VorUser Integer\n"
    "Artikel: ArtID Integer*, ArtBezeichnung Text, ArtEinzelpreis Double, "
    "ArtZeitbedarf Double, ArtBeschreibung Text, EinID Integer, ArtLastChange timestamp, "
    "ArtGruppenname Text, ArtBestand Double, ArtMinBestand Double, ArtResBestand Double, "
    "stgID Integer, ArtLieferant Text, ArtBemerkung Text, ArtLieferAP integer, "
    "ArtEinkaufspreis Double, ArtRabattflag boolean, ArtGrundpreis Double, "
    "ArtPreisliste Text\n"
    "Maschinen: msname Text, msid Integer, mskalkulation blob, msstundenpreis Double, "
    "msswklicka4 Double, msswklicka3 Double, msfarbklicka4 Double, msfarbklicka3 Double, "
    "mseinrichtung Double, msLastChange timestamp, msistfarbe Boolean, mstempoliste Text\n"
    "PosGruppen: AufID Integer, GrpID Integer*, GrpName Text, GrpBeschreibung Text, "
    "GrpNummer Integer, AufNummer Text, AngID Integer, GrpAnzeigeCode smallint, "
    "stgID Integer, GrpAnzeigeName text, GrpAnmerkung text\n"
    "Positionen: PosEinheit Text, PosEinzelpreis Double, PosGesamtpreis Double, "
    "PosMenge Double, PosNr Integer, PosBezeichnung Text, PosBeschreibung Text, "
    "PosAnmerkung Text, GrpID Integer, PosDruckHist Blob, ArtID Integer, EinID Integer, "
    "stgID Integer, PosAnzeige Boolean, PosBerechnung Boolean, PosRedTax Smallint, "
    "PosRabatt Double, PosEinkaufspreis Double, PosLieferant Text, "
    "PosArtikelrechner boolean\n"
    "Indigo: IndID Integer*, IndEinrichtungspauschale Double, IndFarbwerke smallint, "
    "IndName Text, IndKalkulation Blob, IndImpPH0 integer, IndImpPH1 Integer, "
    "IndImpression00 Double, IndImpression01 Double, IndImpression02 Double, "
    "IndImpression03 Double, IndImpression10 Double, IndImpression11 Double, "
    "IndImpression12 Double, IndImpression13 Double, IndImpression20 Double, "
    "IndImpression21 Double, IndImpression22 Double, IndImpression23 Double, "
    "IndStundenpreis Double\n"
    "Indigofarben: ifID Integer*, ifDoubleImp Boolean, ifVolldrucke Integer, ifName Text, "
    "ifGebinde Blob, ifPreis Double, ifGrundfarbe Text, ifMinimum Integer, ifVorrat Integer\n"
    "LFPmachine: LfpID Integer*, LfpEinrichtungspauschale Double, LfpKalkulation Blob, "
    "LfpName Text, LfpStufen Blob, LfpStundenpreis Double, LfpTinten Blob, "
    "LfpTintenverbrauch Double, LfpQMKlick Double, LfpDruckrand Integer, LfpVorlauf Integer, "
    "LfpNachlauf Integer, LfpMaxbreite Integer, LfpKannBlatt Boolean, "
    "LfpSchmalSchnell Boolean\n"
    "OffsetFarben: OFID Integer*, OFVolldrucke Integer, OFName Text, OFMenge Double, "
    "OFPreis Double, OFVorrat Integer, OFMinimum Integer, OFGrundfarbe Text, "
    "OFReichweite Integer\n"
    "OffsetMaschine: ODID Integer*, ODAuflagenstabilitaet Integer, "
    "ODDruckeproStunde Integer, ODEinrichtungspauschale Double, ODFarbwerke Integer, "
    "ODGreiferrand Double, ODKalkulation Blob, ODMaxBogenbreite Double, "
    "ODMaxBogenhoehe Double, ODName Text, ODPlattenbreite Double, ODPlattenhoehe Double, "
    "ODPlattenpreis Double, ODPlattenZusatz Double, ODRuestzeit Integer, "
    "ODPlattenruestzeit Integer, ODStundenpreis Double, ODWendung Boolean, "
    "ODZusatzProTausend Double\n"
    "Aktauftraege: AufNummer Text, AufTitel Text, KnNummer Text, AufBemerkungen Text, "
    "AufAngebot Text, AufAuftragsdatum timestamp, AufLiefertermin timestamp, "
    "AufLieferdatum timestamp, APID integer, AufRechnungsadresse Text, "
    "AufLieferadresse Text, AufAbschlussdatum timestamp, AufGeschlossen Boolean, "
    "AufABVor Text, AufABNach Text, AufLSVor Text, AufLSNach Text, AufLastChange timestamp, "
    "AufVersandart Text, MitID integer, AufAngDruck Text, AufABDruck Text, AufLSDruck Text, "
    "stgID Integer, AufAngDatum timestamp, AufAngPDF Blob, AufABPDF Blob, AufLSPDF Blob, "
    "AufAktuell Boolean\n"
    "Rechnungen: RngNummer Text, RngTitel Text, KnNummer Text, AufNummer Text, "
    "RngAuftrag Text, RngArbeiten Text, RngDatum timestamp, RngStornodatum timestamp, "
    "RngDruck Text, RngNetto Double, RngRedTax Double, RngFullTax Double, "
    "RngRedTaxamount Double, RngFullTaxamount Double, RngKunde Text, RngVortext Text, "
    "RngNachtext Text, RngZahlungsziel Text, RngAP Integer, RngSteuer Double, "
    "RngBrutto Double, RngPDF Blob\n"
    "Arbeiten: ArbID Integer*, MitID integer, ArbTitel Text, AufNummer Text, "
    "ArbBemerkung Text, ArbMinuten Integer\n"
    "Mitarbeiter: MitID Integer*, MitName Text, MitVorname Text, MitBemerkungen Text, "
    "MitRechte Text, MitKuerzel Text, MitGeburtstag date, MitDurchwahl Text, "
    "MitFunktion Text, MitTitel Text, MitPasswort Text, MitEmail Text, MitBild Blob, "
    "MitSignatur Blob\n"
    "DokumentMetadaten: dmdID Integer*, dmdAenderungsdatum Date, dmdAnlagedatum date, "
    "dmdBemerkungen Text, dmdDateityp Text, dmdDokument Text, dmdKunde Text, dmdTitel Text, "
    "dmdToDo Text, dmdWert double, dmdWiedervorlage date\n"
    "Kundengruppe: kgrpID integer*, kgrpTitel text\n"
    "KundengruppenKunde: kgrpkdID Integer*, kgrp Integer, kd Text\n";

// Cuts the text in three stages: lines into tables, the part after the colon at commas into
// columns, and each column at blanks into name and type. "Kundengruppe: kgrpID integer*, kgrpTitel
// text" gives a table Kundengruppe with the key column kgrpID of type integer and the plain column
// kgrpTitel of type text.
std::vector<Schematabelle> SchemaLesen() {
    std::vector<Schematabelle> schema;
    // The text ends in a line break; without SkipEmptyParts the empty piece after it would become
    // a table with no name and one nameless column.
    for (const QString& zeile : QString::fromUtf8(kSchematext).split(u'\n', Qt::SkipEmptyParts)) {
        Schematabelle tabelle{zeile.section(u':', 0, 0).trimmed(), {}};
        for (const QString& teil : zeile.section(u':', 1).split(u',')) {
            // Each piece starts with the blank that follows the colon or comma. Dropping empty
            // parts makes the name word 0 and the type word 1; further words would be ignored, so
            // a type in the text must be a single word.
            const QStringList woerter = teil.split(u' ', Qt::SkipEmptyParts);
            // value() returns an empty string for a missing word, where operator[] would require
            // it to exist.
            QString typ = woerter.value(1);
            const bool schluessel = typ.endsWith(u'*');
            // The star is only a mark in the text. It must go before the type is stored, or
            // "Integer*" would never equal the "Integer" read from a database.
            if (schluessel) typ.chop(1);
            tabelle.Spalten.push_back({woerter.value(0), typ, schluessel});
        }
        schema.push_back(tabelle);
    }
    return schema;
}

// Column name (lower case) to the declared type as written in the Create
// Table text, including columns that Alter Table appended to it.
QHash<QString, QString> GeschriebeneTypen(const QString& sql) {
    QHash<QString, QString> typen;
    const auto auf = sql.indexOf(u'(');
    const auto zu = sql.lastIndexOf(u')');
    if (auf < 0 || zu < auf) return typen;
    // Splitting at every comma relies on declarations that contain none themselves, as with the
    // types in kSchematext.
    for (const QString& teil : sql.mid(auf + 1, zu - auf - 1).split(u',')) {
        const QStringList woerter = teil.split(u' ', Qt::SkipEmptyParts);
        // A column declared without a type has no spelling to remember and is left out of the map.
        if (woerter.size() < 2) continue;
        QStringList typ;
        for (qsizetype i = 1; i < woerter.size(); ++i) {
            if (woerter[i].compare(u"primary", Qt::CaseInsensitive) == 0) break;
            typ << woerter[i];
        }
        typen.insert(woerter[0].toLower(), typ.join(u' '));
    }
    return typen;
}

}  // namespace

const std::vector<Schematabelle>& ErwartetesSchema() {
    // A local static is filled on the first call and lives until the program ends, so callers may
    // keep the reference.
    static const std::vector<Schematabelle> schema = SchemaLesen();
    return schema;
}

std::vector<Schematabelle> GelesenesSchema(SQLiteDatabase& db) {
    std::vector<std::pair<QString, QString>> tabellen;
    {
        auto satz = db.SQLSelect(QStringLiteral(
            "select name, sql from sqlite_master where type='table' order by rowid"));
        // A null result set counts as no rows, so the schema stays empty and a comparison reports
        // the expected tables as missing. IdxField counts from 1: field 1 is the name, field 2 the
        // sql.
        for (; satz && !satz->AtEnd(); satz->MoveNext())
            tabellen.emplace_back(satz->IdxField(1).StringValue(), satz->IdxField(2).StringValue());
    }
    std::vector<Schematabelle> schema;
    for (const auto& [name, sql] : tabellen) {
        const auto geschrieben = GeschriebeneTypen(sql);
        Schematabelle tabelle{name, {}};
        auto info = db.SQLSelect(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name));
        for (; info && !info->AtEnd(); info->MoveNext()) {
            const QString spalte = info->Field(QStringLiteral("name")).StringValue();
            QString typ = info->Field(QStringLiteral("type")).StringValue();
            // The map's keys are lower case, so the lookup must be too. A column not found there
            // yields an empty string.
            const QString text = geschrieben.value(spalte.toLower());
            // Only the letter case is taken over: a reported "TEXT" becomes the written "Text". If
            // the two differ in more than case, the reported type stands.
            if (text.compare(typ, Qt::CaseInsensitive) == 0) typ = text;
            // SQLite reports pk as 0 outside the key and as the column's place in the key, from 1,
            // otherwise. Testing for more than 0 marks every column of a composite key.
            tabelle.Spalten.push_back(
                {spalte, typ, info->Field(QStringLiteral("pk")).IntegerValue() > 0});
        }
        schema.push_back(tabelle);
    }
    return schema;
}

QStringList AndereSchemaobjekte(SQLiteDatabase& db) {
    QStringList objekte;
    auto satz = db.SQLSelect(
        QStringLiteral("select type, name from sqlite_master where type<>'table' order by rowid"));
    // Without a result set the list is empty, just as when the database holds nothing but tables.
    for (; satz && !satz->AtEnd(); satz->MoveNext())
        objekte << satz->IdxField(1).StringValue() + u' ' + satz->IdxField(2).StringValue();
    return objekte;
}

QStringList Schemaunterschiede(const std::vector<Schematabelle>& erwartet,
                               const std::vector<Schematabelle>& gelesen) {
    // One text serves both as the thing compared and as the message, so whatever counts as a
    // difference can be seen in it, for example "Kundengruppe(kgrpID integer primary key,kgrpTitel
    // text)".
    auto beschreiben = [](const Schematabelle& tabelle) {
        QStringList spalten;
        for (const auto& spalte : tabelle.Spalten)
            spalten << spalte.Name + u' ' + spalte.Typ +
                           (spalte.Schluessel ? QStringLiteral(" primary key") : QString());
        return tabelle.Name + u'(' + spalten.join(u',') + u')';
    };
    QStringList unterschiede;
    // Runs to the longer list, with "nichts" standing in for the shorter one. Tables are not
    // matched by name, so one missing table shifts the rest: expected A, B, C against read B, C
    // gives three lines, the last being "nichts" against C.
    for (std::size_t i = 0; i < std::max(erwartet.size(), gelesen.size()); ++i) {
        const QString e = i < erwartet.size() ? beschreiben(erwartet[i]) : QStringLiteral("nichts");
        const QString g = i < gelesen.size() ? beschreiben(gelesen[i]) : QStringLiteral("nichts");
        // The number shown counts from 1. Both descriptions go into a single arg(g, e) call, which
        // fills its places in one pass, so a percent sign followed by a digit inside g is not
        // taken for a place to fill.
        if (e != g)
            unterschiede << QStringLiteral("Tabelle %1: %2, erwartet %3").arg(i + 1).arg(g, e);
    }
    return unterschiede;
}

}  // namespace merix::test
