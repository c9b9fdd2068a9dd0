/*
 * Keeps the commands in a hash under the case-folded item name, so that "EditCopy" and "editcopy"
 * meet in one entry; binding, asking and running share that key.
 */
#include "platform/gui/Menueempfaenger.h"

namespace merix {

namespace {
QString Schluessel(const QString& itemName) {
    return itemName.toCaseFolded();
}
}  // namespace

Menueempfaenger::~Menueempfaenger() = default;

void Menueempfaenger::Binden(const QString& itemName, Befehl befehl, Verfuegbarkeit verfuegbar) {
    mBefehle.insert(Schluessel(itemName), Bindung{std::move(befehl), std::move(verfuegbar)});
}

bool Menueempfaenger::HatMenuHandler(const QString& itemName) const {
    const auto it = mBefehle.constFind(Schluessel(itemName));
    // A binding without an availability test counts as available; the test runs again at each
    // question, and MenuAction asks once more before it runs anything.
    if (it == mBefehle.cend() || !it->Ausfuehren) return false;
    return !it->Verfuegbar || it->Verfuegbar();
}

bool Menueempfaenger::MenuAction(const QString& itemName) {
    if (!HatMenuHandler(itemName)) return false;
    // A copy: the command may rebind or drop its own name while it runs.
    const Befehl befehl = mBefehle.value(Schluessel(itemName)).Ausfuehren;
    return befehl();
}

}  // namespace merix
