/*
 * Lays out and drives the window that edits one customer, with a toolbar above pages for address,
 * contacts, bank, other terms and documents. The constructor makes the record, then the controls,
 * then binds their handlers, which write input straight into the record. On the contacts' page the
 * selected row decides which contact is shown, while mBearbeiteterAP remembers the contact that
 * the focused field belongs to. The documents' page queries the database by kind, year and month,
 * and stays disabled until the customer has a number.
 */
#include "editors/Kundeneditor.h"

#include <QApplication>
#include <QFileInfo>
#include <QResizeEvent>
#include <QTabBar>
#include <algorithm>
#include <tuple>

#include "controls/Bearbeitungsstand.h"
#include "controls/ClassifiedListBox.h"
#include "controls/Kundentoolbar.h"
#include "controls/PrefsFenster.h"
#include "controls/PrintableListbox.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "database/Anwendungswerte.h"
#include "database/Dateitypen.h"
#include "database/Dokumentablage.h"
#include "database/Grunddaten.h"
#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "editors/DateiAufnahmeFormular.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Werkzeugknopf.h"
#include "platform/gui/Ziehobjekt.h"
#include "records/DokumentMetadaten.h"
#include "records/Kundenklasse.h"
#include "records/Kundennummernwechsel.h"
#include "records/Kundenstammblatt.h"
#include "records/Kundenvorgaenge.h"

namespace merix {

namespace {

// The design area without the toolbar, whose height is added wherever the window's size is set.
// The page number counts from 0, so 4 is the fifth page.
constexpr int kBreite = 600;
constexpr int kHoehe = 400;
constexpr int kVorgaengeSeite = 4;

// Open and Close must use the same key, or the window would not find the bounds it stored.
const QString kEinstellungen = QStringLiteral("KundeneditorEinstellungen");
const QString kKeineNummernarten =
    QStringLiteral("Keine Nummernarten angelegt (Einstellungen › Basiswerte › Nummernarten)");

// The customer's master texts and the fields that show them.
struct Stammfeld {
    // Two member pointers tie a field of the window to a text of the record, so that one loop in
    // Binden can serve the whole table.
    efStrukturText* Kundeneditor::*Feld;
    QString Kundenklasse::*Wert;
};
// A further text needs its control made in CreateControls and a row here. The remarks are bound by
// hand, because their control is a Textbereich and not an efStrukturText, and because their line
// ends need a comparison of their own.
constexpr Stammfeld kStammfelder[] = {
    {&Kundeneditor::efFirmenanrede, &Kundenklasse::Anrede},
    {&Kundeneditor::efFirma, &Kundenklasse::Firma},
    {&Kundeneditor::efZusatz, &Kundenklasse::Zusatz},
    {&Kundeneditor::efStrasse, &Kundenklasse::Strasse},
    {&Kundeneditor::efPLZ, &Kundenklasse::PLZ},
    {&Kundeneditor::efOrt, &Kundenklasse::Ort},
    {&Kundeneditor::efLand, &Kundenklasse::Land},
    {&Kundeneditor::efBank, &Kundenklasse::Bank},
    {&Kundeneditor::efBankOrt, &Kundenklasse::BankOrt},
    {&Kundeneditor::efBankBLZ, &Kundenklasse::BankBLZ},
    {&Kundeneditor::efBankKonto, &Kundenklasse::BankKonto},
    {&Kundeneditor::efBankInhaber, &Kundenklasse::BankInhaber},
    {&Kundeneditor::efZahlungsziel, &Kundenklasse::Zahlungsziel},
};

// A contact's texts and the fields that show them; the name parts make the
// contact's row.
struct APFeld {
    efStrukturText* Kundeneditor::*Feld;
    QString Ansprechpartnerklasse::*Wert;
    bool Namensteil;
};
// Binden and FillAPFields both walk this table, so a row added here is shown as well as written
// back. The birthday has to be parsed and the remarks use another type of control, so both are
// handled separately. Only a row marked true makes typing refresh the contact's line in the list.
constexpr APFeld kAPFelder[] = {
    {&Kundeneditor::efAPAnrede, &Ansprechpartnerklasse::Anrede, true},
    {&Kundeneditor::efAPTitel, &Ansprechpartnerklasse::Titel, true},
    {&Kundeneditor::efAPVorname, &Ansprechpartnerklasse::Vorname, true},
    {&Kundeneditor::efAPZuname, &Ansprechpartnerklasse::Zuname, true},
    {&Kundeneditor::efAPPosition, &Ansprechpartnerklasse::Position, false},
    {&Kundeneditor::efAPAbteilung, &Ansprechpartnerklasse::Abteilung, false},
};

// Letter case does not matter. Submenu titles and the placeholder for missing kinds are made with
// an empty name, so they match no command.
bool NameIst(const Menueeintrag& eintrag, const char* name) {
    return eintrag.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The steps depend on their order. The record must exist before it is handed to the base class as
// ObjectToEdit, and Binden needs the controls that CreateControls makes. Because the handlers are
// bound last, the starting values set in CreateControls, such as row 0 of the year and month
// popups, start no query and write nothing to the record.
Kundeneditor::Kundeneditor(const QString& nummer, bool kopie)
    : mKunde(std::make_shared<Kundenklasse>(nummer, kopie)) {
    PreferenceName = QStringLiteral("Kundeneditorenprefs");
    ObjectToEdit = mKunde;
    Constructor();
    CreateControls();
    Binden();
}

Kundeneditor::~Kundeneditor() = default;

// Turns design coordinates into window coordinates: with a toolbar 40 high, a top of 50 becomes
// 90. Controls on pages and in the group box count from the same origin as the panel itself; the
// caption "Anrede:" inside subgrpbox and its field on the page are both given a top of 140.
void Kundeneditor::Platzieren(Steuerelement& element, int left, int top, int width, int height) {
    element.Platzieren(left, top + mLeistenhoehe, width, height);
}

// The anchor text names the window edges to which the control keeps its distance, in capital
// letters and in whatever order. "LTR" widens with the window, "TR" moves along with the right
// edge, and "LTRB" grows both ways.
template <class T>
T* Kundeneditor::Neu(QWidget* eltern, const QString& name, int left, int top, int width, int height,
                     const char* anker) {
    auto* element = new T(eltern);
    element->SetName(name);
    Platzieren(*element, left, top, width, height);
    const QByteArray a(anker);
    element->SetAnker(a.contains('L'), a.contains('T'), a.contains('R'), a.contains('B'));
    return element;
}

efStrukturText* Kundeneditor::Textfeld(QWidget* eltern, const QString& name, int left, int top,
                                       int width, const char* anker, int hoechstzahl) {
    auto* feld = Neu<efStrukturText>(eltern, name, left, top, width, 20, anker);
    feld->SetMaximumCharacterCount(hoechstzahl);
    return feld;
}

// The index is the caption's place in the stBeschriftung array. CreateControls hands out 0 to 23,
// each once but not page by page: "Land:" on the first page is 23, and "Anzeigen:" on the last is
// 20. The next fixed caption would be 24.
Beschriftung* Kundeneditor::NeueBeschriftung(int index, QWidget* eltern, const QString& text,
                                             int left, int top, int width, const char* anker) {
    auto* label = stBeschriftung.Hinzufuegen(
        index, Neu<Beschriftung>(eltern, stBeschriftung.Name(), left, top, width, 20, anker));
    label->SetText(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void Kundeneditor::CreateControls() {
    Kundentoolbar1 = new Kundentoolbar(this);
    Kundentoolbar1->setObjectName(QStringLiteral("Kundentoolbar1"));
    // The height must be known before the first control is placed, since Platzieren adds it to
    // every top. Controls placed earlier would end up under the toolbar.
    mLeistenhoehe = Kundentoolbar1->sizeHint().height();
    Kundentoolbar1->setGeometry(0, 0, kBreite, mLeistenhoehe);

    // The smallest size is the design size, so a field anchored on both sides cannot become
    // narrower than it was designed.
    setMinimumSize(kBreite, kHoehe + mLeistenhoehe);
    setMaximumSize(32000, 32000);
    SetWidth(kBreite);
    SetHeight(kHoehe + mLeistenhoehe);
    // The controls take their distances to the edges from the window's size
    // as they are placed, before the frame lays the window out.
    resize(kBreite, kHoehe + mLeistenhoehe);

    TabPanel1 = Neu<Registerfeld>(this, QStringLiteral("TabPanel1"), 20, 10, 560, 370, "LTRB");
    // The order of the titles fixes the page numbers used below. "Vorgänge" has to stay at
    // kVorgaengeSeite, or SetChangeState would disable another page for a customer without a
    // number.
    TabPanel1->SetTabs({QStringLiteral("Adresse"), QStringLiteral("Ansprechpartner"),
                        QStringLiteral("Bankverbindung"), QStringLiteral("Sonstiges"),
                        QStringLiteral("Vorgänge")});
    QWidget* adresse = TabPanel1->Seite(0);
    QWidget* kontakte = TabPanel1->Seite(1);
    QWidget* bank = TabPanel1->Seite(2);
    QWidget* sonstiges = TabPanel1->Seite(3);
    QWidget* vorgaenge = TabPanel1->Seite(kVorgaengeSeite);

    // Page 1: the address.
    for (const auto& [index, text, left, top, width] :
         {std::tuple{0, "Firmenanrede:", 30, 50, 100}, std::tuple{1, "Firma:", 30, 82, 100},
          std::tuple{2, "Zusatz:", 30, 114, 100}, std::tuple{3, "Straße:", 30, 146, 100},
          std::tuple{4, "PLZ:", 30, 178, 36}, std::tuple{5, "Ort:", 170, 178, 40},
          std::tuple{23, "Land:", 30, 210, 100}, std::tuple{6, "Bemerkungen:", 30, 242, 100}})
        NeueBeschriftung(index, adresse, QString::fromUtf8(text), left, top, width, "LT");
    efFirmenanrede = Textfeld(adresse, QStringLiteral("efFirmenanrede"), 142, 50, 418, "LTR", 20);
    efFirma = Textfeld(adresse, QStringLiteral("efFirma"), 142, 82, 418, "LTR", 60);
    efZusatz = Textfeld(adresse, QStringLiteral("efZusatz"), 142, 114, 418, "LTR", 60);
    efStrasse = Textfeld(adresse, QStringLiteral("efStrasse"), 142, 146, 418, "LTR", 60);
    efPLZ = Textfeld(adresse, QStringLiteral("efPLZ"), 78, 178, 80, "LT", 10);
    efOrt = Textfeld(adresse, QStringLiteral("efOrt"), 222, 178, 338, "LTR", 60);
    efLand = Textfeld(adresse, QStringLiteral("efLand"), 142, 210, 418, "LTR", 60);
    efBemerkungen =
        Neu<Textbereich>(adresse, QStringLiteral("efBemerkungen"), 142, 242, 418, 122, "LTRB");
    // Tab moves on to the next control instead of being typed into the remarks, which keeps the
    // tab order set below working.
    efBemerkungen->setTabChangesFocus(true);
    efBemerkungen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efBemerkungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Page 2: the contacts. The fields lie inside the group box's area but
    // belong to the page, so that disabling the box greys its captions only.
    lbAnsprechpartner =
        Neu<Listenfeld>(kontakte, QStringLiteral("lbAnsprechpartner"), 40, 50, 488, 64, "LTR");
    lbAnsprechpartner->SetColumnCount(1);
    lbAnsprechpartner->SetHasHeading(false);
    // Neither button takes the focus, so a click leaves it in the field being edited. That input
    // is finished by FillAPFields before the fields are filled again.
    const auto knopf = [&](const QString& name, int top, const char* bild) {
        auto* b = Neu<Bevelknopf>(kontakte, name, 540, top, 20, 20, "TR");
        b->SetIcon(QString::fromLatin1(bild));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    bbAddAP = knopf(QStringLiteral("bbAddAP"), 50, "Plus.bmp");
    bbDelAP = knopf(QStringLiteral("bbDelAP"), 94, "Minus.bmp");
    subgrpbox =
        Neu<Gruppenrahmen>(kontakte, QStringLiteral("subgrpbox"), 40, 126, 520, 238, "LTRB");
    // Disabled until a row of the contact list is selected; lbAnsprechpartner_Change switches it
    // from then on.
    subgrpbox->SetEnabled(false);
    for (const auto& [index, text, left, top, width, anker] :
         {std::tuple{7, "Anrede:", 90, 140, 64, "LT"},
          std::tuple{8, "Vorname:", 54, 172, 100, "LT"},
          std::tuple{9, "Zuname:", 54, 204, 100, "LT"},
          std::tuple{10, "Position:", 54, 236, 100, "LT"},
          std::tuple{11, "Abteilung:", 54, 268, 100, "LT"},
          std::tuple{12, "Bemerkungen:", 54, 300, 100, "LT"},
          std::tuple{13, "Geburtsdatum:", 328, 268, 100, "TR"},
          std::tuple{14, "Titel:", 338, 140, 40, "TR"}})
        NeueBeschriftung(index, subgrpbox, QString::fromUtf8(text), left, top, width, anker);
    // A caption made at run time is made like "Vorname:".
    stBeschriftung.SetErzeugung([this] {
        auto* label = Neu<Beschriftung>(subgrpbox, stBeschriftung.Name(), 54, 172, 100, 20, "LT");
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    });
    efAPAnrede = Textfeld(kontakte, QStringLiteral("efAPAnrede"), 166, 140, 150, "LTR", 20);
    efAPTitel = Textfeld(kontakte, QStringLiteral("efAPTitel"), 390, 140, 150, "TR", 20);
    efAPVorname = Textfeld(kontakte, QStringLiteral("efAPVorname"), 166, 172, 150, "LTR", 30);
    // Row i shows entry i of the selected contact's Nummern. The menu commands, the reordering by
    // drag and the cell editing all use the row as an index into that list, so the rows must not
    // be sorted or filtered on their own.
    lbAPNummern =
        Neu<ClassifiedListBox>(kontakte, QStringLiteral("lbAPNummern"), 328, 172, 212, 84, "TR");
    lbAPNummern->SetColumnCount(2);
    lbAPNummern->SetHasHeading(true);
    lbAPNummern->SetHeading(0, QStringLiteral("Nummerntyp"));
    lbAPNummern->SetHeading(1, QStringLiteral("Nummer"));
    lbAPNummern->SetColumnWidths(QStringLiteral("*,*"));
    QFont klein = lbAPNummern->font();
    klein.setPointSize(10);
    lbAPNummern->setFont(klein);
    lbAPNummern->SetDefaultRowHeight(14);
    lbAPNummern->SetGridLines(Listenfeld::Gitter::Beide);
    lbAPNummern->SetEnableDragReorder(true);
    efAPZuname = Textfeld(kontakte, QStringLiteral("efAPZuname"), 166, 204, 150, "LTR", 30);
    efAPPosition = Textfeld(kontakte, QStringLiteral("efAPPosition"), 166, 236, 150, "LTR", 30);
    efAPAbteilung = Textfeld(kontakte, QStringLiteral("efAPAbteilung"), 166, 268, 150, "LTR", 30);
    efAPGeburtsdatum =
        Textfeld(kontakte, QStringLiteral("efAPGeburtsdatum"), 440, 268, 100, "TR", 60);
    efAPBemerkungen = Neu<efStrukturTextArea>(kontakte, QStringLiteral("efAPBemerkungen"), 166, 300,
                                              374, 50, "LTRB");
    efAPBemerkungen->setTabChangesFocus(true);
    efAPBemerkungen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efAPBemerkungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Page 3: the bank.
    for (const auto& [index, text, left, width] :
         {std::tuple{15, "Bank:", 30, 100}, std::tuple{16, "Bank-Ort:", 30, 100},
          std::tuple{17, "BLZ:", 80, 50}, std::tuple{18, "Konto:", 80, 50},
          std::tuple{19, "Kontoinhaber:", 30, 100}})
        NeueBeschriftung(index, bank, QString::fromUtf8(text), left, 50 + 32 * (index - 15), width,
                         "LT");
    // The fields share the rows of the captions above, which are 32 apart and counted from index
    // 15. "Konto:" has index 18, so its top is 50 + 32 × 3 = 146, the same as that of efBankKonto.
    efBank = Textfeld(bank, QStringLiteral("efBank"), 142, 50, 418, "LTR", 60);
    efBankOrt = Textfeld(bank, QStringLiteral("efBankOrt"), 142, 82, 418, "LTR", 60);
    efBankBLZ = Textfeld(bank, QStringLiteral("efBankBLZ"), 142, 114, 216, "LTR", 8);
    cbEinzug = Neu<Kontrollkaestchen>(bank, QStringLiteral("cbEinzug"), 370, 114, 190, 20, "TR");
    cbEinzug->SetCaption(QStringLiteral("Einzugsermächtigung?"));
    // An IBAN has up to 34 characters, and direct debits need it whole.
    efBankKonto = Textfeld(bank, QStringLiteral("efBankKonto"), 142, 146, 216, "LTR", 34);
    efBankInhaber = Textfeld(bank, QStringLiteral("efBankInhaber"), 142, 178, 418, "LTR", 60);

    // Page 4: the rest.
    NeueBeschriftung(21, sonstiges, QStringLiteral("Zahlungsziel:"), 30, 82, 100, "LT");
    NeueBeschriftung(22, sonstiges, QStringLiteral("Rabatt:"), 30, 114, 100, "LT");
    BevelButton2 =
        Neu<Bevelknopf>(sonstiges, QStringLiteral("BevelButton2"), 142, 50, 418, 20, "LTR");
    BevelButton2->SetCaption(QStringLiteral("Kundennummer ändern"));
    BevelButton2->setFocusPolicy(Qt::NoFocus);
    efZahlungsziel = Textfeld(sonstiges, QStringLiteral("efZahlungsziel"), 142, 82, 418, "LTR", 0);
    stHilfeZZ = Neu<Beschriftung>(sonstiges, QStringLiteral("stHilfeZZ"), 304, 104, 256, 15, "TR");
    stHilfeZZ->SetText(QStringLiteral("Rechnungsdatum + xx Tage=\"<Qxx>\""));
    // The hint contains "<Qxx>", which a label left to detect the format itself could take for a
    // markup tag and not display.
    stHilfeZZ->setTextFormat(Qt::PlainText);
    stHilfeZZ->SetVisible(false);
    efRabatt =
        Neu<efStrukturDouble>(sonstiges, QStringLiteral("efRabatt"), 142, 114, 150, 20, "LTR");
    efRabatt->Formatierung = QStringLiteral("#0.00\\ \\%");
    efRabatt->SetWert(0);
    BevelButton1 =
        Neu<Bevelknopf>(sonstiges, QStringLiteral("BevelButton1"), 460, 146, 100, 20, "TR");
    BevelButton1->SetCaption(QStringLiteral("Anschriften"));
    BevelButton1->setFocusPolicy(Qt::NoFocus);

    // Page 5: the customer's documents.
    NeueBeschriftung(20, vorgaenge, QStringLiteral("Anzeigen:"), 30, 50, 100, "LT");
    pmVorgangsanzeige =
        Neu<Popupmenue>(vorgaenge, QStringLiteral("pmVorgangsanzeige"), 142, 49, 250, 20, "LT");
    // The row number is the kind of document: Vorgangsart returns it, and it is compared with the
    // kVorgang constants and passed to the queries. Reordering these texts without the constants
    // would show and open the wrong kind.
    for (const char* art : {"Angebote", "Laufende Aufträge", "Rechnungen/Gutschriften",
                            "Sonstige Dokumente", "Alle Aufträge (auch abgeschlossene)"})
        pmVorgangsanzeige->AddRow(QString::fromUtf8(art));
    lbKundenVorgaenge = Neu<PrintableListbox>(vorgaenge, QStringLiteral("lbKundenVorgaenge"), 30,
                                              82, 540, 256, "LTRB");
    lbKundenVorgaenge->SetColumnCount(4);
    lbKundenVorgaenge->SetHasHeading(true);
    for (const auto& [spalte, text] : {std::pair{0, "Nummer"}, std::pair{1, "Titel"},
                                       std::pair{2, "Datum"}, std::pair{3, "Nettowert"}})
        lbKundenVorgaenge->SetHeading(spalte, QString::fromUtf8(text));
    lbKundenVorgaenge->SetColumnWidths(QStringLiteral("1*,3*,2*,2*"));
    // Files are taken whatever the kind; the handler files PDFs only on the
    // documents' list.
    lbKundenVorgaenge->AcceptFileDrop();
    // The count and total of a customer of many years ("1.234 Einträge,
    // Gesamtwert 1.234.567,89 €") take the room the year and month leave.
    stFazit = Neu<Beschriftung>(vorgaenge, QStringLiteral("stFazit"), 290, 350, 280, 20, "LRB");
    stFazit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pmJahreswahl =
        Neu<Popupmenue>(vorgaenge, QStringLiteral("pmJahreswahl"), 30, 350, 120, 20, "LB");
    // Row 0 stands for no particular year, here and after pmVorgangsanzeige_Change has filled the
    // popup again. The code tests for a row above 0 and not for the text.
    pmJahreswahl->AddRow(QStringLiteral("Alle Jahre"));
    pmJahreswahl->SetListIndex(0);
    pmMonatswahl =
        Neu<Popupmenue>(vorgaenge, QStringLiteral("pmMonatswahl"), 160, 350, 120, 20, "LB");
    // With "Alle Monate" in row 0, the row number equals the number of the month: März is row 3.
    // VorgaengeAnzeigen passes the row on as it is.
    for (const char* monat : {"Alle Monate", "Januar", "Februar", "März", "April", "Mai", "Juni",
                              "Juli", "August", "September", "Oktober", "November", "Dezember"})
        pmMonatswahl->AddRow(QString::fromUtf8(monat));
    pmMonatswahl->SetListIndex(0);
    // A month can be picked only together with a year; pmJahreswahl_Change enables the popup.
    pmMonatswahl->SetEnabled(false);

    Steuerelement::Tabreihenfolge(
        {efFirmenanrede, efFirma, efZusatz, efStrasse, efPLZ, efOrt, efLand, efBemerkungen});
    Steuerelement::Tabreihenfolge({lbAnsprechpartner, efAPAnrede, efAPTitel, efAPVorname,
                                   lbAPNummern, efAPZuname, efAPPosition, efAPAbteilung,
                                   efAPGeburtsdatum, efAPBemerkungen});
    Steuerelement::Tabreihenfolge(
        {efBank, efBankOrt, efBankBLZ, cbEinzug, efBankKonto, efBankInhaber});
    Steuerelement::Tabreihenfolge({efZahlungsziel, efRabatt});
    Steuerelement::Tabreihenfolge(
        {pmVorgangsanzeige, lbKundenVorgaenge, pmJahreswahl, pmMonatswahl});
    TabPanel1->SetValue(0);
    Kundentoolbar1_Open();
}

// Where a control has both, its Open handler shows the record's value and its change handler
// writes the input back. The controls must all exist by now, since their members are set without a
// test for null.
void Kundeneditor::Binden() {
    Kundentoolbar1->Action = [this](Werkzeugknopf& item) { Kundentoolbar1_Action(item); };

    // The member pointer is copied into each handler by "wert = wert", because C++17 does not let
    // a lambda capture a structured binding by its bare name. The control's pointer is copied too,
    // as the handlers run long after the loop has ended.
    for (const auto& [feld, wert] : kStammfelder) {
        efStrukturText* ef = this->*feld;
        ef->Open = [this, ef, wert = wert] { ef->SetText(Kunde().*wert); };
        ef->TextChange = [this, ef, wert = wert] { Kunde().*wert = ef->Text(); };
    }
    efBemerkungen->Open = [this] { efBemerkungen_Open(); };
    efBemerkungen->TextChange = [this] { efBemerkungen_TextChange(); };
    efRabatt->Open = [this] { efRabatt->SetWert(Kunde().Rabatt); };
    efRabatt->TextChange = [this] { efRabatt_TextChange(); };
    // The signal comes for every focus change in the application, so both widgets are compared
    // with this window's own field. With this editor as the context object, the connection ends
    // when the editor is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* neu) {
        // Every loss of the focus hides the hint, also one that changed
        // nothing, which the field does not report.
        if (alt && alt == efZahlungsziel) efZahlungsziel_LostFocus();
        if (neu && neu == efZahlungsziel) efZahlungsziel_GotFocus();
    });
    cbEinzug->Open = [this] { cbEinzug->SetValue(Kunde().BankEinzug); };
    cbEinzug->MouseDown = [](int, int) { return true; };
    cbEinzug->MouseUp = [this](int, int) { cbEinzug_MouseUp(); };
    cbEinzug->Action = [this] { cbEinzug_Action(); };
    BevelButton1->Action = [this] { BevelButton1_Action(); };
    BevelButton2->Action = [this] { BevelButton2_Action(); };

    lbAnsprechpartner->Open = [this] { lbAnsprechpartner_Open(); };
    lbAnsprechpartner->Change = [this] { lbAnsprechpartner_Change(); };
    bbAddAP->Action = [this] { bbAddAP_Action(); };
    bbDelAP->Action = [this] { bbDelAP_Action(); };
    lbAPNummern->Open = [this] { lbAPNummern_Open(); };
    lbAPNummern->ConstructContextualMenu = [this](Menueeintrag& basis, int, int) {
        return lbAPNummern_ConstructContextualMenu(basis);
    };
    lbAPNummern->ContextualMenuAction = [this](Menueeintrag& gewaehlt) {
        return lbAPNummern_ContextualMenuAction(gewaehlt);
    };
    lbAPNummern->DragReorderRows = [this](int von, int nach) {
        return lbAPNummern_DragReorderRows(von, nach);
    };
    lbAPNummern->CellLostFocus = [this](int zeile, int spalte) {
        lbAPNummern_CellLostFocus(zeile, spalte);
    };
    for (const auto& [feld, wert, namensteil] : kAPFelder) {
        efStrukturText* ef = this->*feld;
        ef->GotFocus = [this] { APFeld_GotFocus(); };
        // The contact's row follows every keystroke, so a save by key or
        // toolbar, which leaves the focus in the field, shows the stored name.
        ef->TextChange = [this, ef, wert = wert, namensteil = namensteil] {
            // The text goes to the contact noted when the field got the focus, not to the one
            // selected now. When the selection moves from A to B, the last input for A therefore
            // still reaches A. While FillAPFields fills the fields no contact is noted, and the
            // handler stops here.
            const auto kontakt = mBearbeiteterAP.lock();
            if (!kontakt) return;
            (*kontakt).*wert = ef->Text();
            if (namensteil) APZeileNachfuehren(*kontakt);
        };
    }
    efAPGeburtsdatum->GotFocus = [this] { APFeld_GotFocus(); };
    efAPGeburtsdatum->TextChange = [this] { efAPGeburtsdatum_TextChange(); };
    efAPBemerkungen->GotFocus = [this] { APFeld_GotFocus(); };
    efAPBemerkungen->TextChange = [this] {
        if (const auto kontakt = mBearbeiteterAP.lock())
            kontakt->Anmerkung = efAPBemerkungen->Text();
    };

    pmVorgangsanzeige->Open = [this] { pmVorgangsanzeige_Open(); };
    pmVorgangsanzeige->Change = [this] { pmVorgangsanzeige_Change(); };
    lbKundenVorgaenge->DoubleClick = [this] { lbKundenVorgaenge_DoubleClick(); };
    lbKundenVorgaenge->DropObject = [this](const Ziehobjekt& objekt) {
        lbKundenVorgaenge_DropObject(objekt);
    };
    lbKundenVorgaenge->ConstructContextualMenu = [this](Menueeintrag& basis, int, int) {
        return lbKundenVorgaenge_ConstructContextualMenu(basis);
    };
    lbKundenVorgaenge->ContextualMenuAction = [this](Menueeintrag& gewaehlt) {
        return lbKundenVorgaenge_ContextualMenuAction(gewaehlt);
    };
    lbKundenVorgaenge->DragRow = [this](int zeile, Ziehobjekt& objekt) {
        return lbKundenVorgaenge_DragRow(zeile, objekt);
    };
    pmJahreswahl->Change = [this] { pmJahreswahl_Change(); };
    pmMonatswahl->Change = [this] { pmMonatswahl_Change(); };
}

// The toolbar is not placed through Neu and has no anchors, so its width follows the window here.
// A resize can arrive before CreateControls has made it, hence the test.
void Kundeneditor::resizeEvent(QResizeEvent* event) {
    Struktureditoren::resizeEvent(event);
    if (Kundentoolbar1) Kundentoolbar1->setGeometry(0, 0, width(), mLeistenhoehe);
}

QString Kundeneditor::GespeicherterTitel() const {
    return Kunde().Nummer.isEmpty() ? QStringLiteral("Neuer Kunde")
                                    : QStringLiteral("Bearbeiten Kunde Nr. ") + Kunde().Nummer;
}

void Kundeneditor::Open() {
    // The editor's own bounds come last and so decide when there are any.
    Prefs::PrefRestoreWindowBounds(this, false, true, kEinstellungen);
    CheckChanged();
}

void Kundeneditor::Close() {
    Steuerelement::FokusEntziehen(this);
    // What the window wrote at once (a deleted contact) was a unit of work of
    // its own and is stored already; anything else pending on the connection
    // is not this window's to commit.
    Prefs::PrefSaveWindowBounds(kEinstellungen, false, true, this);
}

bool Kundeneditor::GetSaveTexts(QString& message, QString& explanation) {
    message = QStringLiteral("Möchten Sie die Änderungen am Kunden ") + Kunde().Nummer +
              QStringLiteral(" speichern?");
    explanation = QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden die früher gespeicherten Daten beibehalten. "
        "Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung des Datensatzes "
        "fortfahren.");
    return true;
}

void Kundeneditor::SetChangeState(bool changed) {
    Q_UNUSED(changed);
    // The state is reported while the record is made, before the controls
    // exist.
    if (!BevelButton2) return;
    // What is enabled depends on the number alone, not on whether something has changed: the
    // delivery addresses, the change of number and the documents all refer to the customer by it.
    // The button for the addresses also needs an editor registered for them.
    const bool nummer = !Kunde().Nummer.isEmpty();
    // The title follows a number typed, before it is saved.
    TitelZeigen();
    BevelButton1->SetEnabled(nummer && Fensterregister::Vorhanden(QString::fromUtf8(
                                           Fensterregister::kLieferanschrifteneditor)));
    BevelButton2->SetEnabled(nummer);
    TabPanel1->Seite(kVorgaengeSeite)->setEnabled(nummer);
    // Disabling the page blocks its controls, and disabling the tab as well keeps the page from
    // being chosen at all.
    TabPanel1->Reiter()->setTabEnabled(kVorgaengeSeite, nummer);
}

void Kundeneditor::Kundentoolbar1_Open() {
    // The save item stays enabled, changed or not.
    Kundentoolbar1->SichernButton->setEnabled(true);
}

void Kundeneditor::Kundentoolbar1_Action(Werkzeugknopf& item) {
    // Items are told apart by name, without regard to letter case. A name not listed below does
    // nothing.
    const auto ist = [&item](const char* name) {
        return item.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (ist("HilfeButton"))
        Dokumenttoolbar::HilfeOeffnen(HelpURL);
    else if (ist("SichernButton"))
        (void)SaveData();
    else if (ist("PDFButton"))
        StammblattDrucken();
}

void Kundeneditor::efBemerkungen_Open() {
    efBemerkungen->SetText(Kunde().Bemerkungen);
}

void Kundeneditor::efBemerkungen_TextChange() {
    // The area shows stored CR line ends as LF: only a change of the words
    // is an edit.
    const QString text = efBemerkungen->Text();
    // A stored "A\rB" is compared as "A\nB", which is what the area shows. Merely displaying it
    // thus leaves the record's line ends alone and does not mark the customer as changed.
    if (Bearbeitungsstand::Zeilenenden(Kunde().Bemerkungen) == text) return;
    Kunde().Bemerkungen = text;
    CheckChanged();
}

void Kundeneditor::efRabatt_TextChange() {
    if (Kunde().Rabatt == efRabatt->Wert()) return;
    Kunde().Rabatt = efRabatt->Wert();
    CheckChanged();
}

void Kundeneditor::efZahlungsziel_GotFocus() {
    stHilfeZZ->SetVisible(true);
}

void Kundeneditor::efZahlungsziel_LostFocus() {
    stHilfeZZ->SetVisible(false);
}

void Kundeneditor::cbEinzug_MouseUp() {
    cbEinzug->SetValue(!cbEinzug->Value());
}

void Kundeneditor::cbEinzug_Action() {
    // The box follows the mouse (MouseUp) and the space bar alike.
    if (Kunde().BankEinzug == cbEinzug->Value()) return;
    Kunde().BankEinzug = cbEinzug->Value();
    CheckChanged();
}

void Kundeneditor::BevelButton1_Action() {
    // The editor is made by its registered name, so this code does not depend on its class. If
    // none comes back, nothing is shown.
    if (Fenster* anschriften = Fensterregister::Erzeugen(
            QString::fromUtf8(Fensterregister::kLieferanschrifteneditor), Kunde().Nummer))
        anschriften->ShowModal();
}

void Kundeneditor::BevelButton2_Action() {
    // A value being typed goes with the customer.
    Steuerelement::FokusEntziehen(this);
    (void)Merixmodul::KundennummerAendern(Kunde());
    CheckChanged();
}

// Rebuilds the rows in the order of the record's contacts, so that row i is contact i; SelectedAP
// depends on this. The tag carries the contact's key, which is 0 for one added but not yet stored.
// No row is selected here, so a caller that wants a selection sets it afterwards.
void Kundeneditor::FillAPListe() {
    lbAnsprechpartner->DeleteAllRows();
    for (const auto& kontakt : Kunde().Ansprechpartner) {
        lbAnsprechpartner->AddRow(kontakt->Namenszeile());
        lbAnsprechpartner->SetCellTag(lbAnsprechpartner->LastIndex(), 0,
                                      QVariant::fromValue(kontakt->ID));
    }
}

void Kundeneditor::FillAPFields() {
    // A field being edited finishes into its contact first; none is left in
    // an edit, so the texts set now reach no handler.
    lbAPNummern->EditierenBeenden();
    Steuerelement::FokusEntziehen(this);
    // This has to come after the focus has gone, because until then a field's last text may still
    // be on its way to its contact. It also has to come before the texts are set: otherwise,
    // emptying the fields would write the empty texts into the contact shown before.
    mBearbeiteterAP.reset();
    lbAPNummern->DeleteAllRows();
    const auto kontakt = SelectedAP();
    for (const auto& [feld, wert, namensteil] : kAPFelder)
        (this->*feld)->SetText(kontakt ? (*kontakt).*wert : QString());
    efAPBemerkungen->SetText(kontakt ? kontakt->Anmerkung : QString());
    efAPGeburtsdatum->SetText(kontakt && kontakt->Geburtsdatum ? kontakt->Geburtsdatum->ShortDate()
                                                               : QString());
    // Without a contact the fields have been emptied above, and the list of numbers stays empty.
    if (!kontakt) return;
    for (const auto& nummer : kontakt->Nummern) {
        lbAPNummern->AddRow({nummer->Typ, nummer->Nummer});
        lbAPNummern->SetCellTag(lbAPNummern->LastIndex(), 0, QVariant::fromValue(nummer->ID));
    }
}

// Null when no row is selected or when the row lies beyond the contacts, which can happen while
// the list and the record are out of step: bbDelAP_Action removes the contact before it rebuilds
// the rows. With two contacts, only rows 0 and 1 give a result.
std::shared_ptr<Ansprechpartnerklasse> Kundeneditor::SelectedAP() const {
    const int zeile = lbAnsprechpartner ? lbAnsprechpartner->ListIndex() : -1;
    const auto& kontakte = Kunde().Ansprechpartner;
    if (zeile < 0 || zeile >= int(kontakte.size())) return nullptr;
    return kontakte[std::size_t(zeile)];
}

void Kundeneditor::lbAnsprechpartner_Open() {
    FillAPListe();
    lbAnsprechpartner->SetListIndex(0);
}

void Kundeneditor::lbAnsprechpartner_Change() {
    const int zeile = lbAnsprechpartner->ListIndex();
    // The first contact cannot be deleted. Row 0 keeps the button disabled, and bbDelAP_Action
    // turns that row down as well.
    bbDelAP->SetEnabled(zeile > 0);
    subgrpbox->SetEnabled(zeile >= 0);
    FillAPFields();
}

void Kundeneditor::bbAddAP_Action() {
    // Key 0 marks a contact that has never been stored; bbDelAP_Action then skips the database.
    // The contact is appended, so it is the last row that gets selected below.
    Kunde().Ansprechpartner.push_back(std::make_shared<Ansprechpartnerklasse>(quint64(0)));
    FillAPListe();
    lbAnsprechpartner->SetListIndex(lbAnsprechpartner->ListCount() - 1);
    CheckChanged();
}

void Kundeneditor::bbDelAP_Action() {
    const int zeile = lbAnsprechpartner->ListIndex();
    auto& kontakte = Kunde().Ansprechpartner;
    if (zeile <= 0 || zeile >= int(kontakte.size())) return;
    Question frage;
    frage.Message = QStringLiteral("Wollen Sie diesen Ansprechpartner wirklich löschen?");
    frage.Explanation = QStringLiteral("Dieser Vorgang kann nicht widerrufen werden!");
    // Cancelling sits on the action button and deleting on the alternate one, so every answer
    // except Alternate leaves the contact alone.
    frage.ActionButton = QStringLiteral("Abbrechen");
    frage.AlternateButton = QStringLiteral("Löschen");
    if (Dialogs::Current().Ask(frage) != QuestionAnswer::Alternate) return;
    // A contact never stored has no rows; key 0 would name those of every
    // contact whose key was lost. A failed delete has been reported, and the
    // contact stays in the list as it stays in the database.
    const quint64 id = kontakte[std::size_t(zeile)]->ID;
    if (id != 0 && !Merixmodul::AnsprechpartnerLoeschen(id)) return;
    // Reached only when the database has given up the contact or never had it. Unlike the other
    // edits of a contact, this one is stored at once and does not come back when the user discards
    // the customer's changes.
    kontakte.erase(kontakte.begin() + zeile);
    FillAPListe();
    CheckChanged();
}

void Kundeneditor::lbAPNummern_Open() {
    // Only the number can be typed. The kind in column 0 is changed through the context menu,
    // which offers just the kinds on file.
    lbAPNummern->SetColumnType(1, Listenfeld::Spaltenart::Bearbeitbar);
}

bool Kundeneditor::lbAPNummern_ConstructContextualMenu(Menueeintrag& basis) {
    // Loaded each time the menu is built, so it shows the current kinds. An item carries only its
    // position in this list, and lbAPNummern_ContextualMenuAction looks the kind up again by that
    // position.
    Merixmodul::NummernartenLaden();
    const QStringList& arten = Merixmodul::Nummernartenliste();
    // One item per kind, by its position in the list; `gewaehlt` is checked.
    const auto untermenue = [&](const QString& text, const char* name, const QString* gewaehlt) {
        auto* eintrag = new Menueeintrag(QString(), text);
        for (int i = 0; i < arten.size(); ++i) {
            auto* art = new Menueeintrag(QString::fromLatin1(name), arten[i]);
            art->SetIndex(i);
            if (gewaehlt) art->SetChecked(arten[i].compare(*gewaehlt, Qt::CaseInsensitive) == 0);
            eintrag->Append(art);
        }
        // A new client file has no kinds yet: the menu says why it offers
        // none and where they are made.
        if (arten.isEmpty()) {
            auto* leer = new Menueeintrag(QString(), kKeineNummernarten);
            leer->SetEnabled(false);
            eintrag->Append(leer);
        }
        basis.Append(eintrag);
        return eintrag;
    };
    // A new number belongs to a contact; without one there is none to add to.
    untermenue(QStringLiteral("Neue Nummer vom Typ"), "NeueNummer", nullptr)
        ->SetEnabled(SelectedAP() != nullptr);
    const int zeile = lbAPNummern->ListIndex();
    // Without a selected row the menu ends after the submenu for a new number, because converting
    // and deleting both work on a row.
    if (zeile < 0) return true;
    const QString art = lbAPNummern->Cell(zeile, 0);
    untermenue(QStringLiteral("Auswahl umwandeln in"), "Nummerwandeln", &art);
    basis.Append(
        new Menueeintrag(QStringLiteral("Nummerloeschen"), QStringLiteral("Auswahl löschen...")));
    return true;
}

bool Kundeneditor::lbAPNummern_ContextualMenuAction(Menueeintrag& gewaehlt) {
    const auto kontakt = SelectedAP();
    const int zeile = lbAPNummern->ListIndex();
    const QStringList& arten = Merixmodul::Nummernartenliste();
    // Guards the lookups below: an item whose index is no position in the list of kinds can
    // neither add nor convert a number.
    const bool art = gewaehlt.Index() >= 0 && gewaehlt.Index() < arten.size();
    if (!kontakt) {
        // Nothing to change: every command works on the selected contact.
    } else if (NameIst(gewaehlt, "NeueNummer") && art) {
        kontakt->Nummern.push_back(
            std::make_shared<Rufnummernklasse>(arten[gewaehlt.Index()], kontakt->ID));
        FillAPFields();
        // After the refill the new number is the last row, so its cell is opened for typing at
        // once. With two numbers before, there are now three rows and row 2 is edited. The refill
        // has to come first, because the row does not exist until then.
        const int neu = lbAPNummern->ListCount() - 1;
        lbAPNummern->SetListIndex(neu);
        lbAPNummern->EditCell(neu, 1);
    } else if (NameIst(gewaehlt, "Nummerwandeln") && art && zeile >= 0 &&
               zeile < int(kontakt->Nummern.size())) {
        kontakt->Nummern[std::size_t(zeile)]->Typ = arten[gewaehlt.Index()];
        FillAPFields();
    } else if (NameIst(gewaehlt, "Nummerloeschen") && zeile >= 0 &&
               zeile < int(kontakt->Nummern.size())) {
        kontakt->Nummern.erase(kontakt->Nummern.begin() + zeile);
        FillAPFields();
        // The row that was selected is gone. Clearing the selection keeps the next menu from
        // offering commands for the number that moved up into its place.
        lbAPNummern->SetListIndex(-1);
    }
    CheckChanged();
    return false;
}

bool Kundeneditor::lbAPNummern_DragReorderRows(int von, int nach) {
    const auto kontakt = SelectedAP();
    if (!kontakt) return true;
    auto& nummern = kontakt->Nummern;
    const int anzahl = int(nummern.size());
    if (von < 0 || von >= anzahl || nach < 0 || nach >= anzahl) return true;
    // The target counts in the finished order, so the number is taken out first and inserted
    // afterwards. Moving row 0 of A, B, C to 2 leaves B, C and then gives B, C, A; moving row 2 to
    // 0 gives C, A, B. After the removal, the highest valid target is exactly the end of the list,
    // so the insertion stays in range. The copied pointer keeps the number alive in between.
    auto nummer = nummern[std::size_t(von)];
    nummern.erase(nummern.begin() + von);
    nummern.insert(nummern.begin() + nach, std::move(nummer));
    // The positions are part of each number, so the customer counts as
    // changed until the order is as loaded again.
    for (int i = 0; i < anzahl; ++i) nummern[std::size_t(i)]->Folge = i + 1;
    FillAPFields();
    lbAPNummern->SetListIndex(nach);
    CheckChanged();
    return true;
}

void Kundeneditor::lbAPNummern_CellLostFocus(int zeile, int spalte) {
    const auto kontakt = SelectedAP();
    // Only the number column is written back, and only to a row the contact really has, since an
    // edit can end when the selection or the rows are no longer what they were.
    if (spalte == 1 && kontakt && zeile >= 0 && zeile < int(kontakt->Nummern.size()))
        kontakt->Nummern[std::size_t(zeile)]->Nummer = lbAPNummern->Cell(zeile, 1);
    CheckChanged();
}

void Kundeneditor::APFeld_GotFocus() {
    // Held weakly, so a contact deleted in the meantime is not kept alive, and the handlers then
    // find none to write to.
    mBearbeiteterAP = SelectedAP();
}

void Kundeneditor::APZeileNachfuehren(const Ansprechpartnerklasse& kontakt) {
    const auto& kontakte = Kunde().Ansprechpartner;
    // The contact is found by its address and not by its key, because all contacts not yet stored
    // share the key 0 and would be mistaken for one another.
    const auto it = std::find_if(kontakte.begin(), kontakte.end(),
                                 [&](const auto& k) { return k.get() == &kontakt; });
    if (it == kontakte.end()) return;
    const int zeile = int(it - kontakte.begin());
    if (zeile < lbAnsprechpartner->ListCount())
        lbAnsprechpartner->SetCell(zeile, 0, kontakt.Namenszeile());
}

void Kundeneditor::efAPGeburtsdatum_TextChange() {
    // A text that reads as no date leaves the birthday as it was last read.
    const std::optional<Date> datum = Date::ParseDate(efAPGeburtsdatum->Text());
    const auto kontakt = mBearbeiteterAP.lock();
    // Both are needed: a text that is a date, and a contact noted by the focus. When FillAPFields
    // sets the text no contact is noted, so a date that is merely displayed is not written back.
    if (datum && kontakt) kontakt->Geburtsdatum = *datum;
}

void Kundeneditor::StammblattDrucken() {
    // An empty path means that no file was chosen. The sheet is written from the record in memory,
    // so it includes edits that have not been saved, and it is opened only after it was written
    // successfully.
    const QString datei = Dialogs::Current().SaveFile({Dateitypen::DateitypPDF()}, {},
                                                      Merixmodul::Stammblattname(Kunde()), {});
    if (datei.isEmpty()) return;
    // The writer replaces an existing file only by a complete new one.
    if (Merixmodul::StammblattSchreiben(Kunde(), datei)) Merixmodul::DokumentdateiOeffnen(datei);
}

// The kind is the selected row, and a negative value means that none is selected yet.
int Kundeneditor::Vorgangsart() const {
    return pmVorgangsanzeige->ListIndex();
}

// Fills the list for the chosen kind, year and month. DateiAufnahmeFormular calls it too, after a
// document's data has been saved. The old rows go first, so a customer without a number is left
// with an empty list.
void Kundeneditor::VorgaengeAnzeigen() {
    lbKundenVorgaenge->DeleteAllRows();
    const QString kunde = Kunde().Nummer;
    if (kunde.isEmpty()) return;
    const int art = Vorgangsart();
    if (art < 0) return;
    // Year row 0 is passed as an empty text, meaning no restriction. With "2023" and "März"
    // selected, the pattern is made from "2023" and 3.
    const QString muster = Merixmodul::Datumsmuster(
        pmJahreswahl->ListIndex() > 0 ? pmJahreswahl->itemText(pmJahreswahl->ListIndex())
                                      : QString(),
        pmMonatswahl->ListIndex());
    const auto zeilen = Merixmodul::Vorgaenge(Merixmodul::OffeneDatenbank(), art, kunde, muster);
    const QString waehrung = Merixmodul::Waehrungsformat();
    for (const Merixmodul::Vorgangszeile& zeile : zeilen) {
        lbKundenVorgaenge->AddRow({zeile.Nummer, zeile.Titel,
                                   zeile.Datum ? zeile.Datum->ShortDate() : QStringLiteral("-"),
                                   zeile.Wert ? Format(*zeile.Wert, waehrung) : QString()});
        // Offers and documents are opened by their key, which the row does not show, so it is kept
        // as a tag. Orders and invoices are opened by the number in column 0 and need none.
        if (art == Merixmodul::kVorgangAngebote || art == Merixmodul::kVorgangDokumente)
            lbKundenVorgaenge->SetCellTag(lbKundenVorgaenge->ListCount() - 1, 0, zeile.Schluessel);
    }
    // The summary is worked out from the very rows just listed, so it always matches the year and
    // month chosen.
    stFazit->SetText(Merixmodul::Vorgangsfazit(art, zeilen));
    stFazit->repaint();
}

void Kundeneditor::pmVorgangsanzeige_Open() {
    pmVorgangsanzeige->SetListIndex(0);
}

void Kundeneditor::pmVorgangsanzeige_Change() {
    const int art = Vorgangsart();
    // Rows can be dragged out only in the documents' list, since only there does a row stand for a
    // file that can be handed over.
    lbKundenVorgaenge->SetEnableDrag(art == Merixmodul::kVorgangDokumente);
    const QStringList jahre =
        Merixmodul::Vorgangsjahre(Merixmodul::OffeneDatenbank(), art, Kunde().Nummer);
    // While the popup is rebuilt, pmJahreswahl_Change ignores its reports. Without the flag,
    // emptying and filling it could start a query for a half-built list of years.
    mJahreNeu = true;
    pmJahreswahl->DeleteAllRows();
    pmJahreswahl->AddRow(QStringLiteral("Beliebiges Jahr"));
    for (const QString& jahr : jahre) pmJahreswahl->AddRow(jahr);
    mJahreNeu = false;
    // Set after the flag is cleared, so that this one change goes through: it loads the list for
    // the new kind and disables the month.
    pmJahreswahl->SetListIndex(0);
}

// Gives 0 when no row is selected. The tag means a document only in the documents' list; on the
// offers' list it is an offer's key. The callers therefore check the kind before they use the
// result.
quint64 Kundeneditor::GewaehltesDokument() const {
    const int zeile = lbKundenVorgaenge->ListIndex();
    if (zeile < 0) return 0;
    return quint64(lbKundenVorgaenge->CellTag(zeile, 0).toLongLong());
}

void Kundeneditor::lbKundenVorgaenge_DoubleClick() {
    const int zeile = lbKundenVorgaenge->ListIndex();
    if (zeile < 0) return;
    const QString nummer = lbKundenVorgaenge->Cell(zeile, 0);
    switch (Vorgangsart()) {
        // Offers are found by the key in the row's tag, orders and invoices by the number shown.
        // Both kinds of order lead to the same editor.
        case Merixmodul::kVorgangAngebote:
            Merixmodul::AngebotBearbeiten(
                quint64(lbKundenVorgaenge->CellTag(zeile, 0).toLongLong()), false);
            break;
        case Merixmodul::kVorgangLaufendeAuftraege:
        case Merixmodul::kVorgangAlleAuftraege:
            Merixmodul::AuftragBearbeiten(nummer, false);
            break;
        case Merixmodul::kVorgangRechnungen:
            Merixmodul::RechnungBearbeiten(nummer);
            break;
        case Merixmodul::kVorgangDokumente: {
            // Only a PDF inside the storage folder is handed to the viewer:
            // the reference comes from the database.
            const DokumentMetadaten dokument(GewaehltesDokument());
            if (!dokument.Verweis().isEmpty())
                Merixmodul::AblageDokumentOeffnen(dokument.Verweis());
            break;
        }
        default:
            break;
    }
}

void Kundeneditor::lbKundenVorgaenge_DropObject(const Ziehobjekt& objekt) {
    if (Vorgangsart() != Merixmodul::kVorgangDokumente || !objekt.FolderItemAvailable()) return;
    // Of several files dropped together only the first is taken. The check above has to come
    // before this, since constFirst needs a list that is not empty.
    const QString datei = objekt.Dateien().constFirst();
    // The ending is compared without regard to case: "Brief.PDF" is accepted, "Brief.docx" is
    // ignored without a message. The form then files the document for this customer and shows its
    // data.
    if (QFileInfo(datei).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) return;
    (new DateiAufnahmeFormular(Kunde().Nummer, datei))->Zeigen();
}

bool Kundeneditor::lbKundenVorgaenge_ConstructContextualMenu(Menueeintrag& basis) {
    // The item is offered only for a selected document, as the other kinds have no such data to
    // edit.
    if (Vorgangsart() == Merixmodul::kVorgangDokumente && lbKundenVorgaenge->ListIndex() >= 0)
        basis.Append(new Menueeintrag(QString(), QStringLiteral("Metadaten Bearbeiten")));
    return true;
}

bool Kundeneditor::lbKundenVorgaenge_ContextualMenuAction(Menueeintrag& gewaehlt) {
    // The menu above holds a single command, so the chosen item need not be looked at. The kind
    // and the selection are checked again before the form is opened.
    Q_UNUSED(gewaehlt);
    if (Vorgangsart() != Merixmodul::kVorgangDokumente) return false;
    const quint64 id = GewaehltesDokument();
    if (id != 0) (new DateiAufnahmeFormular(id))->Zeigen();
    return false;
}

bool Kundeneditor::lbKundenVorgaenge_DragRow(int zeile, Ziehobjekt& objekt) {
    if (Vorgangsart() != Merixmodul::kVorgangDokumente) return false;
    // The filed copy travels as a file, so that it can be dropped on a mail
    // or a folder.
    const DokumentMetadaten dokument(quint64(lbKundenVorgaenge->CellTag(zeile, 0).toLongLong()));
    // A file that has since disappeared from the storage is not put into the drag, so the target
    // is not given a path to nothing.
    if (!dokument.Dokument.isEmpty() && QFileInfo(dokument.Dokument).isFile())
        objekt.SetDateien({dokument.Dokument});
    return true;
}

void Kundeneditor::pmJahreswahl_Change() {
    if (mJahreNeu) return;
    // A month narrows down a year, so it can be chosen only when a real year, that is a row above
    // 0, is selected.
    pmMonatswahl->SetEnabled(pmJahreswahl->ListIndex() > 0);
    VorgaengeAnzeigen();
}

void Kundeneditor::pmMonatswahl_Change() {
    VorgaengeAnzeigen();
}

}  // namespace merix
