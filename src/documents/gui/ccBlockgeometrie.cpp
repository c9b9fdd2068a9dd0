/*
 * Ties four text fields directly to the numbers inside a shared block. Wert() maps a field to the
 * address of its number, and showing, entering and leaving a field all go through it. No value is
 * kept here, so a block changed elsewhere shows its new numbers only after AllesZeigen().
 */
#include "documents/gui/ccBlockgeometrie.h"

#include "controls/Datumseingabe.h"
#include "documents/Masseinheiten.h"
#include "documents/PDFTextBlock.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Zeichnung.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void FormulareditorbilderLaden() {
    // Q_INIT_RESOURCE must not be used inside a namespace, hence this function ahead of them.
    Q_INIT_RESOURCE(Formulareditorbilder);
}

namespace merix {

namespace {

Leinwand* Symbol(QWidget* eltern, int left, int top, const char* bild) {
    auto* leinwand = new Leinwand(eltern);
    leinwand->Platzieren(left, top, 20, 20);
    leinwand->setFocusPolicy(Qt::NoFocus);
    const QString name = QString::fromLatin1(bild);
    // Paint runs long after this call, so the name is captured by value.
    leinwand->Paint = [name](Zeichnung& g) {
        g.DrawPicture(Bilder::Bild(name).toImage(), 0, 0, true);
    };
    return leinwand;
}

Textfeld* Feld(QWidget* eltern, int left, int top) {
    auto* feld = new Textfeld(eltern);
    feld->Platzieren(left, top, 50, 20);
    QFont schrift = feld->font();
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    feld->setFont(schrift);
    return feld;
}

}  // namespace

ccBlockgeometrie::ccBlockgeometrie(QWidget* parent)
    : QWidget(parent),
      Steuerelement(this),
      Canvas1(Symbol(this, 0, 0, "Links.bmp")),
      efLinks(Feld(this, 24, 0)),
      Canvas2(Symbol(this, 86, 0, "Breite.bmp")),
      efBreite(Feld(this, 110, 0)),
      Canvas3(Symbol(this, 0, 24, "Oben.bmp")),
      efOben(Feld(this, 24, 24)),
      Canvas4(Symbol(this, 86, 24, "Hoehe.bmp")),
      efHoehe(Feld(this, 110, 24)) {
    // Runs once, for the first instance. That is early enough, since the icons look up their
    // pictures only when painting.
    static const bool geladen = [] {
        FormulareditorbilderLaden();
        return true;
    }();
    Q_UNUSED(geladen);
    setFocusPolicy(Qt::NoFocus);
    resize(160, 44);
    Steuerelement::Tabreihenfolge({efLinks, efBreite, efOben, efHoehe});
    for (Textfeld* feld : {efLinks, efBreite, efOben, efHoehe}) {
        feld->GotFocus = [this, feld] { Feld_GotFocus(*feld); };
        feld->LostFocus = [this, feld] { Feld_LostFocus(*feld); };
    }
}

ccBlockgeometrie::~ccBlockgeometrie() = default;

void ccBlockgeometrie::SetMeinBlock(std::shared_ptr<PDFTextBlock> block) {
    mMeinblock = std::move(block);
    AllesZeigen();
}

// Returns null without a block. A field that is none of the first three counts as the height, and
// a block needs its Inhalt for both sizes.
double* ccBlockgeometrie::Wert(const Textfeld* feld) const {
    if (!mMeinblock) return nullptr;
    if (feld == efLinks) return &mMeinblock->Left;
    if (feld == efOben) return &mMeinblock->Top;
    if (feld == efBreite) return &mMeinblock->Inhalt->Width;
    return &mMeinblock->Inhalt->Height;
}

void ccBlockgeometrie::AllesZeigen() {
    setEnabled(mMeinblock != nullptr);
    for (Textfeld* feld : {efLinks, efOben, efBreite, efHoehe}) {
        const double* wert = Wert(feld);
        feld->SetText(wert ? Format(Merixmodul::PunktZuMillimeter(*wert), QStringLiteral("###0.00"))
                           : QString());
    }
}

void ccBlockgeometrie::Feld_GotFocus(Textfeld& feld) {
    const double* wert = Wert(&feld);
    if (!wert) {
        feld.SetText({});
        return;
    }
    // The unformatted number replaces the two-decimal text, because Feld_LostFocus reads back
    // whatever stands in the field.
    feld.SetText(StrRegional(Merixmodul::PunktZuMillimeter(*wert)));
    Datumseingabe::AllesWaehlen(feld);
}

void ccBlockgeometrie::Feld_LostFocus(Textfeld& feld) {
    double* wert = Wert(&feld);
    if (!wert) return;
    *wert = Merixmodul::MillimeterZuPunkt(CDbl(feld.Text()));
    // Brings the field back to its rounded display form.
    AllesZeigen();
}

}  // namespace merix
