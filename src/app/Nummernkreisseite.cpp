/*
 * Builds the settings page for the number templates of four ranges and keeps stored template,
 * input field, digit controls and example in step. Choosing a range loads its template; after that
 * a change of the text is stored at once, without a separate save. The building-block buttons and
 * digit controls only change the text, and its TextChange handler stores it and renews the
 * example. UserEdits is false while a range loads, so that handlers set off by the loading do not
 * write the template back.
 */
#include "app/Nummernkreisseite.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "app/Einstellungsbausteine.h"
#include "controls/PrefBooleanCB.h"
#include "database/Nummernvorlagen.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Pfeiltasten.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

// The template key of each row of pmNummernkreis.
const std::array<const char*, 4> kVorlagenschluessel{
    "Angebotsnummernvorlage", "Auftragsnummernvorlage", "Rechnungsnummernvorlage",
    "Kundennummernvorlage"};

// A running-number group of a template: "{n}", "{n6}" or "{n6n}".
const QRegularExpression kLaufnummerngruppe(QStringLiteral("\\{n(\\d*)(n?)\\}"));
// Stellenzahl, efStellen_TextChange and the arrow keys all take their upper limit from here.
constexpr int kHoechsteStellen = 32;

// Gives an empty key for a row outside the table, such as -1 for no selection;
// efNummernvorgabe_TextChange relies on that to store nothing then.
QString Vorlagenschluessel(int kreis) {
    if (kreis < 0 || kreis >= int(kVorlagenschluessel.size())) return {};
    return QString::fromLatin1(kVorlagenschluessel[size_t(kreis)]);
}

// Typed text may hold any number: one past either end stands for all beyond.
int Stellenzahl(const QString& text) {
    // Clamped as a double before the cast, since converting a double beyond the range of int is
    // undefined. The result lies between -1 and 33: 500 becomes 33, 12 stays 12.
    return int(std::clamp(Val(text), -1.0, double(kHoechsteStellen + 1)));
}

}  // namespace

void Nummernkreisseite::Zeigen() {
    // Through no row, so that the offer template is loaded again even when
    // it was the range shown last.
    pmNummernkreis->SetListIndex(-1);
    pmNummernkreis->SetListIndex(kAngebote);
}

// The handlers are attached last, so that values set while building, such as the 0 in efStellen,
// do not run them. No range is selected at first, and no template is loaded until a row is chosen.
Nummernkreisseite::Nummernkreisseite(QWidget* seite,
                                     Steuerelementfeld<Beschriftung>& beschriftungen) {
    pmNummernkreis = new Popupmenue(seite);
    pmNummernkreis->SetName(QStringLiteral("pmNummernkreis"));
    pmNummernkreis->Platzieren(170, 14, 220, 22);
    for (const char* zeile :
         {"Angebotsnummern", "Auftragsnummern", "Rechnungsnummern", "Kundennummern"})
        pmNummernkreis->AddRow(QString::fromLatin1(zeile));
    pmNummernkreis->SetListIndex(-1);

    cbNummernVorlage = new Kontrollkaestchen(seite);
    cbNummernVorlage->SetName(QStringLiteral("cbNummernVorlage"));
    cbNummernVorlage->Platzieren(170, 44, 300, 20);
    cbNummernVorlage->SetVisible(false);

    gbNummernBaukasten = new Gruppenrahmen(seite);
    gbNummernBaukasten->SetName(QStringLiteral("gbNummernBaukasten"));
    gbNummernBaukasten->Platzieren(165, 70, 360, 280);
    // Parent of the controls that follow, so hiding the frame hides them with it.
    QWidget* kasten = gbNummernBaukasten;

    Einstellungsbeschriftung(beschriftungen, kasten, 0, QStringLiteral("Eingabe:"), 175, 80, 200);
    efNummernvorgabe = new Textfeld(kasten);
    efNummernvorgabe->SetName(QStringLiteral("efNummernvorgabe"));
    efNummernvorgabe->Platzieren(175, 100, 330, 22);

    Einstellungsbeschriftung(beschriftungen, kasten, 1, QStringLiteral("Beispiel:"), 175, 128, 200);
    efNummernBeispiel = new Textfeld(kasten);
    efNummernBeispiel->SetName(QStringLiteral("efNummernBeispiel"));
    efNummernBeispiel->Platzieren(175, 148, 330, 22);
    efNummernBeispiel->SetReadOnly(true);

    // The index is the one bbVorgabe_Action switches on: a further button needs a case there.
    const auto baustein = [&](int index, const QString& text, int left, int top) {
        auto* knopf = new Bevelknopf(kasten);
        knopf->Platzieren(left, top, 158, 22);
        knopf->SetCaption(text);
        QFont schrift = knopf->font();
        schrift.setPointSize(12);
        knopf->setFont(schrift);
        bbVorgabe.Hinzufuegen(index, knopf);
    };
    baustein(0, QStringLiteral("Laufende Nummer"), 175, 184);
    Einstellungsbeschriftung(beschriftungen, kasten, 2, QStringLiteral("Stellen:"), 335, 185, 55);
    efStellen = new Textfeld(kasten);
    efStellen->SetName(QStringLiteral("efStellen"));
    efStellen->Platzieren(390, 184, 32, 22);
    efStellen->setAlignment(Qt::AlignRight);
    efStellen->SetText(QStringLiteral("0"));
    UpDownArrows1 = new Pfeiltasten(kasten);
    UpDownArrows1->SetName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->Platzieren(424, 184, 14, 22);
    cbLeadNull = new Kontrollkaestchen(kasten);
    cbLeadNull->SetName(QStringLiteral("cbLeadNull"));
    cbLeadNull->Platzieren(446, 185, 60, 20);
    cbLeadNull->SetCaption(QStringLiteral("000"));
    // Fits the count of 0 set above; efStellen_TextChange enables the box once there are digits to
    // fill.
    cbLeadNull->SetEnabled(false);
    baustein(1, QStringLiteral("Jahr 2-stellig"), 175, 216);
    baustein(2, QStringLiteral("Jahr 4-stellig"), 335, 216);
    baustein(3, QStringLiteral("Monat"), 175, 248);
    baustein(4, QStringLiteral("Tag"), 335, 248);

    const auto schalter = [&](const char* name, const char* text, const char* schluessel,
                              int left) {
        auto* box = new PrefBooleanCB(kasten);
        box->SetName(QString::fromLatin1(name));
        box->Platzieren(left, 284, 150, 20);
        box->SetCaption(QString::fromUtf8(text));
        box->Prefname = QString::fromLatin1(schluessel);
        box->Default = true;
        box->Glob = true;
        box->Priv = false;
        return box;
    };
    pbcbMonatNeu = schalter("pbcbMonatNeu", "Monatlich neu", "MonatssprungInNummern", 175);
    pbcbJahrneu = schalter("pbcbJahrneu", "Jährlich neu", "JahrsprungInNummern", 335);

    pmNummernkreis->Change = [this] { pmNummernkreis_Change(); };
    cbNummernVorlage->Action = [this] { cbNummernVorlage_Action(); };
    efNummernvorgabe->TextChange = [this] { efNummernvorgabe_TextChange(); };
    bbVorgabe.Binden([this](Bevelknopf& knopf) {
        knopf.Action = [this, &knopf] { bbVorgabe_Action(knopf.Index()); };
    });
    UpDownArrows1->Up = [this] { UpDownArrows1_Schritt(1); };
    UpDownArrows1->Down = [this] { UpDownArrows1_Schritt(-1); };
    efStellen->TextChange = [this] { efStellen_TextChange(); };
    cbLeadNull->Action = [this] { cbLeadNull_Action(); };
    // The example is no input: the focus moves on to the template.
    efNummernBeispiel->GotFocus = [this] { efNummernvorgabe->SetFocus(); };
}

// Loads the chosen range. UserEdits stays off until the last control is set, because count and box
// are set one after the other and a half-set pair would otherwise be written into the template.
void Nummernkreisseite::pmNummernkreis_Change() {
    const int kreis = pmNummernkreis->ListIndex();
    if (kreis < 0) return;
    UserEdits = false;
    const QString vorlage = Prefs::PrefGetString(Vorlagenschluessel(kreis), {}, true, false);
    switch (kreis) {
        case kAuftraege:
        case kRechnungen:
            cbNummernVorlage->SetCaption(kreis == kAuftraege
                                             ? QStringLiteral("Angebotsnummer verwenden")
                                             : QStringLiteral("Auftragsnummer verwenden"));
            cbNummernVorlage->SetVisible(true);
            // The box has no setting of its own: an empty template is what stands for taking over
            // the other number.
            cbNummernVorlage->SetValue(vorlage.isEmpty());
            break;
        default:
            cbNummernVorlage->SetVisible(false);
            // Cleared as well as hidden, since cbNummernVorlage_Action shows the template kit by
            // the box's value.
            cbNummernVorlage->SetValue(false);
            break;
    }
    // Setting the box from code raises no Action; the template kit follows it
    // all the same.
    cbNummernVorlage_Action();
    efNummernvorgabe->SetText(vorlage);
    // The digit count shows the loaded template's running number, so that
    // setting it changes what the user sees, not an older count.
    const QRegularExpressionMatch gruppe = kLaufnummerngruppe.match(vorlage);
    // Only the first group counts: {n6n} gives 6 and a ticked box, {n6} gives 6 and an unticked
    // one, {n} gives 0. Without a group, both controls keep what they showed.
    if (gruppe.hasMatch()) {
        const QString stellen = gruppe.captured(1);
        efStellen->SetText(stellen.isEmpty() ? QStringLiteral("0") : stellen);
        cbLeadNull->SetValue(!gruppe.captured(2).isEmpty());
    }
    // The example depends on the range as well as the text, so it is renewed even if two ranges
    // have the same template.
    NummernMusteranzeige();
    UserEdits = true;
}

// Ticking the box stores an empty template at once. Unticking stores nothing and only shows the
// kit; the next edit of the text writes the template.
void Nummernkreisseite::cbNummernVorlage_Action() {
    const int kreis = pmNummernkreis->ListIndex();
    if (cbNummernVorlage->Value() && (kreis == kAuftraege || kreis == kRechnungen))
        Prefs::PrefSetString(Vorlagenschluessel(kreis), true, false, {});
    gbNummernBaukasten->SetVisible(!cbNummernVorlage->Value());
}

// An emptied field is stored as well; for orders and invoices the box then comes up ticked when
// the range is next loaded.
void Nummernkreisseite::efNummernvorgabe_TextChange() {
    const QString schluessel = Vorlagenschluessel(pmNummernkreis->ListIndex());
    if (UserEdits && !schluessel.isEmpty())
        Prefs::PrefSetString(schluessel, true, false, efNummernvorgabe->Text());
    NummernMusteranzeige();
}

void Nummernkreisseite::NummernMusteranzeige() {
    using Merixmodul::Nummernkreis;
    const int kreis = pmNummernkreis->ListIndex();
    if (kreis < 0) return;
    // In the order of the popup rows, as kVorlagenschluessel is; the row number indexes both.
    constexpr std::array<Nummernkreis, 4> kKreise{Nummernkreis::Angebote, Nummernkreis::Auftraege,
                                                  Nummernkreis::Rechnungen, Nummernkreis::Kunden};
    efNummernBeispiel->SetText(
        Merixmodul::NummerVorschau(kKreise[size_t(kreis)], efNummernvorgabe->Text()));
}

// Count 6 gives {n6n} with the box ticked and {n6} without; count 0 gives {n} whatever the box
// says. The result must match kLaufnummerngruppe, or a later change of the count could not find
// the group again.
QString Nummernkreisseite::Laufnummerngruppe() const {
    const int stellen = Stellenzahl(efStellen->Text());
    if (stellen <= 0) return QStringLiteral("{n}");
    return QStringLiteral("{n%1%2}").arg(stellen).arg(cbLeadNull->Value() ? QStringLiteral("n")
                                                                          : QString());
}

// Typing 40 yields 33, the text is set to 32, and the call raised by that change does the rest,
// hence the return.
void Nummernkreisseite::efStellen_TextChange() {
    const int stellen = Stellenzahl(efStellen->Text());
    if (stellen > kHoechsteStellen || stellen < 0) {
        // Held within the counts a running number can have; the corrected
        // text comes back here.
        efStellen->SetText(QString::number(std::clamp(stellen, 0, kHoechsteStellen)));
        return;
    }
    // At 0 the box is only disabled; its tick remains and counts again with the next digit count.
    cbLeadNull->SetEnabled(stellen > 0);
    cbLeadNull_Action();
}

// Rewrites each running-number group in the text: with count 4 and the box ticked, {j4}-{n}
// becomes {j4}-{n4n}. A template without such a group stays as it is.
void Nummernkreisseite::cbLeadNull_Action() {
    if (!UserEdits) return;
    const QString vorlage = efNummernvorgabe->Text();
    QString neu = vorlage;
    neu.replace(kLaufnummerngruppe, Laufnummerngruppe());
    // The text change stores the template and shows its example.
    if (neu != vorlage) efNummernvorgabe->SetText(neu);
}

void Nummernkreisseite::bbVorgabe_Action(int index) {
    QString baustein;
    switch (index) {
        case 0:
            baustein = Laufnummerngruppe();
            break;
        case 1:
            baustein = QStringLiteral("{j2}");
            break;
        case 2:
            baustein = QStringLiteral("{j4}");
            break;
        case 3:
            baustein = QStringLiteral("{m}");
            break;
        case 4:
            baustein = QStringLiteral("{t}");
            break;
        default:
            return;
    }
    // The kit stores nothing itself; the change of text leads to efNummernvorgabe_TextChange,
    // which does.
    efNummernvorgabe->SetSelText(baustein);
}

// Wraps at both ends: up from 32 gives 0, down from 0 gives 32. Setting the text runs
// efStellen_TextChange, which carries the count into the template.
void Nummernkreisseite::UpDownArrows1_Schritt(int schritt) {
    int stellen = Stellenzahl(efStellen->Text()) + schritt;
    if (stellen > kHoechsteStellen) stellen = 0;
    if (stellen < 0) stellen = kHoechsteStellen;
    efStellen->SetText(QString::number(stellen));
}

}  // namespace merix
