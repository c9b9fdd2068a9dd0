#pragma once

#include "masterdata_editors/Stamm.h"
