#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

// Only for the widget tests: it reaches the modal widgets of the application.
namespace merix::test {

// Plays the user of modal dialogs: each step runs on the next modal widget
// that appears. A dialog the test did not expect is rejected after a while, so
// that a wrong path fails instead of hanging.
class ModaleSchritte {
  public:
    using Schritt = std::function<void(QWidget*)>;

    // Only the modal widgets that beachten accepts count as dialogs (a modal
    // start screen behind them does not); without it, every one counts.
    explicit ModaleSchritte(std::vector<Schritt> schritte,
                            std::function<bool(QWidget*)> beachten = {})
        : mSchritte(std::move(schritte)), mBeachten(std::move(beachten)) {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Pruefen(); });
        mTimer.start(10);
        mUhr.start();
    }
    ~ModaleSchritte() { EXPECT_EQ(mNaechster, mSchritte.size()) << "not every dialog appeared"; }

  private:
    void Pruefen() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && mBeachten && !mBeachten(modal)) return;
        if (!modal || modal == mLetztes) {
            if (modal && mUhr.elapsed() > 10000) {
                ADD_FAILURE() << "a dialog stayed open: " << modal->metaObject()->className();
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
            return;
        }
        mLetztes = modal;
        mUhr.restart();
        if (mNaechster == mSchritte.size()) {
            ADD_FAILURE() << "unexpected dialog: " << modal->metaObject()->className();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        mSchritte[mNaechster++](modal);
    }

    std::vector<Schritt> mSchritte;
    std::function<bool(QWidget*)> mBeachten;
    std::size_t mNaechster = 0;
    QPointer<QWidget> mLetztes;
    QTimer mTimer;
    QElapsedTimer mUhr;
};

// The texts a file dialog shows the user: title, prompt and the captions of
// its accepting and its rejecting button.
inline DialogCaptions GezeigteTexte(QWidget* modal) {
    DialogCaptions texte;
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
        ADD_FAILURE() << "no file dialog: " << modal->metaObject()->className();
        return texte;
    }
    texte.Title = dialog->windowTitle();
    if (auto* hinweis = dialog->findChild<QLabel*>(QStringLiteral("promptLabel")))
        texte.Prompt = hinweis->isVisibleTo(dialog) ? hinweis->text() : QString();
    if (auto* knoepfe = dialog->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* knopf : knoepfe->buttons()) {
            if (knoepfe->buttonRole(knopf) == QDialogButtonBox::AcceptRole)
                texte.ActionButton = knopf->text();
            if (knoepfe->buttonRole(knopf) == QDialogButtonBox::RejectRole)
                texte.CancelButton = knopf->text();
        }
    }
    return texte;
}

}  // namespace merix::test
