/*
 * Reserves a unique file name by creating the file.
 */
#include "documents/gui/Vorschaudatei.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace merix::Merixmodul {

QString NeueVorschaudatei() {
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/Merix-Formulartest-XXXXXX"));
    if (!ordner.isValid()) return {};
    QTemporaryFile datei(ordner.path() + QStringLiteral("/Test-XXXXXX.pdf"));
    // Otherwise the file would vanish with datei on return, before the caller could use it.
    datei.setAutoRemove(false);
    if (!datei.open()) return {};
    return datei.fileName();
}

}  // namespace merix::Merixmodul
