#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <memory>

#include "platform/Dateisperre.h"
#include "platform/SQLiteDatabase.h"

namespace merix {
namespace {

bool Verknuepfen(const QString& datei, const QString& zweitname) {
    return ::link(QFile::encodeName(datei).constData(), QFile::encodeName(zweitname).constData()) ==
           0;
}

// One holder per file, whatever names the two take it by: the second is
// refused, and named where its lock file can be found from its name. Each
// object opens the lock on its own, so two in one program stand for two
// programs.
TEST(Dateisperre, OneHolderWhateverNameOpensTheFile) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QDir dir(ordner.path());
    ASSERT_TRUE(dir.mkdir("echt"));
    ASSERT_TRUE(dir.mkdir("anderswo"));
    const QString datei = ordner.filePath("echt/Mandant.mxb");
    {
        SQLiteDatabase db(datei);
        ASSERT_TRUE(db.CreateDatabaseFile());
    }
    const QString verweis = ordner.filePath("anderswo/Verweis.mxb");
    const QString verweisAufVerweis = ordner.filePath("Verweis2.mxb");
    const QString zweitname = ordner.filePath("anderswo/Zweitname.mxb");
    ASSERT_TRUE(QFile::link(datei, verweis));
    ASSERT_TRUE(QFile::link(verweis, verweisAufVerweis));
    ASSERT_TRUE(Verknuepfen(datei, zweitname));
    ASSERT_TRUE(QFile::link(ordner.filePath("echt"), ordner.filePath("Ordnerverweis")));
    const QString ueberOrdner = ordner.filePath("Ordnerverweis/Mandant.mxb");

    const struct {
        QString Erster;
        QString Zweiter;
        bool Benannt;  // the second finds the first's lock file
    } faelle[] = {
        {datei, verweis, true},
        {verweis, datei, true},
        {verweisAufVerweis, ueberOrdner, true},
        {datei, zweitname, false},
        {zweitname, datei, false},
        {verweis, zweitname, false},
        {zweitname, verweisAufVerweis, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE((fall.Erster + QStringLiteral(" / ") + fall.Zweiter).toStdString());
        Dateisperre erster(fall.Erster);
        ASSERT_EQ(erster.Nehmen(), Dateisperre::Ergebnis::Genommen);
        Dateisperre zweiter(fall.Zweiter);
        EXPECT_EQ(zweiter.Nehmen(), Dateisperre::Ergebnis::Belegt);
        EXPECT_FALSE(zweiter.Gehalten());
        EXPECT_EQ(zweiter.Halter().Prozess, fall.Benannt ? qint64(::getpid()) : 0);
        // Refused, the second leaves the first's lock as it was.
        Dateisperre dritter(fall.Erster);
        EXPECT_EQ(dritter.Nehmen(), Dateisperre::Ergebnis::Belegt);
        EXPECT_EQ(dritter.Halter().Prozess, qint64(::getpid()));
        erster.Freigeben();
        EXPECT_EQ(zweiter.Nehmen(), Dateisperre::Ergebnis::Genommen);
    }
    // A symbolic link's lock lies beside the file it leads to, where the
    // lock of the file's own name lies.
    EXPECT_EQ(Dateisperre::SperrdateiZu(verweisAufVerweis),
              QFileInfo(datei).canonicalFilePath() + ".lock");
    EXPECT_FALSE(QFile::exists(verweis + ".lock"));
}

// Why a lock cannot be taken is told in the user's words, as for every
// file the program writes.
TEST(Dateisperre, AFailureIsToldInGerman) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString imWeg = ordner.filePath("Firma.mxb");
    ASSERT_TRUE(QDir(ordner.path()).mkdir("Firma.mxb.lock"));
    const QString ohneOrdner = ordner.filePath("fehlt/Firma.mxb");
    const struct {
        QString Datei;
        QString Grund;
    } faelle[] = {
        {imWeg, QStringLiteral("Die Sperrdatei „%1.lock“ lässt sich nicht anlegen: An ihrer "
                               "Stelle liegt ein Ordner. Bitte verschieben oder entfernen Sie "
                               "„%1.lock“, während niemand mit der Datenbank arbeitet; MERIX "
                               "legt die Sperrdatei dann neu an.")
                    .arg(QDir::toNativeSeparators(imWeg))},
        {ohneOrdner, QStringLiteral("Die Sperrdatei „%1.lock“ lässt sich nicht anlegen. Der "
                                    "Ordner „%2“ besteht nicht.")
                         .arg(QDir::toNativeSeparators(ohneOrdner),
                              QDir::toNativeSeparators(ordner.filePath("fehlt")))},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Datei.toStdString());
        Dateisperre sperre(fall.Datei);
        EXPECT_EQ(sperre.Nehmen(), Dateisperre::Ergebnis::Fehler);
        EXPECT_FALSE(sperre.Gehalten());
        EXPECT_EQ(sperre.Fehlertext(), fall.Grund);
    }
}

QByteArray Inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

// Anyone who may write the shop's folder may put something under the lock
// file's name. The lock follows nothing and writes nothing there; it says
// what lies there and what to do, and once that is gone, it is taken.
TEST(Dateisperre, SomethingElseUnderTheLockFilesNameIsLeftAsItIs) {
    const QByteArray fremd = QByteArray("SQLite format 3") + QByteArray(25000, '\x5a');
    const auto satz = [](const QString& sperrdatei, const QString& was) {
        return QStringLiteral(
                   "Die Sperrdatei „%1“ lässt sich nicht anlegen: An ihrer Stelle liegt %2. Bitte "
                   "verschieben oder entfernen Sie „%1“, während niemand mit der Datenbank "
                   "arbeitet; MERIX legt die Sperrdatei dann neu an.")
            .arg(QDir::toNativeSeparators(sperrdatei), was);
    };
    struct Fall {
        const char* Name;
        // Puts it there, beside the other client's file `andere`.
        std::function<bool(const QString& sperrdatei, const QString& andere)> Legen;
        std::function<QString(const QString& andere)> Was;
    };
    const Fall faelle[] = {
        {"a symbolic link to another client's file",
         [](const QString& s, const QString& a) { return QFile::link(a, s); },
         [](const QString& a) {
             return QStringLiteral("eine Verknüpfung auf „%1“").arg(QDir::toNativeSeparators(a));
         }},
        {"a dangling link",
         [](const QString& s, const QString& a) { return QFile::link(a + ".neu", s); },
         [](const QString& a) {
             return QStringLiteral("eine Verknüpfung auf „%1.neu“")
                 .arg(QDir::toNativeSeparators(a));
         }},
        {"a hard link to another client's file",
         [](const QString& s, const QString& a) { return Verknuepfen(a, s); },
         [](const QString&) {
             return QStringLiteral("ein zweiter Name einer anderen Datei (eine harte Verknüpfung)");
         }},
        {"a folder", [](const QString& s, const QString&) { return QDir().mkdir(s); },
         [](const QString&) { return QStringLiteral("ein Ordner"); }},
        {"another file moved there",
         [&fremd](const QString& s, const QString&) {
             QFile f(s);
             return f.open(QIODevice::WriteOnly) && f.write(fremd) == fremd.size();
         },
         [](const QString&) {
             return QStringLiteral("eine Datei, die keine Sperrdatei von MERIX ist");
         }},
        {"a FIFO",
         [](const QString& s, const QString&) {
             return ::mkfifo(QFile::encodeName(s).constData(), 0666) == 0;
         },
         [](const QString&) { return QStringLiteral("keine gewöhnliche Datei"); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        const QString datei = ordner.filePath("Firma.mxb");
        const QString andere = ordner.filePath("Andere.mxb");
        {
            QFile f(andere);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(fremd), fremd.size());
        }
        ASSERT_TRUE(QFile::copy(andere, datei));
        const QString sperrdatei = Dateisperre::SperrdateiZu(datei);
        ASSERT_TRUE(fall.Legen(sperrdatei, andere));
        const QFileInfo vorher(sperrdatei);

        Dateisperre sperre(datei);
        EXPECT_EQ(sperre.Nehmen(), Dateisperre::Ergebnis::Fehler);
        EXPECT_FALSE(sperre.Gehalten());
        EXPECT_EQ(sperre.Fehlertext(), satz(sperrdatei, fall.Was(andere)));
        EXPECT_EQ(Inhalt(andere), fremd) << "the other file is unchanged, byte for byte";
        EXPECT_EQ(Inhalt(datei), fremd);
        EXPECT_FALSE(QFile::exists(andere + ".neu")) << "a dangling link made nothing";
        const QFileInfo nachher(sperrdatei);
        EXPECT_EQ(nachher.isSymLink(), vorher.isSymLink());
        EXPECT_EQ(nachher.isDir(), vorher.isDir());

        // Done what the message says, the lock is taken.
        if (nachher.isDir())
            ASSERT_TRUE(QDir(sperrdatei).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(sperrdatei));
        EXPECT_EQ(sperre.Nehmen(), Dateisperre::Ergebnis::Genommen);
        sperre.Freigeben();
        EXPECT_EQ(Inhalt(andere), fremd);
    }
}

// A refusing file system, for as long as the object lives: the whole-file
// lock fails with `ganz`, the record lock with `satz` (0 takes it).
class Verweigerung {
  public:
    Verweigerung(int ganz, int satz) {
        Fehler() = {ganz, satz};
        mVorher = Dateisperre::SperrrufeSetzen({[](int, int) {
                                                    errno = Fehler().first;
                                                    return -1;
                                                },
                                                [](int handle, int befehl, struct flock* s) {
                                                    if (Fehler().second == 0)
                                                        return ::fcntl(handle, befehl, s);
                                                    errno = Fehler().second;
                                                    return -1;
                                                }});
    }
    ~Verweigerung() { Dateisperre::SperrrufeSetzen(mVorher); }
    Verweigerung(const Verweigerung&) = delete;
    Verweigerung& operator=(const Verweigerung&) = delete;

  private:
    static std::pair<int, int>& Fehler() {
        static std::pair<int, int> fehler;
        return fehler;
    }
    Dateisperre::Sperrrufe mVorher;
};

// Some network folders refuse the whole-file lock. The lock is then a
// record lock, which still lets one holder in by any name and survives the
// closing of other descriptors of the files; only where that is refused as
// well, the lock is refused, and the message says that it cannot be locked.
TEST(Dateisperre, AFileSystemThatRefusesTheWholeFileLockIsLockedByRecord) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath("Mandant.mxb");
    const QString zweitname = ordner.filePath("Zweitname.mxb");
    {
        SQLiteDatabase db(datei);
        ASSERT_TRUE(db.CreateDatabaseFile());
    }
    ASSERT_TRUE(Verknuepfen(datei, zweitname));
    for (const int fehlernummer : {ENOLCK, EINVAL, EOPNOTSUPP}) {
        SCOPED_TRACE(fehlernummer);
        const Verweigerung verweigerung(fehlernummer, 0);
        Dateisperre erster(datei);
        ASSERT_EQ(erster.Nehmen(), Dateisperre::Ergebnis::Genommen);
        // Another reader of the files closes its descriptors.
        for (const QString& name : {datei, erster.Sperrdatei()}) {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            f.close();
        }
        Dateisperre zweiter(datei);
        EXPECT_EQ(zweiter.Nehmen(), Dateisperre::Ergebnis::Belegt);
        EXPECT_EQ(zweiter.Halter().Prozess, qint64(::getpid()));
        Dateisperre dritter(zweitname);
        EXPECT_EQ(dritter.Nehmen(), Dateisperre::Ergebnis::Belegt);
        erster.Freigeben();
        EXPECT_EQ(dritter.Nehmen(), Dateisperre::Ergebnis::Genommen);
        EXPECT_EQ(zweiter.Nehmen(), Dateisperre::Ergebnis::Belegt);
    }
    const Verweigerung verweigerung(ENOLCK, ENOLCK);
    Dateisperre sperre(datei);
    EXPECT_EQ(sperre.Nehmen(), Dateisperre::Ergebnis::Fehler);
    EXPECT_EQ(sperre.Fehlertext(),
              QStringLiteral("Die Sperrdatei „%1“ lässt sich nicht sperren. Der Datenträger "
                             "erlaubt keine Dateisperren. Bitte legen Sie die Datenbank in einen "
                             "Ordner auf einem Datenträger, der Dateisperren erlaubt.")
                  .arg(QDir::toNativeSeparators(sperre.Sperrdatei())));
}

// Whoever may write the client file may lock it, under any account: the
// lock file reads and writes as the client file does, also one left by an
// older version with the rights of its maker's umask.
TEST(Dateisperre, TheLockFileReadsAndWritesAsTheClientFile) {
    const mode_t maske = ::umask(022);
    // Put back also when an assertion ends the test early.
    const auto zurueck = qScopeGuard([maske] { ::umask(maske); });
    for (const mode_t rechte : {0666, 0664, 0660, 0644, 0600}) {
        for (const bool alt : {false, true}) {
            SCOPED_TRACE(QString::number(rechte, 8).toStdString() + (alt ? " old" : " new"));
            QTemporaryDir ordner;
            ASSERT_TRUE(ordner.isValid());
            const QString datei = ordner.filePath("Firma.mxb");
            {
                QFile f(datei);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
            ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), rechte), 0);
            const QByteArray sperrdatei = QFile::encodeName(Dateisperre::SperrdateiZu(datei));
            if (alt) {
                const int handle = ::open(sperrdatei.constData(), O_RDWR | O_CREAT, 0644);
                ASSERT_GE(handle, 0);
                ::close(handle);
            }
            Dateisperre sperre(datei);
            ASSERT_EQ(sperre.Nehmen(), Dateisperre::Ergebnis::Genommen);
            struct stat info {};
            ASSERT_EQ(::stat(sperrdatei.constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, rechte);
        }
    }
}

// Whether a lock of the system's record locks, which SQLite takes, lies on
// the file. Asked through a descriptor of its own that stays open: closing
// a descriptor of the file would drop the locks of this process.
class Satzsperren {
  public:
    explicit Satzsperren(const QString& datei)
        : mHandle(::open(QFile::encodeName(datei).constData(), O_RDWR | O_CLOEXEC)) {}
    ~Satzsperren() {
        if (mHandle >= 0) ::close(mHandle);
    }
    bool Offen() const { return mHandle >= 0; }
    bool Gesperrt() const {
        struct flock abfrage {};
        abfrage.l_type = F_WRLCK;
        abfrage.l_whence = SEEK_SET;
        return ::fcntl(mHandle, F_OFD_GETLK, &abfrage) == 0 && abfrage.l_type != F_UNLCK;
    }

  private:
    int mHandle;
};

// A connection of the program that still works on the file when the lock
// goes (the check in the background, a client switch under way) keeps its
// own locks: the lock's hold on the file's node is let go without closing
// what would drop them, and so is a refused attempt by another name.
TEST(Dateisperre, AConnectionKeepsItsLocksWhenTheLockGoes) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath("Mandant.mxb");
    const QString zweitname = ordner.filePath("Zweitname.mxb");
    SQLiteDatabase db(datei);
    ASSERT_TRUE(db.CreateDatabaseFile());
    ASSERT_TRUE(Verknuepfen(datei, zweitname));
    const Satzsperren sperren(datei);
    ASSERT_TRUE(sperren.Offen());

    auto sperre = std::make_unique<Dateisperre>(datei);
    ASSERT_EQ(sperre->Nehmen(), Dateisperre::Ergebnis::Genommen);
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE t (x)"));
    ASSERT_TRUE(sperren.Gesperrt()) << "a write under way holds the file";
    {
        Dateisperre andere(zweitname);
        EXPECT_EQ(andere.Nehmen(), Dateisperre::Ergebnis::Belegt);
    }
    EXPECT_TRUE(sperren.Gesperrt());
    sperre.reset();
    EXPECT_TRUE(sperren.Gesperrt());
    // The file is free for the next holder all the same.
    Dateisperre naechste(zweitname);
    EXPECT_EQ(naechste.Nehmen(), Dateisperre::Ergebnis::Genommen);
    ASSERT_TRUE(db.Commit());
    EXPECT_FALSE(sperren.Gesperrt());
    db.Close();
}

}  // namespace
}  // namespace merix
