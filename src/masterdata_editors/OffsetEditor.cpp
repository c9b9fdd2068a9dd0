/*
 * Edits an offset press through two tables that describe its number fields: place and labels, the
 * editor member that holds the control, and the functions that read and write the value.
 * Pressenfelder walks both tables, creates the controls and attaches their handlers. Number fields
 * load on Open and write on LostFocus, not at each keystroke, so the focus is taken away before a
 * page switch checks for changes. The name and the perfecting box write at once. All of it works
 * on one Offsetklasse object shared with the base class.
 */
#include "masterdata_editors/OffsetEditor.h"

#include <utility>
#include <vector>

#include "controls/Helpbutton.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturInteger.h"
#include "controls/efStrukturText.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Registerfeld.h"
#include "preferences/Ganzzahl.h"
#include "records/Offsetklasse.h"

namespace merix {

namespace {

constexpr int kBreite = 600;
constexpr int kHoehe = 424;

// Page numbers within tpGruppen, in the order of the titles given to Maschinenkopf; page 0 is
// "Zeitkosten", which is built separately.
enum Seite { kEigenschaften = 1, kDruckplatten = 2, kAbmessungen = 3 };

// One row of the press data: caption, field and unit label at one height of
// their page (window coordinates), with the label indexes of the design; a
// unit index below 0 is a row without a unit.
struct Zeile {
    int Seite;
    int Top;
    // Index in stBeschriftung, shared by all pages, so a new row needs a number that no other
    // caption or unit uses.
    int Beschriftung;
    const char* Text;
    int TextLeft, TextWidth;
    // The name given to the control, read as UTF-8 since one of the names contains an umlaut.
    const char* Name;
    int Left, Width;
    // Index of the unit label, or -1 as in the rows for the printing units and the sheets per
    // hour; the remaining unit values then go unused.
    int Einheit;
    const char* EinheitText;
    int EinheitLeft, EinheitWidth;
};

// The sheet sizes and the gripper margin are whole millimetres in the
// editor but decimals in the press: a stored 707.5 shows as 707 and stays
// 707.5 until the field is edited.
qint64 Millimeter(double wert) {
    return Prefs::Abgeschnitten<qint64>(wert);
}

// Reads and writes through plain functions and not through the press's methods directly, because
// the sheet sizes and the gripper margin have to be converted between decimal and whole number on
// the way.
struct Ganzzahlfeld {
    Zeile Lage;
    // Points to the member of OffsetEditor that receives the control, so that other code can reach
    // the field by name.
    efStrukturInteger* OffsetEditor::*Feld;
    qint64 (*Lesen)(const Offsetklasse&);
    void (*Schreiben)(Offsetklasse&, qint64);
};

// Field and press both work with double here, so pointers to the press's own getter and setter are
// enough.
struct Dezimalfeld {
    Zeile Lage;
    efStrukturDouble* OffsetEditor::*Feld;
    double (Offsetklasse::*Lesen)() const;
    void (Offsetklasse::*Schreiben)(double);
};

// "Auftragspauschale:" edits the set-up fee, "Bogen pro Stunde:" the prints
// per hour and "Zusatzkosten pro Platte:" the plate's extra costs: the
// captions say what the shop calls them.
const Ganzzahlfeld kGanzzahlfelder[] = {
    {{kEigenschaften, 114, 21, "Anzahl der Farbwerke:", 20, 180, "efFarbwerke", 212, 100, -1,
      nullptr, 0, 0},
     &OffsetEditor::efFarbwerke,
     [](const Offsetklasse& p) { return p.Farbwerke(); },
     [](Offsetklasse& p, qint64 w) { p.SetFarbwerke(w); }},
    {{kEigenschaften, 146, 48, "Bogen pro Stunde:", 20, 180, "efDruckeProStunde", 212, 100, -1,
      nullptr, 0, 0},
     &OffsetEditor::efDruckeProStunde,
     [](const Offsetklasse& p) { return p.DruckeProStunde(); },
     [](Offsetklasse& p, qint64 w) { p.SetDruckeProStunde(w); }},
    {{kEigenschaften, 178, 49, "Rüstzeit:", 20, 180, "efRuestzeit", 212, 100, 50, "min.", 324, 40},
     &OffsetEditor::efRuestzeit,
     [](const Offsetklasse& p) { return p.Ruestzeit(); },
     [](Offsetklasse& p, qint64 w) { p.SetRuestzeit(w); }},
    {{kDruckplatten, 242, 45, "Plattenrüstzeit:", 20, 180, "efPlattenruestzeit", 212, 100, 44,
      "min.", 324, 40},
     &OffsetEditor::efPlattenruestzeit,
     [](const Offsetklasse& p) { return p.Plattenruestzeit(); },
     [](Offsetklasse& p, qint64 w) { p.SetPlattenruestzeit(w); }},
    {{kDruckplatten, 274, 47, "Auflagenstabilität:", 20, 180, "efAuflagenstabilitaet", 212, 100, 46,
      "Drucke", 324, 60},
     &OffsetEditor::efAuflagenstabilitaet,
     [](const Offsetklasse& p) { return p.Auflagenstabilitaet(); },
     [](Offsetklasse& p, qint64 w) { p.SetAuflagenstabilitaet(w); }},
    {{kAbmessungen, 114, 31, "Max. Bogenbreite:", 20, 140, "efMaxBogenBreite", 172, 120, 37, "mm",
      304, 30},
     &OffsetEditor::efMaxBogenBreite,
     [](const Offsetklasse& p) { return Millimeter(p.MaxBogenbreite()); },
     [](Offsetklasse& p, qint64 w) { p.SetMaxBogenbreite(double(w)); }},
    {{kAbmessungen, 146, 32, "Max. Bogenhöhe:", 20, 140, "efMaxBogenHoehe", 172, 120, 38, "mm", 304,
      30},
     &OffsetEditor::efMaxBogenHoehe,
     [](const Offsetklasse& p) { return Millimeter(p.MaxBogenHoehe()); },
     [](Offsetklasse& p, qint64 w) { p.SetMaxBogenHoehe(double(w)); }},
    {{kAbmessungen, 178, 33, "Greiferrand:", 20, 140, "efGreiferrand", 172, 120, 39, "mm", 304, 30},
     &OffsetEditor::efGreiferrand,
     [](const Offsetklasse& p) { return Millimeter(p.Greiferrand()); },
     [](Offsetklasse& p, qint64 w) { p.SetGreiferrand(double(w)); }},
};

// Example: "Plattenbreite:" stands on page 2 at height 114 with caption 22, a field 100 wide
// starting at 212, and the unit "mm" as label 24 at 324.
const Dezimalfeld kDezimalfelder[] = {
    {{kEigenschaften, 210, 52, "Zusatzkosten pro 1000:", 20, 180, "efZusatzkostenProTausend", 212,
      120, 51, "€", 344, 20},
     &OffsetEditor::efZusatzkostenProTausend,
     &Offsetklasse::ZusatzkostenProTausend,
     &Offsetklasse::SetZusatzkostenProTausend},
    {{kEigenschaften, 242, 29, "Auftragspauschale:", 60, 140, "efAuftragspauschale", 212, 120, 30,
      "€", 344, 20},
     &OffsetEditor::efAuftragspauschale,
     &Offsetklasse::Einrichtungspauschale,
     &Offsetklasse::SetEinrichtungspauschale},
    {{kDruckplatten, 114, 22, "Plattenbreite:", 20, 180, "efPlattenbreite", 212, 100, 24, "mm", 324,
      40},
     &OffsetEditor::efPlattenbreite,
     &Offsetklasse::Plattenbreite,
     &Offsetklasse::SetPlattenbreite},
    {{kDruckplatten, 146, 23, "Plattenhöhe:", 20, 180, "efPlattenhöhe", 212, 100, 25, "mm", 324,
      40},
     &OffsetEditor::efPlattenhoehe,
     &Offsetklasse::Plattenhoehe,
     &Offsetklasse::SetPlattenhoehe},
    {{kDruckplatten, 178, 27, "Preis pro Platte:", 20, 180, "efPlattenpreis", 212, 120, 26, "€",
      344, 40},
     &OffsetEditor::efPlattenpreis,
     &Offsetklasse::Plattenpreis,
     &Offsetklasse::SetPlattenpreis},
    {{kDruckplatten, 210, 43, "Zusatzkosten pro Platte:", 20, 180, "efZusatzkostenProPlatte", 212,
      120, 28, "€", 344, 40},
     &OffsetEditor::efZusatzkostenProPlatte,
     &Offsetklasse::Plattenzusatzkosten,
     &Offsetklasse::SetPlattenzusatzkosten},
};

}  // namespace

// The press receives a pointer to this editor while the editor is still being constructed; the
// controls do not exist at that point.
OffsetEditor::OffsetEditor(quint64 id)
    : Stammdateneditor(QStringLiteral("Möchten Sie die Änderungen an dieser Maschine sichern?")),
      mPresse(std::make_shared<Offsetklasse>(id, this)) {
    // Shares ownership of the press with the base class, so both work on the same object.
    ObjectToEdit = mPresse;
    MeinEditorSetzen(mPresse);
    PreferenceName = QStringLiteral("OffsetEditorPreferences");
    // Only a stored press has an id by which its costing window can be found; 0 stands for a new
    // press.
    if (id != 0) KalkulationsfensterSchliessen(QStringLiteral("Offset"), qint64(id));
    Constructor();
    CreateControls();

    // Needs the time cost page, which CreateControls has set up.
    Zeitkosten().Laden();
}

OffsetEditor::~OffsetEditor() = default;

void OffsetEditor::CreateControls() {
    Rahmen(kBreite, kHoehe, 0, QStringLiteral("offset-druckmaschine"));

    // Sets efMaschinenName and tpGruppen; the pages used below come from the latter, so nothing
    // that places controls may move above this call.
    Maschinenkopf(stBeschriftung,
                  {QStringLiteral("Zeitkosten"), QStringLiteral("Eigenschaften"),
                   QStringLiteral("Druckplatten"), QStringLiteral("Abmessungen")},
                  efMaschinenName, tpGruppen);

    // The press's setters mark it changed and tell the window themselves.
    ZeitkostenseiteAnlegen(
        tpGruppen->Seite(0), stBeschriftung, Stundensatzart::Standard,
        [this] { return Presse().Grundkalkulation(); },
        [this](const QString& text) { Presse().SetGrundkalkulation(text); },
        [this](double preis) { Presse().SetStundenpreis(preis); });
    // Needs the pages of tpGruppen and leaves the field members set for later use.
    Pressenfelder();
    tpGruppen->SetValue(0);

    efMaschinenName->Open = [this] { efMaschinenName->SetText(Presse().Name()); };
    // Unlike the number fields, the name reaches the press with each change of the text.
    efMaschinenName->TextChange = [this] { Presse().SetName(efMaschinenName->Text()); };
    // The field that had the focus hands its edit over before the state shows.
    tpGruppen->Change = [this] {
        Steuerelement::FokusEntziehen(this);
        CheckChanged();
    };
}

void OffsetEditor::Pressenfelder() {
    // Takes the common base Textfeld, so the same layout code serves whole number and decimal
    // fields.
    const auto zeile = [this](const Zeile& z, Textfeld& feld) {
        QWidget* seite = tpGruppen->Seite(z.Seite);
        NeueBeschriftung(stBeschriftung, z.Beschriftung, seite, QString::fromUtf8(z.Text),
                         z.TextLeft, z.Top, z.TextWidth, true);
        feld.SetName(QString::fromUtf8(z.Name));
        Platzieren(feld, z.Left, z.Top, z.Width, 20);
        feld.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A row without a unit gets no second label.
        if (z.Einheit >= 0)
            NeueBeschriftung(stBeschriftung, z.Einheit, seite, QString::fromUtf8(z.EinheitText),
                             z.EinheitLeft, z.Top, z.EinheitWidth, false);
    };
    for (const Ganzzahlfeld& b : kGanzzahlfelder) {
        auto* feld = new efStrukturInteger(tpGruppen->Seite(b.Lage.Seite));
        // Stores the control in the member its table row names; for the first row this sets
        // efFarbwerke.
        this->*b.Feld = feld;
        zeile(b.Lage, *feld);
        // The handler runs long after the loop, so it captures the control and the function
        // pointer by value and not the loop variable.
        feld->Open = [this, feld, lesen = b.Lesen] { feld->SetWert(lesen(Presse())); };
        // The value goes to the press when the field is left; until then the press keeps the old
        // one.
        feld->LostFocus = [this, feld, schreiben = b.Schreiben] {
            schreiben(Presse(), feld->Wert());
        };
    }
    for (const Dezimalfeld& b : kDezimalfelder) {
        auto* feld = new efStrukturDouble(tpGruppen->Seite(b.Lage.Seite));
        this->*b.Feld = feld;
        zeile(b.Lage, *feld);
        // The brackets around Presse().*lesen are required, since the call operator binds more
        // tightly than the member pointer.
        feld->Open = [this, feld, lesen = b.Lesen] { feld->SetWert((Presse().*lesen)()); };
        feld->LostFocus = [this, feld, schreiben = b.Schreiben] {
            (Presse().*schreiben)(feld->Wert());
        };
    }

    cbWendung = new Kontrollkaestchen(tpGruppen->Seite(kEigenschaften));
    cbWendung->SetName(QStringLiteral("cbWendung"));
    // Placed beside the field for the printing units, which ends at 312 on the same height.
    Platzieren(*cbWendung, 324, 114, 240, 20);
    cbWendung->SetCaption(QStringLiteral("Wendung"));
    // A box the user can tick must keep what is ticked: it shows and sets the
    // press's perfecting, which the offset costing reads.
    cbWendung->Open = [this] { cbWendung->SetValue(Presse().Wendung()); };
    // Writes on the click itself, as a box has no half-finished input to wait for.
    cbWendung->Action = [this] { Presse().SetWendung(cbWendung->isChecked()); };

    // Can only follow the loops, because the members are null until then. The order differs from
    // the one on screen: the flat fee at height 242 comes before the sheets per hour at 146.
    Steuerelement::Tabreihenfolge({efFarbwerke, cbWendung, efAuftragspauschale, efDruckeProStunde,
                                   efRuestzeit, efZusatzkostenProTausend});
    Steuerelement::Tabreihenfolge({efPlattenbreite, efPlattenhoehe, efPlattenpreis,
                                   efZusatzkostenProPlatte, efPlattenruestzeit,
                                   efAuflagenstabilitaet});
    // Each page with number fields gets its own tab order, as the three calls name only controls
    // of one page each.
    Steuerelement::Tabreihenfolge({efMaxBogenBreite, efMaxBogenHoehe, efGreiferrand});
}

// Built from the name the press object holds at the time of the call.
QString OffsetEditor::GespeicherterTitel() const {
    return QStringLiteral("Bearbeiten von ") + Presse().Name();
}

}  // namespace merix
