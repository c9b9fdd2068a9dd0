/*
 * Types and clicks in the offset press editor and checks its number fields, its hourly rate, its
 * title and the row in OffsetMaschine. Tests open the editor by id through the opener and move the
 * focus away after typing, because a field hands its value to the record only when it is left, and
 * then only if it was changed. Saving goes through bbSichern1 or through the question asked on
 * closing. The first test follows typed costs to the stored rate, the last one the costing windows
 * that opening an editor closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <memory>

#include "Eintippen.h"
#include "Presseneditorumgebung.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturInteger.h"
#include "controls/efStrukturText.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "costing_windows/OffsetKalkulation.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "editors/Editoren.h"
#include "masterdata_editors/OffsetEditor.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Registerfeld.h"
#include "preferences/Prefs.h"
#include "records/Maschinenstundensatz.h"
#include "records/Offsetklasse.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Art = test::ScriptedDialogs::CallKind;
using Merixmodul::Editorart;
using test::Abarbeiten;

// Offset presses opened through the opener, as the machine list does, and
// edited with real keys under German settings.
class OffsetEditorTest : public test::Presseneditorumgebung {
  protected:
    OffsetEditorTest() : Presseneditorumgebung(Editorart::Offsetmaschine) {}

    // A press as its editor last saved it: its description and the rate that
    // goes with it, so that opening changes nothing.
    void PresseAnlegen(int id, const char* name) {
        // The width 707.5 has a fraction that its field does not show, which
        // PressFieldsHandBackOnlyWhatWasChanged relies on. Without an L in the placeholder, %4 is
        // written with a decimal point whatever the default locale, as SQL needs.
        const Maschinenkosten kosten = Maschinenkosten::Vorgabe();
        Ausfuehren(QStringLiteral("Insert into OffsetMaschine (ODID, ODName, ODKalkulation, "
                                  "ODStundenpreis, ODMaxBogenbreite, ODRuestzeit, ODWendung) "
                                  "values (%1, '%2', '%3', %4, 707.5, 30, 0)")
                       .arg(id)
                       .arg(QString::fromUtf8(name))
                       .arg(MaschinenbeschreibungSchreiben(kosten))
                       .arg(StundensatzBerechnen(kosten, Stundensatzart::Standard).Stundenpreis));
    }
    // Takes the first press editor in the window list, whatever its id, so a test keeps only one
    // open at a time. Null means that none was found.
    static OffsetEditor* Oeffnen(qint64 id) {
        Merixmodul::OffsetmaschineBearbeiten(id);
        Abarbeiten();
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<OffsetEditor*>(f)) return editor;
        return nullptr;
    }
};

// The calculator's worked example, typed into the page of a new press: the
// standard variant's interest and total, and the rate stored in the press.
TEST_F(OffsetEditorTest, TheTypedInputsGiveTheStandardRate) {
    OffsetEditor* editor = Oeffnen(0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Bearbeiten von "));
    EXPECT_EQ(editor->size(), QSize(600, 424));
    // Its empty description has become the defaults' one: there is something to save.
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    EXPECT_EQ(Oeffnen(0), editor) << "a new press asked for again shows the same window";

    Zeitkostenseite& z = editor->Zeitkosten();
    // The expected figures can be worked out from these entries: half of 60000 at 6 % is 1800;
    // 60000 / 5 + 1800 + 0 + 30000 + 2000 + 1000 is 46800; 46 * 40 * 75 % is 1380. 46800 / 1380 is
    // about 33.913, and the expected rate is the next full cent above it, 33.92.
    const struct {
        Textfeld* Feld;
        const char* Text;
    } eingaben[] = {
        {z.efGeldfeld(0), "60000"}, {z.efSmallint(0), "5"},    {z.efSmallint(1), "50"},
        {z.efSmalldouble(0), "6"},  {z.efGeldfeld(1), "0"},    {z.efGeldfeld(2), "30000"},
        {z.efGeldfeld(3), "2000"},  {z.efGeldfeld(4), "1000"}, {z.efSmallint(2), "46"},
        {z.efSmalldouble(1), "40"}, {z.efSmallint(3), "75"},
    };
    // The third argument is the field that takes the focus afterwards, so that the typed value is
    // handed back.
    for (const auto& e : eingaben)
        test::Eintippen(*e.Feld, QString::fromUtf8(e.Text), *editor->efMaschinenName);
    EXPECT_EQ(z.lbUebersicht->Cell(1, 1), QStringLiteral("1.800,00 €"));
    EXPECT_EQ(z.lbUebersicht->Cell(6, 1), QStringLiteral("46.800,00 €"));
    EXPECT_EQ(z.stEndergebnis->text(), QStringLiteral("Maschinenkosten/Stunde = 33,92 €"));
    EXPECT_EQ(editor->Presse().Stundenpreis(), 33.92);
    // The description in the press is compared by reading it back: the inputs behind the rate have
    // to reach the record along with the rate itself.
    EXPECT_EQ(MaschinenbeschreibungLesen(editor->Presse().Grundkalkulation()), z.Kosten());

    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(editor->Presse().ID, 1u);
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    EXPECT_EQ(Wert(QStringLiteral("Select ODStundenpreis from OffsetMaschine where ODID = 1")),
              QStringLiteral("33.92"));
    EXPECT_TRUE(mDialoge->Calls().empty());
}

// The press data fields: what each shows, when it hands its number back, and
// that the perfecting box keeps what is ticked.
TEST_F(OffsetEditorTest, PressFieldsHandBackOnlyWhatWasChanged) {
    PresseAnlegen(4, "Zylinder");
    OffsetEditor* editor = Oeffnen(4);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    Offsetklasse& presse = editor->Presse();
    QWidget& weg = *editor->efMaschinenName;
    // A field on a hidden page cannot take the focus, so its page is brought to the front first.
    editor->tpGruppen->SetValue(3);
    Abarbeiten();
    // The field shows whole numbers and cuts the fraction off; rounding would give 708.
    EXPECT_EQ(editor->efMaxBogenBreite->Text(), QStringLiteral("707"));

    // Left unedited: the stored 707.5 stays and nothing is changed.
    editor->efMaxBogenBreite->setFocus();
    Abarbeiten();
    weg.setFocus();
    Abarbeiten();
    // Handing back the shown 707 on leaving would have overwritten the stored fraction.
    EXPECT_EQ(presse.MaxBogenbreite(), 707.5);
    EXPECT_FALSE(presse.Changed());

    // Typed and typed back before leaving: nothing handed back.
    editor->tpGruppen->SetValue(1);
    Abarbeiten();
    efStrukturInteger& ruestzeit = *editor->efRuestzeit;
    ruestzeit.setFocus();
    Abarbeiten();
    // Ctrl+A selects the old text so that the next keys replace it. The field goes from 30 to 45
    // and back to 30, so on leaving it matches the press again.
    QTest::keyClick(&ruestzeit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&ruestzeit, QStringLiteral("45"));
    QTest::keyClick(&ruestzeit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&ruestzeit, QStringLiteral("30"));
    EXPECT_FALSE(editor->bbSichern1->isEnabled()) << "typing alone enables nothing";
    weg.setFocus();
    Abarbeiten();
    EXPECT_EQ(presse.Ruestzeit(), 30);
    EXPECT_FALSE(presse.Changed());
    EXPECT_FALSE(editor->bbSichern1->isEnabled());

    // Each row names the page to show, the field, the keys typed, the text expected afterwards,
    // and a getter with the value it should return. Whole-number fields cut towards zero, so
    // "12,9" becomes 12 and "-2,5" becomes -2, not -3, while "17,5" and "605,5" go into fields
    // that keep decimals.
    const struct {
        int Seite;
        Textfeld* Feld;
        const char* Getippt;
        const char* Gezeigt;
        double (*Gespeichert)(const Offsetklasse&);
        double Wert;
    } faelle[] = {
        {3, editor->efMaxBogenBreite, "708", "708",
         [](const Offsetklasse& p) { return p.MaxBogenbreite(); }, 708},
        {1, editor->efFarbwerke, "12,9", "12",
         [](const Offsetklasse& p) { return double(p.Farbwerke()); }, 12},
        {1, editor->efAuftragspauschale, "17,5", "17,5",
         [](const Offsetklasse& p) { return p.Einrichtungspauschale(); }, 17.5},
        {2, editor->efPlattenhoehe, "605,5", "605,5",
         [](const Offsetklasse& p) { return p.Plattenhoehe(); }, 605.5},
        {2, editor->efZusatzkostenProPlatte, "3", "3",
         [](const Offsetklasse& p) { return p.Plattenzusatzkosten(); }, 3},
        {3, editor->efGreiferrand, "-2,5", "-2",
         [](const Offsetklasse& p) { return p.Greiferrand(); }, -2},
    };
    for (const auto& f : faelle) {
        editor->tpGruppen->SetValue(f.Seite);
        Abarbeiten();
        test::Eintippen(*f.Feld, QString::fromUtf8(f.Getippt), weg);
        EXPECT_EQ(f.Feld->Text(), QString::fromUtf8(f.Gezeigt)) << f.Getippt;
        EXPECT_EQ(f.Gespeichert(presse), f.Wert) << f.Getippt;
    }
    EXPECT_TRUE(editor->bbSichern1->isEnabled());

    // "Wendung" shows the press and keeps what is ticked.
    editor->tpGruppen->SetValue(1);
    Abarbeiten();
    EXPECT_FALSE(editor->cbWendung->Value());
    QTest::mouseClick(editor->cbWendung, Qt::LeftButton, {}, QPoint(5, 10));
    Abarbeiten();
    EXPECT_TRUE(presse.Wendung());
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    // Closed and opened again so that the values below come from the table and not from the window
    // just edited.
    editor->Schliessen();
    Abarbeiten();
    OffsetEditor* wieder = Oeffnen(4);
    ASSERT_TRUE(wieder);
    EXPECT_TRUE(wieder->cbWendung->Value());
    EXPECT_EQ(wieder->efMaxBogenBreite->Text(), QStringLiteral("708"));
    EXPECT_EQ(wieder->efFarbwerke->Text(), QStringLiteral("12"));
    EXPECT_FALSE(wieder->bbSichern1->isEnabled());
    EXPECT_TRUE(mDialoge->Calls().empty());
}

// A name corrected in letter case only is a change like any other.
TEST_F(OffsetEditorTest, ANameChangedInLetterCaseIsStored) {
    PresseAnlegen(2, "zylinder");
    OffsetEditor* editor = Oeffnen(2);
    ASSERT_TRUE(editor);
    // The check for a change has to tell 'z' from 'Z'; one that ignored case would leave the
    // button disabled and the old name in the row.
    test::Eintippen(*editor->efMaschinenName, QStringLiteral("Zylinder"), *editor->efFarbwerke);
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(Wert(QStringLiteral("Select ODName from OffsetMaschine where ODID = 2")),
              QStringLiteral("Zylinder"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Bearbeiten von Zylinder"))
        << "the title names the press as saved";
}

TEST_F(OffsetEditorTest, AFailedSaveIsReportedOnceAndStaysUnsaved) {
    PresseAnlegen(3, "Zylinder");
    // However the row is written.
    for (const char* art : {"insert", "update", "delete"})
        Ausfuehren(QStringLiteral("Create trigger nein_%1 before %1 on OffsetMaschine begin "
                                  "select raise(abort, 'nein'); end")
                       .arg(QLatin1String(art)));
    OffsetEditor* editor = Oeffnen(3);
    ASSERT_TRUE(editor);
    test::Eintippen(*editor->efMaschinenName, QStringLiteral("Walze"), *editor->efFarbwerke);
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(mDialoge->CallsOf(Art::MsgBox).size(), 1u);
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    EXPECT_TRUE(editor->Presse().Changed());
    // The old row has to survive the failed save, even if saving were to delete it before
    // inserting the new one.
    EXPECT_EQ(Wert(QStringLiteral("Select ODName from OffsetMaschine where ODID = 3")),
              QStringLiteral("Zylinder"));
    // The triggers must be gone before the window closes, or saving from its question would fail
    // as well.
    for (const char* art : {"insert", "update", "delete"})
        Ausfuehren(QStringLiteral("Drop trigger nein_%1").arg(QLatin1String(art)));
    // Closing asks again, and "Sichern" now stores it.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    // The question comes up while the window closes, so its answer is queued beforehand. It is
    // asked at all because the record still counts as changed after the failed save.
    editor->Schliessen();
    Abarbeiten();
    EXPECT_EQ(mDialoge->CallsOf(Art::Ask).size(), 1u);
    EXPECT_EQ(Wert(QStringLiteral("Select ODName from OffsetMaschine where ODID = 3")),
              QStringLiteral("Walze"));
}

// Opening press 3's editor closes the first offset costing window of press
// 3, its bounds stored; press 7's stays open.
TEST_F(OffsetEditorTest, OpeningClosesTheCostingWindowOfThePress) {
    KalkulationsfensterRegistrieren();
    PresseAnlegen(3, "Drei");
    PresseAnlegen(7, "Sieben");
    // Lists press ids in window list order. For other kinds of window the cast gives null, and the
    // condition has to be false there before DieMaschine is read.
    const auto offen = [] {
        QList<qint64> pressen;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<OffsetKalkulation*>(f); Fenster::IstOffen(k))
                pressen << k->DieMaschine->ID;
        return pressen;
    };
    for (const qint64 id : {3, 7}) {
        auto* k = new OffsetKalkulation(id);
        k->Oeffnen();
        Abarbeiten();
    }
    // The window opened last stands first in the list, hence 7 before 3. The outer parentheses
    // keep the commas in the braces from splitting the macro's arguments.
    ASSERT_EQ(offen(), (QList<qint64>{7, 3}));
    // Emptied first, so that a value found at the end must have been written after this point,
    // when the costing window closed.
    Prefs::PrefSetString(QStringLiteral("Offsetkalkulation3"), false, true, QString());

    OffsetEditor* editor = Oeffnen(3);
    ASSERT_TRUE(editor);
    EXPECT_EQ(offen(), QList<qint64>{7});
    EXPECT_FALSE(
        Prefs::PrefGetString(QStringLiteral("Offsetkalkulation3"), {}, false, true).isEmpty());
}

}  // namespace
}  // namespace merix
