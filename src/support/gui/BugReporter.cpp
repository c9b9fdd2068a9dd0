/*
 * Shows the report window for a bug, a wish, an unhandled fault or a crash of the last run, and
 * sends or saves what the user enters. The static entry functions create the window, fill in
 * reason, classification and details, start the name lookup and then open it modally. Send posts
 * the report once the server's name is resolved and saves it otherwise; an upload that fails, is
 * refused or is cancelled also leads to saving. The preset values are shared by all windows, and
 * OffenerBericht keeps a further fault from opening a second exception report.
 */
#include "support/gui/BugReporter.h"

#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <memory>

#include "database/Dateitypen.h"
#include "platform/Absturzbericht.h"
#include "platform/Ausnahmebehandlung.h"
#include "platform/Dateiersatz.h"
#include "platform/Dialogs.h"
#include "platform/HttpKlient.h"
#include "platform/Netzumgebung.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Anwendungsobjekt.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Steuerelementanlage.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Zeitgeber.h"
#include "support/Berichtstexte.h"
#include "support/LetzteAktion.h"
#include "support/UpdaterEngine.h"

namespace merix {

using namespace Fehlerbericht;
using Steuerelementanlage::Element;

namespace {

// Company and e-mail are read when a window is built, so a change reaches only windows created
// later. CustomData is read later, in SetDetails.
struct Vorgaben {
    QString CompanyName;
    bool CompanyNameReadOnly = false;
    QString EmailAddress;
    bool EmailAddressReadonly = false;
    QString CustomData;
};

Vorgaben& Klassenwerte() {
    static Vorgaben werte;
    return werte;
}

// Set aside at the start, freed by the first fault report, so that a report
// of a fault for want of memory still finds some.
std::unique_ptr<char[]>& Reserve() {
    static std::unique_ptr<char[]> reserve;
    return reserve;
}
constexpr std::size_t kReservegroesse = 1u << 20;

// The exception report that is open (its window or its question), which a
// further fault is noted in instead of opening another.
struct Ausnahmebericht {
    // Stays true from the first fault until the question is answered, so also in the time after
    // the window has closed.
    bool Laeuft = false;
    // Becomes null by itself when the window is deleted, which can happen while the question is
    // still open.
    QPointer<BugReporter> Fenster;
    int WeitereFehler = 0;
};
Ausnahmebericht& OffenerBericht() {
    static Ausnahmebericht bericht;
    return bericht;
}

QString Hostname(const QUrl& adresse) {
    return adresse.host();
}

}  // namespace

// Builds what all kinds of report have in common. Reason, classification and details are left to
// the entry functions, which know the occasion.
BugReporter::BugReporter() : Fenster(Rahmenart::Modal, kBugReporterTitle()) {
    Anfangsgroesse(*this, {600, 500});
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    SetGroessenaenderbar(true);
    // The entry functions still fill the form after it is created, so it is not to appear before
    // ShowModal.
    SetSichtbarBeimOeffnen(false);

    mTab = Element<Registerfeld>(this, "Tab", 20, 14, 560, 434, "LTRB");
    // The order of the titles fixes the page numbers below: 0 for the description, 1 for the
    // user's details, 2 for the application details.
    mTab->SetTabs({kDescriptionODP(), kYourdetails(), kApplicationDetails()});
    QWidget* beschreibung = mTab->Seite(0);
    QWidget* angaben = mTab->Seite(1);
    QWidget* details = mTab->Seite(2);

    mCancelButton = Element<Druckknopf>(this, "CancelButton", 378, 460, 95, 20, "RB");
    mCancelButton->SetCaption(kCancel());
    mCancelButton->SetCancel(true);
    mCancelButton->Action = [this] { CancelButton_Action(); };
    mSendButton = Element<Druckknopf>(this, "SendButton", 485, 460, 95, 20, "RB");
    mSendButton->SetCaption(kSend());
    mSendButton->Action = [this] { SendButton_Action(); };
    // In view, left of the buttons: the user is to see what the upload does.
    mStatus = Element<Beschriftung>(this, "Status", 20, 460, 350, 20, "LRB");
    mStatus->setTextFormat(Qt::PlainText);
    QFont klein = mStatus->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    mStatus->setFont(klein);

    mTimer1 = new Zeitgeber(this);
    mTimer1->SetPeriod(500);
    mTimer1->SetMode(Zeitgeber::Modus::Wiederholt);
    // Repeats while the window is open, because the caption of the send button depends on a key
    // that can be pressed or released at any moment.
    mTimer1->Action = [this] { Timer1_Action(); };
    mSock = new HttpKlient(this);
    // Only the beginning of the reply is tested, so 64 KiB is far more than a usable answer needs.
    mSock->SetHoechstlaenge(64 * 1024);
    mSock->PageReceived = [this](const HttpAntwort& antwort) { Angekommen(antwort); };
    mSock->Error = [this](int code, const QString&) {
        mStatus->SetText(QStringLiteral("Error: ") + QString::number(code));
        // Set before Fehlgeschlagen, which refreshes the caption from it; the button then offers
        // to save instead of trying an unresolved host again.
        if (code == HttpKlient::kNameNichtAufgeloest) mHaveInternet = false;
        Fehlgeschlagen();
    };

    mReason = Element<Beschriftung>(beschreibung, "Reason", 40, 55, 520, 35, "LTR");
    // The reason can contain the name of a fault; as plain text a "<" in it is shown and not read
    // as markup.
    mReason->setTextFormat(Qt::PlainText);
    mReason->setWordWrap(true);
    mReason->SetText(QStringLiteral("Reason..."));
    mStaticText4 = Element<Beschriftung>(beschreibung, "StaticText4", 40, 102, 520, 20, "LTR");
    mStaticText4->SetText(kDescription());
    miDescription = Element<Textbereich>(beschreibung, "iDescription", 40, 134, 520, 136, "LTRB");
    mStepLabel = Element<Beschriftung>(beschreibung, "StepLabel", 40, 282, 520, 20, "LRB");
    mStepLabel->SetText(kReproduce());
    miSteps = Element<Textbereich>(beschreibung, "iSteps", 40, 314, 520, 117, "LRB");

    // Without an application object an empty version is used, and the form can still be built.
    const Versionsangaben version =
        Anwendungsobjekt::Instanz() ? Anwendungsobjekt::Instanz()->Version() : Versionsangaben();
    const Systemangaben system = SystemangabenErmitteln();
    const Vorgaben& vorgaben = Klassenwerte();
    // One row of label and field. Oben is the top of the field, and Feld points to the member that
    // receives the created field.
    struct Zeile {
        const char* Beschriftungsname;
        QString Text;
        const char* Feldname;
        int Oben;
        Textfeld** Feld;
    };
    const Zeile zeilen[] = {{"LabelName", kNameLabel(), "iName", 55, &miName},
                            {"StaticText2", kCompanyLabel(), "iCompany", 89, &miCompany},
                            {"StaticText3", kEmailLabel(), "iEmail", 122, &miEmail},
                            {"StaticText5", kComputer(), "iComputer", 155, &miComputer},
                            {"StaticText6", kProduct(), "iProduct", 188, &miProduct}};
    for (const Zeile& zeile : zeilen) {
        // The label starts 2 below the top of its field: 57 for the name row, whose field is at
        // 55.
        Element<Beschriftung>(angaben, zeile.Beschriftungsname, 40, zeile.Oben + 2, 135, 20, "LT")
            ->SetText(zeile.Text);
        *zeile.Feld = Element<Textfeld>(angaben, zeile.Feldname, 187, zeile.Oben, 373, 22, "LTR");
    }
    // The loop above has to run first, since it sets the member pointers used from here on.
    miName->SetText(system.UserName);
    miCompany->SetText(vorgaben.CompanyName);
    miCompany->SetReadOnly(vorgaben.CompanyNameReadOnly);
    miEmail->SetText(vorgaben.EmailAddress);
    miEmail->SetReadOnly(vorgaben.EmailAddressReadonly);
    miComputer->SetText(system.ComputerName);
    miProduct->SetText(version.LongVersion);
    Element<Beschriftung>(angaben, "StaticText7", 40, 222, 135, 20, "LT")
        ->SetText(kClassification());
    miClassification = Element<Popupmenue>(angaben, "iClassification", 187, 221, 373, 20, "LTR");
    Element<Beschriftung>(angaben, "StaticText8", 40, 255, 135, 20, "LT")->SetText(kComments());
    miComment = Element<Textfeld>(angaben, "iComment", 187, 254, 373, 177, "LTRB");
    // A one-line field of a box's height: its line stands at the top, where
    // the user reads and types it, not adrift in the middle of the box.
    miComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    miComment->SetText(version.LongVersion);

    miDetails = Element<Textbereich>(details, "iDetails", 40, 55, 520, 376, "LTRB");
    miDetails->SetReadOnly(true);
}

void BugReporter::SetCompanyName(const QString& name, bool readOnly) {
    Klassenwerte().CompanyName = name;
    Klassenwerte().CompanyNameReadOnly = readOnly;
}

void BugReporter::SetEmailAddress(const QString& adresse, bool readOnly) {
    Klassenwerte().EmailAddress = adresse;
    Klassenwerte().EmailAddressReadonly = readOnly;
}

void BugReporter::SetCustomData(const QString& daten) {
    Klassenwerte().CustomData = daten;
}

// Takes a snapshot at the moment of the call: time, program, version, system and last noted step.
// What changes afterwards does not reach the box of an open window by itself.
void BugReporter::SetDetails(const QString& context, const std::optional<Fehlerangaben>& fehler) {
    Detailquellen quellen;
    quellen.Jetzt = QDateTime::currentDateTime();
    quellen.Programm = EigeneProgrammdatei();
    if (const Anwendungsobjekt* anwendung = Anwendungsobjekt::Instanz())
        quellen.Version = anwendung->Version();
    quellen.System = SystemangabenErmitteln();
    quellen.Kontext = context;
    quellen.Fehler = fehler;
    quellen.LetzteAktion = LetzteAktion();
    quellen.CustomData = Klassenwerte().CustomData;
    miDetails->SetText(DetailZeilen(quellen).join(QLatin1Char('\n')));
}

void BugReporter::Klassifikationen(const std::vector<Klassifikation>& zeilen) {
    for (const Klassifikation& zeile : zeilen) miClassification->AddRow(zeile.Text, zeile.Tag);
    // Row 0 is the empty one, so the report has no classification until the user or the caller
    // picks one.
    miClassification->SetListIndex(0);
}

// The hidden steps field still goes into the report, which is why it gets "n/a". The description
// box grows into the room that becomes free.
void BugReporter::DisableSteps() {
    mStepLabel->SetVisible(false);
    miSteps->SetVisible(false);
    miSteps->SetText(QStringLiteral("n/a"));
    miDescription->Platzieren(40, 134, 520, 269);
}

// Reads the fields as they stand now, so the user's changes count, and so do further faults that
// were added to the details while the window was open.
QStringList BugReporter::MakeReport() const {
    Berichtsfelder felder;
    felder.Name = miName->Text();
    felder.Company = miCompany->Text();
    felder.Email = miEmail->Text();
    felder.Computer = miComputer->Text();
    felder.Product = miProduct->Text();
    // The tag is recorded, not the text the user reads in the list.
    felder.Classification = miClassification->RowTag(miClassification->ListIndex()).toString();
    felder.Description = miDescription->Text();
    felder.Steps = miSteps->Text();
    felder.Comment = miComment->Text();
    felder.Details = miDetails->Text();
    // The namespace is needed here: without it the name would find this method, which takes no
    // argument.
    return Fehlerbericht::MakeReport(felder);
}

void BugReporter::CheckSending() {
    // The window opens before the name server answers: until then Send saves.
    Timer1_Action();
    const QString host = Hostname(Berichtsadresse());
    // Without a host there is nothing to look up, and mHaveInternet keeps its value.
    if (host.isEmpty()) return;
    // The window is handed over as the context of the lookup, because the answer may come after
    // the window has gone, and the callback uses its members.
    Netzumgebung::Current().AdresseNachschlagen(host, this, [this](const QString& adresse) {
        mHaveInternet = !adresse.isEmpty();
        Timer1_Action();
    });
}

bool BugReporter::Sendet() const {
    return mSock->Laeuft();
}

void BugReporter::Timer1_Action() {
    // During an upload the button is disabled and keeps its caption.
    if (Sendet()) return;
    // The "||" binds before the "?", so the pressed key or the missing connection alone is enough
    // for the save caption.
    mSendButton->SetCaption(Tastatur::OptionKey() || !mHaveInternet ? kSave() : kSend());
}

void BugReporter::SendButton_Action() {
    if (Sendet()) return;
    // Asks for the same condition as the caption, but at the moment of the click, since the
    // caption can be as old as one timer period.
    if (Tastatur::OptionKey() || !mHaveInternet) {
        DoSave();
        return;
    }
    DoSend();
}

void BugReporter::CancelButton_Action() {
    // During the upload Cancel ends the upload, not the report: the user
    // can still save it.
    if (Sendet()) {
        // Closed first, because Timer1_Action, which Fehlgeschlagen calls, returns without
        // refreshing the caption as long as an upload is running.
        mSock->Close();
        mStatus->SetText(QString());
        Fehlgeschlagen();
        return;
    }
    Schliessen();
}

void BugReporter::DoSend() {
    UpdaterEngine::ApplyProxy(*mSock);
    // Prevents a second upload by another click; Angekommen and Fehlgeschlagen enable the button
    // again.
    mSendButton->SetEnabled(false);
    mStatus->SetText(QStringLiteral("Connecting..."));
    // Only starts the upload. The outcome arrives later in Angekommen or in the error callback set
    // in the constructor.
    mSock->Post(Berichtsadresse(), Formularfelder(MakeReport()));
}

// The status number is only displayed; whether the report counts as taken is decided by the body
// alone.
void BugReporter::Angekommen(const HttpAntwort& antwort) {
    mStatus->SetText(QStringLiteral("Page Received: ") + QString::number(antwort.Status));
    if (!Angenommen(antwort.Inhalt)) {
        Fehlgeschlagen();
        return;
    }
    mSendButton->SetEnabled(true);
    Dialogs::Current().MsgBox(kThankYou());
    Fertig();
}

// The common end of an upload that failed, was refused or was cancelled. If the user declines to
// save as well, the window stays open and the report can be sent again.
void BugReporter::Fehlgeschlagen() {
    mSendButton->SetEnabled(true);
    Timer1_Action();
    Dialogs::Current().MsgBox(kInternetTrouble());
    DoSave();
}

// True only when the file has been written, after which the window closes. An empty path and a
// failed write leave the window open with the user's texts.
bool BugReporter::DoSave() {
    const QString pfad = Dialogs::Current().SaveFile({Dateitypen::DateitypText()}, {},
                                                     QStringLiteral("Report.txt"), {});
    if (pfad.isEmpty()) return false;
    // Made after the file dialog, so the file holds the fields as they are when the path is known.
    const QByteArray inhalt = Dateiinhalt(MakeReport());
    // A result that tests as true means failure here, so the success messages stand after the
    // branch.
    if (DateiSchreiben(pfad, inhalt)) {
        Dialogs::Current().MsgBox(kFailedToCreateTextFile());
        return false;
    }
    Dialogs::Current().MsgBox(GespeichertMeldung());
    Dialogs::Current().MsgBox(kThankYou());
    Fertig();
    return true;
}

void BugReporter::Fertig() {
    Schliessen();
}

// The callbacks of timer and socket hold a pointer to this window, so both are stopped when it
// closes.
void BugReporter::Event_Close() {
    mTimer1->SetMode(Zeitgeber::Modus::Aus);
    mSock->Close();
}

void BugReporter::showBugReport(const QString& context) {
    auto* fenster = Fenster::Neu<BugReporter>();
    fenster->SetDetails(context, std::nullopt);
    fenster->mReason->SetText(kReasonBugReport());
    fenster->Klassifikationen(KlassifikationenFehler());
    // Returns before the name server has answered; the answer can then change the caption while
    // the window is shown.
    fenster->CheckSending();
    fenster->ShowModal();
}

void BugReporter::showFeatureRequest(const QString& context) {
    auto* fenster = Fenster::Neu<BugReporter>();
    fenster->mStaticText4->SetText(kFeatureRequest());
    fenster->mReason->SetText(kReasonFeature());
    fenster->SetDetails(context, std::nullopt);
    fenster->Klassifikationen(KlassifikationenWunsch());
    fenster->DisableSteps();
    fenster->CheckSending();
    fenster->ShowModal();
}

// The return value tells the handler whether the program goes on: false only when the user chose
// to quit. A fault that arrives while a report is open is noted in it and answered with true at
// once.
bool BugReporter::UnhandledException(const QString& name, const QString& message,
                                     const QString& context) {
    // Comes before the logging and the window, which both need memory. On later faults the pointer
    // is already empty and nothing happens.
    Reserve().reset();
    qCritical().noquote() << name;
    qCritical().noquote() << message;

    Ausnahmebericht& offen = OffenerBericht();
    if (offen.Laeuft) {
        // A timer or the socket of the open report raised it: one report,
        // one question, whatever follows while they are shown.
        ++offen.WeitereFehler;
        // When only the question is left, there is no window to write to, and the fault is just
        // logged and counted.
        if (BugReporter* fenster = offen.Fenster; Fenster::IstOffen(fenster))
            fenster->miDetails->SetText(
                fenster->miDetails->Text() +
                QStringLiteral("\nFurther error while reporting (%1): ").arg(offen.WeitereFehler) +
                name + QStringLiteral(": ") + message + QLatin1Char('\n'));
        // Goes on without asking; the question of the report already open decides about the
        // program.
        return true;
    }
    offen = Ausnahmebericht{};
    offen.Laeuft = true;
    // Whatever way this ends, a later fault gets its own report.
    struct Ende {
        ~Ende() { OffenerBericht() = Ausnahmebericht{}; }
    } ende;

    auto* fenster = Fenster::Neu<BugReporter>();
    offen.Fenster = fenster;
    fenster->Klassifikationen(KlassifikationenFehler());
    fenster->mReason->SetText(kReasonException() + QLatin1Char(' ') + name);
    // The handler receives neither an error number nor a stack, so 0 and an empty list take their
    // places.
    fenster->SetDetails(context, Fehlerangaben{name, message, 0, {}});
    fenster->CheckSending();
    fenster->ShowModal();

    Question frage;
    frage.Message = kContinueQuestion();
    frage.Explanation = kContinueExplanation();
    frage.ActionButton = kquitLabel();
    frage.AlternateButton = kContinueLabel();
    // Quitting is the action button, so every other answer lets the program continue.
    return Dialogs::Current().Ask(frage) != QuestionAnswer::Action;
}

QString BugReporter::Absturzdatei() {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (ordner.isEmpty()) return {};
    // The folder may not exist yet, and no file could be written into a missing one.
    QDir().mkpath(ordner);
    return QDir(ordner).filePath(QStringLiteral("Absturzbericht.txt"));
}

void BugReporter::CheckForCrashes(const QString& datei) {
    const std::optional<QString> bericht = Absturzbericht::Vorhanden(datei);
    if (!bericht) return;
    qWarning().noquote() << "Absturzbericht des letzten Laufs:" << datei << '\n' << *bericht;
    auto* fenster = Fenster::Neu<BugReporter>();
    fenster->Klassifikationen(KlassifikationenFehler());
    // Counted from the empty row 0, so this is the third row. Reordering KlassifikationenFehler
    // would change how a crash is classified.
    fenster->miClassification->SetListIndex(2);
    fenster->mReason->SetText(kReasonCrash());
    // The crash text is passed as the context and not as a fault, since no exception of this run
    // belongs to it.
    fenster->SetDetails(*bericht, std::nullopt);
    fenster->CheckSending();
    fenster->ShowModal();
    // Offered once: a user who declined it is not asked again at every start.
    Absturzbericht::Entfernen(datei);
}

void BugReporter::init() {
    // Never written: it is there to be given back.
    Reserve() = std::make_unique_for_overwrite<char[]>(kReservegroesse);
    // Installed before the crash file is read, so a fault raised while the crash window is shown
    // is already handled.
    Ausnahmebehandlung::Installieren([](const QString& name, const QString& message) {
        return UnhandledException(name, message);
    });
    const QString datei = Absturzdatei();
    // Without a data folder the crash file is neither looked for nor set up, but the fault handler
    // above stays installed.
    if (datei.isEmpty()) return;
    // The last run's report is read before a new fault could replace it.
    CheckForCrashes(datei);
    Absturzbericht::Einrichten(datei);
}

// Makes three functions callable by registered name. Reports opened this way start with an empty
// context.
void BugReporterRegistrieren() {
    Fensterregister::DienstRegistrieren(QString::fromUtf8(Fensterregister::kBugReporterInit),
                                        [] { BugReporter::init(); });
    Fensterregister::DienstRegistrieren(QString::fromUtf8(Fensterregister::kShowBugReport),
                                        [] { BugReporter::showBugReport({}); });
    Fensterregister::DienstRegistrieren(QString::fromUtf8(Fensterregister::kShowFeatureRequest),
                                        [] { BugReporter::showFeatureRequest({}); });
}

}  // namespace merix
