#pragma once

#include "../controls/Feld.h"
