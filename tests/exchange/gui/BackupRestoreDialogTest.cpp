/*
 * Checks the backup and restore dialog and the dialog that creates an empty companion file, using
 * real files in the folder of a temporary database. A test queues the answers of the file dialogs
 * and questions, pushes a button and compares the customers or the bytes of the file before and
 * after. Backup and restore run on a thread, so the helpers wait in the event loop for their end,
 * while export and import are finished when the push returns. Windows of the class Bearbeitung
 * play the user's open editors, whose refusal to close must stop a restore or an import. The
 * handler MandantNeuOeffnen is replaced by a counter, which tells whether the client would have
 * been opened anew.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

#include "database/Datenbankschema.h"
#include "exchange/gui/BackupRestoreDialog.h"
#include "exchange/gui/DatenExportDialog.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fortschrittsbalken.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;

// A file that cannot be opened reads as empty bytes, just as an empty file does.
QByteArray Inhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A window whose user keeps editing: it refuses every close.
class Bearbeitung : public Fenster {
  public:
    Bearbeitung() : Fenster(Rahmenart::Dokument, QStringLiteral("Kunde")) {}
    // Tests set this to false when the window is to give way.
    bool Behalten = true;

  protected:
    // True cancels the close, so the flag is handed on as it is.
    bool Event_CancelClose(bool) override { return Behalten; }
};

class BackupRestoreDialogTest : public ::testing::Test {
  protected:
    // An editor that still refuses would survive the closing of all windows and reach into the
    // next test. The flags are therefore cleared first, then everything is closed, then the
    // pending deletions run.
    void TearDown() override {
        for (Fenster* fenster : Fensterliste::Alle())
            if (auto* bearbeitung = dynamic_cast<Bearbeitung*>(fenster))
                bearbeitung->Behalten = false;
        Fensterliste::AlleSchliessen(false);
        Abarbeiten();
    }

    QString Pfad(const QString& name) const { return mDb.Ordner() + u'/' + name; }

    BackupRestoreDialog* Oeffnen() {
        auto* dialog = Fenster::Neu<BackupRestoreDialog>();
        // The handler captures the fixture, so the dialog has to be gone before the fixture is;
        // TearDown sees to that.
        dialog->MandantNeuOeffnen = [this] { ++mNeuGeoeffnet; };
        Abarbeiten();
        return dialog;
    }

    // The bars show for the length of a run, so both being hidden is the sign that none is going
    // on. The dialog must still exist, as it is reached through a reference.
    static bool BalkenVerborgen(BackupRestoreDialog& dialog) {
        return !dialog.probar(0)->isVisible() && !dialog.probar(1)->isVisible();
    }

    // Starts the backup and waits until it has ended: it runs on a thread of
    // its own, and its end hides the bars.
    static void Sichern(BackupRestoreDialog& dialog) {
        dialog.pbBackup->Push();
        // The push shows the bars before it returns, otherwise this wait would end before the work
        // had begun.
        ASSERT_TRUE(QTest::qWaitFor([&] { return BalkenVerborgen(dialog); }, 60000));
        Abarbeiten();
    }
    // The same for the restore, which may close the dialog at its end.
    static void Einspielen(QPointer<BackupRestoreDialog> dialog) {
        dialog->pbRestore->Push();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->Laeuft(); }, 60000));
        Abarbeiten();
    }

    // Joins the company names of all customers. With the single customer most tests store, the
    // result is simply that name, "Alt" or "Neu".
    QString Firma() {
        return mDb.Db().SelectValue("Select group_concat(KnFirma) from Kunden").toString();
    }

    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
    int mNeuGeoeffnet = 0;
};

TEST_F(BackupRestoreDialogTest, ShowsThreeButtonsAndClosesOnlyThroughFertig) {
    QPointer<BackupRestoreDialog> dialog = Oeffnen();
    EXPECT_EQ(dialog->Title(), "Backup / Restore");
    EXPECT_EQ(dialog->size(), QSize(400, 242));
    // The maximum equals the actual size, so the window cannot be made larger.
    EXPECT_EQ(dialog->maximumSize(), QSize(400, 242)) << "not resizable";
    QStringList sichtbar;
    // Export and Import are children of the dialog as well but hidden, so the visible ones alone
    // are collected. Sorting makes the comparison independent of the order in which the children
    // were created.
    for (Druckknopf* knopf : dialog->findChildren<Druckknopf*>())
        if (knopf->isVisible()) sichtbar << knopf->Caption();
    sichtbar.sort();
    EXPECT_EQ(sichtbar, QStringList({"Datensicherung", "Fertig", "Wiederherstellung"}));
    EXPECT_EQ(dialog->pbExport->Caption(), "Export");
    EXPECT_EQ(dialog->pbImport->Caption(), "Import");
    EXPECT_TRUE(BalkenVerborgen(*dialog));
    EXPECT_FALSE(dialog->stTabellenname->isVisible());

    // The dialog has to outlive Escape and go with Return, so the order of the two keys matters:
    // after Return there is nothing left to press.
    QTest::keyClick(dialog, Qt::Key_Escape);
    Abarbeiten();
    ASSERT_TRUE(Fenster::IstOffen(dialog)) << "Escape presses nothing";
    QTest::keyClick(dialog, Qt::Key_Return);
    Abarbeiten();
    EXPECT_FALSE(dialog) << "Return presses Fertig";
}

TEST_F(BackupRestoreDialogTest, ABackupAndARestoreLeaveTheDialogIdle) {
    ASSERT_TRUE(mDb.Db().SQLExecute("Insert into Kunden (KnNummer, KnFirma) values ('1', 'Alt')"));
    ASSERT_TRUE(mDb.Db().Commit());
    QPointer<BackupRestoreDialog> dialog = Oeffnen();

    // A cancelled choice changes nothing.
    mDialoge->QueueSaveFile(QString());
    // Both dialogs are answered with an empty path. No run starts, so the bars can be checked
    // right after the pushes without waiting.
    dialog->pbBackup->Push();
    mDialoge->QueueOpenFile(QString());
    dialog->pbRestore->Push();
    EXPECT_TRUE(BalkenVerborgen(*dialog));
    EXPECT_TRUE(mDialoge->Messages().isEmpty());

    // The backup has the extension of its file type, and the user learns
    // where it went.
    mDialoge->QueueSaveFile(Pfad("Datenexport.bup"));
    Sichern(*dialog);
    ASSERT_TRUE(QFile::exists(Pfad("Datenexport.bup")));
    EXPECT_TRUE(BalkenVerborgen(*dialog));
    const auto gefragt = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile);
    // The cancelled attempt above was recorded too, which is why the last call is examined and not
    // the first.
    ASSERT_FALSE(gefragt.empty());
    ASSERT_EQ(gefragt.back().Types.size(), 1u);
    EXPECT_EQ(gefragt.back().Types[0].Name, "Datensicherung");
    EXPECT_EQ(gefragt.back().Types[0].Extensions, QStringList{".bup"});
    EXPECT_EQ(gefragt.back().SuggestedName, "Datenexport.bup");
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{"Die Datensicherung wurde in „" +
                          QDir::toNativeSeparators(Pfad("Datenexport.bup")) + "“ gespeichert."});

    // The data changes after the backup and is committed, so that finding "Alt" again can only be
    // the work of the restore.
    ASSERT_TRUE(mDb.Db().SQLExecute("Update Kunden set KnFirma='Neu'"));
    ASSERT_TRUE(mDb.Db().Commit());
    // Another window is closed before the restore, as at a client switch.
    QPointer<Bearbeitung> anderes = Fenster::Neu<Bearbeitung>();
    // This window agrees to close, the opposite of the editor case further down, and so the
    // restore may go ahead.
    anderes->Behalten = false;
    dialog->Show();
    mDialoge->QueueOpenFile(Pfad("Datenexport.bup"));
    // The restore asks twice: first for the file, then whether to go on. The answers are queued in
    // that order.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    Einspielen(dialog);
    EXPECT_EQ(Firma(), "Alt");
    EXPECT_FALSE(anderes);
    EXPECT_EQ(mNeuGeoeffnet, 1) << "the client opens anew";
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(BalkenVerborgen(*dialog));
    EXPECT_EQ(dialog->stTabellenname->Text(), "KundengruppenKunde");
    // One message from the backup and one from the restore; the cancelled choices added none.
    EXPECT_EQ(mDialoge->Messages().size(), 2);
}

// The backup and the restore leave the event loop free: when the click
// returns the bars show and the work goes on, the window refuses to close and
// a second click starts nothing; the bars go through every table and the rows
// of each, and once the run has ended they hide and the user hears of it.
TEST_F(BackupRestoreDialogTest, BackupAndRestoreRunWhileTheWindowShowsTheirProgress) {
    // Five hundred rows give the second bar a known height to reach, which is compared with the
    // highest value seen below.
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(mDb.Db().SQLExecute("Insert into Kunden (KnNummer, KnFirma) values (?, ?)",
                                        {QString::number(i), QStringLiteral("Firma")}));
    // Written, not committed: the backup's own connection must see it.
    ASSERT_TRUE(mDb.Db().SQLExecute("Update Kunden set KnFirma='Zuletzt' where KnNummer='7'"));
    QPointer<BackupRestoreDialog> dialog = Oeffnen();
    int tabellen = 0;
    int zeilenHoechst = 0;
    // The highest value is kept, not the last, because the row bar goes through the rows of one
    // table after another and may end on a small one.
    QObject::connect(dialog->probar(0), &QProgressBar::valueChanged,
                     [&](int wert) { tabellen = std::max(tabellen, wert); });
    QObject::connect(dialog->probar(1), &QProgressBar::valueChanged,
                     [&](int wert) { zeilenHoechst = std::max(zeilenHoechst, wert); });

    mDialoge->QueueSaveFile(Pfad("Laufend.bup"));
    dialog->pbBackup->Push();
    ASSERT_FALSE(BalkenVerborgen(*dialog)) << "the click returned before the backup ended";
    ASSERT_FALSE(dialog->Schliessen());
    // No second answer is queued for this click. That a single save dialog was recorded in the end
    // shows that it was ignored.
    dialog->pbBackup->Push();
    ASSERT_TRUE(QTest::qWaitFor([&] { return BalkenVerborgen(*dialog); }, 60000));
    Abarbeiten();
    EXPECT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile).size(), 1u);
    // The table bar has to reach its own maximum, so no table at the end was passed over.
    EXPECT_EQ(tabellen, dialog->probar(0)->Maximum());
    EXPECT_GT(tabellen, 10);
    EXPECT_GE(zeilenHoechst, 500);
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{"Die Datensicherung wurde in „" +
                          QDir::toNativeSeparators(Pfad("Laufend.bup")) + "“ gespeichert."});

    // The restore runs the same way and brings back what the backup saw.
    ASSERT_TRUE(mDb.Db().SQLExecute("Delete from Kunden"));
    ASSERT_TRUE(mDb.Db().Commit());
    // Set back, or the maxima of the backup would satisfy the checks on the restore.
    tabellen = 0;
    zeilenHoechst = 0;
    mDialoge->QueueOpenFile(Pfad("Laufend.bup"));
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    dialog->pbRestore->Push();
    ASSERT_FALSE(BalkenVerborgen(*dialog)) << "the click returned before the restore ended";
    ASSERT_FALSE(dialog->Schliessen());
    dialog->pbRestore->Push();
    // The pointer is tested first, since a restore may close the dialog during the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog || BalkenVerborgen(*dialog); }, 60000));
    Abarbeiten();
    EXPECT_EQ(mNeuGeoeffnet, 1);
    EXPECT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::OpenFile).size(), 1u);
    EXPECT_GT(tabellen, 10);
    EXPECT_GE(zeilenHoechst, 500);
    EXPECT_TRUE(mDialoge->Messages().constLast().contains("wurde wiederhergestellt"));
    EXPECT_EQ(mDb.Db().SelectValue("Select count(*) from Kunden").toInt(), 500);
    // This name was written but not committed when the backup began, so finding it here shows that
    // the backup included the pending change.
    EXPECT_EQ(mDb.Db().SelectValue("Select KnFirma from Kunden where KnNummer='7'"), "Zuletzt");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->Schliessen());
}

TEST_F(BackupRestoreDialogTest, AnEditorTheUserKeepsStopsTheRestoreBeforeAnythingChanges) {
    ASSERT_TRUE(mDb.Db().SQLExecute("Insert into Kunden (KnNummer, KnFirma) values ('1', 'Alt')"));
    ASSERT_TRUE(mDb.Db().Commit());
    QPointer<BackupRestoreDialog> dialog = Oeffnen();
    mDialoge->QueueSaveFile(Pfad("Datenexport"));
    Sichern(*dialog);
    ASSERT_TRUE(mDb.Db().SQLExecute("Update Kunden set KnFirma='Neu'"));
    ASSERT_TRUE(mDb.Db().Commit());
    // Read after the commit, so these bytes already contain "Neu" and can be compared with the
    // file after the refused restore.
    const QByteArray vorher = Inhalt(mDb.Datei());

    // Behalten stays true, so the editor refuses to close after the user has already confirmed the
    // restore. That is the latest point at which it can still be stopped without a change.
    QPointer<Bearbeitung> editor = Fenster::Neu<Bearbeitung>();
    dialog->Show();
    mDialoge->QueueOpenFile(Pfad("Datenexport"));
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    Einspielen(dialog);
    EXPECT_TRUE(editor);
    EXPECT_EQ(Firma(), "Neu");
    EXPECT_EQ(mNeuGeoeffnet, 0);
    EXPECT_TRUE(BalkenVerborgen(*dialog));
    // Commits before the comparison: a change the stopped restore had left pending would reach the
    // file here and be noticed.
    mDb.Db().Commit();
    EXPECT_EQ(Inhalt(mDb.Datei()), vorher);
}

TEST_F(BackupRestoreDialogTest, TheHiddenButtonsCarryTheTransferFileAcross) {
    ASSERT_TRUE(mDb.Db().SQLExecute("Insert into Kunden (KnNummer, KnFirma) values ('1', 'Alt')"));
    ASSERT_TRUE(mDb.Db().Commit());
    QPointer<BackupRestoreDialog> dialog = Oeffnen();
    mDialoge->QueueSaveFile(Pfad("Transferdaten.mxt"));
    // The button is hidden yet can be pushed by code. The file is checked at once, because the
    // export does its work inside the push.
    dialog->pbExport->Push();
    ASSERT_TRUE(QFile::exists(Pfad("Transferdaten.mxt")));
    EXPECT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile).back().SuggestedName,
              "Transferdaten.mxt");
    ASSERT_TRUE(mDb.Db().SQLExecute("Update Kunden set KnFirma='Neu'"));
    ASSERT_TRUE(mDb.Db().Commit());

    // A window the user keeps stops the import before anything changes.
    QPointer<Bearbeitung> editor = Fenster::Neu<Bearbeitung>();
    dialog->Show();
    mDialoge->QueueOpenFile(Pfad("Transferdaten.mxt"));
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    dialog->pbImport->Push();
    Abarbeiten();
    EXPECT_EQ(Firma(), "Neu");
    EXPECT_EQ(mNeuGeoeffnet, 0);

    // Closed as at a client switch, then the client opens anew.
    editor->Behalten = false;
    // The second try asks for the file and the confirmation again, so both answers are queued once
    // more.
    mDialoge->QueueOpenFile(Pfad("Transferdaten.mxt"));
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    dialog->pbImport->Push();
    Abarbeiten();
    EXPECT_FALSE(editor);
    EXPECT_EQ(Firma(), "Alt");
    EXPECT_EQ(mNeuGeoeffnet, 1);
    EXPECT_TRUE(mDialoge->Messages().constLast().contains("wurde eingelesen"));
}

TEST(DatenExportDialog, GivesTheNewFileTheCompanionExtension) {
    // The extension is added unless the name already ends in it, in whatever case. Another
    // extension is kept in front: "/tmp/Firma.mxb" becomes "/tmp/Firma.mxb.tvb", and "/tmp/x.tv"
    // does not count as a match and becomes "/tmp/x.tv.tvb".
    const struct {
        const char* Gewaehlt;
        const char* Ziel;
    } faelle[] = {
        {"/tmp/Tavino", "/tmp/Tavino.tvb"},
        {"/tmp/Daten.tvb", "/tmp/Daten.tvb"},
        {"/tmp/Daten.TVB", "/tmp/Daten.TVB"},
        {"/tmp/Firma.mxb", "/tmp/Firma.mxb.tvb"},
        {"a", "a.tvb"},
        {"/tmp/x.tv", "/tmp/x.tv.tvb"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(DatenExportDialog::Zielname(QString::fromUtf8(fall.Gewaehlt)), fall.Ziel)
            << fall.Gewaehlt;
}

TEST_F(BackupRestoreDialogTest, TheCompanionFileHoldsTheEmptySchemaAndNeverTheOpenClient) {
    // A customer in the open database makes the difference visible: were its data copied, the new
    // file's table would not be empty.
    ASSERT_TRUE(mDb.Db().SQLExecute("Insert into Kunden (KnNummer) values ('1')"));
    ASSERT_TRUE(mDb.Db().Commit());

    QPointer<DatenExportDialog> dialog = Fenster::Neu<DatenExportDialog>();
    mDialoge->QueueSaveFile(Pfad("Firma.mxb"));
    QTest::keyClick(dialog, Qt::Key_Return);
    Abarbeiten();
    EXPECT_FALSE(dialog) << "the dialog closes once the file is made";
    const auto gefragt = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile);
    ASSERT_EQ(gefragt.size(), 1u);
    EXPECT_EQ(gefragt[0].Title, "Datenbank anlegen");
    // The name as chosen is not used for a file; the one created has the extension added.
    EXPECT_FALSE(QFile::exists(Pfad("Firma.mxb")));
    {
        // The braces end this connection before the test goes on to other files.
        SQLiteDatabase neu(Pfad("Firma.mxb.tvb"));
        ASSERT_TRUE(neu.Connect());
        EXPECT_EQ(neu.TableNames(), Merixmodul::SchemaTabellen());
        // The new file has the tables of the schema and no rows in them, apart from the single row
        // in Vorgabe that holds the version of the database.
        for (const QString& tabelle : neu.TableNames())
            EXPECT_EQ(neu.SelectValue("Select count(*) from " + SqlName(tabelle)).toInt(),
                      tabelle == "Vorgabe" ? 1 : 0)
                << tabelle.toStdString();
        EXPECT_EQ(neu.SelectValue("Select VorKennung || '=' || VorInhalt from Vorgabe"),
                  "Datenbankversion=16");
    }

    // The open client file, named without its extension, is refused.
    auto mandant = Merixmodul::DatenbankschemaAnlegen(Pfad("Mandant.tvb"));
    ASSERT_TRUE(mandant->SQLExecute("Insert into Kunden (KnNummer) values ('7')"));
    ASSERT_TRUE(mandant->Commit());
    // Hands the connection over, which makes Mandant.tvb the open client file; the local pointer
    // is empty afterwards.
    mDb.Installieren(std::move(mandant));
    // Taken after the commit, so the comparison below would reveal even a rewritten header.
    const QByteArray vorher = Inhalt(Pfad("Mandant.tvb"));
    dialog = Fenster::Neu<DatenExportDialog>();
    // "Mandant" becomes "Mandant.tvb", the file that is open. The refusal therefore has to look at
    // the final name, not at the chosen one.
    mDialoge->QueueSaveFile(Pfad("Mandant"));
    dialog->pbFertig->Push();
    Abarbeiten();
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages()[0].contains("Mandant.tvb"));
    EXPECT_EQ(Inhalt(Pfad("Mandant.tvb")), vorher);
    EXPECT_EQ(mDb.Db().SelectValue("Select KnNummer from Kunden"), "7");

    // Another file under the final name is replaced only when the user says so.
    const QByteArray fremd("eine andere Datei");
    {
        // Leaving the braces closes the file and writes its bytes out before the dialog looks at
        // it.
        QFile datei(Pfad("Andere.mxb.tvb"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(fremd);
    }
    // The dialog stayed open after the refusal and is used again. The question concerns
    // "Andere.mxb.tvb", which exists, though "Andere.mxb" does not.
    mDialoge->QueueSaveFile(Pfad("Andere.mxb"));
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    dialog->pbFertig->Push();
    Abarbeiten();
    EXPECT_EQ(Inhalt(Pfad("Andere.mxb.tvb")), fremd);
    // Declining to replace the file closes the dialog all the same.
    EXPECT_FALSE(dialog);
}

}  // namespace
}  // namespace merix
