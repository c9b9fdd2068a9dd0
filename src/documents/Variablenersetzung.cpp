#include "documents/Variablenersetzung.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <optional>

#include "database/Anwendungswerte.h"
#include "documents/Variablenformate.h"
#include "platform/Date.h"
#include "platform/Zahlentext.h"

namespace merix::Merixmodul {

namespace {

// A literal "<" as forms write it, and what stands for it while a text is
// worked on; stored forms rely on five ampersands giving "<" as well.
const QString kGeschuetztesKleinerzeichen = QStringLiteral("<<>");
const QString kMaskiertesKleinerzeichen = QStringLiteral("&&&&&");

// A placeholder is "<", three characters of code and ">".
constexpr qsizetype kPlatzhalterlaenge = 5;

// The invoice date "rdt" of a dictionary as the due dates count from it.
struct Rechnungsdatum {
    Date datum;
    // The short date form of the regional settings, with a four-digit year
    // when the invoice date shows one, so that a term reads "bis 10.10.2022"
    // beside an invoice date of "03.10.2022".
    QString format;
};

// Nothing when the dictionary has no invoice date or it reads as no date.
std::optional<Rechnungsdatum> RechnungsdatumLesen(const Dictionary<QVariant>& werte) {
    const QVariant* rdt = werte.Find(QStringLiteral("rdt"));
    if (!rdt) return std::nullopt;
    const QString text = rdt->toString();
    const std::optional<Date> datum = Date::ParseDate(text);
    if (!datum) return std::nullopt;
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression volleJahreszahl(QStringLiteral("[0-9]{4}"));
    static const QRegularExpression jahresfeld(QStringLiteral("y+"));
    if (volleJahreszahl.match(text).hasMatch()) format.replace(jahresfeld, QStringLiteral("yyyy"));
    return Rechnungsdatum{*datum, format};
}

// One substitution: the dictionary, and the invoice date read at its first
// use, since every due date of the text counts from it.
class Ersetzung {
  public:
    explicit Ersetzung(const Dictionary<QVariant>& werte) : mWerte(werte) {}

    // The text of a placeholder's code: its value, a due date, or nothing.
    QString Codewert(const QString& kennung) {
        if (const QVariant* wert = mWerte.Find(kennung)) return wert->toString();
        return Faelligkeit(kennung).value_or(QString());
    }

    // A value goes in as it is, except for due dates: a payment term carries
    // its "<Q07>" as a value. Nothing inserted here is searched again, so no
    // value can pull in another or itself.
    QString WertMitFaelligkeiten(const QString& wert) {
        if (!wert.contains(u'<')) return wert;
        QString text;
        qsizetype i = 0;
        while (i < wert.size()) {
            const qsizetype p = wert.indexOf(u'<', i);
            if (p < 0) break;
            const qsizetype q = wert.indexOf(u'>', p + 1);
            const bool faelligkeit =
                q - p == kPlatzhalterlaenge - 1 && (wert[p + 1] == u'Q' || wert[p + 1] == u'q');
            if (!faelligkeit) {
                text.append(QStringView(wert).mid(i, p + 1 - i));
                i = p + 1;
                continue;
            }
            text.append(QStringView(wert).mid(i, p - i));
            text.append(Codewert(wert.mid(p + 1, kPlatzhalterlaenge - 2)));
            i = q + 1;
        }
        text.append(QStringView(wert).mid(i));
        return text;
    }

  private:
    // "Qxx": the invoice date plus xx days, across month and year ends;
    // nothing when the code is no due date or there is no invoice date.
    std::optional<QString> Faelligkeit(const QString& kennung) {
        if (!kennung.startsWith(u'Q', Qt::CaseInsensitive)) return std::nullopt;
        if (!mRechnungsdatumGelesen) {
            mRechnungsdatum = RechnungsdatumLesen(mWerte);
            mRechnungsdatumGelesen = true;
        }
        if (!mRechnungsdatum) return std::nullopt;
        Date faellig = mRechnungsdatum->datum;
        faellig.SetDay(faellig.Day() + static_cast<int>(Val(kennung.mid(1))));
        return QLocale().toString(QDate(faellig.Year(), faellig.Month(), faellig.Day()),
                                  mRechnungsdatum->format);
    }

    const Dictionary<QVariant>& mWerte;
    bool mRechnungsdatumGelesen = false;
    std::optional<Rechnungsdatum> mRechnungsdatum;
};

// Text of the form itself, between placeholders.
void VorlagentextAnhaengen(QString& text, QStringView stueck) {
    qsizetype von = 0;
    for (qsizetype bei = stueck.indexOf(kMaskiertesKleinerzeichen); bei >= 0;
         bei = stueck.indexOf(kMaskiertesKleinerzeichen, von)) {
        text.append(stueck.mid(von, bei - von));
        text.append(u'<');
        von = bei + kMaskiertesKleinerzeichen.size();
    }
    text.append(stueck.mid(von));
}

}  // namespace

QString VariablenEinsetzen(const QString& text, const Dictionary<QVariant>* werte) {
    if (!werte) return text;
    const QString vorlage =
        text.contains(kGeschuetztesKleinerzeichen)
            ? QString(text).replace(kGeschuetztesKleinerzeichen, kMaskiertesKleinerzeichen)
            : text;
    Ersetzung ersetzung(*werte);
    QString ergebnis;
    ergebnis.reserve(vorlage.size() + vorlage.size() / 4);
    qsizetype i = 0;
    while (i < vorlage.size()) {
        const qsizetype p = vorlage.indexOf(u'<', i);
        const qsizetype q = p < 0 ? -1 : vorlage.indexOf(u'>', p + 1);
        // Without a closing ">" the rest is plain text, its "<" included.
        if (q < 0) {
            VorlagentextAnhaengen(ergebnis, QStringView(vorlage).mid(i));
            break;
        }
        VorlagentextAnhaengen(ergebnis, QStringView(vorlage).mid(i, p - i));
        if (q - p == kPlatzhalterlaenge - 1)
            ergebnis.append(ersetzung.WertMitFaelligkeiten(
                ersetzung.Codewert(vorlage.mid(p + 1, kPlatzhalterlaenge - 2))));
        i = q + 1;
    }
    return ergebnis;
}

Dictionary<QVariant> AllgemeineVariablenSetzen() {
    Dictionary<QVariant> werte;
    werte.SetValue(QStringLiteral("ddt"), VariablenwertFormatieren(QVariant::fromValue(Date::Now()),
                                                                   QStringLiteral("ddt")));
    werte.SetValue(QStringLiteral("duv"),
                   VariablenwertFormatieren(Vollsteuersatz(), QStringLiteral("duv")));
    werte.SetValue(QStringLiteral("dur"),
                   VariablenwertFormatieren(ReduzierterSteuersatz(), QStringLiteral("dur")));
    return werte;
}

}  // namespace merix::Merixmodul
