#include "masterdata_editors/IndigoEditor.h"

#include <QLineEdit>
#include <utility>

#include "controls/efStrukturDouble.h"
#include "controls/efStrukturText.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "database/Wertehilfen.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Tastatur.h"
#include "records/Indigoklasse.h"

namespace merix {

namespace {

constexpr int kBreite = 600;
constexpr int kHoehe = 424;

// The price table: four tiers by row, the colour kinds in columns 1 to 3;
// column 0 holds the tier's name.
constexpr int kStufen = 4;
constexpr int kLetztePreisspalte = 3;

}  // namespace

IndigoEditor::IndigoEditor(quint64 id)
    : Stammdateneditor(QStringLiteral("Möchten Sie die Änderungen an dieser Maschine sichern?")),
      mPresse(std::make_shared<Indigoklasse>(id)) {
    ObjectToEdit = mPresse;
    PreferenceName = QStringLiteral("IndigoeditorPreferences");
    if (id != 0) KalkulationsfensterSchliessen(QStringLiteral("Indigo"), qint64(id));
    Constructor();
    CreateControls();

    Zeitkosten().Laden();
}

IndigoEditor::~IndigoEditor() = default;

void IndigoEditor::CreateControls() {
    Rahmen(kBreite, kHoehe, 0, QString());
    Maschinenkopf(stBeschriftung,
                  {QStringLiteral("Zeitkosten"), QStringLiteral("Eigenschaften"),
                   QStringLiteral("Stückkosten")},
                  efMaschinenName, tpGruppen);
    QWidget::setTabOrder(tpGruppen, efMaschinenName);

    // The press keeps the description and the rate as plain fields, which
    // the page assigns directly; Changed compares them with the stored ones.
    ZeitkostenseiteAnlegen(
        tpGruppen->Seite(0), stBeschriftung, Stundensatzart::Standard,
        [this] { return Presse().Grundkalkulation; },
        [this](const QString& text) { Presse().Grundkalkulation = text; },
        [this](double preis) { Presse().Stundenpreis = preis; });
    SeiteEigenschaften(tpGruppen->Seite(1));
    SeiteStueckkosten(tpGruppen->Seite(2));
    tpGruppen->SetValue(0);

    efMaschinenName->Open = [this] { efMaschinenName->SetText(Presse().Name); };
    efMaschinenName->TextChange = [this] { Presse().Name = efMaschinenName->Text(); };
    tpGruppen->Change = [this] { CheckChanged(); };
}

// Inking units and speeds are whole numbers read locale-free from the start
// of the text; the text stays as typed. Like the prices they wait for the
// next page change, name edit or calculation to show in the save button.
void IndigoEditor::SeiteEigenschaften(QWidget* seite) {
    const char* beschriftungen[] = {"Anzahl der Farbwerke:", "Impressions pro Stunde (einfarbig):",
                                    "Impressions pro Stunde (mehrfarbig):"};
    for (int i = 0; i < 3; ++i)
        NeueBeschriftung(stBeschriftung, 21 + i, seite, QString::fromUtf8(beschriftungen[i]), 30,
                         114 + 32 * i, 300, true);
    efFarbwerke = new Textfeld(seite);
    efFarbwerke->SetName(QStringLiteral("efFarbwerke"));
    Platzieren(*efFarbwerke, 342, 114, 80, 20);
    for (int i = 0; i < 2; ++i)
        Platzieren(*efImpPH.Hinzufuegen(i, new Textfeld(seite)), 342, 146 + 32 * i, 80, 20);
    Steuerelement::Tabreihenfolge({efFarbwerke, efImpPH(0), efImpPH(1)});

    efFarbwerke->Open = [this] { efFarbwerke->SetText(Str(Presse().Farbwerke)); };
    efFarbwerke->LostFocus = [this] {
        Presse().Farbwerke = Merixmodul::GanzzahlAusText(efFarbwerke->Text());
    };
    efImpPH.Binden([this](Textfeld& ef) {
        ef.Open = [this, &ef] {
            if (ef.Index() == 0 || ef.Index() == 1)
                ef.SetText(Str(Presse().ImpProStd[std::size_t(ef.Index())]));
        };
        ef.LostFocus = [this, &ef] {
            if (ef.Index() == 0 || ef.Index() == 1)
                Presse().ImpProStd[std::size_t(ef.Index())] =
                    Merixmodul::GanzzahlAusText(ef.Text());
        };
    });
}

void IndigoEditor::SeiteStueckkosten(QWidget* seite) {
    lbImpressionpreise = new Listenfeld(seite);
    lbImpressionpreise->SetName(QStringLiteral("lbImpressionpreise"));
    Platzieren(*lbImpressionpreise, 40, 122, 520, 138);
    lbImpressionpreise->SetColumnCount(4);
    lbImpressionpreise->SetHasHeading(true);
    const char* ueberschriften[] = {"Staffelung", "1 Farbe", "2 Farben", "Mehrfarbig"};
    for (int spalte = 0; spalte < 4; ++spalte)
        lbImpressionpreise->SetHeading(spalte, QString::fromUtf8(ueberschriften[spalte]));
    lbImpressionpreise->SetDefaultRowHeight(27);
    lbImpressionpreise->SetGridLines(Listenfeld::Gitter::Beide);
    lbImpressionpreise->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbImpressionpreise->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char* stufe : {"Grundpreis", "Stufe 2", "Stufe 3", "Stufe 4"})
        lbImpressionpreise->AddRow(QStringList{QString::fromUtf8(stufe), {}, {}, {}});

    NeueBeschriftung(stBeschriftung, 29, seite, QStringLiteral("Auftragspauschale:"), 40, 368, 120,
                     true);
    efKlickIn = new efStrukturDouble(seite);
    efKlickIn->SetName(QStringLiteral("efKlickIn"));
    Platzieren(*efKlickIn, 182, 368, 120, 20);
    efKlickIn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    efKlickIn->SetWert(0);
    NeueBeschriftung(stBeschriftung, 30, seite, QStringLiteral("€"), 314, 368, 20, false);
    Steuerelement::Tabreihenfolge({efKlickIn, lbImpressionpreise});

    efKlickIn->Open = [this] { efKlickIn->SetWert(Presse().Einrichtungspauschale); };
    efKlickIn->LostFocus = [this] { Presse().Einrichtungspauschale = efKlickIn->Wert(); };
    lbImpressionpreise->Open = [this] { lbImpressionpreise_Open(); };
    // A price cell opens for typing at a click; the tier names stay as they
    // are. The click is taken, so the list does not handle it once more.
    lbImpressionpreise->CellClick = [this](int zeile, int spalte, int, int) {
        if (spalte < 1 || spalte > kLetztePreisspalte) return false;
        lbImpressionpreise->SetListIndex(zeile);
        lbImpressionpreise->EditCell(zeile, spalte);
        return true;
    };
    lbImpressionpreise->CellGotFocus = [this](int, int) {
        // Typing replaces the price.
        if (auto* feld = qobject_cast<QLineEdit*>(lbImpressionpreise->ActiveCell()))
            feld->selectAll();
    };
    lbImpressionpreise->CellLostFocus = [this](int zeile, int spalte) {
        lbImpressionpreise_CellLostFocus(zeile, spalte);
    };
    lbImpressionpreise->CellKeyDown = [this](int zeile, int spalte, const QString& key) {
        return lbImpressionpreise_CellKeyDown(zeile, spalte, key);
    };
}

void IndigoEditor::lbImpressionpreise_Open() {
    for (int spalte = 0; spalte <= kLetztePreisspalte; ++spalte)
        lbImpressionpreise->SetColumnAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
    for (int zeile = 0; zeile < kStufen; ++zeile)
        for (int spalte = 1; spalte <= kLetztePreisspalte; ++spalte)
            lbImpressionpreise->SetCell(
                zeile, spalte,
                StrRegional(Presse().Impressions[std::size_t(spalte - 1)][std::size_t(zeile)]));
}

// The price as typed, read in the user's regional settings; the cell keeps
// its text.
void IndigoEditor::lbImpressionpreise_CellLostFocus(int zeile, int spalte) {
    if (zeile < 0 || zeile >= kStufen || spalte < 1 || spalte > kLetztePreisspalte) return;
    Presse().Impressions[std::size_t(spalte - 1)][std::size_t(zeile)] =
        CDbl(lbImpressionpreise->Cell(zeile, spalte));
}

// Tab walks the twelve prices row by row, Return down the first price
// column. The cell is closed, and its price stored, before the next opens.
// Tab in the last cell is left to the list, which closes the cell.
bool IndigoEditor::lbImpressionpreise_CellKeyDown(int zeile, int spalte, const QString& key) {
    const bool eingabe = key == QChar(Tastatur::kEingabe);
    const bool tab = key == QChar(Tastatur::kTab);
    if (!eingabe && !tab) return false;
    const bool letzteZeile = zeile >= kStufen - 1;
    if (tab && letzteZeile && spalte >= kLetztePreisspalte) return false;
    lbImpressionpreise->EditierenBeenden();
    if (tab && spalte < kLetztePreisspalte)
        lbImpressionpreise->SpaeterOeffnen(zeile, spalte + 1);
    else if (!letzteZeile)
        lbImpressionpreise->SpaeterOeffnen(zeile + 1, 1);
    return true;
}

QString IndigoEditor::GespeicherterTitel() const {
    return QStringLiteral("Bearbeiten von ") + Presse().Name;
}

}  // namespace merix
