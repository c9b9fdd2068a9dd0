#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "platform/gui/Menueeintrag.h"

namespace merix {

class Fenster;

// An entry of the costing menu standing for one machine. Its tag is the
// machine kind ("Toner", "Indigo", "LFP" or "Offset"), a tab and the
// machine's id; choosing it brings that machine's open costing window to the
// front or opens a new one.
class Kalkulationsmenuepunkt : public Menueeintrag {
    Q_OBJECT

  public:
    Kalkulationsmenuepunkt();

    // The costing windows of one machine kind, registered by the window
    // classes: which machine an open window costs (none for a window of
    // another class), and a new window for a machine id.
    struct Fensterart {
        std::function<std::optional<qint64>(Fenster*)> MaschinenID;
        std::function<Fenster*(qint64 id)> Erzeugen;
    };
    static void FensterartRegistrieren(const QString& art, Fensterart fensterart);
    // nullptr for a kind no window class has registered.
    static const Fensterart* FensterartVon(const QString& art);

    // The kind (the text before the first tab) and the id (the second field,
    // cut toward zero) of a tag.
    static std::pair<QString, qint64> TagLesen(const QString& tag);

    bool HatEigeneAktion() const override;
    bool Action() override;
};

}  // namespace merix
