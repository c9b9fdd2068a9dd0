#include "masterdata_editors/Farbeneditor.h"

#include <utility>

#include "masterdata_editors/Farbtypen.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textfeld.h"

namespace merix {

Farbeneditor::Farbeneditor(QString frage) : Stammdateneditor(std::move(frage)) {}

Farbeneditor::~Farbeneditor() = default;

void Farbeneditor::FarbtypAnlegen() {
    pmFarbtyp = new Popupmenue(this);
    pmFarbtyp->SetName(QStringLiteral("pmFarbtyp"));
    Platzieren(*pmFarbtyp, 191, 130, 176, 20);
    FarbtypenFuellen(*pmFarbtyp, QStringLiteral("S"));
    pmFarbtyp->Open = [this] { pmFarbtyp_Open(); };
    pmFarbtyp->Change = [this] { pmFarbtyp_Change(); };
}

void Farbeneditor::Open() {
    // The kind comes first in the tab order, but what the user types first is
    // the ink's name, and it replaces the name shown.
    Textfeld& name = Namensfeld();
    name.setFocus(Qt::OtherFocusReason);
    name.SetSelStart(0);
    name.SetSelLength(int(name.Text().size()));
}

void Farbeneditor::pmFarbtyp_Open() {
    FarbtypenFuellen(*pmFarbtyp, Grundfarbe());
}

void Farbeneditor::pmFarbtyp_Change() {
    const int zeile = pmFarbtyp->ListIndex();
    if (zeile >= 0) GrundfarbeSetzen(pmFarbtyp->RowTag(zeile).toString());
}

}  // namespace merix
