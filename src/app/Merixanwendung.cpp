#include "app/Merixanwendung.h"

#include <QDebug>
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include "app/App.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

namespace {

// True when the event loop goes on.
bool Behandeln(const QString& name, const QString& meldung) {
    // The fault may have cut a unit of work in half. It is taken back before
    // anything else can run, so that neither the next commit nor the close
    // after "Quit" stores half of it.
    if (SQLiteDatabase* datenbank = Merixmodul::Datenbank();
        datenbank && datenbank->InTransaction())
        datenbank->Rollback();
    if (App* app = AppInstance()) return app->Event_UnhandledException(name, meldung);
    qCritical().noquote() << "Unbehandelte Ausnahme" << name << meldung;
    return true;
}

}  // namespace

// The first text the frame lays out would wait some 10 ms for the font
// set-up (fontconfig's configuration and the font list); done on a thread of
// its own while the frame and the start-up are built, it is ready by then.
// The font database locks itself, so the frame just waits if it comes first.
Merixanwendung::Merixanwendung(int& argc, char** argv)
    : QApplication(argc, argv), mSchriftenVorbereitung([] { QFontDatabase::families(); }) {}

Merixanwendung::~Merixanwendung() {
    mSchriftenVorbereitung.join();
}

bool Merixanwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    return Zustellen([&] { return QApplication::notify(empfaenger, ereignis); });
}

QString Merixanwendung::Ausnahmename(const std::exception& fehler) {
    const char* name = typeid(fehler).name();
#if defined(__GNUG__)
    int status = 0;
    char* lesbar = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && lesbar) {
        const QString ergebnis = QString::fromUtf8(lesbar);
        std::free(lesbar);
        return ergebnis;
    }
    std::free(lesbar);
#endif
    return QString::fromUtf8(name);
}

bool Merixanwendung::Zustellen(const std::function<bool()>& zustellung) {
    bool weiter = true;
    try {
        return zustellung();
    } catch (const std::exception& fehler) {
        weiter = Behandeln(Ausnahmename(fehler), QString::fromUtf8(fehler.what()));
    } catch (...) {
        weiter = Behandeln(QStringLiteral("unbekannte Ausnahme"), QString());
    }
    if (!weiter) {
        // At once, as the user asked: the state that raised the fault is not
        // to be trusted with an orderly quit. What the databases have not
        // committed is dropped by them, never half-written.
        std::fflush(nullptr);
        std::_Exit(1);
    }
    return false;
}

}  // namespace merix
