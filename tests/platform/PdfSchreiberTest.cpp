#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>

#include "platform/PdfSchreiber.h"
#include "testkit/Ausgabe.h"
#include "testkit/Dateigrenze.h"
#include "testkit/PdfPruefung.h"

namespace merix {
namespace {

using test::PdfGeprueft;
using test::PdfText;

// Counts the page breaks; the handler lays out a heading of its own in
// another font before the interrupted text goes on.
class Umbruchschreiber : public PdfSchreiber {
  public:
    int Umbrueche = 0;
    QStringList Fehler;
    double Rest = 100;

  protected:
    int Event_PageBreak(double, double, bool) override {
        ++Umbrueche;
        EndPage();
        Append();
        SaveGraphicState();
        SetFont(QStringLiteral("DejaVuSerif-Bold"), 20);
        SetLeading(30);
        SetFillColor(RGB(200, 0, 0));
        SetTextRect(50, 800, 400, 0);
        WriteFText(1, QStringLiteral("Kopf von Seite %1").arg(GetPageCount()));
        RestoreGraphicState();
        SetTextRect(50, 700, 300, Rest);
        return 0;
    }
    int Event_Error(qint64 code, const QString& meldung, qint64) override {
        Fehler << QStringLiteral("%1 %2").arg(code).arg(meldung);
        return 0;
    }
};

QString Woerter(int anzahl) {
    QStringList woerter;
    for (int i = 1; i <= anzahl; ++i) woerter << QStringLiteral("w%1").arg(i, 3, 10, QChar('0'));
    return woerter.join(QLatin1Char(' '));
}

TEST(PdfSchreiber, MeasuredHeightIsTheWrittenHeight) {
    const QString texte[] = {
        QStringLiteral("Angebot"),
        Woerter(70),
        QStringLiteral("Erste Zeile\r\rDritte Zeile nach einer leeren\r"),
        QStringLiteral("\\FS[18]Groß \\FS[9]klein \\LD[20]und weiter mit einem Satz, der sicher "
                       "umbricht, \\TR[3]gehoben\\TR[0] und \\ul#unterstrichen\\ul#.\nNeu"),
        QStringLiteral("\\FT[DejaVuSerif-Bold]Fett \\FT[Arial]Ersatz \\ce#zentriert\r\\LD[30]\r"
                       "weiter \\us#beides\\us# \\st#durch\\st#"),
    };
    const char* schriften[] = {"DejaVuSans", "DejaVuSerif-Italic", "Times"};
    Umbruchschreiber schreiber;
    schreiber.Append();
    for (const QString& text : texte)
        for (const char* schrift : schriften)
            for (double breite : {120.0, 400.0})
                for (double abstand : {11.0, 16.5})
                    for (int ausrichtung = 0; ausrichtung <= 3; ++ausrichtung) {
                        schreiber.SetFont(QString::fromUtf8(schrift), 10);
                        schreiber.SetLeading(abstand);
                        const double gemessen =
                            schreiber.GetFTextHeightEx(breite, ausrichtung, text);
                        // A rectangle of height 0 has no bottom: no break however long.
                        schreiber.SetTextRect(40, 800, breite, 0);
                        ASSERT_TRUE(schreiber.WriteFText(ausrichtung, text));
                        const double geschrieben = 800 - schreiber.GetLastTextPosY();
                        EXPECT_NEAR(gemessen, geschrieben, 1e-9)
                            << text.left(20).toStdString() << " " << schrift << " " << breite << " "
                            << abstand << " " << ausrichtung;
                        EXPECT_GE(gemessen, abstand);
                    }
    EXPECT_EQ(schreiber.Umbrueche, 0);
    EXPECT_EQ(schreiber.GetPageCount(), 1);
    EXPECT_TRUE(schreiber.Fehler.isEmpty()) << schreiber.Fehler.join('\n').toStdString();

    // A narrower rectangle never takes fewer lines, and lines follow the leading.
    schreiber.SetFont(QStringLiteral("DejaVuSans"), 10);
    schreiber.SetLeading(12);
    EXPECT_GT(schreiber.GetFTextHeightEx(120, 0, texte[1]),
              schreiber.GetFTextHeightEx(400, 0, texte[1]));
    EXPECT_DOUBLE_EQ(schreiber.GetFTextHeightEx(400, 0, QStringLiteral("a\rb\r\rc")), 48);
    // Laid out in points (at 96 dots per inch it would be a third more): ten DejaVu
    // capitals M at 10 points are 10 × 1767/2048 × 10 wide, to Qt's 1/64 steps.
    EXPECT_NEAR(schreiber.GetTextWidth(QStringLiteral("MMMMMMMMMM")), 86.28, 0.1);
}

TEST(PdfSchreiber, TextGoesOnAfterABreakWhoseHandlerWritesTextItself) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("umbruch.pdf"));
    Umbruchschreiber schreiber;
    schreiber.CreateNewPDF(datei);
    schreiber.SetFont(QStringLiteral("DejaVuSans"), 10);
    schreiber.SetLeading(12);
    schreiber.SetFillColor(PdfSchreiber::RGB(0, 0, 90));
    const QString text = Woerter(400) + QStringLiteral("\r\rEnde");
    const double gemessen = schreiber.GetFTextHeightEx(300, 3, text);

    schreiber.Append();
    schreiber.SetTextRect(50, 700, 300, 100);
    ASSERT_TRUE(schreiber.WriteFText(3, text));

    // Each full page took as many lines as 100 points hold.
    const int zeilenJeSeite = int(100 / 12);
    const double geschrieben =
        12.0 * zeilenJeSeite * schreiber.Umbrueche + (700 - schreiber.GetLastTextPosY());
    EXPECT_NEAR(geschrieben, gemessen, 1e-6);
    EXPECT_EQ(schreiber.GetPageCount(), schreiber.Umbrueche + 1);
    EXPECT_GE(schreiber.Umbrueche, 3);
    // The handler's own font and leading did not stay.
    EXPECT_EQ(schreiber.GetFontName(), QStringLiteral("DejaVuSans"));
    EXPECT_DOUBLE_EQ(schreiber.GetLeading(), 12);
    ASSERT_TRUE(schreiber.CloseFile());
    EXPECT_TRUE(schreiber.Fehler.isEmpty());

    QString bericht;
    EXPECT_TRUE(PdfGeprueft(datei, &bericht)) << bericht.toStdString();
    const QString gelesen = PdfText(datei);
    QStringList woerter;
    for (const auto& treffer : QRegularExpression(QStringLiteral("w\\d{3}")).globalMatch(gelesen))
        woerter << treffer.captured();
    EXPECT_EQ(woerter.join(' '), Woerter(400));
    for (int seite = 2; seite <= schreiber.GetPageCount(); ++seite)
        EXPECT_TRUE(PdfText(datei, seite).contains(QStringLiteral("Kopf von Seite %1").arg(seite)));
    EXPECT_TRUE(PdfText(datei, schreiber.GetPageCount()).contains(QStringLiteral("Ende")));
}

TEST(PdfSchreiber, PagesReopenTemplatesRepeatAndInlineCodesDoNotShow) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("seiten.pdf"));
    Umbruchschreiber schreiber;
    schreiber.CreateNewPDF(datei);
    schreiber.SetFont(QStringLiteral("DejaVuSans"), 11);

    const qint64 vorlage = schreiber.BeginTemplate(200, 100);
    schreiber.WriteText(10, 50, QStringLiteral("Vorlagentext"));
    schreiber.EndTemplate();

    schreiber.Append();
    schreiber.SetTextRect(50, 780, 400, 0);
    schreiber.WriteFText(0, QStringLiteral("Preis\\\\Menge \\xy# \\ul#Summe\\ul# \\FS[14]groß"));
    schreiber.PlaceTemplate(vorlage, 50, 500, 0, 0);
    schreiber.PlaceTemplate(vorlage, 50, 300, 400, 200);
    schreiber.SetStrokeColor(PdfSchreiber::RGB(0, 128, 0));
    schreiber.SetLineWidth(0.5);
    schreiber.MoveTo(50, 200);
    schreiber.LineTo(450, 200);
    schreiber.StrokePath();
    schreiber.SetFillColor(PdfSchreiber::RGB(230, 230, 230));
    schreiber.Rectangle(50, 100, 100, 50, PdfSchreiber::kFuellenUndUmranden);
    schreiber.EndPage();
    schreiber.SetPageWidth(841.8897637795276);
    schreiber.SetPageHeight(595.2755905511812);
    schreiber.Append();
    EXPECT_DOUBLE_EQ(schreiber.GetPageHeight(), 595.2755905511812);
    schreiber.WriteText(50, 500, QStringLiteral("Zweite Seite quer"));
    schreiber.EndPage();
    ASSERT_TRUE(schreiber.EditPage(1));
    EXPECT_DOUBLE_EQ(schreiber.GetPageHeight(), 841.8897637795276);
    schreiber.WriteText(50, 60, QStringLiteral("Nachgetragen"));
    schreiber.EndPage();
    EXPECT_FALSE(schreiber.EditPage(3));
    schreiber.PlaceTemplate(4711, 0, 0, 0, 0);
    ASSERT_TRUE(schreiber.CloseFile());
    EXPECT_EQ(schreiber.Fehler,
              (QStringList{"6 Die Seite 3 gibt es nicht.", "3 Die Vorlage 4711 gibt es nicht."}));

    QString bericht;
    EXPECT_TRUE(PdfGeprueft(datei, &bericht)) << bericht.toStdString();
    const QString seite1 = PdfText(datei, 1).simplified();
    EXPECT_TRUE(seite1.startsWith(QStringLiteral("Preis\\Menge \\xy# Summe groß")))
        << seite1.toStdString();
    EXPECT_EQ(seite1.count(QStringLiteral("Vorlagentext")), 2);
    EXPECT_TRUE(seite1.contains(QStringLiteral("Nachgetragen")));
    EXPECT_TRUE(PdfText(datei, 2).contains(QStringLiteral("Zweite Seite quer")));
}

TEST(PdfSchreiber, AFailedCloseReportsAndKeepsTheOldFile) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("alt.pdf"));
    {
        QFile alt(datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alter Inhalt");
    }
    Umbruchschreiber leer;
    leer.CreateNewPDF(datei);
    EXPECT_FALSE(leer.CloseFile());
    ASSERT_EQ(leer.Fehler.size(), 1);
    EXPECT_TRUE(leer.Fehler.front().startsWith(QStringLiteral("5 ")));
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("alter Inhalt"));

    Umbruchschreiber ohneOrdner;
    ohneOrdner.CreateNewPDF(ordner.filePath(QStringLiteral("fehlt/neu.pdf")));
    ohneOrdner.Append();
    EXPECT_FALSE(ohneOrdner.CloseFile());
    EXPECT_EQ(ohneOrdner.Fehler.size(), 1);
}

// A disk that takes only part of the file: the save file's commit would not
// notice the failed last flush and put the cut-off file in the old one's place.
TEST(PdfSchreiber, AFileTheDiskTakesOnlyInPartKeepsTheOldFile) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("alt.pdf"));
    {
        QFile alt(datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alter Inhalt");
    }
    Umbruchschreiber schreiber;
    schreiber.CreateNewPDF(datei);
    schreiber.Append();
    schreiber.SetFont(QStringLiteral("DejaVuSans"), 10);
    schreiber.SetTextRect(50, 800, 400, 0);
    schreiber.WriteFText(0, QStringLiteral("Mehr als ein Kilobyte PDF"));
    schreiber.EndPage();

    test::Dateigrenze grenze(1024);
    ASSERT_TRUE(grenze.Gesetzt());
    const bool geschrieben = schreiber.CloseFile();
    grenze.Aufheben();

    EXPECT_FALSE(geschrieben);
    EXPECT_EQ(schreiber.Fehler.size(), 1);
    QFile gelesen(datei);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    EXPECT_EQ(gelesen.readAll(), QByteArray("alter Inhalt"));
}

// A stream of drawing operators that inflates to `groesse` bytes, packed a
// megabyte at a time, so that the test itself never holds the inflated size.
QByteArray GepackterInhalt(qsizetype groesse) {
    Pl_Buffer gepackt("gepackt");
    Pl_Flate packer("packer", &gepackt, Pl_Flate::a_deflate);
    const QByteArray stueck = QByteArray("0 0 m\n").repeated(1024 * 1024 / 6);
    for (qsizetype rest = groesse; rest > 0; rest -= stueck.size())
        packer.write(reinterpret_cast<const unsigned char*>(stueck.constData()),
                     std::size_t(std::min(rest, stueck.size())));
    packer.finish();
    const std::unique_ptr<Buffer> puffer(gepackt.getBuffer());
    return QByteArray(reinterpret_cast<const char*>(puffer->getBuffer()),
                      qsizetype(puffer->getSize()));
}

// A one-page PDF whose content, in `stroeme` streams, inflates from a few
// kilobytes to `groesse` bytes.
QByteArray AufblaehendesPdf(qsizetype groesse, int stroeme = 1) {
    const QByteArray gepackt = GepackterInhalt(groesse / stroeme);
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> stellen;
    const auto objekt = [&](const QByteArray& text) {
        stellen << pdf.size();
        pdf += QByteArray::number(stellen.size()) + " 0 obj\n" + text + "\nendobj\n";
    };
    QByteArray inhalte;
    for (int i = 0; i < stroeme; ++i) inhalte += " " + QByteArray::number(4 + i) + " 0 R";
    objekt("<< /Type /Catalog /Pages 2 0 R >>");
    objekt("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objekt("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents [" + inhalte + " ] >>");
    for (int i = 0; i < stroeme; ++i)
        objekt("<< /Length " + QByteArray::number(gepackt.size()) +
               " /Filter /FlateDecode >>\nstream\n" + gepackt + "\nendstream");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(stellen.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype stelle : stellen)
        pdf += QByteArray::number(stelle).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(stellen.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The resident memory of this process now and at its peak since the peak
// was last set back; 0 where the system does not tell.
qint64 Speicherwert(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith(name))
            return zeile.mid(qstrlen(name)).trimmed().split(' ').front().toLongLong() * 1024;
    return 0;
}
bool SpitzeZuruecksetzen() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A letterhead of a few kilobytes that inflates beyond what any page holds
// is refused with a message; the writer would otherwise inflate it again for
// every document, for seconds and gigabytes.
TEST(PdfSchreiber, ALetterheadThatInflatesBeyondAnyPageIsRefused) {
    Umbruchschreiber schreiber;
    ASSERT_TRUE(schreiber.OpenImportBuffer(AufblaehendesPdf(1024 * 1024)));
    EXPECT_NE(schreiber.ImportPage(1), 0);
    EXPECT_TRUE(schreiber.Fehler.isEmpty());

    const QByteArray bombe = AufblaehendesPdf(80 * 1024 * 1024);
    EXPECT_LT(bombe.size(), 1024 * 1024);
    ASSERT_TRUE(schreiber.OpenImportBuffer(bombe));
    EXPECT_EQ(schreiber.ImportPage(1), 0);
    ASSERT_EQ(schreiber.Fehler.size(), 1);
    EXPECT_TRUE(
        schreiber.Fehler.front().startsWith(QStringLiteral("1 Die Seite 1 der importierten "
                                                           "PDF-Datei ist zu umfangreich")))
        << schreiber.Fehler.front().toStdString();
}

// The refusal comes when the bound is reached, not after the whole content
// was inflated: a letterhead that inflates to a quarter of a gigabyte costs neither
// the seconds nor the memory of inflating it, also when its content is split
// into streams each below the bound.
TEST(PdfSchreiber, ALetterheadIsRefusedWithoutInflatingItWhole) {
    const struct {
        const char* Fall;
        qsizetype Groesse;
        int Stroeme;
    } faelle[] = {
        {"one stream", qsizetype(256) * 1024 * 1024, 1},
        {"three streams of 40 MB", qsizetype(120) * 1024 * 1024, 3},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Fall);
        Umbruchschreiber schreiber;
        ASSERT_TRUE(schreiber.OpenImportBuffer(AufblaehendesPdf(fall.Groesse, fall.Stroeme)));
        if (!SpitzeZuruecksetzen()) GTEST_SKIP() << "the peak memory cannot be set back here";
        const qint64 vorher = Speicherwert("VmRSS:");
        EXPECT_EQ(schreiber.ImportPage(1), 0);
        EXPECT_LT(Speicherwert("VmHWM:") - vorher, 32 * 1024 * 1024);
        ASSERT_EQ(schreiber.Fehler.size(), 1);
        EXPECT_TRUE(schreiber.Fehler.front().contains(QStringLiteral("zu umfangreich")))
            << schreiber.Fehler.front().toStdString();
    }
}

// A field of a megabyte without a blank (a customer name from elsewhere) is
// cut before layout and broken at the rectangle's width, in a moment instead
// of minutes.
TEST(PdfSchreiber, AMegabyteWordIsCutAndBrokenAtTheWidth) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("wort.pdf"));
    Umbruchschreiber schreiber;
    schreiber.CreateNewPDF(datei);
    schreiber.SetFont(QStringLiteral("DejaVuSans"), 10);
    schreiber.SetLeading(12);
    const QString wort(1024 * 1024, u'W');
    const double breite = schreiber.GetTextWidth(wort);
    // Cut to 64 K characters and the ellipsis.
    EXPECT_NEAR(
        breite,
        schreiber.GetTextWidth(wort.left(65535)) + schreiber.GetTextWidth(QStringLiteral("\u2026")),
        1);
    const double hoehe = schreiber.GetFTextHeightEx(400, 0, QStringLiteral("Kunde ") + wort);
    // One line for "Kunde", then lines filled with as many W as the width holds.
    const double jeZeile = std::floor(400 / schreiber.GetTextWidth(QStringLiteral("W")));
    EXPECT_NEAR(hoehe, 12 * (1 + std::ceil(65536 / jeZeile)), 12);

    schreiber.Append();
    schreiber.SetTextRect(50, 800, 400, 0);
    ASSERT_TRUE(schreiber.WriteFText(0, QStringLiteral("Kunde ") + wort));
    schreiber.WriteText(50, 40, wort);
    ASSERT_TRUE(schreiber.CloseFile());
    EXPECT_TRUE(schreiber.Fehler.isEmpty());
    EXPECT_TRUE(PdfGeprueft(datei));
}

TEST(PdfSchreiber, ImportedDataThatAreNoPdfAreReportedOnce) {
    for (const QByteArray& daten :
         {QByteArray("kein PDF"), QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog"),
          QByteArray()}) {
        Umbruchschreiber schreiber;
        EXPECT_FALSE(schreiber.OpenImportBuffer(daten));
        ASSERT_EQ(schreiber.Fehler.size(), 1) << daten.toStdString();
        EXPECT_TRUE(schreiber.Fehler.front().startsWith(QStringLiteral("1 ")));
    }
}

}  // namespace
}  // namespace merix

namespace merix {
namespace {

TEST(PdfSchreiber, TextInATemplateRunsOnAndAClippedPlacementEndsAtItsClip) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("vorlage.pdf"));
    Umbruchschreiber schreiber;
    schreiber.CreateNewPDF(datei);
    schreiber.Append();
    const qint64 vorlage = schreiber.BeginTemplate(595, 842);
    schreiber.SetFont(QStringLiteral("DejaVuSans"), 10);
    schreiber.SetLeading(12);
    schreiber.SetTextRect(50, 800, 300, 24);
    QStringList zeilen;
    for (int i = 1; i <= 30; ++i) zeilen << QStringLiteral("Zeile %1").arg(i);
    ASSERT_TRUE(schreiber.WriteFText(0, zeilen.join('\r')));
    schreiber.EndTemplate();
    EXPECT_EQ(schreiber.Umbrueche, 0);
    EXPECT_EQ(schreiber.GetPageCount(), 1);
    EXPECT_DOUBLE_EQ(schreiber.GetLastTextPosY(), 800 - 30 * 12);

    // Shifted 100 down, the 30 lines reach to 340; the clip keeps what lies above 600.
    schreiber.PlaceTemplateClipped(vorlage, 0, -100, 0, 0, QRectF(0, 600, 595, 242));
    schreiber.EndPage();
    const QRectF umfang = schreiber.Zeichenumfang(1);
    EXPECT_GE(umfang.top(), 600);
    EXPECT_LE(umfang.bottom(), 700);
    ASSERT_TRUE(schreiber.CloseFile());
    EXPECT_TRUE(PdfText(datei).contains(QStringLiteral("Zeile 1")));
    EXPECT_TRUE(schreiber.Zeichenumfang(2).isEmpty());
}

}  // namespace
}  // namespace merix
