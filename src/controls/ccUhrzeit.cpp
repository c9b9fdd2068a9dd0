/*
 * Keeps an hour and a minute apart from the date they were read from, and lets the user type them
 * or pick them from a menu. A typed character travels from the field's TextChange through Begrenzt
 * into SetAktStunde or SetAktminute, which raise Changed. Darstellen goes the other way, from the
 * stored numbers to two-digit texts. The menu writes only the field texts, so a pick reaches the
 * stored values through the same handlers as typing. Whether a date is set (mBezug) decides if the
 * fields show anything.
 */
#include "controls/ccUhrzeit.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

#include "controls/Datumseingabe.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Textfeld.h"

namespace merix {

namespace {

const QString kMinute = QStringLiteral("Minute");

// A typed value inside the range a clock shows: a date given minute 75 would
// carry it into the next hour.
qint64 Begrenzt(const QString& text, qint64 hoechstens) {
    return qint64(std::clamp(Val(text), 0.0, double(hoechstens)));
}

// Pads to two digits, 7 to "07"; the menu texts and the fields share this form.
QString ZweiStellen(qint64 wert) {
    return Format(double(wert), QStringLiteral("00"));
}

}  // namespace

ccUhrzeit::ccUhrzeit(QWidget* parent)
    : QWidget(parent),
      Steuerelement(this),
      tfStunde(new Textfeld(this)),
      StaticText1(new Beschriftung(this)),
      tfMinute(new Textfeld(this)),
      BevelButton1(new Bevelknopf(this)) {
    setFocusPolicy(Qt::NoFocus);
    resize(92, 22);
    tfStunde->Platzieren(0, 0, 30, 22);
    tfStunde->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText1->Platzieren(30, 1, 10, 20);
    StaticText1->SetText(QStringLiteral(":"));
    StaticText1->setAlignment(Qt::AlignCenter);
    tfMinute->Platzieren(40, 0, 30, 22);
    tfMinute->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    BevelButton1->Platzieren(70, 0, 22, 22);
    Datumseingabe::BilderEinbinden();
    BevelButton1->SetIcon(QStringLiteral("Uhr.png"));
    BevelButton1->setFocusPolicy(Qt::NoFocus);
    Steuerelement::Tabreihenfolge({tfStunde, tfMinute});

    // The window is asked for at each key press, so the filter follows the control when it is
    // placed in another window.
    const auto filter = [this](const QString& key) {
        return Datumseingabe::TasteSchlucken(key, {}, window());
    };
    tfStunde->KeyDown = filter;
    tfStunde->GotFocus = [this] { Datumseingabe::AllesWaehlen(*tfStunde); };
    // Typing stores the value but leaves the text alone; rewriting it at once would turn the "1"
    // of a "12" into "01". An entry of 75 minutes is stored as 59 and corrected on screen by the
    // LostFocus handler.
    tfStunde->TextChange = [this] { SetAktStunde(Begrenzt(tfStunde->Text(), 23)); };
    tfStunde->LostFocus = [this] { DarstellenStunde(); };
    tfMinute->KeyDown = filter;
    tfMinute->GotFocus = [this] { Datumseingabe::AllesWaehlen(*tfMinute); };
    tfMinute->TextChange = [this] { SetAktminute(Begrenzt(tfMinute->Text(), 59)); };
    tfMinute->LostFocus = [this] { DarstellenMinute(); };
    BevelButton1->MouseDown = [this](int, int) { return BevelButton1_MouseDown(); };
}

void ccUhrzeit::Event_Open() {
    // Keeps the host's opening code from raising Changed. In a container that is not editable the
    // flag stays on, so it remains silent after opening too.
    IgnoreChanged = true;
    Steuerelement::Event_Open();
    // FeldDarstellen uses this copy, so a date set later does not enable the fields of a container
    // opened read-only.
    mOffenBearbeitbar = Editable;
    if (Editable) {
        IgnoreChanged = false;
    } else {
        BevelButton1->SetEnabled(false);
        tfStunde->SetEnabled(false);
        tfMinute->SetEnabled(false);
    }
    Darstellen();
}

void ccUhrzeit::SetBezug(const DateOrNone& datum) {
    mBezug = datum;
    SetFromDate(datum);
}

void ccUhrzeit::SetAktStunde(qint64 wert) {
    if (wert == mAktStunde) return;
    mAktStunde = wert;
    if (!IgnoreChanged && Changed) Changed();
}

void ccUhrzeit::SetAktminute(qint64 wert) {
    if (wert == mAktminute) return;
    mAktminute = wert;
    if (!IgnoreChanged && Changed) Changed();
}

void ccUhrzeit::SetFromDate(const DateOrNone& datum) {
    // The values are stored before the texts change, so the TextChange handlers find them equal
    // and raise nothing more. Going from 09:30 to 10:45 raises Changed twice, first with the
    // minute still at 30.
    SetAktStunde(datum ? datum->Hour() : 0);
    SetAktminute(datum ? datum->Minute() : 0);
    Darstellen();
}

DateOrNone ccUhrzeit::getFromDate(const DateOrNone& datum) const {
    if (!datum) return std::nullopt;
    Date kopie = *datum;
    // The public setters store any number, so the limit is applied here: a stored hour of 25 is
    // handed back as 23.
    kopie.SetHour(int(std::clamp<qint64>(mAktStunde, 0, 23)));
    kopie.SetMinute(int(std::clamp<qint64>(mAktminute, 0, 59)));
    return kopie;
}

void ccUhrzeit::Darstellen() {
    DarstellenStunde();
    DarstellenMinute();
}

void ccUhrzeit::DarstellenStunde() {
    FeldDarstellen(tfStunde, mAktStunde);
}

void ccUhrzeit::DarstellenMinute() {
    FeldDarstellen(tfMinute, mAktminute);
}

void ccUhrzeit::FeldDarstellen(Textfeld* feld, qint64 wert) {
    // The date decides, not the value: midnight shows "00", no date shows an empty, disabled
    // field.
    if (mBezug) {
        feld->SetText(ZweiStellen(wert));
        feld->SetEnabled(mOffenBearbeitbar);
    } else {
        feld->SetText({});
        feld->SetEnabled(false);
    }
}

// One menu of 313 items for every time container of the run, made at the
// first press and owned by the application.
Menueeintrag* ccUhrzeit::Minutenmenue() {
    // Becomes null when the application deletes the menu, so no dangling pointer is left behind.
    static QPointer<Menueeintrag> menue;
    if (!menue) {
        menue = new Menueeintrag();
        menue->setParent(QCoreApplication::instance());
        // 24 hours with 12 minute items each give 288, and with the 24 hour items and the root
        // 313.
        for (int stunde = 0; stunde < 24; ++stunde) {
            auto* eintrag = new Menueeintrag({}, ZweiStellen(stunde));
            for (int minute = 0; minute < 60; minute += 5) {
                auto* m = new Menueeintrag(kMinute, ZweiStellen(minute));
                // The minute item carries its hour along, so the chosen item alone yields both
                // texts.
                m->SetTag(eintrag->Text());
                eintrag->Append(m);
            }
            menue->Append(eintrag);
        }
    }
    return menue;
}

bool ccUhrzeit::BevelButton1_MouseDown() {
    Menueeintrag* gewaehlt = Kontextmenue::Zeigen(*Minutenmenue());
    // Hour items have an empty name, so choosing one, like choosing nothing, changes no field.
    if (gewaehlt && gewaehlt->Name() == kMinute) {
        tfStunde->SetText(gewaehlt->Tag().toString());
        tfMinute->SetText(gewaehlt->Text());
    }
    return true;
}

}  // namespace merix
