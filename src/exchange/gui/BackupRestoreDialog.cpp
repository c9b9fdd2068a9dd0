/*
 * Runs a backup or a restore of the client database on a worker thread and shows its progress on
 * two bars. An action sets mLaeuft and starts mLauf; the thread posts its steps through
 * Weiterleitung to Balkenanzeige and, last of all, its result to a handler of the dialog, which
 * joins the thread through LaufBeenden. A restore takes two such threads, one to check the file
 * and one to write, with mLaeuft held across both. The threads touch no widget themselves, and
 * mLaeuft keeps a second run and the closing of the window off until the end.
 */
#include "exchange/gui/BackupRestoreDialog.h"

#include <QPalette>
#include <QThread>
#include <limits>
#include <memory>

#include "database/Dateitypen.h"
#include "database/Datenbankhilfen.h"
#include "exchange/Datenbanktransfer.h"
#include "exchange/Datensicherung.h"
#include "exchange/Lesetransaktion.h"
#include "exchange/gui/Austauschdialog.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fortschrittsbalken.h"

namespace merix {

namespace {

// Clamps a 64-bit row count to what a bar's int can hold: 3,000,000,000 becomes 2,147,483,647,
// where a plain cast would turn it negative.
int Balkenwert(quint64 wert) {
    return int(std::min<quint64>(wert, quint64(std::numeric_limits<int>::max())));
}

// Shows the run on the dialog's bars, on the event loop (Weiterleitung
// hands the steps over and keeps their number to what the bars can show).
class Balkenanzeige : public Datensicherung::Fortschritt {
  public:
    // The bars and the label are borrowed, not owned. name may be null, as for the backup; then no
    // table name is set.
    Balkenanzeige(Fortschrittsbalken& tabellen, Fortschrittsbalken& zeilen, Beschriftung* name)
        : mTabellen(tabellen), mZeilen(zeilen), mName(name) {}

    void Tabellen(int letzteTabelle) override { mTabellen.SetMaximum(std::max(letzteTabelle, 0)); }
    void Tabelle(int index, const QString& name) override {
        mTabellen.SetValue(index);
        if (mName) mName->SetText(name);
    }
    // Back to 0 first, so that the value left by a longer table does not stand above the new
    // maximum.
    void Zeilen(quint64 anzahl) override {
        mZeilen.SetValue(0);
        mZeilen.SetMaximum(Balkenwert(anzahl));
    }
    // Count and number both pass through Balkenwert, so beyond the int range the bar stays full. A
    // number above the announced count leaves it where it is.
    void Zeile(quint64 nummer) override {
        const int wert = Balkenwert(nummer);
        if (wert <= mZeilen.Maximum()) mZeilen.SetValue(wert);
    }

  private:
    Fortschrittsbalken& mTabellen;
    Fortschrittsbalken& mZeilen;
    Beschriftung* mName;
};

// Hands what the backup's thread tells over to the event loop, to the bars
// of the dialog. Rows only at a visible step of the bar, so that a table of a
// million rows does not post a million events.
class Weiterleitung : public Datensicherung::Fortschritt {
  public:
    // dialog is the context of the posted calls: Qt drops those still queued when it is destroyed,
    // so none reaches a bar that is gone.
    Weiterleitung(QObject* dialog, std::shared_ptr<Balkenanzeige> anzeige)
        : mDialog(dialog), mAnzeige(std::move(anzeige)) {}

    void Tabellen(int letzteTabelle) override {
        Posten([letzteTabelle](Balkenanzeige& a) { a.Tabellen(letzteTabelle); });
    }
    void Tabelle(int index, const QString& name) override {
        Posten([index, name](Balkenanzeige& a) { a.Tabelle(index, name); });
    }
    // Starts the step count again for the table, as Zeile measures against this number. mAnzahl
    // and mStufe belong to the reporting thread; the event loop gets copies.
    void Zeilen(quint64 anzahl) override {
        mAnzahl = anzahl;
        mStufe = 0;
        Posten([anzahl](Balkenanzeige& a) { a.Zeilen(anzahl); });
    }
    void Zeile(quint64 nummer) override {
        // Two hundred steps to a table: of 1,000,000 rows, rows 1 to 4,999 give step 0 and post
        // nothing, row 5,000 gives 1 and is posted. Of 50 rows each moves the step by 4 and is
        // posted. A count of 0 gives step 0 without a division.
        const quint64 stufe = mAnzahl ? nummer * 200 / mAnzahl : 0;
        if (stufe == mStufe && nummer != mAnzahl) return;
        mStufe = stufe;
        Posten([nummer](Balkenanzeige& a) { a.Zeile(nummer); });
    }

  private:
    template <class F>
    void Posten(F schritt) {
        // The queued call shares ownership of the display, so steps still waiting can use it after
        // the thread and its Weiterleitung are gone. Queued calls also arrive in the order in
        // which they were posted.
        QMetaObject::invokeMethod(
            mDialog, [anzeige = mAnzeige, schritt] { schritt(*anzeige); }, Qt::QueuedConnection);
    }

    QObject* mDialog;
    std::shared_ptr<Balkenanzeige> mAnzeige;
    quint64 mAnzahl = 0;
    quint64 mStufe = 0;
};

Druckknopf* NeuerKnopf(QWidget* fenster, int links, int oben, int breite, const QString& text) {
    auto* knopf = new Druckknopf(fenster);
    knopf->Platzieren(links, oben, breite, 20);
    knopf->SetCaption(text);
    return knopf;
}

}  // namespace

BackupRestoreDialog::BackupRestoreDialog()
    : Fenster(Rahmenart::Modal, QStringLiteral("Backup / Restore")) {
    using namespace Austauschdialog;
    FesteGroesseOhneTitelknoepfe(*this, QSize(400, 242));

    probar.Hinzufuegen(0, VerborgenerBalken(this, 70));
    probar.Hinzufuegen(1, VerborgenerBalken(this, 126));
    stBeschriftung.Hinzufuegen(
        0, VerborgeneBeschriftung(this, 20, 46, 360, QStringLiteral("Datensicherung läuft...")));
    stBeschriftung.Hinzufuegen(
        1, VerborgeneBeschriftung(this, 20, 102, 170, QStringLiteral("Aktuelle Tabelle: ")));
    pbFertig = NeuerKnopf(this, 160, 158, 80, QStringLiteral("Fertig"));
    pbFertig->SetDefault(true);
    pbBackup = NeuerKnopf(this, 20, 14, 170, QStringLiteral("Datensicherung"));
    pbRestore = NeuerKnopf(this, 210, 14, 170, QStringLiteral("Wiederherstellung"));
    stTabellenname = VerborgeneBeschriftung(this, 210, 102, 170, QString());
    stTabellenname->setWordWrap(true);
    stTabellenname->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette grau = stTabellenname->palette();
    grau.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    stTabellenname->setPalette(grau);
    pbExport = NeuerKnopf(this, 20, 202, 170, QStringLiteral("Export"));
    pbExport->setVisible(false);
    pbImport = NeuerKnopf(this, 210, 202, 170, QStringLiteral("Import"));
    pbImport->setVisible(false);
    // Takes the pointers of the controls, so they must all be made by now.
    Steuerelement::Tabreihenfolge({probar(0), probar(1), stBeschriftung(0), stBeschriftung(1),
                                   pbFertig, pbBackup, pbRestore, stTabellenname, pbExport,
                                   pbImport});

    pbFertig->Action = [this] { pbFertig_Action(); };
    pbBackup->Action = [this] { pbBackup_Action(); };
    pbRestore->Action = [this] { pbRestore_Action(); };
    // pbExport_Action and pbImport_Action are virtual, so a click reaches the version of a derived
    // dialog.
    pbExport->Action = [this] { pbExport_Action(); };
    pbImport->Action = [this] { pbImport_Action(); };
}

BackupRestoreDialog::~BackupRestoreDialog() {
    // Never closed while it runs; gone all the same (the program ends), the
    // thread must not outlive what it reports to.
    LaufBeenden();
}

void BackupRestoreDialog::Event_Open() {
    Fenstergeometrie(this);
}

// True refuses the close, also when the program quits, as the argument is ignored. mLaeuft must be
// false before anything closes this dialog.
bool BackupRestoreDialog::Event_CancelClose(bool) {
    return mLaeuft;
}

void BackupRestoreDialog::pbFertig_Action() {
    Schliessen();
}

// Leaves both bars at 0 with a maximum of 0 until the run announces its tables and rows. repaint
// draws them at once instead of waiting for the event loop.
void BackupRestoreDialog::BalkenVorbereiten() {
    for (const int index : {0, 1}) {
        Fortschrittsbalken* balken = probar(index);
        balken->setVisible(true);
        balken->SetValue(0);
        balken->SetMaximum(0);
        balken->repaint();
    }
}

void BackupRestoreDialog::BalkenVerbergen() {
    probar(1)->setVisible(false);
    probar(0)->setVisible(false);
}

// A cancelled file dialog and a missing database end the action without a message. mLaeuft is set
// only past these exits, so none of them has to clear it.
void BackupRestoreDialog::pbBackup_Action() {
    if (mLaeuft) return;
    const FileType& typ = Dateitypen::DateitypSQLBackup();
    const QString pfad = Dialogs::Current().SaveFile(
        {typ}, DialogCaptions(), MitErweiterung(QStringLiteral("Datenexport"), typ), {});
    if (pfad.isEmpty()) return;
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return;
    // The backup reads the file through another connection, which sees only what is committed. A
    // text returned here is the failure and is reported in place of the backup's result.
    if (std::optional<QString> offen = OffenesFestschreiben(*datenbank)) {
        Datensicherung::SicherungMelden(pfad, offen);
        return;
    }
    mLaeuft = true;
    BalkenVorbereiten();
    auto weiterleitung = std::make_shared<Weiterleitung>(
        this, std::make_shared<Balkenanzeige>(*probar(0), *probar(1), nullptr));
    // Read here on the event loop, so that the thread works from plain values and does not touch
    // datenbank.
    const QString datei = datenbank->DatabaseFile();
    mLauf = QThread::create([this, datei, pfad, weiterleitung] {
        const std::optional<QString> fehler =
            Datensicherung::DateiSchreibenAus(datei, pfad, weiterleitung.get());
        // Posted after every step of the bars, so it comes after them.
        QMetaObject::invokeMethod(
            this, [this, pfad, fehler] { SicherungFertig(pfad, fehler); }, Qt::QueuedConnection);
    });
    mLauf->start();
}

// Arrives as the thread's last message, so the wait in LaufBeenden is short. Bars and flag are
// reset before the report, which finds the window free again.
void BackupRestoreDialog::SicherungFertig(const QString& pfad,
                                          const std::optional<QString>& fehler) {
    LaufBeenden();
    BalkenVerbergen();
    mLaeuft = false;
    Datensicherung::SicherungMelden(pfad, fehler);
}

// Stops at the first window that refuses; those closed before it stay closed. The dialog leaves
// itself out, as mLaeuft would make it refuse.
bool BackupRestoreDialog::AndereFensterSchliessen() {
    for (Fenster* fenster : Fensterliste::Alle())
        if (fenster != this && !fenster->IstGeschlossen() && !fenster->Schliessen()) return false;
    return true;
}

// First half of a restore: the file is picked and checked, and nothing is written yet.
// DateiGeprueft goes on from the posted result.
void BackupRestoreDialog::pbRestore_Action() {
    if (mLaeuft) return;
    const QString pfad =
        Dialogs::Current().OpenFile({Dateitypen::DateitypBeliebig()}, DialogCaptions(), {});
    if (pfad.isEmpty()) return;
    mLaeuft = true;
    BalkenVorbereiten();
    // The file is read whole for its check: on the thread, too.
    mLauf = QThread::create([this, pfad] {
        Datensicherung::Dateipruefung pruefung = Datensicherung::DateiPruefen(pfad);
        QMetaObject::invokeMethod(
            this, [this, pruefung = std::move(pruefung)] { DateiGeprueft(pruefung); },
            Qt::QueuedConnection);
    });
    mLauf->start();
}

// Second half, back on the event loop. mLaeuft is still set from pbRestore_Action, so no other run
// can start between the two threads or while the user is asked.
void BackupRestoreDialog::DateiGeprueft(const Datensicherung::Dateipruefung& pruefung) {
    // Frees mLauf before it takes the writing thread below.
    LaufBeenden();
    // The way out for each early return: it clears the state and shows meldung unless that is
    // empty, as when the restore is not confirmed.
    const auto beenden = [this](const QString& meldung) {
        BalkenVerbergen();
        mLaeuft = false;
        if (!meldung.isEmpty()) Dialogs::Current().MsgBox(meldung);
    };
    if (!pruefung.Geprueft) return beenden(pruefung.Abgelehnt);
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank || !Datensicherung::WiederherstellungBestaetigen(
                          *pruefung.Geprueft, [this] { return AndereFensterSchliessen(); }))
        return beenden(QString());
    // The restore writes through a connection of its own: this one has
    // nothing pending, and with the other windows closed it reads nothing
    // that would hold the file.
    if (std::optional<QString> offen = OffenesFestschreiben(*datenbank)) return beenden(*offen);
    auto weiterleitung = std::make_shared<Weiterleitung>(
        this, std::make_shared<Balkenanzeige>(*probar(0), *probar(1), stTabellenname));
    const QString datei = datenbank->DatabaseFile();
    // pruefung belongs to the posted call and is gone once this method has returned, so the thread
    // gets its own copy of the checked value.
    mLauf = QThread::create([this, datei, weiterleitung, w = *pruefung.Geprueft] {
        const Datensicherung::Einspielergebnis ergebnis =
            Datensicherung::EinspielenIn(datei, w, weiterleitung.get());
        QMetaObject::invokeMethod(
            this, [this, ergebnis] { WiederherstellungFertig(ergebnis); }, Qt::QueuedConnection);
    });
    mLauf->start();
}

// Returns at once without a thread, so the destructor can call it in any state. The wait has to
// precede the delete: Qt ends the program when a QThread is destroyed while it runs.
void BackupRestoreDialog::LaufBeenden() {
    if (!mLauf) return;
    mLauf->wait();
    delete mLauf;
    mLauf = nullptr;
}

// Message and success are handled apart, so both can occur in one result. mLaeuft is cleared
// before MandantNeuOeffnen, because the reopening closes this dialog and a set flag would refuse
// that.
void BackupRestoreDialog::WiederherstellungFertig(
    const Datensicherung::Einspielergebnis& ergebnis) {
    LaufBeenden();
    BalkenVerbergen();
    mLaeuft = false;
    if (!ergebnis.Meldung.isEmpty()) Dialogs::Current().MsgBox(ergebnis.Meldung);
    // The windows, the settings read so far and the base data (units, VAT
    // rates, product groups) are those of before; the client opens anew, and
    // an older backup's schema is raised on the way.
    if (ergebnis.Eingespielt && MandantNeuOeffnen) MandantNeuOeffnen();
}

void BackupRestoreDialog::pbExport_Action() {
    if (mLaeuft) return;
    mLaeuft = true;
    Merixmodul::DatenbanktransferExport();
    mLaeuft = false;
}

// Runs without a thread; the flag still refuses a close or a second action if events are handled
// during the call. It is down again before the client is reopened.
void BackupRestoreDialog::pbImport_Action() {
    if (mLaeuft) return;
    mLaeuft = true;
    const bool gelungen =
        Merixmodul::DatenbanktransferImport([this] { return AndereFensterSchliessen(); });
    mLaeuft = false;
    // As after a restore: nothing read before the import stays, and an
    // older file's schema is raised at the reopening.
    if (gelungen && MandantNeuOeffnen) MandantNeuOeffnen();
}

}  // namespace merix
