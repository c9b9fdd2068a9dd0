#pragma once

#include "Programmstart.h"
