#pragma once

#include <QString>

#include "lists/Listenspaltenklasse.h"
#include "platform/Dictionary.h"

namespace merix {

// What a filter row needs of the list whose rows it narrows: the list's
// fields by name, the fields it offers as direct filters (name to menu
// text), and its key, under which its stored combined filters are kept. The
// list implements it; a row placed inside a widget that implements it takes
// that widget as its list, and any other host hands it to the row. The list
// reloads its rows in the row's Filterchange.
class Filterzeilenwirt {
  public:
    virtual ~Filterzeilenwirt() = default;
    virtual const Dictionary<Listenspaltenklasse>& Felderdict() const = 0;
    virtual const Dictionary<QString>& Filterdict() const = 0;
    virtual QString Prefskennung() const = 0;
};

}  // namespace merix
