#pragma once

#include <QString>
#include <functional>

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
// through the two functions it hands over.
class Farbeneditor : public Stammdateneditor {
    Q_OBJECT

  public:
    ~Farbeneditor() override;

    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    Popupmenue* pmFarbtyp = nullptr;

  protected:
    // `frage` is asked when the window closes with unsaved changes;
    // `grundfarbe` reads the ink's base-colour code and `grundfarbeSetzen`
    // takes the code of the type chosen.
    Farbeneditor(QString frage, std::function<QString()> grundfarbe,
                 std::function<void(const QString&)> grundfarbeSetzen);

    // The ink-type popup at its place of the design, "Sonderfarbe" chosen
    // until the ink's own type is shown.
    void FarbtypAnlegen();
    // The name field the window opens in.
    virtual Textfeld& Namensfeld() const = 0;

    void Open() override;

  private:
    // A stored code is found without regard to letter case; a code that
    // names no type selects nothing and is kept until a type is chosen.
    void pmFarbtyp_Open();
    void pmFarbtyp_Change();

    std::function<QString()> mGrundfarbe;
    std::function<void(const QString&)> mGrundfarbeSetzen;
};

}  // namespace merix
