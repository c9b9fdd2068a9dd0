#include "controls/PrefsFenster.h"

#include <QStringList>
#include <QWidget>

#include "platform/Zahlentext.h"
#include "platform/gui/Fenstergeometrie.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"

namespace merix::Prefs {

namespace {

Fensteranpassung& Anpassung() {
    static Fensteranpassung fitting;
    return fitting;
}

// A stored part, read locale-free by its leading number and cut toward zero;
// nonsense becomes 0 and is left to the fitting.
int Teil(const QString& teil) {
    return Abgeschnitten<int>(Val(teil));
}

}  // namespace

void SetFenstergeometrie(Fensteranpassung fitting) {
    Anpassung() = std::move(fitting);
}

void PrefSaveWindowBounds(const QString& key, bool glob, bool priv, QWidget* window) {
    // The content area: for a document window that is its place in the MDI
    // area, not the offset of the content inside its sub-window.
    const QRect r = Inhaltsgrenzen(window);
    PrefSetString(key, glob, priv,
                  QStringList{QString::number(r.x()), QString::number(r.y()),
                              QString::number(r.width()), QString::number(r.height())}
                      .join(u','));
}

void PrefRestoreWindowBounds(QWidget* window, bool glob, bool priv, const QString& key) {
    const QString text = PrefGetString(key, QString(), glob, priv);
    const QStringList teile = text.split(u',');
    if (!text.isEmpty() && teile.size() >= 4) {
        // Property by property, in the stored order, as the window's own
        // setters would move and resize it.
        const auto setzen = [window](auto aendern) {
            QRect r = Inhaltsgrenzen(window);
            aendern(r);
            InhaltsgrenzenSetzen(window, r);
        };
        setzen([&](QRect& r) { r.moveLeft(Teil(teile[0])); });
        setzen([&](QRect& r) { r.moveTop(Teil(teile[1])); });
        setzen([&](QRect& r) { r.setWidth(Teil(teile[2])); });
        setzen([&](QRect& r) { r.setHeight(Teil(teile[3])); });
    }
    if (const auto& fitting = Anpassung()) fitting(window);
}

}  // namespace merix::Prefs
