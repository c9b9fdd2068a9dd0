#pragma once

#include <QString>

class QKeyEvent;

// The keyboard as the windows ask about it: a pressed key as the text the
// runtime handed to KeyDown, and the state of the modifier keys at the moment
// a handler asks.
namespace merix::Tastatur {

// The runtime's numbers of the keys that type no character.
constexpr char16_t kRueckschritt = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kEingabe = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kLinks = 28;
constexpr char16_t kRechts = 29;
constexpr char16_t kHoch = 30;
constexpr char16_t kRunter = 31;
constexpr char16_t kEntfernen = 127;

// The key as text: one of the numbers above for those keys, otherwise the
// typed text; empty for keys that give neither (a lone modifier, F-keys).
QString Tastentext(const QKeyEvent& event);

// The state right now, not that of the last event.
bool ShiftKey();
bool OptionKey();   // Alt
bool CommandKey();  // Ctrl

}  // namespace merix::Tastatur
