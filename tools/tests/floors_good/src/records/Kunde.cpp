#include "Kunde.h"

#include <platform/Zahl.h>

#include "../platform/Zahl.h"
#include "preferences/Erzeugt.h"
