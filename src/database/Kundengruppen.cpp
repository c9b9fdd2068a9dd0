/*
 * Reads, adds, deletes and renames customer groups in the open client database. Reading runs a
 * plain query, while each change runs inside an Arbeitseinheit whose lambda returns false on the
 * first failed statement, which makes the whole change fail.
 */
#include "database/Kundengruppen.h"

#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Zeilenzugriff.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

std::optional<std::vector<std::pair<qint64, QString>>> KundengruppenLesen() {
    SQLiteDatabase& datenbank = OffeneDatenbank();
    const auto satz = datenbank.SQLSelect(
        QStringLiteral("Select kgrpID, kgrpTitel from Kundengruppe order by kgrpID"));
    std::vector<std::pair<qint64, QString>> gruppen;
    for (; satz && !satz->AtEnd(); satz->MoveNext())
        gruppen.emplace_back(satz->IdxField(1).IntegerValue(), satz->IdxField(2).StringValue());
    // A step that failed half-way is no shorter list.
    if (!satz || datenbank.Error()) {
        DatenbankFehlerMelden();
        return std::nullopt;
    }
    return gruppen;
}

// DatensatzSchreiben gets key 0 for a new row and puts the key it used into id. The key is handed
// out after the unit has succeeded, so a caller does not get one for a group that was not stored.
std::optional<qint64> KundengruppeAnlegen(const QString& titel) {
    qint64 id = 0;
    const bool angelegt = Arbeitseinheit([&] {
        DatabaseRecord zeile;
        zeile.Column(QStringLiteral("kgrpTitel"), titel);
        return DatensatzSchreiben(*Datenbank(), QStringLiteral("Kundengruppe"),
                                  QStringLiteral("kgrpID"), qint64(0), zeile, id);
    });
    if (!angelegt) return std::nullopt;
    return id;
}

// If deleting the memberships fails, the && skips the group itself and the unit fails.
bool KundengruppeLoeschen(qint64 id) {
    return Arbeitseinheit([&] {
        SQLiteDatabase& datenbank = *Datenbank();
        return datenbank.SQLExecute(QStringLiteral("Delete from KundengruppenKunde where kgrp=?"),
                                    {id}) &&
               datenbank.SQLExecute(QStringLiteral("Delete from Kundengruppe where kgrpID=?"),
                                    {id});
    });
}

bool KundengruppentitelSichern(const std::vector<std::pair<qint64, QString>>& titel) {
    return Arbeitseinheit([&] {
        SQLiteDatabase& datenbank = *Datenbank();
        // The title is bound twice, as new value and for comparison. "is not" also holds against a
        // stored NULL, where "<>" would yield NULL and skip the row.
        for (const auto& [id, text] : titel) {
            // "is not" compares exactly: a change of letter case is a change.
            if (!datenbank.SQLExecute(QStringLiteral("Update Kundengruppe set kgrpTitel=? where "
                                                     "kgrpID=? and kgrpTitel is not ?"),
                                      {text, id, text}))
                return false;
        }
        return true;
    });
}

}  // namespace merix::Merixmodul
