/*
 * Builds the three child controls, lays them out and routes their callbacks. The user's edits go
 * from the text area straight to the host's TextChange, while changes made by the container itself
 * go through TextChangeMelden. The button's callbacks lead to Workmenu_Open and to the virtual
 * methods that a derived class fills in. Those methods use Eintrag, NameIst and Freigeben, which
 * know a command by its name string alone.
 */
#include "controls/CoCoTextbasis.h"

#include <QScrollBar>

#include "controls/Bearbeitungsstand.h"
#include "controls/caWorkmenu.h"
#include "controls/efStrukturTextArea.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {

CoCoTextbasis::CoCoTextbasis(QWidget* parent)
    : QWidget(parent),
      Steuerelement(this),
      stCaption(new Beschriftung(this)),
      efInhalt(new efStrukturTextArea(this)),
      Workmenu(new caWorkmenu(this)) {
    setFocusPolicy(Qt::NoFocus);
    resize(300, 100);

    stCaption->Platzieren(0, 0, 100, 20);
    stCaption->SetText(QStringLiteral("Beschriftung:"));
    stCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stCaption->setWordWrap(false);
    stCaption->setTextInteractionFlags(Qt::NoTextInteraction);

    // 112 + 188 = 300 wide and 100 high: the text area reaches exactly to the right and bottom
    // edges of the size set above.
    efInhalt->Platzieren(112, 0, 188, 100);
    efInhalt->SetAnker(true, true, true, true);
    efInhalt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    efInhalt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efInhalt->setTabChangesFocus(true);
    // A drop belongs to the container, which puts it where the caret is and
    // tells the host; the text area would take it silently at the pointer.
    efInhalt->setAcceptDrops(false);
    efInhalt->viewport()->setAcceptDrops(false);

    Workmenu->Platzieren(72, 32, 28, 28);

    // The field calls its editor's CheckChanged after each of these itself.
    efInhalt->TextChange = [this] {
        // Looked up at each change, so the host can set it after construction; calling an empty
        // std::function would throw.
        if (TextChange) TextChange();
    };
    Workmenu->Open = [this] { Workmenu_Open(); };
    // The Workmenu methods are pure virtual here, so these callbacks must not fire before the
    // derived object is complete.
    Workmenu->GiveMeMenuValues = [this](caWorkmenu&, Menueeintrag& menue) {
        Workmenu_GiveMeMenuValues(menue);
    };
    Workmenu->CheckMenuItems = [this](caWorkmenu&, Menueeintrag& menue) {
        Workmenu_CheckMenuItems(menue);
    };
    Workmenu->MenueSelected = [this](caWorkmenu&, Menueeintrag& gewaehlt) {
        Workmenu_MenueSelected(gewaehlt);
    };
}

CoCoTextbasis::~CoCoTextbasis() = default;

bool CoCoTextbasis::Useredits() const {
    return efInhalt->UserEdits();
}

QString CoCoTextbasis::Text() const {
    return efInhalt->Text();
}

void CoCoTextbasis::TextChangeMelden() {
    Bearbeitungsstand::Bearbeitet(this, TextChange);
}

void CoCoTextbasis::Workmenu_Open() {
    // Named with its class, the call skips a derived override of Event_Open, whose opening steps
    // would otherwise run for the button as well.
    Steuerelement::Event_Open();
}

Menueeintrag* CoCoTextbasis::Eintrag(Menueeintrag& menue, const char* name, const QString& text) {
    auto* eintrag = new Menueeintrag(QString::fromLatin1(name), text);
    menue.Append(eintrag);
    return eintrag;
}

bool CoCoTextbasis::NameIst(const Menueeintrag& eintrag, const char* name) {
    return eintrag.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void CoCoTextbasis::Freigeben(Menueeintrag& menue, const char* name, bool frei) {
    if (Menueeintrag* eintrag = menue.Child(QString::fromLatin1(name))) eintrag->SetEnabled(frei);
}

}  // namespace merix
