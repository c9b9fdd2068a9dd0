#include "platform/SQLiteDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMetaType>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/Dateibelegung.h"
#include "platform/Einheitspruefung.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace merix {

namespace {

// The statement kinds that must reach SQLite exactly as written: they control
// transactions themselves, or SQLite refuses them inside one.
enum class Anweisungsart { Gewoehnlich, Steuerung, Vacuum };

const char* LeerraumUeberspringen(const char* z, const char* ende) {
    while (z < ende) {
        if (*z == ' ' || *z == '\t' || *z == '\n' || *z == '\r' || *z == '\f' || *z == ';') {
            ++z;
        } else if (z + 1 < ende && z[0] == '-' && z[1] == '-') {
            while (z < ende && *z != '\n') ++z;
        } else if (z + 1 < ende && z[0] == '/' && z[1] == '*') {
            z += 2;
            while (z + 1 < ende && !(z[0] == '*' && z[1] == '/')) ++z;
            z = std::min(z + 2, ende);
        } else {
            break;
        }
    }
    return z;
}

Anweisungsart ArtDerAnweisung(const char* anfang, const char* ende) {
    const char* z = LeerraumUeberspringen(anfang, ende);
    const char* wortEnde = z;
    while (wortEnde < ende &&
           ((*wortEnde >= 'a' && *wortEnde <= 'z') || (*wortEnde >= 'A' && *wortEnde <= 'Z'))) {
        ++wortEnde;
    }
    const QByteArray wort = QByteArray(z, wortEnde - z).toUpper();
    if (wort == "VACUUM") return Anweisungsart::Vacuum;
    static const QByteArray steuerung[] = {"PRAGMA", "BEGIN",  "COMMIT",    "END",    "ROLLBACK",
                                           "ATTACH", "DETACH", "SAVEPOINT", "RELEASE"};
    for (const auto& s : steuerung) {
        if (wort == s) return Anweisungsart::Steuerung;
    }
    return Anweisungsart::Gewoehnlich;
}

// A value as SQLite holds it, either from the current row of a statement or
// from a value that the program set; the typed reads work on this one form.
struct Zelle {
    int typ = SQLITE_NULL;
    qint64 ganz = 0;
    double zahl = 0;
    const char* daten = nullptr;
    int laenge = 0;
};

// A value the program gives, in the cell form; the bytes of a text live in
// `halter` (moving the holder keeps them in place).
struct Programmwert {
    Zelle zelle;
    QByteArray halter;
};

Programmwert WertAusVariant(const QVariant& wert) {
    Programmwert ergebnis;
    Zelle& zelle = ergebnis.zelle;
    if (!wert.isValid() || wert.isNull()) return ergebnis;
    const QMetaType typ = wert.metaType();
    auto alsText = [&ergebnis](QByteArray text, int sqlTyp) {
        ergebnis.halter = std::move(text);
        ergebnis.zelle.typ = sqlTyp;
        ergebnis.zelle.daten = ergebnis.halter.constData();
        ergebnis.zelle.laenge = int(ergebnis.halter.size());
    };
    switch (typ.id()) {
        case QMetaType::Bool:
            zelle.typ = SQLITE_INTEGER;
            zelle.ganz = wert.toBool() ? 1 : 0;
            return ergebnis;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            zelle.typ = SQLITE_INTEGER;
            zelle.ganz = wert.toLongLong();
            return ergebnis;
        case QMetaType::Double:
        case QMetaType::Float:
            zelle.typ = SQLITE_FLOAT;
            zelle.zahl = wert.toDouble();
            return ergebnis;
        case QMetaType::QString:
            alsText(wert.toString().toUtf8(), SQLITE_TEXT);
            return ergebnis;
        case QMetaType::QByteArray:
            alsText(wert.toByteArray(), SQLITE_BLOB);
            return ergebnis;
        default:
            break;
    }
    if (typ == QMetaType::fromType<SqlTextbytes>()) {
        alsText(wert.value<SqlTextbytes>().Bytes, SQLITE_TEXT);
    } else if (typ == QMetaType::fromType<Date>()) {
        alsText(wert.value<Date>().SQLDateTime().toUtf8(), SQLITE_TEXT);
    } else if (typ == QMetaType::fromType<DateOrNone>()) {
        const auto datum = wert.value<DateOrNone>();
        alsText(SQLDatumZeitText(datum).toUtf8(), SQLITE_TEXT);
    } else if (wert.canConvert<QString>()) {
        alsText(wert.toString().toUtf8(), SQLITE_TEXT);
    } else {
        // A value that has no SQL form; the caller reports it.
        zelle.typ = -1;
    }
    return ergebnis;
}

// The leading number of a stored text, read the way SQLite reads numbers
// (a point as decimal separator, an exponent allowed, whatever follows is
// ignored), never in the user's locale.
struct Textzahl {
    bool ganzzahlig = true;
    qint64 ganz = 0;
    double zahl = 0;
};

Textzahl FuehrendeZahl(const char* z, int laenge) {
    Textzahl ergebnis;
    const char* ende = z + laenge;
    while (z < ende && (*z == ' ' || *z == '\t' || *z == '\n' || *z == '\r')) ++z;
    const char* anfang = z;
    if (z < ende && (*z == '+' || *z == '-')) ++z;
    const char* ziffern = z;
    while (z < ende && *z >= '0' && *z <= '9') ++z;
    bool hatZiffern = z > ziffern;
    bool ganzzahlig = true;
    if (z < ende && *z == '.') {
        const char* nachkomma = ++z;
        while (z < ende && *z >= '0' && *z <= '9') ++z;
        hatZiffern = hatZiffern || z > nachkomma;
        ganzzahlig = false;
    }
    if (!hatZiffern) return ergebnis;
    if (z < ende && (*z == 'e' || *z == 'E')) {
        const char* exponent = z + 1;
        if (exponent < ende && (*exponent == '+' || *exponent == '-')) ++exponent;
        const char* exponentZiffern = exponent;
        while (exponent < ende && *exponent >= '0' && *exponent <= '9') ++exponent;
        if (exponent > exponentZiffern) {
            z = exponent;
            ganzzahlig = false;
        }
    }
    // from_chars takes no leading plus sign.
    const char* zahlAnfang = *anfang == '+' ? anfang + 1 : anfang;
    if (ganzzahlig) {
        const auto [p, fehler] = std::from_chars(zahlAnfang, z, ergebnis.ganz);
        if (fehler == std::errc()) {
            ergebnis.zahl = double(ergebnis.ganz);
            return ergebnis;
        }
    }
    ergebnis.ganzzahlig = false;
    std::from_chars(zahlAnfang, z, ergebnis.zahl);
    return ergebnis;
}

qint64 GanzzahlAusGleitkomma(double wert) {
    if (std::isnan(wert)) return 0;
    if (wert >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (wert <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return qint64(wert);
}

QString GleitkommaAlsText(double wert) {
    // SQLite's own text form of a REAL, so that a number reads the same as
    // "cast(x as text)" gives it.
    char puffer[64];
    sqlite3_snprintf(sizeof puffer, puffer, "%!.15g", wert);
    return QString::fromLatin1(puffer);
}

QString ZelleAlsText(const Zelle& zelle) {
    switch (zelle.typ) {
        case SQLITE_INTEGER:
            return QString::number(zelle.ganz);
        case SQLITE_FLOAT:
            return GleitkommaAlsText(zelle.zahl);
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return QString::fromUtf8(zelle.daten, zelle.laenge);
        default:
            return {};
    }
}

qint64 ZelleAlsGanzzahl(const Zelle& zelle) {
    switch (zelle.typ) {
        case SQLITE_INTEGER:
            return zelle.ganz;
        case SQLITE_FLOAT:
            return GanzzahlAusGleitkomma(zelle.zahl);
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const Textzahl zahl = FuehrendeZahl(zelle.daten, zelle.laenge);
            return zahl.ganzzahlig ? zahl.ganz : GanzzahlAusGleitkomma(zahl.zahl);
        }
        default:
            return 0;
    }
}

double ZelleAlsGleitkomma(const Zelle& zelle) {
    switch (zelle.typ) {
        case SQLITE_INTEGER:
            return double(zelle.ganz);
        case SQLITE_FLOAT:
            return zelle.zahl;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return FuehrendeZahl(zelle.daten, zelle.laenge).zahl;
        default:
            return 0;
    }
}

bool ZelleAlsBoolean(const Zelle& zelle) {
    switch (zelle.typ) {
        case SQLITE_INTEGER:
            return zelle.ganz != 0;
        case SQLITE_FLOAT:
            return zelle.zahl != 0;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            if (QByteArrayView(zelle.daten, zelle.laenge).compare("true", Qt::CaseInsensitive) ==
                0) {
                return true;
            }
            return FuehrendeZahl(zelle.daten, zelle.laenge).zahl != 0;
        }
        default:
            return false;
    }
}

DateOrNone ZelleAlsDatum(const Zelle& zelle) {
    if (zelle.typ != SQLITE_TEXT && zelle.typ != SQLITE_BLOB) return std::nullopt;
    const QString text = QString::fromUtf8(zelle.daten, zelle.laenge);
    if (text.isEmpty() || text.startsWith(QLatin1String("0000"))) return std::nullopt;
    Date datum(1904, 1, 1);
    if (datum.SetSQLDateTime(text) || datum.SetSQLDate(text)) return datum;
    return std::nullopt;
}

QVariant ZelleAlsVariant(const Zelle& zelle) {
    switch (zelle.typ) {
        case SQLITE_INTEGER:
            return QVariant(zelle.ganz);
        case SQLITE_FLOAT:
            return QVariant(zelle.zahl);
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(zelle.daten, zelle.laenge));
        case SQLITE_BLOB:
            return QVariant(QByteArray(zelle.daten, zelle.laenge));
        default:
            return {};
    }
}

QVariant DatumAlsWert(const DateOrNone& datum) {
    return SQLDatumZeitText(datum);
}

}  // namespace

// Something that holds a prepared statement of a connection: closing the
// connection finalizes it, so that nothing is left pointing into a closed
// database.
struct OffeneAnweisung {
    virtual ~OffeneAnweisung() = default;
    sqlite3_stmt* stmt = nullptr;
    bool amEnde = true;
    // The statement belongs to the connection's cache, which takes it back
    // when the holder is done with it.
    bool gecacht = false;
    QByteArray text;
};

namespace {

// How long a statement waits for a lock that another process holds (a second
// program reading the file, a backup tool) before it fails.
constexpr int kWartezeitBeiSperreMs = 5000;

// Prepared statements kept per connection. Statements with their values
// pasted into the text come and go; the ones the program repeats with bound
// values stay, since they are used most recently.
constexpr size_t kGespeicherteAnweisungen = 128;

struct TextHash {
    size_t operator()(const QByteArray& text) const { return qHash(text); }
};

struct GespeicherteAnweisung {
    sqlite3_stmt* stmt = nullptr;
    Anweisungsart art = Anweisungsart::Gewoehnlich;
    // Held by a record set that is still open: a second user of the same text
    // gets a statement of its own, so that the record set's row stays put.
    bool inBenutzung = false;
    quint64 zuletzt = 0;
};

}  // namespace

struct VerbindungsZustand {
    sqlite3* db = nullptr;
    QString datei;
    QByteArray schluessel;
    SQLiteDatabase::Schluesselform schluesselform = SQLiteDatabase::Schluesselform::Gehasht;
    bool fehler = false;
    int fehlerCode = SQLITE_OK;
    // The extended code (SQLITE_IOERR_WRITE, SQLITE_CONSTRAINT_UNIQUE...),
    // which tells the user's cause where the primary code does not.
    int fehlerCodeErweitert = SQLITE_OK;
    QString fehlerText;
    std::unordered_set<OffeneAnweisung*> offeneAnweisungen;
    // Which opening of a file this is, counted over all connections.
    quint64 oeffnung = 0;
    // Lives exactly as long as this opening; the holds of Oeffnungsbezug
    // share it and so expire with it.
    std::shared_ptr<const char> oeffnungsmarke;
    std::unordered_map<QByteArray, GespeicherteAnweisung, TextHash> gespeichert;
    quint64 benutzungen = 0;

    // Functions the program adds to SQL; they live as long as the state, so
    // that a reconnect brings them back.
    std::map<QByteArray, std::shared_ptr<const Textfunktion>> funktionen;
    // While open, no writer of the program replaces the file or its journals.
    std::unique_ptr<Dateibelegung> belegung;

    bool FunktionAnmelden(const QByteArray& name, const std::shared_ptr<const Textfunktion>& f) {
        const int rc = sqlite3_create_function_v2(
            db, name.constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
            const_cast<Textfunktion*>(f.get()), &TextfunktionAufrufen, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) SqliteFehler(rc);
        return rc == SQLITE_OK;
    }

    static void TextfunktionAufrufen(sqlite3_context* kontext, int, sqlite3_value** argumente) {
        if (sqlite3_value_type(argumente[0]) == SQLITE_NULL) {
            sqlite3_result_null(kontext);
            return;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argumente[0]));
        const int laenge = sqlite3_value_bytes(argumente[0]);
        const auto& f = *static_cast<const Textfunktion*>(sqlite3_user_data(kontext));
        const QByteArray ergebnis = f(QString::fromUtf8(text, laenge));
        sqlite3_result_text(kontext, ergebnis.constData(), int(ergebnis.size()), SQLITE_TRANSIENT);
    }

    // The handler of SetProgressHandler, called through SQLite's progress hook.
    std::function<bool()> fortschritt;

    // Waits for a lock in steps of a millisecond, not in SQLite's own, which
    // grow to 100 ms: the program's own readers on threads of their own let a
    // commit through within a few milliseconds, and a commit on the event
    // loop should not sleep on for tens of milliseconds after that.
    QElapsedTimer sperrwarten;
    static int SperreAbwarten(void* zustand, int versuche) {
        QElapsedTimer& uhr = static_cast<VerbindungsZustand*>(zustand)->sperrwarten;
        if (versuche == 0) uhr.start();
        if (uhr.hasExpired(kWartezeitBeiSperreMs)) return 0;
        sqlite3_sleep(1);
        return 1;
    }

    // The insert statements of the last few InsertRecord calls, the latest
    // first: a loop inserts rows into the same columns of a few tables in
    // turn (a customer, its contact, their numbers), and building the text
    // anew would cost more than running the cached statement.
    struct Einfuegetext {
        QString tabelle;
        std::vector<QString> spalten;
        QByteArray text;
    };
    static constexpr size_t kEinfuegetexte = 8;
    std::vector<Einfuegetext> einfuegetexte;

    QByteArray EinfuegeText(const QString& tabelle, const DatabaseRecord& satz) {
        const auto& spalten = satz.Columns();
        for (size_t k = 0; k < einfuegetexte.size(); ++k) {
            const Einfuegetext& bekannt = einfuegetexte[k];
            bool gleich = tabelle == bekannt.tabelle && spalten.size() == bekannt.spalten.size();
            for (size_t i = 0; gleich && i < spalten.size(); ++i)
                gleich = spalten[i].first == bekannt.spalten[i];
            if (!gleich) continue;
            std::rotate(einfuegetexte.begin(), einfuegetexte.begin() + qsizetype(k),
                        einfuegetexte.begin() + qsizetype(k) + 1);
            return einfuegetexte.front().text;
        }
        Einfuegetext neu{tabelle, {}, {}};
        QString sql = QStringLiteral("INSERT INTO ") + SqlName(tabelle) + QStringLiteral(" (");
        QString platzhalter;
        for (const auto& [name, wert] : spalten) {
            if (!neu.spalten.empty()) {
                sql += QLatin1Char(',');
                platzhalter += QLatin1Char(',');
            }
            neu.spalten.push_back(name);
            sql += SqlName(name);
            platzhalter += QLatin1Char('?');
        }
        neu.text = (sql + QStringLiteral(") VALUES (") + platzhalter + QLatin1Char(')')).toUtf8();
        if (einfuegetexte.size() >= kEinfuegetexte) einfuegetexte.pop_back();
        einfuegetexte.insert(einfuegetexte.begin(), std::move(neu));
        return einfuegetexte.front().text;
    }

    ~VerbindungsZustand() { schluessel.fill('\0'); }

    // The cached statement of the text when it is there and free, marked as
    // in use.
    GespeicherteAnweisung* Ausleihen(const QByteArray& text) {
        const auto eintrag = gespeichert.find(text);
        if (eintrag == gespeichert.end() || eintrag->second.inBenutzung) return nullptr;
        eintrag->second.inBenutzung = true;
        eintrag->second.zuletzt = ++benutzungen;
        return &eintrag->second;
    }

    // Keeps a freshly prepared statement of one whole text for the next use,
    // marked as in use; false when the cache has one for the text already
    // (busy, since the caller prepared its own), and the caller finalizes it.
    bool Aufnehmen(const QByteArray& text, sqlite3_stmt* stmt, Anweisungsart art) {
        if (gespeichert.count(text)) return false;
        if (gespeichert.size() >= kGespeicherteAnweisungen) {
            auto aeltester = gespeichert.end();
            for (auto i = gespeichert.begin(); i != gespeichert.end(); ++i) {
                if (!i->second.inBenutzung && (aeltester == gespeichert.end() ||
                                               i->second.zuletzt < aeltester->second.zuletzt))
                    aeltester = i;
            }
            if (aeltester == gespeichert.end()) return false;
            sqlite3_finalize(aeltester->second.stmt);
            gespeichert.erase(aeltester);
        }
        GespeicherteAnweisung& eintrag = gespeichert[text];
        eintrag.stmt = stmt;
        eintrag.art = art;
        eintrag.inBenutzung = true;
        eintrag.zuletzt = ++benutzungen;
        return true;
    }

    // Takes a borrowed statement back: reset (which ends its read of the
    // file) and without the values bound to it.
    void Zuruecklegen(const QByteArray& text, sqlite3_stmt* stmt) {
        const auto eintrag = gespeichert.find(text);
        if (eintrag == gespeichert.end() || eintrag->second.stmt != stmt) {
            sqlite3_finalize(stmt);
            return;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        eintrag->second.inBenutzung = false;
    }

    void FehlerLoeschen() {
        fehler = false;
        fehlerCode = SQLITE_OK;
        fehlerCodeErweitert = SQLITE_OK;
        fehlerText.clear();
    }
    void Fehler(int code, const QString& text) {
        fehler = true;
        fehlerCode = code & 0xff;
        fehlerCodeErweitert = code;
        fehlerText = text;
    }
    void SqliteFehler(int code) {
        // The calls return primary codes; the connection keeps the extended
        // one of the same failure.
        const int erweitert = db ? sqlite3_extended_errcode(db) : code;
        Fehler(
            (erweitert & 0xff) == (code & 0xff) ? erweitert : code,
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code)));
    }
    bool Verbunden() {
        if (db) return true;
        Fehler(SQLITE_MISUSE, QStringLiteral("Keine Verbindung zur Datenbank."));
        return false;
    }

    // Not an SQLite result code: the value has no SQL form.
    static constexpr int kOhneDarstellung = -1;

    // Binds the statement's parameters from `werte`, from the value at
    // `naechster` on (a text of several statements shares one list).
    template <typename Werte>
    bool Binden(sqlite3_stmt* stmt, const Werte& werte, qsizetype& naechster) {
        const int anzahl = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= anzahl; ++i) {
            if (naechster >= qsizetype(werte.size())) {
                Fehler(SQLITE_RANGE, QStringLiteral("Zu wenige Werte für die Parameter der "
                                                    "SQL-Anweisung."));
                return false;
            }
            const int rc = WertBinden(stmt, i, werte[naechster++]);
            if (rc == kOhneDarstellung) {
                Fehler(SQLITE_MISMATCH,
                       QStringLiteral("Ein Parameterwert hat keine SQL-Darstellung."));
                return false;
            }
            if (rc != SQLITE_OK) {
                SqliteFehler(rc);
                return false;
            }
        }
        return true;
    }

    static int ZelleBinden(sqlite3_stmt* stmt, int i, const Zelle& zelle,
                           sqlite3_destructor_type bytes) {
        switch (zelle.typ) {
            case SQLITE_NULL:
                return sqlite3_bind_null(stmt, i);
            case SQLITE_INTEGER:
                return sqlite3_bind_int64(stmt, i, zelle.ganz);
            case SQLITE_FLOAT:
                return sqlite3_bind_double(stmt, i, zelle.zahl);
            case SQLITE_TEXT:
                return sqlite3_bind_text(stmt, i, zelle.daten, zelle.laenge, bytes);
            case SQLITE_BLOB:
                return sqlite3_bind_blob(stmt, i, zelle.daten, zelle.laenge, bytes);
            default:
                return kOhneDarstellung;
        }
    }

    static int WertBinden(sqlite3_stmt* stmt, int i, const SqlWert& variant) {
        const Programmwert wert = WertAusVariant(variant);
        return ZelleBinden(stmt, i, wert.zelle, SQLITE_TRANSIENT);
    }

    // In place: the caller's bytes outlive the step, and the statement drops
    // its bindings before it is kept for the next use or finalized.
    static int WertBinden(sqlite3_stmt* stmt, int i, const SqlRohwert& wert) {
        static_assert(int(SqlRohwert::Art::Ganzzahl) == SQLITE_INTEGER &&
                      int(SqlRohwert::Art::Zahl) == SQLITE_FLOAT &&
                      int(SqlRohwert::Art::Text) == SQLITE_TEXT &&
                      int(SqlRohwert::Art::Blob) == SQLITE_BLOB &&
                      int(SqlRohwert::Art::Null) == SQLITE_NULL);
        Zelle zelle;
        zelle.typ = int(wert.art);
        zelle.ganz = wert.ganz;
        zelle.zahl = wert.zahl;
        // A null pointer would bind NULL instead of the empty text.
        zelle.daten = wert.bytes.data() ? wert.bytes.data() : "";
        zelle.laenge = int(wert.bytes.size());
        return ZelleBinden(stmt, i, zelle, SQLITE_STATIC);
    }

    bool Steuern(const char* sql) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            SqliteFehler(rc);
            return false;
        }
        return true;
    }

    // The unit of work: the first statement that writes opens the transaction
    // that Commit ends, so that a record deleted and inserted again is saved
    // whole or not at all.
    bool VorDerAusfuehrung(sqlite3_stmt* stmt, Anweisungsart art) {
        switch (art) {
            case Anweisungsart::Steuerung:
                return true;
            case Anweisungsart::Vacuum:
                return sqlite3_get_autocommit(db) || Steuern("COMMIT");
            case Anweisungsart::Gewoehnlich:
                if (sqlite3_stmt_readonly(stmt) || !sqlite3_get_autocommit(db)) return true;
                Einheitspruefung::TransaktionOeffnet(sqlite3_sql(stmt));
                return Steuern("BEGIN");
        }
        return true;
    }

    // Prepares the statement at `anfang`; nullptr without an error when only
    // blanks and comments are left.
    sqlite3_stmt* Vorbereiten(const char* anfang, const char* ende, const char** rest) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db, anfang, int(ende - anfang), &stmt, rest);
        if (rc != SQLITE_OK) {
            SqliteFehler(rc);
            sqlite3_finalize(stmt);
            return nullptr;
        }
        return stmt;
    }

    template <typename Werte>
    bool ParameterZahlPruefen(qsizetype naechster, const Werte& werte) {
        if (naechster == qsizetype(werte.size())) return true;
        Fehler(SQLITE_RANGE, QStringLiteral("Zu viele Werte für die Parameter der SQL-Anweisung."));
        return false;
    }

    // Runs a statement to its end, reading past the rows a statement may give.
    bool Durchlaufen(sqlite3_stmt* stmt) {
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE) return true;
        SqliteFehler(rc);
        return false;
    }

    template <typename Werte>
    bool Ausfuehren(const QString& sql, const Werte& werte) {
        return Ausfuehren(sql.toUtf8(), werte);
    }

    template <typename Werte>
    bool Ausfuehren(const QByteArray& text, const Werte& werte) {
        FehlerLoeschen();
        if (!Verbunden()) return false;
        if (GespeicherteAnweisung* eintrag = Ausleihen(text)) {
            sqlite3_stmt* stmt = eintrag->stmt;
            qsizetype naechster = 0;
            const bool ok = Binden(stmt, werte, naechster) &&
                            ParameterZahlPruefen(naechster, werte) &&
                            VorDerAusfuehrung(stmt, eintrag->art) && Durchlaufen(stmt);
            Zuruecklegen(text, stmt);
            return ok;
        }
        const char* anfang = text.constData();
        const char* z = anfang;
        const char* ende = z + text.size();
        qsizetype naechster = 0;
        bool eineAnweisung = false;
        while (true) {
            z = LeerraumUeberspringen(z, ende);
            if (z >= ende) break;
            const char* rest = nullptr;
            sqlite3_stmt* stmt = Vorbereiten(z, ende, &rest);
            if (!stmt) {
                if (fehler) return false;
                break;
            }
            const bool letzte = LeerraumUeberspringen(rest, ende) >= ende;
            const bool ersteUndEinzige = !eineAnweisung && letzte;
            eineAnweisung = true;
            const Anweisungsart art = ArtDerAnweisung(z, rest);
            const bool ok = Binden(stmt, werte, naechster) &&
                            (!letzte || ParameterZahlPruefen(naechster, werte)) &&
                            VorDerAusfuehrung(stmt, art) && Durchlaufen(stmt);
            if (ersteUndEinzige && Aufnehmen(text, stmt, art))
                Zuruecklegen(text, stmt);
            else
                sqlite3_finalize(stmt);
            if (!ok) return false;
            z = rest;
        }
        if (!eineAnweisung) {
            Fehler(SQLITE_MISUSE, QStringLiteral("Die SQL-Anweisung ist leer."));
            return false;
        }
        return true;
    }

    bool Festschreiben() {
        if (!Verbunden()) return false;
        if (sqlite3_get_autocommit(db)) return true;
        return Steuern("COMMIT");
    }

    void AnweisungenBeenden() {
        for (OffeneAnweisung* anweisung : offeneAnweisungen) {
            if (!anweisung->gecacht) sqlite3_finalize(anweisung->stmt);
            anweisung->stmt = nullptr;
            anweisung->amEnde = true;
        }
        offeneAnweisungen.clear();
        for (auto& [text, eintrag] : gespeichert) sqlite3_finalize(eintrag.stmt);
        gespeichert.clear();
    }

    void Schliessen() {
        oeffnungsmarke.reset();
        if (!db) return;
        // Statements first: a pending write statement would make the commit fail.
        AnweisungenBeenden();
        Festschreiben();
        if (sqlite3_close(db) != SQLITE_OK) sqlite3_close_v2(db);
        db = nullptr;
        belegung.reset();
    }

    bool Oeffnen(int flags) {
        const QByteArray pfad = QFile::encodeName(datei);
        // Without the connection's mutex: the program's threads hand the
        // connection over at their yield points and never use it at the same
        // time, and a lock in every column read would only slow reading down.
        const int rc = sqlite3_open_v2(pfad.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        static std::atomic<quint64> oeffnungen{0};
        oeffnung = ++oeffnungen;
        if (rc != SQLITE_OK) {
            SqliteFehler(rc);
            sqlite3_close(db);
            db = nullptr;
            return false;
        }
        sqlite3_busy_handler(db, &SperreAbwarten, this);
        bool ok = true;
        if (!schluessel.isEmpty()) {
            QByteArray chiffrierschluessel = schluessel;
            if (schluesselform == SQLiteDatabase::Schluesselform::Gehasht) {
                // SQLCipher takes x'<64 hex digits>' as the cipher key itself.
                QByteArray hash = QCryptographicHash::hash(schluessel, QCryptographicHash::Sha256);
                QByteArray hex = hash.toHex();
                chiffrierschluessel = "x'" + hex + "'";
                hash.fill('\0');
                hex.fill('\0');
            }
            const int rcKey =
                sqlite3_key(db, chiffrierschluessel.constData(), int(chiffrierschluessel.size()));
            chiffrierschluessel.fill('\0');
            if (rcKey != SQLITE_OK) {
                SqliteFehler(rcKey);
                ok = false;
            }
            // The default page cache makes scans of an encrypted file several
            // times slower, since every page read is decrypted again.
            ok = ok && Steuern("PRAGMA cache_size=-8000");
        }
        // Keying succeeds on any file; only the first read shows whether the
        // file is a database and the key its key.
        ok = ok && Steuern("SELECT count(*) FROM sqlite_master");
        for (const auto& [name, f] : funktionen) ok = ok && FunktionAnmelden(name, f);
        if (!ok) {
            sqlite3_close(db);
            db = nullptr;
            return false;
        }
        belegung = std::make_unique<Dateibelegung>(datei, Dateibelegung::Art::Datenbank);
        oeffnungsmarke = std::make_shared<const char>('\0');
        return true;
    }
};

struct RecordSet::Impl : OffeneAnweisung {
    std::shared_ptr<VerbindungsZustand> verbindung;
    int spalten = 0;

    bool namenGebaut = false;
    QHash<QString, int> namenExakt;
    QHash<QString, int> namenGefaltet;

    // Rows that the connection built itself (the column schema); a record set
    // holds either these or a statement.
    std::vector<QString> festeNamen;
    std::vector<std::vector<Programmwert>> festeZeilen;
    size_t festeZeile = 0;

    // Values set on the current row: waiting for Update, and those Update has
    // written, which the row reads from then on.
    struct Gesetzt {
        QVariant wert;
        Programmwert form;
    };
    std::map<int, Gesetzt> ausstehend;
    std::map<int, Gesetzt> geschrieben;

    bool tabelleErmittelt = false;
    QString tabelle;
    int rowidSpalte = -1;

    ~Impl() override { Beenden(); }

    void Beenden() {
        if (stmt) {
            if (gecacht)
                verbindung->Zuruecklegen(text, stmt);
            else
                sqlite3_finalize(stmt);
            stmt = nullptr;
        }
        if (verbindung) verbindung->offeneAnweisungen.erase(this);
        amEnde = true;
        festeZeilen.clear();
        ausstehend.clear();
        geschrieben.clear();
    }

    bool Gueltig(int spalte) const { return spalte >= 0 && spalte < spalten && !amEnde; }

    Zelle Lesen(int spalte) const {
        if (!Gueltig(spalte)) return {};
        if (!ausstehend.empty() || !geschrieben.empty()) [[unlikely]] {
            auto gesetzt = ausstehend.find(spalte);
            if (gesetzt != ausstehend.end()) return gesetzt->second.form.zelle;
            gesetzt = geschrieben.find(spalte);
            if (gesetzt != geschrieben.end()) return gesetzt->second.form.zelle;
        }
        if (!stmt) [[unlikely]] {
            return festeZeilen[festeZeile][size_t(spalte)].zelle;
        }
        // One call into the statement per read; the value calls that follow
        // take no lock (the connection runs without its mutex), so a typed
        // read costs about what the bare column call costs.
        sqlite3_value* wert = sqlite3_column_value(stmt, spalte);
        Zelle zelle;
        zelle.typ = sqlite3_value_type(wert);
        switch (zelle.typ) {
            case SQLITE_INTEGER:
                zelle.ganz = sqlite3_value_int64(wert);
                break;
            case SQLITE_FLOAT:
                zelle.zahl = sqlite3_value_double(wert);
                break;
            case SQLITE_TEXT:
                zelle.daten = reinterpret_cast<const char*>(sqlite3_value_text(wert));
                zelle.laenge = sqlite3_value_bytes(wert);
                break;
            case SQLITE_BLOB:
                zelle.daten = static_cast<const char*>(sqlite3_value_blob(wert));
                zelle.laenge = sqlite3_value_bytes(wert);
                break;
            default:
                break;
        }
        return zelle;
    }

    QString Name(int spalte) const {
        if (spalte < 0 || spalte >= spalten) return {};
        if (stmt) return QString::fromUtf8(sqlite3_column_name(stmt, spalte));
        if (size_t(spalte) < festeNamen.size()) return festeNamen[size_t(spalte)];
        return {};
    }

    int Spalte(const QString& name) {
        if (!namenGebaut) {
            for (int i = 0; i < spalten; ++i) {
                const QString n = Name(i);
                // The first of two equal names wins, as "Select RowID, *" names
                // the key twice.
                if (!namenExakt.contains(n)) namenExakt.insert(n, i);
                const QString gefaltet = n.toCaseFolded();
                if (!namenGefaltet.contains(gefaltet)) namenGefaltet.insert(gefaltet, i);
            }
            namenGebaut = true;
        }
        const auto exakt = namenExakt.constFind(name);
        if (exakt != namenExakt.cend()) return *exakt;
        return namenGefaltet.value(name.toCaseFolded(), -1);
    }

    void Weiter() {
        if (amEnde) return;
        ausstehend.clear();
        geschrieben.clear();
        if (!stmt) {
            amEnde = ++festeZeile >= festeZeilen.size();
            return;
        }
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return;
        amEnde = true;
        if (rc != SQLITE_DONE) verbindung->SqliteFehler(rc);
        // Done: the statement lets go of its read lock, so that a record set
        // left open does not hold up a commit or VACUUM.
        sqlite3_reset(stmt);
    }

    // The one table of the select and the result column that holds its row
    // id; nothing when the select reads anything else.
    bool TabelleErmitteln() {
        if (tabelleErmittelt) return !tabelle.isEmpty() && rowidSpalte >= 0;
        tabelleErmittelt = true;
        if (!stmt || !verbindung->db) return false;
        for (int i = 0; i < spalten; ++i) {
            const char* t = sqlite3_column_table_name(stmt, i);
            if (!t) return false;
            const char* datenbank = sqlite3_column_database_name(stmt, i);
            if (!datenbank || qstrcmp(datenbank, "main") != 0) return false;
            const QString name = QString::fromUtf8(t);
            if (tabelle.isEmpty()) {
                tabelle = name;
            } else if (tabelle.compare(name, Qt::CaseInsensitive) != 0) {
                tabelle.clear();
                return false;
            }
        }
        if (tabelle.isEmpty()) return false;
        const QString schluessel = RowidAlias();
        for (int i = 0; i < spalten && rowidSpalte < 0; ++i) {
            const QString herkunft = QString::fromUtf8(sqlite3_column_origin_name(stmt, i));
            if (herkunft.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ||
                (!schluessel.isEmpty() && herkunft.compare(schluessel, Qt::CaseInsensitive) == 0)) {
                rowidSpalte = i;
            }
        }
        return rowidSpalte >= 0;
    }

    // SQLite reports a selected row id under the name of the table's
    // "Integer primary key" column, which is the row id itself.
    QString RowidAlias() const {
        sqlite3_stmt* info = nullptr;
        const QByteArray sql = "PRAGMA table_info(" + SqlName(tabelle).toUtf8() + ")";
        if (sqlite3_prepare_v2(verbindung->db, sql.constData(), -1, &info, nullptr) != SQLITE_OK) {
            sqlite3_finalize(info);
            return {};
        }
        QString name;
        int schluesselSpalten = 0;
        while (sqlite3_step(info) == SQLITE_ROW) {
            if (sqlite3_column_int(info, 5) > 0) {
                ++schluesselSpalten;
                const QByteArray typ = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
                if (typ.compare("INTEGER", Qt::CaseInsensitive) == 0) {
                    name = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
                }
            }
        }
        sqlite3_finalize(info);
        return schluesselSpalten == 1 ? name : QString();
    }

    bool Schreiben() {
        verbindung->FehlerLoeschen();
        if (!verbindung->Verbunden()) return false;
        if (amEnde || !stmt) {
            verbindung->Fehler(SQLITE_MISUSE, QStringLiteral("Kein Datensatz zum Speichern."));
            return false;
        }
        if (!TabelleErmitteln()) {
            verbindung->Fehler(
                SQLITE_MISUSE,
                QStringLiteral("Die Abfrage liest nicht genau eine Tabelle mit ihrer RowID."));
            return false;
        }
        if (ausstehend.empty()) return true;
        QStringList zuweisungen;
        SqlWerte werte;
        for (const auto& [spalte, gesetzt] : ausstehend) {
            zuweisungen << SqlName(QString::fromUtf8(sqlite3_column_origin_name(stmt, spalte))) +
                               QStringLiteral("=?");
            werte << gesetzt.wert;
        }
        werte << QVariant(qint64(sqlite3_column_int64(stmt, rowidSpalte)));
        const QString sql = QStringLiteral("UPDATE ") + SqlName(tabelle) + QStringLiteral(" SET ") +
                            zuweisungen.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid=?");
        if (!verbindung->Ausfuehren(sql, werte)) return false;
        if (sqlite3_changes(verbindung->db) != 1) {
            verbindung->Fehler(SQLITE_NOTFOUND,
                               QStringLiteral("Der Datensatz ist nicht mehr in der Tabelle."));
            return false;
        }
        for (auto& [spalte, wert] : ausstehend) geschrieben[spalte] = std::move(wert);
        ausstehend.clear();
        return true;
    }

    void Setzen(int spalte, const QVariant& wert) {
        if (!Gueltig(spalte)) return;
        ausstehend[spalte] = Gesetzt{wert, WertAusVariant(wert)};
    }
};

// ---------------------------------------------------------------------------
// DatabaseRecord

void DatabaseRecord::Set(const QString& name, SqlWert value) {
    if (mColumns.empty()) mColumns.reserve(16);
    for (auto& [spalte, wert] : mColumns) {
        // Names of another length never match: column names fold letter by
        // letter.
        if (spalte.size() == name.size() && spalte.compare(name, Qt::CaseInsensitive) == 0) {
            wert = std::move(value);
            return;
        }
    }
    mColumns.emplace_back(name, std::move(value));
}

void DatabaseRecord::Column(const QString& name, const QString& value) {
    Set(name, value);
}
void DatabaseRecord::IntegerColumn(const QString& name, qint64 value) {
    Set(name, value);
}
void DatabaseRecord::DoubleColumn(const QString& name, double value) {
    Set(name, value);
}
void DatabaseRecord::BooleanColumn(const QString& name, bool value) {
    Set(name, value);
}
void DatabaseRecord::DateColumn(const QString& name, const DateOrNone& value) {
    Set(name, DatumAlsWert(value));
}
void DatabaseRecord::BlobColumn(const QString& name, const QByteArray& value) {
    Set(name, value);
}
void DatabaseRecord::NullColumn(const QString& name) {
    Set(name, QVariant());
}

// ---------------------------------------------------------------------------
// DatabaseField

QString DatabaseField::Name() const {
    return mSet->d->Name(mColumn);
}
bool DatabaseField::IsNull() const {
    return mSet->d->Lesen(mColumn).typ == SQLITE_NULL;
}
QString DatabaseField::StringValue() const {
    return ZelleAlsText(mSet->d->Lesen(mColumn));
}
qint64 DatabaseField::IntegerValue() const {
    return ZelleAlsGanzzahl(mSet->d->Lesen(mColumn));
}
double DatabaseField::DoubleValue() const {
    return ZelleAlsGleitkomma(mSet->d->Lesen(mColumn));
}
bool DatabaseField::BooleanValue() const {
    return ZelleAlsBoolean(mSet->d->Lesen(mColumn));
}
DateOrNone DatabaseField::DateValue() const {
    return ZelleAlsDatum(mSet->d->Lesen(mColumn));
}
QVariant DatabaseField::Value() const {
    return ZelleAlsVariant(mSet->d->Lesen(mColumn));
}

QByteArray DatabaseField::BlobValue() const {
    const Zelle zelle = mSet->d->Lesen(mColumn);
    if (zelle.typ == SQLITE_TEXT || zelle.typ == SQLITE_BLOB) {
        return QByteArray(zelle.daten, zelle.laenge);
    }
    return ZelleAlsText(zelle).toUtf8();
}

QByteArray DatabaseField::Textbytes() const {
    const Zelle zelle = mSet->d->Lesen(mColumn);
    switch (zelle.typ) {
        case SQLITE_INTEGER:
            return QByteArray::number(zelle.ganz);
        case SQLITE_FLOAT:
            return QByteArray::number(zelle.zahl, 'g', QLocale::FloatingPointShortest);
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return QByteArray(zelle.daten, zelle.laenge);
        default:
            return {};
    }
}

void DatabaseField::SetStringValue(const QString& value) {
    mSet->d->Setzen(mColumn, value);
}
void DatabaseField::SetIntegerValue(qint64 value) {
    mSet->d->Setzen(mColumn, value);
}
void DatabaseField::SetDoubleValue(double value) {
    mSet->d->Setzen(mColumn, value);
}
void DatabaseField::SetBooleanValue(bool value) {
    mSet->d->Setzen(mColumn, value);
}
void DatabaseField::SetDateValue(const DateOrNone& value) {
    mSet->d->Setzen(mColumn, DatumAlsWert(value));
}

// ---------------------------------------------------------------------------
// RecordSet

RecordSet::RecordSet(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
RecordSet::~RecordSet() = default;

bool RecordSet::AtEnd() const {
    return d->amEnde;
}
void RecordSet::MoveNext() {
    d->Weiter();
}
int RecordSet::FieldCount() const {
    return d->spalten;
}

DatabaseField RecordSet::Field(const QString& name) {
    return DatabaseField(this, d->Spalte(name));
}

DatabaseField RecordSet::IdxField(int position) {
    return DatabaseField(this, position >= 1 && position <= d->spalten ? position - 1 : -1);
}

void RecordSet::Close() {
    d->Beenden();
}
void RecordSet::Edit() {
    d->ausstehend.clear();
}
bool RecordSet::Update() {
    return d->Schreiben();
}

// ---------------------------------------------------------------------------
// SQLiteDatabase

SQLiteDatabase::SQLiteDatabase() : d(std::make_shared<VerbindungsZustand>()) {}

SQLiteDatabase::SQLiteDatabase(const QString& file) : SQLiteDatabase() {
    d->datei = file;
}

SQLiteDatabase::~SQLiteDatabase() {
    d->Schliessen();
}

QString SQLiteDatabase::DatabaseFile() const {
    return d->datei;
}
void SQLiteDatabase::SetDatabaseFile(const QString& file) {
    d->datei = file;
}

void SQLiteDatabase::SetEncryptionKey(const QByteArray& key, Schluesselform form) {
    d->schluessel.fill('\0');
    d->schluessel = key;
    d->schluesselform = form;
}

bool SQLiteDatabase::CreateDatabaseFile() {
    d->FehlerLoeschen();
    d->Schliessen();
    d->FehlerLoeschen();
    // Made here with "new only", so that an existing file is never taken over,
    // not even one that appears between a test and the open.
    QFile datei(d->datei);
    if (d->datei.isEmpty() || !datei.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        d->Fehler(SQLITE_CANTOPEN,
                  datei.exists()
                      ? QStringLiteral("Die Datei %1 existiert bereits.").arg(d->datei)
                      : QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(d->datei));
        return false;
    }
    datei.close();
    // Written once at once, so that the file carries its header (and with a
    // key its encryption) from the start and never exists as an empty file.
    if (!d->Oeffnen(SQLITE_OPEN_READWRITE) || !d->Steuern("PRAGMA user_version=0")) {
        d->Schliessen();
        QFile::remove(d->datei);
        return false;
    }
    return true;
}

bool SQLiteDatabase::Connect() {
    d->FehlerLoeschen();
    d->Schliessen();
    d->FehlerLoeschen();
    // Never SQLITE_OPEN_CREATE: a missing client file is an error, not a new,
    // empty database.
    return d->Oeffnen(SQLITE_OPEN_READWRITE);
}

bool SQLiteDatabase::TextfunktionRegistrieren(const QString& name, Textfunktion funktion) {
    d->FehlerLoeschen();
    const QByteArray schluessel = name.toUtf8();
    auto f = std::make_shared<const Textfunktion>(std::move(funktion));
    d->funktionen[schluessel] = f;
    return !d->db || d->FunktionAnmelden(schluessel, f);
}

bool SQLiteDatabase::HatTextfunktion(const QString& name) const {
    return d->funktionen.count(name.toUtf8()) > 0;
}

bool SQLiteDatabase::IsConnected() const {
    return d->db != nullptr;
}

bool SQLiteDatabase::SQLExecute(const QString& sql, const SqlWerte& params) {
    return d->Ausfuehren(sql, params);
}

bool SQLiteDatabase::SQLExecuteRoh(const QString& sql, std::span<const SqlRohwert> params) {
    return d->Ausfuehren(sql, params);
}

std::unique_ptr<RecordSet> SQLiteDatabase::SQLSelect(const QString& sql, const SqlWerte& params) {
    d->FehlerLoeschen();
    if (!d->Verbunden()) return nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    Anweisungsart art = Anweisungsart::Gewoehnlich;
    bool gecacht = false;
    bool ok = true;
    if (GespeicherteAnweisung* eintrag = d->Ausleihen(text)) {
        stmt = eintrag->stmt;
        art = eintrag->art;
        gecacht = true;
    } else {
        const char* anfang = text.constData();
        const char* ende = anfang + text.size();
        const char* rest = nullptr;
        stmt = d->Vorbereiten(anfang, ende, &rest);
        if (!stmt) {
            if (!d->fehler) d->Fehler(SQLITE_MISUSE, QStringLiteral("Die SQL-Abfrage ist leer."));
            return nullptr;
        }
        art = ArtDerAnweisung(anfang, rest);
        if (LeerraumUeberspringen(rest, ende) < ende) {
            d->Fehler(SQLITE_ERROR,
                      QStringLiteral("Die SQL-Abfrage enthält mehr als eine Anweisung."));
            ok = false;
        } else {
            gecacht = d->Aufnehmen(text, stmt, art);
        }
    }
    qsizetype naechster = 0;
    ok = ok && d->Binden(stmt, params, naechster) && d->ParameterZahlPruefen(naechster, params) &&
         d->VorDerAusfuehrung(stmt, art);
    int rc = SQLITE_ERROR;
    if (ok) {
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            d->SqliteFehler(rc);
            ok = false;
        }
    }
    if (!ok) {
        if (gecacht)
            d->Zuruecklegen(text, stmt);
        else
            sqlite3_finalize(stmt);
        return nullptr;
    }
    auto impl = std::make_unique<RecordSet::Impl>();
    impl->verbindung = d;
    impl->stmt = stmt;
    impl->gecacht = gecacht;
    if (gecacht) impl->text = text;
    impl->spalten = sqlite3_column_count(stmt);
    impl->amEnde = rc == SQLITE_DONE;
    if (impl->amEnde) sqlite3_reset(stmt);
    d->offeneAnweisungen.insert(impl.get());
    return std::unique_ptr<RecordSet>(new RecordSet(std::move(impl)));
}

QVariant SQLiteDatabase::SelectValue(const QString& sql, const SqlWerte& params) {
    const auto satz = SQLSelect(sql, params);
    if (!satz || satz->AtEnd()) return {};
    return satz->IdxField(1).Value();
}

bool SQLiteDatabase::InsertRecord(const QString& table, const DatabaseRecord& record) {
    if (record.Columns().empty()) {
        return SQLExecute(QStringLiteral("INSERT INTO ") + SqlName(table) +
                          QStringLiteral(" DEFAULT VALUES"));
    }
    SqlWerte werte;
    werte.reserve(qsizetype(record.Columns().size()));
    for (const auto& spalte : record.Columns()) werte << spalte.second;
    return d->Ausfuehren(d->EinfuegeText(table, record), werte);
}

std::unique_ptr<RecordSet> SQLiteDatabase::FieldSchema(const QString& table) {
    auto info =
        SQLSelect(QStringLiteral("PRAGMA table_info(") + SqlName(table) + QStringLiteral(")"));
    if (!info) return nullptr;
    auto impl = std::make_unique<RecordSet::Impl>();
    impl->verbindung = d;
    impl->festeNamen = {QStringLiteral("ColumnName"), QStringLiteral("FieldType"),
                        QStringLiteral("IsPrimary"),  QStringLiteral("NotNull"),
                        QStringLiteral("Length"),     QStringLiteral("FieldTypeCode")};
    impl->spalten = int(impl->festeNamen.size());
    for (; !info->AtEnd(); info->MoveNext()) {
        const QString typ = info->Field(QStringLiteral("type")).StringValue();
        // The length of a type such as "varchar(40)"; 0 where none is declared.
        qint64 laenge = 0;
        const auto klammer = typ.indexOf(QLatin1Char('('));
        if (klammer >= 0) {
            const QByteArray rest = typ.mid(klammer + 1).toUtf8();
            laenge = FuehrendeZahl(rest.constData(), int(rest.size())).ganz;
        }
        std::vector<Programmwert> zeile;
        for (const QVariant& wert :
             {QVariant(info->Field(QStringLiteral("name")).StringValue()), QVariant(typ),
              QVariant(info->Field(QStringLiteral("pk")).IntegerValue() > 0),
              QVariant(info->Field(QStringLiteral("notnull")).BooleanValue()), QVariant(laenge),
              QVariant(qint64(Typcode(typ)))}) {
            zeile.push_back(WertAusVariant(wert));
        }
        impl->festeZeilen.push_back(std::move(zeile));
    }
    if (impl->festeZeilen.empty()) {
        // Every table has a column: an empty answer means there is no such table.
        d->Fehler(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(table));
        return nullptr;
    }
    impl->amEnde = false;
    d->offeneAnweisungen.insert(impl.get());
    return std::unique_ptr<RecordSet>(new RecordSet(std::move(impl)));
}

QStringList SQLiteDatabase::TableNames() {
    QStringList namen;
    // SQLite's own tables (sqlite_sequence, sqlite_stat1) are not the client's.
    const auto satz = SQLSelect(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY rowid"));
    if (!satz) return namen;
    for (; !satz->AtEnd(); satz->MoveNext()) namen << satz->IdxField(1).StringValue();
    return namen;
}

qint64 SQLiteDatabase::LastRowID() const {
    return d->db ? sqlite3_last_insert_rowid(d->db) : 0;
}

Oeffnungsbezug SQLiteDatabase::Oeffnungsbezug() {
    if (!d->db || !d->oeffnungsmarke) return {};
    return merix::Oeffnungsbezug(d->oeffnungsmarke, this);
}

Datenstand SQLiteDatabase::AktuellerDatenstand() const {
    if (!d->db) return {};
    Datenstand stand;
    stand.Verbindung = d->oeffnung;
    stand.Eigene = sqlite3_total_changes(d->db);
    // Commits of other connections; this connection's own are counted above.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(d->db, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        stand.Fremde = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return stand;
}

bool SQLiteDatabase::Error() const {
    return d->fehler;
}
int SQLiteDatabase::ErrorCode() const {
    return d->fehlerCode;
}
QString SQLiteDatabase::ErrorMessage() const {
    return d->fehlerText;
}

namespace {

// A cause in the user's words, then the database's own text and code as a
// detail line.
QString MitDatenbankmeldung(const QString& ursache, int code, const QString& meldung) {
    return ursache + QStringLiteral("\n\nMeldung der Datenbank: %1 (%2)").arg(meldung).arg(code);
}

}  // namespace

QString SQLiteDatabase::Fehlermeldung() const {
    if (!d->fehler) return {};
    // A lock held by the program's own work on a connection of its own (a
    // backup, a restore, the customer import, the sales evaluation) is no
    // other program's.
    if ((d->fehlerCode == SQLITE_BUSY || d->fehlerCode == SQLITE_LOCKED) &&
        Dateibelegung::Verbindungen(d->datei) > 1)
        return MitDatenbankmeldung(
            QStringLiteral(
                "MERIX liest oder schreibt die Datenbankdatei gerade selbst, in einer "
                "Datensicherung, einer Wiederherstellung, einem Import oder einer Auswertung. "
                "Bitte versuchen Sie es noch einmal, wenn sie fertig ist."),
            d->fehlerCodeErweitert, d->fehlerText);
    return Datenbankfehlertext(d->fehlerCodeErweitert, d->fehlerText);
}

void SQLiteDatabase::SetProgressHandler(std::function<bool()> handler, int instructions) {
    d->fortschritt = std::move(handler);
    if (!d->db) return;
    if (!d->fortschritt) {
        sqlite3_progress_handler(d->db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        d->db, instructions,
        [](void* zustand) {
            return static_cast<VerbindungsZustand*>(zustand)->fortschritt() ? 0 : 1;
        },
        d.get());
}

namespace {

// Reads a stretch of a file past SQLite and its locks, only so that the
// system keeps it in its cache for the next read.
class Vorleser {
  public:
    explicit Vorleser(const QString& datei) {
#ifdef Q_OS_UNIX
        mHandle = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
#else
        Q_UNUSED(datei);
#endif
    }
    ~Vorleser() {
        // A plain close would drop the record locks SQLite holds on the file.
        if (mHandle >= 0) Dateibelegung::DeskriptorSchliessen(mHandle);
    }
    Vorleser(const Vorleser&) = delete;
    Vorleser& operator=(const Vorleser&) = delete;

    void Lesen(qint64 ab, qint64 laenge) {
#ifdef Q_OS_UNIX
        if (mHandle < 0 || ab < 0 || laenge <= 0) return;
        mPuffer.resize(laenge);
        [[maybe_unused]] const ssize_t gelesen =
            ::pread(mHandle, mPuffer.data(), size_t(laenge), off_t(ab));
#else
        Q_UNUSED(ab);
        Q_UNUSED(laenge);
#endif
    }

  private:
    int mHandle = -1;
    QByteArray mPuffer;
};

}  // namespace

bool SQLiteDatabase::SeitenweiseKopieren(SQLiteDatabase& quelle, int hoechstensMs,
                                         const std::function<bool()>& weiter) {
    d->FehlerLoeschen();
    if (!d->Verbunden() || !quelle.d->Verbunden()) return false;
    sqlite3_backup* kopie = sqlite3_backup_init(d->db, "main", quelle.d->db, "main");
    if (!kopie) {
        d->SqliteFehler(sqlite3_errcode(d->db));
        return false;
    }
    // Pages from the system's cache take microseconds, from a cold or busy
    // disk up to tens of milliseconds each, and a step holds the file's lock
    // while it reads. So the pages of the next step are read first, without
    // the lock, into the system's cache, where the step finds them; and a
    // step takes as many as fit its time.
    constexpr int kHoechstensSeiten = 256;
    const qint64 grenzeNs = qint64(std::max(hoechstensMs, 1)) * 1000000;
    const qint64 seitengroesse =
        quelle.SelectValue(QStringLiteral("PRAGMA page_size")).toLongLong();
    Vorleser vorleser(quelle.d->datei);
    int seiten = 8;
    QElapsedTimer uhr;
    int rc = SQLITE_OK;
    // Between two steps the file is not locked: each step opens its read
    // transaction and ends it, and one that finds the file locked by a writer
    // gives it the turn and is tried again.
    for (;;) {
        const int gesamt = sqlite3_backup_pagecount(kopie);
        const qint64 naechste = gesamt > 0 ? gesamt - sqlite3_backup_remaining(kopie) : 0;
        vorleser.Lesen(naechste * seitengroesse, seiten * seitengroesse);
        uhr.start();
        rc = sqlite3_backup_step(kopie, seiten);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        const qint64 dauer = uhr.nsecsElapsed();
        if (dauer > grenzeNs)
            seiten = std::max(1, seiten / 2);
        else if (dauer < grenzeNs / 4)
            seiten = std::min(kHoechstensSeiten, seiten * 2);
        if (weiter && !weiter()) {
            rc = SQLITE_INTERRUPT;
            break;
        }
    }
    const int beendet = sqlite3_backup_finish(kopie);
    if (rc == SQLITE_DONE && beendet == SQLITE_OK) return true;
    if (rc == SQLITE_INTERRUPT)
        d->Fehler(SQLITE_INTERRUPT, QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT)));
    else
        d->SqliteFehler(beendet != SQLITE_OK ? beendet : rc);
    return false;
}

bool SQLiteDatabase::Commit() {
    d->FehlerLoeschen();
    return d->Festschreiben();
}

void SQLiteDatabase::Rollback() {
    d->FehlerLoeschen();
    if (d->Verbunden() && !sqlite3_get_autocommit(d->db)) d->Steuern("ROLLBACK");
}

bool SQLiteDatabase::InTransaction() const {
    return d->db && !sqlite3_get_autocommit(d->db);
}

void SQLiteDatabase::Close() {
    d->FehlerLoeschen();
    d->Schliessen();
}

namespace {

// The backup file's list of type names, by code from 1.
const char* const kTypnamen[] = {"Text",     "Smallint", "Integer", "Text",   "Text",
                                 "Double",   "Double",   "Date",    "Time",   "TimeStamp",
                                 "Currency", "Boolean",  "Double",  "Binary", "Text",
                                 "Blob",     "Blob",     "Text",    "Integer"};

}  // namespace

int Typcode(const QString& declaredType) {
    const QString name = declaredType.section(QLatin1Char('('), 0, 0).trimmed();
    if (name.isEmpty()) return 0;
    // The first code of each name, so that Typname gives the name back.
    for (int code = 1; code <= int(std::size(kTypnamen)); ++code)
        if (name.compare(QLatin1String(kTypnamen[code - 1]), Qt::CaseInsensitive) == 0) return code;
    return 0;
}

QString Typname(int code) {
    if (code < 1 || code > int(std::size(kTypnamen))) return {};
    return QString::fromLatin1(kTypnamen[code - 1]);
}

QString SqlName(const QString& name) {
    // Backticks rather than double quotes: SQLite reads a double-quoted name
    // that matches no column as a text literal, so a misspelt column would
    // quietly compare or aggregate a constant instead of failing.
    QString ergebnis = name;
    ergebnis.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + ergebnis + QLatin1Char('`');
}

QString LikeSchluessel(QString text) {
    for (QChar& zeichen : text)
        if (zeichen >= QLatin1Char('A') && zeichen <= QLatin1Char('Z'))
            zeichen = QChar(zeichen.unicode() + ('a' - 'A'));
    return text;
}

QString LikeLiteral(const QString& key) {
    QString ergebnis;
    ergebnis.reserve(key.size() + 4);
    for (const QChar zeichen : key) {
        if (zeichen == QLatin1Char('\\') || zeichen == QLatin1Char('%') ||
            zeichen == QLatin1Char('_')) {
            ergebnis += QLatin1Char('\\');
        }
        ergebnis += zeichen;
    }
    return ergebnis;
}

namespace {

// The cause of a result code in the user's words.
QString Fehlerursache(int code) {
    switch (code) {
        case SQLITE_READONLY_DBMOVED:
            return QStringLiteral(
                "Die Datenbankdatei wurde verschoben, umbenannt oder gelöscht, während MERIX sie "
                "geöffnet hatte; es lässt sich nichts mehr darin speichern. Bitte beenden Sie "
                "MERIX und öffnen Sie die Datei an ihrem neuen Ort.");
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return QStringLiteral(
                "Eine Zeile widerspricht einer vorhandenen: ihr Schlüssel ist schon vergeben.");
        case SQLITE_IOERR_NOMEM:
            return Fehlerursache(SQLITE_NOMEM);
        default:
            break;
    }
    switch (code & 0xff) {
        case SQLITE_FULL:
            return QStringLiteral(
                "Der Datenträger der Datenbank ist voll. Bitte schaffen Sie dort Platz und "
                "versuchen Sie es dann noch einmal.");
        case SQLITE_READONLY:
            return QStringLiteral(
                "Die Datenbankdatei ist schreibgeschützt; es lässt sich nichts darin "
                "speichern. Bitte heben Sie den Schreibschutz auf (oder kopieren Sie die Datei "
                "in einen Ordner, in dem Sie schreiben dürfen) und starten Sie MERIX neu.");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral(
                "Die Datenbankdatei ist beschädigt. Bitte stellen Sie die letzte "
                "Datensicherung wieder her, bevor Sie weiterarbeiten.");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:
            return QStringLiteral(
                "Die Datenbankdatei wird gerade von einem anderen Programm benutzt. Bitte "
                "versuchen Sie es gleich noch einmal.");
        case SQLITE_CONSTRAINT:
            return QStringLiteral("Eine Zeile widerspricht einer Regel der Datenbank.");
        case SQLITE_IOERR:
            return QStringLiteral(
                "Der Datenträger der Datenbank hat einen Lese- oder Schreibvorgang nicht "
                "ausgeführt: Er wurde entfernt, seine Netzverbindung ist unterbrochen, oder er "
                "ist defekt.");
        case SQLITE_CANTOPEN:
            return QStringLiteral(
                "Die Datenbankdatei oder ihre Hilfsdatei lässt sich nicht öffnen: Ihr Ordner "
                "fehlt, oder Ihnen fehlt das Recht, darin zu schreiben.");
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return QStringLiteral("Der Zugriff auf die Datenbankdatei wurde verweigert.");
        case SQLITE_NOMEM:
            return QStringLiteral("Der Arbeitsspeicher reicht für den Vorgang nicht aus.");
        case SQLITE_INTERRUPT:
            return QStringLiteral("Der Vorgang wurde abgebrochen.");
        case SQLITE_TOOBIG:
            return QStringLiteral("Ein Wert ist zu groß für die Datenbank.");
        default:
            return QStringLiteral("Die Datenbank konnte den Vorgang nicht ausführen.");
    }
}

}  // namespace

QString Datenbankfehlertext(int code, const QString& meldung) {
    return MitDatenbankmeldung(Fehlerursache(code), code, meldung);
}

}  // namespace merix
