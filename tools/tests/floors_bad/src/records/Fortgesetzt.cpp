// clang-format off
#include \
    "records/Kunde.h"
// clang-format on
