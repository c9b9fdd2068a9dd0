/*
 * Opens the discount dialog on a document's list with its groups, works it with mouse and
 * keyboard, and compares the positions' discounts with the expected ones. The group index passed
 * to the dialog limits it to one group, and -1 means the whole list. The heading and the preset
 * are checked on opening; then a target decides which positions take the discount. Applying closes
 * the dialog and marks list and document as changed, cancelling leaves the discounts and the list
 * as they were.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <vector>

#include "controls/Rabatteingabedialog.h"
#include "platform/Datenbank.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Textfeld.h"
#include "records/Belegkette.h"
#include "testkit/Ereignisse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Articles 1 (discountable) and 2 (not); article 3 has no row.
constexpr quint64 kRabattierbar = 1;
constexpr quint64 kNichtRabattierbar = 2;
constexpr quint64 kGeloescht = 3;

class RabatteingabedialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(mDatenbank.Db().SQLExecute(
            QStringLiteral("Insert into Artikel (ArtID, ArtRabattflag) values (?, 'true'), "
                           "(?, 'false')"),
            {qulonglong(kRabattierbar), qulonglong(kNichtRabattierbar)}));
    }
    // A failed ASSERT can leave the dialog open, since Anwenden then returns without applying. It
    // is closed here, while the groups it works on still exist.
    void TearDown() override {
        if (Fenster::IstOffen(mDialog)) mDialog->Schliessen();
        Abarbeiten();
    }

    // gruppe is an index into Gruppen, counted from 0. The dialog is kept in a QPointer, which
    // turns null by itself once the window is deleted.
    Rabatteingabedialog* Oeffnen(int gruppe) {
        mDialog = Fenster::Neu<Rabatteingabedialog>(mKette.liste, gruppe);
        QApplication::setActiveWindow(mDialog);
        Abarbeiten();
        return mDialog;
    }

    // Chooses the target, types the discount over the preset (none: the
    // preset stays) and applies.
    void Anwenden(int ziel, const char* eingabe) {
        // On the round button: the caption takes only part of the width.
        QTest::mouseClick(mDialog->rbRabattziel(ziel), Qt::LeftButton, {}, QPoint(8, 10));
        ASSERT_TRUE(mDialog->rbRabattziel(ziel)->Value());
        if (eingabe) {
            // With the preset selected, the first key replaces it instead of adding to it.
            mDialog->tfRabatt->selectAll();
            QTest::keyClicks(mDialog->tfRabatt, QString::fromUtf8(eingabe));
        }
        QTest::mouseClick(mDialog->pbDoit, Qt::LeftButton);
        Abarbeiten();
        EXPECT_FALSE(Fenster::IstOffen(mDialog)) << "applying closes";
    }

    // A position with that discount and article in the group.
    void Position(PositionsGruppenKlasse& gruppe, double rabatt, quint64 artikel = 0) {
        PositionsKlasse& p = test::Belegkette::Position(gruppe, 0, 10);
        // Article 0 stands for a position without an article.
        p.SetArtikel(artikel);
        p.SetRabatt(rabatt);
    }

    // Values in the order of the positions, so that a whole group is compared at once.
    static std::vector<double> Rabatte(const PositionsGruppenKlasse& gruppe) {
        std::vector<double> rabatte;
        for (const auto& p : gruppe.Positionen) rabatte.push_back(p->Rabatt());
        return rabatte;
    }

    test::Testdatenbank mDatenbank;
    test::Belegkette mKette;
    QPointer<Rabatteingabedialog> mDialog;
};

TEST_F(RabatteingabedialogTest, HeadingAndPresetFollowTheSelectionAndTheSharedDiscount) {
    // The preset is the discount that the positions in question share. It is empty when they
    // differ or when a group among them has no positions, and 0 for a list without groups. 2.5
    // appears as 2,5 with the regional comma.
    struct Fall {
        const char* Name;
        std::vector<std::vector<double>> Gruppen;  // discounts per group
        int Auswahl;
        QString Ueberschrift;
        QString Vorgabe;
    } faelle[] = {
        {"no groups", {}, -1, u"Rabatt für alle Positionen"_qs, "0"},
        {"one discount everywhere", {{5, 5}, {5}}, -1, u"Rabatt für alle Positionen"_qs, "5"},
        {"one position differs", {{5, 5}, {4}}, -1, u"Rabatt für alle Positionen"_qs, ""},
        {"one group is empty", {{5}, {}}, -1, u"Rabatt für alle Positionen"_qs, ""},
        {"a group without positions", {{5}, {}}, 1, u"Für Gruppe Gruppe 2"_qs, ""},
        {"a regional fraction", {{1}, {2.5, 2.5}}, 1, u"Für Gruppe Gruppe 2"_qs, "2,5"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        // The chain comes with a group of its own, and the previous case left its groups too; both
        // would count for the shared discount.
        mKette.liste.Gruppen.clear();
        int nummer = 0;
        for (const auto& rabatte : f.Gruppen) {
            auto gruppe = mKette.NeueGruppe();
            gruppe->SetName(QStringLiteral("Gruppe %1").arg(++nummer));
            for (const double rabatt : rabatte) Position(*gruppe, rabatt);
        }
        Oeffnen(f.Auswahl);
        EXPECT_EQ(mDialog->lblRange->Text(), f.Ueberschrift);
        EXPECT_EQ(mDialog->tfRabatt->Text(), f.Vorgabe);
        EXPECT_TRUE(mDialog->rbRabattziel(0)->Value()) << "the first target is chosen";
        mDialog->Schliessen();
        Abarbeiten();
    }
}

TEST_F(RabatteingabedialogTest, EachTargetDiscountsItsPositionsOfTheVisitedGroups) {
    // With target 3, zero is what counts as unset: 0 becomes 3, while 2.5, 4 and 1 stay. Target 0
    // skips just the article whose flag is false; positions without an article and the one whose
    // article has no row take the 7. Target 1 asks for both conditions, so in the second group 0
    // becomes 7 and 1 stays.
    struct Fall {
        const char* Name;
        int Ziel;
        const char* Eingabe;
        int Auswahl;
        std::vector<double> Erste;   // after: the first group (0, 2.5, 0, 4, 0, 0)
        std::vector<double> Zweite;  // after: the second group (0, 1)
    } faelle[] = {
        // Positions of the first group: a costing without discount, a free
        // one with 2.5, discountable articles with 0 and 4, one that is not
        // discountable, and one whose article is gone.
        {"Alles, a surcharge", 2, "-10", -1, {-10, -10, -10, -10, -10, -10}, {-10, -10}},
        {"Alle ungesetzten", 3, "3", -1, {3, 2.5, 3, 4, 3, 3}, {3, 1}},
        {"Alle rabattierbaren", 0, "7", -1, {7, 7, 7, 7, 0, 7}, {7, 7}},
        {"Ungesetzt rabattierbar", 1, "7", -1, {7, 2.5, 7, 4, 0, 7}, {7, 1}},
        {"only the selected group", 2, "12,5", 0, {12.5, 12.5, 12.5, 12.5, 12.5, 12.5}, {0, 1}},
        {"the other one", 2, "12,5", 1, {0, 2.5, 0, 4, 0, 0}, {12.5, 12.5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        mKette.liste.Gruppen.clear();
        auto erste = mKette.NeueGruppe();
        Position(*erste, 0);
        Position(*erste, 2.5);
        Position(*erste, 0, kRabattierbar);
        Position(*erste, 4, kRabattierbar);
        Position(*erste, 0, kNichtRabattierbar);
        Position(*erste, 0, kGeloescht);
        auto zweite = mKette.NeueGruppe();
        Position(*zweite, 0);
        Position(*zweite, 1);
        // Clears the change marks left by building the groups, so that those found below come from
        // the dialog.
        mKette.Gespeichert();

        Oeffnen(f.Auswahl);
        Anwenden(f.Ziel, f.Eingabe);
        EXPECT_EQ(Rabatte(*erste), f.Erste);
        EXPECT_EQ(Rabatte(*zweite), f.Zweite);
        EXPECT_TRUE(mKette.liste.Geaendert());
        EXPECT_TRUE(mKette.beleg.Geaendert());
        EXPECT_GT(mKette.anzeige.Fuellungen, 0) << "the sums follow";
    }
}

TEST_F(RabatteingabedialogTest, AnUnchangedRegionalPresetIsAppliedAsShown) {
    // The preset was written with a point and read with the regional comma:
    // 2.5 came back as 25.
    Position(*mKette.gruppe, 2.5);
    Position(*mKette.gruppe, 2.5);
    // The second group is there to show that a dialog opened for group 0 leaves its neighbour
    // alone.
    Position(*mKette.NeueGruppe(), 0);
    mKette.Gespeichert();
    Oeffnen(0);
    ASSERT_EQ(mDialog->tfRabatt->Text(), "2,5");
    // Nothing is typed: the preset is read back as shown and has to give 2.5 again.
    Anwenden(2, nullptr);
    EXPECT_EQ(Rabatte(*mKette.gruppe), (std::vector<double>{2.5, 2.5}));
    EXPECT_EQ(mKette.beleg.Markiert, 1) << "no position changed, the list is marked all the same";
    EXPECT_EQ(Rabatte(*mKette.liste.Gruppen[1]), std::vector<double>{0});
}

TEST_F(RabatteingabedialogTest, CancelAndTheCloseBoxChangeNothing) {
    Position(*mKette.gruppe, 0);
    // Saved once before both rounds, so the second also relies on the first having marked nothing.
    mKette.Gespeichert();
    for (const bool schliessfeld : {false, true}) {
        Oeffnen(-1);
        mDialog->tfRabatt->selectAll();
        // The 9 is typed but not applied, so there is something to discard.
        QTest::keyClicks(mDialog->tfRabatt, "9");
        if (schliessfeld)
            mDialog->close();
        else
            QTest::mouseClick(mDialog->pbCancel, Qt::LeftButton);
        Abarbeiten();
        EXPECT_FALSE(Fenster::IstOffen(mDialog));
        EXPECT_EQ(Rabatte(*mKette.gruppe), std::vector<double>{0});
        EXPECT_FALSE(mKette.liste.Geaendert());
    }
}

}  // namespace
}  // namespace merix
