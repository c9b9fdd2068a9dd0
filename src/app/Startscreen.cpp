#include "app/Startscreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

#include "app/App.h"
#include "app/Hintergrundpruefung.h"
#include "app/Maintenance.h"
#include "app/Startbildschirm.h"
#include "app/StartscreencloserTimer.h"
#include "database/Anwendungswerte.h"
#include "database/Dateitypen.h"
#include "database/Datenbankaktualisierung.h"
#include "database/Datenbankschema.h"
#include "database/Grunddaten.h"
#include "database/Listenindizes.h"
#include "database/Mandantendateipruefung.h"
#include "database/Sortiertext.h"
#include "documents/Variablenkatalog.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Fensterregister.h"
#include "preferences/Prefs.h"
#include "records/Formatverzeichnis.h"

// The logo lives in the program's resources, which a static library does
// not bring in by itself.
static void LogoEinbinden() {
    Q_INIT_RESOURCE(Startscreen);
}

namespace merix {

namespace {

const QString kDatenbankDatei = QStringLiteral("MerixDatenbankDatei");

// The host fonts are marked for reading once per run; later clients reuse
// the catalogue.
bool& SchriftenGelesen() {
    static bool gelesen = false;
    return gelesen;
}

// The stored or chosen file can be tried as a client database: it exists, is
// no folder and has the client database's type.
bool Verwendbar(const QString& datei) {
    return !datei.isEmpty() && Dateitypen::IstVomTyp(datei, Dateitypen::DateitypMerixDatenbank());
}

void KeineMandantendatenbank(const QString& datei) {
    Dialogs::Current().MsgBox(
        QStringLiteral("Die Datei „%1“ ist keine MERIX Datenbank und kann nicht geöffnet werden.\n"
                       "Bitte wählen Sie eine andere Datei aus.")
            .arg(QDir::toNativeSeparators(datei)));
}

// A new database whose file lacks the client database's extension moves to
// the name with it, so that the stored reference and the next start's type
// test both see a client database.
std::unique_ptr<SQLiteDatabase> MitDateiendung(std::unique_ptr<SQLiteDatabase> db) {
    const QString datei = db->DatabaseFile();
    const QString ziel = MitErweiterung(datei, Dateitypen::DateitypMerixDatenbank());
    // A file under the completed name is another client's database, which
    // nobody agreed to replace: the new one keeps the name it was given.
    if (ziel == datei || QFileInfo::exists(ziel)) return db;
    db->Close();
    db.reset();
    if (!QFile::rename(datei, ziel)) {
        QFile::remove(datei);
        return nullptr;
    }
    auto neu = std::make_unique<SQLiteDatabase>(ziel);
    if (!neu->Connect()) return nullptr;
    return neu;
}

// The program ends in the orderly way; nothing further of the opening runs.
void Beenden() {
    if (Anwendungsobjekt* anwendung = Anwendungsobjekt::Instanz())
        anwendung->Beenden();
    else
        QCoreApplication::quit();
}

}  // namespace

Startscreen::Startscreen() : Fenster(Rahmenart::Startbildschirm, QStringLiteral("Merix")) {
    CreateControls();
}

void Startscreen::CreateControls() {
    setMinimumSize(440, 280);
    setMaximumSize(32000, 32000);
    resize(440, 280);

    LogoEinbinden();
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("caLogo"));
    logo->setGeometry(20, 14, 400, 118);
    logo->setPixmap(Bilder::Bild(QStringLiteral("MerixLogo.png")));
    logo->setAttribute(Qt::WA_TranslucentBackground);
    logo->setFocusPolicy(Qt::NoFocus);
    mLogo = logo;

    mAktion = new QLabel(this);
    mAktion->setObjectName(QStringLiteral("stAktion"));
    mAktion->setGeometry(20, 226, 400, 20);
    QFont klein = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    klein.setBold(true);
    mAktion->setFont(klein);
    mAktion->setAlignment(Qt::AlignCenter);
    mAktion->setStyleSheet(QStringLiteral("color: black"));
    mAktion->setTextInteractionFlags(Qt::NoTextInteraction);

    mStatus = new QProgressBar(this);
    mStatus->setObjectName(QStringLiteral("pbStatus"));
    mStatus->setGeometry(20, 250, 400, 20);
    mStatus->setRange(0, 100);
    mStatus->setValue(0);
    mStatus->setTextVisible(false);

    mText3 = new QLabel(this);
    mText3->setObjectName(QStringLiteral("StaticText3"));
    mText3->setGeometry(20, 144, 400, 70);
    mText3->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    mText3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mText3->setStyleSheet(QStringLiteral("color: black"));
    mText3->setTextInteractionFlags(Qt::NoTextInteraction);
    mText3->setText(QStringLiteral("Einzelplatzversion\r\n\r\n© Qem. Alle Rechte vorbehalten."));
}

QWidget* Startscreen::caLogo(int index) const {
    return index == 1 ? mLogo.data() : nullptr;
}

void Startscreen::Event_Open() {
    mStartLaeuft = true;
    // Whatever ends the opening, a fault included, the window goes: a
    // frameless modal window left behind would lock the whole program.
    const auto ende = qScopeGuard([this] {
        mStartLaeuft = false;
        Schliessen();
    });
    // Open runs before the window is shown; the steps are to be seen.
    show();
    raise();

    Programmstarten();
    if (!Merixmodul::Datenbank()) return;

    Merixmodul::SetBruchwaehrung(Prefs::PrefGetString(
        QStringLiteral("Bruchwaehrung"), Merixmodul::kBruchwaehrungVorgabe, true, false));
    Merixmodul::SetWaehrungsformat(Prefs::PrefGetString(
        QStringLiteral("Waehrungsformat"), Merixmodul::kWaehrungsformatVorgabe, true, false));
    Merixmodul::DatenbankAktualisieren();
    // The check first, so that the maintenance waits for it.
    if (!mSpaeterPruefen.isEmpty() && Merixmodul::Datenbank()->DatabaseFile() == mSpaeterPruefen)
        Hintergrundpruefung::Starten(mSpaeterPruefen);
    Maintenance::Starten();
}

void Startscreen::Programmstarten() {
    // First: every per-client setting read from here on depends on it.
    Prefs::SetAktuellerMandantenIndex(
        Prefs::PrefGetInteger(QStringLiteral("MyMandantenIndex"), 0, false, false));
    Statusschritt(kDatenbankOeffnen, 10);
    OpenSqliteDatabasePlease();
    if (!Merixmodul::Datenbank()) return;
    Merixmodul::StartscreenSchliessen().Initialisierung();
}

// The file is opened only when it is a client database of this program's
// version or an older one, sound and writable: nothing is written to it
// before (the upgrade, the maintenance and the lists write right after the
// opening). Otherwise the user learns why, and nothing is returned.
std::unique_ptr<SQLiteDatabase> Startscreen::Verbinden(const QString& datei) {
    // Before the file is touched: another program that has it open may be
    // writing to it.
    auto sperre = Merixmodul::MandantendateiSperren(datei);
    if (!sperre) return nullptr;
    const QString nativ = QDir::toNativeSeparators(datei);
    const QString journal = Merixmodul::JournalZu(datei);
    const Merixmodul::Journalzustand zustand = Merixmodul::JournalBeiDatei(datei);
    if (zustand == Merixmodul::Journalzustand::Ordner) {
        Dialogs::Current().MsgBox(kJournalOrdner.arg(nativ, QDir::toNativeSeparators(journal)));
        return nullptr;
    }
    // The first read rolls a hot journal back into the file, whatever file
    // lies beside it now; what the rollback undoes is kept aside first.
    std::optional<Merixmodul::Journalkopie> kopie;
    if (zustand == Merixmodul::Journalzustand::Unterbrochen) {
        QString fehler;
        kopie = Merixmodul::UnterbrochenesBeiseitelegen(datei, fehler);
        if (!kopie) {
            Dialogs::Current().MsgBox(
                kKeineKopie.arg(nativ, QDir::toNativeSeparators(journal), fehler));
            return nullptr;
        }
    }
    // Told once the opening is over, whatever its end; a journal still there
    // was not rolled back, so the copies hold nothing the file lacks.
    const auto kopieMelden = qScopeGuard([&] {
        if (!kopie) return;
        if (Merixmodul::JournalBeiDatei(datei) == Merixmodul::Journalzustand::Unterbrochen) {
            QFile::remove(kopie->Datei);
            QFile::remove(kopie->Journal);
            return;
        }
        Dialogs::Current().MsgBox(
            kUnterbrochenRueckgaengig.arg(nativ, QDir::toNativeSeparators(kopie->Datei),
                                          QDir::toNativeSeparators(kopie->Journal)));
    });
    auto db = std::make_unique<SQLiteDatabase>(datei);
    if (!db->Connect() || !Merixmodul::IstMandantendatenbank(*db)) {
        const bool beschaedigt = Merixmodul::AlsDatenbankBeschaedigt(datei, *db);
        // Any error but a damaged file or one that is no database names its
        // own cause.
        const bool fehler = db->Error() && !Merixmodul::SQLiteFandKeineDatenbank(*db);
        const QString ursache = db->Fehlermeldung();
        db->Close();
        if (beschaedigt)
            Dialogs::Current().MsgBox(Merixmodul::BeschaedigtMeldung(datei));
        else if (fehler &&
                 Merixmodul::JournalBeiDatei(datei) == Merixmodul::Journalzustand::Unterbrochen)
            Dialogs::Current().MsgBox(kJournalNichtRueckgaengig.arg(
                nativ, QDir::toNativeSeparators(journal),
                QDir::toNativeSeparators(QFileInfo(journal).absolutePath())));
        else if (fehler)
            Dialogs::Current().MsgBox(kNichtGeoeffnet.arg(nativ, ursache));
        else
            KeineMandantendatenbank(datei);
        return nullptr;
    }
    const Merixmodul::Datenbankversion version = Merixmodul::GespeicherteDatenbankversion(*db);
    if (version.Fehler) {
        db->Close();
        Dialogs::Current().MsgBox(
            kUnklareVersion.arg(QDir::toNativeSeparators(datei), *version.Fehler));
        return nullptr;
    }
    if (version.Nummer > Merixmodul::AktuelleDatenbankversion) {
        db->Close();
        Dialogs::Current().MsgBox(kNeuereVersion.arg(QDir::toNativeSeparators(datei))
                                      .arg(version.Nummer)
                                      .arg(Merixmodul::AktuelleDatenbankversion));
        return nullptr;
    }
    // Opened for reading only, every save would fail.
    if (Merixmodul::Schreibgeschuetzt(*db)) {
        db->Close();
        Dialogs::Current().MsgBox(Merixmodul::SchreibgeschuetztMeldung(datei));
        return nullptr;
    }
    if (Merixmodul::SauberGeschlossenUndUnveraendert(datei)) {
        mSpaeterPruefen = datei;
        mSperre = std::move(sperre);
        return db;
    }
    Statusschritt(kDatenbankPruefen, 15);
    const bool unbeschaedigt = Merixmodul::DateiUnbeschaedigt(*db, [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
    if (!unbeschaedigt) {
        db->Close();
        Dialogs::Current().MsgBox(Merixmodul::BeschaedigtMeldung(datei));
        return nullptr;
    }
    mSperre = std::move(sperre);
    return db;
}

void Startscreen::OpenSqliteDatabasePlease() {
    const FileType& typ = Dateitypen::DateitypMerixDatenbank();
    std::unique_ptr<SQLiteDatabase> db;
    mSpaeterPruefen.clear();
    mSperre.reset();

    const QString gespeichert = Prefs::PrefGetFolderItem(
        kDatenbankDatei, QDir::current().absoluteFilePath(QStringLiteral("MerixDaten")), false,
        false);
    if (Verwendbar(gespeichert)) db = Verbinden(gespeichert);

    // A chosen file that cannot be opened (a folder, a file of another type,
    // no client database, a newer or damaged one) is named to the user, who
    // may choose another; cancelling goes on to a new database.
    while (!db) {
        const QString gewaehlt = Dialogs::Current().OpenFile(
            {typ},
            {QStringLiteral("Datenbank öffnen"),
             QStringLiteral("Bitte wählen Sie eine MERIX Datenbankdatei aus"),
             QStringLiteral("Auswählen"), QStringLiteral("Abbrechen")},
            {});
        if (gewaehlt.isEmpty()) break;
        if (!Verwendbar(gewaehlt)) {
            KeineMandantendatenbank(gewaehlt);
            continue;
        }
        db = Verbinden(gewaehlt);
        if (db) Prefs::PrefSetFolderItem(kDatenbankDatei, false, false, gewaehlt);
    }

    if (!db) {
        db = Merixmodul::DatenbankAnlegenDialog();
        if (db) db = MitDateiendung(std::move(db));
        if (db) {
            mSperre = Merixmodul::MandantendateiSperren(db->DatabaseFile());
            if (!mSperre) db.reset();
        }
        if (db) Prefs::PrefSetFolderItem(kDatenbankDatei, false, false, db->DatabaseFile());
    }

    if (!db) {
        Beenden();
        return;
    }
    // The lists sort texts by a function of the connection's own.
    Merixmodul::SortiertextBereitstellen(*db);
    Merixmodul::DatenbankSetzen(std::move(db), std::move(mSperre));
    Grunddatenladen();
}

void Startscreen::Grunddatenladen() {
    if (!Merixmodul::Datenbank()) {
        Beenden();
        return;
    }
    Merixmodul::DatenbankAktualisieren();
    ListenindizesAnlegen();
    Merixmodul::VariablenCacheLeeren();
    App* app = AppInstance();

    Statusschritt(QStringLiteral("Einheiten initialisieren..."), 20);
    Merixmodul::EinheitenlisteLaden();
    Prefs::PrefLoadClients();

    Statusschritt(QStringLiteral("Schriftenliste einlesen..."), 30);
    const QString schriften = QString::fromUtf8(Fensterregister::kSchriftenlisteEinlesen);
    if (!SchriftenGelesen() && Fensterregister::DienstVorhanden(schriften)) {
        Fensterregister::DienstAusfuehren(schriften);
        SchriftenGelesen() = true;
    }

    Statusschritt(QStringLiteral("Formate initialisieren..."), 40);
    Merixmodul::FormateLaden();

    Statusschritt(QStringLiteral("Maschinenliste initialisieren..."), 50);
    if (app) app->Maschinenlistenmenueaufbauen();

    Statusschritt(QStringLiteral("Statistikgruppen initialisieren..."), 60);
    Merixmodul::StatistikgruppenLaden();

    Statusschritt(QStringLiteral("Steuersätze initialisieren..."), 70);
    Merixmodul::SetVollsteuersatz(
        Prefs::PrefGetDouble(QStringLiteral("Vollsteuersatz"), 19, true, false));
    Merixmodul::SetReduzierterSteuersatz(
        Prefs::PrefGetDouble(QStringLiteral("ReduzierterSteuersatz"), 7, true, false));

    Statusschritt(kFensterkonstellation, 80);
    ListenfensterWiederherstellen();

    Statusschritt(kFensterkonstellation, 90);
    if (app) app->LetzteKalkulationenOeffnen();
}

// A one-time cost of the first opening of a file, like an upgrade step; the
// steps after it do not depend on it.
void Startscreen::ListenindizesAnlegen() {
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    if (!Merixmodul::ListenindizesFehlen(db)) return;
    constexpr int kAnfang = 16;
    constexpr int kSpanne = 3;
    Statusschritt(kListenVorbereiten, kAnfang);
    Merixmodul::ListenindizesAnlegen(db, [this](int fertig, int alle) {
        Statusschritt(kListenVorbereiten, kAnfang + kSpanne * fertig / alle);
    });
}

void Startscreen::ListenfensterWiederherstellen() {
    App* app = AppInstance();
    if (!app) return;
    namespace R = Fensterregister;
    struct Liste {
        const char* Schluessel;
        const char* Klasse;
        QPointer<Fenster> App::*Eigenschaft;
        const char* Argument;
    };
    static const Liste kListen[] = {
        {"Artikellistewargeoeffnet", R::kArtikelListenfenster, &App::Artikelliste, ""},
        {"Angebotslistewargeoeffnet", R::kAngebotslistenfenster, &App::Angebotsliste,
         "AngebotslistenfensterVorgaben"},
        {"Auftragslistewargeoeffnet", R::kAktAuftragslistenfenster, &App::AktAuftragsliste,
         "AktAuftragslistenfensterVorgaben"},
        {"Kundenlistewargeoeffnet", R::kKundenlistenfenster, &App::Kundenliste,
         "KundenlistenfensterVorgaben"},
        {"Rechnungslistewargeoeffnet", R::kRechnungslistenfenster, &App::Rechnungsliste,
         "RechnungslistenfensterVorgaben"},
    };
    for (const Liste& liste : kListen) {
        if (!Prefs::PrefGetBoolean(QString::fromUtf8(liste.Schluessel), false, true, true))
            continue;
        Fenster* fenster =
            R::Erzeugen(QString::fromUtf8(liste.Klasse), QString::fromUtf8(liste.Argument));
        if (!fenster) continue;
        fenster->Oeffnen();
        app->*liste.Eigenschaft = fenster;
    }
}

void Startscreen::Statusschritt(const QString& text, int wert) {
    mAktion->setText(text);
    mStatus->setValue(wert);
    // A screen shows a new picture about every 16 ms: steps that follow one
    // another faster are not painted one by one (painting the whole screen
    // for every step was a fifth of the start), the last of them is painted
    // with the next step or when the start is done.
    constexpr qint64 kBildabstandMs = 16;
    if (mGemalt.isValid() && mGemalt.elapsed() < kBildabstandMs) return;
    mAktion->repaint();
    mStatus->repaint();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    mGemalt.start();
}

}  // namespace merix
