#include "platform/gui/Zeilenquelle.h"

namespace merix {

Zeilenquelle::~Zeilenquelle() = default;

QVariant Zeilenquelle::RowTag(int) const {
    return {};
}

}  // namespace merix
