#pragma once

#include <QtGlobal>
#include <cmath>
#include <limits>

namespace merix::Prefs {

// A number cut toward zero to a whole number of type T; values beyond T's
// range stay at its ends, and what is no number gives 0.
template <typename T>
T Abgeschnitten(double zahl) {
    zahl = std::trunc(zahl);
    if (std::isnan(zahl)) return 0;
    if (zahl >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (zahl <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(zahl);
}

}  // namespace merix::Prefs
