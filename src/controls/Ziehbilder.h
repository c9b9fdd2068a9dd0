#pragma once

#include <QPixmap>
#include <QString>

// The pictures the user sees while dragging the program's objects.
namespace merix::Ziehbilder {

// A picture of the program's pictures; a mask shows the picture where the
// mask is not white.
QPixmap Ziehbild(const QString& name, const QString& maske = QString());

// The calculator that every costing drag shows, from the document's position
// list as from a costing window; made on first use and kept.
QPixmap Kalkulation();

}  // namespace merix::Ziehbilder
