/*
 * Keeps the one installed client menu in a function-local static, empty until Install.
 */
#include "preferences/Mandantenmenue.h"

namespace merix {

namespace {
std::shared_ptr<Mandantenmenue>& Installiert() {
    static std::shared_ptr<Mandantenmenue> menu;
    return menu;
}
}  // namespace

Mandantenmenue::~Mandantenmenue() = default;

Mandantenmenue* Mandantenmenue::Current() {
    return Installiert().get();
}

void Mandantenmenue::Install(std::shared_ptr<Mandantenmenue> menu) {
    // Drops the share in the previous menu; nullptr uninstalls.
    Installiert() = std::move(menu);
}

}  // namespace merix
