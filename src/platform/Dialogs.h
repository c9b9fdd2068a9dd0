#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace merix {

// A kind of file the dialogs offer: a display name and its extensions
// (".mxb"). The application's file types are defined once and passed here.
struct FileType {
    QString Name;
    QStringList Extensions;
};
using FileTypes = std::vector<FileType>;

// The path with the type's first extension appended, unless it already ends
// in one of the type's extensions (compared without regard to case):
// "Mandant2" becomes "Mandant2.mxb", "Daten.MXB" stays.
QString MitErweiterung(const QString& path, const FileType& type);

// A question with a message, an explanation and up to three captioned
// buttons. An empty caption means the button is not shown.
struct Question {
    QString Title;
    QString Message;
    QString Explanation;
    QString ActionButton = QStringLiteral("OK");  // the default button
    QString AlternateButton;
    QString CancelButton;  // also chosen by Escape; without one, Escape chooses the action
};

enum class QuestionAnswer { Action, Alternate, Cancel };

// The texts of a file or folder dialog: its title, the prompt that tells the
// user what to choose, and the captions of its two buttons. Empty texts leave
// the platform's own. A bare title converts, for dialogs that need no more.
struct DialogCaptions {
    DialogCaptions(const QString& title = {}, const QString& prompt = {},
                   const QString& actionButton = {}, const QString& cancelButton = {})
        : Title(title), Prompt(prompt), ActionButton(actionButton), CancelButton(cancelButton) {}

    QString Title;
    QString Prompt;
    QString ActionButton;
    QString CancelButton;
};

// Every interaction that the logic needs of the user goes through this seam:
// the program installs the widget implementation, tests a scripted one.
class Dialogs {
  public:
    virtual ~Dialogs();

    // A modal message box with one OK button.
    virtual void MsgBox(const QString& text) = 0;
    virtual QuestionAnswer Ask(const Question& question) = 0;

    // Empty text when the user cancels.
    virtual QString OpenFile(const FileTypes& types, const DialogCaptions& captions,
                             const QString& initialFolder) = 0;
    // The chosen path (its extension completed from the type), or empty. The
    // implementation has asked the user already when the file exists.
    virtual QString SaveFile(const FileTypes& types, const DialogCaptions& captions,
                             const QString& suggestedName, const QString& initialFolder) = 0;
    virtual QString SelectFolder(const DialogCaptions& captions, const QString& initialFolder) = 0;

    // A one-line question: the text the user confirmed (exactly as typed,
    // possibly empty), or nothing when the user cancelled. With a title it
    // is asked with "Sichern" and "Abbrechen" (Escape cancels); with an empty
    // title with a single "OK", which Escape does not end. A window closed
    // any other way is a cancel in both.
    virtual std::optional<QString> InputText(const QString& title, const QString& prompt,
                                             const QString& defaultText) = 0;

    // The installed implementation. Before anything is installed, a silent one
    // answers Cancel and empty texts, so GUI-free code never blocks; installing
    // nullptr brings the silent one back.
    static Dialogs& Current();
    static void Install(std::shared_ptr<Dialogs> dialogs);
};

}  // namespace merix
