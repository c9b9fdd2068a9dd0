// Printing a list of 10,000 rows and 8 columns to a finished landscape PDF
// with header and footer lines must take at most 1.3 times what Qt alone
// needs for the same cells. Beside it, the same
// cells drawn straight onto a QPdfWriter with QPainter (elided to their
// columns, a new page when one is full, the page furniture as each page is
// drawn) show what the display lists, the formatted-text engine and the
// header and footer pass at the end cost. The rows are made up like an offer
// list; the settings (a header with the list's title, a footer with page
// number and count, rules) live in a small client file of their own.

#include <benchmark/benchmark.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "Einstellungsdatei.h"
#include "Rohpruefung.h"
#include "Wechselrunden.h"
#include "documents/Listenschreiber.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"

namespace {

using namespace merix;

constexpr int kZeilen = 10000;
constexpr int kSpalten = 8;
constexpr double kSpaltenbreite = 90;

std::vector<QStringList> Zeilen() {
    const QString kunden[] = {u"Offsetdruck Lindner KG"_qs, u"Müller & Söhne GmbH"_qs,
                              u"Bäckerei Groß"_qs, u"Stadtwerke Neustadt"_qs};
    std::vector<QStringList> zeilen;
    for (int r = 0; r < kZeilen; ++r)
        zeilen.push_back({QStringLiteral("A2024-%1").arg(r + 1, 4, 10, QLatin1Char('0')),
                          u"15.03.2024"_qs, kunden[r % 4],
                          u"Visitenkarten 4/4-farbig, 350 g/m² Bilderdruck matt"_qs,
                          QString::number(250 * (1 + r % 8)),
                          QStringLiteral("%1,%2 €").arg(100 + r % 900).arg(r % 100), u"offen"_qs,
                          u"Herr Schmitt"_qs});
    return zeilen;
}

const std::vector<QStringList>& Liste() {
    static const std::vector<QStringList> liste = Zeilen();
    return liste;
}

QString Zielpfad() {
    static QTemporaryDir ordner;
    return ordner.filePath(QStringLiteral("Liste.pdf"));
}

void Listenschreiber_(benchmark::State& state) {
    if (!Merixmodul::Datenbank()) {
        state.SkipWithError("keine Datenbank");
        return;
    }
    for (auto _ : state) {
        Dictionary<QVariant> werte;
        werte.SetValue(QStringLiteral("dhl"), QStringLiteral("Angebote"));
        Listenschreiber schreiber(werte, true);
        schreiber.CreateNewPDF(Zielpfad());
        schreiber.Append();
        schreiber.InitFeldInhalt();
        for (const QStringList& zeile : Liste()) {
            if (schreiber.AktY() - schreiber.GetLeading() < schreiber.RandUnten()) {
                schreiber.EndPage();
                schreiber.Append();
            }
            for (int c = 0; c + 1 < kSpalten; ++c)
                schreiber.Spaltensatz(zeile[c], c * kSpaltenbreite, kSpaltenbreite, 0, true);
            schreiber.Spaltenendsatz(zeile[kSpalten - 1], (kSpalten - 1) * kSpaltenbreite, 0, true);
        }
        schreiber.EndPage();
        if (!schreiber.CloseFile()) state.SkipWithError("nicht geschrieben");
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

// The same cells by Qt alone.
void NurQt(benchmark::State& state) {
    const double rand = 72 * 15 / 25.4;
    for (auto _ : state) {
        QPdfWriter pdf(Zielpfad());
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, {}));
        pdf.setResolution(72);
        QPainter maler;
        bench::Verlangt(maler.begin(&pdf), "QPainter did not begin on the QPdfWriter");
        QFont schrift(QStringLiteral("DejaVu Serif"));
        schrift.setPixelSize(9);
        maler.setFont(schrift);
        const QFontMetricsF masse(schrift, &pdf);
        const QRectF seite = pdf.pageLayout().fullRectPoints();
        const double unten = seite.height() - rand - 27;
        const double satzbreite = seite.width() - 2 * rand;
        double y = rand + 27;
        int seitenzahl = 1;
        auto moebel = [&] {
            maler.drawText(QPointF(rand, rand), QStringLiteral("Angebote"));
            maler.drawText(QPointF(rand + satzbreite / 2, seite.height() - rand + 9),
                           QString::number(seitenzahl));
            maler.drawLine(QPointF(rand, rand + 13.5), QPointF(rand + satzbreite, rand + 13.5));
        };
        moebel();
        for (const QStringList& zeile : Liste()) {
            if (y + 10.8 > unten) {
                pdf.newPage();
                ++seitenzahl;
                moebel();
                y = rand + 27;
            }
            for (int c = 0; c < kSpalten; ++c) {
                const double breite =
                    c + 1 < kSpalten ? kSpaltenbreite : satzbreite - c * kSpaltenbreite;
                maler.drawText(QPointF(rand + c * kSpaltenbreite, y + masse.ascent()),
                               masse.elidedText(zeile[c], Qt::ElideRight, breite));
            }
            y += 10.8;
        }
        bench::Verlangt(maler.end(), "QPainter did not finish the PDF");
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

BENCHMARK(NurQt)->Unit(benchmark::kMillisecond);
BENCHMARK(Listenschreiber_)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Einstellungsdatei einstellungen;
    if (!einstellungen.Bereit()) return 1;
    merix::bench::Einstellungsdatei::KopfUndFussEinstellen();
    Liste();
    constexpr int kPaare = 7;
    merix::bench::Wechselpaare paare;
    const bool gelaufen = paare.Laufen("Listenschreiber_", "NurQt", kPaare);
    benchmark::Shutdown();
    if (!gelaufen) return merix::bench::NichtGemessen();
    using merix::bench::Wechselpaare;
    std::printf(
        "list 10,000 x 8 to PDF: %.0f ms CPU (%.0f ms real), Qt alone %.0f ms CPU (%.0f ms "
        "real), medians of %d alternating pairs\n",
        Wechselpaare::Median(paare.cpu.pruefling), Wechselpaare::Median(paare.echt.pruefling),
        Wechselpaare::Median(paare.cpu.mass), Wechselpaare::Median(paare.echt.mass), kPaare);
    merix::bench::Ziele ziele;
    ziele.Hoechstens("list writer / Qt alone, median of the pairs' ratios (CPU time)",
                     Wechselpaare::Median(paare.cpu.verhaeltnisse), 1.3);
    return ziele.Status();
}
