/*
 * Links the machine entries of a menu to costing windows through a table keyed by machine kind.
 * Window classes register how their windows are recognised and created; choosing an entry reads
 * kind and id from its tag, shows the open window with that id or else creates one.
 */
#include "controls/Kalkulationsmenuepunkt.h"

#include <QHash>
#include <QStringList>

#include "platform/Zahlentext.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "preferences/Ganzzahl.h"

namespace merix {

namespace {
// Built on first use, so that registering works even during static initialisation.
QHash<QString, Kalkulationsmenuepunkt::Fensterart>& Arten() {
    static QHash<QString, Kalkulationsmenuepunkt::Fensterart> arten;
    return arten;
}
}  // namespace

Kalkulationsmenuepunkt::Kalkulationsmenuepunkt() = default;

void Kalkulationsmenuepunkt::FensterartRegistrieren(const QString& art, Fensterart fensterart) {
    Arten().insert(art.toCaseFolded(), std::move(fensterart));
}

const Kalkulationsmenuepunkt::Fensterart* Kalkulationsmenuepunkt::FensterartVon(
    const QString& art) {
    const auto it = Arten().constFind(art.toCaseFolded());
    // The pointer leads into the table, so use it before the next registration.
    return it == Arten().cend() ? nullptr : &*it;
}

std::pair<QString, qint64> Kalkulationsmenuepunkt::TagLesen(const QString& tag) {
    const QStringList felder = tag.split(QLatin1Char('\t'));
    // A missing field reads as empty text, so a tag without a tab is no error here.
    return {felder.value(0), Prefs::Abgeschnitten<qint64>(Val(felder.value(1)))};
}

bool Kalkulationsmenuepunkt::HatEigeneAktion() const {
    const Fensterart* art = FensterartVon(TagLesen(Tag().toString()).first);
    return art && art->Erzeugen;
}

bool Kalkulationsmenuepunkt::Action() {
    const auto [artname, id] = TagLesen(Tag().toString());
    const Fensterart* art = FensterartVon(artname);
    if (!art) return false;
    // An empty optional never equals an id, which passes over windows of other classes.
    if (art->MaschinenID)
        for (Fenster* fenster : Fensterliste::Alle())
            if (art->MaschinenID(fenster) == id) {
                fenster->Show();
                return false;
            }
    if (art->Erzeugen)
        if (Fenster* neu = art->Erzeugen(id)) neu->Show();
    return false;
}

}  // namespace merix
