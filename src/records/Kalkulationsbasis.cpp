/*
 * Computes a line total from the model's own run length and unit price.
 */
#include "records/Kalkulationsbasis.h"

#include "database/Wertehilfen.h"

namespace merix {

double Kalkulationsbasis::Zeilenpreis(bool ohneMarge) {
    return Merixmodul::Zeilenbetrag(double(Auflage()), Einzelpreis(ohneMarge));
}

}  // namespace merix
