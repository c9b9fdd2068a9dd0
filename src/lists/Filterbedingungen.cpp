/*
 * Turns a filter row or a stored XML filter into an SQL condition with bound values, and turns
 * rows into XML and back. Single conditions end in Bedingung, which chooses the SQL by the
 * column's type; what the user typed travels in the values, not in the statement. Combined filters
 * are measured by InnerhalbDerGrenzen first and only then followed recursively by Klammer and
 * Komposition. An empty Listenfilter means no restriction, so a refused filter shows the
 * unfiltered list, with a message where the caller passed a place for one. Operators are positions
 * in the lists of Operatoren, in the row as well as in the XML.
 */
#include "lists/Filterbedingungen.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"

namespace merix::Filterbedingungen {

namespace {

using Merixmodul::XMLNameIst;

// These names are the format of stored filters. Renaming one would make filters already stored
// lose that part when they are read.
const QString kFeldfilter = QStringLiteral("Feldfilter");
const QString kCompFilter = QStringLiteral("CompFilter");
const QString kFeldname = QStringLiteral("Feldname");
const QString kOperator = QStringLiteral("Operator");
const QString kNegation = QStringLiteral("Negation");
const QString kSuchwort = QStringLiteral("Suchwort");
const QString kTagwert = QStringLiteral("Tagwert");
const QString kMonatswert = QStringLiteral("Monatswert");
const QString kJahreswert = QStringLiteral("Jahreswert");

bool TypIst(const QString& typ, const char* name) {
    return typ.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Anything but "true" counts as false, "1" and empty text included.
bool WahrText(const QString& text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Offsets and typed numbers far beyond any calendar are cut down, so that
// no conversion to a whole number overflows.
qint64 GanzeZahl(double wert, double grenze) {
    // NaN has to go first: clamp would let it through, and converting it to an integer is
    // undefined. The fraction is then cut towards zero, so -1.9 gives -1.
    if (!std::isfinite(wert)) return 0;
    return qint64(std::trunc(std::clamp(wert, -grenze, grenze)));
}

// A date field as the list writes dates: empty for any, "+n" or "-n" from
// today, or a number with or without the point after it ("19.").
bool DatumsteilLesbar(const QString& t) {
    // "+3", "19.", "19" and blank text pass. A lone "+", "+3." and "3.5" do not, since a sign
    // needs digits and the closing point belongs to the unsigned form.
    static const QRegularExpression kTeil(QStringLiteral("^\\s*([+-][0-9]+|[0-9]+\\.?)?\\s*$"));
    return kTeil.match(t).hasMatch();
}

// The first of a date condition's fields that is not readable, or none.
const QString* UnlesbarerDatumsteil(const Filterwerte& datum) {
    // The pointer returned leads into the caller's Filterwerte and is valid only as long as that
    // lives.
    for (const QString* teil : {&datum.Tag, &datum.Monat, &datum.Jahr})
        if (!DatumsteilLesbar(*teil)) return teil;
    return nullptr;
}

// A whole date typed into the day field, as the list shows one ("19.12.26",
// "19.12.2026", "19.12."), while month and year are empty, gives all three.
Filterwerte Datumswerte(Filterwerte werte) {
    // "19.12." and "19.12" leave the third group empty, which later means any year. A year of
    // three digits does not match; the text then stays in the day field, where DatumsteilLesbar
    // refuses it.
    static const QRegularExpression kDatum(
        QStringLiteral("^\\s*([0-9]{1,2})\\.([0-9]{1,2})(?:\\.([0-9]{4}|[0-9]{2})?)?\\s*$"));
    const auto datum = kDatum.match(werte.Tag);
    if (!datum.hasMatch() || !werte.Monat.trimmed().isEmpty() || !werte.Jahr.trimmed().isEmpty())
        return werte;
    // The match keeps its own hold on the text it was run on, so overwriting Tag does not disturb
    // the captures read after it.
    werte.Tag = datum.captured(1);
    werte.Monat = datum.captured(2);
    werte.Jahr = datum.captured(3);
    return werte;
}

// One part of a date condition from its field's text: "_" for any, a
// relative value against today ("+0" today), or the typed number; a year of
// two digits is the year the list shows so ("26" for 2026).
QString Datumsteil(const QString& text, int breite, int (Date::*lesen)() const,
                   void (Date::*setzen)(int)) {
    // In LIKE "_" stands for exactly one character, so an open part keeps its width and the other
    // parts keep their places.
    const QString beliebig(breite, u'_');
    const QString t = text.trimmed();
    if (t.isEmpty()) return beliebig;
    qint64 wert;
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        // Each part moves a date of its own and reads back only itself: "+1" as month changes
        // nothing in the year's part. The limit of a million keeps the sum within an int.
        Date heute = Date::Now();
        (heute.*setzen)(int((heute.*lesen)() + GanzeZahl(Val(t), 1e6)));
        wert = (heute.*lesen)();
    } else {
        wert = GanzeZahl(Val(t), 1e15);
        static const QRegularExpression kZweistellig(QStringLiteral("^[0-9]{2}\\.?$"));
        // The typed text decides, not the number: "26" is completed to the full year, while "0026"
        // has four digits and stays 26. Two digits at most also make the cast to int exact.
        if (breite == 4 && kZweistellig.match(t).hasMatch()) wert = Date::VollesJahr(int(wert));
    }
    // A typed 0 therefore means any, like an empty field. For a year "00" has already passed
    // through VollesJahr at this point.
    if (wert == 0) return beliebig;
    // The width is a minimum: 5 becomes "05", while a day of 123 stays "123" and finds no date.
    return QStringLiteral("%1").arg(wert, breite, 10, QLatin1Char('0'));
}

// A number as the list shows it, in German: "1.000,00", "1000,5", "-3", with
// or without "€" after it. A point without a comma groups thousands where it
// stands before three digits ("1.000"); elsewhere it is the decimal point
// that filters were once stored with ("12.5"). The number is bound as a
// number, so the column compares numerically.
std::optional<SqlWert> Zahlenwert(const QString& eingabe) {
    QString text = eingabe.trimmed();
    if (text.endsWith(u'€')) text = text.chopped(1).trimmed();
    // Grouped digits need at least one point with exactly three digits after it, so "12.500" is
    // 12500. "12.5" and "1234.567" fail here and are read by the second pattern as decimals.
    static const QRegularExpression kDeutsch(
        QStringLiteral("^([+-]?)([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,([0-9]+))?$"));
    static const QRegularExpression kPunkt(QStringLiteral("^[+-]?[0-9]+\\.[0-9]+$"));
    QString zahl;
    if (const auto deutsch = kDeutsch.match(text); deutsch.hasMatch()) {
        // "-1.234,5" becomes "-" and "1234", then ".5" is added: -1234.5.
        zahl = deutsch.captured(1) + deutsch.captured(2).remove(u'.');
        if (deutsch.hasCaptured(3)) zahl += u'.' + deutsch.captured(3);
    } else if (kPunkt.match(text).hasMatch()) {
        zahl = text;
    } else {
        return std::nullopt;
    }
    // Whole numbers are bound as integers and so stay exact. One too long for 64 bits fails the
    // conversion and falls through to double.
    if (!zahl.contains(u'.')) {
        bool ok = false;
        const qint64 ganz = zahl.toLongLong(&ok);
        if (ok) return SqlWert(ganz);
    }
    return SqlWert(zahl.toDouble());
}

// The position indexes kFormen, whose order is that of Operatoren for text. The range is not
// checked here; Bedingung has done that.
Listenfilter Textbedingung(const QString& c, int position, const Filterwerte& werte) {
    // The user's "%" and "_" keep their meaning in LIKE; only the frame is ours.
    static const char* const kFormen[] = {" LIKE '%' || ? || '%'", " LIKE ? || '%'",
                                          " LIKE '%' || ?", " LIKE ?"};
    Listenfilter filter{c + QLatin1String(kFormen[position]), {werte.Wert}};
    // The brackets put the whole comparison under "not". A null column gives null either way, so
    // such a row appears neither with the condition nor with its negation.
    if (werte.Nicht) filter.Bedingung = QStringLiteral("not (") + filter.Bedingung + u')';
    return filter;
}

// Text that is no number gives an empty condition; Lesefehler words the message for it. "1.000,5"
// at position 3 gives "c>=?" with 1000.5 bound.
Listenfilter Zahlbedingung(const QString& c, int position, const Filterwerte& werte) {
    const auto zahl = Zahlenwert(werte.Wert);
    if (!zahl) return {};
    static const char* const kVergleiche[] = {"=", ">", "<", ">=", "<="};
    // Position 5, "≠", has to be caught before the table is indexed, as that holds only the first
    // five comparisons.
    if (position == 5) return {QStringLiteral("not (") + c + QStringLiteral("=?)"), {*zahl}};
    return {c + QLatin1String(kVergleiche[position]) + u'?', {*zahl}};
}

// Works on dates as text, year first and padded with zeros, so that comparing the text orders them
// by time. An unreadable part, or "nach" and "vor" without a year, gives an empty condition.
Listenfilter Datumsbedingung(const Listenspaltenklasse& spalte, const QString& c, int position,
                             const Filterwerte& eingabe) {
    const Filterwerte werte = Datumswerte(eingabe);
    if (UnlesbarerDatumsteil(werte)) return {};
    const QString jahr = Datumsteil(werte.Jahr, 4, &Date::Year, &Date::SetYear);
    QString monat = Datumsteil(werte.Monat, 2, &Date::Month, &Date::SetMonth);
    QString tag = Datumsteil(werte.Tag, 2, &Date::Day, &Date::SetDay);
    // Month 12 and year 2026 with an open day give "2026-12-__%". The closing "%" takes in the
    // time of day that a Datetime column has after the date.
    if (position == 0)
        return {c + QStringLiteral(" Like ?"), {jahr + u'-' + monat + u'-' + tag + u'%'}};
    // "nach" and "vor" need a year; the open month and day take the bound's
    // first or last value.
    if (jahr.startsWith(u'_')) return {};
    const bool nach = position == 1;
    // With only the year 2026 given, "nach" starts from 2026-01-01 and "vor" ends at 2026-12-31,
    // so both take in days of that year.
    if (monat.startsWith(u'_')) monat = nach ? QStringLiteral("01") : QStringLiteral("12");
    // 31 serves for short months too: the bound is only compared as text, and "2026-02-31" sorts
    // after every day of February.
    if (tag.startsWith(u'_')) tag = nach ? QStringLiteral("01") : QStringLiteral("31");
    QString grenze = jahr + u'-' + monat + u'-' + tag;
    // On a Datetime column the day named is itself taken in: "nach" 19.12.2026 compares with
    // "2026-12-19 00:00:00", so that day's later times pass. On a Date column the same bound
    // leaves the day out.
    if (TypIst(spalte.FeldTyp, "Datetime"))
        grenze += nach ? QStringLiteral(" 00:00:00") : QStringLiteral(" 23:59:59");
    return {c + (nach ? QStringLiteral(">?") : QStringLiteral("<?")), {grenze}};
}

// 1 is a condition on one field and 2 a combined filter; any other number counts as no filter.
qint64 Typ(qint64 filterungstyp) {
    return filterungstyp == 1 || filterungstyp == 2 ? filterungstyp : 0;
}

// The row keeps a popup position of its own for each kind of column, and only the one for the
// present kind counts. The -1 for a column without a kind is refused by Bedingung.
int OperatorDes(const Filterzeilenzustand& zustand, Spaltenart art) {
    switch (art) {
        case Spaltenart::Text:
            return zustand.StringOperator;
        case Spaltenart::Zahl:
            return zustand.ZahlOperator;
        case Spaltenart::Datum:
            return zustand.DatumsOperator;
        case Spaltenart::Wahrheitswert:
            return zustand.BooleanOperator;
        case Spaltenart::Aufzaehlung:
            return zustand.EnumOperator;
        case Spaltenart::Keine:
            break;
    }
    return -1;
}

// The search value of a stored condition: its first child element's text,
// whatever its name, as the oldest stored filters were read.
QString ErsterWert(const XmlNode& element) {
    return Merixmodul::XMLTextwert(Merixmodul::XMLErstesKindelement(element));
}

// Builds the condition of one stored field filter. An unknown field, a type without operators or a
// missing operator gives an empty condition, which Komposition leaves out together with its link.
Listenfilter Feldfilterbedingung(const XmlNode& element,
                                 const Dictionary<Listenspaltenklasse>& felderdict,
                                 QString* meldung, QString* unlesbar) {
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    const QString* feldname = attribute.Find(kFeldname);
    if (!feldname) return {};
    const Listenspaltenklasse* spalte = felderdict.Find(*feldname);
    if (!spalte) return {};
    const Spaltenart art = ArtVon(spalte->FeldTyp);
    const QString* operatortext = attribute.Find(kOperator);
    if (art == Spaltenart::Keine || !operatortext) return {};

    Filterwerte werte;
    if (art == Spaltenart::Datum) {
        // Date parts are found by element name, so their order does not matter; if a name occurs
        // twice, the later one counts.
        for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
            if (XMLNameIst(kind, kTagwert))
                werte.Tag = Merixmodul::XMLTextwert(kind);
            else if (XMLNameIst(kind, kMonatswert))
                werte.Monat = Merixmodul::XMLTextwert(kind);
            else if (XMLNameIst(kind, kJahreswert))
                werte.Jahr = Merixmodul::XMLTextwert(kind);
        }
    } else if (art != Spaltenart::Wahrheitswert) {
        werte.Wert = ErsterWert(element);
    }
    // Only text has a separate negation. Numbers and enumerations carry theirs in the operator, as
    // "≠" and "ist nicht".
    if (art == Spaltenart::Text) werte.Nicht = WahrText(attribute.Lookup(kNegation));
    // The first unreadable value is kept and later ones do not replace it. A null pointer means
    // the caller does not want to know.
    if (unlesbar && unlesbar->isEmpty()) *unlesbar = Lesefehler(*spalte, werte);
    return Bedingung(*spalte, Val(*operatortext), werte, meldung);
}

// Both sides get brackets, so links apply strictly from left to right: a, "or" b, "and" c gives
// "((a) or (b)) and (c)", where SQL alone would bind b and c first. The values are appended in the
// same order as their "?" in the text, which the binding relies on.
void Anhaengen(Listenfilter& ziel, const QString& verknuepfung, const Listenfilter& teil) {
    ziel.Bedingung = u'(' + ziel.Bedingung + QStringLiteral(") ") + verknuepfung +
                     QStringLiteral(" (") + teil.Bedingung + u')';
    ziel.Werte += teil.Werte;
}

// Declared ahead because Klammer and Komposition call each other.
Listenfilter Klammer(const XmlNode& element, const Dictionary<Listenspaltenklasse>& felderdict,
                     QString* meldung, QString* unlesbar);

// The first child is a part itself; each further part sits as the first child of an "und" or
// "oder" element that names its link to what came before. Siblings with other names are skipped.
Listenfilter Komposition(const XmlNode& element, const Dictionary<Listenspaltenklasse>& felderdict,
                         QString* meldung, QString* unlesbar) {
    XmlNode kind = element.FirstChild();
    Listenfilter s = Klammer(kind, felderdict, meldung, unlesbar);
    bool verbunden = false;
    for (kind = kind.IsNull() ? kind : kind.NextSibling(); !kind.IsNull();
         kind = kind.NextSibling()) {
        const bool und = XMLNameIst(kind, QStringLiteral("und"));
        if (!und && !XMLNameIst(kind, QStringLiteral("oder"))) continue;
        const Listenfilter p = Klammer(kind.FirstChild(), felderdict, meldung, unlesbar);
        // An empty part would leave "()" in the statement, which the database
        // rejects, emptying the list without a word: it is left out with its
        // link, and an empty first part gives way to the next one.
        if (p.Bedingung.isEmpty()) continue;
        if (s.Bedingung.isEmpty()) {
            s = p;
            continue;
        }
        Anhaengen(s, und ? QStringLiteral("and") : QStringLiteral("or"), p);
        verbunden = true;
    }
    // Outer brackets keep the linked parts in one piece wherever the result is inserted. A single
    // part is passed on as it is: one gives "a", two give "((a) and (b))".
    if (verbunden) s.Bedingung = u'(' + s.Bedingung + u')';
    return s;
}

// Only called once the filter is known to stay within the bounds, so the
// recursion is as deep as kGroessteVerschachtelung at most.
Listenfilter Klammer(const XmlNode& element, const Dictionary<Listenspaltenklasse>& felderdict,
                     QString* meldung, QString* unlesbar) {
    if (XMLNameIst(element, kFeldfilter))
        return Feldfilterbedingung(element, felderdict, meldung, unlesbar);
    if (XMLNameIst(element, kCompFilter))
        return Komposition(element, felderdict, meldung, unlesbar);
    return {};
}

// Whether a stored filter stays within what the database can parse, walked
// without recursion so that a filter nested a million deep is measured, not
// followed onto the stack. It stops at the first bound passed.
bool InnerhalbDerGrenzen(const XmlNode& wurzel) {
    if (!XMLNameIst(wurzel, kCompFilter)) return true;
    // Counts the links of the whole filter, not of one level. Links to parts that Komposition
    // later drops as empty count too.
    int verknuepfungen = 0;
    // The combined filters still to visit, with their depth.
    std::vector<std::pair<XmlNode, int>> offen{{wurzel, 1}};
    while (!offen.empty()) {
        // A copy is needed here, since pop_back destroys the entry; a reference would dangle.
        const auto [element, tiefe] = offen.back();
        offen.pop_back();
        if (tiefe > kGroessteVerschachtelung) return false;
        bool erstes = true;
        for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
            XmlNode teil = kind;
            // Has to walk the children just as Komposition does, first child bare and the others
            // inside their link, or the measured depth would not be the depth of the recursion.
            if (!erstes) {
                if (!XMLNameIst(kind, QStringLiteral("und")) &&
                    !XMLNameIst(kind, QStringLiteral("oder")))
                    continue;
                // Counted before comparing, so exactly kGroessteVerknuepfungen links still pass.
                if (++verknuepfungen > kGroessteVerknuepfungen) return false;
                teil = kind.FirstChild();
            }
            erstes = false;
            if (XMLNameIst(teil, kCompFilter)) offen.emplace_back(teil, tiefe + 1);
        }
    }
    return true;
}

QString Filtername(const XmlNode& wurzel) {
    return Merixmodul::XMLKnotenLesen(wurzel).Lookup(QStringLiteral("Titel"));
}

// No such child gives nullopt, which the caller can tell from a child that is there but empty. The
// last of several counts.
std::optional<QString> Kindtext(const XmlNode& element, const QString& name) {
    std::optional<QString> text;
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (XMLNameIst(kind, name)) text = Merixmodul::XMLTextwert(kind);
    return text;
}

}  // namespace

// A type not listed here becomes Keine, which has no operators, so such a column cannot be
// filtered.
Spaltenart ArtVon(const QString& feldTyp) {
    if (TypIst(feldTyp, "String")) return Spaltenart::Text;
    if (TypIst(feldTyp, "Integer") || TypIst(feldTyp, "Double")) return Spaltenart::Zahl;
    if (TypIst(feldTyp, "Date") || TypIst(feldTyp, "Datetime")) return Spaltenart::Datum;
    if (TypIst(feldTyp, "Boolean")) return Spaltenart::Wahrheitswert;
    if (TypIst(feldTyp, "Enum")) return Spaltenart::Aufzaehlung;
    return Spaltenart::Keine;
}

// The page numbers are written out instead of cast from the enum, so reordering Spaltenart does
// not move a page.
int Seite(Spaltenart art) {
    switch (art) {
        case Spaltenart::Zahl:
            return 1;
        case Spaltenart::Text:
            return 2;
        case Spaltenart::Datum:
            return 3;
        case Spaltenart::Wahrheitswert:
            return 4;
        case Spaltenart::Aufzaehlung:
            return 5;
        case Spaltenart::Keine:
            break;
    }
    return 0;
}

// The order is part of the stored format: filters keep the position, not the caption, and
// Textbedingung and Zahlbedingung index their SQL by it. Inserting an operator in the middle would
// change what stored filters mean.
QStringList Operatoren(Spaltenart art) {
    switch (art) {
        case Spaltenart::Zahl:
            return {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
                    QStringLiteral("≥"), QStringLiteral("≤"), QStringLiteral("≠")};
        case Spaltenart::Text:
            return {QStringLiteral("enthält"), QStringLiteral("beginnt mit"),
                    QStringLiteral("endet mit"), QStringLiteral("ist genau")};
        case Spaltenart::Datum:
            return {QStringLiteral("ist"), QStringLiteral("nach"), QStringLiteral("vor")};
        case Spaltenart::Wahrheitswert:
            return {QStringLiteral("ist wahr"), QStringLiteral("ist falsch")};
        case Spaltenart::Aufzaehlung:
            return {QStringLiteral("ist"), QStringLiteral("ist nicht")};
        case Spaltenart::Keine:
            break;
    }
    return {};
}

Listenfilter Bedingung(const Listenspaltenklasse& spalte, double operatorPosition,
                       const Filterwerte& werte, QString* meldung) {
    const Spaltenart art = ArtVon(spalte.FeldTyp);
    // Written as a negated range so that NaN is refused as well. Keine has no operators and fails
    // for any position, and a fraction such as 1.5 is not rounded to a neighbouring operator.
    if (!(operatorPosition >= 0 && operatorPosition < Operatoren(art).size()) ||
        operatorPosition != std::trunc(operatorPosition))
        return {};
    // Dates and booleans are exempt because their conditions do not use Wert.
    if (werte.Wert.size() > kLaengsterSuchwert && art != Spaltenart::Datum &&
        art != Spaltenart::Wahrheitswert) {
        if (meldung)
            *meldung = QStringLiteral(
                           "Der Suchbegriff für \"%1\" ist länger als %2 Zeichen. Die "
                           "Liste wird ohne diesen Filter gezeigt.")
                           .arg(spalte.FeldTitel, QString::number(kLaengsterSuchwert));
        return {};
    }
    const int position = int(operatorPosition);
    const QString c = spalte.Spaltenausdruck();
    switch (art) {
        case Spaltenart::Text:
            return Textbedingung(c, position, werte);
        case Spaltenart::Zahl:
            return Zahlbedingung(c, position, werte);
        case Spaltenart::Datum:
            return Datumsbedingung(spalte, c, position, werte);
        case Spaltenart::Wahrheitswert:
            // True may be stored as the text 'true' or as 1, and both count, as do 'false' and 0
            // below. A null column is neither, so it is missing from both filters.
            if (position == 0)
                return {u'(' + c + QStringLiteral("='true' or ") + c + QStringLiteral("=1)"), {}};
            return {u'(' + c + QStringLiteral("='false' or ") + c + QStringLiteral("=0)"), {}};
        case Spaltenart::Aufzaehlung:
            // Without wildcards LIKE compares the whole value, by SQLite's default ignoring the
            // case of ASCII letters. A "%" or "_" inside the value would still act as a wildcard.
            if (position == 0) return {c + QStringLiteral(" like ?"), {werte.Wert}};
            return {QStringLiteral("not (") + c + QStringLiteral(" like ?)"), {werte.Wert}};
        case Spaltenart::Keine:
            break;
    }
    return {};
}

// Uses the same readers as the conditions, Zahlenwert and Datumswerte, so a message appears for
// just those values that would leave the condition out. Empty text returned means readable.
QString Lesefehler(const Listenspaltenklasse& spalte, const Filterwerte& werte) {
    switch (ArtVon(spalte.FeldTyp)) {
        case Spaltenart::Zahl:
            if (Zahlenwert(werte.Wert)) return {};
            if (werte.Wert.trimmed().isEmpty())
                return QStringLiteral("Für „%1“ ist keine Zahl angegeben.").arg(spalte.FeldTitel);
            // Both texts go into one arg call, which replaces the marks in a single pass: a "%2"
            // typed by the user stays as typed. Long input is cut to 40 characters for the
            // message.
            return QStringLiteral(
                       "„%1“ ist für „%2“ keine Zahl. Zahlen und Beträge werden wie in der "
                       "Liste geschrieben, etwa 1.000,00 oder 1000,5.")
                .arg(werte.Wert.left(40), spalte.FeldTitel);
        case Spaltenart::Datum: {
            const Filterwerte datum = Datumswerte(werte);
            // The pointer leads into the local datum, which is why that copy has a name and lives
            // until the message is built.
            const QString* teil = UnlesbarerDatumsteil(datum);
            if (!teil) return {};
            return QStringLiteral(
                       "„%1“ ist für „%2“ kein Datum. Ein Datum wird wie in der Liste "
                       "geschrieben, etwa 19.12.26, oder Tag, Monat und Jahr einzeln "
                       "als Zahl oder mit + und - ab heute.")
                .arg(teil->left(40), spalte.FeldTitel);
        }
        default:
            return {};
    }
}

// Runs the conversion only for its finding and drops the condition. A filter beyond the bounds
// gives no text here; GetFilterKlammer has its own message for that.
QString Lesefehler(const XmlNode& element, const Dictionary<Listenspaltenklasse>& felderdict) {
    if (!InnerhalbDerGrenzen(element)) return {};
    QString unlesbar;
    Klammer(element, felderdict, nullptr, &unlesbar);
    return unlesbar;
}

// A single condition goes straight to Bedingung without passing through XML; a combined one is
// read from its document by GetFilterKlammer. No field chosen, or no document, means no
// restriction.
Listenfilter CalculateFilter(const Filterzeilenzustand& zustand,
                             const Dictionary<Listenspaltenklasse>& felderdict, QString* meldung) {
    switch (Typ(zustand.Filterungstyp)) {
        case 1: {
            if (!zustand.Filterfeld) return {};
            const Listenspaltenklasse& spalte = *zustand.Filterfeld;
            const Spaltenart art = ArtVon(spalte.FeldTyp);
            Filterwerte werte;
            switch (art) {
                case Spaltenart::Text:
                    werte.Wert = zustand.Stringkonstante;
                    werte.Nicht = zustand.Nicht;
                    break;
                case Spaltenart::Zahl:
                    werte.Wert = zustand.Zahlenwert;
                    break;
                case Spaltenart::Aufzaehlung:
                    werte.Wert = zustand.Enumwert;
                    break;
                default:
                    break;
            }
            // Copied for every kind of column, but only a date condition reads them.
            werte.Tag = zustand.Tag;
            werte.Monat = zustand.Monat;
            werte.Jahr = zustand.Jahr;
            return Bedingung(spalte, OperatorDes(zustand, art), werte, meldung);
        }
        case 2: {
            const XmlDocument dokument = Filterwert(zustand);
            if (dokument.IsNull()) return {};
            return GetFilterKlammer(dokument.DocumentElement(), felderdict, meldung);
        }
        default:
            return {};
    }
}

Listenfilter GetFilterKlammer(const XmlNode& element,
                              const Dictionary<Listenspaltenklasse>& felderdict, QString* meldung) {
    // Writes the message and returns the empty filter, so each refusal is one return statement.
    // Without a place for the message the refusal is silent.
    const auto abgelehnt = [&](const QString& grund) {
        if (meldung)
            *meldung = QStringLiteral("Der Filter \"%1\" %2 Die Liste wird ohne ihn gezeigt.")
                           .arg(Filtername(element), grund);
        return Listenfilter();
    };
    // Has to come before Klammer, whose recursion relies on the bounds.
    if (!InnerhalbDerGrenzen(element))
        return abgelehnt(
            QStringLiteral("hat mehr als %1 Verknüpfungen oder ist tiefer als %2 Ebenen "
                           "verschachtelt.")
                .arg(kGroessteVerknuepfungen)
                .arg(kGroessteVerschachtelung));
    const bool kombiniert = XMLNameIst(element, kCompFilter);
    QString wertmeldung;
    // A condition left out without a word would widen the filter: a stored
    // combined filter holds whole or not at all. A direct filter being typed
    // stays silent while its number or date is not yet whole, so its values
    // are not looked at for a message.
    QString unlesbar;
    // Only a combined filter hands over a place for unreadable values, so for a direct filter
    // unlesbar stays empty and the check on it below does not refuse.
    Listenfilter filter =
        Klammer(element, felderdict, &wertmeldung, kombiniert ? &unlesbar : nullptr);
    if (!wertmeldung.isEmpty() && kombiniert)
        return abgelehnt(QStringLiteral("enthält einen Suchbegriff mit mehr als %1 Zeichen.")
                             .arg(kLaengsterSuchwert));
    if (!unlesbar.isEmpty())
        return abgelehnt(QStringLiteral("enthält einen Wert, der sich nicht lesen lässt. ") +
                         unlesbar);
    // Reached with a message only by a direct filter, whose overlong search value gives an empty
    // condition; the message is passed on unchanged.
    if (!wertmeldung.isEmpty() && meldung) *meldung = wertmeldung;
    return filter;
}

// Compares the condition and the values as text, ignoring case. The sizes have to agree before the
// loop, which indexes both lists by the count of the first.
bool Gleich(const Listenfilter& a, const Listenfilter& b) {
    if (a.Bedingung.compare(b.Bedingung, Qt::CaseInsensitive) != 0) return false;
    if (a.Werte.size() != b.Werte.size()) return false;
    for (qsizetype i = 0; i < a.Werte.size(); ++i)
        if (a.Werte[i].toString().compare(b.Werte[i].toString(), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Gives the row's filter as XML: the row's own document for a combined filter, a newly built one
// for a single field, the null document for none.
XmlDocument Filterwert(const Filterzeilenzustand& zustand) {
    const qint64 typ = Typ(zustand.Filterungstyp);
    if (typ == 2) return zustand.Filterbeschreibung;
    if (typ != 1 || !zustand.Filterfeld) return XmlDocument::Null();

    XmlDocument dokument;
    XmlNode wurzel = dokument.AppendElement(kFeldfilter);
    wurzel.SetAttribute(kFeldname, zustand.Filterfeld->Feldname);
    const Spaltenart art = ArtVon(zustand.Filterfeld->FeldTyp);
    // A column without a kind is stored with its field name alone, since there is no operator to
    // write.
    if (art == Spaltenart::Keine) return dokument;
    wurzel.SetAttribute(kOperator, QString::number(OperatorDes(zustand, art)));
    switch (art) {
        case Spaltenart::Text:
            // The search word has to stay the first child element, because ErsterWert takes the
            // first one whatever its name.
            Merixmodul::XMLWertSetzen(wurzel, kSuchwort, zustand.Stringkonstante, true);
            wurzel.SetAttribute(kNegation, Merixmodul::BoolText(zustand.Nicht));
            break;
        case Spaltenart::Zahl:
            Merixmodul::XMLWertSetzen(wurzel, kSuchwort, zustand.Zahlenwert, true);
            break;
        case Spaltenart::Datum:
            // All three parts are written even when empty, so PartRead finds each of them and can
            // tell an empty part from one that was not stored.
            Merixmodul::XMLWertSetzen(wurzel, kTagwert, zustand.Tag, true);
            Merixmodul::XMLWertSetzen(wurzel, kMonatswert, zustand.Monat, true);
            Merixmodul::XMLWertSetzen(wurzel, kJahreswert, zustand.Jahr, true);
            break;
        case Spaltenart::Aufzaehlung:
            Merixmodul::XMLWertSetzen(wurzel, kSuchwort, zustand.Enumwert, true);
            break;
        default:
            break;
    }
    return dokument;
}

// No filter gives empty text, which DefinitionLesen reads back as nullopt.
QString Definition(const Filterzeilenzustand& zustand) {
    const XmlDocument dokument = Filterwert(zustand);
    return dokument.IsNull() ? QString() : dokument.ToString();
}

// Turns a stored filter back into what the row's controls need. An element that is neither kind of
// filter yields the title at most, and the type stays at its default.
Wiederherstellung PartRead(const XmlNode& element,
                           const Dictionary<Listenspaltenklasse>& felderdict) {
    Wiederherstellung w;
    if (!element.IsElement()) return w;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    w.Titel = attribute.Lookup(QStringLiteral("Titel"));
    if (XMLNameIst(element, kCompFilter)) {
        w.Filterungstyp = 2;
        // A document of the row's own: the caller's element may change later.
        w.Filterbeschreibung = XmlDocument();
        w.Filterbeschreibung.SetEncoding(QStringLiteral("UTF-8"));
        w.Filterbeschreibung.DocumentNode().AppendCopy(element);
        return w;
    }
    if (!XMLNameIst(element, kFeldfilter)) return w;

    w.Filterungstyp = 1;
    // A field the list does not know leaves Filterfeld unset; the operator count below is then 0
    // and the position becomes -1.
    if (const QString* feldname = attribute.Find(kFeldname))
        if (const Listenspaltenklasse* spalte = felderdict.Find(*feldname)) w.Filterfeld = *spalte;
    if (const QString* text = attribute.Find(kOperator)) {
        // A position the popup lacks chooses no entry, so the row filters
        // nothing, as the stored filter does.
        const double position = std::trunc(Val(*text));
        const qsizetype anzahl =
            w.Filterfeld ? Operatoren(ArtVon(w.Filterfeld->FeldTyp)).size() : 0;
        // For a text column positions 0 to 3 are kept and 4 becomes -1. NaN fails both comparisons
        // and gives -1 as well.
        w.Operator = position >= 0 && position < double(anzahl) ? int(position) : -1;
    }
    if (const QString* negation = attribute.Find(kNegation)) w.Nicht = WahrText(*negation);
    const XmlNode erstes = element.FirstChild();
    // The name is checked because the first child of a date filter is its day, which must not land
    // in the search word.
    if (XMLNameIst(erstes, kSuchwort)) w.Suchwort = Merixmodul::XMLTextwert(erstes);
    w.Tag = Kindtext(element, kTagwert);
    w.Monat = Kindtext(element, kMonatswert);
    w.Jahr = Kindtext(element, kJahreswert);
    return w;
}

// Three outcomes: nullopt for empty text, a default Wiederherstellung for text that is no XML,
// otherwise the filter as PartRead finds it.
std::optional<Wiederherstellung> DefinitionLesen(
    const QString& text, const Dictionary<Listenspaltenklasse>& felderdict) {
    if (text.isEmpty()) return std::nullopt;
    const XmlDocument dokument = KombifilterLesen(text);
    if (dokument.IsNull()) return Wiederherstellung();
    return PartRead(dokument.DocumentElement(), felderdict);
}

// Broken XML does not reach the caller as an exception: it is logged with its message and offset,
// and the null document stands for no filter.
XmlDocument KombifilterLesen(const QString& text) {
    try {
        return XmlDocument(text);
    } catch (const XmlException& fehler) {
        qWarning("Filter: stored text is no XML (%s at %lld); no filter applied",
                 qUtf8Printable(fehler.Message()), fehler.Offset());
        return XmlDocument::Null();
    }
}

QStringList Enumwerte(SQLiteDatabase& db, const Listenspaltenklasse& spalte) {
    // Both names come from the program's own field list, never from input.
    QStringList werte;
    // Table and column names cannot be bound as values in SQL, so they are joined into the text.
    auto rs = db.SQLSelect(QStringLiteral("Select distinct ") + spalte.Feldname +
                           QStringLiteral(" from ") + spalte.Tabellenname +
                           QStringLiteral(" order by ") + spalte.Feldname);
    // A failed query gives an empty list, the same as a table without rows. Fields count from 1 in
    // IdxField.
    if (!rs) return werte;
    for (; !rs->AtEnd(); rs->MoveNext()) werte.append(rs->IdxField(1).StringValue());
    rs->Close();
    return werte;
}

// Fetches the filters stored for one list, whose type is "CoFi" followed by the list's prefix,
// sorted by name. In the SQL the escape sign is a single backslash; the second one belongs to C++.
QList<GespeicherterFilter> GespeicherteFilter(SQLiteDatabase& db, const QString& prefskennung) {
    QList<GespeicherterFilter> filter;
    auto rs = db.SQLSelect(QStringLiteral("Select BauKennung,BauInhalt from Bausteine where BauTyp "
                                          "like ? escape '\\' order by BauKennung"),
                           {LikeLiteral(QStringLiteral("CoFi") + prefskennung)});
    if (!rs) return filter;
    // Filled by position: name first, content second, so the order of the selected columns has to
    // stay that of the members of GespeicherterFilter.
    for (; !rs->AtEnd(); rs->MoveNext())
        filter.append({rs->IdxField(1).StringValue(), rs->IdxField(2).StringValue()});
    rs->Close();
    return filter;
}

}  // namespace merix::Filterbedingungen
