#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/gui/Fenster.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Steuerelement.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"

namespace merix::test {

// A document window whose controls the test builds and whose events go into
// a protocol ("ef:TextChange"), beside those of the window ("Fenster:Open").
class Kontrollfenster : public Fenster {
  public:
    explicit Kontrollfenster(QStringList& protokoll)
        : Fenster(Rahmenart::Dokument, QStringLiteral("Kontrollen")), mProtokoll(protokoll) {
        resize(600, 400);
    }

  protected:
    void Event_Open() override { mProtokoll << QStringLiteral("Fenster:Open"); }

  private:
    QStringList& mProtokoll;
};

// The frame, shown and active (focus events need an active window), and one
// window for the controls of a test.
class Kontrolltest : public ::testing::Test {
  protected:
    void SetUp() override {
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1000, 700);
        mRahmen->show();
        QApplication::setActiveWindow(mRahmen.get());
        Abarbeiten();
        mFenster = new Kontrollfenster(mProtokoll);
    }
    void TearDown() override {
        if (mFenster) mFenster->Schliessen();
        Abarbeiten();
        mRahmen.reset();
        Abarbeiten();
    }

    // Shows the window, waits until it can take the focus, and starts a new
    // protocol.
    void Oeffnen() {
        mFenster->Oeffnen();
        QApplication::setActiveWindow(mRahmen.get());
        Abarbeiten();
        mProtokoll.clear();
    }

    // Writes the events every control has into the protocol under its name.
    void Mitschreiben(Steuerelement& s, const QString& name) {
        auto notiz = [this, name](const QString& was) { mProtokoll << name + u':' + was; };
        s.Open = [notiz] { notiz(QStringLiteral("Open")); };
        s.Close = [notiz] { notiz(QStringLiteral("Close")); };
        s.GotFocus = [notiz] { notiz(QStringLiteral("GotFocus")); };
        s.LostFocus = [notiz] { notiz(QStringLiteral("LostFocus")); };
        s.KeyDown = [this, notiz](const QString& key) {
            notiz(QStringLiteral("KeyDown:") + Tastenname(key));
            return mVerbrauchen.contains(key);
        };
        s.MouseDown = [this, notiz](int x, int y) {
            notiz(QStringLiteral("MouseDown:%1,%2").arg(x).arg(y));
            return mBeanspruchen;
        };
        s.MouseDrag = [notiz](int x, int y) {
            notiz(QStringLiteral("MouseDrag:%1,%2").arg(x).arg(y));
        };
        s.MouseUp = [notiz](int x, int y) { notiz(QStringLiteral("MouseUp:%1,%2").arg(x).arg(y)); };
    }

    // Special keys by their number, others as typed.
    static QString Tastenname(const QString& key) {
        if (key.size() == 1 && (key.at(0).unicode() < 32 || key.at(0).unicode() == 127))
            return QString::number(key.at(0).unicode());
        return key;
    }

    // Clicks the widget at a point (its centre without one), as the user does.
    static void Klicken(QWidget* w, QPoint p = {}) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p.isNull() ? w->rect().center() : p);
    }

    QStringList mProtokoll;
    Kontrollfenster* mFenster = nullptr;
    std::unique_ptr<Rahmenfenster> mRahmen;
    QStringList mVerbrauchen;    // keys the KeyDown handlers consume
    bool mBeanspruchen = false;  // whether MouseDown claims the press
};

}  // namespace merix::test
