#include "documents/gui/VariablenPalette.h"

#include <QPointer>

#include "controls/PrefsFenster.h"
#include "documents/gui/VariablenFormatierung.h"

namespace merix::Merixmodul {

namespace {

const QString kSchluessel = QStringLiteral("VariablenPalette");

QPointer<VariablenPalette>& Offen() {
    static QPointer<VariablenPalette> palette;
    return palette;
}

}  // namespace

VariablenPalette* VariablenPalette::Holen() {
    // A closed palette still exists until the event loop deletes it, but it
    // counts as gone.
    if (!Fenster::IstOffen(Offen())) Offen() = Fenster::Neu<VariablenPalette>();
    return Offen();
}

VariablenPalette::VariablenPalette() : Fenster(Rahmenart::Palette) {
    resize(300, 300);
    SetGroessenaenderbar(true);
    setMinimumSize(300, 300);
    setMaximumSize(32000, 32000);
    SetMaximierbar(false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);

    mListe = new VariablenFormatierung(this);
    mListe->SetName(QStringLiteral("VariablenFormatierung1"));
    mListe->Platzieren(0, 0, 300, 300);
    mListe->SetAnker(true, true, true, true);
}

// A local setting of the client: each workplace keeps the palette where its
// user put it.
void VariablenPalette::Event_Open() {
    Prefs::PrefRestoreWindowBounds(this, false, true, kSchluessel);
}

void VariablenPalette::Event_Close() {
    Prefs::PrefSaveWindowBounds(kSchluessel, false, true, this);
}

}  // namespace merix::Merixmodul
