// Next document numbers from a template over a table of 100,000 offers: each
// of 10,000 consecutive numbers, every one saved before the next is asked
// for, must take well under a millisecond. The number column has no index,
// so one search through all offers is measured beside it for comparison.
//
// Two ways of saving: the offer row alone, and the offer with its position
// groups and positions, as the offer editor saves it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "database/Datenbankschema.h"
#include "database/Nummernvorlagen.h"
#include "platform/Date.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"

namespace {

using namespace merix;

// Bound into the seeding statement as its row count. At 5,000 offers a year, 100,000 rows cover
// the years 2005 to 2024.
constexpr int kAngebote = 100000;
constexpr int kNummern = 10000;

// The statement under test runs inside the call's argument, so this has to stay a plain function:
// as an assert, it would drop the inserts along with the check in a release build. A failed step
// ends the program, since timings over a half-filled table would mean nothing.
void Pruefen(bool ok, const char* was) {
    if (ok) return;
    SQLiteDatabase* db = Merixmodul::Datenbank();
    std::fprintf(stderr, "%s: %s\n", was, db ? qPrintable(db->ErrorMessage()) : "no database");
    std::abort();
}

// 100,000 offers of twenty years, 5,000 a year, numbered A<year>-<running
// number>, with the texts an offer carries.
struct Mandant {
    // Holds the database file and deletes it on destruction. As part of a function static it
    // outlives main, which closes the database before that.
    QTemporaryDir ordner;

    Mandant() {
        // Set before the first check, because Pruefen takes its error text from the program-wide
        // database.
        Merixmodul::DatenbankSetzen(
            Merixmodul::DatenbankschemaAnlegen(ordner.filePath(QStringLiteral("bench.mxb"))));
        SQLiteDatabase* db = Merixmodul::Datenbank();
        Pruefen(db != nullptr, "client database");
        // The recursion yields x from 0 to 99,999. The padding keeps the last four characters: x =
        // 6 gives '000' || 7, so A2005-0007, and x = 99,999 gives A2024-5000. Customer numbers
        // cycle through 10001 to 13000, and every third offer has AngAuftrag set.
        Pruefen(db->SQLExecute(
                    QStringLiteral(
                        "with recursive n(x) as (select 0 union all select x+1 from n where x<?-1) "
                        "insert into Angebote (AngTitel, KnNummer, AngNummer, AngErstellt, "
                        "AngRechnungsadresse, AngVortext, AngNachtext, AngAuftrag) select "
                        "'Visitenkarten 4/4-farbig, 350 g/m² Bilderdruck matt ' || x, "
                        "10001 + x % 3000, "
                        "'A' || (2005 + x / 5000) || '-' || substr('000' || (1 + x % 5000), -4), "
                        "'2024-03-15 10:30:00', "
                        "'Firma' || char(13) || 'Offsetdruck Lindner KG' || char(13) || "
                        "'Bergweg 7' || char(13) || '54321 Neustadt', "
                        "'Sehr geehrte Damen und Herren, wir bedanken uns für Ihre Anfrage und "
                        "bieten Ihnen wie folgt an:', "
                        "'Wir freuen uns auf Ihren Auftrag. Mit freundlichen Grüßen', "
                        "x % 3 = 0 from n"),
                    {kAngebote}),
                "offers");
        Pruefen(db->Commit(), "commit");
        Prefs::PrefSetString(QStringLiteral("Angebotsnummernvorlage"), true, false,
                             QStringLiteral("A{j4}-{n4n}"));
        // A fixed clock in 2024, the year of the last 5,000 seeded offers, keeps the numbers
        // independent of the day of the run.
        Date::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); });
    }
};

// Filled on the first call and then shared, so offers saved by one benchmark are still there for
// the next.
Mandant& Datenbestand() {
    static Mandant mandant;
    return mandant;
}

// Commits once per number, not once per run. NaechsteAngebotsnummer calls it after the clock has
// stopped, so its cost stays out of the result.
void Sichern(const QString& nummer, bool mitPositionen) {
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    Pruefen(db.SQLExecute(QStringLiteral("insert into Angebote (AngTitel, KnNummer, AngNummer) "
                                         "values ('Flyer DIN A5', '10042', ?)"),
                          {nummer}),
            "offer");
    if (mitPositionen) {
        // Has to be read before the groups are inserted, since each insert moves the last row id
        // on. The same holds for grpID before its three positions.
        const qint64 angebot = db.LastRowID();
        for (int gruppe = 1; gruppe <= 2; ++gruppe) {
            Pruefen(db.SQLExecute(QStringLiteral("insert into PosGruppen (GrpName, AufNummer, "
                                                 "AngID) values ('Druck', '', ?)"),
                                  {angebot}),
                    "group");
            const qint64 grpID = db.LastRowID();
            for (int position = 1; position <= 3; ++position)
                Pruefen(db.SQLExecute(QStringLiteral("insert into Positionen (PosNr, "
                                                     "PosBezeichnung, GrpID, PosMenge) values "
                                                     "(?, 'Flyer DIN A5 4/4', ?, 1000)"),
                                      {position, grpID}),
                        "position");
        }
    }
    Pruefen(db.Commit(), "commit");
}

// Times only the request for the number. The check and the saving follow the second clock reading,
// and the registrations need UseManualTime for the reported seconds to count.
void NaechsteAngebotsnummer(benchmark::State& state, bool mitPositionen) {
    Datenbestand();
    for (auto _ : state) {
        const auto anfang = std::chrono::steady_clock::now();
        const QString nummer = Merixmodul::NaechsteAngebotsnummer();
        const auto ende = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ende - anfang).count());
        Pruefen(!nummer.isEmpty(), "number");
        Sichern(nummer, mitPositionen);
    }
}

void NurAngebotGesichert(benchmark::State& state) {
    NaechsteAngebotsnummer(state, false);
}
void MitPositionenGesichert(benchmark::State& state) {
    NaechsteAngebotsnummer(state, true);
}

// The search of one running-number group through all offers, as the
// statement stands.
void SucheDurchAlleAngebote(benchmark::State& state) {
    Datenbestand();
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    for (auto _ : state) {
        // 'A2024-' has six characters and substr counts from 1, so the running number starts at 7:
        // A2024-5000 gives 5000. The cast makes max compare numbers; as text, 9999 would beat
        // 10000.
        const QVariant hoechste = db.SelectValue(
            QStringLiteral("Select max(cast(substr(AngNummer,7,length(AngNummer)-6) as integer)) "
                           "from Angebote where AngNummer like ?"),
            {QStringLiteral("A2024-%")});
        benchmark::DoNotOptimize(hoechste);
    }
}

// The count is fixed because every iteration adds an offer; a count chosen by the library would
// change how far the table grows.
BENCHMARK(NurAngebotGesichert)
    ->Iterations(kNummern)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(MitPositionenGesichert)
    ->Iterations(kNummern)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SucheDurchAlleAngebote)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Must come before main returns, as the temporary folder with the file is removed during
    // static destruction.
    merix::Merixmodul::DatenbankSchliessen();
    return 0;
}
