/*
 * Drives the form editor window with simulated clicks, keys and queued dialog answers, then checks
 * three places against each other: the form in memory (MeinObjekt), the text the controls show,
 * and the row stored in the table Bausteine. A test opens an editor for a form code, adds blocks
 * or table rows through the window's own buttons, and reads the form directly afterwards. Closing
 * an editor stores its form, so a later case that opens the same code finds the blocks and rows of
 * the earlier ones. Answers and replacement handlers for dialogs and menus have to be in place
 * before the click that asks for them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "controls/ccTextbasisformate.h"
#include "documents/Musterdaten.h"
#include "documents/PDFFormularformat.h"
#include "documents/Variablenkatalog.h"
#include "documents/gui/Editortest.h"
#include "documents/gui/Geometrieraster.h"
#include "documents/gui/PDFXMLEditor.h"
#include "documents/gui/ccBlockgeometrie.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Farbwahl.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Ziehobjekt.h"
#include "preferences/Prefs.h"
#include "testkit/Dateigrenze.h"
#include "testkit/Ereignisse.h"
#include "testkit/Kopfbogen.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/UrlAufzeichner.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Values for TabPanel1, set before the controls of that page are used. The helpers below set them
// on every call, so a test may switch pages in between.
constexpr int kTabelle = 1;
constexpr int kFesteBloecke = 3;

// Reads the stored text straight from the database, past the editor, so a test sees what was
// really written. A code with no row gives an empty string, which TestPage uses to show that
// nothing was stored.
QString Gespeichert(const char* code) {
    return Merixmodul::Datenbank()
        ->SelectValue(QStringLiteral("Select BauInhalt from Bausteine where "
                                     "BauTyp='PDFFormularformat' and BauKennung=?"),
                      {QString::fromLatin1(code)})
        .toString();
}

// Shared helpers for the editor tests. Both creating helpers go through the window's buttons and
// return a reference into the editor's form, so it must not be used once the block or row is
// deleted or the editor has gone.
class Formulareditor : public test::Editortest {
  protected:
    static PDFXMLEditor* Oeffnen(const QString& argument) {
        return test::Editortest::Oeffnen<PDFXMLEditor>(argument);
    }

    // A block on the first page, selected, with the text given.
    static PDFTextBlock& NeuerBlock(PDFXMLEditor& editor, const QString& text = {}) {
        // The click both creates the block and makes it the current element, so GetActualElement
        // gives the new one. With an empty text the text field is left alone and the block keeps
        // its initial content.
        editor.TabPanel1->SetValue(kFesteBloecke);
        QTest::mouseClick(editor.bbNeueZeile, Qt::LeftButton);
        auto block = editor.GetActualElement();
        EXPECT_TRUE(block);
        if (!text.isEmpty()) editor.efTextblock->SetText(text);
        return *block;
    }

    // Takes the last row of VorTabelle as the new one, because adding appends. This holds while
    // the table VorTabelle is the one shown, as in a freshly opened editor.
    static PDFTabellenzeile& NeueZeile(PDFXMLEditor& editor) {
        editor.TabPanel1->SetValue(kTabelle);
        QTest::mouseClick(editor.bbAddNTzeile, Qt::LeftButton);
        return *editor.MeinObjekt->VorTabelle->Zeilen.back();
    }
};

using test::Feld;
using test::Zelle;

// Values typed into the grid, the column width and the block geometry, and
// left with Tab, go into the form in points and show rounded millimetres.
TEST_F(Formulareditor, GeometryTypedInMillimetresIsStoredInPoints) {
    // Each case supplies two functions: one prepares the form and points at the number under test,
    // the other reads the display again after the field was left.
    const struct Fall {
        const char* Name;
        // Prepares the form and gives the field, focused, and the value it
        // edits.
        std::function<QWidget*(PDFXMLEditor&, double*&)> Feld;
        std::function<QString(PDFXMLEditor&)> Anzeige;
        // An empty input means that only Tab is pressed, so the field is left with the text it
        // already showed.
        const char* Eingabe;
        // Millimetres become points by 72 / 25.4, so 2.5 mm is about 7.0866 points. Line widths
        // are entered in points already and are not converted.
        double Punkte;
        const char* Gezeigt;
    } kFaelle[] = {
        {"inner offset typed",
         [](PDFXMLEditor& e, double*& wert) {
             // Grid cells are addressed by row and column. The cases here use row 0 for the top, 2
             // for the left and 3 for the right side; column 1 holds the offset, 2 the line width
             // and 3 the colour.
             wert = &NeuerBlock(e).Inhalt->OffsetTop;
             return Zelle(*e.lbGeometrie, 0, 1);
         },
         [](PDFXMLEditor& e) { return e.lbGeometrie->Cell(0, 1); }, "2,5", 2.5 * 72 / 25.4,
         "2,50 mm"},
        {"inner offset left unchanged",
         [](PDFXMLEditor& e, double*& wert) {
             PDFTextBlock& block = NeuerBlock(e);
             // 7.1 points are 2.5047 mm and show as 2,50 mm. Leaving the field stores the shown
             // value, so the form ends up with 7.0866 points although nothing was typed.
             block.Inhalt->OffsetTop = 7.1;
             // The form was changed behind the editor's back, so the grid must be filled again
             // before its cell is opened.
             e.Anzeigen();
             wert = &block.Inhalt->OffsetTop;
             return Zelle(*e.lbGeometrie, 0, 1);
         },
         [](PDFXMLEditor& e) { return e.lbGeometrie->Cell(0, 1); }, "", 2.5 * 72 / 25.4, "2,50 mm"},
        {"line width typed",
         [](PDFXMLEditor& e, double*& wert) {
             wert = &NeuerBlock(e).Inhalt->LineWidthLeft;
             return Zelle(*e.lbGeometrie, 2, 2);
         },
         [](PDFXMLEditor& e) { return e.lbGeometrie->Cell(2, 2); }, "0,5", 0.5, "0,50 pt"},
        {"column width typed",
         [](PDFXMLEditor& e, double*& wert) {
             wert = &NeueZeile(e).DasFormat->Column[0]->Width;
             return Feld(e.efSpaltenbreite);
         },
         [](PDFXMLEditor& e) { return e.efSpaltenbreite->Text(); }, "12,5", 12.5 * 72 / 25.4,
         "12,50 mm"},
        {"new cell's width left unchanged",
         [](PDFXMLEditor& e, double*& wert) {
             wert = &NeueZeile(e).DasFormat->Column[0]->Width;
             // 35,28 mm is what 100 points round to. Leaving the field turns the rounded text back
             // into points, which gives 100.0063 and not 100.
             EXPECT_EQ(e.efSpaltenbreite->Text(), QStringLiteral("35,28 mm"));
             return Feld(e.efSpaltenbreite);
         },
         [](PDFXMLEditor& e) { return e.efSpaltenbreite->Text(); }, "", 35.28 * 72 / 25.4,
         "35,28 mm"},
        {"table cell's offset typed",
         [](PDFXMLEditor& e, double*& wert) {
             wert = &NeueZeile(e).DasFormat->Column[0]->OffsetRight;
             return Zelle(*e.lbGeometrie1, 3, 1);
         },
         [](PDFXMLEditor& e) { return e.lbGeometrie1->Cell(3, 1); }, "1", 72 / 25.4, "1,00 mm"},
        {"block's left edge typed",
         [](PDFXMLEditor& e, double*& wert) {
             wert = &NeuerBlock(e).Left;
             // The block geometry shows plain numbers without a unit, unlike the grid and the
             // column width, hence the expected "12,50".
             return Feld(e.bgeoBloecke->efLinks);
         },
         [](PDFXMLEditor& e) { return e.bgeoBloecke->efLinks->Text(); }, "12,5", 12.5 * 72 / 25.4,
         "12,50"},
    };
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.Name);
        // Every case opens the same code again and works on the block or row it has just added, so
        // what earlier cases stored does not disturb it.
        PDFXMLEditor* editor = Oeffnen(QStringLiteral("AG"));
        double* wert = nullptr;
        QWidget* feld = fall.Feld(*editor, wert);
        // Zelle gives a null pointer when a cell opens no editor; stopping here keeps the key
        // events from going to no widget.
        ASSERT_TRUE(feld && wert);
        QTest::keyClicks(feld, QString::fromLatin1(fall.Eingabe));
        // Leaving the field is what commits the input, so neither the form nor the display is
        // checked before Tab.
        QTest::keyClick(feld, Qt::Key_Tab);
        Abarbeiten();
        // The tolerance is far smaller than the rounding effect: 100 and 100.0063 points would not
        // pass as equal. The pointer leads into the form and is therefore read before the editor
        // closes.
        EXPECT_NEAR(*wert, fall.Punkte, 1e-9);
        EXPECT_EQ(fall.Anzeige(*editor), QString::fromUtf8(fall.Gezeigt));
        editor->Schliessen();
        Abarbeiten();
    }
    EXPECT_EQ(mDialoge->Messages(), QStringList());
}

// The grid's labels and heading take no press; a colour goes to its side
// only; without a block nothing is stored.
TEST_F(Formulareditor, GeometryGridColoursAndPressFilter) {
    PDFXMLEditor* editor = Oeffnen(QStringLiteral("AG"));
    QStringList gefragt;
    // Takes the place of the colour dialog: it notes the prompt with the starting colour and
    // always answers red. The list thus shows both whether a question was asked and which colour
    // it started from.
    Farbwahl::Installieren([&](const QString& prompt, const QColor& start) {
        gefragt << prompt + QStringLiteral(" ") + start.name();
        return std::optional<QColor>(QColor(255, 0, 0));
    });
    // No block: a click opens nothing.
    editor->TabPanel1->SetValue(kFesteBloecke);
    // Column 3 is a colour, which would ask for a choice if a block were current.
    EXPECT_EQ(Zelle(*editor->lbGeometrie, 0, 3), nullptr);
    EXPECT_TRUE(gefragt.isEmpty());

    PDFTextBlock& block = NeuerBlock(*editor);
    EXPECT_EQ(Zelle(*editor->lbGeometrie, 3, 0), nullptr) << "the label is no value";
    EXPECT_EQ(Zelle(*editor->lbGeometrie, 3, 3), nullptr) << "a colour has no editor";
    // Exactly one question is expected: neither the click without a block nor the one on the label
    // asked. The starting colour is the side's present black.
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("Farbe wählen #000000")});
    // Row 3 stands for the right side, so the red goes there and the top side keeps its black.
    EXPECT_EQ(block.Inhalt->LineColorRight, QColor(255, 0, 0));
    EXPECT_EQ(block.Inhalt->LineColorTop, QColor(0, 0, 0));
    EXPECT_EQ(editor->lbGeometrie->Farbe(3), QColor(255, 0, 0));
    EXPECT_EQ(editor->lbGeometrie->ListIndex(), -1) << "rows are never selected";
}

// The column menu of the tables: its entries, and what each command does to
// the row's cells and the current column.
TEST_F(Formulareditor, ColumnMenu) {
    // Column numbers in this table count from 1, as the menu and the button's caption do, while
    // the vector Column counts from 0.
    const struct Fall {
        const char* Name;
        int Spalten;       // columns of the row
        int Aktuell;       // current column before the menu
        const char* Wahl;  // the entry chosen, nullptr to dismiss
        QStringList Eintraege;
        // Compared as a whole list, so one check covers the number of columns, their order and
        // which one was copied.
        QStringList Texte;  // cell texts afterwards
        const char* Beschriftung;
    } kFaelle[] = {
        {"two columns",
         2,
         1,
         nullptr,
         {"1", "2", "Spalte 1 entfernen", "Spalte hinzufügen", "Spalte einfügen"},
         {"a", "b"},
         "1"},
        {"one column has no delete",
         1,
         1,
         nullptr,
         {"1", "Spalte hinzufügen", "Spalte einfügen"},
         {"a"},
         "1"},
        {"choose a column",
         3,
         1,
         "3",
         {"1", "2", "3", "Spalte 1 entfernen", "Spalte hinzufügen", "Spalte einfügen"},
         {"a", "b", "c"},
         "3"},
        {"append copies the last",
         3,
         1,
         "Spalte hinzufügen",
         {"1", "2", "3", "Spalte 1 entfernen", "Spalte hinzufügen", "Spalte einfügen"},
         {"a", "b", "c", "c"},
         "4"},
        {"insert copies the current",
         3,
         2,
         "Spalte einfügen",
         {"1", "2", "3", "Spalte 2 entfernen", "Spalte hinzufügen", "Spalte einfügen"},
         {"a", "b", "b", "c"},
         "2"},
        {"delete the last",
         2,
         2,
         "Spalte 2 entfernen",
         {"1", "2", "Spalte 2 entfernen", "Spalte hinzufügen", "Spalte einfügen"},
         {"a"},
         "1"},
        {"a row without columns", 0, 1, "Spalte hinzufügen", {"Spalte hinzufügen"}, {""}, "1"},
    };
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.Name);
        PDFXMLEditor* editor = Oeffnen(QStringLiteral("AG"));
        PDFTabellenzeile& zeile = NeueZeile(*editor);
        // Brings the new row to the number of columns the case needs, down to none at all.
        zeile.DasFormat->SetColumnCount(fall.Spalten);
        for (int i = 0; i < fall.Spalten; ++i) {
            // Every column gets its own letter and its own width (a/10, b/11, c/12), so a copy can
            // be traced to its source by text and by width.
            zeile.DasFormat->Column[std::size_t(i)]->Inhalt->Inhalt = QString(QChar('a' + i));
            zeile.DasFormat->Column[std::size_t(i)]->Width = 10 + i;
        }
        // The forms of earlier cases are stored: the new row is the last.
        editor->ZeigeNachtabelle();
        editor->pmNTzeile->SetListIndex(editor->pmNTzeile->ListCount() - 1);
        // The caption of the button carries the current column. It is set first, then
        // ZeigeNachtabellenspalte brings the fields to that column.
        editor->bbSpaltensteuerung->SetCaption(QString::number(fall.Aktuell));
        editor->ZeigeNachtabellenspalte();
        // Typing into a row without a cell stores nothing and fails nothing.
        editor->efNTtext->SetText(QStringLiteral("x"));
        // Puts the column's own letter back over the "x", for example "b" for column 2. Had the
        // typing gone to another column, the comparison of the texts below would fail.
        if (fall.Spalten > 0) editor->efNTtext->SetText(QString(QChar('a' + fall.Aktuell - 1)));

        QStringList gezeigt;
        // Plays the user at the menu: it notes the entries in order and returns the wanted one, or
        // a null pointer to dismiss the menu. The loop runs on after a match so that the list of
        // entries is complete.
        Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
            Menueeintrag* wahl = nullptr;
            for (int i = 0; i < wurzel.Count(); ++i) {
                gezeigt << wurzel.Item(i)->Text();
                if (fall.Wahl && wurzel.Item(i)->Text() == QString::fromUtf8(fall.Wahl))
                    wahl = wurzel.Item(i);
            }
            return wahl;
        });
        QTest::mouseClick(editor->bbSpaltensteuerung, Qt::LeftButton);
        EXPECT_EQ(gezeigt, fall.Eintraege);
        QStringList texte;
        // The texts are collected from the form and not from the window. For the row that began
        // without columns the expected single empty text also proves that the "x" was not kept.
        for (const auto& zelle : zeile.DasFormat->Column) texte << zelle->Inhalt->Inhalt;
        EXPECT_EQ(texte, fall.Texte);
        EXPECT_EQ(editor->bbSpaltensteuerung->Caption(), QString::fromLatin1(fall.Beschriftung));
        const auto& spalten = zeile.DasFormat->Column;
        // Turns the one-digit caption into an index: "4" gives 3. The row without columns has one
        // by now, so index 0 exists there too.
        const std::size_t aktuell = std::size_t(fall.Beschriftung[0] - '1');
        EXPECT_EQ(editor->efNTtext->Text(), spalten[aktuell]->Inhalt->Inhalt);
        // A copy has the width of its source; no other width changes.
        if (QString::fromUtf8(fall.Wahl ? fall.Wahl : "") == QStringLiteral("Spalte einfügen")) {
            // The fixed indexes fit the single insert case, where column 2 is current: copy and
            // source stand at 1 and 2, both 11 wide.
            EXPECT_EQ(spalten[1]->Width, spalten[2]->Width);
        }
        // A row that began without columns has just one after the append, and size() - 2 would
        // wrap around to a huge index.
        if (fall.Spalten > 0 &&
            QString::fromUtf8(fall.Wahl ? fall.Wahl : "") == QStringLiteral("Spalte hinzufügen")) {
            EXPECT_EQ(spalten.back()->Width, spalten[spalten.size() - 2]->Width);
        }
        // The handler refers to locals of this pass of the loop, so it is removed before they go
        // out of scope.
        Kontextmenue::Installieren(nullptr);
        editor->Schliessen();
        Abarbeiten();
    }
}

// Rows: adding, duplicating and deleting; deleting row 3 of 3 makes row 1
// current, and the box "Numerisch" follows the mouse only.
TEST_F(Formulareditor, TableRows) {
    PDFXMLEditor* editor = Oeffnen(QStringLiteral("AG"));
    editor->TabPanel1->SetValue(kTabelle);
    EXPECT_FALSE(editor->pmNTzeile->Enabled());
    EXPECT_FALSE(editor->bbDelNTzeile->Enabled());
    for (int i = 0; i < 3; ++i) QTest::mouseClick(editor->bbAddNTzeile, Qt::LeftButton);
    // A reference to the list itself, so the sizes below follow each click. It stays with
    // VorTabelle even after the window switches to the other table.
    auto& zeilen = editor->MeinObjekt->VorTabelle->Zeilen;
    ASSERT_EQ(zeilen.size(), 3u);
    // Adding makes the new row the current one, so the condition typed next belongs to the third
    // row.
    EXPECT_EQ(editor->pmNTzeile->ListIndex(), 2);
    QTest::keyClicks(editor->efSchalter, "<otl>");
    // The condition is in the form as soon as the keys are typed, without leaving the field.
    EXPECT_EQ(zeilen[2]->Bedingungsvariable, QStringLiteral("<otl>"));
    EXPECT_TRUE(editor->cbSchalter->Value());
    QTest::mouseClick(editor->cbSchalter, Qt::LeftButton);
    EXPECT_FALSE(editor->cbSchalter->Value());
    EXPECT_FALSE(zeilen[2]->BedingungNumerisch);
    QTest::keyClick(editor->cbSchalter, Qt::Key_Space);
    EXPECT_FALSE(editor->cbSchalter->Value()) << "the key does not toggle the box alone";

    QTest::mouseClick(editor->bbDupNTzeile, Qt::LeftButton);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[3]->Bedingungsvariable, QStringLiteral("<otl>"));
    // The duplicate is an object of its own, so editing one row cannot change the other.
    EXPECT_NE(zeilen[3].get(), zeilen[2].get());
    // Removes the duplicate first, which leaves three rows. Index 2 is then the last one, and
    // deleting it sends the selection to the first row instead of the one before.
    editor->pmNTzeile->SetListIndex(3);
    QTest::mouseClick(editor->bbDelNTzeile, Qt::LeftButton);
    editor->pmNTzeile->SetListIndex(2);
    QTest::mouseClick(editor->bbDelNTzeile, Qt::LeftButton);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(editor->pmNTzeile->ListIndex(), 0) << "row 1 is current, not row 2";
    EXPECT_EQ(editor->bbSpaltensteuerung->Caption(), QStringLiteral("1"));

    // The other table has no rows: the controls empty without writing.
    editor->efSchalter->SetText(QStringLiteral("abc"));
    editor->pmVorNach->SetListIndex(1);
    EXPECT_FALSE(editor->pmNTzeile->Enabled());
    EXPECT_EQ(editor->efSchalter->Text(), QString());
    // The field was emptied by the switch while this row had been current. The kept "abc" shows
    // that the emptying did not write back into it.
    EXPECT_EQ(zeilen[0]->Bedingungsvariable, QStringLiteral("abc"));
    EXPECT_EQ(zeilen[1]->DasFormat->Column.size(), 2u);
}

// Titles by code, letter case ignored, and the page choice of the codes
// that have only following pages.
TEST_F(Formulareditor, TitlesAndPageChoice) {
    const struct Fall {
        const char* Code;
        const char* Titel;
        // False means that the page choice is disabled and stands on "Folgeseiten", and that new
        // blocks go to FTeil instead of Teil.
        bool SeiteWaehlbar;
    } kFaelle[] = {
        {"AG", "Vorlage für Angebote", true},
        {"ag", "Vorlage für Angebote", true},
        {"RG", "Vorlage für Rechnungen", true},
        {"GS", "Vorlage für Gutschriften", true},
        {"AZ", "Vorlage für Auftragszettel", false},
        {"Kundenstammblatt", "Vorlage für Kundenstammblatt", false},
        {"XY", "Untitled", false},
    };
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.Code);
        PDFXMLEditor* editor = Oeffnen(QString::fromLatin1(fall.Code));
        EXPECT_EQ(editor->Title(), QString::fromUtf8(fall.Titel));
        EXPECT_EQ(editor->pmSeite->Enabled(), fall.SeiteWaehlbar);
        EXPECT_EQ(editor->pmSeite->Text(), fall.SeiteWaehlbar ? QStringLiteral("Erste Seite")
                                                              : QStringLiteral("Folgeseiten"));
        // New blocks of these go onto the following pages ("ag" finds the
        // form stored under "AG").
        auto& bloecke = fall.SeiteWaehlbar ? editor->MeinObjekt->Teil : editor->MeinObjekt->FTeil;
        // Counted before adding, because a form may already hold blocks: "ag" opens the form the
        // case "AG" stored and starts with one.
        const std::size_t vorher = bloecke.size();
        NeuerBlock(*editor, QStringLiteral("Seitenblock mit langem Text"));
        ASSERT_EQ(bloecke.size(), vorher + 1);
        // A new block is 100 points wide, which the geometry field below shows as 35,28 mm.
        EXPECT_EQ(bloecke.back()->Inhalt->Width, 100);
        // Giving the text field the focus and taking it away plays a user leaving it before the
        // list row is read.
        editor->efTextblock->setFocus();
        Steuerelement::FokusEntziehen(editor);
        // The list shows the first ten characters of the block's text.
        EXPECT_EQ(editor->lbXMLObjekte->Cell(int(vorher), 0), QStringLiteral("Seitenbloc"));
        EXPECT_EQ(editor->bgeoBloecke->efBreite->Text(), QStringLiteral("35,28"));
        editor->Schliessen();
        Abarbeiten();
    }
    // Closing stored each form, unchanged ones included.
    EXPECT_TRUE(Gespeichert("AZ").contains(QStringLiteral("Seitenblock")));
    EXPECT_EQ(mDialoge->Messages(), QStringList());
}

// Blocks: duplicate, delete and the selection kept by row index.
TEST_F(Formulareditor, BlocksNewDuplicateDelete) {
    PDFXMLEditor* editor = Oeffnen(QStringLiteral("AG"));
    NeuerBlock(*editor, QStringLiteral("eins"));
    NeuerBlock(*editor, QStringLiteral("zwei"));
    QTest::mouseClick(editor->bbDupZeile, Qt::LeftButton);
    auto& teil = editor->MeinObjekt->Teil;
    ASSERT_EQ(teil.size(), 3u);
    // The current block was the second, so the list is now "eins", "zwei", "zwei" with the copy
    // selected.
    EXPECT_EQ(teil[2]->Inhalt->Inhalt->Inhalt, QStringLiteral("zwei"));
    // The contents are separate objects too, so a change to the copy leaves the source alone.
    EXPECT_NE(teil[2]->Inhalt.get(), teil[1]->Inhalt.get());
    EXPECT_EQ(editor->lbXMLObjekte->ListIndex(), 2);
    editor->lbXMLObjekte->SetListIndex(0);
    QTest::mouseClick(editor->bbDelElement, Qt::LeftButton);
    ASSERT_EQ(teil.size(), 2u);
    // The index stays at 0, where the next block has moved up, and the text field has to follow to
    // "zwei".
    EXPECT_EQ(editor->lbXMLObjekte->ListIndex(), 0);
    EXPECT_EQ(editor->efTextblock->Text(), QStringLiteral("zwei"));
    // Now the last of two blocks is deleted. Index 1 no longer exists, and the selection does not
    // fall back to the block that remains.
    editor->lbXMLObjekte->SetListIndex(1);
    QTest::mouseClick(editor->bbDelElement, Qt::LeftButton);
    EXPECT_EQ(editor->lbXMLObjekte->ListIndex(), -1) << "the row is gone: none is selected";
    EXPECT_FALSE(editor->bbDelElement->Enabled());
    EXPECT_EQ(editor->efTextblock->Text(), QString());
    // The following pages have no blocks; the texts before and after the
    // list are the form's, whatever the page.
    editor->efVorliste->SetText(QStringLiteral("Vorweg"));
    editor->pmSeite->SetListIndex(1);
    EXPECT_EQ(editor->lbXMLObjekte->ListCount(), 0);
    EXPECT_EQ(editor->MeinObjekt->Vorlistenchunk->Inhalt, QStringLiteral("Vorweg"));

    // A variable dragged from the list goes in at the caret.
    editor->TabPanel1->SetValue(2);
    editor->efNachliste->SetText(QStringLiteral("Summe: "));
    // "Summe: " has seven characters, so the caret stands at its end and the variable is appended
    // there.
    editor->efNachliste->SetSelStart(7);
    Ziehobjekt objekt;
    objekt.SetText(QStringLiteral("<ovl>"));
    test::Ablegen(editor->efNachliste->viewport(), *objekt.AlsMimeDaten());
    EXPECT_EQ(editor->MeinObjekt->Nachlistenchunk->Inhalt, QStringLiteral("Summe: <ovl>"));
}

// Export and import of the form file: only a whole form replaces the form,
// under the window's code; anything else is one message and changes nothing;
// a failed export keeps the old file.
TEST_F(Formulareditor, FormFile) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Angebot.form"));
    PDFXMLEditor* angebot = Oeffnen(QStringLiteral("AG"));
    NeuerBlock(*angebot, QStringLiteral("Angebotskopf"));
    // The letter outside ASCII shows that the text survives the way through the file and back.
    angebot->MeinObjekt->Nachlistenchunk->Inhalt = QStringLiteral("Gruß");
    // The path is queued before the button is pushed, since the export asks for it at once.
    mDialoge->QueueSaveFile(datei);
    angebot->pbExport->Push();
    angebot->Schliessen();
    Abarbeiten();
    // Closing has stored the form. This text is the measure that the import into "RG" leaves "AG"
    // untouched.
    const QString agVorher = Gespeichert("AG");
    ASSERT_TRUE(agVorher.contains(QStringLiteral("Angebotskopf")));

    PDFXMLEditor* rechnung = Oeffnen(QStringLiteral("RG"));
    mDialoge->QueueOpenFile(datei);
    rechnung->pbImport->Push();
    EXPECT_EQ(mDialoge->Messages(), QStringList());
    // The file came from "AG", yet the form keeps the code of the window it was read into.
    EXPECT_EQ(rechnung->MeinObjekt->Name, QStringLiteral("RG"));
    EXPECT_EQ(rechnung->lbXMLObjekte->ListCount(), 1);
    EXPECT_EQ(rechnung->efNachliste->Text(), QStringLiteral("Gruß"));
    // A second form object loaded by its code shows that the import has already been stored, while
    // the editor is still open.
    PDFFormularformat gespeichert(QStringLiteral("RG"));
    ASSERT_EQ(gespeichert.Teil.size(), 1u);
    EXPECT_EQ(gespeichert.Teil[0]->Inhalt->Inhalt->Inhalt, QStringLiteral("Angebotskopf"));
    EXPECT_EQ(gespeichert.Name, QStringLiteral("RG"));
    EXPECT_EQ(Gespeichert("AG"), agVorher);

    const QString rgVorher = Gespeichert("RG");
    // Writes the bytes to one and the same file each time, replacing the earlier content. The file
    // is closed when the function returns, so the import reads it complete.
    const auto schreiben = [&](const QByteArray& inhalt) {
        const QString pfad = ordner.filePath(QStringLiteral("fremd.xml"));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return pfad;
    };
    QFile exportiert(datei);
    ASSERT_TRUE(exportiert.open(QIODevice::ReadOnly));
    // The exported bytes serve twice: damaged variants are made from them, and the failed export
    // at the end is compared with them.
    const QByteArray ganz = exportiert.readAll();
    const struct Fall {
        const char* Name;
        QByteArray Inhalt;
    } kFaelle[] = {
        {"foreign root", "<Liste><Erstblatt/></Liste>"},
        {"truncated", ganz.left(ganz.size() / 2)},
        {"text between blocks", QByteArray(ganz).replace("</PDFTextBlock>", "</PDFTextBlock>Text")},
    };
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.Name);
        // Guards the case itself: if the tag were not found, the content would equal the whole
        // form and the import would rightly succeed.
        ASSERT_NE(fall.Inhalt, ganz);
        const auto form = rechnung->MeinObjekt;
        // Messages add up over the whole test, so each case compares with the count before it.
        const qsizetype vorher = mDialoge->Messages().size();
        mDialoge->QueueOpenFile(schreiben(fall.Inhalt));
        rechnung->pbImport->Push();
        EXPECT_EQ(mDialoge->Messages().size(), vorher + 1);
        // The very same form object must still be in place, not merely one with equal content.
        EXPECT_EQ(rechnung->MeinObjekt, form);
        EXPECT_EQ(form->Teil.size(), 1u);
        EXPECT_EQ(Gespeichert("RG"), rgVorher);
    }

    // A disk that takes no more keeps the old file as it was.
    {
        const qsizetype vorher = mDialoge->Messages().size();
        mDialoge->QueueSaveFile(datei);
        // The limit is in force just around the export and is lifted before the checks. Without
        // the assertion on it a limit that was not set would let the export succeed.
        test::Dateigrenze grenze(16);
        ASSERT_TRUE(grenze.Gesetzt());
        rechnung->pbExport->Push();
        grenze.Aufheben();
        EXPECT_EQ(mDialoge->Messages().size(), vorher + 1);
    }
    QFile nachher(datei);
    ASSERT_TRUE(nachher.open(QIODevice::ReadOnly));
    // The target must hold the earlier export byte for byte, neither emptied nor partly
    // overwritten.
    EXPECT_EQ(nachher.readAll(), ganz);
}

// "Test" writes a sound page with the blocks' sample values over the chosen
// page's letterhead and opens it.
TEST_F(Formulareditor, TestPage) {
    // The letterhead is set before the test page is asked for. Its wording is looked for again in
    // the finished page.
    Prefs::PrefSetString(QStringLiteral("Kopfbogenpdf0"), true, false,
                         test::KopfbogenEinstellung(QStringLiteral("Briefkopf Erstseite")));
    auto [code, wert] = test::Mustervariable();
    ASSERT_FALSE(code.isEmpty());
    PDFXMLEditor* editor = Oeffnen(QStringLiteral("AG"));
    // The block contains the variable in angle brackets; the page must show the sample value in
    // its place.
    PDFTextBlock& block = NeuerBlock(*editor, QStringLiteral("Muster <%1>").arg(code));
    // Position and width are set in the form directly, in points, without going through the
    // fields.
    block.Left = 60;
    block.Top = 60;
    block.Inhalt->Width = 400;
    editor->pbTest->Push();
    const QString seite = editor->LetzteTestseite();
    // An empty path means that no page was written, and the checks on the file would have nothing
    // to read.
    ASSERT_FALSE(seite.isEmpty());
    QString bericht;
    EXPECT_TRUE(test::PdfGeprueft(seite, &bericht)) << bericht.toStdString();
    // Runs of spaces and line breaks become single spaces, here and in the sample value, so the
    // way the text was split on the page does not matter.
    const QString text = test::PdfText(seite).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Muster ") + wert.simplified())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Briefkopf Erstseite"))) << text.toStdString();
    EXPECT_EQ(mViewer->Geoeffnet.size(), 1);
    EXPECT_EQ(mDialoge->Messages(), QStringList());
    // The test stores nothing.
    EXPECT_EQ(Gespeichert("AG"), QString());
}

// Closing: a failed store keeps the window; an unreadable stored form is
// replaced only after the question; a second request brings the open editor.
TEST_F(Formulareditor, ClosingAndOpening) {
    // The store fails: one message, the window stays with its edits.
    PDFXMLEditor* editor = Oeffnen(QStringLiteral("AG"));
    NeuerBlock(*editor, QStringLiteral("bleibt"));
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    // The trigger refuses new rows, and "AG" has none yet, so storing it has to insert and fails.
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "Create trigger Voll before insert on Bausteine begin select raise(abort, 'voll'); end")));
    // Committed on its own, so that a rollback after the failed store could not remove the
    // trigger.
    ASSERT_TRUE(db.Commit());
    // Becomes null if the window is destroyed, which lets the next lines tell a kept window from a
    // deleted one.
    QPointer<PDFXMLEditor> offen = editor;
    EXPECT_FALSE(editor->Schliessen());
    Abarbeiten();
    ASSERT_TRUE(offen);
    EXPECT_FALSE(offen->IstGeschlossen());
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("Drop trigger Voll")));
    ASSERT_TRUE(db.Commit());

    // The open editor comes to the front for its code, whatever the case.
    PDFXMLEditor* zweites = FormulareditorOeffnen(QStringLiteral("RG"));
    ASSERT_TRUE(zweites);
    EXPECT_EQ(FormulareditorOeffnen(QStringLiteral("ag")), editor);
    EXPECT_EQ(Fensterliste::An(0), editor);
    EXPECT_EQ(Fensterliste::Anzahl(), 2);
    EXPECT_TRUE(editor->Schliessen());
    // This also creates the stored row for "RG", although nothing was changed in it. The Update
    // below needs that row.
    EXPECT_TRUE(zweites->Schliessen());
    Abarbeiten();
    EXPECT_TRUE(Gespeichert("AG").contains(QStringLiteral("bleibt")));

    // An unreadable stored form opens empty with one message and is stored
    // over only after the user agreed.
    const QString kaputt = QStringLiteral("<PDFFormularformat><Erstblatt>");
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("Update Bausteine set BauInhalt=? where "
                                             "BauKennung='RG'"),
                              {kaputt}));
    ASSERT_TRUE(db.Commit());
    const qsizetype gemeldet = mDialoge->Messages().size();
    editor = Oeffnen(QStringLiteral("RG"));
    EXPECT_EQ(mDialoge->Messages().size(), gemeldet + 1);
    EXPECT_TRUE(mDialoge->Messages().last().contains(QStringLiteral("kann nicht gelesen werden")));
    EXPECT_EQ(editor->lbXMLObjekte->ListCount(), 0);
    // Cancelling keeps both the window and the unreadable text; the second attempt is answered
    // with the action and may overwrite it.
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(editor->Schliessen());
    EXPECT_EQ(Gespeichert("RG"), kaputt);
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_TRUE(editor->Schliessen());
    Abarbeiten();
    EXPECT_NE(Gespeichert("RG"), kaputt);
    EXPECT_TRUE(Gespeichert("RG").startsWith(QStringLiteral("<")));
    // Just the two attempts to close the unreadable form asked. The failed store and the ordinary
    // closings brought no question.
    EXPECT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask).size(), 2u);
}

}  // namespace
}  // namespace merix
