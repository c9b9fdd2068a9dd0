#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Xml.h"

// The XML building blocks kept in the table Bausteine (document forms, group
// formats), found by type and key. Keys match exactly apart from the letter
// case of ASCII letters: a "%" or "_" in a key is only itself.
namespace merix::Merixmodul {

// No block is stored or read that is larger. A form of as many blocks as its
// sheets hold (Formlesung) stays below it; a larger row, as a restore, a
// transfer file or an older version may have left it, would take gigabytes
// of memory at every read.
inline constexpr qint64 kGroessterBaustein = 32 * 1024 * 1024;
// Why a block beyond it is not taken, said of `was` ("Es"): "Es ist größer
// als 32 MB."
QString ZuGrosserBaustein(const QString& was);

// The stored block as a document; a null document when there is none. A
// failed query is reported ("code: text") and counts as no row; a stored text
// that is not well-formed or larger than kGroessterBaustein is reported once
// as "<was> kann nicht gelesen werden" and counts as no row too, so that the
// output goes on with the block's defaults. A larger text is not parsed.
XmlDocument BausteinLesen(const QString& typ, const QString& kennung, const QString& was);
// The same; unlesbar tells a stored block that could not be had (a failed
// query, a text that is not well-formed or too large) from one that is not
// stored.
XmlDocument BausteinLesen(const QString& typ, const QString& kennung, const QString& was,
                          bool& unlesbar);

// Whether a block of that type and key is stored, readable or not. A failed
// query is reported and counts as stored: nothing is claimed missing that
// could not be looked for.
bool BausteinVorhanden(const QString& typ, const QString& kennung);

// Removes the stored block of that type and key; part of the caller's unit of
// work, never commits. False when the statement failed.
[[nodiscard]] bool BausteinLoeschen(const QString& typ, const QString& kennung);

// Replaces the stored block of that type and key; part of the caller's unit
// of work, never commits. False at the first failed statement.
[[nodiscard]] bool BausteinSchreiben(const QString& typ, const QString& kennung,
                                     const QString& inhalt);
// The same for a document, stored as its UTF-8 text (XmlDocument::ToUtf8).
[[nodiscard]] bool BausteinSchreiben(const QString& typ, const QString& kennung,
                                     const XmlDocument& inhalt);

// BausteinSchreiben as one unit of work: committed, or reported once and
// rolled back.
bool BausteinSpeichern(const QString& typ, const QString& kennung, const QString& inhalt);
// The same for a document; one larger than kGroessterBaustein, which could
// not be read again, is not stored, and the user is told once what of `was`
// ("Das Formular „AG“").
bool BausteinSpeichern(const QString& typ, const QString& kennung, const XmlDocument& inhalt,
                       const QString& was);

// The names of the stored group displays (the keys of the group formats
// without their two-letter form code), each once however its ASCII letters
// are cased, sorted by name; none without a client file. A failed read is
// reported once ("code: text") and gives nothing, never an empty list.
std::optional<QStringList> GruppendarstellungenLesen();

// The same names as a document's group editor offers them: in the order of
// their keys, each once whatever its letter case, the form code taken off
// as two characters (a bare two-letter key gives the empty name). Nothing
// without a client file or when the read failed; the pop-up then shows no
// names, as for an empty table.
std::optional<QStringList> GruppenformatnamenNachKennung();

// Removes the group display of that name for every form as one unit of work:
// committed, or reported once and rolled back. The name is plain text; "%"
// removes the display "%" only.
bool GruppendarstellungLoeschen(const QString& name);

}  // namespace merix::Merixmodul
