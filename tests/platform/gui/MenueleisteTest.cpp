/*
 * Builds a small menu tree of Menueeintrag items under a Menueleiste, attaches it to the menu bar
 * of a real Rahmenfenster and checks both the items and the Qt actions that mirror them. Commands
 * are started through the item's QAction or by simulated keys, and the handlers registered on
 * windows, embedded containers and the application append a mark to mAusgefuehrt, so the tests can
 * tell who answered. Vorbereiten is called before enabled states are read, because those states
 * depend on the handlers and the focus at that moment. After windows are created or the focus
 * moves, Abarbeiten lets Qt deliver the pending events before anything is checked.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "Testfenster.h"
#include "platform/gui/Anwendungsobjekt.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Menueleiste.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Textfeld.h"
#include "testkit/ScriptedDialogs.h"

// Qt's own entry to a key press as the platform delivers it: the focus is
// asked first, then the shortcuts are tried. True when something took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace merix {
namespace {

using test::Abarbeiten;
using test::Testfenster;

// A container embedded in a window that answers commands of its own.
class Eingebettet : public QWidget, public Menueempfaenger {
  public:
    explicit Eingebettet(QWidget* parent) : QWidget(parent) {}
};

class Testanwendung : public Anwendungsobjekt {
  public:
    // Gets one "App" for each call of the enabling event, so its length also shows how often the
    // event came.
    QStringList Vorbereitet;
    void Event_EnableMenuItems() override { Vorbereitet << QStringLiteral("App"); }
};

// Holds the frame and the attached bar for one test. The tree has FileMenu with DateiSpeichern, a
// separator, DateiExportieren (holding ExportierenListe), Ohne and Leer, followed by the
// captionless top menu Untitled2. Tests rely on these positions and counts, so a change in SetUp
// shifts the expected numbers.
class MenueleisteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(900, 600);
        mRahmen->show();
        mRahmen->activateWindow();

        mLeiste = std::make_unique<Menueleiste>();
        auto* datei = new Menueeintrag("FileMenu", "Datei");
        mLeiste->Append(datei);
        mSpeichern = new Menueeintrag("DateiSpeichern", "Speichern");
        mSpeichern->SetKeyboardShortcut("Ctrl+S");
        datei->Append(mSpeichern);
        // A caption of a single "-" turns the entry into a separator in the Qt menu.
        datei->Append(new Menueeintrag("Trenner", "-"));
        mExport = new Menueeintrag("DateiExportieren", "Exportieren");
        datei->Append(mExport);
        mExport->Append(new Menueeintrag("ExportierenListe", "Liste"));
        // No handler is registered for this name in the tests, which makes it the example of an
        // item that preparation has to disable.
        datei->Append(new Menueeintrag("Ohne", "Ohne Befehl"));
        // An empty caption hides the action but keeps it in the menu, so it still counts among the
        // five actions of FileMenu.
        datei->Append(new Menueeintrag("Leer", ""));
        mLeiste->Append(new Menueeintrag("Untitled2", ""));
        mLeiste->Anbringen(mRahmen->menuBar());
        Abarbeiten();
    }
    void TearDown() override {
        // The bar goes while the frame's menu bar it is attached to still exists; the frame
        // follows, and then the events left over from both are worked off.
        mLeiste.reset();
        mRahmen.reset();
        Abarbeiten();
    }

    // Makes a window and returns it once its pending events are done. The caller gets a plain
    // pointer and does not delete it.
    Testfenster* Dokument(const QString& name) {
        auto* fenster = Fenster::Neu<Testfenster>(name);
        Abarbeiten();
        return fenster;
    }

    std::unique_ptr<Rahmenfenster> mRahmen;
    std::unique_ptr<Menueleiste> mLeiste;
    // Plain pointers into the tree, set in SetUp; the fixture never deletes these items itself.
    Menueeintrag* mSpeichern = nullptr;
    Menueeintrag* mExport = nullptr;
    // Marks in the order the handlers ran; comparing the whole list also catches a handler that
    // ran twice or should not have run.
    QStringList mAusgefuehrt;
};

TEST_F(MenueleisteTest, ItemsAreFoundByNameAtAnyDepthWithoutRegardToCase) {
    EXPECT_EQ(mLeiste->Finden("dateispeichern"), mSpeichern);
    // ExportierenListe lies three levels down, under FileMenu and DateiExportieren, so the search
    // has to descend through both.
    EXPECT_EQ(mLeiste->Finden("ExportierenListe"), mExport->Item(0));
    EXPECT_EQ(mLeiste->Child("DateiSpeichern"), nullptr) << "Child looks one level deep";
    EXPECT_EQ(mLeiste->Finden("Unbekannt"), nullptr);
    EXPECT_EQ(mSpeichern->Leiste(), mLeiste.get());
    EXPECT_EQ(mExport->Item(0)->Elternteil(), mExport);
    EXPECT_EQ(Menueleiste::Aktuelle(), mLeiste.get());
}

TEST_F(MenueleisteTest, TheQtMenusShowTheItemsAsTheyAre) {
    QMenuBar* bar = mRahmen->menuBar();
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "Datei");
    EXPECT_FALSE(bar->actions()[1]->isVisible()) << "a menu without caption shows nothing";
    QMenu* datei = bar->actions()[0]->menu();
    ASSERT_TRUE(datei);
    const auto aktionen = datei->actions();
    ASSERT_EQ(aktionen.size(), 5);
    EXPECT_EQ(aktionen[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(aktionen[1]->isSeparator());
    ASSERT_TRUE(aktionen[2]->menu());
    EXPECT_EQ(aktionen[2]->menu()->actions().size(), 1);
    EXPECT_FALSE(aktionen[4]->isVisible()) << "an item without caption shows nothing";

    // Changes show at once; an ampersand is text, not a mnemonic.
    mSpeichern->SetText("Sichern & Schließen");
    // Qt reads a single ampersand in an action's text as a mnemonic mark, so a literal one must be
    // doubled on its way there.
    EXPECT_EQ(aktionen[0]->text(), "Sichern && Schließen");
    mSpeichern->SetVisible(false);
    EXPECT_FALSE(aktionen[0]->isVisible());
    EXPECT_FALSE(aktionen[0]->isCheckable()) << "an unchecked item draws no check box";
    mSpeichern->SetChecked(true);
    EXPECT_TRUE(aktionen[0]->isChecked());

    // Items appended later land at their place, in submenus made on demand.
    auto* neu = new Menueeintrag("Neu", "Neu");
    // Position 1 is between Speichern and the separator. The actions are fetched afresh afterwards
    // because the list in aktionen is a copy taken before the insertion.
    mLeiste->Child("FileMenu")->Insert(1, neu);
    EXPECT_EQ(datei->actions()[1], neu->Aktion());
    // Ohne had no children so far; its first child is what gives its action a menu.
    mLeiste->Finden("Ohne")->Append(new Menueeintrag("Tief", "Tief"));
    ASSERT_TRUE(mLeiste->Finden("Ohne")->Aktion()->menu());
}

TEST_F(MenueleisteTest, ACommandReachesTheActiveWindowBeforeTheApplication) {
    Testanwendung anwendung;
    anwendung.MenuHandler("DateiSpeichern", [&] { mAusgefuehrt << "App"; });
    auto* a = Dokument("A");
    auto* b = Dokument("B");
    a->MenuHandler("DateiSpeichern", [&] { mAusgefuehrt << "A"; });
    b->MenuHandler("DateiSpeichern", [&] { mAusgefuehrt << "B"; });

    // One change to the windows and the mark expected from the next trigger. The steps build on
    // each other: B's declining handler from the third step is still registered in the later ones.
    struct Schritt {
        std::function<void()> Vorher;
        QString Erwartet;
    };
    const Schritt schritte[] = {
        {[&] { a->Show(); }, "A"},
        {[&] { b->Show(); }, "B"},
        // A window's command that declines hands the choice on.
        {[&] { b->MenuHandler("DateiSpeichern", [&] { return false; }); }, "App"},
        {[&] { a->Show(); }, "A"},
        {[&] { a->Schliessen(), b->Schliessen(); }, "App"},
    };
    for (const Schritt& schritt : schritte) {
        schritt.Vorher();
        Abarbeiten();
        // Cleared after the change has settled, so the list holds only what the trigger below
        // causes.
        mAusgefuehrt.clear();
        mSpeichern->Aktion()->trigger();
        EXPECT_EQ(mAusgefuehrt, QStringList{schritt.Erwartet});
    }
}

TEST_F(MenueleisteTest, ContainersEmbeddedInTheWindowAnswerAfterIt) {
    Testanwendung anwendung;
    auto* a = Dokument("A");
    auto* liste = new Eingebettet(a);
    liste->MenuHandler("ExportierenListe", [&] { mAusgefuehrt << "Liste"; });
    liste->MenuHandler("DateiSpeichern", [&] { mAusgefuehrt << "Liste"; });
    a->MenuHandler("DateiSpeichern", [&] { mAusgefuehrt << "A"; });

    // The window has no handler for ExportierenListe, so the embedded container answers. Both have
    // one for DateiSpeichern, and there the window wins, which gives "Liste" and then "A".
    mExport->Item(0)->Aktion()->trigger();
    mSpeichern->Aktion()->trigger();
    EXPECT_EQ(mAusgefuehrt, (QStringList{"Liste", "A"}));
}

TEST_F(MenueleisteTest, ItemsAreEnabledByTheirCommandsThenByTheEnablingEvents) {
    Testanwendung anwendung;
    bool verfuegbar = false;
    // The third argument is asked whether the command can run now. It reads verfuegbar by
    // reference, so flipping the variable changes the answer at the next preparation.
    anwendung.MenuHandler(
        "ExportierenListe", [] {}, [&] { return verfuegbar; });
    auto* a = Dokument("A");
    auto* ohne = mLeiste->Finden("Ohne");
    auto* fest = new Menueeintrag("Fest", "Fest");
    fest->SetAutoEnable(false);
    fest->SetEnabled(false);
    mLeiste->Child("FileMenu")->Append(fest);

    // At this point nobody handles DateiSpeichern or Ohne, and the handler for ExportierenListe
    // reports itself unavailable.
    mLeiste->Vorbereiten();
    EXPECT_FALSE(mSpeichern->Enabled());
    EXPECT_FALSE(ohne->Enabled());
    EXPECT_FALSE(mExport->Item(0)->Enabled()) << "its command cannot run now";
    EXPECT_TRUE(mExport->Enabled()) << "a submenu holder stays selectable";
    EXPECT_FALSE(fest->Enabled()) << "an item that does not enable itself keeps its state";
    EXPECT_EQ(anwendung.Vorbereitet, QStringList{"App"});

    a->MenuHandler("DateiSpeichern", [] {});
    verfuegbar = true;
    mLeiste->Vorbereiten();
    EXPECT_TRUE(mSpeichern->Enabled());
    EXPECT_TRUE(mExport->Item(0)->Enabled());

    // The enabling events come last and have the final word.
    class Sperrer : public Testfenster {
      public:
        using Testfenster::Testfenster;
        // The window registers a handler for the same item below, which alone would leave it
        // enabled; the item ends up disabled only because this event runs after the handlers were
        // consulted.
        void Event_EnableMenuItems() override {
            Menueleiste::Aktuelle()->Finden("DateiSpeichern")->SetEnabled(false);
        }
    };
    auto* b = Fenster::Neu<Sperrer>("B");
    b->MenuHandler("DateiSpeichern", [] {});
    Abarbeiten();
    mLeiste->Vorbereiten();
    EXPECT_FALSE(mSpeichern->Enabled());
}

TEST_F(MenueleisteTest, AShortcutFindsItsItemBroughtUpToDate) {
    Testanwendung anwendung;
    auto* a = Dokument("A");
    auto* feld = new QLineEdit(a);
    a->MenuHandler("DateiSpeichern", [&] { mAusgefuehrt << "A"; });
    feld->setFocus();
    Abarbeiten();
    // Disabled from an earlier moment without a command: the key press
    // brings it up to date first.
    mSpeichern->SetEnabled(false);
    ASSERT_TRUE(QApplication::focusWidget());

    // Sends Ctrl+S to the focused line edit, which has no use for it, so the key goes on to the
    // shortcuts. The result says that something took the key, the list below that it was A's
    // command.
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(QApplication::focusWidget(), 0, Qt::Key_S,
                                             Qt::ControlModifier, "s", false, 1));
    EXPECT_EQ(mAusgefuehrt, QStringList{"A"});
}

TEST_F(MenueleisteTest, AnItemMayRemoveItselfWhileItsCommandRuns) {
    class Selbstloescher : public Menueeintrag {
      public:
        using Menueeintrag::Menueeintrag;
        // Makes the item run its own Action, so no handler has to be registered for it.
        bool HatEigeneAktion() const override { return true; }
        bool Action() override {
            // Index 0 is this item itself, since the test inserts it at the front. The code still
            // returns through this object afterwards, so it must not be destroyed before the call
            // has ended.
            Elternteil()->Remove(0);
            return true;
        }
    };
    auto* untermenue = mExport;
    untermenue->Insert(0, new Selbstloescher("Weg", "Weg"));
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<Menueeintrag> weg = untermenue->Item(0);
    weg->Aktion()->trigger();
    EXPECT_EQ(untermenue->Count(), 1);
    EXPECT_EQ(untermenue->Item(0)->Name(), "ExportierenListe");
    // The item leaves the tree at once, but its deletion is checked only after the event loop has
    // had its turn.
    Abarbeiten();
    EXPECT_FALSE(weg);
}

TEST_F(MenueleisteTest, TheStandardEditItemsAnswerTheFocusedTextField) {
    Testanwendung anwendung;
    auto* a = Dokument("A");
    auto* feld = new QLineEdit("Probe", a);
    auto* loeschen = new Menueeintrag("EditClear", "Löschen");
    mLeiste->Child("FileMenu")->Append(loeschen);
    feld->setFocus();
    feld->show();
    Abarbeiten();

    mLeiste->Vorbereiten();
    EXPECT_FALSE(loeschen->Enabled()) << "nothing is selected";
    // Selects two characters from position 1, the "ro" of "Probe", so clearing leaves "Pbe".
    feld->setSelection(1, 2);
    mLeiste->Vorbereiten();
    EXPECT_TRUE(loeschen->Enabled());
    loeschen->Aktion()->trigger();
    EXPECT_EQ(feld->text(), "Pbe");

    // A window's own command takes the item over.
    a->MenuHandler("EditClear", [&] { mAusgefuehrt << "A"; });
    // With everything selected, the standard command would empty the field; the unchanged text
    // shows that only A's handler ran.
    feld->selectAll();
    loeschen->Aktion()->trigger();
    EXPECT_EQ(feld->text(), "Pbe");
    EXPECT_EQ(mAusgefuehrt, QStringList{"A"});
}

// A text field with a maximum takes what fits and says so once; a longer
// stored text is kept whole; Ctrl+Z takes back what was typed since the field
// was last entered; "Alles markieren" selects its text.
TEST_F(MenueleisteTest, ATextFieldTellsItsLimitUndoesByVisitAndSelectsAll) {
    // Collects the messages that would otherwise appear as dialogs, so the test can count and read
    // them. It has to be in place before the first key is typed.
    test::ScriptedDialogsInstaller dialoge;
    Testanwendung anwendung;
    auto* a = Dokument("A");
    auto* feld = new Textfeld(a);
    auto* anderes = new Textfeld(a);
    anderes->move(0, 40);
    feld->SetMaximumCharacterCount(8);
    auto* einfuegen = new Menueeintrag("EditPaste", "Einfügen");
    auto* allesMarkieren = new Menueeintrag("BearbeitenAllesmarkieren", "Alles markieren");
    mLeiste->Child("FileMenu")->Append(einfuegen);
    mLeiste->Child("FileMenu")->Append(allesMarkieren);
    feld->show();
    anderes->show();
    const auto fokus = [](QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
    };
    // Steps on the same field, each starting from the text the last one left. Meldungen is the
    // running total of messages, not the number for that step. Six rejected keys in the second
    // step add just one message, and the last step adds none although its text is far longer than
    // 8.
    const struct {
        const char* Name;
        std::function<void()> Tun;
        const char* Text;
        int Meldungen;
    } faelle[] = {
        {"typed to the limit", [&] { QTest::keyClicks(feld, "DE89 370"); }, "DE89 370", 0},
        {"typed past it", [&] { QTest::keyClicks(feld, "4 0044"); }, "DE89 370", 1},
        {"shortened and typed past it again",
         [&] {
             // Leaves "DE89 37" with seven characters, so the "0" fits again and the "4" does not.
             // Having been below the limit, the field reports the second overrun anew.
             QTest::keyClick(feld, Qt::Key_Backspace);
             QTest::keyClicks(feld, "04");
         },
         "DE89 370", 2},
        {"pasted past it by the key",
         [&] {
             feld->clear();
             // Fourteen characters, of which the first eight are kept. The clipboard stays filled
             // for the menu step that follows.
             QGuiApplication::clipboard()->setText("DE89 3704 0044");
             QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
         },
         "DE89 370", 3},
        {"pasted past it by the menu",
         [&] {
             feld->clear();
             einfuegen->Aktion()->trigger();
         },
         "DE89 370", 4},
        {"set by code longer", [&] { feld->SetText("DE89 3704 0044 0532 0130 00"); },
         "DE89 3704 0044 0532 0130 00", 4},
    };
    fokus(feld);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        f.Tun();
        Abarbeiten();
        EXPECT_EQ(feld->Text(), QString::fromUtf8(f.Text));
        EXPECT_EQ(dialoge->Messages().size(), f.Meldungen);
    }
    EXPECT_EQ(dialoge->Messages().value(0), Textfeld::Grenzhinweis(8));

    // The text typed below reaches nine characters with "Flyer XYZ", one more than the earlier
    // maximum of 8.
    feld->SetMaximumCharacterCount(0);
    feld->SetText(QString());
    QTest::keyClicks(feld, "Flyer");
    // Leaving and re-entering the field starts a new visit, so the later Ctrl+Z takes back " XYZ"
    // but not "Flyer", typed during the visit before.
    fokus(anderes);
    fokus(feld);
    // Puts the cursor behind "Flyer" and drops any selection, so the next keys append instead of
    // replacing.
    feld->end(false);
    QTest::keyClicks(feld, " XYZ");
    QTest::keyClick(feld, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(feld->Text(), "Flyer");

    // Starts without a selection, so the one found at the end must come from the menu command.
    feld->deselect();
    mLeiste->Vorbereiten();
    EXPECT_TRUE(allesMarkieren->Enabled());
    allesMarkieren->Aktion()->trigger();
    EXPECT_EQ(feld->SelText(), "Flyer");
}

TEST_F(MenueleisteTest, TheBarMovesToAnotherFrame) {
    auto zweiter = std::make_unique<Rahmenfenster>();
    // Attaching to a second menu bar takes the actions away from the first; no separate detaching
    // step is needed.
    mLeiste->Anbringen(zweiter->menuBar());
    EXPECT_TRUE(mRahmen->menuBar()->actions().isEmpty());
    ASSERT_EQ(zweiter->menuBar()->actions().size(), 2);
    ASSERT_TRUE(zweiter->menuBar()->actions()[0]->menu());
    EXPECT_EQ(zweiter->menuBar()->actions()[0]->menu()->actions().size(), 5);
    // Destroys the frame while the bar is still attached to it. The bar must cope with that and be
    // able to build its menus again on the next Anbringen.
    zweiter.reset();
    // The items outlive the frame that showed them.
    EXPECT_EQ(mLeiste->Finden("DateiSpeichern"), mSpeichern);
    mLeiste->Anbringen(mRahmen->menuBar());
    EXPECT_EQ(mRahmen->menuBar()->actions().size(), 2);
}

}  // namespace
}  // namespace merix
