#include "platform/gui/Zeilenquelle.h"

namespace merix {

Zeilenquelle::~Zeilenquelle() = default;

QVariant Zeilenquelle::RowTag(int) const {
    return {};
}

int Zeilenquelle::Suchen(int spalte, const QString& anfang, int ab, int zeilen) const {
    for (int i = 0; i < zeilen; ++i) {
        const int zeile = (ab + i) % zeilen;
        if (Zelle(zeile, spalte).startsWith(anfang, Qt::CaseInsensitive)) return zeile;
    }
    return -1;
}

}  // namespace merix
