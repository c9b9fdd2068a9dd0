#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "platform/Xml.h"

class QObject;

namespace merix {

class HttpKlient;
struct HttpAntwort;
class UpdateHTTPSocket;

// The update check: the maker's feed of released versions, fetched from the
// update server, offers the first version newer than the running one in the
// update window, which downloads, checks and starts its installer.
//
// Everything reaches the server only over HTTPS with the certificate checked,
// and only on the feed's own host and port: redirects, release notes and
// installer included. The feed carries no signature, so that channel is what
// the installer's length and digest rest on.
namespace UpdaterEngine {

// The state of the latest start (Initialize) and the latest check; empty and
// false before.
QString FeedURL();
QString SettingsKey();
QString FeedHost();
QString AppName();
QString RunningVersion();
bool UserInitiated();
// The outcome of the latest feed reply (HandleAppcast).
bool SameVersionFound();
bool NotNewerFound();
bool UpdateOffered();
// The socket of the latest check; a new check replaces it.
UpdateHTTPSocket* FeedSocket();

// The values of the update check in the user's settings, under SettingsKey.
QString ReadSetting(const QString& name);
void WriteSetting(const QString& name, const QString& value);
QString LastUpdateVersion();
void SetLastUpdateVersion(const QString& version);
// "true" without regard to case; anything else, a missing value too, is
// false.
bool SecondLaunchFlag();
void SetSecondLaunchFlag(bool value);
// On unless the stored text is "false" without regard to case.
bool AutomaticallyChecksForUpdates();

// Looks the feed's host name up and hands whether it resolves to `antwort`
// once the name server has answered, on the event loop of `kontext`; nothing
// when `kontext` has gone by then.
void HostReachable(QObject* kontext, std::function<void(bool erreichbar)> antwort);

// "/" becomes "-", ":" is dropped: http://a.b:81/x/y.xml gives
// http--a.b81-x-y.xml.
QString SettingsKeyFromURL(const QString& url);
// What lies between the first "//" and the next "/", the port included;
// empty without "//".
QString HostFromURL(const QString& url);

// Puts the system's proxy onto the socket, or leaves its proxy alone.
void ApplyProxy(HttpKlient& socket);
// Applies one proxy text host:port; a part that is missing (or a port below
// 1) leaves the socket's value.
void SetProxyHostPort(HttpKlient& socket, const QString& text);

// The update check's failure message: kFailedToFindUpdate, an empty line,
// the reason.
void ShowUpdateError(const QString& reason);

// The localisable texts of the engine.
QString kNoInternetConnection();
QString kYouhavethecurrentversion();
QString kFailedToFindUpdate();
QString kLanguage();

// The text with the first occurrence of the placeholder replaced.
QString ErstesErsetzen(QString text, const QString& platzhalter, const QString& wert);

// Reads one reply body of the feed request and opens the update window for
// the first newer item. A body that is no XML is reported to every check;
// nothing newer, or no usable item, only to a check the user started.
void HandleAppcast(const QString& content);
bool ReadDocument(const XmlDocument& document);
bool ReadRss(const XmlNode& element);
bool ReadChannel(const XmlNode& element);
bool ReadItem(const XmlNode& item);
// True when version a is older than version b: their runs of digits compared
// as numbers, a missing number counting as 0, and on a tie the shorter list
// older.
bool CompareVersions(const QString& a, const QString& b);
QString ReleaseNotesLink(const XmlNode& item);
// The first child whose name without prefix equals name, letter case aside.
XmlNode FindChild(const XmlNode& element, const QString& name);
QString NodeText(const XmlNode& element);

// The start of the program: stores the feed, the application name (empty:
// the executable's name) and the running version, checks silently from the
// second launch on unless switched off, and records the launch.
void Initialize(const QString& feedURL, const QString& appName, const QString& runningVersion);
// Starts one check; returns at once, before the feed's host name is looked
// up.
void CheckForUpdates(bool userInitiated);
// The Help menu's check.
void CheckNow();

// The address of the feed on the update server of this build.
QString StandardFeedURL();

// The channel: an address the check may fetch (https, the feed's host and
// port).
bool AdresseErlaubt(const QUrl& url);

// What to do with a reply to a request of the update check, counting its
// redirects: four are followed, the fifth ends the request.
struct Weiterleitung {
    enum Art {
        Keine,       // no redirect: the reply is the answer
        Folgen,      // ask Ziel next
        ZuViele,     // the fifth redirect
        OhneZiel,    // a redirect without "Location"
        FremdesZiel  // a target outside the update server
    };
    Art Was = Keine;
    QUrl Ziel;
};
Weiterleitung Weiterleiten(const HttpAntwort& antwort, qint64& redirectCount);
// The reason shown for a redirect to a target outside the update server.
QString kFremdesZiel();

// The offer of one feed item as the update window takes it.
struct Updateangebot {
    QString Version;  // the version shown
    QString ReleaseNotes;
    QString Installer;
    qint64 Laenge = 0;
    QString Pruefsumme;  // MD5, hexadecimal
    QString AppName;
};
// The update window (a window of the GUI): fills the open window or a new
// one with the offer and shows it. Without it no item is offered.
using Updatefenster = std::function<void(const Updateangebot& angebot)>;
void UpdatefensterInstallieren(Updatefenster fenster);

// Back to the state before the first start, for tests: no feed, no socket,
// no window.
void Zuruecksetzen();

}  // namespace UpdaterEngine
}  // namespace merix
