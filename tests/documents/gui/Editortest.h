#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <memory>
#include <utility>

#include "documents/Musterdaten.h"
#include "documents/Variablenkatalog.h"
#include "documents/gui/Geometrieraster.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Farbwahl.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Textfeld.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/UrlAufzeichner.h"

namespace merix::test {

// The form editors' tests: each on a fresh client file, with the German
// number format, the scripted user and a viewer that only records.
class Editortest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Merixmodul::VariablenCacheLeeren();
        UrlOeffner::Install(mViewer);
    }
    void TearDown() override {
        for (Fenster* fenster : Fensterliste::Alle()) fenster->Schliessen();
        Abarbeiten();
        Kontextmenue::Installieren(nullptr);
        Farbwahl::Installieren(nullptr);
        UrlOeffner::Install(nullptr);
        QLocale::setDefault(QLocale::c());
    }

    // The window made and shown as the active one.
    template <class T>
    static T* Oeffnen(const QString& argument) {
        auto* editor = Fenster::Neu<T>(argument);
        editor->Show();
        QApplication::setActiveWindow(editor->window());
        Abarbeiten();
        return editor;
    }

    Testdatenbank mDb;
    ScriptedDialogsInstaller mDialoge;
    std::shared_ptr<UrlAufzeichner> mViewer = std::make_shared<UrlAufzeichner>();
};

// A variable with a sample text of some length and no placeholder in it: its
// code and the sample, as the previews fill it in.
inline std::pair<QString, QString> Mustervariable() {
    for (const auto& [code, wert] : *Merixmodul::Musterdaten())
        if (wert.size() > 3 && !wert.contains(QLatin1Char('<'))) return {code, wert};
    return {};
}

// Opens the grid cell's editor as a click does and returns it.
inline QWidget* Zelle(Geometrieraster& raster, int zeile, int spalte) {
    const QRect rechteck = raster.visualRect(raster.Modell()->index(zeile, spalte));
    QTest::mouseClick(raster.viewport(), Qt::LeftButton, {}, rechteck.center());
    return raster.ActiveCell();
}

// The field with the focus, as a click gives it.
inline QWidget* Feld(Textfeld* feld) {
    feld->setFocus(Qt::MouseFocusReason);
    return feld;
}

}  // namespace merix::test
