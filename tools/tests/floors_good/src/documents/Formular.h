#pragma once

#include "platform/Zahl.h"
