#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "lists/Filterzeilenzustand.h"
#include "lists/Listenabfrage.h"
#include "lists/Listenspaltenklasse.h"
#include "platform/Dictionary.h"
#include "platform/Xml.h"

namespace merix {
class SQLiteDatabase;
}

// The filter row's conditions without its controls: the direct condition of
// one column, the stored combined filters, and the `Feldfilter` element that
// keeps a condition. A condition is an SQL fragment of the program's own
// making with `?` for every typed, chosen or stored value, which travels
// beside it as a bound value: column names come from the list's field
// dictionary, operators from the fixed tables below, and nothing a user
// typed or a stored text holds ever becomes SQL text.
namespace merix::Filterbedingungen {

// The column types a row can filter by; every other type name is Keine.
enum class Spaltenart { Keine, Text, Zahl, Datum, Wahrheitswert, Aufzaehlung };

// By FeldTyp, letter case ignored: "String", "Integer"/"Double",
// "Date"/"Datetime", "Boolean", "Enum".
Spaltenart ArtVon(const QString& feldTyp);
// The value page of the type: 1 numbers, 2 texts, 3 dates, 4 Booleans,
// 5 enumerations, 0 every other type.
int Seite(Spaltenart art);
// The entries of the type's operator popup, in the order of their codes.
QStringList Operatoren(Spaltenart art);

// The values of one condition, as the controls or the stored element give
// them: the text, number or enumeration value, the date parts, and "nicht"
// (texts only).
struct Filterwerte {
    QString Wert;
    QString Tag;
    QString Monat;
    QString Jahr;
    bool Nicht = false;
};

// What the database can take of one filter. Every link and every combined
// filter inside another opens a bracket, and the database's parser refuses a
// statement nested deeper than about 60 brackets; a search value of more
// than 50,000 bytes is a LIKE pattern it refuses as too complex.
inline constexpr int kGroessteVerknuepfungen = 40;
inline constexpr int kGroessteVerschachtelung = 8;
inline constexpr qsizetype kLaengsterSuchwert = 10000;

// The condition of one column for the operator at that position (a position
// the type's table lacks, a fraction included, gives no condition). A value
// longer than kLaengsterSuchwert gives no condition and, when asked for, the
// message why.
Listenfilter Bedingung(const Listenspaltenklasse& spalte, double operatorPosition,
                       const Filterwerte& werte, QString* meldung = nullptr);

// Why the values of a number or date condition cannot be read, in German,
// or empty. Numbers are read as the list writes them (1.000,00; 1000,5),
// dates too (19.12.26 in the day field, a year of two digits), and the
// date fields also as numbers and as days, months or years from today.
QString Lesefehler(const Listenspaltenklasse& spalte, const Filterwerte& werte);
// The same for the first such value of a stored `Feldfilter` or
// `CompFilter` element; empty when every value reads.
QString Lesefehler(const XmlNode& element, const Dictionary<Listenspaltenklasse>& felderdict);

// The row's condition: its direct condition, its stored combined filter, or
// none. A filter the database could not take gives no condition and, when
// asked for, the message that tells the user so.
Listenfilter CalculateFilter(const Filterzeilenzustand& zustand,
                             const Dictionary<Listenspaltenklasse>& felderdict,
                             QString* meldung = nullptr);

// A stored `Feldfilter` or `CompFilter` element as one condition. The parts
// of a combined filter are linked strictly from left to right; a part whose
// condition is empty is left out together with its link, so the result is
// always either empty or one complete expression. A filter with more than
// kGroessteVerknuepfungen links or kGroessteVerschachtelung levels of
// combined filters, or with an over-long value or, in a combined filter, one
// that cannot be read (Lesefehler), gives no condition and the message
// naming it.
Listenfilter GetFilterKlammer(const XmlNode& element,
                              const Dictionary<Listenspaltenklasse>& felderdict,
                              QString* meldung = nullptr);

// Whether two conditions are the same, letter case ignored in the fragment
// and in the values: only a real change makes the list load again.
bool Gleich(const Listenfilter& a, const Listenfilter& b);

// The row's filter as a new `Feldfilter` document, its own `CompFilter`
// document, or a null document.
XmlDocument Filterwert(const Filterzeilenzustand& zustand);
// The text of Filterwert; empty for no filter.
QString Definition(const Filterzeilenzustand& zustand);

// What restoring a row from an element sets: the kind of filter, its column
// or its own copy of the combined filter, the button's caption, and the
// stored values that are present (an absent one leaves its control as it is).
struct Wiederherstellung {
    qint64 Filterungstyp = 0;
    std::optional<Listenspaltenklasse> Filterfeld;
    XmlDocument Filterbeschreibung = XmlDocument::Null();
    QString Titel;
    // The operator's position; -1 for a number outside the popup's entries.
    std::optional<int> Operator;
    std::optional<bool> Nicht;
    std::optional<QString> Suchwort;
    std::optional<QString> Tag;
    std::optional<QString> Monat;
    std::optional<QString> Jahr;
};

Wiederherstellung PartRead(const XmlNode& element,
                           const Dictionary<Listenspaltenklasse>& felderdict);
// A stored definition: nothing for the empty text (the row is only cleared);
// a text that is no XML restores no filter and is logged, so that a damaged
// preference never keeps a list from opening.
std::optional<Wiederherstellung> DefinitionLesen(const QString& text,
                                                 const Dictionary<Listenspaltenklasse>& felderdict);
// The stored text of a combined filter parsed, or a null document (logged)
// when it is no XML.
XmlDocument KombifilterLesen(const QString& text);

// The value list of an enumerated column: every distinct value its table
// holds, ascending, NULL as the empty text. Empty when the select fails.
QStringList Enumwerte(SQLiteDatabase& db, const Listenspaltenklasse& spalte);

struct GespeicherterFilter {
    QString Name;
    QString Inhalt;
};
// The stored combined filters of the list with that key, ascending by name.
// Empty when the select fails.
QList<GespeicherterFilter> GespeicherteFilter(SQLiteDatabase& db, const QString& prefskennung);

}  // namespace merix::Filterbedingungen
