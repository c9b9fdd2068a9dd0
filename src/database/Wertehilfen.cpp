#include "database/Wertehilfen.h"

#include <QRegularExpression>
#include <cmath>

namespace merix::Merixmodul {

namespace {
// No date, in the database and in the XML forms.
const QString kKeinDatum = QStringLiteral("0000-00-00 00:00:00");
}  // namespace

double AufCentRunden(double amount) {
    return std::round(amount * 100.0) / 100.0;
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
    const bool gelesen = text.size() > 10 ? datum.SetSQLDateTime(text) : datum.SetSQLDate(text);
    if (!gelesen) return std::nullopt;
    return datum;
}

void SQLDatumZeit(XmlNode element, const QString& name, const DateOrNone& value) {
    element.SetAttribute(name, value ? value->SQLDateTime() : kKeinDatum);
}

bool DatumGleich(const Date& first, const DateOrNone& second) {
    return second && second->TotalSeconds() == first.TotalSeconds();
}

QString DatumUhrzeitText(const Date& value) {
    const auto zweistellig = [](int zahl) {
        return QStringLiteral("%1").arg(zahl, 2, 10, QLatin1Char('0'));
    };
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
    QString ergebnis = text.toLower();
    ergebnis.replace(u'ä', QStringLiteral("ae"));
    ergebnis.replace(u'ö', QStringLiteral("oe"));
    ergebnis.replace(u'ü', QStringLiteral("ue"));
    ergebnis.replace(u'ß', QStringLiteral("ss"));
    return ergebnis;
}

QString FarbeAlsText(const QColor& colour) {
    return QStringLiteral("&h") +
           QStringLiteral("%1").arg(colour.rgb() & 0xFFFFFFu, 8, 16, QLatin1Char('0')).toUpper();
}

QColor FarbeAusText(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^&[hH]([0-9A-Fa-f]{1,8})$"));
    const auto treffer = muster.match(text.trimmed());
    if (!treffer.hasMatch()) return QColor(Qt::black);
    const uint wert = treffer.captured(1).toUInt(nullptr, 16);
    return QColor::fromRgb(QRgb(0xFF000000u | (wert & 0xFFFFFFu)));
}

}  // namespace merix::Merixmodul
