/*
 * Drives the variable palette as a real window, first through its life as the single instance with
 * stored bounds, then as the source of a mouse drag into a text field. The fixture supplies one
 * screen of 1600 by 1000 and connects window geometry to Prefs, so that a test can read and write
 * the bounds text directly. Both tests get the palette through Holen(), which also remembers it
 * for TearDown.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "controls/PrefsFenster.h"
#include "controls/efStrukturTextArea.h"
#include "documents/gui/VariablenFormatierung.h"
#include "documents/gui/VariablenPalette.h"
#include "documents/gui/Variablenfenster.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Ziehen.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using Merixmodul::VariablenPalette;

const QString kSchluessel = QStringLiteral("VariablenPalette");

class VariablenPaletteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BildschirmquelleSetzen([] { return QList<QRect>{{0, 0, 1600, 1000}}; });
        Prefs::SetFenstergeometrie(&Fenstergeometrie);
    }
    void TearDown() override {
        // The palette closes while the geometry and screen hooks are still set, because closing
        // writes its bounds; only then are the hooks taken away.
        if (Fenster::IstOffen(mPalette)) mPalette->Schliessen();
        test::Abarbeiten();
        Ziehen::Installieren(nullptr);
        Prefs::SetFenstergeometrie({});
        BildschirmquelleSetzen({});
    }

    VariablenPalette* Holen() {
        mPalette = VariablenPalette::Holen();
        return mPalette;
    }

    test::Testdatenbank mDatenbank;
    // Becomes null by itself once the closed palette is destroyed, which is what the first test
    // checks after closing.
    QPointer<VariablenPalette> mPalette;
};

QRect Listengrenzen(const VariablenPalette& palette) {
    return palette.VariablenFormatierung1()->geometry();
}

TEST_F(VariablenPaletteTest, EinePaletteAnDenGespeichertenGrenzen) {
    // The first palette: no bounds stored, its design size.
    VariablenPalette* erste = Holen();
    EXPECT_EQ(VariablenPalette::Holen(), erste);
    int paletten = 0;
    // A closed window can still be listed here until it is destroyed, hence the extra test for
    // IstGeschlossen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<VariablenPalette*>(w) && !static_cast<Fenster*>(w)->IstGeschlossen())
            ++paletten;
    EXPECT_EQ(paletten, 1);
    EXPECT_TRUE(erste->Visible());
    EXPECT_EQ(erste->Art(), Fenster::Rahmenart::Palette);
    EXPECT_EQ(erste->Grenzen().size(), QSize(300, 300));
    EXPECT_EQ(Listengrenzen(*erste), QRect(0, 0, 300, 300));

    // Never smaller than its design; the list fills it at any size.
    erste->SetGrenzen({40, 50, 120, 90});
    // The 120 by 90 asked for is raised to 300 by 300 in both directions.
    EXPECT_EQ(erste->Grenzen().size(), QSize(300, 300));
    erste->SetGrenzen({40, 50, 420, 380});
    EXPECT_EQ(Listengrenzen(*erste), QRect(0, 0, 420, 380));
    // Opened on purpose: the next palette must again show just its 2 closed top rows.
    erste->VariablenFormatierung1()->SetExpanded(0, true);

    // Closed, its bounds stay for this client's workplace; the next one opens
    // there, with its list closed.
    ASSERT_TRUE(erste->Schliessen());
    test::Abarbeiten();
    EXPECT_TRUE(mPalette.isNull());
    // The text holds left, top, width and height, in that order.
    EXPECT_EQ(Prefs::PrefGetString(kSchluessel, QString(), false, true),
              QStringLiteral("40,50,420,380"));
    VariablenPalette* zweite = Holen();
    EXPECT_EQ(zweite->Grenzen(), QRect(40, 50, 420, 380));
    EXPECT_EQ(Listengrenzen(*zweite), QRect(0, 0, 420, 380));
    EXPECT_EQ(zweite->VariablenFormatierung1()->ListCount(), 2);
    zweite->Schliessen();
    test::Abarbeiten();

    // Too few parts: the design size, kept on the screen.
    Prefs::PrefSetString(kSchluessel, false, true, QStringLiteral("900,700,500"));
    VariablenPalette* dritte = Holen();
    EXPECT_EQ(dritte->Grenzen().size(), QSize(300, 300));
    // No exact position is required, only that the whole window lies on the screen.
    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(dritte->Grenzen()));

    // The work menus of the text fields ask the register for it.
    Merixmodul::VariablenfensterRegistrieren();
    // The register hands back the palette already open instead of making another.
    EXPECT_EQ(Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kVariablenPalette)),
              dritte);
}

// A variable dragged by the user out of the palette arrives in a record
// editor's text as the placeholder, where the text takes it: at the caret.
TEST_F(VariablenPaletteTest, EineGezogeneVariableLandetAlsPlatzhalterImText) {
    test::ScriptedDialogsInstaller dialoge;
    auto* editor = new Fenster(Fenster::Rahmenart::Dokument);
    editor->resize(400, 200);
    auto* text = new efStrukturTextArea(editor);
    text->Platzieren(10, 10, 380, 180);
    text->SetText(QStringLiteral("Sehr geehrte Damen und Herren,\nanbei  zu Ihrer Anfrage."));
    text->AcceptTextDrop();
    text->DropObject = [text](const Ziehobjekt& objekt) { text->SetSelText(objekt.Text()); };
    editor->Oeffnen();
    // "anbei  zu" has two blanks; index + 1 puts the caret between them, so the placeholder ends
    // up with one blank on each side.
    text->SetSelStart(int(text->Text().indexOf(QStringLiteral("  ")) + 1));

    VariablenPalette* palette = Holen();
    auto* liste = palette->VariablenFormatierung1();
    liste->SetExpanded(0, true);
    // Row numbers count visible rows: this row 1 is the one that stands there after row 0 has been
    // opened. The check of row 2 below guards that order.
    liste->SetExpanded(1, true);
    ASSERT_EQ(liste->Cell(2, 0), QStringLiteral("Titel"));
    Qt::DropAction aktion = Qt::IgnoreAction;
    // Takes the place of the system's drag loop: the drop is sent to the text at once, and its
    // action is returned as the result of the drag. The drop point {30, 30} is not where the
    // placeholder must appear; the caret decides.
    Ziehen::Installieren([&](QWidget* quelle, const Ziehobjekt& objekt) {
        EXPECT_EQ(quelle, liste);
        aktion = test::Ablegen(text->viewport(), *objekt.AlsMimeDaten(), {30, 30});
        return aktion;
    });
    const QPoint p = liste->visualRect(liste->Modell()->index(2, 0)).center();
    test::MitDerMausZiehen(liste->viewport(), p);

    EXPECT_NE(aktion, Qt::IgnoreAction);
    EXPECT_EQ(text->Text(),
              QStringLiteral("Sehr geehrte Damen und Herren,\nanbei <otl> zu Ihrer Anfrage."));
    EXPECT_TRUE(dialoge->Messages().isEmpty());
    editor->Schliessen();
}

}  // namespace
}  // namespace merix
