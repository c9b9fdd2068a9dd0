#pragma once

#include <QString>

namespace merix {

// One field an SQL list can show or filter, made from a field-list entry
// "name|table|type|caption". Missing parts are empty; nothing is trimmed or
// checked, and text from a fourth "|" on is dropped.
class Listenspaltenklasse {
  public:
    Listenspaltenklasse() = default;
    explicit Listenspaltenklasse(const QString& eintrag);

    QString Feldname;
    QString FeldTitel;
    QString FeldTyp;
    QString Tabellenname;

    // How the list's statements name the field: a name ending with ")" is an
    // SQL expression of its own, any other is qualified by its table.
    QString Spaltenausdruck() const;
};

}  // namespace merix
