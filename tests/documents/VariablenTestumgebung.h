#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>

#include "documents/Variablenkatalog.h"
#include "platform/Date.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {

// A fresh client with no stored catalogue, on Saturday 5 March 2022, 9:07:03;
// the cached catalogue tables are dropped on both ends, so that no test sees
// another's catalogue.
class VariablenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Merixmodul::VariablenCacheLeeren();
        Date::SetClock([] { return QDateTime(QDate(2022, 3, 5), QTime(9, 7, 3)); });
    }
    void TearDown() override {
        Date::SetClock({});
        Merixmodul::VariablenCacheLeeren();
    }

    static void KatalogSpeichern(const QString& katalog, const QString& schluessel = QStringLiteral(
                                                             "VariablenDefinitionen")) {
        Prefs::PrefSetString(schluessel, true, false, katalog);
    }

    // The built-in catalogue with one more group of the given variables.
    static QString KatalogMit(const QString& variablen) {
        QString katalog = Merixmodul::VariablenStandardkatalog();
        katalog.replace(
            QStringLiteral("</Variablen>"),
            QStringLiteral("<Gruppe Bezeichnung=\"Test\">%1</Gruppe></Variablen>").arg(variablen));
        return katalog;
    }

    Testdatenbank mDatenbank;
    ScriptedDialogsInstaller mDialoge;
};

}  // namespace merix::test
