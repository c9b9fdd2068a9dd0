#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "lists/Listenspaltenklasse.h"
#include "platform/Dictionary.h"

namespace merix {

// The sorted column of a list (0-based) and its direction: 1 ascending,
// -1 descending, 0 none. Stored as two numbers, never as SQL.
struct Listensortierung {
    int Spalte = 0;
    int Richtung = 0;
    bool operator==(const Listensortierung&) const = default;
};

// What a list window configures and what the list builds from it: the known
// fields, the main table and its key, the displayed columns, and the four
// list preferences under the window's prefix.
//
// Only the host's constant texts (the field list, the tables, the from part
// and the fixed condition) ever name SQL identifiers. A stored column
// configuration only chooses among the known fields by name.
class Listenkonfiguration {
  public:
    // Set by the host before Oeffnen.
    QString Feldliste;
    QString Tabellenliste;
    QString FromClause;
    QString FixFilter;
    QString Standardbelegung;
    QString Filtermoeglichkeiten;
    QString mPrefskennung;
    // The current column configuration, in the form of Standardbelegung.
    QString SB;

    // Built by Oeffnen.
    Dictionary<Listenspaltenklasse> Felderdict;
    QString Haupttabelle;
    QString HauptIndexfeld;
    Dictionary<QString> Filterdict;

    // Built by Basiseinstellungen: one entry per displayed column.
    Dictionary<QString> AktivFelderdict;
    QStringList Formateliste;
    QStringList Typenliste;
    QStringList Spaltentitel;
    QStringList Spaltenbreiten;
    QList<int> Ausrichtungen;

    // The stored texts Oeffnen read, for the control to apply.
    QString OptikText;
    QString SortierText;
    QString FilterText;

    // Builds the field dictionary, main table and key, the filter captions,
    // and reads the stored column configuration, appearance, sort order and
    // filter (an empty configuration falls back to Standardbelegung).
    void Oeffnen();
    // The part of the opening that reads no preference: the field
    // dictionary, main table and key, and the filter captions.
    void Aufbauen();

    // Sets the displayed columns up from SB: entries naming an unknown field
    // are dropped and the others close up.
    void Basiseinstellungen();

    // Builds Filterdict from "field|caption;…", keeping known fields only.
    void BuildFilterdict(const QString& text);

    int Spaltenzahl() const { return int(AktivFelderdict.Count()); }
    // The column widths as the list box takes them: "4*,1*,…".
    QString BreitenText() const { return Spaltenbreiten.join(u','); }

    // The column configuration to store: the displayed fields with the
    // widths and alignments the list box reports now.
    QString Spaltenkonfiguration(const QString& breitenText, const QList<int>& ausrichtungen) const;

    // Stores the four list preferences, as the list does when it closes.
    void Schliessen(const QString& breitenText, const QList<int>& ausrichtungen,
                    const QString& optik, const QString& filter,
                    const Listensortierung& sortierung) const;

    // The stored sort text applied to a list of that many columns: a column
    // the list lacks gives column 0 ascending; a text without a leading
    // number gives column 0 and direction 0.
    static Listensortierung SortierungAusText(const QString& text, int spaltenzahl);
    static QString SortierungsText(const Listensortierung& sortierung);
};

}  // namespace merix
