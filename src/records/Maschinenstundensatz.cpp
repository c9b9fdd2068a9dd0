/*
 * Works out what one machine hour costs from yearly costs and working time, and turns the cost
 * inputs into stored XML text and back. A single table of attribute names and member pointers
 * drives both the writer and the reader, so the two agree on names and on which inputs are whole
 * numbers. The calculation keeps no state and reports "no price" as 0, which the result text turns
 * into a message. The reader reports unusable text through an empty optional, not through an
 * exception for malformed XML.
 */
#include "records/Maschinenstundensatz.h"

#include <QByteArray>
#include <algorithm>

#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Xml.h"
#include "platform/Zahlentext.h"

namespace merix {

namespace {

const QString kWurzel = QStringLiteral("Maschinenbeschreibung");

// The attributes in the order the writer puts them.
struct Attribut {
    const char* name;
    // Each row sets one of the two pointers and leaves the other null. The writer and the reader
    // test only ganzzahl and otherwise follow zahl, so a row with both null would dereference a
    // null member pointer.
    qint64 Maschinenkosten::*ganzzahl;
    double Maschinenkosten::*zahl;
};

// A new input needs a row here, or it is neither written nor read back.
constexpr Attribut kAttribute[] = {
    {"Abschreibungsjahre", &Maschinenkosten::Abschreibungsjahre, nullptr},
    {"Kaufpreis", nullptr, &Maschinenkosten::Kaufpreis},
    {"Monatsbelastung", &Maschinenkosten::Monatsbelastung, nullptr},
    {"Finanzprozent", &Maschinenkosten::Finanzprozent, nullptr},
    {"Zinssatz", &Maschinenkosten::Zinssatz, nullptr},
    {"Lohnkosten", nullptr, &Maschinenkosten::Lohnkosten},
    {"Wartungskosten", nullptr, &Maschinenkosten::Wartungskosten},
    {"SonstigeKosten", nullptr, &Maschinenkosten::SonstigeKosten},
    {"Wochenzahl", &Maschinenkosten::Wochenzahl, nullptr},
    {"Wochenstunden", nullptr, &Maschinenkosten::Wochenstunden},
    {"Auslastung", &Maschinenkosten::Auslastung, nullptr},
};

// Older stores put a byte-order mark or blanks before the declaration.
QString OhneVorspann(const QString& text) {
    // The mark U+FEFF does not count as a space in Qt, hence the separate test. Text made only of
    // such characters becomes empty.
    qsizetype i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == QChar(0xFEFF))) ++i;
    return text.mid(i);
}

bool IstXml(const QString& text) {
    return text.startsWith(QStringLiteral("<?xml"), Qt::CaseInsensitive);
}

}  // namespace

const QString StundensatzBetragsmuster = QStringLiteral("###,###,##0.00\\ \\€");

Maschinenkosten Maschinenkosten::Vorgabe() {
    Maschinenkosten kosten;
    kosten.Abschreibungsjahre = 1;
    kosten.Auslastung = 50;
    return kosten;
}

Maschinenstundensatz StundensatzBerechnen(const Maschinenkosten& k, Stundensatzart art) {
    Maschinenstundensatz s;
    // With a price of 10000, 5 years, 50 percent financed and 4 percent interest, both kinds give
    // a yearly price of 2000; the interest is 40 for Toner (10000 * 0.5 * 0.04 / 5) and 200
    // otherwise.
    const double finanziert = double(k.Finanzprozent) / 100.0;
    const double zins = double(k.Zinssatz) / 100.0;
    if (art == Stundensatzart::Toner) {
        // Zero or negative years count as one, which also rules out a division by zero.
        const double jahre = double(std::max<qint64>(k.Abschreibungsjahre, 1));
        s.Jahrespreis = k.Kaufpreis / jahre;
        s.Jahreszinsen = k.Kaufpreis * finanziert * zins / jahre;
    } else {
        // Otherwise the yearly price stays 0, while the interest below is still charged.
        if (k.Kaufpreis > 0 && k.Abschreibungsjahre > 0)
            s.Jahrespreis = k.Kaufpreis / double(k.Abschreibungsjahre);
        s.Jahreszinsen = finanziert * k.Kaufpreis * zins;
    }
    // In doubles: a stored charge near the end of the range must not overflow.
    s.JahresMonatskosten = double(k.Monatsbelastung) * 12.0;
    s.Jahressumme = s.Jahreszinsen + s.Jahrespreis + s.JahresMonatskosten + k.Lohnkosten +
                    k.Wartungskosten + k.SonstigeKosten;
    // 50 weeks of 40 hours at 50 percent give 1000 hours; a yearly sum of 32866 then costs 32.866
    // an hour, raised to 32.87.
    s.Jahresstunden = double(k.Wochenzahl) * k.Wochenstunden * (double(k.Auslastung) / 100.0);
    // Without positive hours the price keeps its 0 instead of becoming infinite or negative.
    if (s.Jahresstunden > 0)
        s.Stundenpreis = Merixmodul::AufCentAufrunden(s.Jahressumme / s.Jahresstunden);
    return s;
}

QString StundensatzErgebnistext(double stundenpreis) {
    // Comparing with exactly 0 works because a price that was not calculated is still the
    // untouched initial value.
    if (stundenpreis == 0) return QStringLiteral("Werte nicht ausreichend");
    return QStringLiteral("Maschinenkosten/Stunde = ") +
           Format(stundenpreis, StundensatzBetragsmuster);
}

QString MaschinenbeschreibungSchreiben(const Maschinenkosten& kosten) {
    XmlDocument dokument;
    XmlNode wurzel = dokument.AppendElement(kWurzel);
    for (const Attribut& a : kAttribute)
        wurzel.SetAttribute(QString::fromLatin1(a.name),
                            a.ganzzahl ? Str(kosten.*a.ganzzahl) : Str(kosten.*a.zahl));
    return dokument.ToString();
}

std::optional<Maschinenkosten> MaschinenbeschreibungLesen(const QString& text) {
    if (text.isEmpty()) return Maschinenkosten::Vorgabe();
    QString xml = OhneVorspann(text);
    if (!IstXml(xml)) {
        // Aborting on errors is what tells Base64 from other text: the lenient default would skip
        // foreign characters and decode something from almost anything.
        const auto bytes = QByteArray::fromBase64Encoding(xml.trimmed().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes) return std::nullopt;
        // The decoded text may have its own leading blanks or mark, so it is stripped again before
        // parsing.
        xml = OhneVorspann(QString::fromUtf8(*bytes));
    }
    if (xml.isEmpty()) return std::nullopt;
    // Starts from zeros, not from Vorgabe(): a description without Auslastung reads as 0, not as
    // 50.
    Maschinenkosten kosten;
    try {
        const XmlDocument dokument(xml);
        const XmlNode wurzel = dokument.DocumentElement();
        if (wurzel.IsNull()) return std::nullopt;
        const Dictionary<QString> werte = Merixmodul::XMLKnotenLesen(wurzel);
        for (const Attribut& a : kAttribute) {
            const QString name = QString::fromLatin1(a.name);
            if (!werte.HasKey(name)) continue;
            if (a.ganzzahl)
                kosten.*a.ganzzahl = Merixmodul::GanzzahlAusText(werte.Lookup(name));
            else
                kosten.*a.zahl = Merixmodul::ZahlAusText(werte.Lookup(name));
        }
    } catch (const XmlException&) {
        return std::nullopt;
    }
    return kosten;
}

}  // namespace merix
