#include "platform/Lokalisierung.h"

#include <QCoreApplication>

namespace merix {

QString Lokalisiert(const char* schluessel, const char* vorgabe) {
    // Translations keyed by id give the id back when they lack it.
    const QString uebersetzt = qtTrId(schluessel);
    if (uebersetzt.isEmpty() || uebersetzt == QLatin1String(schluessel))
        return QString::fromUtf8(vorgabe);
    return uebersetzt;
}

}  // namespace merix
