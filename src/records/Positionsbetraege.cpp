#include "records/Positionsbetraege.h"

#include "database/Wertehilfen.h"
#include "platform/Dezimalwert.h"

namespace merix::Merixmodul {

namespace {

// The unit amounts and totals of one line at one unit price, net, VAT and
// gross, in exact decimals from the figures as typed. Net and gross are each
// the quantity times their unit price, rounded to the cent from the exact
// product, so that both printed lines multiply out; the VAT total is their
// difference, so that net plus VAT is gross on every line and in every sum.
// (Gross as rounded net plus rounded VAT need not be the quantity times any
// printable gross unit price: 3.266,2 × 176,9173 € is 577.847,29 €, where
// 485.585,95 € plus 92.261,33 € give 577.847,28 €.) The VAT total therefore
// differs from the quantity times the unit VAT, rounded, by at most a cent.
struct Zeilenbetraege {
    double EinzelNetto, EinzelSteuer, EinzelBrutto, Netto, Steuer, Brutto;
};

Zeilenbetraege Zeile(const Dezimalwert& einzelNetto, const Dezimalwert& menge,
                     const Dezimalwert& satz) {
    const Dezimalwert einzelSteuer = (einzelNetto * satz).Verschoben(-2);
    const Dezimalwert einzelBrutto = einzelNetto + einzelSteuer;
    const Dezimalwert netto = (menge * einzelNetto).Gerundet(2);
    const Dezimalwert brutto = (menge * einzelBrutto).Gerundet(2);
    return {einzelNetto.Zahl(), einzelSteuer.Zahl(),     einzelBrutto.Zahl(),
            netto.Zahl(),       (brutto - netto).Zahl(), brutto.Zahl()};
}

void DezimalBerechnen(Positionsbetraege& b, const Dezimalwert& preis, const Dezimalwert& rabatt,
                      const Dezimalwert& menge, const Dezimalwert& satz) {
    const Zeilenbetraege voll = Zeile(preis, menge, satz);
    const Zeilenbetraege rabattiert = Zeile(preis - (preis * rabatt).Verschoben(-2), menge, satz);
    b.EinzelpreisNettoRabattiert = rabattiert.EinzelNetto;
    b.EinzelSteuer = voll.EinzelSteuer;
    b.EinzelsteuerRabattiert = rabattiert.EinzelSteuer;
    b.Einzelbrutto = voll.EinzelBrutto;
    b.EinzelBruttoRabattiert = rabattiert.EinzelBrutto;
    b.GesamtpreisNetto = voll.Netto;
    b.GesamtpreisNettoRabattiert = rabattiert.Netto;
    b.GesamtSteuer = voll.Steuer;
    b.GesamtsteuerRabattiert = rabattiert.Steuer;
    b.GesamtpreisBrutto = voll.Brutto;
    b.GesamtpreisBruttoRabattiert = rabattiert.Brutto;
}

// A figure that is not finite has no decimals: such a line is priced in
// binary, and its amounts are as unusable as the figure.
void BinaerBerechnen(Positionsbetraege& b, const Preiseingaben& eingaben) {
    const double p = eingaben.Einzelpreis;
    const double m = eingaben.Menge;
    const double s = b.Steuersatz;
    b.EinzelpreisNettoRabattiert = p - (p * eingaben.Rabatt) / 100;
    b.EinzelSteuer = (p * s) / 100;
    b.EinzelsteuerRabattiert = (b.EinzelpreisNettoRabattiert * s) / 100;
    b.Einzelbrutto = p + b.EinzelSteuer;
    b.EinzelBruttoRabattiert = b.EinzelpreisNettoRabattiert + b.EinzelsteuerRabattiert;
    b.GesamtpreisNetto = AufCentRunden(m * p);
    b.GesamtpreisNettoRabattiert = AufCentRunden(m * b.EinzelpreisNettoRabattiert);
    b.GesamtSteuer = AufCentRunden(m * b.EinzelSteuer);
    b.GesamtsteuerRabattiert = AufCentRunden(m * b.EinzelsteuerRabattiert);
    b.GesamtpreisBrutto = b.GesamtpreisNetto + b.GesamtSteuer;
    b.GesamtpreisBruttoRabattiert = b.GesamtpreisNettoRabattiert + b.GesamtsteuerRabattiert;
}

}  // namespace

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
    if (eingaben.Berechnen) {
        const auto p = Dezimalwert::AusZahl(eingaben.Einzelpreis);
        const auto r = Dezimalwert::AusZahl(eingaben.Rabatt);
        const auto m = Dezimalwert::AusZahl(eingaben.Menge);
        const auto s = Dezimalwert::AusZahl(b.Steuersatz);
        if (p && r && m && s)
            DezimalBerechnen(b, *p, *r, *m, *s);
        else
            BinaerBerechnen(b, eingaben);
    }
    b.GesamtEK = Zeilenbetrag(eingaben.Menge, eingaben.Einkaufspreis);
    return b;
}

}  // namespace merix::Merixmodul
