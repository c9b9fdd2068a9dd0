#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <utility>

class QNetworkAccessManager;

namespace merix {

// One whole reply of a web server: its status, its header lines and its body.
struct HttpAntwort {
    QUrl Adresse;  // the address that was asked for
    int Status = 0;
    QList<std::pair<QByteArray, QByteArray>> Kopfzeilen;
    QByteArray Inhalt;
    // The body went on beyond the client's Hoechstlaenge: Inhalt holds its
    // first Hoechstlaenge + 1 bytes, and the rest was not received.
    bool Abgeschnitten = false;

    // The value of the header line of that name (letter case aside), empty
    // when the reply has none.
    QString Header(const QString& name) const;
};

// The program's HTTP client socket: one request at a time, asynchronous, on
// the event loop. It never follows a redirect itself (the caller judges the
// target), gives every request the transfer time-out, and keeps the checks
// of the server's certificate on. Its events:
//  - PageReceived once per reply that came whole, whatever its status;
//  - ReceiveProgress while the body arrives (total -1 when unknown);
//  - Error when no whole reply came (no connection, name not found, the
//    certificate refused, the time-out, the connection dropped), with the
//    socket's error code and a description of the cause.
// Close ends a request; none of its events comes after it.
class HttpKlient : public QObject {
    Q_OBJECT

  public:
    // The error codes, numbered as the system's sockets number them.
    static constexpr int kVerbindungVerloren = 102;
    static constexpr int kNameNichtAufgeloest = 103;

    explicit HttpKlient(QObject* parent = nullptr);
    ~HttpKlient() override;

    // The proxy the requests go through; an empty address means none.
    QString HTTPProxyAddress() const { return mProxyAdresse; }
    void SetHTTPProxyAddress(const QString& adresse) { mProxyAdresse = adresse; }
    int HTTPProxyPort() const { return mProxyPort; }
    void SetHTTPProxyPort(int port) { mProxyPort = port; }

    // The most body bytes a reply may bring; beyond it receiving stops and
    // the reply counts as Abgeschnitten. Negative: no bound.
    void SetHoechstlaenge(qint64 bytes) { mHoechstlaenge = bytes; }

    // Starts a request; a request still running is ended first.
    void Get(const QUrl& url);
    // A form post (application/x-www-form-urlencoded, UTF-8) of the fields in
    // their order.
    void Post(const QUrl& url, const QList<std::pair<QString, QString>>& felder);
    void Close();
    bool Laeuft() const { return mAntwort != nullptr; }

    std::function<void(const HttpAntwort& antwort)> PageReceived;
    std::function<void(qint64 empfangen, qint64 gesamt)> ReceiveProgress;
    std::function<void(int code, const QString& beschreibung)> Error;

    // The transfer time-out of every request in milliseconds: a request
    // during which nothing arrives for that long ends with Error.
    static int Zeitlimit();
    static void SetZeitlimit(int millisekunden);
    // The certificate authorities that the server's certificate must lead to;
    // an empty list brings back the system's own.
    static void ZertifizierungsstellenSetzen(const QList<QSslCertificate>& stellen);

  private:
    void Anfragen(const QUrl& url, const QByteArray* formular);
    void Lesen();
    void Fertig();

    std::unique_ptr<QNetworkAccessManager> mNetz;
    QPointer<QNetworkReply> mAntwort;
    QUrl mAdresse;
    QByteArray mInhalt;
    bool mAbgeschnitten = false;
    QString mProxyAdresse;
    int mProxyPort = 0;
    qint64 mHoechstlaenge = -1;
};

}  // namespace merix
