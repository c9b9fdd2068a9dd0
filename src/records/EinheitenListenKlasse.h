#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "platform/Xml.h"
#include "records/EinheitenKlasse.h"

namespace merix {

// All units of measure of the open client, kept as one XML text in the
// client's setting "Einheitengesamtliste". The application holds one list per
// open client database (Merixmodul::Einheitenliste()).
//
// Units are found by id, the first of that id; an id that no unit has stands
// for the first unit of the list. A new client has no units at all: then the
// lookups answer like a new unit (decimals -1, empty words), a word finds the
// id 0 and the set forms change nothing.
class EinheitenListenKlasse {
  public:
    // Loads the client's stored list; needs the open client database.
    EinheitenListenKlasse();

    // Appends a unit with decimals -1 and empty words under the id of the
    // last unit plus 1 (1 for an empty list) and returns that id.
    qint64 CreateNew();

    // The value formatted with the unit's decimals in the regional number
    // form, never ending in a separator.
    QString Formatted(double value, qint64 id) const;
    // Formatted, a blank and the unit's word for the unformatted value.
    QString FormattedWithUnit(double value, qint64 id) const;
    // The unit whose singular word matches (letter case ignored; plural
    // words are not looked at); the first unit's id when none matches or the
    // match has the id 0.
    qint64 GetIDForWord(const QString& word) const;

    // One entry per unit for a selection: its singular word and its id,
    // sorted by the word. The list itself keeps its order.
    struct Auswahl {
        QString Wort;
        qint64 ID = 0;
    };
    std::vector<Auswahl> Werteliste() const;

    qint64 Kommastellen(qint64 id) const;
    void SetKommastellen(qint64 id, qint64 value);
    QString Plural(qint64 id) const;
    void SetPlural(qint64 id, const QString& value);
    QString Singular(qint64 id) const;
    void SetSingular(qint64 id, const QString& value);
    // The singular word for exactly 1, the plural word for every other value.
    QString SelectedUnit(double value, qint64 id) const;

    // Replaces the units by the stored list, dropping unsaved changes. A
    // stored text that is not well-formed XML is reported once and leaves the
    // list empty; a text of another root leaves it empty silently.
    void LoadFromDatabase();
    // Stores the list, replacing the stored one; false (told to the user)
    // when the write failed, and the stored list stays as it was.
    [[nodiscard]] bool SaveToDatabase() const;
    // The root "Einheitenliste" with a copy of each unit's element, in list
    // order.
    XmlDocument XML() const;

    std::vector<EinheitenKlasse> Einheiten;

  private:
    // The index of the first unit of that id, else 0; -1 for an empty list.
    qint64 FindIndexForID(qint64 id) const;
    const EinheitenKlasse* Einheit(qint64 id) const;
    EinheitenKlasse* Einheit(qint64 id);
};

}  // namespace merix
