#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/Dialogs.h"

namespace merix::test {

// The user in a test: answers from queues that the test fills beforehand and
// records everything the code asked. A question with no answer queued fails
// the test and is answered Cancel (or an empty path), as a user who walked
// away would.
class ScriptedDialogs : public Dialogs {
  public:
    enum class CallKind { MsgBox, Ask, OpenFile, SaveFile, SelectFolder, InputText };

    // One call as the code made it; fields a kind does not have stay empty.
    struct Call {
        CallKind Kind{};
        QString Title{};
        // the message box's text, the question's message, the input's or the
        // file dialog's prompt
        QString Message{};
        QString Explanation{};
        QStringList Buttons{};  // action, alternate, cancel caption
        FileTypes Types{};
        QString SuggestedName{};  // a save dialog's name, an input's proposed text
        QString InitialFolder{};
    };

    // An empty path answers as the user who cancels the dialog.
    void QueueAnswer(QuestionAnswer answer) { mAnswers.push_back(answer); }
    void QueueOpenFile(const QString& path) { mOpenFiles.push_back(path); }
    void QueueSaveFile(const QString& path) { mSaveFiles.push_back(path); }
    void QueueFolder(const QString& path) { mFolders.push_back(path); }
    // Nothing answers as the user who cancels the input.
    void QueueInput(const std::optional<QString>& text) {
        mInputs.push_back({text.has_value(), text.value_or(QString())});
    }

    const std::vector<Call>& Calls() const { return mCalls; }
    std::vector<Call> CallsOf(CallKind kind) const;
    // The texts of the message boxes shown, in order.
    QStringList Messages() const;
    // How many queued answers nobody asked for.
    std::size_t UnusedAnswers() const;

    void MsgBox(const QString& text) override;
    QuestionAnswer Ask(const Question& question) override;
    QString OpenFile(const FileTypes& types, const DialogCaptions& captions,
                     const QString& initialFolder) override;
    QString SaveFile(const FileTypes& types, const DialogCaptions& captions,
                     const QString& suggestedName, const QString& initialFolder) override;
    QString SelectFolder(const DialogCaptions& captions, const QString& initialFolder) override;
    std::optional<QString> InputText(const QString& title, const QString& prompt,
                                     const QString& defaultText) override;

  private:
    std::vector<Call> mCalls;
    std::deque<QuestionAnswer> mAnswers;
    std::deque<QString> mOpenFiles;
    std::deque<QString> mSaveFiles;
    std::deque<QString> mFolders;
    struct Eingabe {
        bool Bestaetigt = false;
        QString Text;
    };
    std::deque<Eingabe> mInputs;
};

// Installs a fresh ScriptedDialogs for the length of a test and brings the
// silent dialogs back afterwards. Answers still queued then fail the test: the
// code did not ask what the test expected it to ask.
class ScriptedDialogsInstaller {
  public:
    ScriptedDialogsInstaller();
    ~ScriptedDialogsInstaller();
    ScriptedDialogsInstaller(const ScriptedDialogsInstaller&) = delete;
    ScriptedDialogsInstaller& operator=(const ScriptedDialogsInstaller&) = delete;

    ScriptedDialogs& operator*() const { return *mDialogs; }
    ScriptedDialogs* operator->() const { return mDialogs.get(); }

  private:
    std::shared_ptr<ScriptedDialogs> mDialogs;
};

}  // namespace merix::test
