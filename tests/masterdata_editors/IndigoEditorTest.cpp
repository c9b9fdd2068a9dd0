/*
 * Drives the editor of a digital press with key and mouse events and checks what reaches its
 * fields, the record in memory and the table Indigo. A test gets its editor from Oeffnen, types
 * with Eingeben, saves by clicking bbSichern1, and then reads the row with SQL or closes the
 * editor and opens the press again. Pending events are worked off between the steps, because focus
 * changes and window changes may take effect only then. The steps of a test build on one another:
 * a later result rests on the values typed before it. The last test adds costing windows and looks
 * at which ones remain open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <algorithm>

#include "Presseneditorumgebung.h"
#include "Stammdatenfensterumgebung.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturText.h"
#include "costing_windows/Indigokalkulation.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "editors/Editoren.h"
#include "masterdata_editors/IndigoEditor.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Registerfeld.h"
#include "records/Indigoklasse.h"
#include "records/Maschinenstundensatz.h"

namespace merix {
namespace {

using Art = test::ScriptedDialogs::CallKind;
using Merixmodul::Editorart;
using test::Abarbeiten;

// Digital presses opened through the opener, as the machine list does, with
// German regional settings.
class IndigoEditorTest : public test::Presseneditorumgebung {
  protected:
    IndigoEditorTest() : Presseneditorumgebung(Editorart::Indigo) {}

    // A press as its editor last saved it: the writer's description and rate.
    void PresseAnlegen(int id) {
        // The first arg() fills both places of %1, so press 3 is named "Presse 3". The description
        // goes in last, so a percent sign in it could not be taken for a place still to be filled.
        Ausfuehren(QStringLiteral("Insert into Indigo (IndId, IndName, IndKalkulation, "
                                  "IndStundenpreis) values (%1, 'Presse %1', '%2', 0)")
                       .arg(id)
                       .arg(MaschinenbeschreibungSchreiben(Maschinenkosten::Vorgabe()))
                       .toUtf8()
                       .constData());
    }
    // The opener hands back no window, so the editor is looked up in the window list. The first
    // open IndigoEditor is returned whatever press it shows; a test must therefore close one
    // editor before it opens another, or it gets the old one. Null means that none is open.
    static IndigoEditor* Oeffnen(qint64 id) {
        Merixmodul::IndigoBearbeiten(id);
        Abarbeiten();
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<IndigoEditor*>(f); Fenster::IstOffen(editor))
                return editor;
        return nullptr;
    }
    void Schliessen(IndigoEditor* editor) {
        // Callers drop their pointer after this and fetch the editor anew with Oeffnen.
        editor->Schliessen();
        Abarbeiten();
    }

    // Types into the field as the user does and leaves it for the name.
    static void Eingeben(IndigoEditor& editor, QWidget& feld, const QString& text) {
        // The field must hold the focus before keys are sent. Select all and Delete come first
        // because keyClicks only adds text at the cursor: "500" typed into "0" would not give
        // "500".
        feld.setFocus();
        Abarbeiten();
        QTest::keyClick(&feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&feld, Qt::Key_Delete);
        QTest::keyClicks(&feld, text);
        // Losing the focus makes the field end its edit and store its value. When feld is the name
        // itself, the focus stays where it is and nothing is left.
        editor.efMaschinenName->setFocus();
        Abarbeiten();
    }
    // The price cell being typed in, as row and column; -1, -1 for none.
    static std::pair<int, int> OffeneZelle(const Listenfeld& liste) {
        // The list can have a current index without an open cell, so the open cell is asked for
        // first.
        if (!liste.ActiveCell()) return {-1, -1};
        return {liste.currentIndex().row(), liste.currentIndex().column()};
    }
    static void Klicken(Listenfeld& liste, int zeile, int spalte) {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // list itself. The page with the list must be showing, otherwise there is no cell to hit.
        const QRect zelle = liste.visualRect(liste.Modell()->index(zeile, spalte));
        QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, zelle.center());
        Abarbeiten();
    }
};

// The hour rate as the user types it in: the overview, the result line and
// the record's rate follow every field left.
TEST_F(IndigoEditorTest, TheHourRateFollowsTheTypedInputs) {
    // Key 0 opens a press that has no row yet; the save further down gives it ID 1.
    IndigoEditor* editor = Oeffnen(0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Bearbeiten von "));
    EXPECT_EQ(editor->size(), QSize(600, 424));
    EXPECT_EQ(editor->tpGruppen->Value(), 0);
    EXPECT_EQ(editor->Zeitkosten().stEndergebnis->text(),
              QStringLiteral("Werte nicht ausreichend"));
    // Its empty description has become the defaults' one: there is something to save.
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    // The label numbers have a gap: 24 to 28 give null, while 0 to 23, 29 and 30 give a label.
    // Code that loops over the numbers has to allow for the null.
    for (int index = 0; index <= 30; ++index)
        EXPECT_EQ(editor->stBeschriftung(index) == nullptr, index >= 24 && index <= 28) << index;
    EXPECT_EQ(editor->stBeschriftung(29)->text(), QStringLiteral("Auftragspauschale:"));

    Zeitkostenseite& z = editor->Zeitkosten();
    // The values are picked so that each step of the sum can be checked by hand. The order does
    // not matter for the result, as the checks come after the last field is left.
    const struct {
        Textfeld* Feld;
        const char* Text;
    } eingaben[] = {
        {z.efGeldfeld(0), "120000"}, {z.efSmallint(0), "5"},    {z.efSmallint(1), "50"},
        {z.efSmalldouble(0), "6"},   {z.efGeldfeld(1), "500"},  {z.efGeldfeld(2), "40000"},
        {z.efGeldfeld(3), "8000"},   {z.efGeldfeld(4), "2000"}, {z.efSmallint(2), "46"},
        {z.efSmalldouble(1), "40"},  {z.efSmallint(3), "50"},
    };
    for (const auto& e : eingaben) Eingeben(*editor, *e.Feld, QString::fromUtf8(e.Text));
    // Row 0 is 120,000 / 5 = 24,000. Row 1 is 6 % on 50 % of 120,000, which is 3,600. Row 6 adds
    // both to twelve times the monthly 500 and to 40,000, 8,000 and 2,000: 24,000 + 3,600 + 6,000
    // + 50,000 = 83,600.
    EXPECT_EQ(z.lbUebersicht->Cell(0, 1), QStringLiteral("24.000,00 €"));
    EXPECT_EQ(z.lbUebersicht->Cell(1, 1), QStringLiteral("3.600,00 €"));
    EXPECT_EQ(z.lbUebersicht->Cell(6, 1), QStringLiteral("83.600,00 €"));
    // 46 x 40 x 50 % = 920 hours, the divisor of the hour rate.
    EXPECT_EQ(z.lbUebersicht->Cell(8, 1), QStringLiteral("920"));
    // 83,600 / 920 = 90.8696, shown as 90,87. Rounding up and rounding to the nearest cent agree
    // here; the second set of values tells them apart.
    EXPECT_EQ(z.stEndergebnis->text(), QStringLiteral("Maschinenkosten/Stunde = 90,87 €"));
    // Compared exactly: the record holds the rate already rounded to cents, not the raw quotient.
    EXPECT_EQ(editor->Presse().Stundenpreis, 90.87);

    // Labour alone: the rate is raised to the next cent, never rounded down.
    for (const auto& e : {std::pair{z.efGeldfeld(0), "0"},
                          {z.efGeldfeld(1), "0"},
                          {z.efGeldfeld(3), "0"},
                          {z.efGeldfeld(4), "0"},
                          {z.efGeldfeld(2), "10000"},
                          {z.efSmallint(2), "50"},
                          {z.efSmalldouble(1), "60"},
                          {z.efSmallint(3), "100"}})
        Eingeben(*editor, *e.first, QString::fromUtf8(e.second));
    // 10,000 / (50 x 60 x 100 %) = 3.3333, which becomes 3.34; rounding to the nearest cent would
    // give 3.33.
    EXPECT_EQ(z.stEndergebnis->text(), QStringLiteral("Maschinenkosten/Stunde = 3,34 €"));

    Eingeben(*editor, *editor->efMaschinenName, QStringLiteral("Indigo 7"));
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    // The save writes the new key back into the record, so a second save can find its row.
    EXPECT_EQ(editor->Presse().ID, 1u);
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    EXPECT_TRUE(mDialoge->Calls().empty());
    Schliessen(editor);

    // Reopened unchanged: the stored description gives back the stored rate.
    IndigoEditor* wieder = Oeffnen(1);
    ASSERT_TRUE(wieder);
    EXPECT_EQ(wieder->windowTitle(), QStringLiteral("Bearbeiten von Indigo 7"));
    EXPECT_EQ(wieder->Zeitkosten().efGeldfeld(2)->Text(), QStringLiteral("10.000,00"));
    EXPECT_EQ(wieder->Presse().Stundenpreis, 3.34);
    // Opening a press with a complete description is no change, unlike the new press above, whose
    // empty description was filled in.
    EXPECT_FALSE(wieder->bbSichern1->isEnabled());
}

// What each kind of field stores, and how Tab and Return walk the price table.
TEST_F(IndigoEditorTest, FieldsAndPriceCellsStoreTheirReading) {
    PresseAnlegen(3);
    // Set directly in the table, so that the check of cell (0, 1) below shows which column feeds
    // it.
    Ausfuehren("Update Indigo set IndImpression00 = 0.12 where IndId = 3");
    IndigoEditor* editor = Oeffnen(3);
    ASSERT_TRUE(editor);
    Zeitkostenseite& z = editor->Zeitkosten();
    Indigoklasse& presse = editor->Presse();

    // The field keeps the typed text, but the record takes whole numbers cut toward zero: 999,99
    // is stored as 999, where rounding would give 1000. In the same way an interest rate of 4,5
    // counts as 4.
    Eingeben(*editor, *z.efGeldfeld(1), QStringLiteral("999,99"));
    EXPECT_EQ(z.efGeldfeld(1)->Text(), QStringLiteral("999,99"));
    EXPECT_EQ(z.Kosten().Monatsbelastung, 999);
    Eingeben(*editor, *z.efSmalldouble(0), QStringLiteral("4,5"));
    EXPECT_EQ(z.efSmalldouble(0)->Text(), QStringLiteral("4,5"));
    EXPECT_EQ(z.Kosten().Zinssatz, 4);

    // The fields tested next are on this page. A hidden widget does not get the focus, so the page
    // must be turned before typing.
    editor->tpGruppen->SetValue(1);
    Abarbeiten();
    const struct {
        Textfeld* Feld;
        const char* Text;
        qint64* Wert;
        qint64 Erwartet;
    } ganzzahlen[] = {
        {editor->efImpPH(0), "4.500", &presse.ImpProStd[0], 4},
        {editor->efImpPH(1), "4500", &presse.ImpProStd[1], 4500},
        {editor->efFarbwerke, "7,9", &presse.Farbwerke, 7},
    };
    // "4.500" is stored as 4: the point is not read as a thousands separator, even with German
    // settings, and the rest is dropped. "4500" gives the full number and "7,9" gives 7.
    for (const auto& g : ganzzahlen) {
        Eingeben(*editor, *g.Feld, QString::fromUtf8(g.Text));
        EXPECT_EQ(*g.Wert, g.Erwartet) << g.Text;
        EXPECT_EQ(g.Feld->Text(), QString::fromUtf8(g.Text)) << "the text stays as typed";
    }

    editor->tpGruppen->SetValue(2);
    Abarbeiten();
    Eingeben(*editor, *editor->efKlickIn, QStringLiteral("12,5"));
    EXPECT_EQ(presse.Einrichtungspauschale, 12.5);
    Listenfeld& preise = *editor->lbImpressionpreise;
    EXPECT_EQ(preise.Cell(0, 1), QStringLiteral("0,12"));
    Klicken(preise, 1, 0);
    EXPECT_EQ(OffeneZelle(preise), std::pair(-1, -1)) << "the tier names are never typed into";
    // Columns 1 to 3 hold prices and can be typed into, unlike the names in column 0.
    Klicken(preise, 2, 2);
    ASSERT_EQ(OffeneZelle(preise), std::pair(2, 2));
    auto* zelle = qobject_cast<QLineEdit*>(preise.ActiveCell());
    ASSERT_TRUE(zelle);
    // The old price is selected when the cell opens, so the typed text replaces it without being
    // cleared first.
    EXPECT_EQ(zelle->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(zelle, QStringLiteral("0,05"));
    QTest::keyClick(zelle, Qt::Key_Return);
    Abarbeiten();
    // The first index is the price column less one, the second the row: cell (2, 2) is
    // Impressions[1][2] and, in the table, IndImpression12.
    EXPECT_EQ(presse.Impressions[1][2], 0.05);
    EXPECT_EQ(preise.Cell(2, 2), QStringLiteral("0,05"));
    EXPECT_EQ(OffeneZelle(preise), std::pair(3, 1)) << "Return goes down the first column";

    // Tab and Return from a cell: where editing goes on, if anywhere.
    const struct {
        int Zeile, Spalte;
        Qt::Key Taste;
        std::pair<int, int> Danach;
    } wege[] = {
        {0, 1, Qt::Key_Tab, {0, 2}},      {1, 3, Qt::Key_Tab, {2, 1}},
        {3, 3, Qt::Key_Tab, {-1, -1}},    {0, 2, Qt::Key_Return, {1, 1}},
        {3, 2, Qt::Key_Return, {-1, -1}},
    };
    // Tab goes right and from column 3 to column 1 of the next row, so (1, 3) leads to (2, 1).
    // Return goes to column 1 of the next row from any column tried here. Both end the edit when
    // row 3 leaves them nowhere to go.
    for (const auto& w : wege) {
        preise.EditCell(w.Zeile, w.Spalte);
        Abarbeiten();
        ASSERT_TRUE(preise.ActiveCell());
        // The key goes to the cell's own input widget. That widget may be gone afterwards, so the
        // next check asks the list again.
        QTest::keyClick(preise.ActiveCell(), w.Taste);
        Abarbeiten();
        EXPECT_EQ(OffeneZelle(preise), w.Danach) << w.Zeile << "/" << w.Spalte;
    }
    // The last case already leaves no cell open; the call keeps the save below independent of the
    // order of the cases.
    preise.EditierenBeenden();

    // A page change shows the unsaved price; the save stores it in its column.
    editor->tpGruppen->SetValue(0);
    Abarbeiten();
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    EXPECT_EQ(Wert("Select IndImpression12 from Indigo where IndId = 3").toDouble(), 0.05);
    // The row takes the cut numbers and not the typed texts: "4.500" arrives as 4.
    EXPECT_EQ(Wert("Select IndImpPH0 || '/' || IndImpPH1 || '/' || IndFarbwerke from Indigo "
                   "where IndId = 3"),
              QStringLiteral("4/4500/7"));
    Schliessen(editor);
    IndigoEditor* wieder = Oeffnen(3);
    ASSERT_TRUE(wieder);
    EXPECT_EQ(wieder->lbImpressionpreise->Cell(2, 2), QStringLiteral("0,05"));
    EXPECT_EQ(wieder->efKlickIn->Text(), QStringLiteral("12,5"));
}

TEST_F(IndigoEditorTest, AFailedSaveIsReportedOnceAndKeepsTheButtonEnabled) {
    PresseAnlegen(2);
    // The trigger makes each update of the table fail while reading still works. It is in place
    // before the editor opens, so the single message counted below covers opening and saving
    // together.
    Ausfuehren(
        "Create trigger nein before update on Indigo begin select raise(abort, 'nein'); end");
    IndigoEditor* editor = Oeffnen(2);
    ASSERT_TRUE(editor);
    Eingeben(*editor, *editor->efMaschinenName, QStringLiteral("Umbenannt"));
    ASSERT_TRUE(editor->bbSichern1->isEnabled());
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(mDialoge->CallsOf(Art::MsgBox).size(), 1u);
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    // The record must stay marked as changed after a failed save, otherwise the user could not try
    // again.
    EXPECT_TRUE(editor->Presse().Changed());
    EXPECT_EQ(Wert("Select IndName from Indigo"), QStringLiteral("Presse 2"));
    Ausfuehren("Drop trigger nein");
}

// Opening a press's editor closes the digital-press costing window of that
// press; the window of another press stays open.
TEST_F(IndigoEditorTest, OpeningClosesTheCostingWindowOfThePress) {
    KalkulationsfensterRegistrieren();
    PresseAnlegen(4);
    PresseAnlegen(5);
    const auto offen = [] {
        QList<qint64> pressen;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<Indigokalkulation*>(f); Fenster::IstOffen(k))
                pressen << k->MaschinenID();
        // Sorted, so that the comparison does not depend on the order of the windows in the list,
        // which activation may change.
        std::sort(pressen.begin(), pressen.end());
        return pressen;
    };
    for (const qint64 id : {4, 5}) {
        auto* k = new Indigokalkulation(id);
        k->Oeffnen();
        Abarbeiten();
    }
    ASSERT_EQ(offen(), (QList<qint64>{4, 5}));
    IndigoEditor* editor = Oeffnen(4);
    ASSERT_TRUE(editor);
    // Only the window with the same key closes, which is why a second press is open beside it.
    EXPECT_EQ(offen(), (QList<qint64>{5}));
    // The opener brings the open editor to the front instead of a second one.
    Merixmodul::IndigoBearbeiten(4);
    Abarbeiten();
    // Counted over the whole window list, because Oeffnen stops at the first editor and would not
    // notice a second one.
    int editoren = 0;
    for (Fenster* f : Fensterliste::Alle())
        if (Fenster::IstOffen(qobject_cast<IndigoEditor*>(f))) ++editoren;
    EXPECT_EQ(editoren, 1);
}

}  // namespace
}  // namespace merix
