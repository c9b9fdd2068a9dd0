// Placeholder substitution of a printed document: a form text of 20 pages
// holding 500 placeholders, filled from the value dictionary of an invoice of
// the shop data, must take well under a millisecond. Beside it the same
// replacement with a bare QRegularExpression over a QHash, the least a
// substitution can cost with Qt; the ratio is printed.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Shopdaten.h"
#include "documents/Variablenersetzung.h"
#include "documents/Variablenformate.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;
using Merixmodul::VariablenwertFormatieren;

// Prints `was` with the database's last error message, or a fixed text while no database is set,
// and ends the process with status 1. It never returns, so callers go on without a check of their
// own.
void Fehler(const char* was) {
    std::fprintf(stderr, "%s: %s\n", was,
                 Merixmodul::Datenbank() ? qPrintable(Merixmodul::Datenbank()->ErrorMessage())
                                         : "keine Datenbank");
    std::exit(1);
}

// The dictionary an invoice print builds: the general values, the invoice's,
// its customer's.
Dictionary<QVariant> Rechnungswerte() {
    // Dereferenced unchecked: the database must have been handed over before this call, as Daten()
    // does.
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    // On an empty table max() gives NULL, which equals no number, so the query yields no row and
    // the check below ends the run.
    auto rechnung = db.SQLSelect(QStringLiteral(
        "Select * from Rechnungen where RngNummer = (Select max(RngNummer) from Rechnungen)"));
    if (!rechnung || rechnung->AtEnd()) Fehler("keine Rechnung");
    auto kunde = db.SQLSelect(QStringLiteral("Select * from Kunden where KnNummer = ?"),
                              {rechnung->Field("KnNummer").StringValue()});
    if (!kunde || kunde->AtEnd()) Fehler("kein Kunde");

    Dictionary<QVariant> werte = Merixmodul::AllgemeineVariablenSetzen();
    // The three helpers differ in what they store: this one the column's text as it stands, the
    // other two the value formatted under its placeholder key.
    const auto text = [&](const char* kennung, RecordSet& satz, const char* spalte) {
        werte.SetValue(kennung, satz.Field(spalte).StringValue());
    };
    const auto zahl = [&](const char* kennung, RecordSet& satz, const char* spalte) {
        werte.SetValue(kennung,
                       VariablenwertFormatieren(satz.Field(spalte).DoubleValue(), kennung));
    };
    const auto datum = [&](const char* kennung, RecordSet& satz, const char* spalte) {
        werte.SetValue(kennung, VariablenwertFormatieren(
                                    QVariant::fromValue(satz.Field(spalte).DateValue()), kennung));
    };
    text("rnr", *rechnung, "RngNummer");
    text("rtt", *rechnung, "RngTitel");
    datum("rdt", *rechnung, "RngDatum");
    text("rvt", *rechnung, "RngVortext");
    text("rnt", *rechnung, "RngNachtext");
    // This value itself contains a placeholder. RegulaererAusdruck scans only the form, so there
    // an inserted `<Q14>` would stay in the text.
    werte.SetValue("rzz", QStringLiteral("Zahlbar bis <Q14> ohne Abzug."));
    zahl("rns", *rechnung, "RngNetto");
    zahl("rus", *rechnung, "RngSteuer");
    zahl("rbs", *rechnung, "RngBrutto");
    zahl("rta", *rechnung, "RngRedTax");
    zahl("rtb", *rechnung, "RngRedTaxamount");
    zahl("rfa", *rechnung, "RngFullTax");
    zahl("rfb", *rechnung, "RngFullTaxamount");
    text("knr", *kunde, "KnNummer");
    text("kan", *kunde, "KnAnrede");
    text("kfi", *kunde, "KnFirma");
    text("kst", *kunde, "KnStrasse");
    text("kpl", *kunde, "KnPLZ");
    text("kor", *kunde, "KnOrt");
    text("kld", *kunde, "KnLand");
    text("kzs", *kunde, "KnZusatz");
    text("krm", *kunde, "KnBemerkung");
    text("kba", *kunde, "KnBank");
    text("kbk", *kunde, "KnBankKonto");
    datum("kad", *kunde, "KnAnlagedatum");
    zahl("krb", *kunde, "KnRabatt");
    text("kzz", *kunde, "KnZahlungsziel");
    text("kaz", *kunde, "KnAnzeige");
    // Put together from entries set above, so it must come after them: company, street, then
    // postcode and town, on three lines.
    werte.SetValue("rad", werte.Lookup("kfi").toString() + "\n" + werte.Lookup("kst").toString() +
                              "\n" + werte.Lookup("kpl").toString() + " " +
                              werte.Lookup("kor").toString());
    return werte;
}

// 20 pages of 25 placeholders each, in running text.
QString Formulartext(const Dictionary<QVariant>& werte) {
    const QStringList kennungen = werte.Keys();
    QString text;
    int platzhalter = 0;
    for (int seite = 1; seite <= 20; ++seite) {
        // Two fixed placeholders open each page, hence the step of 2 below.
        text += QStringLiteral("Seite %1 von <dpc>\n<rad>\n\n").arg(seite);
        platzhalter += 2;
        // The counter also picks the key: page 1 uses indices 2 to 24 and page 2 uses 27 to 49,
        // each modulo the number of keys, so the keys take turns.
        for (int absatz = 0; absatz < 23; ++absatz, ++platzhalter) {
            // `<<>` is no match for the pattern of three characters without angle brackets, so it
            // is not counted. The keys go in as capitals, which makes both sides look them up
            // regardless of case.
            text += QStringLiteral(
                        "Für Ihren Auftrag berechnen wir gemäß unserer Vereinbarung "
                        "vom <<>Datum> den folgenden Betrag: <%1>. ")
                        .arg(kennungen[platzhalter % kennungen.size()].toUpper());
            if (absatz % 5 == 0) text += QStringLiteral("\n\n");
        }
    }
    // 20 pages of 2 + 23 placeholders give 500; a changed loop bound stops the run here instead of
    // measuring a different load.
    if (platzhalter != 500) std::abort();
    return text;
}

struct Umgebung {
    Dictionary<QVariant> werte;
    QString formular;
    QHash<QString, QString> roh;
};

// Loaded once, on the first call. Both benchmarks call it ahead of their timing loop, so opening
// the database and building the form are not timed.
const Umgebung& Daten() {
    static const Umgebung umgebung = [] {
        QString fehlt;
        const QString datei = test::Shopdatei(&fehlt);
        if (datei.isEmpty()) {
            std::fprintf(stderr, "Shopdaten: %s\n", qPrintable(fehlt));
            std::exit(1);
        }
        auto db = std::make_unique<SQLiteDatabase>(datei);
        if (!db->Connect()) Fehler("Shopdaten");
        // Must precede Rechnungswerte(), which fetches the connection through Merixmodul.
        Merixmodul::DatenbankSetzen(std::move(db));
        Umgebung u;
        u.werte = Rechnungswerte();
        u.formular = Formulartext(u.werte);
        // Lower-case keys and finished strings, so that the raw side pays only for a hash lookup
        // per placeholder.
        for (const auto& [kennung, wert] : u.werte)
            u.roh.insert(kennung.toLower(), wert.toString());
        return u;
    }();
    return umgebung;
}

void Einsetzen(benchmark::State& state) {
    const Umgebung& u = Daten();
    for (auto _ : state)
        benchmark::DoNotOptimize(Merixmodul::VariablenEinsetzen(u.formular, &u.werte));
}

void RegulaererAusdruck(benchmark::State& state) {
    const Umgebung& u = Daten();
    // Static, so the pattern is not built anew in each iteration.
    static const QRegularExpression platzhalter(QStringLiteral("<([^<>]{3})>"));
    for (auto _ : state) {
        QString ergebnis;
        ergebnis.reserve(u.formular.size() + u.formular.size() / 4);
        qsizetype bis = 0;
        // `bis` is the end of the previous match. For "ab<RNR>c" the loop appends "ab" and the
        // value of rnr, sets `bis` to 7, and the tail "c" follows after the loop.
        for (auto treffer = platzhalter.globalMatch(u.formular); treffer.hasNext();) {
            const auto t = treffer.next();
            ergebnis += QStringView(u.formular).mid(bis, t.capturedStart() - bis);
            // An unknown key gives an empty string, so its placeholder disappears.
            ergebnis += u.roh.value(t.captured(1).toLower());
            bis = t.capturedEnd();
        }
        ergebnis += QStringView(u.formular).mid(bis);
        benchmark::DoNotOptimize(ergebnis);
    }
}

BENCHMARK(Einsetzen)->Unit(benchmark::kMicrosecond);
BENCHMARK(RegulaererAusdruck)->Unit(benchmark::kMicrosecond);

// Keeps the real time per iteration by benchmark name while printing as usual, and prints the
// ratio once all runs are done. A later run of the same name replaces the earlier time.
class Verhaeltnis : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) zeiten[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A filter on the command line can leave one of the two out; then no ratio is printed. The
        // names must match the registered functions.
        if (zeiten.count("Einsetzen") && zeiten.count("RegulaererAusdruck"))
            std::printf("Einsetzen / QRegularExpression: %.2f\n",
                        zeiten["Einsetzen"] / zeiten["RegulaererAusdruck"]);
    }
    std::map<std::string, double> zeiten;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Qem"));
    QCoreApplication::setApplicationName(QStringLiteral("MerixBench"));
    // Points Qt's standard paths at test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    // Set before the benchmarks run, because only QLocale objects default-constructed afterwards
    // take it up.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    Verhaeltnis bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
    Merixmodul::DatenbankSchliessen();
}
