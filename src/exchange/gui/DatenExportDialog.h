#pragma once

#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class Fortschrittsbalken;

// Makes an empty database file with the client schema for the companion
// product: "Exportieren" asks for the place, makes the file there with the
// extension ".tvb" and closes the dialog. Nothing of the client database is
// read or copied. Its bars and labels stay hidden.
class DatenExportDialog : public Fenster {
    Q_OBJECT
  public:
    DatenExportDialog();

    Steuerelementfeld<Fortschrittsbalken> probar{QStringLiteral("probar")};
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    Druckknopf* pbFertig;

    // The name the new file gets: the chosen one, with ".tvb" after it
    // unless it ends in that already (letter case aside).
    static QString Zielname(const QString& gewaehlt);

  protected:
    void Event_Open() override;

  private:
    void pbFertig_Action();
};

}  // namespace merix
