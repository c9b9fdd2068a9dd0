#include "records/Positionsbetraege.h"

#include "database/Wertehilfen.h"

namespace merix::Merixmodul {

Positionsbetraege PositionsbetraegeBerechnen(const Preiseingaben& eingaben,
                                             const Steuersaetze& saetze) {
    Positionsbetraege b;
    b.Steuersatz = eingaben.BisherigerSteuersatz;
    switch (eingaben.Steuerklasse) {
        case 0:
            b.Steuersatz = saetze.Vollsteuersatz;
            break;
        case 1:
            b.Steuersatz = saetze.ReduzierterSteuersatz;
            break;
        case 2:
            b.Steuersatz = 0;
            break;
        default:
            break;
    }
    const double m = eingaben.Menge;
    if (eingaben.Berechnen) {
        const double p = eingaben.Einzelpreis;
        const double s = b.Steuersatz;
        b.EinzelpreisNettoRabattiert = p - (p * eingaben.Rabatt) / 100;
        b.EinzelSteuer = (p * s) / 100;
        b.EinzelsteuerRabattiert = (b.EinzelpreisNettoRabattiert * s) / 100;
        b.Einzelbrutto = p + b.EinzelSteuer;
        b.EinzelBruttoRabattiert = b.EinzelpreisNettoRabattiert + b.EinzelsteuerRabattiert;
        // The tax is taken per unit and multiplied out, not from the net
        // total; gross is the rounded net plus the rounded tax.
        b.GesamtpreisNetto = AufCentRunden(m * p);
        b.GesamtpreisNettoRabattiert = AufCentRunden(m * b.EinzelpreisNettoRabattiert);
        b.GesamtSteuer = AufCentRunden(m * b.EinzelSteuer);
        b.GesamtsteuerRabattiert = AufCentRunden(m * b.EinzelsteuerRabattiert);
        b.GesamtpreisBrutto = b.GesamtpreisNetto + b.GesamtSteuer;
        b.GesamtpreisBruttoRabattiert = b.GesamtpreisNettoRabattiert + b.GesamtsteuerRabattiert;
    }
    b.GesamtEK = AufCentRunden(eingaben.Einkaufspreis * m);
    return b;
}

}  // namespace merix::Merixmodul
