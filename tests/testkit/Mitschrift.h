/*
 * Diverts Qt's messages into one static list, which a new object empties and which stays readable
 * after the object ends.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace merix::test {

// Every message logged while it lives, whatever its level.
class Mitschrift {
  public:
    Mitschrift() {
        Texte().clear();
        mVorher = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { Texte() << text; });
    }
    ~Mitschrift() { qInstallMessageHandler(mVorher); }
    Mitschrift(const Mitschrift&) = delete;
    Mitschrift& operator=(const Mitschrift&) = delete;

    // Static because the handler is a plain function pointer: its lambda can capture no object.
    static QStringList& Texte() {
        static QStringList texte;
        return texte;
    }

  private:
    QtMessageHandler mVorher = nullptr;
};

}  // namespace merix::test
