// Opening the settings window as the menu command does, on a copy of the
// shop-data file that is the listed client, with its customer groups and
// two group displays stored for every document kind: from making the window
// to the shown and painted window, every page built and filled. Beside it
// the statements its pages run, through bare sqlite3 calls: the customer
// groups and the group display names (twice, the list and the general
// page's menu) on the client file, the client list on the preferences file.
// The window must open in under 100 ms; prints the absolute times and the
// ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "Angebotsformular.h"
#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "app/Einstellungseditor.h"
#include "app/Einstellungsregistrierung.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/Prefs.h"

namespace {

using namespace merix;

constexpr double kZielMs = 100.0;
// The bench's own key for the preferences file, so that the raw run can
// open the same file.
constexpr char kPrefsSchluessel[] = "benchEinstellungen7q";

QTemporaryDir* gAblage = nullptr;

// The shop copy listed as client 0 with its name and document folder, as
// the client page of a set-up installation lists it.
bool MandantEintragen() {
    const QString pfad = bench::Shopkopie::Holen().pfad;
    return Prefs::PrefWriteToDatabase(QStringLiteral("Firmenname"), false, false, 0,
                                      QStringLiteral("Druckerei")) &&
           Prefs::PrefWriteToDatabase(QStringLiteral("MerixDatenbankDatei"), false, false, 0,
                                      pfad) &&
           Prefs::PrefWriteToDatabase(QStringLiteral("AblageOrdner"), false, false, 0,
                                      gAblage->path());
}

// Opens the window through the register and shows it modally; the installed
// stand-in shows it, lets it paint and hands it back open.
QPointer<Fenster> Oeffnen() {
    Fenster* fenster =
        Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kEinstellungseditor));
    if (fenster) fenster->ShowModal();
    return fenster;
}

void Einstellungen_oeffnen(benchmark::State& state) {
    for (auto _ : state) {
        const QPointer<Fenster> fenster = Oeffnen();
        if (!fenster) return state.SkipWithError("the settings window did not open");
        state.PauseTiming();
        fenster->Schliessen();
        QApplication::processEvents();
        if (Fenster::IstOffen(fenster)) return state.SkipWithError("the window did not close");
        state.ResumeTiming();
    }
}

qsizetype Lesen(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
    return bench::RohAllesLesen(stmt);
}

// One local preference row of the client, as the store reads it.
qsizetype Zeile(sqlite3* prefs, const char* schluessel, qint64 mandant) {
    sqlite3_stmt* stmt = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(
        prefs,
        "Select Wert from tblPreferences where Schluessel = ? collate nocase and "
        "MandantenIndex=?",
        -1, &stmt, nullptr));
    bench::Geprueft(sqlite3_bind_text(stmt, 1, schluessel, -1, SQLITE_STATIC));
    bench::Geprueft(sqlite3_bind_int64(stmt, 2, mandant));
    return bench::RohAllesLesen(stmt);
}

void Rohe_Abfragen(benchmark::State& state) {
    sqlite3* shop = bench::DerShop().roh;
    // Keyed as the store keys it, or every read of it would fail.
    sqlite3* prefs = bench::RohVerschluesseltOeffnen(
        Prefs::PrefFileName(), QByteArray(kPrefsSchluessel), SQLITE_OPEN_READONLY);
    if (Lesen(prefs, "Select count(*) from tblPreferences") == 0) {
        bench::Geprueft(sqlite3_close(prefs));
        return state.SkipWithError("the preferences file did not open");
    }
    for (auto _ : state) {
        qsizetype zeichen =
            Lesen(shop, "Select kgrpID, kgrpTitel from Kundengruppe order by kgrpID");
        for (int i = 0; i < 2; ++i)
            zeichen += Lesen(shop,
                             "Select BauKennung from Bausteine where BauTyp like 'Gruppenformat' "
                             "order by BauKennung");
        sqlite3_stmt* stmt = nullptr;
        bench::Geprueft(sqlite3_prepare_v2(prefs, "Select max(MandantenIndex) from tblPreferences",
                                           -1, &stmt, nullptr));
        const qint64 hoechster =
            bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        bench::Geprueft(sqlite3_finalize(stmt));
        for (qint64 mandant = 0; mandant <= hoechster; ++mandant) {
            if (Zeile(prefs, "MerixDatenbankDatei", mandant) == 0) continue;
            zeichen += Zeile(prefs, "AblageOrdner", mandant);
            zeichen += Zeile(prefs, "Firmenname", mandant);
        }
        benchmark::DoNotOptimize(zeichen);
    }
    bench::Geprueft(sqlite3_close(prefs));
}

BENCHMARK(Rohe_Abfragen)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Einstellungen_oeffnen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window stores every setting on closing: into a preferences file of
    // the bench's own, never the user's.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("MERIX_PREFS_KEY", kPrefsSchluessel);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QTemporaryDir ablage;
    gAblage = &ablage;
    if (!bench::DerShop().Bereit() || !MandantEintragen() ||
        !bench::GruppenformateSpeichern({QStringLiteral("Standard"), QStringLiteral("Kompakt")})) {
        std::fprintf(stderr, "no shop data\n");
        return 1;
    }
    EinstellungenRegistrieren();
    Modalanzeige::Installieren([](Fenster& fenster) {
        fenster.Show();
        QApplication::processEvents();
    });
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    // The first opening pays once for what every later one finds ready (the
    // pictures, fonts, the settings read into the caches).
    if (const QPointer<Fenster> erstes = Oeffnen()) {
        if (const auto* fenster = qobject_cast<Einstellungseditor*>(erstes.data()))
            std::printf("clients: %d, customer groups: %d, group displays: %d\n",
                        fenster->Mandanten->lbMandanten->ListCount(),
                        fenster->Kundengruppen->lbKundengruppen->ListCount(),
                        fenster->Gruppen->lbGruppendarstellungen->ListCount());
        erstes->Schliessen();
        QApplication::processEvents();
    } else {
        std::fprintf(stderr, "the settings window is not registered\n");
        return 1;
    }
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    Modalanzeige::Installieren(nullptr);
    const double us = bench::Zeitnehmer::Vergleich(
        zeitnehmer.echt, "Rohe_Abfragen", "Einstellungen_oeffnen", "Opening the settings window",
        "window / raw statements of its pages", " real");
    if (us < 0) return 1;
    merix::bench::Ziele ziele;
    ziele.OhneLast("Opening the settings window", us / 1000, zeitnehmer, "Rohe_Abfragen", 1000,
                   kZielMs, "ms");
    return ziele.Status();
}
