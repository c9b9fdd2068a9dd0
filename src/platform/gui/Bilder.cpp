#include "platform/gui/Bilder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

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
    // Read in the format its name gives: left to guess, the reader loads
    // every image plug-in there is to ask it first, even for a format of its
    // own, and the start screen's logo waited for that.
    const QString pfad = QStringLiteral("bilder:") + name;
    QImageReader leser(pfad, QFileInfo(name).suffix().toLatin1());
    leser.setAutoDetectImageFormat(false);
    QPixmap bild = QPixmap::fromImage(leser.read());
    if (bild.isNull()) bild = QPixmap(pfad);
    geladen.insert(name, bild);
    return bild;
}

}  // namespace merix::Bilder
