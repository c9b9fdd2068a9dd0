#pragma once

#include <QString>
#include <functional>

class QWidget;

// Window bounds in the preferences: "left,top,width,height" of a window's
// content area, stored as a text preference under a key of the window's own.
namespace merix::Prefs {

void PrefSaveWindowBounds(const QString& key, bool glob, bool priv, QWidget* window);
// Applies the stored bounds, if any, then always fits the window onto the
// screens.
void PrefRestoreWindowBounds(QWidget* window, bool glob, bool priv, const QString& key);

// The fitting of a window onto the screens (Fenstergeometrie) is installed
// here by the window layer; until then restoring only applies the bounds.
using Fensteranpassung = std::function<void(QWidget* window)>;
void SetFenstergeometrie(Fensteranpassung fitting);

}  // namespace merix::Prefs
