#include "platform/Dateibelegung.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <algorithm>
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

QMutex& Tabellensperre() {
    static QMutex sperre;
    return sperre;
}

std::vector<Eintrag>& Tabelle() {
    static std::vector<Eintrag> eintraege;
    return eintraege;
}

// Device and inode: a second hard link, or a folder reached by another
// path, shows no name in common with the first.
bool GleicherKnoten(const QString& eins, const QString& zwei) {
#ifdef Q_OS_UNIX
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(eins).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(zwei).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
#else
    Q_UNUSED(eins);
    Q_UNUSED(zwei);
    return false;
#endif
}

bool GleicherOrdner(const QString& eins, const QString& zwei) {
    const QString kanonisch = QFileInfo(eins).canonicalFilePath();
    return (!kanonisch.isEmpty() && kanonisch == QFileInfo(zwei).canonicalFilePath()) ||
           GleicherKnoten(eins, zwei);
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
    const QMutexLocker sperre(&Tabellensperre());
    Tabelle().push_back({this, mDatei, mArt});
}

Dateibelegung::~Dateibelegung() {
    if (mDatei.isEmpty()) return;
    const QMutexLocker sperre(&Tabellensperre());
    auto& eintraege = Tabelle();
    eintraege.erase(std::remove_if(eintraege.begin(), eintraege.end(),
                                   [this](const Eintrag& e) { return e.Halter == this; }),
                    eintraege.end());
}

std::optional<QString> Dateibelegung::Hindernis(const QString& pfad) {
    if (pfad.isEmpty()) return std::nullopt;
    const QFileInfo ziel = Endziel(pfad);
    const QString zielpfad = ziel.absoluteFilePath();
    const QMutexLocker sperre(&Tabellensperre());
    for (const Eintrag& eintrag : Tabelle()) {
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
            if (GleicherKnoten(zielpfad, datei.absolutePath() + QLatin1Char('/') + name))
                return Grund(eintrag.Art, hauptdatei);
        }
    }
    return std::nullopt;
}

}  // namespace merix
