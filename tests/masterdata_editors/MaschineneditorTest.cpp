/*
 * Drives the machine editor with simulated clicks against a test database and checks what it
 * shows, when its save button is enabled and what reaches the table maschinen. A test inserts a
 * row, opens the editor by id through the opener, acts on its controls and calls Abarbeiten before
 * it checks the outcome. The save button and the record's Changed() are the two signs of unsaved
 * work. The last test adds costing windows and depends on the order of the window list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <memory>

#include "Presseneditorumgebung.h"
#include "controls/efStrukturDouble.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "costing_windows/Maschinenkalkulation.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "editors/Editoren.h"
#include "masterdata_editors/Maschineneditor.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Registerfeld.h"
#include "records/Maschinenklasse.h"
#include "records/Maschinenstundensatz.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Art = test::ScriptedDialogs::CallKind;
using Merixmodul::Editorart;
using test::Abarbeiten;

// Toner machines opened through the opener, as the machine list does.
class MaschineneditorTest : public test::Presseneditorumgebung {
  protected:
    MaschineneditorTest() : Presseneditorumgebung(Editorart::Maschine) {}

    // A machine as its editor last saved it: the writer's description.
    void MaschineAnlegen(int id, const char* tempi) {
        // The speeds come in as "speed|grammage" pairs joined by ';' and are stored with a tab
        // inside each pair and a carriage return between pairs: "3000|80;2500|120" becomes 3000,
        // tab, 80, return, 2500, tab, 120. Both %1 take the id, so machine 4 is called "Toner 4".
        Ausfuehren(QStringLiteral("Insert into maschinen (msid, msname, mstempoliste, "
                                  "mskalkulation, msstundenpreis) values (%1, 'Toner %1', "
                                  "replace(replace('%2', '|', char(9)), ';', char(13)), '%3', 0)")
                       .arg(id)
                       .arg(QString::fromLatin1(tempi))
                       .arg(MaschinenbeschreibungSchreiben(Maschinenkosten::Vorgabe())));
    }
    // An id of 0 asks for a new machine. The result is the first machine editor in the window
    // list, not one matched by id, so a test closes one editor before it opens the next. Null
    // means that none was found, which callers catch with ASSERT_TRUE.
    static Maschineneditor* Oeffnen(qint64 id) {
        Merixmodul::MaschineBearbeiten(id);
        Abarbeiten();
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<Maschineneditor*>(f)) return editor;
        return nullptr;
    }
    // Joins the speeds in the order the record holds them, so comparing this text checks the order
    // as well as the values.
    static QString Tempi(const Maschinenklasse& maschine) {
        QStringList paare;
        for (const auto& t : maschine.Tempi)
            paare << QStringLiteral("%1/%2").arg(t->DruckProStunde).arg(t->Grammatur);
        return paare.join(u' ');
    }
};

TEST_F(MaschineneditorTest, ANewMachineIsStoredUnderTheNextId) {
    MaschineAnlegen(4, "3000|80");
    Maschineneditor* editor = Oeffnen(0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Bearbeiten von "));
    // Its empty description has become the defaults' one: there is something to save.
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    EXPECT_EQ(editor->minimumSize(), QSize(600, 424));
    EXPECT_EQ(editor->maximumSize(), QSize(600, 424));
    // The reset position centres the window in the area: (1920 - 600) / 2 = 660 and (1040 - 424) /
    // 2 = 308.
    EXPECT_EQ(Struktureditoren::Zurueckgesetzt(QSize(1920, 1040), editor->minimumSize()).topLeft(),
              QPoint(660, 308));
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(editor->Maschine().ID, 5u);
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    EXPECT_EQ(mDb.Db()
                  .SelectValue(QStringLiteral("Select mskalkulation from maschinen where msid = 5"))
                  .toString(),
              MaschinenbeschreibungSchreiben(Maschinenkosten::Vorgabe()));
    EXPECT_TRUE(mDialoge->Calls().empty());
}

TEST_F(MaschineneditorTest, AFailedSaveKeepsTheButtonEnabled) {
    // The trigger makes the insert behind the save fail. That has to give one message and leave
    // the record changed, so that the user can try again.
    Ausfuehren(QStringLiteral(
        "Create trigger nein before insert on maschinen begin select raise(abort, 'nein'); end"));
    Maschineneditor* editor = Oeffnen(0);
    ASSERT_TRUE(editor);
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(mDialoge->CallsOf(Art::MsgBox).size(), 1u);
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    EXPECT_TRUE(editor->Maschine().Changed());
    Ausfuehren(QStringLiteral("Drop trigger nein"));
}

TEST_F(MaschineneditorTest, SpeedsAreSortedByGrammageAndALookChangesNothing) {
    // Machine 1 is stored in ascending grammage, machine 2 is not: 200 comes before 120. Only the
    // second can show that sorting counts as a change.
    MaschineAnlegen(1, "3000|80;2500|120;2000|200");
    MaschineAnlegen(2, "3000|80;2000|200;2500|120");
    Maschineneditor* sortiert = Oeffnen(1);
    ASSERT_TRUE(sortiert);
    EXPECT_FALSE(sortiert->bbSichern1->isEnabled());
    sortiert->tpGruppen->SetValue(1);
    Abarbeiten();
    sortiert->tpGruppen->SetValue(2);
    Abarbeiten();
    EXPECT_FALSE(sortiert->bbSichern1->isEnabled());
    EXPECT_FALSE(sortiert->Maschine().Changed());
    sortiert->Schliessen();
    Abarbeiten();

    Maschineneditor* editor = Oeffnen(2);
    ASSERT_TRUE(editor);
    // Row and column count from 0, so this is the grammage of the second speed, still in stored
    // order. Showing page 1 sorts the record and the list with it, and 120 moves up.
    EXPECT_EQ(editor->lbGrammaturen->Cell(1, 1), QStringLiteral("200"));
    editor->tpGruppen->SetValue(1);
    Abarbeiten();
    EXPECT_EQ(Tempi(editor->Maschine()), QStringLiteral("3000/80 2500/120 2000/200"));
    EXPECT_EQ(editor->lbGrammaturen->Cell(1, 1), QStringLiteral("120"));
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    // A record read afresh by id shows that the sorted order reached the table and not only the
    // open editor.
    EXPECT_EQ(Tempi(Maschinenklasse(2)), QStringLiteral("3000/80 2500/120 2000/200"));
}

TEST_F(MaschineneditorTest, AnUnreadableDescriptionOpensWithTheDefaultsAndOneMessage) {
    Ausfuehren(QStringLiteral(
        "Insert into maschinen (msid, msname, mskalkulation) values (3, 'Alt', 'kein XML')"));
    Maschineneditor* editor = Oeffnen(3);
    ASSERT_TRUE(editor);
    ASSERT_EQ(mDialoge->CallsOf(Art::MsgBox).size(), 1u);
    EXPECT_EQ(mDialoge->CallsOf(Art::MsgBox)[0].Message, Zeitkostenseite::UnlesbarText());
    EXPECT_EQ(editor->Zeitkosten().Kosten(), Maschinenkosten::Vorgabe());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Bearbeiten von Alt"));
}

// The click prices of a black-and-white machine: all four alike, with two
// decimals and up to four where the price has them, the flat fee as an
// amount, the colour box disabled with its labels until the flag is set.
TEST_F(MaschineneditorTest, ClickPricesShowTheirFormatsAndTheColourFlagUnlocksTheirBox) {
    MaschineAnlegen(6, "3000|80");
    Ausfuehren(
        QStringLiteral("Update maschinen set msswklicka4 = 0.035, msswklicka3 = 0.04, "
                       "msfarbklicka4 = 0.0125, msfarbklicka3 = 1234.5, mseinrichtung = 1250, "
                       "msistfarbe = 0 where msid = 6"));
    const QLocale vorher;
    // The fields write numbers by the default locale, so it has to be German before the editor
    // opens: 1234.5 then reads "1.234,50".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Maschineneditor* editor = Oeffnen(6);
    ASSERT_TRUE(editor);
    // In the order of efKlickIn: msswklicka4, msswklicka3, msfarbklicka4, msfarbklicka3,
    // mseinrichtung.
    const char* const gezeigt[] = {"0,035", "0,04", "0,0125", "1.234,50", "1.250,00"};
    for (int feld = 0; feld < 5; ++feld)
        EXPECT_EQ(editor->efKlickIn(feld)->Text(), QString::fromUtf8(gezeigt[feld])) << feld;
    EXPECT_FALSE(editor->gbKlicks(1)->isEnabled());
    // Qt disables the children of a disabled widget, so the label follows the box as long as it is
    // the box's child.
    EXPECT_EQ(editor->stBeschriftung(23)->parentWidget(), editor->gbKlicks(1));
    EXPECT_FALSE(editor->stBeschriftung(23)->isEnabled());
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    editor->tpGruppen->SetValue(2);
    Abarbeiten();
    QTest::mouseClick(editor->cbFarbe, Qt::LeftButton, {}, QPoint(5, 10));
    Abarbeiten();
    EXPECT_TRUE(editor->Maschine().Farbe);
    EXPECT_TRUE(editor->gbKlicks(1)->isEnabled());
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    // The default locale holds for the whole process; tests that run later would otherwise inherit
    // the German one.
    QLocale::setDefault(vorher);
}

// Opening a machine's editor closes the first toner costing window of that
// machine, front to back, as the user would; the others stay open, and a
// new machine closes none.
TEST_F(MaschineneditorTest, OpeningClosesTheFirstCostingWindowOfTheMachine) {
    KalkulationsfensterRegistrieren();
    MaschineAnlegen(3, "3000|80");
    MaschineAnlegen(7, "3000|80");
    // Lists the machine ids of the open costing windows in window list order. For other kinds of
    // window the cast gives null, and the condition has to be false there before MaschinenID is
    // read.
    const auto offen = [] {
        QList<qint64> maschinen;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<Maschinenkalkulation*>(f); Fenster::IstOffen(k))
                maschinen << k->MaschinenID();
        return maschinen;
    };
    for (const qint64 id : {3, 7, 3}) {
        auto* k = new Maschinenkalkulation(id);
        k->Oeffnen();
        Abarbeiten();
    }
    ASSERT_EQ(offen(), (QList<qint64>{3, 7, 3}));

    Maschineneditor* neu = Oeffnen(0);
    ASSERT_TRUE(neu);
    EXPECT_EQ(offen(), (QList<qint64>{3, 7, 3}));
    // The new editor holds unsaved defaults, so closing it asks first, and the answer must be
    // queued before that.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    neu->Schliessen();
    Abarbeiten();

    Maschineneditor* editor = Oeffnen(3);
    ASSERT_TRUE(editor);
    // The front window of machine 3 is gone and the rear one stays; closing the rear one would
    // have left {3, 7}.
    EXPECT_EQ(offen(), (QList<qint64>{7, 3}));
    // One opened later beside the editor stays open.
    auto* spaeter = new Maschinenkalkulation(3);
    spaeter->Oeffnen();
    Abarbeiten();
    EXPECT_EQ(offen().count(3), 2);
    for (Fenster* f : Fensterliste::Alle())
        if (qobject_cast<Maschinenkalkulation*>(f)) f->Schliessen();
    Abarbeiten();
}

}  // namespace
}  // namespace merix
