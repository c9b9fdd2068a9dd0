#include "platform/UrlOeffner.h"

#include <QtGlobal>

#include "platform/Dialogs.h"

namespace merix {

namespace {

class StillerUrlOeffner final : public UrlOeffner {
  public:
    bool Oeffnen(const QUrl& url) override {
        qWarning("not opened: %s", qUtf8Printable(url.toString()));
        return false;
    }
};

std::shared_ptr<UrlOeffner>& Installierter() {
    static std::shared_ptr<UrlOeffner> installierter;
    return installierter;
}

// The web server that serves the online manual.
constexpr auto kHilfeseite = "https://hilfe.merix.example/";

}  // namespace

UrlOeffner::~UrlOeffner() = default;

UrlOeffner& UrlOeffner::Current() {
    if (const auto& installierter = Installierter()) return *installierter;
    static StillerUrlOeffner stiller;
    return stiller;
}

void UrlOeffner::Install(std::shared_ptr<UrlOeffner> oeffner) {
    Installierter() = std::move(oeffner);
}

bool WebadresseOeffnen(const QUrl& url) {
    if (UrlOeffner::Current().Oeffnen(url)) return true;
    Dialogs::Current().MsgBox(
        QStringLiteral("Die Adresse %1 konnte nicht geöffnet werden: Es ließ sich kein "
                       "Webbrowser starten. Sie können die Adresse selbst in Ihren Browser "
                       "übernehmen.")
            .arg(url.toString()));
    return false;
}

QUrl Hilfeseite(const QString& thema) {
    return QUrl(QLatin1String(kHilfeseite) + QStringLiteral("index.php?page=") + thema);
}

}  // namespace merix
