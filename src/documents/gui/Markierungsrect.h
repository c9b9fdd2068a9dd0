#pragma once

#include <QGraphicsRectItem>

namespace merix {

// A rectangle of a form preview that knows the table row and column it
// marks; the hit test is the rectangle's own.
class Markierungsrect : public QGraphicsRectItem {
  public:
    using QGraphicsRectItem::QGraphicsRectItem;

    qint64 Zeile = 0;
    qint64 Spalte = 0;
};

}  // namespace merix
