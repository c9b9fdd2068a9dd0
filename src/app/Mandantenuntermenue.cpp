/*
 * Passes the calls of the client menu interface straight on to one submenu entry; the client
 * entries are that entry's children, and no list or count is kept here beside them.
 */
#include "app/Mandantenuntermenue.h"

#include "controls/Mandantenmenuepunkt.h"

namespace merix {

Mandantenuntermenue::Mandantenuntermenue(Menueeintrag* untermenue) : mUntermenue(untermenue) {}

int Mandantenuntermenue::EntryCount() const {
    return mUntermenue->Count();
}

void Mandantenuntermenue::RemoveEntry(int position) {
    mUntermenue->Remove(position);
}

void Mandantenuntermenue::AppendEntry() {
    mUntermenue->Append(new Mandantenmenuepunkt);
}

void Mandantenuntermenue::SetEntry(int position, const QString& text, qint64 tag, bool checked) {
    Menueeintrag* eintrag = mUntermenue->Item(position);
    // A position that yields no item is passed over silently.
    if (!eintrag) return;
    eintrag->SetText(text);
    eintrag->SetTag(tag);
    eintrag->SetChecked(checked);
}

void Mandantenuntermenue::SetVisible(bool visible) {
    mUntermenue->SetVisible(visible);
}

}  // namespace merix
