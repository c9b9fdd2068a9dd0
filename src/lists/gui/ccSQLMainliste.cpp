#include "lists/gui/ccSQLMainliste.h"

#include <QHeaderView>
#include <cmath>

#include "controls/PrintableListbox.h"
#include "lists/Listboxoptik.h"
#include "lists/Listenzeilenquelle.h"
#include "lists/gui/ccFilterzeile.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Menueleiste.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Zeichnung.h"
#include "platform/gui/Zeilenquelle.h"
#include "platform/gui/Ziehobjekt.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void ListenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix {

const QString ccSQLMainliste::kExportBefehl = QStringLiteral("ExportierenListeninhaltealsTabText");

namespace {

const QString kSpaltenVerwalten = QStringLiteral("EditColumns");

std::function<void(ccSQLMainliste&)>& Spaltenauswahl() {
    static std::function<void(ccSQLMainliste&)> auswahl;
    return auswahl;
}

// The rows read while loading: a few screens, so that the first screen waits
// for no more keys than it shows. The rest follows on idle, in slices.
constexpr int kErsteZeilen = 1000;
constexpr int kNachleseZeilen = 5000;
// Then the texts of the date, amount and yes/no cells, for a search typed
// into those columns: as many rows as take a few milliseconds.
constexpr int kTextzeilen = 2000;

// The list box asks a load's rows through this, only for the rows it shows,
// and counts only the rows whose keys are read.
//
// Any of its reads may find the file changed and read every key afresh; the
// list box learns of it after the read that found it, since it cannot start
// over in the middle of painting or fetching.
class Ladungsquelle : public Zeilenquelle {
  public:
    Ladungsquelle(std::shared_ptr<const Listenzeilenquelle> zeilen,
                  std::function<void()> neuGelesen)
        : mZeilen(std::move(zeilen)),
          mNeuGelesen(std::move(neuGelesen)),
          mNeulesungen(mZeilen->Neulesungen()) {}
    int Zeilenzahl() const override { return Gelesen(mZeilen->GeleseneZeilen()); }
    bool Vollstaendig() const override { return mZeilen->Vollstaendig(); }
    void Weiterlesen(int anzahl) override { Gelesen(mZeilen->Weiterlesen(anzahl)); }
    QString Zelle(int zeile, int spalte) const override {
        return Gelesen(mZeilen->Zelle(zeile, spalte));
    }
    QVariant RowTag(int zeile) const override { return Gelesen(mZeilen->RowTag(zeile)); }
    int Suchen(int spalte, const QString& anfang, int ab, int zeilen) const override {
        if (const std::optional<int> zeile = mZeilen->Suchen(spalte, anfang, ab, zeilen))
            return Gelesen(*zeile);
        return Zeilenquelle::Suchen(spalte, anfang, ab, zeilen);
    }

  private:
    template <typename T>
    T Gelesen(T wert) const {
        if (mZeilen->Neulesungen() != mNeulesungen) {
            mNeulesungen = mZeilen->Neulesungen();
            mNeuGelesen();
        }
        return wert;
    }

    std::shared_ptr<const Listenzeilenquelle> mZeilen;
    std::function<void()> mNeuGelesen;
    mutable int mNeulesungen;
};

Listboxoptik OptikVon(const PrintableListbox& liste) {
    Listboxoptik optik;
    optik.TextSize = liste.TextSize();
    optik.GridLineHorizontal = liste.GridLinesHorizontal();
    optik.GridLineVertikal = liste.GridLinesVertical();
    optik.LeseLinien = liste.LeseLinien();
    optik.Bold = liste.Bold();
    optik.Italic = liste.Italic();
    optik.Underline = liste.Underline();
    return optik;
}

// Amounts, numbers, dates and yes/no marks: what the user reads whole or
// not at all.
bool IstZahltyp(const QString& typ) {
    for (const char* zahltyp :
         {"Integer", "Double", "Currency", "Date", "Time", "Datetime", "Boolean"})
        if (typ.compare(QLatin1String(zahltyp), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool IstBildspalte(const QString& format) {
    return format.compare(QLatin1String("Pict"), Qt::CaseInsensitive) == 0;
}

}  // namespace

ccSQLMainliste::ccSQLMainliste(QWidget* parent)
    : QWidget(parent),
      Steuerelement(this),
      lbListe(new PrintableListbox(this)),
      bbAddData(new Bevelknopf(this)),
      bbDupData(new Bevelknopf(this)),
      bbDelData(new Bevelknopf(this)),
      ccFilterzeile1(new ccFilterzeile(this)),
      mNachlesen(new QTimer(this)),
      mTextlesen(new QTimer(this)) {
    ListenbilderLaden();
    setFocusPolicy(Qt::NoFocus);
    resize(600, 400);

    lbListe->SetName(QStringLiteral("lbListe"));
    lbListe->Platzieren(0, 0, 600, 372);
    lbListe->SetAnker(true, true, true, true);
    lbListe->SetHasHeading(true);
    lbListe->SetColumnCount(2);
    lbListe->SetColumnWidths(QStringLiteral("1*,1*"));
    lbListe->header()->setSectionsMovable(false);
    lbListe->header()->setSortIndicatorShown(false);

    const struct {
        Bevelknopf* knopf;
        const char* name;
        const char* bild;
        int links;
    } knoepfe[] = {{bbAddData, "bbAddData", "Plus.bmp", 0},
                   {bbDupData, "bbDupData", "Doppelplus.bmp", 20},
                   {bbDelData, "bbDelData", "Minus.bmp", 40}};
    for (const auto& k : knoepfe) {
        k.knopf->SetName(QLatin1String(k.name));
        k.knopf->Platzieren(k.links, 378, 20, 20);
        k.knopf->SetAnker(true, false, false, true);
        k.knopf->SetIcon(QLatin1String(k.bild));
        k.knopf->setFocusPolicy(Qt::NoFocus);
    }

    ccFilterzeile1->SetName(QStringLiteral("ccFilterzeile1"));
    ccFilterzeile1->Platzieren(69, 376, 528, 24);
    ccFilterzeile1->SetAnker(true, false, true, true);
    ccFilterzeile1->Filterchange = [this] { BuildQuery(); };

    mNachlesen->setInterval(0);
    connect(mNachlesen, &QTimer::timeout, this, [this] { Nachlesen(); });
    mTextlesen->setInterval(0);
    connect(mTextlesen, &QTimer::timeout, this, [this] {
        if (!mQuelle || mGeschlossen || !mQuelle->TexteVorbereiten(kTextzeilen)) mTextlesen->stop();
    });

    lbListe->Change = [this] { lbListe_Change(); };
    lbListe->DoubleClick = [this] { lbListe_DoubleClick(); };
    // Return opens the selected row as a double click does.
    lbListe->KeyDown = [this](const QString& taste) {
        if (taste != QChar(Tastatur::kEingabe) || lbListe->ListIndex() < 0) return false;
        lbListe_DoubleClick();
        return true;
    };
    lbListe->MouseDown = [this](int x, int y) { return lbListe_MouseDown(x, y); };
    lbListe->HeaderPressed = [this](int spalte) { return lbListe_SortColumn(spalte); };
    // The heading flips its arrow by itself when the press ends; the list's
    // sort order is what it shows.
    connect(lbListe->header(), &QHeaderView::sectionClicked, this, [this] { Sortieranzeige(); });
    lbListe->CellTextPaint = [this](Zeichnung& g, int zeile, int spalte, int, int) {
        return lbListe_CellTextPaint(g, zeile, spalte);
    };
    lbListe->ConstructContextualMenu = [this](Menueeintrag& basis, int, int) {
        return lbListe_ConstructContextualMenu(basis);
    };
    lbListe->ContextualMenuAction = [this](Menueeintrag& gewaehlt) {
        return lbListe_ContextualMenuAction(gewaehlt);
    };
    // A picture column prints the tick or cross it shows.
    lbListe->Druckzelle = [this](int zeile, int spalte, QString& text) {
        if (!IstBildspalte(Konfiguration.Formateliste.value(spalte))) return false;
        text = PrintableListbox::Hakenzeichen(mQuelle && mQuelle->CellTag(zeile, spalte).toBool());
        return true;
    };
    lbListe->DragRow = [this](int zeile, Ziehobjekt& objekt) {
        return lbListe_DragRow(zeile, objekt);
    };
    bbAddData->Action = [this] { bbAddData_Action(); };
    bbDelData->Action = [this] { bbDelData_Action(); };
    bbDupData->Action = [this] { bbDupData_Action(); };

    // "Neuanlage" (Ctrl+N) makes a new record of the list's kind, as "Neu" does.
    MenuHandler(
        QStringLiteral("BearbeitenNeuanlage"), [this] { bbAddData_Action(); },
        [this] { return CreateNewElement && bbAddData->Enabled(); });
    // Not handled here, so that the command may still reach other receivers.
    MenuHandler(kExportBefehl, [this] {
        lbListe->ExportierenAlsTabText();
        return false;
    });
}

ccSQLMainliste::~ccSQLMainliste() = default;

void ccSQLMainliste::Event_Open() {
    mGeschlossen = false;
    Konfiguration.Oeffnen();
    ccFilterzeile1->BuildFiltermenue(false);
    SetOptik(Konfiguration.OptikText);
    lbListe->SetListIndex(-1);
    lbListe->SetEnableDrag(!mDragKennung.isEmpty());
    Steuerelement::Event_Open();
    Basiseinstellungen();
    // The rows just loaded keep their order; the stored one sorts the next load.
    SetSortierung(
        Listenkonfiguration::SortierungAusText(Konfiguration.SortierText, lbListe->ColumnCount()));
    // A stored filter reports its change and loads again, now sorted.
    ccFilterzeile1->SetDefinition(Konfiguration.FilterText);
    bbAddData->SetVisible(NewIsPossible);
    bbDelData->SetVisible(DeleteIsPossible);
    bbDupData->SetVisible(DuplicateIsPossible);
    KnoepfeFreischalten();
}

void ccSQLMainliste::Event_Close() {
    QList<int> ausrichtungen;
    for (int k = 0; k < Konfiguration.Spaltenzahl(); ++k)
        ausrichtungen.append(lbListe->ColumnAlignment(k));
    Konfiguration.Schliessen(Breitentext(), ausrichtungen, Optik(), ccFilterzeile1->Definition(),
                             mSortierung);
    // The window goes only once control is back in the event loop it was
    // closed from, and a client switch closes the file before that: the
    // list reads nothing more from now on.
    mGeschlossen = true;
    mNachlesen->stop();
    mTextlesen->stop();
    // Hiding the list box would otherwise read on to fill it.
    if (mQuelle) mQuelle->Loslassen();
    Steuerelement::Event_Close();
}

QString ccSQLMainliste::Breitentext() const {
    if (!lbListe->BreitenGezogen()) return lbListe->ColumnWidths();
    QStringList pixel;
    for (int k = 0; k < Konfiguration.Spaltenzahl(); ++k)
        pixel.append(QString::number(lbListe->ColumnWidth(k)));
    return pixel.join(u',');
}

void ccSQLMainliste::Basiseinstellungen() {
    // The sort belongs to its field, not to the place the field had: a
    // column taken out or moved must not hand the sort to its neighbour.
    const int vorher = Konfiguration.Spaltenzahl();
    const QString sortfeld = mSortierung.Spalte >= 0 && mSortierung.Spalte < vorher
                                 ? Konfiguration.AktivFelderdict.Key(mSortierung.Spalte)
                                 : QString();
    Konfiguration.Basiseinstellungen();
    const int spalten = Konfiguration.Spaltenzahl();
    if (!sortfeld.isEmpty()) {
        const int neu = int(Konfiguration.AktivFelderdict.Position(sortfeld));
        // Without its field the list goes back to its default order.
        mSortierung =
            neu >= 0 ? Listensortierung{neu, mSortierung.Richtung} : Listensortierung{0, 1};
    }
    lbListe->SetZeilenquelle(nullptr);
    mQuelle.reset();
    lbListe->SetColumnCount(spalten);
    for (int k = 0; k < spalten; ++k) {
        lbListe->SetHeading(k, Konfiguration.Spaltentitel.value(k));
        lbListe->SetColumnAlignment(
            k, PrintableListbox::Spaltenausrichtung(Konfiguration.Ausrichtungen.value(k)));
        lbListe->SetZahlenspalte(k, IstZahltyp(Konfiguration.Typenliste.value(k)));
    }
    lbListe->SetColumnWidths(Konfiguration.BreitenText());
    // Widths all in pixels are what the user dragged and the list stored at
    // its closing: they stay as they are.
    bool gezogen = spalten > 0;
    QList<int> pixel;
    for (const QString& breite : Konfiguration.Spaltenbreiten) {
        bool zahl = false;
        pixel << breite.trimmed().toInt(&zahl);
        gezogen = gezogen && zahl;
    }
    if (gezogen)
        for (int k = 0; k < spalten; ++k) lbListe->header()->resizeSection(k, pixel.value(k));
    Sortieranzeige();
    BuildQuery();
}

void ccSQLMainliste::BuildQuery() {
    const Listenfilter& filter = ccFilterzeile1->Aktfilter();
    SQLiteDatabase* db = Merixmodul::Datenbank();
    if (mGeschlossen || Listenabfrage::Zusammensetzen(Konfiguration, filter, mSortierung).Leer() ||
        !db)
        return;
    mNachlesen->stop();
    mTextlesen->stop();
    const auto quelleZu = [&](const Listenfilter& mit) {
        return std::make_shared<Listenzeilenquelle>(
            *db, Listenabfrage::Zusammensetzen(Konfiguration, mit, mSortierung),
            Konfiguration.Typenliste, Konfiguration.Formateliste);
    };
    auto quelle = quelleZu(filter);
    // A filter the database refuses would leave the list empty as if no row
    // matched: the user hears why and sees the rows without the filter. A
    // statement that fails without one is the program's own fault; it stays
    // in the log, as every failed load.
    if (!quelle->Laden()) {
        const QString fehler = db->ErrorMessage();
        qWarning("SQL list %s: the rows could not be read: %s",
                 qUtf8Printable(Konfiguration.mPrefskennung), qUtf8Printable(fehler));
        if (!filter.Bedingung.isEmpty()) {
            auto ungefiltert = quelleZu(Listenfilter());
            if (ungefiltert->Laden()) {
                quelle = ungefiltert;
                Dialogs::Current().MsgBox(
                    QStringLiteral("Die Liste konnte mit diesem Filter nicht gelesen werden (%1). "
                                   "Sie wird ohne Filter gezeigt.")
                        .arg(fehler));
            }
        }
    }
    quelle->Weiterlesen(kErsteZeilen);
    lbListe->SetListIndex(-1);
    mQuelle = quelle;
    lbListe->SetZeilenquelle(std::make_shared<Ladungsquelle>(quelle, [this] {
        QMetaObject::invokeMethod(
            this, [this] { NeuGelesen(); }, Qt::QueuedConnection);
    }));
    KnoepfeFreischalten();
    if (quelle->Vollstaendig()) {
        Geladen();
        mTextlesen->start();
    } else {
        mNachlesen->start();
    }
}

void ccSQLMainliste::Nachlesen() {
    if (!mQuelle || mGeschlossen) return mNachlesen->stop();
    mQuelle->Weiterlesen(kNachleseZeilen);
    lbListe->ZeilenquelleGewachsen();
    if (!mQuelle->Vollstaendig()) return;
    mNachlesen->stop();
    // A load cut off with its connection is not one to report.
    if (!mQuelle->Verbunden()) return;
    Geladen();
    mTextlesen->start();
}

void ccSQLMainliste::NeuGelesen() {
    if (mGeschlossen) return;
    // Rows may have moved, come or gone: the list box starts over on the new
    // reading.
    lbListe->ZeilenquelleGeaendert();
    KnoepfeFreischalten();
}

void ccSQLMainliste::Geladen() {
    // The count needs every key, so the host hears of a load once it is read.
    if (ListeAktualisiert && mQuelle) ListeAktualisiert(mQuelle->Zeilenzahltext());
}

QString ccSQLMainliste::Optik() const {
    return OptikVon(*lbListe).Text();
}

void ccSQLMainliste::SetOptik(const QString& text) {
    if (text.isEmpty()) return;
    // A stored text changes what it names; the rest keeps the current look.
    Listboxoptik optik = OptikVon(*lbListe);
    optik.Anwenden(text);
    lbListe->SetTextSize(optik.TextSize);
    lbListe->SetGridLinesHorizontal(optik.GridLineHorizontal);
    lbListe->SetGridLinesVertical(optik.GridLineVertikal);
    lbListe->SetLeseLinien(optik.LeseLinien);
    lbListe->SetBold(optik.Bold);
    lbListe->SetItalic(optik.Italic);
    lbListe->SetUnderline(optik.Underline);
    lbListe->SetDefaultRowHeight(optik.Zeilenhoehe);
}

void ccSQLMainliste::SetSortierung(const Listensortierung& sortierung) {
    mSortierung = sortierung;
    Sortieranzeige();
}

void ccSQLMainliste::Sortieranzeige() {
    QHeaderView* kopf = lbListe->header();
    const bool sortiert = mSortierung.Richtung != 0 && mSortierung.Spalte < lbListe->ColumnCount();
    kopf->setSortIndicatorShown(sortiert);
    if (sortiert)
        kopf->setSortIndicator(mSortierung.Spalte,
                               mSortierung.Richtung > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    // A mark shown on the section it already names changes nothing the
    // header reports, yet its heading needs the mark's room; widths the
    // user dragged stand.
    if (!lbListe->BreitenGezogen()) lbListe->KopfbreitenSichern();
}

// Asked for by every painted cell of a picture column: loaded once, and
// kept past the application's end (a pixmap must not outlive it).
QPixmap ccSQLMainliste::CheckBild() {
    static const QPixmap* const bild =
        (ListenbilderLaden(), new QPixmap(Bilder::Bild(QStringLiteral("12-em-check.bmp"))));
    return *bild;
}

QPixmap ccSQLMainliste::KreuzBild() {
    static const QPixmap* const bild =
        (ListenbilderLaden(), new QPixmap(Bilder::Bild(QStringLiteral("12-em-cross.bmp"))));
    return *bild;
}

int ccSQLMainliste::Bildposition(int zellbreite, int bildbreite, int ausrichtung) {
    if (ausrichtung == PrintableListbox::kZentriert)
        return int(std::trunc(zellbreite / 2.0 - bildbreite / 2.0));
    if (ausrichtung == PrintableListbox::kRechtsbuendig)
        return int(std::trunc(double(zellbreite) - 5.0 - bildbreite));
    return 5;
}

void ccSQLMainliste::SpaltenauswahlInstallieren(std::function<void(ccSQLMainliste&)> auswahl) {
    Spaltenauswahl() = std::move(auswahl);
}

void ccSQLMainliste::Event_EnableMenuItems() {
    if (Menueleiste* leiste = Menueleiste::Aktuelle())
        if (Menueeintrag* eintrag = leiste->Finden(kExportBefehl)) eintrag->SetEnabled(true);
}

QVariant ccSQLMainliste::GewaehlterSchluessel() const {
    const int zeile = lbListe->ListIndex();
    return zeile < 0 ? QVariant() : lbListe->RowTag(zeile);
}

void ccSQLMainliste::KnoepfeFreischalten() {
    const bool gewaehlt = lbListe->ListIndex() >= 0;
    const bool editor = !EditorVorhanden || EditorVorhanden();
    bbAddData->SetEnabled(editor);
    bbDelData->SetEnabled(gewaehlt);
    bbDupData->SetEnabled(gewaehlt && editor);
}

void ccSQLMainliste::lbListe_Change() {
    KnoepfeFreischalten();
}

void ccSQLMainliste::lbListe_DoubleClick() {
    if (lbListe->ListIndex() >= 0 && EditSelection) EditSelection(GewaehlterSchluessel());
}

bool ccSQLMainliste::lbListe_MouseDown(int x, int y) {
    // A press below the rows selects nothing, so that a double click there
    // opens nothing.
    if (lbListe->viewport()->geometry().contains(x, y) && lbListe->RowFromXY(x, y) < 0)
        lbListe->SetListIndex(-1);
    return false;
}

bool ccSQLMainliste::lbListe_SortColumn(int spalte) {
    if (spalte < 0 || spalte >= Konfiguration.Spaltenzahl()) return true;
    Listensortierung sortierung{spalte, 1};
    if (spalte == mSortierung.Spalte && mSortierung.Richtung != 0)
        sortierung.Richtung = -mSortierung.Richtung;
    SetSortierung(sortierung);
    // Every type sorts in the database, texts by their umlaut-free key: the
    // list box holds only the rows it shows and could not sort the others.
    BuildQuery();
    return true;
}

bool ccSQLMainliste::lbListe_CellTextPaint(Zeichnung& g, int zeile, int spalte) {
    if (!IstBildspalte(Konfiguration.Formateliste.value(spalte))) return false;
    const QPixmap check = CheckBild();
    const bool wahr = mQuelle && mQuelle->CellTag(zeile, spalte).toBool();
    const int x = Bildposition(g.Width(), check.width(), lbListe->ColumnAlignment(spalte));
    g.DrawPicture((wahr ? check : KreuzBild()).toImage(), x, 2);
    return true;
}

bool ccSQLMainliste::lbListe_ConstructContextualMenu(Menueeintrag& basis) {
    if (Spaltenauswahl()) {
        basis.Append(new Menueeintrag(kSpaltenVerwalten, QStringLiteral("Spalten verwalten...")));
        basis.Append(new Menueeintrag(QString(), QStringLiteral("-")));
    }
    return true;
}

bool ccSQLMainliste::lbListe_ContextualMenuAction(Menueeintrag& gewaehlt) {
    if (gewaehlt.Name() == kSpaltenVerwalten && Spaltenauswahl()) Spaltenauswahl()(*this);
    return true;
}

bool ccSQLMainliste::lbListe_DragRow(int zeile, Ziehobjekt& objekt) {
    if (mDragKennung.isEmpty()) return false;
    // The row's key: what a host that takes the drop needs to find the record.
    objekt.SetRawData(mDragKennung, lbListe->RowTag(zeile).toString());
    return true;
}

void ccSQLMainliste::bbAddData_Action() {
    if (CreateNewElement) CreateNewElement();
}

void ccSQLMainliste::bbDelData_Action() {
    if (lbListe->ListIndex() >= 0 && DeleteElement) DeleteElement(GewaehlterSchluessel());
}

void ccSQLMainliste::bbDupData_Action() {
    if (lbListe->ListIndex() >= 0 && DuplicateElement) DuplicateElement(GewaehlterSchluessel());
}

}  // namespace merix
