#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "database/Datenbankschema.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"

namespace merix::test {

// The application object with its events open to the tests.
class TestApp : public App {
  public:
    using App::Event_CancelClose;
    using App::Event_Close;
    using App::Event_Open;
};

// Lets queued events, timers due now and deferred deletes run.

// The scene of a start of the program for one user: a new home folder (so a
// new preferences store), a runtime folder of its own for the single-instance
// lock, the frame, the application object with the shared menu bar, the
// scripted user, and no client database open. Everything the start changes
// on the shared menu bar goes back to its built state afterwards.
class Starttestumgebung : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.isValid());
        ASSERT_TRUE(mLaufzeit.isValid());
        Merixmodul::DatenbankSchliessen();
        Prefs::PrefSetClient(-1);
        mAlteHome = qgetenv("HOME");
        mAlteLaufzeit = qgetenv("XDG_RUNTIME_DIR");
        qputenv("HOME", QFile::encodeName(mHome.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mLaufzeit.path()));
        Prefs::SetAktuellerMandantenIndex(0);
        mDialoge = std::make_unique<ScriptedDialogsInstaller>();
        NeuerLauf();
    }

    void TearDown() override {
        Modalanzeige::Installieren(nullptr);
        // A run's bug reporter must not answer the faults of the next test.
        App::FehlerbehandlungInstallieren(nullptr);
        Fensterliste::AlleSchliessen(false);
        mApp.reset();
        mRahmen.reset();
        Abarbeiten();
        Merixmodul::DatenbankSchliessen();
        Prefs::PrefSetClient(-1);
        Prefs::SetAktuellerMandantenIndex(0);
        MenueleisteZuruecksetzen();
        mDialoge.reset();
        qputenv("HOME", mAlteHome);
        if (mAlteLaufzeit.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", mAlteLaufzeit);
    }

    // A new frame and application object, as a new run of the program has;
    // the previous ones are gone.
    void NeuerLauf() {
        mApp.reset();
        mRahmen.reset();
        Abarbeiten();
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1000, 700);
        mApp = std::make_unique<TestApp>();
        MenuBar1::Instanz().Anbringen(mRahmen->menuBar());
    }

    // Ends the run and leaves the scene to a new user: no files, no
    // settings, a fresh script (the old one must have been used up).
    void NeuerBenutzer() {
        EXPECT_EQ(Dialoge().UnusedAnswers(), 0u) << "the start did not ask what was expected";
        mApp->Beenden();
        MenueleisteZuruecksetzen();
        Merixmodul::DatenbankSchliessen();
        Prefs::PrefSetClient(-1);
        Prefs::SetAktuellerMandantenIndex(0);
        QDir(mHome.path()).removeRecursively();
        QDir().mkpath(mHome.path());
        Dialoge() = ScriptedDialogs();
        NeuerLauf();
    }

    // The start as the event loop delivers it.
    void Starten() {
        mApp->Starten();
        Abarbeiten();
    }

    // Chooses the client of that index in the client menu, as the user does.
    static void MandantWaehlen(qint64 index) {
        Menueeintrag* mandanten = MenuBar1::Instanz().Finden(QStringLiteral("DateiMandanten"));
        for (int i = 0; i < mandanten->Count(); ++i)
            if (mandanten->Item(i)->Tag().toLongLong() == index) {
                MenuBar1::Instanz().Ausfuehren(mandanten->Item(i));
                Abarbeiten();
                return;
            }
        ADD_FAILURE() << "no client item with the tag " << index;
    }

    // A client database of the current schema in the test's folder.
    QString NeueDatenbank(const QString& name) {
        const QString datei = Datei(name);
        auto db = Merixmodul::DatenbankschemaAnlegen(datei);
        EXPECT_TRUE(db) << datei.toStdString();
        if (db) db->Close();
        return datei;
    }

    QString Datei(const QString& name) const { return QDir(mHome.path()).filePath(name); }

    // Names the client's database file as an earlier run would have stored
    // it; nothing stays cached.
    static void DateiSpeichern(const QString& datei, qint64 mandant = 0) {
        const qint64 vorher = Prefs::AktuellerMandantenIndex();
        Prefs::SetAktuellerMandantenIndex(mandant);
        Prefs::PrefSetFolderItem(QStringLiteral("MerixDatenbankDatei"), false, false, datei);
        Prefs::PrefSetClient(-1);
        Prefs::SetAktuellerMandantenIndex(vorher);
    }

    // Writes settings into a client database as an earlier run would have,
    // and leaves no database open and no setting cached.
    static void ImMandanten(const QString& datei, const std::function<void()>& schreiben) {
        auto db = std::make_unique<SQLiteDatabase>(datei);
        ASSERT_TRUE(db->Connect());
        Merixmodul::DatenbankSetzen(std::move(db));
        schreiben();
        Merixmodul::DatenbankSchliessen();
        Prefs::PrefSetClient(-1);
    }

    static QString OffeneDatei() {
        SQLiteDatabase* db = Merixmodul::Datenbank();
        return db ? db->DatabaseFile() : QString();
    }

    static void MenueleisteZuruecksetzen() {
        MenuBar1& leiste = MenuBar1::Instanz();
        for (const char* name : {"ListenKalkulation", "DateiMandanten"}) {
            Menueeintrag* halter = leiste.Finden(QString::fromUtf8(name));
            while (halter->Count() > 1) halter->Remove(halter->Count() - 1);
            halter->SetAutoEnable(true);
            halter->SetEnabled(true);
            halter->SetVisible(true);
            halter->Item(0)->SetTag(QVariant());
            halter->Item(0)->SetChecked(false);
        }
        Menueeintrag* fensterliste = leiste.Finden(QStringLiteral("FensterFensterliste"));
        while (fensterliste->Count() > 0) fensterliste->Remove(0);
        leiste.Finden(QStringLiteral("Kalkulationsfensteranzeige"))
            ->SetText(QStringLiteral("Muster"));
        leiste.Finden(QStringLiteral("Mandanteneintrag"))->SetText(QStringLiteral("dummy"));
        leiste.Finden(QStringLiteral("EinstellungenFensterliste"))->SetVisible(true);
        Abarbeiten();
    }

    ScriptedDialogs& Dialoge() { return **mDialoge; }

    QTemporaryDir mHome;
    QTemporaryDir mLaufzeit;
    QByteArray mAlteHome;
    QByteArray mAlteLaufzeit;
    std::unique_ptr<ScriptedDialogsInstaller> mDialoge;
    std::unique_ptr<Rahmenfenster> mRahmen;
    std::unique_ptr<TestApp> mApp;
};

}  // namespace merix::test
