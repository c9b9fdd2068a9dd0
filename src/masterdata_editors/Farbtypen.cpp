/*
 * Fills the ink-type popup from one fixed table, whose order is the order of the rows.
 */
#include "masterdata_editors/Farbtypen.h"

#include "platform/gui/Popupmenue.h"

namespace merix {

namespace {

const struct {
    const char* Text;
    const char* Code;
} kFarbtypen[] = {
    {"Sonderfarbe", "S"}, {"Cyan", "C"}, {"Magenta", "M"}, {"Gelb", "Y"}, {"Schwarz", "K"}};

}  // namespace

void FarbtypenFuellen(Popupmenue& popup, const QString& code) {
    popup.DeleteAllRows();
    for (const auto& typ : kFarbtypen)
        popup.AddRow(QString::fromUtf8(typ.Text), QString::fromLatin1(typ.Code));
    for (int zeile = 0; zeile < popup.ListCount(); ++zeile) {
        // The tag is compared, not the visible text: "y" matches "Y" and selects row 3, "Gelb".
        if (popup.RowTag(zeile).toString().compare(code, Qt::CaseInsensitive) == 0) {
            popup.SetListIndex(zeile);
            return;
        }
    }
}

}  // namespace merix
