/*
 * Pins the SQL text that is built from an evaluation period, and the first year offered for
 * evaluation. A period consists of a year, a kind, a target within that kind and a cumulative
 * flag; it becomes a where clause, which the list and sum queries take over unchanged, and
 * separately a date range. The texts are compared character by character, so even a changed blank
 * fails a test. The year tests run against a real database instead.
 */
#include <gtest/gtest.h>

#include "exchange/Auswertungszeitraum.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

TEST(Auswertungszeitraum, Filterwort) {
    // Ends every expected clause: it keeps invoices whose cancellation date is empty or starts
    // with 0. A NULL there matches neither pattern, so such a row would drop out.
    const QString storno =
        QStringLiteral(" and (RngStornodatum like '0%' or RngStornodatum like '')");
    // Ziel counts from 0, so 2 is March for kind 0, and 1 is April to June for kind 1. A
    // cumulative month puts the target first and then January up to the month before it. The flag
    // changes nothing for the quarter, and the year ignores Ziel, here -1.
    const struct Fall {
        int Zeitraum;
        int Ziel;
        bool Kumulativ;
        const char* Bedingung;
    } faelle[] = {
        {0, 2, false, "where RngDatum like '2022-03%'"},
        {0, 2, true,
         "where (RngDatum like '2022-03%' or RngDatum like '2022-01%' or RngDatum like "
         "'2022-02%')"},
        {0, 0, true, "where RngDatum like '2022-01%'"},
        {0, 11, true,
         "where (RngDatum like '2022-12%' or RngDatum like '2022-01%' or RngDatum like "
         "'2022-02%' or RngDatum like '2022-03%' or RngDatum like '2022-04%' or RngDatum like "
         "'2022-05%' or RngDatum like '2022-06%' or RngDatum like '2022-07%' or RngDatum like "
         "'2022-08%' or RngDatum like '2022-09%' or RngDatum like '2022-10%' or RngDatum like "
         "'2022-11%')"},
        {1, 1, false,
         "where (RngDatum like '2022-04%' or RngDatum like '2022-05%'or RngDatum like "
         "'2022-06%')"},
        {1, 1, true,
         "where (RngDatum like '2022-04%' or RngDatum like '2022-05%'or RngDatum like "
         "'2022-06%')"},
        {2, -1, true, "where RngDatum like '2022%'"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Bedingung);
        Auswertungszeitraum zeitraum;
        zeitraum.Jahr = 2022;
        zeitraum.Zeitraum = fall.Zeitraum;
        zeitraum.Ziel = fall.Ziel;
        zeitraum.Kumulativ = fall.Kumulativ;
        EXPECT_EQ(Merixmodul::AuswertungFilterwort(zeitraum),
                  QString::fromUtf8(fall.Bedingung) + storno);
    }
    const QString maerz = QStringLiteral(
        "where RngDatum like '2022-03%' and (RngStornodatum like '0%' or RngStornodatum like '')");
    EXPECT_EQ(Merixmodul::AuswertungVollquery(maerz),
              QStringLiteral("Select RngNummer,RngTitel,Rechnungen.KnNummer,RngDatum,RngNetto,"
                             "RngSteuer,RngBrutto,KnAnzeige from Rechnungen left join Kunden "
                             "on(Rechnungen.KnNummer=Kunden.KnNummer) ") +
                  maerz + QStringLiteral(" order by RngDatum"));
    EXPECT_EQ(Merixmodul::AuswertungSummenquery(maerz),
              QStringLiteral("Select Count(RngNummer),Sum(RngNetto),Sum(RngSteuer),Sum(RngBrutto) "
                             "from Rechnungen ") +
                  maerz);
}

// The range an index serves: from the period's first month to its last, with
// bounds that cannot read as numbers.
TEST(Auswertungszeitraum, Indexbereich) {
    // The upper bound works because '~' sorts after digits, '-' and blank: '2022-03-31 10:00:00'
    // is below '2022-03~', while '2022-04-01' is above it. Quarter 1 starts at month 1 * 3 + 1 = 4
    // and ends at 6.
    const struct Fall {
        int Zeitraum;
        int Ziel;
        bool Kumulativ;
        const char* Bereich;
    } faelle[] = {
        {0, 2, false, " and RngDatum >= '2022-03' and RngDatum < '2022-03~'"},
        {0, 2, true, " and RngDatum >= '2022-01' and RngDatum < '2022-03~'"},
        {0, 0, true, " and RngDatum >= '2022-01' and RngDatum < '2022-01~'"},
        {0, 11, false, " and RngDatum >= '2022-12' and RngDatum < '2022-12~'"},
        {1, 1, false, " and RngDatum >= '2022-04' and RngDatum < '2022-06~'"},
        {1, 3, true, " and RngDatum >= '2022-10' and RngDatum < '2022-12~'"},
        {2, -1, true, " and RngDatum >= '2022-' and RngDatum < '2022-~'"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Bereich);
        Auswertungszeitraum zeitraum;
        zeitraum.Jahr = 2022;
        zeitraum.Zeitraum = fall.Zeitraum;
        zeitraum.Ziel = fall.Ziel;
        zeitraum.Kumulativ = fall.Kumulativ;
        EXPECT_EQ(Merixmodul::AuswertungIndexbereich(zeitraum), QString::fromUtf8(fall.Bereich));
    }
}

// The year list starts at the first dated invoice; undated rows, a date
// after this year and a failed read do not stretch or empty it.
TEST(Auswertungszeitraum, ErstesJahrNachDerErstenDatiertenRechnung) {
    // Asked for 2024, the answer is 2023 when no dated invoice exists, and a first invoice of 2027
    // is cut back to 2024.
    const struct Fall {
        std::vector<const char*> Daten;
        int Jahr;
    } faelle[] = {
        {{}, 2023},
        {{"2019-05-01 10:00:00", "2021-01-01"}, 2019},
        {{"0000-00-00 00:00:00", "", "2022-03-01"}, 2022},
        {{"2024-02-01"}, 2024},
        {{"2027-01-01"}, 2024},
    };
    for (const Fall& fall : faelle) {
        // A new database for each case keeps the invoices of one case from setting the first year
        // of the next.
        test::Testdatenbank db;
        int nummer = 0;
        for (const char* datum : fall.Daten)
            ASSERT_TRUE(db.Db().SQLExecute(
                QStringLiteral("insert into Rechnungen (RngNummer, RngDatum) values (?, ?)"),
                {QString::number(++nummer), QString::fromUtf8(datum)}));
        EXPECT_EQ(Merixmodul::ErstesAuswertungsjahr(2024), fall.Jahr)
            << (fall.Daten.empty() ? "" : fall.Daten.front());
    }

    // Without the table the query itself fails, and the result must equal that of an empty table.
    test::Testdatenbank db;
    ASSERT_TRUE(db.Db().SQLExecute(QStringLiteral("drop table Rechnungen")));
    EXPECT_EQ(Merixmodul::ErstesAuswertungsjahr(2024), 2023);
}

}  // namespace
}  // namespace merix
