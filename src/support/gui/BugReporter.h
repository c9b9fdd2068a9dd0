#pragma once

#include <QString>
#include <optional>

#include "platform/gui/Fenster.h"
#include "support/Fehlerbericht.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class HttpKlient;
struct HttpAntwort;
class Popupmenue;
class Registerfeld;
class Textbereich;
class Textfeld;
class Zeitgeber;

// The bug reporter: a modal form on which the user describes a fault or a
// wish, checks the contact details and sees every application detail that
// goes with the report. Nothing leaves the machine before the user presses
// Send; the report goes to the maker's server over HTTPS, or is saved as a
// text file for the user to mail. The window closes only once the server
// took the report or the file is written, never over a report that went
// nowhere.
class BugReporter : public Fenster {
    Q_OBJECT

  public:
    // The Help menu's two commands, and the report of a fault that nothing
    // caught. Each makes a new window and returns when it has closed.
    static void showBugReport(const QString& context);
    static void showFeatureRequest(const QString& context);
    // Logs the fault, shows the report and asks whether to go on: false when
    // the user chose Quit. A fault while a report or the question is open is
    // logged and noted in the open report instead.
    static bool UnhandledException(const QString& name, const QString& message,
                                   const QString& context = {});
    // At start-up: sets the memory reserve aside, installs the handling of
    // faults and native faults, and offers the report a crash of the last
    // run left behind.
    static void init();
    // Offers the report a native fault left in the file, once: sent, saved
    // or declined, the file goes.
    static void CheckForCrashes(const QString& datei);
    // Where a native fault leaves its report: the application data folder.
    static QString Absturzdatei();

    // Presets for windows made afterwards.
    static void SetCompanyName(const QString& name, bool readOnly);
    static void SetEmailAddress(const QString& adresse, bool readOnly);
    static void SetCustomData(const QString& daten);

    // Decides whether Send sends or saves: the report server's name must
    // resolve. Returns at once; Send saves until the name server has
    // answered.
    void CheckSending();
    bool HaveInternet() const { return mHaveInternet; }
    // The report of the form as it stands.
    QStringList MakeReport() const;
    // The upload still waits for the server's answer.
    bool Sendet() const;

    Registerfeld* Tab() const { return mTab; }
    Beschriftung* Reason() const { return mReason; }
    Beschriftung* StaticText4() const { return mStaticText4; }
    Beschriftung* Status() const { return mStatus; }
    Textbereich* iDescription() const { return miDescription; }
    Textbereich* iSteps() const { return miSteps; }
    Textbereich* iDetails() const { return miDetails; }
    Textfeld* iName() const { return miName; }
    Textfeld* iCompany() const { return miCompany; }
    Textfeld* iEmail() const { return miEmail; }
    Popupmenue* iClassification() const { return miClassification; }
    Druckknopf* SendButton() const { return mSendButton; }
    Druckknopf* CancelButton() const { return mCancelButton; }

  protected:
    void Event_Close() override;

  private:
    BugReporter();
    friend class Fenster;

    void SetDetails(const QString& context,
                    const std::optional<Fehlerbericht::Fehlerangaben>& fehler);
    void Klassifikationen(const std::vector<Fehlerbericht::Klassifikation>& zeilen);
    void DisableSteps();
    void SendButton_Action();
    void CancelButton_Action();
    void Timer1_Action();
    void DoSend();
    // True when the report was written; the window then closes.
    bool DoSave();
    void Angekommen(const HttpAntwort& antwort);
    void Fehlgeschlagen();
    void Fertig();

    bool mHaveInternet = false;

    Registerfeld* mTab = nullptr;
    Druckknopf* mCancelButton = nullptr;
    Druckknopf* mSendButton = nullptr;
    Beschriftung* mStatus = nullptr;
    Zeitgeber* mTimer1 = nullptr;
    HttpKlient* mSock = nullptr;
    Beschriftung* mReason = nullptr;
    Beschriftung* mStaticText4 = nullptr;
    Textbereich* miDescription = nullptr;
    Beschriftung* mStepLabel = nullptr;
    Textbereich* miSteps = nullptr;
    Textfeld* miName = nullptr;
    Textfeld* miCompany = nullptr;
    Textfeld* miEmail = nullptr;
    Textfeld* miComputer = nullptr;
    Textfeld* miProduct = nullptr;
    Popupmenue* miClassification = nullptr;
    Textfeld* miComment = nullptr;
    Textbereich* miDetails = nullptr;
};

// Registers the bug reporter's services: its start, and the Help menu's bug
// report and feature request.
void BugReporterRegistrieren();

}  // namespace merix
