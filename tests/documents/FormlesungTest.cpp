#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "documents/Bausteine.h"
#include "documents/Formlesung.h"
#include "documents/Formulardatei.h"
#include "documents/PDFFormularformat.h"
#include "documents/PDFGruppenformat.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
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

// A form of these blocks on its first and following sheets.
QByteArray Bloecke(qint64 erstblatt, qint64 folgeblatt) {
    return "<PDFFormularformat><Bezeichnung>AG</Bezeichnung><Erstblatt>" +
           QByteArray("<PDFTextBlock/>").repeated(erstblatt) + "</Erstblatt><Folgeblatt>" +
           QByteArray("<PDFTextBlock Left=\"5\"/>").repeated(folgeblatt) +
           "</Folgeblatt></PDFFormularformat>";
}

void Speichern(const QString& typ, const QString& kennung, const QByteArray& inhalt) {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    ASSERT_TRUE(datenbank.SQLExecute(
        QStringLiteral("Insert into Bausteine (BauTyp, BauKennung, BauInhalt) values (?, ?, ?)"),
        {typ, kennung, QVariant::fromValue(SqlTextbytes{inhalt})}));
    ASSERT_TRUE(datenbank.Commit());
}

// A form file of a million empty blocks fits the file's 16 MB and would
// take gigabytes as a form: the import refuses it, counting the blocks of
// each sheet (repeated sheet elements add up) before it builds one. As many
// blocks as a sheet holds are taken.
TEST(Formlesung, AFormFileOfMoreBlocksThanASheetHoldsIsRefused) {
    const qint64 grenze = Formlesung::kGroessteBlockzahl;
    QByteArray zweiErstblaetter = Bloecke(grenze / 2 + 1, 0);
    zweiErstblaetter.replace("<Folgeblatt>",
                             "<Erstblatt>" + QByteArray("<PDFTextBlock/>").repeated(grenze / 2) +
                                 "</Erstblatt><Folgeblatt>");
    const struct Fall {
        const char* Name;
        QByteArray Inhalt;
        const char* Fehler;
    } faelle[] = {
        {"a million on the first sheet", Bloecke(1'000'000, 1), "unter „Erstblatt“ mehr als"},
        {"one too many on the following sheet", Bloecke(1, grenze + 1),
         "unter „Folgeblatt“ mehr als"},
        {"two first sheets together", zweiErstblaetter, "unter „Erstblatt“ mehr als"},
        {"as many as a sheet holds", Bloecke(grenze, grenze), nullptr},
    };
    QTemporaryDir ordner;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const QString datei = ordner.filePath(QStringLiteral("Formular.xml"));
        QFile file(datei);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(fall.Inhalt), fall.Inhalt.size());
        file.close();
        QString fehler;
        const bool gelesen = Merixmodul::FormulardateiLesen(datei, fehler).has_value();
        EXPECT_EQ(gelesen, !fall.Fehler) << fehler.toStdString();
        if (fall.Fehler) {
            EXPECT_TRUE(fehler.contains(QString::fromUtf8(fall.Fehler) +
                                        QStringLiteral(" %1 Blöcke").arg(grenze)))
                << fehler.toStdString();
        }
    }
}

// The same million stored as a form (a restore or an older version left
// it) reads the blocks a sheet holds and says so once.
TEST(Formlesung, AStoredFormReadsNoMoreBlocksThanASheetHolds) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    const qint64 grenze = Formlesung::kGroessteBlockzahl;
    Speichern(QStringLiteral("PDFFormularformat"), QStringLiteral("AG"), Bloecke(1'000'000, 3));
    const PDFFormularformat formular(QStringLiteral("AG"));
    EXPECT_EQ(qint64(formular.Teil.size()), grenze);
    ASSERT_EQ(formular.FTeil.size(), 3u);
    EXPECT_DOUBLE_EQ(formular.FTeil[0]->Left, 5);
    EXPECT_FALSE(formular.Unlesbar());
    const QStringList meldungen = dialoge->Messages();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Das Formular „AG“")))
        << meldungen[0].toStdString();
    EXPECT_TRUE(
        meldungen[0].contains(QStringLiteral("mehr als %1 Blöcke auf dem Erstblatt").arg(grenze)))
        << meldungen[0].toStdString();
}

QString ZuGross() {
    return QStringLiteral("Es ist größer als %1 MB.")
        .arg(Merixmodul::kGroessterBaustein / (1024 * 1024));
}

// A stored form of 50 MB (as a restore of an older version may have left
// it) is not parsed: it reads as unreadable, said once, and the editor will
// not store over it unasked.
TEST(Formlesung, AStoredFormLargerThanAnyFormIsReadAsUnreadable) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    // One block with a text of 50 MB, made by SQLite in one piece.
    ASSERT_TRUE(datenbank.SQLExecute(
        QStringLiteral("Insert into Bausteine (BauTyp, BauKennung, BauInhalt) values "
                       "('PDFFormularformat', 'RG', printf('<PDFFormularformat><Erstblatt>"
                       "<PDFTextBlock><PDFTextRect><PDFTextChunk><Inhalt>%*s</Inhalt>"
                       "</PDFTextChunk></PDFTextRect></PDFTextBlock></Erstblatt>"
                       "</PDFFormularformat>', ?, 'x'))"),
        {50 * 1024 * 1024}));
    ASSERT_TRUE(datenbank.Commit());

    const PDFFormularformat formular(QStringLiteral("RG"));
    EXPECT_TRUE(formular.Teil.empty());
    EXPECT_TRUE(formular.Unlesbar());
    EXPECT_EQ(
        dialoge->Messages(),
        QStringList{QStringLiteral("Das Formular „RG“ kann nicht gelesen werden: ") + ZuGross()});
}

// A form whose text would go beyond the bound is not stored, so that no
// form is saved that cannot be read again; the stored one stays.
TEST(Formlesung, AFormLargerThanAnyFormIsReadIsNotStored) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    PDFFormularformat gross(XmlDocument::Null());
    gross.Name = QStringLiteral("AG");
    ASSERT_TRUE(gross.SaveToDatabase());
    gross.Teil.push_back(std::make_shared<PDFTextBlock>());
    gross.Teil[0]->Inhalt->Inhalt->Inhalt = QString(Merixmodul::kGroessterBaustein, u'x');
    EXPECT_FALSE(gross.SaveToDatabase());
    EXPECT_EQ(
        dialoge->Messages(),
        QStringList{QStringLiteral("Das Formular „AG“ wurde nicht gespeichert: ") + ZuGross()});
    EXPECT_TRUE(PDFFormularformat(QStringLiteral("AG")).Teil.empty());
}

}  // namespace
}  // namespace merix
