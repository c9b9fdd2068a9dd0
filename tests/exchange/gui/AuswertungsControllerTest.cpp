/*
 * Opens the report window against a temporary database and works it through its own controls, with
 * the clock, the file dialogs and the opener of URLs replaced by test doubles. A test stores its
 * invoices, fixes the date and only then opens the window, because the year list and the chosen
 * period follow from both. The output tests queue the dialog's answer, push the button and run the
 * event loop until the window has deleted itself. That end shows in mAuswertung, which turns null
 * with the window.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <memory>

#include "controls/AutoProgressBar.h"
#include "exchange/gui/AuswertungsController.h"
#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Popupmenue.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/UrlAufzeichner.h"

namespace merix {
namespace {

using test::Abarbeiten;

class AuswertungsControllerTest : public test::Kontrolltest {
  protected:
    void SetUp() override {
        test::Kontrolltest::SetUp();
        UrlOeffner::Install(mUrls);
    }
    // The window goes first, and the pending events are worked off so that its deletion happens
    // while the fixed clock and the recorder are still in place. After that nothing uses them and
    // both can be taken out.
    void TearDown() override {
        if (mAuswertung) mAuswertung->Schliessen();
        Abarbeiten();
        Date::SetClock({});
        UrlOeffner::Install(nullptr);
        test::Kontrolltest::TearDown();
    }

    static void Heute(int jahr, int monat) {
        // Captured by value, since the clock is asked long after this function has returned. The
        // 15th exists in every month and lies away from both of its ends.
        Date::SetClock([jahr, monat] { return QDateTime(QDate(jahr, monat, 15), QTime(10, 0)); });
    }
    void Rechnung(const char* nummer, const char* datum) {
        ASSERT_TRUE(mDb.Db().SQLExecute(
            QStringLiteral("Insert into Rechnungen (RngNummer, KnNummer, RngDatum, "
                           "RngStornodatum, RngNetto, RngSteuer, RngBrutto) values (?, '1', ?, "
                           "'0000-00-00', 100, 19, 119)"),
            {QString::fromUtf8(nummer), QString::fromUtf8(datum)}));
        // An output run reads what is committed, so an invoice left pending would be absent from
        // the report.
        mDb.Db().Commit();
    }
    // The window is made with plain new and deletes itself after closing. The raw pointer returned
    // is good up to that moment; a test that goes past it asks mAuswertung instead.
    AuswertungsController* Oeffnen() {
        mAuswertung = new AuswertungsController;
        mAuswertung->Oeffnen();
        Abarbeiten();
        return mAuswertung;
    }
    static QStringList Zeilen(const Popupmenue* pm) {
        QStringList zeilen;
        for (int i = 0; i < pm->ListCount(); ++i) zeilen << pm->List(i);
        return zeilen;
    }

    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
    std::shared_ptr<test::UrlAufzeichner> mUrls = std::make_shared<test::UrlAufzeichner>();
    QPointer<AuswertungsController> mAuswertung;
};

// What the window chooses when it opens and when the kind changes, by today's
// date: the previous month or quarter, and the year that goes with it.
TEST_F(AuswertungsControllerTest, VorgabenNachDatum) {
    Rechnung("R1", "2019-06-01 10:00:00");
    // Zeitraum is the list index: 0 month, 1 quarter, 2 year. February 2024 with quarters lies in
    // the first quarter, so the one before is the fourth of 2023; August lies in the third, which
    // gives the second of the same year. January with months goes back to December 2023.
    const struct Fall {
        int Monat;
        int Zeitraum;
        const char* Ziel;
        const char* Jahr;
    } faelle[] = {
        {5, 0, "April", "2024"},   {1, 0, "Dezember", "2023"}, {2, 1, "Viertes", "2023"},
        {8, 1, "Zweites", "2024"}, {8, 2, "", "2023"},
    };
    for (const Fall& fall : faelle) {
        // Month times ten plus period names the case in a failure: {2, 1} shows as 21, {8, 2} as
        // 82.
        SCOPED_TRACE(fall.Monat * 10 + fall.Zeitraum);
        Heute(2024, fall.Monat);
        AuswertungsController* fenster = Oeffnen();
        // The list runs without gaps from the year of the oldest invoice, 2019, to the current
        // one, though no invoice lies between.
        EXPECT_EQ(Zeilen(fenster->pmBerechnungsjahr),
                  (QStringList{"2019", "2020", "2021", "2022", "2023", "2024"}));
        fenster->pmBerechnungszeitraum->SetListIndex(fall.Zeitraum);
        EXPECT_EQ(fenster->pmBerechnungsziel->Text(), QString::fromUtf8(fall.Ziel));
        EXPECT_EQ(fenster->pmBerechnungsjahr->Text(), QString::fromUtf8(fall.Jahr));
        // A whole year leaves nothing to pick as the target, and the cumulative box goes with
        // months alone.
        EXPECT_EQ(fenster->pmBerechnungsziel->Enabled(), fall.Zeitraum != 2);
        EXPECT_EQ(fenster->cbKumulativ->Enabled(), fall.Zeitraum == 0);
        EXPECT_FALSE(fenster->APB->Visible());
        // Closed inside the loop because mAuswertung holds one window: the next round overwrites
        // it, and TearDown would find just the last.
        fenster->Schliessen();
        Abarbeiten();
    }
}

TEST_F(AuswertungsControllerTest, ZielWaehltDasJahr) {
    Heute(2024, 8);
    AuswertungsController* fenster = Oeffnen();
    // Without invoices: the previous and the current year.
    EXPECT_EQ(Zeilen(fenster->pmBerechnungsjahr), (QStringList{"2023", "2024"}));
    // July is over in August 2024, so the year is the current one. August itself is still running,
    // so the choice below falls back to 2023.
    fenster->pmBerechnungsziel->SetListIndex(6);  // Juli
    EXPECT_EQ(fenster->pmBerechnungsjahr->Text(), "2024");
    fenster->pmBerechnungsziel->SetListIndex(7);  // August, this month
    EXPECT_EQ(fenster->pmBerechnungsjahr->Text(), "2023");
    fenster->cbKumulativ->SetValue(true);
    fenster->pmBerechnungszeitraum->SetListIndex(1);
    EXPECT_FALSE(fenster->cbKumulativ->Enabled());
    // Switching to quarters disables the box but keeps its tick.
    EXPECT_TRUE(fenster->cbKumulativ->Value());
    // Index 2 is the third quarter. August lies in it, so it is not complete and the year before
    // is taken.
    fenster->pmBerechnungsziel->SetListIndex(2);
    EXPECT_EQ(fenster->pmBerechnungsjahr->Text(), "2023");
}

TEST_F(AuswertungsControllerTest, NurDasLaufendeJahr) {
    Rechnung("R1", "2024-02-01 10:00:00");
    Heute(2024, 5);
    AuswertungsController* fenster = Oeffnen();
    EXPECT_EQ(Zeilen(fenster->pmBerechnungsjahr), QStringList{"2024"});
    // The previous year would be 2023, which the list does not hold; the choice stays on the one
    // year there is.
    fenster->pmBerechnungszeitraum->SetListIndex(2);
    EXPECT_EQ(fenster->pmBerechnungsjahr->Text(), "2024");
}

// "Ausgabe" asks for the file, writes it on the worker, shows its folder and
// closes the window.
TEST_F(AuswertungsControllerTest, AusgabeSchreibtUndSchliesst) {
    Rechnung("R1", "2024-04-03 10:00:00");
    Heute(2024, 5);
    AuswertungsController* fenster = Oeffnen();
    const QString ziel = QDir(mDb.Ordner()).filePath(QStringLiteral("Bericht.xml"));
    mDialoge->QueueSaveFile(ziel);
    fenster->pbAusgabe->Push();
    // The push has returned while the run goes on: its end arrives through the event loop, which
    // has not turned yet.
    EXPECT_TRUE(fenster->Laeuft());
    EXPECT_FALSE(fenster->pbAusgabe->Enabled());
    // From here on fenster points to a deleted window, so the checks below use the dialogs, the
    // file and the recorder.
    ASSERT_TRUE(QTest::qWaitFor([this] { return mAuswertung.isNull(); }, 30000));
    const auto dialoge = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile);
    ASSERT_EQ(dialoge.size(), 1u);
    EXPECT_EQ(dialoge[0].SuggestedName, "Merix-Auswertung.xml");
    // The dialog gives the offered name the first extension of the type: the
    // file holds XML Spreadsheet 2003, not the binary format of ".xls".
    EXPECT_EQ(dialoge[0].Types.at(0).Extensions, (QStringList{".xml", ".xls"}));
    EXPECT_TRUE(QFile::exists(ziel));
    EXPECT_EQ(mUrls->Geoeffnet, QStringList{QUrl::fromLocalFile(mDb.Ordner()).toString()});
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

// The run reads what is committed; a unit of work that someone else began
// and has not ended stays theirs to commit or take back.
TEST_F(AuswertungsControllerTest, AusgabeBeendetKeineFremdeEinheit) {
    Rechnung("R1", "2024-04-03 10:00:00");
    Heute(2024, 5);
    AuswertungsController* fenster = Oeffnen();
    Transaktionsrahmen fremd(mDb.Db());
    ASSERT_TRUE(mDb.Db().SQLExecute(
        QStringLiteral("Insert into Rechnungen (RngNummer, KnNummer, RngDatum, RngStornodatum, "
                       "RngNetto, RngSteuer, RngBrutto) values ('R2', '1', "
                       "'2024-04-04 10:00:00', '0000-00-00', 100, 19, 119)")));
    const QString ziel = QDir(mDb.Ordner()).filePath(QStringLiteral("Bericht.xml"));
    mDialoge->QueueSaveFile(ziel);
    fenster->pbAusgabe->Push();
    ASSERT_TRUE(QTest::qWaitFor([this] { return mAuswertung.isNull(); }, 30000));
    EXPECT_TRUE(QFile::exists(ziel));
    EXPECT_TRUE(mDb.Db().InTransaction());
    // Taking the foreign unit back removes R2 and leaves the committed R1, hence a count of 1. Had
    // the run committed along the way, both would remain.
    fremd.Verwerfen();
    EXPECT_EQ(mDb.Db().SelectValue(QStringLiteral("Select count(*) from Rechnungen")).toInt(), 1);
}

// Without a file manager the written report is not lost from sight: the user
// reads where it lies.
TEST_F(AuswertungsControllerTest, OhneDateimanagerErfaehrtManDenPfad) {
    Rechnung("R1", "2024-04-03 10:00:00");
    Heute(2024, 5);
    mUrls->Ablehnen = true;
    AuswertungsController* fenster = Oeffnen();
    const QString ziel = QDir(mDb.Ordner()).filePath(QStringLiteral("Bericht.xml"));
    mDialoge->QueueSaveFile(ziel);
    fenster->pbAusgabe->Push();
    ASSERT_TRUE(QTest::qWaitFor([this] { return mAuswertung.isNull(); }, 30000));
    EXPECT_TRUE(QFile::exists(ziel));
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(
        mDialoge->Messages()[0].endsWith(QLatin1Char('\n') + QDir::toNativeSeparators(ziel)))
        << mDialoge->Messages()[0].toStdString();
}

TEST_F(AuswertungsControllerTest, AbbrechenLaesstDasFensterOffen) {
    Heute(2024, 5);
    AuswertungsController* fenster = Oeffnen();
    // An empty path is the scripted form of a cancelled dialog.
    mDialoge->QueueSaveFile(QString());
    fenster->pbAusgabe->Push();
    Abarbeiten();
    ASSERT_FALSE(mAuswertung.isNull());
    EXPECT_FALSE(fenster->Laeuft());
    EXPECT_FALSE(fenster->APB->Visible());
    EXPECT_TRUE(fenster->pbAusgabe->Enabled());
    EXPECT_TRUE(mUrls->Geoeffnet.isEmpty());
}

// Closing the window stops its run: nothing is shown afterwards, and the
// file is either whole or not there.
TEST_F(AuswertungsControllerTest, SchliessenHaeltDenLaufAn) {
    Rechnung("R1", "2024-04-03 10:00:00");
    Heute(2024, 5);
    AuswertungsController* fenster = Oeffnen();
    const QString ziel = QDir(mDb.Ordner()).filePath(QStringLiteral("Bericht.xml"));
    mDialoge->QueueSaveFile(ziel);
    fenster->pbAusgabe->Push();
    // Closed before the event loop turns, so the run has had no chance to report its end. The
    // window object lives on until Abarbeiten, which is why Laeuft can still be asked.
    EXPECT_TRUE(fenster->Schliessen());
    EXPECT_FALSE(fenster->Laeuft());
    Abarbeiten();
    EXPECT_TRUE(mAuswertung.isNull());
    EXPECT_TRUE(mUrls->Geoeffnet.isEmpty());
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
    // How far the worker got depends on timing, so both outcomes pass. If the file is there, its
    // closing tag shows that it was written to the end.
    if (QFile::exists(ziel)) {
        QFile datei(ziel);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_TRUE(datei.readAll().endsWith("</Workbook>\n"));
    }
}

}  // namespace
}  // namespace merix
