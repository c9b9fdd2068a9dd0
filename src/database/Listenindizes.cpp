#include "database/Listenindizes.h"

#include <QSet>
#include <QString>
#include <QtDebug>
#include <iterator>

#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

namespace {

// SQLite's code of a statement that cannot run on this schema (SQLITE_ERROR).
constexpr int kSqlFehlerDerAnweisung = 1;

struct Index {
    const char* Tabelle;
    const char* Spalte;
    // The document numbers are found whatever the letter case of A to Z, by
    // "= ? collate nocase", which only an index of that collation serves.
    bool OhneFall = false;
};

const Index kIndizes[] = {
    // Joins and the customer list's group.
    {"Kunden", "KnNummer"},
    {"Ansprechpartner", "KnNummer"},
    {"Nummern", "APID"},
    // Offers.
    {"Angebote", "AngAbgabe"},
    {"Angebote", "AngAuftrag"},
    {"Angebote", "AngLiefertermin"},
    // Orders; the current ones are few among all.
    {"Aktauftraege", "AufAktuell"},
    {"Aktauftraege", "AufAngDatum"},
    {"Aktauftraege", "AufAuftragsdatum"},
    {"Aktauftraege", "AufLiefertermin"},
    {"Aktauftraege", "AufLieferdatum"},
    {"Aktauftraege", "AufAbschlussdatum"},
    {"Aktauftraege", "AufGeschlossen"},
    // Invoices.
    {"Rechnungen", "RngDatum"},
    {"Rechnungen", "RngStornodatum"},
    {"Rechnungen", "RngNetto"},
    {"Rechnungen", "RngSteuer"},
    {"Rechnungen", "RngBrutto"},
    // Loading and saving a document reads its own groups and positions
    // rather than all stored ones.
    {"PosGruppen", "AngID"},
    {"Positionen", "GrpID"},
    // A customer, a document or an order's groups found by number.
    {"Kunden", "KnNummer", true},
    {"Ansprechpartner", "KnNummer", true},
    {"Angebote", "AngNummer", true},
    {"Aktauftraege", "AufNummer", true},
    {"Rechnungen", "RngNummer", true},
    {"PosGruppen", "AufNummer", true},
};

QString Name(const Index& index) {
    return QStringLiteral("merix_liste_%1_%2%3")
        .arg(QLatin1String(index.Tabelle), QLatin1String(index.Spalte),
             index.OhneFall ? QLatin1String("_nocase") : QLatin1String());
}

// The names of the program's indexes the file has, in lower case.
QSet<QString> Vorhandene(SQLiteDatabase& db) {
    QSet<QString> namen;
    auto rs =
        db.SQLSelect(QStringLiteral("Select lower(name) from sqlite_master where type='index' and "
                                    "name like 'merix\\_liste\\_%' "
                                    "escape '\\'"));
    if (!rs) return namen;
    for (; !rs->AtEnd(); rs->MoveNext()) namen.insert(rs->IdxField(1).StringValue());
    rs->Close();
    return namen;
}

}  // namespace

bool ListenindizesFehlen(SQLiteDatabase& db) {
    const QSet<QString> vorhanden = Vorhandene(db);
    for (const Index& index : kIndizes)
        if (!vorhanden.contains(Name(index).toLower())) return true;
    return false;
}

bool ListenindizesAnlegen(SQLiteDatabase& db, const std::function<void(int, int)>& schritt) {
    const QSet<QString> vorhanden = Vorhandene(db);
    const int alle = int(std::size(kIndizes));
    int fertig = 0;
    for (const Index& index : kIndizes) {
        const QString name = Name(index);
        const bool angelegt =
            vorhanden.contains(name.toLower()) ||
            db.SQLExecute(
                QStringLiteral("Create Index if not exists %1 on %2(%3%4)")
                    .arg(name, QLatin1String(index.Tabelle), QLatin1String(index.Spalte),
                         index.OhneFall ? QLatin1String(" collate nocase") : QLatin1String()));
        // A file whose upgrade stopped short may lack a column: that index
        // waits for a later opening, the others are made. A failure of the
        // disk or the file takes all of them back.
        if (!angelegt && (db.ErrorCode() & 0xff) != kSqlFehlerDerAnweisung) {
            qWarning().noquote() << "Listenindizes:" << name << db.ErrorMessage();
            db.Rollback();
            return false;
        }
        if (schritt) schritt(++fertig, alle);
    }
    if (db.Commit()) return true;
    qWarning().noquote() << "Listenindizes:" << db.ErrorMessage();
    db.Rollback();
    return false;
}

}  // namespace merix::Merixmodul
