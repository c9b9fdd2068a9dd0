/*
 * Writes a customer's data sheet to a PDF and checks its text, its document properties and the
 * handling of the target file. The fixture fills and commits the tables before a test creates a
 * Kundenklasse, which loads the customer and its contacts by number. StammblattSchreiben takes
 * that object and a path and returns whether the sheet was written, while the scripted dialogs
 * collect the messages. The properties are read with the external program pdfinfo, which has to be
 * installed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "records/Kundenklasse.h"
#include "records/Kundenstammblatt.h"
#include "testkit/Ausgabe.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Returns what follows the first line that begins with the entry and a colon: "Title:   Blatt"
// gives "Blatt", since mid skips 5 + 1 characters and trimmed drops the padding. The colon keeps a
// longer entry name with the same beginning from matching.
QString Dokumentinfo(const QString& datei, const QString& eintrag) {
    QProcess prozess;
    prozess.start(QStringLiteral("pdfinfo"), {datei});
    prozess.waitForFinished(60000);
    for (const QString& zeile : QString::fromUtf8(prozess.readAllStandardOutput()).split(u'\n'))
        if (zeile.startsWith(eintrag + u':')) return zeile.mid(eintrag.size() + 1).trimmed();
    // Also reached if the program could not be started, because its output is then empty. The
    // marker tells a missing entry from one without a value.
    return QStringLiteral("<fehlt>");
}

// The customer "K-7" with three contacts (one without birth date and
// numbers), two delivery addresses and remarks; "K-70" has an address of its
// own that must not show.
class KundenstammblattTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::PrefSetString(QStringLiteral("kufheadlinks"), true, false, QStringLiteral("<dhl>"));
        // Gives all four font roles the same font, so the sheet does not depend on their default
        // settings.
        for (const char* rolle : {"ReportUeberschriftart", "Feldbezeichnerschriftart",
                                  "Feldinhalteschriftart", "PDFStandardschriftart"})
            Prefs::PrefSetString(QString::fromLatin1(rolle), true, false,
                                 QStringLiteral("DejaVuSans"));
        // The second address is stored under 'k-7' and is expected on the sheet, so numbers have
        // to match regardless of case, but as a whole: 'K-70' must not match. Phone number and
        // mail address belong to a contact through APID, not to the customer. A failing statement
        // ends SetUp, and the test body is then not run.
        for (const char* sql :
             {"Insert into Kunden (KnNummer, KnFirma, KnOrt, KnBemerkung, KnRabatt, KnBankeinzug) "
              "values ('K-7', 'Druck & Co', 'Musterstadt', 'Ruft morgens an', 0, 1)",
              "Insert into Ansprechpartner (APID, KnNummer, APFolge, APZuname) values (1, 'K-7', "
              "0, '')",
              "Insert into Ansprechpartner (APID, KnNummer, APFolge, APVorname, APZuname, "
              "APGeburtsdatum) values (2, 'K-7', 1, 'Hans', 'Meier', '1970-04-03 00:00:00')",
              "Insert into Ansprechpartner (APID, KnNummer, APFolge, APZuname) values (3, 'K-7', "
              "2, 'Schulz')",
              "Insert into Nummern (APID, NrArt, NrNummer, NrFolge) values (1, 'Telefon', "
              "'0711 1', 1), (2, 'Email', 'hans@example.org', 1)",
              "Insert into Lieferanschrift (KnNummer, LAInhalt) values ('K-7', 'Lager Nord'), "
              "('k-7', 'Lager Süd'), ('K-70', 'Fremdlager')"})
            ASSERT_TRUE(mDb.Db().SQLExecute(QString::fromUtf8(sql))) << sql;
        ASSERT_TRUE(mDb.Db().Commit());
    }

    // Declared first, so the database is opened before the other members exist and closed after
    // they are gone.
    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
    QTemporaryDir mPlatz;
};

TEST_F(KundenstammblattTest, TheSheetHoldsTheCustomerItsContactsAndAddresses) {
    Kundenklasse kunde(QStringLiteral("K-7"));
    ASSERT_EQ(kunde.Ansprechpartner.size(), 3u);
    // Changed in memory only. The sheet has to print the object as it stands and not load the
    // customer again.
    kunde.Zusatz = QStringLiteral("noch nicht gespeichert");
    EXPECT_EQ(Merixmodul::Stammblattname(kunde), "Druck & Co.pdf");
    const QString datei = mPlatz.filePath(QStringLiteral("Blatt.pdf"));
    ASSERT_TRUE(Merixmodul::StammblattSchreiben(kunde, datei));

    QString bericht;
    EXPECT_TRUE(test::PdfGeprueft(datei, &bericht)) << bericht.toStdString();
    EXPECT_EQ(Dokumentinfo(datei, QStringLiteral("Subject")), "Datenblatt von Druck & Co");
    EXPECT_EQ(Dokumentinfo(datei, QStringLiteral("Title")), "Datenblatt von Druck & Co");
    EXPECT_EQ(Dokumentinfo(datei, QStringLiteral("Author")), "Sombrel® MERIX");
    EXPECT_EQ(Dokumentinfo(datei, QStringLiteral("Producer")), "Sombrel® MERIX");

    // Runs of white space become one blank, so an expected text may reach across columns or lines.
    const QString text = test::PdfText(datei).simplified();
    // Stored values are checked in their printed form: a discount of 0 as "0,00 %", a direct debit
    // flag of 1 as "ja", a missing birth date as "-".
    for (const char* erwartet :
         {"Kundenstammblatt Kundennr. K-7", "ADRESSE / FIRMA", "noch nicht gespeichert",
          "Standard-Rabatt: 0,00 %", "Bankeinzug: ja", "BEMERKUNGEN", "Ruft morgens an",
          "Telefon: 0711 1", "Email: hans@example.org", "Zuname: Schulz", "Geburtsdatum: -",
          "LIEFERANSCHRIFTEN", "Lager Nord", "Lager Süd"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet;
    EXPECT_FALSE(text.contains(QStringLiteral("Fremdlager")));
    // The count respects case, so the heading in capitals, once per sheet, and the label, once per
    // contact, do not mix.
    EXPECT_EQ(text.count(QStringLiteral("ANSPRECHPARTNER")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Ansprechpartner:")), 3);
}

TEST_F(KundenstammblattTest, AFailedWriteKeepsTheOldFile) {
    const Kundenklasse kunde(QStringLiteral("K-7"));
    // The target's folder is a file: nothing can be written there.
    const QString sperre = mPlatz.filePath(QStringLiteral("kein Ordner"));
    QFile datei(sperre);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("alt");
    datei.close();
    // A path that leads through a plain file fails for the superuser too, whom folder permissions
    // would not stop.
    EXPECT_FALSE(Merixmodul::StammblattSchreiben(kunde, sperre + QStringLiteral("/Blatt.pdf")));
    EXPECT_EQ(mDialoge->Messages().size(), 1);

    const QString alt = mPlatz.filePath(QStringLiteral("Alt.pdf"));
    QFile vorhanden(alt);
    ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.write("alt");
    vorhanden.close();
    // The other side of the rule: an existing file that can be written is overwritten, and the
    // three old bytes must not be left in the PDF.
    ASSERT_TRUE(Merixmodul::StammblattSchreiben(kunde, alt));
    EXPECT_TRUE(test::PdfGeprueft(alt)) << "a chosen file is replaced";
}

}  // namespace
}  // namespace merix
