#pragma once

#include <QString>

#include "platform/gui/Steuerelementfeld.h"

class QWidget;

namespace merix {

class Beschriftung;
class Bevelknopf;

// The settings page of the print defaults: the two letterheads and the
// forms of the six document kinds.
class Druckvorgabenseite {
  public:
    Druckvorgabenseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen);
    Druckvorgabenseite(const Druckvorgabenseite&) = delete;
    Druckvorgabenseite& operator=(const Druckvorgabenseite&) = delete;

    Steuerelementfeld<Bevelknopf> bbKopfbogen{QStringLiteral("bbKopfbogen")};
    Steuerelementfeld<Bevelknopf> bbSeitenwahl{QStringLiteral("bbSeitenwahl")};

    // Stores the PDF file as the letterhead of the slot (0 or 1), whole and
    // Base64-coded. A file that is too large or no readable PDF is refused
    // with a message and the slot keeps what it held; false then.
    static bool KopfbogenSpeichern(int slot, const QString& datei);
    static constexpr qint64 kGroessterKopfbogen = 10 * 1024 * 1024;

  private:
    void bbKopfbogen_Action(Bevelknopf& knopf);
};

}  // namespace merix
