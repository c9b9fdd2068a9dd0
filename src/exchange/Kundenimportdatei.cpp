#include "exchange/Kundenimportdatei.h"

#include <QFile>
#include <QLocale>
#include <QStringTokenizer>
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

QString Zeilenendname(Satztrennung art) {
    switch (art) {
        case Satztrennung::CR:
            return QStringLiteral("CR");
        case Satztrennung::LF:
            return QStringLiteral("LF");
        case Satztrennung::CRLF:
            break;
    }
    return QStringLiteral("CR LF");
}

// The splitting hands each field and each record's end to one of these:
// first to a count, so that a file past the bounds is refused before any
// record is built, then to the table. The count also notes what shows a
// file misread: records longer than the heading, and the kinds of line end
// outside quoted fields (each CR or LF there is handed over).
class Zaehlung {
  public:
    static constexpr bool kZeilenenden = true;
    void Feld(QStringView, bool) {
        ++mFelder;
        mMeisteImSatz = std::max(mMeisteImSatz, ++mImSatz);
    }
    void Satzende() {
        if (mSaetze == 0) {
            mKopf = mImSatz;
        } else if (mImSatz > mKopf && mUeberzaehlige++ == 0) {
            mErsterUeberzaehliger = mSaetze - 1;
        }
        ++mSaetze;
        mImSatz = 0;
    }
    void Zeilenende(QStringView text, qsizetype i) {
        if (text[i] == kCR) {
            mArten[i + 1 < text.size() && text[i + 1] == kLF ? 1 : 0] = true;
            mLetztesCR = i;
        } else if (mLetztesCR != i - 1) {
            // An LF after a CR outside quotes is the end of that CR LF.
            mArten[2] = true;
        }
    }
    qsizetype Saetze() const { return mSaetze; }
    void Befund(Importtabelle& tabelle) const {
        tabelle.Ueberzaehlige = mUeberzaehlige;
        tabelle.ErsterUeberzaehliger = mErsterUeberzaehliger;
        const Satztrennung arten[] = {Satztrennung::CR, Satztrennung::CRLF, Satztrennung::LF};
        for (int k = 0; k < 3; ++k)
            if (mArten[k]) tabelle.Zeilenenden.push_back(arten[k]);
    }
    // Past the bound of records the rest need not be counted: a file of bare
    // CRs is refused at once. (More fields than a record may hold need the
    // whole text: split at bare CR, it may have fewer.)
    bool Weiter() const { return mSaetze - 1 <= kMeisteDatensaetze; }
    // Why the text is too much to split; empty when it is not.
    QString Zuviel() const {
        const QLocale deutsch(QLocale::German);
        // The first record is the heading.
        if (mSaetze - 1 > kMeisteDatensaetze)
            return QStringLiteral(
                       "Die Datei enthält mehr als %1 Datensätze und wird nicht eingelesen. "
                       "Eine Kundenliste dieser Größe ist keine Importdatei.")
                .arg(deutsch.toString(kMeisteDatensaetze));
        if (mMeisteImSatz > kMeisteFelderJeSatz)
            return QStringLiteral(
                       "Ein Datensatz der Datei enthält mehr als %1 Felder; die Datei wird so "
                       "nicht eingelesen. Bitte prüfen Sie die Feldtrennung.")
                .arg(deutsch.toString(kMeisteFelderJeSatz));
        if (mFelder > kMeisteFelder)
            return QStringLiteral(
                       "Die Datei enthält mehr als %1 Felder und wird nicht eingelesen. Eine "
                       "Kundenliste dieser Größe ist keine Importdatei.")
                .arg(deutsch.toString(kMeisteFelder));
        return {};
    }

  private:
    qsizetype mSaetze = 0;
    qsizetype mFelder = 0;
    qsizetype mImSatz = 0;
    qsizetype mMeisteImSatz = 0;
    qsizetype mKopf = 0;
    qsizetype mUeberzaehlige = 0;
    qsizetype mErsterUeberzaehliger = -1;
    // CR, CR LF, LF.
    bool mArten[3] = {};
    qsizetype mLetztesCR = -2;
};

// Reads on from `i`, inside a quoted part, to after its closing quote or to
// the end of the text when it has none, handing each character of the
// field's text to `zeichen`: a doubled quote is one.
template <typename Zeichen>
qsizetype Zitat(QStringView text, qsizetype i, Zeichen zeichen) {
    while (i < text.size()) {
        if (text[i] == kAnfuehrung) {
            if (i + 1 < text.size() && text[i + 1] == kAnfuehrung) {
                zeichen(kAnfuehrung);
                i += 2;
                continue;
            }
            return i + 1;
        }
        zeichen(text[i++]);
    }
    return i;
}

// The text of a field that opens with a quote; after the closing quote the
// text is taken as it stands.
QString Entzitieren(QStringView roh) {
    QString feld;
    const qsizetype ende = Zitat(roh, 1, [&feld](QChar zeichen) { feld += zeichen; });
    feld.append(roh.sliced(ende));
    return feld;
}

class Aufbau {
  public:
    static constexpr bool kZeilenenden = false;
    explicit Aufbau(qsizetype saetze) { mSaetze.reserve(std::size_t(saetze)); }
    void Feld(QStringView roh, bool zitiert) {
        mFelder.append(zitiert ? Entzitieren(roh) : roh.toString());
    }
    void Satzende() { mSaetze.push_back(std::exchange(mFelder, QStringList())); }
    void Zeilenende(QStringView, qsizetype) {}
    bool Weiter() const { return true; }
    std::vector<QStringList>& Saetze() { return mSaetze; }

  private:
    std::vector<QStringList> mSaetze;
    QStringList mFelder;
};

// Records at every record separator, then fields at every field separator,
// as plain text.
template <typename Ziel>
void OhneAnfuehrung(QStringView text, QStringView satztrenner, QStringView feldtrenner,
                    Ziel& ziel) {
    if constexpr (Ziel::kZeilenenden) {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == kCR || text[i] == kLF) ziel.Zeilenende(text, i);
    }
    for (const QStringView satz : qTokenize(text, satztrenner)) {
        // Splitting at the empty text would split between every character.
        if (feldtrenner.isEmpty())
            ziel.Feld(satz, false);
        else
            for (const QStringView feld : qTokenize(satz, feldtrenner)) ziel.Feld(feld, false);
        ziel.Satzende();
        if (!ziel.Weiter()) return;
    }
}

// Quoted fields as spreadsheet programs write them. True when the record
// separator occurred outside a quoted field.
template <typename Ziel>
bool MitAnfuehrung(QStringView text, QStringView satztrenner, QStringView feldtrenner, Ziel& ziel) {
    bool satzGefunden = false;
    bool feldanfang = true;
    bool nachSatzende = false;
    bool zitiert = false;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    // A separator begins with its first character: most characters are
    // none, and need no comparison of the texts (a field of 60 MB is one).
    const QChar satzbeginn = satztrenner.isEmpty() ? QChar() : satztrenner.front();
    const QChar feldbeginn = feldtrenner.isEmpty() ? QChar() : feldtrenner.front();
    qsizetype i = 0;
    while (i < n) {
        nachSatzende = false;
        if (feldanfang) {
            feldanfang = false;
            anfang = i;
            zitiert = text[i] == kAnfuehrung;
            if (zitiert) {
                i = Zitat(text, i + 1, [](QChar) {});
                continue;
            }
        }
        const QChar zeichen = text[i];
        if (zeichen == kCR || zeichen == kLF) ziel.Zeilenende(text, i);
        if (zeichen != satzbeginn && (feldtrenner.isEmpty() || zeichen != feldbeginn)) {
            ++i;
            continue;
        }
        const QStringView rest = text.sliced(i);
        if (!satztrenner.isEmpty() && rest.startsWith(satztrenner)) {
            ziel.Feld(text.sliced(anfang, i - anfang), zitiert);
            ziel.Satzende();
            i += satztrenner.size();
            feldanfang = true;
            nachSatzende = true;
            satzGefunden = true;
            if (!ziel.Weiter()) return true;
        } else if (!feldtrenner.isEmpty() && rest.startsWith(feldtrenner)) {
            ziel.Feld(text.sliced(anfang, i - anfang), zitiert);
            i += feldtrenner.size();
            feldanfang = true;
        } else {
            ++i;
        }
    }
    // A record separator that ends the text starts no record.
    if (!nachSatzende) {
        if (feldanfang) {
            anfang = n;
            zitiert = false;
        }
        ziel.Feld(text.sliced(anfang), zitiert);
        ziel.Satzende();
    }
    return satzGefunden;
}

template <typename Ziel>
bool Zerteilen(QStringView text, QStringView satztrenner, const Leseeinstellungen& einstellungen,
               Ziel& ziel) {
    if (einstellungen.Anfuehrungszeichen)
        return MitAnfuehrung(text, satztrenner, einstellungen.Feldtrenner, ziel);
    OhneAnfuehrung(text, satztrenner, einstellungen.Feldtrenner, ziel);
    return true;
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
    // When the record separator never occurs (with quoting: outside a quoted
    // field), the records are split at bare CR.
    const QString gewaehlt = Satztrenner(einstellungen.Saetze);
    QStringView satztrenner = gewaehlt;
    const QStringView cr(&kCR, 1);
    if (!einstellungen.Anfuehrungszeichen && !inhalt.contains(satztrenner)) satztrenner = cr;
    Zaehlung zaehlung;
    if (!Zerteilen(inhalt, satztrenner, einstellungen, zaehlung) && satztrenner != cr) {
        satztrenner = cr;
        zaehlung = Zaehlung();
        Zerteilen(inhalt, satztrenner, einstellungen, zaehlung);
    }

    Importtabelle tabelle;
    tabelle.Zuviel = zaehlung.Zuviel();
    if (!tabelle.Zuviel.isEmpty()) return tabelle;
    zaehlung.Befund(tabelle);
    tabelle.Getrennt = satztrenner == cr ? Satztrennung::CR : einstellungen.Saetze;
    Aufbau aufbau(zaehlung.Saetze());
    Zerteilen(inhalt, satztrenner, einstellungen, aufbau);
    std::vector<QStringList>& saetze = aufbau.Saetze();
    if (saetze.empty()) return tabelle;
    tabelle.Ueberschriften = std::move(saetze.front());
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

std::optional<int> KodierungNachMarke(QByteArrayView bytes) {
    const char* name = nullptr;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        name = "UTF-8";
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        name = "UTF-16";
    if (!name) return std::nullopt;
    for (const Importkodierung& eintrag : Importkodierungen())
        if (eintrag.Kodierung.InternetName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return eintrag.Nummer;
    return std::nullopt;
}

namespace {

// Whether the file holds a kind of line end at which the records were not
// split.
bool FremdeZeilenenden(const Importtabelle& tabelle) {
    return std::ranges::any_of(tabelle.Zeilenenden,
                               [&](Satztrennung art) { return art != tabelle.Getrennt; });
}

QString Zeilenendnamen(const std::vector<Satztrennung>& arten) {
    QStringList namen;
    for (const Satztrennung art : arten) namen << Zeilenendname(art);
    return namen.join(QStringLiteral(", "));
}

}  // namespace

QString Lesewarnung(const Importtabelle& tabelle) {
    QStringList befunde;
    if (FremdeZeilenenden(tabelle))
        befunde << (tabelle.Zeilenenden.size() > 1 ? QStringLiteral("gemischte Zeilenenden (%1)")
                                                         .arg(Zeilenendnamen(tabelle.Zeilenenden))
                                                   : QStringLiteral("Zeilenenden %1 statt %2")
                                                         .arg(Zeilenendnamen(tabelle.Zeilenenden),
                                                              Zeilenendname(tabelle.Getrennt)));
    if (tabelle.Ueberzaehlige > 0)
        befunde << QStringLiteral("%1 Datensätze mit mehr Feldern als die Überschrift")
                       .arg(tabelle.Ueberzaehlige);
    return befunde.join(QStringLiteral("; "));
}

QString Lesewarnungen(const Importtabelle& tabelle) {
    QStringList absaetze;
    if (FremdeZeilenenden(tabelle)) {
        const QString getrennt = Zeilenendname(tabelle.Getrennt);
        if (tabelle.Zeilenenden.size() > 1)
            absaetze
                << QStringLiteral(
                       "Die Zeilen der Datei enden verschieden (%1); getrennt wird nur bei %2. "
                       "An den übrigen Zeilenenden werden die Datensätze nicht getrennt: "
                       "mehrere Kunden werden zu einem, und ihre Felder stehen in falschen "
                       "Spalten. Speichern Sie die Datei mit einheitlichen Zeilenenden "
                       "und lesen Sie sie neu ein.")
                       .arg(Zeilenendnamen(tabelle.Zeilenenden), getrennt);
        else
            absaetze << QStringLiteral(
                            "Die Zeilen der Datei enden mit %1; getrennt wird bei %2, und die "
                            "Zeilenenden bleiben in den Feldern. Wählen Sie unter "
                            "„Importeinstellungen“ die Satztrennung der Datei.")
                            .arg(Zeilenendnamen(tabelle.Zeilenenden), getrennt);
    }
    if (tabelle.Ueberzaehlige > 0)
        absaetze << QStringLiteral(
                        "%1 Datensätze enthalten mehr Felder als die Überschrift (als erster "
                        "Datensatz %2); ihre weiteren Felder werden nicht importiert.")
                        .arg(tabelle.Ueberzaehlige)
                        .arg(tabelle.ErsterUeberzaehliger + 1);
    return absaetze.join(QStringLiteral("\n\n"));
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
