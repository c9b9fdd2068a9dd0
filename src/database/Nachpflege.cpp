#include "database/Nachpflege.h"

#include <QElapsedTimer>
#include <vector>

#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"

namespace merix::Merixmodul {

namespace {

// Rows read per piece at most. Rows of orders and offers are wide: read
// from a cold cache, 2000 of them held the windows up for 50 ms and more, so
// a piece also ends once it has worked this long, after at least one row; the
// next piece goes on after the last row read.
constexpr int kZeilenProStueck = 2000;
constexpr qint64 kStueckdauerMs = 4;

// Tells a piece, before each row, whether its time is up.
class Stueckuhr {
  public:
    Stueckuhr() { mUhr.start(); }
    bool Um(int gelesen) {
        mUm = mUm || (gelesen > 0 && mUhr.hasExpired(kStueckdauerMs));
        return mUm;
    }
    // The step is done when the piece read all rows it found.
    bool Fertig(int gelesen) const { return !mUm && gelesen < kZeilenProStueck; }

  private:
    QElapsedTimer mUhr;
    bool mUm = false;
};

}  // namespace

void Nachpflege::Stueck(SQLiteDatabase& db) {
    bool fertig = true;
    switch (mSchritt) {
        case 0:
            fertig = AuftragsangeboteLesen(db);
            break;
        case 1:
            fertig = AngeboteMarkieren(db);
            break;
        case 2:
            fertig = VerwaistePositionsgruppenLoeschen(db);
            break;
        default:
            return;
    }
    // Every step reads its table from the first key: the last key read by
    // the step before belongs to another table.
    if (fertig) {
        ++mSchritt;
        mLetzteZeile = kVorErsterZeile;
    }
}

bool Nachpflege::AuftragsangeboteLesen(SQLiteDatabase& db) {
    Stueckuhr uhr;
    auto auftraege =
        db.SQLSelect(QStringLiteral("Select rowid,AufAngebot from Aktauftraege where rowid>? and "
                                    "AufAngebot<>'' order by rowid limit ?"),
                     {mLetzteZeile, kZeilenProStueck});
    if (!auftraege) return true;
    int gelesen = 0;
    for (; !auftraege->AtEnd() && !uhr.Um(gelesen); auftraege->MoveNext(), ++gelesen) {
        mLetzteZeile = auftraege->IdxField(1).IntegerValue();
        mAuftragsangebote.insert(LikeSchluessel(auftraege->IdxField(2).StringValue()));
    }
    auftraege->Close();
    return uhr.Fertig(gelesen);
}

bool Nachpflege::AngeboteMarkieren(SQLiteDatabase& db) {
    // Without an order made from an offer the offers need not be read.
    if (mAuftragsangebote.isEmpty()) return true;
    Stueckuhr uhr;
    // The numbers are compared here rather than in the statement, so that a
    // "%" or "_" in a number never acts as a pattern; offers marked already
    // are not written again.
    auto angebote = db.SQLSelect(
        QStringLiteral("Select AngID,AngNummer,AngAuftrag from Angebote where AngID>? order by "
                       "AngID limit ?"),
        {mLetzteZeile, kZeilenProStueck});
    if (!angebote) return true;
    std::vector<qint64> markieren;
    int gelesen = 0;
    for (; !angebote->AtEnd() && !uhr.Um(gelesen); angebote->MoveNext(), ++gelesen) {
        mLetzteZeile = angebote->IdxField(1).IntegerValue();
        // Read as the offer reads it: the transfer stores 1 for true, and
        // rewriting every such offer would be a write of thousands of rows
        // that changes nothing.
        if (angebote->IdxField(3).BooleanValue()) continue;
        if (mAuftragsangebote.contains(LikeSchluessel(angebote->IdxField(2).StringValue())))
            markieren.push_back(mLetzteZeile);
    }
    angebote->Close();
    const bool fertig = uhr.Fertig(gelesen);
    if (markieren.empty()) return fertig;
    // One unit of work per piece: a failed mark is taken back with the piece
    // and made again by a later run, never committed by someone else.
    Transaktionsrahmen rahmen(db);
    for (const qint64 id : markieren) {
        if (!db.SQLExecute(QStringLiteral("Update Angebote set AngAuftrag='true' where AngID=?"),
                           {id})) {
            Fehlgeschlagen(db);
            return fertig;
        }
    }
    if (!rahmen.Commit()) Fehlgeschlagen(db);
    return fertig;
}

bool Nachpflege::VerwaistePositionsgruppenLoeschen(SQLiteDatabase& db) {
    // The groups are read by key a piece at a time like the orders and
    // offers: the test of every group in one statement held the windows up
    // on a large file even when it found nothing. A group with the offer key 0
    // and an empty order number belongs to no document; a NULL in either
    // column keeps it.
    Stueckuhr uhr;
    auto gruppen = db.SQLSelect(
        QStringLiteral("Select GrpID,AngID=0 and AufNummer like '' from PosGruppen where GrpID>? "
                       "order by GrpID limit ?"),
        {mLetzteZeile, kZeilenProStueck});
    if (!gruppen) return true;
    std::vector<qint64> verwaist;
    int gelesen = 0;
    for (; !gruppen->AtEnd() && !uhr.Um(gelesen); gruppen->MoveNext(), ++gelesen) {
        mLetzteZeile = gruppen->IdxField(1).IntegerValue();
        if (gruppen->IdxField(2).IntegerValue() == 1) verwaist.push_back(mLetzteZeile);
    }
    gruppen->Close();
    const bool fertig = uhr.Fertig(gelesen);
    if (verwaist.empty()) return fertig;
    // The positions go before their groups, in the same unit of work: a group
    // deleted without its positions would leave them where nothing finds them.
    // The rollback takes back only this piece's work, since the run begins a
    // piece only while nothing else is pending.
    Transaktionsrahmen rahmen(db);
    for (const qint64 gruppe : verwaist) {
        if (!db.SQLExecute(QStringLiteral("Delete from Positionen where GrpID=?"), {gruppe}) ||
            !db.SQLExecute(QStringLiteral("Delete from PosGruppen where GrpID=?"), {gruppe})) {
            Fehlgeschlagen(db);
            return fertig;
        }
    }
    if (!rahmen.Commit()) Fehlgeschlagen(db);
    return fertig;
}

void Nachpflege::Fehlgeschlagen(const SQLiteDatabase& db) {
    mFehler = db.Fehlermeldung();
    // A failure without an error of its own still ends the run.
    if (mFehler.isEmpty())
        mFehler = QStringLiteral("Die Datenbank konnte den Vorgang nicht ausführen.");
}

}  // namespace merix::Merixmodul
