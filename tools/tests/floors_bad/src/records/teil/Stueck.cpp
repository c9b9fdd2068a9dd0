#include "records/Kunde.h"
