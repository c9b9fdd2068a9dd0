/*
 * Builds the window of one offset ink and ties its inputs to the ink record. The constructor makes
 * the record and hands it to the base editor before the controls exist. From then on the Open
 * callbacks copy record values into the inputs, and the LostFocus callbacks write them back. The
 * window keeps no second copy of the values; the base class reaches the name field and the base
 * colour through the three overrides at the end.
 */
#include "masterdata_editors/OffsetFarbenEditor.h"

#include <algorithm>

#include "controls/Helpbutton.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturInteger.h"
#include "controls/efStrukturText.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Popupmenue.h"
#include "preferences/Ganzzahl.h"
#include "records/OffsetFarbenklasse.h"

namespace merix {

namespace {

// The controls sit at fixed positions within this size: the widest ends at 191 + 388 = 579 of 600,
// the lowest input at 99 + 20 = 119 of 170.
constexpr int kBreite = 600;
constexpr int kHoehe = 170;

}  // namespace

OffsetFarbenEditor::OffsetFarbenEditor(qint64 key)
    : Farbeneditor(QStringLiteral("Möchten Sie die Änderungen an dieser Offset-Farbe sichern?")),
      mFarbe(std::make_shared<OffsetFarbenklasse>(key, this)) {
    // The base pointer and mFarbe share one record. CreateControls() comes last because its
    // callbacks reach the ink through mFarbe.
    ObjectToEdit = mFarbe;
    MeinEditorSetzen(mFarbe);
    PreferenceName = QStringLiteral("OffsetFarbeneditorPreferences");
    Constructor();
    CreateControls();
}

OffsetFarbenEditor::~OffsetFarbenEditor() = default;

void OffsetFarbenEditor::CreateControls() {
    SetTitle(QStringLiteral("Offset-Druckfarben-Definition"));
    Rahmen(kBreite, kHoehe, -1, QString());

    NeueBeschriftung(stBeschriftung, 0, this, QStringLiteral("Name:"), 19, 34, 160, true);
    NeueBeschriftung(stBeschriftung, 1, this, QStringLiteral("Inhalt:"), 19, 68, 160, true);
    NeueBeschriftung(stBeschriftung, 2, this, QStringLiteral("Preis:"), 354, 68, 90, true);
    FarbtypAnlegen();
    efName = new efStrukturText(this);
    efName->SetName(QStringLiteral("efName"));
    Platzieren(*efName, 191, 33, 388, 20);
    efName->Schreibweise = true;

    efInhalt = new efStrukturInteger(this);
    efInhalt->SetName(QStringLiteral("efInhalt"));
    Platzieren(*efInhalt, 191, 67, 82, 20);
    efInhalt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    efPreis = new efStrukturDouble(this);
    efPreis->SetName(QStringLiteral("efPreis"));
    Platzieren(*efPreis, 456, 67, 122, 20);
    efPreis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // LostFocus reads the price back from the formatted text, so this pattern also limits the
    // stored price to two decimals.
    efPreis->Formatierung = QStringLiteral("###,###,##0.00\\ \\€");
    NeueBeschriftung(stBeschriftung, 3, this, QStringLiteral("g"), 285, 68, 90, false);
    NeueBeschriftung(stBeschriftung, 4, this, QStringLiteral("Verbrauch bei 100%:"), 19, 100, 160,
                     true);
    efVerbrauch = new efStrukturDouble(this);
    efVerbrauch->SetName(QStringLiteral("efVerbrauch"));
    Platzieren(*efVerbrauch, 191, 99, 82, 20);
    efVerbrauch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NeueBeschriftung(stBeschriftung, 5, this, QStringLiteral("g/m²"), 285, 100, 90, false);

    // The order needs finished controls; efName and the number fields are null until created
    // above.
    Steuerelement::Tabreihenfolge({pmFarbtyp, efName, efInhalt, efPreis, efVerbrauch});

    efName->Open = [this] { efName->SetText(Farbe().Name()); };
    // Each typed letter reaches the ink, so "Speichern" wakes with the first.
    efName->TextChange = [this] { Farbe().SetName(efName->Text()); };
    // Usually repeats the value that TextChange has already passed on.
    efName->LostFocus = [this] { Farbe().SetName(efName->Text()); };
    // A can holds at least a gram: the costing divides by it.
    efInhalt->Open = [this] { efInhalt->SetWert(Prefs::Abgeschnitten<qint64>(Farbe().Menge())); };
    // Typing 0 or -5 stores 1, typing 250 stores 250. The amount goes back as whole grams,
    // although the record holds a double.
    efInhalt->LostFocus = [this] {
        Farbe().SetMenge(double(std::max<qint64>(efInhalt->Wert(), 1)));
    };
    // The text is the amount as shown, so the stored price is the shown one.
    efPreis->Open = [this] { efPreis->SetWert(Farbe().Preis()); };
    efPreis->LostFocus = [this] { Farbe().SetPreis(CDbl(efPreis->Text())); };
    efVerbrauch->Open = [this] { efVerbrauch->SetWert(Farbe().Vollquadratmeter()); };
    efVerbrauch->LostFocus = [this] { Farbe().SetVollquadratmeter(efVerbrauch->Wert()); };
}

// Dereferences efName, so it must not be called before CreateControls() has created that field;
// FarbtypAnlegen() still runs ahead of it.
Textfeld& OffsetFarbenEditor::Namensfeld() const {
    return *efName;
}

QString OffsetFarbenEditor::Grundfarbe() const {
    return Farbe().Grundfarbe();
}

void OffsetFarbenEditor::GrundfarbeSetzen(const QString& code) {
    Farbe().SetGrundfarbe(code);
}

}  // namespace merix
