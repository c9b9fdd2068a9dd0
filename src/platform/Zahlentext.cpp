#include "platform/Zahlentext.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace merix {

namespace {

// A non-negative number as decimal digits: the value is the digit string with
// the decimal point after `punkt` digits ("2675", 1 is 2.675; "5", -2 is
// 0.005). Formatting rounds on these digits, not on the binary double, so
// that what the user sees is rounded as written.
struct Dezimalzahl {
    std::string ziffern;
    int punkt = 0;

    bool IstNull() const { return ziffern.find_first_not_of('0') == std::string::npos; }
};

// The shortest decimal text that reads back to the same double is taken as
// the number the user means: 2.675 is held as 2.67499999999999982…, but it was
// typed and is shown everywhere else as "2.675", so under "0.00" it rounds to
// 2,68 and not to 2,67. With `stellen`, the digits are rounded to that many
// after the first.
Dezimalzahl Zerlegen(double betrag, std::optional<int> stellen = std::nullopt) {
    Dezimalzahl zahl;
    if (betrag == 0) return zahl;
    char puffer[64];
    const auto ergebnis = stellen ? std::to_chars(puffer, puffer + sizeof puffer, betrag,
                                                  std::chars_format::scientific, *stellen)
                                  : std::to_chars(puffer, puffer + sizeof puffer, betrag,
                                                  std::chars_format::scientific);
    const std::string text(puffer, ergebnis.ptr);
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') zahl.ziffern.push_back(text[i]);
    zahl.punkt = std::stoi(text.substr(e + 1)) + 1;
    return zahl;
}

void Hochzaehlen(Dezimalzahl& zahl);

// Half away from zero: the digits are a magnitude, so rounding up here moves
// away from zero for either sign.
void Runden(Dezimalzahl& zahl, int nachkommastellen) {
    const int behalten = zahl.punkt + nachkommastellen;
    if (behalten >= static_cast<int>(zahl.ziffern.size())) return;
    if (behalten < 0) {
        zahl.ziffern.clear();
        return;
    }
    const bool aufrunden = zahl.ziffern[behalten] >= '5';
    zahl.ziffern.resize(behalten);
    if (aufrunden) Hochzaehlen(zahl);
}

// Toward +infinity on the magnitude's digits: a positive amount goes up when
// any dropped digit is not zero, a negative one keeps its kept digits, which
// moves it toward zero and so also up.
void Aufrunden(Dezimalzahl& zahl, int nachkommastellen, bool negativ) {
    const int behalten = std::max(zahl.punkt + nachkommastellen, 0);
    if (behalten >= static_cast<int>(zahl.ziffern.size())) return;
    const bool rest = zahl.ziffern.find_first_not_of('0', static_cast<std::size_t>(behalten)) !=
                      std::string::npos;
    zahl.ziffern.resize(behalten);
    if (!rest || negativ) return;
    if (behalten == 0) {
        // Below the last kept place: the smallest step of that place.
        zahl.ziffern = "1";
        zahl.punkt = -nachkommastellen + 1;
        return;
    }
    Hochzaehlen(zahl);
}

void Hochzaehlen(Dezimalzahl& zahl) {
    const int behalten = static_cast<int>(zahl.ziffern.size());
    int i = behalten - 1;
    while (i >= 0 && zahl.ziffern[i] == '9') zahl.ziffern[i--] = '0';
    if (i < 0) {
        zahl.ziffern.insert(zahl.ziffern.begin(), '1');
        ++zahl.punkt;
    } else {
        ++zahl.ziffern[i];
    }
}

struct Zeichen {
    enum Art { Stelle, Dezimaltrenner, Prozent, Plus, Minus, Text };
    Art art;
    QChar text;
};

// One section of a pattern, read once into its parts.
struct Abschnitt {
    std::vector<Zeichen> zeichen;
    bool gruppieren = false;
    bool prozent = false;
    bool vorzeichen = false;
    int ganzStellen = 0;
    int ganzMindest = 0;
    int bruchStellen = 0;
    int bruchMindest = 0;
};

Abschnitt AbschnittLesen(const QString& muster) {
    Abschnitt abschnitt;
    bool nachDezimaltrenner = false;
    int ersteGanzNull = -1;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u'\\') {
            if (++i < muster.size()) abschnitt.zeichen.push_back({Zeichen::Text, muster[i]});
        } else if (c == u'#' || c == u'0') {
            abschnitt.zeichen.push_back({Zeichen::Stelle, c});
            if (nachDezimaltrenner) {
                ++abschnitt.bruchStellen;
                if (c == u'0') abschnitt.bruchMindest = abschnitt.bruchStellen;
            } else {
                if (c == u'0' && ersteGanzNull < 0) ersteGanzNull = abschnitt.ganzStellen;
                ++abschnitt.ganzStellen;
            }
        } else if (c == u'.' && !nachDezimaltrenner) {
            nachDezimaltrenner = true;
            abschnitt.zeichen.push_back({Zeichen::Dezimaltrenner, c});
        } else if (c == u',') {
            abschnitt.gruppieren = true;
        } else if (c == u'%') {
            abschnitt.prozent = true;
            abschnitt.zeichen.push_back({Zeichen::Prozent, c});
        } else if (c == u'+' || c == u'-') {
            abschnitt.zeichen.push_back({c == u'+' ? Zeichen::Plus : Zeichen::Minus, c});
        } else {
            abschnitt.zeichen.push_back({Zeichen::Text, c});
        }
    }
    // A "-" between digit places is a separator of the number's digits, as in
    // "000-000", not the place of a sign.
    std::size_t erste = abschnitt.zeichen.size();
    std::size_t letzte = 0;
    for (std::size_t k = 0; k < abschnitt.zeichen.size(); ++k) {
        if (abschnitt.zeichen[k].art != Zeichen::Stelle) continue;
        erste = std::min(erste, k);
        letzte = k;
    }
    for (std::size_t k = 0; k < abschnitt.zeichen.size(); ++k) {
        Zeichen& z = abschnitt.zeichen[k];
        if (z.art == Zeichen::Minus && k > erste && k < letzte) z.art = Zeichen::Text;
        if (z.art == Zeichen::Plus || z.art == Zeichen::Minus) abschnitt.vorzeichen = true;
    }
    if (ersteGanzNull >= 0) abschnitt.ganzMindest = abschnitt.ganzStellen - ersteGanzNull;
    return abschnitt;
}

// The sections keep their escapes: an escaped ";" belongs to its section, and
// the section reader resolves the escape later.
std::vector<QString> AbschnitteTrennen(const QString& muster) {
    std::vector<QString> abschnitte(1);
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u';') {
            abschnitte.emplace_back();
            continue;
        }
        abschnitte.back().append(c);
        if (c == u'\\' && i + 1 < muster.size()) abschnitte.back().append(muster[++i]);
    }
    return abschnitte;
}

// The section with `dazu` optional places behind its last decimal place;
// unchanged without a decimal separator.
QString BruchstellenAnfuegen(const QString& abschnitt, int dazu) {
    qsizetype letzte = -1;
    bool nachDezimaltrenner = false;
    for (qsizetype i = 0; i < abschnitt.size(); ++i) {
        const QChar c = abschnitt[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'.') {
            if (!nachDezimaltrenner) letzte = i;
            nachDezimaltrenner = true;
        } else if (nachDezimaltrenner && (c == u'#' || c == u'0')) {
            letzte = i;
        }
    }
    if (letzte < 0) return abschnitt;
    QString ergaenzt = abschnitt;
    ergaenzt.insert(letzte + 1, QString(dazu, u'#'));
    return ergaenzt;
}

Dezimalzahl GerundetFuer(double betrag, const Abschnitt& abschnitt) {
    Dezimalzahl zahl = Zerlegen(std::fabs(betrag));
    // Scaling the digits instead of the double keeps 0.285 at 28.5 %.
    if (abschnitt.prozent && !zahl.ziffern.empty()) zahl.punkt += 2;
    Runden(zahl, abschnitt.bruchStellen);
    return zahl;
}

QString AbschnittSchreiben(const Abschnitt& abschnitt, const Dezimalzahl& zahl, bool negativ,
                           bool minusVonSelbst, const QLocale& locale) {
    const int laenge = static_cast<int>(zahl.ziffern.size());
    QString ganz;
    for (int i = 0; i < zahl.punkt; ++i)
        ganz.append(QLatin1Char(i < laenge ? zahl.ziffern[i] : '0'));
    while (ganz.startsWith(u'0')) ganz.remove(0, 1);
    while (ganz.size() < abschnitt.ganzMindest) ganz.prepend(u'0');

    QString bruch;
    for (int j = 0; j < abschnitt.bruchStellen; ++j) {
        const int stelle = zahl.punkt + j;
        bruch.append(QLatin1Char(stelle >= 0 && stelle < laenge ? zahl.ziffern[stelle] : '0'));
    }
    while (bruch.size() > abschnitt.bruchMindest && bruch.endsWith(u'0')) bruch.chop(1);

    const QString gruppentrenner = locale.groupSeparator();
    const int n = static_cast<int>(ganz.size());
    QString text;
    // Digits from `von` to before `bis` of the integer part, with the group
    // separator behind every digit that has a multiple of three digits right of it.
    auto ganzzahlSchreiben = [&](int von, int bis) {
        for (int p = std::max(von, 0); p < bis; ++p) {
            text.append(ganz[p]);
            const int rechts = n - 1 - p;
            if (abschnitt.gruppieren && rechts > 0 && rechts % 3 == 0) text.append(gruppentrenner);
        }
    };

    qsizetype vorzeichenStelle = -1;
    int ganzIndex = 0;
    int bruchIndex = 0;
    bool nachDezimaltrenner = false;
    for (const Zeichen& z : abschnitt.zeichen) {
        switch (z.art) {
            case Zeichen::Stelle:
                if (vorzeichenStelle < 0) vorzeichenStelle = text.size();
                if (nachDezimaltrenner) {
                    if (bruchIndex < bruch.size()) text.append(bruch[bruchIndex]);
                    ++bruchIndex;
                } else {
                    // Placeholders take the digits from the right; the leftmost
                    // one takes every digit that is left over.
                    const int bis = n - abschnitt.ganzStellen + ganzIndex + 1;
                    ganzzahlSchreiben(ganzIndex == 0 ? 0 : bis - 1, bis);
                    ++ganzIndex;
                }
                break;
            case Zeichen::Dezimaltrenner:
                if (vorzeichenStelle < 0) vorzeichenStelle = text.size();
                if (abschnitt.ganzStellen == 0) ganzzahlSchreiben(0, n);
                // Optional decimal places with nothing to show leave no lone
                // separator behind: 19 under "#0.##" is "19", not "19,".
                if (abschnitt.bruchStellen == 0 || !bruch.isEmpty())
                    text.append(locale.decimalPoint());
                nachDezimaltrenner = true;
                break;
            case Zeichen::Prozent:
                text.append(u'%');
                break;
            case Zeichen::Plus:
                text.append(negativ ? u'-' : u'+');
                break;
            case Zeichen::Minus:
                if (negativ) text.append(u'-');
                break;
            case Zeichen::Text:
                text.append(z.text);
                break;
        }
    }
    // A pattern without a sign would otherwise show -5 as 5: a wrong amount
    // is worse than a minus the pattern did not ask for. A section that shows
    // no digits has no number to put it before.
    if (minusVonSelbst && negativ && !abschnitt.vorzeichen && vorzeichenStelle >= 0)
        text.insert(vorzeichenStelle, u'-');
    return text;
}

// The leading number of a text in the locale-free form: "&h", "&b" and "&o"
// integers, or a sign, digits, "." and an exponent.
double ZahlLesen(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;

    if (i + 1 < text.size() && text[i] == u'&') {
        const QChar art = text[i + 1].toLower();
        const int basis = art == u'h' ? 16 : art == u'b' ? 2 : art == u'o' ? 8 : 0;
        if (basis == 0) return 0;
        double wert = 0;
        for (i += 2; i < text.size(); ++i) {
            const char16_t c = text[i].toLower().unicode();
            const int ziffer = c >= u'0' && c <= u'9'   ? c - u'0'
                               : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                        : basis;
            if (ziffer >= basis) break;
            wert = wert * basis + ziffer;
        }
        return wert;
    }

    auto istZiffer = [&](qsizetype k) {
        return k < text.size() && text[k] >= u'0' && text[k] <= u'9';
    };
    std::string zahl;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-') zahl.push_back('-');
        ++i;
    }
    bool ziffernGesehen = false;
    // Decimal exponent of the first significant digit, for out-of-range texts.
    long long groessenordnung = 0;
    bool signifikant = false;
    bool nachPunkt = false;
    for (; i < text.size(); ++i) {
        if (istZiffer(i)) {
            ziffernGesehen = true;
            if (text[i] != u'0') signifikant = true;
            if (!nachPunkt && signifikant) ++groessenordnung;
            if (nachPunkt && !signifikant) --groessenordnung;
            zahl.push_back(static_cast<char>(text[i].unicode()));
        } else if (text[i] == u'.' && !nachPunkt) {
            nachPunkt = true;
            zahl.push_back('.');
        } else {
            break;
        }
    }
    if (!ziffernGesehen) return 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype k = i + 1;
        std::string exponent = "e";
        if (k < text.size() && (text[k] == u'-' || text[k] == u'+')) {
            if (text[k] == u'-') exponent.push_back('-');
            ++k;
        }
        if (istZiffer(k)) {
            long long wert = 0;
            while (istZiffer(k)) {
                exponent.push_back(static_cast<char>(text[k].unicode()));
                if (wert < 100000) wert = wert * 10 + text[k].digitValue();
                ++k;
            }
            zahl += exponent;
            groessenordnung += exponent[1] == '-' ? -wert : wert;
        }
    }

    const bool minus = !zahl.empty() && zahl[0] == '-';
    const char* anfang = zahl.data() + (minus ? 1 : 0);
    double wert = 0;
    const auto ergebnis = std::from_chars(anfang, zahl.data() + zahl.size(), wert);
    if (ergebnis.ec == std::errc::result_out_of_range)
        wert = signifikant && groessenordnung > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return minus ? -wert : wert;
}

}  // namespace

namespace {

// The kept digits as an exact decimal text; reading it gives the double
// nearest to the rounded amount.
double Zusammensetzen(const Dezimalzahl& zahl, bool negativ) {
    if (zahl.ziffern.empty() || zahl.IstNull()) return 0.0;
    const std::string text =
        zahl.ziffern + 'e' + std::to_string(zahl.punkt - static_cast<int>(zahl.ziffern.size()));
    double gerundet = 0;
    std::from_chars(text.data(), text.data() + text.size(), gerundet);
    return negativ ? -gerundet : gerundet;
}

}  // namespace

double DezimalAufrunden(double value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    Dezimalzahl zahl = Zerlegen(std::fabs(value));
    Aufrunden(zahl, decimals, value < 0);
    return Zusammensetzen(zahl, value < 0);
}

double DezimalRunden(double value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    Dezimalzahl zahl = Zerlegen(std::fabs(value));
    Runden(zahl, decimals);
    return Zusammensetzen(zahl, value < 0);
}

int Dezimalstellen(double value) {
    if (!std::isfinite(value) || value == 0) return 0;
    const Dezimalzahl zahl = Zerlegen(std::fabs(value), 14);
    // The digits up to the last that is not zero, less those before the point.
    const int ziffern = int(zahl.ziffern.find_last_not_of('0')) + 1;
    return std::max(ziffern - zahl.punkt, 0);
}

QString Format(double value, const QString& pattern) {
    return Format(value, pattern, QLocale());
}

QString Format(double value, const QString& pattern, const QLocale& locale) {
    if (pattern.isEmpty() || !std::isfinite(value)) return Str(value);

    std::vector<QString> teile = AbschnitteTrennen(pattern);
    // An empty section counts as missing, so "0;;" still shows every value.
    auto vorhanden = [&](std::size_t index) {
        return teile.size() > index && !teile[index].isEmpty();
    };

    // The section follows the value as it will be shown: a value that rounds
    // to zero is zero, so -0.001 under "0.00;(0.00)" shows 0,00 and never (0,00).
    if (value < 0 && vorhanden(1)) {
        const Abschnitt negativ = AbschnittLesen(teile[1]);
        const Dezimalzahl zahl = GerundetFuer(value, negativ);
        if (!zahl.IstNull()) return AbschnittSchreiben(negativ, zahl, true, false, locale);
    }
    const Abschnitt erster = AbschnittLesen(teile[0]);
    const Dezimalzahl zahl = GerundetFuer(value, erster);
    if (zahl.IstNull() && vorhanden(2)) {
        const Abschnitt null = AbschnittLesen(teile[2]);
        return AbschnittSchreiben(null, Dezimalzahl{}, false, false, locale);
    }
    return AbschnittSchreiben(erster, zahl, value < 0 && !zahl.IstNull(), true, locale);
}

double Val(const QString& text) {
    return ZahlLesen(text);
}

int Nachkommastellen(const QString& pattern) {
    return AbschnittLesen(AbschnitteTrennen(pattern).front()).bruchStellen;
}

QString NachkommastellenErgaenzen(const QString& pattern, int decimals) {
    QStringList abschnitte;
    for (const QString& abschnitt : AbschnitteTrennen(pattern)) {
        const int dazu = decimals - AbschnittLesen(abschnitt).bruchStellen;
        abschnitte << (dazu > 0 ? BruchstellenAnfuegen(abschnitt, dazu) : abschnitt);
    }
    return abschnitte.join(u';');
}

double CDbl(const QString& text) {
    return CDbl(text, QLocale());
}

double CDbl(const QString& text, const QLocale& locale) {
    const QString dezimaltrenner = locale.decimalPoint();
    const QString gruppentrenner = locale.groupSeparator();
    const QString minuszeichen = locale.negativeSign();

    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    if (i < text.size() && text[i] == u'&') return ZahlLesen(text.mid(i));

    // The typed text is rewritten into the locale-free form and read from there.
    QString zahl;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        zahl.append(text[i++]);
    } else if (!minuszeichen.isEmpty() && text.mid(i).startsWith(minuszeichen)) {
        zahl.append(u'-');
        i += minuszeichen.size();
    }
    bool nachTrenner = false;
    while (i < text.size()) {
        const QStringView rest = QStringView(text).mid(i);
        if (rest[0].isDigit()) {
            zahl.append(QChar(u'0' + rest[0].digitValue()));
            ++i;
        } else if (!nachTrenner && !dezimaltrenner.isEmpty() && rest.startsWith(dezimaltrenner)) {
            nachTrenner = true;
            zahl.append(u'.');
            i += dezimaltrenner.size();
        } else if (!nachTrenner && !gruppentrenner.isEmpty() && rest.startsWith(gruppentrenner)) {
            i += gruppentrenner.size();
        } else {
            break;
        }
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype k = i + 1;
        if (k < text.size() && (text[k] == u'+' || text[k] == u'-')) ++k;
        while (k < text.size() && text[k] >= u'0' && text[k] <= u'9') ++k;
        zahl.append(QStringView(text).mid(i, k - i));
    }
    return ZahlLesen(zahl);
}

QString Str(double value) {
    if (value == 0) return QStringLiteral("0");
    char puffer[400];
    const auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, value, std::chars_format::fixed);
    if (ergebnis.ec != std::errc()) return QString::number(value, 'g', 17);
    return QString::fromLatin1(puffer, ergebnis.ptr - puffer);
}

QString Str(qint64 value) {
    return QString::number(value);
}

QString StrRegional(double value) {
    return Str(value).replace(u'.', QLocale().decimalPoint());
}

}  // namespace merix
