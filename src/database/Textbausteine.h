#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// The text modules: short stored texts (table Textbausteine) filed under a
// group and an abbreviation, which the document editors' text containers
// offer for insertion. Groups and abbreviations are compared as whole values,
// without regard to the letter case of A to Z; "%" and "_" match only
// themselves.
namespace merix::Merixmodul {

struct Textbausteineintrag {
    qint64 TBID = 0;
    QString TBKennung;
};

// The modules of a group, ordered by abbreviation; nothing when the query
// fails.
std::optional<std::vector<Textbausteineintrag>> TextbausteineDerGruppe(const QString& gruppe);

// The text of the module with that key; nothing when there is none (or the
// query fails).
std::optional<QString> TextbausteinInhalt(qint64 tbid);

// Stores a new module with an empty text in the group, under the next free
// key and the first name of "NEU", "NEU 2", "NEU 3"… that no module of the
// group has, as one unit of work; its key. A failure is reported once and
// gives nothing.
std::optional<qint64> TextbausteinAnlegen(const QString& gruppe);

// The abbreviation proposed for a text: its first line (up to the first line
// end of any kind), cut to 20 characters.
QString Kuerzelvorschlag(const QString& text);

// Stores `bausteintext` as a module of the group, asking the user for its
// abbreviation (proposed from `feldtext`, the container's whole text) and,
// when the group has one of that abbreviation already, whether to choose
// another, replace the stored module's text or give up. An empty answer or a
// cancelled prompt stores nothing; a failed query or write is reported once
// and ends the conversation. True when a module was stored.
bool TextbausteinSichern(const QString& gruppe, const QString& feldtext,
                         const QString& bausteintext);

}  // namespace merix::Merixmodul
