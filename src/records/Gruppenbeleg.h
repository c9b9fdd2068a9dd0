#pragma once

#include <QString>
#include <QtGlobal>

#include "records/DatabaseObjectInterface.h"

namespace merix {

// The document that owns a list of position groups: an offer or a current
// order. The list marks it changed through the record interface, and its
// groups are stored under the offer's id or the order's number.
class Gruppenbeleg : public DatabaseObjectInterface {
  public:
    // The offer's id; 0 for an order.
    virtual quint64 AngebotsID() const = 0;
    // The order's number; empty for an offer.
    virtual QString Auftragsnummer() const = 0;

  protected:
    Gruppenbeleg() = default;
    Gruppenbeleg(const Gruppenbeleg&) = default;
    Gruppenbeleg& operator=(const Gruppenbeleg&) = default;
};

}  // namespace merix
