#include "platform/Dateibelegung.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace merix {

namespace {

struct Eintrag {
    const Dateibelegung* Halter;
    QString Datei;  // absolute
    Dateibelegung::Art Art;
};

// Never destroyed: connections and locks that live in statics of their own
// (the preferences' connection, the current client's) unregister at exit,
// in whatever order the statics go, and would otherwise find the table
// gone. It stays reachable, so a leak check does not count it.
struct Belegungstabelle {
    QMutex Sperre;
    std::vector<Eintrag> Eintraege;
};

Belegungstabelle& Tabelle() {
    static Belegungstabelle* const tabelle = new Belegungstabelle;
    return *tabelle;
}

// Device and inode: a second hard link, or a folder reached by another
// path, shows no name in common with the first. Nothing for a path that is
// not there.
struct Knoten {
    quint64 Geraet = 0;
    quint64 Nummer = 0;
    bool operator==(const Knoten&) const = default;
};

std::optional<Knoten> KnotenVon(const QString& pfad) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(pfad).constData(), &info) != 0) return std::nullopt;
    return Knoten{quint64(info.st_dev), quint64(info.st_ino)};
#else
    Q_UNUSED(pfad);
    return std::nullopt;
#endif
}

bool GleicherOrdner(const QString& eins, const QString& zwei) {
    const QString kanonisch = QFileInfo(eins).canonicalFilePath();
    if (!kanonisch.isEmpty() && kanonisch == QFileInfo(zwei).canonicalFilePath()) return true;
    const std::optional<Knoten> knoten = KnotenVon(eins);
    return knoten && knoten == KnotenVon(zwei);
}

// Where a write to the path lands: a symbolic link is followed to its end,
// as the file replacement does, also when nothing is there yet (a link to a
// journal's name).
QFileInfo Endziel(const QString& pfad) {
    QFileInfo info(pfad);
    for (int tiefe = 0; tiefe < 40 && info.isSymLink(); ++tiefe) info.setFile(info.symLinkTarget());
    return info;
}

QString Grund(Dateibelegung::Art art, bool hauptdatei) {
    const QString bitte = QStringLiteral(" Bitte wählen Sie eine andere Datei.");
    if (art == Dateibelegung::Art::Sperrdatei)
        return QStringLiteral("Diese Datei ist die Sperrdatei einer geöffneten Datenbank.") + bitte;
    if (hauptdatei) return QStringLiteral("Diese Datei ist eine geöffnete Datenbank.") + bitte;
    return QStringLiteral("Diese Datei gehört als Journal zu einer geöffneten Datenbank.") + bitte;
}

}  // namespace

Dateibelegung::Dateibelegung(const QString& datei, Art art) : mArt(art) {
    // A database in memory or a temporary one has no file to guard.
    if (datei.isEmpty() || datei.startsWith(QLatin1String(":memory:")) ||
        datei.startsWith(QLatin1String("file:")))
        return;
    mDatei = QFileInfo(datei).absoluteFilePath();
    Belegungstabelle& tabelle = Tabelle();
    const QMutexLocker sperre(&tabelle.Sperre);
    tabelle.Eintraege.push_back({this, mDatei, mArt});
}

Dateibelegung::~Dateibelegung() {
    if (mDatei.isEmpty()) return;
    Belegungstabelle& tabelle = Tabelle();
    const QMutexLocker sperre(&tabelle.Sperre);
    auto& eintraege = tabelle.Eintraege;
    eintraege.erase(std::remove_if(eintraege.begin(), eintraege.end(),
                                   [this](const Eintrag& e) { return e.Halter == this; }),
                    eintraege.end());
}

std::optional<QString> Dateibelegung::Hindernis(const QString& pfad) {
    if (pfad.isEmpty()) return std::nullopt;
    const QFileInfo ziel = Endziel(pfad);
    // Looked up once: a file not there yet has no node to share.
    const std::optional<Knoten> zielknoten = KnotenVon(ziel.absoluteFilePath());
    Belegungstabelle& tabelle = Tabelle();
    const QMutexLocker sperre(&tabelle.Sperre);
    for (const Eintrag& eintrag : tabelle.Eintraege) {
        const QFileInfo datei(eintrag.Datei);
        QStringList namen{datei.fileName()};
        if (eintrag.Art == Art::Datenbank)
            for (const char* endung : {"-journal", "-wal", "-shm"})
                namen << datei.fileName() + QLatin1String(endung);
        std::optional<bool> ordnerGleich;
        for (const QString& name : namen) {
            const bool hauptdatei = name == namen.constFirst();
            if (ziel.fileName() == name) {
                if (!ordnerGleich)
                    ordnerGleich = GleicherOrdner(ziel.absolutePath(), datei.absolutePath());
                if (*ordnerGleich) return Grund(eintrag.Art, hauptdatei);
            }
            if (zielknoten &&
                zielknoten == KnotenVon(datei.absolutePath() + QLatin1Char('/') + name))
                return Grund(eintrag.Art, hauptdatei);
        }
    }
    return std::nullopt;
}

}  // namespace merix
