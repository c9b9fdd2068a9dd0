#include <gtest/gtest.h>

#include <QDateTime>

#include "database/Nummernvorlagen.h"
#include "platform/Date.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::Merixmodul {
namespace {

using test::ScriptedDialogs;
using test::ScriptedDialogsInstaller;
using test::Testdatenbank;

struct Spalte {
    const char* Tabelle;
    const char* Name;
};
const Spalte kAngebote{"Angebote", "AngNummer"};
const Spalte kAuftraege{"AktAuftraege", "AufNummer"};
const Spalte kRechnungen{"Rechnungen", "RngNummer"};
const Spalte kKunden{"Kunden", "KnNummer"};

void Speichern(const Spalte& spalte, const QStringList& nummern) {
    SQLiteDatabase& db = *Datenbank();
    for (const auto& nummer : nummern)
        ASSERT_TRUE(db.SQLExecute(
            QStringLiteral("insert into %1 (%2) values (?)").arg(spalte.Tabelle, spalte.Name),
            {nummer}));
    ASSERT_TRUE(db.Commit());
}

void Vorlage(const char* schluessel, const QString& vorlage) {
    Prefs::PrefSetString(QString::fromLatin1(schluessel), true, false, vorlage);
}

void Schalter(bool jahrsprung, bool monatssprung) {
    Prefs::PrefSetBoolean(QStringLiteral("JahrsprungInNummern"), true, false, jahrsprung);
    Prefs::PrefSetBoolean(QStringLiteral("MonatssprungInNummern"), true, false, monatssprung);
}

QString Fuellen(const QString& vorlage, const Spalte& spalte) {
    return NummerAusVorlage(vorlage, spalte.Name, spalte.Tabelle);
}

// Every number is made on 15 March 2024.
class NummernvorlagenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Date::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); });
    }
    void TearDown() override { Date::SetClock({}); }
};

TEST_F(NummernvorlagenTest, FillsTemplatesFromTodayAndTheStoredNumbers) {
    struct Fall {
        QString vorlage;
        bool jahrsprung;
        bool monatssprung;
        Spalte spalte;
        QStringList gespeichert;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"A{j4}-{n4n}", true, true, kAngebote, {"A2024-0041", "A2023-0107"}, "A2024-0042"},
        {"A{j4}-{n4n}", false, true, kAngebote, {"A2024-0041", "A2023-0107"}, "A2024-0108"},
        {"A{j4}-{n4n}", true, true, kAngebote, {"B2024-0050", "A2024-"}, "A2024-0001"},
        {"A{j4}-{n4n}", false, true, kAngebote, {"B2024-0050", "A2024-x7"}, "A2024-0001"},
        {"A{j4}-{n4n}", true, true, kAngebote, {"a2024-0041"}, "A2024-0042"},
        {"{n}", true, true, kKunden, {"10023", "K17", "9"}, "10024"},
        {"R{j2}{m}{n3}", true, true, kRechnungen, {"R2403999"}, "R2403000"},
        {"{j4}{m}{t}/{n}", true, true, kAngebote, {"20240314/7", "20240229/30"}, "20240315/8"},
        // The month alone restarts nothing across years: March 2023 counts on.
        {"{m}-{n}", true, true, kAngebote, {"03-5", "02-9"}, "03-6"},
        {"{m}-{n}", true, false, kAngebote, {"03-5", "02-9"}, "03-10"},
        // The year is shown even when the count runs on across years.
        {"{j2}-{n}", false, true, kAngebote, {"23-5"}, "24-6"},
        {"{n5n}", true, true, kKunden, {}, "00001"},
        {"{n}", true, true, kKunden, {}, "1"},
        {"Nr-{j4}", true, true, kKunden, {"Nr-2023"}, "Nr-2024"},
        {"", true, true, kKunden, {"1"}, ""},
        {"{n4}", true, true, kKunden, {"12344"}, "2345"},
        {"{n4n}", true, true, kKunden, {"12344"}, "12345"},
        {"{n4n}", true, true, kKunden, {"6"}, "0007"},
        {"{n40n}", true, true, kKunden, {}, QString(31, u'0') + "1"},
        // The first group's pattern still holds the second group, so it
        // matches nothing; the second is then counted behind "1-".
        {"{n}-{n3n}", true, true, kKunden, {"1-004", "2-009"}, "1-005"},
        {"A{J4}/{M}-{N3N}", true, true, kAngebote, {"A2024/03-011"}, "A2024/03-012"},
        // A group cut to no digits would give every record the same number.
        {"{n0}", true, true, kKunden, {"12344"}, "12345"},
        {"{n0n}", true, true, kKunden, {"12344"}, "12345"},
        {"K{x}", true, true, kKunden, {"K41"}, "K42"},
        {"A{n", true, true, kKunden, {}, "A{n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.vorlage.toStdString() + " over " +
                     fall.gespeichert.join(' ').toStdString());
        Testdatenbank db;
        Schalter(fall.jahrsprung, fall.monatssprung);
        Speichern(fall.spalte, fall.gespeichert);
        EXPECT_EQ(Fuellen(fall.vorlage, fall.spalte), fall.erwartet);
    }
}

TEST_F(NummernvorlagenTest, EachKindTakesItsTemplateAndTable) {
    Testdatenbank db;
    Speichern(kAngebote, {"7"});
    Speichern(kAuftraege, {"B2024-0016"});
    Speichern(kRechnungen, {"R2403-0003"});
    Speichern(kKunden, {"10001"});

    // The defaults: offers and customers count plainly, orders and invoices
    // have no template.
    EXPECT_EQ(NaechsteAngebotsnummer(), "8");
    EXPECT_EQ(NaechsteKundennummer(), "10002");
    EXPECT_EQ(NaechsteAuftragsnummer(), "");
    EXPECT_EQ(NaechsteRechnungsnummer(), "");

    Vorlage("Angebotsnummernvorlage", "A{j4}-{n4n}");
    Vorlage("Auftragsnummernvorlage", "B{j4}-{n4n}");
    Vorlage("Rechnungsnummernvorlage", "R{j2}{m}-{n4n}");
    Vorlage("Kundennummernvorlage", "K{n}");
    EXPECT_EQ(NaechsteAngebotsnummer(), "A2024-0001");
    EXPECT_EQ(NaechsteAuftragsnummer(), "B2024-0017");
    EXPECT_EQ(NaechsteRechnungsnummer(), "R2403-0004");
    EXPECT_EQ(NaechsteKundennummer(), "K1");
}

// A template's running number can come round to a number already stored: a
// group cut to its last digits after it has run over, or a template without a
// running number at all. A stored number is never handed out again.
TEST_F(NummernvorlagenTest, NeverHandsOutAStoredNumber) {
    Testdatenbank db;
    ScriptedDialogsInstaller dialoge;

    Speichern(kRechnungen, {"R2403999"});
    const QString erste = Fuellen("R{j2}{m}{n3}", kRechnungen);
    EXPECT_EQ(erste, "R2403000");
    Speichern(kRechnungen, {erste});
    EXPECT_EQ(Fuellen("R{j2}{m}{n3}", kRechnungen), "R2403001");
    Speichern(kRechnungen, {"R2403001", "r2403002", "R2403004"});
    EXPECT_EQ(Fuellen("R{j2}{m}{n3}", kRechnungen), "R2403003");
    // Only numbers of exactly this shape are in the way.
    Speichern(kRechnungen, {"R2303003", "R2403003x"});
    EXPECT_EQ(Fuellen("R{j2}{m}{n3}", kRechnungen), "R2403003");
    EXPECT_TRUE(dialoge->Calls().empty());

    // Every number of the shape taken: the user learns why there is none.
    Speichern(kKunden, {"K0", "K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9"});
    EXPECT_EQ(Fuellen("K{n1}", kKunden), "");
    Speichern(kKunden, {"Nr-2024"});
    EXPECT_EQ(Fuellen("Nr-{j4}", kKunden), "");
    // Two places of one group show the same running number.
    Speichern(kKunden, {"1-1"});
    EXPECT_EQ(Fuellen("{n}-{n}", kKunden), "2-2");
    EXPECT_EQ(dialoge->Messages(),
              QStringList({"Mit der Nummernvorlage „K{n1}“ ist keine Nummer mehr frei. Geben Sie "
                           "der laufenden Nummer in den Einstellungen mehr Stellen.",
                           "Mit der Nummernvorlage „Nr-{j4}“ ist keine Nummer mehr frei. Geben Sie "
                           "der laufenden Nummer in den Einstellungen mehr Stellen."}));
}

// While invoices carry their order's number, an order number must not be an
// invoice's either, also when the invoice's order is gone.
TEST_F(NummernvorlagenTest, NextOrderNumberCountsTheInvoicesThatCarryOrderNumbers) {
    struct Fall {
        QStringList auftraege;
        QStringList rechnungen;
        QString rechnungsvorlage;
        QString erwartet;
    };
    const Fall faelle[] = {
        {{"997"}, {"1001"}, "", "1002"},
        {{"0997"}, {"1001"}, "", "1002"},
        {{"1005"}, {"1001"}, "", "1006"},
        {{"997"}, {"1001"}, "R{n}", "998"},
        {{}, {}, "", "1"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.auftraege.join(' ').toStdString() + " / " +
                     fall.rechnungen.join(' ').toStdString());
        Testdatenbank db;
        Vorlage("Auftragsnummernvorlage", "{n}");
        Vorlage("Rechnungsnummernvorlage", fall.rechnungsvorlage);
        Speichern(kAuftraege, fall.auftraege);
        Speichern(kRechnungen, fall.rechnungen);
        EXPECT_EQ(NaechsteAuftragsnummer(), fall.erwartet);
    }
}

TEST_F(NummernvorlagenTest, AskingForAnOrderNumberProposesAndRefusesUsedNumbers) {
    Testdatenbank db;
    ScriptedDialogsInstaller dialoge;
    Speichern(kAuftraege, {"B2024-0016"});
    Speichern(kRechnungen, {"B2024-0009"});

    // Without an order template the caller's proposal is shown.
    dialoge->QueueInput(QStringLiteral("B2024-0100"));
    EXPECT_EQ(AuftragsnummerErfragen("A2024-0042"), "B2024-0100");
    const auto frage = dialoge->CallsOf(ScriptedDialogs::CallKind::InputText).back();
    EXPECT_EQ(frage.Title, "Auftragsanlage");
    EXPECT_EQ(frage.Message, "Geben Sie eine neue Auftragsnummer an:");
    EXPECT_EQ(frage.SuggestedName, "A2024-0042");

    Vorlage("Auftragsnummernvorlage", "B{j4}-{n4n}");
    dialoge->QueueInput(QStringLiteral("B2024-0017"));
    EXPECT_EQ(AuftragsnummerErfragen("A2024-0042"), "B2024-0017");
    EXPECT_EQ(dialoge->CallsOf(ScriptedDialogs::CallKind::InputText).back().SuggestedName,
              "B2024-0017");

    // Cancelled: nothing, so the caller stops. Emptied: refused, so the caller
    // asks again. Neither shows a message.
    dialoge->QueueInput(std::nullopt);
    EXPECT_EQ(AuftragsnummerErfragen({}), std::nullopt);
    dialoge->QueueInput(QString());
    EXPECT_EQ(AuftragsnummerErfragen({}), QString());
    EXPECT_TRUE(dialoge->Messages().isEmpty());

    // Used by an order (in other letter case), or by an invoice while invoices
    // carry order numbers: refused with a message.
    for (const char* vergeben : {"b2024-0016", "B2024-0009"}) {
        dialoge->QueueInput(QString::fromLatin1(vergeben));
        EXPECT_EQ(AuftragsnummerErfragen({}), QString()) << vergeben;
    }
    EXPECT_EQ(dialoge->Messages(), QStringList(2, "Diese Auftragsnummer ist bereits vergeben!"));

    Vorlage("Rechnungsnummernvorlage", "R{n}");
    dialoge->QueueInput(QStringLiteral("B2024-0009"));
    EXPECT_EQ(AuftragsnummerErfragen({}), "B2024-0009");
    EXPECT_EQ(dialoge->Messages().size(), 2);

    // A database that cannot say whether the number is free vouches for
    // nothing: the error is shown and the caller stops.
    ASSERT_TRUE(db.Db().SQLExecute(QStringLiteral("Drop table AktAuftraege")));
    ASSERT_TRUE(db.Db().Commit());
    dialoge->QueueInput(QStringLiteral("B2024-0500"));
    EXPECT_EQ(AuftragsnummerErfragen({}), std::nullopt);
    EXPECT_EQ(dialoge->Messages().size(), 3);
}

TEST_F(NummernvorlagenTest, ExistenceTestsMatchWholeNumbersIgnoringAsciiCase) {
    Testdatenbank db;
    Speichern(kAuftraege, {"A_1", "A17", "Ä5"});
    Speichern(kKunden, {"10%", "K-1"});
    struct Fall {
        const char* nummer;
        bool auftrag;
    };
    for (const auto& [nummer, erwartet] : {Fall{"A_1", true},
                                           {"a_1", true},
                                           {"AB1", false},
                                           {"a17", true},
                                           {"A%", false},
                                           {"A1", false},
                                           {"ä5", false},
                                           {"Ä5", true},
                                           {"", false}})
        EXPECT_EQ(AuftragsnummerVorhanden(QString::fromUtf8(nummer)), erwartet) << nummer;
    EXPECT_TRUE(KundennummerVorhanden("10%"));
    EXPECT_FALSE(KundennummerVorhanden("100"));
    EXPECT_TRUE(KundennummerVorhanden("k-1"));
    EXPECT_FALSE(KundennummerVorhanden("K_1"));
}

// The search for the highest running number remembers what it read; every
// kind of change to the stored numbers must still be seen at the next call.
TEST_F(NummernvorlagenTest, SeesEveryChangeOfTheStoredNumbers) {
    Testdatenbank db;
    SQLiteDatabase& verbindung = db.Db();
    auto naechste = [] { return Fuellen("A{j4}-{n4n}", kAngebote); };
    auto ausfuehren = [&](const QString& sql) { ASSERT_TRUE(verbindung.SQLExecute(sql)); };

    Speichern(kAngebote, {"A2024-0041"});
    EXPECT_EQ(naechste(), "A2024-0042");
    Speichern(kAngebote, {"A2024-0042"});
    EXPECT_EQ(naechste(), "A2024-0043");
    Speichern(kKunden, {"10001"});  // a change elsewhere
    EXPECT_EQ(naechste(), "A2024-0043");

    // Deleting the highest number gives it out again.
    ausfuehren("delete from Angebote where AngNummer='A2024-0042'");
    ASSERT_TRUE(verbindung.Commit());
    EXPECT_EQ(naechste(), "A2024-0042");

    ausfuehren("update Angebote set AngNummer='A2024-0077' where AngNummer='A2024-0041'");
    ASSERT_TRUE(verbindung.Commit());
    EXPECT_EQ(naechste(), "A2024-0078");

    // Uncommitted work counts while it stands and is forgotten with its rollback.
    ausfuehren("insert into Angebote (AngNummer) values ('A2024-0100')");
    EXPECT_EQ(naechste(), "A2024-0101");
    verbindung.Rollback();
    EXPECT_EQ(naechste(), "A2024-0078");
    ausfuehren("insert into Angebote (AngNummer) values ('A2024-0100')");
    EXPECT_EQ(naechste(), "A2024-0101");
    verbindung.Rollback();
    ausfuehren("insert into Angebote (AngNummer) values ('A2024-0200')");
    EXPECT_EQ(naechste(), "A2024-0201");
    verbindung.Rollback();
    ausfuehren("delete from Angebote");
    EXPECT_EQ(naechste(), "A2024-0001");
    verbindung.Rollback();
    EXPECT_EQ(naechste(), "A2024-0078");

    // A row below the highest row id, and changes by another connection.
    ausfuehren("insert into Angebote (AngID, AngNummer) values (-5, 'A2024-0300')");
    ASSERT_TRUE(verbindung.Commit());
    EXPECT_EQ(naechste(), "A2024-0301");
    {
        SQLiteDatabase andere(db.Datei());
        ASSERT_TRUE(andere.Connect());
        ASSERT_TRUE(andere.SQLExecute("update Angebote set AngNummer='A2024-0500' where AngID=-5"));
        ASSERT_TRUE(andere.Commit());
    }
    EXPECT_EQ(naechste(), "A2024-0501");

    // The table made anew.
    ausfuehren("drop table Angebote");
    ausfuehren("create table Angebote (AngID Integer primary key, AngNummer Text)");
    ausfuehren("insert into Angebote (AngNummer) values ('A2024-0003')");
    ASSERT_TRUE(verbindung.Commit());
    EXPECT_EQ(naechste(), "A2024-0004");
    ausfuehren("delete from Angebote");
    ASSERT_TRUE(verbindung.Commit());
    EXPECT_EQ(naechste(), "A2024-0001");

    // Another database in place of this one.
    Testdatenbank zweite;
    Speichern(kAngebote, {"A2024-0007"});
    EXPECT_EQ(naechste(), "A2024-0008");
}

// The example beside a template, on 7 March 2026 with the running number 1234.
TEST(NummerVorschauTest, FillsEveryGroupAsNumberingDoes) {
    Date::SetClock([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 0)); });
    const std::pair<QString, QString> faelle[] = {
        {"{j4}-{n}", "2026-1234"},
        {"AG{j2}{m}{t}-{n6n}", "AG260307-001234"},
        {"R{j2}/{n2}", "R26/34"},
        {"{n3n}-{n3}", "1234-234"},
        {"{n2}", "34"},
        {"{n6n}", "001234"},
        {"{n5}", "1234"},
        {"{n5n}", "01234"},
        {"{n1}", "4"},
        {"{J4}/{M}", "2026/03"},
        {"", ""},
        {"Kunde", "Kunde"},
        // Numbering reads every brace group as a running number and pads to
        // 32 digits at most; the example shows what it makes of them.
        {"K{x}{n40n}", "K1234" + QString(28, u'0') + "1234"},
        {"{n33n}", QString(28, u'0') + "1234"},
        {"{n05}", "1234"},
        {"A{n", "A{n"},
    };
    for (const auto& [vorlage, erwartet] : faelle) {
        SCOPED_TRACE(vorlage.toStdString());
        EXPECT_EQ(NummerVorschau(vorlage, 1234), erwartet);
    }

    // The example is the number that numbering gives after 1233.
    for (const auto& [vorlage, gespeichert] :
         {std::pair<QString, QString>{"{j4}-{n}", "2026-1233"},
          std::pair<QString, QString>{"AG{j2}{m}{t}-{n6n}", "AG260301-001233"}}) {
        SCOPED_TRACE(vorlage.toStdString());
        Testdatenbank db;
        Schalter(true, true);
        Speichern(kAngebote, {gespeichert});
        EXPECT_EQ(Fuellen(vorlage, kAngebote), NummerVorschau(vorlage, 1234));
    }
    Date::SetClock({});
}

}  // namespace
}  // namespace merix::Merixmodul
