#pragma once

#include <QString>
#include <memory>
#include <utility>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

// Reading and writing the one row of a record by its key, as the master-data
// records do it.
namespace merix::Merixmodul {

// The row of `tabelle` whose `schluesselspalte` holds the key, with the record
// set standing on it; nothing when there is no such row. A query that fails
// raises (`Lesefehler`): a record must not load empty and be saved so. The
// key is bound, never pasted into the statement; a key beyond SQLite's
// signed range names no row.
std::unique_ptr<RecordSet> ZeileNachSchluessel(SQLiteDatabase& datenbank, const QString& tabelle,
                                               const QString& schluesselspalte, quint64 schluessel);

// Writes the columns into the row of that key in place, so that the row's
// other columns keep what they hold, or inserts a row under the key when there
// is none: a record whose key has lost its row is stored again rather than
// silently dropped. Part of the caller's unit of work: never commits, false at
// the first failed statement.
[[nodiscard]] bool ZeileSchreiben(SQLiteDatabase& datenbank, const QString& tabelle,
                                  const QString& schluesselspalte, qint64 schluessel,
                                  const DatabaseRecord& spalten);

// ZeileSchreiben under the record's key `id`, or under the next free key when
// the record has none yet (0); the key written goes to `gespeichert`.
template <typename Schluessel>
[[nodiscard]] bool DatensatzSchreiben(SQLiteDatabase& datenbank, const QString& tabelle,
                                      const QString& schluesselspalte, Schluessel id,
                                      const DatabaseRecord& spalten, Schluessel& gespeichert) {
    const qint64 schluessel =
        id != 0 ? qint64(id) : MaxWertAusTabelle(datenbank, tabelle, schluesselspalte);
    // A failed search for the highest key gives 1, and the write would
    // replace the row stored under it.
    if (id == 0 && datenbank.Error()) return false;
    if (!ZeileSchreiben(datenbank, tabelle, schluesselspalte, schluessel, spalten)) return false;
    gespeichert = Schluessel(schluessel);
    return true;
}

// The public save of a record: its InDatenbankSchreiben(key&) as one unit of
// work. Only once that is committed does the record take the key it was
// stored under and then `uebernehmen` (its saved values as loaded, its changed
// flag cleared); a failure leaves it as it was.
template <typename Datensatz, typename Uebernahme>
bool DatensatzSpeichern(Datensatz& datensatz, Uebernahme&& uebernehmen) {
    OffeneDatenbank();
    decltype(datensatz.ID) id = 0;
    if (!Arbeitseinheit([&] { return datensatz.InDatenbankSchreiben(id); })) return false;
    datensatz.ID = id;
    uebernehmen();
    return true;
}

template <typename Datensatz>
bool DatensatzSpeichern(Datensatz& datensatz) {
    return DatensatzSpeichern(datensatz, [&datensatz] { datensatz.SetOldValues(); });
}

// The save of a machine of any of the four kinds: the costing menu, which
// lists every machine by name, follows it at once.
template <typename Maschine, typename Uebernahme>
bool MaschineSpeichern(Maschine& maschine, Uebernahme&& uebernehmen) {
    if (!DatensatzSpeichern(maschine, std::forward<Uebernahme>(uebernehmen))) return false;
    ListeAktualisieren(Dokumentliste::Maschinen);
    return true;
}

template <typename Maschine>
bool MaschineSpeichern(Maschine& maschine) {
    return MaschineSpeichern(maschine, [&maschine] { maschine.SetOldValues(); });
}

}  // namespace merix::Merixmodul
