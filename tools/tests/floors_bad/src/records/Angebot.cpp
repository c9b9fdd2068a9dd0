#include "../controls/Feld.h"
#include "platform/Zahl.h"
