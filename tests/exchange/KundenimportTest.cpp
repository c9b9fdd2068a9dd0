/*
 * Runs whole customer imports against a test database and compares the stored rows and the report
 * shown to the user. KundenImportieren gets one target field per column, the records and a flag
 * for replacing stored customers. Neither the database nor the dialogs are passed in, so the
 * fixture must have both in place before the call. The tests read their results back through SQL,
 * often folded into one string, and commit the starting rows before the import begins.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "exchange/Kundenimport.h"
#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"
#include "records/Kundenklasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::Kundenimport {
namespace {

using test::ScriptedDialogsInstaller;

class KundenimportTest : public ::testing::Test {
  protected:
    // The clock stands still, so a creation date that the import fills in itself can be compared
    // as fixed text.
    void SetUp() override {
        Date::SetClock([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30)); });
    }
    // The clock is set through a static function and would outlive the fixture, so an empty
    // function takes the fixed one out again.
    void TearDown() override { Date::SetClock({}); }

    // ASSERT_TRUE inside a helper leaves only the helper: a failing statement marks the test as
    // failed, but the calling test runs on.
    void Ausfuehren(const char* sql) {
        ASSERT_TRUE(mDb.Db().SQLExecute(QLatin1String(sql)))
            << sql << ": " << mDb.Db().ErrorMessage().toStdString();
    }
    // A stored customer 1001 with two contacts, their numbers and a delivery
    // address, and an offer that names it.
    void KundeVorhanden() {
        // The contact keys 1 and 2 are fixed here, so contacts added by an import can be told from
        // these by their higher numbers.
        for (const char* sql :
             {"Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Alt & Co')",
              "Insert into Ansprechpartner (APID, KnNummer, APZuname, APMain) values (1, "
              "'1001', 'A', 1)",
              "Insert into Ansprechpartner (APID, KnNummer, APZuname) values (2, '1001', 'B')",
              "Insert into Nummern (APID, NrNummer, NrFolge) values (1, '0711 1', 1)",
              "Insert into Nummern (APID, NrNummer, NrFolge) values (2, '0711 2', 1)",
              "Insert into Lieferanschrift (KnNummer, LAInhalt) values ('1001', 'Lager')",
              "Insert into Angebote (AngID, KnNummer) values (1, '1001')"})
            Ausfuehren(sql);
        // Committed so that a rollback during the import cannot take the starting rows with it.
        ASSERT_TRUE(mDb.Db().Commit());
    }
    // Results are compared as text; a NULL becomes an empty string.
    QString Wert(const char* sql) { return mDb.Db().SelectValue(QLatin1String(sql)).toString(); }
    // Joins five parts with '|': customers, contacts, numbers, delivery addresses and offers,
    // which the tests cut apart again with section. In SQLite group_concat over no rows gives
    // NULL, and one NULL makes a whole concatenation NULL, hence the ifnull around the parts. The
    // part for the offers has none, so a test that calls this needs at least one offer.
    QString Kundenstand() {
        return Wert(
            "Select ifnull((Select group_concat(KnNummer || '/' || ifnull(KnFirma, '')) from "
            "Kunden), '') || '|' || ifnull((Select group_concat(APID || '/' || KnNummer || '/' "
            "|| ifnull(APZuname, '')) from Ansprechpartner), '') || '|' || ifnull((Select "
            "group_concat(APID || '/' || NrNummer) from Nummern), '') || '|' || ifnull((Select "
            "group_concat(LAInhalt) from Lieferanschrift), '') || '|' || (Select "
            "group_concat(KnNummer) from Angebote)");
    }

    test::Testdatenbank mDb;
    ScriptedDialogsInstaller mDialoge;
};

TEST_F(KundenimportTest, WritesCustomerMainContactAndNumbersInColumnOrder) {
    // NrFolge counts the "Nummern:" columns from left to right, so Telefax gets 1, Telefon 2 and
    // Email 3 although other columns stand between them. The last column has an empty target, and
    // its value "egal" is dropped.
    const auto ergebnis = KundenImportieren(
        {"KnNummer", "Nummern:Telefax", "APZuname", "Nummern:Telefon", "APVorname", "Nummern:Email",
         "KnOrt", ""},
        {{"K-1", "0711 9", "Lindner", "0711 8", "Petra", "p@lindner.example", "Ulm", "egal"}},
        false);
    EXPECT_EQ(ergebnis.Importiert, 1);
    // The inner select sorts first, because group_concat by itself takes the rows as they come.
    EXPECT_EQ(Wert("Select group_concat(NrArt || '=' || NrNummer || '@' || NrFolge, ',') from "
                   "(Select * from Nummern order by NrFolge)"),
              "Telefax=0711 9@1,Telefon=0711 8@2,Email=p@lindner.example@3");
    EXPECT_EQ(Wert("Select APZuname || ',' || APVorname || ',' || APMain || ',' || KnNummer || "
                   "',' || (Select count(*) from Nummern N where N.APID = A.APID) from "
                   "Ansprechpartner A"),
              "Lindner,Petra,1,K-1,3");
    // No column supplies KnAnzeige or KnAnlagedatum: the first is made from the contact's surname
    // and first name, the second comes from the fixed clock.
    EXPECT_EQ(Wert("Select KnOrt || ',' || KnAnzeige || ',' || KnAnlagedatum from Kunden"),
              "Ulm,Lindner, Petra,2026-03-02 09:30:00");
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{"1 Datensätze bearbeitet, 1 davon wurden importiert."});
}

// The report said "3 Datensätze bearbeitet, 1 davon wurden importiert." and
// left the user to find which two were skipped, and why.
TEST_F(KundenimportTest, SkipsStoredCustomersUnlessTheyAreReplaced) {
    KundeVorhanden();
    const QString vorher = Kundenstand();
    // Record 1 meets a stored number, record 2 is new, and record 3 repeats the number of record
    // 2.
    const std::vector<QStringList> datensaetze = {
        {"1001", "Neu & Co", "N"}, {"1002", "Zweite", ""}, {"1002", "Doppelt", ""}};
    const std::vector<QString> ziele = {"KnNummer", "KnFirma", "APZuname"};

    auto ergebnis = KundenImportieren(ziele, datensaetze, false);
    EXPECT_EQ(ergebnis.Bearbeitet, 3);
    EXPECT_EQ(ergebnis.Importiert, 1);
    // A number repeated within the file gets a reason of its own that names the earlier record.
    // Records count from 1 in the report.
    EXPECT_EQ(mDialoge->Messages().constLast().toStdString(),
              "3 Datensätze bearbeitet, 1 davon wurden importiert.\n\nNicht importiert:\n"
              "Datensatz 1 (Kundennummer „1001“): Die Kundennummer ist schon vergeben.\n"
              "Datensatz 3 (Kundennummer „1002“): Die Kundennummer steht schon in Datensatz 2 "
              "der Datei.\n\nMit „Vorhandene ersetzen“ ersetzt der Import vorhandene Kunden "
              "durch die der Datei.");
    EXPECT_EQ(Wert("Select KnFirma from Kunden where KnNummer='1001'"), "Alt & Co");
    EXPECT_EQ(Wert("Select KnFirma from Kunden where KnNummer='1002'"), "Zweite");
    // Only the first part of the old state, the customer, is compared; the new customer 1002
    // follows it in the string.
    EXPECT_TRUE(Kundenstand().startsWith(vorher.section(u'|', 0, 0)));

    // Replacing: the old customer goes with its contacts, numbers and
    // delivery addresses; the offer keeps its number; a number twice in the
    // file is replaced by its second record.
    ergebnis = KundenImportieren(ziele, datensaetze, true);
    // Both records for 1002 count as imported, although the second takes the place of the first.
    EXPECT_EQ(ergebnis.Importiert, 3);
    // The new contacts carry 4 and 5, and the old 1 and 2 are gone. The empty third and fourth
    // parts show that the old numbers and the delivery address went with them.
    EXPECT_EQ(Kundenstand().toStdString(), "1001/Neu & Co,1002/Doppelt|4/1001/N,5/1002/|||1001");

    // A file imported twice: the first records named, the rest counted.
    std::vector<QStringList> viele;
    for (int i = 0; i < 35; ++i) viele.push_back({QString::number(2000 + i)});
    ASSERT_EQ(KundenImportieren({"KnNummer"}, viele, false).Importiert, 35);
    // All 35 numbers are stored by now, so each record is refused. The report names 30 and sums up
    // the other 5, while Ausgelassen still lists all 35.
    ergebnis = KundenImportieren({"KnNummer"}, viele, false);
    EXPECT_EQ(ergebnis.Importiert, 0);
    EXPECT_EQ(ergebnis.Ausgelassen.size(), 35u);
    const QString bericht = mDialoge->Messages().constLast();
    EXPECT_EQ(bericht.count(QStringLiteral("schon vergeben")), 30);
    // Record 30 holds 2029, because record 1 starts at 2000.
    EXPECT_TRUE(bericht.contains(QStringLiteral(
        "\nDatensatz 30 (Kundennummer „2029“): Die Kundennummer ist schon vergeben.\n… und 5 "
        "weitere Datensätze.")))
        << bericht.toStdString();
}

TEST_F(KundenimportTest, AFailedReplacementKeepsTheStoredCustomer) {
    KundeVorhanden();
    // The trigger makes the database refuse inserts for 1001 alone. A refused replacement must
    // leave the stored customer with all its rows, while 1002, which stands between the two
    // refused records, has to stay.
    Ausfuehren(
        "Create trigger gesperrt before insert on Kunden when new.KnNummer = '1001' begin "
        "select raise(abort, 'Kunde gesperrt'); end");
    // The trigger has to be committed too, or undoing the first refused record could remove it
    // before record 3.
    ASSERT_TRUE(mDb.Db().Commit());
    const QString vorher = Kundenstand();

    const auto ergebnis = KundenImportieren(
        {"KnNummer", "KnFirma", "Nummern:Telefon"},
        {{"1001", "Neu", "0800"}, {"1002", "Zweite", "0900"}, {"1001", "Nochmal", "0700"}}, true);
    EXPECT_EQ(ergebnis.Importiert, 1);
    EXPECT_EQ(ergebnis.Ausgelassen.size(), 2u);
    // The old state is cut at '|' and the rows of 1002 are put in: after 1/1001/A,2/1001/B comes
    // 3/1002/. The refused first record thus uses up no contact number.
    EXPECT_EQ(Kundenstand(), vorher.section(u'|', 0, 0) + ",1002/Zweite|" +
                                 vorher.section(u'|', 1, 1) + ",3/1002/|" +
                                 vorher.section(u'|', 2, 2) + ",3/0900|Lager|1001");
    // One message for the whole run, naming each refused record and the
    // database's reason.
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    // This run replaces already, so the closing hint about „Vorhandene ersetzen“ is absent.
    EXPECT_EQ(mDialoge->Messages().constFirst().toStdString(),
              "3 Datensätze bearbeitet, 1 davon wurden importiert.\n\nNicht importiert:\n"
              "Datensatz 1 (Kundennummer „1001“): Die Datenbank nimmt ihn nicht an (Kunde "
              "gesperrt).\n"
              "Datensatz 3 (Kundennummer „1001“): Die Datenbank nimmt ihn nicht an (Kunde "
              "gesperrt).");
}

TEST_F(KundenimportTest, ConvertsDirectDebitDatesAndDiscount) {
    // Words and numbers are both understood: 3 gives 1, and so does 2,5 with its decimal comma,
    // while 0, -1 and an empty text give 0.
    const struct {
        const char* Bankeinzug;
        const char* Erwartet;
    } faelle[] = {{"JA", "1"}, {"Yes", "1"},  {"true", "1"}, {"3", "1"}, {"2,5", "1"},
                  {"0", "0"},  {"nein", "0"}, {"-1", "0"},   {"", "0"}};
    int nummer = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Bankeinzug);
        // Each case takes a fresh number, since a repeated one would be refused as already stored.
        const QString kunde = QString::number(++nummer);
        KundenImportieren({"KnNummer", "KnBankeinzug"}, {{kunde, fall.Bankeinzug}}, false);
        EXPECT_EQ(mDb.Db()
                      .SelectValue(QStringLiteral("Select KnBankeinzug from Kunden where "
                                                  "KnNummer=?"),
                                   {kunde})
                      .toString(),
                  fall.Erwartet);
    }

    // Dates are read day first with dots or as year-month-day. An unreadable creation date falls
    // back to the clock, an unreadable or empty birth date to NULL, shown as '-', and an
    // unreadable or empty discount to 0.
    KundenImportieren({"KnNummer", "KnAnlagedatum", "APGeburtsdatum", "KnRabatt"},
                      {{"D1", "24.12.2020", "1.2.1970", "2,5"},
                       {"D2", "2019-05-06", "kein Datum", "x"},
                       {"D3", "irgendwann", "", ""}},
                      false);
    // The pattern 'D%' keeps out the customers 1 to 9 of the loop above. The inner join lists D3
    // as well, so a customer with no contact data still gets a contact row.
    EXPECT_EQ(Wert("Select group_concat(KnNummer || '=' || KnAnlagedatum || '/' || "
                   "ifnull(APGeburtsdatum, '-') || '/' || KnRabatt, ',') from (Select * from "
                   "Kunden K join Ansprechpartner A using (KnNummer) where KnNummer like 'D%' "
                   "order by KnNummer)"),
              "D1=2020-12-24 00:00:00/1970-02-01 00:00:00/2.5,D2=2019-05-06 00:00:00/-/0.0,"
              "D3=2026-03-02 09:30:00/-/0.0");
}

// The rows a customer's number leads to, column by column with their types,
// without the columns that hold the number itself or a contact's key.
QString Kundenzeilen(SQLiteDatabase& db, const QString& nummer) {
    const QStringList ohne = {"KnNummer", "APID"};
    QStringList zeilen;
    for (const char* sql :
         {"Select * from Kunden where KnNummer = ?",
          "Select * from Ansprechpartner where KnNummer = ? order by APFolge",
          "Select N.* from Nummern N join Ansprechpartner A using (APID) where A.KnNummer = ? "
          "order by A.APFolge, N.NrFolge"}) {
        const auto satz = db.SQLSelect(QLatin1String(sql), {nummer});
        if (!satz) return QStringLiteral("(failed: %1)").arg(QLatin1String(sql));
        for (; !satz->AtEnd(); satz->MoveNext()) {
            QStringList zeile;
            for (int i = 1; i <= satz->FieldCount(); ++i) {
                const DatabaseField feld = satz->IdxField(i);
                if (ohne.contains(feld.Name(), Qt::CaseInsensitive)) continue;
                const QVariant wert = feld.Value();
                // The type name goes into the text so that 2.5 stored as a string and as a number
                // differ, and NULL is spelled out so that it differs from an empty string.
                zeile << feld.Name() + u'=' +
                             (wert.isNull()
                                  ? QStringLiteral("NULL")
                                  : wert.typeName() + QStringLiteral(":") + wert.toString());
            }
            zeilen << zeile.join(u' ');
        }
    }
    return zeilen.join(u'\n');
}

TEST_F(KundenimportTest, StoresTheRowsACustomerSavedInTheEditorHas) {
    // A contact left under the number by a customer deleted without it, as
    // older versions did: a customer saved under the number replaces it.
    Ausfuehren(
        "Insert into Ansprechpartner (APID, KnNummer, APZuname, APFolge) values (7, 'k-1', "
        "'Waise', 0)");
    Ausfuehren(
        "Insert into Nummern (APID, NrNummer, NrFolge, NrArt) values (7, '0', 1, 'Telefon')");
    ASSERT_TRUE(mDb.Db().Commit());

    // The orphan is stored under k-1 and still belongs to K-1: customer numbers match without
    // regard to letter case. A contact alone does not make the number taken, so the import
    // succeeds with the replace flag off.
    const auto ergebnis = KundenImportieren(
        {"KnNummer", "KnFirma", "KnStrasse", "KnBankeinzug", "KnRabatt", "APZuname", "APVorname",
         "APGeburtsdatum", "Nummern:Telefon", "Nummern:Email"},
        {{"K-1", "Lindner Druck", "Am Hang 3", "ja", "2,5", "Lindner", "Petra", "1.2.1970",
          "0711 8", "p@lindner.example"}},
        false);
    ASSERT_EQ(ergebnis.Importiert, 1);

    // The second pair of parentheses keeps this from being read as the declaration of a function.
    // The values repeat the imported record after conversion: ja becomes true, 2,5 becomes 2.5,
    // and 1.2.1970 the first of February.
    Kundenklasse kunde((XmlElement()));
    kunde.Nummer = QStringLiteral("K-2");
    kunde.Firma = QStringLiteral("Lindner Druck");
    kunde.Strasse = QStringLiteral("Am Hang 3");
    kunde.BankEinzug = true;
    kunde.Rabatt = 2.5;
    auto kontakt = std::make_shared<Ansprechpartnerklasse>(QStringLiteral("K-2"));
    kontakt->Zuname = QStringLiteral("Lindner");
    kontakt->Vorname = QStringLiteral("Petra");
    kontakt->Geburtsdatum = Date(1970, 2, 1);
    // Telefon comes before Email as in the import's columns, because Kundenzeilen lists the
    // numbers by NrFolge.
    for (const auto& [art, text] :
         {std::pair{"Telefon", "0711 8"}, {"Email", "p@lindner.example"}}) {
        auto nummer = std::make_shared<Rufnummernklasse>(QLatin1String(art), 0);
        nummer->Nummer = QLatin1String(text);
        kontakt->Nummern.push_back(std::move(nummer));
    }
    kunde.Ansprechpartner = {kontakt};
    ASSERT_TRUE(kunde.SaveToDatabase());
    // The import marks its contact as the main one; the editor leaves that
    // to the list of contacts.
    ASSERT_TRUE(mDb.Db().SQLExecute(
        QStringLiteral("Update Ansprechpartner set APMain=1 where KnNummer='K-2'")));
    ASSERT_TRUE(mDb.Db().Commit());

    const QString importiert = Kundenzeilen(mDb.Db(), QStringLiteral("K-1"));
    // Three line breaks mean four rows: the customer, one contact and two numbers. Without this
    // check two failed or empty selects could compare as equal.
    EXPECT_EQ(importiert.count(u'\n'), 3) << importiert.toStdString();
    EXPECT_EQ(importiert.toStdString(),
              Kundenzeilen(mDb.Db(), QStringLiteral("K-2")).toStdString());
    EXPECT_EQ(Wert("Select count(*) from Ansprechpartner where APID = 7 or APZuname = 'Waise'"),
              "0");
    EXPECT_EQ(Wert("Select count(*) from Nummern where APID = 7 or NrNummer = '0'"), "0");
}

TEST_F(KundenimportTest, NeedsANumberForEveryCustomer) {
    KundenImportieren({"KnFirma"}, {{"Ohne"}}, false);
    // The refusal names the field the user has to assign.
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{"Import nicht möglich, da kein Identifikationsfeld angegeben wurde! "
                          "Weisen Sie der Spalte mit der Kundennummer das Feld „KnNummer“ zu."});

    // The last column named KnNummer gives the number; an empty one, or a
    // record too short to hold it, stores nothing.
    const auto ergebnis =
        KundenImportieren({"knnummer", "KnFirma", "KnNummer"},
                          {{"A", "Erste", "B"}, {"C", "Leer", ""}, {"D", "Kurz"}}, false);
    // The first column, knnummer, names the same field but is no substitute: C and D are not used
    // when the last one is empty or absent.
    EXPECT_EQ(ergebnis.Ausgelassen.size(), 2u);
    EXPECT_EQ(Wert("Select group_concat(KnNummer || '=' || KnFirma) from Kunden"), "B=Erste");
    // Without a number the report identifies a record by its position alone.
    EXPECT_EQ(mDialoge->Messages().constLast().toStdString(),
              "3 Datensätze bearbeitet, 1 davon wurden importiert.\n\nNicht importiert:\n"
              "Datensatz 2: Er hat keine Kundennummer.\nDatensatz 3: Er hat keine "
              "Kundennummer.");
}

TEST_F(KundenimportTest, IgnoresNamesThatAreNoFieldOfTheImport) {
    // KnSkonto and the SQL text are passed over without stopping the import. KnAnzeige is a real
    // column, yet no target either.
    const auto ergebnis = KundenImportieren(
        {"KnNummer", "KnSkonto", "KnFirma) values (1); drop table Kunden; --", "KnAnzeige"},
        {{"1", "3", "x", "Selbst"}}, false);
    EXPECT_EQ(ergebnis.Importiert, 1);
    // Count and KnAnzeige are joined, so "1" means one row with an empty KnAnzeige: the value
    // "Selbst" was not stored. A NULL there would turn the whole result into an empty string.
    EXPECT_EQ(Wert("Select count(*) || KnAnzeige from Kunden"), "1");
}

TEST_F(KundenimportTest, ReportsProgressBetweenRecords) {
    std::vector<int> schritte;
    KundenImportieren({"KnNummer"}, {{"1"}, {"2"}}, false,
                      [&](int datensatz) { schritte.push_back(datensatz); });
    // Two records give three calls: 0 at the start, then 1 and 2.
    EXPECT_EQ(schritte, (std::vector<int>{0, 1, 2}));
    // Nothing may stay open after the import, or later statements on this connection would join
    // its transaction and be lost with a rollback.
    EXPECT_FALSE(mDb.Db().InTransaction());
}

}  // namespace
}  // namespace merix::Kundenimport
