#pragma once

#include <QString>

#include "platform/gui/Fenster.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class Fortschrittsbalken;
class HttpKlient;
struct HttpAntwort;
class Versionshinweise;
class Zeitgeber;

// The offer of a newer version: its release notes, and the choice between
// installing it now, being reminded at a later check, and skipping it.
// Install downloads the installer from the update server, checks its length
// and MD5 digest, writes it into a private temporary folder, starts it and
// quits the program.
//
// Only "Skip This Version" keeps the offered version in "LastUpdateVersion",
// so that the automatic check passes over it; every other way of closing the
// window (Remind Me Later, Cancel, the close box, the quit) clears it.
class UpdateWindow : public Fenster {
    Q_OBJECT

  public:
    // The open update window, or a new one, built invisible.
    static UpdateWindow* Holen();

    // Fills the window with the offer and shows it, without modality.
    void Init(const QString& version, const QString& releaseNotes, const QString& url,
              qint64 length, const QString& checksum, const QString& appName);

    QString DownloadURL() const { return mDownloadURL; }
    qint64 DownloadLength() const { return mDownloadLength; }
    QString DownloadCheckSum() const { return mDownloadCheckSum; }
    // The redirect replies the download has received.
    qint64 RedirectCount = 0;

    Beschriftung* Info1() const { return mInfo1; }
    Beschriftung* Info2() const { return mInfo2; }
    Versionshinweise* web() const { return mWeb; }
    Druckknopf* InstallButton() const { return mInstallButton; }
    Druckknopf* LaterButton() const { return mLaterButton; }
    Druckknopf* SkipButton() const { return mSkipButton; }
    Druckknopf* CancelButton() const { return mCancelButton; }
    Fortschrittsbalken* bar() const { return mBar; }
    HttpKlient* sock() const { return mSock; }
    Zeitgeber* EnableCancelButtonTimer() const { return mEnableCancelButtonTimer; }

    // The window's texts.
    static QString kUpdateWindowTitle();
    static QString kNewUpdateAvailable();
    static QString kXIsAvailable();
    static QString kReleaseNotesLabel();
    static QString kInstallUpdate();
    static QString kRemindMeLater();
    static QString kSkipThisVersion();
    static QString kCancel();
    static QString kNetworkError();
    static QString kFailedToDownloadFile();
    static QString kFailedToDownloadFile2();
    static QString kFailedToWriteUpdater();
    static QString kFailedToLaunchUpdater();

    // The installer's name in the folder: install.exe, else the first of
    // install1.exe, install2.exe, ... that does not exist.
    static QString FindTempFile(const QString& ordner);

  protected:
    void Event_Close() override;

  private:
    UpdateWindow();
    friend class Fenster;

    void InstallButton_Action();
    void LaterButton_Action();
    void SkipButton_Action();
    void CancelButton_Action();
    void EnableCancelButtonTimer_Action();
    void sock_ReceiveProgress(qint64 empfangen, qint64 gesamt);
    void sock_PageReceived(const HttpAntwort& antwort);
    void sock_Error(int code, const QString& beschreibung);
    void SockPageReceived(const QByteArray& body);
    void SockError(int code, const QString& beschreibung);
    void ReleaseNotesLaden(const QString& adresse);
    void Notizen_PageReceived(const HttpAntwort& antwort);

    QString mDownloadURL;
    qint64 mDownloadLength = 0;
    QString mDownloadCheckSum;
    // Set by Skip This Version: the offered version stays stored.
    bool mUebersprungen = false;
    qint64 mNotizenWeiterleitungen = 0;

    Beschriftung* mInfo1;
    Beschriftung* mInfo2;
    Beschriftung* mReleaseNotesLabel;
    Versionshinweise* mWeb;
    Druckknopf* mSkipButton;
    Druckknopf* mLaterButton;
    Druckknopf* mInstallButton;
    Fortschrittsbalken* mBar;
    Druckknopf* mCancelButton;
    HttpKlient* mSock;
    HttpKlient* mNotizen;
    Zeitgeber* mEnableCancelButtonTimer;
};

}  // namespace merix
