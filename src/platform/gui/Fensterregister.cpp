/*
 * Holds two process-wide tables, window factories by class name and services by name, that callers
 * fill and query through free functions. Each table is a function-local static, built at first
 * use, so registration does not depend on the order of static initialisation.
 */
#include "platform/gui/Fensterregister.h"

#include <QHash>

#include "platform/gui/Fenster.h"

namespace merix::Fensterregister {

namespace {

QHash<QString, Fabrik>& Register() {
    static QHash<QString, Fabrik> klassen;
    return klassen;
}

QHash<QString, std::function<void()>>& Dienste() {
    static QHash<QString, std::function<void()>> dienste;
    return dienste;
}

}  // namespace

void Registrieren(const QString& klasse, Fabrik fabrik) {
    if (!fabrik) {
        Register().remove(klasse);
        return;
    }
    Register().insert(klasse, std::move(fabrik));
}

bool Vorhanden(const QString& klasse) {
    return Register().contains(klasse);
}

QStringList Klassen() {
    // QHash gives its keys in no fixed order; sorting makes the result repeatable.
    QStringList namen = Register().keys();
    namen.sort();
    return namen;
}

Fenster* Erzeugen(const QString& klasse, const QString& argument) {
    const auto it = Register().constFind(klasse);
    if (it == Register().cend()) return nullptr;
    // A copy: making the window may register or remove classes.
    const Fabrik fabrik = *it;
    return fabrik(argument);
}

void DienstRegistrieren(const QString& name, std::function<void()> dienst) {
    if (!dienst) {
        Dienste().remove(name);
        return;
    }
    Dienste().insert(name, std::move(dienst));
}

bool DienstVorhanden(const QString& name) {
    return Dienste().contains(name);
}

void DienstAusfuehren(const QString& name) {
    // An unknown name yields an empty function and nothing runs. The copy also lets a service
    // replace or remove its own entry while it runs.
    const std::function<void()> dienst = Dienste().value(name);
    if (dienst) dienst();
}

}  // namespace merix::Fensterregister
