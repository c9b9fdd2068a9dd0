/*
 * Drives the group format editor the way a user does, with clicks, keys, menus and scripted
 * dialogs, and then checks the cell in memory, the fields on display and the text in the database.
 * An editor shows one kind of form at a time, with three tables of columns, and one cell of them
 * is current. Closing, changing the kind, saving, pasting and importing all store, so many checks
 * read the format back from the database. Answers and file names for dialogs must be queued, and
 * menu handlers installed, before the click that needs them. The tests share the window and
 * clean-up handling of the fixture beneath them.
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

#include "controls/ColSelectRect.h"
#include "controls/Schriftenmenue.h"
#include "documents/Gruppenformatdatei.h"
#include "documents/Musterdaten.h"
#include "documents/PDFGruppenformat.h"
#include "documents/Variablenkatalog.h"
#include "documents/gui/Editortest.h"
#include "documents/gui/Geometrieraster.h"
#include "documents/gui/Gruppendarstellungseditor.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/UrlOeffner.h"
#include "platform/Xml.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"
#include "testkit/Dateigrenze.h"
#include "testkit/Ereignisse.h"
#include "testkit/Kopfbogen.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/UrlAufzeichner.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Index in the form popup, counted from 0, whose choice makes "RG" the current kind; index 0 is
// "AG".
constexpr int kRechnung = 3;

// The stored text of a group format, empty when there is none.
QString Gespeichert(const QString& kennung) {
    // Reads the row directly instead of through PDFGruppenformat, so stored texts can be compared
    // character by character. The key is name and kind joined, such as "BlockAG".
    return Merixmodul::Datenbank()
        ->SelectValue(QStringLiteral("Select BauInhalt from Bausteine where "
                                     "BauTyp='Gruppenformat' and BauKennung=?"),
                      {kennung})
        .toString();
}

// The column index is not checked; the caller has to know that the table has that many columns.
QString Zellentext(const std::shared_ptr<PDFTabellenformat>& tabelle, std::size_t spalte) {
    return tabelle->Column[spalte]->Inhalt->Inhalt;
}

// Stores a format whose first cell of each table holds text.
void Speichern(const QString& name, const QString& art, const QString& text) {
    // The constructor takes up a format already stored under name and kind, otherwise the default
    // with two columns; what is not set here is kept. The text goes into all three tables, which
    // later lets a test tell which of them an import replaced.
    PDFGruppenformat format(name, art);
    for (const auto& tabelle : {format.Vortabelle, format.Detailtabelle, format.Nachtabelle})
        tabelle->Column[0]->Inhalt->Inhalt = text;
    // A failing ASSERT leaves this helper only, and the calling test runs on.
    ASSERT_TRUE(format.SaveToDatabase());
}

class Gruppeneditor : public test::Editortest {
  protected:
    // Hides the template of the base class, so the tests below need not name the window type.
    static Gruppendarstellungseditor* Oeffnen(const QString& argument) {
        return test::Editortest::Oeffnen<Gruppendarstellungseditor>(argument);
    }

    // For closings that must succeed. The pending events run afterwards, so the editor and
    // references to its cells are not to be used any more.
    static void Schliessen(Gruppendarstellungseditor* editor) {
        EXPECT_TRUE(editor->Schliessen());
        Abarbeiten();
    }

    // Chooses the column menu's entry of that text (nullptr dismisses it)
    // and returns the entries shown.
    static QStringList Spaltenmenue(Gruppendarstellungseditor& editor, const char* wahl) {
        QStringList gezeigt;
        // The handler stands in for the user: it receives the menu's root and returns the chosen
        // entry. It refers to gezeigt and wahl by reference and must therefore be removed before
        // this function returns. A text that is not in the menu acts like a dismissal.
        Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
            Menueeintrag* gewaehlt = nullptr;
            for (int i = 0; i < wurzel.Count(); ++i) {
                gezeigt << wurzel.Item(i)->Text();
                if (wahl && wurzel.Item(i)->Text() == QString::fromUtf8(wahl))
                    gewaehlt = wurzel.Item(i);
            }
            return gewaehlt;
        });
        QTest::mouseClick(editor.bbSpaltensteuerung, Qt::LeftButton);
        Kontextmenue::Installieren(nullptr);
        return gezeigt;
    }
};

using test::Feld;
using test::Zelle;

// The cell's fields with real keys: what is stored in points and what the
// fields show afterwards, in the German format.
TEST_F(Gruppeneditor, CellFieldsTypedAndShown) {
    const struct Fall {
        const char* Name;
        // Prepares the cell and gives the field, focused (nullptr: only
        // shown).
        std::function<QWidget*(Gruppendarstellungseditor&, PDFTextRect&)> Feld;
        // If empty, the field is merely entered and left again with Tab.
        const char* Eingabe;
        std::function<void(Gruppendarstellungseditor&, const PDFTextRect&)> Pruefen;
    } kFaelle[] = {
        {"size", [](Gruppendarstellungseditor& e, PDFTextRect&) { return Feld(e.efSchriftgrad); },
         "10,456",
         [](Gruppendarstellungseditor& e, const PDFTextRect& z) {
             // The typed 10,456 is rounded to two places, and the line spacing follows at 1.2
             // times the rounded size: 10.46 * 1.2 = 12.552.
             EXPECT_NEAR(z.Inhalt->TextSize(), 10.46, 1e-9);
             EXPECT_NEAR(z.Inhalt->Zeilenabstand, 12.552, 1e-9);
             EXPECT_EQ(e.efSchriftgrad->Text(), QStringLiteral("10,46"));
             EXPECT_EQ(e.efZeilenabstand->Text(), QStringLiteral("12,552"));
         }},
        {"line spacing keeps the size",
         [](Gruppendarstellungseditor& e, PDFTextRect&) { return Feld(e.efZeilenabstand); }, "15",
         [](Gruppendarstellungseditor&, const PDFTextRect& z) {
             // The dependence runs one way: the size sets the spacing, but a spacing typed by hand
             // leaves the default size of 12 alone.
             EXPECT_EQ(z.Inhalt->Zeilenabstand, 15);
             EXPECT_EQ(z.Inhalt->TextSize(), 12);
         }},
        {"width",
         [](Gruppendarstellungseditor& e, PDFTextRect&) { return Feld(e.efSpaltenbreite); },
         "25,456",
         [](Gruppendarstellungseditor& e, const PDFTextRect& z) {
             // 25.456 mm * 72 / 25.4 gives 72.1587 points. Unlike the size, the width is stored as
             // typed, and just its display is rounded.
             EXPECT_NEAR(z.Width, 72.1587, 1e-4);
             EXPECT_NEAR(z.Width, 25.456 * 72 / 25.4, 1e-9) << "unrounded";
             EXPECT_EQ(e.efSpaltenbreite->Text(), QStringLiteral("25,46 mm"));
         }},
        {"offset entered and left unchanged",
         [](Gruppendarstellungseditor& e, PDFTextRect& z) {
             // 7 points are 2.4694 mm and are shown as "2,47 mm". Leaving the cell takes over the
             // shown text even without a key typed, so 2.47 * 72 / 25.4 = 7.0016 points are
             // stored.
             z.OffsetTop = 7;
             // The value was set past the editor, which shows it only after being told to.
             e.Anzeigen();
             EXPECT_EQ(e.lbGeometrie->Cell(0, 1), QStringLiteral("2,47 mm"));
             return Zelle(*e.lbGeometrie, 0, 1);
         },
         "",
         [](Gruppendarstellungseditor& e, const PDFTextRect& z) {
             EXPECT_NEAR(z.OffsetTop, 7.0016, 1e-4);
             EXPECT_NEAR(z.OffsetTop, 2.47 * 72 / 25.4, 1e-9);
             EXPECT_EQ(e.lbGeometrie->Cell(0, 1), QStringLiteral("2,47 mm"));
         }},
        {"a stored cell shown",
         [](Gruppendarstellungseditor& e, PDFTextRect& z) {
             z.Inhalt->TextFont = QStringLiteral("Arial");
             z.Inhalt->SetTextSize(10);
             z.Inhalt->Zeilenabstand = 12.5;
             z.Inhalt->Alignment = 1;
             // 141.7323 * 25.4 / 72 is 50 mm; the width keeps two decimals on display, while size
             // and spacing drop trailing zeros.
             z.Width = 141.7323;
             e.Anzeigen();
             return nullptr;
         },
         "",
         [](Gruppendarstellungseditor& e, const PDFTextRect&) {
             EXPECT_EQ(e.bbSchriftart->Caption(), QStringLiteral("Arial"));
             EXPECT_EQ(e.efSchriftgrad->Text(), QStringLiteral("10"));
             EXPECT_EQ(e.efZeilenabstand->Text(), QStringLiteral("12,5"));
             EXPECT_EQ(e.efSpaltenbreite->Text(), QStringLiteral("50,00 mm"));
             for (int i = 0; i < 4; ++i) EXPECT_EQ(e.bbAusrichtung(i)->Value(), i == 1) << i;
         }},
    };
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.Name);
        // The case's name serves as the group name. Closing stores the format, so under one common
        // name a case would start with the changes of the one before.
        Gruppendarstellungseditor* editor = Oeffnen(QString::fromLatin1(fall.Name));
        ASSERT_TRUE(editor->AktElement);
        // Refers to the cell inside the editor, so the check has to run before the editor is
        // closed.
        PDFTextRect& zelle = *editor->AktElement;
        if (QWidget* feld = fall.Feld(*editor, zelle)) {
            QTest::keyClicks(feld, QString::fromLatin1(fall.Eingabe));
            // Tab moves the focus on and thereby ends the entry; the events are then worked off
            // before the fields are compared.
            QTest::keyClick(feld, Qt::Key_Tab);
            Abarbeiten();
        }
        fall.Pruefen(*editor, zelle);
        Schliessen(editor);
    }
    EXPECT_EQ(mDialoge->Messages(), QStringList());
}

// The alignment buttons act on the release, wherever it happens, and show
// only the cell's alignment; the font menu keeps the tag of a face.
TEST_F(Gruppeneditor, AlignmentAndFont) {
    Gruppendarstellungseditor* editor = Oeffnen(QStringLiteral("Block"));
    PDFTextChunk& chunk = *editor->AktElement->Inhalt;
    // Pressed on the button but released well outside it; the alignment is set all the same.
    QTest::mousePress(editor->bbAusrichtung(2), Qt::LeftButton);
    QTest::mouseRelease(editor->bbAusrichtung(2), Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_EQ(chunk.Alignment, 2);
    QTest::mouseClick(editor->bbAusrichtung(2), Qt::LeftButton);
    EXPECT_EQ(chunk.Alignment, 2) << "pressing the pressed button keeps it";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(editor->bbAusrichtung(i)->Value(), i == 2) << i;

    // A family of one face and its face.
    auto menue = std::make_unique<Menueeintrag>(QStringLiteral("Schriftart"));
    // Root, family, face: the tag is on the face alone, and it is the tag that becomes the cell's
    // font.
    auto* familie = new Menueeintrag(QStringLiteral("Schriftfamilie"), "DejaVu Sans");
    auto* schnitt = new Menueeintrag(QStringLiteral("Schriftschnitt"), "DejaVuSans-Bold");
    schnitt->SetTag(QStringLiteral("DejaVuSans-Bold"));
    familie->Append(schnitt);
    menue->Append(familie);
    // The menu now belongs to the font module, but familie and schnitt still point into it. It may
    // be replaced only after the loop.
    PDFfontModul::SchriftenmenueSetzen(std::move(menue));
    const QString vorher = chunk.TextFont;
    // The face comes last, so the font is still the old one when the two choices without effect
    // are checked. The cast gives the list one element type.
    for (Menueeintrag* wahl : {familie, static_cast<Menueeintrag*>(nullptr), schnitt}) {
        Kontextmenue::Installieren([&](Menueeintrag&, QPoint) { return wahl; });
        QTest::mouseClick(editor->bbSchriftart, Qt::LeftButton);
        if (wahl != schnitt) {
            EXPECT_EQ(chunk.TextFont, vorher) << "a family or no choice";
        }
    }
    // Menu and handler are shared by the process; left in place they would reach the next test.
    PDFfontModul::SchriftenmenueSetzen(nullptr);
    Kontextmenue::Installieren(nullptr);
    EXPECT_EQ(chunk.TextFont, QStringLiteral("DejaVuSans-Bold"));
    EXPECT_EQ(editor->bbSchriftart->Caption(), QStringLiteral("DejaVuSans-Bold"));
}

// The column menu's entries and commands: the last column may go, a new cell
// takes the look of the cell shown last without its text.
TEST_F(Gruppeneditor, ColumnMenu) {
    Gruppendarstellungseditor* editor = Oeffnen(QStringLiteral("Block"));
    // A reference to the live column list of the first table, so its size follows the menu
    // commands below without being fetched again.
    auto& spalten = editor->AktTabVorl->Column;
    // The entries are collected before the command acts, so they still show the two columns of a
    // new format, while the list has three afterwards.
    EXPECT_EQ(
        Spaltenmenue(*editor, "Spalte hinzufügen"),
        (QStringList{"1", "2", "Spalte 1 entfernen", "Spalte hinzufügen", "Spalte einfügen"}));
    ASSERT_EQ(spalten.size(), 3u);
    // The number in each cell makes it recognisable after columns have moved.
    for (std::size_t i = 0; i < spalten.size(); ++i)
        spalten[i]->Inhalt->Inhalt = QString::number(i + 1);
    // Indexes count from 0, captions and menu entries from 1.
    editor->SetAktspalte(1);
    EXPECT_EQ(editor->bbSpaltensteuerung->Caption(), QStringLiteral("2"));
    EXPECT_EQ(
        Spaltenmenue(*editor, nullptr),
        (QStringList{"1", "2", "3", "Spalte 2 entfernen", "Spalte hinzufügen", "Spalte einfügen"}));

    // The look of column 2 goes into an appended cell, not its text.
    editor->AktElement->Inhalt->SetTextSize(17);
    editor->AktElement->Width = 55;
    editor->AktElement->LineColorLeft = QColor(0, 128, 0);
    // The look was changed directly on the cell. Displaying it makes it the cell shown last, which
    // is the pattern for the next new one.
    editor->Anzeigen();
    Spaltenmenue(*editor, "Spalte hinzufügen");
    ASSERT_EQ(spalten.size(), 4u);
    EXPECT_EQ(editor->Aktspalte(), 3);
    EXPECT_EQ(editor->AktElement, spalten[3]);
    EXPECT_EQ(spalten[3]->Inhalt->Inhalt, QString());
    EXPECT_EQ(spalten[3]->Inhalt->TextSize(), 17);
    EXPECT_EQ(spalten[3]->Width, 55);
    EXPECT_EQ(spalten[3]->LineColorLeft, QColor(0, 128, 0));
    // The new cell has a text object of its own. With a shared one, typing in one column would
    // change the other.
    EXPECT_NE(spalten[3]->Inhalt, spalten[1]->Inhalt);
    spalten[3]->Inhalt->Inhalt = QStringLiteral("4");

    // Deleting column 2 of four makes the former column 3 current as 2.
    editor->SetAktspalte(1);
    // From 1, 2, 3, 4 the second goes, leaving 1, 3, 4; the current index stays 1 and now stands
    // for the cell with "3".
    Spaltenmenue(*editor, "Spalte 2 entfernen");
    ASSERT_EQ(spalten.size(), 3u);
    EXPECT_EQ(editor->Aktspalte(), 1);
    EXPECT_EQ(editor->efText->Text(), QStringLiteral("3"));
    EXPECT_EQ(editor->bbSpaltensteuerung->Caption(), QStringLiteral("2"));

    // Inserting puts the new cell before the current one.
    Spaltenmenue(*editor, "Spalte einfügen");
    // The columns now read 1, empty, 3, 4, with the empty one current at index 1.
    EXPECT_EQ(Zellentext(editor->AktTabVorl, 1), QString());
    EXPECT_EQ(Zellentext(editor->AktTabVorl, 2), QStringLiteral("3"));
    EXPECT_EQ(editor->Aktspalte(), 1);

    // Every column may go; the button stays for adding one.
    for (std::size_t anzahl = spalten.size(); anzahl > 0; --anzahl) {
        // The start value was copied from the size, 4, so the loop counts down by itself while the
        // list shrinks. It removes the first column each time.
        editor->SetAktspalte(0);
        Spaltenmenue(*editor, "Spalte 1 entfernen");
    }
    ASSERT_TRUE(spalten.empty()) << "the last column may go too";
    // Without columns the index is -1 and AktElement is empty; code that uses the current cell has
    // to allow for that.
    EXPECT_EQ(editor->Aktspalte(), -1);
    EXPECT_FALSE(editor->AktElement);
    EXPECT_FALSE(editor->efText->Enabled());
    EXPECT_FALSE(editor->bbAusrichtung(0)->Enabled());
    EXPECT_EQ(editor->rcSchriftfarbe->Value(), QColor(0, 0, 0));
    EXPECT_TRUE(editor->bbSpaltensteuerung->Enabled());
    // Without a current column there is nothing to remove or to insert before, so adding is the
    // sole entry.
    EXPECT_EQ(Spaltenmenue(*editor, "Spalte hinzufügen"), QStringList{"Spalte hinzufügen"});
    ASSERT_EQ(spalten.size(), 1u);
    EXPECT_EQ(editor->efText->Text(), QString());
    Schliessen(editor);
    // The one column is read back as stored; the default with two columns does not come in again.
    EXPECT_EQ(
        PDFGruppenformat(QStringLiteral("Block"), QStringLiteral("AG")).Vortabelle->ColumnCount(),
        1);
}

// What is stored when: on closing, on a change of kind, on a paste; a name
// with a "%" is only itself; a failed store keeps kind and window.
TEST_F(Gruppeneditor, Storage) {
    // Opened and closed at once: the default "AG" format is stored.
    Gruppendarstellungseditor* editor = Oeffnen(QStringLiteral("Leer"));
    EXPECT_EQ(editor->pmFormular->Text(), QStringLiteral("Angebot"));
    EXPECT_TRUE(editor->rbAktiveTabelle(0)->Value());
    EXPECT_TRUE(editor->pbCopy->Enabled());
    EXPECT_FALSE(editor->pbPaste->Enabled());
    EXPECT_EQ(editor->bbSpaltensteuerung->Caption(), QStringLiteral("1"));
    EXPECT_EQ(editor->Title(), QStringLiteral("Leer"));
    EXPECT_TRUE(editor->MenuAction(QStringLiteral("DateiSchliessen")));
    Abarbeiten();
    EXPECT_FALSE(Prefs::PrefGetString(QStringLiteral("Gruppenerscheinungseditor"), {}, false, true)
                     .isEmpty());
    // Just the kind on display is stored, not the other kinds of the same name.
    ASSERT_TRUE(PDFGruppenformat::Gespeichert(QStringLiteral("Leer"), QStringLiteral("AG")));
    EXPECT_FALSE(PDFGruppenformat::Gespeichert(QStringLiteral("Leer"), QStringLiteral("AB")));
    {
        const PDFGruppenformat leer(QStringLiteral("Leer"), QStringLiteral("AG"));
        for (const auto& tabelle : {leer.Vortabelle, leer.Detailtabelle, leer.Nachtabelle})
            EXPECT_EQ(tabelle->ColumnCount(), 2);
    }

    // An edit under "Angebot" survives "Rechnung" and back; the radio
    // buttons follow the kind's first table.
    editor = Oeffnen(QStringLiteral("Block"));
    QTest::keyClicks(editor->efText, QStringLiteral("Kopf"));
    // Leaves the first table on purpose, so that the change of kind below has a choice to set
    // back.
    QTest::mouseClick(editor->rbAktiveTabelle(1), Qt::LeftButton);
    EXPECT_EQ(editor->Tabellenindex(), 1);
    EXPECT_EQ(editor->AktTabVorl, editor->BasicContent->Detailtabelle);
    // Setting the index acts like the user's choice: the format on display is stored as "AG"
    // first, then that of "RG" is loaded.
    editor->pmFormular->SetListIndex(kRechnung);
    EXPECT_EQ(editor->MeinZiel(), QStringLiteral("RG"));
    EXPECT_TRUE(editor->rbAktiveTabelle(0)->Value());
    EXPECT_EQ(editor->Tabellenindex(), 0);
    EXPECT_TRUE(Gespeichert(QStringLiteral("BlockAG")).contains(QStringLiteral("Kopf")));
    editor->pmFormular->SetListIndex(0);
    EXPECT_EQ(editor->efText->Text(), QStringLiteral("Kopf"));
    // "Speichern" stores and keeps table and column.
    QTest::mouseClick(editor->rbAktiveTabelle(2), Qt::LeftButton);
    // Table 2 and column 1 are both different from the state after opening, so a reload that
    // resets them would be noticed.
    editor->SetAktspalte(1);
    editor->efText->SetText(QStringLiteral("Fuß"));
    EXPECT_TRUE(editor->MenuAction(QStringLiteral("DateiSpeichern")));
    EXPECT_TRUE(Gespeichert(QStringLiteral("BlockAG")).contains(QStringLiteral("Fuß")));
    EXPECT_EQ(editor->Tabellenindex(), 2);
    EXPECT_EQ(editor->Aktspalte(), 1);
    EXPECT_TRUE(editor->rbAktiveTabelle(2)->Value());
    QTest::mouseClick(editor->rbAktiveTabelle(0), Qt::LeftButton);
    EXPECT_EQ(editor->efText->Text(), QStringLiteral("Kopf"));

    // A paste takes the format as copied, under the kind on display.
    QTest::mouseClick(editor->pbCopy, Qt::LeftButton);
    EXPECT_FALSE(editor->pbPaste->Enabled()) << "until the next display";
    // Comes after the copy and must not reach it: the change of kind stores this text under "AG",
    // while the paste brings the earlier "Kopf".
    editor->efText->SetText(QStringLiteral("Kopf danach"));
    editor->pmFormular->SetListIndex(kRechnung);
    ASSERT_TRUE(editor->pbPaste->Enabled());
    QTest::mouseClick(editor->pbPaste, Qt::LeftButton);
    EXPECT_EQ(editor->efText->Text(), QStringLiteral("Kopf"));
    {
        // Read from the database without a save in between, so the paste itself has stored. The
        // target kind is that of the display, "RG", and not the "AG" the copy came from.
        const PDFGruppenformat rechnung(QStringLiteral("Block"), QStringLiteral("RG"));
        EXPECT_EQ(rechnung.Zielformular, QStringLiteral("RG"));
        EXPECT_EQ(Zellentext(rechnung.Vortabelle, 0), QStringLiteral("Kopf"));
        EXPECT_EQ(
            Zellentext(PDFGruppenformat(QStringLiteral("Block"), QStringLiteral("AG")).Vortabelle,
                       0),
            QStringLiteral("Kopf danach"));
    }
    // An edit after the paste goes into the pasted tables, not the copy.
    editor->efText->SetText(QStringLiteral("Rechnungskopf"));
    // The paste hands out its own tables; otherwise a second paste would bring the edited text.
    EXPECT_EQ(Zellentext(editor->Zwischenablage()->Vortabelle, 0), QStringLiteral("Kopf"));

    // The store fails: one message, the kind and the window stay.
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    // Makes an insert into the table fail inside the database, so the editor meets a real storage
    // error.
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "Create trigger Voll before insert on Bausteine begin select raise(abort, 'voll'); end")));
    // Committed, so that a rollback after the failed store cannot remove the trigger along with
    // it.
    ASSERT_TRUE(db.Commit());
    // The change has to store "RG" first. As that fails, the popup, which already stood on the new
    // entry, goes back to "Rechnung" and the typed text remains.
    editor->pmFormular->SetListIndex(0);
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_EQ(editor->MeinZiel(), QStringLiteral("RG"));
    EXPECT_EQ(editor->pmFormular->Text(), QStringLiteral("Rechnung"));
    EXPECT_EQ(editor->efText->Text(), QStringLiteral("Rechnungskopf"));
    // A QPointer turns null when its object is destroyed, so it shows that the window still exists
    // after the events have run.
    QPointer<Gruppendarstellungseditor> offen = editor;
    EXPECT_FALSE(editor->Schliessen());
    Abarbeiten();
    ASSERT_TRUE(offen);
    EXPECT_EQ(mDialoge->Messages().size(), 2);
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("Drop trigger Voll")));
    ASSERT_TRUE(db.Commit());
    // With the trigger gone, the same window can be closed, and the text kept through both
    // failures is stored.
    Schliessen(editor);
    EXPECT_TRUE(Gespeichert(QStringLiteral("BlockRG")).contains(QStringLiteral("Rechnungskopf")));

    // "%" is a name like any other.
    const QString block = Gespeichert(QStringLiteral("BlockAG"));
    // In an SQL pattern "%" matches any text, so "%AG" used as one would also hit "BlockAG"; that
    // row is compared before and after.
    editor = Oeffnen(QStringLiteral("%"));
    QTest::keyClicks(editor->efText, QStringLiteral("Prozent"));
    Schliessen(editor);
    EXPECT_EQ(Gespeichert(QStringLiteral("BlockAG")), block);
    EXPECT_TRUE(Gespeichert(QStringLiteral("%AG")).contains(QStringLiteral("Prozent")));
    EXPECT_EQ(mDialoge->Messages().size(), 2);
}

// A stored format that cannot be read opens as the default with one message
// and is stored over only after the user agreed.
TEST_F(Gruppeneditor, UnreadableStoredFormat) {
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    // Two elements opened and neither closed, so the text is not well-formed XML.
    const QString kaputt = QStringLiteral("<PDFGruppenformat><Vortabelle>");
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("Insert into Bausteine (BauTyp, BauKennung, "
                                             "BauInhalt) values ('Gruppenformat', 'BlockAG', ?)"),
                              {kaputt}));
    ASSERT_TRUE(db.Commit());
    Gruppendarstellungseditor* editor = Oeffnen(QStringLiteral("Block"));
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages().last().contains(QStringLiteral("kann nicht gelesen werden")));
    // The question comes up while closing and takes its answer from the queue. Cancel refuses the
    // closing and leaves the damaged text untouched.
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(editor->Schliessen());
    EXPECT_EQ(Gespeichert(QStringLiteral("BlockAG")), kaputt);
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    Schliessen(editor);
    EXPECT_NE(Gespeichert(QStringLiteral("BlockAG")), kaputt);
    EXPECT_TRUE(Gespeichert(QStringLiteral("BlockAG")).contains(QStringLiteral("</Vortabelle>")));
    // One question per attempt: the cancelled one is not remembered.
    EXPECT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask).size(), 2u);
}

// The collection file: all five kinds in order, read back under the
// editor's name; only a whole collection is taken, in one unit of work; a
// failed export keeps the old file.
TEST_F(Gruppeneditor, CollectionFile) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Block_Export.mgf"));
    // Two of the five kinds are stored; the others go into the file as well, with their default
    // format.
    Speichern(QStringLiteral("Block"), QStringLiteral("AG"), QStringLiteral("Angebotsgruppe"));
    Speichern(QStringLiteral("Block"), QStringLiteral("RG"), QStringLiteral("Rechnungsgruppe"));
    Gruppendarstellungseditor* block = Oeffnen(QStringLiteral("Block"));
    // An edit not yet stored goes into the file and the database.
    block->efText->SetText(QStringLiteral("Angebotsgruppe neu"));
    mDialoge->QueueSaveFile(datei);
    QTest::mouseClick(block->pbExport, Qt::LeftButton);
    EXPECT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile).front().SuggestedName,
              QStringLiteral("Block_Export.mgf"));
    Schliessen(block);
    EXPECT_EQ(mDialoge->Messages(), QStringList());

    QFile exportiert(datei);
    ASSERT_TRUE(exportiert.open(QIODevice::ReadOnly));
    // Kept as the reference for the whole test: later files are cut from it, and the last check
    // compares against it.
    const QByteArray ganz = exportiert.readAll();
    exportiert.close();
    {
        const XmlDocument dokument(QString::fromUtf8(ganz));
        const XmlNode wurzel = dokument.DocumentElement();
        EXPECT_EQ(wurzel.Name(), QStringLiteral("Gruppenformatesammlung"));
        QStringList arten;
        for (XmlNode art = wurzel.FirstChild(); !art.IsNull(); art = art.NextSibling())
            arten << art.Name();
        EXPECT_EQ(arten, (QStringList{"AG", "AB", "LS", "RG", "AZ"}));
        EXPECT_TRUE(ganz.contains("Angebotsgruppe neu"));
        EXPECT_TRUE(ganz.contains("Rechnungsgruppe"));
    }

    // Into "Detailliert": all five, under that name; "Block" untouched.
    const QString blockAG = Gespeichert(QStringLiteral("BlockAG"));
    // Will be replaced: the file holds "LS" as an empty default, so this text must be gone after
    // the import.
    Speichern(QStringLiteral("Detailliert"), QStringLiteral("LS"), QStringLiteral("Lieferung"));
    Gruppendarstellungseditor* detail = Oeffnen(QStringLiteral("Detailliert"));
    detail->efText->SetText(QStringLiteral("vor dem Import"));
    mDialoge->QueueOpenFile(datei);
    QTest::mouseClick(detail->pbImport, Qt::LeftButton);
    EXPECT_EQ(mDialoge->Messages(), QStringList());
    // The display is loaded anew after the import and shows the imported text instead of the edit
    // made just before.
    EXPECT_EQ(detail->MeinZiel(), QStringLiteral("AG"));
    EXPECT_EQ(detail->efText->Text(), QStringLiteral("Angebotsgruppe neu"));
    for (const char* art : {"AG", "AB", "LS", "RG", "AZ"}) {
        SCOPED_TRACE(art);
        const PDFGruppenformat format(QStringLiteral("Detailliert"), QString::fromLatin1(art));
        EXPECT_TRUE(PDFGruppenformat::Gespeichert(format.Name, format.Zielformular));
        EXPECT_EQ(format.Name, QStringLiteral("Detailliert"));
        EXPECT_EQ(format.Zielformular, QString::fromLatin1(art));
        EXPECT_EQ(format.Detailtabelle->ColumnCount(), 2);
    }
    EXPECT_EQ(
        Zellentext(PDFGruppenformat(QStringLiteral("Detailliert"), QStringLiteral("LS")).Vortabelle,
                   0),
        QString());
    EXPECT_EQ(Gespeichert(QStringLiteral("BlockAG")), blockAG);

    // A file with only AB and RG replaces only those.
    const auto schreiben = [&](const QByteArray& inhalt) {
        // One path for all these files; each call overwrites the last. The QFile is closed when
        // the lambda returns, so the import finds the content written out.
        const QString pfad = ordner.filePath(QStringLiteral("fremd.mgf"));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return pfad;
    };
    const auto art = [&](const char* code) {
        // Cuts out the element with both tags. The closing tag of a two-letter code, such as
        // "</AB>", is 5 characters long.
        const qsizetype von = ganz.indexOf(QByteArray("<") + code + ">");
        const qsizetype bis = ganz.indexOf(QByteArray("</") + code + ">") + 5;
        return ganz.mid(von, bis - von);
    };
    Speichern(QStringLiteral("Detailliert"), QStringLiteral("LS"), QStringLiteral("Lieferung"));
    Speichern(QStringLiteral("Detailliert"), QStringLiteral("AB"), QStringLiteral("Bestätigung"));
    Speichern(QStringLiteral("Detailliert"), QStringLiteral("RG"), QStringLiteral("Rechnung alt"));
    const QString ls = Gespeichert(QStringLiteral("DetailliertLS"));
    // RG without its foot table: the stored one stays.
    QByteArray rg = art("RG");
    // The opening tag is searched without its ">", so attributes would not matter; 14 is the
    // length of "</Nachtabelle>".
    const qsizetype fuss = rg.indexOf("<Nachtabelle");
    rg.remove(fuss, rg.indexOf("</Nachtabelle>") + 14 - fuss);
    ASSERT_FALSE(rg.contains("Nachtabelle"));
    // The line break and the XML comment between the kinds have to be skipped, not taken for a
    // kind.
    mDialoge->QueueOpenFile(schreiben("<Gruppenformatesammlung>" + art("AB") + "\n<!-- RG -->" +
                                      rg + "</Gruppenformatesammlung>"));
    QTest::mouseClick(detail->pbImport, Qt::LeftButton);
    EXPECT_EQ(mDialoge->Messages(), QStringList());
    EXPECT_EQ(Gespeichert(QStringLiteral("DetailliertLS")), ls);
    EXPECT_EQ(
        Zellentext(PDFGruppenformat(QStringLiteral("Detailliert"), QStringLiteral("AB")).Vortabelle,
                   0),
        QString());
    {
        const PDFGruppenformat rechnung(QStringLiteral("Detailliert"), QStringLiteral("RG"));
        // An import replaces table by table: the head comes from the file, while the foot keeps
        // the text that was stored in all three tables above.
        EXPECT_EQ(Zellentext(rechnung.Vortabelle, 0), QStringLiteral("Rechnungsgruppe"));
        EXPECT_EQ(Zellentext(rechnung.Nachtabelle, 0), QStringLiteral("Rechnung alt"));
    }

    // Anything else: one message, nothing stored, the display as it was.
    const auto andere = [] {
        // Joins keys and contents of all rows but one into a single text. "DetailliertAG" is left
        // out, because the import stores the edit on display there even if the file is then
        // refused.
        return Merixmodul::Datenbank()
            ->SelectValue(QStringLiteral("Select group_concat(BauKennung || BauInhalt) from "
                                         "Bausteine where BauKennung<>'DetailliertAG'"))
            .toString();
    };
    const QString vorher = andere();
    // Four of these files contain kinds that could be read on their own, yet each file is refused
    // as a whole. The replacements work on a copy, so ganz stays as exported.
    const struct Fall {
        const char* Name;
        QByteArray Inhalt;
    } kFaelle[] = {
        {"foreign root", QByteArray(ganz).replace("Gruppenformatesammlung", "Sammlung")},
        {"kind XY", QByteArray(ganz).replace("<AZ>", "<XY>").replace("</AZ>", "</XY>")},
        {"truncated", ganz.left(ganz.size() * 2 / 3)},
        {"kind twice",
         "<Gruppenformatesammlung>" + art("AB") + art("AB") + "</Gruppenformatesammlung>"},
        {"no format in a kind",
         "<Gruppenformatesammlung><AB><Vortabelle/></AB></Gruppenformatesammlung>"},
    };
    detail->efText->SetText(QStringLiteral("bleibt"));
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.Name);
        const qsizetype gemeldet = mDialoge->Messages().size();
        mDialoge->QueueOpenFile(schreiben(fall.Inhalt));
        QTest::mouseClick(detail->pbImport, Qt::LeftButton);
        EXPECT_EQ(mDialoge->Messages().size(), gemeldet + 1);
        EXPECT_EQ(detail->efText->Text(), QStringLiteral("bleibt"));
    }
    // The import stored the edit on display first, and nothing else.
    EXPECT_TRUE(Gespeichert(QStringLiteral("DetailliertAG")).contains(QStringLiteral("bleibt")));
    // None of the readable kinds in the refused files got into the database.
    EXPECT_EQ(andere(), vorher);

    // A file that cannot be written is named to the user; a disk that takes
    // no more keeps the old file as it was.
    const qsizetype gemeldet = mDialoge->Messages().size();
    // The folder does not exist, so the file cannot be created.
    mDialoge->QueueSaveFile(ordner.filePath(QStringLiteral("fehlt/Block_Export.mgf")));
    QTest::mouseClick(detail->pbExport, Qt::LeftButton);
    EXPECT_EQ(mDialoge->Messages().size(), gemeldet + 1);
    {
        // The limit holds while this object lives, hence the block of its own: the file is read
        // again after it. The writer is called directly, and its returned text names the failure.
        test::Dateigrenze grenze(16);
        ASSERT_TRUE(grenze.Gesetzt());
        EXPECT_NE(Merixmodul::GruppenformatdateiSchreiben(datei, QStringLiteral("Detailliert")),
                  QString());
    }
    QFile nachher(datei);
    ASSERT_TRUE(nachher.open(QIODevice::ReadOnly));
    // The old content is complete, although writing to this very path was begun and broken off.
    EXPECT_EQ(nachher.readAll(), ganz);
}

// "Vorschau" writes a sound page over the letterhead with the three tables'
// sample values and opens it; it stores nothing.
TEST_F(Gruppeneditor, Preview) {
    Prefs::PrefSetString(QStringLiteral("Kopfbogenpdf0"), true, false,
                         test::KopfbogenEinstellung(QStringLiteral("Briefkopf Erstseite")));
    auto [code, wert] = test::Mustervariable();
    // Runs of blanks and line breaks become single blanks here and in the text read from the PDF,
    // so a wrapped sample is still found.
    wert = wert.simplified();
    ASSERT_FALSE(code.isEmpty());
    Gruppendarstellungseditor* editor = Oeffnen(QStringLiteral("Block"));
    const char* const teile[] = {"Vorweg", "Einzeln", "Schluss"};
    // Switching the table keeps the text of the one before, and all three are on the page in the
    // end. The width of 400 points gives the sample room.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(editor->rbAktiveTabelle(i), Qt::LeftButton);
        ASSERT_EQ(editor->Tabellenindex(), i);
        editor->AktElement->Width = 400;
        // For the first table this gives "Vorweg" and the code in angle brackets; the page must
        // show the sample value in its place.
        editor->efText->SetText(QStringLiteral("%1 <%2>").arg(QString::fromLatin1(teile[i]), code));
    }
    QTest::mouseClick(editor->pbVorschau, Qt::LeftButton);
    const QString seite = editor->LetzteVorschau();
    ASSERT_FALSE(seite.isEmpty());
    QString bericht;
    EXPECT_TRUE(test::PdfGeprueft(seite, &bericht)) << bericht.toStdString();
    const QString text = test::PdfText(seite).simplified();
    for (const char* teil : teile)
        EXPECT_TRUE(text.contains(QString::fromLatin1(teil) + QStringLiteral(" ") + wert))
            << teil << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Briefkopf Erstseite"))) << text.toStdString();
    EXPECT_EQ(mViewer->Geoeffnet.size(), 1);
    EXPECT_EQ(mDialoge->Messages(), QStringList());
    // No row exists for the group while the editor is still open, so the preview worked from the
    // unsaved tables in memory.
    EXPECT_EQ(Gespeichert(QStringLiteral("BlockAG")), QString());
}

}  // namespace
}  // namespace merix
