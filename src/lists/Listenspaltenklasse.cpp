/*
 * Splits a field-list entry into its parts and forms the field's SQL name: "Name" in table "T"
 * becomes "T.Name", while "count(*)" stays unchanged.
 */
#include "lists/Listenspaltenklasse.h"

#include <QStringList>

namespace merix {

Listenspaltenklasse::Listenspaltenklasse(const QString& eintrag) {
    const QStringList teile = eintrag.split(u'|');
    Feldname = teile.value(0);
    Tabellenname = teile.value(1);
    FeldTyp = teile.value(2);
    FeldTitel = teile.value(3);
}

QString Listenspaltenklasse::Spaltenausdruck() const {
    if (Feldname.endsWith(u')')) return Feldname;
    return Tabellenname + u'.' + Feldname;
}

}  // namespace merix
