#include "platform/UrlOeffner.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include "platform/Dialogs.h"

namespace merix {

namespace {

// Returns false after logging, so callers take the same path as for a failed start and the user
// still sees the address or path.
class StillerUrlOeffner final : public UrlOeffner {
  public:
    bool Oeffnen(const QUrl& url) override {
        qWarning("not opened: %s", qUtf8Printable(url.toString()));
        return false;
    }
};

// A static inside the function is created on first use, so Install works even during the start-up
// of other static objects.
std::shared_ptr<UrlOeffner>& Installierter() {
    static std::shared_ptr<UrlOeffner> installierter;
    return installierter;
}

// The web server that serves the online manual.
constexpr auto kHilfeseite = "https://hilfe.merix.example/";

}  // namespace

UrlOeffner::~UrlOeffner() = default;

UrlOeffner& UrlOeffner::Current() {
    // The reference does not share ownership: an Install that releases the last owner ends the
    // object, so ask for Current() at each use.
    if (const auto& installierter = Installierter()) return *installierter;
    static StillerUrlOeffner stiller;
    return stiller;
}

void UrlOeffner::Install(std::shared_ptr<UrlOeffner> oeffner) {
    Installierter() = std::move(oeffner);
}

namespace {

// Opens the address; when nothing takes it, tells the user the message with
// `genannt` for its "%1", so that the user can go there by hand.
bool OeffnenOderNennen(const QUrl& url, const QString& meldung, const QString& genannt) {
    if (UrlOeffner::Current().Oeffnen(url)) return true;
    // The message must contain "%1", where the address or path is put in.
    Dialogs::Current().MsgBox(meldung.arg(genannt));
    return false;
}

// Makes the path absolute, so that the user can find the file without knowing the working
// directory.
QString Dateiname(const QString& datei) {
    return QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath());
}

}  // namespace

bool WebadresseOeffnen(const QUrl& url) {
    return OeffnenOderNennen(
        url,
        QStringLiteral("Die Adresse %1 konnte nicht geöffnet werden: Es ließ sich kein "
                       "Webbrowser starten. Sie können die Adresse selbst in Ihren Browser "
                       "übernehmen."),
        url.toString());
}

bool DateiAnzeigen(const QString& datei) {
    return OeffnenOderNennen(
        QUrl::fromLocalFile(datei),
        QStringLiteral("Die Datei konnte nicht angezeigt werden: Es ließ sich kein Programm "
                       "starten, das sie zeigt. Sie liegt hier:\n%1"),
        Dateiname(datei));
}

// Opens the folder but names the file in the message, since the file is what the user is looking
// for.
bool OrdnerDerDateiAnzeigen(const QString& datei) {
    return OeffnenOderNennen(
        QUrl::fromLocalFile(QFileInfo(datei).absolutePath()),
        QStringLiteral("Der Ordner der Datei konnte nicht geöffnet werden: Es ließ sich kein "
                       "Dateimanager starten. Die Datei liegt hier:\n%1"),
        Dateiname(datei));
}

// The topic is appended as it stands, so it must already be fit for a query value.
QUrl Hilfeseite(const QString& thema) {
    return QUrl(QLatin1String(kHilfeseite) + QStringLiteral("index.php?page=") + thema);
}

}  // namespace merix
