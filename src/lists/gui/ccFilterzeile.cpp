/*
 * Turns a column choice or a stored combined filter, plus the values typed beside it, into the
 * condition a list filters by. A press on the button shows the menu, which must have been built
 * before; the choice sets the filter kind and its column or document, and the page set-up then
 * shows the matching controls. Edits and restores end in one calculation, which reads the controls
 * as a snapshot, lets Filterbedingungen derive the condition and calls Filterchange only when it
 * differs from the last one. While mUserEdits is false, control changes are ignored, so that code
 * can fill several controls before one calculation.
 */
#include "lists/gui/ccFilterzeile.h"

#include <stdexcept>

#include "database/XmlHilfen.h"
#include "lists/Filterzeilenwirt.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textfeld.h"

// The picture lives in the program's resources, which a static library does
// not bring in by itself.
static void ListenbilderLaden() {
    // Q_INIT_RESOURCE declares an external function and so cannot be used inside a namespace; that
    // is why this wrapper stands outside merix.
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix {

namespace {

using Filterbedingungen::Spaltenart;

// The page panel's left and top in the row: the controls on its pages are
// given in row coordinates, as the design lists them.
constexpr int kPanelLinks = 162;
constexpr int kPanelOben = 2;

// One hook shared by all rows of the program. As a function-local static it is constructed at its
// first use, so installing it does not depend on the initialisation order of other statics. Until
// something is installed it tests false.
ccFilterzeile::Filterverwaltung& Verwaltung() {
    static ccFilterzeile::Filterverwaltung verwaltung;
    return verwaltung;
}

// Places a control on a page using the row's coordinates and subtracts the panel's origin. A left
// of 233 becomes 233 - 162 = 71 on the page, and the top is 4 - 2 = 2. The page is passed as the
// parent, which then owns the control.
template <typename T>
T* AufSeite(Seitenfeld* panel, int seite, int links, int breite) {
    T* element = new T(panel->Seite(seite));
    element->setGeometry(links - kPanelLinks, 4 - kPanelOben, breite, 20);
    return element;
}

// The position of an entry is its meaning: Zustand hands on only the list index, and a restore
// sets it by index. The rows must therefore stay in the order in which
// Filterbedingungen::Operatoren gives them.
Popupmenue* Operatorpopup(Seitenfeld* panel, Spaltenart art, int links, int breite,
                          const QString& name) {
    Popupmenue* popup = AufSeite<Popupmenue>(panel, Filterbedingungen::Seite(art), links, breite);
    popup->SetName(name);
    for (const QString& eintrag : Filterbedingungen::Operatoren(art)) popup->AddRow(eintrag);
    popup->SetListIndex(0);
    return popup;
}

// The tooltip lines become one text separated by line breaks; without lines no tooltip is set.
Textfeld* Wertfeld(Seitenfeld* panel, int seite, int links, int breite, const QString& name,
                   const QStringList& tooltip = {}) {
    Textfeld* feld = AufSeite<Textfeld>(panel, seite, links, breite);
    feld->SetName(name);
    if (!tooltip.isEmpty()) feld->setToolTip(tooltip.join(QStringLiteral("\r\n")));
    return feld;
}

// Makes a right-aligned label on page 3, the date page. With links = 234 the label starts at 228
// and is 46 wide, so it ends at 274, just before the day field at 280.
Beschriftung* Datumsbeschriftung(Seitenfeld* panel, int links, const QString& name,
                                 const QString& text) {
    // Six wider to the left than designed, right edge kept: "Monat:" needs
    // more than 40 in the system font and would be cut.
    Beschriftung* label = AufSeite<Beschriftung>(panel, 3, links - 6, 46);
    label->SetName(name);
    label->SetText(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Gives Felder something to return by reference while no list is known; the static outlives every
// caller's use of it.
const Dictionary<Listenspaltenklasse>& KeineFelder() {
    static const Dictionary<Listenspaltenklasse> leer;
    return leer;
}

}  // namespace

ccFilterzeile::ccFilterzeile(QWidget* parent) : QWidget(parent), Steuerelement(this) {
    setFocusPolicy(Qt::NoFocus);
    resize(528, 24);
    // The button and every value control inherit the small system font,
    // smaller than the list's as in the costing windows. The platform's
    // "smallest readable" font is no smaller than the normal one here and
    // cut the field names on the button ("Rechnu…stitel").
    QFont klein = font();
    // Scaled from the inherited size rather than set to a fixed one, so the row follows the
    // system's font setting. At 10 points this gives 8.5.
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    setFont(klein);
    // The initialiser of a static runs once, so the resources are registered by the first row
    // created and not again by later ones.
    static const bool geladen = [] {
        ListenbilderLaden();
        return true;
    }();
    Q_UNUSED(geladen);

    bbFiltersteuerung = new Bevelknopf(this);
    bbFiltersteuerung->SetName(QStringLiteral("bbFiltersteuerung"));
    bbFiltersteuerung->SetIcon(QStringLiteral("Lupe.png"));
    bbFiltersteuerung->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bbFiltersteuerung->Platzieren(0, 2, 150, 20);
    bbFiltersteuerung->SetAnker(true, true, true, false);

    ppFilterwerte = new Seitenfeld(this);
    ppFilterwerte->SetName(QStringLiteral("ppFilterwerte"));
    ppFilterwerte->Platzieren(kPanelLinks, kPanelOben, 366, 22);
    ppFilterwerte->SetAnker(false, true, true, false);
    // Page 0 carries no controls and is shown while there is no column filter; pages 1 to 5 belong
    // to the column types, numbered as in Operatorfeld.
    ppFilterwerte->SetPanelCount(6);
    ppFilterwerte->SetValue(0);

    pmZahlOperator =
        Operatorpopup(ppFilterwerte, Spaltenart::Zahl, 162, 59, QStringLiteral("pmZahlOperator"));
    efZahlenwert = Wertfeld(ppFilterwerte, 1, 233, 80, QStringLiteral("efZahlenwert"));
    pmStringOperator = Operatorpopup(ppFilterwerte, Spaltenart::Text, 162, 100,
                                     QStringLiteral("pmStringOperator"));
    efStringkonstante = Wertfeld(ppFilterwerte, 2, 346, 182, QStringLiteral("efStringkonstante"));
    cbnicht = AufSeite<Kontrollkaestchen>(ppFilterwerte, 2, 274, 60);
    cbnicht->SetName(QStringLiteral("cbnicht"));
    cbnicht->SetCaption(QStringLiteral("nicht"));
    pmEnumOperator = Operatorpopup(ppFilterwerte, Spaltenart::Aufzaehlung, 162, 80,
                                   QStringLiteral("pmEnumOperator"));
    // Starts without entries: its values depend on the chosen column and are read in
    // Seiteeinrichten.
    pmEnumAuswahl = AufSeite<Popupmenue>(ppFilterwerte, 5, 254, 271);
    pmEnumAuswahl->SetName(QStringLiteral("pmEnumAuswahl"));
    pmBoolean = Operatorpopup(ppFilterwerte, Spaltenart::Wahrheitswert, 162, 100,
                              QStringLiteral("pmBoolean"));
    efTag = Wertfeld(
        ppFilterwerte, 3, 280, 42, QStringLiteral("efTag"),
        {QStringLiteral("Leer: Beliebiger Tag"),
         QStringLiteral("Zahlen von 1-31: Ein bestimmter Tag"), QStringLiteral("+0: Heute"),
         QStringLiteral("+Zahl: Relatives Datum in der Zukunft"),
         QStringLiteral("-Zahl: Relatives Datum in der Vergangenheit")});
    efMonat = Wertfeld(ppFilterwerte, 3, 382, 42, QStringLiteral("efMonat"),
                       {QStringLiteral("Leer: Beliebiger Monat"),
                        QStringLiteral("Zahlen von 1-12: Ein bestimmter Monat"),
                        QStringLiteral("+0: Aktueller Monat"),
                        QStringLiteral("+Zahl: Relativer Monat in der Zukunft"),
                        QStringLiteral("-Zahl: Relativer Monat in der Vergangenheit")});
    efJahr = Wertfeld(
        ppFilterwerte, 3, 486, 42, QStringLiteral("efJahr"),
        {QStringLiteral("Leer: Beliebiges Jahr"), QStringLiteral("Zahlen: Ein bestimmtes Jahr"),
         QStringLiteral("+0: Dieses Jahr"), QStringLiteral("+Zahl: Relatives Jahr in der Zukunft"),
         QStringLiteral("-Zahl: Relatives Jahr in der Vergangenheit")});
    pmDatumsoperator = Operatorpopup(ppFilterwerte, Spaltenart::Datum, 162, 58,
                                     QStringLiteral("pmDatumsoperator"));
    StaticText1 = Datumsbeschriftung(ppFilterwerte, 234, QStringLiteral("StaticText1"),
                                     QStringLiteral("Tag:"));
    StaticText2 = Datumsbeschriftung(ppFilterwerte, 336, QStringLiteral("StaticText2"),
                                     QStringLiteral("Monat:"));
    StaticText3 = Datumsbeschriftung(ppFilterwerte, 440, QStringLiteral("StaticText3"),
                                     QStringLiteral("Jahr:"));

    // The chains follow the order of use, not of creation: on the date page the operator was
    // created last and also comes last in the chain.
    Steuerelement::Tabreihenfolge({pmZahlOperator, efZahlenwert});
    Steuerelement::Tabreihenfolge({pmStringOperator, efStringkonstante, cbnicht});
    Steuerelement::Tabreihenfolge({efTag, efMonat, efJahr, pmDatumsoperator});

    // Handlers only now, so that the design values above raised nothing.
    bbFiltersteuerung->MouseDown = [this](int x, int y) {
        return bbFiltersteuerung_MouseDown(x, y);
    };
    // Operators and values share one handler, because the calculation reads all controls afresh
    // and need not know which of them changed.
    for (Popupmenue* popup : {pmZahlOperator, pmStringOperator, pmEnumOperator, pmEnumAuswahl,
                              pmBoolean, pmDatumsoperator})
        popup->Change = [this] { Wertaenderung(); };
    for (Textfeld* feld : {efZahlenwert, efStringkonstante, efTag, efMonat, efJahr})
        feld->TextChange = [this] { Wertaenderung(); };
    cbnicht->Action = [this] { Wertaenderung(); };
}

// Defined here and not in the header, because destroying mFiltermenue needs the complete
// Menueeintrag type, which the header only declares.
ccFilterzeile::~ccFilterzeile() = default;

// Applies to all rows, but a menu that is already built gains or loses its entry only at the next
// BuildFiltermenue.
void ccFilterzeile::FilterverwaltungInstallieren(Filterverwaltung verwaltung) {
    Verwaltung() = std::move(verwaltung);
}

// Changes made by code while the row is being set up end here without effect; Abschliessen
// calculates once for all of them.
void ccFilterzeile::Wertaenderung() {
    if (mUserEdits) CalculateFilter();
}

// Does not search the parents as Liste does. Until Uebergeordnet is set, by the host or by the
// first menu build, the dictionary is empty and no column can be found by its key.
const Dictionary<Listenspaltenklasse>& ccFilterzeile::Felder() const {
    return Uebergeordnet ? Uebergeordnet->Felderdict() : KeineFelder();
}

// Must agree with the numbers Filterbedingungen::Seite gives. Page 0 has no operator and yields
// nullptr, so callers rule that page out before using the result.
Popupmenue* ccFilterzeile::Operatorfeld(int seite) const {
    switch (seite) {
        case 1:
            return pmZahlOperator;
        case 2:
            return pmStringOperator;
        case 3:
            return pmDatumsoperator;
        case 4:
            return pmBoolean;
        case 5:
            return pmEnumOperator;
        default:
            return nullptr;
    }
}

// Copies the controls of all pages, shown or not; the filter kind and the column go along so that
// the receiver can tell which values count.
Filterzeilenzustand ccFilterzeile::Zustand() const {
    Filterzeilenzustand z;
    z.Filterungstyp = mFilterungstyp;
    z.Filterfeld = mFilterfeld;
    z.Filterbeschreibung = mFilterbeschreibung;
    z.ZahlOperator = pmZahlOperator->ListIndex();
    z.StringOperator = pmStringOperator->ListIndex();
    z.DatumsOperator = pmDatumsoperator->ListIndex();
    z.BooleanOperator = pmBoolean->ListIndex();
    z.EnumOperator = pmEnumOperator->ListIndex();
    z.Zahlenwert = efZahlenwert->Text();
    z.Stringkonstante = efStringkonstante->Text();
    z.Nicht = cbnicht->Value();
    z.Tag = efTag->Text();
    z.Monat = efMonat->Text();
    z.Jahr = efJahr->Text();
    const int enumwahl = pmEnumAuswahl->ListIndex();
    // The value is passed as text, since an index would lose its meaning when the entries are read
    // again. Without a selection Enumwert keeps its initial state.
    if (enumwahl >= 0) z.Enumwert = pmEnumAuswahl->List(enumwahl);
    return z;
}

// Resets only the stored choice. Caption and controls stay as they are, and Aktfilter changes only
// at the next CalculateFilter.
void ccFilterzeile::Keinfilter() {
    mFilterungstyp = 0;
    mFilterfeld.reset();
    mFilterbeschreibung = XmlDocument::Null();
}

// Leaves mUserEdits false on purpose: what the caller sets next must not trigger a calculation.
// Abschliessen switches it on again.
void ccFilterzeile::Leeren() {
    mUserEdits = false;
    Keinfilter();
    bbFiltersteuerung->SetCaption(QString());
}

// Brings caption and page in line with the stored choice and drops a choice that cannot be shown.
// It leaves mUserEdits false, so it has to be followed by Abschliessen, with any stored values set
// in between.
void ccFilterzeile::Seiteeinrichten() {
    mUserEdits = false;
    if (mFilterungstyp == 1 && mFilterfeld) {
        bbFiltersteuerung->SetCaption(mFilterfeld->FeldTitel);
        const Spaltenart art = Filterbedingungen::ArtVon(mFilterfeld->FeldTyp);
        const int seite = Filterbedingungen::Seite(art);
        // A column type without a page cannot be filtered, so the row falls back to no filter.
        // This also keeps Operatorfeld below from returning nullptr.
        if (seite == 0) {
            mFilterungstyp = 0;
            mFilterfeld.reset();
            ppFilterwerte->SetValue(0);
            return;
        }
        ppFilterwerte->SetValue(seite);
        // Starts with the first operator each time; a restore must therefore set its own operator
        // after this method, not before.
        Operatorfeld(seite)->SetListIndex(0);
        if (art == Spaltenart::Text) cbnicht->SetValue(false);
        if (art == Spaltenart::Aufzaehlung) {
            // The entries belong to the previous column and are replaced by those of the new one.
            // Without an open database the list stays empty.
            pmEnumAuswahl->DeleteAllRows();
            if (SQLiteDatabase* db = Merixmodul::Datenbank())
                for (const QString& wert : Filterbedingungen::Enumwerte(*db, *mFilterfeld))
                    pmEnumAuswahl->AddRow(wert);
            // No value is preselected, so the choice of a value is left to the user or to the
            // restore.
            pmEnumAuswahl->SetListIndex(-1);
        }
    } else if (mFilterungstyp == 2 && !mFilterbeschreibung.IsNull()) {
        bbFiltersteuerung->SetCaption(
            Merixmodul::XMLKnotenLesen(mFilterbeschreibung.DocumentElement())
                .Lookup(QStringLiteral("Titel")));
        ppFilterwerte->SetValue(0);
    } else {
        // Reached for no filter at all, but also for kind 1 without a column and kind 2 without a
        // document, so the kind never claims something that is absent.
        mFilterungstyp = 0;
        mFilterfeld.reset();
        ppFilterwerte->SetValue(0);
    }
}

// The flag goes up before the calculation, because Filterchange runs synchronously within it and
// its handler should find the row already reacting to edits again.
void ccFilterzeile::Abschliessen() {
    mUserEdits = true;
    CalculateFilter();
}

void ccFilterzeile::Anzeigesetzen() {
    Seiteeinrichten();
    Abschliessen();
}

// Derives the condition from the current controls and reports it only if it is new. Typing a value
// that leads to an equal condition therefore causes no reload.
void ccFilterzeile::CalculateFilter() {
    QString meldung;
    mAktfilter = Filterbedingungen::CalculateFilter(Zustand(), Felder(), &meldung);
    // Told once, not again at every keystroke while the same value stands.
    if (!meldung.isEmpty() && meldung != mGemeldet) Dialogs::Current().MsgBox(meldung);
    // Also stored when empty, which re-arms the message: a refused value, then an accepted one,
    // then the refused one again gives two messages, while the same refusal twice in a row gives
    // one.
    mGemeldet = meldung;
    if (Filterbedingungen::Gleich(mAktfilter, mOldFilter)) return;
    // Remembered before the call, so that a handler which leads back here with the same condition
    // stops at the comparison instead of recursing.
    mOldFilter = mAktfilter;
    if (Filterchange) Filterchange();
}

// Walks up the parents to the nearest one that is a Filterzeilenwirt and keeps it for later calls.
// A list set beforehand takes precedence. With neither there is nothing to filter, and it throws.
Filterzeilenwirt& ccFilterzeile::Liste() {
    if (!Uebergeordnet) {
        for (QWidget* w = parentWidget(); w && !Uebergeordnet; w = w->parentWidget())
            Uebergeordnet = dynamic_cast<Filterzeilenwirt*>(w);
        if (!Uebergeordnet)
            throw std::logic_error("Filterzeile: keine Liste, deren Filter sie baut");
    }
    return *Uebergeordnet;
}

// The stored filters are looked up by the list's Prefskennung; without an open database the result
// is empty, and the menu then has no combined filters.
QList<Filterbedingungen::GespeicherterFilter> ccFilterzeile::GespeicherteFilter() {
    Filterzeilenwirt& liste = Liste();
    SQLiteDatabase* db = Merixmodul::Datenbank();
    return db ? Filterbedingungen::GespeicherteFilter(*db, liste.Prefskennung())
              : QList<Filterbedingungen::GespeicherterFilter>();
}

void ccFilterzeile::BuildFiltermenue(bool editor) {
    BuildFiltermenue(editor, GespeicherteFilter());
}

void ccFilterzeile::BuildFiltermenue(
    bool editor, const QList<Filterbedingungen::GespeicherterFilter>& gespeicherte) {
    // The list and the stored-filter editor get the same menu.
    Q_UNUSED(editor);
    // Called for its effect: it sets Uebergeordnet or throws, so the pointer can be used without a
    // check below.
    Liste();
    auto wurzel = std::make_unique<Menueeintrag>();
    auto* direkt = new Menueeintrag(QString(), QStringLiteral("Direktfilter"));
    const Dictionary<QString>& filterdict = Uebergeordnet->Filterdict();
    for (qsizetype i = 0; i < filterdict.Count(); ++i) {
        auto* spalte = new Menueeintrag(QStringLiteral("DiFi"), filterdict.Value(i));
        // The name tells bbFiltersteuerung_MouseDown the kind of choice, the tag its content: here
        // the column's key, which is looked up again in Felder, while the user sees the title.
        spalte->SetTag(filterdict.Key(i));
        direkt->Append(spalte);
    }
    wurzel->Append(direkt);

    // Held by a unique_ptr because it may not be used: without stored filters it is not appended
    // and is freed at the end of the method.
    auto kombi = std::make_unique<Menueeintrag>(QString(), QStringLiteral("Kombifilter"));
    for (const auto& filter : gespeicherte) {
        auto* eintrag = new Menueeintrag(QStringLiteral("CoFi"), filter.Name);
        // The tag holds the filter's whole content, so choosing it needs no further read from the
        // database.
        eintrag->SetTag(filter.Inhalt);
        kombi->Append(eintrag);
    }
    if (kombi->Count() > 0) wurzel->Append(kombi.release());

    if (Verwaltung())
        wurzel->Append(
            new Menueeintrag(QStringLiteral("FiVe"), QStringLiteral("Filter verwalten...")));
    wurzel->Append(new Menueeintrag(QStringLiteral("FiCl"), QStringLiteral("Keine Filterung")));
    // The old menu is destroyed here, and with it the entries a caller may still point to.
    mFiltermenue = std::move(wurzel);
    CalculateFilter();
}

// Shows the menu, records the choice and lets Anzeigesetzen derive page, caption and condition
// from it. The menu must have been built once before, otherwise it throws.
bool ccFilterzeile::bbFiltersteuerung_MouseDown(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (!mFiltermenue) throw std::logic_error("Filterzeile: das Filtermenü fehlt");
    const Menueeintrag* wahl = Kontextmenue::Zeigen(*mFiltermenue);
    // The menu may be rebuilt below: read the choice first.
    const QString name = wahl ? wahl->Name() : QStringLiteral("FiCl");
    const QString tag = wahl ? wahl->Tag().toString() : QString();

    if (name == QLatin1String("DiFi")) {
        mFilterungstyp = 1;
        mFilterbeschreibung = XmlDocument::Null();
        if (const Listenspaltenklasse* spalte = Felder().Find(tag)) {
            // A copy, so the row does not depend on the list's dictionary keeping this entry.
            mFilterfeld = *spalte;
            efStringkonstante->SetText(QString());
            efMonat->SetText(QString());
            efTag->SetText(QString());
            efJahr->SetText(QString());
            efZahlenwert->SetText(QString());
            cbnicht->SetValue(false);
            pmEnumAuswahl->SetListIndex(-1);
        } else {
            // The key may be gone if the list's columns changed after the menu was built; the row
            // then filters nothing.
            mFilterungstyp = 0;
            mFilterfeld.reset();
        }
    } else if (name == QLatin1String("CoFi")) {
        // A stored filter that does not parse filters nothing rather than
        // leaving the row on a stale document.
        const XmlDocument dokument = Filterbedingungen::KombifilterLesen(tag);
        if (dokument.IsNull()) {
            bbFiltersteuerung->SetCaption(QString());
            Keinfilter();
        } else {
            mFilterungstyp = 2;
            mFilterfeld.reset();
            mFilterbeschreibung = dokument;
        }
    } else if (name == QLatin1String("FiVe")) {
        if (Verwaltung() && Uebergeordnet) Verwaltung()(*Uebergeordnet);
        // The management may have added, changed or removed stored filters, so the menu is read
        // again at once.
        BuildFiltermenue(false);
    } else if (name == QLatin1String("FiCl")) {
        bbFiltersteuerung->SetCaption(QString());
        Keinfilter();
    }
    Anzeigesetzen();
    return true;
}

XmlDocument ccFilterzeile::Filterwert() const {
    return Filterbedingungen::Filterwert(Zustand());
}

QString ccFilterzeile::Definition() const {
    return Filterbedingungen::Definition(Zustand());
}

// When the text yields nothing to restore, only Leeren runs: no condition is calculated and no
// Filterchange is raised here.
void ccFilterzeile::SetDefinition(const QString& text) {
    Leeren();
    if (const auto wiederherstellung = Filterbedingungen::DefinitionLesen(text, Felder()))
        Wiederherstellen(*wiederherstellung);
}

Listenfilter ccFilterzeile::GetFilterKlammer(const XmlNode& element) const {
    return Filterbedingungen::GetFilterKlammer(element, Felder());
}

// Unlike SetDefinition it always goes through the full restore, so the condition is calculated
// even if the element describes no filter.
void ccFilterzeile::PartRead(const XmlNode& element) {
    Wiederherstellen(Filterbedingungen::PartRead(element, Felder()));
}

// The order matters: Leeren silences the controls, Seiteeinrichten sets the default operator and
// refills the value list, and only then can the stored operator and values be put in without being
// overwritten. Abschliessen calculates once, so a date with day, month and year raises at most one
// Filterchange.
void ccFilterzeile::Wiederherstellen(const Filterbedingungen::Wiederherstellung& w) {
    Leeren();
    bbFiltersteuerung->SetCaption(w.Titel);
    mFilterungstyp = w.Filterungstyp;
    mFilterfeld = w.Filterfeld;
    mFilterbeschreibung = w.Filterbeschreibung;
    Seiteeinrichten();
    // Tested again because Seiteeinrichten may have dropped the column; if it is still there, its
    // type has a page and thus an operator control.
    if (mFilterungstyp == 1 && mFilterfeld) {
        const Spaltenart art = Filterbedingungen::ArtVon(mFilterfeld->FeldTyp);
        if (w.Operator) Operatorfeld(Filterbedingungen::Seite(art))->SetListIndex(*w.Operator);
        switch (art) {
            case Spaltenart::Text:
                if (w.Nicht) cbnicht->SetValue(*w.Nicht);
                if (w.Suchwort) efStringkonstante->SetText(*w.Suchwort);
                break;
            case Spaltenart::Zahl:
                if (w.Suchwort) efZahlenwert->SetText(*w.Suchwort);
                break;
            case Spaltenart::Datum:
                if (w.Tag) efTag->SetText(*w.Tag);
                if (w.Monat) efMonat->SetText(*w.Monat);
                if (w.Jahr) efJahr->SetText(*w.Jahr);
                break;
            case Spaltenart::Aufzaehlung: {
                // The last entry equal to the word wins, as the stored form
                // cannot tell two equal entries apart.
                const QString wort = w.Suchwort.value_or(QString());
                // Stays -1, no selection, when the stored word is no longer among the values. Case
                // is ignored: with the entries "Offen" and "offen", the word "OFFEN" selects index
                // 1.
                int wahl = -1;
                for (int i = 0; i < pmEnumAuswahl->ListCount(); ++i)
                    if (pmEnumAuswahl->List(i).compare(wort, Qt::CaseInsensitive) == 0) wahl = i;
                pmEnumAuswahl->SetListIndex(wahl);
                break;
            }
            // A yes/no column has no value besides its operator, which is already set above.
            default:
                break;
        }
    }
    Abschliessen();
}

}  // namespace merix
