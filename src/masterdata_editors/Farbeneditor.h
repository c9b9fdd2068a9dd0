#pragma once

#include <QString>

#include "masterdata_editors/Stammdateneditor.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Popupmenue;
class Textfeld;

// What the editors of the offset inks and of the digital-press inks share:
// the labels, the ink-type popup bound to the ink's base colour, and the
// opening in the name field with its text selected, so that typing replaces
// a new ink's "NEU". They differ in the ink record, which each reaches
// through the functions below.
class Farbeneditor : public Stammdateneditor {
    Q_OBJECT

  public:
    ~Farbeneditor() override;

    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    Popupmenue* pmFarbtyp = nullptr;

  signals:
    // After each save that went through.
    void Gespeichert();

  protected:
    // `frage` is asked when the window closes with unsaved changes.
    explicit Farbeneditor(QString frage);

    // The ink-type popup at its place of the design, "Sonderfarbe" chosen
    // until the ink's own type is shown.
    void FarbtypAnlegen();
    // The name field the window opens in.
    virtual Textfeld& Namensfeld() const = 0;
    // The ink's base-colour code, and the code of the type chosen.
    virtual QString Grundfarbe() const = 0;
    virtual void GrundfarbeSetzen(const QString& code) = 0;

    void Open() override;
    void DataSaved() override { emit Gespeichert(); }

  private:
    // A stored code is found without regard to letter case; a code that
    // names no type selects nothing and is kept until a type is chosen.
    void pmFarbtyp_Open();
    void pmFarbtyp_Change();
};

}  // namespace merix
