#pragma once

#include <QString>
#include <memory>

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

    // The address of the host name as text, empty when it does not resolve.
    // Blocks while the system looks it up.
    virtual QString AdresseVonName(const QString& name) = 0;

    // The installed environment; before anything is installed, the system's.
    // Installing nullptr brings the system's back.
    static Netzumgebung& Current();
    static void Install(std::shared_ptr<Netzumgebung> umgebung);
};

}  // namespace merix
