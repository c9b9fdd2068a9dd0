#pragma once

#include <cmath>

// Lengths of the printed page: PDF geometry is kept in points, the user sees
// and types millimetres (1 mm = 72 / 25.4 pt).
namespace merix::Merixmodul {

// Not rounded: geometry stays exact until it is shown.
inline double MillimeterZuPunkt(double millimeter) {
    return millimeter * 72.0 / 25.4;
}

// To the nearest hundredth of a millimetre, as the geometry fields show it.
inline double PunktZuMillimeter(double punkte) {
    return std::round(punkte * 2540.0 / 72.0) / 100.0;
}

}  // namespace merix::Merixmodul
