/*
 * Holds its items twice: as widgets in the toolbar, which owns them, and in mKnoepfe, in order of
 * appending, for lookup. Each item's click comes to Geklickt, which raises one of two events
 * according to the item's kind.
 */
#include "platform/gui/Werkzeugleiste.h"

#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {

Werkzeugleiste::Werkzeugleiste(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
}

Werkzeugknopf* Werkzeugleiste::Append(Werkzeugknopf* item) {
    addWidget(item);
    mKnoepfe.push_back(item);
    connect(item, &QToolButton::clicked, this, [this, item] { Geklickt(item); });
    return item;
}

void Werkzeugleiste::AppendSeparator() {
    // Not entered in mKnoepfe, so it shifts no position; an appended item of kind Trenner does
    // count.
    addSeparator();
}

Werkzeugknopf* Werkzeugleiste::Item(int position) const {
    return position >= 0 && position < Count() ? mKnoepfe[std::size_t(position)] : nullptr;
}

Werkzeugknopf* Werkzeugleiste::Item(const QString& name) const {
    // Of several items with the same name the first appended is found.
    for (Werkzeugknopf* knopf : mKnoepfe)
        if (knopf->Name().compare(name, Qt::CaseInsensitive) == 0) return knopf;
    return nullptr;
}

void Werkzeugleiste::Geklickt(Werkzeugknopf* item) {
    // click() called from code emits the signal even for items that let the mouse through.
    if (item->Stil() == Werkzeugknopf::Art::Trenner || item->Stil() == Werkzeugknopf::Art::Freiraum)
        return;
    // A toggle has already changed when clicked arrives, so Pushed() gives the handler the new
    // state.
    if (item->Stil() != Werkzeugknopf::Art::Ausklappmenue) {
        Event_Action(*item);
        return;
    }
    if (Menueeintrag* gewaehlt =
            Kontextmenue::Zeigen(item->Menu(), item->mapToGlobal(item->rect().bottomLeft())))
        Event_DropDownMenuAction(*item, *gewaehlt);
}

void Werkzeugleiste::Event_Action(Werkzeugknopf& item) {
    if (Action) Action(item);
}

void Werkzeugleiste::Event_DropDownMenuAction(Werkzeugknopf& item, Menueeintrag& gewaehlt) {
    if (DropDownMenuAction) DropDownMenuAction(item, gewaehlt);
}

}  // namespace merix
