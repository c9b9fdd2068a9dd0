/*
 * Loads Qt's German base texts into a translator owned by the application object, which must
 * therefore exist before the call; a failed load installs nothing.
 */
#include "platform/gui/Oberflaechensprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace merix {

void QtTexteDeutsch() {
    auto* uebersetzung = new QTranslator(QCoreApplication::instance());
    if (uebersetzung->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzung);
}

}  // namespace merix
