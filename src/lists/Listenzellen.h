#pragma once

#include <QString>
#include <QVariant>

#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"

// The display texts of an SQL list's cells, chosen by the column's type name
// and format name (both without regard to letter case). A NULL field gives an
// empty cell of every type.
namespace merix::Listenzellen {

QString Zelltext(const DatabaseField& feld, const QString& typ, const QString& format);

// The text of a date of a "Date", "Time" or "Datetime" column under the
// format: what the column chooser shows as the sample of each format.
QString Datumstext(const Date& datum, const QString& typ, const QString& format);

// The Boolean of a Boolean column's cell, drawn as a picture for "Pict";
// no value for other columns and for NULL.
QVariant Zelltag(const DatabaseField& feld, const QString& typ);

}  // namespace merix::Listenzellen
