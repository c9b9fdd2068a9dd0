#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Dictionary.h"
#include "platform/gui/Listenfeld.h"

namespace merix {

class Listenschreiber;

// The list box of the tabular lists that the user formats on screen, prints
// and exports: its context menu changes alignment, font size, emphasis, grid
// lines and reading lines (every other row tinted), and the list prints
// itself as a landscape PDF list or opens the export dialog.
//
// The host's handlers (the hooks of the list box) run after the list's own
// step for Open, ContextualMenuAction and CellBackgroundPaint, and before it
// for ConstructContextualMenu, whose host entries come first in the menu.
class PrintableListbox : public Listenfeld {
    Q_OBJECT
  public:
    // Alignment codes of a column; the menu never sets kDezimal, which hosts
    // may set and which prints right-aligned.
    enum Spaltenausrichtung : int {
        kStandard = 0,
        kLinksbuendig = 1,
        kZentriert = 2,
        kRechtsbuendig = 3,
        kDezimal = 4,
    };
    // Grid line styles; 0 is the list's default, which shows no lines.
    enum Linienart : int {
        kLinienStandard = 0,
        kKeine = 1,
        kGepunktet = 2,
        kFein = 3,
        kStark = 4,
        kDoppelt = 5,
    };

    // One printing in parts: the variables of its header and footer texts
    // and the writer, which reads and writes them.
    struct Druckauftrag {
        Druckauftrag();
        ~Druckauftrag();
        Dictionary<QVariant> Werte;
        std::unique_ptr<Listenschreiber> Schreiber;
        QString Datei;
    };

    explicit PrintableListbox(QWidget* parent = nullptr);
    ~PrintableListbox() override;

    // Points; 0 is the system's size.
    float TextSize() const { return mTextSize; }
    void SetTextSize(float punkte);
    bool Bold() const { return mBold; }
    void SetBold(bool fett);
    bool Italic() const { return mItalic; }
    void SetItalic(bool kursiv);
    bool Underline() const { return mUnderline; }
    void SetUnderline(bool unterstrichen);
    int GridLinesHorizontal() const { return mLinienWaagrecht; }
    void SetGridLinesHorizontal(int art);
    int GridLinesVertical() const { return mLinienSenkrecht; }
    void SetGridLinesVertical(int art);
    int ColumnAlignment(int spalte) const;
    void SetColumnAlignment(int spalte, Spaltenausrichtung ausrichtung);
    bool LeseLinien() const { return mLeseLinien; }
    void SetLeseLinien(bool an);
    // The tint of the reading lines, read from the settings when the list opens.
    QColor Leselinienfarbe() const { return mLeselinienfarbe; }

    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();

    // Prints the whole list into a PDF file the user chooses and opens it.
    void Ausdrucken(const QString& title);
    // Several lists in one file: InitTeileDruck asks for the file (nullptr
    // when the user cancels), Teiledruck adds a list on new pages under its
    // own title (an empty title keeps the list's last one), and
    // FinishTeiledruck, on the list that began it, writes and opens the file.
    std::unique_ptr<Druckauftrag> InitTeileDruck(const QString& title);
    void Teiledruck(Druckauftrag* druck, const QString& title);
    void FinishTeiledruck(std::unique_ptr<Druckauftrag> druck);
    // Writes the list into the writer from a new page on: the headings as a
    // label row on every page (centred on the following pages), then the
    // rows, cells wrapping within their column.
    void Selbstausgabe(Listenschreiber& w);
    // Shows the export dialog for this list and returns once it has closed.
    void ExportierenAlsTabText();

    // What a cell prints: true when the hook has set `text`, for a cell the
    // list shows otherwise than as its text (a picture). Without the hook a
    // cell prints its text, in a check-box column after its mark.
    std::function<bool(int zeile, int spalte, QString& text)> Druckzelle;
    // The marks printed for a check-box column's box and for a cell showing
    // a tick or a cross.
    static QString Kaestchenzeichen(bool angehakt);
    static QString Hakenzeichen(bool wahr);

    // What the last printing computed: printed points per pixel, and per
    // column its printed width, start and the writer's alignment.
    QString MainTitle() const { return mMainTitle; }
    double Ratio() const { return mRatio; }
    const std::vector<qint64>& Spaltenbreite() const { return mSpaltenbreite; }
    const std::vector<qint64>& Spaltenstart() const { return mSpaltenstart; }
    const std::vector<qint64>& Ausrichtungen() const { return mAusrichtungen; }

    // The printed columns of a list this wide whose columns are that wide on
    // screen, for a writing area of that width: width, start and the
    // writer's alignment of each column.
    struct Spaltenmasse {
        double Ratio = 0;
        std::vector<qint64> Breite;
        std::vector<qint64> Start;
        std::vector<qint64> Ausrichtung;
    };
    static Spaltenmasse Druckspalten(double satzbreite, int listenbreite,
                                     const std::vector<int>& bildschirmbreiten,
                                     const std::vector<int>& ausrichtungen);

    // The clock, in milliseconds, by which a printing decides when windows
    // may paint between its rows; an empty one is the steady clock. Tests
    // set a clock of their own, so that slow rows need not take time.
    static void DruckuhrSetzen(std::function<qint64()> uhr);

  protected:
    void Event_Open() override;
    bool Event_ConstructContextualMenu(Menueeintrag& basis, int x, int y) override;
    bool Event_ContextualMenuAction(Menueeintrag& gewaehlt) override;
    bool Event_CellBackgroundPaint(Zeichnung& g, int zeile, int spalte) override;

  private:
    // The text a cell prints, as the list shows it.
    QString Drucktext(int zeile, int spalte) const;
    void SchriftAnwenden();
    void GitterAnwenden();
    void MenueAusfuehren(const QString& tag, const QString& text);
    // Asks for the file and makes the writer; nullptr when the user cancels.
    std::unique_ptr<Druckauftrag> DruckBeginnen(const QString& title);
    // Writes the file and opens it; a file that could not be written has
    // been reported by the writer and is not opened.
    static void Abschliessen(Druckauftrag& druck, const QString& oeffnen);

    std::optional<QFont> mGrundschrift;
    float mTextSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    int mLinienWaagrecht = kLinienStandard;
    int mLinienSenkrecht = kLinienStandard;
    std::vector<int> mSpaltenausrichtungen;
    bool mLeseLinien = false;
    QColor mLeselinienfarbe = Qt::black;

    QString mMainTitle;
    QString mZieldatei;
    std::vector<qint64> mSpaltenstart;
    std::vector<qint64> mSpaltenbreite;
    std::vector<qint64> mAusrichtungen;
    double mRatio = 0;
};

}  // namespace merix
