/*
 * Drives quitting and client switching with real windows and scripted answers. Before the windows
 * close, the lists and calculations that are open are stored in the client's database. The windows
 * then close from the front backwards, and one that refuses stops the rest and leaves the client
 * open. Only when all are closed does the database close and the index of the next client get
 * stored, which stays readable without a client database. The fixture sets up frame, program
 * object and calculation kinds, and the tests compare the stored texts with the windows they
 * opened.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <memory>

#include "app/App.h"
#include "app/Mandantenwechsel.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "editors/Testeditor.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"

namespace merix {
namespace {

using namespace Merixmodul;

using test::Abarbeiten;

// A bare window that carries a calculation kind and a record id, the two things the functions
// registered in SetUp read from it.
class Kalkulationsfenster : public Fenster {
  public:
    Kalkulationsfenster(const QString& art, qint64 id) : Art(art), ID(id) {}
    QString Art;
    qint64 ID;
};

// SetUp registers these names and TearDown goes through the same list. A window whose kind is
// missing here is claimed by no function registered in this fixture.
const char* const kKalkulationsarten[] = {"Toner", "LFP", "Indigo", "Offset"};

// A record editor with unsaved changes asks before it closes, as the editors
// do; "Weiter bearbeiten" keeps it open.
class Datensatzeditor : public Fenster {
  public:
    // The flag belongs to the test and is written while the window closes, so it must outlive the
    // editor.
    explicit Datensatzeditor(bool* gesichert) : mGesichert(gesichert) {}

  protected:
    // True refuses the close and false lets it go on. Only "Sichern" sets the flag, so a test can
    // tell saving from discarding, although the window closes in both cases.
    bool Event_CancelClose(bool) override {
        Question frage;
        frage.Message = QStringLiteral("Änderungen sichern?");
        frage.ActionButton = QStringLiteral("Sichern");
        frage.AlternateButton = QStringLiteral("Änderungen verwerfen");
        frage.CancelButton = QStringLiteral("Weiter bearbeiten");
        switch (Dialogs::Current().Ask(frage)) {
            case QuestionAnswer::Action:
                *mGesichert = true;
                return false;
            case QuestionAnswer::Alternate:
                return false;
            case QuestionAnswer::Cancel:
                return true;
        }
        // Each of the three answers has returned by now; any other value keeps the window open, so
        // no changes are lost.
        return true;
    }

  private:
    bool* mGesichert;
};

class MandantenwechselTest : public test::PrefsTestumgebung {
  protected:
    // The preferences environment comes first because the index is read through it. The frame is
    // shown before the program object and the first window exist, and TearDown takes them down in
    // reverse.
    void SetUp() override {
        test::PrefsTestumgebung::SetUp();
        // As at every start, the start screen has read the client to open.
        Prefs::PrefGetInteger("MyMandantenIndex", 0, false, false);
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1000, 700);
        mRahmen->show();
        mApp = std::make_unique<App>();
        for (const char* art : kKalkulationsarten)
            Kalkulationsmenuepunkt::FensterartRegistrieren(
                art, {[art = QString::fromLatin1(art)](Fenster* f) -> std::optional<qint64> {
                          // The function may be handed any window, a list or an editor too. It
                          // gives an id only for its own kind: a window of kind "Offset" with id 3
                          // yields 3 from the "Offset" function and nothing from the other three.
                          auto* k = dynamic_cast<Kalkulationsfenster*>(f);
                          if (!k || k->Art != art) return std::nullopt;
                          return k->ID;
                      },
                      {}});
        Abarbeiten();
    }
    // The registrations are reached through a static call, not through the fixture, so each kind
    // is registered again with an empty description. Windows a test left open close while the
    // program object and the frame still exist.
    void TearDown() override {
        for (const char* art : kKalkulationsarten)
            Kalkulationsmenuepunkt::FensterartRegistrieren(art, {});
        for (Fenster* f : Fensterliste::Alle()) f->Schliessen();
        mApp.reset();
        mRahmen.reset();
        Abarbeiten();
        test::PrefsTestumgebung::TearDown();
    }

    // Works off the pending events before it returns, so the new window is in place when the next
    // one opens; the tests rely on that front-to-back order. A test that checks the window after a
    // close holds it in a QPointer, as the plain pointer would dangle.
    template <class T, class... Args>
    T* Oeffnen(Args&&... args) {
        T* f = Fenster::Neu<T>(std::forward<Args>(args)...);
        Abarbeiten();
        return f;
    }
    // A plain window is not yet a particular list: it counts as the offer list, for example, once
    // a test assigns it to mApp->Angebotsliste.
    Fenster* Liste() { return Oeffnen<Fenster>(Fenster::Rahmenart::Dokument, QString("Liste")); }

    // What another connection to the client file sees: only committed work.
    QString Gespeichert(const QString& schluessel) {
        // Opens the file by its path, so it also works after the program has closed its own
        // connection. The key is matched with "like", where % and _ would be wildcards; the keys
        // passed here contain neither.
        SQLiteDatabase andere(mMandant->Datei());
        EXPECT_TRUE(andere.Connect());
        return andere
            .SelectValue("Select VorInhalt from Vorgabe where VorKennung like ?", {schluessel})
            .toString();
    }

    std::unique_ptr<Rahmenfenster> mRahmen;
    std::unique_ptr<App> mApp;
    // Lives from before SetUp until after TearDown, so a window that asks while TearDown closes it
    // still meets the scripted dialogs.
    test::ScriptedDialogsInstaller mDialoge;
};

TEST_F(MandantenwechselTest, AQuitStoresTheConstellationForTheNextStartAndClosesTheClient) {
    Prefs::SetAktuellerMandantenIndex(2);
    // A leftover from an earlier session. No LFP window is open at the quit, so the text must be
    // emptied, not kept as "9".
    Prefs::PrefSetString("GeoeffneteLfpKalkulationen", true, true, "9");
    // Opened and closed again, so it must be stored as not open although the member was once
    // assigned.
    mApp->Artikelliste = Liste();
    mApp->Artikelliste->Schliessen();
    mApp->Angebotsliste = Liste();
    // The ids are stored front window first, separated by \r. Offset 3 is opened before Offset 7
    // and gives "7\r3"; Toner 12 is opened twice and stays twice, "12\r12".
    Oeffnen<Kalkulationsfenster>("Offset", 3);
    Oeffnen<Kalkulationsfenster>("Toner", 12);
    Oeffnen<Kalkulationsfenster>("Offset", 7);
    Oeffnen<Kalkulationsfenster>("Toner", 12);

    EXPECT_TRUE(mApp->Beenden());
    EXPECT_EQ(Fensterliste::Anzahl(), 0);
    EXPECT_EQ(Datenbank(), nullptr);
    EXPECT_EQ(Prefs::PrefReadFromDatabase("MyMandantenIndex", false, false, "-"), "2");

    // The quit closed the client, and the remaining values are stored in its file.
    MandantendatenbankOeffnen();
    const struct {
        const char* Schluessel;
        bool Offen;
    } listen[] = {
        {"Artikellistewargeoeffnet", false},   {"Auftragslistewargeoeffnet", false},
        {"Angebotslistewargeoeffnet", true},   {"Kundenlistewargeoeffnet", false},
        {"Rechnungslistewargeoeffnet", false},
    };
    // The default is the opposite of the expected value, so a key that was never stored fails the
    // check instead of passing by chance.
    for (const auto& liste : listen)
        EXPECT_EQ(Prefs::PrefGetBoolean(liste.Schluessel, !liste.Offen, true, true), liste.Offen)
            << liste.Schluessel;
    EXPECT_EQ(Prefs::PrefGetString("GeoeffneteOffsetKalkulationen", "-", true, true), "7\r3");
    // "Toner" windows are stored under the key for "Maschinenkalkulationen"; the other kinds have
    // their own name in the key.
    EXPECT_EQ(Prefs::PrefGetString("GeoeffneteMaschinenkalkulationen", "-", true, true), "12\r12");
    // The default "-" tells a stored empty text from a missing key.
    EXPECT_EQ(Prefs::PrefGetString("GeoeffneteLfpKalkulationen", "-", true, true), "");
    EXPECT_EQ(Prefs::PrefGetString("GeoeffneteIndigoKalkulationen", "-", true, true), "");
}

TEST_F(MandantenwechselTest, AnEditorWhoseUserKeepsEditingStopsTheQuitThere) {
    // From back to front the windows are the offer list, hinten, the editor and vorne. The quit
    // closes vorne, then the editor refuses, and the two behind it are never reached.
    mApp->Angebotsliste = Liste();
    QPointer<Fenster> hinten = Liste();
    bool gesichert = false;
    QPointer<Fenster> editor = Oeffnen<Datensatzeditor>(&gesichert);
    QPointer<Fenster> vorne = Liste();

    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(mApp->Beenden());
    EXPECT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask).size(), 1u)
        << "asked once, not again and again";
    EXPECT_FALSE(Fenster::IstOffen(vorne)) << "the windows in front of it closed";
    EXPECT_TRUE(Fenster::IstOffen(editor));
    EXPECT_TRUE(Fenster::IstOffen(hinten)) << "nothing behind it is closed";
    EXPECT_TRUE(Fenster::IstOffen(mApp->Angebotsliste));
    ASSERT_NE(Datenbank(), nullptr) << "the client stays open";
    // "-" is the default, so no index was written: the next client is stored only once every
    // window has closed.
    EXPECT_EQ(Prefs::PrefReadFromDatabase("MyMandantenIndex", false, false, "-"), "-");
    EXPECT_EQ(Gespeichert("Angebotslistewargeoeffnet"), "1")
        << "the constellation was stored and committed before the windows closed";

    // The second quit starts with the editor in front; this time it saves and the rest closes.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_TRUE(mApp->Beenden());
    EXPECT_TRUE(gesichert);
    EXPECT_EQ(Fensterliste::Anzahl(), 0);
    EXPECT_EQ(Datenbank(), nullptr);
}

// The user went back to the editor: it keeps the keyboard, so that the save
// key saves it and "Schließen" closes it, not the list behind it.
TEST_F(MandantenwechselTest, TheEditorTheUserKeepsEditingKeepsTheKeyboard) {
    mApp->Angebotsliste = Liste();
    auto* editor = Oeffnen<test::Testeditor>(std::make_shared<test::Stubdatensatz>("Flyer"));
    editor->efTitel->setFocus(Qt::OtherFocusReason);
    Abarbeiten();
    ASSERT_TRUE(editor->efTitel->hasFocus());
    // Typing changes the title, which gives the editor something to ask about.
    QTest::keyClicks(editor->efTitel, "A5");

    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(MandantWechseln(0));
    Abarbeiten();
    ASSERT_TRUE(Fenster::IstOffen(editor));
    EXPECT_EQ(Fensterliste::Aktives(), editor);
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    // The focus may lie on the editor itself or on any widget inside it.
    EXPECT_TRUE(fokus == editor || editor->isAncestorOf(fokus))
        << fokus->metaObject()->className() << " " << fokus->objectName().toStdString();

    // The key goes to whichever widget has the focus, as a real key press would. "Weiter
    // bearbeiten" saved nothing, so a count of exactly 1 comes from this key.
    QTest::keyClick(fokus, Qt::Key_S, Qt::ControlModifier);
    Abarbeiten();
    EXPECT_EQ(editor->Datensatz->Speicherungen, 1) << "the save key saves the editor";
    EXPECT_TRUE(Fenster::IstOffen(mApp->Angebotsliste));
}

TEST_F(MandantenwechselTest, ASwitchGoesAsFarAsTheFirstRefusingWindow) {
    QPointer<Fenster> hinten = Liste();
    bool gesichert = false;
    QPointer<Fenster> editor = Oeffnen<Datensatzeditor>(&gesichert);
    QPointer<Fenster> vorne = Oeffnen<Kalkulationsfenster>("Indigo", 4);

    // Unlike Beenden, the switch is given a constellation stored beforehand. It is taken while the
    // Indigo window is open, so "4" is still the stored text after that window closes in the
    // refused attempt.
    FensterkonstellationSichern();
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(MandantWechseln(1));
    EXPECT_FALSE(Fenster::IstOffen(vorne));
    EXPECT_TRUE(Fenster::IstOffen(editor));
    EXPECT_TRUE(Fenster::IstOffen(hinten));
    EXPECT_NE(Datenbank(), nullptr);
    EXPECT_EQ(Prefs::PrefReadFromDatabase("MyMandantenIndex", false, false, "-"), "-");

    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(MandantWechseln(1));
    // "Änderungen verwerfen" closes the editor without setting the flag.
    EXPECT_FALSE(gesichert);
    EXPECT_EQ(Fensterliste::Anzahl(), 0);
    EXPECT_EQ(Datenbank(), nullptr);
    EXPECT_EQ(Prefs::PrefReadFromDatabase("MyMandantenIndex", false, false, "-"), "1");
    EXPECT_EQ(Gespeichert("GeoeffneteIndigoKalkulationen"), "4")
        << "the closing commit makes the id texts durable";
}

TEST_F(MandantenwechselTest, WithoutAClientDatabaseOnlyTheNextClientIsStored) {
    mApp->Kundenliste = Liste();
    // The list is still open when the database goes. Storing the constellation must then do
    // nothing, while the switch still closes the window and stores index 4.
    DatenbankSchliessen();
    FensterkonstellationSichern();
    EXPECT_TRUE(MandantWechseln(4));
    EXPECT_EQ(Fensterliste::Anzahl(), 0);
    EXPECT_EQ(Prefs::PrefReadFromDatabase("MyMandantenIndex", false, false, "-"), "4");
    EXPECT_EQ(Gespeichert("Kundenlistewargeoeffnet"), "");
}

}  // namespace
}  // namespace merix
