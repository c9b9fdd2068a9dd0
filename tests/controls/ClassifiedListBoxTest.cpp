#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "controls/ClassifiedListBox.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {
namespace {

class ClassifiedListBoxTest : public test::Kontrolltest {
  protected:
    void TearDown() override {
        Kontextmenue::Installieren(nullptr);
        Kontrolltest::TearDown();
    }

    // The list of a contact's numbers, with its heading row; the host
    // answers `antwort` and the menu stand-in chooses the first item.
    ClassifiedListBox* Neu(bool antwort, bool ueberschrift = true) {
        auto* liste = new ClassifiedListBox(mFenster);
        liste->Platzieren(10, 10, 300, 200);
        liste->SetColumnCount(2);
        liste->SetHasHeading(ueberschrift);
        liste->SetHeading(0, QStringLiteral("Art"));
        liste->SetHeading(1, QStringLiteral("Nummer"));
        liste->AddRow({QStringLiteral("Telefon"), QStringLiteral("0711 1234")});
        liste->AddRow({QStringLiteral("Fax"), QStringLiteral("0711 1235")});
        liste->ConstructContextualMenu = [this, antwort](Menueeintrag& basis, int x, int y) {
            // The item count is logged before the append, so the 0 in the expected lines shows
            // that the host receives an empty menu.
            mProtokoll << QStringLiteral("Construct %1,%2 %3").arg(x).arg(y).arg(basis.Count());
            // Appended even when the answer is false, so in that case the menu stays away because
            // of the answer and not for want of items.
            basis.Append(new Menueeintrag(QStringLiteral("NeuTelefon"), QStringLiteral("Telefon")));
            return antwort;
        };
        liste->ContextualMenuAction = [this](Menueeintrag& gewaehlt) {
            mProtokoll << QStringLiteral("Action ") + gewaehlt.Name();
            return true;
        };
        // None of the expected protocols contains this line, so a call of the handler in any case
        // fails the comparison.
        liste->MouseDown = [this](int, int) {
            mProtokoll << QStringLiteral("MouseDown");
            return false;
        };
        liste->Change = [this] { mProtokoll << QStringLiteral("Change"); };
        Kontextmenue::Installieren([this](Menueeintrag& wurzel, QPoint) {
            mProtokoll << QStringLiteral("Menü");
            return wurzel.Item(0);
        });
        return liste;
    }

    // Presses at a point of the list box, on whichever of its parts is there.
    static void Druecken(ClassifiedListBox* liste, int y, Qt::MouseButton knopf) {
        const QPoint p(40, y);
        // The mouse event has to go to the widget actually under the point, such as the header or
        // the rows' viewport, with the point converted to its coordinates. Where no child lies
        // there, the list itself gets it.
        QWidget* ziel = liste->childAt(p);
        if (!ziel) ziel = liste;
        QTest::mouseClick(ziel, knopf, Qt::NoModifier, ziel->mapFrom(liste, p));
    }
};

// The cases straddle the edge of the band: y 15 opens the menu, y 16 selects. Without a heading, y
// 10 lies over a row and still belongs to the band.
TEST_F(ClassifiedListBoxTest, APressOnTheHeadingBandOpensTheHostsMenuAndIsSwallowed) {
    struct Fall {
        const char* Name;
        bool Antwort;
        bool Ueberschrift;
        int Y;
        Qt::MouseButton Knopf;
        QStringList Erwartet;
    } faelle[] = {
        {"y 15, left",
         true,
         true,
         15,
         Qt::LeftButton,
         {"Construct 40,15 0", "Menü", "Action NeuTelefon"}},
        {"y 5, right",
         true,
         true,
         5,
         Qt::RightButton,
         {"Construct 40,5 0", "Menü", "Action NeuTelefon"}},
        {"host says no", false, true, 15, Qt::LeftButton, {"Construct 40,15 0"}},
        {"band over a row",
         true,
         false,
         10,
         Qt::LeftButton,
         {"Construct 40,10 0", "Menü", "Action NeuTelefon"}},
        {"y 16 is a row", true, false, 16, Qt::LeftButton, {"Change"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        ClassifiedListBox* liste = Neu(f.Antwort, f.Ueberschrift);
        Oeffnen();
        // The header must cover the whole band, or a press at y 15 would land on a row and test
        // something else.
        if (f.Ueberschrift) {
            ASSERT_GE(liste->header()->height(), 16);
        }
        Druecken(liste, f.Y, f.Knopf);
        test::Abarbeiten();
        EXPECT_EQ(mProtokoll, f.Erwartet);
        // Within the band nothing may be selected, hence -1. Below it the list is asked for the
        // row at that point, so the test does not depend on the row height.
        EXPECT_EQ(liste->ListIndex(), f.Y >= 16 ? liste->RowFromXY(40, f.Y) : -1)
            << "a swallowed press selects nothing";
        // Neu places its list in mFenster, so each case closes the window with its list and hands
        // a fresh one to the next.
        mFenster->Schliessen();
        test::Abarbeiten();
        mFenster = new test::Kontrollfenster(mProtokoll);
    }
}

}  // namespace
}  // namespace merix
