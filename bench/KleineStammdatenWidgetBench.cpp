// Three fills of the small master-data windows on the shared shop-data file,
// each beside the bare sqlite3 run of the statements it makes: opening the
// product-group editor (its groups and the next free key), the article
// palette with every group open, and the delivery addresses of the customer
// who has most. Prints each absolute time and its ratio; exits 2 when one
// misses the lists' rule (50 ms, or 1.5 times the raw run).

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <string>
#include <vector>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "masterdata_editors/ArtikelListenfenster.h"
#include "masterdata_editors/Lieferanschrifteneditor.h"
#include "masterdata_editors/Warengruppeneditor.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Listenfeld.h"

namespace {

// The raw runs repeat this and the following statements, so each ratio compares the same reads
// with and without the window around them.
const char* const kGruppen = "Select stgID, stgName from Statistikgruppen order by stgName";
// Yields the highest stgID used in six tables, or 0 when none has one. Each ifnull is needed
// because SQLite's max with several arguments returns null as soon as one argument is null, so a
// single empty table would hide the keys of the others.
const char* const kNaechsterSchluessel =
    "Select max(ifnull((Select max(stgID) from Statistikgruppen), 0), ifnull((Select max(stgID) "
    "from Angebote), 0), ifnull((Select max(stgID) from AktAuftraege), 0), ifnull((Select "
    "max(stgID) from PosGruppen), 0), ifnull((Select max(stgID) from Positionen), 0), "
    "ifnull((Select max(stgID) from Artikel), 0))";
// Null and empty group names fall together into one '' row, which Artikelpalette_Roh answers with
// kArtikelOhneGruppe.
const char* const kArtikelgruppen =
    "Select distinct ifnull(ArtGruppenname, '') from Artikel order by 1";
const char* const kArtikelDerGruppe =
    "Select ArtBezeichnung,ArtID from Artikel where ArtGruppenname like ? escape '\\' order by "
    "ArtBezeichnung";
// Covers null as well as empty names; a like pattern would miss the null ones.
const char* const kArtikelOhneGruppe =
    "Select ArtBezeichnung,ArtID from Artikel where typeof(ArtGruppenname)='null' or "
    "length(ArtGruppenname)=0 order by ArtBezeichnung";
const char* const kAnschriften =
    "Select LAID, LAInhalt from Lieferanschrift where KnNummer like ? escape '\\'";

// Set by the window benchmarks and printed by main after the runs.
int gArtikelzeilen = 0;
int gAnschriften = 0;
// Chosen in Lieferanschriften_Fuellen and read by Lieferanschriften_Roh, so the fill has to run
// first.
QString gKunde;

// Reads every row of the statement, each column as text.
qsizetype Lesen(sqlite3* db, const char* sql, const QByteArray& wert = {}) {
    sqlite3_stmt* stmt = nullptr;
    merix::bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
    // A null array, the default, means the statement has no parameter.
    if (!wert.isNull())
        merix::bench::Geprueft(
            sqlite3_bind_text(stmt, 1, wert.constData(), int(wert.size()), nullptr));
    // The null destructor in the bind above makes SQLite use the caller's bytes without copying
    // them. They outlive the statement, because even a temporary from Muster lasts until this call
    // returns.
    qsizetype summe = 0;
    while (merix::bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW)
        for (int spalte = 0; spalte < sqlite3_column_count(stmt); ++spalte) {
            // The text is fetched before its length: sqlite3_column_text may convert the value,
            // and sqlite3_column_bytes then gives the length of that UTF-8 form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, spalte));
            // Decoding to QString charges the raw run for the conversion to Qt strings too. A null
            // column adds 0.
            summe += QString::fromUtf8(text, sqlite3_column_bytes(stmt, spalte)).size();
        }
    merix::bench::Geprueft(sqlite3_finalize(stmt));
    // The sum gives callers something to pass to DoNotOptimize, so the reading and decoding count
    // as used.
    return summe;
}

// The caller owns the connection and closes it with sqlite3_close once its statements are
// finalized.
sqlite3* RohOeffnen() {
    sqlite3* db = nullptr;
    merix::bench::Geprueft(
        sqlite3_open_v2(QFile::encodeName(merix::bench::Shopkopie::Holen().pfad).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr));
    return db;
}

// A group name as the palette binds it: "\", "%" and "_" escaped.
QByteArray Muster(const QString& gruppe) {
    QString muster = gruppe;
    // The backslash goes first, or the ones added for "%" and "_" would be doubled again. Thus
    // 50%_A\B becomes 50\%\_A\\B.
    muster.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return muster.toUtf8();
}

void Warengruppeneditor_Oeffnen(benchmark::State& state) {
    if (!merix::bench::AlsDatenbankOeffnen(state)) return;
    for (auto _ : state) {
        // Built anew in each pass, since the opening is what is measured; the editor's destruction
        // falls within the timed pass as well.
        merix::Warengruppeneditor editor;
        benchmark::DoNotOptimize(editor.lbEintraege->ListCount());
    }
    merix::Merixmodul::DatenbankSchliessen();
}

void Warengruppen_Roh(benchmark::State& state) {
    sqlite3* db = RohOeffnen();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Lesen(db, kGruppen));
        benchmark::DoNotOptimize(Lesen(db, kNaechsterSchluessel));
    }
    merix::bench::Geprueft(sqlite3_close(db));
}

void Artikelpalette_AlleOffen(benchmark::State& state) {
    if (!merix::bench::AlsDatenbankOeffnen(state)) return;
    {
        // The inner block destroys the palette before the database is closed.
        merix::ArtikelListenfenster palette;
        palette.Basisfuellung();
        // The untimed first fill supplies the group names in column 0; entered in Geoeffnete, they
        // make the timed fills show the groups open.
        for (int z = 0; z < palette.lbArtikel->ListCount(); ++z)
            palette.Geoeffnete.insert(palette.lbArtikel->Cell(z, 0));
        for (auto _ : state) {
            palette.Basisfuellung();
            benchmark::DoNotOptimize(palette.lbArtikel->ListCount());
        }
        gArtikelzeilen = palette.lbArtikel->ListCount();
    }
    merix::Merixmodul::DatenbankSchliessen();
}

void Artikelpalette_Roh(benchmark::State& state) {
    sqlite3* db = RohOeffnen();
    // Collected once outside the timing, only to know which statements to run; the timed loop
    // still reads the group list itself.
    std::vector<QString> gruppen;
    {
        sqlite3_stmt* stmt = nullptr;
        merix::bench::Geprueft(sqlite3_prepare_v2(db, kArtikelgruppen, -1, &stmt, nullptr));
        while (merix::bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW)
            gruppen.push_back(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                  sqlite3_column_bytes(stmt, 0)));
        merix::bench::Geprueft(sqlite3_finalize(stmt));
    }
    for (auto _ : state) {
        qsizetype summe = Lesen(db, kArtikelgruppen);
        // One statement for each group, prepared afresh each time. With the groups '', A and B a
        // pass runs four: the list, the one without a group and two bound ones.
        for (const QString& gruppe : gruppen)
            summe += gruppe.isEmpty() ? Lesen(db, kArtikelOhneGruppe)
                                      : Lesen(db, kArtikelDerGruppe, Muster(gruppe));
        benchmark::DoNotOptimize(summe);
    }
    merix::bench::Geprueft(sqlite3_close(db));
}

void Lieferanschriften_Fuellen(benchmark::State& state) {
    if (!merix::bench::AlsDatenbankOeffnen(state)) return;
    // The customer with the most address rows, looked up before the timing starts; in a tie the
    // query leaves open which one.
    gKunde = merix::Merixmodul::Datenbank()
                 ->SelectValue(QStringLiteral("Select KnNummer from Lieferanschrift group by "
                                              "KnNummer order by count(*) desc limit 1"))
                 .toString();
    {
        merix::Lieferanschrifteneditor editor(gKunde);
        for (auto _ : state) {
            // Only the refilling is timed; the editor is constructed once, outside the loop.
            editor.AdressenlisteFuellen();
            benchmark::DoNotOptimize(editor.lbAdressen->ListCount());
        }
        gAnschriften = editor.lbAdressen->ListCount();
    }
    merix::Merixmodul::DatenbankSchliessen();
}

void Lieferanschriften_Roh(benchmark::State& state) {
    sqlite3* db = RohOeffnen();
    for (auto _ : state) benchmark::DoNotOptimize(Lesen(db, kAnschriften, Muster(gKunde)));
    merix::bench::Geprueft(sqlite3_close(db));
}

BENCHMARK(Warengruppen_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Warengruppeneditor_Oeffnen)->Unit(benchmark::kMicrosecond);
BENCHMARK(Artikelpalette_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Artikelpalette_AlleOffen)->Unit(benchmark::kMicrosecond);
// Registered before its raw run, unlike the pairs above, because benchmarks run in this order and
// the raw run needs gKunde.
BENCHMARK(Lieferanschriften_Fuellen)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lieferanschriften_Roh)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin on construction. A value already
    // set is kept, so the windows can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Shopkopie::Holen();
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    // The first two names must match the registered function names exactly, as the results are
    // looked up by them.
    const struct {
        const char* Roh;
        const char* Gemessen;
        const char* Was;
    } vergleiche[] = {
        {"Warengruppen_Roh", "Warengruppeneditor_Oeffnen", "product-group editor opening"},
        {"Artikelpalette_Roh", "Artikelpalette_AlleOffen", "article palette, every group open"},
        {"Lieferanschriften_Roh", "Lieferanschriften_Fuellen", "delivery addresses, most"},
    };
    // The ratio in CPU time and the 50 ms without the load, which the raw run
    // beside them shows as its real over its CPU time.
    merix::bench::Ziele ziele;
    for (const auto& v : vergleiche) {
        const double us =
            zeitnehmer.Vergleich(zeitnehmer.cpu, v.Roh, v.Gemessen, v.Was, "  / raw sqlite3", "");
        const double roh = merix::bench::Zeit(zeitnehmer.cpu, v.Roh);
        // Stops when either time is absent, which also keeps the division below from a zero
        // divisor.
        if (us < 0 || roh <= 0) return merix::bench::NichtGemessen(v.Gemessen);
        // The ratio uses CPU time, the absolute limit real time; dividing by 1000 turns
        // microseconds into milliseconds. A raw run of 4000 and a fill of 5200 give a ratio of
        // 1.3, within 1.5.
        ziele.Listenziel((std::string(v.Was) + ", CPU time over the raw run's").c_str(), us / roh,
                         zeitnehmer.Echtzeit(v.Gemessen) / 1000, zeitnehmer.Echtzeit(v.Roh) / 1000,
                         roh / 1000);
    }
    std::printf("palette rows: %d; addresses of %s: %d\n", gArtikelzeilen, qPrintable(gKunde),
                gAnschriften);
    return ziele.Status();
}
