#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Dialogs.h"

namespace merix::bench {

// A user who gives every question the same answer and keeps the messages off
// the screen, for the benchmarks that run through a question on purpose (a
// restore, an import, an existing file). What was said is kept, so that a
// benchmark can tell a run that went wrong.
class FesteAntwort : public Dialogs {
  public:
    explicit FesteAntwort(QuestionAnswer antwort) : mAntwort(antwort) {}

    void MsgBox(const QString& text) override { Meldungen << text; }
    QuestionAnswer Ask(const Question&) override { return mAntwort; }
    QString OpenFile(const FileTypes&, const DialogCaptions&, const QString&) override {
        return {};
    }
    QString SaveFile(const FileTypes&, const DialogCaptions&, const QString&,
                     const QString&) override {
        return {};
    }
    QString SelectFolder(const DialogCaptions&, const QString&) override { return {}; }
    std::optional<QString> InputText(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

    QStringList Meldungen;

  private:
    QuestionAnswer mAntwort;
};

}  // namespace merix::bench
