#pragma once

#include "Geschaeftsausstattung.h"
#include "records/Angebotsklasse.h"

namespace merix::bench {

// Stores a new offer of three groups with 7, 7 and 6 printed positions in the
// client database and gives its key; 0 when it could not be saved.
inline quint64 ZwanzigPostenAnlegen() {
    Angebotsklasse neu(nullptr, quint64(0));
    neu.SetTitel(QStringLiteral("Geschäftsausstattung"));
    neu.SetNummer(QStringLiteral("A2024-0815"));
    GeschaeftsausstattungFuellen(*neu.Positionen);
    return neu.SaveToDatabase() ? neu.IDNr : 0;
}

}  // namespace merix::bench
