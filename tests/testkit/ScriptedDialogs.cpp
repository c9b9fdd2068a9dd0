/*
 * Stands in for the user by recording each call and then taking the next answer from the queue of
 * that kind of dialog. Answers are used in the order queued within a kind, but the order between
 * kinds is not checked; a test that cares reads the recorded calls. ScriptedDialogsInstaller puts
 * the object in place for a test and compares what was queued with what was used at the end.
 */
#include "testkit/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace merix::test {

namespace {

// Takes the oldest answer. On an empty queue it marks the test as failed and returns ohneAntwort,
// so the code under test runs on as after a cancel.
template <typename T>
T Naechste(std::deque<T>& queue, const T& ohneAntwort, const QString& gefragt) {
    if (queue.empty()) {
        ADD_FAILURE() << "The code asked the user, but no answer was queued: "
                      << gefragt.toStdString();
        return ohneAntwort;
    }
    T antwort = queue.front();
    queue.pop_front();
    return antwort;
}

QString Beschreibung(const char* art, const QString& title, const QString& text = {}) {
    // All three places are filled in one pass, so a "%1" inside a title stays as it is. Without a
    // text the trailing space is trimmed, as in: open dialog "Title".
    return QStringLiteral("%1 \"%2\" %3").arg(QLatin1String(art), title, text).trimmed();
}

// A file dialog's captions in the places a question keeps them: action,
// alternate (none), cancel.
QStringList Knoepfe(const DialogCaptions& captions) {
    // The empty middle entry keeps the cancel caption at index 2, where Ask puts it as well.
    return {captions.ActionButton, QString(), captions.CancelButton};
}

}  // namespace

std::vector<ScriptedDialogs::Call> ScriptedDialogs::CallsOf(CallKind kind) const {
    std::vector<Call> result;
    for (const auto& call : mCalls)
        if (call.Kind == kind) result.push_back(call);
    return result;
}

QStringList ScriptedDialogs::Messages() const {
    QStringList texts;
    for (const auto& call : CallsOf(CallKind::MsgBox)) texts << call.Message;
    return texts;
}

// Counts over all queues together, so the sum does not tell which kind of dialog stayed away.
std::size_t ScriptedDialogs::UnusedAnswers() const {
    return mAnswers.size() + mOpenFiles.size() + mSaveFiles.size() + mFolders.size() +
           mInputs.size();
}

void ScriptedDialogs::MsgBox(const QString& text) {
    mCalls.push_back({.Kind = CallKind::MsgBox, .Message = text});
}

QuestionAnswer ScriptedDialogs::Ask(const Question& question) {
    // Recorded before the answer is taken, so a question without a queued answer still shows up in
    // the calls.
    mCalls.push_back(
        {.Kind = CallKind::Ask,
         .Title = question.Title,
         .Message = question.Message,
         .Explanation = question.Explanation,
         .Buttons = {question.ActionButton, question.AlternateButton, question.CancelButton}});
    return Naechste(mAnswers, QuestionAnswer::Cancel,
                    Beschreibung("question", question.Title, question.Message));
}

QString ScriptedDialogs::OpenFile(const FileTypes& types, const DialogCaptions& captions,
                                  const QString& initialFolder) {
    mCalls.push_back({.Kind = CallKind::OpenFile,
                      .Title = captions.Title,
                      .Message = captions.Prompt,
                      .Buttons = Knoepfe(captions),
                      .Types = types,
                      .InitialFolder = initialFolder});
    // The empty path stands for both a queued cancel and a missing answer; only the latter fails
    // the test.
    return Naechste(mOpenFiles, QString(), Beschreibung("open dialog", captions.Title));
}

QString ScriptedDialogs::SaveFile(const FileTypes& types, const DialogCaptions& captions,
                                  const QString& suggestedName, const QString& initialFolder) {
    mCalls.push_back({.Kind = CallKind::SaveFile,
                      .Title = captions.Title,
                      .Message = captions.Prompt,
                      .Buttons = Knoepfe(captions),
                      .Types = types,
                      .SuggestedName = suggestedName,
                      .InitialFolder = initialFolder});
    return Naechste(mSaveFiles, QString(),
                    Beschreibung("save dialog", captions.Title, suggestedName));
}

QString ScriptedDialogs::SelectFolder(const DialogCaptions& captions,
                                      const QString& initialFolder) {
    mCalls.push_back({.Kind = CallKind::SelectFolder,
                      .Title = captions.Title,
                      .Message = captions.Prompt,
                      .Buttons = Knoepfe(captions),
                      .InitialFolder = initialFolder});
    return Naechste(mFolders, QString(), Beschreibung("folder dialog", captions.Title));
}

std::optional<QString> ScriptedDialogs::InputText(const QString& title, const QString& prompt,
                                                  const QString& defaultText) {
    // The proposed text is only recorded: it is never returned unless the test queues it as the
    // answer.
    mCalls.push_back({.Kind = CallKind::InputText,
                      .Title = title,
                      .Message = prompt,
                      .SuggestedName = defaultText});
    const Eingabe eingabe = Naechste(mInputs, Eingabe{}, Beschreibung("input", title, prompt));
    // A confirmed empty input and a cancelled one differ: a queued empty text comes back as an
    // empty string, a queued nullopt as nullopt.
    if (!eingabe.Bestaetigt) return std::nullopt;
    return eingabe.Text;
}

ScriptedDialogsInstaller::ScriptedDialogsInstaller()
    : mDialogs(std::make_shared<ScriptedDialogs>()) {
    Dialogs::Install(mDialogs);
}

ScriptedDialogsInstaller::~ScriptedDialogsInstaller() {
    // The dialogs are taken out of use first, and mDialogs keeps the object alive so that its
    // queues can still be counted.
    Dialogs::Install(nullptr);
    EXPECT_EQ(mDialogs->UnusedAnswers(), 0u)
        << "answers were queued for dialogs the code never showed";
}

}  // namespace merix::test
