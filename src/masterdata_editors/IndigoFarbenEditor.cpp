#include "masterdata_editors/IndigoFarbenEditor.h"

#include <algorithm>

#include "database/Anwendungswerte.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Ganzzahl.h"
#include "records/IndigoFarbenklasse.h"

namespace merix {

namespace {

constexpr int kBreite = 600;
constexpr int kHoehe = 170;

Textfeld* NeuesFeld(QWidget* fenster, const char* name, int left, int top, int width) {
    auto* feld = new Textfeld(fenster);
    feld->SetName(QString::fromLatin1(name));
    feld->Platzieren(left, top, width, 22);
    return feld;
}

}  // namespace

IndigoFarbenEditor::IndigoFarbenEditor(quint64 id)
    : Farbeneditor(QStringLiteral("Möchten Sie die Änderungen an dieser Indigo-Farbe sichern?")),
      mFarbe(std::make_shared<IndigoFarbenklasse>(id)) {
    ObjectToEdit = mFarbe;
    PreferenceName = QStringLiteral("IndigoFarbeneditorPreferences");
    Constructor();
    CreateControls();
    SetTitle(QStringLiteral("Indigo-Druckfarben-Definition"));
}

IndigoFarbenEditor::~IndigoFarbenEditor() = default;

void IndigoFarbenEditor::CreateControls() {
    // The strip reaches one pixel past each side of the window.
    Rahmen(kBreite, kHoehe, 0, QString());

    const auto beschriftung = [this](int index, const char* text, int left, int top) {
        NeueBeschriftung(stBeschriftung, index, this, QString::fromUtf8(text), left, top, 160,
                         true);
    };
    beschriftung(0, "Name:", 19, 35);
    beschriftung(1, "Impressions (100%):", 19, 67);
    cbDoubleImpression = new Kontrollkaestchen(this);
    cbDoubleImpression->SetName(QStringLiteral("cbDoubleImpression"));
    cbDoubleImpression->Platzieren(379, 131, 200, 20);
    cbDoubleImpression->SetCaption(QStringLiteral("Doppel-Impression"));
    beschriftung(2, "Preis:", 285, 67);
    beschriftung(3, "Minimal-Vorrat:", 19, 99);
    beschriftung(5, "Farbtyp:", 19, 131);
    beschriftung(4, "Vorhanden:", 285, 99);
    FarbtypAnlegen();
    efName = NeuesFeld(this, "efName", 191, 34, 388);

    efImpressions = NeuesFeld(this, "efImpressions", 191, 66, 82);
    efPreis = NeuesFeld(this, "efPreis", 457, 66, 122);
    efMinimum = NeuesFeld(this, "efMinimum", 191, 96, 82);
    efVorrat = NeuesFeld(this, "efVorrat", 457, 98, 82);
    Steuerelement::Tabreihenfolge(
        {cbDoubleImpression, pmFarbtyp, efName, efImpressions, efPreis, efMinimum, efVorrat});

    cbDoubleImpression->Open = [this] { cbDoubleImpression->SetValue(Farbe().DoppelImpression); };
    cbDoubleImpression->Action = [this] {
        Farbe().DoppelImpression = cbDoubleImpression->Value();
        CheckChanged();
    };
    // The name is kept as typed: no trimming, and an empty name is allowed.
    efName->Open = [this] { efName->SetText(Farbe().Name); };
    // Each typed letter reaches the ink, so "Speichern" wakes with the first.
    efName->TextChange = [this] {
        Farbe().Name = efName->Text();
        CheckChanged();
    };
    efName->LostFocus = [this] {
        Farbe().Name = efName->Text();
        efName->SetText(Farbe().Name);
        CheckChanged();
    };
    GanzzahlBinden(efImpressions, &IndigoFarbenklasse::DruckeVollflaeche, 1);
    GanzzahlBinden(efMinimum, &IndigoFarbenklasse::Minimalvorrat, 0);
    GanzzahlBinden(efVorrat, &IndigoFarbenklasse::Vorrat, 0);
    // The price is edited as the bare number and kept as read: an ink's
    // price covers many impressions, so fractions of a cent count.
    efPreis->Open = [this] {
        efPreis->SetText(Format(Farbe().Preis, Merixmodul::Waehrungsformat()));
    };
    efPreis->GotFocus = [this] { efPreis->SetText(StrRegional(Farbe().Preis)); };
    efPreis->LostFocus = [this] {
        Farbe().Preis = CDbl(efPreis->Text());
        efPreis->SetText(Format(Farbe().Preis, Merixmodul::Waehrungsformat()));
        CheckChanged();
    };
}

// The figure at the start of the text, a point as the decimal separator
// whatever the regional settings; the bound applies before the fraction is
// dropped, so 0.5 impressions become 1, not 0.
QString IndigoFarbenEditor::Grundfarbe() const {
    return Farbe().Grundfarbe;
}

void IndigoFarbenEditor::GrundfarbeSetzen(const QString& code) {
    Farbe().Grundfarbe = code;
    CheckChanged();
}

void IndigoFarbenEditor::GanzzahlBinden(Textfeld* feld, qint64 IndigoFarbenklasse::*wert,
                                        qint64 untergrenze) {
    feld->Open = [this, feld, wert] { feld->SetText(Str(Farbe().*wert)); };
    feld->LostFocus = [this, feld, wert, untergrenze] {
        const double gelesen = std::max(Val(feld->Text()), double(untergrenze));
        Farbe().*wert = Prefs::Abgeschnitten<qint64>(gelesen);
        feld->SetText(Str(Farbe().*wert));
        CheckChanged();
    };
}

}  // namespace merix
