#include "Testfenster.h"
