#include "database/Nummernvorlagen.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "database/Datenbankhilfen.h"
#include "database/Ereignisschleife.h"
#include "platform/Date.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

namespace {

constexpr qint64 kGroessteZahl = std::numeric_limits<qint64>::max();

struct Nummernspalte {
    QString Tabelle;
    QString Spalte;
};
using Nummernspalten = std::vector<Nummernspalte>;

const Nummernspalte kAngebote{QStringLiteral("Angebote"), QStringLiteral("AngNummer")};
const Nummernspalte kAuftraege{QStringLiteral("AktAuftraege"), QStringLiteral("AufNummer")};
const Nummernspalte kRechnungen{QStringLiteral("rechnungen"), QStringLiteral("RngNummer")};
const Nummernspalte kKunden{QStringLiteral("Kunden"), QStringLiteral("KnNummer")};

// A template stored empty (the settings store what is left when the text is
// deleted) is no template: the kind's own default numbers on.
QString GlobaleVorgabe(const QString& schluessel, const QString& vorgabe) {
    const QString vorlage = Prefs::PrefGetString(schluessel, vorgabe, true, false);
    return vorlage.isEmpty() ? vorgabe : vorlage;
}

QString Auftragsvorlage() {
    return GlobaleVorgabe(QStringLiteral("Auftragsnummernvorlage"), {});
}
QString Rechnungsvorlage() {
    return GlobaleVorgabe(QStringLiteral("Rechnungsnummernvorlage"), {});
}

// While invoices carry their order's number, an order number must be new
// among the invoice numbers as well, also where the invoice's order is gone.
Nummernspalten Auftragsnummernspalten() {
    if (Rechnungsvorlage().isEmpty()) return {kAuftraege, kRechnungen};
    return {kAuftraege};
}

// ---------------------------------------------------------------------------
// The running-number group of a template.

enum class Gruppenform { Ganz, LetzteStellen, MitNullen };

struct Laufnummerngruppe {
    Gruppenform Form = Gruppenform::Ganz;
    qint64 Breite = 0;
};

// Leading zeros beyond this are never written.
constexpr qint64 kHoechsteNullenbreite = 32;

// The whole-number part of the text's leading number. Zero and below mean "no
// width": a group cut to no digits, or padded to none, would give every
// record the same number.
qint64 Breitenangabe(const QString& text) {
    const double wert = Val(text);
    return wert >= 1 ? qint64(std::min(wert, 1000.0)) : 0;
}

Laufnummerngruppe GruppeLesen(const QString& gruppe) {
    if (gruppe.compare(QStringLiteral("{n}"), Qt::CaseInsensitive) == 0) return {};
    if (gruppe.endsWith(QStringLiteral("n}"), Qt::CaseInsensitive)) {
        return {Gruppenform::MitNullen,
                std::min(Breitenangabe(gruppe.mid(2, gruppe.size() - 4)), kHoechsteNullenbreite)};
    }
    return {Gruppenform::LetzteStellen, Breitenangabe(gruppe.mid(2, gruppe.size() - 3))};
}

QString GruppenText(const Laufnummerngruppe& gruppe, qint64 laufnummer) {
    const QString ziffern = QString::number(laufnummer);
    switch (gruppe.Form) {
        case Gruppenform::Ganz:
            break;
        case Gruppenform::LetzteStellen:
            if (gruppe.Breite > 0) return ziffern.right(gruppe.Breite);
            break;
        case Gruppenform::MitNullen:
            return ziffern.rightJustified(gruppe.Breite, QLatin1Char('0'));
    }
    return ziffern;
}

// A group cut to its last digits repeats its texts after this many running
// numbers; the other forms never repeat.
std::optional<qint64> Periode(const Laufnummerngruppe& gruppe) {
    if (gruppe.Form != Gruppenform::LetzteStellen || gruppe.Breite <= 0 || gruppe.Breite > 18)
        return std::nullopt;
    qint64 periode = 1;
    for (qint64 i = 0; i < gruppe.Breite; ++i) periode *= 10;
    return periode;
}

// True when the group's text reads back as the running number itself.
bool TextIstLaufnummer(const Laufnummerngruppe& gruppe, qint64 laufnummer) {
    const auto periode = Periode(gruppe);
    return !periode || laufnummer < *periode;
}

// The first brace group of the text: from its first "{" to the next "}".
std::optional<std::pair<qsizetype, qsizetype>> ErsteGruppe(const QString& text) {
    const qsizetype anfang = text.indexOf(QLatin1Char('{'));
    if (anfang < 0) return std::nullopt;
    const qsizetype ende = text.indexOf(QLatin1Char('}'), anfang);
    if (ende < 0) return std::nullopt;
    return std::pair{anfang, ende};
}

QString Zweistellig(int wert) {
    return QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0'));
}

void Ersetzen(QString& text, const char* platzhalter, const QString& wert) {
    text.replace(QLatin1String(platzhalter), wert, Qt::CaseInsensitive);
}

// ---------------------------------------------------------------------------
// The highest running number stored in numbers of one shape.
//
// The number columns have no index, so the search reads every row of the
// table: some 30 ms over twenty years of offers, each time a number is asked
// for. The search is needed again only for rows that changed since. So the
// connection keeps a count of the inserts, deletes and number changes of each
// number column it has searched: a temporary table with one counter per
// column, raised by temporary triggers. Temporary objects belong to the
// connection alone; the client file and its schema stay as they are. When
// the counter has grown by exactly the number of rows beyond the highest row
// id read last time, those rows were appended and nothing else changed: only
// they are read. Any other change (a delete, a changed number, a row inserted
// below that row id, a commit by another connection) makes the next search
// read the whole table again.
//
// The counters are written in the same transaction as the rows, so a
// rollback takes both back together. What is remembered was read outside a
// transaction only: a later rollback cannot take back rows it has seen.
class Laufnummernsuche {
  public:
    struct Ergebnis {
        std::optional<qint64> Hoechste;  // nothing when no stored number has the shape
        bool Gelesen = true;             // false when the query failed
    };

    Ergebnis Hoechste(SQLiteDatabase& datenbank, const Nummernspalte& quelle, const QString& muster,
                      qsizetype vorne, qsizetype hinten) {
        const QString tabelle = SqlName(quelle.Tabelle);
        const QString spalte = SqlName(quelle.Spalte);
        // The whole column counts when the number is nothing but the group.
        const bool ganzeSpalte = muster == QStringLiteral("%");
        const QString wert =
            ganzeSpalte ? QStringLiteral("cast(%1 as integer)").arg(spalte)
                        : QStringLiteral("cast(substr(%1,%2,length(%1)-%3) as integer)")
                              .arg(spalte, Str(qint64(vorne + 1)), Str(qint64(vorne + hinten)));
        const QString auswahl =
            ganzeSpalte ? wert
                        : QStringLiteral("case when %1 like ? then %2 end").arg(spalte, wert);
        const SqlWerte werte = ganzeSpalte ? SqlWerte{} : SqlWerte{muster};
        const QString kennung = Kennung(quelle);
        const QString schluessel =
            QStringList{kennung, muster, QString::number(vorne), QString::number(hinten)}.join(
                QChar(0x1f));
        const bool festgeschrieben = !datenbank.InTransaction();
        const QVariant datenversion = datenbank.SelectValue(QStringLiteral("PRAGMA data_version"));

        // The rows beyond the highest row id read last time, with the counter.
        const auto stand = mStaende.constFind(schluessel);
        if (stand != mStaende.constEnd() && datenversion.isValid() &&
            datenversion.toLongLong() == stand->Datenversion) {
            SqlWerte nachtragsWerte = ZaehlerWerte(kennung);
            nachtragsWerte << werte << stand->LetzteZeile;
            const auto satz = datenbank.SQLSelect(
                QStringLiteral("Select %1, count(*), max(rowid), max(%2) from %3 where rowid > ?")
                    .arg(ZaehlerAuswahl(), auswahl, tabelle),
                nachtragsWerte);
            if (satz && !satz->AtEnd() && !satz->IdxField(1).IsNull() &&
                satz->IdxField(2).IntegerValue() == kTrigger &&
                satz->IdxField(3).IntegerValue() ==
                    satz->IdxField(1).IntegerValue() - stand->Aenderungen) {
                Stand neu = *stand;
                neu.Aenderungen = satz->IdxField(1).IntegerValue();
                if (satz->IdxField(3).IntegerValue() > 0)
                    neu.LetzteZeile = satz->IdxField(4).IntegerValue();
                if (!satz->IdxField(5).IsNull()) {
                    const qint64 wertNeu = satz->IdxField(5).IntegerValue();
                    neu.Hoechste = std::max(neu.Hoechste.value_or(wertNeu), wertNeu);
                }
                if (festgeschrieben) mStaende.insert(schluessel, neu);
                return {neu.Hoechste, true};
            }
        }

        // The whole table.
        const std::optional<qint64> aenderungen = ZaehlerLesen(datenbank, quelle);
        const auto satz = datenbank.SQLSelect(
            QStringLiteral("Select max(rowid), max(%1) from %2").arg(auswahl, tabelle), werte);
        if (!satz) return {std::nullopt, false};
        Stand neu;
        if (!satz->AtEnd()) {
            neu.LetzteZeile = satz->IdxField(1).IntegerValue();
            if (!satz->IdxField(2).IsNull()) neu.Hoechste = satz->IdxField(2).IntegerValue();
        }
        if (aenderungen && datenversion.isValid() && festgeschrieben) {
            neu.Aenderungen = *aenderungen;
            neu.Datenversion = datenversion.toLongLong();
            if (mStaende.size() >= 64) mStaende.clear();
            mStaende.insert(schluessel, neu);
        }
        return {neu.Hoechste, true};
    }

  private:
    struct Stand {
        std::optional<qint64> Hoechste;
        qint64 LetzteZeile = 0;
        qint64 Aenderungen = 0;
        qint64 Datenversion = 0;
    };

    // Each counted column has a trigger for inserts, deletes and changed numbers.
    static constexpr qint64 kTrigger = 3;

    static QString Kennung(const Nummernspalte& quelle) {
        return quelle.Tabelle.toLower() + QLatin1Char('_') + quelle.Spalte.toLower();
    }
    static QString Triggername(const Nummernspalte& quelle, const char* art) {
        return SqlName(QStringLiteral("merix_nummern_%1_%2").arg(Kennung(quelle), art));
    }

    // The column's counter and the number of its triggers: a table made anew
    // has lost them.
    static QString ZaehlerAuswahl() {
        return QStringLiteral(
            "(Select Zaehler from temp.merix_nummernaenderungen where Quelle=?), (Select "
            "count(*) from sqlite_temp_master where type='trigger' and name like ? escape '\\')");
    }
    static SqlWerte ZaehlerWerte(const QString& kennung) {
        return {kennung, QStringLiteral("merix\\_nummern\\_%1\\_%").arg(kennung)};
    }

    // The column's counter, set up when the connection does not count its
    // changes yet; nothing when it cannot be set up now.
    std::optional<qint64> ZaehlerLesen(SQLiteDatabase& datenbank, const Nummernspalte& quelle) {
        const QString kennung = Kennung(quelle);
        auto lesen = [&]() -> std::optional<qint64> {
            const auto satz = datenbank.SQLSelect(QStringLiteral("Select ") + ZaehlerAuswahl(),
                                                  ZaehlerWerte(kennung));
            if (!satz || satz->AtEnd() || satz->IdxField(1).IsNull() ||
                satz->IdxField(2).IntegerValue() != kTrigger)
                return std::nullopt;
            return satz->IdxField(1).IntegerValue();
        };
        if (const auto aenderungen = lesen()) return aenderungen;
        // A new connection, or a table made anew: nothing remembered holds.
        mStaende.clear();
        if (!Zaehlen(datenbank, quelle)) return std::nullopt;
        return lesen();
    }

    // Makes the counter and its triggers, in a transaction of their own: only
    // while the caller has no unit of work open.
    static bool Zaehlen(SQLiteDatabase& datenbank, const Nummernspalte& quelle) {
        if (datenbank.InTransaction()) return false;
        const QString kennung = Kennung(quelle);
        const QString tabelle = QStringLiteral("main.") + SqlName(quelle.Tabelle);
        const QString zaehlen = QStringLiteral(
                                    " BEGIN UPDATE merix_nummernaenderungen SET Zaehler=Zaehler+1 "
                                    "WHERE Quelle='%1'; END")
                                    .arg(kennung);
        const QString anweisungen[] = {
            QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS merix_nummernaenderungen "
                           "(Quelle TEXT PRIMARY KEY, Zaehler INTEGER)"),
            QStringLiteral("INSERT OR IGNORE INTO temp.merix_nummernaenderungen VALUES ('%1', 0)")
                .arg(kennung),
            QStringLiteral("DROP TRIGGER IF EXISTS temp.") + Triggername(quelle, "neu"),
            QStringLiteral("DROP TRIGGER IF EXISTS temp.") + Triggername(quelle, "weg"),
            QStringLiteral("DROP TRIGGER IF EXISTS temp.") + Triggername(quelle, "anders"),
            QStringLiteral("CREATE TEMP TRIGGER %1 AFTER INSERT ON %2")
                    .arg(Triggername(quelle, "neu"), tabelle) +
                zaehlen,
            QStringLiteral("CREATE TEMP TRIGGER %1 AFTER DELETE ON %2")
                    .arg(Triggername(quelle, "weg"), tabelle) +
                zaehlen,
            QStringLiteral("CREATE TEMP TRIGGER %1 AFTER UPDATE OF %2 ON %3")
                    .arg(Triggername(quelle, "anders"), SqlName(quelle.Spalte), tabelle) +
                zaehlen,
        };
        Transaktionsrahmen rahmen(datenbank);
        for (const auto& anweisung : anweisungen)
            if (!datenbank.SQLExecute(anweisung)) return false;
        return rahmen.Commit();
    }

    QHash<QString, Stand> mStaende;
};

Laufnummernsuche& Suche() {
    static Laufnummernsuche suche;
    return suche;
}

// ---------------------------------------------------------------------------

// Rows whose number equals the given one apart from the letter case of ASCII
// letters; nothing when the query fails.
std::optional<bool> NummerVergeben(const Nummernspalte& quelle, const QString& nummer) {
    const QString spalte = SqlName(quelle.Spalte);
    const auto satz = OffeneDatenbank().SQLSelect(
        QStringLiteral("Select count(%1) from %2 where %1 = ? collate nocase")
            .arg(spalte, SqlName(quelle.Tabelle)),
        {nummer});
    if (!satz || satz->AtEnd()) return std::nullopt;
    return satz->IdxField(1).IntegerValue() > 0;
}

void KeineNummerFrei(const QString& vorlage) {
    Dialogs::Current().MsgBox(
        QStringLiteral("Mit der Nummernvorlage „%1“ ist keine Nummer mehr frei. "
                       "Geben Sie der laufenden Nummer in den Einstellungen mehr Stellen.")
            .arg(vorlage));
}

enum class Freisuche { Gefunden, Ungeprueft, KeineFrei };

// The first number from `laufnummer` on whose group text no stored number
// carries: `nummer` is the number with the group still in it.
Freisuche NaechsteFreieNummer(SQLiteDatabase& datenbank, const Nummernspalten& quellen,
                              const QString& nummer, const QString& gruppe,
                              const Laufnummerngruppe& form, qint64 laufnummer, QString& ergebnis) {
    QStringList teile = nummer.split(gruppe);
    for (QString& teil : teile) teil = LikeLiteral(teil);
    const QString muster = teile.join(QLatin1Char('%'));

    QSet<QString> vergeben;
    for (const auto& quelle : quellen) {
        const QString spalte = SqlName(quelle.Spalte);
        const auto satz =
            datenbank.SQLSelect(QStringLiteral("Select %1 from %2 where %1 like ? escape '\\'")
                                    .arg(spalte, SqlName(quelle.Tabelle)),
                                {muster});
        if (!satz) return Freisuche::Ungeprueft;
        for (; !satz->AtEnd(); satz->MoveNext())
            vergeben.insert(LikeSchluessel(satz->IdxField(1).StringValue()));
    }

    const auto periode = Periode(form);
    for (qint64 schritt = 0; schritt <= qint64(vergeben.size()); ++schritt) {
        if ((periode && schritt >= *periode) || laufnummer > kGroessteZahl - schritt) break;
        QString kandidat = nummer;
        kandidat.replace(gruppe, GruppenText(form, laufnummer + schritt));
        if (!vergeben.contains(LikeSchluessel(kandidat))) {
            ergebnis = kandidat;
            return Freisuche::Gefunden;
        }
    }
    return Freisuche::KeineFrei;
}

QString DatumEinsetzen(QString text, const Date& heute) {
    Ersetzen(text, "{j2}", Zweistellig(heute.Year() % 100));
    Ersetzen(text, "{j4}", QStringLiteral("%1").arg(heute.Year(), 4, 10, QLatin1Char('0')));
    Ersetzen(text, "{m}", Zweistellig(heute.Month()));
    Ersetzen(text, "{t}", Zweistellig(heute.Day()));
    return text;
}

// Puts the running number's text in place of every copy of the group.
void GruppeEinsetzen(QString& text, const QString& gruppe, qint64 laufnummer) {
    text.replace(gruppe, GruppenText(GruppeLesen(gruppe), laufnummer));
}

// melden: a template without a free number is told to the user; an example
// of it is only empty.
QString VorlageFuellen(const QString& vorlage, const Nummernspalten& quellen, bool melden = true) {
    const Date heute;
    QString nummer = DatumEinsetzen(vorlage, heute);
    if (!ErsteGruppe(nummer)) {
        // Without a running number the template makes one number only (per
        // day at most); once it is stored, there is no other.
        for (const auto& quelle : quellen) {
            if (NummerVergeben(quelle, nummer).value_or(false)) {
                if (melden) KeineNummerFrei(vorlage);
                return {};
            }
        }
        return nummer;
    }

    // The search pattern: the number with "_" for each date digit that does not
    // restart the count. The day never does.
    QString muster = vorlage;
    if (Prefs::PrefGetBoolean(QStringLiteral("JahrsprungInNummern"), true, true, false)) {
        Ersetzen(muster, "{j2}", Zweistellig(heute.Year() % 100));
        Ersetzen(muster, "{j4}", QStringLiteral("%1").arg(heute.Year(), 4, 10, QLatin1Char('0')));
    } else {
        Ersetzen(muster, "{j2}", QStringLiteral("__"));
        Ersetzen(muster, "{j4}", QStringLiteral("____"));
    }
    if (Prefs::PrefGetBoolean(QStringLiteral("MonatssprungInNummern"), true, true, false))
        Ersetzen(muster, "{m}", Zweistellig(heute.Month()));
    else
        Ersetzen(muster, "{m}", QStringLiteral("__"));
    Ersetzen(muster, "{t}", QStringLiteral("__"));

    SQLiteDatabase& datenbank = OffeneDatenbank();
    while (const auto lage = ErsteGruppe(muster)) {
        const auto [anfang, ende] = *lage;
        const QString gruppe = muster.mid(anfang, ende - anfang + 1);
        const QString vorne = muster.left(anfang);
        const QString hinten = muster.mid(ende + 1);

        std::optional<qint64> hoechste;
        bool gelesen = true;
        for (const auto& quelle : quellen) {
            const auto gefunden = Suche().Hoechste(
                datenbank, quelle, vorne + QLatin1Char('%') + hinten, vorne.size(), hinten.size());
            gelesen = gelesen && gefunden.Gelesen;
            if (gefunden.Hoechste)
                hoechste = std::max(hoechste.value_or(*gefunden.Hoechste), *gefunden.Hoechste);
        }
        const qint64 laufnummer = std::min(hoechste.value_or(0), kGroessteZahl - 1) + 1;
        const Laufnummerngruppe form = GruppeLesen(gruppe);
        const bool einmal = muster.count(gruppe) == 1;

        const QString nummerMitGruppe = nummer;
        GruppeEinsetzen(nummer, gruppe, laufnummer);
        GruppeEinsetzen(muster, gruppe, laufnummer);

        // A number of the searched shape whose group reads as the new running
        // number would have raised the maximum, so it cannot be stored. Any
        // other number has to be looked up.
        const bool letzteGruppe = !ErsteGruppe(muster);
        const bool sicherNeu = gelesen && einmal && TextIstLaufnummer(form, laufnummer) &&
                               hoechste.value_or(0) < kGroessteZahl;
        if (letzteGruppe && !sicherNeu) {
            QString frei;
            switch (NaechsteFreieNummer(datenbank, quellen, nummerMitGruppe, gruppe, form,
                                        laufnummer, frei)) {
                case Freisuche::Gefunden:
                    nummer = frei;
                    break;
                case Freisuche::Ungeprueft:
                    break;
                case Freisuche::KeineFrei:
                    if (melden) KeineNummerFrei(vorlage);
                    return {};
            }
        }
        EreignisseZulassen();
    }
    return nummer;
}

}  // namespace

QString NummerVorschau(const QString& vorlage, qint64 laufnummer) {
    QString nummer = DatumEinsetzen(vorlage, Date());
    while (const auto lage = ErsteGruppe(nummer)) {
        const auto [anfang, ende] = *lage;
        GruppeEinsetzen(nummer, nummer.mid(anfang, ende - anfang + 1), laufnummer);
    }
    return nummer;
}

QString NummerAusVorlage(const QString& vorlage, const QString& spalte, const QString& tabelle) {
    if (vorlage.isEmpty()) return {};
    return VorlageFuellen(vorlage, {{tabelle, spalte}});
}

QString NummerVorschau(Nummernkreis kreis, const QString& vorlage) {
    switch (kreis) {
        case Nummernkreis::Angebote:
            return VorlageFuellen(vorlage.isEmpty() ? QStringLiteral("{n}") : vorlage, {kAngebote},
                                  false);
        case Nummernkreis::Auftraege:
            return vorlage.isEmpty() ? QString()
                                     : VorlageFuellen(vorlage, Auftragsnummernspalten(), false);
        case Nummernkreis::Rechnungen:
            return vorlage.isEmpty() ? QString() : VorlageFuellen(vorlage, {kRechnungen}, false);
        case Nummernkreis::Kunden:
            return VorlageFuellen(vorlage.isEmpty() ? QStringLiteral("{n}") : vorlage, {kKunden},
                                  false);
    }
    return {};
}

QString NaechsteAngebotsnummer() {
    return NummerAusVorlage(
        GlobaleVorgabe(QStringLiteral("Angebotsnummernvorlage"), QStringLiteral("{n}")),
        kAngebote.Spalte, kAngebote.Tabelle);
}

QString NaechsteAuftragsnummer() {
    const QString vorlage = Auftragsvorlage();
    if (vorlage.isEmpty()) return {};
    return VorlageFuellen(vorlage, Auftragsnummernspalten());
}

QString NaechsteRechnungsnummer() {
    return NummerAusVorlage(Rechnungsvorlage(), kRechnungen.Spalte, kRechnungen.Tabelle);
}

QString NaechsteKundennummer() {
    return NummerAusVorlage(
        GlobaleVorgabe(QStringLiteral("Kundennummernvorlage"), QStringLiteral("{n}")),
        kKunden.Spalte, kKunden.Tabelle);
}

std::optional<QString> AuftragsnummerErfragen(const QString& vorschlag) {
    const QString vorlage = Auftragsvorlage();
    const QString angebot = vorlage.isEmpty() ? vorschlag : NaechsteAuftragsnummer();
    const auto antwort = Dialogs::Current().InputText(
        QStringLiteral("Auftragsanlage"), QStringLiteral("Geben Sie eine neue Auftragsnummer an:"),
        angebot);
    if (!antwort) return std::nullopt;
    if (antwort->isEmpty()) return QString();

    const auto vergeben = AuftragsnummerVergeben(*antwort);
    if (!vergeben) {
        // Without an answer from the database the number cannot be vouched for.
        DatenbankFehlerMelden();
        return std::nullopt;
    }
    if (*vergeben) {
        Dialogs::Current().MsgBox(QStringLiteral("Diese Auftragsnummer ist bereits vergeben!"));
        return QString();
    }
    return antwort;
}

std::optional<bool> AuftragsnummerVergeben(const QString& nummer) {
    for (const auto& quelle : Auftragsnummernspalten()) {
        const auto vergeben = NummerVergeben(quelle, nummer);
        if (!vergeben || *vergeben) return vergeben;
    }
    return false;
}

std::optional<bool> RechnungsnummerVergeben(const QString& nummer) {
    return NummerVergeben(kRechnungen, nummer);
}

bool NummernGleich(const QString& a, const QString& b) {
    return LikeSchluessel(a) == LikeSchluessel(b);
}

std::optional<QString> KundennummerErfragen() {
    for (;;) {
        const QString antwort =
            Dialogs::Current()
                .InputText(QStringLiteral("Kundenanlage"),
                           QStringLiteral("Geben Sie eine neue Kundennummer an:"),
                           NaechsteKundennummer())
                .value_or(QString());
        if (antwort.isEmpty()) return std::nullopt;
        const auto vergeben = NummerVergeben(kKunden, antwort);
        if (!vergeben) {
            DatenbankFehlerMelden();
            return std::nullopt;
        }
        if (!*vergeben) return antwort;
        Dialogs::Current().MsgBox(QStringLiteral("Diese Nummer existiert bereits!"));
    }
}

bool AuftragsnummerVorhanden(const QString& nummer) {
    return NummerVergeben(kAuftraege, nummer).value_or(false);
}

bool KundennummerVorhanden(const QString& nummer) {
    return NummerVergeben(kKunden, nummer).value_or(false);
}

}  // namespace merix::Merixmodul
