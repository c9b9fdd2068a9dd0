#pragma once

#include "database/Anwendungswerte.h"

namespace merix {

// The two VAT rates in percent at which positions are priced: tax class 0
// takes the full rate, class 1 the reduced one, class 2 none.
struct Steuersaetze {
    double Vollsteuersatz = 19;
    double ReduzierterSteuersatz = 7;

    // The rates of the open client.
    static Steuersaetze Aktuell() {
        return {Merixmodul::Vollsteuersatz(), Merixmodul::ReduzierterSteuersatz()};
    }
};

}  // namespace merix
