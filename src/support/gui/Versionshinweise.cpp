/*
 * Shows a page of release notes in a read-only browser, choosing rich or plain layout by the text
 * itself.
 */
#include "support/gui/Versionshinweise.h"

namespace merix {

Versionshinweise::Versionshinweise(QWidget* parent) : QTextBrowser(parent), Steuerelement(this) {
    // Otherwise QTextBrowser would itself go to a clicked link.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
}

void Versionshinweise::Anzeigen(const QByteArray& seite) {
    const QString text = QString::fromUtf8(seite);
    if (Qt::mightBeRichText(text))
        setHtml(text);
    else
        setPlainText(text);
}

QVariant Versionshinweise::loadResource(int type, const QUrl& name) {
    Q_UNUSED(type);
    Q_UNUSED(name);
    return {};
}

}  // namespace merix
