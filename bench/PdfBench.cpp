// Writing a two-page offer over two letterhead pages: the writer keeps every
// page as a display list, lays its text out itself and places the letterheads
// with libqpdf after Qt has written the pages. Measured beside the same
// content drawn straight onto a QPdfWriter plus one libqpdf underlay pass; the
// writer may take at most 1.3 times as long. Both save their file as every
// file of the program is saved (QSaveFile, synced to the disk): with a bare
// QFile the raw side skipped the sync, which takes from 1 to over 5 ms on a
// loaded disk, and the ratio measured the disk rather than the writer. The
// ratio is the median of nine pairs of runs, the side to go first taking
// turns. The texts are positions of the shop's client database.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <vector>

#include "Kopfbogenseite.h"
#include "Rohpruefung.h"
#include "Shopdaten.h"
#include "Wechselrunden.h"
#include "platform/PdfSchreiber.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;

// Both sides lay out with these values, in points. Texts run from 56.69 to 436.69 and prices from
// 450 to 540, where the line under each position also ends.
constexpr double kLinks = 56.69291338583;
constexpr double kBreite = 380;
constexpr double kPreisX = 450;
constexpr double kPreisBreite = 90;

// One position ready to draw. Its page is settled once in Daten, so both sides break the page
// before the same position even though their text heights differ.
struct Posten {
    QString Bezeichnung;
    QString Beschreibung;
    QString Preis;
    int Seite = 1;
};

// Everything both sides read, so that neither loads or measures anything of it while timed.
// Posten_ has its underscore because a member cannot take the name of the type it uses.
struct Bestand {
    QByteArray Kopfbogen[2];
    std::vector<Posten> Posten_;
    QTemporaryDir Ordner;
    bool Bereit = false;
    QString Fehlt;  // why there are no positions
};

// Bereit is set before anything can fail, so a failed load is not tried again. Callers recognise
// it by an empty Posten_; Fehlt stays empty when the database opened but gave no rows.
Bestand& Daten() {
    static Bestand bestand;
    if (bestand.Bereit) return bestand;
    bestand.Bereit = true;
    bestand.Kopfbogen[0] =
        bench::Kopfbogenseite(QStringLiteral("Bergweg 7 · 54321 Neustadt · Angebot"));
    bestand.Kopfbogen[1] = bench::Kopfbogenseite(QStringLiteral("Angebot, Folgeseite"));
    const QString datei = test::Shopdatei(&bestand.Fehlt);
    if (datei.isEmpty()) return bestand;
    SQLiteDatabase db(datei);
    if (!db.Connect()) {
        bestand.Fehlt = QStringLiteral("cannot open ") + datei;
        return bestand;
    }
    // The fixed order gives the same positions on each run. Forty is only an upper limit, as the
    // loop below stops once the second page is full.
    auto satz = db.SQLSelect(
        QStringLiteral("select PosBezeichnung, PosBeschreibung, PosGesamtpreis from Positionen "
                       "where PosBeschreibung <> '' order by rowid limit 40"));
    // Page 1 holds the list from 530 points down to 100, page 2 from 785.
    PdfSchreiber messer;
    // Counts upwards from the foot of the page, so each position lowers it.
    double y = 530;
    int seite = 1;
    while (satz && !satz->AtEnd()) {
        Posten posten{
            satz->IdxField(1).StringValue(), satz->IdxField(2).StringValue(),
            QString::number(satz->IdxField(3).DoubleValue(), 'f', 2) + QStringLiteral(" €"), seite};
        // Fonts, leading, width and alignment have to match those in MitSchreiber, or the page
        // break worked out here no longer fits what is drawn. The price is not measured, as it
        // stands beside the title.
        messer.SetFont(QStringLiteral("DejaVuSans-Bold"), 10);
        messer.SetLeading(12);
        double hoehe = messer.GetFTextHeightEx(kBreite, 0, posten.Bezeichnung);
        messer.SetFont(QStringLiteral("DejaVuSans"), 9);
        messer.SetLeading(11);
        // The 6 points are the 3 above and the 3 below the line that closes each position.
        hoehe += messer.GetFTextHeightEx(kBreite, 3, posten.Beschreibung) + 6;
        // With y at 130 and a height of 40 the position would end at 90, below the limit of 100,
        // so it moves to page 2 and starts at 785. The page is set again because posten was built
        // with the old one. When page 2 is full, loading ends.
        if (y - hoehe < 100) {
            if (seite == 2) break;
            seite = 2;
            y = 785;
            posten.Seite = 2;
        }
        y -= hoehe;
        bestand.Posten_.push_back(posten);
        satz->MoveNext();
    }
    return bestand;
}

// The shared frame of both benchmarks: the data is loaded before the loop, so the first run does
// not pay for it, and each side overwrites its own file in every iteration.
template <typename Schreiben>
void Messen(benchmark::State& state, const char* name, Schreiben schreiben) {
    Bestand& bestand = Daten();
    if (bestand.Posten_.empty()) {
        state.SkipWithError(bestand.Fehlt.isEmpty() ? "no positions in the shop data"
                                                    : qPrintable(bestand.Fehlt));
        return;
    }
    const QString datei = bestand.Ordner.filePath(QString::fromLatin1(name) + ".pdf");
    for (auto _ : state) {
        if (!schreiben(bestand, datei)) {
            state.SkipWithError("not written");
            return;
        }
    }
}

// Imports both letterheads first and keeps their numbers, then opens a page whenever a position's
// page differs from the current one. The result of CloseFile tells Messen whether the file was
// written.
bool MitSchreiber(const Bestand& bestand, const QString& datei) {
    PdfSchreiber schreiber;
    schreiber.CreateNewPDF(datei);
    qint64 kopf[2];
    for (int i = 0; i < 2; ++i) {
        schreiber.OpenImportBuffer(bestand.Kopfbogen[i]);
        kopf[i] = schreiber.ImportPage(1);
        schreiber.CloseImportFile();
    }
    // Zero matches no position's page, so the first position opens page 1 without ending a page
    // before it.
    int seite = 0;
    double y = 0;
    for (const Posten& posten : bestand.Posten_) {
        if (posten.Seite != seite) {
            if (seite) schreiber.EndPage();
            schreiber.Append();
            seite = posten.Seite;
            // Pages count from 1 and the array from 0: page 1 takes kopf[0], page 2 takes kopf[1].
            schreiber.PlaceTemplate(kopf[seite - 1], 0, 0, 0, 0);
            y = seite == 1 ? 530 : 785;
        }
        schreiber.SetFont(QStringLiteral("DejaVuSans-Bold"), 10);
        schreiber.SetLeading(12);
        // The price goes before the title although both start at y: the description is placed by
        // the last text position, which must be that of the title, however many lines it wraps to.
        schreiber.SetTextRect(kPreisX, y, kPreisBreite, 0);
        schreiber.WriteFText(2, posten.Preis);
        schreiber.SetTextRect(kLinks, y, kBreite, 0);
        schreiber.WriteFText(0, posten.Bezeichnung);
        schreiber.SetFont(QStringLiteral("DejaVuSans"), 9);
        schreiber.SetLeading(11);
        schreiber.SetTextRect(kLinks, schreiber.GetLastTextPosY(), kBreite, 0);
        schreiber.WriteFText(3, posten.Beschreibung);
        y = schreiber.GetLastTextPosY() - 3;
        schreiber.MoveTo(kLinks, y);
        schreiber.LineTo(kPreisX + kPreisBreite, y);
        schreiber.StrokePath();
        y -= 3;
    }
    // The loop ends a page only when the next one begins, so the last page is ended here.
    schreiber.EndPage();
    return schreiber.CloseFile();
}

// The same content drawn straight with Qt, and the letterheads placed under
// its pages with libqpdf.
bool MitQt(const Bestand& bestand, const QString& datei) {
    // Qt writes into memory, as libqpdf needs the finished PDF before it can add the letterheads.
    QBuffer puffer;
    bench::Verlangt(puffer.open(QIODevice::WriteOnly), "the buffer did not open");
    {
        QPdfWriter qt(&puffer);
        // At 72 dots per inch one unit is one point, so the shared column values apply unchanged.
        qt.setResolution(72);
        QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        // Puts the origin at the corner of the sheet and not at the margins.
        a4.setMode(QPageLayout::FullPageMode);
        qt.setPageLayout(a4);
        QPainter maler;
        bench::Verlangt(maler.begin(&qt), "QPainter did not begin on the QPdfWriter");
        QFont fett(QStringLiteral("DejaVu Sans"));
        fett.setBold(true);
        fett.setPointSizeF(10);
        QFont normal(QStringLiteral("DejaVu Sans"));
        normal.setPointSizeF(9);
        int seite = 1;
        // Qt counts down from the top of an A4 page 842 points high, so the start at 530 becomes
        // 312 and the one at 785 becomes 57.
        double y = 842 - 530;
        for (const Posten& posten : bestand.Posten_) {
            if (posten.Seite != seite) {
                qt.newPage();
                seite = posten.Seite;
                y = 842 - 785;
            }
            // Receives the space a text really took. The height of 1000 in the rectangles is only
            // room to wrap in, and y moves on by the measured height.
            QRectF belegt;
            maler.setFont(fett);
            maler.drawText(QRectF(kPreisX, y, kPreisBreite, 1000), Qt::AlignRight, posten.Preis);
            maler.drawText(QRectF(kLinks, y, kBreite, 1000), Qt::TextWordWrap, posten.Bezeichnung,
                           &belegt);
            y += belegt.height();
            maler.setFont(normal);
            QString beschreibung = posten.Beschreibung;
            // The texts may separate lines with carriage returns, while drawText breaks at line
            // feeds.
            beschreibung.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            maler.drawText(QRectF(kLinks, y, kBreite, 1000), Qt::TextWordWrap | Qt::AlignJustify,
                           beschreibung, &belegt);
            y += belegt.height() + 3;
            maler.drawLine(QPointF(kLinks, y), QPointF(kPreisX + kPreisBreite, y));
            y += 3;
        }
        // Completes the PDF in the buffer, so it has to come before the buffer is read.
        bench::Verlangt(maler.end(), "QPainter did not finish the PDF");
    }
    try {
        // Declared before pdf so that it outlives it: processMemoryFile reads from these bytes
        // without copying them.
        const QByteArray roh = puffer.data();
        QPDF pdf;
        pdf.processMemoryFile("Qt", roh.constData(), std::size_t(roh.size()));
        // Declared outside the loop so that both sources live until the result is written, since
        // copied streams may still draw their data from them.
        QPDF kopf[2];
        QPDFObjectHandle formen[2];
        for (int i = 0; i < 2; ++i) {
            kopf[i].processMemoryFile("Kopf", bestand.Kopfbogen[i].constData(),
                                      std::size_t(bestand.Kopfbogen[i].size()));
            // An object belongs to one document, so the letterhead page is turned into a form and
            // copied into pdf before any page can refer to it.
            formen[i] = pdf.copyForeignObject(
                QPDFPageDocumentHelper(kopf[i]).getAllPages().at(0).getFormXObjectForPage());
        }
        int i = 0;
        for (auto& seite : QPDFPageDocumentHelper(pdf).getAllPages()) {
            QPDFObjectHandle form = formen[i++ == 0 ? 0 : 1];
            // With true, resources that are shared or inherited are copied for this page first;
            // otherwise the entry added below would show up on other pages too.
            QPDFObjectHandle ressourcen = seite.getAttribute("/Resources", true);
            if (!ressourcen.getKey("/XObject").isDictionary())
                ressourcen.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
            int nummer = 1;
            // Asks for an unused name, so that no resource Qt wrote is replaced.
            const std::string name = ressourcen.getUniqueResourceName("/Kb", nummer);
            ressourcen.getKey("/XObject").replaceKey(name, form);
            // The final true puts the new stream before the page's own content, which leaves the
            // letterhead beneath the text.
            seite.addPageContents(pdf.newStream(seite.placeFormXObject(
                                      form, name, seite.getMediaBox().getArrayAsRectangle())),
                                  true);
        }
        QPDFWriter schreiber(pdf);
        schreiber.setOutputMemory();
        schreiber.write();
        const auto ergebnis = schreiber.getBufferSharedPointer();
        QSaveFile aus(datei);
        // The chain stops at the first failure, and a short write counts as one. Without commit,
        // QSaveFile leaves the target file as it was.
        return aus.open(QIODevice::WriteOnly) &&
               aus.write(reinterpret_cast<const char*>(ergebnis->getBuffer()),
                         qint64(ergebnis->getSize())) == qint64(ergebnis->getSize()) &&
               aus.commit();
    } catch (const std::exception&) {
        // libqpdf reports errors by exception; as false they end the benchmark with an error like
        // any other failed write.
        return false;
    }
}

void Schreiber(benchmark::State& state) {
    Messen(state, "Schreiber", MitSchreiber);
}
BENCHMARK(Schreiber)->Unit(benchmark::kMillisecond);

void QtUndQpdf(benchmark::State& state) {
    Messen(state, "QtUndQpdf", MitQt);
}
BENCHMARK(QtUndQpdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which picks its platform on construction. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    constexpr int kPaare = 9;
    merix::bench::Wechselpaare paare;
    // The names have to equal those registered with BENCHMARK. The first is the side under test,
    // the second the measure it is divided by.
    const bool gelaufen = paare.Laufen("Schreiber", "QtUndQpdf", kPaare);
    benchmark::Shutdown();
    // Not measured (no shop data, a write failed): an error, not a miss.
    if (!gelaufen) return merix::bench::NichtGemessen();
    using merix::bench::Wechselpaare;
    std::printf(
        "Two pages over letterheads: %.2f ms (%.2f ms CPU), Qt and libqpdf alone %.2f ms "
        "(%.2f ms CPU), medians of %d alternating pairs; median ratio of the CPU times %.2f\n",
        Wechselpaare::Median(paare.echt.pruefling), Wechselpaare::Median(paare.cpu.pruefling),
        Wechselpaare::Median(paare.echt.mass), Wechselpaare::Median(paare.cpu.mass), kPaare,
        Wechselpaare::Median(paare.cpu.verhaeltnisse));
    merix::bench::Ziele ziele;
    // Judges the median of the ratios, not the ratio of the medians: ratios of 1.2, 1.3 and 2.0
    // give 1.3, so one disturbed pair does not decide. This is real time, while the ratio printed
    // above is CPU time.
    ziele.Hoechstens("writer / Qt and libqpdf, median of the pairs' ratios (real time)",
                     Wechselpaare::Median(paare.echt.verhaeltnisse), 1.3);
    return ziele.Status();
}
