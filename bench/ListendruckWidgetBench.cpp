// Printing a list box of 10,000 rows and 8 columns, whose rows come on demand
// from a source, to a finished landscape PDF with header and footer lines
// must take at most 1.3 times what Qt alone needs for the same cells: the
// file chosen, the label row on every page, each cell read from the source
// and laid out in its column, the header and footer pass and the file
// written. Beside it, the same cells drawn straight onto a QPdfWriter with
// QPainter (elided to their columns, a new page when one is full) show what
// the list writer's display lists and formatted-text engine cost. The
// settings (a header with the list's title, a footer with page number and
// count, rules) live in a small client file of their own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Einstellungsdatei.h"
#include "Rohpruefung.h"
#include "Wechselrunden.h"
#include "controls/PrintableListbox.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Zeilenquelle.h"

namespace {

using namespace merix;

constexpr int kZeilen = 10000;
constexpr int kSpalten = 8;

class Angebotsquelle : public Zeilenquelle {
  public:
    int Zeilenzahl() const override { return kZeilen; }
    QString Zelle(int r, int c) const override {
        static const QString kunden[] = {u"Offsetdruck Lindner KG"_qs, u"Müller & Söhne GmbH"_qs,
                                         u"Bäckerei Groß"_qs, u"Stadtwerke Neustadt"_qs};
        switch (c) {
            case 0:
                return QStringLiteral("A2024-%1").arg(r + 1, 4, 10, QLatin1Char('0'));
            case 1:
                return u"15.03.2024"_qs;
            case 2:
                return kunden[r % 4];
            case 3:
                return u"Visitenkarten 4/4-farbig, 350 g/m² Bilderdruck matt"_qs;
            case 4:
                return QString::number(250 * (1 + r % 8));
            case 5:
                return QStringLiteral("%1,%2 €").arg(100 + r % 900).arg(r % 100);
            case 6:
                return u"offen"_qs;
            default:
                return u"Herr Schmitt"_qs;
        }
    }
};

// The user who chooses the same file every time.
class Dateiwahl : public Dialogs {
  public:
    explicit Dateiwahl(QString pfad) : mPfad(std::move(pfad)) {}
    void MsgBox(const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        ++Meldungen;
    }
    QuestionAnswer Ask(const Question&) override { return QuestionAnswer::Cancel; }
    QString OpenFile(const FileTypes&, const DialogCaptions&, const QString&) override {
        return {};
    }
    QString SaveFile(const FileTypes&, const DialogCaptions&, const QString&,
                     const QString&) override {
        return mPfad;
    }
    QString SelectFolder(const DialogCaptions&, const QString&) override { return {}; }
    std::optional<QString> InputText(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    int Meldungen = 0;

  private:
    QString mPfad;
};

// The written list is shown in the system's viewer, which a bench machine
// need not have; the address is taken and nothing opens.
class Anzeige : public UrlOeffner {
  public:
    bool Oeffnen(const QUrl&) override { return true; }
};

QString Zielpfad() {
    static QTemporaryDir ordner;
    return ordner.filePath(QStringLiteral("Angebote.pdf"));
}

void PrintableListbox_Ausdrucken(benchmark::State& state) {
    PrintableListbox liste;
    liste.resize(1000, 600);
    liste.SetColumnCount(kSpalten);
    liste.SetColumnWidths(u"90,80,140,*,60,80,60,100"_qs);
    liste.SetHasHeading(true);
    const char* ueberschriften[] = {"Nummer",  "Datum",  "Kunde",  "Titel",
                                    "Auflage", "Betrag", "Status", "Bearbeiter"};
    for (int k = 0; k < kSpalten; ++k) liste.SetHeading(k, QString::fromUtf8(ueberschriften[k]));
    liste.SetZeilenquelle(std::make_shared<Angebotsquelle>());
    liste.show();
    auto dialoge = std::make_shared<Dateiwahl>(Zielpfad());
    Dialogs::Install(dialoge);
    UrlOeffner::Install(std::make_shared<Anzeige>());
    for (auto _ : state) {
        QFile::remove(Zielpfad());
        liste.Ausdrucken(u"Angebote"_qs);
    }
    Dialogs::Install(nullptr);
    UrlOeffner::Install(nullptr);
    if (dialoge->Meldungen > 0 || !QFile::exists(Zielpfad()))
        state.SkipWithError("nicht geschrieben");
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

// The same cells by Qt alone.
void NurQt(benchmark::State& state) {
    const Angebotsquelle quelle;
    const double rand = 72 * 15 / 25.4;
    const double breiten[] = {73, 65, 114, 263, 49, 65, 49, 81};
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
        double y = rand + 27;
        int seitenzahl = 1;
        auto moebel = [&] {
            maler.drawText(QPointF(rand, rand), QStringLiteral("Angebote"));
            maler.drawText(QPointF(seite.width() / 2, seite.height() - rand + 9),
                           QString::number(seitenzahl));
        };
        moebel();
        for (int r = 0; r < kZeilen; ++r) {
            if (y + 10.8 > unten) {
                pdf.newPage();
                ++seitenzahl;
                moebel();
                y = rand + 27;
            }
            double x = rand;
            for (int c = 0; c < kSpalten; ++c) {
                maler.drawText(QPointF(x, y + masse.ascent()),
                               masse.elidedText(quelle.Zelle(r, c), Qt::ElideRight, breiten[c]));
                x += breiten[c];
            }
            y += 10.8;
        }
        bench::Verlangt(maler.end(), "QPainter did not finish the PDF");
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

BENCHMARK(NurQt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PrintableListbox_Ausdrucken)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Einstellungsdatei einstellungen;
    if (!einstellungen.Bereit()) return 1;
    merix::bench::Einstellungsdatei::KopfUndFussEinstellen();
    // Five alternating rounds: the best of each side makes the ratio.
    merix::bench::Wechselrunden runden;
    runden.Laufen(5);
    benchmark::Shutdown();
    const auto& z = runden.cpu;
    if (!z.count("NurQt") || !z.count("PrintableListbox_Ausdrucken"))
        return merix::bench::NichtGemessen();
    const double verhaeltnis = z.at("PrintableListbox_Ausdrucken") / z.at("NurQt");
    std::printf(
        "list box 10,000 x 8 printed to PDF: %.0f ms CPU (%.0f ms real), Qt alone %.0f ms "
        "CPU (%.0f ms real), best of 5 rounds\n",
        z.at("PrintableListbox_Ausdrucken"), runden.echt.at("PrintableListbox_Ausdrucken"),
        z.at("NurQt"), runden.echt.at("NurQt"));
    std::printf("list box printing / Qt alone: %.2f (goal 1.30)\n", verhaeltnis);
    return verhaeltnis <= 1.3 ? 0 : 2;
}
