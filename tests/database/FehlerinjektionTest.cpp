#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "database/Anschrift.h"
#include "database/Datenbankaktualisierung.h"
#include "database/Dokumentablage.h"
#include "database/Grunddaten.h"
#include "database/Kundengruppen.h"
#include "database/Loeschen.h"
#include "database/Stammdatenpflege.h"
#include "database/Zeilenstand.h"
#include "documents/Gruppenformatdatei.h"
#include "documents/PDFFormularformat.h"
#include "documents/PDFGruppenformat.h"
#include "exchange/Datenbanktransfer.h"
#include "exchange/Datensicherung.h"
#include "exchange/Kundenimport.h"
#include "platform/Binaerstrom.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"
#include "records/Angebotsklasse.h"
#include "records/Ansprechpartnerklasse.h"
#include "records/Artikelklasse.h"
#include "records/Auftragsklasse.h"
#include "records/DokumentMetadaten.h"
#include "records/EinheitenListenKlasse.h"
#include "records/IndigoFarbenklasse.h"
#include "records/Indigoklasse.h"
#include "records/Kundenklasse.h"
#include "records/Kundennummernwechsel.h"
#include "records/LFPklasse.h"
#include "records/Maschinenklasse.h"
#include "records/Maschinenstundensatz.h"
#include "records/MitarbeiterKlasse.h"
#include "records/OffsetFarbenklasse.h"
#include "records/Offsetklasse.h"
#include "records/Papierklasse.h"
#include "records/Rechnungsklasse.h"
#include "testkit/FehlerVfs.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {
namespace {

using Art = FehlerVfs::Art;

// The writes of the client database and of the preferences, each as the
// program starts it. Each one, failing at any write, sync or lock of the
// disk, must tell the user, and leave the file exactly as it was at its last
// commit: no half of it, now or at the next commit.
struct Schreibvorgang {
    const char* Name;
    // Puts the committed state in place before the failing write.
    std::function<void(SQLiteDatabase&)> Vorbereiten;
    // Runs the write; false when it reports failure to its caller.
    std::function<bool()> Ausfuehren;
    // What the file must hold after a failure, read on the program's
    // connections.
    std::function<QString()> Stand;
    // The file the write changes.
    std::function<QString(const Testdatenbank& mandant)> Datei;
    // The write is a row of units of work (the upgrade's steps): after a
    // failure the file is as it was before the write or, when the failure
    // came after the commit of the only unit with something to write, as
    // after the whole write.
    bool MehrereEinheiten = false;
};

QString Kundenstand() {
    SQLiteDatabase& db = Merixmodul::OffeneDatenbank();
    return db
        .SelectValue(
            "Select (Select group_concat(KnNummer) from Kunden) || '|' || "
            "(Select count(*) from Ansprechpartner) || '|' || (Select count(*) from Nummern)")
        .toString();
}

QString Kundengruppenstand() {
    return Merixmodul::OffeneDatenbank()
        .SelectValue(
            "Select (Select count(*) from Kundengruppe) || '|' || "
            "(Select count(*) from KundengruppenKunde)")
        .toString();
}

// The customer of the customer rows, loaded before the disk fails: a load
// that fails is no write of these rows.
std::unique_ptr<Kundenklasse>& GeladenerKunde() {
    static std::unique_ptr<Kundenklasse> kunde;
    return kunde;
}

// The unit list, loaded before the disk fails.
std::unique_ptr<EinheitenListenKlasse>& GeladeneEinheiten() {
    static std::unique_ptr<EinheitenListenKlasse> liste;
    return liste;
}

// A customer with its contacts, their numbers and the rows that name it.
void KundeAnlegen(SQLiteDatabase& db) {
    for (const char* sql :
         {"Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Druck & Co')",
          "Insert into Ansprechpartner (APID, KnNummer, APFolge, APZuname) values (1, '1001', 0, "
          "'A')",
          "Insert into Ansprechpartner (APID, KnNummer, APFolge, APZuname) values (2, '1001', 1, "
          "'B')",
          "Insert into Nummern (APID, NrNummer, NrFolge) values (1, '0711 1', 1)",
          "Insert into Nummern (APID, NrNummer, NrFolge) values (2, '0711 2', 1)",
          "Insert into Angebote (AngID, KnNummer) values (1, '1001')",
          "Insert into Lieferanschrift (KnNummer, LAInhalt) values ('1001', 'Lager')"})
        ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
    GeladenerKunde() = std::make_unique<Kundenklasse>(QStringLiteral("1001"));
}

QString Kundendaten() {
    return Merixmodul::OffeneDatenbank()
        .SelectValue(
            "Select (Select group_concat(KnNummer || KnFirma) from Kunden) || '|' || (Select "
            "group_concat(APID || KnNummer || APZuname) from Ansprechpartner) || '|' || (Select "
            "group_concat(APID || NrNummer) from Nummern) || '|' || (Select group_concat(KnNummer) "
            "from Angebote) || '|' || (Select group_concat(KnNummer) from Lieferanschrift)")
        .toString();
}

QString Zeilentext(const char* sql) {
    return Merixmodul::OffeneDatenbank().SelectValue(QLatin1String(sql)).toString();
}

// Every column a customer's load reads and its save writes, of every row.
QString Kundenzeilen() {
    return Zeilentext(
        "Select ifnull((Select group_concat(KnNummer || '/' || ifnull(KnFirma, '') || '/' || "
        "ifnull(KnOrt, '') || '/' || ifnull(KnBemerkung, '')) from Kunden), '') || '|' || "
        "ifnull((Select group_concat(APID || '/' || ifnull(KnNummer, '') || '/' || "
        "ifnull(APZuname, '') || '/' || ifnull(APAbteilung, '') || '/' || ifnull(APAnmerkung, "
        "'')) from Ansprechpartner), '') || '|' || ifnull((Select group_concat(APID || '/' || "
        "NrNummer) from Nummern), '')");
}

// The storage folder of the filing rows, the same for every run.
const QString& Ablageordner() {
    static QTemporaryDir ordner;
    static const QString pfad = ordner.filePath(QStringLiteral("Ablage"));
    return pfad;
}

// The storage folder set and emptied, and one document filed for 1001.
void AblageVorbereiten(SQLiteDatabase& db) {
    QDir(Ablageordner()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Ablageordner()));
    Prefs::PrefSetString(QStringLiteral("AblageOrdner"), false, false, Ablageordner());
    Merixmodul::AblageOrdnerVergessen();
    // Read now, as by the program's first document: the write under test is
    // the filing, not the settings' read.
    ASSERT_EQ(Merixmodul::AblageOrdnerHolen(), Ablageordner());
    ASSERT_TRUE(
        db.SQLExecute("Insert into DokumentMetadaten (dmdID, dmdKunde, dmdTitel) values (1, "
                      "'1001', 'Plan')"));
    ASSERT_TRUE(db.Commit());
}

QString Quelldatei() {
    const QString pfad = QFileInfo(Ablageordner()).absolutePath() + QStringLiteral("/Vertrag.pdf");
    QFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly)) datei.write("%PDF-1.4\n%%EOF\n");
    return pfad;
}

// The rows and the files of the customer's folder: a row without its copy
// or a copy without its row shows.
QString Ablagestand() {
    return Zeilentext(
               "Select ifnull((Select group_concat(dmdID || '/' || dmdTitel || '/' || "
               "ifnull(dmdDokument, '')) from DokumentMetadaten), '')") +
           u'|' +
           QDir(Ablageordner() + QStringLiteral("/KundenLager/1001"))
               .entryList(QDir::Files | QDir::Hidden)
               .join(u',');
}

QString Mandantendatei(const Testdatenbank& mandant) {
    return mandant.Datei();
}

QString Preferenzdatei(const Testdatenbank&) {
    return Prefs::PrefFileName();
}

const QString kPrefSchluessel = QStringLiteral("Druckerschacht");

QString Prefstand() {
    return Prefs::PrefReadFromDatabase(kPrefSchluessel, false, false, QStringLiteral("(keiner)"));
}

// A client file one step behind: the last step adds two tables.
QString Versionsstand() {
    return Merixmodul::OffeneDatenbank()
        .SelectValue(
            "Select (Select VorInhalt from Vorgabe where VorKennung='Datenbankversion') "
            "|| '|' || ifnull((Select group_concat(name) from sqlite_master where name like "
            "'Kundengruppe%'), '')")
        .toString();
}

// The backup the restore row reads, the same for every run.
QString Sicherungsdatei() {
    static QTemporaryDir ordner;
    return ordner.filePath(QStringLiteral("Datenexport"));
}

// The restore as the backup window runs it: checked and confirmed on the
// program's connection, written through a connection of its own, the result
// told the user afterwards. False when it changed nothing.
bool AufEigenerVerbindungWiederherstellen() {
    auto& dialoge = dynamic_cast<ScriptedDialogs&>(Dialogs::Current());
    dialoge.QueueAnswer(QuestionAnswer::Action);
    auto wiederherstellung = Datensicherung::WiederherstellenVorbereiten(Sicherungsdatei());
    if (!wiederherstellung) return false;
    const auto ergebnis =
        Datensicherung::EinspielenIn(Merixmodul::Datenbank()->DatabaseFile(), *wiederherstellung);
    if (!ergebnis.Meldung.isEmpty()) dialoge.MsgBox(ergebnis.Meldung);
    return ergebnis.Eingespielt;
}

QString Transferdatei() {
    static QTemporaryDir ordner;
    return ordner.filePath(QStringLiteral("Transferdaten.mxt"));
}

// The state the restore rows start from, and the backup they restore: a
// table, a column and rows the database has lost since.
void SicherungVorbereiten(SQLiteDatabase& db) {
    for (const char* sql : {"Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Druck & Co')",
                            "Insert into Kundengruppe (kgrpID, kgrpTitel) values (1, 'Stamm')",
                            "Alter Table Papiere add PapExtra Text",
                            "Insert into Papiere (PapID, PapExtra) values (1, 'x')"})
        ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(Datensicherung::DateiSchreiben(Sicherungsdatei()));
    for (const char* sql : {"Update Kunden set KnFirma='Papier AG'",
                            "Insert into Kunden (KnNummer, KnFirma) values ('1002', 'Neu')",
                            "Drop Table Kundengruppe", "Drop Table Papiere",
                            "Create Table Papiere(PapID integer primary key, PapName Text)"})
        ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(db.SQLExecute("Vacuum"));
}

QString Wiederherstellungsstand() {
    return Zeilentext(
        "Select (Select group_concat(KnNummer || KnFirma) from Kunden) || '|' || "
        "(Select group_concat(name) from sqlite_master where name like 'Kundengruppe%') "
        "|| '|' || (Select sql from sqlite_master where name = 'Papiere')");
}

const std::vector<Schreibvorgang>& Schreibvorgaenge() {
    static const std::vector<Schreibvorgang> vorgaenge = {
        {"Kundenloeschung",
         [](SQLiteDatabase& db) {
             for (const char* sql :
                  {"Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Druck & Co')",
                   "Insert into Kunden (KnNummer, KnFirma) values ('1002', 'Papier AG')",
                   "Insert into Ansprechpartner (APID, KnNummer, APZuname) values (1, '1001', "
                   "'A')",
                   "Insert into Ansprechpartner (APID, KnNummer, APZuname) values (2, '1001', "
                   "'B')",
                   "Insert into Nummern (APID, NrNummer) values (1, '0711 1')",
                   "Insert into Nummern (APID, NrNummer) values (2, '0711 2')"})
                 ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::KundeLoeschen("1001"); }, &Kundenstand, &Mandantendatei},
        // A customer group goes with its memberships, or stays with them.
        {"Kundengruppe",
         [](SQLiteDatabase& db) {
             for (const char* sql :
                  {"Insert into Kundengruppe (kgrpID, kgrpTitel) values (1, 'Stamm')",
                   "Insert into KundengruppenKunde (kgrpkdID, kgrp, kd) values (1, 1, '1001')",
                   "Insert into KundengruppenKunde (kgrpkdID, kgrp, kd) values (2, 1, '1002')"})
                 ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::KundengruppeLoeschen(1); }, &Kundengruppenstand, &Mandantendatei},
        // The customer and its contacts with their numbers, as one save.
        {"Kunde", &KundeAnlegen,
         [] {
             Kundenklasse& kunde = *GeladenerKunde();
             kunde.Firma = QStringLiteral("Druck & Partner");
             kunde.Ansprechpartner[1]->Zuname = QStringLiteral("C");
             return kunde.SaveToDatabase();
         },
         &Kundendaten, &Mandantendatei},
        // A new customer number: every row that names the customer moves.
        {"Kundennummer", &KundeAnlegen,
         [] {
             return Merixmodul::KundennummerUmschreiben(*GeladenerKunde(), QStringLiteral("2002"));
         },
         &Kundendaten, &Mandantendatei},
        // An imported record replacing a stored customer: the old customer
        // goes and the new one comes in one unit of work, or neither.
        {"Kundenimport", &KundeAnlegen,
         [] {
             return Kundenimport::KundenImportieren(
                        {"KnNummer", "KnFirma", "APZuname", "Nummern:Telefon"},
                        {{"1001", "Neu & Co", "N", "0800 1"}}, true)
                        .Importiert == 1;
         },
         &Kundendaten, &Mandantendatei},
        // Filing a file: the copy and its row, or neither.
        {"Dokumentablage", &AblageVorbereiten,
         [] { return DokumentMetadaten(QStringLiteral("1001"), Quelldatei()).ID != 0; },
         &Ablagestand, &Mandantendatei},
        {"Dokumentmetadaten", &AblageVorbereiten,
         [] {
             DokumentMetadaten dokument{quint64(1)};
             dokument.Titel = QStringLiteral("Plan 2");
             return dokument.SaveToDatabase();
         },
         &Ablagestand, &Mandantendatei},
        // The product-group editor's "Fertig": the whole table replaced.
        {"Warengruppen",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute("Insert into Statistikgruppen values (1, 'A'), (2, 'B')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             return Merixmodul::StatistikgruppenErsetzen(
                 {{1, QStringLiteral("A2")}, {3, QStringLiteral("C")}});
         },
         [] {
             return Zeilentext(
                 "Select group_concat(stgID || stgName) from (Select * from Statistikgruppen "
                 "order by stgID)");
         },
         &Mandantendatei},
        // The unit editor's close: the whole unit list as one setting.
        {"Einheitenliste",
         [](SQLiteDatabase&) {
             GeladeneEinheiten() = std::make_unique<EinheitenListenKlasse>();
             GeladeneEinheiten()->SetSingular(GeladeneEinheiten()->CreateNew(),
                                              QStringLiteral("Bogen"));
         },
         [] { return GeladeneEinheiten()->SaveToDatabase(); },
         [] {
             return Zeilentext(
                 "Select ifnull((Select group_concat(VorInhalt) from Vorgabe where VorKennung "
                 "like 'Einheitengesamtliste'), '')");
         },
         &Mandantendatei},
        {"Lieferanschrift", [](SQLiteDatabase&) {},
         [] {
             return Merixmodul::LieferanschriftHinzufuegen(QStringLiteral("1001"),
                                                           QStringLiteral("NEU"))
                 .has_value();
         },
         [] {
             return Zeilentext(
                 "Select ifnull((Select group_concat(LAID || KnNummer || LAInhalt) from "
                 "Lieferanschrift), '')");
         },
         &Mandantendatei},
        {"Maschinenloeschung",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Maschinen (msid, msname) values (1, 'Presse'), (2, 'Kopierer')"));
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::MaschineLoeschen(Merixmodul::Editorart::Maschine, 1); },
         [] { return Zeilentext("Select group_concat(msid) from Maschinen"); }, &Mandantendatei},
        {"Mitarbeiter",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Mitarbeiter (MitID, MitName, MitFunktion) values (1, 'Berger', "
                 "'Versand')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             MitarbeiterKlasse mitarbeiter(1);
             mitarbeiter.Funktion = "Druck";
             mitarbeiter.Name = "Berger-Lang";
             return mitarbeiter.SaveToDatabase();
         },
         [] {
             return Merixmodul::OffeneDatenbank()
                 .SelectValue("Select MitName || '|' || MitFunktion from Mitarbeiter")
                 .toString();
         },
         &Mandantendatei},
        // A renumbered order: its row, its groups and the offer's flag.
        {"Auftrag",
         [](SQLiteDatabase& db) {
             for (const char* sql :
                  {"Insert into AktAuftraege (AufNummer, AufTitel) values ('A-1', 'Flyer')",
                   "Insert into PosGruppen (GrpID, AufNummer, AngID, GrpNummer, GrpName) "
                   "values "
                   "(1, 'A-1', 0, 1, 'Satz')",
                   "Insert into Positionen (GrpID, PosNr, PosBezeichnung) values (1, 1, "
                   "'Druck')",
                   "Insert into Angebote (AngID, AngNummer, AngAuftrag) values (1, 'AN-7', 0)"})
                 ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Auftragsklasse auftrag(nullptr, QStringLiteral("A-1"), 0);
             auftrag.SetNummer(QStringLiteral("A-2"));
             auftrag.SetTitel(QStringLiteral("Karten"));
             auftrag.Angebot = QStringLiteral("AN-7");
             return auftrag.SaveToDatabase();
         },
         [] {
             return Merixmodul::OffeneDatenbank()
                 .SelectValue(
                     "Select (Select group_concat(AufNummer || AufTitel) from AktAuftraege) || "
                     "'|' || (Select group_concat(AufNummer) from PosGruppen) || '|' || "
                     "(Select "
                     "count(*) from Positionen) || '|' || (Select AngAuftrag from Angebote)")
                 .toString();
         },
         &Mandantendatei},
        // A printed offer's file reference, written into its row alone.
        {"Druckverweis",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Angebote (AngID, AngNummer, AngLastChange) "
                               "values (1, 'AN-7', '2026-03-07 09:00:00')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             return Merixmodul::ZeileNachtragen(
                 QStringLiteral("Select AngNummer, AngLastChange from Angebote where AngID=?"), {1},
                 {true, QStringLiteral("AN-7"), QStringLiteral("2026-03-07 09:00:00")},
                 QStringLiteral("Update Angebote set AngDruck=? where AngID=?"),
                 {QStringLiteral("AngebotsLager/1/Angebot_AN-7_OK.pdf"), 1},
                 QStringLiteral("Das Angebot „AN-7“"));
         },
         [] {
             return Merixmodul::OffeneDatenbank()
                 .SelectValue("Select ifnull(AngDruck, '') from Angebote")
                 .toString();
         },
         &Mandantendatei},
        // An invoice with an order edited in its editor: the invoice row,
        // the order's row and groups, the order taken off the current ones.
        {"Rechnung",
         [](SQLiteDatabase& db) {
             for (const char* sql :
                  {"Insert into AktAuftraege (AufNummer, AufTitel, AufAktuell) values ('A-1', "
                   "'Flyer', 1)",
                   "Insert into PosGruppen (GrpID, AufNummer, AngID, GrpNummer, GrpName) "
                   "values "
                   "(1, 'A-1', 0, 1, 'Satz')",
                   "Insert into Positionen (GrpID, PosNr, PosBezeichnung) values (1, 1, "
                   "'Druck')"})
                 ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
             ASSERT_TRUE(db.Commit());
         },
         [] {
             const Auftragsklasse quelle(nullptr, QStringLiteral("A-1"), 0);
             Rechnungsklasse rechnung(quelle, QStringLiteral("R-1"));
             rechnung.Auftrag->SetTitel(QStringLiteral("Karten"));
             return rechnung.SaveToDatabase();
         },
         [] {
             return Merixmodul::OffeneDatenbank()
                 .SelectValue(
                     "Select ifnull((Select group_concat(RngNummer || RngTitel) from "
                     "Rechnungen), "
                     "'') || '|' || (Select group_concat(AufTitel || AufAktuell) from "
                     "AktAuftraege) || '|' || (Select count(*) from Positionen)")
                 .toString();
         },
         &Mandantendatei},
        // The encrypted preferences file, written ahead of its log (WAL).
        {"Einstellung",
         [](SQLiteDatabase&) {
             for (const char* endung : {"", "-wal", "-shm"})
                 QFile::remove(Prefs::PrefFileName() + QLatin1String(endung));
             ASSERT_TRUE(Prefs::PrefWriteToDatabase(kPrefSchluessel, false, false, -1,
                                                    QStringLiteral("Schacht 1")));
         },
         [] {
             return Prefs::PrefWriteToDatabase(kPrefSchluessel, false, false, -1,
                                               QStringLiteral("Schacht 2"));
         },
         &Prefstand, &Preferenzdatei},
        // Loads, each followed by a save of what was loaded: a read that
        // fails must raise, never give a record that a save then stores
        // empty over the real one (or beside it, as a new one).
        {"Kunde laden",
         [](SQLiteDatabase& db) {
             for (const char* sql :
                  {"Insert into Kunden (KnNummer, KnFirma, KnOrt) values ('1001', 'Druck & "
                   "Co', "
                   "'Ulm')",
                   "Insert into Ansprechpartner (APID, KnNummer, APZuname, APFolge) values (1, "
                   "'1001', 'A', 0), (2, '1001', 'B', 1), (3, '1001', 'C', 2)",
                   "Insert into Nummern (APID, NrNummer, NrFolge) values (1, '0711 1', 1), (2, "
                   "'0711 2', 1), (3, '0711 3', 1)"})
                 ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Kundenklasse kunde(QStringLiteral("1001"));
             kunde.Bemerkungen = QStringLiteral("ruft morgens an");
             return kunde.SaveToDatabase();
         },
         &Kundenzeilen, &Mandantendatei},
        {"Ansprechpartner laden",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Ansprechpartner (APID, KnNummer, APZuname, "
                               "APAnmerkung) values (1, "
                               "'1001', 'Berger', 'Einkauf')"));
             ASSERT_TRUE(db.SQLExecute("Insert into Nummern (APID, NrNummer) values (1, '0711')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Ansprechpartnerklasse kontakt(quint64(1));
             kontakt.Abteilung = QStringLiteral("Druck");
             return kontakt.SaveToDatabase();
         },
         &Kundenzeilen, &Mandantendatei},
        {"Artikel laden",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Artikel (ArtID, ArtBezeichnung, ArtEinzelpreis) values (1, "
                 "'Visitenkarten', 39.5)"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Artikelklasse artikel(1, nullptr);
             artikel.SetBemerkung(QStringLiteral("Lager 2"));
             return artikel.SaveToDatabase();
         },
         [] {
             return Zeilentext(
                 "Select group_concat(ArtID || ArtBezeichnung || ArtEinzelpreis || "
                 "ifnull(ArtBemerkung, '')) from Artikel");
         },
         &Mandantendatei},
        {"Papier laden",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Papiere (PapID, PapName, PapGrammatur, PapBreite, "
                               "PapHoehe) values "
                               "(1, 'Offset weiss', 90, 210, 297)"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Papierklasse papier(1);
             papier.Preis = 12.5;
             return papier.SaveToDatabase();
         },
         [] {
             return Zeilentext(
                 "Select group_concat(PapID || PapName || PapGrammatur || ifnull(PapPreis, "
                 "'')) "
                 "from Papiere");
         },
         &Mandantendatei},
        // A toner machine's speeds and hour-rate description, as its editor
        // saves them: all in the one row, or nothing.
        {"Tonermaschine",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Maschinen (msid, msname, mstempoliste) values (1, 'Toner 1', '')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Maschinenklasse maschine(1);
             for (const auto& [tempo, gramm] : {std::pair{3000, 80}, {2500, 120}, {2000, 200}})
                 maschine.Tempi.push_back(std::make_shared<Maschinentempoklasse>(tempo, gramm));
             Maschinenkosten kosten = Maschinenkosten::Vorgabe();
             kosten.Kaufpreis = 60000;
             maschine.Grundkalkulation = MaschinenbeschreibungSchreiben(kosten);
             maschine.Stundenpreis = 32.87;
             return maschine.SaveToDatabase();
         },
         [] {
             return Zeilentext(
                 "Select group_concat(msid || msname || mstempoliste || mskalkulation || "
                 "msstundenpreis) from Maschinen");
         },
         &Mandantendatei},
        // New records take the key after the highest stored one; a failed
        // search for it must not give them key 1, which a stored row holds.
        {"Tonermaschine neu",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Maschinen (msid, msname, mstempoliste) values (1, 'Toner 1', '')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Maschinenklasse maschine(0);
             maschine.Name = QStringLiteral("Toner 2");
             return maschine.SaveToDatabase();
         },
         [] { return Zeilentext("Select group_concat(msid || msname) from Maschinen"); },
         &Mandantendatei},
        {"Mitarbeiter neu",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Mitarbeiter (MitID, MitName) values (1, 'Berger')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             MitarbeiterKlasse mitarbeiter(0);
             mitarbeiter.Name = QStringLiteral("Lang");
             return mitarbeiter.SaveToDatabase();
         },
         [] { return Zeilentext("Select group_concat(MitID || MitName) from Mitarbeiter"); },
         &Mandantendatei},
        {"Ansprechpartner neu",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Ansprechpartner (APID, KnNummer, APFolge, APZuname) values (1, "
                 "'1001', 0, 'Meyer')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Ansprechpartnerklasse kontakt(QStringLiteral("1001"));
             kontakt.Zuname = QStringLiteral("Schulz");
             return kontakt.SaveToDatabase();
         },
         [] { return Zeilentext("Select group_concat(APID || APZuname) from Ansprechpartner"); },
         &Mandantendatei},
        // An offset press as its editor saves it: every column in the one row,
        // or the row as it was.
        {"Offsetmaschine",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into OffsetMaschine (ODID, ODName, ODFarbwerke) values (1, 'Zylinder', "
                 "2)"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Offsetklasse presse(1, nullptr);
             presse.SetName(QStringLiteral("ZYLINDER"));
             presse.SetFarbwerke(4);
             presse.SetWendung(true);
             presse.SetMaxBogenbreite(708);
             presse.SetGrundkalkulation(MaschinenbeschreibungSchreiben(Maschinenkosten::Vorgabe()));
             return presse.SaveToDatabase();
         },
         [] {
             return Zeilentext(
                 "Select group_concat(ODID || ODName || ODFarbwerke || ifnull(ODWendung, '') || "
                 "ifnull(ODMaxBogenbreite, '') || ifnull(ODKalkulation, '')) from OffsetMaschine");
         },
         &Mandantendatei},
        // A new offset ink takes the next key in the same unit of work.
        {"Offsetfarbe",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into OffsetFarben (OFID, OFName, OFGrundfarbe) values (1, 'Cyan', 'C')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             OffsetFarbenklasse farbe(0, nullptr);
             farbe.SetName(QStringLiteral("Gelb"));
             farbe.SetGrundfarbe(QStringLiteral("Y"));
             farbe.SetPreis(3.46);
             return farbe.SaveToDatabase();
         },
         [] {
             return Zeilentext(
                 "Select group_concat(OFID || OFName || OFGrundfarbe || ifnull(OFPreis, '')) from "
                 "(Select * from OffsetFarben order by OFID)");
         },
         &Mandantendatei},
        // A digital press and its ink, as their editors save them.
        {"Digitaldruckmaschine",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute("Insert into Indigo (IndId, IndName) values (1, 'Indigo')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Indigoklasse presse(1);
             presse.Name = QStringLiteral("Indigo 7");
             presse.Grundkalkulation = MaschinenbeschreibungSchreiben(Maschinenkosten::Vorgabe());
             presse.Stundenpreis = 90.87;
             presse.Impressions[1][2] = 0.05;
             return presse.SaveToDatabase();
         },
         [] {
             return Zeilentext(
                 "Select group_concat(IndId || IndName || ifnull(IndKalkulation, '') || "
                 "ifnull(IndStundenpreis, '') || ifnull(IndImpression12, '')) from Indigo");
         },
         &Mandantendatei},
        {"Digitaldruckfarbe",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Indigofarben (ifID, ifName) values (1, 'cyan')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             IndigoFarbenklasse farbe(1);
             farbe.Name = QStringLiteral("Cyan");
             farbe.Preis = 12.345;
             return farbe.SaveToDatabase();
         },
         [] {
             return Zeilentext(
                 "Select group_concat(ifID || ifName || ifnull(ifPreis, '')) from Indigofarben");
         },
         &Mandantendatei},
        {"Artikel neu speichern", [](SQLiteDatabase&) {},
         [] {
             Artikelklasse artikel(0, nullptr);
             artikel.SetBezeichnung(QStringLiteral("Falzen"));
             return artikel.SaveToDatabase();
         },
         [] { return Zeilentext("Select group_concat(ArtID || ArtBezeichnung) from Artikel"); },
         &Mandantendatei},
        {"Auswahlliste sichern",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Aufzaehlungen (AnKlasse, AnBezeichnung, AnDefault, AnFolge) values "
                 "('versandarten', 'Post', 0, 1), ('Versandarten', 'Bote', 0, 2), "
                 "('Nummernarten', 'Fax', 0, 1)"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             return Merixmodul::AuswahllisteSichern(
                 QStringLiteral("Versandarten"),
                 {QStringLiteral("Abholung"), QStringLiteral("Bote"), QStringLiteral("Post")});
         },
         [] {
             return Zeilentext(
                 "Select group_concat(AnKlasse || AnBezeichnung || AnFolge) from (Select * from "
                 "Aufzaehlungen order by AnKlasse, AnFolge)");
         },
         &Mandantendatei},
        {"Format anlegen",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Formate (ForID, ForName, ForBreite, ForHoehe) values "
                               "(1, 'Neues Format', 210, 297)"));
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::FormatAnlegen(QStringLiteral("Neues Format")) != 0; },
         [] {
             return Zeilentext(
                 "Select group_concat(ForID || ForName || ForBreite || ForHoehe) from Formate");
         },
         &Mandantendatei},
        {"Papier duplizieren",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Papiere (PapID, PapName, PapGrammatur) values (1, 'Offset', 90)"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Papierklasse kopie(1);
             kopie.ID = 0;
             return kopie.SaveToDatabase();
         },
         [] { return Zeilentext("Select group_concat(PapID || PapName) from Papiere"); },
         &Mandantendatei},
        {"Papier im Katalog ändern",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Papiere (PapID, PapName, PapGrammatur, PapRolle) values "
                 "(1, 'Offset weiss', 90, 0)"));
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::PapierfeldSetzen(1, Merixmodul::Papierfeld::Rolle, 1); },
         [] {
             return Zeilentext(
                 "Select group_concat(PapID || PapName || ifnull(PapRolle, '')) from Papiere");
         },
         &Mandantendatei},
        {"Papier aus dem Katalog entfernen",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Papiere (PapID, PapName) values (1, 'Offset'), (2, 'Bilderdruck')"));
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::PapierLoeschen(1); },
         [] { return Zeilentext("Select group_concat(PapID || PapName) from Papiere"); },
         &Mandantendatei},
        {"Bogenformat ändern",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Formate (ForID, ForName, ForBreite, ForHoehe) "
                               "values (1, 'A4', 210, 297), (2, 'A3', 297, 420)"));
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::FormatBreiteSetzen(1, 200); },
         [] {
             return Zeilentext(
                 "Select group_concat(ForID || ForName || ForBreite || ForHoehe) from Formate");
         },
         &Mandantendatei},
        {"Textbaustein entfernen",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Textbausteine (TBID, TBGruppe, TBKennung, "
                               "TBInhalt) values (1, 'AN', 'Gruss', 'Mit Gruss'), "
                               "(2, 'AN', 'Dank', 'Danke')"));
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::TextbausteinLoeschen(2); },
         [] {
             return Zeilentext(
                 "Select group_concat(TBID || TBKennung || TBInhalt) from Textbausteine");
         },
         &Mandantendatei},
        {"Lieferanschrift ändern",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Lieferanschrift (KnNummer, LAInhalt, LAID) "
                               "values ('K1', 'Lager', 1), ('K1', 'Filiale', 2)"));
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::LieferanschriftInhaltSetzen(1, QStringLiteral("Lager Süd")); },
         [] { return Zeilentext("Select group_concat(LAID || LAInhalt) from Lieferanschrift"); },
         &Mandantendatei},
        {"Maschine laden",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into maschinen (msid, msname, msstundenpreis) values "
                               "(1, 'Toner 1', 60)"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             Maschinenklasse maschine(1);
             maschine.Einrichtungspauschale = 15;
             return maschine.SaveToDatabase();
         },
         [] {
             return Zeilentext(
                 "Select group_concat(msid || msname || msstundenpreis || "
                 "ifnull(mseinrichtung, "
                 "'')) from maschinen");
         },
         &Mandantendatei},
        // A large-format printer with its qualities, inks and hour-rate
        // description, as its editor saves them: all in the one row, or nothing.
        {"Grossformatdrucker",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(
                 db.SQLExecute("Insert into LFPmachine (LfpID, LfpName, LfpStundenpreis) values "
                               "(1, 'LFP 1', 9)"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             LFPklasse drucker(1, nullptr);
             drucker.Qualitaetsstufen.SetValue(QStringLiteral("Fein"), 12);
             auto tinte = std::make_shared<LFPfarbenklasse>();
             tinte->Farbname = QStringLiteral("Cyan");
             tinte->SetTintenpreis(120);
             drucker.Tinten.SetValue(tinte->Farbname, tinte);
             drucker.SetGrundkalkulation(
                 MaschinenbeschreibungSchreiben(Maschinenkosten::Vorgabe()));
             drucker.SetStundenpreis(31.5);
             return drucker.SaveToDatabase();
         },
         [] {
             return Zeilentext(
                 "Select group_concat(LfpID || LfpName || ifnull(LfpStufen, '') || "
                 "ifnull(LfpTinten, '') || ifnull(LfpKalkulation, '') || LfpStundenpreis) "
                 "from LFPmachine");
         },
         &Mandantendatei},
        {"Einstellung loeschen",
         [](SQLiteDatabase&) {
             for (const char* endung : {"", "-wal", "-shm"})
                 QFile::remove(Prefs::PrefFileName() + QLatin1String(endung));
             ASSERT_TRUE(Prefs::PrefWriteToDatabase(kPrefSchluessel, false, false, -1,
                                                    QStringLiteral("Schacht 1")));
         },
         [] { return Prefs::PrefDeleteFromDatabase(kPrefSchluessel, false, false, -1); },
         &Prefstand, &Preferenzdatei},
        // The form editor's road: the stored form loaded, edited and stored
        // again; a form whose load failed is never stored over the real one.
        {"Formular",
         [](SQLiteDatabase& db) {
             PDFFormularformat formular(QStringLiteral("AG"));
             formular.Teil.push_back(std::make_shared<PDFTextBlock>());
             formular.Teil.back()->Inhalt->Inhalt->Inhalt = QStringLiteral("Kopf");
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Bausteine (BauTyp, BauKennung, BauInhalt) values (?, 'AG', ?)",
                 {QStringLiteral("PDFFormularformat"), formular.XML().ToString()}));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             PDFFormularformat formular(QStringLiteral("AG"));
             if (formular.Unlesbar() || formular.Teil.size() != 1) return false;
             formular.Teil.push_back(formular.Teil.front()->Clone());
             return formular.SaveToDatabase();
         },
         [] {
             // Every new text reads its font from the preferences; that file
             // failing is the preference rows' subject, so the value is in
             // the cache before the disk fails.
             Prefs::PrefGetString(QStringLiteral("PDFStandardschriftart"), {}, true, false);
             return Zeilentext(
                 "Select group_concat(BauKennung || ':' || length(BauInhalt)) from Bausteine "
                 "where BauTyp='PDFFormularformat'");
         },
         &Mandantendatei},
        // A collection file read into a group display: every kind it holds,
        // or none.
        {"Gruppenformatimport",
         [](SQLiteDatabase& db) {
             for (const char* art : {"AG", "RG"}) {
                 PDFGruppenformat format(QStringLiteral("Muster"), QString::fromLatin1(art));
                 format.Vortabelle->Column[0]->Inhalt->Inhalt = QStringLiteral("alt");
                 ASSERT_TRUE(db.SQLExecute(
                     "Insert into Bausteine (BauTyp, BauKennung, BauInhalt) values (?, ?, ?)",
                     {QStringLiteral("Gruppenformat"), QStringLiteral("Muster") + art,
                      format.XML().ToString()}));
             }
             ASSERT_TRUE(db.Commit());
         },
         [] {
             std::vector<Merixmodul::Gruppenformateintrag> formate;
             for (const char* art : {"AG", "AB", "RG"}) {
                 // Made from no stored text: only the import touches the file.
                 PDFGruppenformat format{XmlDocument::Null()};
                 format.Detailtabelle->Column[1]->Inhalt->Inhalt = QStringLiteral("neu aus Block");
                 formate.push_back({QString::fromLatin1(art), format.XML()});
             }
             return Merixmodul::GruppenformateEinlesen(QStringLiteral("Muster"), formate);
         },
         [] {
             Prefs::PrefGetString(QStringLiteral("PDFStandardschriftart"), {}, true, false);
             return Zeilentext(
                 "Select group_concat(BauKennung || ':' || length(BauInhalt)) from (Select * "
                 "from Bausteine where BauTyp='Gruppenformat' order by BauKennung)");
         },
         &Mandantendatei},
        {"Aktualisierungsschritt",
         [](SQLiteDatabase& db) {
             for (const char* sql :
                  {"Drop Table KundengruppenKunde", "Drop Table Kundengruppe",
                   "Update Vorgabe set VorInhalt='15' where VorKennung='Datenbankversion'",
                   "Insert into Textbausteine (TBID, TBGruppe, TBKennung) values (1, "
                   "'Gruppendarstellungen', 'Block')",
                   "Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Druck & Co')"})
                 ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
             ASSERT_TRUE(db.Commit());
             // SQLite does not journal a free page that a transaction takes
             // into use (it holds no data), so a rollback leaves the new
             // bytes in it; without free pages the file is compared whole.
             ASSERT_TRUE(db.SQLExecute("Vacuum"));
         },
         [] { return Merixmodul::DatenbankAktualisieren(); }, &Versionsstand, &Mandantendatei,
         true},
        // A restore replaces tables, makes a missing one and adds a column,
        // all in one unit of work: told by the restore itself, and as the
        // backup window runs it, which tells the user what the run hands
        // back.
        {"Wiederherstellung", &SicherungVorbereiten,
         [] {
             dynamic_cast<ScriptedDialogs&>(Dialogs::Current()).QueueAnswer(QuestionAnswer::Action);
             return Datensicherung::Wiederherstellen(Sicherungsdatei());
         },
         &Wiederherstellungsstand, &Mandantendatei},
        {"Wiederherstellung auf eigener Verbindung", &SicherungVorbereiten,
         &AufEigenerVerbindungWiederherstellen, &Wiederherstellungsstand, &Mandantendatei},
        // A transfer import replaces every table of the file in one unit of
        // work.
        {"Transferimport",
         [](SQLiteDatabase& db) {
             for (const char* sql :
                  {"Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Druck & Co')",
                   "Insert into Formate (ForID, ForName) values (1, 'A4')"})
                 ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
             ASSERT_TRUE(db.Commit());
             ASSERT_TRUE(Datenbanktransfer::DateiSchreiben(Transferdatei()));
             for (const char* sql :
                  {"Update Kunden set KnFirma='Papier AG'", "Delete from Formate",
                   "Insert into Kunden (KnNummer, KnFirma) values ('1002', 'Neu')"})
                 ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
             ASSERT_TRUE(db.Commit());
         },
         [] {
             dynamic_cast<ScriptedDialogs&>(Dialogs::Current()).QueueAnswer(QuestionAnswer::Action);
             return Datenbanktransfer::Einlesen(Transferdatei());
         },
         [] {
             return Zeilentext(
                 "Select (Select group_concat(KnNummer || KnFirma) from Kunden) || '|' || "
                 "(Select group_concat(ForName) from Formate)");
         },
         &Mandantendatei},
    };
    return vorgaenge;
}

QByteArray Inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Fehlerinjektion : public PrefsTestumgebung {
  protected:
    // A fresh client file with the committed state, the bytes of the file
    // the write changes, and the state the write starts from.
    void Vorbereiten(const Schreibvorgang& vorgang) {
        TearDown();
        SetUp();
        vorgang.Vorbereiten(mMandant->Db());
        Schliessen();
        MandantendatenbankOeffnen();
        mDateiVorher = Inhalt(vorgang.Datei(*mMandant));
        mStand = vorgang.Stand();
    }

    static void Schliessen() {
        Prefs::PrefSetClient(-1);
        Merixmodul::DatenbankSchliessen();
    }

    // The file as the next run finds it: closed, opened again (which takes
    // back what a broken commit left in its journal or log), read.
    QByteArray DateiNachNeustart(const Schreibvorgang& vorgang) {
        Schliessen();
        MandantendatenbankOeffnen();
        Merixmodul::OffeneDatenbank().SelectValue("Select count(*) from sqlite_master");
        Prefstand();
        Schliessen();
        const QByteArray inhalt = Inhalt(vorgang.Datei(*mMandant));
        MandantendatenbankOeffnen();
        return inhalt;
    }

    QString mStand;
    QByteArray mDateiVorher;
};

// One test per write, so that the run spreads them over the cores: together
// they take minutes.
class FehlerinjektionJeSchreibvorgang : public Fehlerinjektion,
                                        public ::testing::WithParamInterface<std::size_t> {};

TEST_P(FehlerinjektionJeSchreibvorgang, AFailingDiskLosesNothingAndIsReported) {
    ScriptedDialogsInstaller dialoge;
    const Schreibvorgang& vorgang = Schreibvorgaenge()[GetParam()];
    {
        for (const Art art : {Art::Schreiben, Art::Sync, Art::Sperre}) {
            int anzahl = 0;
            QString standNachher;
            QByteArray dateiNachher;
            {
                FehlerVfs vfs;
                Vorbereiten(vorgang);
                vfs.Zaehlen();
                ASSERT_TRUE(vorgang.Ausfuehren()) << vorgang.Name << " works without a fault";
                anzahl = vfs.Anzahl(art);
                standNachher = vorgang.Stand();
                ASSERT_NE(standNachher, mStand) << vorgang.Name << " changes the file";
                dateiNachher = DateiNachNeustart(vorgang);
                Schliessen();
            }
            // Each of the first operations, and the last (the commit's own).
            std::vector<int> stellen;
            for (int n = 1; n <= std::min(anzahl, 4); ++n) stellen.push_back(n);
            if (anzahl > 4) stellen.push_back(anzahl);
            for (const int n : stellen) {
                SCOPED_TRACE(std::string(vorgang.Name) + " fails at " +
                             (art == Art::Schreiben ? "write "
                              : art == Art::Sync    ? "sync "
                                                    : "lock ") +
                             std::to_string(n) + " of " + std::to_string(anzahl));
                FehlerVfs vfs;
                Vorbereiten(vorgang);
                const qsizetype gemeldet = dialoge->Messages().size();
                vfs.Scharf(art, n);
                // A fault raised instead of a failure reaches the user through
                // the program's fault handler.
                bool gelungen = false;
                bool ausnahme = false;
                try {
                    gelungen = vorgang.Ausfuehren();
                } catch (const std::exception&) {
                    ausnahme = true;
                }
                if (!vfs.Ausgeloest() && !ausnahme) {
                    // The write took another path this time; it must then
                    // have worked.
                    EXPECT_TRUE(gelungen);
                } else {
                    EXPECT_FALSE(gelungen);
                    EXPECT_TRUE(ausnahme || dialoge->Messages().size() > gemeldet)
                        << "the user is told";
                    // A later commit on the same connections stores no half
                    // of it.
                    for (SQLiteDatabase* db : {Merixmodul::Datenbank(), Prefs::PrefDatabase()}) {
                        if (db) {
                            EXPECT_TRUE(db->Commit());
                        }
                    }
                    const QString stand = vorgang.Stand();
                    const bool nachher = vorgang.MehrereEinheiten && stand == standNachher;
                    if (!nachher) {
                        EXPECT_EQ(stand, mStand);
                    }
                    EXPECT_TRUE(DateiNachNeustart(vorgang) ==
                                (nachher ? dateiNachher : mDateiVorher))
                        << "the file is byte for byte as at its last commit";
                }
                Schliessen();
            }
        }
    }
}

// A backup of the customers that names one row id twice, as a file put
// together from two clients' backups may.
void DoppelteZeilennummerSichern(const QString& pfad) {
    QSaveFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    Binaerstrom strom(datei);
    strom.Int16Schreiben(0);
    strom.PStringSchreiben("Kunden");
    strom.Int16Schreiben(0);
    strom.PStringSchreiben("KnNummer");
    strom.Int16Schreiben(1);
    strom.Int16Schreiben(2);
    strom.UInt64Schreiben(2);
    for (const char* nummer : {"1001", "1002"}) {
        strom.PStringSchreiben("rowid");
        TransferStringSchreiben(strom, "7");
        strom.PStringSchreiben("KnNummer");
        TransferStringSchreiben(strom, nummer);
    }
    ASSERT_TRUE(strom.Leeren());
    ASSERT_TRUE(datei.commit());
}

// The database's own failure reaches the user as a German sentence that
// names the cause, with the database's text as a detail only; what the user
// entered stays.
TEST_F(Fehlerinjektion, TheUserReadsTheCauseOfADatabaseFailure) {
    ScriptedDialogsInstaller dialoge;
    std::unique_ptr<Angebotsklasse> angebot;
    struct Fall {
        const char* Name;
        // Before the client file is opened again for the write.
        std::function<void()> Vorbereiten;
        // It opens for reading only.
        bool Schreibgeschuetzt;
        // Arms the disk right before the write.
        std::function<void(FehlerVfs&)> Scharf;
        // Runs the write; false when it reports a failure.
        std::function<bool()> Schreiben;
        const char* Ursache;
        const char* Einzelheit;
    };
    const auto angebotAnlegen = [&angebot] {
        angebot = std::make_unique<Angebotsklasse>(nullptr, quint64(0));
        ASSERT_FALSE(angebot->Changed());
    };
    const auto angebotSpeichern = [&angebot] {
        angebot->SetTitel(QStringLiteral("Flyer A5, 4/4-farbig"));
        return angebot->SaveToDatabase();
    };
    const Fall faelle[] = {
        {"a full disk during an offer save", angebotAnlegen, false,
         [](FehlerVfs& vfs) { vfs.DatentraegerVoll(1); }, angebotSpeichern,
         "Der Datenträger der Datenbank ist voll.", "database or disk is full"},
        {"a write-protected client file during an offer save", angebotAnlegen, true,
         [](FehlerVfs&) {}, angebotSpeichern, "Die Datenbankdatei ist schreibgeschützt",
         "attempt to write a readonly database"},
        {"a backup that names a row id twice",
         [] { DoppelteZeilennummerSichern(Sicherungsdatei()); }, false, [](FehlerVfs&) {},
         [] {
             dynamic_cast<ScriptedDialogs&>(Dialogs::Current()).QueueAnswer(QuestionAnswer::Action);
             return Datensicherung::Wiederherstellen(Sicherungsdatei());
         },
         "Eine Zeile widerspricht einer vorhandenen: ihr Schlüssel ist schon vergeben.",
         "UNIQUE constraint failed: Kunden.rowid"},
        {"that backup restored through a connection of its own",
         [] { DoppelteZeilennummerSichern(Sicherungsdatei()); }, false, [](FehlerVfs&) {},
         &AufEigenerVerbindungWiederherstellen,
         "Eine Zeile widerspricht einer vorhandenen: ihr Schlüssel ist schon vergeben.",
         "UNIQUE constraint failed: Kunden.rowid"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        fall.Vorbereiten();
        {
            FehlerVfs vfs;
            if (fall.Schreibgeschuetzt) vfs.Schreibgeschuetzt(mMandant->Datei());
            // Opened again on this disk, as the program's run opens it.
            Schliessen();
            MandantendatenbankOeffnen();
            const QByteArray vorher = Inhalt(mMandant->Datei());
            const qsizetype gemeldet = dialoge->Messages().size();
            fall.Scharf(vfs);
            EXPECT_FALSE(fall.Schreiben());
            ASSERT_EQ(dialoge->Messages().size(), gemeldet + 1) << "told once";
            const QString meldung = dialoge->Messages().back();
            EXPECT_TRUE(meldung.startsWith(QString::fromUtf8(fall.Ursache)))
                << meldung.toStdString();
            EXPECT_TRUE(meldung.contains(QStringLiteral("\n\nMeldung der Datenbank: ") +
                                         QString::fromUtf8(fall.Einzelheit)))
                << meldung.toStdString();
            if (angebot) {
                EXPECT_TRUE(angebot->Changed()) << "the input stays";
                EXPECT_EQ(angebot->Titel(), QStringLiteral("Flyer A5, 4/4-farbig"));
            }
            angebot.reset();
            Schliessen();
            EXPECT_EQ(Inhalt(mMandant->Datei()), vorher) << "the file is as at its last commit";
        }
        MandantendatenbankOeffnen();
    }
}

// A backup first stores what the program has pending; when that fails, the
// cause is told in German as well, the database's text only as a detail.
TEST_F(Fehlerinjektion, ABackupThatCannotStoreWhatIsPendingTellsTheCause) {
    ScriptedDialogsInstaller dialoge;
    FehlerVfs vfs;
    Schliessen();
    MandantendatenbankOeffnen();
    SQLiteDatabase& datenbank = *Merixmodul::Datenbank();
    ASSERT_TRUE(datenbank.SQLExecute(QStringLiteral("Update Vorgabe set VorInhalt = VorInhalt")));
    ASSERT_TRUE(datenbank.InTransaction());
    vfs.DatentraegerVoll(1);
    EXPECT_FALSE(Datensicherung::DateiSchreiben(Sicherungsdatei()));
    ASSERT_EQ(dialoge->Messages().size(), 1);
    const QString meldung = dialoge->Messages().back();
    EXPECT_TRUE(meldung.contains(QStringLiteral(
        "Offene Änderungen ließen sich nicht speichern. Der Datenträger der Datenbank ist voll.")))
        << meldung.toStdString();
    EXPECT_TRUE(
        meldung.contains(QStringLiteral("\n\nMeldung der Datenbank: database or disk is full")))
        << meldung.toStdString();
    datenbank.Rollback();
    Schliessen();
}

// The test's name is the write's, in the letters a test name may hold.
std::string Testname(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name;
    for (const QChar c : QString::fromUtf8(Schreibvorgaenge()[info.param].Name)) {
        if (c == QChar(0xe4))
            name += "ae";
        else if (c.isLetterOrNumber() && c.unicode() < 128)
            name += char(c.unicode());
        else
            name += '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Schreibvorgaenge, FehlerinjektionJeSchreibvorgang,
                         ::testing::Range(std::size_t(0), Schreibvorgaenge().size()), Testname);

}  // namespace
}  // namespace merix::test
