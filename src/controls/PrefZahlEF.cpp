#include "controls/PrefZahlEF.h"

#include <type_traits>

#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"

namespace merix {

template <typename Zahl>
void PrefZahlEF<Zahl>::Event_Open() {
    Useredits = false;
    if constexpr (std::is_integral_v<Zahl>)
        mValue = Prefs::PrefGetInteger(Prefname, Default, Glob, Priv);
    else
        mValue = Prefs::PrefGetDouble(Prefname, Default, Glob, Priv);
    ShowValue();
}

// The bare number goes in before the field counts as edited, so this change
// of the text is not read back. A decimal shows all its digits, with the
// regional decimal separator that the reading of typed text expects, so that
// focusing and leaving the field keeps the value exactly even where the
// pattern shows fewer decimals.
template <typename Zahl>
void PrefZahlEF<Zahl>::Event_GotFocus() {
    if constexpr (std::is_integral_v<Zahl>)
        setText(QString::number(mValue));
    else
        setText(StrRegional(mValue));
    Useredits = true;
}

template <typename Zahl>
void PrefZahlEF<Zahl>::Event_TextChange() {
    if (!Useredits) return;
    if constexpr (std::is_integral_v<Zahl>)
        mValue = Prefs::Abgeschnitten<qint64>(CDbl(text()));
    else
        mValue = CDbl(text());
}

template <typename Zahl>
void PrefZahlEF<Zahl>::Event_LostFocus() {
    Useredits = false;
    ShowValue();
}

template <typename Zahl>
void PrefZahlEF<Zahl>::Event_Close() {
    if constexpr (std::is_integral_v<Zahl>)
        Prefs::PrefSetInteger(Prefname, Glob, Priv, mValue);
    else
        Prefs::PrefSetDouble(Prefname, Glob, Priv, mValue);
}

template <typename Zahl>
void PrefZahlEF<Zahl>::ShowValue() {
    setText(Format(static_cast<double>(mValue), MyFormat));
}

template class PrefZahlEF<qint64>;
template class PrefZahlEF<double>;

}  // namespace merix
