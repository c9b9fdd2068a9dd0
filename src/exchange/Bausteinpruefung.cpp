/*
 * Watches the names and values of a table's rows as they are read and produces a message at the
 * end of a row in which a value was larger than the program accepts.
 */
#include "exchange/Bausteinpruefung.h"

#include <algorithm>
#include <utility>

#include "documents/Bausteine.h"

namespace merix {

Bausteinpruefung::Bausteinpruefung(const QString& tabelle)
    : mAktiv(tabelle.compare(QLatin1String("Bausteine"), Qt::CaseInsensitive) == 0) {}

void Bausteinpruefung::SpalteMerken(QByteArrayView name) {
    mKennungFolgt = name.compare("BauKennung", Qt::CaseInsensitive) == 0;
}

void Bausteinpruefung::WertPruefen(QByteArrayView wert) {
    // A key named twice is stored from its first value.
    if (mKennungFolgt && !mKennung)
        mKennung = wert.first(std::min<qsizetype>(wert.size(), 64)).toByteArray();
    mKennungFolgt = false;
    mZuGross = mZuGross || wert.size() > Merixmodul::kGroessterBaustein;
}

std::optional<QString> Bausteinpruefung::Zeile() {
    if (!mAktiv) return std::nullopt;
    // Key and size flag are both reset here for the next row, so this must be called after each
    // row, even one that fits.
    const QString kennung = QString::fromUtf8(std::exchange(mKennung, std::nullopt).value_or(""));
    if (!std::exchange(mZuGross, false)) return std::nullopt;
    return Merixmodul::ZuGrosserBaustein(
        QStringLiteral("Der Eintrag „%1“ der Tabelle „Bausteine“").arg(kennung));
}

}  // namespace merix
