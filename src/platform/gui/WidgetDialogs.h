#pragma once

#include "platform/Dialogs.h"

namespace merix {

// The dialogs as the user sees them: message boxes and file dialogs over the
// active window.
class WidgetDialogs : public Dialogs {
  public:
    void MsgBox(const QString& text) override;
    QuestionAnswer Ask(const Question& question) override;
    QString OpenFile(const FileTypes& types, const DialogCaptions& captions,
                     const QString& initialFolder) override;
    QString SaveFile(const FileTypes& types, const DialogCaptions& captions,
                     const QString& suggestedName, const QString& initialFolder) override;
    QString SelectFolder(const DialogCaptions& captions, const QString& initialFolder) override;
    std::optional<QString> InputText(const QString& title, const QString& prompt,
                                     const QString& defaultText) override;

    // The name filter a file dialog shows for a type: "MerixDatabase (*.mxb)";
    // a type without extensions admits every file.
    static QString Namensfilter(const FileType& type);
};

}  // namespace merix
