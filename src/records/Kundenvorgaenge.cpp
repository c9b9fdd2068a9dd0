/*
 * Lists one customer's documents, one kind at a time, with SQL assembled from a fixed table of
 * table and column names, so that one path serves offers, orders, invoices and filed documents.
 * Vorgangsjahre and Vorgaenge both look the kind up, take their from and where part from Auswahl
 * and bind the customer number to it. The pattern from Datumsmuster narrows the rows of Vorgaenge,
 * which Vorgangsfazit then counts and, for invoices, sums. Offers need a second query, run first,
 * because their value comes from their positions. Nothing is kept between calls.
 */
#include "records/Kundenvorgaenge.h"

#include <QHash>
#include <QtDebug>
#include <iterator>

#include "database/Anwendungswerte.h"
#include "database/Wertehilfen.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "records/Auftragsbedingungen.h"
#include "records/Positionsbetraege.h"
#include "records/Steuersaetze.h"

namespace merix::Merixmodul {

namespace {

// The names go into the statements as SQL text, not as bound values, so they must stay constants
// of the program.
struct Vorgangstabelle {
    const char* Tabelle;
    const char* Nummer;
    const char* Titel;
    const char* Datum;
    const char* Wert;        // nullptr: no value
    const char* Schluessel;  // nullptr: known by number
    const char* Kunde;
    bool NurAktuelle;
};

// The position in this array is the Vorgangsart number, so the order must follow the enum. The
// orders stand in it twice, at 1 with NurAktuelle set and at 4 without.
constexpr Vorgangstabelle kTabellen[] = {
    {"Angebote", "AngNummer", "AngTitel", "AngAbgabe", nullptr, "AngID", "KnNummer", false},
    {"AktAuftraege", "AufNummer", "AufTitel", "AufAuftragsdatum", nullptr, nullptr, "KnNummer",
     true},
    {"Rechnungen", "RngNummer", "RngTitel", "RngDatum", "RngNetto", nullptr, "KnNummer", false},
    {"DokumentMetadaten", "dmdDateityp", "dmdTitel", "dmdAenderungsdatum", "dmdWert", "dmdID",
     "dmdKunde", false},
    {"AktAuftraege", "AufNummer", "AufTitel", "AufAuftragsdatum", nullptr, nullptr, "KnNummer",
     false},
};

// Gives nullptr for a number outside the array, such as -1 or 5; both public queries test for that
// before they use the entry.
const Vorgangstabelle* Tabelle(int art) {
    if (art < 0 || art >= int(std::size(kTabellen))) return nullptr;
    return &kTabellen[art];
}

// " from <table> where <customer> like ? escape '\'" and, for the current
// orders, the list windows' own condition, so that both agree.
QString Auswahl(const Vorgangstabelle& t) {
    // Starts with a blank so that it can follow a column list directly. The escape character
    // belongs to the text LikeLiteral makes of the customer number; each caller must bind that
    // text as the first value.
    QString sql = QStringLiteral(" from %1 where %2 like ? escape '\\'")
                      .arg(QLatin1String(t.Tabelle), QLatin1String(t.Kunde));
    if (t.NurAktuelle) sql += QStringLiteral(" and ") + kNurAktuelleAuftraege;
    return sql;
}

void Abfragefehler(const SQLiteDatabase& datenbank, const char* tabelle) {
    qWarning("Kundenvorgaenge: %s: %lld: %s", tabelle, qint64(datenbank.ErrorCode()),
             qUtf8Printable(datenbank.ErrorMessage()));
}

// The net value of each offer of the selection, keyed by AngID: the sum of
// its positions' discounted net totals, priced as the positions price them.
// The offer table keeps no amount of its own. False after a failed query.
bool Angebotswerte(SQLiteDatabase& datenbank, const QString& auswahl, const SqlWerte& werte,
                   QHash<qint64, double>& summen) {
    // The inner select repeats the list's own selection, date condition included, so the same
    // values fit its placeholders in the same order. Because it names AngID, the selection passed
    // in must be the one for offers.
    const auto zeilen = datenbank.SQLSelect(
        QStringLiteral("Select g.AngID, p.PosMenge, p.PosEinzelpreis, p.PosRabatt, "
                       "p.PosBerechnung from PosGruppen g join Positionen p on p.GrpID=g.GrpID "
                       "where g.AngID in (Select AngID") +
            auswahl + QStringLiteral(")"),
        werte);
    if (!zeilen) return false;
    // One row arrives per position, and the hash starts a new offer at 0, so the positions of an
    // offer add up. An offer without positions gets no entry through the join.
    for (; !zeilen->AtEnd(); zeilen->MoveNext()) {
        Preiseingaben eingaben;
        eingaben.Menge = zeilen->IdxField(2).DoubleValue();
        eingaben.Einzelpreis = zeilen->IdxField(3).DoubleValue();
        eingaben.Rabatt = zeilen->IdxField(4).DoubleValue();
        eingaben.Berechnen = zeilen->IdxField(5).BooleanValue();
        // The net total needs no VAT rate.
        summen[zeilen->IdxField(1).Int64Value()] +=
            PositionsbetraegeBerechnen(eingaben, Steuersaetze{}).GesamtpreisNettoRabattiert;
    }
    zeilen->Close();
    return true;
}

}  // namespace

QStringList Vorgangsjahre(SQLiteDatabase& datenbank, int art, const QString& kunde) {
    const Vorgangstabelle* t = Tabelle(art);
    if (!t || kunde.isEmpty()) return {};
    // Sorts by the first result column, the four-character year, which as text of equal length
    // also sorts by number.
    const auto zeilen = datenbank.SQLSelect(
        QStringLiteral("Select distinct substr(%1, 1, 4) as Jahr").arg(QLatin1String(t->Datum)) +
            Auswahl(*t) + QStringLiteral(" order by 1"),
        {LikeLiteral(kunde)});
    if (!zeilen) {
        Abfragefehler(datenbank, t->Tabelle);
        return {};
    }
    QStringList jahre;
    for (; !zeilen->AtEnd(); zeilen->MoveNext()) jahre << zeilen->IdxField(1).StringValue();
    zeilen->Close();
    return jahre;
}

QString Datumsmuster(const QString& jahr, int monat) {
    if (jahr.isEmpty()) return {};
    QString muster = jahr;
    // A month outside 1 to 12 leaves the whole year: "2022" with 0 gives "2022%". The two digits
    // matter, as "2022-1%" would match October to December too.
    if (monat >= 1 && monat <= 12)
        muster += QStringLiteral("-%1").arg(monat, 2, 10, QLatin1Char('0'));
    return muster + u'%';
}

std::vector<Vorgangszeile> Vorgaenge(SQLiteDatabase& datenbank, int art, const QString& kunde,
                                     const QString& muster) {
    const Vorgangstabelle* t = Tabelle(art);
    if (!t || kunde.isEmpty()) return {};
    QString sql =
        QStringLiteral("Select %1, %2, %3")
            .arg(QLatin1String(t->Nummer), QLatin1String(t->Titel), QLatin1String(t->Datum));
    if (t->Wert) sql += QStringLiteral(", ") + QLatin1String(t->Wert);
    if (t->Schluessel) sql += QStringLiteral(", ") + QLatin1String(t->Schluessel);
    QString auswahl = Auswahl(*t);
    SqlWerte werte{LikeLiteral(kunde)};
    // Condition and value are added together, since the placeholders are filled by position:
    // customer first, then date.
    if (!muster.isEmpty()) {
        auswahl += QStringLiteral(" and %1 like ?").arg(QLatin1String(t->Datum));
        werte << muster;
    }
    sql += auswahl;
    QHash<qint64, double> angebotswerte;
    const bool angebote = art == kVorgangAngebote;
    // A failure here ends the call with no rows, so that offers are not listed with a value of 0
    // they do not have.
    if (angebote && !Angebotswerte(datenbank, auswahl, werte, angebotswerte)) {
        Abfragefehler(datenbank, "Positionen");
        return {};
    }
    const auto zeilen = datenbank.SQLSelect(sql, werte);
    if (!zeilen) {
        Abfragefehler(datenbank, t->Tabelle);
        return {};
    }
    std::vector<Vorgangszeile> ergebnis;
    for (; !zeilen->AtEnd(); zeilen->MoveNext()) {
        Vorgangszeile zeile;
        zeile.Nummer = zeilen->IdxField(1).StringValue();
        zeile.Titel = zeilen->IdxField(2).StringValue();
        zeile.Datum = FeldDatum(zeilen->IdxField(3));
        // Value and key are read by name because their position varies: the key is the fourth
        // column for offers, but the fifth for filed documents, whose value comes before it.
        if (t->Wert) zeile.Wert = zeilen->Field(QLatin1String(t->Wert)).DoubleValue();
        if (t->Schluessel)
            zeile.Schluessel = zeilen->Field(QLatin1String(t->Schluessel)).IntegerValue();
        // Needs the key read just before; an offer missing from the hash has no positions and gets
        // 0.
        if (angebote) zeile.Wert = angebotswerte.value(zeile.Schluessel, 0);
        ergebnis.push_back(std::move(zeile));
    }
    zeilen->Close();
    return ergebnis;
}

QString Vorgangsfazit(int art, const std::vector<Vorgangszeile>& zeilen) {
    QString text = QString::number(zeilen.size()) + QStringLiteral(" Einträge");
    if (art != kVorgangRechnungen) return text;
    double summe = 0;
    // A row without a value counts as 0 in the sum but still as an entry in the number before it.
    for (const Vorgangszeile& zeile : zeilen) summe += zeile.Wert.value_or(0);
    return text + QStringLiteral(", Gesamtwert ") + Format(summe, Waehrungsformat());
}

}  // namespace merix::Merixmodul
