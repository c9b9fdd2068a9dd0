/*
 * Checks a dictionary that finds keys regardless of letter case while keeping its entries in
 * insertion order. Lookup by key and access by position must agree at all times, so the tests
 * overwrite, remove and append entries and then compare both views.
 */
#include <gtest/gtest.h>

#include "platform/Dictionary.h"

namespace merix {
namespace {

TEST(DictionaryTest, KeysIgnoreLetterCaseAndKeepTheirFirstSpellingAndPlace) {
    Dictionary<int> woerterbuch;
    woerterbuch.SetValue(QStringLiteral("Nummer"), 1);
    woerterbuch.SetValue(QStringLiteral("Änderung"), 2);
    woerterbuch.SetValue(QStringLiteral("datum"), 3);
    // Overwrites the entry at position 0 and adds none: the count stays 3 and the key remains
    // "Nummer", now with the value 10.
    woerterbuch.SetValue(QStringLiteral("NUMMER"), 10);
    // Case folding has to cover umlauts too, not just ASCII letters.
    woerterbuch.SetValue(QStringLiteral("äNDERUNG"), 20);

    EXPECT_EQ(woerterbuch.Count(), 3);
    EXPECT_EQ(woerterbuch.Keys(), QStringList({QStringLiteral("Nummer"), QStringLiteral("Änderung"),
                                               QStringLiteral("datum")}));
    EXPECT_EQ(woerterbuch.Value(0), 10);
    EXPECT_EQ(woerterbuch.Value(1), 20);
    EXPECT_EQ(woerterbuch.Lookup(QStringLiteral("nummer")), 10);
    EXPECT_EQ(woerterbuch.Lookup(QStringLiteral("DATUM")), 3);
    EXPECT_TRUE(woerterbuch.HasKey(QStringLiteral("ÄNDERUNG")));
    EXPECT_FALSE(woerterbuch.HasKey(QStringLiteral("Nummern")));
    EXPECT_EQ(woerterbuch.Lookup(QStringLiteral("fehlt"), -1), -1);
    EXPECT_EQ(woerterbuch.Find(QStringLiteral("fehlt")), nullptr);

    *woerterbuch.Find(QStringLiteral("Datum")) = 30;
    // Find returns a pointer to the stored value, so writing through it changes what Value(2)
    // reads.
    EXPECT_EQ(woerterbuch.Value(2), 30);
}

TEST(DictionaryTest, RemovingAKeyKeepsTheOthersInOrderAndFindable) {
    Dictionary<QString> woerterbuch;
    for (const char* schluessel : {"a", "b", "c", "d"})
        woerterbuch.SetValue(QString::fromLatin1(schluessel), QString::fromLatin1(schluessel));

    // Removing position 1 moves c to 1 and d to 2; e is then appended at 3.
    woerterbuch.Remove(QStringLiteral("B"));
    woerterbuch.Remove(QStringLiteral("fehlt"));
    woerterbuch.SetValue(QStringLiteral("e"), QStringLiteral("e"));
    // Shows that the key lookup followed the move: an index still saying 3 for d would overwrite
    // e.
    woerterbuch.SetValue(QStringLiteral("D"), QStringLiteral("D neu"));

    EXPECT_EQ(woerterbuch.Keys(), QStringList({QStringLiteral("a"), QStringLiteral("c"),
                                               QStringLiteral("d"), QStringLiteral("e")}));
    EXPECT_FALSE(woerterbuch.HasKey(QStringLiteral("b")));
    EXPECT_EQ(woerterbuch.Position(QStringLiteral("b")), -1);
    const char* erwartet[][2] = {{"a", "a"}, {"c", "c"}, {"d", "D neu"}, {"e", "e"}};
    for (const auto& paar : erwartet)
        EXPECT_EQ(woerterbuch.Lookup(QString::fromLatin1(paar[0])), QString::fromLatin1(paar[1]))
            << paar[0];
    qsizetype position = 0;
    for (const auto& [schluessel, wert] : woerterbuch) {
        EXPECT_EQ(woerterbuch.Key(position), schluessel);
        EXPECT_EQ(woerterbuch.Value(position), wert);
        // Looking up the upper-case form ties iteration, positions and case-blind search together
        // for each entry.
        EXPECT_EQ(woerterbuch.Position(schluessel.toUpper()), position) << schluessel.toStdString();
        ++position;
    }

    woerterbuch.Clear();
    EXPECT_TRUE(woerterbuch.IsEmpty());
    // Clearing must also empty the key lookup, not just the list of entries.
    EXPECT_FALSE(woerterbuch.HasKey(QStringLiteral("a")));
}

}  // namespace
}  // namespace merix
