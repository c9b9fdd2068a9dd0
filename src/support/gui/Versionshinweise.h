#pragma once

#include <QTextBrowser>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The release notes of an offered version: a page from the update server,
// shown as text. It loads nothing the page names (no picture, no style
// sheet) and follows no link, so the page reaches nothing beyond itself.
class Versionshinweise : public QTextBrowser, public Steuerelement {
    Q_OBJECT
  public:
    explicit Versionshinweise(QWidget* parent = nullptr);

    // An HTML page is laid out as such, anything else shown as plain text.
    void Anzeigen(const QByteArray& seite);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace merix
