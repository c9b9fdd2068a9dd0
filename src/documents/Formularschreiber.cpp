/*
 * Sets up the page geometry and letterheads of a printed document, opens its pages and fills in
 * page numbers at the end. The constructor reads the measures in points and imports the letterhead
 * pages as templates, which are then placed page by page. The geometry methods choose between
 * first and following page by the page count, and y grows upwards from the bottom of the sheet.
 * Page breaks raised by the library go through Seitenwechsel. Deferred blocks are kept with their
 * page number until Nachsetzen reopens those pages, so it belongs after the last page is laid out.
 */
#include "documents/Formularschreiber.h"

#include <QByteArray>

#include "database/Grunddaten.h"
#include "documents/Masseinheiten.h"
#include "platform/Dialogs.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

double Listenbereich(const char* einstellung, double vorgabe) {
    return Prefs::PrefGetDouble(QString::fromLatin1(einstellung), vorgabe, true, false);
}

}  // namespace

Formularschreiber::Formular::~Formular() = default;
Formularschreiber::Block::~Block() = default;

Formularschreiber::Formularschreiber() {
    const QString schriften = Merixmodul::Schriftenordner();
    if (!schriften.isEmpty()) AddFontSearchPath(schriften, true);

    // The settings window edits these in millimetres and stores points.
    mKopfkanteErsteSeite = Listenbereich("ListenbereichObererRand1", 311.81102362205);
    // The defaults are whole millimetres in points: 56.69 is 20 mm, 510.24 is 180 mm and 737.01 is
    // 260 mm.
    mKopfkanteFolgeseite = Listenbereich("ListenbereichObererRand2", 56.69291338583);
    LinkeKante = Listenbereich("ListenbereichLinkerRand", 56.69291338583);
    Satzbreite = Listenbereich("ListenbereichSatzbreite", 510.23622047244);
    mSatzhoeheErsteSeite = Listenbereich("ListenbereichSatzhoehe1", 481.88976377953);
    mSatzhoeheFolgeseite = Listenbereich("ListenbereichSatzhoehe2", 737.00787401575);

    // The bottoms are measured from an A4 sheet whatever page is in use; the
    // tops from the current page.
    const double blatt = Merixmodul::MillimeterZuPunkt(297);
    // With the defaults both bottoms come out alike: 297 - 110 - 170 and 297 - 20 - 260 each leave
    // 17 mm, about 48.19 points.
    mUnterkanteErsteSeite = blatt - mKopfkanteErsteSeite - mSatzhoeheErsteSeite;
    mUnterkanteFolgeSeite = blatt - mKopfkanteFolgeseite - mSatzhoeheFolgeseite;

    mKopfbogenpointer[0] = KopfbogenLaden(QStringLiteral("Kopfbogenpdf0"));
    mKopfbogenpointer[1] = KopfbogenLaden(QStringLiteral("Kopfbogenpdf1"));
}

qint64 Formularschreiber::KopfbogenLaden(const QString& einstellung) {
    QByteArray text = Prefs::PrefGetString(einstellung, {}, true, false).toLatin1();
    // The strict decoding below rejects characters outside the Base64 alphabet, so line breaks and
    // blanks in the stored text have to go first.
    text.replace('\r', "").replace('\n', "").replace(' ', "").replace('\t', "");
    if (text.isEmpty()) return 0;
    const auto pdf = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!pdf) {
        // This runs during construction, so the call reaches this class's Event_Error even when a
        // derived class overrides it.
        Event_Error(kImportFehlerhaft,
                    QStringLiteral("Der Kopfbogen in %1 ist nicht lesbar.").arg(einstellung),
                    kFehler);
        return 0;
    }
    if (!OpenImportBuffer(*pdf)) return 0;
    // Only the first page is taken. Its template number is used long after the import file is
    // closed, and 0 stands for no letterhead.
    const qint64 vorlage = ImportPage(1);
    CloseImportFile();
    return vorlage;
}

bool Formularschreiber::ErsteSeite() const {
    // Goes by the number of pages in the document, not by the page being edited. Before the first
    // Append the count is not 1, so the measures of a following page apply.
    return GetPageCount() == 1;
}

double Formularschreiber::TopBorder() const {
    return Kopfkante(ErsteSeite(), 0);
}

double Formularschreiber::Getbottom() const {
    return ErsteSeite() ? mUnterkanteErsteSeite : mUnterkanteFolgeSeite;
}

double Formularschreiber::Resthoehe(double y) const {
    return y - Getbottom();
}

double Formularschreiber::Kopfkante(bool ersteSeite, double y) const {
    if (y > 0) return y;
    return GetPageHeight() - (ersteSeite ? mKopfkanteErsteSeite : mKopfkanteFolgeseite);
}

double Formularschreiber::Satzhoehe(bool ersteSeite, double y) const {
    const double hoehe = ersteSeite ? mSatzhoeheErsteSeite : mSatzhoeheFolgeseite;
    if (y <= 0) return hoehe;
    // Takes off what lies above y. On a following A4 page, 841.89 high, the default top is 785.20;
    // a y of 500 gives 737.01 - 285.20 = 451.81, which again ends at the bottom edge of 48.19.
    return hoehe - (Kopfkante(ersteSeite, 0) - y);
}

void Formularschreiber::SetStandardTextRect(double y) {
    const bool erste = ErsteSeite();
    SetTextRect(LinkeKante, Kopfkante(erste, y), Satzbreite, Satzhoehe(erste, y));
}

void Formularschreiber::UseKopfbogen(qint64 index) {
    if (index == -1) index = ErsteSeite() ? 0 : 1;
    const qint64 vorlage = mKopfbogenpointer[index == 0 ? 0 : 1];
    // Its message was shown when the letterhead was read; once is enough.
    if (vorlage == 0) return;
    PlaceTemplate(vorlage, 0, 0, 0, 0);
}

void Formularschreiber::AddToNachsatz(std::shared_ptr<Block> block) {
    // Both vectors grow together, since Nachsetzen pairs block and page by index.
    mNachsatz.push_back(std::move(block));
    // While a page is laid out it is the last one.
    mNachsatzSeite.push_back(GetPageCount());
}

void Formularschreiber::Nachsetzen(Werte& werte) {
    if (mNachsatz.empty()) return;
    werte.SetValue(QStringLiteral("dpc"), QString::number(GetPageCount()));
    // Nothing yields here: a window's event could reach this writer half-way.
    for (std::size_t i = 0; i < mNachsatz.size(); ++i) {
        werte.SetValue(QStringLiteral("dpn"), QString::number(mNachsatzSeite[i]));
        // A page that cannot be opened is skipped without EndPage, as there is nothing to close.
        if (!EditPage(mNachsatzSeite[i])) continue;
        if (mNachsatz[i]) mNachsatz[i]->Satz(*this, werte);
        EndPage();
    }
}

quint32 Formularschreiber::PDFFarbe(const QColor& farbe) {
    const QRgb wert = farbe.rgb();
    return RGB(qRed(wert), qGreen(wert), qBlue(wert));
}

void Formularschreiber::Seitenwechsel() {
    // The new page must exist before the letterhead is chosen, because ErsteSeite looks at the
    // count. The letterhead goes down before the sheet blocks so that these are drawn over it.
    EndPage();
    Append();
    if (MitKopfbogen) UseKopfbogen(-1);
    if (!Eigenformular) return;
    // Keeps colours, line widths and the like set by the sheet blocks from reaching the content
    // that follows.
    SaveGraphicState();
    Eigenformular->Grundsatz(*this, ErsteSeite(), Eigenformular->Dictmerker());
    RestoreGraphicState();
}

int Formularschreiber::Event_PageBreak(double, double, bool) {
    Seitenwechsel();
    // Only a break raised by the library resets the text area; direct callers of Seitenwechsel set
    // their own.
    SetStandardTextRect(0);
    return 0;
}

int Formularschreiber::Event_Error(qint64 code, const QString& meldung, qint64 art) {
    Dialogs::Current().MsgBox(QStringLiteral("%1: %2(%3)").arg(code).arg(meldung).arg(art));
    return 0;
}

}  // namespace merix
