/*
 * Builds the page from two frames of three text fields each, two number fields and a button that
 * brings up the variable palette. The constructor creates the controls and hands over their
 * preference keys; afterwards the work is in lending the palette. The button's handler makes the
 * palette a child of the settings window, and PaletteZurueckgeben undoes that, both through
 * mPalette and mPaletteneltern. It has to run before the window is destroyed, because Qt deletes a
 * widget's children with it.
 */
#include "app/KopfFussseite.h"

#include "app/Einstellungsbausteine.h"
#include "controls/PrefDoubleEF.h"
#include "controls/PrefIntegerEF.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Textfeld.h"

namespace merix {

KopfFussseite::KopfFussseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen,
                             Fenster& fenster)
    : mFenster(fenster) {
    GroupBox1 = new Gruppenrahmen(seite);
    GroupBox1->SetName(QStringLiteral("GroupBox1"));
    GroupBox1->Platzieren(165, 8, 360, 112);
    GroupBox1->SetCaption(QStringLiteral("Kopf"));
    GroupBox2 = new Gruppenrahmen(seite);
    GroupBox2->SetName(QStringLiteral("GroupBox2"));
    GroupBox2->Platzieren(165, 126, 360, 112);
    GroupBox2->SetCaption(QString::fromUtf8("Fuß"));

    // The tops count from the page, although the fields are children of the frames: 148 lies 22
    // below GroupBox2 at 126, just as 30 lies 22 below GroupBox1 at 8.
    const struct {
        Textfeld** feld;
        const char* name;
        const char* schluessel;
        Gruppenrahmen* gruppe;
        const char* beschriftung;
        int top;
    } zeilen[] = {
        {&tfListenkopfLinks, "tfListenkopfLinks", "kufheadlinks", GroupBox1, "Links:", 30},
        {&tfListenkopfMitte, "tfListenkopfMitte", "kufheadmitte", GroupBox1, "Mitte:", 58},
        {&tfListenkopfRechts, "tfListenkopfRechts", "kufheadrechts", GroupBox1, "Rechts:", 86},
        {&tfListenFussLinks, "tfListenFussLinks", "kufbottomlinks", GroupBox2, "Links:", 148},
        {&tfListenFussMitte, "tfListenFussMitte", "kufbottommitte", GroupBox2, "Mitte:", 176},
        {&tfListenFussRechts, "tfListenFussRechts", "kufbottomrechts", GroupBox2, "Rechts:", 204},
    };
    // The rows take the label indexes 11 to 16, the two number fields 17 and 18. A row put in
    // between shifts the indexes after it.
    int beschriftung = 11;
    for (const auto& zeile : zeilen) {
        Einstellungsbeschriftung(beschriftungen, zeile.gruppe, beschriftung++,
                                 QString::fromLatin1(zeile.beschriftung), 175, zeile.top, 60);
        auto* feld = new Textfeld(zeile.gruppe);
        feld->SetName(QString::fromLatin1(zeile.name));
        feld->Platzieren(240, zeile.top, 275, 22);
        // Variables are dragged in from the palette as their placeholders.
        feld->AcceptTextDrop();
        Texteinstellung(*feld, zeile.schluessel);
        *zeile.feld = feld;
    }

    Einstellungsbeschriftung(beschriftungen, seite, beschriftung++, QStringLiteral("Schriftgrad:"),
                             175, 250, 90);
    piefKopfFussSchriftgrad = Zahleneinstellung<PrefIntegerEF>(seite, "piefKopfFussSchriftgrad",
                                                               "KFSchriftgrad", 9, "###0");
    piefKopfFussSchriftgrad->Platzieren(270, 250, 60, 22);
    Einstellungsbeschriftung(beschriftungen, seite, beschriftung++,
                             QString::fromUtf8("Linienstärke:"), 175, 280, 90);
    pdefKUFLinie =
        Zahleneinstellung<PrefDoubleEF>(seite, "pdefKUFLinie", "kufLinienstaerke", 0, "###.##");
    pdefKUFLinie->Platzieren(270, 280, 60, 22);

    bbVariablenKUF = new Bevelknopf(seite);
    bbVariablenKUF->SetName(QStringLiteral("bbVariablenKUF"));
    bbVariablenKUF->Platzieren(501, 246, 24, 24);
    bbVariablenKUF->SetIcon(QStringLiteral("16-tag-hot.bmp"));
    bbVariablenKUF->Action = [this] { bbVariablenKUF_Action(); };
}

void KopfFussseite::bbVariablenKUF_Action() {
    Fenster* palette =
        Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kVariablenPalette));
    if (!palette) return;
    // A modal window blocks every window but its own children: lent to the
    // window, the palette takes the drags of its variables into the fields.
    // It goes back to its own parent when the settings close.
    if (palette->parentWidget() != &mFenster) {
        // Noted on the first press alone. A second press while the palette is lent would otherwise
        // record the settings window as the parent to go back to.
        mPalette = palette;
        mPaletteneltern = palette->parentWidget();
        // Without the flags, setParent would turn the palette into an embedded part of the window.
        // It also hides the widget, hence the Show afterwards.
        palette->setParent(&mFenster, palette->windowFlags());
    }
    palette->Show();
}

void KopfFussseite::PaletteZurueckgeben() {
    // The QPointer is null if the palette has been deleted meanwhile, and a palette that has
    // another parent by now is left alone. A second call therefore does nothing.
    if (mPalette && mPalette->parentWidget() == &mFenster) {
        // If the former parent is gone or there was none, the pointer is null and the palette
        // becomes a window without a parent.
        mPalette->setParent(mPaletteneltern, mPalette->windowFlags());
        mPalette->Show();
    }
}

}  // namespace merix
