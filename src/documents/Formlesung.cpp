#include "documents/Formlesung.h"

#include <algorithm>
#include <cmath>

#include "platform/Dialogs.h"
#include "platform/Zahlentext.h"

namespace merix {

namespace {

// The read that notes what is clamped. Reads happen on the event loop; a
// worker that read a form must still not note into the main thread's read.
thread_local Formlesung* tAeussere = nullptr;

// Enough to show what kind of damage the form has: a file of a hundred
// thousand bad values must not make a message of as many lines. What was
// dropped for being too many is always shown.
constexpr qsizetype kGezeigteHinweise = 8;

}  // namespace

Formlesung::Formlesung() : mAeussere(tAeussere) {
    if (!mAeussere) tAeussere = this;
}

Formlesung::~Formlesung() {
    if (!mAeussere) tAeussere = nullptr;
}

void Formlesung::Melden(const QString& was) const {
    if (mAeussere || mHinweise.isEmpty()) return;
    QString text = QStringLiteral(
                       "%1 enthält Werte, die keine Seite fassen kann; sie wurden "
                       "begrenzt:\n")
                       .arg(was) +
                   mHinweise.join(QLatin1Char('\n'));
    if (mWeitere > 0) text += QStringLiteral("\n… und %1 weitere.").arg(mWeitere);
    Dialogs::Current().MsgBox(text);
}

void Formlesung::Vermerken(const QString& hinweis, bool immer) {
    Formlesung* lesung = tAeussere;
    if (!lesung || lesung->mHinweise.contains(hinweis)) return;
    if (immer || lesung->mHinweise.size() < kGezeigteHinweise) {
        lesung->mHinweise << hinweis;
    } else {
        ++lesung->mWeitere;
    }
}

double Formlesung::Begrenzen(const QString& name, const QString& text, double kleinste,
                             double groesste) {
    const double wert = Val(text);
    if (wert >= kleinste && wert <= groesste) return wert;
    // Not a number compares with nothing: it takes the smallest magnitude.
    const double begrenzt = std::isnan(wert) ? std::clamp(0.0, kleinste, groesste)
                                             : std::clamp(wert, kleinste, groesste);
    Vermerken(QStringLiteral("%1 „%2“ wird %3").arg(name, text.left(40), Str(begrenzt)));
    return begrenzt;
}

qint64 Formlesung::Anzahl(const QString& name, const QString& text, qint64 grenze) {
    return qint64(Begrenzen(name, text, 0, double(grenze)));
}

void Formlesung::Ueberzaehlig(const QString& was, qint64 grenze) {
    Vermerken(QStringLiteral("mehr als %1 %2: nur die ersten werden gelesen").arg(grenze).arg(was),
              true);
}

double Formlesung::Groesse(const QString& name, const QString& text) {
    return Begrenzen(name, text, 0, kGroessteSeite);
}

double Formlesung::Lage(const QString& name, const QString& text) {
    return Begrenzen(name, text, -kGroessteSeite, kGroessteSeite);
}

qint64 Formlesung::Code(const QString& name, const QString& text, qint64 hoechster) {
    const double wert = Val(text);
    if (wert >= 0 && wert < double(hoechster) + 1) return qint64(wert);
    Vermerken(QStringLiteral("%1 „%2“ wird 0").arg(name, text.left(40)));
    return 0;
}

}  // namespace merix
