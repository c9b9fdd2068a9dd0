/*
 * Turns the cost inputs of a machine into an hourly price and keeps record, fields and overview in
 * step. Loading parses the stored description into mKosten and fills the fields from it; a field
 * that loses the focus puts its value back into mKosten and starts Berechnung. That method derives
 * mErgebnis, shows it and passes price and description out through the callbacks of mAnbindung.
 * The position of a control in its array decides which input it stands for, so constructor,
 * Ausfuellen and the LostFocus handlers must agree on the indexes.
 */
#include "masterdata_editors/Zeitkostenseite.h"

#include <cmath>
#include <limits>
#include <utility>

#include "database/Wertehilfen.h"
#include "platform/Dialogs.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Listenfeld.h"

namespace merix {

namespace {

const QString kBetrag = QStringLiteral("###,###,##0.00");

// A typed figure for a whole-number input: cut toward zero, held in range.
qint64 Ganzzahl(double wert) {
    // The limit lies just below the largest qint64 (about 9.22e18), so the cast further down
    // cannot overflow. The negated comparison also catches NaN, which fails every comparison and
    // ends as 0. Examples: 2.7 gives 2, -2.7 gives -2, 1e19 gives the largest qint64.
    if (!(std::fabs(wert) < 9.2e18))
        return wert > 0   ? std::numeric_limits<qint64>::max()
               : wert < 0 ? std::numeric_limits<qint64>::min()
                          : 0;
    return qint64(std::trunc(wert));
}

void AllesMarkieren(Textfeld& feld) {
    feld.SetSelStart(0);
    feld.SetSelLength(int(feld.Text().size()));
}

}  // namespace

QString Zeitkostenseite::UnlesbarText() {
    return QStringLiteral(
        "Die gespeicherte Kalkulation dieser Maschine ist nicht lesbar. Die Zeitkosten beginnen "
        "mit leeren Werten; beim Sichern wird die gespeicherte Kalkulation ersetzt.");
}

// Platzieren is called while the controls are built, so it must be set beforehand; the other
// callbacks are first needed when something is loaded or calculated. The body uses mAnbindung
// because the parameter has been moved from.
Zeitkostenseite::Zeitkostenseite(QWidget* seite, Steuerelementfeld<Beschriftung>& stBeschriftung,
                                 Zeitkostenanbindung anbindung)
    : mAnbindung(std::move(anbindung)) {
    const auto beschriftung = [&](int index, const char* text, int left, int top, int width,
                                  bool rechts) {
        auto* label = stBeschriftung.Hinzufuegen(index, new Beschriftung(seite));
        mAnbindung.Platzieren(*label, left, top, width, 20);
        label->SetText(QString::fromUtf8(text));
        label->setAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    };
    const auto feld = [&](Steuerelementfeld<Textfeld>& feldart, int index, int left, int top,
                          int width) {
        auto* ef = feldart.Hinzufuegen(index, new Textfeld(seite));
        mAnbindung.Platzieren(*ef, left, top, width, 20);
        ef->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return ef;
    };

    // The left column, 32 apart, then the right one.
    const char* links[] = {
        "Kaufpreis:",       "Abschreibung:",    "Finanziert:",   "Zinssatz:",
        "Belastung/Monat:", "Lohnkosten/Jahr:", "Wartung/Jahr:", "Sonstiges/Jahr:"};
    // Label indexes start at 1, field indexes at 0. For i = 4 the caption "Belastung/Monat:" gets
    // index 5 and top 114 + 128 = 242, the row of efGeldfeld 1 (210 + 32).
    for (int i = 0; i < 8; ++i) beschriftung(i + 1, links[i], 30, 114 + 32 * i, 120, true);
    const char* rechts[] = {"Wochen/Jahr:", "Stunden/Woche:", "Auslastung:"};
    for (int i = 0; i < 3; ++i) beschriftung(17 + i, rechts[i], 326, 114 + 32 * i, 120, true);

    // The order of the push_back calls is the tab order: down the left column, then down the right
    // one. A new field has to be inserted at its visual place here.
    std::vector<QWidget*> reihenfolge;
    reihenfolge.push_back(feld(efGeldfeld, 0, 162, 114, 120));
    reihenfolge.push_back(feld(efSmallint, 0, 162, 146, 40));
    reihenfolge.push_back(feld(efSmallint, 1, 162, 178, 40));
    reihenfolge.push_back(feld(efSmalldouble, 0, 162, 210, 60));
    for (int i = 1; i <= 4; ++i) reihenfolge.push_back(feld(efGeldfeld, i, 162, 210 + 32 * i, 120));
    reihenfolge.push_back(feld(efSmallint, 2, 458, 114, 40));
    reihenfolge.push_back(feld(efSmalldouble, 1, 458, 146, 60));
    reihenfolge.push_back(feld(efSmallint, 3, 458, 178, 40));
    for (std::size_t i = 1; i < reihenfolge.size(); ++i)
        QWidget::setTabOrder(reihenfolge[i - 1], reihenfolge[i]);

    beschriftung(9, "€", 294, 114, 20, false);
    beschriftung(10, "Jahre", 214, 146, 100, false);
    beschriftung(11, "%", 214, 178, 20, false);
    beschriftung(12, "%", 234, 210, 20, false);
    // These are the units of efGeldfeld 1 to 4, on the same tops 242 to 338, with the label
    // indexes 13 to 16.
    for (int i = 0; i < 4; ++i) beschriftung(13 + i, "€", 294, 242 + 32 * i, 20, false);
    beschriftung(20, "%", 510, 178, 20, false);

    lbUebersicht = new Listenfeld(seite);
    lbUebersicht->SetName(QStringLiteral("lbUebersicht"));
    mAnbindung.Platzieren(*lbUebersicht, 336, 210, 224, 178);
    lbUebersicht->SetColumnCount(2);
    lbUebersicht->SetHasHeading(true);
    lbUebersicht->SetHeading(0, QStringLiteral("Position"));
    lbUebersicht->SetHeading(1, QStringLiteral("Jahreswert"));
    QFont schrift = lbUebersicht->font();
    // Nine rows of 18 and the heading do not fit the design's height in the
    // desktop's fonts: the design's size 11 is taken in pixels, as its
    // runtime drew it, and the rows a pixel lower.
    schrift.setPixelSize(11);
    lbUebersicht->setFont(schrift);
    // Nine rows take 153 of the 178 design pixels, leaving 25 for heading and frame. With both
    // scroll bars off, a row beyond the edge would have no bar to reach it by.
    lbUebersicht->SetDefaultRowHeight(17);
    lbUebersicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbUebersicht->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbUebersicht->SetGridLines(Listenfeld::Gitter::Beide);
    // The order of these rows is fixed by Berechnung, which writes its values by row number; the
    // empty row 7 only separates the sum from the hours.
    for (const char* zeile : {"Kaufpreis", "Finanzierung", "Monatsbelastung", "Lohnkosten",
                              "Wartung", "Sonstiges", "Summe", "", "Stunden"})
        lbUebersicht->AddRow(QStringList{QString::fromUtf8(zeile), QString()});
    lbUebersicht->SetColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // The overview only shows: no press selects a row.
    lbUebersicht->MouseDown = [](int, int) { return true; };

    stEndergebnis = new Beschriftung(seite);
    stEndergebnis->SetName(QStringLiteral("stEndergebnis"));
    mAnbindung.Platzieren(*stEndergebnis, 40, 370, 274, 20);
    QFont fett = stEndergebnis->font();
    fett.setBold(true);
    stEndergebnis->setFont(fett);
    // This text stands only until the first Berechnung replaces it.
    stEndergebnis->SetText(QStringLiteral("Untitled"));

    // The handlers capture this page by pointer, which is why the destructor has to clear them.
    efGeldfeld.Binden([this](Textfeld& ef) {
        ef.GotFocus = [this, &ef] { efGeldfeld_GotFocus(ef); };
        ef.LostFocus = [this, &ef] { efGeldfeld_LostFocus(ef); };
    });
    efSmallint.Binden(
        [this](Textfeld& ef) { ef.LostFocus = [this, &ef] { efSmallint_LostFocus(ef); }; });
    efSmalldouble.Binden([this](Textfeld& ef) {
        ef.GotFocus = [this, &ef] { efSmalldouble_GotFocus(ef); };
        ef.LostFocus = [this, &ef] { efSmalldouble_LostFocus(ef); };
    });
}

Zeitkostenseite::~Zeitkostenseite() {
    // All three arrays are walked, and both handlers are cleared even though efSmallint was given
    // no GotFocus.
    for (auto* feldart : {&efGeldfeld, &efSmallint, &efSmalldouble})
        for (const int index : feldart->Indizes()) {
            Textfeld* feld = (*feldart)(index);
            feld->GotFocus = nullptr;
            feld->LostFocus = nullptr;
        }
}

// Berechnung ends in SchreibeXML, so loading also hands the description straight back to the
// record and refreshes the change state. After an unreadable text, what is handed back is the
// description of the defaults.
bool Zeitkostenseite::LeseXML() {
    const auto gelesen = MaschinenbeschreibungLesen(mAnbindung.GrundkalkulationLesen());
    mKosten = gelesen.value_or(Maschinenkosten::Vorgabe());
    Berechnung();
    return gelesen.has_value();
}

void Zeitkostenseite::SchreibeXML() {
    mAnbindung.GrundkalkulationSchreiben(MaschinenbeschreibungSchreiben(mKosten));
    mAnbindung.CheckChanged();
}

// LeseXML must come before Ausfuellen, which shows whatever mKosten holds. The message waits until
// the end, so the page is already filled when it appears.
void Zeitkostenseite::Laden() {
    const bool lesbar = LeseXML();
    Ausfuellen();
    Berechnung();
    if (!lesbar) Dialogs::Current().MsgBox(UnlesbarText());
}

// Only sets texts; mKosten stays as it is and nothing is calculated. The indexes mirror the
// switches in the LostFocus handlers.
void Zeitkostenseite::Ausfuellen() {
    efGeldfeld(0)->SetText(Format(mKosten.Kaufpreis, kBetrag));
    efGeldfeld(1)->SetText(Format(double(mKosten.Monatsbelastung), kBetrag));
    efGeldfeld(2)->SetText(Format(mKosten.Lohnkosten, kBetrag));
    efGeldfeld(3)->SetText(Format(mKosten.Wartungskosten, kBetrag));
    efGeldfeld(4)->SetText(Format(mKosten.SonstigeKosten, kBetrag));
    efSmalldouble(0)->SetText(StrRegional(double(mKosten.Zinssatz)));
    efSmalldouble(1)->SetText(StrRegional(mKosten.Wochenstunden));
    efSmallint(0)->SetText(Str(mKosten.Abschreibungsjahre));
    efSmallint(1)->SetText(Str(mKosten.Finanzprozent));
    efSmallint(2)->SetText(Str(mKosten.Wochenzahl));
    efSmallint(3)->SetText(Str(mKosten.Auslastung));
}

// The price is set before SchreibeXML because that ends with CheckChanged, which should find both
// the new price and the new description in the record.
void Zeitkostenseite::Berechnung() {
    mErgebnis = StundensatzBerechnen(mKosten, mAnbindung.Art);
    const double betraege[] = {mErgebnis.Jahrespreis,        mErgebnis.Jahreszinsen,
                               mErgebnis.JahresMonatskosten, mKosten.Lohnkosten,
                               mKosten.Wartungskosten,       mKosten.SonstigeKosten,
                               mErgebnis.Jahressumme};
    // The seven amounts fill rows 0 to 6, from "Kaufpreis" to "Summe". Wages, maintenance and
    // other costs are yearly already and come straight from the inputs; the rest are calculated
    // figures.
    for (int zeile = 0; zeile < 7; ++zeile)
        lbUebersicht->SetCell(zeile, 1, Format(betraege[zeile], StundensatzBetragsmuster));
    lbUebersicht->SetCell(8, 1, Str(mErgebnis.Jahresstunden));
    stEndergebnis->SetText(StundensatzErgebnistext(mErgebnis.Stundenpreis));
    mAnbindung.StundenpreisSetzen(mErgebnis.Stundenpreis);
    SchreibeXML();
}

// Replaces the grouped amount by the plain number for editing. The selection follows the new text
// because its length is taken from the field.
void Zeitkostenseite::efGeldfeld_GotFocus(Textfeld& feld) {
    feld.SetText(StrRegional(CDbl(feld.Text())));
    AllesMarkieren(feld);
}

// The value taken is the amount as shown, rounded to the cent. The pattern
// shows a minus, so a negative amount keeps its sign.
void Zeitkostenseite::efGeldfeld_LostFocus(Textfeld& feld) {
    // The text is formatted first and then parsed again, so 1234.567 is shown with two decimals
    // and enters the calculation as 1234.57.
    feld.SetText(Format(CDbl(feld.Text()), kBetrag));
    const double wert = CDbl(feld.Text());
    switch (feld.Index()) {
        case 0:
            mKosten.Kaufpreis = wert;
            break;
        case 1:
            // Unlike the other amounts this input is a whole number, so Ganzzahl drops the cents:
            // 350.75 counts as 350.
            mKosten.Monatsbelastung = Ganzzahl(wert);
            break;
        case 2:
            mKosten.Lohnkosten = wert;
            break;
        case 3:
            mKosten.Wartungskosten = wert;
            break;
        case 4:
            mKosten.SonstigeKosten = wert;
            break;
        default:
            break;
    }
    Berechnung();
}

void Zeitkostenseite::efSmallint_LostFocus(Textfeld& feld) {
    // The text is read as it stands and, unlike in the other two handlers, not rewritten.
    const qint64 wert = Ganzzahl(Val(feld.Text()));
    switch (feld.Index()) {
        case 0:
            mKosten.Abschreibungsjahre = wert;
            break;
        case 1:
            mKosten.Finanzprozent = wert;
            break;
        case 2:
            mKosten.Wochenzahl = wert;
            break;
        case 3:
            mKosten.Auslastung = wert;
            break;
        default:
            break;
    }
    Berechnung();
}

void Zeitkostenseite::efSmalldouble_GotFocus(Textfeld& feld) {
    feld.SetText(StrRegional(CDbl(feld.Text())));
    AllesMarkieren(feld);
}

void Zeitkostenseite::efSmalldouble_LostFocus(Textfeld& feld) {
    // Writing the parsed number back shows the user how the typed text was understood.
    feld.SetText(StrRegional(CDbl(feld.Text())));
    const double wert = CDbl(feld.Text());
    switch (feld.Index()) {
        case 0:
            mKosten.Zinssatz = Ganzzahl(wert);
            break;
        case 1:
            mKosten.Wochenstunden = wert;
            break;
        default:
            break;
    }
    Berechnung();
}

}  // namespace merix
