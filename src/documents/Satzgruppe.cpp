/*
 * Holds the out-of-line virtual destructor of the otherwise abstract interface.
 */
#include "documents/Satzgruppe.h"

namespace merix {

Satzgruppe::~Satzgruppe() = default;

}  // namespace merix
