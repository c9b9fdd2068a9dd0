// Giving a customer a new number on the client file of a shop with twenty
// years of history: every column that names the customer (documents,
// delivery addresses, group memberships, filed documents, the supplier
// columns of articles and positions) moved and the customer written again
// under the new number, in one unit of work. The customer is the one with the
// most documents; it must take under 500 ms. Most of it goes to the text
// columns no index serves (their `like` ignores the letter case), above all
// the half million positions. Beside it the same statements through bare
// sqlite3 calls, for the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <cstdio>
#include <memory>

#include "Rohpruefung.h"
#include "Schreibshop.h"
#include "Zeitnehmer.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Kundenklasse.h"
#include "records/Kundennummernwechsel.h"

namespace {

using namespace merix;

// In milliseconds, while both benchmarks report microseconds; main divides by 1000 before it
// compares, so 420,000 us counts as 420 ms.
constexpr double kZielMs = 500;

// The shop file with the customer, which the runs renumber back and forth.
struct Shop : bench::Schreibshop {
    // Stays null when the constructor gives up early, so both benchmarks ask Bereit before they
    // dereference it.
    std::unique_ptr<Kundenklasse> kunde;
    // The number found in the file and its twin; neither changes after the constructor, and the
    // runs go back and forth between the two.
    QString nummer;
    QString andere;

    Shop() {
        // Nothing to search without a shop file; a reason already set in fehlt is kept.
        if (!fehlt.isEmpty() || datei.isEmpty()) return;
        // The `union all` keeps repeated numbers, so count(*) adds up the documents of all three
        // tables: 3 offers, 2 orders and 4 invoices make 9. A plain `union` would leave each
        // number once and every count at 1. The join drops numbers that documents still carry but
        // no customer row has.
        nummer = Merixmodul::OffeneDatenbank()
                     .SelectValue(QStringLiteral(
                         "Select d.KnNummer from (Select KnNummer from Angebote union all Select "
                         "KnNummer from AktAuftraege union all Select KnNummer from Rechnungen) d "
                         "join Kunden k on k.KnNummer = d.KnNummer group by d.KnNummer order by "
                         "count(*) desc limit 1"))
                     .toString();
        if (nummer.isEmpty()) {
            fehlt = QStringLiteral("no customer with documents");
            return;
        }
        // A customer "K100" becomes "K100-neu" and later "K100" again.
        andere = nummer + QStringLiteral("-neu");
        kunde = std::make_unique<Kundenklasse>(nummer);
        std::printf("Customer %s: %lld contacts\n", qPrintable(nummer),
                    static_cast<long long>(kunde->Ansprechpartner.size()));
    }

    // The number the customer does not have now.
    QString Naechste() const { return kunde->Nummer == nummer ? andere : nummer; }
};

// Built on the first call, so the search for the customer runs when a benchmark first asks for it,
// not at program start. Both benchmarks work on this one object and its file.
Shop& Daten() {
    static Shop shop;
    return shop;
}

void Kundennummer_aendern(benchmark::State& state) {
    if (!Daten().Bereit(state)) return;
    Kundenklasse& kunde = *Daten().kunde;
    for (auto _ : state) {
        // Naechste is asked afresh in each pass, which makes the change alternate between the two
        // numbers. That rests on the change leaving the new number in kunde.Nummer, the field
        // Naechste compares.
        if (!Merixmodul::KundennummerUmschreiben(kunde, Daten().Naechste()))
            state.SkipWithError("change failed");
    }
}
BENCHMARK(Kundennummer_aendern)->Unit(benchmark::kMicrosecond);

// Runs one statement from compiling to finalizing, so each call pays for the prepare as well. The
// first text goes to parameter 1 and the second to parameter 2, whatever they mean in the
// statement; a null QByteArray, as `{}` gives, leaves its parameter unbound.
void Schritt(sqlite3* db, const char* sql, const QByteArray& neu, const QByteArray& alt) {
    sqlite3_stmt* stmt = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
    if (!neu.isNull())
        bench::Geprueft(
            sqlite3_bind_text(stmt, 1, neu.constData(), int(neu.size()), SQLITE_TRANSIENT));
    if (!alt.isNull())
        bench::Geprueft(
            sqlite3_bind_text(stmt, 2, alt.constData(), int(alt.size()), SQLITE_TRANSIENT));
    // The rows are thrown away, but a select must be stepped to its end to cost what reading it
    // costs.
    while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    bench::Geprueft(sqlite3_finalize(stmt));
}

// The check of the new number, the moves, the customer's row, its contacts
// and their numbers deleted and written again.
void Roh_aendern(benchmark::State& state) {
    if (!Daten().Bereit(state)) return;
    // The connection's own writes must be committed before the raw handle writes.
    Merixmodul::OffeneDatenbank().Commit();
    sqlite3* db = Daten().Roh();
    // Only read here: the contacts and numbers written back below come from this object in memory,
    // not from the rows of the file.
    const Kundenklasse& kunde = *Daten().kunde;
    QString aktuell = kunde.Nummer;
    for (auto _ : state) {
        const QString ziel = aktuell == Daten().nummer ? Daten().andere : Daten().nummer;
        // The plain text is what gets stored; the two LikeLiteral texts serve only as patterns,
        // matched with the backslash as escape character. Unescaped, a number like "A_1" would
        // also match "AX1".
        const QByteArray neu = ziel.toUtf8();
        const QByteArray alt = LikeLiteral(aktuell).toUtf8();
        const QByteArray neuLike = LikeLiteral(ziel).toUtf8();
        // One transaction around the whole change; without it sqlite would commit after every
        // single statement.
        bench::Geprueft(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr));
        Schritt(db, "Select count(*) from Kunden where KnNummer like ? escape '\\'", neuLike, {});
        // In each of these, ?1 is the number to store and ?2 the pattern of the old one.
        for (const char* sql :
             {"Update AktAuftraege set KnNummer=?1 where KnNummer like ?2 escape '\\'",
              "Update Angebote set KnNummer=?1 where KnNummer like ?2 escape '\\'",
              "Update Lieferanschrift set KnNummer=?1 where KnNummer like ?2 escape '\\'",
              "Update Rechnungen set KnNummer=?1 where KnNummer like ?2 escape '\\'",
              "Update KundengruppenKunde set kd=?1 where kd like ?2 escape '\\'",
              "Update DokumentMetadaten set dmdKunde=?1 where dmdKunde like ?2 escape '\\'",
              "Update Artikel set ArtLieferant=?1 where ArtLieferant like ?2 escape '\\'",
              "Update Positionen set PosLieferant=?1 where PosLieferant like ?2 escape '\\'",
              "Update Ansprechpartner set KnNummer=?1 where KnNummer like ?2 escape '\\'",
              "Update Kunden set KnNummer=?1 where KnNummer like ?2 escape '\\'"})
            Schritt(db, sql, neu, alt);
        // The customer's row has moved by now, so from here on the statements search with neuLike;
        // the old pattern would find nothing.
        Schritt(db, "Select count(*) from Kunden where KnNummer like ? escape '\\'", neuLike, {});
        Schritt(db, "Select rowid,* from Kunden where KnNummer like ? escape '\\'", neuLike, {});
        // Here the first text is the company name, not a number.
        Schritt(db,
                "Update Kunden set KnFirma=?1, KnLastChange=datetime('now') where KnNummer like "
                "?2 escape '\\'",
                kunde.Firma.toUtf8(), neuLike);
        // The contacts were moved to the new number above, so this pattern finds them. Without the
        // delete, the inserts below would write each contact a second time.
        Schritt(db, "Delete from Ansprechpartner where KnNummer like ? escape '\\'", neuLike, {});
        Schritt(db, "Select max(APID) from Ansprechpartner", {}, {});
        for (std::size_t i = 0; i < kunde.Ansprechpartner.size(); ++i) {
            const Ansprechpartnerklasse& kontakt = *kunde.Ansprechpartner[i];
            sqlite3_stmt* stmt = nullptr;
            // Written out because Schritt binds two texts at most, and this insert takes five
            // values, two of them integers.
            bench::Geprueft(sqlite3_prepare_v2(
                db,
                "Insert into Ansprechpartner (APID, APZuname, APVorname, KnNummer, "
                "APFolge) values (?, ?, ?, ?, ?)",
                -1, &stmt, nullptr));
            // Held in named variables because SQLITE_STATIC makes sqlite keep the pointer instead
            // of a copy: the bytes must outlive the step. A temporary inside the bind call would
            // be gone before it.
            const QByteArray zuname = kontakt.Zuname.toUtf8();
            const QByteArray vorname = kontakt.Vorname.toUtf8();
            bench::Geprueft(sqlite3_bind_int64(stmt, 1, qint64(kontakt.ID)));
            bench::Geprueft(
                sqlite3_bind_text(stmt, 2, zuname.constData(), int(zuname.size()), SQLITE_STATIC));
            bench::Geprueft(sqlite3_bind_text(stmt, 3, vorname.constData(), int(vorname.size()),
                                              SQLITE_STATIC));
            bench::Geprueft(
                sqlite3_bind_text(stmt, 4, neu.constData(), int(neu.size()), SQLITE_STATIC));
            // The contacts are counted from 0 but their numbers, below, from 1: the third contact
            // gets APFolge 2, its third number NrFolge 3.
            bench::Geprueft(sqlite3_bind_int64(stmt, 5, qint64(i)));
            // An insert returns no rows, so a single step completes it.
            bench::Geprueft(sqlite3_step(stmt));
            bench::Geprueft(sqlite3_finalize(stmt));
            // Nummern rows refer to the contact's ID and not to the customer number, so they are
            // cleared contact by contact before they are written again. The same stmt variable is
            // reused, which is why each statement is finalized before the next prepare.
            bench::Geprueft(
                sqlite3_prepare_v2(db, "Delete from Nummern where APID=?", -1, &stmt, nullptr));
            bench::Geprueft(sqlite3_bind_int64(stmt, 1, qint64(kontakt.ID)));
            bench::Geprueft(sqlite3_step(stmt));
            bench::Geprueft(sqlite3_finalize(stmt));
            for (std::size_t n = 0; n < kontakt.Nummern.size(); ++n) {
                const QByteArray text = kontakt.Nummern[n]->Nummer.toUtf8();
                const QByteArray art = kontakt.Nummern[n]->Typ.toUtf8();
                bench::Geprueft(sqlite3_prepare_v2(
                    db,
                    "Insert into Nummern (NrNummer, NrArt, NrFolge, APID) values "
                    "(?, ?, ?, ?)",
                    -1, &stmt, nullptr));
                bench::Geprueft(
                    sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_STATIC));
                bench::Geprueft(
                    sqlite3_bind_text(stmt, 2, art.constData(), int(art.size()), SQLITE_STATIC));
                bench::Geprueft(sqlite3_bind_int64(stmt, 3, qint64(n) + 1));
                bench::Geprueft(sqlite3_bind_int64(stmt, 4, qint64(kontakt.ID)));
                bench::Geprueft(sqlite3_step(stmt));
                bench::Geprueft(sqlite3_finalize(stmt));
            }
        }
        // Inside the timed loop, so the cost of making the change durable counts too.
        bench::Geprueft(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr));
        aktuell = ziel;
    }
}
// main looks up both timings by these function names; a rename must reach the strings there.
BENCHMARK(Roh_aendern)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double us = bench::Zeitnehmer::Vergleich(zeitnehmer.echt, "Roh_aendern",
                                                   "Kundennummer_aendern", "Changing the number",
                                                   "Kundennummernwechsel / raw sqlite3", "");
    // A negative value means there is no comparison to judge, so the goal is not tested at all.
    if (us < 0) return merix::bench::NichtGemessen();
    merix::bench::Ziele ziele;
    ziele.OhneLast("Changing the customer number", us / 1000, zeitnehmer, "Roh_aendern", 1000,
                   kZielMs, "ms");
    return ziele.Status();
}
