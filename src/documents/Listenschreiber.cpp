/*
 * Lays out pages from the top down, with y falling as the page fills, and derives its whole frame
 * once from the settings in the constructor. mAktY is the top of the current row and mMaxY the
 * lowest line its columns have reached; Spaltensatz lowers mMaxY, and Spaltenendsatz turns it into
 * the next mAktY. Append records the heading of each page, and CloseFile goes back over the
 * finished pages to add headers, footers and rules. Text that overflows the rectangle comes back
 * through Event_PageBreak, which opens the next page in the same way as a caller would.
 */
#include "documents/Listenschreiber.h"

#include <QColor>
#include <algorithm>

#include "database/Grunddaten.h"
#include "documents/Masseinheiten.h"
#include "documents/Variablenersetzung.h"
#include "platform/Dialogs.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

// In points: 15 * 72 / 25.4 is about 42.52.
const double kRand = Merixmodul::MillimeterZuPunkt(15);

QString Text(const char* schluessel, const char* vorgabe) {
    return Prefs::PrefGetString(QString::fromLatin1(schluessel), QString::fromUtf8(vorgabe), true,
                                false);
}

qint64 Ganzzahl(const char* schluessel, qint64 vorgabe) {
    return Prefs::PrefGetInteger(QString::fromLatin1(schluessel), vorgabe, true, false);
}

bool Schalter(const char* schluessel, bool vorgabe) {
    return Prefs::PrefGetBoolean(QString::fromLatin1(schluessel), vorgabe, true, false);
}

}  // namespace

Listenschreiber::Listenschreiber(Dictionary<QVariant>& werte, bool quer) : mWerte(&werte) {
    const QString schriften = Merixmodul::Schriftenordner();
    if (!schriften.isEmpty()) AddFontSearchPath(schriften, true);

    // Both sizes are read before either is set, or the second would take the value just changed.
    // The swap must also precede the frame below, which is computed from the page size.
    if (quer) {
        const double breite = GetPageWidth();
        const double hoehe = GetPageHeight();
        SetPageWidth(hoehe);
        SetPageHeight(breite);
    }

    mUeberschriftart = Text("ReportUeberschriftart", "Times");
    mUeberschriftgrad = Ganzzahl("Ueberschriftgrad", 14);
    mUeberschriftbalken = Schalter("UeberschriftenAufBalken", true);
    mUeberschriftnegativ = Schalter("UeberschriftenNegativDarstellen", true);
    const QRgb balken = Prefs::PrefGetColor(QStringLiteral("Ueberschriftenbalkenfarbe"),
                                            QColor(0x66, 0x66, 0x66), true, false)
                            .rgb();
    mUeberschriftbalkenfarbe = RGB(qRed(balken), qGreen(balken), qBlue(balken));
    mFeldbeschriftart = Text("Feldbezeichnerschriftart", "Times");
    mFeldbeschriftgrad = Ganzzahl("Feldbezeichnerschriftgrad", 9);
    mInhalteschriftart = Text("Feldinhalteschriftart", "Times");
    mInhalteschriftgrad = Ganzzahl("Felderschriftgrad", 9);
    // The order matters: 0 to 2 are the header and 3 to 5 the footer, each left, centre, right.
    // The tests below and the placement in KUFanbringen go by these indexes.
    const char* kopfFuss[] = {"kufheadlinks",   "kufheadmitte",   "kufheadrechts",
                              "kufbottomlinks", "kufbottommitte", "kufbottomrechts"};
    for (std::size_t i = 0; i < mKopfFuss.size(); ++i) mKopfFuss[i] = Text(kopfFuss[i], "");
    mKopfFussSchriftgrad = double(Ganzzahl("KFSchriftgrad", 9));
    mKFTrennlinienstaerke =
        Prefs::PrefGetDouble(QStringLiteral("kufLinienstaerke"), 0, true, false);
    // Read like the settings window reads it; nothing printed depends on it.
    (void)Schalter("ListenformatierungenBeibehalten", false);

    mHatKopf = !(mKopfFuss[0] + mKopfFuss[1] + mKopfFuss[2]).isEmpty();
    mHatFuss = !(mKopfFuss[3] + mKopfFuss[4] + mKopfFuss[5]).isEmpty();
    mHatLinie = mKFTrennlinienstaerke > 0;

    // A header or footer takes three lines of its size from the writing
    // area, whether or not a rule is drawn.
    const double h = GetPageHeight();
    // With a size of 9 a header lowers the top of the writing area by 27 points, and its rule lies
    // 13.5 points below mKopfPosition. The footer mirrors this upwards from the lower margin.
    const double s = mKopfFussSchriftgrad;
    mRandLinks = kRand;
    mSatzbreite = GetPageWidth() - 2 * kRand;
    mRandOben = h - kRand;
    mRandUnten = kRand;
    if (mHatKopf) {
        mKopfPosition = h - kRand;
        if (mHatLinie) mKopfLinienPosition = h - kRand - 1.5 * s;
        mRandOben -= 3 * s;
    }
    if (mHatFuss) {
        mFussPosition = kRand;
        if (mHatLinie) mFussLinienposition = kRand + 1.5 * s;
        mRandUnten += 3 * s;
    }

    mStandardfontbezeichnung = Text("PDFStandardschriftart", "Times");
}

void Listenschreiber::Append() {
    // The base class opens the page first, as AktY then sets a text rectangle on it. The heading
    // is stored by position: element 0 is there from the start, so the first call fills element 1.
    // Exactly one entry per page keeps the headings in step with the page numbers.
    PdfSchreiber::Append();
    AktY(mRandOben);
    mUeberschriften.push_back(mWerte->Lookup(QStringLiteral("dhl")).toString());
}

bool Listenschreiber::CloseFile() {
    // The pages are edited once more here, so this has to run before the base class closes the
    // file.
    AlleKopfUndFusszeilenAnbringen();
    return PdfSchreiber::CloseFile();
}

void Listenschreiber::AktY(double y) {
    if (y == mAktY) return;
    mAktY = y;
    Textrechteck();
    // A new row starts with no column written, so its lowest line is its own top.
    mMaxY = y;
}

void Listenschreiber::Textrechteck() {
    SetTextRect(mRandLinks, mAktY, mSatzbreite, mAktY - mRandUnten);
}

bool Listenschreiber::WriteFTextNorm(int ausrichtung, const QString& text) {
    const bool ergebnis = WriteFText(ausrichtung, text);
    // If the text ran over a page break, Append has already moved mAktY to the top of the new
    // page; the last line's position then counts from there.
    AktY(GetLastTextPosY());
    return ergebnis;
}

void Listenschreiber::InitFeldbeschriftung() {
    SetFont(mFeldbeschriftart, double(mFeldbeschriftgrad));
    // A size of 9 gives a line distance of 10.8 points.
    SetLeading(1.2 * double(mFeldbeschriftgrad));
}

void Listenschreiber::InitFeldInhalt() {
    SetFont(mInhalteschriftart, double(mInhalteschriftgrad));
    SetLeading(1.2 * double(mInhalteschriftgrad));
}

// A column without width gives back mMaxY, which changes nothing in the minimum its callers take.
// The height 0 leaves the rectangle open below, so the column does not stop at mRandUnten; whether
// a row fits is to be settled beforehand with TextWillFitOnPage.
double Listenschreiber::Spalte(const QString& text, double spaltenanfang, double spaltenbreite,
                               int ausrichtung, bool kuerzen) {
    // Nothing fits into a column without width, not even the ellipsis.
    if (spaltenbreite <= 0) return mMaxY;
    SetTextRect(mRandLinks + spaltenanfang, mAktY, spaltenbreite, 0);
    if (kuerzen)
        WriteFTextShortened(ausrichtung, text);
    else
        WriteFText(ausrichtung, text);
    return GetLastTextPosY();
}

void Listenschreiber::Spaltensatz(const QString& text, double spaltenanfang, double spaltenbreite,
                                  int ausrichtung, bool kuerzen) {
    SaveGraphicState();
    // The smaller y is the lower one: columns ending at 700, 676 and 688 leave 676. mAktY stays,
    // so the next column starts at the same height.
    mMaxY = std::min(mMaxY, Spalte(text, spaltenanfang, spaltenbreite, ausrichtung, kuerzen));
    RestoreGraphicState();
}

void Listenschreiber::Spaltenendsatz(const QString& text, double spaltenanfang, int ausrichtung,
                                     bool kuerzen) {
    SaveGraphicState();
    const double letzteZeile =
        Spalte(text, spaltenanfang, mSatzbreite - spaltenanfang, ausrichtung, kuerzen);
    // Ends the row. AktY also resets mMaxY and restores the full-width rectangle that the columns
    // had narrowed.
    AktY(std::min(letzteZeile, mMaxY));
    RestoreGraphicState();
}

// With a size of 14 the bar covers the 21 points below y, the text line stands at y - 14 and
// writing goes on at y - 28, which leaves 7 points of air under the bar. Font and colours are put
// back, so the caller's text settings survive the heading.
void Listenschreiber::PrintZwischenhead(const QString& text) {
    const double g = double(mUeberschriftgrad);
    const double y = mAktY;
    SaveGraphicState();
    SetFont(mUeberschriftart, g);
    if (mUeberschriftbalken) {
        SetFillColor(mUeberschriftbalkenfarbe);
        Rectangle(mRandLinks, y - 1.5 * g, mSatzbreite, 1.5 * g, kFuellen);
        SetFillColor(mUeberschriftnegativ ? RGB(255, 255, 255) : RGB(0, 0, 0));
        WriteText(mRandLinks + 10, y - g, text);
    } else {
        SetFillColor(RGB(0, 0, 0));
        WriteText(mRandLinks, y - g, text);
    }
    RestoreGraphicState();
    AktY(y - 2 * g);
    Textrechteck();
}

// Must equal the distance PrintZwischenhead moves down; change both together, or checks for room
// made with this value will be off.
double Listenschreiber::Zwischenheadheight() const {
    return 2 * double(mUeberschriftgrad);
}

bool Listenschreiber::TextWillFitOnPage(const QString& text, int ausrichtung, double zusatzhoehe,
                                        double breite) {
    const double hoehe = GetFTextHeightEx(breite == 0 ? mSatzbreite : breite, ausrichtung, text);
    // At mAktY 100 with a text of 30 and 20 extra, 50 is left; against a lower edge of 42.52 this
    // still fits.
    return mAktY - hoehe - zusatzhoehe >= mRandUnten;
}

void Listenschreiber::AlleKopfUndFusszeilenAnbringen() {
    const int seiten = GetPageCount();
    // Without any header or footer text the pages stay as they are, even when a rule width is set.
    if (seiten <= 0 || !(mHatKopf || mHatFuss)) return;
    mWerte->SetValue(QStringLiteral("dpc"), QString::number(seiten));
    // Nothing yields here: a window's event could reach this writer half-way.
    for (int seite = 1; seite <= seiten; ++seite) KUFanbringen(seite);
}

void Listenschreiber::KUFanbringen(int seite) {
    const double s = mKopfFussSchriftgrad;
    mWerte->SetValue(QStringLiteral("dpn"), QString::number(seite));
    // Replaces the caller's "dhl" with the heading this page was opened under; a page without a
    // recorded heading gets an empty one.
    mWerte->SetValue(QStringLiteral("dhl"), std::size_t(seite) < mUeberschriften.size()
                                                ? mUeberschriften[std::size_t(seite)]
                                                : QString());
    if (!EditPage(seite)) return;
    SetFont(mStandardfontbezeichnung, s);
    for (std::size_t i = 0; i < mKopfFuss.size(); ++i) {
        if (mKopfFuss[i].isEmpty()) continue;
        const QString text = Merixmodul::VariablenEinsetzen(mKopfFuss[i], mWerte);
        // Header texts stand on mKopfPosition, footer texts one font size below mFussPosition, so
        // both reach into the margin and not into the writing area.
        const double y = i < 3 ? mKopfPosition : mFussPosition - s;
        double x = mRandLinks;
        // In a width of 500 a text of 100 moves right by 200 when centred and by 400 when flush
        // right. The width is measured after the placeholders are filled and with the font set
        // above.
        if (i % 3 == 1) x += (mSatzbreite - GetTextWidth(text)) / 2;
        if (i % 3 == 2) x += mSatzbreite - GetTextWidth(text);
        WriteText(x, y, text);
    }
    if (mHatLinie) {
        SetLineWidth(mKFTrennlinienstaerke);
        auto linie = [this](double y) {
            MoveTo(mRandLinks, y);
            LineTo(mRandLinks + mSatzbreite, y);
            ClosePath();
        };
        if (mHatKopf) linie(mKopfLinienPosition);
        if (mHatFuss) linie(mFussLinienposition);
    }
    EndPage();
}

int Listenschreiber::Event_PageBreak(double, double, bool) {
    // Runs in the middle of a WriteFText call. Append is the override of this class, so the new
    // page gets its heading entry and a fresh rectangle at mRandOben.
    EndPage();
    Append();
    return 0;
}

int Listenschreiber::Event_Error(qint64, const QString& meldung, qint64) {
    Dialogs::Current().MsgBox(meldung);
    return 0;
}

}  // namespace merix
