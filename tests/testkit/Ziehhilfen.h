#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWidget>

// Only for the widget tests: drags played by the user's mouse and drops as
// the platform delivers them, for use with the drag seam (Ziehen::Installieren).
namespace merix::test {

// Hands the data to a widget as the platform does at a drop: enter, then
// drop. The action the widget took, IgnoreAction for none.
inline Qt::DropAction Ablegen(QWidget* ziel, const QMimeData& daten, QPoint wo = {5, 5}) {
    QDragEnterEvent eintritt(wo, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &eintritt);
    if (!eintritt.isAccepted()) return Qt::IgnoreAction;
    QDropEvent ablage(QPointF(wo), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &ablage);
    return ablage.isAccepted() ? ablage.dropAction() : Qt::IgnoreAction;
}

// Presses the left button at the point and moves the mouse past the drag
// distance before it lets go: a widget that drags starts its drag on the way.
inline void MitDerMausZiehen(QWidget* flaeche, QPoint von) {
    QTest::mousePress(flaeche, Qt::LeftButton, {}, von);
    QTest::mouseMove(flaeche, von + QPoint(20, 5));
    QTest::mouseMove(flaeche, von + QPoint(40, 10));
    QTest::mouseRelease(flaeche, Qt::LeftButton, {}, von + QPoint(40, 10));
}

}  // namespace merix::test
