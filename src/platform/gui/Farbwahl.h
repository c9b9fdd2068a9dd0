#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

// The colour chooser with a prompt: the chosen colour, or nothing when the
// user cancelled. Tests install a stand-in that answers at once.
namespace merix::Farbwahl {

using Ablauf = std::function<std::optional<QColor>(const QString& prompt, const QColor& start)>;

std::optional<QColor> Waehlen(const QString& prompt, const QColor& start);
// nullptr brings the platform's chooser back.
void Installieren(Ablauf ablauf);

}  // namespace merix::Farbwahl
