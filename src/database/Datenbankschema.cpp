/*
 * Keeps the table definitions of a client database in one constant list and creates new database
 * files from it. The list feeds the lookups by name as well as the Create Table statements, so a
 * changed entry takes effect in both. The dialog and the saving of the client list both create
 * files through DatenbankschemaAnlegen, which replaces whatever stands at the path. Asking the
 * user or testing for an existing file therefore has to happen before that call.
 */
#include "database/Datenbankschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iterator>

#include "database/Dateitypen.h"
#include "platform/Dateibelegung.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

namespace {

// One table of the schema. Both members point to string literals, and Spalten goes unchanged
// between the parentheses of the Create Table statement, so it has to be valid SQL without a
// trailing comma.
struct Tabelle {
    const char* Name;
    // Column definitions in their order, with the declared types in the
    // letter case that files made by every earlier version carry as well.
    const char* Spalten;
};

// Creation order matters: tools that compare a file with this schema list the
// tables in the order in which they were made.
constexpr Tabelle kSchema[] = {
    {"Angebote",
     "AngID Integer primary key,AngTitel Text,KnNummer Text,AngBemerkungen Text,AngNummer Text,"
     "AngErstellt TimeStamp,AngAbgabe TimeStamp,APID Integer,AngRechnungsadresse Text,"
     "AngLieferadresse Text,AngVortext Text,AngNachtext Text,AngAuftrag boolean,"
     "AngLastChange Timestamp,AngLiefertermin Timestamp,MitID Integer,AngDruck Text,"
     "stgID integer,AngPDF Blob"},
    {"Ansprechpartner",
     "APID integer primary key,APZuname Text,APVorname Text,APAnrede Text,APTitel Text,"
     "APAnmerkung Text,APAbteilung Text,APPosition Text,APGeburtsdatum date,KnNummer Text,"
     "APMain integer,APFolge smallint"},
    {"Aufzaehlungen", "AnKlasse Text,AnBezeichnung Text,AnDefault boolean,Anfolge smallint"},
    {"Bausteine", "BauTyp Text,BauKennung Text,BauInhalt blob"},
    {"Formate", "ForID integer primary key,ForName Text,ForBreite Double,ForHoehe Double"},
    {"Kunden",
     "KnNummer Text,KnAnrede Text,KnFirma Text,KnStrasse Text,KnPLZ Text,KnOrt Text,"
     "KnZusatz Text,KnBemerkung Text,KnBank Text,KnBankOrt Text,KnBankBLZ Text,"
     "KnBankKonto Text,KnBankInhaber Text,KnAnlagedatum date,KnBankeinzug boolean,"
     "KnRabatt Double,KnAnzeige Text,KnLastChange timestamp,KnZahlungsziel Text,KnLand Text"},
    {"Lieferanschrift", "KnNummer Text,LAInhalt Text,LAID integer"},
    {"Nummern", "NrNummer Text,NrFolge smallint,APID integer,NrArt Text"},
    {"Papiere",
     "PapID Integer primary key,PapName Text,PapGrammatur integer,ForID integer,"
     "PapMenge Integer,PapPreis Double,PapVollpack Boolean,PapLastChange timestamp,"
     "PapBestand Double,PapMinBestand Double,PapResBestand Double,PapBreite Double,"
     "PapHoehe Double,PapRolle Boolean,PapGruppe Text"},
    {"Statistikgruppen", "stgID Integer primary key,stgName Text"},
    {"Textbausteine", "TBID Integer primary key,TBGruppe Text,TBKennung Text,TBInhalt Text"},
    {"Vorgabe", "VorKennung Text,VorInhalt Blob,VorUser Integer"},
    {"Artikel",
     "ArtID Integer primary key,ArtBezeichnung Text,ArtEinzelpreis Double,"
     "ArtZeitbedarf Double,ArtBeschreibung Text,EinID Integer,ArtLastChange timestamp,"
     "ArtGruppenname Text,ArtBestand Double,ArtMinBestand Double,ArtResBestand Double,"
     "stgID Integer,ArtLieferant Text,ArtBemerkung Text,ArtLieferAP integer,"
     "ArtEinkaufspreis Double,ArtRabattflag boolean,ArtGrundpreis Double,ArtPreisliste Text"},
    {"Maschinen",
     "msname Text,msid Integer,mskalkulation blob,msstundenpreis Double,msswklicka4 Double,"
     "msswklicka3 Double,msfarbklicka4 Double,msfarbklicka3 Double,mseinrichtung Double,"
     "msLastChange timestamp,msistfarbe Boolean,mstempoliste Text"},
    {"PosGruppen",
     "AufID Integer,GrpID Integer primary key,GrpName Text,GrpBeschreibung Text,"
     "GrpNummer Integer,AufNummer Text,AngID Integer,GrpAnzeigeCode smallint,stgID Integer,"
     "GrpAnzeigeName text,GrpAnmerkung text"},
    {"Positionen",
     "PosEinheit Text,PosEinzelpreis Double,PosGesamtpreis Double,PosMenge Double,"
     "PosNr Integer,PosBezeichnung Text,PosBeschreibung Text,PosAnmerkung Text,GrpID Integer,"
     "PosDruckHist Blob,ArtID Integer,EinID Integer,stgID Integer,PosAnzeige Boolean,"
     "PosBerechnung Boolean,PosRedTax Smallint,PosRabatt Double,PosEinkaufspreis Double,"
     "PosLieferant Text,PosArtikelrechner boolean"},
    {"Indigo",
     "IndID Integer primary key,IndEinrichtungspauschale Double,IndFarbwerke smallint,"
     "IndName Text,IndKalkulation Blob,IndImpPH0 integer,IndImpPH1 Integer,"
     "IndImpression00 Double,IndImpression01 Double,IndImpression02 Double,"
     "IndImpression03 Double,IndImpression10 Double,IndImpression11 Double,"
     "IndImpression12 Double,IndImpression13 Double,IndImpression20 Double,"
     "IndImpression21 Double,IndImpression22 Double,IndImpression23 Double,"
     "IndStundenpreis Double"},
    {"Indigofarben",
     "ifID Integer primary key,ifDoubleImp Boolean,ifVolldrucke Integer,ifName Text,"
     "ifGebinde Blob,ifPreis Double,ifGrundfarbe Text,ifMinimum Integer,ifVorrat Integer"},
    {"LFPmachine",
     "LfpID Integer primary key,LfpEinrichtungspauschale Double,LfpKalkulation Blob,"
     "LfpName Text,LfpStufen Blob,LfpStundenpreis Double,LfpTinten Blob,"
     "LfpTintenverbrauch Double,LfpQMKlick Double,LfpDruckrand Integer,LfpVorlauf Integer,"
     "LfpNachlauf Integer,LfpMaxbreite Integer,LfpKannBlatt Boolean,LfpSchmalSchnell Boolean"},
    {"OffsetFarben",
     "OFID Integer primary key,OFVolldrucke Integer,OFName Text,OFMenge Double,OFPreis Double,"
     "OFVorrat Integer,OFMinimum Integer,OFGrundfarbe Text,OFReichweite Integer"},
    {"OffsetMaschine",
     "ODID Integer primary key,ODAuflagenstabilitaet Integer,ODDruckeproStunde Integer,"
     "ODEinrichtungspauschale Double,ODFarbwerke Integer,ODGreiferrand Double,"
     "ODKalkulation Blob,ODMaxBogenbreite Double,ODMaxBogenhoehe Double,ODName Text,"
     "ODPlattenbreite Double,ODPlattenhoehe Double,ODPlattenpreis Double,"
     "ODPlattenZusatz Double,ODRuestzeit Integer,ODPlattenruestzeit Integer,"
     "ODStundenpreis Double,ODWendung Boolean,ODZusatzProTausend Double"},
    {"Aktauftraege",
     "AufNummer Text,AufTitel Text,KnNummer Text,AufBemerkungen Text,AufAngebot Text,"
     "AufAuftragsdatum timestamp,AufLiefertermin timestamp,AufLieferdatum timestamp,"
     "APID integer,AufRechnungsadresse Text,AufLieferadresse Text,"
     "AufAbschlussdatum timestamp,AufGeschlossen Boolean,AufABVor Text,AufABNach Text,"
     "AufLSVor Text,AufLSNach Text,AufLastChange timestamp,AufVersandart Text,MitID integer,"
     "AufAngDruck Text,AufABDruck Text,AufLSDruck Text,stgID Integer,AufAngDatum timestamp,"
     "AufAngPDF Blob,AufABPDF Blob,AufLSPDF Blob,AufAktuell Boolean"},
    {"Rechnungen",
     "RngNummer Text,RngTitel Text,KnNummer Text,AufNummer Text,RngAuftrag Text,"
     "RngArbeiten Text,RngDatum timestamp,RngStornodatum timestamp,RngDruck Text,"
     "RngNetto Double,RngRedTax Double,RngFullTax Double,RngRedTaxamount Double,"
     "RngFullTaxamount Double,RngKunde Text,RngVortext Text,RngNachtext Text,"
     "RngZahlungsziel Text,RngAP Integer,RngSteuer Double,RngBrutto Double,RngPDF Blob"},
    {"Arbeiten",
     "ArbID Integer primary key,MitID integer,ArbTitel Text,AufNummer Text,"
     "ArbBemerkung Text,ArbMinuten Integer"},
    {"Mitarbeiter",
     "MitID Integer primary key,MitName Text,MitVorname Text,MitBemerkungen Text,"
     "MitRechte Text,MitKuerzel Text,MitGeburtstag date,MitDurchwahl Text,MitFunktion Text,"
     "MitTitel Text,MitPasswort Text,MitEmail Text,MitBild Blob,MitSignatur Blob"},
    {"DokumentMetadaten",
     "dmdID Integer primary key,dmdAenderungsdatum Date,dmdAnlagedatum date,"
     "dmdBemerkungen Text,dmdDateityp Text,dmdDokument Text,dmdKunde Text,dmdTitel Text,"
     "dmdToDo Text,dmdWert double,dmdWiedervorlage date"},
    {"Kundengruppe", "kgrpID integer primary key,kgrpTitel text"},
    {"KundengruppenKunde", "kgrpkdID Integer primary key,kgrp Integer,kd Text"},
};
// A table added or dropped by accident stops the build here. A deliberate change has to adjust
// this number as well, and the count named in the header with it.
static_assert(std::size(kSchema) == 28);

}  // namespace

QStringList SchemaTabellen() {
    QStringList namen;
    for (const Tabelle& tabelle : kSchema) namen << QLatin1String(tabelle.Name);
    return namen;
}

// SQLite ignores letter case in table names too, so "kunden" finds the entry "Kunden" here just as
// it would in a statement.
QString SchemaSpalten(const QString& tabelle) {
    for (const Tabelle& eintrag : kSchema)
        if (tabelle.compare(QLatin1String(eintrag.Name), Qt::CaseInsensitive) == 0)
            return QLatin1String(eintrag.Spalten);
    // No entry of kSchema has an empty column text, so an empty answer can only mean an unknown
    // table.
    return {};
}

// Everything that can refuse the job without harm is tested before the old file is removed. From
// that removal on the former content is gone, and a later failure does not bring it back, so a
// caller has to be sure that the file may be replaced.
std::unique_ptr<SQLiteDatabase> DatenbankschemaAnlegen(const QString& file) {
    if (file.isEmpty()) return nullptr;
    // The file in the way may be open: the client's, the preferences, or the
    // lock or a journal of one.
    if (Dateibelegung::Hindernis(file)) return nullptr;
    // QFile::remove also returns false for a file that does not exist. Without the test for
    // existence a fresh path would be taken for a file that cannot be deleted.
    if (QFileInfo::exists(file) && !QFile::remove(file)) return nullptr;

    // The unique_ptr owns the connection from here on, so each early return below also releases
    // it.
    auto db = std::make_unique<SQLiteDatabase>();
    db->SetDatabaseFile(file);
    if (!db->CreateDatabaseFile()) return nullptr;

    // One unit of work: a file is never left with tables but without the
    // version that tells what they are, and the caller may drop the connection
    // at once.
    bool angelegt = true;
    {
        // The enclosing block ends the life of the frame before the connection is closed or handed
        // to the caller; the frame works on *db and must not outlast it.
        Transaktionsrahmen rahmen(*db);
        // After the first failed statement angelegt is false, and the && keeps the remaining
        // tables from being attempted. The last entry, for example, becomes "Create Table
        // KundengruppenKunde(kgrpkdID Integer primary key,kgrp Integer,kd Text)".
        for (const Tabelle& tabelle : kSchema)
            angelegt = angelegt && db->SQLExecute(QStringLiteral("Create Table %1(%2)")
                                                      .arg(QLatin1String(tabelle.Name),
                                                           QLatin1String(tabelle.Spalten)));
        // The version row comes after the tables because it is stored in one of them, Vorgabe.
        // Commit stands last in the chain, so it is reached only when all statements before it
        // succeeded, and its own failure counts like theirs. The version is written inside quotes,
        // so the value stored for 16 is the text '16'.
        angelegt =
            angelegt &&
            db->SQLExecute(QStringLiteral("Insert into Vorgabe (VorKennung,VorInhalt,VorUser) "
                                          "values ('Datenbankversion','%1',0)")
                               .arg(AktuelleDatenbankversion)) &&
            rahmen.Commit();
    }
    if (angelegt) return db;
    // A file without its tables is no client database; none is left behind.
    db->Close();
    // The connection is closed first because Windows does not delete a file that is still open.
    // SQLite names its rollback journal after the database plus "-journal"; one left behind could
    // be taken as belonging to a later database of the same name and be played back into it.
    QFile::remove(file + QStringLiteral("-journal"));
    QFile::remove(file);
    return nullptr;
}

// Returns the open connection of the new database. A null result covers a cancelled dialog, an
// occupied file and a failed creation alike; of these, the occupied file is the one reported here.
std::unique_ptr<SQLiteDatabase> DatenbankAnlegenDialog() {
    // The save dialog itself has the user confirm replacing a file that
    // exists; only a confirmed choice comes back here.
    const QString datei = Dialogs::Current().SaveFile(
        {Dateitypen::DateitypMerixDatenbank()},
        {QStringLiteral("Datenbank anlegen"),
         QStringLiteral("Wählen Sie den Speicherort für die Datenbank-Datei."),
         QStringLiteral("Anlegen"), QStringLiteral("Abbrechen")},
        {}, {});
    if (datei.isEmpty()) return nullptr;
    // DatenbankschemaAnlegen makes the same test but answers with a bare null pointer. Asking here
    // first yields the reason as text for the user.
    if (const auto grund = Dateibelegung::Hindernis(datei)) {
        // Both values go into one arg call, which fills the places in a single pass. With two
        // chained calls, a path that contains "%2" would have the reason inserted into it.
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Datenbank kann nicht in „%1“ angelegt werden: %2")
                .arg(QDir::toNativeSeparators(datei), *grund));
        return nullptr;
    }
    return DatenbankschemaAnlegen(datei);
}

// Works in two stages: first each missing file is created, then the list is stored, so a failure
// in the first stage leaves the stored list untouched. Files already created for earlier entries
// stay on disk; a repeated call finds them and passes over them.
bool MandantenlisteSichern(const QStringList& names, const QStringList& files,
                           const QStringList& folders, const QList<qint64>& indexes) {
    // The shorter of names and indexes limits the loop, while files may be shorter still: value(i)
    // returns an empty text beyond its end. With three names, three indexes and two files, the
    // third entry has no path and is passed over without a message.
    for (qsizetype i = 0; i < names.size() && i < indexes.size(); ++i) {
        const QString datei = files.value(i);
        // The order of the conditions matters. DatenbankschemaAnlegen replaces an existing file,
        // so it may be reached only after the test for existence has failed; otherwise saving the
        // list would wipe the data of the clients in it. The connection it returns is needed only
        // as a sign of success and is released at the end of this statement.
        if (datei.isEmpty() || QFileInfo::exists(datei) || DatenbankschemaAnlegen(datei)) continue;
        // A client listed with a file that is not there would fail at every
        // opening; the list stays as it was until the file can be made.
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Datenbank „%1“ für den Mandanten „%2“ konnte nicht angelegt "
                           "werden. Die Mandantenliste wurde nicht gespeichert.")
                .arg(QFileInfo(datei).fileName(), names[i]));
        return false;
    }
    // The lists are passed on whole, including entries that the loop did not reach because names
    // and indexes differ in length.
    Prefs::PrefSaveClientList(names, files, folders, indexes);
    return true;
}

}  // namespace merix::Merixmodul
