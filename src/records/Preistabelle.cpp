/*
 * Parses a price text into rows, finds the price for a quantity and joins the rows to text again.
 * Parsing and lookup take the bounds as they stand; only Validieren chains them, so it belongs
 * after an edit.
 */
#include "records/Preistabelle.h"

#include <algorithm>
#include <limits>

namespace merix {

Preistabelle::Preistabelle(const QString& text) {
    for (const QStringView zeile : QStringView(text).tokenize(u'\r', Qt::SkipEmptyParts))
        Preise.emplace_back(zeile);
    if (Preise.empty()) Preise.emplace_back();
}

QString Preistabelle::ToString() const {
    QString text;
    for (const Preiszeile& zeile : Preise) {
        if (!text.isEmpty()) text += u'\r';
        text += zeile.ToString();
    }
    return text;
}

double Preistabelle::Preis(qint64 menge) const {
    if (Preise.empty()) return 0;
    double preis = 0;
    if (menge <= Preise.front().Bis) {
        preis = Preise.front().Preis;
    } else {
        // The last row is left out, since its open Bis of 0 would match no positive quantity.
        for (std::size_t i = 1; i + 1 < Preise.size(); ++i) {
            if (Preise[i].von <= menge && Preise[i].Bis >= menge) {
                preis = Preise[i].Preis;
                break;
            }
        }
    }
    if (preis == 0) preis = Preise.back().Preis;
    return preis;
}

void Preistabelle::Validieren() {
    if (Preise.empty()) Preise.emplace_back();
    for (std::size_t i = 0; i + 1 < Preise.size(); ++i) {
        // Front to back, as each von comes from the row before: 1 to 10, then 5 to 8 becomes 11 to
        // 11, and the next row begins at 12.
        Preise[i].Bis = std::max(Preise[i].Bis, Preise[i].von);
        // A bound read from a text beyond the range stays at its end rather
        // than wrapping round to the smallest quantity.
        const qint64 bis = Preise[i].Bis;
        Preise[i + 1].von = bis < std::numeric_limits<qint64>::max() ? bis + 1 : bis;
    }
    Preise.back().Bis = 0;
}

}  // namespace merix
