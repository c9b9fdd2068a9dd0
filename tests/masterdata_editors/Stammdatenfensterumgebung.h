#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <optional>

#include "database/Anwendungswerte.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Ziehen.h"
#include "testkit/Einheitspflicht.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {

// The master-data windows on a fresh client file in the frame, with the
// scripted user; every seam a test installs is taken back afterwards.
class Stammdatenfensterumgebung : public ::testing::Test {
  protected:
    void SetUp() override {
        Merixmodul::SetWaehrungsformat(Merixmodul::kWaehrungsformatVorgabe);
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1200, 900);
        mRahmen->show();
        QApplication::setActiveWindow(mRahmen.get());
        Abarbeiten();
        mPflicht.emplace();
    }
    void TearDown() override {
        Fensterliste::AlleSchliessen(false);
        Abarbeiten();
        Kontextmenue::Installieren(nullptr);
        Ziehen::Installieren(nullptr);
        UrlOeffner::Install(nullptr);
        mRahmen.reset();
        Abarbeiten();
    }

    // A change the test makes itself, as a unit of work of its own.
    void Ausfuehren(const char* sql) {
        Transaktionsrahmen rahmen(mDb.Db());
        ASSERT_TRUE(mDb.Db().SQLExecute(QString::fromUtf8(sql))) << sql;
        ASSERT_TRUE(rahmen.Commit());
    }
    void Ausfuehren(const QString& sql) { Ausfuehren(sql.toUtf8().constData()); }
    QString Wert(const char* sql) const {
        return mDb.Db().SelectValue(QString::fromUtf8(sql)).toString();
    }
    QString Wert(const QString& sql) const { return mDb.Db().SelectValue(sql).toString(); }

    template <class T>
    T* Zeigen(T* fenster) {
        fenster->Show();
        QApplication::setActiveWindow(fenster->window());
        Abarbeiten();
        return fenster;
    }

    // The first row showing the text in column 0; -1 for none.
    static int Zeile(const Listenfeld& liste, const QString& text) {
        for (int z = 0; z < liste.ListCount(); ++z)
            if (liste.Cell(z, 0) == text) return z;
        return -1;
    }

    Testdatenbank mDb;
    // Whatever a window writes, it writes in a unit of work of its own.
    std::optional<Einheitspflicht> mPflicht;
    ScriptedDialogsInstaller mDialoge;
    std::unique_ptr<Rahmenfenster> mRahmen;
};

}  // namespace merix::test
