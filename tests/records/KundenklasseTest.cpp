/*
 * Drives the customer record through the database: storing, loading, copying and failing, together
 * with the contacts and numbers it owns. Most tests store a sample through KundeAnlegen, change a
 * loaded record, save it and then read the tables with plain SQL, so that a mistake made equally
 * in saving and loading is still found. The clock is fixed for every test, because saving and
 * loading both use the current moment. Prompts and messages go to scripted dialogs, which have to
 * be given their answers before the save that asks for them.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

#include "platform/Date.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Kundenklasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::ScriptedDialogs;

// The moment that counts as now, and below it the same moment as the database stores it. The two
// have to be changed together.
const QDateTime kJetzt(QDate(2024, 3, 15), QTime(10, 30, 5));
const QString kJetztText = QStringLiteral("2024-03-15 10:30:05");

// The number starts without a contact's key; after saving with its contact and loading again, it
// carries the key of that contact.
std::shared_ptr<Rufnummernklasse> Nummer(const char* typ, const char* nummer) {
    auto eintrag = std::make_shared<Rufnummernklasse>(QString::fromUtf8(typ), 0);
    eintrag->Nummer = QString::fromUtf8(nummer);
    return eintrag;
}

std::shared_ptr<Ansprechpartnerklasse> Kontakt(const char* vorname, const char* zuname) {
    // The cast selects the constructor that takes a key, not the one that takes a customer number.
    // Key 0 stands for a contact without a row.
    auto kontakt = std::make_shared<Ansprechpartnerklasse>(quint64(0));
    kontakt->Vorname = QString::fromUtf8(vorname);
    kontakt->Zuname = QString::fromUtf8(zuname);
    return kontakt;
}

class KundenklasseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Date::SetClock([] { return kJetzt; });
    }
    // Takes the fixed clock away again, so that it does not reach tests outside this fixture.
    void TearDown() override { Date::SetClock({}); }

    SQLiteDatabase& Db() { return mDatenbank.Db(); }

    // Changes the tables past the record and commits at once, so that no transaction stays open
    // for the save that follows. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    void Ausfuehren(const QString& sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(Db().SQLExecute(sql, werte)) << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }

    // Every row of a select, its values joined by "|", NULL shown as such, so
    // that two dumps compare equal only when the rows are the same.
    QStringList Zeilen(const QString& sql, const SqlWerte& werte = {}) {
        QStringList zeilen;
        const auto satz = Db().SQLSelect(sql, werte);
        EXPECT_TRUE(satz) << Db().ErrorMessage().toStdString();
        // A failed query is noted as a test failure and gives an empty list, without touching the
        // missing result.
        if (!satz) return zeilen;
        for (; !satz->AtEnd(); satz->MoveNext()) {
            QStringList werteDerZeile;
            // Fields are counted from 1, not from 0.
            for (int i = 1; i <= satz->FieldCount(); ++i) {
                const DatabaseField feld = satz->IdxField(i);
                werteDerZeile << (feld.IsNull() ? QStringLiteral("<NULL>")
                                                : feld.Value().toString());
            }
            zeilen << werteDerZeile.join(QLatin1Char('|'));
        }
        return zeilen;
    }

    // All three tables, whole.
    QStringList Bestand() {
        // The row ids are selected next to the columns, so a row that was deleted and written
        // again under another id counts as a difference even with the same values. The leading
        // letter keeps rows of different tables apart.
        return Zeilen(QStringLiteral("Select 'K', rowid, * from Kunden order by rowid")) +
               Zeilen(QStringLiteral("Select 'A', * from Ansprechpartner order by APID")) +
               Zeilen(QStringLiteral("Select 'N', rowid, * from Nummern order by rowid"));
    }

    // A customer with the given number, two contacts and five numbers,
    // stored through the record.
    void KundeAnlegen(const QString& nummer, const QString& firma = QStringLiteral("Druck KG")) {
        Kundenklasse kunde;
        kunde.Nummer = nummer;
        kunde.Firma = firma;
        kunde.Anrede = QStringLiteral("Firma");
        kunde.Strasse = QStringLiteral("Bergweg 7");
        kunde.PLZ = QStringLiteral("79098");
        kunde.Ort = QStringLiteral("Freiburg");
        kunde.Land = QStringLiteral("DE");
        kunde.Zusatz = QStringLiteral("Hinterhaus");
        kunde.Bemerkungen = QStringLiteral("Zeile 1\r\nZeile 2 \"ä\"");
        kunde.Bank = QStringLiteral("Sparkasse");
        kunde.BankOrt = QStringLiteral("Freiburg");
        kunde.BankBLZ = QStringLiteral("68050101");
        kunde.BankKonto = QStringLiteral("12345");
        kunde.BankInhaber = QStringLiteral("Druck KG");
        kunde.BankEinzug = true;
        kunde.Zahlungsziel = QStringLiteral("14 Tage netto");
        kunde.Rabatt = 2.5;
        // A new customer already has one contact, which is filled here without a name of its own.
        // With the second one below this makes 2 + 3 = 5 numbers, a count that later tests rely
        // on.
        kunde.Ansprechpartner.front()->Nummern = {Nummer("Telefon", "0761-1"),
                                                  Nummer("Telefax", "0761-2")};
        auto zweiter = Kontakt("Petra", "Lindner");
        zweiter->Anrede = QStringLiteral("Frau");
        zweiter->Titel = QStringLiteral("Dr.");
        zweiter->Abteilung = QStringLiteral("Einkauf");
        zweiter->Position = QStringLiteral("Leitung");
        zweiter->Anmerkung = QStringLiteral("vormittags");
        zweiter->Geburtsdatum = Date(1975, 2, 28);
        zweiter->Nummern = {Nummer("Telefon", "0761-3"), Nummer("Email", "pl@example.org"),
                            Nummer("Mobil", "0170-4")};
        kunde.Ansprechpartner.push_back(zweiter);
        // The number is already set, so saving asks for none.
        ASSERT_TRUE(kunde.SaveToDatabase());
    }

    test::Testdatenbank mDatenbank;
    test::ScriptedDialogsInstaller mDialoge;
};

TEST_F(KundenklasseTest, SavedCustomerLoadsUnchangedAndRewritesItsRowsInListOrder) {
    KundeAnlegen(QStringLiteral("K-100"));
    EXPECT_TRUE(mDialoge->Calls().empty()) << "a number that matches no row needs no prompt";

    Kundenklasse kunde(QStringLiteral("K-100"));
    EXPECT_FALSE(kunde.Changed());
    EXPECT_EQ(kunde.Firma, QStringLiteral("Druck KG"));
    EXPECT_EQ(kunde.Bemerkungen, QStringLiteral("Zeile 1\r\nZeile 2 \"ä\""));
    EXPECT_EQ(kunde.Land, QStringLiteral("DE"));
    EXPECT_EQ(kunde.Zahlungsziel, QStringLiteral("14 Tage netto"));
    EXPECT_TRUE(kunde.BankEinzug);
    EXPECT_EQ(kunde.Rabatt, 2.5);
    ASSERT_TRUE(kunde.Anlagedatum.has_value());
    // The creation date was not set by the caller; saving entered the current moment.
    EXPECT_EQ(kunde.Anlagedatum->SQLDateTime(), kJetztText);
    ASSERT_EQ(kunde.Ansprechpartner.size(), 2u);
    const Ansprechpartnerklasse& zweiter = *kunde.Ansprechpartner[1];
    EXPECT_EQ(zweiter.Namenszeile(), QStringLiteral("Frau Dr. Petra Lindner"));
    EXPECT_EQ(zweiter.Kunde, QStringLiteral("K-100"));
    // Contacts are counted from 0, so the second one has position 1.
    EXPECT_EQ(zweiter.Folge, 1);
    ASSERT_TRUE(zweiter.Geburtsdatum.has_value());
    EXPECT_EQ(zweiter.Geburtsdatum->SQLDate(), QStringLiteral("1975-02-28"));
    EXPECT_FALSE(kunde.Ansprechpartner[0]->Geburtsdatum.has_value());
    ASSERT_EQ(zweiter.Nummern.size(), 3u);
    EXPECT_EQ(zweiter.Nummern[1]->Typ, QStringLiteral("Email"));
    EXPECT_EQ(zweiter.Nummern[1]->Nummer, QStringLiteral("pl@example.org"));
    // Saving has passed the contact's new key on to its numbers.
    EXPECT_EQ(zweiter.Nummern[1]->MyAPID, zweiter.ID);
    EXPECT_EQ(Zeilen(QStringLiteral("Select KnAnzeige, KnBankeinzug, KnAnlagedatum, KnLastChange "
                                    "from Kunden")),
              QStringList{QStringLiteral("Druck KG|1|%1|%1").arg(kJetztText)});
    EXPECT_EQ(Zeilen(QStringLiteral("Select count(*) from Ansprechpartner where APGeburtsdatum "
                                    "is null")),
              QStringList{QStringLiteral("1")})
        << "no birthday leaves the column empty";

    // Reordered, one contact added in front, numbers reordered: every row is
    // written again in list order.
    const Date spaeter(2024, 4, 2, 8, 0, 0);
    // The clock moves on, so that the creation date, which must stay, can be told from the last
    // change, which must not.
    Date::SetClock([spaeter] { return spaeter.ToQDateTime(); });
    auto neu = Kontakt("", "Vogt");
    neu->Nummern = {Nummer("Telefon", "0761-9")};
    // Goes between the two stored contacts. Lindner moves to index 2 by this, which is why her
    // numbers are fetched afterwards.
    kunde.Ansprechpartner.insert(kunde.Ansprechpartner.begin() + 1, neu);
    auto& nummern = kunde.Ansprechpartner[2]->Nummern;
    // Swaps the first and the last of three numbers; the middle one, the e-mail address, stays.
    std::swap(nummern[0], nummern[2]);
    // With the company gone, the display name falls back on the first contact. That one has no
    // first name, so the result is "Zentrale" without a comma.
    kunde.Firma.clear();
    kunde.Ansprechpartner[0]->Zuname = QStringLiteral("Zentrale");
    EXPECT_TRUE(kunde.Changed());
    ASSERT_TRUE(kunde.SaveToDatabase());
    EXPECT_FALSE(kunde.Changed());

    EXPECT_EQ(Zeilen(QStringLiteral("Select KnAnzeige, KnAnlagedatum, KnLastChange from Kunden")),
              QStringList{QStringLiteral("Zentrale|%1|2024-04-02 08:00:00").arg(kJetztText)});
    EXPECT_EQ(Zeilen(QStringLiteral("Select APFolge, APZuname, KnNummer from Ansprechpartner "
                                    "order by APFolge")),
              (QStringList{"0|Zentrale|K-100", "1|Vogt|K-100", "2|Lindner|K-100"}));
    // Read in row order, not sorted by position: the rows themselves must have been written in
    // list order, with positions counted anew from 1.
    EXPECT_EQ(Zeilen(QStringLiteral("Select NrFolge, NrNummer from Nummern where APID=? order "
                                    "by rowid"),
                     {qint64(kunde.Ansprechpartner[2]->ID)}),
              (QStringList{"1|0170-4", "2|pl@example.org", "3|0761-3"}));

    const Kundenklasse wieder(QStringLiteral("K-100"));
    EXPECT_FALSE(wieder.Changed());
    ASSERT_EQ(wieder.Ansprechpartner.size(), 3u);
    EXPECT_EQ(wieder.Ansprechpartner[1]->Zuname, QStringLiteral("Vogt"));
    // The customer holds the same object as the test, so the key given on saving can be read from
    // the test's pointer.
    EXPECT_EQ(wieder.Ansprechpartner[1]->ID, neu->ID);
    EXPECT_EQ(wieder.Ansprechpartner[2]->Nummern[0]->Nummer, QStringLiteral("0170-4"));
    EXPECT_EQ(wieder.Anzeige(), QStringLiteral("Zentrale"));
}

TEST_F(KundenklasseTest, OldRowsReadAsStored) {
    struct Fall {
        const char* nummer;
        QVariant bankeinzug;
        QVariant anlagedatum;
        bool einzugErwartet;
        const char* datumErwartet;  // nullptr: the moment of loading
    };
    // Direct debit is true for 1, "true" and "ja" in either letter case, false for 0 and an empty
    // text. A date without a time reads as midnight. The zero date, an empty text and NULL all
    // load as the current moment.
    const Fall faelle[] = {
        {"1", qint64(1), QStringLiteral("2001-05-06 07:08:09"), true, "2001-05-06 07:08:09"},
        {"2", QStringLiteral("true"), QStringLiteral("2001-05-06"), true, "2001-05-06 00:00:00"},
        {"3", QStringLiteral("ja"), QStringLiteral("0000-00-00 00:00:00"), true, nullptr},
        {"4", QStringLiteral("JA"), QStringLiteral(""), true, nullptr},
        {"5", qint64(0), QVariant(), false, nullptr},
        {"6", QStringLiteral(""), QStringLiteral("0000-00-00"), false, nullptr},
    };
    for (const auto& fall : faelle) {
        // Inserted with plain SQL, because the record itself writes other forms of these values.
        Ausfuehren(QStringLiteral("Insert into Kunden (KnNummer, KnBankeinzug, KnAnlagedatum) "
                                  "values (?,?,?)"),
                   {QString::fromLatin1(fall.nummer), fall.bankeinzug, fall.anlagedatum});
    }
    // Belongs to customer '1' alone; the others have no stored contact.
    Ausfuehren(
        QStringLiteral("Insert into Ansprechpartner (APID, KnNummer, APGeburtsdatum, "
                       "APFolge) values (7, '1', '0000-00-00 00:00:00', 2)"));

    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        const Kundenklasse kunde(QString::fromLatin1(fall.nummer));
        EXPECT_EQ(kunde.BankEinzug, fall.einzugErwartet);
        ASSERT_TRUE(kunde.Anlagedatum.has_value());
        EXPECT_EQ(kunde.Anlagedatum->SQLDateTime(),
                  fall.datumErwartet ? QString::fromLatin1(fall.datumErwartet) : kJetztText);
        ASSERT_TRUE(kunde.Lastchange.has_value()) << "a missing date loads as now";
        EXPECT_EQ(kunde.Lastchange->SQLDateTime(), kJetztText);
        // NULL texts read as empty.
        EXPECT_TRUE(kunde.Firma.isEmpty());
        EXPECT_TRUE(kunde.Zahlungsziel.isEmpty());
        EXPECT_EQ(kunde.Rabatt, 0.0);
        // Holds for the customers without a stored contact too: they are given one on loading, so
        // code may rely on a first contact after a load.
        ASSERT_EQ(kunde.Ansprechpartner.size(), 1u);
        // The moment put in for a missing date is part of the loaded state and does not count as
        // an edit.
        EXPECT_FALSE(kunde.Changed());
    }

    // A customer's only stored contact at position 2, with a zero birthday.
    const Kundenklasse kunde(QStringLiteral("1"));
    const Ansprechpartnerklasse& kontakt = *kunde.Ansprechpartner.front();
    EXPECT_EQ(kontakt.ID, 7u);
    // Loading keeps the stored position; it is not counted anew from 0.
    EXPECT_EQ(kontakt.Folge, 2);
    EXPECT_FALSE(kontakt.Geburtsdatum.has_value());
    EXPECT_TRUE(kontakt.Zuname.isEmpty());
    // The name line of an empty contact depends on the position: "-" here, a fixed heading at
    // position 0.
    EXPECT_EQ(kontakt.Namenszeile(), QStringLiteral("-"));

    // Saving a row with the zero date keeps it; the moment shown was only
    // the loading time.
    Kundenklasse ohneDatum(QStringLiteral("3"));
    ohneDatum.Ort = QStringLiteral("Basel");
    ASSERT_TRUE(ohneDatum.SaveToDatabase());
    // The old "ja" has become 1: a save rewrites the value in the form of today while it keeps the
    // zero date.
    EXPECT_EQ(Zeilen(QStringLiteral("Select KnAnlagedatum, KnBankeinzug from Kunden where "
                                    "KnNummer='3'")),
              QStringList{QStringLiteral("0000-00-00 00:00:00|1")});
}

TEST_F(KundenklasseTest, DisplayNameAndNameLine) {
    struct Anzeigefall {
        const char* firma;
        const char* vorname;
        const char* zuname;
        const char* erwartet;
    };
    // The company goes before the contact's name, and a company of two blanks still counts as one,
    // so it is not trimmed. Otherwise the last name leads, and the comma appears only with a first
    // name.
    const Anzeigefall anzeigen[] = {
        {"", "", "Mustermann", "Mustermann"},
        {"", "Manfred", "Mustermann", "Mustermann, Manfred"},
        {"  ", "Manfred", "Mustermann", "  "},
        {"Druck KG", "Manfred", "Mustermann", "Druck KG"},
    };
    for (const auto& fall : anzeigen) {
        Kundenklasse kunde;
        kunde.Firma = QString::fromUtf8(fall.firma);
        kunde.Ansprechpartner.front()->Vorname = QString::fromUtf8(fall.vorname);
        kunde.Ansprechpartner.front()->Zuname = QString::fromUtf8(fall.zuname);
        EXPECT_EQ(kunde.Anzeige(), QString::fromUtf8(fall.erwartet)) << fall.erwartet;
    }
    Kundenklasse ohneKontakt;
    // An emptied contact list gives an empty display name; the first contact must not be taken for
    // granted here.
    ohneKontakt.Ansprechpartner.clear();
    EXPECT_EQ(ohneKontakt.Anzeige(), QString());

    struct Zeilenfall {
        const char* anrede;
        const char* titel;
        const char* vorname;
        const char* zuname;
        int folge;
        const char* erwartet;
    };
    // A missing salutation leaves its blank in front when other parts follow, as in the second
    // case, whereas a salutation alone has no blank behind it. With no part filled, position 0
    // gives the heading for the company's basic data and other positions a dash.
    const Zeilenfall zeilen[] = {
        {"Herr", "Prof.", "Manfred", "Mustermann", 0, "Herr Prof. Manfred Mustermann"},
        {"", "Prof.", "Manfred", "Mustermann", 1, " Prof. Manfred Mustermann"},
        {"Frau", "", "", "", 3, "Frau"},
        {"", "", "", "", 0, "Firmen-Grunddaten"},
        {"", "", "", "", 1, "-"},
    };
    for (const auto& fall : zeilen) {
        Ansprechpartnerklasse kontakt(QStringLiteral("1"));
        kontakt.Anrede = QString::fromUtf8(fall.anrede);
        kontakt.Titel = QString::fromUtf8(fall.titel);
        kontakt.Vorname = QString::fromUtf8(fall.vorname);
        kontakt.Zuname = QString::fromUtf8(fall.zuname);
        kontakt.Folge = fall.folge;
        EXPECT_EQ(kontakt.Namenszeile(), QString::fromUtf8(fall.erwartet)) << fall.erwartet;
    }
}

TEST_F(KundenklasseTest, ChangedFollowsValuesContactsAndNumbers) {
    KundeAnlegen(QStringLiteral("K-1"));
    struct Fall {
        const char* was;
        void (*aendern)(Kundenklasse&);
        bool erwartet;
    };
    // What counts as an edit: the user's values, the number of contacts and numbers, and a
    // number's position. What does not: the last change, the changed flag, row ids, the letter
    // case of a number's kind, and a contact's customer and position, which saving sets itself.
    const Fall faelle[] = {
        {"letter case of the company", [](Kundenklasse& k) { k.Firma = "Druck kG"; }, true},
        {"direct debit", [](Kundenklasse& k) { k.BankEinzug = false; }, true},
        {"discount", [](Kundenklasse& k) { k.Rabatt = 2.75; }, true},
        {"creation date", [](Kundenklasse& k) { k.Anlagedatum.reset(); }, true},
        {"contact added", [](Kundenklasse& k) { k.Ansprechpartner.push_back(Kontakt("", "Neu")); },
         true},
        {"contact removed", [](Kundenklasse& k) { k.Ansprechpartner.pop_back(); }, true},
        {"contact's last name in other case",
         [](Kundenklasse& k) { k.Ansprechpartner[1]->Zuname = "lindner"; }, true},
        {"contact's birthday removed",
         [](Kundenklasse& k) { k.Ansprechpartner[1]->Geburtsdatum.reset(); }, true},
        {"number added",
         [](Kundenklasse& k) { k.Ansprechpartner[0]->Nummern.push_back(Nummer("Telefon", "")); },
         true},
        {"number's text",
         [](Kundenklasse& k) { k.Ansprechpartner[1]->Nummern[0]->Nummer = "0761-33"; }, true},
        {"number's kind in other case only",
         [](Kundenklasse& k) { k.Ansprechpartner[1]->Nummern[1]->Typ = "EMAIL"; }, false},
        {"number's row id only", [](Kundenklasse& k) { k.Ansprechpartner[1]->Nummern[1]->ID = 99; },
         false},
        {"number's position", [](Kundenklasse& k) { k.Ansprechpartner[1]->Nummern[1]->Folge = 9; },
         true},
        {"last change", [](Kundenklasse& k) { k.Lastchange = Date(2000, 1, 1); }, false},
        {"changed flag", [](Kundenklasse& k) { k.SetGeaendert(true); }, false},
        {"contact's customer and position",
         [](Kundenklasse& k) {
             k.Ansprechpartner[1]->Kunde = "X";
             k.Ansprechpartner[1]->Folge = 5;
             k.Ansprechpartner[1]->SetGeaendert(true);
         },
         false},
    };
    for (const auto& fall : faelle) {
        // Loaded anew for each case, so that edits do not add up. The small letter also shows that
        // the customer number is found regardless of case.
        Kundenklasse kunde(QStringLiteral("k-1"));
        ASSERT_FALSE(kunde.Changed());
        fall.aendern(kunde);
        EXPECT_EQ(kunde.Changed(), fall.erwartet) << fall.was;
        // Stays false even in the cases that set the flag to true; Changed() is the call to rely
        // on.
        EXPECT_FALSE(kunde.Geaendert());
    }

    // A number changed and changed back counts as unchanged again.
    Kundenklasse kunde(QStringLiteral("K-1"));
    // A reference into the loaded record. The comparison is made against values kept at loading,
    // not by remembering that something was touched, so restoring the old text is enough.
    auto& nummer = *kunde.Ansprechpartner[1]->Nummern[0];
    nummer.Nummer = QStringLiteral("0123-56789");
    EXPECT_TRUE(kunde.Changed());
    nummer.Nummer = QStringLiteral("0761-3");
    EXPECT_FALSE(kunde.Changed());
}

TEST_F(KundenklasseTest, NumberTakenInOtherCaseThenCancelStoresNothing) {
    KundeAnlegen(QStringLiteral("AB-1"));
    // The whole content of the tables, to be compared after the save that was called off.
    const QStringList vorher = Bestand();

    Kundenklasse kunde;
    kunde.Firma = QStringLiteral("Neu GmbH");
    const bool geaendert = kunde.Changed();
    // The first answer matches the stored "AB-1" except for letter case and is refused, so the
    // prompt comes again; the second answer stands for cancelling.
    mDialoge->QueueInput(QStringLiteral("ab-1"));
    mDialoge->QueueInput(std::nullopt);
    EXPECT_FALSE(kunde.SaveToDatabase());

    const auto fragen = mDialoge->CallsOf(ScriptedDialogs::CallKind::InputText);
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0].Title, QStringLiteral("Kundenanlage"));
    EXPECT_EQ(fragen[0].Message, QStringLiteral("Geben Sie eine neue Kundennummer an:"));
    EXPECT_EQ(fragen[0].SuggestedName, QStringLiteral("1")) << "the next number of \"{n}\"";
    EXPECT_EQ(mDialoge->Messages(), QStringList{QStringLiteral("Diese Nummer existiert bereits!")});
    EXPECT_EQ(Bestand(), vorher);
    // An open transaction would hold up later saves and could still carry half the customer with
    // it.
    EXPECT_FALSE(Db().InTransaction());
    // The refused number does not stay in the record, so the next attempt asks again instead of
    // saving under it.
    EXPECT_TRUE(kunde.Nummer.isEmpty());
    EXPECT_EQ(kunde.Changed(), geaendert);

    // Asked again, a free number is taken and stored with the moment of saving.
    mDialoge->QueueInput(QStringLiteral("AB-2"));
    ASSERT_TRUE(kunde.SaveToDatabase());
    EXPECT_EQ(kunde.Nummer, QStringLiteral("AB-2"));
    EXPECT_FALSE(kunde.Changed());
    // Saving hands the chosen number on to the contact and gives the contact its key.
    EXPECT_EQ(kunde.Ansprechpartner.front()->Kunde, QStringLiteral("AB-2"));
    EXPECT_NE(kunde.Ansprechpartner.front()->ID, 0u);
    EXPECT_EQ(Zeilen(QStringLiteral("Select KnFirma, KnAnlagedatum, KnLastChange from Kunden "
                                    "where KnNummer='AB-2'")),
              QStringList{QStringLiteral("Neu GmbH|%1|%1").arg(kJetztText)});
}

TEST_F(KundenklasseTest, FailedSaveAtSecondContactLeavesEverythingAsItWas) {
    KundeAnlegen(QStringLiteral("K-7"));
    // Refuses the row at position 1, after the row at position 0 has been let through, so there is
    // something to take back. The abort undoes only the failing statement and leaves the
    // transaction open, so the record has to roll back by itself. A temporary trigger exists on
    // this connection alone.
    Ausfuehren(
        QStringLiteral("create temp trigger sperre before insert on Ansprechpartner "
                       "when new.APFolge = 1 begin select raise(abort, 'gesperrt'); end"));
    const QStringList vorher = Bestand();

    // A stored customer: nothing written, the edit kept.
    Kundenklasse kunde(QStringLiteral("K-7"));
    kunde.Firma = QStringLiteral("Anders KG");
    // The added contact has position 2. The save already fails at the stored contact before it,
    // because existing contacts are written again too.
    kunde.Ansprechpartner.push_back(Kontakt("Eva", "Zorn"));
    EXPECT_FALSE(kunde.SaveToDatabase());
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages().back().endsWith(
        QStringLiteral("Meldung der Datenbank: gesperrt (1811)")));
    EXPECT_TRUE(kunde.Changed());
    // No key may be left in a contact that has no row.
    EXPECT_EQ(kunde.Ansprechpartner.back()->ID, 0u);
    EXPECT_EQ(Bestand(), vorher);
    EXPECT_FALSE(Db().InTransaction());

    // A new customer: no number taken over, its contacts still without keys.
    Kundenklasse neu;
    // Position 1, so the trigger stops it. The contact in front was accepted before that, and what
    // it was given must be taken back: the checks below expect key 0 and no customer number.
    neu.Ansprechpartner.push_back(Kontakt("Ute", "Ernst"));
    mDialoge->QueueInput(QStringLiteral("K-8"));
    EXPECT_FALSE(neu.SaveToDatabase());
    // Counts both failures of this test, one message each.
    EXPECT_EQ(mDialoge->Messages().size(), 2);
    EXPECT_TRUE(neu.Nummer.isEmpty());
    EXPECT_EQ(neu.Ansprechpartner.front()->ID, 0u);
    EXPECT_EQ(neu.Ansprechpartner.front()->Kunde, QString());
    EXPECT_TRUE(neu.Changed());
    EXPECT_EQ(Bestand(), vorher);

    Ausfuehren(QStringLiteral("drop trigger sperre"));
    // The same object as in the failed attempt, with the edit still in it, so the user need not
    // type anything again.
    EXPECT_TRUE(kunde.SaveToDatabase()) << "the kept input saves once the cause is gone";
    EXPECT_FALSE(kunde.Changed());
    EXPECT_EQ(Kundenklasse(QStringLiteral("K-7")).Ansprechpartner.size(), 3u);
}

// A contact the user removed takes its numbers along: none is left under a
// key no contact has, whichever contacts a save drops or adds.
TEST_F(KundenklasseTest, RemovedContactsLeaveNoNumbersBehind) {
    KundeAnlegen(QStringLiteral("K-7"));
    KundeAnlegen(QStringLiteral("K-8"));
    // Counts numbers whose key belongs to no contact at all. The check after each save expects
    // none.
    const QString verwaist = QStringLiteral(
        "Select count(*) from Nummern where APID not in (Select APID from Ansprechpartner)");
    // Goes through the contacts, so numbers left under a removed contact are not counted here; the
    // query above finds those.
    const auto nummernVon = [this](const char* kunde) {
        return Db()
            .SelectValue(QStringLiteral("Select count(*) from Nummern where APID in (Select "
                                        "APID from Ansprechpartner where KnNummer=?)"),
                         {QLatin1String(kunde)})
            .toInt();
    };
    ASSERT_EQ(nummernVon("K-7"), 5);

    // The edits build on one another, starting with contacts that have 2 and 3 numbers. Removing
    // the second leaves 2, adding one with a single number makes 3, and removing the first leaves
    // 1.
    const std::function<void(Kundenklasse&)> aenderungen[] = {
        [](Kundenklasse& kunde) { kunde.Ansprechpartner.erase(kunde.Ansprechpartner.begin() + 1); },
        [](Kundenklasse& kunde) {
            auto neu = Kontakt("Eva", "Zorn");
            neu->Nummern = {Nummer("Telefon", "0761-9")};
            kunde.Ansprechpartner.push_back(neu);
        },
        [](Kundenklasse& kunde) { kunde.Ansprechpartner.erase(kunde.Ansprechpartner.begin()); },
    };
    for (const auto& aendern : aenderungen) {
        // Loaded again for each edit, so that it works on what the previous save stored.
        Kundenklasse kunde(QStringLiteral("K-7"));
        aendern(kunde);
        ASSERT_TRUE(kunde.SaveToDatabase());
        EXPECT_EQ(Db().SelectValue(verwaist).toInt(), 0);
    }
    EXPECT_EQ(nummernVon("K-7"), 1) << "the added contact's number alone is left";
    EXPECT_EQ(nummernVon("K-8"), 5) << "another customer's numbers stay";
}

TEST_F(KundenklasseTest, CopySavedUnderNewNumberLeavesTheSourceAlone) {
    KundeAnlegen(QStringLiteral("K-1"));
    const QStringList quelle =
        Zeilen(QStringLiteral("Select 'K', rowid, * from Kunden order by rowid")) +
        Zeilen(QStringLiteral("Select 'A', * from Ansprechpartner order by APID")) +
        Zeilen(QStringLiteral("Select 'N', rowid, * from Nummern order by rowid"));

    // With true as second argument the values of the stored customer are taken, but neither its
    // number nor the keys of its contacts, so that saving inserts rows instead of replacing those
    // of the source.
    Kundenklasse kopie(QStringLiteral("K-1"), true);
    EXPECT_TRUE(kopie.Nummer.isEmpty());
    EXPECT_EQ(kopie.Firma, QStringLiteral("Druck KG"));
    EXPECT_EQ(kopie.BankKonto, QStringLiteral("12345"));
    ASSERT_EQ(kopie.Ansprechpartner.size(), 2u);
    for (const auto& kontakt : kopie.Ansprechpartner) EXPECT_EQ(kontakt->ID, 0u);
    EXPECT_EQ(kopie.Ansprechpartner[1]->Nummern.size(), 3u);
    EXPECT_TRUE(kopie.Changed());

    // Edits in the copy's contacts and numbers; if the copy wrote to the source's rows, they would
    // appear there.
    kopie.Ansprechpartner[1]->Zuname = QStringLiteral("Kopiert");
    kopie.Ansprechpartner[1]->Nummern[0]->Nummer = QStringLiteral("0999");
    mDialoge->QueueInput(QStringLiteral("K-2"));
    ASSERT_TRUE(kopie.SaveToDatabase());
    EXPECT_FALSE(kopie.Changed());

    // The same rows as recorded before, now limited to the source, since the copy has added its
    // own. The row ids are included, so the source's rows may not even have been written again.
    EXPECT_EQ(Zeilen(QStringLiteral("Select 'K', rowid, * from Kunden where KnNummer='K-1'")) +
                  Zeilen(QStringLiteral("Select 'A', * from Ansprechpartner where "
                                        "KnNummer='K-1' order by APID")) +
                  Zeilen(QStringLiteral("Select 'N', rowid, * from Nummern where APID in "
                                        "(Select APID from Ansprechpartner where "
                                        "KnNummer='K-1') order by rowid")),
              quelle);
    // The source took the keys 1 and 2, so the copies get 3 and 4. The first contact has no last
    // name, which shows as an empty text after the bar and not as NULL.
    EXPECT_EQ(Zeilen(QStringLiteral("Select APID, APZuname from Ansprechpartner where "
                                    "KnNummer='K-2' order by APFolge")),
              (QStringList{"3|", "4|Kopiert"}));
    EXPECT_EQ(Zeilen(QStringLiteral("Select NrNummer from Nummern where APID=4 order by NrFolge")),
              (QStringList{"0999", "pl@example.org", "0170-4"}));
    EXPECT_EQ(Zeilen(QStringLiteral("Select KnAnlagedatum from Kunden where KnNummer='K-2'")),
              QStringList{kJetztText});
}

TEST_F(KundenklasseTest, WildcardsInNumbersTouchNoOtherCustomer) {
    // In a pattern comparison "1%" would also match "10" and "1x", and "1_" would match every
    // two-character number that starts with 1. The last number is a 1 followed by one backslash,
    // doubled only for the C++ text.
    for (const char* nummer : {"10", "1x", "1%", "1_", "1\\"})
        KundeAnlegen(QString::fromLatin1(nummer), QStringLiteral("Firma ") + QLatin1String(nummer));
    KundeAnlegen(QStringLiteral("AB"), QStringLiteral("Groß"));

    // The rows of every customer but the three, found by exact comparison.
    const auto fremde = [this] {
        const QString andere = QStringLiteral(" where KnNummer not in ('1%', '1_', '1\\')");
        return Zeilen(QStringLiteral("Select 'K', rowid, * from Kunden") + andere +
                      QStringLiteral(" order by rowid")) +
               Zeilen(QStringLiteral("Select 'A', * from Ansprechpartner") + andere +
                      QStringLiteral(" order by APID")) +
               Zeilen(QStringLiteral("Select 'N', rowid, * from Nummern where APID in (Select "
                                     "APID from Ansprechpartner") +
                      andere + QStringLiteral(") order by rowid"));
    };
    const QStringList vorher = fremde();
    // The three customers not edited, "10", "1x" and "AB", have 1 row, 2 contacts and 5 numbers
    // each, 24 rows together. Checked first, so that the comparison at the end cannot succeed with
    // two empty lists.
    ASSERT_EQ(vorher.size(), 3 * (1 + 2 + 5));

    for (const char* nummer : {"1%", "1_", "1\\"}) {
        SCOPED_TRACE(nummer);
        Kundenklasse kunde{QString::fromLatin1(nummer)};
        EXPECT_EQ(kunde.Firma, QStringLiteral("Firma ") + QLatin1String(nummer));
        ASSERT_EQ(kunde.Ansprechpartner.size(), 2u);
        EXPECT_EQ(kunde.Ansprechpartner[1]->Nummern.size(), 3u);
        kunde.Firma += QStringLiteral(" neu");
        // A contact is removed as well, so that the save has rows to delete; a deletion that
        // matched too much would show in the other customers.
        kunde.Ansprechpartner.pop_back();
        ASSERT_TRUE(kunde.SaveToDatabase());
        EXPECT_EQ(Kundenklasse(QString::fromLatin1(nummer)).Ansprechpartner.size(), 1u);
    }
    EXPECT_EQ(fremde(), vorher);
    // Five customers with numbers starting with 1, and "AB": the saves have replaced rows and
    // added none.
    EXPECT_EQ(Zeilen(QStringLiteral("Select count(*) from Kunden")), QStringList{"6"});

    // The letter case of the number does not matter.
    EXPECT_EQ(Kundenklasse(QStringLiteral("ab")).Firma, QStringLiteral("Groß"));
}

TEST_F(KundenklasseTest, NewContactBeforeTheOneWithTheHighestKeyIsStored) {
    KundeAnlegen(QStringLiteral("K-1"));
    Kundenklasse kunde(QStringLiteral("K-1"));
    // The second contact was stored last and so has the highest key in the table.
    const quint64 hoechster = kunde.Ansprechpartner[1]->ID;
    // The new contact comes before that one in the list. If its key were taken as one above the
    // contact written just before it, it would get the key that the following contact still has,
    // and the save would fail or mix the two up.
    kunde.Ansprechpartner.insert(kunde.Ansprechpartner.begin() + 1, Kontakt("", "Neu"));
    ASSERT_TRUE(kunde.SaveToDatabase());
    EXPECT_EQ(kunde.Ansprechpartner[2]->ID, hoechster);
    EXPECT_GT(kunde.Ansprechpartner[1]->ID, hoechster);
    EXPECT_EQ(Zeilen(QStringLiteral("Select APZuname from Ansprechpartner order by APFolge")),
              (QStringList{"", "Neu", "Lindner"}));
}

TEST_F(KundenklasseTest, NumberOfItsOwn) {
    // XML form, and what Changed sees of it.
    Rufnummernklasse nummer(QStringLiteral("Telefon"), 42);
    EXPECT_FALSE(nummer.Changed());
    // Position and contact's key are written even when 0, the empty number text is left out, and
    // the row key does not appear.
    EXPECT_EQ(nummer.XML().ToString(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                             "<Rufnummernklasse Folge=\"0\" MyAPID=\"42\">"
                             "<Nummerntyp>Telefon</Nummerntyp></Rufnummernklasse>"));
    // A negative position and markup characters have to survive the way through the document.
    nummer.Folge = -3;
    nummer.Nummer = QStringLiteral("0761 <1>");
    const XmlDocument dokument = nummer.XML();
    EXPECT_EQ(dokument.Encoding(), QStringLiteral("UTF-8"));

    Rufnummernklasse gelesen(QStringLiteral(""), 0);
    // Set to show that reading clears it: a number read from XML belongs to no row yet, and
    // keeping the old key would make a save overwrite that row.
    gelesen.ID = 5;
    gelesen.ReadXML(dokument.DocumentElement());
    EXPECT_EQ(gelesen.ID, 0u);
    EXPECT_EQ(gelesen.Folge, -3);
    EXPECT_EQ(gelesen.MyAPID, 42u);
    EXPECT_EQ(gelesen.Nummer, QStringLiteral("0761 <1>"));
    EXPECT_EQ(gelesen.Typ, QStringLiteral("Telefon"));

    // Neither attribute is present, names are in mixed case and one element is unknown; position
    // and key stay at 0 and reading goes on past the unknown name.
    const XmlDocument ohneWerte(QStringLiteral(
        "<rufnummernKLASSE><NUMMER>1</NUMMER><x/><Nummer>2</Nummer></rufnummernKLASSE>"));
    Rufnummernklasse leer(ohneWerte.DocumentElement());
    EXPECT_EQ(leer.Folge, 0);
    EXPECT_EQ(leer.MyAPID, 0u);
    EXPECT_EQ(leer.Nummer, QStringLiteral("2")) << "the later element wins";
    EXPECT_TRUE(leer.Typ.isEmpty());
    EXPECT_FALSE(leer.Changed());
    leer.ID = 5;
    // Even an empty element resets the row key, while the other values stay as they were.
    leer.ReadXML(XmlElement());
    EXPECT_EQ(leer.ID, 0u);
    EXPECT_EQ(leer.Nummer, QStringLiteral("2"));

    // Saved on its own: an insert, then an update of the same row.
    Rufnummernklasse gespeichert(QStringLiteral("Email"), 9);
    gespeichert.Nummer = QStringLiteral("a@b.de");
    ASSERT_TRUE(gespeichert.SaveToDatabase());
    EXPECT_NE(gespeichert.ID, 0u);
    gespeichert.Nummer = QStringLiteral("c@d.de");
    EXPECT_TRUE(gespeichert.Changed());
    ASSERT_TRUE(gespeichert.SaveToDatabase());
    EXPECT_FALSE(gespeichert.Changed());
    // One row with the second text: the second save found the row by the key from the first and
    // updated it.
    EXPECT_EQ(Zeilen(QStringLiteral("Select rowid, NrNummer, NrArt, NrFolge, APID from Nummern")),
              QStringList{QStringLiteral("%1|c@d.de|Email|0|9").arg(gespeichert.ID)});
}

TEST_F(KundenklasseTest, ContactByKeyAndSavedOnItsOwn) {
    // APMain is filled although the record does not carry that column; the check after the save
    // depends on it.
    Ausfuehren(
        QStringLiteral("Insert into Ansprechpartner (APID, APZuname, KnNummer, APFolge, "
                       "APMain) values (41, 'Alt', 'K', 0, 1)"));
    // Inserted in reverse, so that the expected order must come from the position and not from the
    // order of the rows.
    Ausfuehren(
        QStringLiteral("Insert into Nummern (NrNummer, NrFolge, APID, NrArt) values "
                       "('2', 2, 41, 'Fax'), ('1', 1, 41, 'Telefon')"));

    Ansprechpartnerklasse geladen(quint64(41));
    EXPECT_EQ(geladen.Zuname, QStringLiteral("Alt"));
    ASSERT_EQ(geladen.Nummern.size(), 2u);
    EXPECT_EQ(geladen.Nummern[0]->Nummer, QStringLiteral("1"));
    // A contact loaded by its key alone has no values to compare with and counts as changed until
    // SetOldValues is called, unlike the contacts that come with a loaded customer.
    EXPECT_TRUE(geladen.Changed()) << "the copies are not taken";
    // A key without a row leaves the contact with key 0, not with the key asked for.
    EXPECT_EQ(Ansprechpartnerklasse(quint64(99)).ID, 0u);
    EXPECT_TRUE(Ansprechpartnerklasse(quint64(0)).Nummern.empty());

    // Saved alone, the contact replaces its own row and its numbers.
    geladen.SetOldValues();
    geladen.Vorname = QStringLiteral("Neu");
    // Drops the number at position 2, so that the save has to delete a row as well.
    geladen.Nummern.pop_back();
    ASSERT_TRUE(geladen.SaveToDatabase());
    EXPECT_FALSE(geladen.Changed());
    // The key is kept, but the row is replaced whole, so the column the record does not know falls
    // back to NULL.
    EXPECT_EQ(Zeilen(QStringLiteral("Select APID, APVorname, APMain from Ansprechpartner")),
              QStringList{"41|Neu|<NULL>"});
    EXPECT_EQ(Zeilen(QStringLiteral("Select NrNummer, NrFolge from Nummern")), QStringList{"1|1"});

    // Stored although the tables hold no customer "K". The highest key is 41, so it gets 42.
    Ansprechpartnerklasse neu{QStringLiteral("K")};
    ASSERT_TRUE(neu.SaveToDatabase());
    EXPECT_EQ(neu.ID, 42u) << "one above the highest stored key";
}

}  // namespace
}  // namespace merix
