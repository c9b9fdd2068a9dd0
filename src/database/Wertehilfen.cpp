/*
 * Converts texts, doubles and dates between their stored forms and values to compute with. Money
 * goes through decimals: a line total is the rounded exact product, and the unit price display
 * searches for the decimals that reproduce a given total. The readers of whole numbers and keys
 * bring NaN and out-of-range figures to a defined result before casting. An empty or zero date
 * text is read as no date, and the setters write no date back as the zero text.
 */
#include "database/Wertehilfen.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Dezimalwert.h"
#include "platform/Zahlentext.h"

namespace merix::Merixmodul {

double AufCentRunden(double amount) {
    return DezimalRunden(amount, 2);
}

double AufCentAufrunden(double amount) {
    return DezimalAufrunden(amount, 2);
}

double Zeilenbetrag(double menge, double einzelpreis) {
    const auto m = Dezimalwert::AusZahl(menge);
    const auto p = Dezimalwert::AusZahl(einzelpreis);
    // Without a decimal form for both factors the plain double product is returned, not rounded to
    // the cent.
    if (!m || !p) return menge * einzelpreis;
    return (*m * *p).Gerundet(2).Zahl();
}

int Stueckpreisstellen(double preis, double menge, double gesamt, int mindestens) {
    const auto p = Dezimalwert::AusZahl(preis);
    const auto m = Dezimalwert::AusZahl(menge);
    const auto cent = Dezimalwert::AusZahl(gesamt);
    if (!p || !m || !cent) return mindestens;
    const Dezimalwert soll = cent->Gerundet(2);
    // Rounding to more decimals than the price has changes nothing, so its own count ends the
    // search; a shorter price is tried once, at `mindestens`.
    const int hoechstens = std::max(p->Nachkommastellen(), mindestens);
    // 5000 × 0.039332 with a total of 196.66, from 4 decimals on: 4 give 196.50, 5 give 196.65, 6
    // give 196.66, so 6 is returned.
    for (int stellen = mindestens; stellen <= hoechstens; ++stellen)
        if ((*m * p->Gerundet(stellen)).Gerundet(2) == soll) return stellen;
    return mindestens;
}

QString Stueckpreisformat(const QString& format, double preis, double menge, double gesamt) {
    return NachkommastellenErgaenzen(
        format, Stueckpreisstellen(preis, menge, gesamt, Nachkommastellen(format)));
}

QString BoolText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

quint64 SchluesselAusText(const QString& text) {
    bool ok = false;
    // Parsed as an integer first because a double is exact only up to 2^53: 9007199254740993 would
    // come back as 9007199254740992.
    const quint64 schluessel = text.trimmed().toULongLong(&ok);
    if (ok) return schluessel;
    const double wert = Val(text);
    // The negated comparison also holds for NaN, which `wert < 1` would let through to the cast.
    if (!(wert >= 1)) return 0;
    // As a double the largest quint64 becomes 2^64, so this stops each value the cast below could
    // not hold.
    if (wert >= double(std::numeric_limits<quint64>::max()))
        return std::numeric_limits<quint64>::max();
    return quint64(wert);
}

double ZahlAusText(const QString& text) {
    const double wert = Val(text);
    return std::isfinite(wert) ? wert : 0;
}

qint64 GanzzahlAusText(const QString& text) {
    const double wert = Val(text);
    // NaN fails both range comparisons below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(wert)) return 0;
    // 2^63 is the first double beyond the range; its negative is still in it.
    if (wert >= 9223372036854775808.0) return std::numeric_limits<qint64>::max();
    if (wert <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return qint64(wert);
}

int BoolAlsZahl(bool flag) {
    return flag ? 1 : 0;
}

QString JaNein(bool flag) {
    return flag ? QStringLiteral("ja") : QStringLiteral("nein");
}

DateOrNone DatumKopie(const DateOrNone& value) {
    return value;
}

DateOrNone FeldDatum(const DatabaseField& field) {
    const QString text = field.StringValue();
    if (text.isEmpty() || text.startsWith(QStringLiteral("0000"))) return std::nullopt;
    return field.DateValue();
}

void FeldDatumSetzen(DatabaseField field, const DateOrNone& value) {
    if (value)
        field.SetDateValue(value);
    else
        field.SetStringValue(kKeinDatum);
}

DateOrNone DatumAusSQLText(const QString& text) {
    if (text.isEmpty() || text.startsWith(u'0')) return std::nullopt;
    Date datum(1904, 1, 1);
    // "2024-03-05" has exactly 10 characters and is read as a date; "2024-03-05 09:07:00" is
    // longer and is read with its time.
    const bool gelesen = text.size() > 10 ? datum.SetSQLDateTime(text) : datum.SetSQLDate(text);
    if (!gelesen) return std::nullopt;
    return datum;
}

void SQLDatumZeit(XmlNode element, const QString& name, const DateOrNone& value) {
    element.SetAttribute(name, SQLDatumZeitText(value));
}

bool DatumGleich(const Date& first, const DateOrNone& second) {
    return second && second->TotalSeconds() == first.TotalSeconds();
}

QString DatumUhrzeitText(const Date& value) {
    const auto zweistellig = [](int zahl) {
        return QStringLiteral("%1").arg(zahl, 2, 10, QLatin1Char('0'));
    };
    // The remainder keeps the sign of the year, so 100 is added before the second one: 2024 gives
    // 24, and -5 gives 95 instead of "-5".
    return zweistellig(value.Day()) + u'.' + zweistellig(value.Month()) + u'.' +
           zweistellig((value.Year() % 100 + 100) % 100) + u' ' + zweistellig(value.Hour()) + u':' +
           zweistellig(value.Minute());
}

QString DatumUndZeitText(const DateOrNone& value) {
    if (!value) return {};
    return value->ShortDate() + u' ' + value->ShortTime();
}

bool TextGleich(const QString& a, const QString& b) {
    return a == b;
}

QString TabsErsetzen(const QString& text) {
    QString ergebnis = text;
    return ergebnis.replace(u'\t', u'|');
}

QString UmlauteErsetzen(const QString& text) {
    // Lower case comes first, so the replacements need only the small umlauts: "Ä" becomes "ä" and
    // then "ae".
    QString ergebnis = text.toLower();
    ergebnis.replace(u'ä', QStringLiteral("ae"));
    ergebnis.replace(u'ö', QStringLiteral("oe"));
    ergebnis.replace(u'ü', QStringLiteral("ue"));
    ergebnis.replace(u'ß', QStringLiteral("ss"));
    return ergebnis;
}

}  // namespace merix::Merixmodul
