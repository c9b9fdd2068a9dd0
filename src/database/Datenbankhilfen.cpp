/*
 * Computes the next number of a column from its highest stored value and turns the error state of
 * a connection into a message box or an exception. The number queries and the read checks work on
 * the connection they are given, while LetzteRowID and DatenbankFehlerMelden look up the global
 * one through Datenbank() and do nothing more when it is null.
 */
#include "database/Datenbankhilfen.h"

#include <stdexcept>

#include "platform/Datenbank.h"
#include "platform/Dialogs.h"

namespace merix::Merixmodul {

namespace {

qint64 NaechsterWert(SQLiteDatabase& datenbank, const QString& sql, const SqlWerte& werte) {
    const auto satz = datenbank.SQLSelect(sql, werte);
    if (!satz || satz->AtEnd()) return 1;
    // max() of an empty selection is NULL, which reads as 0.
    return satz->IdxField(1).IntegerValue() + 1;
}

// Table and column names cannot be bound as parameters in SQL, so they become part of the
// statement text and go through SqlName first.
QString MaxAbfrage(const QString& tabelle, const QString& spalte) {
    return QStringLiteral("Select max(") + SqlName(spalte) + QStringLiteral(") from ") +
           SqlName(tabelle);
}

}  // namespace

qint64 MaxWertAusTabelle(SQLiteDatabase& datenbank, const QString& tabelle, const QString& spalte) {
    return NaechsterWert(datenbank, MaxAbfrage(tabelle, spalte), {});
}

// With 41 as the highest value among the matching rows the result is 42; when no row matches,
// max() yields NULL and the result is 1.
qint64 MaxWertMitBedingung(SQLiteDatabase& datenbank, const QString& tabelle, const QString& spalte,
                           const QString& bedingungsSpalte, const QVariant& wert) {
    return NaechsterWert(datenbank,
                         MaxAbfrage(tabelle, spalte) + QStringLiteral(" where ") +
                             SqlName(bedingungsSpalte) + QStringLiteral(" = ?"),
                         {wert});
}

qint64 LetzteRowID() {
    const SQLiteDatabase* datenbank = Datenbank();
    return datenbank ? datenbank->LastRowID() : 0;
}

QString FeldTextUTF8(const DatabaseField& feld) {
    return feld.StringValue();
}

void DatenbankFehlerMelden() {
    const SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank || !datenbank->Error()) return;
    Dialogs::Current().MsgBox(datenbank->Fehlermeldung());
}

void Lesefehler(const SQLiteDatabase& datenbank, const QString& was) {
    throw std::runtime_error(QStringLiteral("%1: %2: %3")
                                 .arg(was)
                                 .arg(datenbank.ErrorCode())
                                 .arg(datenbank.ErrorMessage())
                                 .toStdString());
}

void LesefehlerPruefen(const SQLiteDatabase& datenbank, const QString& was) {
    if (datenbank.Error()) Lesefehler(datenbank, was);
}

}  // namespace merix::Merixmodul
