#pragma once

#include <QApplication>

#include "lists/gui/ccFilterzeile.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Modalanzeige.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {

// A list in a document window, the windows it opens modally, and every seam
// those use put back after the test.
class Listenfenstertest : public Kontrolltest {
  protected:
    void TearDown() override {
        Kontextmenue::Installieren(nullptr);
        Modalanzeige::Installieren(nullptr);
        ccSQLMainliste::SpaltenauswahlInstallieren(nullptr);
        ccFilterzeile::FilterverwaltungInstallieren(nullptr);
        UrlOeffner::Install(nullptr);
        Kontrolltest::TearDown();
    }

    // Closes the test's window (its lists store their preferences) and
    // starts a new one.
    void NeuesFenster() {
        mFenster->Schliessen();
        Abarbeiten();
        mFenster = new Kontrollfenster(mProtokoll);
    }

    // Opens a modal window without its modal loop and makes it the active one.
    template <class T>
    static T* Geoeffnet(T* fenster) {
        fenster->Oeffnen();
        QApplication::setActiveWindow(fenster);
        Abarbeiten();
        return fenster;
    }

    Testdatenbank mDb;
    ScriptedDialogsInstaller mDialoge;
};

}  // namespace merix::test
