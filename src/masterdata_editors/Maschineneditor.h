#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "masterdata_editors/Stammdateneditor.h"
#include "masterdata_editors/Zeitkostenseite.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Bevelknopf;
class Gruppenrahmen;
class Kontrollkaestchen;
class Listenfeld;
class Maschinenklasse;
class Registerfeld;
class efStrukturDouble;
class efStrukturText;

// The editor of one click-charged toner machine: its machine-hour rate on
// "Zeitkosten", its speeds by grammage on "Geschwindigkeit" and its click
// prices, colour flag and order flat fee on "Stückkosten". Opening it closes
// the toner costing window of the same machine, so that no window goes on
// costing with a copy of the machine that is about to change.
class Maschineneditor : public Stammdateneditor {
    Q_OBJECT

  public:
    // The stored machine of that id; 0, or an id without a row, a new one.
    explicit Maschineneditor(quint64 id);
    ~Maschineneditor() override;

    Maschinenklasse& Maschine() const { return *mMaschine; }

    // The speed list into the machine, sorted by grammage (stable). A list
    // that holds the machine's speeds pair by pair replaces nothing, so a
    // mere look at the page leaves the machine unchanged.
    void GrammlisteSpeichern();
    void Grammlistefuellen();

    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    efStrukturText* efMaschinenName = nullptr;
    Registerfeld* tpGruppen = nullptr;
    Listenfeld* lbGrammaturen = nullptr;
    Bevelknopf* bbAddGrammatur = nullptr;
    Bevelknopf* bbDelGrammatur = nullptr;
    Steuerelementfeld<Gruppenrahmen> gbKlicks{QStringLiteral("gbKlicks")};
    Steuerelementfeld<efStrukturDouble> efKlickIn{QStringLiteral("efKlickIn")};
    Kontrollkaestchen* cbFarbe = nullptr;

  protected:
    QString GespeicherterTitel() const override;

  private:
    void CreateControls();
    void SeiteGeschwindigkeit(QWidget* seite);
    void SeiteStueckkosten(QWidget* seite);
    void efKlickIn_Open(efStrukturDouble& feld);
    void efKlickIn_TextChange(efStrukturDouble& feld);
    void cbFarbe_Action();

    std::shared_ptr<Maschinenklasse> mMaschine;
};

}  // namespace merix
