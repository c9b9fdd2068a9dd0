#include <gtest/gtest.h>

#include "documents/Bausteine.h"
#include "documents/Formlesung.h"
#include "documents/PDFFormularformat.h"
#include "documents/PDFGruppenformat.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// A stored form of one block and one row after the list, with `attribut`
// set on the element `element` (an empty one sets nothing).
QString Formtext(const QString& element, const QString& attribut, const QString& wert) {
    auto attr = [&](const char* name) {
        return element == QLatin1String(name) ? QStringLiteral(" %1=\"%2\"").arg(attribut, wert)
                                              : QString();
    };
    return QStringLiteral(
               "<PDFFormularformat><Bezeichnung>AG</Bezeichnung><Erstblatt>"
               "<PDFTextBlock Top=\"10\"%1><PDFTextRect%2><PDFTextChunk%3>"
               "<Inhalt>x</Inhalt></PDFTextChunk></PDFTextRect></PDFTextBlock>"
               "</Erstblatt><NachTabelle><PDFVolltabelle><PDFTabellenzeile>"
               "<PDFTabellenformat%4/></PDFTabellenzeile></PDFVolltabelle>"
               "</NachTabelle></PDFFormularformat>")
        .arg(attr("PDFTextBlock"), attr("PDFTextRect"), attr("PDFTextChunk"),
             attr("PDFTabellenformat"));
}

using Abfrage = double (*)(const PDFFormularformat&);

double Spalten(const PDFFormularformat& f) {
    return double(f.NachTabelle->Zeilen.at(0)->DasFormat->ColumnCount());
}
double Links(const PDFFormularformat& f) {
    return f.Teil.at(0)->Left;
}
double Breite(const PDFFormularformat& f) {
    return f.Teil.at(0)->Inhalt->Width;
}
double Hoehe(const PDFFormularformat& f) {
    return f.Teil.at(0)->Inhalt->Height;
}
double Linie(const PDFFormularformat& f) {
    return f.Teil.at(0)->Inhalt->LinewidthTop;
}
double Abstand(const PDFFormularformat& f) {
    return f.Teil.at(0)->Inhalt->OffsetLeft;
}
double Schrift(const PDFFormularformat& f) {
    return f.Teil.at(0)->Inhalt->Inhalt->TextSize();
}
double Zeilenabstand(const PDFFormularformat& f) {
    return f.Teil.at(0)->Inhalt->Inhalt->Zeilenabstand;
}
double Ausrichtung(const PDFFormularformat& f) {
    return double(f.Teil.at(0)->Inhalt->Inhalt->Alignment);
}

// Counts, sizes, positions and codes of a stored form (as a restore or an
// imported file leaves them) are clamped to what a page holds, and the user
// is told once which; values a page holds are taken as they are, silently.
TEST(Formlesung, CountsSizesAndCodesBeyondAPageAreClampedAndTold) {
    struct Fall {
        const char* Element;
        const char* Attribut;
        const char* Wert;
        Abfrage Gelesen;
        double Erwartet;
        bool Gemeldet;
    };
    const double seite = Formlesung::kGroessteSeite;
    const double spalten = double(Formlesung::kGroessteSpaltenzahl);
    const Fall faelle[] = {
        {"PDFTabellenformat", "ColumnCount", "1e9", Spalten, spalten, true},
        {"PDFTabellenformat", "ColumnCount", "1e7", Spalten, spalten, true},
        {"PDFTabellenformat", "ColumnCount", "201", Spalten, spalten, true},
        {"PDFTabellenformat", "ColumnCount", "1e999", Spalten, spalten, true},
        {"PDFTabellenformat", "ColumnCount", "-3", Spalten, 0, true},
        {"PDFTabellenformat", "ColumnCount", "-1e999", Spalten, 0, true},
        {"PDFTabellenformat", "ColumnCount", "200", Spalten, spalten, false},
        {"PDFTabellenformat", "ColumnCount", "2.9", Spalten, 2, false},
        {"PDFTabellenformat", "ColumnCount", "NaN", Spalten, 0, false},
        {"PDFTextBlock", "Left", "1e300", Links, seite, true},
        {"PDFTextBlock", "Left", "-1e9", Links, -seite, true},
        {"PDFTextBlock", "Left", "-20.5", Links, -20.5, false},
        {"PDFTextRect", "Width", "1e9", Breite, seite, true},
        {"PDFTextRect", "Width", "-50", Breite, 0, true},
        {"PDFTextRect", "Width", "510", Breite, 510, false},
        {"PDFTextRect", "Height", "-1e308", Hoehe, 0, true},
        {"PDFTextRect", "LinewidthTop", "1e999", Linie, seite, true},
        {"PDFTextRect", "OffsetLeft", "-1e9", Abstand, -seite, true},
        {"PDFTextRect", "OffsetLeft", "-5", Abstand, -5, false},
        {"PDFTextChunk", "TextSize", "1e9", Schrift, seite, true},
        {"PDFTextChunk", "TextSize", "-12", Schrift, 0, true},
        {"PDFTextChunk", "Zeilenabstand", "-1e12", Zeilenabstand, -seite, true},
        {"PDFTextChunk", "Alignment", "1e30", Ausrichtung, 0, true},
        {"PDFTextChunk", "Alignment", "-1", Ausrichtung, 0, true},
        {"PDFTextChunk", "Alignment", "3", Ausrichtung, 3, false},
    };
    test::Testdatenbank db;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.Attribut) + "=" + fall.Wert);
        test::ScriptedDialogsInstaller dialoge;
        ASSERT_TRUE(Merixmodul::BausteinSpeichern(
            QStringLiteral("PDFFormularformat"), QStringLiteral("AG"),
            Formtext(QString::fromUtf8(fall.Element), QString::fromUtf8(fall.Attribut),
                     QString::fromUtf8(fall.Wert))));
        const PDFFormularformat formular(QStringLiteral("AG"));
        ASSERT_EQ(formular.Teil.size(), 1u);
        ASSERT_EQ(formular.NachTabelle->Zeilen.size(), 1u);
        EXPECT_DOUBLE_EQ(fall.Gelesen(formular), fall.Erwartet);
        const QStringList meldungen = dialoge->Messages();
        if (!fall.Gemeldet) {
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Das Formular „AG“ enthält Werte")))
            << meldungen[0].toStdString();
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("%1 „%2“").arg(
            QString::fromUtf8(fall.Attribut), QString::fromUtf8(fall.Wert))))
            << meldungen[0].toStdString();
    }
}

// Rows and cells that a file lists one by one are bounded as well, and a
// group format (read by the same row format) says so under its own name; a
// damaged file of many bad values makes a message of a few lines.
TEST(Formlesung, RowsAndCellsBeyondAPageAreDroppedAndToldOnce) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    const qint64 zeilen = Formlesung::kGroessteZeilenzahl;
    const qint64 spalten = Formlesung::kGroessteSpaltenzahl;
    ASSERT_TRUE(Merixmodul::BausteinSpeichern(
        QStringLiteral("PDFFormularformat"), QStringLiteral("RG"),
        QStringLiteral("<PDFFormularformat><VorTabelle><PDFVolltabelle>%1"
                       "</PDFVolltabelle></VorTabelle></PDFFormularformat>")
            .arg(QStringLiteral("<z/>").repeated(zeilen + 100))));
    QString zellen;
    for (qint64 i = 0; i < spalten + 50; ++i)
        zellen += QStringLiteral("<PDFTextRect Width=\"1e%1\"/>").arg(10 + i);
    ASSERT_TRUE(Merixmodul::BausteinSpeichern(
        QStringLiteral("Gruppenformat"), QStringLiteral("StandardRG"),
        QStringLiteral("<PDFGruppenformat Zielformular=\"RG\"><Bezeichnung>Standard"
                       "</Bezeichnung><Detailtabelle><PDFTabellenformat ColumnCount=\"1\">"
                       "%1</PDFTabellenformat></Detailtabelle></PDFGruppenformat>")
            .arg(zellen)));

    const PDFFormularformat formular(QStringLiteral("RG"));
    EXPECT_EQ(qint64(formular.VorTabelle->Zeilen.size()), zeilen);
    const PDFGruppenformat format(QStringLiteral("Standard"), QStringLiteral("RG"));
    EXPECT_EQ(format.Detailtabelle->ColumnCount(), spalten);
    EXPECT_DOUBLE_EQ(format.Detailtabelle->Column.back()->Width, Formlesung::kGroessteSeite);

    const QStringList meldungen = dialoge->Messages();
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Das Formular „RG“")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("mehr als %1 Zeilen").arg(zeilen)))
        << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[1].startsWith(QStringLiteral("Das Gruppenformat „Standard“ für „RG“")));
    EXPECT_TRUE(meldungen[1].contains(QStringLiteral("mehr als %1 Spalten").arg(spalten)))
        << meldungen[1].toStdString();
    EXPECT_LT(meldungen[1].count(u'\n'), 12) << meldungen[1].toStdString();
    EXPECT_TRUE(meldungen[1].contains(QStringLiteral("weitere"))) << meldungen[1].toStdString();

    // What was read within the bounds writes and reads again without a word.
    const PDFGruppenformat wieder(format.XML());
    EXPECT_EQ(wieder.Detailtabelle->ColumnCount(), spalten);
    EXPECT_EQ(dialoge->Messages().size(), 2);
}

}  // namespace
}  // namespace merix
