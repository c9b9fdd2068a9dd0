/*
 * Supplies the defaults of a row source and the prefix search that Suchen runs over its cells.
 */
#include "platform/gui/Zeilenquelle.h"

namespace merix {

Zeilenquelle::~Zeilenquelle() = default;

QVariant Zeilenquelle::RowTag(int) const {
    return {};
}

int Zeilenquelle::Suchen(int spalte, const QString& anfang, int ab, int zeilen) const {
    return ZeileMitAnfang(zeilen, ab, anfang,
                          [this, spalte](int zeile) { return Zelle(zeile, spalte); });
}

int ZeileMitAnfang(int zeilen, int ab, const QString& anfang,
                   const std::function<QString(int zeile)>& zelle) {
    for (int i = 0; i < zeilen; ++i) {
        // Wraps past the end: 5 rows from 3 are tried as 3, 4, 0, 1, 2. `ab` must not be negative.
        const int zeile = (ab + i) % zeilen;
        if (zelle(zeile).startsWith(anfang, Qt::CaseInsensitive)) return zeile;
    }
    return -1;
}

}  // namespace merix
