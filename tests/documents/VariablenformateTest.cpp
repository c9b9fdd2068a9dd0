/*
 * Runs values through the formatter and compares the text with a fixed expectation, in German
 * notation and at the clock time the fixture sets. Dates, numbers and plain values take the path a
 * record takes: the code is looked up in the catalogue tables, and its kind and format decide the
 * text. One test calls the date patterns directly, without a catalogue. Where a test needs extra
 * codes, it stores a catalogue before its first formatting call, because the tables are built on
 * first use and then kept.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "documents/VariablenTestumgebung.h"
#include "documents/Variablenersetzung.h"
#include "documents/Variablenformate.h"

namespace merix {
namespace {

using Merixmodul::DatumFormatieren;
using Merixmodul::VariablenEinsetzen;
using Merixmodul::VariablenwertFormatieren;
using FormateTest = test::VariablenTest;

// Date is no type QVariant knows by itself, so it has to be wrapped with fromValue; the formatter
// then gets a real date and not a text.
QVariant Datum(const Date& datum) {
    return QVariant::fromValue(datum);
}

// The worked examples, through the catalogue as the records use it: the
// built-in codes, and a few more whose formats the built-in catalogue lacks.
TEST_F(FormateTest, BeispieleDerFormateUndDerErsetzung) {
    // Must come before the first formatting call: that call builds the tables, and a catalogue
    // stored later would not be seen until the cache is cleared.
    KatalogSpeichern(KatalogMit(R"(
        <Variable Kennung="tw1" Sorte="Date" Format="W, T. MMMM J"/>
        <Variable Kennung="tw2" Sorte="Date" Format="WW T.M.JJ"/>
        <Variable Kennung="tjj" Sorte="Date" Format="JJ"/>
        <Variable Kennung="tpl" Sorte="Zahl" Format="+###,###,##0.00\ \€"/>
        <Variable Kennung="tnl" Sorte="Zahl" Format="0000000"/>)"));
    // The current time comes from the fixture's clock, so this is 5 March 2022, 9:07:03, on any
    // day the test runs.
    const QVariant jetzt = Datum(Date());
    Dictionary<QVariant> rechnung;
    // The dictionary holds the date as the text "03.10.2022", so a due date has to be read back
    // from text: 7 days on gives 10.10.2022, and 30 days on passes the 31st of October and gives
    // 02.11.2022.
    rechnung.SetValue("rdt", VariablenwertFormatieren(Datum(Date(2022, 10, 3)), "rdt"));
    rechnung.SetValue("otl", "Flyer");

    struct Fall {
        const char* was;
        std::function<QString()> ist;
        QString soll;
    };
    // The lambdas run later, in the loop, and refer to jetzt and rechnung by reference; both must
    // outlive the table.
    const Fall faelle[] = {
        {"TT.MM.J", [&] { return VariablenwertFormatieren(jetzt, "ddt"); }, "05.03.2022"},
        {"TT.MM.J - hh:mm", [&] { return VariablenwertFormatieren(jetzt, "kad"); },
         "05.03.2022 - 09:07"},
        {"W, T. MMMM J", [&] { return VariablenwertFormatieren(jetzt, "tw1"); },
         "Samstag, 5. März 2022"},
        {"WW T.M.JJ", [&] { return VariablenwertFormatieren(jetzt, "tw2"); }, "Sa 5.3.22"},
        {"JJ 2005", [&] { return VariablenwertFormatieren(Datum(Date(2005, 1, 1)), "tjj"); }, "5"},
        {"Betrag", [&] { return VariablenwertFormatieren(3580.23, "ovl"); }, "3.580,23 €"},
        {"negativer Betrag", [&] { return VariablenwertFormatieren(-3580.23, "rns"); },
         "-3.580,23 €"},
        {"Vorzeichen", [&] { return VariablenwertFormatieren(123, "tpl"); }, "+123,00 €"},
        {"Nullen", [&] { return VariablenwertFormatieren(123, "tnl"); }, "0000123"},
        {"Prozent", [&] { return VariablenwertFormatieren(7.5, "krb"); }, "7,5 %"},
        {"<Q07>", [&] { return VariablenEinsetzen("<Q07>", &rechnung); }, "10.10.2022"},
        {"<Q30>", [&] { return VariablenEinsetzen("<Q30>", &rechnung); }, "02.11.2022"},
        {"<<>otl>", [&] { return VariablenEinsetzen("<<>otl>", &rechnung); }, "<otl>"},
        {"unbekannt", [&] { return VariablenEinsetzen("Preis: <xyz>!", &rechnung); }, "Preis: !"},
        {"Punkte", [] { return QString::number(Merixmodul::PunktZuMillimeter(100)); }, "35.28"},
    };
    for (const Fall& fall : faelle) EXPECT_EQ(fall.ist(), fall.soll) << fall.was;
}

TEST_F(FormateTest, Datumsmuster) {
    struct Fall {
        Date datum;
        const char* muster;
        const char* soll;
    };
    const Date samstag(2022, 3, 5, 9, 7, 3);
    // Tokens are case-sensitive and need no word boundary. In "Datum" the final "m" is the minute,
    // giving "Datu7"; in "h Uhr" the inner "h" is the hour again, giving "9 U9r". "MMMMM" splits
    // into "MMMM" and "M", so "März" and "3". "JJ" drops a leading zero: 2005 gives "5".
    const Fall faelle[] = {
        {Date(2005, 5, 1), "J JJ MMM", "2005 5 Mai"},
        {Date(2022, 12, 31), "MMM T", "Dez 31"},
        {samstag, "MMM", "Mär"},
        {Date(2022, 3, 6), "WW W", "So Sonntag"},
        {Date(2022, 3, 7), "WW W", "Mo Montag"},
        {Date(2022, 1, 1), "hh:mm:ss h:m:s", "00:00:00 0:0:0"},
        {samstag, "Zeit", "Zeit"},
        // Every token letter counts wherever it stands.
        {samstag, "Datum", "Datu7"},
        {samstag, "t j w H S", "t j w H S"},
        // The longest token wins, the rest starts a token of its own.
        {samstag, "MMMMM sss", "März3 033"},
        {samstag, "T. MMMM J, h Uhr", "5. März 2022, 9 U9r"},
        // Inserted values are not read again: "März" holds an "M".
        {samstag, "MMMM", "März"},
        {samstag, "", ""},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(DatumFormatieren(fall.datum, fall.muster), fall.soll) << fall.muster;
}

TEST_F(FormateTest, WerteNachSorte) {
    // Each added code has one peculiarity: an empty date pattern, kinds in other capitals, a
    // number without a format, and a kind that is misspelt.
    KatalogSpeichern(KatalogMit(R"(
        <Variable Kennung="tle" Sorte="Date" Format=""/>
        <Variable Kennung="tgr" Sorte="ZAHL" Format="0.0"/>
        <Variable Kennung="tdg" Sorte="date" Format="T.M.J"/>
        <Variable Kennung="tzf" Sorte="Zahl"/>
        <Variable Kennung="tfa" Sorte="Zahll" Format="0"/>)"));
    const Date tag(2022, 3, 5, 9, 7, 3);
    struct Fall {
        QVariant wert;
        const char* kennung;
        QString soll;
    };
    // A text is not taken for a date, so "03.10.2022" under "rdt" gives nothing, while the text
    // "3580,23" does count as a number. 1.25 lies exactly between two results and is rounded up to
    // "1,3". A number without a format keeps its plain form with a point, and the unknown kind of
    // "tfa" gives an empty text instead of the bare value.
    const Fall faelle[] = {
        // Outside the catalogue and for text variables: the plain text.
        {3580.23, "xyz", "3580.23"},
        {qint64(42), "xyz", "42"},
        {Datum(tag), "xyz", "05.03.22"},
        {"<b>fett</b>", "otl", "<b>fett</b>"},
        {QVariant(), "otl", ""},
        // A date variable without a date, or with an empty pattern.
        {QVariant(), "rdt", ""},
        {QVariant::fromValue(DateOrNone()), "rdt", ""},
        {"03.10.2022", "rdt", ""},
        {Datum(tag), "tle", ""},
        {QVariant::fromValue(DateOrNone(tag)), "rdt", "05.03.2022"},
        {QDateTime(QDate(2022, 3, 5), QTime(9, 7)), "kad", "05.03.2022 - 09:07"},
        {Datum(tag), "tdg", "5.3.2022"},
        // Numbers: regional text is read as a number, kinds in any capitals.
        {"3580,23", "ovl", "3.580,23 €"},
        {1.25, "tgr", "1,3"},
        {-0.04, "ovl", "-0,04 €"},
        {1234.5, "tzf", "1234.5"},
        {1, "tfa", ""},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(VariablenwertFormatieren(fall.wert, fall.kennung), fall.soll)
            << fall.kennung << " " << fall.wert.toString().toStdString();
}

}  // namespace
}  // namespace merix
