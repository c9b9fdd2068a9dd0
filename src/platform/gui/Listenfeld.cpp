#include "platform/gui/Listenfeld.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QtMath>
#include <algorithm>
#include <utility>

#include "platform/Ersetzbareuhr.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Listenzeichner.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Ziehen.h"

namespace merix {

namespace {

// Enough rows kept in the list to find the widths a column's values take.
constexpr int kMesszeilen = 100;

Ersetzbareuhr& Tastenuhr() {
    static Ersetzbareuhr uhr;
    return uhr;
}

QList<int> Breitenverteilung(const QString& breiten, int verfuegbar,
                             const QList<Listenfeld::Spaltenbedarf>& bedarf, int kleinste);

}  // namespace

Listenfeld::Listenfeld(QWidget* parent)
    : QTreeView(parent),
      Steuerelement(this),
      mModell(new Listenmodell(this)),
      mZeichner(new Listenzeichner(*this)) {
    setModel(mModell);
    setItemDelegate(mZeichner);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    EingabeVon(viewport());
    connect(header(), &QHeaderView::sectionPressed, this,
            [this](int spalte) { Event_HeaderPressed(spalte); });
    // The sort mark takes room beside its heading's text, unless the user
    // has dragged the widths: those stand.
    connect(header(), &QHeaderView::sortIndicatorChanged, this, [this] {
        if (!BreitenGezogen()) KopfbreitenSichern();
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Listenfeld::AuswahlGeprueft);
    connect(mModell, &Listenmodell::HakenGesetzt, this,
            [this](int zeile, int spalte) { Event_CellAction(zeile, spalte); });
    // The selected row moves with rows added or taken above it and stays the
    // same row; only its removal is a change.
    connect(mModell, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int von, int bis) {
                if (mIndex >= von) mIndex += bis - von + 1;
            });
    connect(mModell, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int von, int bis) {
                if (mIndex > bis)
                    mIndex -= bis - von + 1;
                else if (mIndex >= von)
                    AuswahlGeprueft();
            });
    connect(mModell, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int von, int, const QModelIndex&, int luecke) {
                if (mIndex == von)
                    mIndex = luecke > von ? luecke - 1 : luecke;
                else if (von < mIndex && luecke > mIndex)
                    --mIndex;
                else if (von > mIndex && luecke <= mIndex)
                    ++mIndex;
            });
    connect(mModell, &QAbstractItemModel::modelReset, this, &Listenfeld::AuswahlGeprueft);
    // What the first rows hold decides how wide number columns must be.
    connect(mModell, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int von, int) { BreitenVormerken(von); });
    connect(mModell, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int von, int) { BreitenVormerken(von); });
    connect(mModell, &QAbstractItemModel::modelReset, this, [this] { BreitenVormerken(); });
    connect(mModell, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& von) { BreitenVormerken(von.row()); });
}

Listenfeld::~Listenfeld() = default;

void Listenfeld::AuswahlGeprueft() {
    const QModelIndexList zeilen = selectionModel()->selectedRows();
    const int index = zeilen.isEmpty() ? -1 : zeilen.first().row();
    if (index == mIndex) return;
    mIndex = index;
    Event_Change();
}

int Listenfeld::ColumnCount() const {
    return mModell->columnCount();
}

void Listenfeld::SetColumnCount(int anzahl) {
    mModell->SetSpaltenzahl(anzahl);
    BreitenAnwenden();
}

void Listenfeld::SetColumnWidths(const QString& breiten) {
    mBreiten = breiten;
    BreitenAnwenden();
}

void Listenfeld::SetHeading(int spalte, const QString& text) {
    mModell->SetUeberschrift(spalte, text);
    KopfbreitenSichern();
}

void Listenfeld::SetHeadings(const QStringList& texte) {
    mModell->SetUeberschriften(texte);
    KopfbreitenSichern();
}

void Listenfeld::KopfbreitenSichern() {
    // Only a heading its column cannot show lays the columns out anew: a
    // heading or font that changes later (a sort mark, bold rows) must not
    // undo widths the user dragged.
    for (int i = 0; i < ColumnCount(); ++i)
        if (columnWidth(i) < Kopfbreite(i)) return BreitenAnwenden();
}

void Listenfeld::SetHasHeading(bool zeigen) {
    setHeaderHidden(!zeigen);
    BreitenAnwenden();
}

QList<int> Listenfeld::Spaltenbreiten(const QString& breiten, int spalten, int verfuegbar,
                                      const QList<int>& mindestens) {
    QList<Spaltenbedarf> bedarf(spalten);
    for (int i = 0; i < spalten; ++i) bedarf[i].Kopf = mindestens.value(i);
    return Spaltenbreiten(breiten, verfuegbar, bedarf);
}

QList<int> Listenfeld::Spaltenbreiten(const QString& breiten, int verfuegbar,
                                      const QList<Spaltenbedarf>& bedarf) {
    return Breitenverteilung(breiten, verfuegbar, bedarf, 0);
}

namespace {

// One column on its way to its width.
struct Spaltenplan {
    // The least the column keeps, and what shows its heading and cells whole.
    double Mindest = 0;
    double Ganz = 0;
    // Pixels it takes as written (or a percentage of the list), or its share
    // of the room the fixed columns leave.
    double Fest = 0;
    double Anteil = 0;
    double Breite = 0;
    // Its widest cell.
    int Inhalt = 0;
};

// What the fixed columns take and the sum of the shares.
struct Summen {
    double Fest = 0;
    double Anteile = 0;
};

// Each column's entry of the width list read against what it needs.
std::vector<Spaltenplan> Wuensche(const QStringList& eintraege, int verfuegbar,
                                  const QList<Listenfeld::Spaltenbedarf>& bedarf, bool nurPixel,
                                  Summen& summen) {
    std::vector<Spaltenplan> plan(std::size_t(bedarf.size()));
    for (qsizetype i = 0; i < bedarf.size(); ++i) {
        const Listenfeld::Spaltenbedarf& b = bedarf[i];
        Spaltenplan& s = plan[std::size_t(i)];
        s.Inhalt = b.Inhalt;
        s.Ganz = std::max(b.Kopf, b.Inhalt);
        s.Mindest = b.Zahl ? s.Ganz : b.Kopf;
        QString eintrag = eintraege.value(i).trimmed();
        if (eintrag.isEmpty()) eintrag = QStringLiteral("*");
        if (eintrag.endsWith(u'*')) {
            const QString zahl = eintrag.chopped(1).trimmed();
            s.Anteil = zahl.isEmpty() ? 1.0 : std::max(0.0, zahl.toDouble());
            summen.Anteile += s.Anteil;
        } else if (eintrag.endsWith(u'%')) {
            s.Fest = std::max(
                s.Mindest,
                verfuegbar * std::max(0.0, eintrag.chopped(1).trimmed().toDouble()) / 100.0);
            summen.Fest += s.Fest;
        } else {
            s.Fest = std::max(0.0, eintrag.toDouble());
            // A hidden column (0 pixels) stays hidden. Pixels written beside
            // shares are the list's design, which the heading (its sort mark
            // included) may outgrow; a list of pixels only is as the user
            // dragged it.
            if ((b.Zahl || !nurPixel) && s.Fest > 0) s.Fest = std::max(s.Fest, s.Mindest);
            summen.Fest += s.Fest;
        }
    }
    return plan;
}

// A share too small for its least width keeps that width; the others share
// what is left after it. Each such width leaves less to share, so the
// columns are taken by how far they fall short, the farthest first: once one
// can show its least width, so can all after it.
void KnappeAnteileFestlegen(std::vector<Spaltenplan>& plan, int verfuegbar, Summen& summen) {
    std::vector<std::size_t> geteilt;
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (plan[i].Anteil > 0) geteilt.push_back(i);
    std::stable_sort(geteilt.begin(), geteilt.end(), [&plan](std::size_t a, std::size_t b) {
        return plan[a].Mindest * plan[b].Anteil > plan[b].Mindest * plan[a].Anteil;
    });
    for (const std::size_t i : geteilt) {
        Spaltenplan& s = plan[i];
        const double frei = std::max(0.0, verfuegbar - summen.Fest);
        if (frei * s.Anteil / summen.Anteile >= s.Mindest) break;
        s.Fest = s.Mindest;
        summen.Fest += s.Fest;
        summen.Anteile -= s.Anteil;
        s.Anteil = 0;
    }
}

// The widths before any balance, none shown below `kleinste`; gives how far
// they go past the list's width (below 0 for room left).
double AnteileVerteilen(std::vector<Spaltenplan>& plan, int verfuegbar, int kleinste,
                        const Summen& summen) {
    const double rest = std::max(0.0, verfuegbar - summen.Fest);
    double ueber = -verfuegbar;
    for (Spaltenplan& s : plan) {
        s.Breite = s.Anteil > 0 ? rest * s.Anteil / summen.Anteile : s.Fest;
        if (s.Breite > 0) {
            s.Breite = std::max<double>(s.Breite, kleinste);
            s.Mindest = std::max<double>(s.Mindest, kleinste);
            s.Ganz = std::max<double>(s.Ganz, kleinste);
        }
        ueber += s.Breite;
    }
    return ueber;
}

// Room a column holds beyond its limit (its whole or its least width), given
// back in proportion to it; gives what was given.
double Abgeben(std::vector<Spaltenplan>& plan, double Spaltenplan::*grenze, double menge) {
    double abgebbar = 0;
    for (const Spaltenplan& s : plan) abgebbar += std::max(0.0, s.Breite - s.*grenze);
    if (menge <= 0 || abgebbar <= 0) return 0.0;
    const double teil = std::min(1.0, menge / abgebbar);
    for (Spaltenplan& s : plan) s.Breite -= std::max(0.0, s.Breite - s.*grenze) * teil;
    return abgebbar * teil;
}

// Columns too wide for the list give room back: first what a column holds
// beyond its heading and cells, then text columns down to their heading.
// Room left goes to text columns too narrow for their cells, with what other
// columns hold beyond their heading and cells; a hidden column (no width)
// stays hidden.
void Ausgleichen(std::vector<Spaltenplan>& plan, double ueber) {
    // Half a pixel: shares summed in floating point may overshoot.
    if (ueber > 0.5) {
        ueber -= Abgeben(plan, &Spaltenplan::Ganz, ueber);
        Abgeben(plan, &Spaltenplan::Mindest, ueber);
        return;
    }
    std::vector<double> fehlt(plan.size(), 0);
    double hunger = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Spaltenplan& s = plan[i];
        if (s.Breite > 0 && s.Inhalt > s.Breite) fehlt[i] = s.Ganz - s.Breite;
        hunger += fehlt[i];
    }
    const double frei = std::clamp(-ueber, 0.0, hunger);
    const double bekommen = frei + Abgeben(plan, &Spaltenplan::Ganz, hunger - frei);
    for (std::size_t i = 0; i < plan.size() && hunger > 0; ++i)
        plan[i].Breite += fehlt[i] * bekommen / hunger;
}

bool NurPixel(const QStringList& eintraege, qsizetype spalten) {
    for (qsizetype i = 0; i < spalten; ++i) {
        const QString eintrag = eintraege.value(i).trimmed();
        if (eintrag.isEmpty() || eintrag.endsWith(u'*') || eintrag.endsWith(u'%')) return false;
    }
    return true;
}

// A shown column no narrower than `kleinste`: the header keeps none so.
QList<int> Breitenverteilung(const QString& breiten, int verfuegbar,
                             const QList<Listenfeld::Spaltenbedarf>& bedarf, int kleinste) {
    const QStringList eintraege = breiten.split(u',');
    Summen summen;
    const bool nurPixel = NurPixel(eintraege, bedarf.size());
    std::vector<Spaltenplan> plan = Wuensche(eintraege, verfuegbar, bedarf, nurPixel, summen);
    KnappeAnteileFestlegen(plan, verfuegbar, summen);
    const double ueber = AnteileVerteilen(plan, verfuegbar, kleinste, summen);
    // A list of pixels only (as the user dragged them) keeps them.
    if (!nurPixel) Ausgleichen(plan, ueber);
    QList<int> ergebnis;
    // Rounded on the running sum, so that the columns fill the width exactly.
    double summe = 0;
    int vergeben = 0;
    for (const Spaltenplan& s : plan) {
        summe += s.Breite;
        const int bis = int(std::lround(summe));
        ergebnis << bis - vergeben;
        vergeben = bis;
    }
    return ergebnis;
}

}  // namespace

int Listenfeld::Kopfbreite(int spalte) const {
    const QString text = Heading(spalte);
    if (isHeaderHidden() || text.trimmed().isEmpty()) return 0;
    // What the style keeps of a section for margins and, beside the sort
    // mark, for the mark: the heading's text must fit the rest.
    const QHeaderView* kopf = header();
    QStyleOptionHeader option;
    option.initFrom(kopf);
    option.state |= QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.section = spalte;
    const int rand = kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
    constexpr int kProbebreite = 1000;
    option.rect =
        QRect(0, 0, kProbebreite,
              kopf->height() > 0 ? kopf->height() : QFontMetrics(kopf->font()).height() + 2 * rand);
    if (kopf->isSortIndicatorShown() && kopf->sortIndicatorSection() == spalte)
        option.sortIndicator = kopf->sortIndicatorOrder() == Qt::AscendingOrder
                                   ? QStyleOptionHeader::SortUp
                                   : QStyleOptionHeader::SortDown;
    const int beschriftung =
        kopf->style()->subElementRect(QStyle::SE_HeaderLabel, &option, kopf).width();
    return qCeil(QFontMetricsF(kopf->font()).horizontalAdvance(Listenmodell::Angezeigt(text))) +
           kProbebreite - beschriftung;
}

QList<int> Listenfeld::BerechneteBreiten() const {
    QList<Spaltenbedarf> bedarf;
    for (int i = 0; i < ColumnCount(); ++i)
        bedarf << Spaltenbedarf{Kopfbreite(i), Inhaltsbreite(i), Zahlenspalte(i)};
    return Breitenverteilung(mBreiten, viewport()->width() > 0 ? viewport()->width() : width(),
                             bedarf, header()->minimumSectionSize());
}

int Listenfeld::Messzeilen() const {
    // A source is asked only for the rows the list shows.
    if (mModell->Quelle() && ListCount() > 0)
        return std::min(ListCount(), viewport()->height() / std::max(1, sizeHintForRow(0)) + 1);
    return std::min(ListCount(), kMesszeilen);
}

int Listenfeld::Inhaltsbreite(int spalte) const {
    // Exact widths, rounded up: the style cuts a text that is a fraction of
    // a pixel wider than its room ("235,5…").
    const QFontMetricsF metrik(font());
    const int zeilen = Messzeilen();
    int breite = 0;
    for (int zeile = 0; zeile < zeilen; ++zeile) {
        int noetig = qCeil(metrik.horizontalAdvance(Listenmodell::Angezeigt(Cell(zeile, spalte))));
        if (noetig == 0) continue;
        if (spalte == 0)
            if (const Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
                z && (z->Tiefe > 0 || z->Ordner))
                noetig += (z->Tiefe + 1) * Listenzeichner::kEinzug;
        breite = std::max(breite, noetig);
    }
    if (breite == 0) return 0;
    // The margins the style keeps on both sides of a cell's text, and a
    // check box's room.
    const int rand = Listenzeichner::Textrand(this);
    breite += 2 * rand;
    if (mModell->Art(spalte) == Spaltenart::Kontrollkaestchen)
        breite += style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 2 * rand;
    return breite;
}

bool Listenfeld::Zahlenspalte(int spalte) const {
    if (spalte >= 0 && std::size_t(spalte) < mZahlenspalten.size() &&
        mZahlenspalten[std::size_t(spalte)])
        return true;
    return mModell->Ausrichtung(spalte) & Qt::AlignRight;
}

void Listenfeld::SetZahlenspalte(int spalte, bool zahl) {
    if (spalte < 0) return;
    if (mZahlenspalten.size() <= std::size_t(spalte))
        mZahlenspalten.resize(std::size_t(spalte) + 1);
    mZahlenspalten[std::size_t(spalte)] = zahl;
    BreitenVormerken();
}

bool Listenfeld::BreitenGezogen() const {
    if (mAngewandt.size() != ColumnCount()) return false;
    // A larger font raises the header's least section size, and the header
    // widens narrower sections by itself.
    const int kleinste = header()->minimumSectionSize();
    for (int i = 0; i < ColumnCount(); ++i) {
        const int breite = columnWidth(i);
        if (breite != mAngewandt[i] && breite != std::max(mAngewandt[i], kleinste)) return true;
    }
    return false;
}

void Listenfeld::BreitenAnwenden() {
    const QList<int> breiten = BerechneteBreiten();
    // A header that paints places every column anew for each width it
    // takes, the square of the columns; painted once when all are set.
    // Only the header's own switch is turned back: a page panel holds back
    // the painting of the page it shows while it changes pages, and the
    // header, taking that for its own, would never paint again.
    QHeaderView* kopf = header();
    const bool gesperrt = kopf->testAttribute(Qt::WA_ForceUpdatesDisabled);
    if (!gesperrt) kopf->setUpdatesEnabled(false);
    mAngewandt.clear();
    // What the header took: it keeps no section below its least size.
    for (int i = 0; i < breiten.size(); ++i) {
        setColumnWidth(i, breiten[i]);
        mAngewandt << columnWidth(i);
    }
    if (!gesperrt) kopf->setUpdatesEnabled(true);
}

void Listenfeld::BreitenVormerken(int ersteZeile) {
    // Rows past the measured ones change no width; a fill loop adding rows
    // one by one lays the columns out once.
    if (mBreitenVorgemerkt || ersteZeile > Messzeilen()) return;
    mBreitenVorgemerkt = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mBreitenVorgemerkt = false;
            if (!BreitenGezogen()) BreitenAnwenden();
        },
        Qt::QueuedConnection);
}

void Listenfeld::changeEvent(QEvent* event) {
    // A heading in another font needs another width at once (the header has
    // its new font by then); the cells' widths follow once the rows are laid
    // out in it.
    const bool schrift = event->type() == QEvent::FontChange;
    if (schrift) KopfbreitenSichern();
    QTreeView::changeEvent(event);
    if (schrift) BreitenVormerken();
}

void Listenfeld::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    // A change of height alone (an anchored list placed again) keeps the
    // widths, and so does any change while the user's dragged widths stand:
    // they are no longer what the width list gives.
    if (event->size().width() != event->oldSize().width() && !BreitenGezogen()) BreitenAnwenden();
    // Wrapped rows are as high as their lines at the width they had.
    if (wordWrap() && event->size().width() != event->oldSize().width()) doItemsLayout();
}

void Listenfeld::SetColumnAlignment(int spalte, Qt::Alignment ausrichtung) {
    mModell->SetAusrichtung(spalte, ausrichtung);
    viewport()->update();
    BreitenVormerken();
}

void Listenfeld::SetGridLines(Gitter gitter) {
    mGitter = gitter;
    viewport()->update();
}

void Listenfeld::SetDefaultRowHeight(int hoehe) {
    if (hoehe == mZeilenhoehe) return;
    mZeilenhoehe = hoehe;
    // The view keeps the height of its first row for all rows; it asks again
    // only when it lays the rows out anew.
    doItemsLayout();
}

void Listenfeld::SetZeilenumbruch(bool an) {
    setWordWrap(an);
    setUniformRowHeights(!an);
    doItemsLayout();
}

void Listenfeld::Einfuegen(int zeile, Listenmodell::Zeile inhalt) {
    if (mKindstelle >= 0) {
        // The handler of an opening folder fills it: its rows go beneath it.
        zeile = mKindstelle++;
        inhalt.Tiefe = mKindtiefe;
    }
    mModell->Einfuegen(zeile, std::move(inhalt));
    mZuletzt = zeile;
}

void Listenfeld::AddRow(const QStringList& texte) {
    Listenmodell::Zeile zeile;
    zeile.Zellen = texte;
    Einfuegen(ListCount(), std::move(zeile));
}

void Listenfeld::AddFolder(const QString& text) {
    Listenmodell::Zeile zeile;
    zeile.Zellen << text;
    zeile.Ordner = true;
    Einfuegen(ListCount(), std::move(zeile));
}

void Listenfeld::InsertRow(int zeile, const QString& text) {
    Listenmodell::Zeile inhalt;
    inhalt.Zellen << text;
    if (const Listenmodell::Zeile* davor = mModell->Gespeichert(zeile - 1))
        inhalt.Tiefe = davor->Ordner && davor->Offen ? davor->Tiefe + 1 : davor->Tiefe;
    mKindstelle = -1;
    Einfuegen(zeile, std::move(inhalt));
}

void Listenfeld::RemoveRow(int zeile) {
    if (RowIsFolder(zeile)) SetExpanded(zeile, false);
    // Without its row the list has no selection: the view would otherwise
    // move it to the row that takes the place.
    if (zeile == mIndex) SetListIndex(-1);
    mModell->Entfernen(zeile, 1);
    if (mZuletzt >= ListCount()) mZuletzt = ListCount() - 1;
}

void Listenfeld::DeleteAllRows() {
    mModell->Leeren();
    mZuletzt = -1;
}

void Listenfeld::SetCell(int zeile, int spalte, const QString& text) {
    Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    if (!z || spalte < 0) return;
    while (z->Zellen.size() <= spalte) z->Zellen << QString();
    z->Zellen[spalte] = text;
    mModell->ZeileGeaendert(zeile, spalte);
}

QVariant Listenfeld::RowTag(int zeile) const {
    if (Zeilenquelle* quelle = mModell->Quelle())
        return zeile >= 0 && zeile < quelle->Zeilenzahl() ? quelle->RowTag(zeile) : QVariant();
    const Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    return z ? z->Tag : QVariant();
}

void Listenfeld::SetRowTag(int zeile, const QVariant& tag) {
    if (Listenmodell::Zeile* z = mModell->Gespeichert(zeile)) z->Tag = tag;
}

QVariant Listenfeld::CellTag(int zeile, int spalte) const {
    const Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    if (!z || spalte < 0 || std::size_t(spalte) >= z->Zelltags.size()) return {};
    return z->Zelltags[std::size_t(spalte)];
}

void Listenfeld::SetCellTag(int zeile, int spalte, const QVariant& tag) {
    Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    if (!z || spalte < 0) return;
    if (z->Zelltags.size() <= std::size_t(spalte)) z->Zelltags.resize(std::size_t(spalte) + 1);
    z->Zelltags[std::size_t(spalte)] = tag;
}

bool Listenfeld::CellCheck(int zeile, int spalte) const {
    const Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    return z && spalte >= 0 && std::size_t(spalte) < z->Haken.size() &&
           z->Haken[std::size_t(spalte)];
}

void Listenfeld::SetCellCheck(int zeile, int spalte, bool haken) {
    Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    if (!z || spalte < 0) return;
    if (z->Haken.size() <= std::size_t(spalte)) z->Haken.resize(std::size_t(spalte) + 1);
    z->Haken[std::size_t(spalte)] = haken;
    mModell->ZeileGeaendert(zeile, spalte);
}

void Listenfeld::SetListIndex(int zeile) {
    if (zeile < 0 || zeile >= ListCount()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = Index(zeile, 0);
    selectionModel()->select(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

bool Listenfeld::RowIsFolder(int zeile) const {
    const Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    return z && z->Ordner;
}

bool Listenfeld::Expanded(int zeile) const {
    const Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    return z && z->Ordner && z->Offen;
}

int Listenfeld::Tiefe(int zeile) const {
    const Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    return z ? z->Tiefe : 0;
}

void Listenfeld::SetExpanded(int zeile, bool offen) {
    Listenmodell::Zeile* z = mModell->Gespeichert(zeile);
    if (!z || !z->Ordner || z->Offen == offen) return;
    z->Offen = offen;
    const int tiefe = z->Tiefe;
    mModell->ZeileGeaendert(zeile, 0);
    if (offen) {
        const int stelle = mKindstelle;
        const int kindtiefe = mKindtiefe;
        mKindstelle = zeile + 1;
        mKindtiefe = tiefe + 1;
        Event_ExpandRow(zeile);
        mKindstelle = stelle;
        mKindtiefe = kindtiefe;
        return;
    }
    int ende = zeile + 1;
    while (const Listenmodell::Zeile* kind = mModell->Gespeichert(ende)) {
        if (kind->Tiefe <= tiefe) break;
        ++ende;
    }
    mModell->Entfernen(zeile + 1, ende - zeile - 1);
    Event_CollapseRow(zeile);
}

void Listenfeld::EditCell(int zeile, int spalte) {
    if (zeile < 0 || zeile >= ListCount() || spalte < 0 || spalte >= ColumnCount()) return;
    EditierenBeenden();
    const QModelIndex index = Index(zeile, spalte);
    mModell->SetOffeneZelle(zeile, spalte);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr)) mModell->SetOffeneZelle(-1, -1);
    if (QWidget* feld = ActiveCell()) feld->setFocus(Qt::OtherFocusReason);
}

void Listenfeld::EditierenBeenden() {
    if (QWidget* offen = ActiveCell()) {
        commitData(offen);
        closeEditor(offen, QAbstractItemDelegate::NoHint);
    }
}

void Listenfeld::SpaeterOeffnen(int zeile, int spalte) {
    QMetaObject::invokeMethod(
        this, [this, zeile, spalte] { EditCell(zeile, spalte); }, Qt::QueuedConnection);
}

QWidget* Listenfeld::ActiveCell() const {
    return mZeichner->Editor();
}

void Listenfeld::TastenuhrInstallieren(std::function<qint64()> uhr) {
    Tastenuhr().Setzen(std::move(uhr));
}

void Listenfeld::keyboardSearch(const QString& text) {
    if (ListCount() == 0 || ColumnCount() == 0) return;
    // The interval counts from the end of the last key's search, so that a
    // slow search does not make the next key start anew.
    const bool weiter = !text.isEmpty() && mSuchzeit >= 0 &&
                        Tastenuhr().Jetzt() - mSuchzeit <= QApplication::keyboardInputInterval();
    const QModelIndex aktuell = currentIndex();
    const int spalte = aktuell.isValid() ? aktuell.column() : 0;
    int ab = aktuell.isValid() ? aktuell.row() : 0;
    bool danach = false;
    if (weiter) {
        mSuchtext += text;
    } else {
        mSuchtext = text;
        danach = aktuell.isValid();
    }
    // One key typed again and again steps through the rows it begins.
    QString gesucht = mSuchtext;
    if (mSuchtext.size() > 1 && mSuchtext.count(mSuchtext.back()) == mSuchtext.size()) {
        gesucht = mSuchtext.left(1);
        danach = true;
    }
    if (danach) ab = ab + 1 < ListCount() ? ab + 1 : 0;
    const int zeile = Suchen(spalte, gesucht, ab);
    if (zeile >= 0) setCurrentIndex(Index(zeile, spalte));
    mSuchzeit = Tastenuhr().Jetzt();
}

int Listenfeld::Suchen(int spalte, const QString& anfang, int ab) const {
    const int zeilen = ListCount();
    if (Zeilenquelle* quelle = mModell->Quelle()) return quelle->Suchen(spalte, anfang, ab, zeilen);
    return ZeileMitAnfang(zeilen, ab, anfang,
                          [this, spalte](int zeile) { return Cell(zeile, spalte); });
}

void Listenfeld::SetZeilenquelle(std::shared_ptr<Zeilenquelle> quelle) {
    mZuletzt = -1;
    mModell->SetQuelle(std::move(quelle));
}

void Listenfeld::ZeilenquelleGeaendert() {
    mModell->QuelleNeu();
}

void Listenfeld::ZeilenquelleGewachsen(bool alle) {
    mModell->QuelleGewachsen(alle);
}

int Listenfeld::RowFromXY(int x, int y) const {
    const QModelIndex index = indexAt(viewport()->mapFrom(this, QPoint(x, y)));
    return index.isValid() ? index.row() : -1;
}

int Listenfeld::ColumnFromXY(int x, int y) const {
    const QModelIndex index = indexAt(viewport()->mapFrom(this, QPoint(x, y)));
    return index.isValid() ? index.column() : -1;
}

bool Listenfeld::AufDreieck(const QModelIndex& index, int x) const {
    const Listenmodell::Zeile* z = mModell->Gespeichert(index.row());
    if (!z || !z->Ordner || index.column() != 0) return false;
    const int links = visualRect(index).left() + z->Tiefe * Listenzeichner::kEinzug;
    return x >= links && x < links + Listenzeichner::kEinzug;
}

void Listenfeld::mousePressEvent(QMouseEvent* event) {
    // A claimed press whose release went elsewhere (a menu it opened).
    mKlickBeansprucht = false;
    // A new press is the user's own choice of window.
    GeoeffnetesLoslassen();
    const QPoint p = event->position().toPoint();
    const QModelIndex index = indexAt(p);
    if (event->button() == Qt::LeftButton && index.isValid()) {
        const QRect zelle = visualRect(index);
        if (Event_CellClick(index.row(), index.column(), p.x() - zelle.left(),
                            p.y() - zelle.top())) {
            // The view would take the release for a click of its own and
            // toggle a check box the host has just set.
            mKlickBeansprucht = true;
            event->accept();
            return;
        }
        if (AufDreieck(index, p.x())) {
            SetExpanded(index.row(), !Expanded(index.row()));
            event->accept();
            return;
        }
        if (mUmordnen && !mModell->Quelle()) {
            mZiehzeile = index.row();
            mZiehstart = p;
        }
    }
    QTreeView::mousePressEvent(event);
}

void Listenfeld::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (mZiehzeile >= 0 && (event->buttons() & Qt::LeftButton)) {
        if (!mUmordnetGerade &&
            (p - mZiehstart).manhattanLength() >= QApplication::startDragDistance())
            mUmordnetGerade = true;
        if (mUmordnetGerade) {
            mZielluecke = Luecke(p);
            viewport()->update();
            event->accept();
            return;
        }
    }
    QTreeView::mouseMoveEvent(event);
}

void Listenfeld::mouseReleaseEvent(QMouseEvent* event) {
    // The release ends the double click only after what it opened was shown
    // (a long load delays it), and whatever it brings with it may hand the
    // keyboard back to the list.
    const auto danach = qScopeGuard([this] { GeoeffnetesVorneHalten(); });
    if (std::exchange(mKlickBeansprucht, false)) {
        event->accept();
        return;
    }
    const int zeile = mZiehzeile;
    const bool verschieben = mUmordnetGerade;
    mZiehzeile = -1;
    mUmordnetGerade = false;
    if (verschieben) {
        const int luecke = Luecke(event->position().toPoint());
        mZielluecke = -1;
        // A drop on its own place is no move.
        const bool bewegt = luecke != zeile && luecke != zeile + 1;
        if (bewegt && !Event_DragReorderRows(zeile, luecke > zeile ? luecke - 1 : luecke))
            mModell->Verschieben(zeile, luecke);
        viewport()->update();
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

int Listenfeld::Luecke(QPoint p) const {
    const QModelIndex index = indexAt(p);
    if (!index.isValid()) return p.y() < 0 ? 0 : ListCount();
    const QRect zeile = visualRect(index);
    return p.y() < zeile.center().y() ? index.row() : index.row() + 1;
}

void Listenfeld::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (!mUmordnetGerade || mZielluecke < 0) return;
    // The line between the rows where the dragged row will land.
    int y = 0;
    if (mZielluecke < ListCount())
        y = visualRect(Index(mZielluecke, 0)).top();
    else if (ListCount() > 0)
        y = visualRect(Index(ListCount() - 1, 0)).bottom() + 1;
    QPainter maler(viewport());
    maler.setPen(QPen(palette().color(QPalette::Highlight), 2));
    maler.drawLine(0, y, viewport()->width(), y);
}

void Listenfeld::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    Fenster* vorher = Fensterliste::An(0);
    Event_DoubleClick();
    Fenster* jetzt = Fensterliste::An(0);
    GeoeffnetesLoslassen();
    if (jetzt == vorher) return;
    mGeoeffnet = jetzt;
    // The focus events the window system sends after a long open come when
    // they come, before or after the release and the next turns of the
    // event loop: each that hands the keyboard back to the list is undone
    // (focusInEvent) until the user presses a button or key.
    qApp->installEventFilter(this);
    QMetaObject::invokeMethod(
        this, [this] { GeoeffnetesVorneHalten(); }, Qt::QueuedConnection);
}

void Listenfeld::GeoeffnetesLoslassen() {
    qApp->removeEventFilter(this);
    mGeoeffnet = nullptr;
}

bool Listenfeld::eventFilter(QObject* ziel, QEvent* ereignis) {
    // The release of the double click itself is no new choice; a closed
    // window needs keeping in front no more. Not looked at through the
    // pointer: the events come while that window is being destroyed too.
    const auto art = ereignis->type();
    if (mGeoeffnet.isNull() || art == QEvent::MouseButtonPress || art == QEvent::KeyPress ||
        art == QEvent::NonClientAreaMouseButtonPress)
        GeoeffnetesLoslassen();
    return QTreeView::eventFilter(ziel, ereignis);
}

void Listenfeld::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    // The list's window is brought to the front by the same focus, after
    // this handler: looked at once the event loop has turned.
    if (!mGeoeffnet.isNull())
        QMetaObject::invokeMethod(
            this, [this] { GeoeffnetesVorneHalten(); }, Qt::QueuedConnection);
}

void Listenfeld::GeoeffnetesVorneHalten() {
    Fenster* geoeffnet = mGeoeffnet;
    if (!geoeffnet || !geoeffnet->Visible()) return;
    // Only the list's own window takes the front back by mistake; a window
    // the user or the program put in front since stays there.
    Fenster* eigenes = nullptr;
    for (QWidget* w = parentWidget(); w && !eigenes; w = w->parentWidget())
        eigenes = qobject_cast<Fenster*>(w);
    if (eigenes && Fensterliste::An(0) == eigenes) geoeffnet->Show();
}

void Listenfeld::contextMenuEvent(QContextMenuEvent* event) {
    Menueeintrag basis;
    const QPoint p = mapFromGlobal(event->globalPos());
    if (!Event_ConstructContextualMenu(basis, p.x(), p.y()) || basis.Count() == 0) return;
    event->accept();
    if (Menueeintrag* gewaehlt = Kontextmenue::Zeigen(basis, event->globalPos()))
        Event_ContextualMenuAction(*gewaehlt);
}

void Listenfeld::startDrag(Qt::DropActions) {
    const int zeile = currentIndex().isValid() ? currentIndex().row() : mIndex;
    if (zeile < 0) return;
    Ziehobjekt objekt;
    if (Event_DragRow(zeile, objekt)) Ziehen::Starten(this, objekt);
}

void Listenfeld::Event_Change() {
    if (Change) Change();
}
void Listenfeld::Event_DoubleClick() {
    if (DoubleClick) DoubleClick();
}
bool Listenfeld::Event_HeaderPressed(int spalte) {
    return HeaderPressed && HeaderPressed(spalte);
}
void Listenfeld::Event_ExpandRow(int zeile) {
    if (ExpandRow) ExpandRow(zeile);
}
void Listenfeld::Event_CollapseRow(int zeile) {
    if (CollapseRow) CollapseRow(zeile);
}
bool Listenfeld::Event_CellClick(int zeile, int spalte, int x, int y) {
    return CellClick && CellClick(zeile, spalte, x, y);
}
void Listenfeld::Event_CellGotFocus(int zeile, int spalte) {
    if (CellGotFocus) CellGotFocus(zeile, spalte);
}
void Listenfeld::Event_CellLostFocus(int zeile, int spalte) {
    if (CellLostFocus) CellLostFocus(zeile, spalte);
}
bool Listenfeld::Event_CellKeyDown(int zeile, int spalte, const QString& key) {
    return CellKeyDown && CellKeyDown(zeile, spalte, key);
}
void Listenfeld::Event_CellAction(int zeile, int spalte) {
    if (CellAction) CellAction(zeile, spalte);
}
bool Listenfeld::Event_CellBackgroundPaint(Zeichnung& g, int zeile, int spalte) {
    return CellBackgroundPaint && CellBackgroundPaint(g, zeile, spalte);
}
bool Listenfeld::Event_CellTextPaint(Zeichnung& g, int zeile, int spalte, int x, int y) {
    return CellTextPaint && CellTextPaint(g, zeile, spalte, x, y);
}
bool Listenfeld::Event_DragRow(int zeile, Ziehobjekt& objekt) {
    return DragRow && DragRow(zeile, objekt);
}
bool Listenfeld::Event_DragReorderRows(int von, int nach) {
    return DragReorderRows && DragReorderRows(von, nach);
}
bool Listenfeld::Event_ConstructContextualMenu(Menueeintrag& basis, int x, int y) {
    return ConstructContextualMenu && ConstructContextualMenu(basis, x, y);
}
bool Listenfeld::Event_ContextualMenuAction(Menueeintrag& gewaehlt) {
    return ContextualMenuAction && ContextualMenuAction(gewaehlt);
}

}  // namespace merix
