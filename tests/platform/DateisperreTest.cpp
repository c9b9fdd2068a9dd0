#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
        {imWeg, QStringLiteral("„%1.lock“ ist ein Ordner.").arg(QDir::toNativeSeparators(imWeg))},
        {ohneOrdner, QStringLiteral("Der Ordner „%1“ besteht nicht.")
                         .arg(QDir::toNativeSeparators(ordner.filePath("fehlt")))},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Datei.toStdString());
        Dateisperre sperre(fall.Datei);
        EXPECT_EQ(sperre.Nehmen(), Dateisperre::Ergebnis::Fehler);
        EXPECT_FALSE(sperre.Gehalten());
        EXPECT_EQ(sperre.Fehlertext(), fall.Grund);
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
