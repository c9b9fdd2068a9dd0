/*
 * Changes the master data through units of work: a lambda does the database work and its result
 * decides between commit and rollback. Single statements go through Einzelschreibvorgang.
 * Functions that must first find a free name or the next key do so in the same lambda as the
 * write, so that search and write belong together. AuswahllisteLaden and FreierFormatname only
 * read and open no unit themselves.
 */
#include "database/Stammdatenpflege.h"

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"

namespace merix::Merixmodul {

namespace {

// Shared by loading and saving, so that a save deletes exactly the rows a load would have
// returned. It takes one bound value, which must have gone through LikeLiteral.
const QString kListenbedingung = QStringLiteral(" where AnKlasse like ? escape '\\'");

// One statement as a unit of work; true when it was committed.
bool Einzelschreibvorgang(const QString& sql, const SqlWerte& werte) {
    // An update whose key matches no row is no error in SQL, so success means that the statement
    // was committed, not that a row changed.
    return Arbeitseinheit([&] { return Datenbank()->SQLExecute(sql, werte); });
}

}  // namespace

// A missing database and a failed query also give an empty list, so an empty result alone does not
// prove that nothing is stored.
QStringList AuswahllisteLaden(const QString& liste) {
    QStringList eintraege;
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return eintraege;
    auto rs = datenbank->SQLSelect(QStringLiteral("Select AnBezeichnung from Aufzaehlungen") +
                                       kListenbedingung + QStringLiteral(" order by AnFolge"),
                                   {LikeLiteral(liste)});
    if (!rs) return eintraege;
    for (; !rs->AtEnd(); rs->MoveNext()) eintraege << rs->IdxField(1).StringValue();
    rs->Close();
    return eintraege;
}

bool AuswahllisteSichern(const QString& liste, const QStringList& eintraege) {
    // Delete and inserts form one unit: if an insert fails, the rollback brings the old entries
    // back. An empty list of entries only deletes.
    return Arbeitseinheit([&] {
        SQLiteDatabase& datenbank = *Datenbank();
        if (!datenbank.SQLExecute(QStringLiteral("Delete from Aufzaehlungen") + kListenbedingung,
                                  {LikeLiteral(liste)}))
            return false;
        for (qsizetype i = 0; i < eintraege.size(); ++i) {
            DatabaseRecord zeile;
            zeile.Column(QStringLiteral("AnKlasse"), liste);
            zeile.Column(QStringLiteral("AnBezeichnung"), eintraege.at(i));
            zeile.BooleanColumn(QStringLiteral("AnDefault"), false);
            // AuswahllisteLaden sorts by this number, so it carries the order of the list: the
            // entry at index 0 gets 1, the next one 2.
            zeile.IntegerColumn(QStringLiteral("AnFolge"), i + 1);
            if (!datenbank.InsertRecord(QStringLiteral("Aufzaehlungen"), zeile)) return false;
        }
        return true;
    });
}

std::optional<QString> FreierFormatname(const QString& name, qint64 ausser) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return std::nullopt;
    QString kandidat = name;
    for (qint64 n = 1;; ++n) {
        const QVariant anzahl = datenbank->SelectValue(
            QStringLiteral(
                "Select count(*) from Formate where ForName like ? escape '\\' and ForID <> ?"),
            {LikeLiteral(kandidat), ausser});
        // A count that failed is no free name.
        if (datenbank->Error()) return std::nullopt;
        if (anzahl.toLongLong() <= 0) return kandidat;
        // The number is added to the typed name, not to the last candidate, so numbers do not pile
        // up. With "A4" and "A4 1" taken, the third round tests "A4 2" and returns it.
        kandidat = name + u' ' + QString::number(n);
    }
}

bool FormatUmbenennen(qint64 id, const QString& name) {
    return Arbeitseinheit([&] {
        // The format's own key is left out of the search; otherwise saving "A4" under its present
        // name would turn it into "A4 1". After a failed search the update is not run.
        const std::optional<QString> frei = FreierFormatname(name, id);
        return frei &&
               Datenbank()->SQLExecute(
                   QStringLiteral("Update Formate set ForName = ? where ForID = ?"), {*frei, id});
    });
}

qint64 FormatAnlegen(const QString& name) {
    qint64 id = 0;
    const bool angelegt = Arbeitseinheit([&] {
        // Key 0 excludes no stored format, since the new one has no key yet.
        const std::optional<QString> frei = FreierFormatname(name, 0);
        if (!frei) return false;
        SQLiteDatabase& datenbank = *Datenbank();
        id = MaxWertAusTabelle(datenbank, QStringLiteral("Formate"), QStringLiteral("ForID"));
        // A failed search for the highest key would give key 1.
        if (datenbank.Error()) return false;
        DatabaseRecord zeile;
        zeile.Column(QStringLiteral("ForName"), *frei);
        zeile.IntegerColumn(QStringLiteral("ForID"), id);
        zeile.DoubleColumn(QStringLiteral("ForBreite"), 0);
        zeile.DoubleColumn(QStringLiteral("ForHoehe"), 0);
        return datenbank.InsertRecord(QStringLiteral("Formate"), zeile);
    });
    // The lambda may have set id before the insert failed, so only the outcome of the unit decides
    // whether it is returned.
    return angelegt ? id : 0;
}

qint64 ArtikelAnlegen() {
    qint64 id = 0;
    const bool angelegt = Arbeitseinheit([&] {
        SQLiteDatabase& datenbank = *Datenbank();
        id = MaxWertAusTabelle(datenbank, QStringLiteral("Artikel"), QStringLiteral("ArtID"));
        // A failed search for the highest key would give key 1.
        if (datenbank.Error()) return false;
        DatabaseRecord zeile;
        zeile.IntegerColumn(QStringLiteral("ArtID"), id);
        // No free name is searched for here, so several articles may be called "NEU"; the key
        // tells them apart.
        zeile.Column(QStringLiteral("ArtBezeichnung"), QStringLiteral("NEU"));
        return datenbank.InsertRecord(QStringLiteral("Artikel"), zeile);
    });
    if (!angelegt) return 0;
    // This comes after the commit, so an article that was rolled back does not trigger a refresh.
    ListeAktualisieren(Dokumentliste::Artikel);
    return id;
}

bool FormatBreiteSetzen(qint64 id, double breite) {
    return Einzelschreibvorgang(QStringLiteral("Update Formate set ForBreite = ? where ForID = ?"),
                                {breite, id});
}

bool FormatHoeheSetzen(qint64 id, double hoehe) {
    return Einzelschreibvorgang(QStringLiteral("Update Formate set ForHoehe = ? where ForID = ?"),
                                {hoehe, id});
}

bool PapierfeldSetzen(qint64 id, Papierfeld feld, const QVariant& wert) {
    // The column names come from this table only, never from the caller.
    static const char* const kSpalten[] = {"PapName",  "PapGruppe", "PapGrammatur",
                                           "PapMenge", "PapBreite", "PapHoehe",
                                           "PapPreis", "PapRolle",  "PapVollpack"};
    // The enum value is the index into kSpalten, so both must keep the same order: Breite is 4 and
    // picks PapBreite. A new Papierfeld needs its column at the same place.
    return Einzelschreibvorgang(QStringLiteral("Update Papiere set %1 = ? where PapID = ?")
                                    .arg(QLatin1String(kSpalten[int(feld)])),
                                {wert, id});
}

bool PapiermasseSetzen(qint64 id, double breite, double hoehe) {
    // One statement changes both sizes or neither; two calls of PapierfeldSetzen would be two
    // units, and the first could stay without the second.
    return Einzelschreibvorgang(
        QStringLiteral("Update Papiere set PapBreite = ?, PapHoehe = ? where PapID = ?"),
        {breite, hoehe, id});
}

bool TextbausteinInhaltSetzen(qint64 tbid, const QString& inhalt) {
    return Einzelschreibvorgang(QStringLiteral("Update Textbausteine set TBInhalt=? where TBID=?"),
                                {inhalt, tbid});
}

bool TextbausteinKennungSetzen(qint64 tbid, const QString& kennung) {
    return Einzelschreibvorgang(QStringLiteral("Update Textbausteine set TBKennung=? where TBID=?"),
                                {kennung, tbid});
}

bool LieferanschriftInhaltSetzen(qint64 laid, const QString& inhalt) {
    return Einzelschreibvorgang(
        QStringLiteral("Update Lieferanschrift set LAInhalt=? where LAID=?"), {inhalt, laid});
}

}  // namespace merix::Merixmodul
