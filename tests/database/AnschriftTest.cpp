/*
 * Checks how postal addresses and customer display names are put together from customer and
 * contact rows, and how delivery addresses are stored and found. Each test works on a
 * Testdatenbank of its own, fills it through the two Speichern helpers or plain SQL, and calls the
 * functions by contact key or customer number. The address text is built twice per case, once from
 * plain fields and once from the stored rows, and both must agree. The customer numbers are chosen
 * to show whether a lookup treats "_" or "%" as a wildcard.
 */
#include <gtest/gtest.h>

#include "database/Anschrift.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::Merixmodul {
namespace {

// The customer columns an address needs, in the order of the braces in the tables below. A null
// pointer is allowed and stands for NULL in the database, while "" is stored as empty text.
struct Kunde {
    const char* Anrede;
    const char* Firma;
    const char* Zusatz;
    const char* Strasse;
    const char* PLZ;
    const char* Ort;
};
// The contact's part of an address, with the same meaning of null and "".
struct Person {
    const char* Anrede;
    const char* Titel;
    const char* Vorname;
    const char* Zuname;
};

// nullptr stores NULL, which reads as the empty text.
QVariant Wert(const char* text) {
    return text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// Stores a customer row; the values are bound by position, so their order must follow the column
// list. A failed assertion ends only this helper, not the test that called it.
void Speichern(SQLiteDatabase& db, const QString& nummer, const Kunde& kunde) {
    ASSERT_TRUE(db.SQLExecute(
        "insert into Kunden (KnNummer, KnAnrede, KnFirma, KnZusatz, KnStrasse, KnPLZ, KnOrt, "
        "KnLand) values (?, ?, ?, ?, ?, ?, ?, 'Deutschland')",
        {nummer, Wert(kunde.Anrede), Wert(kunde.Firma), Wert(kunde.Zusatz), Wert(kunde.Strasse),
         Wert(kunde.PLZ), Wert(kunde.Ort)}));
}

// Stores a contact under the customer number, whether or not that customer exists. Contacts are
// ordinary ones unless the last argument marks them as main contact.
void Speichern(SQLiteDatabase& db, qint64 apid, const QString& nummer, const Person& person,
               int hauptkontakt = 0) {
    ASSERT_TRUE(db.SQLExecute(
        "insert into Ansprechpartner (APID, KnNummer, APAnrede, APTitel, APVorname, APZuname, "
        "APMain) values (?, ?, ?, ?, ?, ?, ?)",
        {apid, nummer, Wert(person.Anrede), Wert(person.Titel), Wert(person.Vorname),
         Wert(person.Zuname), hauptkontakt}));
}

// Street and town lines are there even when empty, so a case with nothing set gives "\n ": an
// empty street, the line break, and the blank between postcode and town. Salutation, title and
// first name each bring a blank after them, which stays when the last name is missing, as in "Frau
// Dr. Petra ". A company of one blank counts as set and keeps its line.
TEST(Anschrift, AddressTextHasALinePerSetValueAndAlwaysStreetAndTown) {
    const Kunde lindner{"Firma", "Offsetdruck Lindner KG", "", "Bergweg 7", "54321", "Neustadt"};
    const Person petra{"Frau", "Dr.", "Petra", "Lindner"};
    struct Fall {
        const char* beschreibung;
        Kunde kunde;
        Person person;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"all set", lindner, petra,
         "Firma\nOffsetdruck Lindner KG\nFrau Dr. Petra Lindner\nBergweg 7\n54321 Neustadt"},
        {"addition",
         {"Firma", "Offsetdruck Lindner KG", "Lager 2", "Bergweg 7", "54321", "Neustadt"},
         {nullptr, nullptr, nullptr, "Lindner"},
         "Firma\nOffsetdruck Lindner KG\nLager 2\nLindner\nBergweg 7\n54321 Neustadt"},
        {"no last name",
         lindner,
         {"Frau", "Dr.", "Petra", ""},
         "Firma\nOffsetdruck Lindner KG\nFrau Dr. Petra \nBergweg 7\n54321 Neustadt"},
        {"salutation only",
         {nullptr, "Lindner KG", nullptr, "Bergweg 7", "54321", "Neustadt"},
         {"Frau", nullptr, nullptr, nullptr},
         "Lindner KG\nFrau \nBergweg 7\n54321 Neustadt"},
        {"no name",
         lindner,
         {"", nullptr, "", nullptr},
         "Firma\nOffsetdruck Lindner KG\nBergweg 7\n54321 Neustadt"},
        {"private customer",
         {"Frau", "", "", "Bergweg 7", "54321", "Neustadt"},
         {"", "", "Petra", "Lindner"},
         "Frau\nPetra Lindner\nBergweg 7\n54321 Neustadt"},
        {"empty street",
         {"Firma", "Offsetdruck Lindner KG", "", "", "54321", "Neustadt"},
         petra,
         "Firma\nOffsetdruck Lindner KG\nFrau Dr. Petra Lindner\n\n54321 Neustadt"},
        {"nothing at all",
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr, nullptr},
         "\n "},
        {"blank company", {"", " ", "", "Bergweg 7", "", ""}, {"", "", "", ""}, " \nBergweg 7\n "},
        {"every line",
         {"Firma", "Muster GmbH", "Vertrieb", "Hauptweg 5", "12345", "Musterstadt"},
         {"Herr", "Dr.", "Max", "Beispiel"},
         "Firma\nMuster GmbH\nVertrieb\nHerr Dr. Max Beispiel\nHauptweg 5\n12345 Musterstadt"},
        {"first name only",
         {"", "Muster GmbH", "", "Hauptweg 5", "12345", "Musterstadt"},
         {"", "", "Max", ""},
         "Muster GmbH\nMax \nHauptweg 5\n12345 Musterstadt"},
        {"last name only, no customer lines",
         {"", "", "", "Hauptweg 5", "12345", "Musterstadt"},
         {"", "", "", "Beispiel"},
         "Beispiel\nHauptweg 5\n12345 Musterstadt"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.beschreibung);
        // The picker composes the same block from the records' fields.
        const auto t = [](const char* text) { return QString::fromUtf8(text); };
        // A null pointer becomes an empty string here, which matches how NULL is read from the
        // database on the other route.
        const Anschriftsfelder felder{t(fall.kunde.Anrede),  t(fall.kunde.Firma),
                                      t(fall.kunde.Zusatz),  t(fall.person.Anrede),
                                      t(fall.person.Titel),  t(fall.person.Vorname),
                                      t(fall.person.Zuname), t(fall.kunde.Strasse),
                                      t(fall.kunde.PLZ),     t(fall.kunde.Ort)};
        EXPECT_EQ(Anschriftsblock(felder), fall.erwartet);
        // A new database for each case, so customer 10001 and contact 7 can be stored again
        // without meeting the rows of the case before.
        test::Testdatenbank db;
        Speichern(db.Db(), "10001", fall.kunde);
        Speichern(db.Db(), 7, "10001", fall.person);
        EXPECT_EQ(Anschriftstext(7), fall.erwartet);
    }
}

// Keys start at 1 in an empty table, and the function returns the key it used. Equal texts are not
// merged, so the second call returns 2.
TEST(Anschrift, DeliveryAddressesGetTheNextKeyAndAFailedInsertIsReported) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    EXPECT_EQ(LieferanschriftHinzufuegen("10001", "Lager\nHafenstr. 1"), 1);
    EXPECT_EQ(LieferanschriftHinzufuegen("10001", "Lager\nHafenstr. 1"), 2)
        << "the key it stored under, from one insert";
    EXPECT_EQ(db.Db()
                  .SelectValue("Select group_concat(LAID || ':' || KnNummer, ',') from "
                               "Lieferanschrift")
                  .toString(),
              "1:10001,2:10001")
        << "the same text twice gives two rows";

    // The trigger makes the insert fail with a text the test can look for in the message. As a
    // temporary trigger it exists only on this connection, so the insert must run on the same one
    // to be stopped.
    ASSERT_TRUE(
        db.Db().SQLExecute("create temp trigger sperre before insert on Lieferanschrift "
                           "begin select raise(abort, 'gesperrt'); end"));
    EXPECT_FALSE(LieferanschriftHinzufuegen("10001", "Anderswo"));
    EXPECT_EQ(dialoge->Messages().size(), 1);
    EXPECT_TRUE(dialoge->Messages().value(0).contains("gesperrt"));
    // A failure must not leave a transaction open, or later work on the connection would be drawn
    // into it.
    EXPECT_FALSE(db.Db().InTransaction());
    EXPECT_EQ(db.Db().SelectValue("Select count(*) from Lieferanschrift").toInt(), 2);
}

// A missing row gives the empty text, unlike a customer whose fields are all empty, who still gets
// the line break and the blank.
TEST(Anschrift, AddressTextIsEmptyWithoutContactOrCustomer) {
    test::Testdatenbank db;
    Speichern(db.Db(), 7, "10001", {"Frau", "", "Petra", "Lindner"});
    EXPECT_EQ(Anschriftstext(7), "") << "the customer row is missing";
    EXPECT_EQ(Anschriftstext(8), "");
}

// The company comes first, then the main contact as "last name, first name". Without a first name
// the comma goes too, and a contact that is not the main one is never used, which leaves customer
// 10005 with an empty name. A company of one blank counts as a company. Of the two main contacts
// of "10_6" the expected one is first both by key and by last name.
TEST(Anschrift, DisplayNameIsTheCompanyOrTheMainContact) {
    test::Testdatenbank db;
    SQLiteDatabase& verbindung = db.Db();
    struct Fall {
        QString nummer;
        const char* firma;
        std::vector<std::pair<Person, int>> kontakte;  // with their main-contact flag
        QString erwartet;
    };
    const Fall faelle[] = {
        {"10001",
         "Offsetdruck Lindner KG",
         {{{"", "", "Petra", "Lindner"}, 1}},
         "Offsetdruck Lindner KG"},
        {"10002",
         "",
         {{{"", "", "Anna", "Vogt"}, 0}, {{"", "", "Petra", "Lindner"}, 1}},
         "Lindner, Petra"},
        {"10003", nullptr, {{{"", "", "", "Lindner"}, 1}}, "Lindner"},
        {"10004", " ", {{{"", "", "Petra", "Lindner"}, 1}}, " "},
        {"10005", "", {{{"", "", "Anna", "Vogt"}, 0}}, ""},
        // Processed before "10_6", whose underscore must not match it.
        {"1006", "Kurz", {}, "Kurz"},
        {"10_6", "", {{{"", "", "Ute", "Ernst"}, 1}, {{"", "", "Eva", "Zorn"}, 1}}, "Ernst, Ute"},
        // Without a contact of its own, "20_7" must not take the one of "2017".
        {"2017", "", {{{"", "", "Max", "Roth"}, 1}}, "Roth, Max"},
        {"20_7", "", {}, ""},
    };
    // Contact keys run on across all customers, since they identify a contact without its customer
    // number.
    qint64 apid = 0;
    for (const auto& fall : faelle) {
        Speichern(verbindung, fall.nummer, {"", fall.firma, "", "", "", ""});
        for (const auto& [person, haupt] : fall.kontakte)
            Speichern(verbindung, ++apid, fall.nummer, person, haupt);
    }
    // Gives every customer an old display name, so an expected empty name proves that the update
    // wrote it and did not merely leave the column alone.
    ASSERT_TRUE(verbindung.SQLExecute("update Kunden set KnAnzeige='alt'"));
    // Closes the transaction of the preparations; the check for an open one further down then
    // speaks for the updates alone.
    ASSERT_TRUE(verbindung.Commit());

    for (const auto& fall : faelle) KundenanzeigeAktualisieren(fall.nummer.toLower());
    // A number without a customer is passed over and must disturb none of the others.
    KundenanzeigeAktualisieren("99999");
    EXPECT_TRUE(verbindung.InTransaction()) << "left to the caller's commit";
    // Reads back only after all updates have run. Checked one by one, "1006" would pass before the
    // update of "10_6" had the chance to overwrite it.
    for (const auto& fall : faelle)
        EXPECT_EQ(
            verbindung.SelectValue("select KnAnzeige from Kunden where KnNummer=?", {fall.nummer})
                .toString(),
            fall.erwartet)
            << fall.nummer.toStdString();
}

}  // namespace
}  // namespace merix::Merixmodul

namespace merix::Merixmodul {
namespace {

// A customer's addresses are those stored under its number, apart from the
// letter case of ASCII letters; "_" and "%" in a number are no patterns.
TEST(Anschrift, DeliveryAddressesOfACustomerMatchItsNumberOnly) {
    // As a pattern "K_1" would also find "K11", and "K%" would find all four rows. Compared as
    // text, "K_1" finds its own row and "k_1", and the bare "K" finds none.
    test::Testdatenbank db;
    ASSERT_TRUE(db.Db().SQLExecute(
        "insert into Lieferanschrift (KnNummer, LAInhalt, LAID) values ('K11', 'Elf', 4), "
        "('K_1', 'Unterstrich', 9), ('k_1', 'Klein', 2), ('K%', 'Prozent', 5)"));
    ASSERT_TRUE(db.Db().Commit());
    const struct {
        const char* Nummer;
        const char* Anschriften;
    } faelle[] = {{"K_1", "Unterstrich,Klein"}, {"K11", "Elf"}, {"K%", "Prozent"}, {"K", ""}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Nummer);
        const auto anschriften = LieferanschriftenDesKunden(QString::fromUtf8(fall.Nummer));
        // The result can be unset, so it is checked before the loop takes it apart; a customer
        // without addresses gives a list that is set but empty.
        ASSERT_TRUE(anschriften);
        QStringList texte;
        for (const auto& a : *anschriften) texte << a.LAInhalt;
        // Both lists are sorted, so the test does not depend on the order in which the addresses
        // arrive.
        texte.sort();
        // Empty parts are skipped because splitting an empty text would otherwise give a list with
        // one empty entry, and the case "K" expects none.
        QStringList erwartet = QString::fromUtf8(fall.Anschriften).split(u',', Qt::SkipEmptyParts);
        erwartet.sort();
        EXPECT_EQ(texte, erwartet);
    }
    // A new address takes the highest key of all customers plus 1.
    test::ScriptedDialogsInstaller dialoge;
    EXPECT_EQ(LieferanschriftHinzufuegen("K_1", "NEU"), 10);
}

}  // namespace
}  // namespace merix::Merixmodul
