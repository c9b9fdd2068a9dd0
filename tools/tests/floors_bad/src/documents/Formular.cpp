#include "gui/Formulareditor.h"
