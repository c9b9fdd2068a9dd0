/*
 * Builds the texts of a customer choice and reads the number back out of a chosen one; a separate
 * query tests whether a number belongs to exactly one customer. Writing and reading share
 * kTrenner, so both follow a change to it.
 */
#include "database/Kundenauswahl.h"

#include "platform/Datenbank.h"

namespace merix::Merixmodul {

namespace {

const QString kTrenner = QStringLiteral(" --> ");

}  // namespace

QString EindeutigeKundennummer(const QString& nummer) {
    if (nummer.isEmpty()) return {};
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return {};
    const QVariant anzahl = datenbank->SelectValue(
        QStringLiteral("Select count(*) from Kunden where KnNummer = ? collate nocase"), {nummer});
    // Stored numbers "a1" and "A1" count as 2 for either spelling, so the result is empty.
    return anzahl.isValid() && anzahl.toLongLong() == 1 ? nummer : QString();
}

QStringList Kundenzeilen() {
    QStringList zeilen;
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return zeilen;
    const auto kunden = datenbank->SQLSelect(
        QStringLiteral("Select KnAnzeige,KnNummer from Kunden order by KnAnzeige"));
    if (!kunden) return zeilen;
    for (; !kunden->AtEnd(); kunden->MoveNext())
        zeilen << kunden->IdxField(1).StringValue() + kTrenner + kunden->IdxField(2).StringValue();
    kunden->Close();
    return zeilen;
}

// For "Meier --> 1001" the separator starts at 5, the number at 10, and length -1 takes the rest:
// "1001".
QString KundennummerAusZeile(const QString& zeile) {
    const qsizetype anfang = zeile.indexOf(kTrenner);
    if (anfang < 0) return QString();
    const qsizetype von = anfang + kTrenner.size();
    const qsizetype ende = zeile.indexOf(kTrenner, von);
    return zeile.mid(von, ende < 0 ? -1 : ende - von);
}

}  // namespace merix::Merixmodul
