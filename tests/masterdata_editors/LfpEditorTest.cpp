/*
 * Drives the large-format printer editor through simulated mouse clicks and keystrokes and
 * compares three places after each step: what the window shows, what the editor's printer record
 * holds, and what the LFPmachine table stores. A test usually inserts a printer row, opens it by
 * key, types into fields or list cells, saves by button and reads the column back or opens the
 * printer again. Events are processed after each action, because the checks that follow read the
 * state those events leave behind. The helpers find the editor by searching the window list, so a
 * test closes one printer before it opens a different one. Expected texts use German number
 * formats, with a decimal comma and a point between thousands.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <memory>

#include "Eintippen.h"
#include "Presseneditorumgebung.h"
#include "controls/Helpbutton.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturInteger.h"
#include "controls/efStrukturText.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "costing_windows/LfpKalkulation.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "editors/Editoren.h"
#include "masterdata_editors/LfpEditor.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Registerfeld.h"
#include "records/LFPklasse.h"
#include "records/Maschinenstundensatz.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Art = test::ScriptedDialogs::CallKind;
using Merixmodul::Editorart;
using test::Abarbeiten;
using test::Eintippen;
using Tinte = std::shared_ptr<LFPfarbenklasse>;

// These two levels appear in the list as "Fein|10" and "Schnell|25"; the tests count on this order
// and on these speeds.
const QString kQualitaeten = QStringLiteral(
    "<?xml version=\"1.0\"?><Qualitaetsstufen><EineStufe DruckProStunde=\"10\">Fein</EineStufe>"
    "<EineStufe DruckProStunde=\"25\">Schnell</EineStufe></Qualitaetsstufen>");
// The name of an ink is the text of its element and the other values are attributes, so an ink
// without a name would be written as an element without content.
const QString kTinten = QStringLiteral(
    "<?xml version=\"1.0\"?><Tintenliste><EineTinte Druckkopfpreis=\"300\" "
    "HaltbarkeitDruckkopf=\"2000\" Milliliter=\"500\" Tintenpreis=\"12.5\">Cyan</EineTinte>"
    "<EineTinte Druckkopfpreis=\"280\" HaltbarkeitDruckkopf=\"1800\" Milliliter=\"440\" "
    "Tintenpreis=\"11\">Magenta</EineTinte></Tintenliste>");

// Large-format printers opened through the opener, as the machine list does,
// under a German locale.
class LfpEditorTest : public test::Presseneditorumgebung {
  protected:
    // The editor kind given to the base class selects the environment for large-format printers.
    LfpEditorTest() : Presseneditorumgebung(Editorart::Lfp) {}

    // A printer as its editor last saved it: the writer's description and
    // its rate.
    void DruckerAnlegen(int id, const QString& name, const QString& weitere = {}) {
        // Description and rate are both made from the same costs. A rate that did not match its
        // description could make the printer open as changed, and several tests check that Save is
        // off right after opening.
        const Maschinenkosten kosten = Maschinenkosten::Vorgabe();
        // Each arg call fills the lowest place numbers still left, so the order of the chain has
        // to follow the order of the columns. The calls with two arguments fill two places at
        // once.
        Ausfuehren(QStringLiteral("Insert into LFPmachine (LfpID, LfpName, LfpKalkulation, "
                                  "LfpStundenpreis, LfpStufen, LfpTinten) values (%1, '%2', '%3', "
                                  "%4, '%5', '%6')")
                       .arg(id)
                       .arg(name, MaschinenbeschreibungSchreiben(kosten))
                       .arg(StundensatzBerechnen(kosten, Stundensatzart::Standard).Stundenpreis)
                       .arg(kQualitaeten, kTinten));
        // The text in weitere is pasted in as the list of assignments, for example "LfpQMKlick =
        // 12.5, LfpMaxbreite = 1600", and overrides single columns of the row just inserted.
        if (!weitere.isEmpty())
            Ausfuehren(
                QStringLiteral("Update LFPmachine set %1 where LfpID = %2").arg(weitere).arg(id));
    }
    // Reads straight from the table and not from the editor, so a check on it proves that a value
    // was really saved.
    QString Spalte(const char* spalte, int id) {
        return mDb.Db()
            .SelectValue(QStringLiteral("Select %1 from LFPmachine where LfpID = %2")
                             .arg(QLatin1String(spalte))
                             .arg(id))
            .toString();
    }
    // Goes through the opener and then takes the first LfpEditor in the window list, whatever its
    // printer. The result is the wanted one only while no other printer's editor is open; nullptr
    // means that none opened, which the callers assert against.
    static LfpEditor* Oeffnen(qint64 id) {
        Merixmodul::LfpBearbeiten(id);
        Abarbeiten();
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<LfpEditor*>(f)) return editor;
        return nullptr;
    }
    // Closing a changed printer asks a question, so the answer has to be queued before the call.
    // For an unchanged printer none is queued, since it would be left over for a later question.
    void Schliessen(LfpEditor* editor) {
        if (editor->Drucker().Changed()) mDialoge->QueueAnswer(QuestionAnswer::Alternate);
        editor->Schliessen();
        Abarbeiten();
    }
    // Saves by clicking the button as a user would, so the save happens only if the button is
    // enabled at that moment.
    static void Speichern(LfpEditor& editor) {
        QTest::mouseClick(editor.bbSichern1, Qt::LeftButton);
        Abarbeiten();
    }

    // Clicks a cell, which opens it; the returned field is its editor.
    static QLineEdit* ZelleOeffnen(Listenfeld& liste, int zeile, int spalte) {
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the list itself. The page with the list has to be in front first; the tests
        // set tpGruppen to 1 for that.
        const QRect zelle = liste.visualRect(liste.Modell()->index(zeile, spalte));
        QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, zelle.center());
        Abarbeiten();
        // Gives nullptr when no cell was opened or when its editor is not a line edit.
        return qobject_cast<QLineEdit*>(liste.ActiveCell());
    }
    // Types a cell's new text over its old one and ends the edit.
    static void ZelleEingeben(Listenfeld& liste, int zeile, int spalte, const QString& text) {
        QLineEdit* feld = ZelleOeffnen(liste, zeile, spalte);
        // A failed assertion leaves only this helper, not the calling test, so the test runs on
        // and its own checks then fail too.
        ASSERT_TRUE(feld);
        // Ctrl+A selects the old text, so that the first typed key replaces it.
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
        liste.EditierenBeenden();
        // A refused name opens its cell again; after the events are processed, callers can look
        // for that through ActiveCell.
        Abarbeiten();
    }
    static void UeberschriftDruecken(Listenfeld& liste, int spalte) {
        QHeaderView* kopf = liste.header();
        // The point lies five pixels inside the section's left edge and halfway down the header,
        // again in viewport coordinates.
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
        Abarbeiten();
    }
    // Joins the cells as they are displayed, formatting included, so a row compares as one text
    // such as "Cyan|500|12,50 €|300,00 €|2000".
    static QStringList Zeilen(const Listenfeld& liste) {
        QStringList zeilen;
        for (int z = 0; z < liste.ListCount(); ++z) {
            QStringList zellen;
            for (int s = 0; s < liste.ColumnCount(); ++s) zellen << liste.Cell(z, s);
            zeilen << zellen.join(u'|');
        }
        return zeilen;
    }
};

TEST_F(LfpEditorTest, ANewPrinterOpensChangedAndIsStoredUnderTheNextKey) {
    // Key 4 is taken beforehand, so that the new printer must be stored under 5 and not under 1.
    DruckerAnlegen(4, QStringLiteral("Rolle"));
    LfpEditor* editor = Oeffnen(0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Bearbeiten von "));
    // Minimum and maximum are equal: the window cannot be resized.
    EXPECT_EQ(editor->minimumSize(), QSize(600, 424));
    EXPECT_EQ(editor->maximumSize(), QSize(600, 424));
    EXPECT_EQ(editor->tpGruppen->Value(), 0);
    // The default costs alone do not yield a rate, so a message stands in its place.
    EXPECT_EQ(editor->Zeitkosten().stEndergebnis->text(),
              QStringLiteral("Werte nicht ausreichend"));
    EXPECT_EQ(editor->Zeitkosten().efSmallint(0)->Text(), QStringLiteral("1"));
    EXPECT_EQ(editor->Zeitkosten().efSmallint(3)->Text(), QStringLiteral("50"));
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    for (Bevelknopf* knopf :
         {editor->bbDelQuality, editor->bbDupQuality, editor->bbDelInk, editor->bbDupInk})
        EXPECT_FALSE(knopf->isEnabled());
    EXPECT_TRUE(
        editor->HilfeButton->URL.endsWith(QStringLiteral("index.php?page=large-format-printing")));
    // Both new printers have the key 0: the open one comes to the front.
    EXPECT_EQ(Oeffnen(0), editor);
    EXPECT_EQ(Fensterliste::Alle().size(), 1u);

    Speichern(*editor);
    // The record takes over its new key on saving; until then it was 0.
    EXPECT_EQ(editor->Drucker().ID, 5u);
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    // No field was touched, yet the full default description is written.
    EXPECT_EQ(Spalte("LfpKalkulation", 5),
              MaschinenbeschreibungSchreiben(Maschinenkosten::Vorgabe()));
    // Opening, fetching to the front and saving all run without a single dialog.
    EXPECT_TRUE(mDialoge->Calls().empty());
}

// The rate through the fields, typed as the user types them.
TEST_F(LfpEditorTest, TheHourRateFollowsTheTypedInputs) {
    LfpEditor* editor = Oeffnen(0);
    ASSERT_TRUE(editor);
    Zeitkostenseite& z = editor->Zeitkosten();
    // Collects the second column of the summary: rows 0 to 5 are cost items, row 6 their sum and
    // row 8 the hours per year. Row 7 is left out.
    const auto uebersicht = [&z] {
        QStringList zeilen;
        for (int zeile : {0, 1, 2, 3, 4, 5, 6, 8}) zeilen << z.lbUebersicht->Cell(zeile, 1);
        return zeilen.join(u' ');
    };
    // Purchase price 100.000 over 5 years, two yearly costs of 6000 and 4000, 46 weeks of 40 hours
    // and 100 % utilisation.
    const struct {
        Textfeld* feld;
        const char* getippt;
    } eingaben[] = {
        {z.efGeldfeld(0), "100.000"}, {z.efSmallint(0), "5"},  {z.efGeldfeld(3), "6000"},
        {z.efGeldfeld(4), "4000"},    {z.efSmallint(2), "46"}, {z.efSmalldouble(1), "40"},
        {z.efSmallint(3), "100"},
    };
    // The field passed last is not in the list above, so it is never the one being typed into.
    for (const auto& e : eingaben)
        Eintippen(*e.feld, QString::fromUtf8(e.getippt), *z.efSmallint(1));
    // 100.000 / 5 gives 20.000; with 6.000 and 4.000 the sum is 30.000. The hours are 46 * 40 =
    // 1840.
    EXPECT_EQ(uebersicht(), QStringLiteral("20.000,00 € 0,00 € 0,00 € 0,00 € 6.000,00 € "
                                           "4.000,00 € 30.000,00 € 1840"));
    // 30.000 / 1840 is 16,304..., and the expected 16,31 shows that the rate is rounded up to the
    // next cent. The printer holds the rounded figure, not the quotient.
    EXPECT_EQ(z.stEndergebnis->text(), QStringLiteral("Maschinenkosten/Stunde = 16,31 €"));
    EXPECT_EQ(editor->Drucker().Stundenpreis(), 16.31);

    Eintippen(*z.efSmallint(1), QStringLiteral("50"), *z.efSmallint(0));
    Eintippen(*z.efSmalldouble(0), QStringLiteral("4,5"), *z.efSmallint(0));
    // 2.000 is 50 % of 100.000 at a whole 4 %; the full 4,5 % would give 2.250. The field goes on
    // showing 4,5 all the same. The sum grows to 32.000, and 32.000 / 1840 = 17,391... is rounded
    // up to 17,40.
    EXPECT_EQ(z.lbUebersicht->Cell(1, 1), QStringLiteral("2.000,00 €"));
    EXPECT_EQ(z.lbUebersicht->Cell(6, 1), QStringLiteral("32.000,00 €"));
    EXPECT_EQ(z.stEndergebnis->text(), QStringLiteral("Maschinenkosten/Stunde = 17,40 €"));
    EXPECT_EQ(z.efSmalldouble(0)->Text(), QStringLiteral("4,5"));
    // The description held by the printer is already up to date before any save: read back, it
    // gives the same costs as the page.
    EXPECT_EQ(MaschinenbeschreibungLesen(editor->Drucker().Grundkalkulation()), z.Kosten());

    // 7 € over 100 hours: the cent the quotient lands on, not the next one.
    for (const auto& [feld, text] : {std::pair{z.efGeldfeld(0), "0"},
                                     {z.efSmallint(1), "0"},
                                     {z.efGeldfeld(3), "0"},
                                     {z.efGeldfeld(4), "7"},
                                     {z.efSmallint(2), "10"},
                                     {z.efSmalldouble(1), "10"}})
        Eintippen(*feld, QString::fromUtf8(text), *z.efSmallint(0));
    // In binary floating point 0.07 * 100 comes out slightly above 7, so plain rounding up would
    // make 8 cents of it.
    EXPECT_EQ(z.stEndergebnis->text(), QStringLiteral("Maschinenkosten/Stunde = 0,07 €"));
    EXPECT_EQ(editor->Drucker().Stundenpreis(), 0.07);

    Eintippen(*z.efGeldfeld(1), QStringLiteral("99,99"), *z.efSmallint(0));
    EXPECT_EQ(z.efGeldfeld(1)->Text(), QStringLiteral("99,99"));
    // Twelve months at 99 make 1.188: the cents of the monthly amount do not count in the summary,
    // though the field keeps them. Rounding to 100 would give 1.200.
    EXPECT_EQ(z.lbUebersicht->Cell(2, 1), QStringLiteral("1.188,00 €"));
}

TEST_F(LfpEditorTest, QualitiesKeepTheirSpeedsUnitsAndNames) {
    DruckerAnlegen(1, QStringLiteral("Rolle"));
    // Stored as the text 'true', this flag does not switch the unit; at the end of the test the
    // printer shows Meter/Stunde just as printer 1 does on its first opening.
    DruckerAnlegen(2, QStringLiteral("Alt"), QStringLiteral("LfpSchmalSchnell = 'true'"));
    LfpEditor* editor = Oeffnen(1);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    editor->tpGruppen->SetValue(1);
    Abarbeiten();
    Listenfeld& lb = *editor->lbQualitaeten;
    EXPECT_EQ(Zeilen(lb), (QStringList{QStringLiteral("Fein|10"), QStringLiteral("Schnell|25")}));
    EXPECT_EQ(lb.Heading(1), QStringLiteral("Meter/Stunde"));
    // Turning to the page with the lists must not count as a change.
    EXPECT_FALSE(editor->bbSichern1->isEnabled());

    QLineEdit* feld = ZelleOeffnen(lb, 1, 1);
    ASSERT_TRUE(feld);
    // An opened cell has its whole text selected, so typing replaces it.
    EXPECT_EQ(feld->selectedText(), QStringLiteral("25"));
    lb.EditierenBeenden();
    ZelleEingeben(lb, 0, 1, QStringLiteral("12,5"));
    EXPECT_EQ(editor->Drucker().Qualitaetsstufen.Lookup(QStringLiteral("Fein")), 12.5);
    EXPECT_EQ(lb.Cell(0, 1), QStringLiteral("12,5"));

    // Only the heading of the speed column switches the unit; a click on the name column leaves it
    // alone.
    UeberschriftDruecken(lb, 0);
    EXPECT_EQ(lb.Heading(1), QStringLiteral("Meter/Stunde"));
    UeberschriftDruecken(lb, 1);
    EXPECT_EQ(lb.Heading(1), QStringLiteral("Quadratmeter/Stunde"));
    EXPECT_TRUE(editor->Drucker().SchmalerDrucktSchneller());
    // Switching the unit changes the heading and the printer's flag but converts no speed: 25
    // stays 25.
    EXPECT_EQ(lb.Cell(1, 1), QStringLiteral("25"));
    EXPECT_TRUE(editor->bbSichern1->isEnabled());

    // A name another row holds, in any letter case, is refused and opened
    // again; the printer keeps both levels.
    ZelleEingeben(lb, 0, 0, QStringLiteral("schnell"));
    ASSERT_EQ(mDialoge->CallsOf(Art::MsgBox).size(), 1u);
    EXPECT_EQ(mDialoge->CallsOf(Art::MsgBox)[0].Message,
              LfpEditor::NamensdoppelText(QStringLiteral("schnell")));
    ASSERT_TRUE(lb.ActiveCell());
    // The record keeps the old name while the refused one is still in the open cell, so the save
    // below writes "Fein" and not a second "schnell".
    EXPECT_EQ(editor->Drucker().Qualitaetsstufen.Keys(),
              (QStringList{QStringLiteral("Fein"), QStringLiteral("Schnell")}));
    // Saving leaves the cell open; both levels are stored.
    Speichern(*editor);
    EXPECT_TRUE(Spalte("LfpStufen", 1).contains(QStringLiteral(">Fein<")));
    EXPECT_TRUE(Spalte("LfpStufen", 1).contains(QStringLiteral(">Schnell<")));
    ASSERT_TRUE(lb.ActiveCell());
    // The cell is open already, so the text is typed straight into it rather than through
    // ZelleEingeben, which would click it first.
    QTest::keyClick(lb.ActiveCell(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(lb.ActiveCell(), QStringLiteral("Extrafein"));
    lb.EditierenBeenden();
    Abarbeiten();
    // The renamed level keeps its place in the order.
    EXPECT_EQ(editor->Drucker().Qualitaetsstufen.Keys(),
              (QStringList{QStringLiteral("Extrafein"), QStringLiteral("Schnell")}));

    // Duplicated, a level starts under a name of its own.
    lb.SetListIndex(1);
    QTest::mouseClick(editor->bbDupQuality, Qt::LeftButton);
    Abarbeiten();
    // Ending the edit without typing accepts the suggested name.
    lb.EditierenBeenden();
    Abarbeiten();
    EXPECT_EQ(lb.Cell(2, 0), QStringLiteral("Kopie von Schnell"));
    EXPECT_EQ(editor->Drucker().Qualitaetsstufen.Count(), 3);
    Speichern(*editor);
    Schliessen(editor);

    // lb still refers to the list of the closed editor, so from here on the lists are reached
    // through the newly opened one.
    editor = Oeffnen(1);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->lbQualitaeten->Heading(1), QStringLiteral("Quadratmeter/Stunde"));
    // The speed 12,5 comes back as 12: the stored form holds whole numbers, while the open editor
    // had kept the fraction.
    EXPECT_EQ(Zeilen(*editor->lbQualitaeten),
              (QStringList{QStringLiteral("Extrafein|12"), QStringLiteral("Schnell|25"),
                           QStringLiteral("Kopie von Schnell|25")}));
    Schliessen(editor);
    editor = Oeffnen(2);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->lbQualitaeten->Heading(1), QStringLiteral("Meter/Stunde"));
}

TEST_F(LfpEditorTest, InksAreEditedInTheRecordsThePrinterHolds) {
    DruckerAnlegen(1, QStringLiteral("Rolle"));
    LfpEditor* editor = Oeffnen(1);
    ASSERT_TRUE(editor);
    editor->tpGruppen->SetValue(1);
    Abarbeiten();
    Listenfeld& lb = *editor->lbTinten;
    EXPECT_EQ(Zeilen(lb), (QStringList{QStringLiteral("Cyan|500|12,50 €|300,00 €|2000"),
                                       QStringLiteral("Magenta|440|11,00 €|280,00 €|1800")}));
    // The record is kept by shared pointer. The cell's tag is the same object, so the edits below
    // can be checked on it directly, without looking the ink up again.
    const Tinte cyan = editor->Drucker().Tinten.Lookup(QStringLiteral("Cyan"));
    EXPECT_EQ(lb.CellTag(0, 0).value<Tinte>(), cyan);

    QLineEdit* feld = ZelleOeffnen(lb, 0, 2);
    ASSERT_TRUE(feld);
    // The cell displays "12,50 €", but its editor offers the bare number.
    EXPECT_EQ(feld->text(), QStringLiteral("12,5"));
    EXPECT_EQ(feld->selectedText(), QStringLiteral("12,5"));
    lb.EditierenBeenden();

    // Each case has the column, the typed text, the text shown afterwards, a reader for the record
    // and the value expected there. Columns 1 and 4 show the text as typed and take a whole number
    // from its start: "1000,5" gives 1000, "2500 ml" gives 2500, and "1.000" gives 1 because the
    // point does not group thousands there. The money columns 2 and 3 do read it as grouping and
    // format the result, so "1.234,5" becomes "1.234,50 €".
    const struct {
        int spalte;
        const char* getippt;
        const char* gezeigt;
        double (*wert)(const LFPfarbenklasse&);
        double erwartet;
    } faelle[] = {
        {1, "1.000", "1.000", [](const LFPfarbenklasse& t) { return double(t.Milliliter()); }, 1},
        {1, "1000,5", "1000,5", [](const LFPfarbenklasse& t) { return double(t.Milliliter()); },
         1000},
        {2, "13", "13,00 €", [](const LFPfarbenklasse& t) { return t.Tintenpreis(); }, 13},
        {3, "1.234,5", "1.234,50 €", [](const LFPfarbenklasse& t) { return t.Druckkopfpreis(); },
         1234.5},
        {4, "2500 ml", "2500 ml",
         [](const LFPfarbenklasse& t) { return double(t.HaltbarkeitDruckkopf()); }, 2500},
    };
    for (const auto& f : faelle) {
        ZelleEingeben(lb, 0, f.spalte, QString::fromUtf8(f.getippt));
        EXPECT_EQ(lb.Cell(0, f.spalte), QString::fromUtf8(f.gezeigt)) << f.getippt;
        EXPECT_EQ(f.wert(*cyan), f.erwartet) << f.getippt;
    }
    // The price per millilitre follows the edits at once: 1234.5 / 2500 for the print head plus 13
    // / 1000 for the ink, 0.5068 together.
    EXPECT_EQ(cyan->PreisProMilliliter, 1234.5 / 2500 + 13.0 / 1000);
    EXPECT_TRUE(editor->bbSichern1->isEnabled());

    lb.SetListIndex(0);
    QTest::mouseClick(editor->bbDupInk, Qt::LeftButton);
    Abarbeiten();
    ASSERT_TRUE(lb.ActiveCell());
    lb.EditierenBeenden();
    Abarbeiten();
    EXPECT_EQ(lb.Cell(2, 0), QStringLiteral("Kopie von Cyan"));
    const Tinte kopie = editor->Drucker().Tinten.Lookup(QStringLiteral("Kopie von Cyan"));
    ASSERT_TRUE(kopie);
    // The copy is a record of its own with the same values. If it shared the original's record,
    // renaming it would rename Cyan as well.
    EXPECT_EQ(lb.CellTag(2, 0).value<Tinte>(), kopie);
    EXPECT_NE(kopie, cyan);
    EXPECT_EQ(kopie->PreisProMilliliter, cyan->PreisProMilliliter);

    // Renamed to another ink's name: refused, and neither ink is lost.
    ZelleEingeben(lb, 2, 0, QStringLiteral("Magenta"));
    EXPECT_EQ(mDialoge->CallsOf(Art::MsgBox).size(), 1u);
    EXPECT_EQ(kopie->Farbname, QStringLiteral("Kopie von Cyan"));
    ASSERT_TRUE(lb.ActiveCell());
    // The reopened cell still holds the refused "Magenta". End drops any selection, so the typed "
    // hell" is appended and the name becomes unique.
    QTest::keyClick(lb.ActiveCell(), Qt::Key_End);
    QTest::keyClicks(lb.ActiveCell(), QStringLiteral(" hell"));
    lb.EditierenBeenden();
    Abarbeiten();
    EXPECT_EQ(editor->Drucker().Tinten.Keys(),
              (QStringList{QStringLiteral("Cyan"), QStringLiteral("Magenta"),
                           QStringLiteral("Magenta hell")}));

    // Saving first turns the button off, so that the later check shows the deletion alone turning
    // it on again.
    Speichern(*editor);
    lb.SetListIndex(1);
    QTest::mouseClick(editor->bbDelInk, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(editor->Drucker().Tinten.Keys(),
              (QStringList{QStringLiteral("Cyan"), QStringLiteral("Magenta hell")}));
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    Speichern(*editor);
    Schliessen(editor);
    editor = Oeffnen(1);
    ASSERT_TRUE(editor);
    // The copy was made after the edits and carries Cyan's new values. The cells now show the
    // stored numbers, "1000" and "2500", instead of the typed "1000,5" and "2500 ml".
    EXPECT_EQ(Zeilen(*editor->lbTinten),
              (QStringList{QStringLiteral("Cyan|1000|13,00 €|1.234,50 €|2500"),
                           QStringLiteral("Magenta hell|1000|13,00 €|1.234,50 €|2500")}));
}

// A row added under "Tinten" after Return in "Qualität" is selected and
// typed into; one left without a name goes again and never reaches the
// printer's file, and a name emptied in a stored row comes back.
TEST_F(LfpEditorTest, AnInkOrLevelWithoutANameIsNeverThePrinters) {
    DruckerAnlegen(1, QStringLiteral("Rolle"));
    LfpEditor* editor = Oeffnen(1);
    ASSERT_TRUE(editor);
    editor->tpGruppen->SetValue(1);
    Abarbeiten();
    QLineEdit* feld = ZelleOeffnen(*editor->lbQualitaeten, 0, 1);
    ASSERT_TRUE(feld);
    QTest::keyClick(feld, Qt::Key_Return);
    Abarbeiten();
    Listenfeld& lb = *editor->lbTinten;
    // Empty, only blanks, then a real name. The count is 3 in every pass because the nameless row
    // of the pass before has gone; if it had stayed, the next pass would find 4.
    for (const char* name : {"", "  ", "Gelb"}) {
        QTest::mouseClick(editor->bbAddInk, Qt::LeftButton);
        Abarbeiten();
        ASSERT_EQ(lb.ListCount(), 3) << name;
        EXPECT_EQ(lb.ListIndex(), 2) << name;
        EXPECT_TRUE(editor->bbDelInk->isEnabled()) << name;
        ASSERT_TRUE(lb.ActiveCell()) << name;
        QTest::keyClicks(lb.ActiveCell(), QString::fromUtf8(name));
        lb.EditierenBeenden();
        Abarbeiten();
    }
    EXPECT_EQ(Zeilen(lb).size(), 3);
    EXPECT_EQ(
        editor->Drucker().Tinten.Keys(),
        (QStringList{QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Gelb")}));
    ZelleEingeben(lb, 0, 0, QString());
    EXPECT_EQ(lb.Cell(0, 0), QStringLiteral("Cyan"));
    QTest::mouseClick(editor->bbAddQuality, Qt::LeftButton);
    Abarbeiten();
    // The new level is left without a name, so it must vanish just as the ink rows did.
    editor->lbQualitaeten->EditierenBeenden();
    Abarbeiten();
    ZelleEingeben(*editor->lbQualitaeten, 1, 0, QString());
    EXPECT_EQ(Zeilen(*editor->lbQualitaeten),
              (QStringList{QStringLiteral("Fein|10"), QStringLiteral("Schnell|25")}));
    Speichern(*editor);
    const QString tinten = Spalte("LfpTinten", 1);
    // The blank after the tag name makes the count match opening tags that carry attributes, one
    // for each ink.
    EXPECT_EQ(tinten.count(QStringLiteral("<EineTinte ")), 3) << tinten.toStdString();
    // An element closed directly after its last attribute would be an entry without a name.
    EXPECT_FALSE(tinten.contains(QStringLiteral("\"/>"))) << tinten.toStdString();
    EXPECT_FALSE(Spalte("LfpStufen", 1).contains(QStringLiteral("\"/>")));
    // Nameless rows go silently, without a message.
    EXPECT_TRUE(mDialoge->CallsOf(Art::MsgBox).empty());
}

TEST_F(LfpEditorTest, PropertyFieldsHandTheirValuesToThePrinter) {
    DruckerAnlegen(3, QStringLiteral("cyan printer"),
                   QStringLiteral("LfpQMKlick = 12.5, LfpMaxbreite = 1600"));
    LfpEditor* editor = Oeffnen(3);
    ASSERT_TRUE(editor);
    editor->tpGruppen->SetValue(2);
    Abarbeiten();
    EXPECT_EQ(editor->efFixKlick->Text(), QStringLiteral("12,5"));
    EXPECT_EQ(editor->efRollenmax->Text(), QStringLiteral("1600"));
    // Showing the stored 12.5 as "12,5" must not count as an edit.
    EXPECT_FALSE(editor->bbSichern1->isEnabled());

    // The point is no key of a decimal field; Return ends its edit.
    editor->efFixKlick->setFocus();
    Abarbeiten();
    QTest::keyClick(editor->efFixKlick, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor->efFixKlick, QStringLiteral("12.5"));
    QTest::keyClick(editor->efFixKlick, Qt::Key_Return);
    Abarbeiten();
    EXPECT_FALSE(editor->efFixKlick->hasFocus());
    EXPECT_EQ(editor->efFixKlick->Text(), QStringLiteral("125"));
    EXPECT_EQ(editor->Drucker().qmKlick(), 125);

    // The decimals are cut off, not rounded: 1600,9 becomes 1600 and not 1601.
    Eintippen(*editor->efRollenmax, QStringLiteral("1600,9"), *editor->efVorlauf);
    EXPECT_EQ(editor->efRollenmax->Text(), QStringLiteral("1600"));
    EXPECT_EQ(editor->Drucker().Maxbreite(), 1600);
    // Negative values are accepted in this field and, as checked further down, stored as such.
    Eintippen(*editor->efVorlauf, QStringLiteral("-5"), *editor->efNachlauf);
    EXPECT_EQ(editor->Drucker().Vorlauf(), -5);
    Eintippen(*editor->efKlickIn, QStringLiteral("15,5"), *editor->efNachlauf);
    EXPECT_EQ(editor->Drucker().Einrichtungspauschale(), 15.5);

    QTest::mouseClick(editor->cbKannBlatt, Qt::LeftButton, {}, QPoint(5, 10));
    Abarbeiten();
    EXPECT_TRUE(editor->Drucker().KannBlatt());
    EXPECT_TRUE(editor->cbKannBlatt->Value());
    // The second click takes the first one back, so both directions are seen to reach the printer.
    QTest::mouseClick(editor->cbKannBlatt, Qt::LeftButton, {}, QPoint(5, 10));
    Abarbeiten();
    EXPECT_FALSE(editor->Drucker().KannBlatt());
    EXPECT_FALSE(editor->cbKannBlatt->Value());
    // Saved here so that the button is off before the name is touched; what enables it next can
    // only be the change of case.
    Speichern(*editor);

    // Only the letter case of the name changes: still a change to store.
    editor->efMaschinenName->setFocus();
    Abarbeiten();
    QTest::keyClick(editor->efMaschinenName, Qt::Key_Home);
    // Shift+Right selects just the first letter, which the typed "C" then replaces.
    QTest::keyClick(editor->efMaschinenName, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(editor->efMaschinenName, QStringLiteral("C"));
    // The name reaches the printer while it is being typed; the field has not lost the focus yet.
    EXPECT_EQ(editor->Drucker().Name(), QStringLiteral("Cyan printer"));
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    Speichern(*editor);
    EXPECT_EQ(Spalte("LfpName", 3), QStringLiteral("Cyan printer"));
    EXPECT_EQ(Spalte("LfpQMKlick", 3).toDouble(), 125);
    EXPECT_EQ(Spalte("LfpVorlauf", 3), QStringLiteral("-5"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Bearbeiten von Cyan printer"))
        << "the title names the printer as saved";
}

// The stored hour-rate description in its forms: what the editor reads, and
// whether it opens changed.
TEST_F(LfpEditorTest, StoredDescriptionsAreReadInEveryForm) {
    Maschinenkosten kosten;
    kosten.Kaufpreis = 48000;
    kosten.Abschreibungsjahre = 4;
    kosten.Wochenzahl = 40;
    kosten.Wochenstunden = 37.5;
    kosten.Auslastung = 80;
    const QString xml = MaschinenbeschreibungSchreiben(kosten);
    // Attributes missing from the stored text are expected to have the values of a
    // default-constructed Maschinenkosten.
    Maschinenkosten nurKaufpreis;
    nurKaufpreis.Kaufpreis = 12000.5;
    const struct {
        const char* fall;
        QString gespeichert;
        Maschinenkosten gelesen;
        // -1: as the text comes back from the file (a byte-order mark may
        // not survive the database's own UTF-8 decoding).
        int geaendert;
    } faelle[] = {
        {"writer's form", xml, kosten, 0},
        {"only Kaufpreis",
         QStringLiteral("<?xml version=\"1.0\"?><Maschinenbeschreibung Kaufpreis=\"12000.5\"/>"),
         nurKaufpreis, 1},
        {"Base64", QString::fromLatin1(xml.toUtf8().toBase64()), kosten, 1},
        {"leading blank", QStringLiteral(" ") + xml, kosten, 1},
        {"byte-order mark", QChar(0xFEFF) + xml, kosten, -1},
    };
    // Counted up before use, so the cases get the keys 11 to 15 in their order; 13, used again
    // below, is the Base64 one.
    int id = 10;
    for (const auto& f : faelle) {
        ++id;
        DruckerAnlegen(id, QStringLiteral("Rolle"));
        {
            // The inner block ends the transaction before the editor opens and reads the row.
            Transaktionsrahmen rahmen(mDb.Db());
            // The values are bound as parameters, so quotes, the leading blank and the byte-order
            // mark need no escaping. The rate is reckoned from the costs expected to be read,
            // which leaves the form of the description as the only reason for a printer to open
            // changed.
            mDb.Db().SQLExecute(
                QStringLiteral("Update LFPmachine set LfpKalkulation = ?, "
                               "LfpStundenpreis = ? where LfpID = ?"),
                {f.gespeichert,
                 StundensatzBerechnen(f.gelesen, Stundensatzart::Standard).Stundenpreis, id});
            ASSERT_TRUE(rahmen.Commit());
        }
        LfpEditor* editor = Oeffnen(id);
        ASSERT_TRUE(editor) << f.fall;
        EXPECT_EQ(editor->Zeitkosten().Kosten(), f.gelesen) << f.fall;
        // Whatever form was stored, the printer holds the writer's form as soon as it is open.
        // That is why the other forms count as changed.
        EXPECT_EQ(editor->Drucker().Grundkalkulation(), MaschinenbeschreibungSchreiben(f.gelesen))
            << f.fall;
        if (f.geaendert >= 0) {
            EXPECT_EQ(editor->bbSichern1->isEnabled(), f.geaendert == 1) << f.fall;
        }
        Schliessen(editor);
    }
    // The writer puts out all eleven attributes, even when only the purchase price was set.
    for (const char* attribut : {"Abschreibungsjahre", "Kaufpreis", "Monatsbelastung",
                                 "Finanzprozent", "Zinssatz", "Lohnkosten", "Wartungskosten",
                                 "SonstigeKosten", "Wochenzahl", "Wochenstunden", "Auslastung"})
        EXPECT_TRUE(MaschinenbeschreibungSchreiben(nurKaufpreis)
                        .contains(QLatin1String(attribut) + QLatin1String("=\"")))
            << attribut;
    EXPECT_TRUE(mDialoge->CallsOf(Art::MsgBox).empty());

    // Saved and opened again twice without edits: the stored text stays.
    LfpEditor* editor = Oeffnen(13);
    ASSERT_TRUE(editor);
    Speichern(*editor);
    const QString gespeichert = Spalte("LfpKalkulation", 13);
    // The Base64 text has been replaced by the plain description.
    EXPECT_EQ(gespeichert, xml);
    Schliessen(editor);
    editor = Oeffnen(13);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    // Called directly because the button is disabled for an unchanged printer.
    editor->SaveData();
    EXPECT_EQ(Spalte("LfpKalkulation", 13), gespeichert);

    // Unreadable: the editor opens all the same, with the defaults and one message.
    Schliessen(editor);
    Ausfuehren(
        QStringLiteral("Update LFPmachine set LfpKalkulation = '<?xml kaputt' where LfpID = 13"));
    editor = Oeffnen(13);
    ASSERT_TRUE(editor);
    // There was no message up to this point, so the one counted here comes from this opening.
    EXPECT_EQ(mDialoge->CallsOf(Art::MsgBox).size(), 1u);
    EXPECT_EQ(editor->Zeitkosten().Kosten(), Maschinenkosten::Vorgabe());
}

TEST_F(LfpEditorTest, AFailedSaveStaysUnsavedAndOpeningClosesOnlyThePrintersCostingWindow) {
    KalkulationsfensterRegistrieren();
    DruckerAnlegen(3, QStringLiteral("Drei"));
    DruckerAnlegen(7, QStringLiteral("Sieben"));
    // Lists the printers whose costing windows are open, in the order of the window list; windows
    // listed but no longer open are skipped.
    const auto offen = [] {
        QList<qint64> drucker;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<LfpKalkulation*>(f); Fenster::IstOffen(k))
                drucker << k->MaschinenID();
        return drucker;
    };
    for (const qint64 id : {3, 7}) {
        auto* k = new LfpKalkulation(id);
        k->Oeffnen();
        Abarbeiten();
    }
    // The window opened last comes first.
    ASSERT_EQ(offen(), (QList<qint64>{7, 3}));
    LfpEditor* editor = Oeffnen(7);
    ASSERT_TRUE(editor);
    // Opening the editor for printer 7 closes that printer's costing window and leaves the one for
    // printer 3 alone.
    EXPECT_EQ(offen(), (QList<qint64>{3}));

    // Updates and inserts are both made to fail, so the save cannot succeed by either statement.
    Ausfuehren(
        QStringLiteral("Create trigger nein before update on LFPmachine begin select "
                       "raise(abort, 'nein'); end"));
    Ausfuehren(
        QStringLiteral("Create trigger nein2 before insert on LFPmachine begin select "
                       "raise(abort, 'nein'); end"));
    Eintippen(*editor->efMaschinenName, QStringLiteral("Neu"), *editor->Zeitkosten().efSmallint(0));
    EXPECT_EQ(editor->Drucker().Name(), QStringLiteral("Neu"));
    Speichern(*editor);
    EXPECT_EQ(mDialoge->CallsOf(Art::MsgBox).size(), 1u);
    // After the failure the change is still pending and can be saved again, while the table keeps
    // the old name.
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    EXPECT_TRUE(editor->Drucker().Changed());
    EXPECT_EQ(Spalte("LfpName", 7), QStringLiteral("Sieben"));
    // Closing asks again.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    editor->Schliessen();
    Abarbeiten();
    EXPECT_EQ(mDialoge->CallsOf(Art::Ask).size(), 1u);
    // With the triggers gone the table can be written again.
    Ausfuehren(QStringLiteral("Drop trigger nein"));
    Ausfuehren(QStringLiteral("Drop trigger nein2"));
    // The window for printer 3 is still open and is closed before the test ends.
    for (Fenster* f : Fensterliste::Alle())
        if (qobject_cast<LfpKalkulation*>(f)) f->Schliessen();
    Abarbeiten();
}

}  // namespace
}  // namespace merix
