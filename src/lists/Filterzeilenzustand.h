#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "lists/Listenspaltenklasse.h"
#include "platform/Xml.h"

namespace merix {

// What a filter row filters by and what its value controls hold, without the
// controls: the row reads it from its controls, the stored-filter editor and
// the tests fill it directly, and the condition is computed from it alone.
// Operator positions count from 0; -1 means that no entry is chosen.
struct Filterzeilenzustand {
    // 0 no filter, 1 a condition on Filterfeld, 2 the stored combined filter
    // in Filterbeschreibung; any other value counts as 0.
    qint64 Filterungstyp = 0;
    std::optional<Listenspaltenklasse> Filterfeld;
    XmlDocument Filterbeschreibung = XmlDocument::Null();

    int ZahlOperator = 0;
    int StringOperator = 0;
    int DatumsOperator = 0;
    int BooleanOperator = 0;
    int EnumOperator = 0;
    QString Zahlenwert;
    QString Stringkonstante;
    bool Nicht = false;
    QString Tag;
    QString Monat;
    QString Jahr;
    // The text of the chosen entry of the value list; empty when none is.
    QString Enumwert;
};

}  // namespace merix
