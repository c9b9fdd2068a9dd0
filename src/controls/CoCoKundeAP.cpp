#include "controls/CoCoKundeAP.h"

#include <QStringList>

#include "controls/Bearbeitungsstand.h"
#include "controls/CoCoAnschriften.h"
#include "database/Anschrift.h"
#include "database/Kundenauswahl.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Kombinationsfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Ziehtypen.h"
#include "records/Ansprechpartnerklasse.h"
#include "records/Editorrueckmeldung.h"
#include "records/Kundenklasse.h"

namespace merix {

namespace {

const QString kTrenner = QStringLiteral(" --> ");
const QString kOhneKunde = QStringLiteral("Bitte einen Kunden wählen...");

}  // namespace

CoCoKundeAP::CoCoKundeAP(QWidget* parent)
    : QWidget(parent),
      Steuerelement(this),
      cobokunde(new Kombinationsfeld(this)),
      pmAP(new Popupmenue(this)) {
    setFocusPolicy(Qt::NoFocus);
    resize(508, 20);
    cobokunde->Platzieren(0, 0, 256, 20);
    cobokunde->SetAnker(true, true, true, false);
    pmAP->Platzieren(268, 0, 240, 20);
    pmAP->SetAnker(false, true, true, false);
    Steuerelement::Tabreihenfolge({cobokunde, pmAP});

    cobokunde->LostFocus = [this] { cobokunde_Change(); };
    cobokunde->KeyDown = [this](const QString& key) { return cobokunde_KeyDown(key); };
    cobokunde->DropObject = [this](const Ziehobjekt& objekt) { cobokunde_DropObject(objekt); };
    // Choosing a row, also the one chosen already; typing is no choice.
    connect(cobokunde, &QComboBox::activated, this, [this] { cobokunde_Change(); });
    pmAP->Change = [this] { pmAP_Change(); };
}

CoCoKundeAP::~CoCoKundeAP() = default;

void CoCoKundeAP::Event_Open() {
    // The combo box's opening comes first and the host hears it before the
    // list is filled, as it hears the container's after.
    cobokunde_Open();
    Kundenlistenfuellung();
    Steuerelement::Event_Open();
    if (Rechnungsadresse) Rechnungsadresse->MeinKunde = this;
    if (Lieferadresse) Lieferadresse->MeinKunde = this;
    AcceptRawDataDrop(Ziehtypen::kKunde);
}

void CoCoKundeAP::cobokunde_Open() {
    cobokunde->AcceptRawDataDrop(Ziehtypen::kKunde);
    Steuerelement::Event_Open();
}

void CoCoKundeAP::Kundenlistenfuellung() {
    cobokunde->DeleteAllRows();
    // In one go: a handler run in between would see half a list.
    cobokunde->AddRows(Merixmodul::Kundenzeilen());
}

void CoCoKundeAP::APListenfuellung() {
    pmAP->DeleteAllRows();
    if (!Kunde) return;
    for (const auto& kontakt : Kunde->Ansprechpartner)
        pmAP->AddRow(kontakt->Namenszeile(), QVariant::fromValue(quint64(kontakt->ID)));
}

void CoCoKundeAP::ShowValues() {
    mZeigtWerte = true;
    if (!Kunde) {
        cobokunde->SetText(kOhneKunde);
        pmAP->SetListIndex(-1);
        pmAP->SetEnabled(false);
    } else {
        cobokunde->SetText(Kunde->Anzeige() + kTrenner + Kunde->Nummer);
        const int zeilen = pmAP->ListCount();
        if (!Ansprechpartner || zeilen == 0) {
            pmAP->SetEnabled(false);
            pmAP->SetListIndex(-1);
        } else if (zeilen == 1) {
            pmAP->SetEnabled(false);
            pmAP->SetListIndex(0);
        } else {
            pmAP->SetEnabled(true);
            // A contact that is none of the rows leaves the choice as it is.
            for (int i = 0; i < zeilen; ++i)
                if (pmAP->RowTag(i).toULongLong() == Ansprechpartner->ID) {
                    pmAP->SetListIndex(i);
                    break;
                }
        }
    }
    mZeigtWerte = false;
}

void CoCoKundeAP::Initialisierung(const QString& kundennummer, quint64 apid) {
    mKundennummer = kundennummer;
    mAnsprechpartnerid = apid;
    Kunde = kundennummer.isEmpty() ? nullptr : std::make_shared<Kundenklasse>(kundennummer, false);
    Ansprechpartner = apid == 0 ? nullptr : std::make_shared<Ansprechpartnerklasse>(apid);
    APListenfuellung();
    ShowValues();
}

void CoCoKundeAP::SetKundennummer(const QString& nummer) {
    const QString wert = Merixmodul::EindeutigeKundennummer(nummer);
    if (wert.compare(mKundennummer, Qt::CaseInsensitive) == 0) return;
    mKundennummer = wert;
    Kunde.reset();
    Ansprechpartner.reset();
    mAnsprechpartnerid = 0;
    if (!wert.isEmpty()) {
        Kunde = std::make_shared<Kundenklasse>(wert, false);
        // A loaded customer holds at least one contact; its first is chosen.
        if (!Kunde->Ansprechpartner.empty())
            mAnsprechpartnerid = Kunde->Ansprechpartner.front()->ID;
        Ansprechpartner = std::make_shared<Ansprechpartnerklasse>(mAnsprechpartnerid);
    }
    AnschriftenNeu(QString(), AutoAnschrift(), true);
    APListenfuellung();
    ShowValues();
    if (Kundenaenderung) Kundenaenderung();
    if (APAenderung) APAenderung();
    EditorPruefen();
}

void CoCoKundeAP::SetAnsprechpartnerID(quint64 id) {
    if (id == mAnsprechpartnerid) return;
    const QString alt = AutoAnschrift();
    Ansprechpartner.reset();
    mAnsprechpartnerid = id;
    Ansprechpartner = std::make_shared<Ansprechpartnerklasse>(id);
    AnschriftenNeu(alt, AutoAnschrift(), false);
    if (APAenderung) APAenderung();
    EditorPruefen();
}

// The delivery address first, then the billing address. Without `immer` a
// field whose text the user has made differ from the old automatic address
// keeps it; the comparison ignores letter case and the kind of line end (a
// stored address may have CR line ends).
void CoCoKundeAP::AnschriftenNeu(const QString& alt, const QString& neu, bool immer) {
    for (CoCoAnschriften* feld : {Lieferadresse.data(), Rechnungsadresse.data()})
        if (feld && (immer || Bearbeitungsstand::GleicherText(feld->Text(), alt)))
            feld->ForceChange(neu);
}

void CoCoKundeAP::EditorPruefen() {
    if (Editorrueckmeldung* editor = Bearbeitungsstand::EditorVon(this)) editor->CheckChanged();
}

QString CoCoKundeAP::AutoAnschrift() const {
    if (!Kunde) return {};
    // Without a contact the block has no name line but keeps street and town.
    const Ansprechpartnerklasse leer{quint64(0)};
    const Ansprechpartnerklasse& kontakt = Ansprechpartner ? *Ansprechpartner : leer;
    const Merixmodul::Anschriftsfelder felder{
        Kunde->Anrede,   Kunde->Firma,   Kunde->Zusatz,  kontakt.Anrede, kontakt.Titel,
        kontakt.Vorname, kontakt.Zuname, Kunde->Strasse, Kunde->PLZ,     Kunde->Ort};
    return Merixmodul::Anschriftsblock(felder);
}

XmlDocument CoCoKundeAP::DruckXML() const {
    return XmlDocument::Null();
}

void CoCoKundeAP::cobokunde_Change() {
    if (mZeigtWerte) return;
    SetKundennummer(Merixmodul::KundennummerAusZeile(cobokunde->Text()));
}

bool CoCoKundeAP::cobokunde_KeyDown(const QString& key) {
    if (key == QString(QChar(Tastatur::kEingabe))) cobokunde_Change();
    // The box itself still takes the key (it accepts the completion).
    return false;
}

void CoCoKundeAP::pmAP_Change() {
    if (mZeigtWerte) return;
    if (pmAP->ListIndex() >= 0) SetAnsprechpartnerID(pmAP->RowTag(pmAP->ListIndex()).toULongLong());
}

void CoCoKundeAP::cobokunde_DropObject(const Ziehobjekt& objekt) {
    if (objekt.RawDataAvailable(Ziehtypen::kKunde))
        SetKundennummer(objekt.RawData(Ziehtypen::kKunde));
}

void CoCoKundeAP::Event_DropObject(const Ziehobjekt& objekt) {
    cobokunde_DropObject(objekt);
}

}  // namespace merix
