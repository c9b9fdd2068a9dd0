/*
 * Joins a typed date and a calendar button into one editor around a single stored date. Every
 * change of that date goes through SetAktdatum, which raises Changed where due and then rewrites
 * the field with Anzeige; typed text reaches it only when the field loses the focus. A flag set
 * while the container opens keeps the host's first assignment silent.
 */
#include "controls/ccDatum.h"

#include <QCursor>
#include <QPointer>

#include "controls/Datumseingabe.h"
#include "controls/Kalenderwahl.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Textfeld.h"

namespace merix {

ccDatum::ccDatum(QWidget* parent)
    : QWidget(parent),
      Steuerelement(this),
      tfDatum(new Textfeld(this)),
      bbKalender(new Bevelknopf(this)) {
    setFocusPolicy(Qt::NoFocus);
    resize(122, 24);
    tfDatum->Platzieren(0, 0, 100, 22);
    tfDatum->setPlaceholderText(QStringLiteral("Datum"));
    bbKalender->Platzieren(100, 0, 22, 22);
    Datumseingabe::BilderEinbinden();
    bbKalender->SetIcon(QStringLiteral("Kalender.png"));
    bbKalender->setFocusPolicy(Qt::NoFocus);

    tfDatum->GotFocus = [this] { tfDatum_GotFocus(); };
    tfDatum->LostFocus = [this] { tfDatum_LostFocus(); };
    tfDatum->KeyDown = [this](const QString& key) { return tfDatum_KeyDown(key); };
    tfDatum->TextChange = [this] { tfDatum_TextChange(); };
    bbKalender->Action = [this] { bbKalender_Action(); };
}

void ccDatum::Event_Open() {
    // Set before the base call, because the host's own Open hook assigns the date during it. A
    // container that is not editable never clears the flag, so later assignments raise no Changed
    // either.
    mIgnoreChange = true;
    Steuerelement::Event_Open();
    if (Editable) {
        mIgnoreChange = false;
    } else {
        bbKalender->SetEnabled(false);
        tfDatum->SetEnabled(false);
    }
}

void ccDatum::SetAktdatum(const DateOrNone& wert) {
    bool geaendert = false;
    if (wert) {
        if (!mAktdatum || mAktdatum->TotalSeconds() != wert->TotalSeconds()) {
            mAktdatum = *wert;
            geaendert = true;
        }
    } else if (mAktdatum) {
        mAktdatum.reset();
        geaendert = true;
    }
    // The handler runs before the field is rewritten, so Anzeige shows whatever date the handler
    // leaves. Anzeige also runs for an unchanged date, which turns typed text back into the short
    // form.
    if (geaendert && !mIgnoreChange && Changed) Changed();
    Anzeige();
}

void ccDatum::Anzeige() {
    if (mAktdatum) {
        tfDatum->SetText(mAktdatum->ShortDate());
        tfDatum->setToolTip(mAktdatum->LongDate());
    } else {
        tfDatum->SetText({});
        tfDatum->setToolTip(QStringLiteral("Kein Datum gewählt"));
    }
}

void ccDatum::tfDatum_GotFocus() {
    Datumseingabe::AllesWaehlen(*tfDatum);
}

void ccDatum::tfDatum_LostFocus() {
    // Another window taking the keyboard (the calendar chooser among them)
    // leaves the field where it was; reading it now would drop the stored
    // time of day before the user has left the field.
    if (!tfDatum->window()->isActiveWindow()) return;
    if (const auto datum = Date::ParseDate(tfDatum->Text()))
        SetAktdatum(datum);
    else
        Anzeige();
}

bool ccDatum::tfDatum_KeyDown(const QString& key) {
    return Datumseingabe::TasteSchlucken(key, QStringLiteral(".,"), window());
}

void ccDatum::tfDatum_TextChange() {
    const QString text = tfDatum->Text();
    // Ends the round that SetText below may start, since no comma is left then. One character
    // replaces one, so the selection still fits: "24,12" with the caret at 3 becomes "24.12" with
    // the caret at 3.
    if (!text.contains(QLatin1Char(','))) return;
    const int start = tfDatum->SelStart();
    const int laenge = tfDatum->SelLength();
    tfDatum->SetText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
    tfDatum->SetSelStart(start);
    tfDatum->SetSelLength(laenge);
}

void ccDatum::bbKalender_Action() {
    tfDatum->SetFocus();
    QPointer<Kalenderwahl> wahl = new Kalenderwahl(this);
    // The chooser opens where the button was pressed.
    wahl->move(QCursor::pos());
    wahl->ShowModal();
}

}  // namespace merix
