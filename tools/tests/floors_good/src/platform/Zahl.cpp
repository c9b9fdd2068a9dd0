/*
 * Defines a function without input or state that returns 1 on each call.
 */
#include "Zahl.h"

#include <QString>
#include <pugixml.hpp>

int Zahl() {
    return 1;
}
