#pragma once

#include <QString>

#include "platform/Xml.h"

// The XML building blocks kept in the table Bausteine (document forms, group
// formats), found by type and key. Keys match exactly apart from the letter
// case of ASCII letters: a "%" or "_" in a key is only itself.
namespace merix::Merixmodul {

// The stored block as a document; a null document when there is none. A
// failed query is reported ("code: text") and counts as no row; a stored text
// that is not well-formed is reported once as "<was> kann nicht gelesen
// werden" and counts as no row too, so that the output goes on with the
// block's defaults.
XmlDocument BausteinLesen(const QString& typ, const QString& kennung, const QString& was);
// The same; unlesbar tells a stored block that could not be had (a failed
// query or a text that is not well-formed) from one that is not stored.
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

// BausteinSchreiben as one unit of work: committed, or reported once and
// rolled back.
bool BausteinSpeichern(const QString& typ, const QString& kennung, const QString& inhalt);

}  // namespace merix::Merixmodul
