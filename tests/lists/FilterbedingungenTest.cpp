/*
 * Exercises the code that turns filter settings into SQL fragments with bound values. A filter
 * starts either as the state of one filter row, passed to CalculateFilter, or as stored XML,
 * passed to GetFilterKlammer. Both give a Listenfilter, whose Bedingung holds placeholders and
 * whose Werte holds the matching values in the same order. The first fixture compares these texts
 * and values and checks how a row is written to XML and read back. The second fixture derives from
 * it and runs the filters against a database, to see which rows they select and which filters are
 * refused. Both rely on a process-wide clock that SetUp fixes and TearDown releases.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <utility>

#include "lists/Filterbedingungen.h"
#include "lists/Listenkonfiguration.h"
#include "lists/Listenzeilenquelle.h"
#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using namespace Filterbedingungen;

// Each entry has four parts split by "|": field name, table, type and title. The first two appear
// in conditions as "Kunden.KnOrt", the type selects the kind of condition, and the title is what
// messages show the user.
Dictionary<Listenspaltenklasse> Felder() {
    Dictionary<Listenspaltenklasse> felder;
    for (const char* eintrag :
         {"KnOrt|Kunden|String|Ort", "RngBrutto|Rechnungen|Double|Brutto",
          "RngDatum|Rechnungen|Datetime|Datum", "RngFaellig|Rechnungen|date|Fällig",
          "RngBezahlt|Rechnungen|Boolean|Bezahlt", "NrArt|Nummern|Enum|Art",
          "RngWert|Rechnungen|Currency|Wert"}) {
        // The titles and type names go through fromUtf8 because "Fällig" is not plain ASCII. The
        // entries also differ in the case of the type name on purpose: "date" is lower case while
        // "Datetime" is not.
        Listenspaltenklasse spalte{QString::fromUtf8(eintrag)};
        felder.SetValue(spalte.Feldname, spalte);
    }
    return felder;
}

// Today is fixed for every case that counts from it.
class FilterbedingungenTest : public ::testing::Test {
  protected:
    // Relative date parts such as "+0" count from this day, so the expected values below hold only
    // for 17 May 2024 unless a case calls Heute again.
    void SetUp() override { Heute(2024, 5, 17); }
    // The clock is static and outlives the fixture, so an empty function is set here; otherwise
    // later tests in the same process would keep running on the fixed day.
    void TearDown() override { Date::SetClock({}); }
    static void Heute(int jahr, int monat, int tag) {
        // The parts are captured by value because the clock is called long after Heute has
        // returned; references to its parameters would dangle.
        Date::SetClock([=] { return QDateTime(QDate(jahr, monat, tag), QTime(10, 30)); });
    }
    const Dictionary<Listenspaltenklasse> mFelder = Felder();

    // Starts a row with a direct condition (type 1) on one column. Operators and values keep their
    // defaults, and the cases rely on that: a text column then means "contains" with an empty
    // search word, and a date column has all three parts empty.
    Filterzeilenzustand Direkt(const char* feld) const {
        Filterzeilenzustand z;
        z.Filterungstyp = 1;
        z.Filterfeld = mFelder.Lookup(QString::fromUtf8(feld));
        return z;
    }
    // The parsed document is a temporary that lives until the end of the return statement, long
    // enough for the filter to be computed from its root element.
    Listenfilter Klammer(const QString& xml) const {
        return GetFilterKlammer(XmlDocument(xml).DocumentElement(), mFelder);
    }
};

// Compares fragment and values separately. What the user typed must show up only among the values,
// while the fragment holds column names, operators and placeholders.
TEST_F(FilterbedingungenTest, DirectConditionsAreFragmentsWithBoundValues) {
    struct Fall {
        const char* name;
        Filterzeilenzustand zustand;
        QString bedingung;
        SqlWerte werte;
    };
    // Takes the row by value, lets the lambda change that copy and returns it, so a case can be
    // written as a single expression inside the table.
    auto mit = [](Filterzeilenzustand z, auto&& aendern) {
        aendern(z);
        return z;
    };
    // An empty expected condition means that the row does not filter at all; its value list must
    // then be empty too, or placeholders and values would no longer match in number.
    const Fall faelle[] = {
        {"beginnt mit",
         mit(Direkt("KnOrt"),
             [](auto& z) {
                 z.StringOperator = 1;
                 z.Stringkonstante = "Berg";
             }),
         "Kunden.KnOrt LIKE ? || '%'",
         {"Berg"}},
        {"enthält, leer", Direkt("KnOrt"), "Kunden.KnOrt LIKE '%' || ? || '%'", {""}},
        {"ist genau, nicht",
         mit(Direkt("KnOrt"),
             [](auto& z) {
                 z.StringOperator = 3;
                 z.Nicht = true;
                 // The apostrophe arrives unchanged among the values; as a bound value it needs no
                 // doubling.
                 z.Stringkonstante = "l'art";
             }),
         "not (Kunden.KnOrt LIKE ?)",
         {"l'art"}},
        {"endet mit",
         mit(Direkt("KnOrt"), [](auto& z) { z.StringOperator = 2; }),
         "Kunden.KnOrt LIKE '%' || ?",
         {""}},
        {"kein Operator gewählt",
         mit(Direkt("KnOrt"),
             [](auto& z) {
                 // With no operator chosen there is nothing to negate, so Nicht must not produce a
                 // lone "not ()" either.
                 z.StringOperator = -1;
                 z.Nicht = true;
             }),
         "",
         {}},
        {"≥ 100",
         mit(Direkt("RngBrutto"),
             [](auto& z) {
                 z.ZahlOperator = 3;
                 // Whole numbers are expected as qint64 and fractions as double: "100" gives
                 // qint64(100), while "-2.5" and "12,5" give the doubles -2.5 and 12.5.
                 z.Zahlenwert = "100";
             }),
         "Rechnungen.RngBrutto>=?",
         {qint64(100)}},
        {"≠ -2.5",
         mit(Direkt("RngBrutto"),
             [](auto& z) {
                 // Unequal is written as a negated equality, "not (column=?)", rather than with an
                 // operator of its own.
                 z.ZahlOperator = 5;
                 z.Zahlenwert = "-2.5";
             }),
         "not (Rechnungen.RngBrutto=?)",
         {-2.5}},
        {"12,5 wie die Liste",
         mit(Direkt("RngBrutto"), [](auto& z) { z.Zahlenwert = "12,5"; }),
         "Rechnungen.RngBrutto=?",
         {12.5}},
        {"5. ist keine Zahl",
         mit(Direkt("RngBrutto"), [](auto& z) { z.Zahlenwert = "5."; }),
         "",
         {}},
        {"1 or 1=1 ist keine Zahl",
         mit(Direkt("RngBrutto"), [](auto& z) { z.Zahlenwert = "1 or 1=1"; }),
         "",
         {}},
        {"heute",
         mit(Direkt("RngDatum"), [](auto& z) { z.Tag = z.Monat = z.Jahr = "+0"; }),
         "Rechnungen.RngDatum Like ?",
         {"2024-05-17%"}},
        {"alles leer", Direkt("RngDatum"), "Rechnungen.RngDatum Like ?", {"____-__-__%"}},
        {"Jahr 21, Tag 0",
         mit(Direkt("RngDatum"),
             [](auto& z) {
                 // A two-digit year is completed, 21 to 2021. Day "0" counts as not given, so its
                 // place keeps the wildcards "__", and the closing "%" covers a time of day after
                 // the date.
                 z.Jahr = "21";
                 z.Tag = "0";
             }),
         "Rechnungen.RngDatum Like ?",
         {"2021-__-__%"}},
        {"Tag 5",
         mit(Direkt("RngDatum"), [](auto& z) { z.Tag = "5"; }),
         "Rechnungen.RngDatum Like ?",
         {"____-__-05%"}},
        {"vor März 2023",
         mit(Direkt("RngDatum"),
             [](auto& z) {
                 // For operator 2, parts left out take their highest value: March 2023 without a
                 // day becomes the 31st, and a Datetime column adds 23:59:59.
                 z.DatumsOperator = 2;
                 z.Jahr = "2023";
                 z.Monat = "3";
             }),
         "Rechnungen.RngDatum<?",
         {"2023-03-31 23:59:59"}},
        {"nach 2023 auf Date",
         mit(Direkt("RngFaellig"),
             [](auto& z) {
                 // For operator 1, parts left out take their lowest value, so 2023 becomes 1
                 // January. The column is of type date, so the bound carries no time.
                 z.DatumsOperator = 1;
                 z.Jahr = "2023";
             }),
         "Rechnungen.RngFaellig>?",
         {"2023-01-01"}},
        {"nach ohne Jahr",
         mit(Direkt("RngDatum"),
             [](auto& z) {
                 // A comparison needs a year to form a bound. A day alone is enough for the Like
                 // pattern of operator 0 but gives no condition here.
                 z.DatumsOperator = 1;
                 z.Tag = "3";
             }),
         "",
         {}},
        {"Monat -5 über den Jahreswechsel",
         mit(Direkt("RngDatum"),
             [](auto& z) {
                 // Month and year are worked out separately. Five months back from May is
                 // December, and the year is 2024 plus 1; the step across the turn of the year is
                 // not carried over, so the result is 2025-12 and not 2024-12.
                 z.Monat = "-5";
                 z.Jahr = "+1";
             }),
         "Rechnungen.RngDatum Like ?",
         {"2025-12-__%"}},
        {"ist wahr",
         Direkt("RngBezahlt"),
         "(Rechnungen.RngBezahlt='true' or Rechnungen.RngBezahlt=1)",
         {}},
        {"ist falsch",
         mit(Direkt("RngBezahlt"), [](auto& z) { z.BooleanOperator = 1; }),
         "(Rechnungen.RngBezahlt='false' or Rechnungen.RngBezahlt=0)",
         {}},
        {"Enum ist nicht",
         mit(Direkt("NrArt"),
             [](auto& z) {
                 // Operator 1 negates the enum comparison, again by wrapping it in "not (...)".
                 z.EnumOperator = 1;
                 z.Enumwert = "Fax";
             }),
         "not (Nummern.NrArt like ?)",
         {"Fax"}},
        {"Currency filtert nicht", Direkt("RngWert"), "", {}},
        {"Typ 7 filtert nicht", mit(Direkt("KnOrt"), [](auto& z) { z.Filterungstyp = 7; }), "", {}},
    };
    for (const Fall& fall : faelle) {
        const Listenfilter filter = CalculateFilter(fall.zustand, mFelder);
        EXPECT_EQ(filter.Bedingung, fall.bedingung) << fall.name;
        EXPECT_EQ(filter.Werte, fall.werte) << fall.name;
    }

    // Day -1 on the first of a month is the previous month's last day, while
    // month +0 stays the current month: the parts never combine into
    // yesterday.
    Heute(2024, 3, 1);
    Filterzeilenzustand gestern = Direkt("RngDatum");
    gestern.Tag = "-1";
    gestern.Monat = gestern.Jahr = "+0";
    // 2024 is a leap year, so the day before 1 March is the 29th. Joined with the current month 03
    // this gives 2024-03-29.
    EXPECT_EQ(CalculateFilter(gestern, mFelder).Werte, SqlWerte({"2024-03-29%"}));
}

// Checks the bracketing as exact text. Links are applied in document order, without giving "and"
// precedence over "or", so the brackets decide which rows a stored filter shows.
TEST_F(FilterbedingungenTest, StoredFiltersComposeLeftToRightAndDropEmptyParts) {
    const QString a =
        "<Feldfilter Feldname=\"KnOrt\" Operator=\"1\" Negation=\"false\">"
        "<Suchwort>Berg</Suchwort></Feldfilter>";
    const QString b =
        "<Feldfilter Feldname=\"RngBrutto\" Operator=\"3\"><Suchwort>100</Suchwort>"
        "</Feldfilter>";
    const QString c = "<Feldfilter Feldname=\"RngBezahlt\" Operator=\"0\"/>";
    // No column of this name is in the dictionary, so the part yields an empty condition, as
    // happens when a stored filter refers to a column the list does not have.
    const QString leer = "<Feldfilter Feldname=\"Verschwunden\" Operator=\"0\"/>";
    const QString ka = "Kunden.KnOrt LIKE ? || '%'";
    const QString kb = "Rechnungen.RngBrutto>=?";
    const QString kc = "(Rechnungen.RngBezahlt='true' or Rechnungen.RngBezahlt=1)";
    struct Fall {
        QString xml;
        QString bedingung;
        SqlWerte werte;
    };
    // The first part stands in brackets once something is linked to it, and each link wraps the
    // result so far: (ka), then ((ka) and (kb)), then (((ka) and (kb)) or (kc)). A nested filter
    // is one part and gets a bracket pair of its own, hence four opening brackets in its case. A
    // single remaining part stays without extra brackets. Names of elements and attributes match
    // in any case, an unknown link such as "nicht" is skipped with its part, and of a repeated
    // Jahreswert the last one counts.
    const Fall faelle[] = {
        {"<CompFilter Titel=\"T\">" + a + "</CompFilter>", ka, {"Berg"}},
        {"<CompFilter>" + a + "<und>" + b + "</und><oder>" + c + "</oder></CompFilter>",
         "(((" + ka + ") and (" + kb + ")) or (" + kc + "))",
         {"Berg", qint64(100)}},
        {"<COMPFILTER>" + a + "<ODER>" + b + "</ODER><Und>" + c + "</Und></COMPFILTER>",
         "(((" + ka + ") or (" + kb + ")) and (" + kc + "))",
         {"Berg", qint64(100)}},
        {"<CompFilter>" + a + "<nicht>" + b + "</nicht><oder>" + c + "</oder></CompFilter>",
         "((" + ka + ") or (" + kc + "))",
         {"Berg"}},
        // An empty part goes with its link; the rest still filters.
        {"<CompFilter>" + a + "<und>" + leer + "</und><oder>" + c + "</oder></CompFilter>",
         "((" + ka + ") or (" + kc + "))",
         {"Berg"}},
        {"<CompFilter>" + leer + "<und>" + b + "</und></CompFilter>", kb, {qint64(100)}},
        {"<CompFilter>" + leer + "<und>" + leer + "</und></CompFilter>", "", {}},
        {"<CompFilter><CompFilter>" + a + "<und>" + b + "</und></CompFilter><oder>" + c +
             "</oder></CompFilter>",
         "((((" + ka + ") and (" + kb + "))) or (" + kc + "))",
         {"Berg", qint64(100)}},
        {"<feldfilter FELDNAME=\"knort\" operator=\"3\" Negation=\"TRUE\"><x>l'art</x>"
         "</feldfilter>",
         "not (Kunden.KnOrt LIKE ?)",
         {"l'art"}},
        {"<Feldfilter Feldname=\"KnOrt\" Negation=\"true\"/>", "", {}},
        {"<Feldfilter Feldname=\"KnOrt\" Operator=\"1.9\"/>", "", {}},
        {"<Feldfilter Feldname=\"RngBezahlt\" Operator=\"-1\"/>", "", {}},
        {"<Feldfilter Feldname=\"RngBrutto\" Operator=\"0\"/>", "", {}},
        {"<Feldfilter Feldname=\"RngDatum\" Operator=\"2\"><Jahreswert>2023</Jahreswert>"
         "<Tagwert>9</Tagwert><Jahreswert>2022</Jahreswert></Feldfilter>",
         "Rechnungen.RngDatum<?",
         {"2022-12-09 23:59:59"}},
        {"<Anderes Feldname=\"KnOrt\" Operator=\"0\"/>", "", {}},
    };
    for (const Fall& fall : faelle) {
        const Listenfilter filter = Klammer(fall.xml);
        EXPECT_EQ(filter.Bedingung, fall.bedingung) << qPrintable(fall.xml);
        EXPECT_EQ(filter.Werte, fall.werte) << qPrintable(fall.xml);
    }
    // A null node, as from a document without a root, must give an empty filter rather than fail.
    EXPECT_TRUE(GetFilterKlammer(XmlNode(), mFelder).Bedingung.isEmpty());

    // A row holding a combined filter computes it the same way.
    Filterzeilenzustand zustand;
    zustand.Filterungstyp = 2;
    // Takes the second entry of the table by index, the one with both "und" and "oder"; inserting
    // entries before it changes what is checked here.
    zustand.Filterbeschreibung = XmlDocument(faelle[1].xml);
    EXPECT_EQ(CalculateFilter(zustand, mFelder).Bedingung, faelle[1].bedingung);
}

// "Bruttobetrag > 1.000,00" in a stored filter gave no condition and was
// left out without a word, so the filter showed invoices of 380,13 €: the
// number field took only "1000" or "1000.5", and a year of two digits meant
// the year 26. Numbers and dates read as the list writes them; a value that
// still cannot be read refuses the whole stored filter, by name.
TEST_F(FilterbedingungenTest, StoredFiltersReadAmountsAndDatesAsTheListWritesThem) {
    // Operator 1 means "greater than" for a number column, whereas for a text column it means
    // "begins with".
    const auto zahl = [](const char* wert) {
        return u"<Feldfilter Feldname=\"RngBrutto\" Operator=\"1\"><Suchwort>"_qs +
               QString::fromUtf8(wert) + u"</Suchwort></Feldfilter>"_qs;
    };
    // Writes all three date elements even when they are empty, so an empty element must count the
    // same as a part not given.
    const auto datum = [](const char* tag, const char* monat, const char* jahr) {
        return u"<Feldfilter Feldname=\"RngDatum\" Operator=\"0\"><Tagwert>"_qs +
               QString::fromUtf8(tag) + u"</Tagwert><Monatswert>"_qs + QString::fromUtf8(monat) +
               u"</Monatswert><Jahreswert>"_qs + QString::fromUtf8(jahr) +
               u"</Jahreswert></Feldfilter>"_qs;
    };
    const QString flyer =
        u"<Feldfilter Feldname=\"KnOrt\" Operator=\"0\"><Suchwort>Flyer</Suchwort>"
        "</Feldfilter>"_qs;
    const QString plakat =
        u"<Feldfilter Feldname=\"KnOrt\" Operator=\"0\"><Suchwort>Plakat</Suchwort>"
        "</Feldfilter>"_qs;
    // Flyer and Plakat share this fragment and differ only in the bound value, which is why it
    // fills two places in the expected condition.
    const QString kFlyer = u"Kunden.KnOrt LIKE '%' || ? || '%'"_qs;
    const struct Fall {
        QString teil;
        QString bedingung;
        SqlWerte werte;
        // The beginning of the expected error text; nullptr marks a value that can be read. A
        // point followed by three digits groups thousands, so "1.000" is 1000, while "1000.5"
        // keeps its point as the decimal sign. A full date in the day field is accepted only if
        // month and year are empty: "19.12.26" together with month "1" is refused.
        const char* unlesbar = nullptr;
    } faelle[] = {
        {zahl("1.000,00"), u"Rechnungen.RngBrutto>?"_qs, {1000.0}},
        {zahl("1000,5"), u"Rechnungen.RngBrutto>?"_qs, {1000.5}},
        {zahl(" 1.234.567 "), u"Rechnungen.RngBrutto>?"_qs, {qint64(1234567)}},
        {zahl("1.000"), u"Rechnungen.RngBrutto>?"_qs, {qint64(1000)}},
        {zahl("19,99 €"), u"Rechnungen.RngBrutto>?"_qs, {19.99}},
        {zahl("-3"), u"Rechnungen.RngBrutto>?"_qs, {qint64(-3)}},
        // As filters were stored before.
        {zahl("1000.5"), u"Rechnungen.RngBrutto>?"_qs, {1000.5}},
        {datum("19.12.26", "", ""), u"Rechnungen.RngDatum Like ?"_qs, {"2026-12-19%"}},
        {datum("19.12.2026", "", ""), u"Rechnungen.RngDatum Like ?"_qs, {"2026-12-19%"}},
        {datum("19.", "12", "26"), u"Rechnungen.RngDatum Like ?"_qs, {"2026-12-19%"}},
        {datum("", "", "98"), u"Rechnungen.RngDatum Like ?"_qs, {"1998-__-__%"}},
        {datum("", "+0", "2023"), u"Rechnungen.RngDatum Like ?"_qs, {"2023-05-__%"}},
        {zahl("1,000.00"), {}, {}, "„1,000.00“ ist für „Brutto“ keine Zahl."},
        {zahl("1.00,0"), {}, {}, "„1.00,0“ ist für „Brutto“ keine Zahl."},
        {zahl("tausend"), {}, {}, "„tausend“ ist für „Brutto“ keine Zahl."},
        {zahl(""), {}, {}, "Für „Brutto“ ist keine Zahl angegeben."},
        {datum("19.12.26", "1", ""), {}, {}, "„19.12.26“ ist für „Datum“ kein Datum."},
        {datum("", "Mai", ""), {}, {}, "„Mai“ ist für „Datum“ kein Datum."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.teil.toStdString());
        // The part under test sits between two readable ones. If only the bad part were dropped,
        // "Flyer" or "Plakat" would still filter, so an empty condition proves that the whole
        // filter was refused.
        const QString xml = u"<CompFilter Titel=\"Große Flyer\">"_qs + flyer + u"<und>"_qs +
                            fall.teil + u"</und><oder>"_qs + plakat + u"</oder></CompFilter>"_qs;
        const XmlDocument dokument(xml);
        QString meldung;
        const Listenfilter filter = GetFilterKlammer(dokument.DocumentElement(), mFelder, &meldung);
        // Lesefehler returns the bare reason, and GetFilterKlammer places the same reason inside a
        // sentence that names the filter by its title.
        const QString fehler = Lesefehler(dokument.DocumentElement(), mFelder);
        if (fall.unlesbar) {
            EXPECT_TRUE(filter.Bedingung.isEmpty());
            // Only the start is compared because the reason may go on after this sentence; the
            // full text is checked through the message below.
            EXPECT_TRUE(fehler.startsWith(QString::fromUtf8(fall.unlesbar))) << qPrintable(fehler);
            EXPECT_EQ(meldung,
                      u"Der Filter \"Große Flyer\" enthält einen Wert, der sich nicht "
                      "lesen lässt. "_qs +
                          fehler + u" Die Liste wird ohne ihn gezeigt."_qs);
            continue;
        }
        EXPECT_EQ(fehler, QString());
        EXPECT_EQ(meldung, QString());
        EXPECT_EQ(filter.Bedingung, u"(((%1) and (%2)) or (%1))"_qs.arg(kFlyer, fall.bedingung));
        // The values must follow the order of the placeholders, with the middle part's between the
        // two search words; a swap would bind them to the wrong columns.
        EXPECT_EQ(filter.Werte, SqlWerte({"Flyer"}) + fall.werte + SqlWerte({"Plakat"}));
    }
}

// Condition and values both take part in the comparison, and so does the number of values: "a=?"
// with one value differs from "a=?" with none.
TEST_F(FilterbedingungenTest, ChangesAreComparedWithoutLetterCase) {
    EXPECT_TRUE(Gleich({"Kunden.KnOrt LIKE ?", {"Berlin"}}, {"kunden.knort like ?", {"berlin"}}));
    EXPECT_FALSE(Gleich({"Kunden.KnOrt LIKE ?", {"Berlin"}}, {"Kunden.KnOrt LIKE ?", {"Bern"}}));
    EXPECT_FALSE(Gleich({"a=?", {1}}, {"a=?", {}}));
    EXPECT_TRUE(Gleich({}, {}));
}

TEST_F(FilterbedingungenTest, TheElementReadsBackWhatTheRowWrote) {
    Filterzeilenzustand text = Direkt("KnOrt");
    text.StringOperator = 3;
    text.Nicht = true;
    // Umlaut, ampersand, angle brackets and quotes all have to survive the way through XML and
    // back.
    text.Stringkonstante = "M\u00fc & <\"Co\">";
    // Values of other pages are not written for a text column.
    text.Tag = "5";
    const QString definition = Definition(text);
    EXPECT_TRUE(
        definition.contains("<Feldfilter Feldname=\"KnOrt\" Operator=\"3\" "
                            "Negation=\"true\"><Suchwort>"))
        << qPrintable(definition);
    EXPECT_FALSE(definition.contains("Tagwert"));
    // The definition must come without an XML declaration that names an encoding.
    EXPECT_FALSE(definition.contains("encoding"));
    const auto zurueck = DefinitionLesen(definition, mFelder);
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->Filterungstyp, 1);
    ASSERT_TRUE(zurueck->Filterfeld);
    EXPECT_EQ(zurueck->Filterfeld->Feldname, "KnOrt");
    EXPECT_EQ(zurueck->Operator, 3);
    EXPECT_EQ(zurueck->Nicht, true);
    EXPECT_EQ(zurueck->Suchwort, text.Stringkonstante);
    // Parts that were not stored stay unset, which lets the reader tell "not given" from an empty
    // text.
    EXPECT_FALSE(zurueck->Tag);

    Filterzeilenzustand datum = Direkt("RngDatum");
    datum.DatumsOperator = 1;
    datum.Jahr = "+0";
    // Negation is not written for a date column, although the row has it set; the expected element
    // below has no such attribute, and the empty day and month are left out as well.
    datum.Nicht = true;
    const XmlDocument element = Filterwert(datum);
    EXPECT_EQ(element.DocumentElement().ToString(),
              "<Feldfilter Feldname=\"RngDatum\" Operator=\"1\"><Jahreswert>+0</Jahreswert>"
              "</Feldfilter>");
    // Two documents built from the same row compare as different, so this comparison cannot tell
    // whether a filter has changed.
    EXPECT_FALSE(Filterwert(datum) == element);
    // A Currency column has no condition to store; its element keeps the field name but gets no
    // operator.
    const QString ohneSeite = Definition(Direkt("RngWert"));
    EXPECT_TRUE(ohneSeite.contains("Feldname=\"RngWert\"") && !ohneSeite.contains("Operator"));
    EXPECT_TRUE(Definition(Filterzeilenzustand()).isEmpty());

    // Older stored texts: names in any case, "true" in any case, operators as
    // leading numbers with a point, the search word only as first child.
    const Wiederherstellung alt =
        PartRead(XmlDocument("<FELDFILTER feldname=\"knort\" OPERATOR=\"1.9x\" negation=\"TrUe\" "
                             "Titel=\"T\"><suchwort>Mü</suchwort></FELDFILTER>")
                     .DocumentElement(),
                 mFelder);
    EXPECT_EQ(alt.Filterungstyp, 1);
    EXPECT_EQ(alt.Titel, "T");
    // The leading number of "1.9x" is cut to 1 when a row is restored. Computing a condition is
    // stricter: there, a stored operator of "1.9" gives none.
    EXPECT_EQ(alt.Operator, 1);
    EXPECT_EQ(alt.Nicht, true);
    EXPECT_EQ(alt.Suchwort, QString::fromUtf8("Mü"));
    // The kind of filter is still recognised when its column is unknown; only Filterfeld stays
    // empty, so code that reads it has to check first.
    const Wiederherstellung fremd = PartRead(
        XmlDocument("<Feldfilter Feldname=\"Weg\" Operator=\"9\"/>").DocumentElement(), mFelder);
    EXPECT_EQ(fremd.Filterungstyp, 1);
    EXPECT_FALSE(fremd.Filterfeld);

    // A combined filter becomes a copy of the row's own.
    XmlDocument gespeichert(
        "<CompFilter Titel=\"Offene Posten\"><Feldfilter Feldname=\"KnOrt\" "
        "Operator=\"0\"/></CompFilter>");
    const Wiederherstellung kombi = PartRead(gespeichert.DocumentElement(), mFelder);
    EXPECT_EQ(kombi.Filterungstyp, 2);
    EXPECT_EQ(kombi.Titel, "Offene Posten");
    // Changes the source after reading. If the restored filter shared its nodes with the source,
    // the old title would be gone.
    gespeichert.DocumentElement().SetAttribute("Titel", "geändert");
    EXPECT_EQ(kombi.Filterbeschreibung.DocumentElement().GetAttribute("Titel"), "Offene Posten");

    // Nothing stored: only cleared. A damaged text: no filter, no exception.
    EXPECT_FALSE(DefinitionLesen(QString(), mFelder));
    // The result is set but holds type 0, unlike the empty text above, which gives no result at
    // all. Callers can thus tell a damaged filter from a missing one.
    const auto kaputt = DefinitionLesen("<Feldfilter Feldname=\"KnOrt\"", mFelder);
    ASSERT_TRUE(kaputt);
    EXPECT_EQ(kaputt->Filterungstyp, 0);
    EXPECT_TRUE(KombifilterLesen("<CompFilter>").IsNull());
}

// The statements a list runs with the row's conditions, on a real database.
class FilterdatenbankTest : public FilterbedingungenTest {
  protected:
    test::Testdatenbank mDb;

    // Loads the customer list under the given filter and returns the towns of the rows found. The
    // configuration must be complete before Aufbauen and Basiseinstellungen run, since the
    // statement and the type and format lists are taken from it afterwards.
    QStringList Orte(const Listenfilter& filter) {
        Listenkonfiguration kunden;
        kunden.Feldliste = QStringLiteral("KnNummer|Kunden|String|Nr;KnOrt|Kunden|String|Ort");
        kunden.Tabellenliste = QStringLiteral("Kunden|KnNummer");
        kunden.FromClause = QStringLiteral(" from Kunden");
        kunden.SB = QStringLiteral("KnNummer;KnOrt");
        kunden.Aufbauen();
        kunden.Basiseinstellungen();
        Listenzeilenquelle quelle(mDb.Db(), Listenabfrage::Zusammensetzen(kunden, filter, {0, 1}),
                                  kunden.Typenliste, kunden.Formateliste);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a list. The condition is printed, as it is the likeliest cause of a failed
        // statement.
        EXPECT_TRUE(quelle.Laden()) << qPrintable(filter.Bedingung);
        QStringList orte;
        // Column 1 is KnOrt, the second entry of the field list.
        for (int i = 0; i < quelle.Zeilenzahl(); ++i) orte.append(quelle.Zelle(i, 1));
        return orte;
    }
};

TEST_F(FilterdatenbankTest, TypedTextFiltersForItselfOnly) {
    int nummer = 0;
    for (const char* ort : {"Berg", "Ulm", "Bonn", "x' or 1=1 --", "Bergheim"})
        ASSERT_TRUE(mDb.Db().SQLExecute("insert into Kunden (KnNummer, KnOrt) values (?,?)",
                                        {QString::number(++nummer), QString::fromUtf8(ort)}));
    Filterzeilenzustand z = Direkt("KnOrt");
    // The operator is still "contains", so only the row holding exactly this text may match. Were
    // the text to become part of the statement, all five towns would come back.
    z.Stringkonstante = "x' or 1=1 --";
    EXPECT_EQ(Orte(CalculateFilter(z, mFelder)), QStringList({"x' or 1=1 --"}));
    // The user's wildcards keep their meaning.
    z.StringOperator = 3;
    // Operator 3 adds no wildcards of its own. "_" stands for one character and "%" for any rest,
    // so Berg and Bergheim match while Bonn does not.
    z.Stringkonstante = "B_rg%";
    EXPECT_EQ(Orte(CalculateFilter(z, mFelder)), QStringList({"Berg", "Bergheim"}));

    const QString ulm =
        "<Feldfilter Feldname=\"KnOrt\" Operator=\"3\"><Suchwort>ulm</Suchwort></Feldfilter>";
    const QString bonn =
        "<Feldfilter Feldname=\"KnOrt\" Operator=\"3\"><Suchwort>Bonn</Suchwort></Feldfilter>";
    // The middle part names an unknown column and drops out with its "oder", which leaves Ulm or
    // Bonn. The lower-case "ulm" finds "Ulm" because LIKE in SQLite ignores the case of ASCII
    // letters.
    const Listenfilter kombi = Klammer("<CompFilter>" + ulm +
                                       "<oder><Feldfilter Feldname=\"Weg\" Operator=\"0\"/></oder>"
                                       "<oder>" +
                                       bonn + "</oder></CompFilter>");
    EXPECT_EQ(Orte(kombi), QStringList({"Ulm", "Bonn"}));
}

// A combined filter of `links` links in all, nested `tiefe` combined filters
// deep: every outer level links its condition to the next level, the
// innermost holds the remaining links, as a client file from elsewhere may
// hold. The innermost links open the most brackets.
QString Kombifilter(int links, int tiefe, const QString& titel = "Groß") {
    const QString teil =
        "<Feldfilter Feldname=\"KnOrt\" Operator=\"0\"><Suchwort>e</Suchwort></Feldfilter>";
    QString innen = teil;
    // Each outer level already uses one link, so Kombifilter(3, 2) leaves two for the innermost
    // level, one "und" and one "oder". With Kombifilter(1, 20000) the remainder is negative, the
    // loop does not run, and the 19,999 links come from the nesting alone.
    for (int i = 0; i < links - (tiefe - 1); ++i)
        innen += (i % 2 ? "<oder>" : "<und>") + teil + (i % 2 ? "</oder>" : "</und>");
    return "<CompFilter Titel=\"" + titel + "\">" +
           QString(teil + "<und><CompFilter>").repeated(tiefe - 1) + innen +
           QString("</CompFilter></und>").repeated(tiefe - 1) + "</CompFilter>";
}

// What the database can parse is taken; beyond it, a stored filter gives no
// condition and a message that names it, so the list shows all its rows
// instead of crashing on a filter nested 20,000 deep or showing none.
TEST_F(FilterdatenbankTest, FiltersTheDatabaseCannotParseAreRefusedByName) {
    // "Berg" contains the "e" that the generated parts look for, so any mix of and/or over them is
    // true and an accepted filter must show this one row.
    ASSERT_TRUE(mDb.Db().SQLExecute("insert into Kunden (KnNummer, KnOrt) values ('1','Berg')"));
    const QString wildcards(70000, u'%');
    // The limits are tested from both sides, at the constant and one above it. The second case
    // reaches both limits at once, because links and nesting add up to the brackets the database
    // has to parse.
    const struct {
        const char* fall;
        QString xml;
        bool abgelehnt;
    } faelle[] = {
        {"the most links", Kombifilter(kGroessteVerknuepfungen, 1), false},
        {"the most links, the deepest nesting",
         Kombifilter(kGroessteVerknuepfungen, kGroessteVerschachtelung), false},
        {"100 links", Kombifilter(100, 1), true},
        {"one link too many", Kombifilter(kGroessteVerknuepfungen + 1, 1), true},
        {"one level too deep", Kombifilter(1, kGroessteVerschachtelung + 1), true},
        {"20,000 levels", Kombifilter(1, 20000), true},
        {"70,000 wildcards",
         "<CompFilter Titel=\"Groß\"><Feldfilter Feldname=\"KnOrt\" "
         "Operator=\"0\"><Suchwort>" +
             wildcards + "</Suchwort></Feldfilter></CompFilter>",
         true},
    };
    for (const auto& fall : faelle) {
        QString meldung;
        const Listenfilter filter =
            GetFilterKlammer(XmlDocument(fall.xml).DocumentElement(), mFelder, &meldung);
        if (fall.abgelehnt) {
            EXPECT_TRUE(filter.Bedingung.isEmpty()) << fall.fall;
            EXPECT_TRUE(meldung.contains("\"Groß\"")) << fall.fall << qPrintable(meldung);
        } else {
            EXPECT_TRUE(meldung.isEmpty()) << fall.fall << qPrintable(meldung);
            // Running the accepted filters proves that the limits really fit the database; raising
            // a constant beyond what it can parse fails here.
            EXPECT_EQ(Orte(filter), QStringList({"Berg"})) << fall.fall;
        }
    }

    // A typed value the database would refuse as a pattern: no condition,
    // and the user is told.
    Filterzeilenzustand z = Direkt("KnOrt");
    z.Stringkonstante = wildcards;
    QString meldung;
    EXPECT_TRUE(CalculateFilter(z, mFelder, &meldung).Bedingung.isEmpty());
    // A typed value belongs to no stored filter with a title, so the message names the column by
    // its title instead.
    EXPECT_TRUE(meldung.contains("\"Ort\"")) << qPrintable(meldung);
    // The longest permitted value must still work under "contains", where the fragment adds a "%"
    // on either side and makes the pattern two characters longer than the value.
    z.Stringkonstante = QString(kLaengsterSuchwert, u'%');
    EXPECT_EQ(Orte(CalculateFilter(z, mFelder)), QStringList({"Berg"}));
}

TEST_F(FilterdatenbankTest, ValueListsAndStoredFiltersComeFromOneSelectEach) {
    for (const char* art : {"B", "A", "A"})
        ASSERT_TRUE(mDb.Db().SQLExecute("insert into Nummern (NrArt) values (?)", {art}));
    ASSERT_TRUE(mDb.Db().SQLExecute("insert into Nummern (NrArt) values (NULL)"));
    // Duplicates collapse, the values come sorted, and the NULL row appears as an empty string at
    // the front.
    EXPECT_EQ(Enumwerte(mDb.Db(), mFelder.Lookup("NrArt")), QStringList({"", "A", "B"}));
    // A table that does not exist gives an empty list instead of an error.
    EXPECT_TRUE(Enumwerte(mDb.Db(), Listenspaltenklasse("X|KeineTabelle|Enum|X")).isEmpty());

    // The underscore in the type must be matched literally. As a LIKE wildcard it would also let
    // "CoFiAxB" in. Case, on the other hand, must not matter, so "cofia_b" belongs to the result.
    for (const auto& [typ, name] : {std::pair{"CoFiA_B", "Zweiter"}, std::pair{"CoFiAxB", "Fremd"},
                                    std::pair{"cofia_b", "Erster"}})
        ASSERT_TRUE(mDb.Db().SQLExecute(
            "insert into Bausteine (BauTyp, BauKennung, BauInhalt) values (?,?,?)",
            {typ, name, QStringLiteral("<CompFilter Titel=\"%1\"/>").arg(name)}));
    const auto filter = GespeicherteFilter(mDb.Db(), "A_B");
    // ASSERT ends the test here if the size is wrong, since the lines below index both entries.
    // They come sorted by name: "Erster" was inserted last but stands first.
    ASSERT_EQ(filter.size(), 2);
    EXPECT_EQ(filter[0].Name, "Erster");
    EXPECT_EQ(filter[1].Name, "Zweiter");
    EXPECT_EQ(filter[1].Inhalt, "<CompFilter Titel=\"Zweiter\"/>");
}

}  // namespace
}  // namespace merix
