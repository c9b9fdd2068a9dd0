#pragma once

#include <QtGlobal>

#include "records/Steuersaetze.h"

namespace merix {

// What a position's price calculation gives: the unit amounts (never
// rounded) and the totals (rounded to cents), each with and without the
// discount, at the VAT rate of the position's tax class, and the purchase
// total. All are 0 until the position is first priced.
struct Positionsbetraege {
    // VAT rate in percent of the tax class.
    double Steuersatz = 0;
    double EinzelpreisNettoRabattiert = 0;
    double EinzelSteuer = 0;
    double EinzelsteuerRabattiert = 0;
    double Einzelbrutto = 0;
    double EinzelBruttoRabattiert = 0;
    double GesamtpreisNetto = 0;
    double GesamtpreisNettoRabattiert = 0;
    double GesamtSteuer = 0;
    double GesamtsteuerRabattiert = 0;
    double GesamtpreisBrutto = 0;
    double GesamtpreisBruttoRabattiert = 0;
    double GesamtEK = 0;
};

// The stored values a position is priced from, so that code holding only a
// row or an element (the sales report on its own thread) prices it exactly as
// the position does.
struct Preiseingaben {
    double Menge = 0;
    double Einzelpreis = 0;
    double Rabatt = 0;
    double Einkaufspreis = 0;
    quint8 Steuerklasse = 0;
    bool Berechnen = true;
    // The rate kept for a tax class of no known rate.
    double BisherigerSteuersatz = 0;
};

namespace Merixmodul {

// The position's amounts at the given rates. Reads nothing from the database.
Positionsbetraege PositionsbetraegeBerechnen(const Preiseingaben& eingaben,
                                             const Steuersaetze& saetze);

}  // namespace Merixmodul

}  // namespace merix
