#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QSslServer;
class QSslSocket;

namespace merix::test {

// Waits in the event loop until the condition holds; false when it still
// does not after the bound (a hung test ends, it is no timing check).
bool Abwarten(const std::function<bool()>& bedingung, int hoechstensMs = 30000);

// An HTTPS server on 127.0.0.1 at a port the system chooses, inside the
// test process, with a certificate of the test certificate authority (or a
// self-signed one the clients do not trust). It answers every request from
// the replies set per path (404 for others) and records the requests.
class HttpsTestserver : public QObject {
    Q_OBJECT

  public:
    enum class Zertifikat { Vertraut, Fremd };
    explicit HttpsTestserver(Zertifikat zertifikat = Zertifikat::Vertraut);
    ~HttpsTestserver() override;

    // The test certificate authority the clients are to trust.
    static QList<QSslCertificate> Zertifizierungsstelle();

    quint16 Port() const;
    // "https://127.0.0.1:<port>" followed by the path.
    QString Adresse(const QString& pfad) const;

    struct Antwort {
        enum class Art {
            Ganz,    // the whole reply, then the connection closes
            Stockt,  // the header and half the body, then nothing more
            Bricht   // the header and half the body, then the connection drops
        };
        int Status = 200;
        QList<std::pair<QByteArray, QByteArray>> Kopfzeilen;
        QByteArray Inhalt;
        Art Verhalten = Art::Ganz;
    };
    void Setzen(const QString& pfad, const Antwort& antwort);
    void Seite(const QString& pfad, const QByteArray& inhalt, int status = 200);
    // A redirect to the location (relative or absolute).
    void Umleitung(const QString& pfad, const QByteArray& ort, int status = 302);

    struct Anfrage {
        QByteArray Methode;
        QByteArray Pfad;
        QByteArray Inhalt;
        QList<std::pair<QByteArray, QByteArray>> Kopfzeilen;
        QByteArray Kopf(const QByteArray& name) const;
    };
    const std::vector<Anfrage>& Anfragen() const { return mAnfragen; }
    // The paths asked for, in order.
    QStringList Pfade() const;

  private:
    void Verbunden();
    void Lesen(QSslSocket* socket);
    void Antworten(QSslSocket* socket, const Anfrage& anfrage);

    std::unique_ptr<QSslServer> mServer;
    QHash<QString, Antwort> mAntworten;
    QHash<QSslSocket*, QByteArray> mPuffer;
    std::vector<Anfrage> mAnfragen;
};

}  // namespace merix::test
