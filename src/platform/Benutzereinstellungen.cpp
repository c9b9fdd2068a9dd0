/*
 * Gives access to the user's settings through one replaceable store. Current returns the installed
 * store or, without one, a built-in store on QSettings. The built-in one creates a QSettings
 * object per call and checks its status afterwards, so a failed access surfaces as an exception
 * instead of an empty value.
 */
#include "platform/Benutzereinstellungen.h"

#include <QSettings>

namespace merix {

namespace {

class Systemeinstellungen final : public Benutzereinstellungen {
  public:
    QString Lesen(const QString& schluessel, const QString& name) override {
        QSettings einstellungen(QSettings::NativeFormat, QSettings::UserScope, schluessel);
        const QString wert = einstellungen.value(name).toString();
        Pruefen(einstellungen, "read");
        return wert;
    }
    void Schreiben(const QString& schluessel, const QString& name, const QString& wert) override {
        QSettings einstellungen(QSettings::NativeFormat, QSettings::UserScope, schluessel);
        einstellungen.setValue(name, wert);
        // setValue alone may leave the value in memory; sync writes it out now, so that Pruefen
        // sees a failed write.
        einstellungen.sync();
        Pruefen(einstellungen, "written");
    }

  private:
    static void Pruefen(const QSettings& einstellungen, const char* wie) {
        if (einstellungen.status() == QSettings::NoError) return;
        throw Einstellungsfehler(QStringLiteral("The settings %1 could not be %2.")
                                     .arg(einstellungen.fileName(), QLatin1String(wie))
                                     .toStdString());
    }
};

std::shared_ptr<Benutzereinstellungen>& Installierte() {
    static std::shared_ptr<Benutzereinstellungen> installierte;
    return installierte;
}

}  // namespace

Benutzereinstellungen::~Benutzereinstellungen() = default;

Benutzereinstellungen& Benutzereinstellungen::Current() {
    // The caller gets a reference without a share in ownership, so it should not be kept across
    // Install, which releases the previous store.
    if (const auto& installierte = Installierte()) return *installierte;
    static Systemeinstellungen system;
    return system;
}

void Benutzereinstellungen::Install(std::shared_ptr<Benutzereinstellungen> einstellungen) {
    Installierte() = std::move(einstellungen);
}

}  // namespace merix
