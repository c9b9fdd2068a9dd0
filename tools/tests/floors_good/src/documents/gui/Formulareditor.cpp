#include "Formulareditor.h"

#include "../Formular.h"
