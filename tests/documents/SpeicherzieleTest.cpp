#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "database/Datenbankschema.h"
#include "database/Mandantendateipruefung.h"
#include "documents/Exporttabelle.h"
#include "documents/Formulardatei.h"
#include "documents/Gruppenformatdatei.h"
#include "documents/Listenexport.h"
#include "documents/PDFFormularformat.h"
#include "exchange/Auswertungslauf.h"
#include "exchange/Datenbanktransfer.h"
#include "exchange/Datensicherung.h"
#include "exchange/Feldzuordnungsdatei.h"
#include "platform/Dateiersatz.h"
#include "platform/Dateisperre.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Textkodierung.h"
#include "preferences/Prefs.h"
#include "records/Kundenklasse.h"
#include "records/Kundenstammblatt.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

class Zweizeiler : public Exporttabelle {
  public:
    int ColumnCount() const override { return 2; }
    int ListCount() const override { return 1; }
    bool HasHeading() const override { return true; }
    QString Heading(int spalte) const override { return QStringLiteral("Spalte %1").arg(spalte); }
    QString Cell(int, int spalte) const override { return QString::number(spalte); }
};

// What the file is: its bytes and its inode (a replacement by rename keeps
// the bytes of a copy but not the inode); nothing when it is not there.
std::optional<std::pair<QByteArray, ino_t>> Stand(const QString& pfad) {
    QFile datei(pfad);
    struct stat info {};
    if (!datei.open(QIODevice::ReadOnly) || ::stat(QFile::encodeName(pfad).constData(), &info) != 0)
        return std::nullopt;
    return std::pair{datei.readAll(), info.st_ino};
}

class Speicherziele : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Prefs::PrefDatabase() || (Prefs::PrefOpenDatabase(), Prefs::PrefDatabase()));
        ASSERT_TRUE(Prefs::PrefDatabase()->IsConnected());
        mSperre = Merixmodul::MandantendateiSperren(mDb.Datei());
        ASSERT_TRUE(mSperre);
    }

    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
    std::unique_ptr<Dateisperre> mSperre;
};

// Every writer that takes its file from a save dialog refuses the files the
// program holds open, as the user may pick any of them there: the client
// file, the preferences, the client's lock and a journal's name. The user is
// told once, and the file stays what it was.
TEST_F(Speicherziele, NoWriterReplacesAnOpenDatabaseItsLockOrJournal) {
    using Meldungen = std::optional<QString>;
    const Kundenklasse kunde(QStringLiteral("K-1"));
    const PDFFormularformat formular(QStringLiteral("AG"));
    const struct {
        const char* Name;
        // The reason the writer gives the window that shows it; nothing
        // when the writer tells the user itself.
        std::function<Meldungen(const QString&)> Schreiben;
    } schreiber[] = {
        {"form export",
         [&](const QString& pfad) -> Meldungen {
             const QString fehler = Merixmodul::FormulardateiSchreiben(pfad, formular);
             return fehler.isEmpty() ? Meldungen() : fehler;
         }},
        {"group formats",
         [](const QString& pfad) -> Meldungen {
             const QString fehler =
                 Merixmodul::GruppenformatdateiSchreiben(pfad, QStringLiteral("Block"));
             return fehler.isEmpty() ? Meldungen() : fehler;
         }},
        {"list export",
         [](const QString& pfad) -> Meldungen {
             const Listenexport::Exportoptionen optionen{
                 false, QStringLiteral(";"), QStringLiteral("\""),
                 *Textkodierung::NachInternetName(u"UTF-8")};
             return Listenexport::Schreiben(Zweizeiler(), pfad, optionen);
         }},
        {"field assignments",
         [](const QString& pfad) -> Meldungen {
             QString fehler;
             if (Kundenimport::ZuordnungenSpeichern(pfad, {{"Nr", "KnNummer"}}, &fehler))
                 return std::nullopt;
             return fehler;
         }},
        {"evaluation",
         [this](const QString& pfad) -> Meldungen {
             Auswertungsauftrag auftrag;
             auftrag.Datenbankdatei = mDb.Datei();
             auftrag.Zieldatei = pfad;
             const Auswertungsergebnis ergebnis = Merixmodul::AuswertungSchreiben(auftrag);
             EXPECT_EQ(ergebnis.Ergebnis, Auswertungsergebnis::Art::Fehlgeschlagen);
             return ergebnis.Meldung;
         }},
        {"bug report, update, letterhead (the whole file at once)",
         [](const QString& pfad) { return DateiSchreiben(pfad, "Bericht"); }},
        {"customer data sheet",
         [&](const QString& pfad) -> Meldungen {
             EXPECT_FALSE(Merixmodul::StammblattSchreiben(kunde, pfad));
             return std::nullopt;
         }},
        {"backup",
         [](const QString& pfad) -> Meldungen {
             EXPECT_FALSE(Datensicherung::DateiSchreiben(pfad));
             return std::nullopt;
         }},
        {"transfer export",
         [](const QString& pfad) -> Meldungen {
             EXPECT_FALSE(Datenbanktransfer::DateiSchreiben(pfad));
             return std::nullopt;
         }},
        {"new client database",
         [this](const QString& pfad) -> Meldungen {
             mDialoge->QueueSaveFile(pfad);
             EXPECT_FALSE(Merixmodul::DatenbankAnlegenDialog());
             return std::nullopt;
         }},
    };
    const std::pair<const char*, QString> ziele[] = {
        {"the client file", mDb.Datei()},
        {"the preferences", Prefs::PrefFileName()},
        {"the client's lock", Dateisperre::SperrdateiZu(mDb.Datei())},
        {"a journal's name", mDb.Datei() + QStringLiteral("-journal")},
    };
    for (const auto& [art, schreiben] : schreiber) {
        for (const auto& [name, ziel] : ziele) {
            SCOPED_TRACE(std::string(art) + " onto " + name);
            ASSERT_TRUE(mDb.Db().Commit());
            ASSERT_TRUE(Prefs::PrefDatabase()->Commit());
            const auto vorher = Stand(ziel);
            const qsizetype gemeldet = mDialoge->Messages().size();
            const Meldungen grund = schreiben(ziel);
            QStringList gesagt = mDialoge->Messages().mid(gemeldet);
            if (grund) gesagt << *grund;
            ASSERT_EQ(gesagt.size(), 1) << gesagt.join(" | ").toStdString();
            EXPECT_TRUE(gesagt[0].contains(QStringLiteral("geöffnete"))) << gesagt[0].toStdString();
            ASSERT_TRUE(mDb.Db().Commit());
            ASSERT_TRUE(Prefs::PrefDatabase()->Commit());
            EXPECT_EQ(Stand(ziel), vorher);
        }
    }
    // The same writer writes a file that is not open, also one of the same
    // name beside it.
    EXPECT_FALSE(DateiSchreiben(mDb.Datei() + QStringLiteral("-journal.txt"), "frei"));
    EXPECT_TRUE(Merixmodul::IstMandantendatenbank(mDb.Db()));
}

// The new database of the Tavino export is made by SQLite, not through the
// file replacement: the file it would first remove is refused as well.
TEST_F(Speicherziele, ANewDatabaseIsNotMadeInPlaceOfAnOpenOne) {
    SQLiteDatabase partner(mDb.Ordner() + QStringLiteral("/Partner.tvb"));
    ASSERT_TRUE(partner.CreateDatabaseFile());
    for (const QString& ziel : {partner.DatabaseFile(), mDb.Datei(), Prefs::PrefFileName()}) {
        SCOPED_TRACE(ziel.toStdString());
        const auto vorher = Stand(ziel);
        EXPECT_FALSE(Merixmodul::DatenbankschemaAnlegen(ziel));
        EXPECT_EQ(Stand(ziel), vorher);
    }
    partner.Close();
    EXPECT_TRUE(Merixmodul::DatenbankschemaAnlegen(partner.DatabaseFile()))
        << "a closed file is free again";
}

}  // namespace
}  // namespace merix
