/*
 * Edits how one group, named by meineKennung, is printed in each kind of document. The selection
 * runs downward from the kind through SetMeinZiel and DatenLaden to the table in SetTabellenindex
 * and the column in SetAktspalte; it ends at AktElement, a cell shared with BasicContent. Control
 * handlers write into that cell, and Anzeigen fills the controls from it again. DatenSichern
 * stores the format before another kind is chosen, before export and import, and on closing;
 * pasting stores directly.
 */
#include "documents/gui/Gruppendarstellungseditor.h"

#include <QDir>
#include <algorithm>

#include "controls/ColSelectRect.h"
#include "controls/Datumseingabe.h"
#include "controls/Helpbutton.h"
#include "controls/PrefsFenster.h"
#include "controls/Schriftenmenue.h"
#include "database/Dateitypen.h"
#include "database/Dokumentablage.h"
#include "documents/Formularschreiber.h"
#include "documents/Gruppenformatdatei.h"
#include "documents/Masseinheiten.h"
#include "documents/Musterdaten.h"
#include "documents/PDFFormularformat.h"
#include "documents/PDFGruppenformat.h"
#include "documents/PDFfontModul.h"
#include "documents/gui/Editorsteuerelemente.h"
#include "documents/gui/Ersetzenfrage.h"
#include "documents/gui/Geometrieraster.h"
#include "documents/gui/Spaltenmenue.h"
#include "documents/gui/VariablenFormatierung.h"
#include "documents/gui/Vorschaudatei.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Trennlinie.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void GruppendarstellungsbilderLaden() {
    // The function stands outside namespace merix because Q_INIT_RESOURCE declares the resource's
    // start function where it is used and would look for it inside the namespace.
    Q_INIT_RESOURCE(Textformatbilder);
    Q_INIT_RESOURCE(Hilfebilder);
}

namespace merix {

namespace {

using Editorsteuerelemente::Bezeichnung;
using Editorsteuerelemente::Element;

// Event_Open and Event_Close both use this key; if they differed, the window would not find its
// stored position again.
const QString kFensterlage = QStringLiteral("Gruppenerscheinungseditor");
const QString kSchriftgrad = QStringLiteral("###,##0.00\\ \\p\\t");
const QString kZeilenabstand = QStringLiteral("-###,##0.00\\ \\p\\t");
const QString kSpaltenbreite = QStringLiteral("-###,##0.00\\ \\m\\m");

// pmFormular_Open pairs these names by position with Gruppenformatarten(), so the order here
// decides which format a name opens.
const char* const kFormulare[] = {"Angebot", "Auftragsbestätigung", "Lieferschein", "Rechnung",
                                  "Auftragszettel"};
// The position is the table index that SetTabellenindex takes: 0 before the details, 1 the
// details, 2 after them.
const char* const kTabellen[] = {"Gruppe vor", "Details", "Gruppe nach"};
// The position is the value stored as Alignment, from 0 for left to 3 for justified.
const char* const kAusrichtungsbilder[] = {"text_align_left.bmp", "text_align_center.bmp",
                                           "text_align_right.bmp", "text_align_justify.bmp"};

// The plain number of a field, without the last digits of binary
// arithmetic: 10.46 × 1.2 shows as 12,552, not 12,552000000000001.
QString Zahltext(double wert) {
    return StrRegional(DezimalRunden(wert, 10));
}

QFont Kleinschrift(QFont schrift) {
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    return schrift;
}

}  // namespace

Gruppendarstellungseditor::Gruppendarstellungseditor(const QString& name)
    : Fenster(Rahmenart::Modal, name), meineKennung(name) {
    // A static local is initialised once, so the resources are registered by the first window and
    // later ones skip the call.
    static const bool geladen = [] {
        GruppendarstellungsbilderLaden();
        return true;
    }();
    Q_UNUSED(geladen);
    // The controls must exist before Binden sets their handlers. It also means that the values set
    // during creation, such as the first radio button's, reach no handler while there is no format
    // yet.
    CreateControls();
    Binden();
    AddMenuHandlers();
    SetTitle(name);
}

Gruppendarstellungseditor::~Gruppendarstellungseditor() = default;

void Gruppendarstellungseditor::CreateControls() {
    Anfangsgroesse(*this, {850, 500});
    setMinimumSize(850, 400);
    setMaximumSize(32000, 32000);
    SetGroessenaenderbar(true);
    SetMaximierbar(true);

    stGruppenanzeige =
        Bezeichnung(this, "stGruppenanzeige", QStringLiteral("Formular:"), 254, 15, 70, "TL");
    // Wide enough for its longest form, "Auftragsbestätigung".
    pmFormular = Element<Popupmenue>(this, "pmFormular", 336, 14, 166, 20, "TLR");
    pmFormular->setFocusPolicy(Qt::ClickFocus);
    const auto knopf = [this](const char* name, const QString& text, int left, int top,
                              const char* anker) {
        auto* k = Element<Druckknopf>(this, name, left, top, 70, 20, anker);
        k->SetCaption(text);
        return k;
    };
    pbCopy = knopf("pbCopy", QStringLiteral("Kopieren"), 514, 14, "TR");
    pbPaste = knopf("pbPaste", QStringLiteral("Einfügen"), 596, 14, "TR");
    pbPaste->SetEnabled(false);
    pbExport = knopf("pbExport", QStringLiteral("Export"), 678, 14, "TR");
    pbImport = knopf("pbImport", QStringLiteral("Import"), 760, 14, "TR");
    Separator1 = Element<Trennlinie>(this, "Separator1", 254, 50, 576, 7, "TLR");

    const int radioLinks[] = {254, 374, 476};
    const int radioBreite[] = {100, 100, 120};
    for (int i = 0; i < 3; ++i) {
        auto* radio = Element<Optionsfeld>(this, "rbAktiveTabelle", radioLinks[i], 66,
                                           radioBreite[i], 20, "TL");
        radio->SetCaption(QString::fromUtf8(kTabellen[i]));
        QFont fett = radio->font();
        fett.setBold(true);
        radio->setFont(fett);
        radio->SetValue(i == 0);
        // The index given here comes back through radio.Index() and becomes the table index, so it
        // must match the order of kTabellen.
        rbAktiveTabelle.Hinzufuegen(i, radio);
    }
    stGruppenanzeige1 =
        Bezeichnung(this, "stGruppenanzeige1", QStringLiteral("Spalte:"), 608, 66, 70, "TR");
    bbSpaltensteuerung = Element<Bevelknopf>(this, "bbSpaltensteuerung", 690, 66, 140, 22, "TR");
    bbSpaltensteuerung->SetCaption(QStringLiteral("Ohne Titel"));
    bbSpaltensteuerung->setFocusPolicy(Qt::NoFocus);

    efText = Editorsteuerelemente::Textflaeche(this, "efText", 254, 98, 576, 143, "TLBR");

    stSpaltenbreite =
        Bezeichnung(this, "stSpaltenbreite", QStringLiteral("Spaltenbreite:"), 254, 254, 100, "LB");
    efSpaltenbreite = Element<Textfeld>(this, "efSpaltenbreite", 366, 253, 100, 20, "LB");
    // Made without Element because the constructor also wants the column widths and the font
    // choice; name, place and anchors are therefore set one by one.
    lbGeometrie = new Geometrieraster(this, QStringLiteral("100,*,*,*"), false);
    lbGeometrie->SetName(QStringLiteral("lbGeometrie"));
    lbGeometrie->Platzieren(478, 253, 350, 100);
    lbGeometrie->SetAnker(true, false, false, true);

    StaticText5 =
        Bezeichnung(this, "StaticText5", QStringLiteral("Schriftart:"), 254, 365, 100, "LB");
    bbSchriftart = Element<Bevelknopf>(this, "bbSchriftart", 366, 365, 150, 20, "LB");
    bbSchriftart->SetCaption(QStringLiteral("Untitled"));
    bbSchriftart->setFont(Kleinschrift(bbSchriftart->font()));
    bbSchriftart->setFocusPolicy(Qt::NoFocus);
    StaticText3 =
        Bezeichnung(this, "StaticText3", QStringLiteral("Zeilenabstand:"), 536, 365, 100, "LB");
    efZeilenabstand = Element<Textfeld>(this, "efZeilenabstand", 648, 365, 100, 20, "LB");
    StaticText4 =
        Bezeichnung(this, "StaticText4", QStringLiteral("Schriftgrad:"), 254, 396, 100, "LB");
    efSchriftgrad = Element<Textfeld>(this, "efSchriftgrad", 366, 396, 100, 20, "LB");
    StaticText2 =
        Bezeichnung(this, "StaticText2", QStringLiteral("Zeichenfarbe:"), 536, 396, 100, "LB");
    rcSchriftfarbe = Element<ColSelectRect>(this, "rcSchriftfarbe", 648, 396, 100, 20, "LB");
    rcSchriftfarbe->setFocusPolicy(Qt::NoFocus);
    StaticText1 =
        Bezeichnung(this, "StaticText1", QStringLiteral("Ausrichtung:"), 254, 428, 100, "LB");
    // Four buttons side by side at 366, 386, 406 and 426. The index i is both the picture and the
    // Alignment value that a click stores.
    for (int i = 0; i < 4; ++i) {
        auto* ausrichtung =
            Element<Bevelknopf>(this, "bbAusrichtung", 366 + 20 * i, 428, 20, 20, "LB");
        ausrichtung->SetButtonType(Bevelknopf::Verhalten::Umschalter);
        ausrichtung->SetIcon(QString::fromLatin1(kAusrichtungsbilder[i]));
        ausrichtung->setFocusPolicy(Qt::NoFocus);
        bbAusrichtung.Hinzufuegen(i, ausrichtung);
    }

    lbVariablen =
        Element<Merixmodul::VariablenFormatierung>(this, "lbVariablen", 20, 14, 222, 466, "TLB");
    pbVorschau = knopf("pbVorschau", QStringLiteral("Vorschau"), 254, 460, "LB");
    HilfeButton = Element<Helpbutton>(this, "HilfeButton", 668, 458, 70, 22, "BR");
    HilfeButton->SetCaption(QStringLiteral("Hilfe"));
    HilfeButton->SetIcon(QStringLiteral("16-message-info.png"));
    HilfeButton->setFocusPolicy(Qt::NoFocus);
    HilfeButton->setFont(Kleinschrift(HilfeButton->font()));
    HilfeButton->URL = Hilfeseite(QStringLiteral("gruppendarstellungseditor")).toString();
    pbFertig = knopf("pbFertig", QStringLiteral("Fertig"), 750, 460, "BR");

    Steuerelement::Tabreihenfolge({rbAktiveTabelle(0), rbAktiveTabelle(1), rbAktiveTabelle(2),
                                   efSchriftgrad, efZeilenabstand, efSpaltenbreite, lbGeometrie,
                                   efText, pbVorschau, pbFertig, pbCopy, pbPaste, pbExport,
                                   pbImport, lbVariablen});
}

void Gruppendarstellungseditor::Binden() {
    pmFormular->Open = [this] { pmFormular_Open(); };
    pmFormular->Change = [this] { pmFormular_Change(); };
    rbAktiveTabelle.Binden([this](Optionsfeld& radio) {
        radio.Action = [this, &radio] { rbAktiveTabelle_Action(radio.Index()); };
    });
    bbSpaltensteuerung->MouseDown = [this](int, int) { return bbSpaltensteuerung_MouseDown(); };
    efText->TextChange = [this] { efText_TextChange(); };
    efSpaltenbreite->GotFocus = [this] { Zahlfeld_GotFocus(*efSpaltenbreite); };
    efSpaltenbreite->LostFocus = [this] { efSpaltenbreite_LostFocus(); };
    // The grid asks for the cell at each edit instead of keeping it, so it follows a change of
    // column and gets nullptr when no column is chosen.
    lbGeometrie->Ziel = [this] { return AktElement.get(); };
    // The whole display is renewed, not just the grid, because Anzeigen also renews LetzteZelle,
    // the pattern for new columns.
    lbGeometrie->Geaendert = [this] { Anzeigen(); };
    bbSchriftart->MouseDown = [this](int, int) { return bbSchriftart_MouseDown(); };
    efZeilenabstand->GotFocus = [this] { Zahlfeld_GotFocus(*efZeilenabstand); };
    efZeilenabstand->LostFocus = [this] { efZeilenabstand_LostFocus(); };
    efSchriftgrad->GotFocus = [this] { Zahlfeld_GotFocus(*efSchriftgrad); };
    efSchriftgrad->LostFocus = [this] { efSchriftgrad_LostFocus(); };
    rcSchriftfarbe->action = [this] { rcSchriftfarbe_action(); };
    // The press is claimed so that the button never toggles itself: its
    // state is only ever the cell's alignment, shown by Anzeigen.
    bbAusrichtung.Binden([this](Bevelknopf& knopf) {
        knopf.MouseDown = [](int, int) { return true; };
        knopf.MouseUp = [this, &knopf](int, int) { bbAusrichtung_MouseUp(knopf.Index()); };
    });
    pbVorschau->Action = [this] { pbVorschau_Action(); };
    pbCopy->Action = [this] { pbCopy_Action(); };
    pbPaste->Action = [this] { pbPaste_Action(); };
    pbExport->Action = [this] { pbExport_Action(); };
    pbImport->Action = [this] { pbImport_Action(); };
    pbFertig->Action = [this] { Schliessen(); };
}

void Gruppendarstellungseditor::AddMenuHandlers() {
    MenuHandler(QStringLiteral("DateiSpeichern"), [this] { Sichern(); });
    MenuHandler(QStringLiteral("DateiSchliessen"), [this] { Schliessen(); });
}

// Opening, storing and closing

void Gruppendarstellungseditor::Event_Open() {
    Prefs::PrefRestoreWindowBounds(this, false, true, kFensterlage);
    // Choosing the row runs pmFormular_Change, which loads the first kind. The rows come from
    // pmFormular_Open, so the list has to be filled by then.
    pmFormular->SetListIndex(0);
    Beispieldaten = Merixmodul::Musterdaten();
}

bool Gruppendarstellungseditor::Event_CancelClose(bool appQuitting) {
    Q_UNUSED(appQuitting);
    // The answer is turned round: true keeps the window open. A failed store or "Abbrechen" thus
    // stops the closing and the edits stay in the window.
    return !DatenSichern();
}

void Gruppendarstellungseditor::Event_Close() {
    Prefs::PrefSaveWindowBounds(kFensterlage, false, true, this);
}

void Gruppendarstellungseditor::DatenLaden() {
    // An empty kind means that no row is chosen; there is no format then, and DatenSichern has
    // nothing to store.
    if (mMeinziel.isEmpty()) {
        BasicContent.reset();
        mUnlesbar = false;
    } else {
        BasicContent = std::make_shared<PDFGruppenformat>(meineKennung, mMeinziel);
        mUnlesbar = BasicContent->Unlesbar();
    }
    // AktTabVorl and AktElement still belong to the former format here. SetMeinZiel moves them to
    // the new one by calling SetTabellenindex straight afterwards.
    Anzeigen();
}

bool Gruppendarstellungseditor::DatenSichern() {
    // Having nothing to store counts as success; otherwise the first choice of a kind would be
    // refused.
    if (!BasicContent) return true;
    // A value still being typed reaches the cell before it is stored.
    lbGeometrie->EditierenBeenden();
    // The three number fields write into the cell when they lose the focus, so taking it away runs
    // their handlers. The text area needs no such step, since efText_TextChange keeps the cell up
    // to date.
    Steuerelement::FokusEntziehen(this);
    if (mUnlesbar) {
        switch (Merixmodul::ErsetzenFragen(
            QStringLiteral("Das gespeicherte Gruppenformat „%1“ für „%2“ konnte nicht gelesen "
                           "werden.")
                .arg(meineKennung, mMeinziel),
            QStringLiteral("Soll es durch das Gruppenformat dieses Fensters ersetzt werden?"))) {
            // False makes the callers stay where they are: no change of kind, no export or import,
            // no closing.
            case QuestionAnswer::Cancel:
                return false;
            // The caller goes on as after a store, but the stored text is untouched and the edits
            // in this window are given up once another format is loaded.
            case QuestionAnswer::Alternate:
                return true;
            case QuestionAnswer::Action:
                // Cleared before the store, so the question is not put again if storing fails and
                // the user tries once more.
                mUnlesbar = false;
                break;
        }
    }
    // The store reports its own failure.
    return BasicContent->SaveToDatabase();
}

// Selection of kind, table and column

bool Gruppendarstellungseditor::SetMeinZiel(const QString& ziel) {
    // This must come before mMeinziel changes, because the format still in the window belongs to
    // the old kind. On refusal nothing has been altered and the caller can put its selection back.
    if (!DatenSichern()) return false;
    mMeinziel = ziel;
    DatenLaden();
    SetTabellenindex(0);
    // The radio buttons stand for the table on display.
    if (Optionsfeld* erste = rbAktiveTabelle(0); erste && !erste->Value()) {
        // The flag keeps rbAktiveTabelle_Action from answering this change, which only brings the
        // buttons into line with the table already chosen above.
        mRadioNachfuehren = true;
        erste->SetValue(true);
        mRadioNachfuehren = false;
    }
    return true;
}

void Gruppendarstellungseditor::SetTabellenindex(qint64 index) {
    // The column is given up first, so that no cell of the old table is still being edited when
    // AktTabVorl moves on.
    if (mTabellenindex >= 0) SetAktspalte(-1);
    mTabellenindex = index;
    if (!BasicContent) {
        AktTabVorl.reset();
    } else if (index == 0) {
        // The table is shared with BasicContent, not copied: columns added or removed through
        // AktTabVorl are in the format at once and are stored with it.
        AktTabVorl = BasicContent->Vortabelle;
    } else if (index == 1) {
        AktTabVorl = BasicContent->Detailtabelle;
    } else if (index == 2) {
        AktTabVorl = BasicContent->Nachtabelle;
    }
    // A table without columns gets -1, which leaves AktElement empty and lets Anzeigen switch the
    // cell's fields off.
    SetAktspalte(AktTabVorl && AktTabVorl->ColumnCount() > 0 ? 0 : -1);
}

void Gruppendarstellungseditor::SetAktspalte(qint64 spalte) {
    mAktspalte = spalte;
    // A column outside the table leads to no cell instead of a read past the end. The handlers
    // test AktElement before they write, so an edit without a cell goes nowhere.
    if (spalte < 0 || !AktTabVorl || spalte >= AktTabVorl->ColumnCount())
        AktElement.reset();
    else
        AktElement = AktTabVorl->Column[std::size_t(spalte)];
    Anzeigen();
}

void Gruppendarstellungseditor::pmFormular_Open() {
    // Emptied first, so that opening the list again does not double its rows. Each row's tag
    // carries the code of the kind; the label is for display.
    pmFormular->DeleteAllRows();
    for (std::size_t i = 0; i < std::size(kFormulare); ++i)
        pmFormular->AddRow(QString::fromUtf8(kFormulare[i]),
                           Merixmodul::Gruppenformatarten()[qsizetype(i)]);
}

void Gruppendarstellungseditor::pmFormular_Change() {
    // Set while this method puts the old row back; without it the reset would start another
    // attempt to store.
    if (mFormularZuruecksetzen) return;
    const int zeile = pmFormular->ListIndex();
    if (SetMeinZiel(zeile < 0 ? QString() : pmFormular->RowTag(zeile).toString())) return;
    // The store failed: the popup goes back to the kind still on display.
    int zurueck = -1;
    // The row is found by its tag. If no kind is on display, none matches and -1 leaves the popup
    // without a choice.
    for (int i = 0; i < pmFormular->ListCount(); ++i)
        if (pmFormular->RowTag(i).toString() == mMeinziel) zurueck = i;
    mFormularZuruecksetzen = true;
    pmFormular->SetListIndex(zurueck);
    mFormularZuruecksetzen = false;
}

void Gruppendarstellungseditor::rbAktiveTabelle_Action(int index) {
    if (mRadioNachfuehren) return;
    SetTabellenindex(index);
    Anzeigen();
}

// The display

void Gruppendarstellungseditor::Anzeigen() {
    // Data flows from the cell to the controls here and overwrites what they show. A handler must
    // therefore put its value into AktElement before it calls this, or the typed value is lost.
    if (BasicContent) {
        pbCopy->SetEnabled(true);
        if (AktTabVorl && AktElement) {
            const PDFTextChunk& chunk = *AktElement->Inhalt;
            efText->SetText(chunk.Inhalt);
            efText->SetEnabled(true);
            bbSchriftart->SetCaption(chunk.TextFont);
            bbSchriftart->SetEnabled(true);
            efSchriftgrad->SetText(Zahltext(chunk.TextSize()));
            efSchriftgrad->SetEnabled(true);
            efZeilenabstand->SetText(Zahltext(chunk.Zeilenabstand));
            efZeilenabstand->SetEnabled(true);
            rcSchriftfarbe->SetValue(chunk.TextFarbe);
            rcSchriftfarbe->SetEnabled(true);
            for (int i = 0; i < 4; ++i) {
                // One button at most is down: with Alignment 2 the third is pressed and the others
                // are released.
                bbAusrichtung(i)->SetValue(chunk.Alignment == i);
                bbAusrichtung(i)->SetEnabled(true);
            }
            efSpaltenbreite->SetText(
                Format(Merixmodul::PunktZuMillimeter(AktElement->Width), kSpaltenbreite));
            efSpaltenbreite->SetEnabled(true);
            lbGeometrie->SetEnabled(true);
            lbGeometrie->Zeigen(*AktElement);
            // A copy with the look of the cell but without its text, from which
            // bbSpaltensteuerung_MouseDown makes new columns. Clone has to copy Inhalt as well, or
            // clearing the text here would empty the cell being edited.
            LetzteZelle = AktElement->Clone();
            LetzteZelle->Inhalt->Inhalt.clear();
            // Columns count from 0 inside and from 1 on the button, so mAktspalte 0 reads "1".
            bbSpaltensteuerung->SetCaption(QString::number(mAktspalte + 1));
            bbSpaltensteuerung->SetEnabled(true);
        } else if (AktTabVorl) {
            // The column button stays usable, so that a column can be added.
            efText->SetText({});
            bbSchriftart->SetCaption({});
            bbSchriftart->SetEnabled(false);
            efText->SetEnabled(false);
            efSchriftgrad->SetText({});
            efSchriftgrad->SetEnabled(false);
            efZeilenabstand->SetText({});
            efZeilenabstand->SetEnabled(false);
            rcSchriftfarbe->SetEnabled(false);
            rcSchriftfarbe->SetValue(QColor(0, 0, 0));
            for (int i = 0; i < 4; ++i) {
                bbAusrichtung(i)->SetEnabled(false);
                bbAusrichtung(i)->SetValue(false);
            }
            efSpaltenbreite->SetText({});
            efSpaltenbreite->SetEnabled(false);
            lbGeometrie->SetEnabled(false);
        }
    } else {
        pbCopy->SetEnabled(false);
    }
    pbPaste->SetEnabled(Gruppenzwischenablage != nullptr);
}

// The cell

bool Gruppendarstellungseditor::bbSchriftart_MouseDown() {
    if (!AktElement) return false;
    Menueeintrag* menue = PDFfontModul::Schriftenmenue();
    if (!menue) return false;
    const Menueeintrag* gewaehlt = Kontextmenue::Zeigen(*menue);
    // Entries of this name carry a font in their tag. A closed menu gives nullptr, and like any
    // other entry it leaves the font as it is.
    if (gewaehlt && gewaehlt->Name() == QStringLiteral("Schriftschnitt")) {
        AktElement->Inhalt->TextFont = gewaehlt->Tag().toString();
        Anzeigen();
    }
    return false;
}

void Gruppendarstellungseditor::Zahlfeld_GotFocus(Textfeld& feld) {
    // Takes the unit away for typing: in German notation "25,40 mm" becomes "25,4". The whole
    // number is then selected, so that typing replaces it.
    feld.SetText(StrRegional(CDbl(feld.Text())));
    Datumseingabe::AllesWaehlen(feld);
}

void Gruppendarstellungseditor::efSchriftgrad_LostFocus() {
    efSchriftgrad->SetText(Format(CDbl(efSchriftgrad->Text()), kSchriftgrad));
    if (!AktElement) return;
    // Read back from the text as shown, so that the size is what the user
    // saw: rounded to two decimals.
    AktElement->Inhalt->SetTextSize(CDbl(efSchriftgrad->Text()));
    // Anzeigen replaces the text with the plain number again: a typed 10,456 is shown as 10,46 pt,
    // stored as 10.46 and then reads 10,46.
    Anzeigen();
}

void Gruppendarstellungseditor::efZeilenabstand_LostFocus() {
    // Rounds by way of the shown text as the font size does: 1,256 is stored as 1.26.
    efZeilenabstand->SetText(Format(CDbl(efZeilenabstand->Text()), kZeilenabstand));
    if (!AktElement) return;
    AktElement->Inhalt->Zeilenabstand = CDbl(efZeilenabstand->Text());
    Anzeigen();
}

void Gruppendarstellungseditor::efSpaltenbreite_LostFocus() {
    if (!AktElement) return;
    // Unlike the two fields above, the width is taken from the typed number and not from the
    // rounded text: 25,456 shows as 25,46 mm, but 25.456 is what is converted to points.
    const double millimeter = CDbl(efSpaltenbreite->Text());
    efSpaltenbreite->SetText(Format(millimeter, kSpaltenbreite));
    AktElement->Width = Merixmodul::MillimeterZuPunkt(millimeter);
    Anzeigen();
}

void Gruppendarstellungseditor::rcSchriftfarbe_action() {
    if (!AktElement) return;
    AktElement->Inhalt->TextFarbe = rcSchriftfarbe->Value();
    Anzeigen();
}

void Gruppendarstellungseditor::bbAusrichtung_MouseUp(int index) {
    if (!AktElement) return;
    if (index >= 0 && index <= 3) AktElement->Inhalt->Alignment = index;
    // The buttons claimed the press and did not change by themselves, so this call is what presses
    // the chosen one and releases the others.
    Anzeigen();
}

void Gruppendarstellungseditor::efText_TextChange() {
    // Anzeigen is left out on purpose: it would set the text again during typing and could move
    // the caret.
    if (AktElement) AktElement->Inhalt->Inhalt = efText->Text();
}

bool Gruppendarstellungseditor::bbSpaltensteuerung_MouseDown() {
    if (!AktTabVorl) return true;
    auto& spalten = AktTabVorl->Column;
    // Kept apart because SetAktspalte changes mAktspalte. The menu is given the column counted
    // from 1, with 0 when none is chosen.
    const qint64 aktuell = mAktspalte;
    // Every column may go: a table without columns can get one back here.
    const Spaltenmenue::Wahl wahl =
        Spaltenmenue::Zeigen(qint64(spalten.size()), std::max<qint64>(aktuell + 1, 0), 1);
    const auto neueZelle = [this] {
        // The new column looks like the cell shown last, even if that one was in another table or
        // kind. A default cell serves until a cell has been shown.
        return LetzteZelle ? LetzteZelle->Clone() : std::make_shared<PDFTextRect>();
    };
    // wahl.Spalte counts from 0 and is used directly as a position in the vector, unlike the
    // current column handed to the menu.
    switch (wahl.Art) {
        case Spaltenmenue::Befehl::Keiner:
            break;
        case Spaltenmenue::Befehl::Spalte:
            SetAktspalte(wahl.Spalte);
            break;
        case Spaltenmenue::Befehl::Entfernen:
            AktElement.reset();
            spalten.erase(spalten.begin() + wahl.Spalte);
            // The same position stays selected, or the new last one. Removing one of three columns
            // while 2 is on display gives min(2, 1), so 1; removing the only column gives -1 and
            // no cell.
            SetAktspalte(std::min<qint64>(aktuell, qint64(spalten.size()) - 1));
            break;
        case Spaltenmenue::Befehl::Anhaengen:
            spalten.push_back(neueZelle());
            SetAktspalte(qint64(spalten.size()) - 1);
            break;
        case Spaltenmenue::Befehl::Einfuegen:
            // The new cell takes this position and the columns from there on move one to the
            // right, so the same index selects it afterwards.
            spalten.insert(spalten.begin() + wahl.Spalte, neueZelle());
            SetAktspalte(wahl.Spalte);
            break;
    }
    return true;
}

// Preview, copy and paste, the collection file

void Gruppendarstellungseditor::pbVorschau_Action() {
    const QString datei = Merixmodul::NeueVorschaudatei();
    if (datei.isEmpty()) return;
    const int zeile = pmFormular->ListIndex();
    // With no row chosen in the popup, the kind last loaded is used.
    const QString code = zeile < 0 ? mMeinziel : pmFormular->RowTag(zeile).toString();
    Formularschreiber schreiber;
    schreiber.CreateNewPDF(datei);
    schreiber.Append();
    schreiber.SetLineCapStyle(2);
    PDFFormularformat formular(code);
    // The job ticket is printed without letterhead, laid out as a following
    // page.
    const bool ersteSeite = formular.Name.compare(QLatin1String("AZ"), Qt::CaseInsensitive) != 0;
    if (ersteSeite) schreiber.UseKopfbogen(0);
    Formularschreiber::Werte werte;
    // Without sample values the form is still laid out; its variables then get no values from
    // here.
    if (Beispieldaten)
        for (const auto& [variable, text] : *Beispieldaten) werte.SetValue(variable, text);
    // Each part returns the y at which it ended and the next one starts there, so the calls must
    // keep the order in which the parts stand on the page.
    double y = formular.BeispielSatz1(schreiber, ersteSeite, werte);
    y = formular.VorTabelle->Satz(schreiber, werte, y);
    // The group's tables come from the window and not from the database, so edits show in the
    // preview before they are stored. They sit between the form's own tables.
    if (BasicContent) {
        y = BasicContent->Vortabelle->Mustersatz(schreiber, werte, y);
        y = BasicContent->Detailtabelle->Mustersatz(schreiber, werte, y);
        y = BasicContent->Nachtabelle->Mustersatz(schreiber, werte, y);
    }
    y = formular.NachTabelle->Satz(schreiber, werte, y);
    formular.BeispielSatz2(schreiber, ersteSeite, werte, y);
    schreiber.EndPage();
    // The file is remembered and opened only after it has been closed successfully, since a PDF is
    // not complete before that.
    if (!schreiber.CloseFile()) return;
    mLetzteVorschau = datei;
    Merixmodul::DokumentdateiOeffnen(datei);
}

void Gruppendarstellungseditor::pbCopy_Action() {
    if (!BasicContent) return;
    // As before a store, values still being typed must reach the cell first, or the copy would
    // hold the old ones.
    lbGeometrie->EditierenBeenden();
    Steuerelement::FokusEntziehen(this);
    // The copy is made by way of the XML text, so it shares no cells with BasicContent and later
    // edits do not reach it.
    Gruppenzwischenablage = std::make_shared<PDFGruppenformat>(BasicContent->XML());
}

void Gruppendarstellungseditor::pbPaste_Action() {
    if (!Gruppenzwischenablage || !BasicContent) return;
    BasicContent->XML(Gruppenzwischenablage->XML());
    // Set again after the XML has been read, so that the format is stored for the kind on display,
    // whichever kind it was copied from.
    BasicContent->Zielformular = mMeinziel;
    // The user chose to replace the format, readable or not.
    mUnlesbar = false;
    BasicContent->SaveToDatabase();
    // Reading the XML may put new tables into the format, so table and cell are fetched again; the
    // table stays the same and its first column is selected.
    SetTabellenindex(mTabellenindex);
    Anzeigen();
}

void Gruppendarstellungseditor::pbExport_Action() {
    // The file is written from the database: the edits go there first.
    if (!DatenSichern()) return;
    const QString datei =
        Dialogs::Current().SaveFile({Dateitypen::DateitypGruppenformat()}, {},
                                    meineKennung + QStringLiteral("_Export.mgf"), {});
    if (datei.isEmpty()) return;
    // No kind is passed along: the file is made for the group as a whole, not just for the kind on
    // display.
    const QString fehler = Merixmodul::GruppenformatdateiSchreiben(datei, meineKennung);
    if (!fehler.isEmpty())
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Gruppenformate konnten nicht in „%1“ geschrieben werden: %2")
                .arg(QDir::toNativeSeparators(datei), fehler));
}

void Gruppendarstellungseditor::pbImport_Action() {
    // The import shows the stored formats afterwards: the edits go there
    // first, so that the kinds the file lacks keep them.
    if (!DatenSichern()) return;
    const QString datei =
        Dialogs::Current().OpenFile({Dateitypen::DateitypGruppenformat()}, {}, {});
    if (datei.isEmpty()) return;
    QString fehler;
    const auto formate = Merixmodul::GruppenformatdateiLesen(datei, fehler);
    // The file is read completely before anything is stored, so an unreadable one ends here with
    // the stored formats as they were.
    if (!formate) {
        Dialogs::Current().MsgBox(
            QStringLiteral("„%1“ kann nicht als Gruppenformate gelesen werden: %2")
                .arg(QDir::toNativeSeparators(datei), fehler));
        return;
    }
    // If taking over the formats fails, the window keeps the format it shows.
    if (!Merixmodul::GruppenformateEinlesen(meineKennung, *formate)) return;
    ErsteArtZeigen();
}

void Gruppendarstellungseditor::ErsteArtZeigen() {
    // Dropped without storing: choosing a kind below runs DatenSichern, which would otherwise
    // write the window's old format over the one just imported. With BasicContent empty it returns
    // true at once.
    BasicContent.reset();
    AktTabVorl.reset();
    AktElement.reset();
    mUnlesbar = false;
    // When the first row is already chosen, setting it again is no change that could be relied on
    // to load anything, so SetMeinZiel is called directly.
    if (pmFormular->ListIndex() != 0)
        pmFormular->SetListIndex(0);
    else
        SetMeinZiel(pmFormular->RowTag(0).toString());
}

}  // namespace merix
