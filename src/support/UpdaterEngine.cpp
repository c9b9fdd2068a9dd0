/*
 * Runs the update check from the program's start to the offer of a newer version. Initialize
 * stores the feed and may start a silent check; CheckForUpdates has the host looked up, and
 * FeedHolen then creates the socket, whose final reply comes back through HandleAppcast. The Read
 * functions descend from rss through channel to item, and the first item offered stops the walk.
 * They share one state object, so a check needs Initialize to have stored a feed address, and an
 * offer needs an installed update window.
 */
#include "support/UpdaterEngine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <limits>
#include <vector>

#include "platform/Benutzereinstellungen.h"
#include "platform/Dialogs.h"
#include "platform/HttpKlient.h"
#include "platform/Lokalisierung.h"
#include "platform/Netzumgebung.h"
#include "platform/Zahlentext.h"
#include "support/UpdateHTTPSocket.h"
#include "support/UpdateInstallation.h"

namespace merix::UpdaterEngine {

namespace {

const QString kLastUpdateVersion = QStringLiteral("LastUpdateVersion");
const QString kSecondLaunchFlag = QStringLiteral("SecondLaunchFlag");
const QString kAutomaticallyChecks = QStringLiteral("automaticallyChecksForUpdates");
// A feed is a few kilobytes; a reply far beyond that is no feed.
constexpr qint64 kGroessterFeed = 8 * 1024 * 1024;

// One object holds the state of the engine, so Zuruecksetzen can clear it by assigning a fresh
// one. The check number is kept apart, because it has to go on counting over such a reset.
struct Zustand {
    QString FeedURL;
    QString SettingsKey;
    QString FeedHost;
    QString AppName;
    QString RunningVersion;
    bool UserInitiated = false;
    bool SameVersionFound = false;
    bool NotNewerFound = false;
    bool UpdateOffered = false;
    // A child of the application object, so that it goes before the
    // network does at the end of the program.
    QPointer<UpdateHTTPSocket> FeedSocket;
    Updatefenster Fenster;
};

Zustand& Modul() {
    static Zustand zustand;
    return zustand;
}

// The socket that goes is deleted once control is back in the event loop:
// its own handler may be running further up the stack (a message box of the
// check lets the user start the next one).
void FeedSocketErsetzen(UpdateHTTPSocket* neu) {
    // The QPointer reads as null when the application object has already deleted the socket, so a
    // socket that is gone is not closed a second time.
    if (UpdateHTTPSocket* alt = Modul().FeedSocket) {
        alt->Close();
        alt->deleteLater();
    }
    Modul().FeedSocket = neu;
}

// Drops a prefix up to the first colon: "sparkle:releaseNotesLink" gives "releaseNotesLink", and a
// name without a colon comes back unchanged.
QString LokalerName(const QString& name) {
    const qsizetype doppelpunkt = name.indexOf(QLatin1Char(':'));
    return doppelpunkt < 0 ? name : name.mid(doppelpunkt + 1);
}

bool NameIst(const XmlNode& knoten, const QString& name) {
    return knoten.IsElement() && LokalerName(knoten.Name()).compare(name, Qt::CaseInsensitive) == 0;
}

// Hands every child of that name to the walker of the next level, until one
// of them says the item was offered.
bool KinderDurchgehen(const XmlNode& knoten, const QString& name,
                      bool (*weiter)(const XmlNode& kind)) {
    for (XmlNode kind = knoten.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (NameIst(kind, name) && weiter(kind)) return true;
    return false;
}

// Collects each run of ASCII digits as one number, while other characters only separate the runs.
// "1.10b2" gives 1, 10, 2; a text without digits gives an empty list.
std::vector<qint64> Versionszahlen(const QString& version) {
    std::vector<qint64> zahlen;
    bool inZahl = false;
    for (const QChar zeichen : version) {
        const ushort u = zeichen.unicode();
        if (u >= '0' && u <= '9') {
            if (!inZahl) zahlen.push_back(0);
            inZahl = true;
            // The limit is divided by 10 for the comparison, so the multiplication runs only when
            // its result fits. A number that has reached the maximum stays above the limit for
            // each further digit.
            qint64& zahl = zahlen.back();
            // A run beyond 64 bits stays at the largest number.
            zahl = zahl > (std::numeric_limits<qint64>::max() - (u - '0')) / 10
                       ? std::numeric_limits<qint64>::max()
                       : zahl * 10 + (u - '0');
        } else {
            inZahl = false;
        }
    }
    return zahlen;
}

qint64 Laengenwert(const QString& text) {
    const double wert = Val(text);
    // Written as a negation so that NaN gives 0 as well, along with zero and negative values.
    if (!(wert > 0)) return 0;
    // As a double the largest qint64 rounds up to 2^63, which no longer fits; the comparison with
    // >= keeps the cast below in range.
    if (wert >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return qint64(wert);
}

// Supplies the application name when Initialize gets none. The first occurrence of each listed
// ending is cut out, letter case aside: "Merix.EXE" gives "Merix".
QString Ausfuehrbarenname() {
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const char* endung : {".exe", ".app", ".debug"}) {
        const qsizetype stelle = name.indexOf(QLatin1String(endung), 0, Qt::CaseInsensitive);
        if (stelle >= 0) name.remove(stelle, qsizetype(qstrlen(endung)));
    }
    return name;
}

// Counts the checks started, over resets too, so that a late answer of the
// name server finds out whether its check is still the latest.
quint64& Pruefungsnummer() {
    static quint64 nummer = 0;
    return nummer;
}

// Fills in the default port of the scheme, so that an https address with port 443 written out
// counts as equal to one without a port.
int Standardport(const QUrl& url) {
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443
                                                                                           : 80);
}

}  // namespace

QString FeedURL() {
    return Modul().FeedURL;
}
QString SettingsKey() {
    return Modul().SettingsKey;
}
QString FeedHost() {
    return Modul().FeedHost;
}
QString AppName() {
    return Modul().AppName;
}
QString RunningVersion() {
    return Modul().RunningVersion;
}
bool UserInitiated() {
    return Modul().UserInitiated;
}
bool SameVersionFound() {
    return Modul().SameVersionFound;
}
bool NotNewerFound() {
    return Modul().NotNewerFound;
}
bool UpdateOffered() {
    return Modul().UpdateOffered;
}
UpdateHTTPSocket* FeedSocket() {
    return Modul().FeedSocket;
}

QString ReadSetting(const QString& name) {
    return Benutzereinstellungen::Current().Lesen(Modul().SettingsKey, name);
}

void WriteSetting(const QString& name, const QString& value) {
    Benutzereinstellungen::Current().Schreiben(Modul().SettingsKey, name, value);
}

QString LastUpdateVersion() {
    return ReadSetting(kLastUpdateVersion);
}

void SetLastUpdateVersion(const QString& version) {
    WriteSetting(kLastUpdateVersion, version);
}

bool SecondLaunchFlag() {
    return ReadSetting(kSecondLaunchFlag).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void SetSecondLaunchFlag(bool value) {
    WriteSetting(kSecondLaunchFlag, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool AutomaticallyChecksForUpdates() {
    return ReadSetting(kAutomaticallyChecks).compare(QLatin1String("false"), Qt::CaseInsensitive) !=
           0;
}

void HostReachable(QObject* kontext, std::function<void(bool erreichbar)> antwort) {
    // The host text keeps a port, which is no part of the name to look up.
    const QString name = QUrl(Modul().FeedURL).host();
    // When QUrl finds no host in the feed address, the text cut out by HostFromURL is looked up
    // instead. An empty address in the answer means that the host is not reachable.
    Netzumgebung::Current().AdresseNachschlagen(
        name.isEmpty() ? Modul().FeedHost : name, kontext,
        [antwort = std::move(antwort)](const QString& adresse) { antwort(!adresse.isEmpty()); });
}

QString SettingsKeyFromURL(const QString& url) {
    QString schluessel = url;
    schluessel.replace(QLatin1Char('/'), QLatin1Char('-'));
    schluessel.remove(QLatin1Char(':'));
    return schluessel;
}

QString HostFromURL(const QString& url) {
    const qsizetype a = url.indexOf(QLatin1String("//"));
    if (a < 0) return {};
    const qsizetype b = url.indexOf(QLatin1Char('/'), a + 2);
    return b < 0 ? url.mid(a + 2) : url.mid(a + 2, b - a - 2);
}

// Takes the proxy text as entries separated by spaces: either a single "host:port" or a list such
// as "http=a:80 ftp=b:21", from which a:80 is used. The bug reporter's upload goes through here
// too.
void ApplyProxy(HttpKlient& socket) {
    const Netzumgebung::Proxyangabe proxy = Netzumgebung::Current().Proxy();
    if (!proxy.UsingProxy || proxy.Proxy.isEmpty()) return;
    const QStringList eintraege = proxy.Proxy.split(QLatin1Char(' '));
    for (const QString& eintrag : eintraege) {
        const qsizetype gleich = eintrag.indexOf(QLatin1Char('='));
        if (gleich < 0) {
            // A lone entry is host:port; among several only the http ones
            // count.
            if (eintraege.size() == 1) SetProxyHostPort(socket, eintrag);
            continue;
        }
        if (eintrag.left(gleich).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
            SetProxyHostPort(socket, eintrag.mid(gleich + 1));
    }
}

void SetProxyHostPort(HttpKlient& socket, const QString& text) {
    const QStringList teile = text.split(QLatin1Char(':'));
    const QString host = teile.value(0);
    // A text without a colon gives port 0, which fails the test below and leaves the socket's port
    // as it was.
    const double port = teile.size() > 1 ? Val(teile.at(1)) : 0;
    if (!host.isEmpty()) socket.SetHTTPProxyAddress(host);
    // The value is capped while it is still a double, so 70000 becomes 65535 and a huge number
    // never reaches the cast to int.
    if (port >= 1) socket.SetHTTPProxyPort(port > 65535 ? 65535 : int(port));
}

void ShowUpdateError(const QString& reason) {
    Dialogs::Current().MsgBox(kFailedToFindUpdate() + QStringLiteral("\r\n\r\n") + reason);
}

QString kNoInternetConnection() {
    return Lokalisiert("UpdaterEngine.kNoInternetConnection", "No Internet connection available.");
}
QString kYouhavethecurrentversion() {
    return Lokalisiert("UpdaterEngine.kYouhavethecurrentversion",
                       "You have the current version of %.");
}
QString kFailedToFindUpdate() {
    return Lokalisiert(
        "UpdaterEngine.kFailedToFindUpdate",
        "An error occurred in retrieving update information. Please try again later.");
}
QString kLanguage() {
    return Lokalisiert("UpdaterEngine.kLanguage", "?");
}

QString kFremdesZiel() {
    return QStringLiteral("Redirected to an address outside the update server.");
}

QString ErstesErsetzen(QString text, const QString& platzhalter, const QString& wert) {
    // Only the position found in the original text is replaced, so a "%" inside the inserted value
    // stays as it is.
    const qsizetype stelle = text.indexOf(platzhalter);
    if (stelle >= 0) text.replace(stelle, platzhalter.size(), wert);
    return text;
}

void HandleAppcast(const QString& content) {
    Zustand& modul = Modul();
    // Cleared before the parse, so that the flags describe this reply even when the function
    // returns early on a body that is no XML.
    modul.SameVersionFound = modul.NotNewerFound = modul.UpdateOffered = false;
    XmlDocument dokument = XmlDocument::Null();
    try {
        dokument = XmlDocument(content);
    } catch (const XmlException&) {
        Dialogs::Current().MsgBox(kFailedToFindUpdate());
        return;
    }
    try {
        // True means that the update window has taken an item; the window is the answer then, and
        // no message follows.
        if (ReadDocument(dokument)) return;
    } catch (const std::exception& fehler) {
        // The flags set so far decide, as for a walk that found nothing.
        qWarning("update feed: %s", fehler.what());
    }
    // UpdateOffered can be set here although the walk did not return true: ReadItem sets it before
    // it calls the window, and the window may throw. No message is added in that case.
    if (!modul.UserInitiated || modul.UpdateOffered) return;
    if (modul.SameVersionFound || modul.NotNewerFound)
        Dialogs::Current().MsgBox(
            ErstesErsetzen(kYouhavethecurrentversion(), QStringLiteral("%"), modul.AppName));
    else
        Dialogs::Current().MsgBox(kFailedToFindUpdate());
}

// Each Read function hands its matching children to the next level. True travels back up and ends
// the walk; false lets it go on with the next sibling.
bool ReadDocument(const XmlDocument& document) {
    return KinderDurchgehen(document.DocumentNode(), QStringLiteral("rss"), &ReadRss);
}

bool ReadRss(const XmlNode& element) {
    return KinderDurchgehen(element, QStringLiteral("channel"), &ReadChannel);
}

bool ReadChannel(const XmlNode& element) {
    return KinderDurchgehen(element, QStringLiteral("item"), &ReadItem);
}

bool ReadItem(const XmlNode& item) {
    Zustand& modul = Modul();
    const XmlNode enclosure = FindChild(item, QStringLiteral("enclosure"));
    const QString notes = ReleaseNotesLink(item);
    // An item without an enclosure has no version to compare, so it is passed over and leaves the
    // flags untouched.
    if (enclosure.IsNull()) return false;

    const QString url = enclosure.GetAttribute(QStringLiteral("urlWin32"));
    const QString version = enclosure.GetAttribute(QStringLiteral("sparkle:version"));
    const QString length = enclosure.GetAttribute(QStringLiteral("lengthWin32"));
    const QString checksum = enclosure.GetAttribute(QStringLiteral("MD5Win32"));

    // Equal texts are tested first, because CompareVersions would turn them down as well, but
    // under the other flag.
    if (modul.RunningVersion.compare(version, Qt::CaseInsensitive) == 0) {
        modul.SameVersionFound = true;
        return false;
    }
    // Also false when the texts differ but their numbers agree: "2.0" and "2.0b" both give 2, 0,
    // so the item counts as not newer.
    if (!CompareVersions(modul.RunningVersion, version)) {
        modul.NotNewerFound = true;
        return false;
    }
    // The version compared above and the version shown may differ. The shown one is stored, so the
    // comparison with LastUpdateVersion has to use it too.
    QString shown = enclosure.GetAttribute(QStringLiteral("sparkle:shortVersionString"));
    if (shown.isEmpty()) shown = version;

    // "Skip This Version" stores the version; an automatic check passes over
    // it. A check the user started has cleared the value before.
    if (!modul.UserInitiated && !shown.isEmpty() &&
        shown.compare(LastUpdateVersion(), Qt::CaseInsensitive) == 0)
        return false;
    // Tested before anything is stored, so that a version nobody could see is not recorded as
    // offered.
    if (!modul.Fenster) return false;

    // Flag and stored version are set before the call and therefore hold even if the window
    // throws. As long as this version stays stored, automatic checks pass over it.
    modul.UpdateOffered = true;
    SetLastUpdateVersion(shown);
    modul.Fenster({shown, notes, url, Laengenwert(length), checksum, modul.AppName});
    return true;
}

bool CompareVersions(const QString& a, const QString& b) {
    std::vector<qint64> zahlenA = Versionszahlen(a);
    std::vector<qint64> zahlenB = Versionszahlen(b);
    // The lengths are taken before the lists are padded, since the tie rule at the end needs them.
    const std::size_t na = zahlenA.size();
    const std::size_t nb = zahlenB.size();
    const std::size_t n = std::max(na, nb);
    zahlenA.resize(n, 0);
    zahlenB.resize(n, 0);
    // The first difference decides: 1.9 against 1.10 compares 9 with 10 and gives true. For 1.0
    // against 1.0.0 the padded lists are equal, and the old lengths 2 and 3 make the first one
    // older.
    for (std::size_t i = 0; i < n; ++i)
        if (zahlenA[i] != zahlenB[i]) return zahlenA[i] < zahlenB[i];
    return na < nb;
}

// The first link without a language or in the language of kLanguage wins. If there is none, the
// first link in another language serves, and an item without links gives an empty text.
QString ReleaseNotesLink(const XmlNode& item) {
    QString ersatz;
    // A flag of its own, because the first link in another language may have an empty text and
    // must still keep its place against later ones.
    bool ersatzGefunden = false;
    for (XmlNode kind = item.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        if (!NameIst(kind, QStringLiteral("releaseNotesLink"))) continue;
        const QString sprache = kind.GetAttribute(QStringLiteral("xml:lang"));
        if (sprache.isEmpty() || sprache.compare(kLanguage(), Qt::CaseInsensitive) == 0)
            return NodeText(kind);
        if (!ersatzGefunden) {
            ersatz = NodeText(kind);
            ersatzGefunden = true;
        }
    }
    return ersatz;
}

XmlNode FindChild(const XmlNode& element, const QString& name) {
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (NameIst(kind, name)) return kind;
    return {};
}

// Returns the first text child alone; further text nodes behind it are ignored, and an element
// without text gives an empty string.
QString NodeText(const XmlNode& element) {
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (kind.IsText()) return kind.Value();
    return {};
}

void Initialize(const QString& feedURL, const QString& appName, const QString& runningVersion) {
    Zustand& modul = Modul();
    modul.FeedURL = feedURL;
    // Has to be set before the flags are read below, because ReadSetting looks them up under this
    // key.
    modul.SettingsKey = SettingsKeyFromURL(feedURL);
    modul.FeedHost = HostFromURL(feedURL);
    modul.AppName = appName.isEmpty() ? Ausfuehrbarenname() : appName;
    modul.RunningVersion = runningVersion;
    // The flag is read before it is written further down, so the first launch finds it missing and
    // starts no check.
    if (SecondLaunchFlag() && AutomaticallyChecksForUpdates()) CheckForUpdates(false);
    // Written once: writing the unchanged flag again cost every start a
    // rewrite of the settings file.
    if (ReadSetting(kSecondLaunchFlag) != QLatin1String("true")) SetSecondLaunchFlag(true);
}

namespace {

// The rest of a check once the name server has answered.
void FeedHolen(bool userInitiated, bool erreichbar) {
    Zustand& modul = Modul();
    if (!erreichbar) {
        if (userInitiated) Dialogs::Current().MsgBox(kNoInternetConnection());
        return;
    }
    const QUrl adresse(modul.FeedURL);
    if (!AdresseErlaubt(adresse)) {
        // A feed address that is no https address of a host is a fault of
        // the build; it is never asked for in the clear.
        if (userInitiated) ShowUpdateError(kFremdesZiel());
        return;
    }
    // The application object owns the new socket and deletes it at its own end, unless a later
    // check replaces it before.
    FeedSocketErsetzen(new UpdateHTTPSocket(QCoreApplication::instance()));
    modul.FeedSocket->SetHoechstlaenge(kGroessterFeed);
    // Proxy and length limit must be in place before Get starts the request.
    ApplyProxy(*modul.FeedSocket);
    modul.FeedSocket->Get(adresse);
}

}  // namespace

void CheckForUpdates(bool userInitiated) {
    Zustand& modul = Modul();
    modul.UserInitiated = userInitiated;
    // The clearing outlasts this check: if it offers nothing, a later automatic check may offer
    // the version passed over before.
    if (userInitiated) SetLastUpdateVersion(QString());
    QObject* anwendung = QCoreApplication::instance();
    if (!anwendung) return;
    // The check goes on when the name server answers; by then a newer check
    // may have taken its place, and only the latest one answers the user.
    const quint64 pruefung = ++Pruefungsnummer();
    // The number is captured by value and the counter is shared. If a second check raises the
    // counter from 1 to 2, the first answer still carries 1 and is dropped.
    HostReachable(anwendung, [pruefung, userInitiated](bool erreichbar) {
        if (pruefung == Pruefungsnummer()) FeedHolen(userInitiated, erreichbar);
    });
}

void CheckNow() {
    CheckForUpdates(true);
}

QString StandardFeedURL() {
    return QStringLiteral("https://") + QLatin1String(UpdateInstallation::kUpdateHost) +
           QStringLiteral("/Merix/appcast.xml");
}

// Judges the feed's own address as well as redirect targets. With a feed on host h without a port,
// host H with port 443 passes over https, while port 444, plain http or a user name in the address
// fails. Without a stored feed nothing passes.
bool AdresseErlaubt(const QUrl& url) {
    const QUrl feed(Modul().FeedURL);
    return url.isValid() && feed.isValid() && !feed.host().isEmpty() &&
           url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           feed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           url.host().compare(feed.host(), Qt::CaseInsensitive) == 0 &&
           Standardport(url) == Standardport(feed) && url.userInfo().isEmpty();
}

Weiterleitung Weiterleiten(const HttpAntwort& antwort, qint64& redirectCount) {
    // Other statuses are not counted and give Keine, so the body of an error page such as a 404
    // goes to the feed reader too.
    if (antwort.Status < 300 || antwort.Status > 399) return {};
    // Counted before the target is looked at, so the fifth redirect gives ZuViele even when it has
    // no "Location".
    if (++redirectCount >= 5) return {Weiterleitung::ZuViele, {}};
    const QString ort = antwort.Header(QStringLiteral("Location"));
    if (ort.isEmpty()) return {Weiterleitung::OhneZiel, {}};
    // A relative "Location" is completed from the address in the reply: "/b.xml" keeps its scheme,
    // host and port and is then checked like a full address.
    const QUrl ziel = antwort.Adresse.resolved(QUrl(ort));
    if (!AdresseErlaubt(ziel)) return {Weiterleitung::FremdesZiel, ziel};
    return {Weiterleitung::Folgen, ziel};
}

void UpdatefensterInstallieren(Updatefenster fenster) {
    Modul().Fenster = std::move(fenster);
}

void Zuruecksetzen() {
    // A name lookup still under way carries the old number, so its answer is dropped after the
    // reset.
    ++Pruefungsnummer();
    // Must come before the assignment, which would only drop the pointer and leave the socket
    // running.
    FeedSocketErsetzen(nullptr);
    Modul() = Zustand();
}

}  // namespace merix::UpdaterEngine
