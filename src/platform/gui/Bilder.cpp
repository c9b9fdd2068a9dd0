#include "platform/gui/Bilder.h"

#include <QDir>
#include <QHash>

namespace merix::Bilder {

QPixmap Bild(const QString& name) {
    static QHash<QString, QPixmap> geladen;
    static const bool suchpfad = [] {
        QDir::addSearchPath(QStringLiteral("bilder"), QStringLiteral(":/bilder"));
        return true;
    }();
    Q_UNUSED(suchpfad);
    const auto it = geladen.constFind(name);
    if (it != geladen.cend()) return *it;
    QPixmap bild(QStringLiteral("bilder:") + name);
    geladen.insert(name, bild);
    return bild;
}

}  // namespace merix::Bilder
