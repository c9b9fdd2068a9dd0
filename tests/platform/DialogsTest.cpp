/*
 * Checks that dialogs asked through Dialogs::Current() can be answered without a user. With
 * nothing installed, each request comes back as cancelled. While a ScriptedDialogsInstaller lives,
 * Current() hands out its scripted object, which takes answers from queues filled beforehand and
 * records the calls; when it goes out of scope the previous object is current again. The last
 * tests cover both mismatches between script and code, a question without an answer and an answer
 * without a question, which must each fail the running test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "testkit/ScriptedDialogs.h"

namespace merix {
namespace {

using test::ScriptedDialogs;
using test::ScriptedDialogsInstaller;

// Also serves as the expected value when the recorded Types of an OpenFile call are compared.
const FileTypes kDatenbank{{QStringLiteral("MerixDatabase"), {QStringLiteral(".mxb")}}};

// Cancel has a different form per dialog: QuestionAnswer::Cancel, an empty path, or nullopt for
// text input. The name "Firma" and the text "17" are proposals, so getting either back would mean
// that a cancelled dialog had accepted its default.
void AllesCancelt(Dialogs& dialogs) {
    Question frage;
    frage.Message = QStringLiteral("Änderungen sichern?");
    frage.AlternateButton = QStringLiteral("Änderungen verwerfen");
    frage.CancelButton = QStringLiteral("Weiter bearbeiten");
    EXPECT_EQ(dialogs.Ask(frage), QuestionAnswer::Cancel);
    EXPECT_TRUE(dialogs.OpenFile(kDatenbank, QStringLiteral("Öffnen"), {}).isEmpty());
    EXPECT_TRUE(dialogs.SaveFile(kDatenbank, QStringLiteral("Sichern"), QStringLiteral("Firma"), {})
                    .isEmpty());
    EXPECT_TRUE(dialogs.SelectFolder(QStringLiteral("Ordner"), {}).isEmpty());
    EXPECT_EQ(
        dialogs.InputText(QStringLiteral("Titel"), QStringLiteral("Nummer:"), QStringLiteral("17")),
        std::nullopt);
    dialogs.MsgBox(QStringLiteral("Nur ins Protokoll"));
}

TEST(Dialogs, SilentDefaultCancelsEverythingAndComesBackAfterAScriptedOne) {
    // Kept as a reference so that its address can be compared once the scripted object is gone.
    Dialogs& still = Dialogs::Current();
    AllesCancelt(still);
    {
        // The inner block bounds the installer's lifetime; its end has to bring the former object
        // back.
        ScriptedDialogsInstaller skript;
        EXPECT_EQ(&Dialogs::Current(), &*skript);
    }
    EXPECT_EQ(&Dialogs::Current(), &still);
    AllesCancelt(Dialogs::Current());
}

TEST(ScriptedDialogs, AnswersFromItsQueuesAndRecordsEveryCall) {
    ScriptedDialogsInstaller skript;
    // Answers to Ask leave in the order they were queued, so the first question gets Alternate and
    // the second Action.
    skript->QueueAnswer(QuestionAnswer::Alternate);
    skript->QueueAnswer(QuestionAnswer::Action);
    skript->QueueOpenFile(QStringLiteral("/daten/a.mxb"));
    skript->QueueSaveFile(QStringLiteral("/daten/b.pdf"));
    skript->QueueFolder(QStringLiteral("/daten"));
    Dialogs& dialogs = Dialogs::Current();

    Question frage;
    frage.Title = QStringLiteral("Titel");
    frage.Message = QStringLiteral("Die Datei existiert bereits.");
    frage.Explanation = QStringLiteral("Erklärung");
    frage.ActionButton = QStringLiteral("Öffnen");
    frage.AlternateButton = QStringLiteral("Überschreiben");
    frage.CancelButton = QStringLiteral("Version erstellen");
    dialogs.MsgBox(QStringLiteral("Erste Meldung"));
    EXPECT_EQ(dialogs.Ask(frage), QuestionAnswer::Alternate);
    EXPECT_EQ(dialogs.Ask(Question{}), QuestionAnswer::Action);
    // Each kind of dialog answers from its own queue, whatever was queued first.
    EXPECT_EQ(dialogs.SelectFolder(QStringLiteral("Ordner"), QStringLiteral("/home")),
              QStringLiteral("/daten"));
    EXPECT_EQ(dialogs.SaveFile(kDatenbank, QStringLiteral("Sichern"), QStringLiteral("Export"),
                               QStringLiteral("/tmp")),
              QStringLiteral("/daten/b.pdf"));
    EXPECT_EQ(dialogs.OpenFile(kDatenbank, QStringLiteral("Öffnen"), {}),
              QStringLiteral("/daten/a.mxb"));
    dialogs.MsgBox(QStringLiteral("Zweite Meldung"));

    using K = ScriptedDialogs::CallKind;
    const auto& calls = skript->Calls();
    // Fatal on purpose, because the lines below index up to calls[5] and the loop reads kinds[i]
    // for each recorded call.
    ASSERT_EQ(calls.size(), 7u);
    const K kinds[] = {K::MsgBox,   K::Ask,      K::Ask,   K::SelectFolder,
                       K::SaveFile, K::OpenFile, K::MsgBox};
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].Kind, kinds[i]) << i;

    EXPECT_EQ(calls[1].Title, frage.Title);
    EXPECT_EQ(calls[1].Message, frage.Message);
    EXPECT_EQ(calls[1].Explanation, frage.Explanation);
    EXPECT_EQ(calls[1].Buttons,
              QStringList({QStringLiteral("Öffnen"), QStringLiteral("Überschreiben"),
                           QStringLiteral("Version erstellen")}));
    // A default Question carries "OK" as its action button. The list still has three entries, so a
    // button's position tells its role even when the others are empty.
    EXPECT_EQ(calls[2].Buttons, QStringList({QStringLiteral("OK"), QString(), QString()}));
    EXPECT_EQ(calls[3].InitialFolder, QStringLiteral("/home"));
    EXPECT_EQ(calls[4].SuggestedName, QStringLiteral("Export"));
    EXPECT_EQ(calls[4].InitialFolder, QStringLiteral("/tmp"));
    ASSERT_EQ(calls[5].Types.size(), 1u);
    EXPECT_EQ(calls[5].Types[0].Name, QStringLiteral("MerixDatabase"));
    EXPECT_EQ(calls[5].Types[0].Extensions, QStringList{QStringLiteral(".mxb")});
    EXPECT_EQ(skript->Messages(),
              QStringList({QStringLiteral("Erste Meldung"), QStringLiteral("Zweite Meldung")}));
    // Five answers were queued and five dialogs took them. A leftover would also fail the test
    // when skript is destroyed.
    EXPECT_EQ(skript->UnusedAnswers(), 0u);
}

TEST(ScriptedDialogs, InputAnswersTextOrCancelAndRecordsPromptAndProposal) {
    ScriptedDialogsInstaller skript;
    skript->QueueInput(QStringLiteral("B-17"));
    // A queued nullopt is a scripted cancel, unlike an empty queue, which counts as a failure.
    skript->QueueInput(std::nullopt);
    Dialogs& dialogs = Dialogs::Current();
    EXPECT_EQ(dialogs.InputText(QStringLiteral("Auftragsanlage"), QStringLiteral("Nummer:"),
                                QStringLiteral("B-16")),
              QStringLiteral("B-17"));
    EXPECT_EQ(dialogs.InputText(QStringLiteral("Auftragsanlage"), QStringLiteral("Nummer:"), {}),
              std::nullopt);
    const auto eingaben = skript->CallsOf(ScriptedDialogs::CallKind::InputText);
    ASSERT_EQ(eingaben.size(), 2u);
    EXPECT_EQ(eingaben[0].Title, QStringLiteral("Auftragsanlage"));
    EXPECT_EQ(eingaben[0].Message, QStringLiteral("Nummer:"));
    // The record has no separate field for input dialogs: the prompt is stored as Message and the
    // proposed text as SuggestedName.
    EXPECT_EQ(eingaben[0].SuggestedName, QStringLiteral("B-16"));
}

TEST(ScriptedDialogs, UnexpectedQuestionFailsTheTestAndCancels) {
    // Used directly without an installer, so Dialogs::Current() stays untouched.
    ScriptedDialogs dialogs;
    Question frage;
    frage.Message = QStringLiteral("Wirklich löschen?");
    // Starts at a value other than Cancel, so the check below proves that the call itself returned
    // Cancel.
    QuestionAnswer antwort = QuestionAnswer::Action;
    // The macro demands exactly one non-fatal failure containing the given text, here the
    // question's own message, and keeps it from failing this test.
    EXPECT_NONFATAL_FAILURE(antwort = dialogs.Ask(frage), "Wirklich löschen?");
    EXPECT_EQ(antwort, QuestionAnswer::Cancel);

    QString pfad = QStringLiteral("unverändert");
    EXPECT_NONFATAL_FAILURE(pfad = dialogs.SaveFile({}, QStringLiteral("Sichern"), {}, {}),
                            "no answer was queued");
    EXPECT_TRUE(pfad.isEmpty());
    // Unanswered calls are recorded as well.
    EXPECT_EQ(dialogs.Calls().size(), 2u);
}

TEST(ScriptedDialogs, AnswerNobodyAskedForFailsTheTest) {
    // The installer has to be created and destroyed inside the observed statement, since the
    // unused folder is reported only when its scope ends.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogsInstaller skript;
            skript->QueueFolder(QStringLiteral("/daten"));
        },
        "never showed");
}

}  // namespace
}  // namespace merix
