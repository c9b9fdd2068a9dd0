#include <controls/Feld.h>
