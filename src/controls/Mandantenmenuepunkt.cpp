#include "controls/Mandantenmenuepunkt.h"

namespace merix {

namespace {
Mandantenmenuepunkt::Mandantenwechsel& Wechsel() {
    static Mandantenmenuepunkt::Mandantenwechsel wechsel;
    return wechsel;
}
}  // namespace

Mandantenmenuepunkt::Mandantenmenuepunkt() = default;

void Mandantenmenuepunkt::WechselInstallieren(Mandantenwechsel wechsel) {
    Wechsel() = std::move(wechsel);
}

bool Mandantenmenuepunkt::HatEigeneAktion() const {
    return bool(Wechsel());
}

bool Mandantenmenuepunkt::Action() {
    // A copy: the switch rebuilds the client menu, this entry included.
    const Mandantenwechsel wechsel = Wechsel();
    if (wechsel) wechsel(Tag().toLongLong());
    return false;
}

}  // namespace merix
