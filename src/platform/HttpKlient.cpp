/*
 * Runs one HTTP request at a time and hands its outcome to callbacks. Get and Post both go through
 * Anfragen, which drops a running request, sets up proxy, time limit and TLS anew and connects the
 * reply. Lesen then gathers the body as it arrives, and Fertig ends the request with either
 * PageReceived or Error. The time limit and the certificate authorities are shared by all clients
 * and read at each request, so a change applies from the next one on.
 */
#include "platform/HttpKlient.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace merix {

namespace {

int& ZeitlimitWert() {
    static int zeitlimit = 30000;
    return zeitlimit;
}

QList<QSslCertificate>& Zertifizierungsstellen() {
    static QList<QSslCertificate> stellen;
    return stellen;
}

// Names and values are escaped first, so a bare & or = only separates: a = "x y" and b = "1&2"
// give a=x%20y&b=1%262.
QByteArray Formular(const QList<std::pair<QString, QString>>& felder) {
    QByteArray text;
    for (const auto& [name, wert] : felder) {
        if (!text.isEmpty()) text += '&';
        text += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(wert);
    }
    return text;
}

// Replies that carry an HTTP status are pages, also those Qt counts as
// errors (404, 500); everything that broke off before a whole reply came is
// an error of the connection.
bool IstSeite(const QNetworkReply& antwort) {
    if (!antwort.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return false;
    // A 404 is error 203 and counts as a page; a time-out after the headers is error 5 and does
    // not, although a status is there.
    const int fehler = antwort.error();
    return fehler == QNetworkReply::NoError || (fehler >= 201 && fehler < 300) ||
           (fehler >= 401 && fehler < 500);
}

}  // namespace

// Header names compare without regard to case; of a repeated header the first one counts, and a
// missing one gives an empty text.
QString HttpAntwort::Header(const QString& name) const {
    const QByteArray gesucht = name.toLatin1().toLower();
    for (const auto& [kopf, wert] : Kopfzeilen)
        if (kopf.toLower() == gesucht) return QString::fromLatin1(wert);
    return {};
}

HttpKlient::HttpKlient(QObject* parent)
    : QObject(parent), mNetz(std::make_unique<QNetworkAccessManager>()) {
    // A redirect is not followed: a 302 reaches PageReceived as a page with its own status and
    // headers.
    mNetz->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    mNetz->setStrictTransportSecurityEnabled(false);
}

HttpKlient::~HttpKlient() {
    Close();
}

int HttpKlient::Zeitlimit() {
    return ZeitlimitWert();
}

void HttpKlient::SetZeitlimit(int millisekunden) {
    ZeitlimitWert() = millisekunden;
}

void HttpKlient::ZertifizierungsstellenSetzen(const QList<QSslCertificate>& stellen) {
    Zertifizierungsstellen() = stellen;
}

void HttpKlient::Get(const QUrl& url) {
    Anfragen(url, nullptr);
}

void HttpKlient::Post(const QUrl& url, const QList<std::pair<QString, QString>>& felder) {
    const QByteArray formular = Formular(felder);
    Anfragen(url, &formular);
}

void HttpKlient::Close() {
    if (!mAntwort) return;
    QNetworkReply* antwort = mAntwort;
    mAntwort = nullptr;
    // Disconnected before the abort, because abort emits finished at once and Fertig would
    // otherwise report a request that was given up.
    antwort->disconnect(this);
    antwort->abort();
    antwort->deleteLater();
}

void HttpKlient::Anfragen(const QUrl& url, const QByteArray* formular) {
    Close();
    mAdresse = url;
    mInhalt.clear();
    mAbgeschnitten = false;

    // No proxy unless one was set: the system's proxy reaches the requests
    // only through the address and port the caller gave.
    if (mProxyAdresse.isEmpty())
        mNetz->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        mNetz->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, mProxyAdresse,
                                      quint16(qBound(0, mProxyPort, 65535))));

    QNetworkRequest anfrage(url);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Limits the time without any data moving, not the whole transfer: a slow download that keeps
    // delivering goes on.
    anfrage.setTransferTimeout(ZeitlimitWert());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // A list that was set replaces the default authorities for this request; an empty one keeps
    // them.
    if (!Zertifizierungsstellen().isEmpty()) tls.setCaCertificates(Zertifizierungsstellen());
    anfrage.setSslConfiguration(tls);

    QNetworkReply* antwort;
    if (formular) {
        anfrage.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        antwort = mNetz->post(anfrage, *formular);
    } else {
        antwort = mNetz->get(anfrage);
    }
    mAntwort = antwort;
    connect(antwort, &QNetworkReply::readyRead, this, &HttpKlient::Lesen);
    connect(antwort, &QNetworkReply::downloadProgress, this,
            [this](qint64 empfangen, qint64 gesamt) {
                if (ReceiveProgress) ReceiveProgress(empfangen, gesamt);
            });
    connect(antwort, &QNetworkReply::finished, this, &HttpKlient::Fertig);
}

void HttpKlient::Lesen() {
    if (!mAntwort || mAbgeschnitten || !mAntwort->isOpen()) return;
    mInhalt += mAntwort->readAll();
    // A negative limit means none. One byte beyond the limit is kept: with a limit of 1000, a body
    // of 1500 bytes is cut to 1001.
    if (mHoechstlaenge >= 0 && mInhalt.size() > mHoechstlaenge) {
        mInhalt.truncate(mHoechstlaenge + 1);
        mAbgeschnitten = true;
        // Finishes the reply, once its read has returned (an abort inside it
        // confuses Qt's bookkeeping); Fertig hands the cut body on as the
        // page.
        QTimer::singleShot(0, mAntwort.data(), &QNetworkReply::abort);
    }
}

void HttpKlient::Fertig() {
    QNetworkReply* antwort = mAntwort;
    if (!antwort) return;
    if (!mAbgeschnitten && antwort->isOpen()) mInhalt += antwort->readAll();
    // Cleared before the callbacks run, so that one of them can start the next request; the reply
    // stays readable here, as deleteLater waits for the event loop.
    mAntwort = nullptr;
    antwort->disconnect(this);
    antwort->deleteLater();

    // The cut is tested first, since its abort leaves a cancelled error that IstSeite would
    // refuse.
    if (mAbgeschnitten || IstSeite(*antwort)) {
        HttpAntwort seite;
        seite.Adresse = mAdresse;
        seite.Status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        for (const auto& zeile : antwort->rawHeaderPairs())
            seite.Kopfzeilen.append({zeile.first, zeile.second});
        seite.Inhalt = std::exchange(mInhalt, {});
        seite.Abgeschnitten = mAbgeschnitten;
        if (PageReceived) PageReceived(seite);
        return;
    }

    mInhalt.clear();
    const auto fehler = antwort->error();
    const int code =
        fehler == QNetworkReply::HostNotFoundError ? kNameNichtAufgeloest : kVerbindungVerloren;
    // Qt names an ended transfer time-out a cancelled operation.
    const QString beschreibung = fehler == QNetworkReply::OperationCanceledError
                                     ? QStringLiteral("The server did not answer in time.")
                                     : antwort->errorString();
    if (Error) Error(code, beschreibung);
}

}  // namespace merix
