/*
 * Answers questions about the network through one exchangeable object: Current gives the installed
 * environment, or a system one built on first use. The system one asks Qt for the proxy at each
 * call and looks host names up without waiting, handing the answer over on the event loop. The
 * reference from Current owns nothing; the installed pointer holds the object until the next
 * Install.
 */
#include "platform/Netzumgebung.h"

#include <QHostInfo>
#include <QMetaObject>
#include <QNetworkProxyFactory>
#include <QUrl>

namespace merix {

namespace {

class Systemnetz final : public Netzumgebung {
  public:
    Proxyangabe Proxy() override {
        // The proxy of a secure request, as the system's settings (or its
        // environment variables) give it.
        const auto proxies = QNetworkProxyFactory::systemProxyForQuery(
            QNetworkProxyQuery(QUrl(QStringLiteral("https://merix.invalid/"))));
        for (const QNetworkProxy& proxy : proxies) {
            // Entries of another type are passed over, and the first HTTP proxy with a host wins:
            // host "cache" and port 3128 give "cache:3128".
            if (proxy.type() != QNetworkProxy::HttpProxy || proxy.hostName().isEmpty()) continue;
            return {true, proxy.hostName() + QLatin1Char(':') + QString::number(proxy.port())};
        }
        return {};
    }
    void AdresseNachschlagen(const QString& name, QObject* kontext,
                             Adressantwort antwort) override {
        if (!kontext) return;
        if (name.isEmpty()) {
            // Still later, on the event loop, as every answer comes.
            QMetaObject::invokeMethod(
                kontext, [antwort = std::move(antwort)] { antwort({}); }, Qt::QueuedConnection);
            return;
        }
        // A failed lookup and one without addresses both answer with an empty text.
        QHostInfo::lookupHost(name, kontext, [antwort = std::move(antwort)](const QHostInfo& info) {
            antwort(info.error() != QHostInfo::NoError || info.addresses().isEmpty()
                        ? QString()
                        : info.addresses().constFirst().toString());
        });
    }
};

std::shared_ptr<Netzumgebung>& Installierte() {
    static std::shared_ptr<Netzumgebung> installierte;
    return installierte;
}

}  // namespace

Netzumgebung::~Netzumgebung() = default;

Netzumgebung& Netzumgebung::Current() {
    if (const auto& installierte = Installierte()) return *installierte;
    static Systemnetz system;
    return system;
}

void Netzumgebung::Install(std::shared_ptr<Netzumgebung> umgebung) {
    Installierte() = std::move(umgebung);
}

}  // namespace merix
