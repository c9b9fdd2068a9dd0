#pragma once

#include <QPointer>
#include <QStringList>
#include <QTreeView>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/gui/Listenmodell.h"
#include "platform/gui/Steuerelement.h"
#include "platform/gui/Zeichnung.h"
#include "platform/gui/Ziehobjekt.h"

namespace merix {

class Fenster;

class Listenzeichner;
class Menueeintrag;

// The multi-column list box, on a model and a view: rows kept in the list, or
// (SetZeilenquelle) asked of a source only for the rows shown.
//
// Rows are numbered flat, 0 to ListCount - 1; the children of an open folder
// row are the rows after it, added by the ExpandRow handler and removed when
// the folder closes. ListIndex is the one selected row, -1 for none. Change
// comes whenever ListIndex changes: by the user, by code, when the selected
// row is removed and when DeleteAllRows empties a list that had a selection;
// setting the index it has, or a row moving because rows were added above it,
// raises nothing. A press on a heading reaches HeaderPressed and never sorts.
//
// Column widths are written as the runtime wrote them: pixels ("80"),
// percentages of the list's width ("60%") and shares of what is left ("3.5*",
// "*"), separated by commas; a column without an entry takes "*". A share or
// percentage never makes a column narrower than its heading; pixels are taken
// as written. A number column (amounts, numbers, dates: right-aligned or
// marked with SetZahlenspalte) is never narrower than its heading and its
// widest cell among the first rows. When the columns are wider than the list,
// room goes back first from columns wider than their heading and cells (an
// empty column keeps its heading only), then from text columns down to their
// heading, whose texts then end in "…"; what still does not fit scrolls
// sideways.
class Listenfeld : public QTreeView, public Steuerelement {
    Q_OBJECT
  public:
    using Spaltenart = Listenmodell::Spaltenart;
    enum class Gitter { Keins, Waagrecht, Senkrecht, Beide };

    explicit Listenfeld(QWidget* parent = nullptr);
    ~Listenfeld() override;

    int ColumnCount() const;
    void SetColumnCount(int anzahl);
    QString ColumnWidths() const { return mBreiten; }
    void SetColumnWidths(const QString& breiten);
    // What a column needs to show whole: its heading, its widest cell among
    // the rows measured (0 for none), and whether it holds numbers.
    struct Spaltenbedarf {
        int Kopf = 0;
        int Inhalt = 0;
        bool Zahl = false;
    };
    // The widths in pixels that a width list gives for a list this wide.
    static QList<int> Spaltenbreiten(const QString& breiten, int verfuegbar,
                                     const QList<Spaltenbedarf>& bedarf);
    // The same with only headings known: a share or percentage column no
    // narrower than its entry of mindestens.
    static QList<int> Spaltenbreiten(const QString& breiten, int spalten, int verfuegbar,
                                     const QList<int>& mindestens = {});
    // The widths the columns take now: ColumnWidths on the list's width with
    // what the headings and the first rows need.
    QList<int> BerechneteBreiten() const;
    // Whether the user has dragged a column border since the widths were
    // last laid out.
    bool BreitenGezogen() const;
    // A column of amounts, numbers or dates, whose cells are never cut;
    // right-aligned columns are such columns anyway.
    void SetZahlenspalte(int spalte, bool zahl);
    bool Zahlenspalte(int spalte) const;
    // What the heading of the column needs to show whole, beside the sort
    // mark when the column has it (0 without headings).
    int Kopfbreite(int spalte) const;
    // Lays the columns out anew when one of them cannot show its heading.
    void KopfbreitenSichern();
    int ColumnWidth(int spalte) const { return columnWidth(spalte); }
    QString Heading(int spalte) const { return mModell->Ueberschrift(spalte); }
    void SetHeading(int spalte, const QString& text);
    // The headings of the columns from the first, the widths looked at once:
    // each SetHeading looks at every column's width, which costs a list of
    // thousands of columns (a file's fields) the square of their number.
    void SetHeadings(const QStringList& texte);
    void SetHasHeading(bool zeigen);
    void SetColumnType(int spalte, Spaltenart art) { mModell->SetSpaltenart(spalte, art); }
    void SetColumnAlignment(int spalte, Qt::Alignment ausrichtung);
    void SetGridLines(Gitter gitter);
    Gitter GridLines() const { return mGitter; }
    // The height of every row in pixels; -1 leaves it to the font.
    int DefaultRowHeight() const { return mZeilenhoehe; }
    void SetDefaultRowHeight(int hoehe);
    // A text wider than its cell goes on in further lines of its row instead
    // of ending in "…": for a list of one column that cannot scroll sideways
    // and whose texts are read whole. Rows are then as high as their text.
    void SetZeilenumbruch(bool an);

    void AddRow(const QStringList& texte);
    void AddRow(const QString& text) { AddRow(QStringList{text}); }
    void AddFolder(const QString& text);
    void InsertRow(int zeile, const QString& text);
    void RemoveRow(int zeile);
    void DeleteAllRows();
    int ListCount() const { return mModell->rowCount(); }
    // The row added last; -1 for none.
    int LastIndex() const { return mZuletzt; }

    QString Cell(int zeile, int spalte) const { return mModell->Zelle(zeile, spalte); }
    void SetCell(int zeile, int spalte, const QString& text);
    QVariant RowTag(int zeile) const;
    void SetRowTag(int zeile, const QVariant& tag);
    QVariant CellTag(int zeile, int spalte) const;
    void SetCellTag(int zeile, int spalte, const QVariant& tag);
    // Setting a check mark from code raises no CellAction.
    bool CellCheck(int zeile, int spalte) const;
    void SetCellCheck(int zeile, int spalte, bool haken);

    int ListIndex() const { return mIndex; }
    void SetListIndex(int zeile);

    bool RowIsFolder(int zeile) const;
    bool Expanded(int zeile) const;
    void SetExpanded(int zeile, bool offen);
    int Tiefe(int zeile) const;

    // Opens the cell for typing; Return and Tab move on (see CellKeyDown).
    void EditCell(int zeile, int spalte);
    // Closes the cell being edited and keeps its text: CellLostFocus has run
    // when this returns. Nothing happens while no cell is open.
    void EditierenBeenden();
    // Opens the cell once control is back in the event loop: from within
    // CellKeyDown the key is still being delivered to the closed editor, and
    // the next editor must be the only one.
    void SpaeterOeffnen(int zeile, int spalte);
    // The field of the cell being edited, nullptr when none is.
    QWidget* ActiveCell() const;

    // Rows from a source instead of rows of the list; nullptr returns to
    // rows of the list (none). A source has no folders, tags of cells or
    // check marks.
    void SetZeilenquelle(std::shared_ptr<Zeilenquelle> quelle);
    void ZeilenquelleGeaendert();
    // Shows the rows a source has read since, and with `alle` has it read
    // the rest first: what prints or exports must see every row.
    void ZeilenquelleGewachsen(bool alle = false);
    int Zeilenobjekte() const { return mModell->Zeilenobjekte(); }

    // The row and column at a point of the control; -1 outside any.
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;

    bool EnableDrag() const { return dragEnabled(); }
    void SetEnableDrag(bool ziehen) { setDragEnabled(ziehen); }
    // Whether the user may move a row to another place by dragging it within
    // the list (a line shows where it will go); rows never leave the list.
    // The selected row stays selected where it lands, without a Change,
    // unless the host claims the move in DragReorderRows.
    bool EnableDragReorder() const { return mUmordnen; }
    void SetEnableDragReorder(bool umordnen) { mUmordnen = umordnen; }

    Listenmodell* Modell() const { return mModell; }

    // Type-to-search: a key typed within the typing interval after the last
    // one searches on with all the letters typed since; a key typed later
    // starts anew at the row after the selected one. The clock gives
    // milliseconds; tests install one of their own, nullptr restores the
    // system's.
    static void TastenuhrInstallieren(std::function<qint64()> uhr);
    void keyboardSearch(const QString& text) override;

    std::function<void()> Change;
    std::function<void()> DoubleClick;
    std::function<bool(int spalte)> HeaderPressed;
    std::function<void(int zeile)> ExpandRow;
    std::function<void(int zeile)> CollapseRow;
    // True claims the click: no selection, no check mark, no editing follows.
    std::function<bool(int zeile, int spalte, int x, int y)> CellClick;
    std::function<void(int zeile, int spalte)> CellGotFocus;
    std::function<void(int zeile, int spalte)> CellLostFocus;
    // True consumes the key. An unconsumed Tab opens the next cell to the
    // right (after the last column the first of the next row), Return the
    // first cell of the next row, Escape closes the cell without its text.
    std::function<bool(int zeile, int spalte, const QString& key)> CellKeyDown;
    // A cell's text was edited, or the user set a check mark.
    std::function<void(int zeile, int spalte)> CellAction;
    // Paint hooks: true means the hook painted and the list leaves it alone.
    // g covers the cell; x and y are where the list would put the text's
    // baseline.
    std::function<bool(Zeichnung& g, int zeile, int spalte)> CellBackgroundPaint;
    std::function<bool(Zeichnung& g, int zeile, int spalte, int x, int y)> CellTextPaint;
    // Fills the drag of a row (data under a drag type, a picture); true
    // starts it.
    std::function<bool(int zeile, Ziehobjekt& objekt)> DragRow;
    // A row dragged within the list is dropped: `von` is its row, `nach` the
    // row it would become (0 to ListCount() - 1). True claims the move: the
    // list moves nothing and the host shows the new order itself.
    std::function<bool(int von, int nach)> DragReorderRows;
    // Fills the context menu at x, y; true shows it. The chosen item goes to
    // ContextualMenuAction.
    std::function<bool(Menueeintrag& basis, int x, int y)> ConstructContextualMenu;
    std::function<bool(Menueeintrag& gewaehlt)> ContextualMenuAction;

  protected:
    virtual void Event_Change();
    virtual void Event_DoubleClick();
    virtual bool Event_HeaderPressed(int spalte);
    virtual void Event_ExpandRow(int zeile);
    virtual void Event_CollapseRow(int zeile);
    virtual bool Event_CellClick(int zeile, int spalte, int x, int y);
    virtual void Event_CellGotFocus(int zeile, int spalte);
    virtual void Event_CellLostFocus(int zeile, int spalte);
    virtual bool Event_CellKeyDown(int zeile, int spalte, const QString& key);
    virtual void Event_CellAction(int zeile, int spalte);
    virtual bool Event_CellBackgroundPaint(Zeichnung& g, int zeile, int spalte);
    virtual bool Event_CellTextPaint(Zeichnung& g, int zeile, int spalte, int x, int y);
    virtual bool Event_DragRow(int zeile, Ziehobjekt& objekt);
    virtual bool Event_DragReorderRows(int von, int nach);
    virtual bool Event_ConstructContextualMenu(Menueeintrag& basis, int x, int y);
    virtual bool Event_ContextualMenuAction(Menueeintrag& gewaehlt);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Watches the application's input while a double click's window is kept
    // in front.
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void Platziert() override { BreitenAnwenden(); }

  private:
    void AuswahlGeprueft();
    void BreitenAnwenden();
    // The widest text of a column among the first rows, with the room the
    // cell keeps around it; 0 when those rows hold none.
    int Inhaltsbreite(int spalte) const;
    // The rows measured: a screen of a source's, else the first hundred.
    int Messzeilen() const;
    // Rows, cells or the font changed: the widths are laid out anew once
    // control is back in the event loop, unless the user has dragged them.
    void BreitenVormerken(int ersteZeile = 0);
    void Einfuegen(int zeile, Listenmodell::Zeile inhalt);
    QModelIndex Index(int zeile, int spalte) const { return mModell->index(zeile, spalte); }
    bool AufDreieck(const QModelIndex& index, int x) const;
    // The gap between rows nearest to a point of the viewport.
    int Luecke(QPoint p) const;
    // Puts the window a double click opened in front again if this list's
    // window has taken the front from it since.
    void GeoeffnetesVorneHalten();
    // The first row from `ab` on, then from the top, whose cell begins with
    // `anfang`; -1 for none.
    int Suchen(int spalte, const QString& anfang, int ab) const;

    Listenmodell* mModell;
    Listenzeichner* mZeichner;
    QString mBreiten;
    // The widths as last laid out, to tell them from widths the user dragged.
    QList<int> mAngewandt;
    std::vector<bool> mZahlenspalten;
    bool mBreitenVorgemerkt = false;
    Gitter mGitter = Gitter::Keins;
    int mZeilenhoehe = -1;
    int mIndex = -1;
    int mZuletzt = -1;
    // While a folder opens, the place and depth of its next child.
    int mKindstelle = -1;
    int mKindtiefe = 0;
    // A row being moved by the mouse: the row, where the press was, whether
    // the mouse has gone far enough to count as a drag, and the gap it is over.
    bool mUmordnen = false;
    int mZiehzeile = -1;
    QPoint mZiehstart;
    bool mUmordnetGerade = false;
    // The press was claimed by CellClick: its release is the host's too.
    bool mKlickBeansprucht = false;
    int mZielluecke = -1;
    // The window the last double click opened or brought to the front, kept
    // there until the user's next press or key anywhere.
    QPointer<Fenster> mGeoeffnet;
    void GeoeffnetesLoslassen();
    // The letters typed for the search so far, and when the last key was
    // done with (-1 before the first).
    QString mSuchtext;
    qint64 mSuchzeit = -1;

    friend class Listenzeichner;
};

}  // namespace merix
