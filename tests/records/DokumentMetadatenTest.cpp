/*
 * Tests two things on a client database: filing a customer's documents in a storage folder, and
 * listing a customer's invoices, offers, orders and documents. Constructing DokumentMetadaten from
 * a customer and a source path copies the file and inserts a row; constructing it from an id loads
 * a row, which SaveToDatabase() writes back. The record shows an absolute path while the table
 * holds one relative to the storage folder. For the lists, Datumsmuster builds a date pattern,
 * Vorgaenge returns the matching rows, and Vorgangsfazit sums up those rows.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "database/Anwendungswerte.h"
#include "database/Dokumentablage.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"
#include "records/DokumentMetadaten.h"
#include "records/Kundenvorgaenge.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"

namespace merix {
namespace {

// A client with a storage folder and a folder outside it holding the files
// the user drops.
class DokumentMetadatenTest : public test::PrefsTestumgebung {
  protected:
    // The base class goes first, because the preference written here needs its environment. The
    // storage folder and the source folder lie side by side, so a source file is never already
    // inside the storage folder.
    void SetUp() override {
        PrefsTestumgebung::SetUp();
        ASSERT_TRUE(mPlatz.isValid());
        mAblage = mPlatz.filePath(QStringLiteral("Ablage"));
        ASSERT_TRUE(QDir().mkpath(mAblage));
        ASSERT_TRUE(QDir().mkpath(mPlatz.filePath(QStringLiteral("Eingang"))));
        Prefs::PrefSetString(QStringLiteral("AblageOrdner"), false, false, mAblage);
        // Has to follow the change of the preference, so that a folder remembered from earlier is
        // not used in place of the new one.
        Merixmodul::AblageOrdnerVergessen();
    }
    // Drops the remembered folder before the environment goes, because it lies in a temporary
    // directory that disappears with this fixture.
    void TearDown() override {
        Merixmodul::AblageOrdnerVergessen();
        PrefsTestumgebung::TearDown();
    }

    // Creates a source file, or overwrites one of the same name, and returns its full path. It
    // checks with EXPECT because ASSERT cannot be used in a function that returns a value. The
    // file is closed, and so fully written, when the function returns.
    QString Quelle(const QString& name, const QByteArray& inhalt = "%PDF-1.4\n%%EOF\n") const {
        const QString pfad = mPlatz.filePath(QStringLiteral("Eingang/") + name);
        QFile datei(pfad);
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        return pfad;
    }
    QString InAblage(const QString& relativ) const { return QDir(mAblage).filePath(relativ); }
    // A missing file gives a marker text instead of empty bytes, so a comparison can tell it from
    // an empty file.
    static QByteArray Inhalt(const QString& pfad) {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
    }
    static SQLiteDatabase& Db() { return Merixmodul::OffeneDatenbank(); }
    // A failed ASSERT leaves this helper but not the calling test, which goes on and may report
    // further failures.
    static void Sql(const QString& sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(Db().SQLExecute(sql, werte)) << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }
    // The column name is inserted into the SQL text because a placeholder can stand only for a
    // value; the id is bound. It reads the table directly, so a test sees what was stored and not
    // what the record object holds.
    static QVariant Spalte(quint64 id, const char* spalte) {
        return Db().SelectValue(QStringLiteral("Select %1 from DokumentMetadaten where dmdID=?")
                                    .arg(QLatin1String(spalte)),
                                {qint64(id)});
    }
    static qint64 Zeilen() {
        return Db()
            .SelectValue(QStringLiteral("Select count(*) from DokumentMetadaten"))
            .toLongLong();
    }

    // Answers dialogs from a queue and collects messages. The list grows over the whole test, so
    // loops have to compare its size before and after.
    test::ScriptedDialogsInstaller mDialoge;
    QTemporaryDir mPlatz;
    QString mAblage;
};

TEST_F(DokumentMetadatenTest, FilingCopiesUnderTheNextFreeIdAndNeverReplacesAFile) {
    // Fills ids 1 to 6, so the next free id is 7.
    for (int i = 1; i <= 6; ++i)
        Sql(QStringLiteral("Insert into DokumentMetadaten (dmdID, dmdKunde) values (%1, '10001')")
                .arg(i));
    const QString vertrag = Quelle(QStringLiteral("Vertrag.PDF"), "%PDF-1.4 Vertrag\n");

    const DokumentMetadaten erstes(QStringLiteral("10001"), vertrag);
    EXPECT_EQ(erstes.ID, 7u);
    EXPECT_EQ(erstes.Titel, "Vertrag");
    // The file type keeps the letter case of the source's extension, and so does the name of the
    // copy, 7.PDF.
    EXPECT_EQ(erstes.Dateityp, "PDF");
    EXPECT_EQ(erstes.Kunde, "10001");
    EXPECT_EQ(erstes.Wert, 0);
    EXPECT_FALSE(erstes.Wiedervorlage);
    EXPECT_TRUE(erstes.Aenderungsdatum);
    EXPECT_EQ(erstes.Dokument, InAblage("KundenLager/10001/7.PDF"));
    EXPECT_EQ(Inhalt(erstes.Dokument), "%PDF-1.4 Vertrag\n");
    EXPECT_EQ(Spalte(7, "dmdDokument").toString(), "KundenLager/10001/7.PDF") << "relative";
    EXPECT_TRUE(Spalte(7, "dmdWiedervorlage").isNull());
    EXPECT_TRUE(QFileInfo::exists(vertrag)) << "the source stays where it was";

    // Ids handed out again (a restored database): the file already there is
    // kept, and the record names a file of its own.
    QFile fremd(InAblage("KundenLager/10001/8.PDF"));
    // Occupies the name that the next id, 8, would lead to, without a row in the table.
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.write("alt");
    fremd.close();
    const DokumentMetadaten zweites(QStringLiteral("10001"), vertrag);
    // Id 8 is passed over because its file exists, so both the record and the file take 9. The
    // next filing continues with 10.
    EXPECT_EQ(zweites.ID, 9u);
    EXPECT_EQ(zweites.Dokument, InAblage("KundenLager/10001/9.PDF"));
    EXPECT_EQ(Inhalt(InAblage("KundenLager/10001/8.PDF")), "alt");
    EXPECT_EQ(Inhalt(zweites.Dokument), "%PDF-1.4 Vertrag\n");

    const DokumentMetadaten drittes(QStringLiteral("10001"), vertrag);
    EXPECT_EQ(drittes.ID, 10u);
    // Six prepared rows and three filed ones; the skipped id 8 has left no row.
    EXPECT_EQ(Zeilen(), 9);
    // Hidden files are listed too, so a temporary file with a leading dot would show. The names
    // are sorted as text, which puts 10.PDF before 7.PDF.
    EXPECT_EQ(QDir(InAblage("KundenLager/10001")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"10.PDF", "7.PDF", "8.PDF", "9.PDF"}))
        << "no temporary file is left behind";
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

TEST_F(DokumentMetadatenTest, FilingStaysInsideTheCustomersFolderOrFilesNothing) {
    const QString scan = Quelle(QStringLiteral("Scan.pdf"));
    // Slashes and backslashes in the customer number become underscores. Dots stay when other
    // characters remain, so ../x gives .._x, but a number of two dots alone becomes two
    // underscores, since as a folder name it would mean the parent folder.
    const struct {
        const char* Kunde;
        QString Quelle;
        const char* Ordner;  // nullptr: nothing is filed
        int Meldungen;
    } faelle[] = {
        {"../x", scan, "KundenLager/.._x", 0},
        {"a/b\\c", scan, "KundenLager/a_b_c", 0},
        {"..", scan, "KundenLager/__", 0},
        // A customer not yet stored.
        {"", scan, nullptr, 0},
        // The copy fails: no row, one message.
        {"10001", mPlatz.filePath(QStringLiteral("Eingang/Fehlt.pdf")), nullptr, 1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Kunde);
        // Rows and messages add up over the cases, so each case is judged by its difference to
        // these two counts.
        const qint64 vorher = Zeilen();
        const qsizetype gemeldet = mDialoge->Messages().size();
        const DokumentMetadaten dokument(QString::fromUtf8(fall.Kunde), fall.Quelle);
        EXPECT_EQ(mDialoge->Messages().size() - gemeldet, fall.Meldungen);
        if (!fall.Ordner) {
            // Id 0 marks a record that was not filed. An empty customer number ends this way
            // without a message, a failed copy with one.
            EXPECT_EQ(dokument.ID, 0u);
            EXPECT_EQ(Zeilen(), vorher);
            EXPECT_TRUE(dokument.Dokument.isEmpty());
            continue;
        }
        EXPECT_EQ(Zeilen(), vorher + 1);
        EXPECT_EQ(QFileInfo(dokument.Dokument).absolutePath(),
                  InAblage(QString::fromUtf8(fall.Ordner)));
        // The replacement applies to the folder name alone; the row keeps the customer number as
        // given, so ../x is stored unchanged.
        EXPECT_EQ(Spalte(dokument.ID, "dmdKunde").toString(), QString::fromUtf8(fall.Kunde));
    }
    // The failed copy was for this customer, and it has left no partial file.
    EXPECT_TRUE(QDir(InAblage("KundenLager/10001")).isEmpty());
    EXPECT_EQ(QDir(mPlatz.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"Ablage", "Eingang"}));
}

TEST_F(DokumentMetadatenTest, WithoutAStorageFolderNothingIsFiled) {
    Prefs::PrefSetString(QStringLiteral("AblageOrdner"), false, false, QString());
    Merixmodul::AblageOrdnerVergessen();
    // Queues an empty folder, which stands for a cancelled folder dialog. It has to be queued
    // before the constructor runs, because that is where the folder is asked for.
    mDialoge->QueueFolder(QString());
    const DokumentMetadaten dokument(QStringLiteral("10001"), Quelle(QStringLiteral("A.pdf")));
    EXPECT_EQ(dokument.ID, 0u);
    EXPECT_EQ(Zeilen(), 0);
    EXPECT_EQ(
        mDialoge->Messages(),
        QStringList{"Ohne Auswahl eines Ablage-Ordners kann Merix keine Dokumente erzeugen!"});
}

TEST_F(DokumentMetadatenTest, LoadAndSaveKeepWhatTheRowHolds) {
    // Mixes single carriage returns, a full line break and an umlaut, so any conversion of line
    // ends or characters on loading or saving would show.
    const QString todo = QStringLiteral("Anrufen\rAngebot\r\nprüfen\r");
    // Three stored forms of no follow-up date, NULL, empty text and the zero date, are each paired
    // with a different content of the document column.
    const struct {
        const char* Wiedervorlage;  // nullptr: NULL
        const char* Dokument;
    } faelle[] = {
        {nullptr, "KundenLager/10001/1.pdf"},
        {"", "%PDF-1.4 stored content"},
        {"0000-00-00 00:00:00", ""},
    };
    qint64 id = 0;
    for (const auto& fall : faelle) {
        // The ids run 1, 2, 3; the parts after the loop rely on this.
        ++id;
        SCOPED_TRACE(id);
        Sql(QStringLiteral("Insert into DokumentMetadaten (dmdID, dmdKunde, dmdTitel, dmdToDo, "
                           "dmdWert, dmdWiedervorlage, dmdDokument, dmdAenderungsdatum) values "
                           "(?, '10001', 'Plan', ?, 12.5, ?, ?, '2021-03-05 14:07:00')"),
            {id, todo,
             fall.Wiedervorlage ? QVariant(QString::fromUtf8(fall.Wiedervorlage)) : QVariant(),
             QString::fromUtf8(fall.Dokument)});
        DokumentMetadaten dokument{quint64(id)};
        EXPECT_EQ(dokument.ID, quint64(id));
        EXPECT_FALSE(dokument.Wiedervorlage);
        // The insert leaves this column out, so it is NULL and reads as no date.
        EXPECT_FALSE(dokument.Anlagedatum);
        ASSERT_TRUE(dokument.Aenderungsdatum);
        EXPECT_EQ(dokument.Aenderungsdatum->SQLDateTime(), "2021-03-05 14:07:00");
        EXPECT_EQ(dokument.Wert, 12.5);
        EXPECT_EQ(dokument.ToDo, todo);
        if (id == 1)
            EXPECT_EQ(dokument.Dokument, InAblage("KundenLager/10001/1.pdf"));
        else
            EXPECT_TRUE(dokument.Dokument.isEmpty()) << "PDF content or nothing is no file";

        dokument.Titel = QStringLiteral("Plan 2");
        ASSERT_TRUE(dokument.SaveToDatabase());
        EXPECT_EQ(Spalte(quint64(id), "dmdToDo").toString(), todo) << "byte for byte";
        EXPECT_EQ(Spalte(quint64(id), "dmdTitel").toString(), "Plan 2");
        // Saving a loaded row writes the zero date for a missing follow-up date, even where NULL
        // or empty text stood before. A newly inserted record differs, as the end of this test
        // shows.
        EXPECT_EQ(Spalte(quint64(id), "dmdWiedervorlage").toString(), "0000-00-00 00:00:00");
        // Saving does not touch the change date, although the title was changed.
        EXPECT_EQ(Spalte(quint64(id), "dmdAenderungsdatum").toString(), "2021-03-05 14:07:00");
    }

    // A row that went meanwhile is stored again under its id.
    DokumentMetadaten weg{quint64(2)};
    // The record was loaded before this, so it still holds the fields and can write the whole row
    // again.
    Sql(QStringLiteral("Delete from DokumentMetadaten where dmdID=2"));
    ASSERT_TRUE(weg.SaveToDatabase());
    EXPECT_EQ(Spalte(2, "dmdToDo").toString(), todo);
    EXPECT_EQ(weg.ID, 2u);

    // No row, and no id: empty records; the new one takes the next id and
    // leaves its absent dates NULL.
    const DokumentMetadaten fehlt{quint64(99)};
    EXPECT_EQ(fehlt.ID, 99u);
    EXPECT_TRUE(fehlt.Kunde.isEmpty());
    DokumentMetadaten neu{quint64(0)};
    neu.Kunde = QStringLiteral("10002");
    ASSERT_TRUE(neu.SaveToDatabase());
    // The highest stored id is 3, as row 2 is back, so the new record gets 4. Asking for the
    // missing id 99 has reserved nothing.
    EXPECT_EQ(neu.ID, 4u);
    EXPECT_TRUE(Spalte(4, "dmdWiedervorlage").isNull());
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

// The customer "100" with two invoices in March 2022 and one in 2023, two
// offers, current orders flagged both ways and a finished one, and the
// customers "1%" and "100a" whose rows must not show for "100".
class KundenvorgaengeTest : public test::PrefsTestumgebung {
  protected:
    // The rows vary on purpose: dates with and without a time, an empty offer date, and the
    // current flag stored as 1, 0, 'true' and 'false'. Customer 1% would also match 100 if the
    // number were used as a search pattern.
    void SetUp() override {
        PrefsTestumgebung::SetUp();
        SQLiteDatabase& db = Merixmodul::OffeneDatenbank();
        for (const char* sql :
             {"Insert into Rechnungen (RngNummer, KnNummer, RngTitel, RngDatum, RngNetto) values "
              "('R1', '100', 'Flyer', '2022-03-01 10:00:00', 100.25), ('R2', '100', 'Karten', "
              "'2022-03-20', 50.25), ('R3', '100', 'Plakat', '2023-01-02', 10), ('R4', '1%', "
              "'Fremd', '2022-03-02', 999), ('R5', '100a', 'Fremd', '2022-03-02', 999)",
              "Insert into Angebote (AngID, AngNummer, KnNummer, AngTitel, AngAbgabe) values (7, "
              "'A7', '100', 'Broschüre', '2021-05-01'), (8, 'A8', '100', 'Mappe', '')",
              "Insert into AktAuftraege (AufNummer, KnNummer, AufTitel, AufAuftragsdatum, "
              "AufAktuell) values ('O1', '100', 'Eins', '2020-01-01', 1), ('O2', '100', 'Zwei', "
              "'2021-01-01', 'true'), ('O3', '100', 'Fertig', '2019-01-01', 0), ('O4', '100', "
              "'Alt', '2018-01-01', 'false')",
              "Insert into DokumentMetadaten (dmdID, dmdKunde, dmdDateityp, dmdTitel, "
              "dmdAenderungsdatum, dmdWert) values (3, '100', 'pdf', 'Vertrag', "
              "'2022-03-05 14:07:00', 20)"})
            ASSERT_TRUE(db.SQLExecute(QString::fromUtf8(sql))) << sql;
        ASSERT_TRUE(db.Commit());
    }
};

TEST_F(KundenvorgaengeTest, EachKindListsTheCustomersRowsInTheChosenPeriod) {
    using namespace Merixmodul;
    SQLiteDatabase& db = OffeneDatenbank();
    // A month without a year sets no period, so the second case lists all three invoices: 100.25 +
    // 50.25 + 10 = 160.50. The years ignore the period: April 2022 finds no invoice but still
    // offers 2022 and 2023. An empty date counts as a year of its own, the empty text listed for
    // the offers. Documents show their file type in place of a number.
    const struct {
        int Art;
        const char* Kunde;
        const char* Jahr;
        int Monat;
        QStringList Nummern;
        const char* Fazit;
        QStringList Jahre;
    } faelle[] = {
        {kVorgangRechnungen,
         "100",
         "2022",
         3,
         {"R1", "R2"},
         "2 Einträge, Gesamtwert 150,50 €",
         {"2022", "2023"}},
        {kVorgangRechnungen,
         "100",
         "",
         3,
         {"R1", "R2", "R3"},
         "3 Einträge, Gesamtwert 160,50 €",
         {"2022", "2023"}},
        {kVorgangRechnungen,
         "100",
         "2022",
         4,
         {},
         "0 Einträge, Gesamtwert 0,00 €",
         {"2022", "2023"}},
        {kVorgangRechnungen, "1%", "", 0, {"R4"}, "1 Einträge, Gesamtwert 999,00 €", {"2022"}},
        {kVorgangAngebote, "100", "", 0, {"A7", "A8"}, "2 Einträge", {"", "2021"}},
        {kVorgangLaufendeAuftraege, "100", "", 0, {"O1", "O2"}, "2 Einträge", {"2020", "2021"}},
        {kVorgangAlleAuftraege,
         "100",
         "",
         0,
         {"O1", "O2", "O3", "O4"},
         "4 Einträge",
         {"2018", "2019", "2020", "2021"}},
        {kVorgangDokumente, "100", "2022", 3, {"pdf"}, "1 Einträge", {"2022"}},
        {kVorgangAngebote, "", "", 0, {}, "0 Einträge", {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.Art) + " " + fall.Kunde + " " + fall.Jahr);
        const QString kunde = QString::fromUtf8(fall.Kunde);
        const auto zeilen =
            Vorgaenge(db, fall.Art, kunde, Datumsmuster(QString::fromUtf8(fall.Jahr), fall.Monat));
        QStringList nummern;
        for (const Vorgangszeile& zeile : zeilen) {
            nummern << zeile.Nummer;
            // The condition is about the kind of list, so offers and documents have to carry a
            // value as well, even though their summary line shows no total.
            EXPECT_EQ(zeile.Wert.has_value(),
                      fall.Art != kVorgangLaufendeAuftraege && fall.Art != kVorgangAlleAuftraege)
                << "orders show no value";
        }
        // Sorted here, so the test does not depend on the order in which the rows come back.
        nummern.sort();
        EXPECT_EQ(nummern, fall.Nummern);
        EXPECT_EQ(Vorgangsfazit(fall.Art, zeilen), QString::fromUtf8(fall.Fazit));
        EXPECT_EQ(Vorgangsjahre(db, fall.Art, kunde), fall.Jahre);
    }
}

// An offer's net value is what its positions add up to as the offer prices
// them: discounted, charged ones only, its own groups only (an order's group
// keeps no offer key); an offer without positions is worth 0.
TEST_F(KundenvorgaengeTest, OffersShowTheNetValueOfTheirPositions) {
    using namespace Merixmodul;
    SQLiteDatabase& db = OffeneDatenbank();
    // Group 1 gives 10 * 1.5 = 15 and 3 * 2 less 10 % = 5.40. In group 2 the position of 100 is
    // not charged, and 2 * 0.125 adds 0.25, so offer 7 is worth 20.65. The 500 belong to an order
    // and the 700 to offer 9, so either would show at once in the sum.
    for (const char* sql :
         {"Insert into PosGruppen (GrpID, AngID, AufID) values (1, 7, 0), (2, 7, 0), (3, 0, 5), "
          "(4, 9, 0)",
          "Insert into Positionen (GrpID, PosMenge, PosEinzelpreis, PosRabatt, PosBerechnung) "
          "values (1, 10, 1.5, 0, 1), (1, 3, 2, 10, 'true'), (2, 100, 1, 0, 0), "
          "(2, 2, 0.125, 0, 1), (3, 1, 500, 0, 1), (4, 1, 700, 0, 1)"})
        ASSERT_TRUE(db.SQLExecute(QString::fromUtf8(sql))) << sql;
    ASSERT_TRUE(db.Commit());
    QStringList werte;
    for (const Vorgangszeile& zeile : Vorgaenge(db, kVorgangAngebote, QStringLiteral("100"), {}))
        werte << zeile.Nummer + u'=' + Format(zeile.Wert.value_or(-1), Waehrungsformat());
    werte.sort();
    EXPECT_EQ(werte, (QStringList{"A7=20,65 €", "A8=0,00 €"}));
    // The period narrows the offers, and their values with them.
    const auto mai = Vorgaenge(db, kVorgangAngebote, QStringLiteral("100"),
                               Datumsmuster(QStringLiteral("2021"), 5));
    // Offer 7 is dated 2021-05-01 and stays; offer 8 has an empty date, which no period matches.
    // The size is checked first because the next line reads element 0.
    ASSERT_EQ(mai.size(), 1u);
    EXPECT_DOUBLE_EQ(mai[0].Wert.value_or(-1), 20.65);
}

TEST_F(KundenvorgaengeTest, RowsCarryTheirKeysAndDates) {
    using namespace Merixmodul;
    // The pattern is the start of a date followed by the SQL wildcard, so it matches dates with or
    // without a time. The month is padded to two digits, month 0 means the whole year, and without
    // a year the pattern is empty.
    EXPECT_EQ(Datumsmuster(QStringLiteral("2022"), 3), "2022-03%");
    EXPECT_EQ(Datumsmuster(QStringLiteral("2022"), 0), "2022%");
    EXPECT_EQ(Datumsmuster(QString(), 3), "");
    const auto angebote = Vorgaenge(OffeneDatenbank(), kVorgangAngebote, QStringLiteral("100"), {});
    ASSERT_EQ(angebote.size(), 2u);
    for (const Vorgangszeile& zeile : angebote) {
        // The key is the row's id in its table, AngID here and dmdID for the document below, not
        // the number shown to the user.
        EXPECT_EQ(zeile.Schluessel, zeile.Nummer == "A7" ? 7 : 8);
        EXPECT_EQ(zeile.Datum.has_value(), zeile.Nummer == "A7") << "an empty date is none";
    }
    const auto dokumente =
        Vorgaenge(OffeneDatenbank(), kVorgangDokumente, QStringLiteral("100"), {});
    ASSERT_EQ(dokumente.size(), 1u);
    EXPECT_EQ(dokumente[0].Schluessel, 3);
    EXPECT_EQ(dokumente[0].Titel, "Vertrag");
    // Compares the optional directly with 20, so a missing value fails as well.
    EXPECT_EQ(dokumente[0].Wert, 20);
}

}  // namespace
}  // namespace merix
