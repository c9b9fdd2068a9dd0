#pragma once

#include "records/Kunde.h"
