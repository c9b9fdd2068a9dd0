#include "database/Grunddaten.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

namespace {

// The reports read group names from their own thread while the product-group
// editor may reload them: a reader takes the whole directory as it stands.
struct Gruppenablage {
    std::mutex Sperre;
    std::shared_ptr<const Statistikgruppen> Gruppen;
};

Gruppenablage& Ablage() {
    static Gruppenablage ablage;
    return ablage;
}

QStringList& Nummernarten() {
    static QStringList nummernarten;
    return nummernarten;
}

// Runs the query and hands each row to `zeile`. The rows are read without
// letting the event loop run in between: a handler could otherwise change
// the connection under the open query. A query that fails is reported, not
// taken for one without rows.
template <typename Zeile>
void ZeilenLesen(const QString& sql, Zeile&& zeile) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return;
    const auto satz = datenbank->SQLSelect(sql);
    if (!satz) {
        DatenbankFehlerMelden();
        return;
    }
    for (; !satz->AtEnd(); satz->MoveNext()) zeile(*satz);
}

}  // namespace

void StatistikgruppenLaden() {
    auto gruppen = std::make_shared<Statistikgruppen>();
    ZeilenLesen(QStringLiteral("Select * from Statistikgruppen"), [&](RecordSet& satz) {
        gruppen->insert(satz.Field(QStringLiteral("stgID")).IntegerValue(),
                        satz.Field(QStringLiteral("stgName")).StringValue());
    });
    const std::lock_guard sperre(Ablage().Sperre);
    Ablage().Gruppen = std::move(gruppen);
}

std::shared_ptr<const Statistikgruppen> Statistikgruppenverzeichnis() {
    const std::lock_guard sperre(Ablage().Sperre);
    return Ablage().Gruppen;
}

QString Statistikgruppenname(quint64 id) {
    auto gruppen = Statistikgruppenverzeichnis();
    if (!gruppen) {
        StatistikgruppenLaden();
        gruppen = Statistikgruppenverzeichnis();
    }
    const auto gefunden = gruppen->constFind(qint64(id));
    return gefunden == gruppen->constEnd() ? QStringLiteral("Keine Zuordnung") : *gefunden;
}

// The kinds are double-quoted words that name no column, which SQLite reads
// as texts; union drops rows equal in all three columns.
const QString kMaschinenliste = QStringLiteral(
    "Select msid as ID,\"Toner\" as typ,msname as name from maschinen union select indId as "
    "ID,\"Indigo\" as typ, IndName as Name from Indigo union select LfpID as ID,\"LFP\" as "
    "typ,LfpName as Name from LfpMachine union select ODID as ID,\"Offset\" as typ,ODName as "
    "Name from OffsetMaschine order by Name");

std::optional<std::vector<Statistikgruppeneintrag>> StatistikgruppenNachName() {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return std::nullopt;
    const auto satz = datenbank->SQLSelect(
        QStringLiteral("Select stgID, stgName from Statistikgruppen order by stgName"));
    if (!satz) return std::nullopt;
    std::vector<Statistikgruppeneintrag> gruppen;
    for (; !satz->AtEnd(); satz->MoveNext())
        gruppen.push_back(
            {quint64(satz->IdxField(1).IntegerValue()), satz->IdxField(2).StringValue()});
    satz->Close();
    // A row step that failed ends the rows early: no complete table.
    if (datenbank->Error()) return std::nullopt;
    return gruppen;
}

std::optional<qint64> NaechsterStatistikgruppenschluessel() {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return std::nullopt;
    const QVariant hoechster = datenbank->SelectValue(
        QStringLiteral("Select max(ifnull((Select max(stgID) from Statistikgruppen), 0), "
                       "ifnull((Select max(stgID) from Angebote), 0), "
                       "ifnull((Select max(stgID) from AktAuftraege), 0), "
                       "ifnull((Select max(stgID) from PosGruppen), 0), "
                       "ifnull((Select max(stgID) from Positionen), 0), "
                       "ifnull((Select max(stgID) from Artikel), 0))"));
    if (datenbank->Error() || !hoechster.isValid()) return std::nullopt;
    return std::max<qint64>(hoechster.toLongLong(), 0) + 1;
}

bool StatistikgruppenErsetzen(const std::vector<Statistikgruppeneintrag>& gruppen) {
    return Arbeitseinheit([&] {
        SQLiteDatabase& datenbank = *Datenbank();
        if (!datenbank.SQLExecute(QStringLiteral("Delete from Statistikgruppen"))) return false;
        for (const Statistikgruppeneintrag& gruppe : gruppen) {
            DatabaseRecord zeile;
            zeile.IntegerColumn(QStringLiteral("stgID"), qint64(gruppe.ID));
            zeile.Column(QStringLiteral("stgName"), gruppe.Name);
            if (!datenbank.InsertRecord(QStringLiteral("Statistikgruppen"), zeile)) return false;
        }
        return true;
    });
}

void NummernartenLaden() {
    QStringList& nummernarten = Nummernarten();
    nummernarten.clear();
    ZeilenLesen(QStringLiteral("Select * from Aufzaehlungen where AnKlasse like 'Nummernarten' "
                               "order by AnBezeichnung"),
                [&](RecordSet& satz) {
                    nummernarten << satz.Field(QStringLiteral("AnBezeichnung")).StringValue();
                });
}

const QStringList& Nummernartenliste() {
    return Nummernarten();
}

QString Schriftenordner() {
    return Prefs::PrefGetFolderItem(QStringLiteral("FontFolder"), {}, true, false);
}

}  // namespace merix::Merixmodul
