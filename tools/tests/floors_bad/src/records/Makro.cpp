// Includes a header through a macro, so the include line itself shows no path.
#define KOPF "controls/Feld.h"
#include KOPF
