/*
 * Offers a new program version in a window, downloads its installer on request, checks it and
 * starts it. Init fills the one shared window, remembers the installer's address, length and
 * checksum, and fetches the release notes over a second connection. Install swaps the buttons for
 * a progress bar and starts the download; redirects lead back into the same handler until a final
 * answer arrives. The body must then pass the length and checksum tests before it is written and
 * launched, and the program asks itself to quit. The version remembered by UpdaterEngine is
 * cleared on every close except a skip, so that it is offered again.
 */
#include "support/gui/UpdateWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "platform/Dateiersatz.h"
#include "platform/Dialogs.h"
#include "platform/HttpKlient.h"
#include "platform/Lokalisierung.h"
#include "platform/Programmstarter.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Anwendungsobjekt.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fortschrittsbalken.h"
#include "platform/gui/Zeitgeber.h"
#include "support/UpdaterEngine.h"
#include "support/gui/Versionshinweise.h"

namespace merix {

namespace {

// The guarded pointer turns null when the window object is destroyed, so Holen can test it at any
// time without holding a dangling address.
QPointer<UpdateWindow>& Offen() {
    static QPointer<UpdateWindow> fenster;
    return fenster;
}

// Release notes are a page of text; more is no page of notes.
constexpr qint64 kGroessteNotizen = 2 * 1024 * 1024;

// The descriptions of the socket's error codes; they follow the number
// directly.
QString Fehlerbeschreibung(int code) {
    switch (code) {
        case 0:
            return QStringLiteral(": No error.");
        case 100:
            return QStringLiteral(": There was an error opening and initializing the drivers.");
        case 102:
            return QStringLiteral(": This code means that you lost your connection.");
        case 103:
            return QStringLiteral(": Unable to resolve the address that was specified.");
        case 107:
            return QStringLiteral(": This error means that the port you specified is invalid.");
        case 108:
            return QStringLiteral(
                ": This error indicates that your application has run out of "
                "memory.");
        // An unknown code gets no text, so the message built in SockError ends with the bare
        // number.
        default:
            return {};
    }
}

}  // namespace

// Reuses the window while it is open and makes a new one otherwise, so a second offer does not
// open a second window. The caller must still run Init, which fills the window and shows it.
UpdateWindow* UpdateWindow::Holen() {
    if (!Fenster::IstOffen(Offen())) Offen() = Fenster::Neu<UpdateWindow>();
    return Offen();
}

UpdateWindow::UpdateWindow() : Fenster(Rahmenart::Dokument, kUpdateWindowTitle()) {
    Anfangsgroesse(*this, {600, 400});
    setMinimumSize(64, 64);
    SetGroessenaenderbar(true);
    SetMaximierbar(false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    // Nothing shows before Init has filled it.
    SetSichtbarBeimOeffnen(false);

    QFont fett = font();
    fett.setBold(true);
    QFont klein = font();
    // The small font is derived from the window's own: a font of 10 points gives 8.5.
    klein.setPointSizeF(klein.pointSizeF() * 0.85);

    // The feed's texts are shown as they are, never as markup.
    mInfo1 = new Beschriftung(this);
    mInfo1->SetName(QStringLiteral("Info1"));
    mInfo1->setTextFormat(Qt::PlainText);
    mInfo1->setFont(fett);
    mInfo1->Platzieren(20, 14, 560, 20);
    // The flags stand for left, top, right and bottom. Held left and right, the label widens with
    // the window; the notes below hold all four edges and take up the extra height, while the
    // button row holds the bottom and moves down with it.
    mInfo1->SetAnker(true, true, true, false);

    mInfo2 = new Beschriftung(this);
    mInfo2->SetName(QStringLiteral("Info2"));
    mInfo2->setTextFormat(Qt::PlainText);
    mInfo2->setWordWrap(true);
    mInfo2->setFont(klein);
    mInfo2->Platzieren(20, 46, 560, 30);
    mInfo2->SetAnker(true, true, true, false);

    mReleaseNotesLabel = new Beschriftung(this);
    mReleaseNotesLabel->SetName(QStringLiteral("ReleaseNotesLabel"));
    mReleaseNotesLabel->SetText(kReleaseNotesLabel());
    mReleaseNotesLabel->setFont(klein);
    mReleaseNotesLabel->Platzieren(20, 82, 263, 16);
    mReleaseNotesLabel->SetAnker(true, true, true, false);

    mWeb = new Versionshinweise(this);
    mWeb->SetName(QStringLiteral("web"));
    mWeb->Platzieren(20, 110, 560, 238);
    mWeb->SetAnker(true, true, true, true);

    mSkipButton = new Druckknopf(this);
    mSkipButton->SetName(QStringLiteral("SkipButton"));
    mSkipButton->SetCaption(kSkipThisVersion());
    mSkipButton->Platzieren(26, 360, 202, 20);
    mSkipButton->SetAnker(false, false, true, true);

    mLaterButton = new Druckknopf(this);
    mLaterButton->SetName(QStringLiteral("LaterButton"));
    mLaterButton->SetCaption(kRemindMeLater());
    mLaterButton->SetCancel(true);
    mLaterButton->Platzieren(240, 360, 150, 20);
    mLaterButton->SetAnker(false, false, true, true);

    mInstallButton = new Druckknopf(this);
    mInstallButton->SetName(QStringLiteral("InstallButton"));
    mInstallButton->SetCaption(kInstallUpdate());
    mInstallButton->SetDefault(true);
    mInstallButton->Platzieren(402, 360, 178, 20);
    mInstallButton->SetAnker(false, false, true, true);

    // The bar and Cancel stand in the row of the three buttons, in their
    // place during the download.
    mBar = new Fortschrittsbalken(this);
    mBar->SetName(QStringLiteral("bar"));
    mBar->SetMaximum(100);
    mBar->SetValue(0);
    mBar->Platzieren(20, 360, 398, 20);
    mBar->SetAnker(true, false, true, true);
    mBar->SetVisible(false);

    mCancelButton = new Druckknopf(this);
    mCancelButton->SetName(QStringLiteral("CancelButton"));
    mCancelButton->SetCaption(kCancel());
    // Two buttons carry the cancel role, this one and mLaterButton. They are not shown together:
    // InstallButton_Action hides the other before it shows this one.
    mCancelButton->SetCancel(true);
    mCancelButton->Platzieren(430, 360, 150, 20);
    mCancelButton->SetAnker(false, false, true, true);
    mCancelButton->SetVisible(false);

    // Two separate clients let the notes go on loading while the installer is downloaded, each
    // with its own length limit and redirect counter.
    mSock = new HttpKlient(this);
    mNotizen = new HttpKlient(this);
    mNotizen->SetHoechstlaenge(kGroessteNotizen);
    mEnableCancelButtonTimer = new Zeitgeber(this);
    mEnableCancelButtonTimer->SetPeriod(2000);

    Steuerelement::Tabreihenfolge({mWeb, mInstallButton, mLaterButton, mSkipButton, mCancelButton});

    mInstallButton->Action = [this] { InstallButton_Action(); };
    mLaterButton->Action = [this] { LaterButton_Action(); };
    mSkipButton->Action = [this] { SkipButton_Action(); };
    mCancelButton->Action = [this] { CancelButton_Action(); };
    mEnableCancelButtonTimer->Action = [this] { EnableCancelButtonTimer_Action(); };
    mSock->ReceiveProgress = [this](qint64 empfangen, qint64 gesamt) {
        sock_ReceiveProgress(empfangen, gesamt);
    };
    mSock->PageReceived = [this](const HttpAntwort& antwort) { sock_PageReceived(antwort); };
    mSock->Error = [this](int code, const QString& beschreibung) {
        sock_Error(code, beschreibung);
    };
    mNotizen->PageReceived = [this](const HttpAntwort& antwort) { Notizen_PageReceived(antwort); };
}

QString UpdateWindow::kUpdateWindowTitle() {
    return Lokalisiert("UpdateWindow.kUpdateWindowTitle", "Software Update");
}
// Init puts the application's name in place of the lone %, so a translation has to keep that sign.
QString UpdateWindow::kNewUpdateAvailable() {
    return Lokalisiert("UpdateWindow.kNewUpdateAvailable", "A new version of % is available!");
}
// %1 is the application's name, %2 the offered version and %3 the running one. A translation must
// keep all three.
QString UpdateWindow::kXIsAvailable() {
    return Lokalisiert(
        "UpdateWindow.kXIsAvailable",
        "%1 %2 is now available\u2014you have %3. Would you like to download it now?");
}
QString UpdateWindow::kReleaseNotesLabel() {
    return Lokalisiert("UpdateWindow.kReleaseNotesLabel", "Release notes:");
}
QString UpdateWindow::kInstallUpdate() {
    return Lokalisiert("UpdateWindow.kInstallUpdate", "Install Update");
}
QString UpdateWindow::kRemindMeLater() {
    return Lokalisiert("UpdateWindow.kRemindMeLater", "Remind Me Later");
}
QString UpdateWindow::kSkipThisVersion() {
    return Lokalisiert("UpdateWindow.kSkipThisVersion", "Skip This Version");
}
QString UpdateWindow::kCancel() {
    return Lokalisiert("UpdateWindow.kCancel", "Cancel");
}
QString UpdateWindow::kNetworkError() {
    return Lokalisiert("UpdateWindow.kNetworkError", "Download failed with a network error: %");
}
QString UpdateWindow::kFailedToDownloadFile() {
    return Lokalisiert("UpdateWindow.kFailedToDownloadFile",
                       "Failed to download file. We got less bytes than we should.");
}
QString UpdateWindow::kFailedToDownloadFile2() {
    return Lokalisiert("UpdateWindow.kFailedToDownloadFile2",
                       "Failed to download file. The file does not match the checksum.");
}
QString UpdateWindow::kFailedToWriteUpdater() {
    return Lokalisiert("UpdateWindow.kFailedToWriteUpdater",
                       "Failed to write the updater to disc. No update was installed. ");
}
QString UpdateWindow::kFailedToLaunchUpdater() {
    return Lokalisiert("UpdateWindow.kFailedToLaunchUpdater",
                       "Failed to launch the updater. Error %");
}

// Stores what the download will need later and fills the window before Show. The installer itself
// is not requested here; that waits for InstallButton_Action.
void UpdateWindow::Init(const QString& version, const QString& releaseNotes, const QString& url,
                        qint64 length, const QString& checksum, const QString& appName) {
    using UpdaterEngine::ErstesErsetzen;
    SetTitle(kUpdateWindowTitle());
    mDownloadURL = url;
    mDownloadLength = length;
    mDownloadCheckSum = checksum;
    mInfo1->SetText(ErstesErsetzen(kNewUpdateAvailable(), QStringLiteral("%"), appName));
    QString info2 = kXIsAvailable();
    // Filled from the last placeholder to the first. In the English text each inserted value then
    // stands to the right of the placeholders still open, so a percent sign inside a value is not
    // taken for one of them: "%1 %2 ... you have %3" becomes "%1 %2 ... you have 2.0", then "%1
    // 2.1 ... you have 2.0", and the name goes in last.
    info2 = ErstesErsetzen(info2, QStringLiteral("%3"), UpdaterEngine::RunningVersion());
    info2 = ErstesErsetzen(info2, QStringLiteral("%2"), version);
    info2 = ErstesErsetzen(info2, QStringLiteral("%1"), appName);
    mInfo2->SetText(info2);
    ReleaseNotesLaden(releaseNotes);
    Show();
}

void UpdateWindow::ReleaseNotesLaden(const QString& adresse) {
    // The previous request is closed, its redirect count reset and the old text cleared first, so
    // that a repeated Init does not show the notes of an earlier offer.
    mNotizen->Close();
    mNotizenWeiterleitungen = 0;
    mWeb->clear();
    // Notes from anywhere but the update server stay unshown.
    const QUrl url(adresse);
    if (adresse.isEmpty() || !UpdaterEngine::AdresseErlaubt(url)) return;
    UpdaterEngine::ApplyProxy(*mNotizen);
    mNotizen->Get(url);
}

// A redirect to follow starts a new request whose answer arrives here again. Every other failure
// leaves the notes area empty without a message, since the update can be installed without notes;
// a page cut off at the length limit is not shown in part either.
void UpdateWindow::Notizen_PageReceived(const HttpAntwort& antwort) {
    const auto weiter = UpdaterEngine::Weiterleiten(antwort, mNotizenWeiterleitungen);
    if (weiter.Was == UpdaterEngine::Weiterleitung::Folgen) {
        mNotizen->Get(weiter.Ziel);
        return;
    }
    if (weiter.Was != UpdaterEngine::Weiterleitung::Keine || antwort.Abgeschnitten) return;
    mWeb->Anzeigen(antwort.Inhalt);
}

void UpdateWindow::InstallButton_Action() {
    mInstallButton->SetVisible(false);
    mLaterButton->SetVisible(false);
    mSkipButton->SetVisible(false);
    mBar->SetVisible(true);
    mCancelButton->SetEnabled(false);
    mCancelButton->SetVisible(true);
    // Started before the address is checked, so Cancel becomes usable after one timer period even
    // when the download is refused below.
    mEnableCancelButtonTimer->SetMode(Zeitgeber::Modus::Einmal);

    const QUrl url(mDownloadURL);
    if (!UpdaterEngine::AdresseErlaubt(url)) {
        UpdaterEngine::ShowUpdateError(
            QStringLiteral("The installer is not offered by the update server."));
        return;
    }
    // A longer reply fails the length check whatever follows: receiving
    // stops one byte beyond it.
    mSock->SetHoechstlaenge(std::max<qint64>(mDownloadLength, 0));
    UpdaterEngine::ApplyProxy(*mSock);
    mSock->Get(url);
}

// Closes without setting mUebersprungen, which makes Event_Close clear the remembered version.
void UpdateWindow::LaterButton_Action() {
    mSock->Close();
    Schliessen();
}

void UpdateWindow::SkipButton_Action() {
    // Set before closing because Event_Close reads it during the close. If the window stays open,
    // the flag is taken back; otherwise a later close by another way would count as a skip.
    mUebersprungen = true;
    mSock->Close();
    if (!Schliessen()) mUebersprungen = false;
}

void UpdateWindow::CancelButton_Action() {
    mSock->Close();
    Schliessen();
}

void UpdateWindow::EnableCancelButtonTimer_Action() {
    mCancelButton->SetEnabled(true);
}

void UpdateWindow::Event_Close() {
    mSock->Close();
    mNotizen->Close();
    mEnableCancelButtonTimer->SetMode(Zeitgeber::Modus::Aus);
    // A window closed without the user's choice of skipping (Remind Me Later,
    // Cancel, the close box, the program's quit) offers the version again.
    if (!mUebersprungen) UpdaterEngine::SetLastUpdateVersion(QString());
}

void UpdateWindow::sock_ReceiveProgress(qint64 empfangen, qint64 gesamt) {
    // Progress may still be reported after the window has closed; the page and error handlers
    // guard against the same case.
    if (IstGeschlossen()) return;
    // Without an announced total the feed's length stands in.
    if (gesamt <= 0) gesamt = mDownloadLength;
    // With neither an announced total nor a length from the feed there is nothing to divide by,
    // and the bar stays where it is.
    if (gesamt <= 0) return;
    // Computed in floating point, then clamped and truncated: 512 of 2048 bytes give 25, 999 of
    // 1000 give 99. More bytes than the total still give 100.
    mBar->SetValue(int(qBound(0.0, 100.0 * double(empfangen) / double(gesamt), 100.0)));
}

// Follows redirects by asking again on the same client, which brings the next answer back here.
// Only an answer that is no redirect reaches SockPageReceived; the other outcomes end the download
// with a message and leave the window open.
void UpdateWindow::sock_PageReceived(const HttpAntwort& antwort) {
    if (IstGeschlossen()) return;
    const auto weiter = UpdaterEngine::Weiterleiten(antwort, RedirectCount);
    switch (weiter.Was) {
        case UpdaterEngine::Weiterleitung::Folgen:
            mSock->Get(weiter.Ziel);
            return;
        case UpdaterEngine::Weiterleitung::ZuViele:
            UpdaterEngine::ShowUpdateError(QStringLiteral("Too many redirects on download."));
            return;
        case UpdaterEngine::Weiterleitung::OhneZiel:
            UpdaterEngine::ShowUpdateError(QStringLiteral("No new location in redirect."));
            return;
        case UpdaterEngine::Weiterleitung::FremdesZiel:
            UpdaterEngine::ShowUpdateError(UpdaterEngine::kFremdesZiel());
            return;
        case UpdaterEngine::Weiterleitung::Keine:
            SockPageReceived(antwort.Inhalt);
            return;
    }
}

// Length, checksum, writing, launch and quit follow in this order, and each failure ends the
// sequence with its own message. Nothing is written to disk before both checks have passed.
void UpdateWindow::SockPageReceived(const QByteArray& body) {
    if (body.size() != mDownloadLength) {
        Dialogs::Current().MsgBox(kFailedToDownloadFile());
        return;
    }
    const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex();
    // A missing checksum counts as a mismatch, so a feed without one cannot install anything.
    // Upper and lower case are treated alike because toHex writes small letters while the feed may
    // use capitals.
    if (mDownloadCheckSum.isEmpty() ||
        QString::fromLatin1(digest).compare(mDownloadCheckSum, Qt::CaseInsensitive) != 0) {
        Dialogs::Current().MsgBox(kFailedToDownloadFile2());
        return;
    }

    // A folder of the user's own with a name nobody can guess: no other user
    // can place or swap a file under the name that is started. It stays after
    // the quit, while the installer runs from it.
    QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/Merix-Update-XXXXXX"));
    // Otherwise the folder would be deleted when this function returns, with the installer still
    // in it. The failure branch below therefore has to remove it by hand.
    ordner.setAutoRemove(false);
    QString datei;
    bool geschrieben = false;
    if (ordner.isValid()) {
        datei = FindTempFile(ordner.path());
        // DateiSchreiben's result is negated: a result that tests true means the writing failed.
        geschrieben = !DateiSchreiben(datei, body);
        // The file needs the execute right to be started, and only its owner gets any rights. If
        // they cannot be set, the file counts as not written.
        if (geschrieben)
            geschrieben = QFile::setPermissions(
                datei, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!geschrieben) {
        if (ordner.isValid()) ordner.remove();
        UpdaterEngine::SetLastUpdateVersion(QString());
        Dialogs::Current().MsgBox(kFailedToWriteUpdater());
        return;
    }

    // Zero means the installer was started. Any other code is shown in the message, and the
    // program keeps running.
    const int code = Programmstarter::Current().Starten(datei);
    if (code != 0) {
        Dialogs::Current().MsgBox(UpdaterEngine::ErstesErsetzen(
            kFailedToLaunchUpdater(), QStringLiteral("%"), QString::number(code)));
        return;
    }
    // A window whose user goes on editing stops the quit; the program then
    // stays open beside the running installer.
    if (Anwendungsobjekt* anwendung = Anwendungsobjekt::Instanz()) anwendung->Beenden();
}

// Tries install.exe, then install1.exe, install2.exe and so on until a name is free. The name is
// only looked up, not reserved, so the caller has to write the file itself.
QString UpdateWindow::FindTempFile(const QString& ordner) {
    const QDir verzeichnis(ordner);
    QString kandidat = verzeichnis.filePath(QStringLiteral("install.exe"));
    for (int zaehler = 1; QFile::exists(kandidat); ++zaehler)
        kandidat = verzeichnis.filePath(QStringLiteral("install%1.exe").arg(zaehler));
    return kandidat;
}

void UpdateWindow::sock_Error(int code, const QString& beschreibung) {
    SockError(code, beschreibung);
}

void UpdateWindow::SockError(int code, const QString& beschreibung) {
    // Closing the window also closes the connection, so an error reported afterwards is dropped
    // without a message.
    if (IstGeschlossen()) return;
    UpdaterEngine::SetLastUpdateVersion(QString());
    // For code 103 the second paragraph reads "103: Unable to resolve the address that was
    // specified."; the client's own description stands in the first.
    Dialogs::Current().MsgBox(
        UpdaterEngine::ErstesErsetzen(kNetworkError(), QStringLiteral("%"), beschreibung) +
        QStringLiteral("\r\n\r\n") + QString::number(code) + Fehlerbeschreibung(code));
}

}  // namespace merix
