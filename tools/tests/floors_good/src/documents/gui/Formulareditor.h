#pragma once

#include <QtWidgets/QPushButton>

#include "controls/Feld.h"
