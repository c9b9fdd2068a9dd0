/*
 * Builds SQLite files as older schema versions held them, runs DatenbankAktualisieren on them and
 * checks the resulting schema, the converted rows and the steps that were committed.
 * AlteDatenbankAnlegen derives an old file from ErwartetesSchema and kZugaenge, and Testdatenbank
 * then takes a connection to it as the database that the upgrade works on. A process-wide hook
 * reports the phases of a step: Schrittprotokoll uses it to list commits, the interruption test to
 * end a forked child at a chosen point. The hook and the registered costing models outlast a
 * single upgrade, so guard objects must be set up before the call and undo their registration
 * afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <optional>
#include <set>
#include <vector>

#include "ErwartetesSchema.h"
#include "database/Datenbankaktualisierung.h"
#include "database/DatenbankaktualisierungTesthaken.h"
#include "database/Kalkulationsmodelle.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Xml.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {
namespace {

// What every call leaves besides the tables: the program's own indexes.
QStringList EigeneIndizes() {
    // The tests compare this list as a whole with the result of AndereSchemaobjekte, so the order
    // and the leading word count as much as the names.
    return {QStringLiteral("index PositionenGrpID"), QStringLiteral("index PosGruppenAngID")};
}

using Merixmodul::DatenbankAktualisieren;
using Merixmodul::Schrittphase;

// What each schema version brought: a column, or a whole table where no
// column is named. Everything else of the current schema is older than
// version 1.
struct Zugang {
    // A row without a column answers only for the table, a row with one only for that column.
    // Indigofarben came in version 2 and gained ifPreis in version 3, so it needs a row for each.
    int Version;
    const char* Tabelle;
    const char* Spalte;
};
// A new column in ErwartetesSchema needs a row here. Without one it counts as version 0 and is
// created in every old file, and the tests would no longer notice that the upgrade fails to add
// it.
const Zugang kZugaenge[] = {
    {1, "Positionen", "PosEinkaufspreis"},
    {1, "Positionen", "PosLieferant"},
    {1, "Positionen", "PosAnmerkung"},
    {1, "Artikel", "ArtEinkaufspreis"},
    {2, "Indigo", nullptr},
    {2, "Indigofarben", nullptr},
    {2, "Angebote", "AngPDF"},
    {2, "Aktauftraege", "AufAngPDF"},
    {2, "Aktauftraege", "AufABPDF"},
    {2, "Aktauftraege", "AufLSPDF"},
    {2, "Rechnungen", "RngPDF"},
    {3, "Indigofarben", "ifPreis"},
    {3, "Indigofarben", "ifGrundfarbe"},
    {3, "Indigofarben", "ifMinimum"},
    {3, "Indigofarben", "ifVorrat"},
    {4, "PosGruppen", "GrpAnzeigeName"},
    {5, "Kunden", "KnLand"},
    {6, "Papiere", "PapBreite"},
    {6, "Papiere", "PapHoehe"},
    {6, "Papiere", "PapRolle"},
    {7, "Papiere", "PapGruppe"},
    {8, "Aktauftraege", "AufAktuell"},
    {9, "LFPmachine", nullptr},
    {10, "LFPmachine", "LfpSchmalSchnell"},
    {11, "OffsetMaschine", nullptr},
    {11, "OffsetFarben", nullptr},
    {13, "Artikel", "ArtRabattflag"},
    {13, "Artikel", "ArtGrundpreis"},
    {13, "Artikel", "ArtPreisliste"},
    {13, "PosGruppen", "GrpAnmerkung"},
    {14, "Positionen", "PosArtikelrechner"},
    {15, "DokumentMetadaten", nullptr},
    {16, "Kundengruppe", nullptr},
    {16, "KundengruppenKunde", nullptr},
};

// 0 for a part of the schema that every version had.
int VersionVon(const QString& tabelle, const QString& spalte = {}) {
    // The comparison respects letter case, so names must be spelt as in ErwartetesSchema. For
    // Papiere and PapGruppe the result is 7, for Papiere alone 0. For LFPmachine and LfpName it is
    // 0 although the table itself gives 9, so callers have to ask about the table first.
    for (const Zugang& zugang : kZugaenge)
        if (tabelle == QLatin1String(zugang.Tabelle) &&
            (zugang.Spalte ? spalte == QLatin1String(zugang.Spalte) : spalte.isEmpty()))
            return zugang.Version;
    return 0;
}

// A failing statement is reported with its SQL and the database's message, but the test goes on.
// Nothing is committed here; the callers do that once their statements belong together.
void Ausfuehren(SQLiteDatabase& db, const QString& sql) {
    EXPECT_TRUE(db.SQLExecute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
}

// A client database as a file of that version holds it: the tables and columns
// that the version had, the views of the first versions, and a few rows for
// each data conversion of the upgrade. Without versionszeile the file has no
// version row at all, as the first versions wrote none.
void AlteDatenbankAnlegen(const QString& datei, int version, std::optional<QString> versionszeile) {
    // The ASSERT macros need a function that returns void, and they leave this function alone: the
    // calling test continues after a failure here.
    SQLiteDatabase db(datei);
    ASSERT_TRUE(db.CreateDatabaseFile());
    for (const Schematabelle& tabelle : ErwartetesSchema()) {
        // The table has to be checked before its columns, since a column without its own row in
        // kZugaenge passes the check below even when its table is newer. At version 2 this creates
        // Indigofarben, but without ifPreis and the other three columns of version 3.
        if (VersionVon(tabelle.Name) > version) continue;
        QStringList spalten;
        for (const Schemaspalte& spalte : tabelle.Spalten)
            if (VersionVon(tabelle.Name, spalte.Name) <= version)
                spalten << spalte.Name + u' ' + spalte.Typ +
                               (spalte.Schluessel ? QStringLiteral(" primary key") : QString());
        Ausfuehren(db, QStringLiteral("Create Table %1(%2)").arg(tabelle.Name, spalten.join(u',')));
    }
    // This view exists only in files before version 10, while the next one goes into a file of any
    // version, so each old file has at least one view for the upgrade to drop.
    if (version < 10)
        Ausfuehren(db, QStringLiteral("Create View Auftraege as select * from Aktauftraege"));
    Ausfuehren(db,
               QStringLiteral("Create View Volladresse as select KnNummer, KnFirma from Kunden"));
    // The stored number is independent of the schema built above: one test writes 20 into a file
    // with the tables of version 5.
    if (versionszeile)
        Ausfuehren(db, QStringLiteral("Insert into Vorgabe (VorKennung,VorInhalt,VorUser) "
                                      "values ('Datenbankversion','%1',0)")
                           .arg(*versionszeile));

    // There is no column list, so Formate must have exactly these four columns. Paper 1 refers to
    // this format, while paper 2 refers to format 99, which does not exist, and so covers the case
    // without a size.
    Ausfuehren(db, QStringLiteral("Insert into Formate values (1,'SRA3',320,450)"));
    Ausfuehren(db, QStringLiteral("Insert into Papiere (PapID,PapName,ForID) values "
                                  "(1,'Bilderdruck',1),(2,'Rollenware',99)"));
    // The three references probe the pattern of step 15, one character followed by PDF. '%PDF-1.4
    // inline' and 'xpdf' match it; 'B1.pdf' does not, because its second to fourth characters are
    // '1.p'.
    Ausfuehren(db, QStringLiteral("Insert into Aktauftraege (AufNummer,AufAngDruck,AufABDruck,"
                                  "AufLSDruck) values ('B1','%PDF-1.4 inline','B1.pdf','xpdf')"));
    Ausfuehren(db, QStringLiteral("Insert into Angebote (AngID,AngNummer,AngDruck) values "
                                  "(1,'A1','%PDF-1.4 inline'),(2,'A2','xpdf'),"
                                  "(3,'A3','Angebot_123.pdf')"));
    // The lower-case '%pdf-1.3' checks that the pattern ignores letter case; 'R2.pdf' is a file
    // reference that has to survive.
    Ausfuehren(db, QStringLiteral("Insert into Rechnungen (RngNummer,RngDruck) values "
                                  "('R1','%pdf-1.3'),('R2','R2.pdf')"));
    Ausfuehren(db,
               QStringLiteral("Insert into Artikel (ArtID,ArtBezeichnung) values (1,'Falzen')"));
    // With a registered model this costing would give a price of 250 / 1000 = 0.25. A result of
    // 0.0 or 7.5 therefore shows that step 12 left the price alone.
    Ausfuehren(db, QStringLiteral("Insert into Positionen (PosNr,GrpID,PosDruckHist) values (1,1,"
                                  "'<DigitaldruckKalkulation Gesamtpreis=\"250\" "
                                  "Auflage=\"1000\"/>')"));
    // From here on the statements name columns that exist only from the version in the condition.
    // The values differ from those the matching step would write, here 7.5 instead of 0, so a step
    // that wrongly runs on a newer file becomes visible.
    if (version >= 1) Ausfuehren(db, QStringLiteral("Update Positionen set PosEinkaufspreis=7.5"));
    if (version >= 2) {
        Ausfuehren(db, QStringLiteral("Update Angebote set AngPDF='%PDF'"));
        Ausfuehren(db, QStringLiteral("Update Aktauftraege set AufAngPDF='%PDF',AufABPDF='%PDF',"
                                      "AufLSPDF='%PDF'"));
        Ausfuehren(db, QStringLiteral("Update Rechnungen set RngPDF='%PDF'"));
    }
    // 100 by 200 is unlike the 320 by 450 of format 1, so paper 1 would reveal a step 6 that ran
    // again.
    if (version >= 6)
        Ausfuehren(db,
                   QStringLiteral("Update Papiere set PapBreite=100,PapHoehe=200,PapRolle='true'"));
    if (version >= 8) Ausfuehren(db, QStringLiteral("Update Aktauftraege set AufAktuell=0"));
    if (version >= 9)
        Ausfuehren(db, QStringLiteral("Insert into LFPmachine (LfpID,LfpName) values (1,'Rolle')"));
    if (version >= 10)
        Ausfuehren(db, QStringLiteral("Update LFPmachine set LfpSchmalSchnell='false'"));
    // The rows must be committed before db goes out of scope, because the tests open the file
    // again through a connection of their own.
    ASSERT_TRUE(db.Commit());
}

// A failed Connect is only recorded as a test failure; the caller still receives the object, which
// is then not connected.
std::unique_ptr<SQLiteDatabase> Verbinden(const QString& datei) {
    auto db = std::make_unique<SQLiteDatabase>(datei);
    EXPECT_TRUE(db->Connect()) << datei.toStdString();
    return db;
}

// The first field of the first row in SQL's own text form (quote()), so that
// NULL, '' and 0 stay apart.
QString Wert(SQLiteDatabase& db, const QString& ausdruck, const QString& rest) {
    // For an existing row quote() returns text even when the value is NULL, namely the word NULL.
    // A null result here therefore means that no row was found, and the two cases stay
    // distinguishable.
    const QVariant wert =
        db.SelectValue(QStringLiteral("select quote(%1) from %2").arg(ausdruck, rest));
    return wert.isNull() ? QStringLiteral("keine Zeile") : wert.toString();
}

QString GespeicherteVersion(SQLiteDatabase& db) {
    // An aggregate yields one row even when nothing matches, so a file without a version row gives
    // NULL and not the text for a missing row. Two version rows would show up as '16,16', and LIKE
    // also finds one written in another letter case.
    return Wert(db, QStringLiteral("group_concat(VorInhalt)"),
                QStringLiteral("Vorgabe where VorKennung like 'Datenbankversion'"));
}

// Every row of every table, with its row id, and every schema object: two
// images are equal only when the files hold the same.
QStringList Abbild(SQLiteDatabase& db) {
    QStringList abbild;
    QStringList tabellen;
    {
        // The order by type and name makes the image independent of the order in which objects
        // were created. The block ends the life of this result before the tables are queried.
        auto objekte = db.SQLSelect(
            QStringLiteral("select type, name, sql from sqlite_master order by type, name"));
        for (; objekte && !objekte->AtEnd(); objekte->MoveNext()) {
            abbild << objekte->IdxField(1).StringValue() + u' ' +
                          objekte->IdxField(3).StringValue();
            if (objekte->IdxField(1).StringValue() == QLatin1String("table"))
                tabellen << objekte->IdxField(2).StringValue();
        }
    }
    for (const QString& tabelle : tabellen) {
        // Each value goes through quote() because joining with || turns the whole row into NULL as
        // soon as one part is NULL. Quoting also keeps the number 1 apart from the text '1'.
        QStringList spalten{QStringLiteral("quote(rowid)")};
        auto info = db.SQLSelect(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabelle));
        for (; info && !info->AtEnd(); info->MoveNext())
            spalten << QStringLiteral("quote(\"%1\")")
                           .arg(info->Field(QStringLiteral("name")).StringValue());
        auto zeilen = db.SQLSelect(QStringLiteral("select %1 from \"%2\" order by rowid")
                                       .arg(spalten.join(QStringLiteral("||'|'||")), tabelle));
        for (; zeilen && !zeilen->AtEnd(); zeilen->MoveNext())
            abbild << tabelle + u':' + zeilen->IdxField(1).StringValue();
    }
    return abbild;
}

QStringList Gruppendarstellungen(SQLiteDatabase& db) {
    QStringList zeilen;
    // LIKE ignores the case of ASCII letters, so the result includes groups spelt in capitals or
    // small letters, which the test of the pre-filled group relies on. IdxField counts from 1.
    auto satz = db.SQLSelect(
        QStringLiteral("select TBID, TBGruppe, TBKennung, quote(TBInhalt) from Textbausteine "
                       "where TBGruppe like 'Gruppendarstellungen' order by TBID"));
    for (; satz && !satz->AtEnd(); satz->MoveNext())
        zeilen << QStringList{satz->IdxField(1).StringValue(), satz->IdxField(2).StringValue(),
                              satz->IdxField(3).StringValue(), satz->IdxField(4).StringValue()}
                      .join(u'|');
    return zeilen;
}

// Records the steps that an upgrade commits, in their order.
class Schrittprotokoll {
  public:
    Schrittprotokoll() {
        // The hook holds a pointer to this object, and a step counts only once its commit is
        // reported. A step that ran but was rolled back does not appear in the list.
        Merixmodul::SetNachAktualisierungsschritt([this](int schritt, Schrittphase phase) {
            if (phase == Schrittphase::Festgeschrieben) mSchritte.push_back(schritt);
        });
    }
    // Removes the hook before mSchritte is gone; a later upgrade would otherwise write into a
    // destroyed object.
    ~Schrittprotokoll() { Merixmodul::SetNachAktualisierungsschritt(nullptr); }
    const std::vector<int>& Schritte() const { return mSchritte; }

  private:
    std::vector<int> mSchritte;
};

std::vector<int> SchritteAb(int version) {
    std::vector<int> schritte;
    // Version 11 gives 12 to 16, version 16 an empty list. A new schema version must raise this
    // limit together with the expected '16' in the tests and the loop over the interrupted steps.
    for (int schritt = version + 1; schritt <= 16; ++schritt) schritte.push_back(schritt);
    return schritte;
}

// Every table and column of the current schema is there, whatever order the
// upgrade gave the columns; nothing else is.
void HatAlleTabellenUndSpalten(SQLiteDatabase& db) {
    // Reduces a schema to entries such as papiere.papbreite. Types, keys and column order drop
    // out, so this check does not cover them.
    auto namen = [](const std::vector<Schematabelle>& schema) {
        std::set<QString> namen;
        for (const auto& tabelle : schema)
            for (const auto& spalte : tabelle.Spalten)
                namen.insert(tabelle.Name.toLower() + u'.' + spalte.Name.toLower());
        return namen;
    };
    const auto erwartet = namen(ErwartetesSchema());
    const auto gelesen = namen(GelesenesSchema(db));
    // Both differences are collected and compared with empty text, so that a failure names the
    // columns concerned and does not merely report unequal sets.
    QStringList fehlend, zuviel;
    for (const auto& name : erwartet)
        if (!gelesen.count(name)) fehlend << name;
    for (const auto& name : gelesen)
        if (!erwartet.count(name)) zuviel << name;
    EXPECT_EQ(fehlend.join(u' ').toStdString(), "");
    EXPECT_EQ(zuviel.join(u' ').toStdString(), "");
}

struct Altstand {
    const char* Name;
    int Version;
    bool MitVersionszeile;
};

// GoogleTest finds this function through the namespace of Altstand and prints the name in its
// messages instead of the bytes of the struct.
void PrintTo(const Altstand& stand, std::ostream* aus) {
    *aus << stand.Name;
}

class AlteDatenbank : public ::testing::TestWithParam<Altstand> {};

TEST_P(AlteDatenbank, WirdAufVersion16GebrachtUndIhreDatenUmgesetzt) {
    const Altstand stand = GetParam();
    const int v = stand.Version;
    Testdatenbank umgebung;
    const QString datei = umgebung.Ordner() + QStringLiteral("/Alt.mxb");
    AlteDatenbankAnlegen(datei, v,
                         stand.MitVersionszeile ? std::optional(QString::number(v)) : std::nullopt);
    umgebung.Installieren(Verbinden(datei));
    // The reference is taken after Installieren, which puts the old file in place of the database
    // that Testdatenbank had before.
    SQLiteDatabase& db = umgebung.Db();

    Schrittprotokoll protokoll;
    DatenbankAktualisieren();

    EXPECT_EQ(protokoll.Schritte(), SchritteAb(v));
    EXPECT_EQ(GespeicherteVersion(db), QStringLiteral("'16'"));
    HatAlleTabellenUndSpalten(db);
    EXPECT_EQ(AndereSchemaobjekte(db), EigeneIndizes()) << "the old views are dropped";
    EXPECT_EQ(Gruppendarstellungen(db).size(), 3);

    // Step 1 gives the positions of the first versions a purchase price of 0;
    // step 12 finds no costing model registered and keeps every price.
    EXPECT_EQ(Wert(db, QStringLiteral("PosEinkaufspreis"), QStringLiteral("Positionen")),
              v < 1 ? QStringLiteral("0.0") : QStringLiteral("7.5"));

    // Step 6: papers take the size of their sheet format; a paper whose
    // format does not exist keeps no size.
    const auto papier = [&db](int id) {
        return db
            .SelectValue(QStringLiteral("select quote(PapBreite)||' '||quote(PapHoehe)||' '||"
                                        "quote(PapRolle) from Papiere where PapID=?"),
                         {id})
            .toString();
    };
    EXPECT_EQ(papier(1),
              v < 6 ? QStringLiteral("320.0 450.0 0") : QStringLiteral("100.0 200.0 'true'"));
    EXPECT_EQ(papier(2),
              v < 6 ? QStringLiteral("NULL NULL NULL") : QStringLiteral("100.0 200.0 'true'"));

    // Step 8: the orders of a file before it are all current.
    EXPECT_EQ(Wert(db, QStringLiteral("AufAktuell"), QStringLiteral("Aktauftraege")),
              v < 8 ? QStringLiteral("1") : QStringLiteral("0"));

    // Step 10: large-format printers of version 9 print narrow jobs fast.
    const QString drucker =
        Wert(db, QStringLiteral("LfpSchmalSchnell"), QStringLiteral("LFPmachine"));
    // A file before version 9 receives the table from the upgrade without any rows, so there is no
    // printer to convert. From version 9 on, the row from AlteDatenbankAnlegen is there.
    if (v < 9)
        EXPECT_EQ(drucker, QStringLiteral("keine Zeile"));
    else
        EXPECT_EQ(drucker, v < 10 ? QStringLiteral("'true'") : QStringLiteral("'false'"));

    // There is no case by version here, since all the versions tested are below 13 and step 13
    // therefore runs for each of them.
    EXPECT_EQ(Wert(db, QStringLiteral("ArtRabattflag"), QStringLiteral("Artikel")),
              QStringLiteral("'true'"));

    // Step 15: document references that hold a PDF document ("_PDF%" in any
    // letter case) and the old PDF columns are emptied; file references stay.
    const auto alle = [&db](const QString& ausdruck, const QString& tabelle) {
        // The inner select sorts the rows first, so that group_concat joins them in the order of
        // their insertion and the expected text is fixed.
        return db
            .SelectValue(QStringLiteral("select group_concat(%1, ',') from "
                                        "(select * from %2 order by rowid)")
                             .arg(ausdruck, tabelle))
            .toString();
    };
    EXPECT_EQ(
        alle(QStringLiteral("quote(AngDruck)||' '||quote(AngPDF)"), QStringLiteral("Angebote")),
        QStringLiteral("'' '','' '','Angebot_123.pdf' ''"));
    EXPECT_EQ(alle(QStringLiteral("quote(AufAngDruck)||' '||quote(AufABDruck)||' '||"
                                  "quote(AufLSDruck)||' '||quote(AufAngPDF)||' '||"
                                  "quote(AufABPDF)||' '||quote(AufLSPDF)"),
                   QStringLiteral("Aktauftraege")),
              QStringLiteral("'' 'B1.pdf' '' '' '' ''"));
    EXPECT_EQ(
        alle(QStringLiteral("quote(RngDruck)||' '||quote(RngPDF)"), QStringLiteral("Rechnungen")),
        QStringLiteral("'' '','R2.pdf' ''"));
}

// The versions lie on different sides of the conversions: 0 runs everything, 5 stops just before
// the paper sizes, 9 has a printer but not yet its new column, and 11 keeps all the values set
// before step 12. The names become part of the test names, so they must be unique and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Datenbankaktualisierung, AlteDatenbank,
                         ::testing::Values(Altstand{"OhneVersionszeile", 0, false},
                                           Altstand{"Version5", 5, true},
                                           Altstand{"Version9", 9, true},
                                           Altstand{"Version11", 11, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Datenbankaktualisierung, EineNeuereVersionBleibtUnberuehrt) {
    Testdatenbank umgebung;
    const QString datei = umgebung.Ordner() + QStringLiteral("/Neuer.mxb");
    // The schema of version 5 under the number 20 makes any step that runs by mistake visible
    // through the columns it adds.
    AlteDatenbankAnlegen(datei, 5, QStringLiteral("20"));
    umgebung.Installieren(Verbinden(datei));
    SQLiteDatabase& db = umgebung.Db();

    Schrittprotokoll protokoll;
    DatenbankAktualisieren();

    EXPECT_EQ(protokoll.Schritte(), std::vector<int>());
    EXPECT_EQ(GespeicherteVersion(db), QStringLiteral("'20'"));
    for (const Schematabelle& tabelle : GelesenesSchema(db)) {
        if (tabelle.Name == QLatin1String("Papiere")) {
            // Eleven is the number of columns without the four that kZugaenge lists for Papiere. A
            // further column of version 0 in ErwartetesSchema would change it.
            EXPECT_EQ(tabelle.Spalten.size(), 11u)
                << "the columns of version 6 and 7 are not added";
        }
    }
    // The text modules and the closing steps belong to every call.
    EXPECT_EQ(Gruppendarstellungen(db).size(), 3);
    EXPECT_EQ(AndereSchemaobjekte(db), EigeneIndizes());
}

TEST(Datenbankaktualisierung, EinZweiterAufrufAendertNurDieAbschlussschritte) {
    Testdatenbank umgebung;
    const QString datei = umgebung.Ordner() + QStringLiteral("/Alt.mxb");
    AlteDatenbankAnlegen(datei, 0, std::nullopt);
    umgebung.Installieren(Verbinden(datei));
    SQLiteDatabase& db = umgebung.Db();
    DatenbankAktualisieren();
    const QStringList nachDemErsten = Abbild(db);

    // The views are put back after the image was taken, so the images can only be equal if the
    // second call drops both. The second view has fewer columns than the original, which shows
    // that its definition does not matter.
    Ausfuehren(db, QStringLiteral("Create View Auftraege as select * from Aktauftraege"));
    Ausfuehren(db, QStringLiteral("Create View Volladresse as select KnNummer from Kunden"));
    ASSERT_TRUE(db.Commit());
    Schrittprotokoll protokoll;
    DatenbankAktualisieren();

    EXPECT_EQ(protokoll.Schritte(), std::vector<int>());
    EXPECT_EQ(Abbild(db), nachDemErsten) << "the version row is not even written again";
}

// A step whose version row cannot be written must not stay behind: run again
// at the next start, step 13 would set every article's discount flag anew.
TEST(Datenbankaktualisierung, EinSchrittOhneSeineVersionWirdZurueckgenommen) {
    Testdatenbank umgebung;
    SQLiteDatabase& db = umgebung.Db();
    // The file counts as version 12 but already has ArtRabattflag, so step 13 is the first to run
    // and has to cope with an existing column.
    Ausfuehren(db, QStringLiteral("Update Vorgabe set VorInhalt='12' "
                                  "where VorKennung='Datenbankversion'"));
    Ausfuehren(db,
               QStringLiteral("Insert into Artikel (ArtID, ArtRabattflag) values (1, 'false')"));
    // The trigger stops inserts into Vorgabe while reads and updates still work. Step 13 can thus
    // change the article, but it fails when it stores its version.
    Ausfuehren(db, QStringLiteral("Create Trigger Sperre before insert on Vorgabe "
                                  "begin select raise(abort, 'voll'); end"));
    ASSERT_TRUE(db.Commit());
    // The version was changed by plain SQL, past the settings cache. Replacing the cache with an
    // empty one makes the upgrade read 12 from the table.
    Prefs::PrefCacheGlob() = Prefs::PrefCache();

    DatenbankAktualisieren();
    // The failed step must not leave its unit of work open, or its change to the article could be
    // committed later along with something else.
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.SelectValue("Select ArtRabattflag from Artikel").toString(), "false");
    EXPECT_EQ(db.SelectValue("Select VorInhalt from Vorgabe where VorKennung='Datenbankversion'")
                  .toString(),
              "12");

    Ausfuehren(db, QStringLiteral("Drop Trigger Sperre"));
    ASSERT_TRUE(db.Commit());
    // With the trigger gone the same call succeeds. The flag changes from 'false' to 'true' only
    // now, which proves that step 13 really was repeated.
    DatenbankAktualisieren();
    EXPECT_EQ(db.SelectValue("Select ArtRabattflag from Artikel").toString(), "true");
    EXPECT_EQ(Prefs::PrefGetInteger("Datenbankversion", 0, true, false), 16);
}

TEST(Datenbankaktualisierung, GruppendarstellungenNurInEineLeereGruppe) {
    struct Fall {
        const char* Name;
        // The text is the tuple of values for an insert, and a null pointer means that no row is
        // inserted.
        const char* Vorhanden;  // a row of Textbausteine before the upgrade, or none
        QStringList Danach;
    };
    const Fall faelle[] = {
        {"leere Tabelle",
         nullptr,
         {"1|Gruppendarstellungen|Detailliert|''", "2|Gruppendarstellungen|Block|''",
          "3|Gruppendarstellungen|Detailliert ohne Summe|''"}},
        {"andere Gruppe",
         "(41,'Vortexte','Angebot','Gerne bieten wir an')",
         {"42|Gruppendarstellungen|Detailliert|''", "43|Gruppendarstellungen|Block|''",
          "44|Gruppendarstellungen|Detailliert ohne Summe|''"}},
        {"klein geschrieben",
         "(5,'gruppendarstellungen','Eigene','')",
         {"5|gruppendarstellungen|Eigene|''"}},
        {"gross geschrieben",
         "(5,'GRUPPENDARSTELLUNGEN','Eigene','')",
         {"5|GRUPPENDARSTELLUNGEN|Eigene|''"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // Each case gets a database of its own, because the expected ids depend on the rows
        // present: they start at 1 in an empty table and at 42 after a row with id 41.
        Testdatenbank db;
        if (fall.Vorhanden) {
            Ausfuehren(db.Db(), QStringLiteral("Insert into Textbausteine values ") +
                                    QLatin1String(fall.Vorhanden));
            ASSERT_TRUE(db.Db().Commit());
        }
        DatenbankAktualisieren();
        EXPECT_EQ(Gruppendarstellungen(db.Db()), fall.Danach);
        // The second call finds the group filled by the first one and must add nothing; in the
        // last two cases a single row in another spelling already has that effect.
        DatenbankAktualisieren();
        EXPECT_EQ(Gruppendarstellungen(db.Db()), fall.Danach) << "added once only";
    }
}

TEST(Datenbankaktualisierung, OhneDatenbankNurDieMeldung) {
    Merixmodul::DatenbankSchliessen();
    ScriptedDialogsInstaller dialoge;
    Schrittprotokoll protokoll;
    DatenbankAktualisieren();
    EXPECT_EQ(dialoge->Messages(), QStringList{QStringLiteral("Keine Datenbank geöffnet!")});
    EXPECT_EQ(protokoll.Schritte(), std::vector<int>());
}

// Stands in for a costing model: reads its two figures from the XML, and
// fails like a model that cannot read its text.
class Testmodell : public Merixmodul::Kalkulationsmodell {
  public:
    explicit Testmodell(const QString& xml) {
        const XmlNode wurzel = XmlDocument(xml).DocumentElement();
        // The exception leaves the constructor and so passes through the registered factory into
        // the upgrade, which has to catch it and keep the old price.
        if (wurzel.HasAttribute(QStringLiteral("Unlesbar")))
            throw std::runtime_error("unreadable costing");
        mGesamtpreis = Val(wurzel.GetAttribute(QStringLiteral("Gesamtpreis")));
        mAuflage = qint64(Val(wurzel.GetAttribute(QStringLiteral("Auflage"))));
    }
    double Gesamtpreis(bool ohneAufschlag) override {
        // The doubled value exposes a call with the wrong argument: the first costing would then
        // give 0.5 instead of 0.25.
        return ohneAufschlag ? mGesamtpreis : mGesamtpreis * 2;
    }
    qint64 Auflage() override { return mAuflage; }

  private:
    double mGesamtpreis = 0;
    qint64 mAuflage = 0;
};

class Testmodelle {
  public:
    // The loop must use mWurzeln, since the parameter has been moved from by then. The destructor
    // needs the same list to remove exactly these registrations.
    explicit Testmodelle(QStringList wurzeln) : mWurzeln(std::move(wurzeln)) {
        for (const QString& wurzel : mWurzeln)
            Merixmodul::KalkulationsmodellRegistrieren(
                wurzel, [](const QString& xml) { return std::make_unique<Testmodell>(xml); });
    }
    ~Testmodelle() {
        // The registry belongs to the whole process. A model left behind would change the prices
        // in the tests that expect none to be registered.
        for (const QString& wurzel : mWurzeln)
            Merixmodul::KalkulationsmodellRegistrieren(wurzel, nullptr);
    }

  private:
    QStringList mWurzeln;
};

TEST(Datenbankaktualisierung, EinkaufspreiseAusDenKalkulationen) {
    struct Fall {
        const char* Kalkulation;
        const char* Einkaufspreis;  // after the upgrade; 7.5 before it
    };
    // The price is the total divided by the run, for instance 90 / 3 = 30.0. Where no quotient can
    // be formed, because the run is 0, the model is missing or fails, or the XML is broken or
    // empty, the 7.5 from before must remain.
    const Fall faelle[] = {
        {"<DigitaldruckKalkulation Gesamtpreis=\"250\" Auflage=\"1000\"/>", "0.25"},
        // The large-format model writes its root in another letter case.
        {"<LfpKalkulation Gesamtpreis=\"90\" Auflage=\"3\"/>", "30.0"},
        {"<?xml version=\"1.0\"?><OffsetKalkulation Gesamtpreis=\"1\" Auflage=\"8\"/>", "0.125"},
        {"<DigitaldruckKalkulation Gesamtpreis=\"250\" Auflage=\"0\"/>", "7.5"},
        {"<DigitaldruckKalkulation Gesamtpreis=\"0\" Auflage=\"0\"/>", "7.5"},
        {"<DigitaldruckKalkulation Unlesbar=\"1\"/>", "7.5"},
        {"<IndigoKalkulation Gesamtpreis=\"250\" Auflage=\"1000\"/>", "7.5"},
        {"<DigitaldruckKalkulation Gesamtpreis=\"250\"", "7.5"},
        {"", "7.5"},
    };
    Testdatenbank umgebung;
    const QString datei = umgebung.Ordner() + QStringLiteral("/Version11.mxb");
    AlteDatenbankAnlegen(datei, 11, QStringLiteral("11"));
    {
        // A separate connection fills the rows and is closed at the end of the block, before the
        // upgrade opens the file.
        SQLiteDatabase db(datei);
        ASSERT_TRUE(db.Connect());
        Ausfuehren(db, QStringLiteral("Delete from Positionen"));
        int nummer = 0;
        for (const Fall& fall : faelle) {
            // PosNr follows the order of the array, and the check after the upgrade counts in the
            // same way to find the row for each case.
            EXPECT_TRUE(db.SQLExecute(QStringLiteral("Insert into Positionen (PosNr,PosDruckHist,"
                                                     "PosEinkaufspreis) values (?,?,7.5)"),
                                      {++nummer, QString::fromUtf8(fall.Kalkulation)}));
        }
        ASSERT_TRUE(db.Commit());
    }
    umgebung.Installieren(Verbinden(datei));
    // The digital production press has no model registered here.
    Testmodelle modelle({QStringLiteral("DigitaldruckKalkulation"),
                         QStringLiteral("LFPKalkulation"), QStringLiteral("OffsetKalkulation")});

    DatenbankAktualisieren();

    int nummer = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Kalkulation);
        EXPECT_EQ(Wert(umgebung.Db(), QStringLiteral("PosEinkaufspreis"),
                       QStringLiteral("Positionen where PosNr=%1").arg(++nummer)),
                  QLatin1String(fall.Einkaufspreis));
    }
}

// The process that upgrades dies after a step's statements ran (its unit of
// work still open) or right after the step was committed. The next upgrade
// must leave exactly the file that an upgrade without interruption leaves.
TEST(Datenbankaktualisierung, EinAbgebrochenerLaufWirdVomNaechstenVollendet) {
    Testdatenbank umgebung;
    const QString vorlage = umgebung.Ordner() + QStringLiteral("/Vorlage.mxb");
    AlteDatenbankAnlegen(vorlage, 0, std::nullopt);

    const QString vergleich = umgebung.Ordner() + QStringLiteral("/Vergleich.mxb");
    ASSERT_TRUE(QFile::copy(vorlage, vergleich));
    umgebung.Installieren(Verbinden(vergleich));
    DatenbankAktualisieren();
    const QStringList vollstaendig = Abbild(umgebung.Db());
    // No database may be open when fork is called below, because an SQLite connection must not be
    // carried over into a child process.
    Merixmodul::DatenbankSchliessen();

    // The value has to differ from 1 and 2, with which the child reports a failed connection and
    // an upgrade that ended without reaching the chosen point.
    constexpr int kAbgebrochen = 42;
    for (int schritt = 1; schritt <= 16; ++schritt) {
        for (const Schrittphase phase :
             {Schrittphase::Ausgefuehrt, Schrittphase::Festgeschrieben}) {
            const bool festgeschrieben = phase == Schrittphase::Festgeschrieben;
            SCOPED_TRACE(QStringLiteral("Schritt %1, %2")
                             .arg(schritt)
                             .arg(festgeschrieben ? "festgeschrieben" : "offen")
                             .toStdString());
            const QString datei = umgebung.Ordner() + QStringLiteral("/Abbruch.mxb");
            // QFile::copy does not overwrite an existing file, so the one from the previous round
            // has to go first.
            QFile::remove(datei);
            ASSERT_TRUE(QFile::copy(vorlage, datei));

            const pid_t kind = fork();
            ASSERT_NE(kind, -1);
            if (kind == 0) {
                // The child connects without Verbinden, since a failed expectation would be
                // recorded only in its own copy of the test state. The parent learns of it through
                // the exit code.
                umgebung.Installieren(std::make_unique<SQLiteDatabase>(datei));
                if (!Merixmodul::Datenbank()->Connect()) _exit(1);
                Merixmodul::SetNachAktualisierungsschritt([=](int s, Schrittphase p) {
                    // _exit ends the process without running destructors or flushing buffers. No
                    // rollback is carried out in an orderly way, the test folder stays in place
                    // for the parent, and buffered test output is not printed twice.
                    if (s == schritt && p == phase) _exit(kAbgebrochen);
                });
                DatenbankAktualisieren();
                _exit(2);
            }
            int status = 0;
            ASSERT_EQ(waitpid(kind, &status, 0), kind);
            // The exit code is meaningful only after a normal exit, so a child killed by a signal
            // has to be ruled out first.
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), kAbgebrochen);

            umgebung.Installieren(Verbinden(datei));
            // Stopped in step 5 before the commit, the file stands at 4 and SQLite discards the
            // open work on the next access; after the commit it stands at 5. In step 1 before the
            // commit even the version row is missing, hence NULL.
            const int erreicht = festgeschrieben ? schritt : schritt - 1;
            EXPECT_EQ(
                GespeicherteVersion(umgebung.Db()),
                erreicht == 0 ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(erreicht));
            Schrittprotokoll protokoll;
            DatenbankAktualisieren();
            EXPECT_EQ(protokoll.Schritte(), SchritteAb(erreicht));
            // The image must match even when step 16 was already committed and the repeated call
            // has no step left to record.
            EXPECT_EQ(Abbild(umgebung.Db()), vollstaendig);
            Merixmodul::DatenbankSchliessen();
        }
    }
}

}  // namespace
}  // namespace merix::test
