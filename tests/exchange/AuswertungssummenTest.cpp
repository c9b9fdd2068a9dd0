/*
 * Checks how evaluation rows add up, how a set of keyed rows is folded into a grand total, and how
 * the rows are put in order. A row keeps its sums and its count apart for the two values of a
 * bool. AuswertungGesamtsumme returns the total and also writes each row's share back into the set
 * it was given, so shares are read only after that call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "exchange/Auswertungssummenklasse.h"

namespace merix {
namespace {

TEST(Auswertungssummen, AdditionenZaehlenJeSatz) {
    Auswertungssummenklasse zeile(QStringLiteral("Sonstige"));
    for (bool satz : {false, true}) {
        EXPECT_EQ(zeile.Bruttowert(satz), 0);
        EXPECT_EQ(zeile.Count(satz), 0);
        EXPECT_EQ(zeile.Prozentwert(satz), 0);
    }
    zeile.AddValues(11.9, 10, 1.9, false);
    zeile.AddValues(11.9, 10, 1.9, false);
    EXPECT_DOUBLE_EQ(zeile.Bruttowert(false), 23.8);
    EXPECT_DOUBLE_EQ(zeile.Nettowert(false), 20);
    EXPECT_DOUBLE_EQ(zeile.Steuerwert(false), 3.8);
    EXPECT_EQ(zeile.Count(false), 2);
    EXPECT_EQ(zeile.Bruttowert(true), 0);
    EXPECT_EQ(zeile.Count(true), 0);
}

// The total counts rows, not additions, and every row gets its share; a
// total of 0 gives shares of 0, never a value that is no number.
TEST(Auswertungssummen, GesamtsummeSetztAnteile) {
    const struct Fall {
        const char* Name;
        std::vector<std::pair<quint64, double>> Bruttos;
        double Gesamt;
        qint64 Anzahl;
        std::vector<double> Anteile;
    } faelle[] = {
        {"50/30/20", {{1, 50}, {2, 30}, {3, 20}}, 100, 3, {50, 30, 20}},
        {"ein Drittel", {{1, 100}, {2, 200}}, 300, 2, {100.0 / 3, 200.0 / 3}},
        {"negativ", {{1, -50}, {2, 150}}, 100, 2, {-50, 150}},
        {"Summe null", {{1, 50}, {2, -50}}, 0, 2, {0, 0}},
        {"leer", {}, 0, 0, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Auswertungssummen summen;
        for (const auto& [schluessel, brutto] : fall.Bruttos) {
            Auswertungssummenklasse zeile;
            // Five additions of a fifth each leave the row's gross unchanged but its own count at
            // 5. A total that summed those counts would give 15 instead of 3 in the first case.
            for (int i = 0; i < 5; ++i) zeile.AddValues(brutto / 5, 0, 0, false);
            summen.emplace(schluessel, zeile);
        }
        const Auswertungssummenklasse gesamt = AuswertungGesamtsumme(&summen);
        EXPECT_EQ(gesamt.Bezeichnung, QStringLiteral("Gesamtsumme"));
        EXPECT_NEAR(gesamt.Bruttowert(false), fall.Gesamt, 1e-9);
        EXPECT_EQ(gesamt.Count(false), fall.Anzahl);
        EXPECT_EQ(gesamt.Prozentwert(false), 100);
        std::size_t i = 0;
        // Shares are matched by position, so the cases list their rows by ascending key and rely
        // on the container iterating in that order.
        for (const auto& [schluessel, zeile] : summen) {
            EXPECT_NEAR(zeile.Prozentwert(false), fall.Anteile[i++], 1e-9);
            // Nothing was added under true, so that total is 0 and a plain division would give
            // NaN.
            EXPECT_TRUE(std::isfinite(zeile.Prozentwert(true)));
        }
    }
    // A null set gives a share of 0, unlike the empty set above, whose total still reads 100.
    const Auswertungssummenklasse ohne = AuswertungGesamtsumme(nullptr);
    EXPECT_EQ(ohne.Prozentwert(false), 0);
    EXPECT_EQ(ohne.Count(false), 0);
}

TEST(Auswertungssummen, SortierenNachBruttoOderName) {
    Auswertungssummen summen;
    summen.emplace(7, Auswertungssummenklasse(QStringLiteral("Bindung")));
    summen.emplace(8, Auswertungssummenklasse(QStringLiteral("Anzeige")));
    summen.emplace(9, Auswertungssummenklasse(QStringLiteral("Copy")));
    summen.at(7).AddValues(5, 0, 0, false);
    summen.at(8).AddValues(70, 0, 0, false);
    summen.at(9).AddValues(20, 0, 0, false);
    EXPECT_EQ(AuswertungSortieren(summen, QStringLiteral("B")), (std::vector<quint64>{7, 9, 8}));
    EXPECT_EQ(AuswertungSortieren(summen, QStringLiteral("A")), (std::vector<quint64>{8, 7, 9}));
    // Key 9 falls from 20 to -80 and moves to the front, so the order follows the signed value and
    // not its size.
    summen.at(9).AddValues(-100, 0, 0, false);
    EXPECT_EQ(AuswertungSortieren(summen, QStringLiteral("B")), (std::vector<quint64>{9, 7, 8}));
    EXPECT_TRUE(AuswertungSortieren({}, QStringLiteral("B")).empty());
}

}  // namespace
}  // namespace merix
