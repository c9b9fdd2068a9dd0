/*
 * Edits the font, size, line spacing, colour and alignment of one shared text chunk. The handlers
 * for edits follow the same path: they write their control's value into the chunk and call
 * AllesZeigen, which fills the controls from the chunk again, so a value that the chunk derives
 * from another is shown as well. The two number fields are read when they lose the focus, the
 * other controls when they are used. Without a chunk these handlers change nothing.
 */
#include "controls/ccTextbasisformate.h"

#include "controls/ColSelectRect.h"
#include "controls/Datumseingabe.h"
#include "controls/Schriftenmenue.h"
#include "documents/PDFTextChunk.h"
#include "documents/PDFfontModul.h"
#include "platform/PdfSchriftverzeichnis.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Textfeld.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void TextformatbilderLaden() {
    // Q_INIT_RESOURCE has to be used outside any namespace, hence a global function.
    Q_INIT_RESOURCE(Textformatbilder);
}

namespace merix {

namespace {

// The position is the value stored in Alignment: 0 left, 1 centred, 2 right, 3 justified.
const char* const kAusrichtungsbilder[] = {"text_align_left.bmp", "text_align_center.bmp",
                                           "text_align_right.bmp", "text_align_justify.bmp"};

QFont Kleinschrift(QFont schrift) {
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    return schrift;
}

// Takes top before left, the other way round from Platzieren.
Beschriftung* Bezeichner(QWidget* eltern, int top, int left, const QString& text) {
    auto* b = new Beschriftung(eltern);
    b->Platzieren(left, top, 50, 20);
    b->SetText(text);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->setFont(Kleinschrift(b->font()));
    return b;
}

Textfeld* Zahlfeld(QWidget* eltern, int top) {
    auto* feld = new Textfeld(eltern);
    feld->Platzieren(56, top, 50, 20);
    return feld;
}

}  // namespace

ccTextbasisformate::ccTextbasisformate(QWidget* parent)
    : QWidget(parent),
      Steuerelement(this),
      StaticText3(Bezeichner(this, 0, 0, QStringLiteral("Größe:"))),
      efSchriftgrad(Zahlfeld(this, 0)),
      StaticText4(Bezeichner(this, 0, 118, QStringLiteral("Schrift:"))),
      bbSchriftart(new Bevelknopf(this)),
      StaticText2(Bezeichner(this, 26, 0, QStringLiteral("Zeile:"))),
      efZeilenabstand(Zahlfeld(this, 26)),
      StaticText1(Bezeichner(this, 26, 118, QStringLiteral("Farbe:"))),
      rcSchriftfarbe(new ColSelectRect(this)) {
    // Runs for the first container only, and has to come before the SetIcon calls below that ask
    // for the pictures.
    static const bool geladen = [] {
        TextformatbilderLaden();
        return true;
    }();
    Q_UNUSED(geladen);
    setFocusPolicy(Qt::NoFocus);
    resize(374, 46);

    bbSchriftart->Platzieren(174, 0, 200, 20);
    bbSchriftart->SetAnker(true, true, true, false);
    bbSchriftart->SetCaption(QStringLiteral("Untitled"));
    bbSchriftart->setFont(Kleinschrift(bbSchriftart->font()));
    rcSchriftfarbe->Platzieren(174, 26, 50, 20);
    rcSchriftfarbe->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < 4; ++i) {
        auto* knopf = new Bevelknopf(this);
        // The buttons stand at 294, 314, 334 and 354, so the last ends at 374, the container's
        // initial right edge.
        knopf->Platzieren(294 + 20 * i, 26, 20, 20);
        knopf->SetAnker(false, true, true, false);
        knopf->SetButtonType(Bevelknopf::Verhalten::Umschalter);
        knopf->SetIcon(QString::fromLatin1(kAusrichtungsbilder[i]));
        bbAusrichtung.Hinzufuegen(i, knopf);
    }
    Steuerelement::Tabreihenfolge({efZeilenabstand, efSchriftgrad});

    bbAusrichtung.Binden([this](Bevelknopf& knopf) {
        knopf.MouseDown = [this](int, int) { return bbAusrichtung_MouseDown(); };
        // The handler keeps a reference to the button itself, which is a child of this container
        // and goes with it.
        knopf.MouseUp = [this, &knopf](int, int) { bbAusrichtung_MouseUp(knopf); };
    });
    rcSchriftfarbe->action = [this] { rcSchriftfarbe_action(); };
    efZeilenabstand->GotFocus = [this] { efZeilenabstand_GotFocus(*efZeilenabstand); };
    efSchriftgrad->GotFocus = [this] { efZeilenabstand_GotFocus(*efSchriftgrad); };
    efZeilenabstand->LostFocus = [this] { efZeilenabstand_LostFocus(); };
    efSchriftgrad->LostFocus = [this] { efSchriftgrad_LostFocus(); };
    bbSchriftart->MouseDown = [this](int, int) { return bbSchriftart_MouseDown(); };
}

ccTextbasisformate::~ccTextbasisformate() = default;

void ccTextbasisformate::SetMeinchunk(std::shared_ptr<PDFTextChunk> chunk) {
    mMeinchunk = std::move(chunk);
    AllesZeigen();
}

// Showing can also change the chunk: a font name missing from the catalogue is replaced in it, not
// just in the caption.
void ccTextbasisformate::AllesZeigen() {
    setEnabled(mMeinchunk != nullptr);
    if (!mMeinchunk) return;
    const Dictionary<QString>& schriften = PDFfontModul::PSNameZuFamilie();
    // Without any host font there is none to take, and the chunk keeps its own.
    // No name at all means the desktop's sans-serif, in the PDF as here: it
    // is not swapped for whatever font happens to come first.
    const bool standard = mMeinchunk->TextFont.isEmpty();
    // A name the menu does not offer (an old form's "Arial") takes its family's
    // regular face or the standard text face, never the first one listed.
    if (!standard && !schriften.HasKey(mMeinchunk->TextFont) && schriften.Count() > 0)
        mMeinchunk->TextFont = PDFfontModul::Katalogschnitt(mMeinchunk->TextFont);
    // For an empty name only the caption takes the default family; the chunk's name stays empty.
    bbSchriftart->SetCaption(mMeinchunk->TextFont.isEmpty()
                                 ? PdfSchriftverzeichnis::Standardfamilie()
                                 : mMeinchunk->TextFont);
    // Setting all four from one number makes the toggles exclusive; a value outside 0 to 3 leaves
    // none pressed.
    for (int i = 0; i < 4; ++i) bbAusrichtung(i)->SetValue(mMeinchunk->Alignment == i);
    efSchriftgrad->SetText(StrRegional(mMeinchunk->TextSize()));
    efZeilenabstand->SetText(StrRegional(mMeinchunk->Zeilenabstand));
    rcSchriftfarbe->SetValue(mMeinchunk->TextFarbe);
}

bool ccTextbasisformate::bbAusrichtung_MouseDown() {
    return true;
}

void ccTextbasisformate::bbAusrichtung_MouseUp(Bevelknopf& knopf) {
    // The index given at Hinzufuegen is the alignment itself, so button 2 stores 2 for right.
    if (mMeinchunk) mMeinchunk->Alignment = knopf.Index();
    AllesZeigen();
}

void ccTextbasisformate::rcSchriftfarbe_action() {
    if (!mMeinchunk) return;
    mMeinchunk->TextFarbe = rcSchriftfarbe->Value();
    AllesZeigen();
}

void ccTextbasisformate::efZeilenabstand_GotFocus(Textfeld& feld) {
    Datumseingabe::AllesWaehlen(feld);
}

void ccTextbasisformate::efZeilenabstand_LostFocus() {
    if (!mMeinchunk) return;
    mMeinchunk->Zeilenabstand = CDbl(efZeilenabstand->Text());
    AllesZeigen();
}

void ccTextbasisformate::efSchriftgrad_LostFocus() {
    if (!mMeinchunk) return;
    const double groesse = CDbl(efSchriftgrad->Text());
    // Leaving the field without a new size must not reach SetTextSize. A chunk of size 10 with
    // spacing 15 would otherwise fall back to spacing 12 just because the user tabbed through.
    if (groesse == mMeinchunk->TextSize()) return;
    // Resets the line spacing to 1.2 times the size.
    mMeinchunk->SetTextSize(groesse);
    AllesZeigen();
}

bool ccTextbasisformate::bbSchriftart_MouseDown() {
    if (!mMeinchunk) return true;
    Menueeintrag* menue = PDFfontModul::Schriftenmenue();
    if (!menue) return true;
    Menueeintrag* gewaehlt = Kontextmenue::Zeigen(*menue);
    // Other entries of the menu, and a dismissed menu, leave the chunk as it is. The menu itself
    // comes from PDFfontModul and is not deleted here.
    if (gewaehlt && gewaehlt->Name() == QStringLiteral("Schriftschnitt")) {
        mMeinchunk->TextFont = gewaehlt->Tag().toString();
        AllesZeigen();
    }
    return true;
}

}  // namespace merix
