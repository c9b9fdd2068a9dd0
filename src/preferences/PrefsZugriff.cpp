#include <QFileInfo>

#include "platform/Farbtext.h"
#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsIntern.h"

namespace merix::Prefs {

namespace {

struct Caches {
    PrefCache globPriv;
    PrefCache glob;
    PrefCache priv;
    PrefCache lokal;
};

Caches& AlleCaches() {
    static Caches caches;
    return caches;
}

qint64 gAktuellerMandant = 0;

PrefCache& CacheDesBereichs(bool glob, bool priv) {
    if (glob) return priv ? PrefCacheGlobPriv() : PrefCacheGlob();
    return priv ? PrefCachePriv() : PrefCacheLokal();
}

// The leading number of a stored integer text, truncated toward zero. A plain
// integer text is read digit by digit, so that values beyond the 53 bits of a
// double survive the round trip; anything else (an exponent, "&h") takes the
// road of the system's leading-number reading.
qint64 GanzzahlAusText(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    const qsizetype anfang = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    const qsizetype ziffern = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) ++i;
    const qsizetype ende = i;
    if (ende > ziffern) {
        if (i < text.size() && text[i] == u'.') {
            ++i;
            while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) ++i;
        }
        const bool exponent = i < text.size() && (text[i] == u'e' || text[i] == u'E');
        if (!exponent) {
            bool ok = false;
            const qint64 wert = QStringView(text).mid(anfang, ende - anfang).toLongLong(&ok);
            if (ok) return wert;
        }
    }
    return Abgeschnitten<qint64>(Val(text));
}

// A folder item is stored only while it is there: a path that names nothing on
// disk becomes "no item".
QString OrdnerVerweis(const QString& item) {
    if (item.isEmpty()) return {};
    const QFileInfo info(item);
    return info.exists() ? info.absoluteFilePath() : QString();
}

}  // namespace

PrefCache& PrefCacheGlobPriv() {
    return AlleCaches().globPriv;
}
PrefCache& PrefCacheGlob() {
    return AlleCaches().glob;
}
PrefCache& PrefCachePriv() {
    return AlleCaches().priv;
}
PrefCache& PrefCacheLokal() {
    return AlleCaches().lokal;
}

void intern::CachesVerwerfen() {
    AlleCaches() = Caches();
}

qint64 AktuellerMandantenIndex() {
    return gAktuellerMandant;
}
void SetAktuellerMandantenIndex(qint64 index) {
    gAktuellerMandant = index;
}

QString PrefLookup(const QString& key, bool glob, bool priv, const QString& deflt) {
    PrefCache& cache = CacheDesBereichs(glob, priv);
    if (const QString* text = cache.Find(key)) return *text;
    const QString text = PrefReadFromDatabase(key, glob, priv, deflt, -1);
    cache.SetValue(key, text);
    return text;
}

bool PrefStore(const QString& key, bool glob, bool priv, const QString& value) {
    // The cache holds only what is stored: after a failed write the next read
    // goes to the file and finds the value that is really there.
    if (PrefWriteToDatabase(key, glob, priv, -1, value)) {
        CacheDesBereichs(glob, priv).SetValue(key, value);
        return true;
    }
    CacheDesBereichs(glob, priv).Remove(key);
    return false;
}

bool PrefRemove(const QString& key, bool glob, bool priv) {
    CacheDesBereichs(glob, priv).Remove(key);
    return PrefDeleteFromDatabase(key, glob, priv, -1);
}

QString PrefGetString(const QString& key, const QString& deflt, bool glob, bool priv) {
    return PrefLookup(key, glob, priv, deflt);
}

void PrefSetString(const QString& key, bool glob, bool priv, const QString& value) {
    PrefStore(key, glob, priv, value);
}

bool PrefGetBoolean(const QString& key, bool deflt, bool glob, bool priv) {
    return PrefLookup(key, glob, priv, deflt ? QStringLiteral("1") : QStringLiteral("0")) ==
           QLatin1String("1");
}

void PrefSetBoolean(const QString& key, bool glob, bool priv, bool value) {
    PrefStore(key, glob, priv, value ? QStringLiteral("1") : QStringLiteral("0"));
}

qint64 PrefGetInteger(const QString& key, qint64 deflt, bool glob, bool priv) {
    return GanzzahlAusText(PrefLookup(key, glob, priv, Str(deflt)));
}

void PrefSetInteger(const QString& key, bool glob, bool priv, qint64 value) {
    PrefStore(key, glob, priv, Str(value));
}

double PrefGetDouble(const QString& key, double deflt, bool glob, bool priv) {
    return Val(PrefLookup(key, glob, priv, Str(deflt)));
}

void PrefSetDouble(const QString& key, bool glob, bool priv, double value) {
    PrefStore(key, glob, priv, Str(value));
}

QColor PrefGetColor(const QString& key, const QColor& deflt, bool glob, bool priv) {
    return Merixmodul::FarbeAusText(PrefLookup(key, glob, priv, Merixmodul::FarbeAlsText(deflt)));
}

void PrefSetColor(const QString& key, bool glob, bool priv, const QColor& value) {
    PrefStore(key, glob, priv, Merixmodul::FarbeAlsText(value));
}

QString PrefGetFolderItem(const QString& key, const QString& deflt, bool glob, bool priv) {
    return PrefLookup(key, glob, priv, OrdnerVerweis(deflt));
}

void PrefSetFolderItem(const QString& key, bool glob, bool priv, const QString& item) {
    PrefStore(key, glob, priv, OrdnerVerweis(item));
}

}  // namespace merix::Prefs
