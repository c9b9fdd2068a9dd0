/*
 * Turns a table into text lines and writes them through a file replacement, so that success or
 * failure is decided at one point. Schreiben checks the encoding, opens the file, picks one of the
 * two layouts and closes the file. Both layouts run through Zeilen, which walks heading and rows
 * and hands a cell reader to a lambda; the lambda appends to the buffer that Zeilenschreiber
 * encodes and flushes in blocks. The fixed-width layout reads the table twice, first for the
 * column widths and then for the output.
 */
#include "documents/Listenexport.h"

#include <QDir>
#include <vector>

#include "documents/EncodingName.h"
#include "documents/Exporttabelle.h"
#include "platform/Dateiersatz.h"

namespace merix::Listenexport {

namespace {

// Characters as the user counts them: a pair of UTF-16 halves is one.
qsizetype Zeichenzahl(QStringView text) {
    // "a" followed by one emoji has size 3 and one low half, so it counts as 2.
    qsizetype zahl = text.size();
    for (QChar c : text)
        if (c.isLowSurrogate()) --zahl;
    return zahl;
}

// The pair "\r\n" has to go first: replaced singly, its two halves would leave two blanks. So
// "a\r\nb" becomes "a b", with 3 characters.
QString Einzeilig(QString text) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) return text;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString Meldung(const QString& pfad, const QString& grund) {
    return QStringLiteral(
               "Die Exportdatei \"%1\" konnte nicht geschrieben werden.\n%2\n"
               "Eine vorhandene Datei dieses Namens bleibt unverändert.")
        .arg(QDir::toNativeSeparators(pfad), grund);
}

// Collects whole lines and encodes them in blocks: one conversion per line
// would cost more than the line itself.
class Zeilenschreiber {
  public:
    Zeilenschreiber(Dateiersatz& datei, Textkodierung::Kodierer& kodierer)
        : mDatei(datei), mKodierer(kodierer) {}

    QString& Zeile() { return mText; }

    // False once the file has failed, so that the rest is not read for nothing.
    bool Beenden() {
        mText += QLatin1Char('\r');
        // kBlock counts UTF-16 units, not bytes, and is tested only after a complete line. A block
        // may therefore run past 32768 units, but it ends at a line end and cuts no character in
        // two.
        return mText.size() < kBlock || Schreiben();
    }

    bool Schreiben() {
        const QByteArray bytes = mKodierer.Encode(mText);
        mText.clear();
        return mDatei.Schreiben(bytes);
    }

  private:
    static constexpr qsizetype kBlock = 32 * 1024;
    Dateiersatz& mDatei;
    Textkodierung::Kodierer& mKodierer;
    QString mText;
};

template <typename Text>
void Zeilen(const Exporttabelle& tabelle, Zeilenschreiber& schreiber, Text zeileSchreiben) {
    const int zeilen = tabelle.ListCount();
    const int spalten = tabelle.ColumnCount();
    if (tabelle.HasHeading()) {
        zeileSchreiben([&](int c) { return tabelle.Heading(c); }, spalten);
        if (!schreiber.Beenden()) return;
    }
    for (int r = 0; r < zeilen; ++r) {
        zeileSchreiben([&, r](int c) { return tabelle.Cell(r, c); }, spalten);
        if (!schreiber.Beenden()) return;
    }
}

void FesteBreiteSchreiben(const Exporttabelle& tabelle, Zeilenschreiber& schreiber) {
    const int spalten = tabelle.ColumnCount();
    const int zeilen = tabelle.ListCount();
    // qMax keeps a negative column count from turning into a huge unsigned size.
    std::vector<qsizetype> breiten(size_t(qMax(spalten, 0)), 0);
    auto messen = [&](int c, const QString& text) {
        // Measured on the same one-line form that is written later; with the raw text a "\r\n"
        // would count as 2 and the column would come out too wide.
        breiten[size_t(c)] = qMax(breiten[size_t(c)], Zeichenzahl(Einzeilig(text)));
    };
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c) messen(c, tabelle.Cell(r, c));
    if (tabelle.HasHeading())
        for (int c = 0; c < spalten; ++c) messen(c, tabelle.Heading(c));

    Zeilen(tabelle, schreiber, [&](auto text, int anzahl) {
        QString& zeile = schreiber.Zeile();
        for (int c = 0; c < anzahl; ++c) {
            const QString wert = Einzeilig(text(c));
            zeile += wert;
            // With a width of 8 and a value of 5 characters, 3 blanks follow. The last column is
            // padded as well.
            zeile += QString(breiten[size_t(c)] - Zeichenzahl(wert), QLatin1Char(' '));
        }
    });
}

void GetrenntSchreiben(const Exporttabelle& tabelle, Zeilenschreiber& schreiber,
                       const QString& feldtrenner, const QString& texttrenner) {
    // With the delimiter " the value a"b is written as "a""b". An empty delimiter stays empty when
    // doubled, and the values then go out bare.
    const QString verdoppelt = texttrenner + texttrenner;
    Zeilen(tabelle, schreiber, [&](auto text, int anzahl) {
        QString& zeile = schreiber.Zeile();
        for (int c = 0; c < anzahl; ++c) {
            if (c > 0) zeile += feldtrenner;
            QString wert = text(c);
            if (!texttrenner.isEmpty()) wert.replace(texttrenner, verdoppelt);
            zeile += texttrenner;
            zeile += wert;
            zeile += texttrenner;
        }
    });
}

}  // namespace

std::optional<QString> Schreiben(const Exporttabelle& tabelle, const QString& pfad,
                                 const Exportoptionen& optionen) {
    Textkodierung::Kodierer kodierer(optionen.ZielEncoding);
    // Asked before the file is opened, so an unknown encoding ends the export without touching the
    // target.
    if (!kodierer.Bereit())
        return Meldung(pfad, QStringLiteral("Die Textkodierung \"%1\" steht nicht zur Verfügung.")
                                 .arg(EncodingName(optionen.ZielEncoding)));

    Dateiersatz datei(pfad);
    if (const auto grund = datei.Oeffnen()) return Meldung(pfad, *grund);
    Zeilenschreiber schreiber(datei, kodierer);
    if (optionen.FesteBreite)
        FesteBreiteSchreiben(tabelle, schreiber);
    else
        GetrenntSchreiben(tabelle, schreiber, optionen.Feldtrenner, optionen.Texttrenner);
    // Writes the rest that did not fill a block; a short list reaches the file only here. It has
    // to come before Abschliessen.
    schreiber.Schreiben();
    if (const auto grund = datei.Abschliessen()) return Meldung(pfad, *grund);
    return std::nullopt;
}

}  // namespace merix::Listenexport
