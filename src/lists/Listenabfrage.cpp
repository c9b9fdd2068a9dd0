/*
 * Prepares the parts of a list's SQL once and joins them into the different reads of one load.
 * Zusammensetzen fills the parts and the const methods only combine them, so the key read, the
 * search and the column read agree on which rows belong to the load. Wherever a statement carries
 * the condition, the filter's values bind first and the method's own parameters after them.
 */
#include "lists/Listenabfrage.h"

#include <QRegularExpression>

#include "database/Sortiertext.h"

namespace merix {

namespace {

bool TypIst(const QString& typ, const char* name) {
    return typ.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

Listenabfrage Listenabfrage::Zusammensetzen(const Listenkonfiguration& konfiguration,
                                            const Listenfilter& filter,
                                            Listensortierung sortierung) {
    Listenabfrage abfrage;
    const auto& spalten = konfiguration.AktivFelderdict;
    // Without columns mSpaltenliste stays empty, which is what Leer() reports.
    if (konfiguration.Typenliste.isEmpty() || spalten.IsEmpty()) return abfrage;

    // Both parts in brackets: an "or" in the filter cannot widen the fixed
    // condition.
    const QString& fix = konfiguration.FixFilter;
    if (!filter.Bedingung.isEmpty() && !fix.isEmpty())
        abfrage.mBedingung = u'(' + filter.Bedingung + QStringLiteral(") and (") + fix + u')';
    else
        abfrage.mBedingung = filter.Bedingung.isEmpty() ? fix : filter.Bedingung;
    // Values go along only with their condition, since without it no placeholder takes them. The
    // fixed condition brings no values, so it must not contain a placeholder.
    if (!filter.Bedingung.isEmpty()) abfrage.mWerte = filter.Werte;

    abfrage.mHaupttabelle = konfiguration.Haupttabelle;
    abfrage.mHauptIndexfeld = konfiguration.HauptIndexfeld;
    QStringList ausdruecke;
    for (qsizetype i = 0; i < spalten.Count(); ++i) {
        ausdruecke.append(spalten.Value(i));
        if (spalten.Key(i).compare(konfiguration.HauptIndexfeld, Qt::CaseInsensitive) == 0)
            abfrage.mSchluesselposition = int(i);
    }
    abfrage.mSpaltenliste = ausdruecke.join(u',');
    abfrage.mAusdruecke = ausdruecke;
    // The key is read even when it is not displayed, as an extra last column: with three displayed
    // columns its position is 3.
    if (abfrage.mSchluesselposition < 0) {
        abfrage.mSchluesselausdruck =
            konfiguration.Haupttabelle + u'.' + konfiguration.HauptIndexfeld;
        abfrage.mSpaltenliste += u',' + abfrage.mSchluesselausdruck;
        abfrage.mSchluesselposition = int(spalten.Count());
    } else {
        abfrage.mSchluesselausdruck = ausdruecke[abfrage.mSchluesselposition];
    }
    abfrage.mZeilenausdruck = konfiguration.Haupttabelle + QStringLiteral(".rowid");
    abfrage.mFrom = konfiguration.FromClause;

    // Must come before the lookups by sort column below. The early return above guarantees that
    // there is a column 0 to fall back on.
    if (sortierung.Spalte < 0 || sortierung.Spalte >= spalten.Count()) sortierung = {0, 1};
    abfrage.mSortierung = sortierung;

    if (konfiguration.Haupttabelle.compare(QLatin1String("Kunden"), Qt::CaseInsensitive) == 0)
        abfrage.mGruppierung = QStringLiteral(" group by Kunden.KnNummer");

    // Texts sort in SQL by their sort key, since rows that are not loaded
    // cannot be sorted by the list box; "none" leaves the database's order.
    const QString typ = konfiguration.Typenliste.value(sortierung.Spalte);
    const QString& ausdruck = ausdruecke[sortierung.Spalte];
    const bool text = TypIst(typ, "String") || TypIst(typ, "Enum");
    if (text && sortierung.Richtung != 0) {
        abfrage.mOrdnung = QStringLiteral(" order by ") + Merixmodul::kSortiertextFunktion + u'(' +
                           ausdruck + u')';
        abfrage.mSortierausdruck = ausdruck;
    } else if (!text) {
        // A column of another type is ordered even with direction 0, and then ascending, because
        // only a negative direction adds "desc".
        abfrage.mOrdnung = QStringLiteral(" order by ") + ausdruck;
    }
    if (!abfrage.mOrdnung.isEmpty() && sortierung.Richtung < 0)
        abfrage.mOrdnung += QStringLiteral(" desc");
    return abfrage;
}

// mFrom follows the column list directly, so FromClause must bring its own leading blank and the
// word "from".
QString Listenabfrage::Rest(bool mitOrdnung) const {
    QString rest = mFrom;
    if (!mBedingung.isEmpty()) rest += QStringLiteral(" where ") + mBedingung;
    return rest + mGruppierung + (mitOrdnung ? mOrdnung : QString());
}

QString Listenabfrage::Anweisung() const {
    if (Leer()) return {};
    return QStringLiteral("Select ") + mSpaltenliste + Rest(true);
}

QString Listenabfrage::Schluesselanweisung() const {
    if (Leer()) return {};
    // The order part stays out here although mOrdnung is set: the caller sorts by the third column
    // itself.
    if (SortiertImSpeicher())
        return QStringLiteral("Select ") + mZeilenausdruck + u',' + mSchluesselausdruck + u',' +
               mSortierausdruck + Rest(false);
    return QStringLiteral("Select ") + mZeilenausdruck + u',' + mSchluesselausdruck + Rest(true);
}

// The condition is left out because it already chose the row ids. Three rows give "?,?,?". The
// database may return them in another order, so the row id comes first for the caller to match
// them by.
QString Listenabfrage::Zellenanweisung(int anzahl) const {
    if (Leer() || anzahl < 1) return {};
    QString platzhalter = QStringLiteral("?");
    platzhalter += QStringLiteral(",?").repeated(anzahl - 1);
    return QStringLiteral("Select ") + mZeilenausdruck + u',' + mSpaltenliste + mFrom +
           QStringLiteral(" where ") + mZeilenausdruck + QStringLiteral(" in (") + platzhalter +
           u')' + mGruppierung;
}

// A pattern must put a backslash before "%", "_" and the backslash itself to have them taken
// literally.
QString Listenabfrage::Suchanweisung(int spalte) const {
    if (Leer() || spalte < 0 || spalte >= mAusdruecke.size()) return {};
    return Werteanweisung(spalte, mAusdruecke[spalte] + QStringLiteral(" like ? escape '\\'"));
}

// Slices continue from a row id, not from an offset: after a slice that ends at row id 40 the next
// one binds 40. The order by row id keeps rows from being skipped between slices.
QString Listenabfrage::Spaltenanweisung(int spalte) const {
    if (Leer() || spalte < 0 || spalte >= mAusdruecke.size()) return {};
    const QString abschnitt = mZeilenausdruck + QStringLiteral(">?");
    const QString ordnung =
        QStringLiteral(" order by ") + mZeilenausdruck + QStringLiteral(" limit ?");
    // A left join takes no row away, so a plain column of the main table
    // needs none of them when nothing else narrows the rows: every row of
    // the table is read once, without a lookup in the joined tables.
    static const QRegularExpression kFeld(QStringLiteral("^[A-Za-z0-9_]+$"));
    // The shortcut relies on FromClause using left joins only, as an inner join could drop rows
    // that the short statement returns. With a main table T, "T.Name" qualifies and
    // "upper(T.Name)" does not.
    const QString& ausdruck = mAusdruecke[spalte];
    const QString tabelle = mHaupttabelle + u'.';
    if (mBedingung.isEmpty() && mGruppierung.isEmpty() &&
        ausdruck.startsWith(tabelle, Qt::CaseInsensitive) &&
        kFeld.match(QStringView(ausdruck).mid(tabelle.size())).hasMatch())
        return QStringLiteral("Select ") + mZeilenausdruck + u',' + ausdruck +
               QStringLiteral(" from ") + mHaupttabelle + QStringLiteral(" where ") + abschnitt +
               ordnung;
    return Werteanweisung(spalte, abschnitt) + ordnung;
}

// The condition stands before the addition so that its placeholders bind first; its brackets keep
// an "or" inside it from weakening the "and".
QString Listenabfrage::Werteanweisung(int spalte, const QString& zusatz) const {
    QString anweisung = QStringLiteral("Select ") + mZeilenausdruck + u',' + mAusdruecke[spalte] +
                        mFrom + QStringLiteral(" where ");
    if (!mBedingung.isEmpty()) anweisung += u'(' + mBedingung + QStringLiteral(") and ");
    return anweisung + zusatz + mGruppierung;
}

// Does not check Leer(), so callers test it first, as Listenzeilenquelle::Insgesamt does. The
// count passes over rows whose key is NULL.
QString Listenabfrage::Zaehlanweisung() const {
    return QStringLiteral("Select count(") + mHauptIndexfeld + QStringLiteral(") from ") +
           mHaupttabelle;
}

QString Listenabfrage::Zeilenzahltext(qint64 gelistet, qint64 insgesamt) {
    if (insgesamt > 0)
        return QString::number(gelistet) + QStringLiteral(" von insgesamt ") +
               QString::number(insgesamt);
    return QString::number(gelistet);
}

}  // namespace merix
