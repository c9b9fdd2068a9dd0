/*
 * Passes the URL to QDesktopServices and returns its success flag unchanged.
 */
#include "platform/gui/DesktopUrlOeffner.h"

#include <QDesktopServices>

namespace merix {

bool DesktopUrlOeffner::Oeffnen(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace merix
