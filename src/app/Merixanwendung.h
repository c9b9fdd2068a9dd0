#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <thread>

namespace merix {

// The program's QApplication: every event goes through it, and a fault that
// no code caught while the event was handled ends here instead of ending the
// process. The application object decides what happens (the bug reporter's
// report and its question); the event loop goes on unless the user quits.
class Merixanwendung : public QApplication {
    Q_OBJECT

  public:
    Merixanwendung(int& argc, char** argv);
    ~Merixanwendung() override;

    bool notify(QObject* empfaenger, QEvent* ereignis) override;

    // Runs the delivery of one event and hands a fault that escapes it to
    // the application object. False for an event whose handling was cut off.
    // When the user chooses to quit, the process ends with exit code 1.
    static bool Zustellen(const std::function<bool()>& zustellung);

    // The class name of a fault as the report shows it.
    static QString Ausnahmename(const std::exception& fehler);

  private:
    std::thread mSchriftenVorbereitung;
};

}  // namespace merix
