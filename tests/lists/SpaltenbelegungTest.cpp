/*
 * Checks the text form of a list's column layout, in which semicolons separate the columns and
 * pipes the fields within a column. Single fields and whole layouts go through writing and
 * reading, and a list configuration then has to take such a text apart and give the same text
 * back.
 */
#include <gtest/gtest.h>

#include "lists/Listenkonfiguration.h"
#include "lists/Spaltenbelegung.h"

namespace merix {
namespace {

TEST(SpaltenbelegungTest, FieldsWithSeparatorsRoundTripAndOldTextsReadUnchanged) {
    // A percent sign is escaped only where it would itself read as an escape: "%3B" becomes
    // "%253B", but "0%" stays. In "%%7c|" the first sign stays, the second becomes "%25" and the
    // pipe "%7C".
    const struct {
        const char* Wert;
        const char* Gespeichert;
    } faelle[] = {
        {"#,##0.00;(#,##0.00)", "#,##0.00%3B(#,##0.00)"},
        {"a|b;c", "a%7Cb%3Bc"},
        {"###,###,##0.00\\ \\€", "###,###,##0.00\\ \\€"},
        {"0%", "0%"},
        {"strftime('%Y',x)", "strftime('%Y',x)"},
        {"%3B", "%253B"},
        {"%%7c|", "%%257c%7C"},
        {"%2", "%2"},
        {"", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Wert);
        const QString wert = QString::fromUtf8(f.Wert);
        EXPECT_EQ(Spaltenbelegung::Feldtext(wert), QString::fromUtf8(f.Gespeichert));
        EXPECT_EQ(Spaltenbelegung::Feldwert(Spaltenbelegung::Feldtext(wert)), wert);
    }

    // The third column has no pipes at all, and the fourth has one field too many, which is
    // ignored.
    const QList<Spaltenbelegung::Eintrag> eintraege = Spaltenbelegung::Lesen(
        "AngTitel|4*||1;KnRabatt|1*|#,##0.00%3B(#,##0.00)|3;KnOrt;X|1|2|3|4");
    ASSERT_EQ(eintraege.size(), 4);
    EXPECT_EQ(eintraege[1].Format, "#,##0.00;(#,##0.00)");
    EXPECT_EQ(eintraege[2].Feldname, "KnOrt");
    EXPECT_TRUE(eintraege[2].Breite.isEmpty() && eintraege[2].Ausrichtung.isEmpty());
    EXPECT_EQ(eintraege[3].Ausrichtung, "3");
    EXPECT_EQ(Spaltenbelegung::Schreiben(eintraege.mid(0, 2)),
              "AngTitel|4*||1;KnRabatt|1*|#,##0.00%3B(#,##0.00)|3");
    EXPECT_EQ(Spaltenbelegung::Schreiben({}), "");
}

TEST(SpaltenbelegungTest, TheListTakesASectionedFormatAsOneColumn) {
    Listenkonfiguration kunden;
    kunden.Feldliste = "KnNummer|Kunden|String|Nr;KnRabatt|Kunden|Double|Rabatt";
    kunden.Tabellenliste = "Kunden|KnNummer";
    kunden.Aufbauen();
    kunden.SB = Spaltenbelegung::Schreiben(
        {{"KnRabatt", "2*", "#,##0.00;(#,##0.00)", "3"}, {"KnNummer", "1*", "", "1"}});
    kunden.Basiseinstellungen();
    EXPECT_EQ(kunden.Formateliste, QStringList({"#,##0.00;(#,##0.00)", ""}));
    EXPECT_EQ(kunden.Ausrichtungen, QList<int>({3, 1}));
    // The format is not passed here, so it has to come from the configuration and be escaped
    // again.
    EXPECT_EQ(kunden.Spaltenkonfiguration("2*,1*", {3, 1}), kunden.SB);
}

}  // namespace
}  // namespace merix
