/*
 * Edits a toner machine held in memory as one Maschinenklasse object, which the base class shares
 * through ObjectToEdit. Open handlers load the controls from it, and change handlers write single
 * values straight back. The speeds work differently: GrammlisteSpeichern reads the whole list,
 * sorts it, replaces the machine's speeds if they differ, and has Grammlistefuellen show the
 * result. The list must therefore hold the machine's speeds before anything stores it.
 */
#include "masterdata_editors/Maschineneditor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/Helpbutton.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturText.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "database/Datenbankhilfen.h"
#include "database/Wertehilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Registerfeld.h"
#include "records/Maschinenklasse.h"

namespace merix {

namespace {

constexpr int kBreite = 600;
constexpr int kHoehe = 424;

// The click prices and the flat fee, by field index.
double Maschinenklasse::*const kKlickwerte[] = {
    &Maschinenklasse::SWklickA4, &Maschinenklasse::SWklickA3, &Maschinenklasse::FarbklickA4,
    &Maschinenklasse::FarbklickA3, &Maschinenklasse::Einrichtungspauschale};

}  // namespace

Maschineneditor::Maschineneditor(quint64 id)
    : Stammdateneditor(QStringLiteral("Möchten Sie die Änderungen an dieser Maschine sichern?")),
      mMaschine(std::make_shared<Maschinenklasse>(id)) {
    // Base class and editor own the same object, so values written through Maschine() are the ones
    // the base class sees.
    ObjectToEdit = mMaschine;
    PreferenceName = QStringLiteral("MaschineneditorPreferences");
    // An id of 0 stands for a new machine, for which there is no stored id to look up a costing
    // window by.
    if (id != 0) KalkulationsfensterSchliessen(QStringLiteral("Toner"), qint64(id));
    Constructor();
    CreateControls();

    // Comes after CreateControls, which sets up the time cost page that is loaded here.
    Zeitkosten().Laden();
}

Maschineneditor::~Maschineneditor() = default;

void Maschineneditor::CreateControls() {
    Rahmen(kBreite, kHoehe, 0, QStringLiteral("digital-tonerbasierend"));

    // Sets efMaschinenName and tpGruppen, so it has to run before the pages are filled and the
    // handlers attached below.
    Maschinenkopf(stBeschriftung,
                  {QStringLiteral("Zeitkosten"), QStringLiteral("Geschwindigkeit"),
                   QStringLiteral("Stückkosten")},
                  efMaschinenName, tpGruppen);

    // The time cost page reaches the machine only through these three functions: one reads the
    // calculation text, one stores it, one stores the resulting hourly price.
    ZeitkostenseiteAnlegen(
        tpGruppen->Seite(0), stBeschriftung, Stundensatzart::Toner,
        [this] { return Maschine().Grundkalkulation; },
        [this](const QString& text) { Maschine().Grundkalkulation = text; },
        [this](double preis) { Maschine().Stundenpreis = preis; });
    SeiteGeschwindigkeit(tpGruppen->Seite(1));
    SeiteStueckkosten(tpGruppen->Seite(2));
    tpGruppen->SetValue(0);
    // Filled before any page switch can store the list: an unfilled list
    // would replace the machine's speeds by none.
    Grammlistefuellen();

    efMaschinenName->Open = [this] { efMaschinenName->SetText(Maschine().Name); };
    efMaschinenName->TextChange = [this] { Maschine().Name = efMaschinenName->Text(); };
    // Every page switch stores the speed list, whichever page is left, before the change state is
    // checked.
    tpGruppen->Change = [this] {
        GrammlisteSpeichern();
        CheckChanged();
    };
}

// Column 0 holds the speed and column 1 the grammage from which it applies; Grammlistefuellen and
// GrammlisteSpeichern rely on this order.
void Maschineneditor::SeiteGeschwindigkeit(QWidget* seite) {
    lbGrammaturen = new Listenfeld(seite);
    lbGrammaturen->SetName(QStringLiteral("lbGrammaturen"));
    Platzieren(*lbGrammaturen, 40, 114, 520, 240);
    lbGrammaturen->SetColumnCount(2);
    lbGrammaturen->SetHasHeading(true);
    lbGrammaturen->SetHeading(0, QStringLiteral("Seiten pro Stunde..."));
    lbGrammaturen->SetHeading(1, QStringLiteral("...ab einer Grammatur von"));
    lbGrammaturen->SetDefaultRowHeight(18);
    QFont schrift = lbGrammaturen->font();
    schrift.setPointSize(12);
    lbGrammaturen->setFont(schrift);
    lbGrammaturen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbGrammaturen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbGrammaturen->SetGridLines(Listenfeld::Gitter::Beide);
    for (int spalte : {0, 1}) {
        lbGrammaturen->SetColumnAlignment(spalte, Qt::AlignCenter);
        lbGrammaturen->SetColumnType(spalte, Listenmodell::Spaltenart::Bearbeitbar);
    }
    bbAddGrammatur = new Bevelknopf(seite);
    bbAddGrammatur->SetName(QStringLiteral("bbAddGrammatur"));
    Platzieren(*bbAddGrammatur, 40, 366, 20, 20);
    bbAddGrammatur->SetIcon(QStringLiteral("Plus.bmp"));
    // Keeps a click on the button from taking the keyboard focus; the minus button is set the same
    // way.
    bbAddGrammatur->setFocusPolicy(Qt::NoFocus);
    bbDelGrammatur = new Bevelknopf(seite);
    bbDelGrammatur->SetName(QStringLiteral("bbDelGrammatur"));
    Platzieren(*bbDelGrammatur, 60, 366, 20, 20);
    bbDelGrammatur->SetIcon(QStringLiteral("Minus.bmp"));
    bbDelGrammatur->setFocusPolicy(Qt::NoFocus);
    bbDelGrammatur->setEnabled(false);

    lbGrammaturen->Open = [this] { Grammlistefuellen(); };
    // Leaving a cell stores the whole list, which sorts and rebuilds it, so a row number from
    // before may then mean another row.
    lbGrammaturen->CellLostFocus = [this](int, int spalte) {
        if (spalte == 0 || spalte == 1) GrammlisteSpeichern();
    };
    lbGrammaturen->Change = [this] { bbDelGrammatur->setEnabled(lbGrammaturen->ListIndex() >= 0); };
    // The blank row exists only in the list at first; the machine gets it when the list is next
    // stored.
    bbAddGrammatur->Action = [this] {
        lbGrammaturen->AddRow(QStringList{QString(), QString()});
        lbGrammaturen->EditCell(lbGrammaturen->ListCount() - 1, 0);
    };
    bbDelGrammatur->Action = [this] {
        if (lbGrammaturen->ListIndex() < 0) return;
        lbGrammaturen->RemoveRow(lbGrammaturen->ListIndex());
        // RemoveRow changes the list alone; this call takes the removal over into the machine.
        GrammlisteSpeichern();
    };
}

void Maschineneditor::SeiteStueckkosten(QWidget* seite) {
    // Returns the new frame so that the caller can go on setting it up, as the colour group does
    // when it is disabled.
    const auto gruppe = [&](int index, const char* text, int top) {
        auto* box = gbKlicks.Hinzufuegen(index, new Gruppenrahmen(seite));
        Platzieren(*box, 40, top, 520, 120);
        box->SetCaption(QString::fromUtf8(text));
        // Its labels and fields are placed in window coordinates as well.
        box->setProperty("merixFensterkoordinaten", true);
        return box;
    };
    gruppe(0, "Klickkosten Schwarz/Weiss", 106);
    // Disabled until the Open handler of cbFarbe applies the machine's colour flag.
    gruppe(1, "Klickkosten Farbe", 246)->setEnabled(false);

    const auto feld = [&](int index, QWidget* eltern, int top, const QString& formatierung) {
        auto* ef = efKlickIn.Hinzufuegen(index, new efStrukturDouble(eltern));
        Platzieren(*ef, 182, top, 120, 20);
        ef->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ef->Formatierung = formatierung;
        // Happens before Binden attaches the handlers, so this zero is not written into the
        // machine.
        ef->SetWert(0);
    };
    // Click prices side by side read alike: two decimals, up to four where
    // the price has them.
    const QString klickpreis = QStringLiteral("###,###,##0.00##");
    // Box names the group a label belongs to, with -1 for the page itself: label 23 goes into
    // gbKlicks(1), label 29 directly onto the page.
    const struct {
        int Index;
        const char* Text;
        int Box;
        int Left, Top, Width;
        bool Rechts;
    } beschriftungen[] = {
        {21, "Format A4:", 0, 50, 144, 120, true},          {25, "€", 0, 314, 144, 20, false},
        {22, "Format A3:", 0, 50, 186, 120, true},          {26, "€", 0, 314, 186, 20, false},
        {23, "Format A4:", 1, 50, 284, 120, true},          {27, "€", 1, 314, 284, 20, false},
        {24, "Format A3:", 1, 50, 326, 120, true},          {28, "€", 1, 314, 326, 20, false},
        {29, "Auftragspauschale:", -1, 40, 378, 120, true}, {30, "€", -1, 314, 378, 20, false},
    };
    for (const auto& b : beschriftungen)
        NeueBeschriftung(stBeschriftung, b.Index, b.Box < 0 ? seite : gbKlicks(b.Box),
                         QString::fromUtf8(b.Text), b.Left, b.Top, b.Width, b.Rechts);
    // The first argument is also the position in kKlickwerte, so both orders must stay the same: 0
    // and 1 are the black prices for A4 and A3, 2 and 3 the colour prices, 4 the flat fee.
    feld(0, gbKlicks(0), 144, klickpreis);
    feld(1, gbKlicks(0), 186, klickpreis);
    feld(2, gbKlicks(1), 284, klickpreis);
    feld(3, gbKlicks(1), 326, klickpreis);
    feld(4, seite, 378, QStringLiteral("###,###,##0.00"));

    // A child of the page, not of the colour group: Qt disables children with their parent, and
    // the box could then not switch the group on again.
    cbFarbe = new Kontrollkaestchen(seite);
    cbFarbe->SetName(QStringLiteral("cbFarbe"));
    Platzieren(*cbFarbe, 500, 238, 60, 20);
    cbFarbe->SetCaption(QStringLiteral("Farbe"));
    // The box spans 238 to 258 and the colour group starts at 246, so it has to lie above the
    // frame it overlaps.
    cbFarbe->raise();

    // One set of handlers serves all the fields; Index() tells them which value is meant.
    efKlickIn.Binden([this](efStrukturDouble& ef) {
        ef.Open = [this, &ef] { efKlickIn_Open(ef); };
        ef.TextChange = [this, &ef] { efKlickIn_TextChange(ef); };
        ef.LostFocus = [this, &ef] { efKlickIn_TextChange(ef); };
    });
    cbFarbe->Open = [this] {
        cbFarbe->SetValue(Maschine().Farbe);
        gbKlicks(1)->setEnabled(Maschine().Farbe);
    };
    cbFarbe->Action = [this] { cbFarbe_Action(); };
}

void Maschineneditor::efKlickIn_Open(efStrukturDouble& feld) {
    // The check keeps the index within the five entries of kKlickwerte; index 3, for example,
    // reads FarbklickA3.
    if (feld.Index() >= 0 && feld.Index() < 5) feld.SetWert(Maschine().*kKlickwerte[feld.Index()]);
}

void Maschineneditor::efKlickIn_TextChange(efStrukturDouble& feld) {
    if (feld.Index() < 0 || feld.Index() >= 5) return;
    Maschine().*kKlickwerte[feld.Index()] = feld.Wert();
    CheckChanged();
}

// Switching colour off only disables the colour fields; their prices remain in the machine.
void Maschineneditor::cbFarbe_Action() {
    Maschine().Farbe = cbFarbe->isChecked();
    gbKlicks(1)->setEnabled(Maschine().Farbe);
    CheckChanged();
}

void Maschineneditor::Grammlistefuellen() {
    lbGrammaturen->DeleteAllRows();
    for (const auto& tempo : Maschine().Tempi)
        lbGrammaturen->AddRow(
            QStringList{QString::number(tempo->DruckProStunde), QString::number(tempo->Grammatur)});
}

void Maschineneditor::GrammlisteSpeichern() {
    std::vector<std::pair<qint64, qint64>> paare;
    // Each pair holds the speed first and the grammage second, as in the columns.
    for (int zeile = 0; zeile < lbGrammaturen->ListCount(); ++zeile)
        paare.emplace_back(Merixmodul::GanzzahlAusText(lbGrammaturen->Cell(zeile, 0)),
                           Merixmodul::GanzzahlAusText(lbGrammaturen->Cell(zeile, 1)));
    // Speeds 3000 from 80, 2000 from 200 and 2500 from 120 end up in the order 80, 120, 200; rows
    // with equal grammage keep the order of the list.
    std::stable_sort(paare.begin(), paare.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    auto& tempi = Maschine().Tempi;
    // This form of std::equal also compares the lengths, so an added or removed row counts as a
    // difference.
    const bool gleich =
        std::equal(paare.begin(), paare.end(), tempi.begin(), tempi.end(),
                   [](const auto& paar, const auto& t) {
                       return paar.first == t->DruckProStunde && paar.second == t->Grammatur;
                   });
    if (!gleich) {
        tempi.clear();
        for (const auto& [tempo, gramm] : paare)
            tempi.push_back(std::make_shared<Maschinentempoklasse>(tempo, gramm));
    }
    // Refills even if nothing differed, so that the list shows the sorted rows and the numbers as
    // they were read, not as they were typed.
    Grammlistefuellen();
    CheckChanged();
}

QString Maschineneditor::GespeicherterTitel() const {
    return QStringLiteral("Bearbeiten von ") + Maschine().Name;
}

}  // namespace merix
