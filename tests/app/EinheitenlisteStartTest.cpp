/*
 * Tests that starting the program with a client file brings that client's unit list. StartenMit
 * stores the list as a preference in a new client database, saves the file and runs the start; the
 * tests then read the list from Merixmodul and the messages from the scripted dialogs. The unit
 * list and the URL opener outlive a test, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include "Programmstart.h"
#include "Starttestumgebung.h"
#include "database/Anwendungswerte.h"
#include "platform/UrlOeffner.h"
#include "records/EinheitenListenKlasse.h"

namespace merix {
namespace {

// A start through the program's own setup: the client's base data bring
// the client's units.
class EinheitenlisteStart : public test::Starttestumgebung {
  protected:
    void SetUp() override {
        Starttestumgebung::SetUp();
        Programmstart::Einrichten();
        // The fixture owns the dialogs, so the shared pointer gets a deleter that does nothing.
        // This comes after Einrichten, so that the scripted dialogs are the ones in force.
        Dialogs::Install(std::shared_ptr<Dialogs>(&Dialoge(), [](Dialogs*) {}));
    }
    void TearDown() override {
        UrlOeffner::Install(nullptr);
        Starttestumgebung::TearDown();
        // No list of a closed client stays behind for the next test.
        Merixmodul::EinheitenlisteInstallieren(nullptr);
        Merixmodul::EinheitenlisteLaden();
    }

    // A client whose settings hold this unit list, opened by the start.
    void StartenMit(const QString& einheiten) {
        const QString datei = NeueDatenbank(QStringLiteral("Einheiten.mxb"));
        ImMandanten(datei, [&einheiten] {
            Prefs::PrefSetString(QStringLiteral("Einheitengesamtliste"), true, false, einheiten);
        });
        DateiSpeichern(datei);
        Starten();
        ASSERT_EQ(OffeneDatei(), datei);
        EXPECT_TRUE(mRahmen->isVisible()) << "the start went on to the main window";
    }
};

TEST_F(EinheitenlisteStart, TheStartLoadsTheClientsUnitList) {
    StartenMit(
        QStringLiteral("<Einheitenliste><Einheit ID=\"3\" Kommastellen=\"0\">"
                       "<Singular>Karton</Singular><Plural>Kartons</Plural></Einheit>"
                       "</Einheitenliste>"));
    const auto liste = Merixmodul::Einheitenliste();
    ASSERT_TRUE(liste);
    EXPECT_EQ(mApp->Einheitenliste(), liste);
    // Amount 2 of unit 3: the plural, and no decimals because Kommastellen is 0.
    EXPECT_EQ(liste->FormattedWithUnit(2, 3), QStringLiteral("2 Kartons"));
    EXPECT_TRUE(Dialoge().Messages().isEmpty());
}

TEST_F(EinheitenlisteStart, ADamagedUnitListIsReportedOnceAndTheStartGoesOn) {
    // Neither element is closed, so the text is not well-formed XML. The list must then exist with
    // no units in it, rather than be null.
    StartenMit(QStringLiteral("<Einheitenliste><Einheit ID=\"3\">"));
    const auto liste = Merixmodul::Einheitenliste();
    ASSERT_TRUE(liste);
    EXPECT_TRUE(liste->Einheiten.empty());
    ASSERT_EQ(Dialoge().Messages().size(), 1);
    EXPECT_TRUE(Dialoge().Messages()[0].contains(QStringLiteral("Einheitenliste")));
}

}  // namespace
}  // namespace merix
