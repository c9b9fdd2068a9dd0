/*
 * Gives tests windows that record their life cycle and can be told not to close. The event
 * overrides and two signal connections made in the constructor meet in one private function, which
 * appends "title:event" to a list supplied by the caller.
 */
#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <ostream>

#include "platform/gui/Fenster.h"
#include "platform/gui/Rahmenfenster.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"

namespace merix::test {

// A window that writes its events into a shared protocol ("A:Open") and
// refuses to close while told to.
class Testfenster : public Fenster {
    Q_OBJECT

  public:
    explicit Testfenster(const QString& name, QStringList* protokoll = nullptr,
                         Rahmenart art = Rahmenart::Dokument)
        : Fenster(art, name), mProtokoll(protokoll) {
        connect(this, &Fenster::Oeffnet, this, [this] { Notieren(QStringLiteral("Controls")); });
        connect(this, &Fenster::Schliesst, this,
                [this] { Notieren(QStringLiteral("ControlsClose")); });
    }

    bool Verweigern = false;
    bool ZuletztBeimBeenden = false;

  protected:
    void Event_Open() override { Notieren(QStringLiteral("Open")); }
    void Event_Activate() override { Notieren(QStringLiteral("Activate")); }
    // Notes the attempt before answering, so a refused close also appears in the protocol.
    bool Event_CancelClose(bool appQuitting) override {
        ZuletztBeimBeenden = appQuitting;
        Notieren(QStringLiteral("CancelClose"));
        return Verweigern;
    }
    void Event_Close() override { Notieren(QStringLiteral("Close")); }

  private:
    void Notieren(const QString& ereignis) {
        if (mProtokoll) *mProtokoll << Title() + QLatin1Char(':') + ereignis;
    }
    // Not owned, and null when nothing is to be recorded. A list passed in must outlive the
    // window, which still writes to it while closing.
    QStringList* mProtokoll;
};

// A second class for the class test.
class Andererfenster : public Testfenster {
    Q_OBJECT

  public:
    using Testfenster::Testfenster;
};

}  // namespace merix::test
