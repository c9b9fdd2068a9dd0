// Printing an offer of twenty positions end to end, as the offer editor's
// PDF button does: the offer loaded from the client database of a shop with
// twenty years of history, its form and group format read, the variables of
// offer, contact and customer, the layout over the first-page letterhead,
// the file replaced in the offer's folder ("Überschreiben") and its
// reference set. The goal is 30 ms of the program's own (CPU) time, judged
// beside the raw libraries (the same rows read through bare sqlite3 calls and
// the position texts drawn straight onto a QPdfWriter page, written to a
// file), run with them in alternating pairs so that the load of the machine
// cancels.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Angebotsformular.h"
#include "FesteAntwort.h"
#include "Kopfbogenseite.h"
#include "Rohgruppen.h"
#include "Rohpruefung.h"
#include "Schreibshop.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "Zwanzigpostenangebot.h"
#include "database/Dokumentablage.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "preferences/Prefs.h"
#include "records/Angebotsklasse.h"

namespace {

using namespace merix;

constexpr int kPaare = 5;
// Within 30 ms, where the raw libraries take about 8.5 ms of CPU time.
constexpr double kZielMs = 30;
constexpr double kRohRuhigMs = 8.5;

// A copy of the shop file as the client database, with the offer form, both
// letterheads, a storage folder and one new offer of twenty positions.
struct Shop {
    bench::Schreibshop kopie;
    QString fehlt;
    quint64 angebot = 0;
    // The user at the existing-file question: always "Überschreiben". Any
    // message means the run went wrong.
    std::shared_ptr<bench::FesteAntwort> benutzer =
        std::make_shared<bench::FesteAntwort>(QuestionAnswer::Alternate);

    Shop() {
        fehlt = kopie.fehlt;
        if (kopie.datei.isEmpty()) return;
        Dialogs::Install(benutzer);
        const QString ablage = kopie.ordner.filePath(QStringLiteral("Ablage"));
        QDir().mkpath(ablage);
        Prefs::PrefSetString(QStringLiteral("AblageOrdner"), false, false, ablage);
        Prefs::PrefSetString(
            QStringLiteral("Kopfbogenpdf0"), true, false,
            QString::fromLatin1(
                bench::Kopfbogenseite(QStringLiteral("Bergweg 7 · 54321 Neustadt")).toBase64()));
        Prefs::PrefSetString(
            QStringLiteral("Kopfbogenpdf1"), true, false,
            QString::fromLatin1(bench::Kopfbogenseite(QStringLiteral("Folgeseite")).toBase64()));
        if (!bench::AngebotsformularSpeichern()) {
            fehlt = QStringLiteral("the offer form could not be stored");
            return;
        }
        angebot = bench::ZwanzigPostenAnlegen();
        if (angebot == 0) fehlt = QStringLiteral("the offer could not be saved");
    }
    ~Shop() { Dialogs::Install(nullptr); }
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;
};

Shop& Daten() {
    static Shop shop;
    return shop;
}

bool Bereit(benchmark::State& state) {
    if (Daten().angebot == 0 || !Daten().fehlt.isEmpty()) {
        state.SkipWithError(qPrintable(Daten().fehlt));
        return false;
    }
    return true;
}

void Drucken(benchmark::State& state) {
    if (!Bereit(state)) return;
    for (auto _ : state) {
        Angebotsklasse angebot(nullptr, Daten().angebot);
        angebot.CreatePDF(true, false);
        if (angebot.DruckXMLText().isEmpty() || !Daten().benutzer->Meldungen.isEmpty()) {
            state.SkipWithError("not printed");
            return;
        }
    }
}
BENCHMARK(Drucken)->Unit(benchmark::kMillisecond);

// The rows through bare sqlite3, the texts straight onto one Qt PDF page.
void RohDrucken(benchmark::State& state) {
    if (!Bereit(state)) return;
    sqlite3* db = Daten().kopie.Roh();
    const qint64 id = qint64(Daten().angebot);
    const QString datei = Daten().kopie.ordner.filePath(QStringLiteral("roh.pdf"));
    for (auto _ : state) {
        sqlite3_stmt* kopf = nullptr;
        bench::Geprueft(
            sqlite3_prepare_v2(db, "Select * from Angebote where AngID=?", -1, &kopf, nullptr));
        bench::Geprueft(sqlite3_bind_int64(kopf, 1, id));
        qsizetype zeichen = 0;
        while (bench::Geprueft(sqlite3_step(kopf)) == SQLITE_ROW)
            zeichen += bench::RohZeileLesen(kopf);
        bench::Geprueft(sqlite3_finalize(kopf));
        zeichen += bench::RohGruppenLesen(db, id);
        benchmark::DoNotOptimize(zeichen);

        QPdfWriter qt(datei);
        qt.setResolution(72);
        QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        a4.setMode(QPageLayout::FullPageMode);
        qt.setPageLayout(a4);
        QPainter maler;
        bench::Verlangt(maler.begin(&qt), "QPainter did not begin on the QPdfWriter");
        QFont schrift(QStringLiteral("DejaVu Sans"));
        schrift.setPointSizeF(10);
        maler.setFont(schrift);
        maler.drawText(QRectF(56.69, 40, 300, 20), QStringLiteral("Angebot A2024-0815"));
        double y = 300;
        sqlite3_stmt* positionen = nullptr;
        bench::Geprueft(
            sqlite3_prepare_v2(db,
                               "Select p.PosBezeichnung, p.PosGesamtpreis from Positionen p join "
                               "PosGruppen g on p.GrpID=g.GrpID where g.AngID=? "
                               "order by g.GrpNummer, p.PosNr",
                               -1, &positionen, nullptr));
        bench::Geprueft(sqlite3_bind_int64(positionen, 1, id));
        int nummer = 0;
        while (bench::Geprueft(sqlite3_step(positionen)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(positionen, 0));
            maler.drawText(QRectF(56.69, y, 40, 14), QString::number(++nummer));
            maler.drawText(QRectF(96.69, y, 370, 14), Qt::TextWordWrap,
                           QString::fromUtf8(text, sqlite3_column_bytes(positionen, 0)));
            maler.drawText(QRectF(466.69, y, 100, 14), Qt::AlignRight,
                           QLocale().toString(sqlite3_column_double(positionen, 1), 'f', 2));
            y += 14;
        }
        bench::Geprueft(sqlite3_finalize(positionen));
        bench::Verlangt(maler.end(), "QPainter did not finish the PDF");
    }
}
BENCHMARK(RohDrucken)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A preferences store of its own, never the user's.
    QTemporaryDir heim;
    qputenv("HOME", QFile::encodeName(heim.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Qem"));
    QCoreApplication::setApplicationName(QStringLiteral("MerixBench"));
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const int status = bench::BeiseiteStatus(
        "Printing an offer of 20 positions, beside raw sqlite3 and QPdfWriter", "Drucken",
        "RohDrucken", kPaare, 1, kZielMs, kRohRuhigMs, "ms");
    Merixmodul::DatenbankSchliessen();
    return status;
}
