#include "database/Grunddaten.h"

#include <mutex>
#include <optional>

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

std::vector<Statistikgruppeneintrag> StatistikgruppenNachName() {
    std::vector<Statistikgruppeneintrag> gruppen;
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return gruppen;
    const auto satz =
        datenbank->SQLSelect(QStringLiteral("Select * from Statistikgruppen order by stgName"));
    if (!satz) return gruppen;
    for (; !satz->AtEnd(); satz->MoveNext())
        gruppen.push_back({quint64(satz->Field(QStringLiteral("stgID")).IntegerValue()),
                           satz->Field(QStringLiteral("stgName")).StringValue()});
    satz->Close();
    return gruppen;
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
