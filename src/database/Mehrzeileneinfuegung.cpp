/*
 * Collects values in one flat list and binds them all to a single multi-row insert. Rows are only
 * counted, not checked, so exactly one value per column must be added before each ZeileFertig.
 */
#include "database/Mehrzeileneinfuegung.h"

#include <algorithm>
#include <cstring>

namespace merix::Merixmodul {

namespace {

constexpr qsizetype kWerteJeAnweisung = 999;

}  // namespace

// With 12 columns, 999 / 12 gives 83 rows and 996 bound values; the outer max keeps one row per
// statement when there are more than 999 columns.
Mehrzeileneinfuegung::Mehrzeileneinfuegung(SQLiteDatabase& datenbank, const QString& tabelle,
                                           const QStringList& spalten)
    : mDatenbank(datenbank),
      mKopf(QStringLiteral("Insert into ") + tabelle + QStringLiteral(" (") +
            spalten.join(QLatin1Char(',')) + QStringLiteral(") values ")),
      mZeile(QLatin1Char('(') +
             QStringList(spalten.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
             QLatin1Char(')')),
      mZeilenJeAnweisung(
          std::max<qsizetype>(1, kWerteJeAnweisung / std::max<qsizetype>(1, spalten.size()))) {
    mVoll = mKopf + QStringList(mZeilenJeAnweisung, mZeile).join(QLatin1Char(','));
    mWerte.reserve(size_t(spalten.size() * mZeilenJeAnweisung));
}

void Mehrzeileneinfuegung::Bytes(SqlRohwert::Art art, QByteArrayView bytes) {
    const size_t stelle = mWerte.size();
    if (mAblage.size() <= stelle) mAblage.resize(stelle + 1);
    QByteArray& ablage = mAblage[stelle];
    ablage.resize(bytes.size());
    // An empty view may carry a null pointer, which memcpy must not be given.
    if (!bytes.isEmpty()) std::memcpy(ablage.data(), bytes.data(), size_t(bytes.size()));
    mWerte.push_back({art, 0, 0, QByteArrayView(ablage.constData(), ablage.size())});
}

bool Mehrzeileneinfuegung::ZeileFertig() {
    return ++mOffen < mZeilenJeAnweisung || Abschliessen();
}

bool Mehrzeileneinfuegung::Abschliessen() {
    if (mOffen == 0) return true;
    const bool ok = mDatenbank.SQLExecuteRoh(
        mOffen == mZeilenJeAnweisung ? mVoll
                                     : mKopf + QStringList(mOffen, mZeile).join(QLatin1Char(',')),
        mWerte);
    // Cleared after a failure too, so the rows of a failed statement are dropped, not tried again.
    mWerte.clear();
    mOffen = 0;
    return ok;
}

}  // namespace merix::Merixmodul
