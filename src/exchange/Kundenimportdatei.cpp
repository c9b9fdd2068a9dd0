#include "exchange/Kundenimportdatei.h"

#include <QFile>
#include <QStringView>
#include <algorithm>

namespace merix::Kundenimport {

namespace {

const QChar kCR = QChar(13);
const QChar kLF = QChar(10);
const QChar kAnfuehrung = QLatin1Char('"');

QString Satztrenner(Satztrennung saetze) {
    switch (saetze) {
        case Satztrennung::CR:
            return QString(kCR);
        case Satztrennung::LF:
            return QString(kLF);
        case Satztrennung::CRLF:
            break;
    }
    return QStringLiteral("\r\n");
}

QStringList Felder(const QString& satz, const QString& trenner) {
    // QString::split at the empty text would split between every character.
    if (trenner.isEmpty()) return {satz};
    return satz.split(trenner);
}

std::vector<QStringList> OhneAnfuehrung(const QString& text, const QString& satztrenner,
                                        const QString& feldtrenner) {
    QStringList saetze = text.split(satztrenner);
    if (saetze.size() == 1) saetze = text.split(kCR);
    std::vector<QStringList> ergebnis;
    ergebnis.reserve(std::size_t(saetze.size()));
    for (const QString& satz : std::as_const(saetze)) ergebnis.push_back(Felder(satz, feldtrenner));
    return ergebnis;
}

// Quoted fields as spreadsheet programs write them. `satzGefunden` tells
// whether the record separator occurred outside a quoted field.
std::vector<QStringList> MitAnfuehrung(QStringView text, QStringView satztrenner,
                                       QStringView feldtrenner, bool& satzGefunden) {
    std::vector<QStringList> saetze;
    QStringList felder;
    QString feld;
    bool feldanfang = true;
    bool nachSatzende = false;
    satzGefunden = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QStringView rest = text.sliced(i);
        if (feldanfang && text[i] == kAnfuehrung) {
            ++i;
            while (i < n) {
                if (text[i] == kAnfuehrung) {
                    if (i + 1 < n && text[i + 1] == kAnfuehrung) {
                        feld += kAnfuehrung;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                feld += text[i++];
            }
            feldanfang = false;
            nachSatzende = false;
            continue;
        }
        if (rest.startsWith(satztrenner)) {
            felder.append(std::exchange(feld, QString()));
            saetze.push_back(std::exchange(felder, QStringList()));
            i += satztrenner.size();
            feldanfang = true;
            nachSatzende = true;
            satzGefunden = true;
            continue;
        }
        if (!feldtrenner.isEmpty() && rest.startsWith(feldtrenner)) {
            felder.append(std::exchange(feld, QString()));
            i += feldtrenner.size();
            feldanfang = true;
            nachSatzende = false;
            continue;
        }
        feld += text[i++];
        feldanfang = false;
        nachSatzende = false;
    }
    if (!nachSatzende) {
        felder.append(feld);
        saetze.push_back(felder);
    }
    return saetze;
}

}  // namespace

QString ZuGrossMeldung() {
    return QStringLiteral(
        "Die Datei ist größer als 64 MB und wird nicht eingelesen. Eine Kundenliste dieser "
        "Größe ist keine Importdatei.");
}

std::optional<QByteArray> DateiLesen(const QString& pfad, QString* zuGross) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return std::nullopt;
    // Read one byte past the limit, so that a file that grows or that reports
    // no size is refused all the same.
    QByteArray inhalt = datei.read(kGroessteDatei + 1);
    if (inhalt.size() > kGroessteDatei) {
        if (zuGross) *zuGross = ZuGrossMeldung();
        return std::nullopt;
    }
    if (datei.error() != QFileDevice::NoError) return std::nullopt;
    return inhalt;
}

Importtabelle TextZerlegen(const QString& text, const Leseeinstellungen& einstellungen) {
    QStringView inhalt(text);
    if (inhalt.startsWith(QChar(0xFEFF))) inhalt = inhalt.sliced(1);
    const QString satztrenner = Satztrenner(einstellungen.Saetze);

    std::vector<QStringList> saetze;
    if (einstellungen.Anfuehrungszeichen) {
        bool gefunden = false;
        saetze = MitAnfuehrung(inhalt, satztrenner, einstellungen.Feldtrenner, gefunden);
        if (!gefunden && satztrenner != QString(kCR))
            saetze =
                MitAnfuehrung(inhalt, QStringView(&kCR, 1), einstellungen.Feldtrenner, gefunden);
    } else {
        saetze = OhneAnfuehrung(inhalt.toString(), satztrenner, einstellungen.Feldtrenner);
    }

    Importtabelle tabelle;
    if (saetze.empty()) return tabelle;
    tabelle.Ueberschriften = saetze.front();
    tabelle.Datensaetze.assign(std::make_move_iterator(saetze.begin() + 1),
                               std::make_move_iterator(saetze.end()));
    return tabelle;
}

Importtabelle Zerlegen(QByteArrayView bytes, const Leseeinstellungen& einstellungen) {
    const QString text =
        einstellungen.Kodierung ? einstellungen.Kodierung->Decode(bytes) : QString::fromUtf8(bytes);
    return TextZerlegen(text, einstellungen);
}

std::optional<Satztrennung> SatztrennungErkennen(QByteArrayView bytes,
                                                 const std::optional<Textkodierung>& kodierung) {
    // A header line is short; a file without a line end this far is one line.
    const QByteArrayView kopf = bytes.first(std::min<qsizetype>(bytes.size(), 64 * 1024));
    const QString text = kodierung ? kodierung->Decode(kopf) : QString::fromUtf8(kopf);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == kLF) return Satztrennung::LF;
        if (text[i] == kCR)
            return i + 1 < text.size() && text[i + 1] == kLF ? Satztrennung::CRLF
                                                             : Satztrennung::CR;
    }
    return std::nullopt;
}

const std::vector<Importkodierung>& Importkodierungen() {
    static const std::vector<Importkodierung> liste = [] {
        struct Zeile {
            const char* Text;
            const char* Name;
        };
        static const Zeile kZeilen[] = {
            {"ASCII (", "US-ASCII"},
            {"DOS Latin 1 (", "IBM850"},
            {"DOS Latin 2 (", "IBM852"},
            {"DOS Latin US (", "IBM437"},
            {"ISO Latin 1 (", "ISO-8859-1"},
            {"ISO Latin 2 (", "ISO-8859-2"},
            {"ISO Latin 3 (", "ISO-8859-3"},
            {"ISO Latin 4 (", "ISO-8859-4"},
            {"ISO Latin 5 (", "ISO-8859-9"},
            {"ISO Latin 6 (", "ISO-8859-10"},
            {"ISO Latin 7 (", "ISO-8859-13"},
            {"ISO Latin 8 (", "ISO-8859-14"},
            {"ISO Latin 9 (", "ISO-8859-15"},
            {"Mac Roman (", "macintosh"},
            {"UTF 16 (", "UTF-16"},
            {"UTF 8 (", "UTF-8"},
            {"Windows Latin 1 (", "windows-1252"},
            {"Windows Latin 2 (", "windows-1250"},
            {"Windows Latin 5 (", "windows-1254"},
        };
        std::vector<Importkodierung> ergebnis;
        int nummer = 0;
        for (const Zeile& zeile : kZeilen) {
            if (const auto kodierung =
                    Textkodierung::NachInternetName(QString::fromLatin1(zeile.Name)))
                ergebnis.push_back(Importkodierung{
                    nummer,
                    QString::fromLatin1(zeile.Text) + kodierung->InternetName() + QLatin1Char(')'),
                    *kodierung});
            ++nummer;
        }
        return ergebnis;
    }();
    return liste;
}

std::optional<Importkodierung> ImportkodierungNummer(qint64 nummer) {
    for (const Importkodierung& eintrag : Importkodierungen())
        if (eintrag.Nummer == nummer) return eintrag;
    return std::nullopt;
}

}  // namespace merix::Kundenimport
