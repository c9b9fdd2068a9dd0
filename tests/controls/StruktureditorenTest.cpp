/*
 * Checks structure editors from opening to closing with a test editor that writes each event it
 * receives into Protokoll. The tests type into its fields, close or save by different routes, and
 * compare that journal, the record's counters and the scripted dialogs with what is expected.
 * Because the journal is compared as a whole, it is cleared just before the step under test. A
 * record left changed would raise the save question on closing, so the tests set AltTitel to Titel
 * before their final close.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>

#include "database/OffeneEditoren.h"
#include "editors/Editorklassenregistrierung.h"
#include "editors/Testeditor.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Menueleiste.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/PrefsTestumgebung.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"

namespace merix {
namespace {

using Merixmodul::Editorart;
using Merixmodul::OffeneEditoren;
using Merixmodul::Schliessantwort;
using test::Abarbeiten;
using test::Stubdatensatz;
using test::Testeditor;

// Adds a menu bar with a save item and the registration of the Artikel editors to the editor
// environment of the base class, which has to be set up first because the bar is attached to its
// frame.
class StruktureditorenTest : public test::Editortestumgebung {
  protected:
    void SetUp() override {
        test::Editortestumgebung::SetUp();
        // The shared bar's save item with its shortcut: it would take Ctrl+S
        // first unless the editor claims the key.
        mLeiste = std::make_unique<Menueleiste>();
        auto* datei = new Menueeintrag("FileMenu", "Datei");
        mLeiste->Append(datei);
        auto* speichern = new Menueeintrag("DateiSpeichern", "Speichern");
        speichern->SetKeyboardShortcut("Ctrl+S");
        datei->Append(speichern);
        mLeiste->Anbringen(mRahmen->menuBar());
        // The first callable turns a window into its key and gives none for windows of another
        // type. The second yields no window, as the tests open their editors through Oeffnen.
        Merixmodul::EditorklasseRegistrieren(
            Editorart::Artikel,
            [](Fenster* f) -> std::optional<Merixmodul::Editorregister::Schluessel> {
                if (auto* editor = dynamic_cast<Testeditor*>(f)) return editor->ID;
                return std::nullopt;
            },
            [](const Merixmodul::Editorregister::Schluessel&, bool) -> Fenster* {
                return nullptr;
            });
        Abarbeiten();
    }
    void TearDown() override {
        // Goes back through SetUp in reverse: the callables are replaced by empty entries, then
        // the bar is released while the frame it was attached to is still there, and the base
        // class comes last.
        Merixmodul::Editorregister::Registrieren(Editorart::Artikel, {});
        OffeneEditoren::Registrieren(Editorart::Artikel, {});
        mLeiste.reset();
        test::Editortestumgebung::TearDown();
    }

    // Opens an editor with the ID 42 and runs the pending events, so that it has had its Open
    // event when the caller gets it. With fragt false the editor discards changes on closing
    // without a question.
    Testeditor* Oeffnen(const QString& titel = QStringLiteral("Visitenkarten"), bool fragt = true) {
        auto* editor = Fenster::Neu<Testeditor>(std::make_shared<Stubdatensatz>(titel), 42, fragt);
        Abarbeiten();
        return editor;
    }

    std::unique_ptr<Menueleiste> mLeiste;
};

TEST_F(StruktureditorenTest, OnlyTheUsersEditEnablesSave) {
    Testeditor* editor = Oeffnen();
    EXPECT_EQ(editor->Protokoll, QStringList({"BeingConstructed", "Open", "SetChangeState nein"}))
        << "constructed before its controls exist, then opened and asked";
    EXPECT_FALSE(editor->Speicherbar);
    EXPECT_FALSE(editor->Datensatz->Changed());
    EXPECT_EQ(editor->Datensatz->MeinEditor, editor);

    // Shown, the window gives its first field the focus.
    Fokus(editor->efAnderes);
    editor->Protokoll.clear();
    editor->efTitel->SetText("Von Code");
    EXPECT_TRUE(editor->Protokoll.isEmpty()) << "text set while the field has no focus";
    EXPECT_FALSE(editor->Speicherbar);

    // Brings back the opening text, still without focus, so that the x typed at the end gives
    // Visitenkartenx. Key_End fixes the cursor position, which the focus change alone might not.
    editor->efTitel->SetText("Visitenkarten");
    Fokus(editor->efTitel);
    QTest::keyClick(editor->efTitel, Qt::Key_End);
    QTest::keyClick(editor->efTitel, Qt::Key_X);
    EXPECT_EQ(editor->Protokoll, QStringList({"TextChange", "SetChangeState ja"}))
        << "the record holds the text before it is asked";
    EXPECT_TRUE(editor->Speicherbar);
    EXPECT_EQ(editor->Datensatz->Titel, "Visitenkartenx");

    // Keeps the record alive after the window has gone, so that its MeinEditor can still be read.
    const std::shared_ptr<Stubdatensatz> datensatz = editor->Datensatz;
    // Equal titles make the record count as unchanged, so this close asks nothing; no answer is
    // queued for a question.
    editor->Datensatz->AltTitel = editor->Datensatz->Titel;
    ASSERT_TRUE(editor->Schliessen());
    EXPECT_EQ(datensatz->MeinEditor, nullptr) << "a closed window is never called";
}

TEST_F(StruktureditorenTest, CloseProtocolByEveryRoute) {
    // The window's own close, the quit of the program and a request by key must end alike, so each
    // of the six cases runs once per route, 18 closes in all.
    enum class Weg { Nutzer, Beenden, OffeneEditoren };
    const struct {
        const char* Name;
        bool Aendern;
        bool Fragt;
        bool Scheitert;
        // Empty means that no question may appear: the loop then queues no answer and expects no
        // Ask call.
        std::optional<QuestionAnswer> Antwort;
        Schliessantwort Erwartet;
        // Counts attempts, not successes: the failing save expects 1 here and 1 message.
        int Speicherungen;
        int Meldungen;
        QStringList Protokoll;  // after the close began
    } faelle[] = {
        {"unchanged", false, true, false, {}, Schliessantwort::Geschlossen, 0, 0, {"Close"}},
        {"Sichern",
         true,
         true,
         false,
         QuestionAnswer::Action,
         Schliessantwort::Gesichert,
         1,
         0,
         {"LostFocus", "GetSaveTexts", "DataSaved", "SetChangeState nein", "Close"}},
        {"Änderungen verwerfen",
         true,
         true,
         false,
         QuestionAnswer::Alternate,
         Schliessantwort::Verworfen,
         0,
         0,
         {"LostFocus", "GetSaveTexts", "LeavingWithoutChanges", "Close"}},
        // Escape and the close box of the question answer as its cancel button.
        {"Weiter bearbeiten or dismissed",
         true,
         true,
         false,
         QuestionAnswer::Cancel,
         Schliessantwort::WeiterBearbeiten,
         0,
         0,
         {"LostFocus", "GetSaveTexts"}},
        {"failed save keeps the window",
         true,
         true,
         true,
         QuestionAnswer::Action,
         Schliessantwort::WeiterBearbeiten,
         1,
         1,
         {"LostFocus", "GetSaveTexts", "SetChangeState ja"}},
        {"editor that does not ask",
         true,
         false,
         false,
         {},
         Schliessantwort::Verworfen,
         0,
         0,
         {"LostFocus", "GetSaveTexts", "LeavingWithoutChanges", "Close"}},
    };
    for (Weg weg : {Weg::Nutzer, Weg::Beenden, Weg::OffeneEditoren}) {
        for (const auto& fall : faelle) {
            SCOPED_TRACE(::testing::Message() << fall.Name << " route " << int(weg));
            test::ScriptedDialogsInstaller dialoge;
            // The checks still read through this pointer after the close, so they come before the
            // Abarbeiten at the end of the round, which may carry out a pending deletion.
            QPointer<Testeditor> editor = Oeffnen("Flyer", fall.Fragt);
            editor->Datensatz->Scheitert = fall.Scheitert;
            const std::shared_ptr<Stubdatensatz> datensatz = editor->Datensatz;
            if (fall.Aendern) {
                // The edit is still going on when the close comes.
                Fokus(editor->efTitel);
                // The field keeps the focus, so it is the close that ends the edit. That is why
                // the journals of the changed cases start with LostFocus.
                QTest::keyClicks(editor->efTitel, "A5");
            }
            if (fall.Antwort) dialoge->QueueAnswer(*fall.Antwort);
            // Drops the events of opening and typing.
            editor->Protokoll.clear();

            // No case expects KeinEditor, so a route that brought back no answer would fail.
            Schliessantwort antwort = Schliessantwort::KeinEditor;
            switch (weg) {
                case Weg::Nutzer:
                    editor->Schliessen();
                    antwort = editor->LetzteSchliessantwort();
                    break;
                case Weg::Beenden: {
                    const bool alle = Fensterliste::AlleSchliessen(true);
                    EXPECT_EQ(alle, fall.Erwartet != Schliessantwort::WeiterBearbeiten)
                        << "an editor kept open stops the quit";
                    // The quit reports only whether everything closed; how this editor answered
                    // has to be read from the editor itself.
                    antwort = editor->LetzteSchliessantwort();
                    break;
                }
                case Weg::OffeneEditoren:
                    // No open editor has the key 43. The request must find none and also leave
                    // editor 42 alone, since any event it caused would show in the journal
                    // compared below.
                    EXPECT_EQ(OffeneEditoren::Schliessen(Editorart::Artikel, "43"),
                              Schliessantwort::KeinEditor);
                    antwort = OffeneEditoren::Schliessen(Editorart::Artikel, "42");
                    break;
            }
            EXPECT_EQ(antwort, fall.Erwartet);
            EXPECT_EQ(editor->IstGeschlossen(), fall.Erwartet != Schliessantwort::WeiterBearbeiten);
            EXPECT_EQ(editor->Protokoll, fall.Protokoll);
            EXPECT_EQ(datensatz->Speicherungen, fall.Speicherungen);
            EXPECT_EQ(dialoge->Messages().size(), fall.Meldungen);
            const auto fragen = dialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask);
            if (fall.Antwort) {
                // Stops here if there was no question, before the first element is read.
                ASSERT_EQ(fragen.size(), 1u);
                EXPECT_EQ(fragen[0].Buttons,
                          QStringList({"Sichern", "Änderungen verwerfen", "Weiter bearbeiten"}));
                EXPECT_EQ(fragen[0].Message,
                          "Möchten Sie die Änderungen an diesem Artikel sichern?");
            } else {
                EXPECT_TRUE(fragen.empty());
            }
            if (!editor->IstGeschlossen()) {
                EXPECT_TRUE(editor->Speicherbar);
                EXPECT_TRUE(datensatz->Changed()) << "the user's input survives";
                // Lets the kept window close without a question, so that the next round does not
                // start with a second editor 42 open.
                datensatz->AltTitel = datensatz->Titel;
                editor->Schliessen();
            }
            Abarbeiten();
        }
    }
}

// The key and the menu save alike: the field being edited finishes its edit
// and keeps the keyboard, a save that went through raises DataSaved, and the
// state is asked again. A failed save raises nothing and keeps save enabled.
TEST_F(StruktureditorenTest, SaveByKeyAndByMenuRunTheSameTail) {
    for (bool scheitert : {false, true}) {
        SCOPED_TRACE(scheitert ? "failing save" : "save");
        test::ScriptedDialogsInstaller dialoge;
        Testeditor* editor = Oeffnen();
        editor->Datensatz->Scheitert = scheitert;
        // What a save adds to the journal. A failing one has no DataSaved, and the state asked for
        // afterwards is still changed.
        const QStringList schwanz =
            scheitert ? QStringList({"LostFocus", "SetChangeState ja"})
                      : QStringList({"LostFocus", "DataSaved", "SetChangeState nein"});
        Fokus(editor->efTitel);
        QTest::keyClicks(editor->efTitel, "x");
        editor->Protokoll.clear();

        QTest::keyClick(editor->efTitel, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(editor->Datensatz->Speicherungen, 1);
        EXPECT_EQ(editor->Protokoll, schwanz);
        EXPECT_EQ(editor->efTitel->Text(), "Visitenkartenx") << "the key typed nothing";
        EXPECT_TRUE(editor->efTitel->hasFocus()) << "the keyboard stays in the field";

        // The letter alone is typed as usual.
        QTest::keyClick(editor->efTitel, Qt::Key_S);
        EXPECT_EQ(editor->Datensatz->Speicherungen, 1);
        EXPECT_EQ(editor->efTitel->Text(), "Visitenkartenxs");

        editor->Protokoll.clear();
        ASSERT_TRUE(editor->MenuAction("DateiSpeichern"));
        EXPECT_EQ(editor->Datensatz->Speicherungen, 2);
        EXPECT_EQ(editor->Protokoll, schwanz) << "the menu's save ends as the key's";
        EXPECT_EQ(editor->Speicherbar, scheitert) << "a failed save keeps save enabled";
        // One message for each failed attempt, the key's and the menu's.
        EXPECT_EQ(dialoge->Messages().size(), scheitert ? 2 : 0);

        // After a failing save the record is still changed and would raise the question on
        // closing.
        editor->Datensatz->AltTitel = editor->Datensatz->Titel;
        editor->Schliessen();
        Abarbeiten();
    }
}

// The position is half the difference between available and minimum size. For 1000 and 899 that is
// 50.5, cut to 50; for 1000 and 1101 it is -50.5, cut to -50, where rounding down would give -51.
// A minimum larger than the area therefore hangs over on both sides.
TEST_F(StruktureditorenTest, WindowResetCentresTheMinimumSizeCutTowardZero) {
    const struct {
        QSize Verfuegbar;
        QSize Minimum;
        QRect Erwartet;
    } faelle[] = {
        {{1000, 800}, {899, 699}, {50, 50, 899, 699}},
        {{1000, 800}, {1101, 901}, {-50, -50, 1101, 901}},
        {{1000, 800}, {1000, 800}, {0, 0, 1000, 800}},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Struktureditoren::Zurueckgesetzt(fall.Verfuegbar, fall.Minimum), fall.Erwartet);

    Testeditor* editor = Oeffnen();
    editor->setMinimumSize(300, 200);
    // Starts away from the minimum so that the reset shows. Only the size is compared, as the
    // position depends on the area available.
    editor->SetGrenzen({5, 5, 600, 500});
    ASSERT_TRUE(editor->MenuAction(QStringLiteral("DateiFensterzurücksetzen")));
    EXPECT_EQ(editor->Grenzen().size(), QSize(300, 200));
}

}  // namespace
}  // namespace merix
