/*
 * Reads or writes a single row by its key. Table and column names go through SqlName into the
 * statement text, while values are bound. Writing counts the rows under the key first and then
 * either inserts or updates, so both statements belong in one transaction of the caller if the
 * answer is to stay true.
 */
#include "database/Zeilenzugriff.h"

#include <QStringList>
#include <limits>
#include <stdexcept>

#include "platform/Datenbank.h"

namespace merix::Merixmodul {

std::unique_ptr<RecordSet> ZeileNachSchluessel(SQLiteDatabase& datenbank, const QString& tabelle,
                                               const QString& schluesselspalte,
                                               quint64 schluessel) {
    // Past this limit the cast below would give a negative key, which could match a different row.
    if (schluessel > quint64(std::numeric_limits<qint64>::max())) return nullptr;
    auto zeile = datenbank.SQLSelect(QStringLiteral("Select * from ") + SqlName(tabelle) +
                                         QStringLiteral(" where ") + SqlName(schluesselspalte) +
                                         QStringLiteral("=?"),
                                     {qint64(schluessel)});
    // Lesefehler raises, so the lines below are reached only with a record set.
    if (!zeile) Lesefehler(datenbank, tabelle + QStringLiteral(" %1").arg(schluessel));
    if (zeile->AtEnd()) return nullptr;
    return zeile;
}

bool ZeileSchreiben(SQLiteDatabase& datenbank, const QString& tabelle,
                    const QString& schluesselspalte, qint64 schluessel,
                    const DatabaseRecord& spalten) {
    const QString bedingung =
        QStringLiteral(" where ") + SqlName(schluesselspalte) + QStringLiteral("=?");
    const QVariant anzahl = datenbank.SelectValue(
        QStringLiteral("Select count(*) from ") + SqlName(tabelle) + bedingung, {schluessel});
    // A failed count also reads as 0 and would lead to an insert, so the error is tested first.
    if (datenbank.Error()) return false;
    if (anzahl.toLongLong() == 0) {
        DatabaseRecord zeile = spalten;
        zeile.IntegerColumn(schluesselspalte, schluessel);
        return datenbank.InsertRecord(tabelle, zeile);
    }
    QStringList zuweisungen;
    SqlWerte werte;
    for (const auto& [name, wert] : spalten.Columns()) {
        zuweisungen << SqlName(name) + QStringLiteral("=?");
        werte << wert;
    }
    // The key is bound last because its placeholder ends the statement: "set a=?,b=? where k=?"
    // takes a, b, then the key.
    werte << schluessel;
    return datenbank.SQLExecute(QStringLiteral("Update ") + SqlName(tabelle) +
                                    QStringLiteral(" set ") + zuweisungen.join(QLatin1Char(',')) +
                                    bedingung,
                                werte);
}

}  // namespace merix::Merixmodul
