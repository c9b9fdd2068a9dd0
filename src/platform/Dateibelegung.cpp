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
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace merix {

namespace {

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

struct Eintrag {
    const Dateibelegung* Halter;
    QString Datei;  // absolute
    Dateibelegung::Art Art;
    std::optional<Knoten> Dateiknoten;  // as it was at the opening
};

// Never destroyed: connections and locks that live in statics of their own
// (the preferences' connection, the current client's) unregister at exit,
// in whatever order the statics go, and would otherwise find the table
// gone. It stays reachable, so a leak check does not count it.
struct Belegungstabelle {
    QMutex Sperre;
    std::vector<Eintrag> Eintraege;
    // Descriptors waiting for the last connection to their file to close.
    std::vector<std::pair<Knoten, int>> Aufgeschoben;

    bool Verbunden(const Knoten& knoten) const {
        return std::any_of(Eintraege.begin(), Eintraege.end(), [&](const Eintrag& e) {
            return e.Art == Dateibelegung::Art::Datenbank && e.Dateiknoten == knoten;
        });
    }
};

Belegungstabelle& Tabelle() {
    static Belegungstabelle* const tabelle = new Belegungstabelle;
    return *tabelle;
}

bool GleicherOrdner(const QString& eins, const QString& zwei) {
    const QString kanonisch = QFileInfo(eins).canonicalFilePath();
    if (!kanonisch.isEmpty() && kanonisch == QFileInfo(zwei).canonicalFilePath()) return true;
    const std::optional<Knoten> knoten = KnotenVon(eins);
    return knoten && knoten == KnotenVon(zwei);
}

#ifdef Q_OS_UNIX
// The name the system reaches through every link, nothing when it is not
// there; `fehlernummer` tells why.
std::optional<QString> Aufgeloest(const QString& pfad, int& fehlernummer) {
    char* echt = ::realpath(QFile::encodeName(pfad).constData(), nullptr);
    fehlernummer = echt ? 0 : errno;
    if (!echt) return std::nullopt;
    const QString name = QFile::decodeName(echt);
    std::free(echt);
    return name;
}
#endif

// Where a write to the path lands: a symbolic link is followed to its end,
// as the file replacement does, also when nothing is there yet (a link to a
// journal's name). Nothing when the system refuses the name for its links
// (too many or a loop): the writer would follow them further than the
// system does and land on a name no check has seen.
std::optional<QFileInfo> Endziel(const QString& pfad) {
#ifdef Q_OS_UNIX
    QFileInfo info(pfad);
    for (;;) {
        int fehlernummer = 0;
        if (const auto echt = Aufgeloest(info.absoluteFilePath(), fehlernummer))
            return QFileInfo(*echt);
        if (fehlernummer == ELOOP) return std::nullopt;
        // Not there. The system found an end within its limit, so a link
        // at the end leads, one step at a time, to the name not there yet;
        // a link changed meanwhile into a loop shows as ELOOP above.
        if (!info.isSymLink()) {
            const auto ordner = Aufgeloest(info.absolutePath(), fehlernummer);
            if (!ordner && fehlernummer == ELOOP) return std::nullopt;
            return ordner ? QFileInfo(*ordner + QLatin1Char('/') + info.fileName()) : info;
        }
        info.setFile(info.symLinkTarget());
    }
#else
    return QFileInfo(pfad);
#endif
}

constexpr char16_t kBitte[] = u" Bitte wählen Sie eine andere Datei.";

QString Grund(Dateibelegung::Art art, bool hauptdatei) {
    const QString bitte = QString::fromUtf16(kBitte);
    if (art == Dateibelegung::Art::Sperrdatei)
        return QStringLiteral("Diese Datei ist die Sperrdatei einer geöffneten Datenbank.") + bitte;
    if (hauptdatei) return QStringLiteral("Diese Datei ist eine geöffnete Datenbank.") + bitte;
    return QStringLiteral("Diese Datei gehört als Journal zu einer geöffneten Datenbank.") + bitte;
}

}  // namespace

QString Dateibelegung::Eigentlich(const QString& datei) {
    const QFileInfo info(datei);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? info.absoluteFilePath() : echt;
}

int Dateibelegung::Verbindungen(const QString& datei) {
    const QString eigentlich = Eigentlich(datei);
    const std::optional<Knoten> knoten = KnotenVon(eigentlich);
    Belegungstabelle& tabelle = Tabelle();
    const QMutexLocker sperre(&tabelle.Sperre);
    return int(
        std::count_if(tabelle.Eintraege.begin(), tabelle.Eintraege.end(), [&](const Eintrag& e) {
            return e.Art == Art::Datenbank &&
                   (knoten && e.Dateiknoten ? e.Dateiknoten == knoten : e.Datei == eigentlich);
        }));
}

Dateibelegung::Dateibelegung(const QString& datei, Art art) : mArt(art) {
    // A database in memory or a temporary one has no file to guard.
    if (datei.isEmpty() || datei.startsWith(QLatin1String(":memory:")) ||
        datei.startsWith(QLatin1String("file:")))
        return;
    // SQLite puts the journals beside the file a link leads to, not beside
    // the link; a second hard link is told by its node.
    mDatei = Eigentlich(datei);
    const std::optional<Knoten> knoten = KnotenVon(mDatei);
    Belegungstabelle& tabelle = Tabelle();
    const QMutexLocker sperre(&tabelle.Sperre);
    tabelle.Eintraege.push_back({this, mDatei, mArt, knoten});
}

Dateibelegung::~Dateibelegung() {
    if (mDatei.isEmpty()) return;
    Belegungstabelle& tabelle = Tabelle();
    const QMutexLocker sperre(&tabelle.Sperre);
    auto& eintraege = tabelle.Eintraege;
    eintraege.erase(std::remove_if(eintraege.begin(), eintraege.end(),
                                   [this](const Eintrag& e) { return e.Halter == this; }),
                    eintraege.end());
#ifdef Q_OS_UNIX
    auto& aufgeschoben = tabelle.Aufgeschoben;
    aufgeschoben.erase(std::remove_if(aufgeschoben.begin(), aufgeschoben.end(),
                                      [&tabelle](const std::pair<Knoten, int>& wartend) {
                                          if (tabelle.Verbunden(wartend.first)) return false;
                                          ::close(wartend.second);
                                          return true;
                                      }),
                       aufgeschoben.end());
#endif
}

void Dateibelegung::DeskriptorSchliessen(int handle) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::fstat(handle, &info) == 0) {
        const Knoten knoten{quint64(info.st_dev), quint64(info.st_ino)};
        Belegungstabelle& tabelle = Tabelle();
        const QMutexLocker sperre(&tabelle.Sperre);
        if (tabelle.Verbunden(knoten)) {
            tabelle.Aufgeschoben.emplace_back(knoten, handle);
            return;
        }
    }
    ::close(handle);
#else
    Q_UNUSED(handle);
#endif
}

std::optional<QString> Dateibelegung::Hindernis(const QString& pfad) {
    if (pfad.isEmpty()) return std::nullopt;
    const std::optional<QFileInfo> endziel = Endziel(pfad);
    if (!endziel)
        return QStringLiteral("Der Name dieser Datei führt über zu viele Verknüpfungen.") +
               QString::fromUtf16(kBitte);
    const QFileInfo& ziel = *endziel;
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
