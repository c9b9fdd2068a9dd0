#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace merix {

// What the system says about the network: the proxy it is set to use and
// the address of a host name. The program uses the system's; tests install
// their own, so that nothing leaves the machine.
class Netzumgebung {
  public:
    virtual ~Netzumgebung();

    // Whether a proxy is set, and the proxy list: entries separated by
    // blanks, each host:port or scheme=host:port.
    struct Proxyangabe {
        bool UsingProxy = false;
        QString Proxy;
    };
    virtual Proxyangabe Proxy() = 0;

    // Looks the host name up and hands its address as text, empty when it
    // does not resolve, to `antwort` on the event loop of `kontext`. The
    // caller goes on at once: a name server that does not answer must not
    // freeze the windows. When `kontext` goes before the answer, the answer is
    // dropped. A test's environment may answer before the call returns.
    using Adressantwort = std::function<void(const QString& adresse)>;
    virtual void AdresseNachschlagen(const QString& name, QObject* kontext,
                                     Adressantwort antwort) = 0;

    // The installed environment; before anything is installed, the system's.
    // Installing nullptr brings the system's back.
    static Netzumgebung& Current();
    static void Install(std::shared_ptr<Netzumgebung> umgebung);
};

}  // namespace merix
