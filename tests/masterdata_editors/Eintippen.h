#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

#include "testkit/Ereignisse.h"

namespace merix::test {

// Types over the field's whole text as the user does, then moves the focus
// on to `danach`, so that the field ends its edit.
inline void Eintippen(QWidget& feld, const QString& text, QWidget& danach) {
    feld.setFocus();
    Abarbeiten();
    QTest::keyClick(&feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&feld, Qt::Key_Delete);
    QTest::keyClicks(&feld, text);
    danach.setFocus();
    Abarbeiten();
}

}  // namespace merix::test
