#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>

#include "database/Mandantendateipruefung.h"
#include "platform/Dateisperre.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// The file the child process opens; set only in the child's environment.
constexpr char kKindDatei[] = "MERIX_SPERRTEST_DATEI";
const QString kKindTest = QStringLiteral("Mandantendateisperre.Kindprozess");
const QByteArray kGesperrt = "Kindprozess hat die Datei\n";

QByteArray Inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The other program: this test program started once more, running only the
// test below, which opens the file as the start does and keeps it open
// until it is killed.
TEST(Mandantendateisperre, Kindprozess) {
    const QString datei = qEnvironmentVariable(kKindDatei);
    if (datei.isEmpty()) GTEST_SKIP() << "runs only as the other program of ZweiProgramme";
    auto sperre = Merixmodul::MandantendateiSperren(datei);
    ASSERT_TRUE(sperre);
    auto db = std::make_unique<SQLiteDatabase>(datei);
    ASSERT_TRUE(db->Connect());
    Merixmodul::DatenbankSetzen(std::move(db), std::move(sperre));
    std::fputs(kGesperrt.constData(), stdout);
    std::fflush(stdout);
    // Until the parent closes the input or kills this process.
    char zeichen = 0;
    while (std::fread(&zeichen, 1, 1, stdin) == 1) {
    }
    Merixmodul::DatenbankSchliessen();
}

// The account of another user of the shop, for a test that runs as root.
constexpr uid_t kNiemand = 65534;

// Starts the other program on the file and waits until it holds it; with
// `konto`, under that user account, in a test home of its own.
void KindStarten(QProcess& kind, const QString& datei, std::optional<uid_t> konto = {}) {
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QLatin1String(kKindDatei), datei);
    if (konto) {
        umgebung.remove(QStringLiteral("MERIX_TEST_HOME"));
        umgebung.insert(QStringLiteral("USER"), QStringLiteral("nobody"));
        const uid_t nummer = *konto;
        kind.setChildProcessModifier([nummer] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nummer) != 0 || ::setuid(nummer) != 0)
                ::_exit(3);
        });
    }
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=") + kKindTest});
    ASSERT_TRUE(kind.waitForStarted(60000)) << kind.errorString().toStdString();
    // Waits on the child's word, however long a loaded machine takes.
    QByteArray ausgabe;
    const QDeadlineTimer frist(std::chrono::minutes(5));
    while (!ausgabe.contains(kGesperrt) && kind.state() == QProcess::Running &&
           !frist.hasExpired()) {
        kind.waitForReadyRead(1000);
        ausgabe += kind.readAllStandardOutput();
    }
    ASSERT_TRUE(ausgabe.contains(kGesperrt)) << ausgabe.toStdString();
}

// One client file, two programs: the second is refused with the first one
// named and touches nothing; once the first is killed outright, the next
// start takes the file over.
TEST(Mandantendateisperre, ZweiProgramme) {
    test::Testdatenbank mandant;
    test::ScriptedDialogsInstaller dialoge;
    const QString datei = mandant.Datei();
    Merixmodul::DatenbankSchliessen();

    QProcess kind;
    KindStarten(kind, datei);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    const QByteArray vorher = Inhalt(datei);
    EXPECT_FALSE(Merixmodul::MandantendateiSperren(datei));
    ASSERT_EQ(dialoge->Messages().size(), 1);
    const QString meldung = dialoge->Messages().front();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Die Datenbank „")));
    EXPECT_TRUE(meldung.contains(QStringLiteral("“ wird bereits von ")));
    EXPECT_TRUE(meldung.contains(QStringLiteral("(Prozess %1)").arg(kind.processId())))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.endsWith(QStringLiteral(" auf ") + QSysInfo::machineHostName() +
                                 QStringLiteral(" benutzt.")))
        << meldung.toStdString();
    EXPECT_EQ(Inhalt(datei), vorher) << "the refused program wrote nothing";

    kind.kill();
    ASSERT_TRUE(kind.waitForFinished(60000));
    auto sperre = Merixmodul::MandantendateiSperren(datei);
    EXPECT_TRUE(sperre) << "the lock of a killed program is taken over";
    EXPECT_EQ(dialoge->Messages().size(), 1);
    ASSERT_TRUE(sperre);
    // Released, it is free for the next program at once.
    sperre.reset();
    EXPECT_TRUE(Merixmodul::MandantendateiSperren(datei));
}

// The other program opened the file through a symbolic link: the file is
// refused under its own name, with the holder named, and under a second hard
// link, which leads to no lock file of the holder's.
TEST(Mandantendateisperre, ZweiProgrammeUeberVerknuepfungen) {
    test::Testdatenbank mandant;
    test::ScriptedDialogsInstaller dialoge;
    const QString datei = mandant.Datei();
    Merixmodul::DatenbankSchliessen();
    const QString verweis = datei + "-verweis.mxb";
    const QString zweitname = datei + "-zweitname.mxb";
    ASSERT_TRUE(QFile::link(datei, verweis));
    ASSERT_EQ(
        ::link(QFile::encodeName(datei).constData(), QFile::encodeName(zweitname).constData()), 0);

    QProcess kind;
    KindStarten(kind, verweis);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const QByteArray vorher = Inhalt(datei);
    const QString anderesProgramm = QStringLiteral(
        "wird bereits von einem anderen Programm benutzt. Bitte schließen Sie sie dort, bevor "
        "Sie sie hier öffnen.");
    const struct {
        QString Name;
        QString Halter;
        bool SperrdateiEntfernt = false;  // removed by hand while held
    } faelle[] = {
        {datei, QStringLiteral("(Prozess %1) auf %2 benutzt.")
                    .arg(kind.processId())
                    .arg(QSysInfo::machineHostName())},
        {zweitname, anderesProgramm},
        {datei, anderesProgramm, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name.toStdString());
        if (fall.SperrdateiEntfernt) {
            ASSERT_TRUE(QFile::remove(Dateisperre::SperrdateiZu(datei)));
        }
        const qsizetype gemeldet = dialoge->Messages().size();
        EXPECT_FALSE(Merixmodul::MandantendateiSperren(fall.Name));
        ASSERT_EQ(dialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(dialoge->Messages().back().endsWith(fall.Halter))
            << dialoge->Messages().back().toStdString();
    }
    EXPECT_EQ(Inhalt(datei), vorher) << "the refused program wrote nothing";
    kind.kill();
    ASSERT_TRUE(kind.waitForFinished(60000));
    EXPECT_TRUE(Merixmodul::MandantendateiSperren(zweitname));
}

// Two user accounts of a shop work with one client in a shared folder, in
// turn. The second takes the lock the first left, whether the first made the
// lock file just now or an older version left it with its maker's umask, and
// while the second holds it, the first is refused. The other account is a
// child process under another user, which only root may start.
TEST(Mandantendateisperre, ZweiBenutzerkontenNacheinander) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may run a child under another account";
    test::ScriptedDialogsInstaller dialoge;
    for (const bool alteSperrdatei : {false, true}) {
        SCOPED_TRACE(alteSperrdatei ? "a lock file of an older version" : "a lock file made now");
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(ordner.path()).constData(), 0777), 0);
        const QString datei = ordner.filePath("Firma.mxb");
        {
            SQLiteDatabase db(datei);
            ASSERT_TRUE(db.CreateDatabaseFile());
        }
        ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), 0666), 0);
        const mode_t maske = ::umask(022);
        if (alteSperrdatei) {
            QFile alt(Dateisperre::SperrdateiZu(datei));
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        } else {
            // The first user opens the client and quits.
            EXPECT_TRUE(Merixmodul::MandantendateiSperren(datei));
        }
        ::umask(maske);

        QProcess kind;
        KindStarten(kind, datei, kNiemand);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const qsizetype gemeldet = dialoge->Messages().size();
        EXPECT_FALSE(Merixmodul::MandantendateiSperren(datei));
        ASSERT_EQ(dialoge->Messages().size(), gemeldet + 1);
        // A lock file the other account may not write keeps no name.
        const QString halter =
            alteSperrdatei ? QStringLiteral("von einem anderen Programm benutzt")
                           : QStringLiteral("von nobody (Prozess %1)").arg(kind.processId());
        EXPECT_TRUE(dialoge->Messages().back().contains(halter))
            << dialoge->Messages().back().toStdString();
        kind.kill();
        ASSERT_TRUE(kind.waitForFinished(60000));
        EXPECT_TRUE(Merixmodul::MandantendateiSperren(datei));
    }
}

// A lock that cannot be made is named, and why, in German.
TEST(Mandantendateisperre, EineSperrdateiDieSichNichtAnlegenLaesst) {
    test::ScriptedDialogsInstaller dialoge;
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = QDir::toNativeSeparators(ordner.filePath("Firma.mxb"));
    ASSERT_TRUE(QDir(ordner.path()).mkdir("Firma.mxb.lock"));
    EXPECT_FALSE(Merixmodul::MandantendateiSperren(datei));
    ASSERT_EQ(dialoge->Messages().size(), 1);
    EXPECT_EQ(dialoge->Messages().front(),
              QStringLiteral("Die Datenbank „%1“ kann nicht geöffnet werden: Die Sperrdatei "
                             "„%1.lock“ lässt sich nicht anlegen: An ihrer Stelle liegt ein "
                             "Ordner. Bitte verschieben oder entfernen Sie „%1.lock“, während "
                             "niemand mit der Datenbank arbeitet; MERIX legt die Sperrdatei dann "
                             "neu an.")
                  .arg(datei));
}

}  // namespace
}  // namespace merix
