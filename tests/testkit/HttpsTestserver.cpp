/*
 * Runs a small HTTP/1.1 server over TLS inside the thread that creates it, so it needs that
 * thread's event loop to run, as Abwarten lets it. A connection leads from Verbunden to Lesen,
 * which gathers bytes per socket until a request is complete, records it and passes it to
 * Antworten. The reply is looked up at that moment, so a path must be set before its request
 * arrives. Recorded requests stay until the server ends.
 */
#include "testkit/HttpsTestserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>

// Stands outside the namespace because Q_INIT_RESOURCE declares a global function; used inside
// merix::test it would name one that does not exist.
static void ZertifikateLaden() {
    Q_INIT_RESOURCE(Testzertifikate);
}

namespace merix::test {

namespace {

QByteArray Datei(const QString& name) {
    ZertifikateLaden();
    QFile datei(QStringLiteral(":/testdaten/") + name);
    if (!datei.open(QIODevice::ReadOnly)) qFatal("test certificate %s missing", qPrintable(name));
    return datei.readAll();
}

QByteArray Statustext(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

// The condition is tested before the deadline, so one that already holds gives true even with a
// bound of 0, and no event is processed.
bool Abwarten(const std::function<bool()>& bedingung, int hoechstensMs) {
    QDeadlineTimer frist(hoechstensMs);
    while (!bedingung()) {
        if (frist.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// The first header of that name wins. A missing header and an empty one both give an empty array.
QByteArray HttpsTestserver::Anfrage::Kopf(const QByteArray& name) const {
    for (const auto& [kopf, wert] : Kopfzeilen)
        if (kopf.compare(name, Qt::CaseInsensitive) == 0) return wert;
    return {};
}

HttpsTestserver::HttpsTestserver(Zertifikat zertifikat) : mServer(std::make_unique<QSslServer>()) {
    const QString name = zertifikat == Zertifikat::Vertraut ? QStringLiteral("Testserver")
                                                            : QStringLiteral("Fremdserver");
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(Datei(name + QStringLiteral(".pem"))));
    tls.setPrivateKey(QSslKey(Datei(name + QStringLiteral(".key")), QSsl::Rsa));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    mServer->setSslConfiguration(tls);
    // This signal comes once the connection is in the queue, after the TLS handshake, so Verbunden
    // finds a socket to take.
    connect(mServer.get(), &QTcpServer::pendingConnectionAvailable, this,
            &HttpsTestserver::Verbunden);
    if (!mServer->listen(QHostAddress::LocalHost, 0)) qFatal("the test server does not listen");
}

HttpsTestserver::~HttpsTestserver() {
    mServer->close();
    // Connections still open go with the server; they tell this object
    // nothing any more.
    for (QSslSocket* socket : mServer->findChildren<QSslSocket*>()) socket->disconnect(this);
    // Ended here and not with the members: mPuffer is destroyed before mServer would be, and
    // closing sockets must not reach it.
    mServer.reset();
}

QList<QSslCertificate> HttpsTestserver::Zertifizierungsstelle() {
    return {QSslCertificate(Datei(QStringLiteral("Testzertifizierungsstelle.pem")))};
}

quint16 HttpsTestserver::Port() const {
    return mServer->serverPort();
}

// The path needs its leading slash, as nothing is put between it and the port. It is filled in
// last, so a percent sign in it is not taken for a place marker.
QString HttpsTestserver::Adresse(const QString& pfad) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(Port()).arg(pfad);
}

void HttpsTestserver::Setzen(const QString& pfad, const Antwort& antwort) {
    mAntworten.insert(pfad, antwort);
}

void HttpsTestserver::Seite(const QString& pfad, const QByteArray& inhalt, int status) {
    Antwort antwort;
    antwort.Status = status;
    antwort.Inhalt = inhalt;
    Setzen(pfad, antwort);
}

void HttpsTestserver::Umleitung(const QString& pfad, const QByteArray& ort, int status) {
    Antwort antwort;
    antwort.Status = status;
    antwort.Kopfzeilen.append({"Location", ort});
    Setzen(pfad, antwort);
}

QStringList HttpsTestserver::Pfade() const {
    QStringList pfade;
    for (const Anfrage& anfrage : mAnfragen) pfade << QString::fromLatin1(anfrage.Pfad);
    return pfade;
}

void HttpsTestserver::Verbunden() {
    while (mServer->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(mServer->nextPendingConnection());
        if (!socket) continue;
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { Lesen(socket); });
        // The socket itself emits this signal, so it may only be deleted later, from the event
        // loop.
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            mPuffer.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected raise no further signal, so they are read
        // at once.
        Lesen(socket);
    }
}

void HttpsTestserver::Lesen(QSslSocket* socket) {
    QByteArray& puffer = mPuffer[socket];
    puffer += socket->readAll();
    const qsizetype kopfende = puffer.indexOf("\r\n\r\n");
    // An unfinished header stays in the buffer, and the next readyRead parses it again from the
    // start.
    if (kopfende < 0) return;

    Anfrage anfrage;
    const QList<QByteArray> zeilen = puffer.left(kopfende).split('\n');
    const QList<QByteArray> anfragezeile = zeilen.value(0).trimmed().split(' ');
    anfrage.Methode = anfragezeile.value(0);
    anfrage.Pfad = anfragezeile.value(1);
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const qsizetype doppelpunkt = zeilen[i].indexOf(':');
        if (doppelpunkt > 0)
            anfrage.Kopfzeilen.append(
                {zeilen[i].left(doppelpunkt).trimmed(), zeilen[i].mid(doppelpunkt + 1).trimmed()});
    }
    // Without the header the length is 0. With the blank line found at byte 100 and a length of 5,
    // the request is complete at 100 + 4 + 5 = 109 bytes.
    const qsizetype laenge = anfrage.Kopf("Content-Length").toLongLong();
    if (puffer.size() < kopfende + 4 + laenge) return;
    anfrage.Inhalt = puffer.mid(kopfende + 4, laenge);
    // Cleared before the reply, because closing the connection in Antworten can remove the entry
    // that puffer refers to.
    puffer.clear();
    mAnfragen.push_back(anfrage);
    Antworten(socket, anfrage);
}

void HttpsTestserver::Antworten(QSslSocket* socket, const Anfrage& anfrage) {
    const QString pfad = QString::fromLatin1(anfrage.Pfad);
    Antwort antwort;
    if (mAntworten.contains(pfad)) {
        antwort = mAntworten.value(pfad);
    } else {
        antwort.Status = 404;
        antwort.Inhalt = "<html><body><h1>404 Not Found</h1></body></html>";
    }
    QByteArray text = "HTTP/1.1 " + QByteArray::number(antwort.Status) + ' ' +
                      Statustext(antwort.Status) + "\r\n";
    for (const auto& [kopf, wert] : antwort.Kopfzeilen) text += kopf + ": " + wert + "\r\n";
    text += "Content-Length: " + QByteArray::number(antwort.Inhalt.size()) + "\r\n";
    text += "Connection: close\r\n\r\n";
    if (antwort.Verhalten == Antwort::Art::Ganz) {
        socket->write(text + antwort.Inhalt);
        // Closes only after the bytes still waiting have been written.
        socket->disconnectFromHost();
        return;
    }
    // Content-Length above names the full size, so the client can tell that the body is short: of
    // 5 bytes it gets 2. Stockt then leaves the connection open until the client or the server
    // ends it.
    socket->write(text + antwort.Inhalt.left(antwort.Inhalt.size() / 2));
    socket->flush();
    if (antwort.Verhalten == Antwort::Art::Bricht) socket->disconnectFromHost();
}

}  // namespace merix::test
