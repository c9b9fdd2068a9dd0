/*
 * Lets the user choose a period and writes its evaluation on a worker thread. The choices depend
 * on each other: the kind of period fills the list of targets, and the target decides the year. A
 * run goes from pbAusgabe_Action through Ausgabethread_Run to the worker, which reports back
 * through calls queued to the window's thread, ending in Ausgabethread_Fertig. Window and worker
 * share the atomic Procount and mAbbrechen, so the window must not go away before the thread has
 * ended; Anhalten sees to that.
 */
#include "exchange/gui/AuswertungsController.h"

#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <algorithm>

#include "controls/AutoProgressBar.h"
#include "database/Dateitypen.h"
#include "database/Grunddaten.h"
#include "exchange/Auswertungszeitraum.h"
#include "platform/Date.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Popupmenue.h"

namespace merix {

namespace {

// Creates a named element 20 high as a child of the window, which therefore deletes it.
template <class T>
T* Platziert(Fenster* fenster, const char* name, int links, int oben, int breite) {
    auto* element = new T(fenster);
    element->SetName(QLatin1String(name));
    element->Platzieren(links, oben, breite, 20);
    element->SetAnker(true, true, false, false);
    return element;
}

}  // namespace

AuswertungsController::AuswertungsController()
    : Fenster(Rahmenart::Dokument, QStringLiteral("Auswertung")) {
    Anfangsgroesse(*this, QSize(688, 117));
    setMinimumSize(688, 100);
    setMaximumSize(32000, 32000);

    pmBerechnungsjahr = Platziert<Popupmenue>(this, "pmBerechnungsjahr", 456, 13, 100);

    auto* beschriftung = stBeschriftung.Hinzufuegen(0, new Beschriftung(this));
    beschriftung->Platzieren(20, 14, 160, 20);
    beschriftung->SetAnker(true, true, false, false);
    beschriftung->SetText(QStringLiteral("Berechnungszeitraum:"));
    beschriftung->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The row order sets the numbers used below and in Auswertungszeitraum: 0 month, 1 quarter, 2
    // year.
    pmBerechnungszeitraum = Platziert<Popupmenue>(this, "pmBerechnungszeitraum", 192, 13, 120);
    for (const char* art : {"Monat", "Quartal", "Jahr"})
        pmBerechnungszeitraum->AddRow(QLatin1String(art));

    cbKumulativ = Platziert<Kontrollkaestchen>(this, "cbKumulativ", 568, 13, 100);
    cbKumulativ->SetCaption(QStringLiteral("Kumulativ"));

    pmBerechnungsziel = Platziert<Popupmenue>(this, "pmBerechnungsziel", 324, 13, 120);

    pbAusgabe = Platziert<Druckknopf>(this, "pbAusgabe", 568, 77, 100);
    // Replaces the anchoring that Platziert has just set.
    pbAusgabe->SetAnker(false, true, true, false);
    pbAusgabe->SetCaption(QStringLiteral("Ausgabe"));

    APB = Platziert<AutoProgressBar>(this, "APB", 20, 45, 648);
    APB->Interval = 1000;
    APB->SetMaximum(100);
    APB->SetValue(0);

    // Makes an option button that stays invisible; its value still counts.
    const auto ausgabetyp = [this](int index, int links, const char* text) {
        auto* rb = rbAusgabetyp.Hinzufuegen(index, new Optionsfeld(this));
        rb->Platzieren(links, 77, 100, 20);
        rb->SetAnker(true, true, false, false);
        rb->SetCaption(QLatin1String(text));
        rb->SetVisible(false);
        return rb;
    };
    // Ausgabethread_Run writes nothing unless this button is on.
    ausgabetyp(0, 20, "Tabelle")->SetValue(true);
    ausgabetyp(1, 132, "PDF");

    Steuerelement::Tabreihenfolge(
        {pmBerechnungsjahr, pmBerechnungszeitraum, cbKumulativ, pmBerechnungsziel, pbAusgabe});

    // Connected last, when all the elements the handlers touch exist.
    pmBerechnungsjahr->Open = [this] { pmBerechnungsjahr_Open(); };
    pmBerechnungszeitraum->Open = [this] { pmBerechnungszeitraum_Open(); };
    pmBerechnungszeitraum->Change = [this] { pmBerechnungszeitraum_Change(); };
    pmBerechnungsziel->Change = [this] { pmBerechnungsziel_Change(); };
    pbAusgabe->Action = [this] { pbAusgabe_Action(); };
    APB->Update = [this] { return APB_Update(); };
}

// The worker holds this window's address and pointers to its members, so it must have ended before
// they are destroyed.
AuswertungsController::~AuswertungsController() {
    Anhalten();
}

Auswertungszeitraum AuswertungsController::Zeitraum() const {
    Auswertungszeitraum zeitraum;
    // Gives 0 when no year is selected, as toInt does for text that is not a number.
    zeitraum.Jahr = pmBerechnungsjahr->Text().toInt();
    zeitraum.Zeitraum = pmBerechnungszeitraum->ListIndex();
    zeitraum.Ziel = pmBerechnungsziel->ListIndex();
    zeitraum.Kumulativ = cbKumulativ->Value();
    return zeitraum;
}

void AuswertungsController::pmBerechnungsjahr_Open() {
    pmBerechnungsjahr->SetListIndex(-1);
    pmBerechnungsjahr->DeleteAllRows();
    const int jahr = Date::Now().Year();
    // Years go in ascending order; JahrWaehlen relies on the last row being the current one.
    for (int j = Merixmodul::ErstesAuswertungsjahr(jahr); j <= jahr; ++j)
        pmBerechnungsjahr->AddRow(QString::number(j));
}

void AuswertungsController::pmBerechnungszeitraum_Open() {
    pmBerechnungszeitraum->SetListIndex(0);
}

void AuswertungsController::pmBerechnungszeitraum_Change() {
    const int art = pmBerechnungszeitraum->ListIndex();
    const int monat = Date::Now().Month();
    // Deselected before the rows go: pmBerechnungsziel_Change ignores -1, so emptying the list
    // does not change the year.
    pmBerechnungsziel->SetListIndex(-1);
    pmBerechnungsziel->DeleteAllRows();
    pmBerechnungsziel->SetEnabled(art == 0 || art == 1);
    cbKumulativ->SetEnabled(art == 0);
    if (art == 0) {
        for (const char* name : {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                 "August", "September", "Oktober", "November", "Dezember"})
            pmBerechnungsziel->AddRow(QString::fromUtf8(name));
        // Proposes the last completed month. In March (3) that is row 1, "Februar"; in January it
        // is row 11, "Dezember".
        pmBerechnungsziel->SetListIndex(monat >= 2 ? monat - 2 : 11);
    } else if (art == 1) {
        for (const char* name : {"Erstes", "Zweites", "Drittes", "Viertes"})
            pmBerechnungsziel->AddRow(QLatin1String(name));
        // Proposes the last completed quarter: May gives (5 - 1) / 3 = 1 and so row 0, "Erstes";
        // February gives 0 and so row 3, "Viertes".
        const int quartal = (monat - 1) / 3;
        pmBerechnungsziel->SetListIndex(quartal >= 1 ? quartal - 1 : 3);
    } else if (art == 2) {
        // A whole year has no target to choose, so the last completed year is set here directly.
        JahrWaehlen(true);
    }
}

void AuswertungsController::pmBerechnungsziel_Change() {
    const int ziel = pmBerechnungsziel->ListIndex();
    if (ziel == -1) return;
    const int art = pmBerechnungszeitraum->ListIndex();
    // Counted from 0 here, to compare with the row numbers.
    const int monat = Date::Now().Month() - 1;
    // A month that is still running or yet to come is taken from the previous year. In May (4),
    // "Mai" (4) selects last year and "April" (3) this year.
    if (art == 0) JahrWaehlen(monat <= ziel);
    // The same by quarter: in May 4 / 3 = 1, so "Zweites" (1) means last year and "Erstes" (0)
    // this year.
    if (art == 1) JahrWaehlen(monat / 3 <= ziel);
}

void AuswertungsController::JahrWaehlen(bool vorjahr) {
    const int zeilen = pmBerechnungsjahr->ListCount();
    if (zeilen == 0) return;
    // With a single row, zeilen - 2 would be -1; max keeps it at row 0.
    pmBerechnungsjahr->SetListIndex(vorjahr ? std::max(0, zeilen - 2) : zeilen - 1);
}

void AuswertungsController::pbAusgabe_Action() {
    // One run per window: the button is off while it runs.
    if (mThread) return;
    Ausgabethread_Run();
}

void AuswertungsController::Ausgabethread_Run() {
    if (!rbAusgabetyp(0)->Value()) {
        APB->StopProgress();
        return;
    }
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return;
    // Taken before the file dialog opens, so the run uses the choices as they stood at the click.
    const Auswertungszeitraum zeitraum = Zeitraum();
    const QString ziel =
        Dialogs::Current().SaveFile({Dateitypen::DateitypXLS()}, DialogCaptions(),
                                    QStringLiteral("Merix-Auswertung.xml"), QString());
    if (ziel.isEmpty()) {
        APB->StopProgress();
        return;
    }
    // The run reads the group names from the shared directory; loaded here,
    // on the event loop, it need not read them itself.
    if (!Merixmodul::Statistikgruppenverzeichnis()) Merixmodul::StatistikgruppenLaden();
    // The run reads through a connection of its own and so sees what is
    // committed. A unit of work still open here is someone else's: committed
    // now, it would be stored half done.

    Auswertungsauftrag auftrag;
    // Only the path is handed over, not the connection, which stays with this thread.
    auftrag.Datenbankdatei = datenbank->DatabaseFile();
    auftrag.Zeitraum = zeitraum;
    auftrag.Zieldatei = ziel;
    auftrag.Erstellt = QDateTime::currentDateTimeUtc();
    auftrag.Zaehler = &Procount;
    auftrag.Abbrechen = &mAbbrechen;
    // Called during the run on the worker, where widgets may not be touched, so the start of the
    // bar is queued to the window's thread. With the window as context, Qt drops the call if the
    // window is destroyed first.
    auftrag.Beginn = [this](qint64 rechnungen) {
        QMetaObject::invokeMethod(
            this, [this, rechnungen] { APB->StartProgress(rechnungen); }, Qt::QueuedConnection);
    };
    // Both are reset before the thread starts; a count or stop request left from an earlier run
    // would otherwise carry over.
    Procount = 0;
    mAbbrechen = false;
    pbAusgabe->SetEnabled(false);
    // The order is captured by copy, as this function returns long before the run ends.
    mThread = QThread::create([this, auftrag, ziel] {
        const Auswertungsergebnis ergebnis = Merixmodul::AuswertungSchreiben(auftrag);
        // Queued rather than called directly: Ausgabethread_Fertig waits for the thread, which
        // would otherwise wait for itself.
        QMetaObject::invokeMethod(
            this, [this, ergebnis, ziel] { Ausgabethread_Fertig(ergebnis, ziel); },
            Qt::QueuedConnection);
    });
    mThread->start();
}

void AuswertungsController::Ausgabethread_Fertig(const Auswertungsergebnis& ergebnis,
                                                 const QString& ziel) {
    // Empty when Anhalten has already collected the thread and this queued call arrives
    // afterwards.
    if (mThread) {
        // The result is posted just before the thread's function ends, so the wait is short; a
        // QThread must not be deleted while it runs.
        mThread->wait();
        delete mThread;
        mThread = nullptr;
    }
    // A closed window gets no message and opens no folder.
    if (IstGeschlossen()) return;
    APB->StopProgress();
    pbAusgabe->SetEnabled(true);
    switch (ergebnis.Ergebnis) {
        case Auswertungsergebnis::Art::Geschrieben:
            if (!ergebnis.Meldung.isEmpty()) Dialogs::Current().MsgBox(ergebnis.Meldung);
            OrdnerDerDateiAnzeigen(ziel);
            // By now mThread is null, so closing finds nothing to stop. After a failure the window
            // stays open for another try.
            Schliessen();
            break;
        case Auswertungsergebnis::Art::Fehlgeschlagen:
            Dialogs::Current().MsgBox(ergebnis.Meldung);
            break;
        case Auswertungsergebnis::Art::Abgebrochen:
            break;
    }
}

void AuswertungsController::Event_Close() {
    Anhalten();
}

// Stops and collects the thread. Both closing and destruction call it, and a second call does
// nothing.
void AuswertungsController::Anhalten() {
    if (!mThread) return;
    // Set before waiting, or the window would block until the whole report was done. The worker's
    // calls to the window are queued, so it never waits for the blocked thread in turn.
    mAbbrechen = true;
    mThread->wait();
    delete mThread;
    mThread = nullptr;
}

namespace Merixmodul {

// Registers a factory that ignores its text argument and returns a new window at each call.
void AuswertungenRegistrieren() {
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kAuswertungsController),
        [](const QString&) -> Fenster* { return new AuswertungsController(); });
}

}  // namespace Merixmodul

}  // namespace merix
