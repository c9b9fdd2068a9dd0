#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <type_traits>

namespace merix {

// Anything that answers commands of the shared menu bar: the application
// object, every window, and containers embedded in a window (a list that
// exports its contents). Commands are bound to an item by the item's name.
class Menueempfaenger {
  public:
    // A command returns true when it handled the choice; false lets the next
    // receiver (in the end the application) have it.
    using Befehl = std::function<bool()>;
    // Whether a bound command can run now. A command whose window or service
    // is not available leaves its item disabled.
    using Verfuegbarkeit = std::function<bool()>;

    virtual ~Menueempfaenger();

    // Binds the command for the item of this name (names match without regard
    // to letter case); binding a name again replaces the command. A command
    // without a result counts as handled.
    template <class F>
    void MenuHandler(const QString& itemName, F befehl, Verfuegbarkeit verfuegbar = {}) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>)
            Binden(
                itemName,
                [befehl = std::move(befehl)]() mutable {
                    befehl();
                    return true;
                },
                std::move(verfuegbar));
        else
            Binden(itemName, Befehl(std::move(befehl)), std::move(verfuegbar));
    }

    // True when a command is bound to the name and is available.
    bool HatMenuHandler(const QString& itemName) const;
    // Runs the bound command; false when none is bound or it declined.
    bool MenuAction(const QString& itemName);

    // Runs each time the menus are brought up to date, after the items have
    // been enabled by their commands: a receiver may enable, disable, check or
    // fill items here.
    virtual void Event_EnableMenuItems() {}

  private:
    void Binden(const QString& itemName, Befehl befehl, Verfuegbarkeit verfuegbar);

    struct Bindung {
        Befehl Ausfuehren;
        Verfuegbarkeit Verfuegbar;
    };
    QHash<QString, Bindung> mBefehle;
};

}  // namespace merix
