// Opening a stored order for editing on the shared shop data: from the
// opener to the shown and painted window, with the order (three groups,
// forty positions) and its customer loaded and the picker, texts, dates and
// group editor filled. It must stay under 100 ms. Beside it the bare sqlite3
// queries that read the same rows (the order, its customer, its groups and
// their positions), for the ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <cstdio>

#include "Geschaeftsausstattung.h"
#include "Rohgruppen.h"
#include "Rohpruefung.h"
#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "database/Grunddaten.h"
#include "database/gui/Bearbeiten.h"
#include "editors/AktAuftragseditor.h"
#include "editors/Editoren.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Auftragsklasse.h"
#include "records/Einheitenregistrierung.h"
#include "records/PositionsGruppenListenKlasse.h"

namespace {

using namespace merix;

constexpr double kZielMs = 100;
const QString kAuftrag = QStringLiteral("BENCH-A1");

// The order, stored once for the shop's first customer: groups of 14, 13
// and 13 positions. False when the copy does not take it.
bool AuftragAnlegen() {
    if (!bench::DerShop().Bereit()) return false;
    SQLiteDatabase& db = Merixmodul::OffeneDatenbank();
    const QString kunde =
        db.SelectValue(QStringLiteral("Select KnNummer from Kunden limit 1")).toString();
    if (!db.SQLExecute(QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel, KnNummer, "
                                      "AufAktuell) values (?, 'Geschäftsausstattung', ?, 1)"),
                       {kAuftrag, kunde}) ||
        !db.Commit())
        return false;
    Auftragsklasse auftrag(nullptr, kAuftrag, 0);
    bench::GeschaeftsausstattungFuellen(*auftrag.Gruppen, {14, 13, 13});
    return auftrag.SaveToDatabase();
}

bool gAngelegt = false;

void Oeffnen(benchmark::State& state) {
    if (!gAngelegt) return state.SkipWithError("no order");
    for (auto _ : state) {
        Merixmodul::AuftragBearbeiten(kAuftrag, false);
        QApplication::processEvents();
        state.PauseTiming();
        const auto offen = Fensterliste::Alle();
        auto* editor = offen.empty() ? nullptr : qobject_cast<AktAuftragseditor*>(offen.front());
        if (!editor || editor->Auftrag().Gruppen->Count() != 3 || editor->Auftrag().Changed())
            state.SkipWithError("order not shown as stored");
        // An order shown unchanged closes without a question.
        if (editor && editor->Auftrag().Changed()) editor->Auftrag().SetGeaendert(false);
        for (Fenster* f : Fensterliste::Alle()) f->Schliessen();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(Oeffnen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The order's row, its customer's row, its groups and their positions.
void RohLaden(benchmark::State& state) {
    if (!gAngelegt) return state.SkipWithError("no order");
    sqlite3* db = bench::DerShop().roh;
    const QByteArray nummer = kAuftrag.toUtf8();
    sqlite3_stmt* auftrag = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(
        db, "Select rowid,* from AktAuftraege where AufNummer = ? collate nocase", -1, &auftrag,
        nullptr));
    sqlite3_stmt* kunde = nullptr;
    bench::Geprueft(
        sqlite3_prepare_v2(db, "Select * from Kunden where KnNummer = ?", -1, &kunde, nullptr));
    for (auto _ : state) {
        qsizetype zeichen = 0;
        bench::Geprueft(
            sqlite3_bind_text(auftrag, 1, nummer.constData(), int(nummer.size()), SQLITE_STATIC));
        QByteArray kundennummer;
        while (bench::Geprueft(sqlite3_step(auftrag)) == SQLITE_ROW) {
            zeichen += bench::RohZeileLesen(auftrag);
            for (int s = 0; s < sqlite3_column_count(auftrag); ++s)
                if (qstrcmp(sqlite3_column_name(auftrag, s), "KnNummer") == 0)
                    kundennummer = reinterpret_cast<const char*>(sqlite3_column_text(auftrag, s));
        }
        bench::Geprueft(sqlite3_reset(auftrag));
        bench::Geprueft(sqlite3_bind_text(kunde, 1, kundennummer.constData(),
                                          int(kundennummer.size()), SQLITE_STATIC));
        while (bench::Geprueft(sqlite3_step(kunde)) == SQLITE_ROW)
            zeichen += bench::RohZeileLesen(kunde);
        bench::Geprueft(sqlite3_reset(kunde));
        zeichen += bench::RohAuftragsgruppenLesen(db, nummer);
        benchmark::DoNotOptimize(zeichen);
    }
    bench::Geprueft(sqlite3_finalize(auftrag));
    bench::Geprueft(sqlite3_finalize(kunde));
}
BENCHMARK(RohLaden)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The order is stored before the window's registers read the shop.
    gAngelegt = AuftragAnlegen();
    if (!gAngelegt) std::fprintf(stderr, "the order could not be stored\n");
    EinheitenRegistrieren();
    Merixmodul::EinheitenlisteLaden();
    Merixmodul::StatistikgruppenLaden();
    Merixmodul::EditorenRegistrieren();
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double oeffnen = zeitnehmer.Echtzeit("Oeffnen");
    if (oeffnen < 0) return bench::NichtGemessen();
    std::printf("Opening an order of 3 groups, 40 positions: %.3f ms; / raw sqlite3: %.2f\n",
                oeffnen, oeffnen / zeitnehmer.Echtzeit("RohLaden"));
    bench::Ziele ziele;
    ziele.OhneLast("Opening the order", oeffnen, zeitnehmer, "RohLaden", 1, kZielMs, "ms");
    return ziele.Status();
}
