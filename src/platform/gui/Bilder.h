#pragma once

#include <QPixmap>
#include <QString>

// The named pictures of the program (icons of buttons, menus and lists), as
// the windows ask for them: "16-message-info.png". Each is loaded once, from
// the search path "bilder:" (the program's resources, ":/bilder").
namespace merix::Bilder {

// A null picture for a name that no picture has.
QPixmap Bild(const QString& name);

}  // namespace merix::Bilder
