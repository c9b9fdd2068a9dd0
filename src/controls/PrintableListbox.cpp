/*
 * Keeps the formatting of a list on screen and prints the same list into a PDF file. The context
 * menu packs each choice into a short text tag, and MenueAusfuehren takes that tag apart again and
 * calls the setters, which store the value and hand it on to the base list. Printing starts in
 * DruckBeginnen, which makes the job and its writer, runs through Selbstausgabe for the pages, and
 * ends in Abschliessen, which writes and opens the file. Ausdrucken does this in one go, while
 * InitTeileDruck, Teiledruck and FinishTeiledruck spread it over several calls that must come in
 * this order.
 */
#include "controls/PrintableListbox.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <cmath>

#include "controls/ExportDialog.h"
#include "database/Dateitypen.h"
#include "database/Dokumentablage.h"
#include "documents/Listenschreiber.h"
#include "documents/Variablenersetzung.h"
#include "platform/Dialogs.h"
#include "platform/Ersetzbareuhr.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Listenzeichner.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Zeichnung.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

// The chosen size is read back from the text of its menu entry, so each entry has to stay a plain
// number.
const int kSchriftgroessen[] = {6, 7, 8, 9, 10, 11, 12, 14, 18, 24};

// One clock shared by all lists, built on first use. Setting it through one call changes the
// timing of every later printing.
Ersetzbareuhr& Druckuhr() {
    static Ersetzbareuhr uhr;
    return uhr;
}

qint64 Jetzt() {
    return Druckuhr().Jetzt();
}

// Lets windows paint during a long printing without a turn of the event loop
// for every row: that turn costs more than the row. User input waits, so that
// nobody closes the list's window while it is being printed.
class Malpause {
  public:
    // Construction counts as the last painting, so the first turn of the event loop comes 50 ms
    // later at the earliest.
    Malpause() : mSeit(Jetzt()) {}
    void Gelegenheit() {
        // With the last painting at 1000, a call at 1049 returns at once and a call at 1050 lets
        // the windows paint.
        if (Jetzt() - mSeit < 50) return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The clock is read again after the events. If the time from before them were kept, a
        // painting that takes over 50 ms would make every following row run the event loop.
        mSeit = Jetzt();
    }

  private:
    qint64 mSeit;
};

// The submenu is appended while still empty, and callers fill it through the returned pointer. The
// order of calls is therefore the order in the menu.
Menueeintrag* Untermenue(Menueeintrag& eltern, const QString& text) {
    auto* menue = new Menueeintrag(QString(), text);
    eltern.Append(menue);
    return menue;
}

void Trennlinie(Menueeintrag& eltern) {
    eltern.Append(new Menueeintrag(QString(), QStringLiteral("-")));
}

}  // namespace

void PrintableListbox::DruckuhrSetzen(std::function<qint64()> uhr) {
    Druckuhr().Setzen(std::move(uhr));
}

// Constructor and destructor stand here because the header only declares Listenschreiber, and
// destroying the unique_ptr to it needs the complete type.
PrintableListbox::Druckauftrag::Druckauftrag() = default;
PrintableListbox::Druckauftrag::~Druckauftrag() = default;

PrintableListbox::PrintableListbox(QWidget* parent) : Listenfeld(parent) {}

PrintableListbox::~PrintableListbox() = default;

// Each change starts again from the saved base font, so nothing accumulates and going back to size
// 0 restores the original size. The three emphasis flags replace those of the base font: a list
// whose base font is bold loses that with its first change unless mBold is set.
void PrintableListbox::SchriftAnwenden() {
    // The font the list had before its first change stands for size 0.
    if (!mGrundschrift) mGrundschrift = font();
    QFont schrift = *mGrundschrift;
    if (mTextSize > 0) schrift.setPointSizeF(double(mTextSize));
    schrift.setBold(mBold);
    schrift.setItalic(mItalic);
    schrift.setUnderline(mUnderline);
    setFont(schrift);
}

void PrintableListbox::SetTextSize(float punkte) {
    // An unchanged value returns before SchriftAnwenden, so setting size 0 on a new list does not
    // yet capture a base font.
    if (punkte == mTextSize) return;
    mTextSize = punkte;
    SchriftAnwenden();
}

void PrintableListbox::SetBold(bool fett) {
    if (fett == mBold) return;
    mBold = fett;
    SchriftAnwenden();
}

void PrintableListbox::SetItalic(bool kursiv) {
    if (kursiv == mItalic) return;
    mItalic = kursiv;
    SchriftAnwenden();
}

void PrintableListbox::SetUnderline(bool unterstrichen) {
    if (unterstrichen == mUnderline) return;
    mUnderline = unterstrichen;
    SchriftAnwenden();
}

// The repaint is finished before the call returns, unlike in SetLeseLinien, which only schedules
// one.
void PrintableListbox::ToggleBold() {
    SetBold(!mBold);
    viewport()->repaint();
}

void PrintableListbox::ToggleItalic() {
    SetItalic(!mItalic);
    viewport()->repaint();
}

void PrintableListbox::ToggleUnderline() {
    SetUnderline(!mUnderline);
    viewport()->repaint();
}

// The list draws one kind of grid line; every style but "none" shows it.
void PrintableListbox::GitterAnwenden() {
    // The default 0 and kKeine 1 both mean no line, and 2 to 5 look alike on screen. Horizontal 3
    // with vertical 0 gives horizontal lines only. The exact style survives in the members, where
    // the menu finds it for its check marks.
    const bool waagrecht = mLinienWaagrecht > kKeine;
    const bool senkrecht = mLinienSenkrecht > kKeine;
    SetGridLines(waagrecht && senkrecht ? Gitter::Beide
                 : waagrecht            ? Gitter::Waagrecht
                 : senkrecht            ? Gitter::Senkrecht
                                        : Gitter::Keins);
}

void PrintableListbox::SetGridLinesHorizontal(int art) {
    mLinienWaagrecht = art;
    GitterAnwenden();
}

void PrintableListbox::SetGridLinesVertical(int art) {
    mLinienSenkrecht = art;
    GitterAnwenden();
}

// Columns that were never set may have no entry, so any index outside the vector, negative ones
// included, reads as kStandard.
int PrintableListbox::ColumnAlignment(int spalte) const {
    return spalte >= 0 && std::size_t(spalte) < mSpaltenausrichtungen.size()
               ? mSpaltenausrichtungen[std::size_t(spalte)]
               : kStandard;
}

void PrintableListbox::SetColumnAlignment(int spalte, Spaltenausrichtung ausrichtung) {
    if (spalte < 0) return;
    // The vector grows only as far as the highest column set. Setting column 3 first makes four
    // entries, with columns 0 to 2 at kStandard.
    if (mSpaltenausrichtungen.size() <= std::size_t(spalte))
        mSpaltenausrichtungen.resize(std::size_t(spalte) + 1, kStandard);
    mSpaltenausrichtungen[std::size_t(spalte)] = ausrichtung;
    // The screen knows three alignments, so kDezimal is shown right-aligned and kStandard
    // left-aligned, while the vector keeps the exact code for printing. The base call below is
    // qualified because the function of the same name in this class hides it.
    const Qt::Alignment bildschirm = ausrichtung == kZentriert ? Qt::AlignHCenter
                                     : ausrichtung == kRechtsbuendig || ausrichtung == kDezimal
                                         ? Qt::AlignRight
                                         : Qt::AlignLeft;
    Listenfeld::SetColumnAlignment(spalte, bildschirm);
}

void PrintableListbox::SetLeseLinien(bool an) {
    if (an == mLeseLinien) return;
    mLeseLinien = an;
    viewport()->update();
}

void PrintableListbox::Event_Open() {
    // The tint is read before the base's step, so the host's Open handler already finds it. The
    // pale blue is the default handed to the lookup.
    mLeselinienfarbe = Prefs::PrefGetColor(QStringLiteral("LeseLinienFarbe"),
                                           QColor(0xDD, 0xDD, 0xFF), true, true);
    Listenfeld::Event_Open();
}

bool PrintableListbox::Event_CellBackgroundPaint(Zeichnung& g, int zeile, int spalte) {
    // Rows 0, 2, 4 and so on are tinted. The fill comes before the base's step, so whatever the
    // host paints there lands on top of the tint.
    if (mLeseLinien && zeile % 2 == 0) {
        g.ForeColor = mLeselinienfarbe;
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return Listenfeld::Event_CellBackgroundPaint(g, zeile, spalte);
}

bool PrintableListbox::Event_ConstructContextualMenu(Menueeintrag& basis, int x, int y) {
    // The result is the base's own and is returned unchanged at the end; the entries below are
    // added whatever it says.
    const bool zeigen = Listenfeld::Event_ConstructContextualMenu(basis, x, y);

    // The action later receives only the chosen entry, so the place of the click travels in the
    // tag: a click at x = 140 gives "ARL140" for left-aligned.
    const QString stelle = QString::number(x);
    Menueeintrag* ausrichtung = Untermenue(basis, QStringLiteral("Ausrichtung"));
    ausrichtung->AddRow(QStringLiteral("Linksbündig"), QStringLiteral("ARL") + stelle);
    ausrichtung->AddRow(QStringLiteral("Zentriert"), QStringLiteral("ARZ") + stelle);
    ausrichtung->AddRow(QStringLiteral("Rechtsbündig"), QStringLiteral("ARR") + stelle);
    Trennlinie(basis);

    Menueeintrag* groesse = Untermenue(basis, QStringLiteral("Schriftgröße"));
    // All sizes share the tag "SG". A current size that is not in the list, such as 0, leaves
    // every entry unchecked.
    for (int punkte : kSchriftgroessen)
        groesse->AddRow(QString::number(punkte), QStringLiteral("SG"))
            ->SetChecked(double(mTextSize) == punkte);
    Menueeintrag* auszeichnung = Untermenue(basis, QStringLiteral("Auszeichnung"));
    auszeichnung->AddRow(QStringLiteral("Fett"), QStringLiteral("AZB"))->SetChecked(mBold);
    auszeichnung->AddRow(QStringLiteral("Kursiv"), QStringLiteral("AZI"))->SetChecked(mItalic);
    auszeichnung->AddRow(QStringLiteral("Unterstrichen"), QStringLiteral("AZU"))
        ->SetChecked(mUnderline);
    Trennlinie(basis);

    Menueeintrag* linien = Untermenue(basis, QStringLiteral("Linien"));
    // These names are indexed by style minus kKeine, so their order has to follow the enum from
    // kKeine to kDoppelt.
    const QString arten[] = {QStringLiteral("Keine"), QStringLiteral("Gepunktet"),
                             QStringLiteral("Fein"), QStringLiteral("Stark"),
                             QStringLiteral("Doppelt")};
    // The style number follows the command, so "HL3" means fine horizontal lines. The default 0
    // has no entry of its own and checks "Keine", since it shows no lines either.
    auto linienmenue = [&](const QString& text, const QString& kennung, int wert) {
        Menueeintrag* menue = Untermenue(*linien, text);
        for (int art = kKeine; art <= kDoppelt; ++art)
            menue->AddRow(arten[art - kKeine], kennung + QString::number(art))
                ->SetChecked(wert == art || (art == kKeine && wert == kLinienStandard));
    };
    linienmenue(QStringLiteral("Horizontal"), QStringLiteral("HL"), mLinienWaagrecht);
    linienmenue(QStringLiteral("Vertikal"), QStringLiteral("VL"), mLinienSenkrecht);
    linien->AddRow(QStringLiteral("Leselinien"), QStringLiteral("LL"))->SetChecked(mLeseLinien);
    return zeigen;
}

bool PrintableListbox::Event_ContextualMenuAction(Menueeintrag& gewaehlt) {
    // Entries added by the host pass through here too. Their tags must not begin with one of the
    // two-letter commands, or the list would carry out that command as well.
    MenueAusfuehren(gewaehlt.Tag().toString(), gewaehlt.Text());
    return Listenfeld::Event_ContextualMenuAction(gewaehlt);
}

void PrintableListbox::MenueAusfuehren(const QString& tag, const QString& text) {
    const QStringView befehl = QStringView(tag).left(2);
    // The number behind the command; a text without one reads as 0.
    auto zahl = [&](int ab) { return qint64(std::trunc(Val(tag.mid(ab)))); };
    // A tag of only two characters, such as "SG", gives a null character here, which matches none
    // of the letters tested below.
    const QChar art = tag.size() > 2 ? tag.at(2) : QChar();
    if (befehl == u"AZ") {
        if (art == u'B') ToggleBold();
        if (art == u'I') ToggleItalic();
        if (art == u'U') ToggleUnderline();
    } else if (befehl == u"SG") {
        SetTextSize(float(Val(text)));
        // The row height follows the font only when the size is chosen from the menu: 11 points
        // give 17.6, cut to 17. SetTextSize called by itself leaves the height alone.
        SetDefaultRowHeight(int(std::trunc(1.6 * double(mTextSize))));
    } else if (befehl == u"AR") {
        // The column under x, whichever row the click was on; a click beside
        // every column changes nothing.
        const int x = int(zahl(3));
        // The header expects a position in the viewport, so x is first converted from the list's
        // coordinates. The 30 only completes the point; its y is dropped afterwards. Beside every
        // column the header answers -1.
        const int spalte = header()->logicalIndexAt(viewport()->mapFrom(this, QPoint(x, 30)).x());
        if (spalte < 0) return;
        if (art == u'L') SetColumnAlignment(spalte, kLinksbuendig);
        if (art == u'Z') SetColumnAlignment(spalte, kZentriert);
        if (art == u'R') SetColumnAlignment(spalte, kRechtsbuendig);
    } else if (befehl == u"HL") {
        SetGridLinesHorizontal(int(zahl(2)));
    } else if (befehl == u"VL") {
        SetGridLinesVertical(int(zahl(2)));
    } else if (befehl == u"LL") {
        // Every row shows the new tint with one repaint of the list; selecting
        // each row in turn would load every row of a list that shows its rows
        // on demand.
        SetLeseLinien(!mLeseLinien);
        viewport()->repaint();
        SetListIndex(-1);
    }
}

// Works on its arguments alone, so it can be called without a list. A list 500 wide on a writing
// area of 750 has ratio 1.5: columns of 101, 200 and 51 become 151, 300 and 76 after cutting, and
// start at 0, 151 and 451. Each start is the sum of the cut widths before it, so the columns
// adjoin without gaps.
PrintableListbox::Spaltenmasse PrintableListbox::Druckspalten(
    double satzbreite, int listenbreite, const std::vector<int>& bildschirmbreiten,
    const std::vector<int>& ausrichtungen) {
    Spaltenmasse masse;
    const std::size_t spalten = bildschirmbreiten.size();
    // A list without width gets ratio 0 instead of a division by zero, and all its printed columns
    // are then 0 wide.
    masse.Ratio = listenbreite > 0 ? satzbreite / listenbreite : 0;
    masse.Breite.resize(spalten);
    masse.Start.resize(spalten);
    masse.Ausrichtung.resize(spalten);
    for (std::size_t k = 0; k < spalten; ++k) {
        masse.Breite[k] = qint64(std::trunc(bildschirmbreiten[k] * masse.Ratio));
        // The alignments may be fewer than the columns; a missing one counts as kStandard. The
        // writer's codes are 0 for left, 1 for centred and 2 for right.
        const int code = k < ausrichtungen.size() ? ausrichtungen[k] : kStandard;
        masse.Ausrichtung[k] = code == kZentriert                           ? 1
                               : code == kRechtsbuendig || code == kDezimal ? 2
                                                                            : 0;
        if (k > 0) masse.Start[k] = masse.Start[k - 1] + masse.Breite[k - 1];
    }
    return masse;
}

void PrintableListbox::Selbstausgabe(Listenschreiber& w) {
    // The title goes in before the first page is opened, because the variables feed the header and
    // footer texts. In a file of several lists, each one replaces the title of the list before it.
    w.BasicDictionary().SetValue(QStringLiteral("dhl"), mMainTitle);
    ZeilenquelleGewachsen(true);
    const int zeilen = ListCount();
    const int c = ColumnCount();
    // The last column goes through Spaltenendsatz, which takes no width, and all earlier ones
    // through Spaltensatz. Without columns n is -1, which the checks for c > 0 keep from being
    // used.
    const int n = c - 1;

    std::vector<int> breiten;
    std::vector<int> ausrichtungen;
    for (int k = 0; k < c; ++k) {
        breiten.push_back(ColumnWidth(k));
        ausrichtungen.push_back(ColumnAlignment(k));
    }
    const Spaltenmasse masse = Druckspalten(w.Satzbreite(), width(), breiten, ausrichtungen);
    mRatio = masse.Ratio;
    mSpaltenbreite = masse.Breite;
    mSpaltenstart = masse.Start;
    mAusrichtungen = masse.Ausrichtung;

    // A column that reaches past the writing area (a list wider than its box)
    // is cut at its edge, and one that starts beyond it stays empty.
    const double satzbreite = w.Satzbreite();
    // In an area 750 wide, a column starting at 700 with a width of 100 keeps 50. One starting at
    // 800 gets -50.
    auto spalte = [&](int k) {
        return std::min(double(mSpaltenbreite[std::size_t(k)]),
                        satzbreite - double(mSpaltenstart[std::size_t(k)]));
    };
    // Texts stand off their column's edges by the margin a cell keeps on
    // the screen: a right-aligned column (the postcode) would otherwise run
    // into the text of the next one ("79111Freiburg").
    const double rand = Listenzeichner::Textrand(this) * mRatio;
    // The margin is taken off on both sides and added once to the start: with a margin of 3, a
    // column at 151 that is 300 wide prints from 154 with a width of 294.
    auto breite = [&](int k) { return spalte(k) - 2 * rand; };
    auto start = [&](int k) { return double(mSpaltenstart[std::size_t(k)]) + rand; };
    auto ausrichtung = [&](int k) { return int(mAusrichtungen[std::size_t(k)]); };

    // The writer is switched to labels and back to contents around the headings, so the rows after
    // them print as contents. On the following pages, centring overrides the alignment of every
    // column.
    auto beschriftung = [&](bool zentriert) {
        w.InitFeldbeschriftung();
        if (c > 0) {
            for (int k = 0; k < n; ++k)
                w.Spaltensatz(Heading(k), start(k), breite(k), zentriert ? 1 : ausrichtung(k),
                              true);
            w.Spaltenendsatz(Heading(n), start(n), zentriert ? 1 : ausrichtung(n), true);
        }
        w.InitFeldInhalt();
    };

    Malpause pause;
    // Opening the page before the loop gives even an empty list one page with its headings. Each
    // Append is matched by one EndPage, the last of them after the loop.
    w.Append();
    beschriftung(false);
    for (int r = 0; r < zeilen; ++r) {
        // Positions count upwards from the bottom of the page. With a leading of 12 and a bottom
        // margin of 50, a row at 60 would reach 48 and starts a new page, while one at 62 reaches
        // exactly 50 and still fits.
        if (w.AktY() - w.GetLeading() < w.RandUnten()) {
            w.EndPage();
            w.Append();
            beschriftung(true);
        }
        // Windows paint between rows, and a list refreshed meanwhile may have
        // fewer rows than it had at the start: those print empty.
        const bool vorhanden = r < ListCount();
        // One check serves the whole row, because this loop lets events run only after the row's
        // last cell.
        auto zelle = [&](int k) { return vorhanden ? Drucktext(r, k) : QString(); };
        if (c > 0) {
            for (int k = 0; k < n; ++k)
                w.Spaltensatz(zelle(k), start(k), breite(k), ausrichtung(k), false);
            w.Spaltenendsatz(zelle(n), start(n), ausrichtung(n), false);
        }
        pause.Gelegenheit();
    }
    w.EndPage();
}

QString PrintableListbox::Kaestchenzeichen(bool angehakt) {
    return angehakt ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
}

QString PrintableListbox::Hakenzeichen(bool wahr) {
    return wahr ? QStringLiteral("\u2713") : QStringLiteral("\u2717");
}

// The hook comes first and can override even a check-box column. If it returns false, the text
// goes on as the hook left it, since it is passed by reference. A checked box without text prints
// its mark alone, otherwise the mark, a space and the text.
QString PrintableListbox::Drucktext(int zeile, int spalte) const {
    QString text = Cell(zeile, spalte);
    if (Druckzelle && Druckzelle(zeile, spalte, text)) return text;
    if (Modell()->Art(spalte) != Spaltenart::Kontrollkaestchen) return text;
    const QString kaestchen = Kaestchenzeichen(CellCheck(zeile, spalte));
    return text.isEmpty() ? kaestchen : kaestchen + u' ' + text;
}

std::unique_ptr<PrintableListbox::Druckauftrag> PrintableListbox::DruckBeginnen(
    const QString& title) {
    // The title is taken over before the user is asked for a file, so it stays changed even after
    // a cancel.
    mMainTitle = title;
    // The job lives on the heap, so the variables handed to the writer keep their address while
    // the job passes from one function to the next.
    auto druck = std::make_unique<Druckauftrag>();
    druck->Werte = Merixmodul::AllgemeineVariablenSetzen();
    druck->Datei = Dialogs::Current().SaveFile({Dateitypen::DateitypPDF()}, DialogCaptions(), title,
                                               QString());
    if (druck->Datei.isEmpty()) return nullptr;
    // Nothing is deleted here: the writer replaces the file only once the
    // new one is complete, and a file that cannot be written stays as it was.
    druck->Schreiber = std::make_unique<Listenschreiber>(druck->Werte, true);
    druck->Schreiber->CreateNewPDF(druck->Datei);
    return druck;
}

void PrintableListbox::Abschliessen(Druckauftrag& druck, const QString& oeffnen) {
    // The file is closed in any case; only the opening depends on its success and on a path being
    // given.
    if (druck.Schreiber->CloseFile() && !oeffnen.isEmpty())
        Merixmodul::DokumentdateiOeffnen(oeffnen);
}

void PrintableListbox::Ausdrucken(const QString& title) {
    std::unique_ptr<Druckauftrag> druck = DruckBeginnen(title);
    if (!druck) return;
    Selbstausgabe(*druck->Schreiber);
    Abschliessen(*druck, druck->Datei);
}

std::unique_ptr<PrintableListbox::Druckauftrag> PrintableListbox::InitTeileDruck(
    const QString& title) {
    std::unique_ptr<Druckauftrag> druck = DruckBeginnen(title);
    // A cancel clears the path, so none is left over from an earlier printing. The path stays with
    // this list, and for that reason the same list has to finish the job.
    mZieldatei = druck ? druck->Datei : QString();
    return druck;
}

void PrintableListbox::Teiledruck(Druckauftrag* druck, const QString& title) {
    // A null job is accepted, so a caller can pass on the result of a cancelled InitTeileDruck
    // without checking it.
    if (!druck || !druck->Schreiber) return;
    if (!title.isEmpty()) mMainTitle = title;
    Selbstausgabe(*druck->Schreiber);
}

// Takes over the job, which is destroyed on return together with its writer, whether or not the
// file could be written. On a list that holds no path the file would be written but not opened.
void PrintableListbox::FinishTeiledruck(std::unique_ptr<Druckauftrag> druck) {
    if (!druck || !druck->Schreiber) return;
    Abschliessen(*druck, mZieldatei);
}

void PrintableListbox::ExportierenAlsTabText() {
    auto* dialog = new ExportDialog(this);
    dialog->ShowModal();
}

}  // namespace merix
