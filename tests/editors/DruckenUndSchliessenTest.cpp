/*
 * Opens the editors for offers, orders and invoices as real windows, prints through the toolbar's
 * PDF menu and checks what ends up in the file, in the database and in the editor's changed state.
 * The fixture stores the documents and carries the printing and typing steps; the tests run tables
 * of cases through them and finish each case by closing the editor. The scripted dialogs and the
 * viewer's list of opened files are shared by the cases of a test, so an answer must be queued
 * before the step that asks for it, and counts are compared with those taken beforehand.
 * Abarbeiten follows the steps on the windows before their results are read.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileInfo>
#include <QTest>
#include <QUrl>
#include <functional>

#include "Belegeditorumgebung.h"
#include "controls/Angebotstoolbar.h"
#include "controls/Auftragstoolbar.h"
#include "controls/CoCoGruppeneditor.h"
#include "controls/Rechnungstoolbar.h"
#include "controls/ccDatum.h"
#include "controls/efStrukturText.h"
#include "database/gui/Bearbeiten.h"
#include "editors/AktAuftragseditor.h"
#include "editors/Angebotseditor.h"
#include "editors/Rechnungseditor.h"
#include "platform/Date.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "records/Angebotsklasse.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/Rechnungsklasse.h"
#include "testkit/Ereignisse.h"
#include "testkit/PdfPruefung.h"

namespace merix {
namespace {

using test::Abarbeiten;
using Anruf = test::ScriptedDialogs::CallKind;

// Knows how to let go of changes in the three kinds of editor, and holds the steps the tests
// share. Stored documents get a single group without a format, because the second test looks at
// what printing and opening the popup do to that empty format.
class DruckenUndSchliessenTest : public test::Belegeditorumgebung {
  protected:
    // The environment calls this for each window still open at the end, so a test stopped halfway
    // by a failed assertion does not leave an editor with changes to be closed. The casts give
    // null for other kinds of window, which are left as they are.
    void Verwerfen(Fenster& fenster) override {
        if (auto* editor = qobject_cast<Angebotseditor*>(&fenster))
            editor->Angebot().SetGeaendert(false);
        if (auto* editor = qobject_cast<AktAuftragseditor*>(&fenster))
            editor->Auftrag().SetGeaendert(false);
        if (auto* editor = qobject_cast<Rechnungseditor*>(&fenster)) {
            // An invoice is settled through SetOldValues instead of a changed flag. The order it
            // belongs to has a flag of its own, which has to be cleared as well; the pointer may
            // be null.
            editor->Rechnung().SetOldValues();
            if (editor->Rechnung().Auftrag) editor->Rechnung().Auftrag->SetGeaendert(false);
        }
    }

    // One group without a print format, as a new shop's documents have.
    static void GruppeOhneFormat(PositionsGruppenListenKlasse& liste) {
        // The group is built with a reference to the list it is then added to, so the list must
        // outlive it.
        auto gruppe = std::make_shared<PositionsGruppenKlasse>(liste);
        gruppe->SetName(QStringLiteral("Flyer"));
        gruppe->SetAnzeige(QString());
        liste.Gruppen.push_back(gruppe);
    }
    // Returns the key of the new row. It is read after the save because the offer starts with the
    // key 0; the editor is later opened by this key and the row is looked up by it.
    static quint64 AngebotSpeichern() {
        Angebotsklasse angebot(nullptr, quint64(0));
        angebot.SetNummer(QStringLiteral("AN-1"));
        angebot.SetKunde(QStringLiteral("K100"));
        GruppeOhneFormat(*angebot.Positionen);
        // EXPECT and not ASSERT, since the fatal form can only be used in functions that return
        // void.
        EXPECT_TRUE(angebot.SaveToDatabase());
        return angebot.IDNr;
    }
    void AuftragSpeichern(const QString& nummer, bool geliefert) {
        // The row is there before the order object is built from its number. No answer for a
        // number is queued here, unlike for an order built with an empty number in the first test.
        Ausfuehren(QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel, KnNummer, "
                                  "AufAktuell) values ('%1', 'Flyer', 'K100', 1)")
                       .arg(nummer));
        Auftragsklasse auftrag(nullptr, nummer, 0);
        GruppeOhneFormat(*auftrag.Gruppen);
        // Without this date a delivery note has to fill one in, which is what the cases with false
        // rely on.
        if (geliefert) auftrag.SetLieferdatum(Date::Now());
        ASSERT_TRUE(auftrag.SaveToDatabase()) << mDialoge->Messages().join('|').toStdString();
    }
    // The key is bound to the question mark in the statement. The result comes back as text, so a
    // count is compared with "1" and not with 1.
    static QString Wert(const QString& sql, const QString& schluessel) {
        return Merixmodul::Datenbank()->SelectValue(sql, {schluessel}).toString();
    }
    // Calls the toolbar's action directly with an entry made for the purpose; the tag says which
    // document to print. No menu is opened, so a cell being typed in keeps its focus up to the
    // print.
    static void Drucken(Dokumenttoolbar& leiste, const QString& tag) {
        Menueeintrag eintrag(tag, tag);
        eintrag.SetTag(tag);
        leiste.DropDownMenuAction(*leiste.PDFButton, eintrag);
        Abarbeiten();
    }
    // The name of the first position typed over in its cell, which keeps
    // the keyboard: the print menu takes none.
    static void PostenTippen(Belegeditor& editor, const QString& name) {
        editor.tpMain->SetValue(1);
        Abarbeiten();
        CoCoGruppeneditor& gruppen = *editor.ccGruppeneditor1;
        // The first test fills some records directly after their editor has opened, so the lists
        // are read again before row 0 is chosen. The positions checked below belong to that chosen
        // group.
        gruppen.RefreshLists();
        gruppen.lbGruppen->SetListIndex(0);
        Abarbeiten();
        ASSERT_GT(gruppen.lbPosten->ListCount(), 0);
        gruppen.lbPosten->EditCell(0, 0);
        // The cell's editor may not be there as soon as EditCell returns, so this polls until it
        // is and fails if the wait runs out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return gruppen.lbPosten->ActiveCell() != nullptr; }));
        QWidget* zelle = gruppen.lbPosten->ActiveCell();
        zelle->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
        // Selects the old name first, so that the typed one replaces it instead of being added to
        // it.
        QTest::keyClick(zelle, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(zelle, name);
        Abarbeiten();
        // The same widget must still be active. Had the cell already been left, the name would be
        // in the record before the print and the test would no longer cover unfinished typing.
        ASSERT_EQ(gruppen.lbPosten->ActiveCell(), zelle) << "the cell is still being typed in";
    }
};

// Whatever is printed from a document with edits or never stored, the
// print stores it first by the editor's one save: the number a new order is
// asked for, the invoice's row before the first invoice or credit note goes
// out. A name still being typed in its cell is in the file and in the
// stored row, and closing afterwards with "Änderungen verwerfen" leaves no
// file of a document the books do not hold.
TEST_F(DruckenUndSchliessenTest, APrintStoresTheDocumentWithWhatIsBeingTyped) {
    // The kind chooses how a case is set up; the tag and the query drive the common part after the
    // switch. Two orders may thus differ only in what they print.
    enum class Beleg { Angebot, Auftrag, Rechnung };
    const struct {
        const char* Fall;
        Beleg Art;
        const char* Drucksache;
        const char* Zeile;  // the stored row of the document, %1 its number
    } faelle[] = {
        {"Angebot", Beleg::Angebot, "AGOK", "select count(*) from Angebote where AngNummer=?"},
        {"Auftragsbestätigung", Beleg::Auftrag, "ABOK",
         "select count(*) from AktAuftraege where AufNummer=?"},
        {"Lieferschein", Beleg::Auftrag, "LSKB",
         "select count(*) from AktAuftraege where AufNummer=?"},
        {"Auftragszettel", Beleg::Auftrag, "AZ",
         "select count(*) from AktAuftraege where AufNummer=?"},
        {"Rechnung", Beleg::Rechnung, "RKB", "select count(*) from Rechnungen where RngNummer=?"},
        {"Gutschrift", Beleg::Rechnung, "GOK", "select count(*) from Rechnungen where RngNummer=?"},
    };
    // Gives each case its own number and position name: the third uses "D-3" and "Postkarte 3".
    // Rows of earlier cases stay in the database, so the counts of exactly 1 depend on this.
    int nr = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Fall);
        const QString nummer = QStringLiteral("D-%1").arg(++nr);
        const QString name = QStringLiteral("Postkarte %1").arg(nr);
        Belegeditor* editor = nullptr;
        Dokumenttoolbar* leiste = nullptr;
        switch (fall.Art) {
            case Beleg::Angebot: {
                // The key 0 opens a new offer. Its number is typed into the field, and the check
                // that follows makes sure the record has it before anything is printed.
                Merixmodul::AngebotBearbeiten(0, false);
                Abarbeiten();
                auto* angebot = qobject_cast<Angebotseditor*>(Fensterliste::Alle().front());
                ASSERT_NE(angebot, nullptr);
                angebot->efAngNummer->setFocus(Qt::OtherFocusReason);
                Abarbeiten();
                QTest::keyClicks(angebot->efAngNummer, nummer);
                ASSERT_EQ(angebot->Angebot().Nummer(), nummer);
                GruppenFuellen(*angebot->Angebot().Positionen, {1});
                editor = angebot;
                leiste = angebot->Angebotstoolbar1;
                break;
            }
            case Beleg::Auftrag: {
                auto* auftrag = new AktAuftragseditor(QString(), 0, false);
                auftrag->Oeffnen();
                Abarbeiten();
                GruppenFuellen(*auftrag->Auftrag().Gruppen, {1});
                // The number a first save asks for.
                mDialoge->QueueInput(nummer);
                editor = auftrag;
                leiste = auftrag->tbTools;
                break;
            }
            case Beleg::Rechnung: {
                // The invoice needs a stored order first. That order gets a number of its own,
                // "A-5" beside the invoice's "D-5" in the fifth case, and is read back under it
                // for the editor.
                const QString auftragsnummer = QStringLiteral("A-%1").arg(nr);
                Auftragsklasse gespeichert(nullptr, QString(), 0);
                gespeichert.SetKunde(QStringLiteral("K100"));
                GruppenFuellen(*gespeichert.Gruppen, {1});
                mDialoge->QueueInput(auftragsnummer);
                ASSERT_TRUE(gespeichert.SaveToDatabase());
                const Auftragsklasse auftrag(nullptr, auftragsnummer, 0);
                auto* rechnung = new Rechnungseditor(nummer, &auftrag);
                rechnung->Oeffnen();
                Abarbeiten();
                // Sets the starting point: the invoice has no row yet, so the one counted later
                // was written by the print.
                ASSERT_FALSE(rechnung->Rechnung().Gespeichert());
                editor = rechnung;
                leiste = rechnung->Rechnungstoolbar1;
                break;
            }
        }
        PostenTippen(*editor, name);
        // The list of opened files grows over the cases, so only the difference of one is checked.
        const qsizetype geoeffnet = mViewer->Geoeffnet.size();
        Drucken(*leiste, QLatin1String(fall.Drucksache));

        ASSERT_EQ(mViewer->Geoeffnet.size(), geoeffnet + 1) << "printed and opened";
        const QString datei = QUrl(mViewer->Geoeffnet.back()).toLocalFile();
        EXPECT_TRUE(test::PdfText(datei).contains(name)) << test::PdfText(datei).toStdString();
        EXPECT_EQ(Wert(QLatin1String(fall.Zeile), nummer), "1") << "the document is stored";
        // Looks for the position by name alone, which is enough because no other case uses that
        // name.
        EXPECT_EQ(
            Wert(QStringLiteral("select count(*) from Positionen where PosBezeichnung=?"), name),
            "1")
            << "with the name typed";
        // The title has to show the number after the save; for an order it became known only
        // through the dialog during the print.
        EXPECT_TRUE(editor->Title().endsWith(nummer)) << editor->Title().toStdString();
        // In the order cases a number was queued before the print. None left over means the save
        // did ask for it.
        EXPECT_EQ(mDialoge->UnusedAnswers(), 0u);

        // A later edit let go at the close keeps what was printed.
        editor->efTitel->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(editor->efTitel, QStringLiteral(" neu"));
        Abarbeiten();
        ASSERT_TRUE(editor->ObjectToEdit->Changed());
        // Queued before the close, since Schliessen asks its question during the call. This answer
        // discards the edit to the title.
        mDialoge->QueueAnswer(QuestionAnswer::Alternate);
        EXPECT_TRUE(editor->Schliessen());
        Abarbeiten();
        // Discarding concerns only the later edit: the printed file and the stored row must both
        // survive it.
        EXPECT_TRUE(QFileInfo::exists(datei));
        EXPECT_EQ(Wert(QLatin1String(fall.Zeile), nummer), "1");
        EXPECT_TRUE(Fensterliste::Alle().empty());
        EXPECT_TRUE(mDialoge->Messages().isEmpty()) << mDialoge->Messages().join('|').toStdString();
    }
}

// Printing a stored offer or order stores the file's reference in its row
// at once and leaves nothing to save, and so does opening the group's
// "Anzeige" popup without choosing from it: closing afterwards asks
// nothing; so does the delivery date a delivery note fills in, stored with
// its reference. A print format chosen there is an edit, which the print
// stores before it writes the file.
TEST_F(DruckenUndSchliessenTest, PrintingAndLookingLeaveNothingToSave) {
    // No click on the popup, opened and left with Escape, or opened and an entry taken.
    enum class Anzeige { Unberuehrt, Geoeffnet, Gewaehlt };
    const struct {
        const char* Fall;
        bool Angebot;
        const char* Drucksache;
        Anzeige Popup;
        bool Geliefert;      // an order with a delivery date
        const char* Spalte;  // where the reference is stored; none for the job ticket
        bool Fragt;
    } faelle[] = {
        {"Angebot", true, "AGOK", Anzeige::Unberuehrt, false, "AngDruck", false},
        {"Angebot, Anzeige offen", true, "AGKB", Anzeige::Geoeffnet, false, "AngDruck", false},
        {"Angebot, Anzeige gewählt", true, "AGOK", Anzeige::Gewaehlt, false, "AngDruck", false},
        {"Auftragsbestätigung", false, "ABOK", Anzeige::Unberuehrt, false, "AufABDruck", false},
        {"Lieferschein", false, "LSKB", Anzeige::Unberuehrt, true, "AufLSDruck", false},
        {"Auftragszettel", false, "AZ", Anzeige::Unberuehrt, false, nullptr, false},
        {"Auftrag, Anzeige offen", false, "ABOK", Anzeige::Geoeffnet, false, "AufABDruck", false},
        {"Auftrag, Anzeige gewählt", false, "ABOK", Anzeige::Gewaehlt, false, "AufABDruck", false},
        {"Lieferschein ohne Lieferdatum", false, "LSOK", Anzeige::Unberuehrt, false, "AufLSDruck",
         false},
    };
    int nummer = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Fall);
        Belegeditor* editor = nullptr;
        Dokumenttoolbar* leiste = nullptr;
        // A function and not a value, because the reference is only there after the print. It
        // holds a plain pointer to the editor, so it must be called before the editor closes.
        std::function<QString()> verweis;
        PositionsGruppenListenKlasse* liste = nullptr;
        // The query keeps %1 for the column and the question mark for the key. The first case
        // turns it into "select AngDruck from Angebote where AngID=?".
        QString abfrage, schluessel;
        if (fall.Angebot) {
            // All offers here carry the number "AN-1", so they are told apart by their key; orders
            // get "A-1", "A-2" and so on.
            const quint64 id = AngebotSpeichern();
            Merixmodul::AngebotBearbeiten(id, false);
            Abarbeiten();
            auto* angebotseditor = qobject_cast<Angebotseditor*>(Fensterliste::Alle().front());
            ASSERT_NE(angebotseditor, nullptr);
            editor = angebotseditor;
            leiste = angebotseditor->Angebotstoolbar1;
            verweis = [angebotseditor] { return angebotseditor->Angebot().DruckXMLText(); };
            liste = angebotseditor->Angebot().Positionen.get();
            abfrage = QStringLiteral("select %1 from Angebote where AngID=?");
            schluessel = QString::number(id);
        } else {
            schluessel = QStringLiteral("A-%1").arg(++nummer);
            AuftragSpeichern(schluessel, fall.Geliefert);
            Merixmodul::AuftragBearbeiten(schluessel, false);
            Abarbeiten();
            auto* auftragseditor = qobject_cast<AktAuftragseditor*>(Fensterliste::Alle().front());
            ASSERT_NE(auftragseditor, nullptr);
            editor = auftragseditor;
            leiste = auftragseditor->tbTools;
            // LSKB and LSOK read the delivery note's reference, the rest the confirmation's. The
            // job ticket falls into the second group too, but has no column and so its reference
            // is not read.
            const bool lieferschein =
                QLatin1String(fall.Drucksache).startsWith(QLatin1String("LS"));
            verweis = [auftragseditor, lieferschein] {
                return lieferschein ? auftragseditor->Auftrag().LSDruck()
                                    : auftragseditor->Auftrag().ABDruck();
            };
            abfrage = QStringLiteral("select %1 from AktAuftraege where AufNummer=?");
            liste = auftragseditor->Auftrag().Gruppen.get();
        }
        // The editor must start without changes, or the check after the print would say nothing
        // about printing.
        ASSERT_FALSE(editor->ObjectToEdit->Changed());

        CoCoGruppeneditor* gruppen = editor->ccGruppeneditor1;
        editor->tpMain->SetValue(1);
        Abarbeiten();
        // The popup shows the format of the chosen group, so a group has to be chosen first.
        gruppen->lbGruppen->SetListIndex(0);
        Abarbeiten();
        Popupmenue* popup = gruppen->pmGruppenanzeige;
        ASSERT_EQ(popup->ListIndex(), -1) << "the group has no format";
        if (fall.Popup != Anzeige::Unberuehrt) {
            QTest::mouseClick(popup, Qt::LeftButton);
            Abarbeiten();
            QAbstractItemView* zeilen = popup->view();
            ASSERT_TRUE(zeilen->isVisible()) << "the popup opens";
            if (fall.Popup == Anzeige::Gewaehlt) {
                // The keys go to the popup's open list. Nothing is selected at first, so one step
                // down reaches the first entry and Return takes it.
                QTest::keyClick(zeilen, Qt::Key_Down);  // "Standard"
                QTest::keyClick(zeilen, Qt::Key_Return);
            } else {
                QTest::keyClick(zeilen, Qt::Key_Escape);
            }
            Abarbeiten();
            EXPECT_FALSE(zeilen->isVisible());
        }
        ASSERT_EQ(liste->Gruppen.size(), 1u);
        // Opening the popup alone must not write a default into the group; only a choice may
        // change the empty format.
        EXPECT_EQ(liste->Gruppen[0]->Anzeige(), fall.Popup == Anzeige::Gewaehlt ? "Standard" : "");

        Menueeintrag eintrag(QLatin1String(fall.Drucksache), QLatin1String(fall.Drucksache));
        eintrag.SetTag(QLatin1String(fall.Drucksache));
        leiste->DropDownMenuAction(*leiste->PDFButton, eintrag);
        Abarbeiten();
        if (fall.Spalte) {
            // Checked first because an empty reference would also match an empty column in the
            // comparison below.
            EXPECT_FALSE(verweis().isEmpty()) << "printed";
            EXPECT_EQ(Wert(abfrage.arg(QLatin1String(fall.Spalte)), schluessel), verweis())
                << "the reference is stored at once";
        }
        // With a chosen format this shows that the print has stored the edit; in the other cases,
        // that printing and looking made none.
        EXPECT_EQ(editor->ObjectToEdit->Changed(), fall.Fragt);

        // Questions are counted over all cases, so the number before the close is kept for
        // comparison.
        const std::size_t fragen = mDialoge->CallsOf(Anruf::Ask).size();
        if (fall.Fragt) mDialoge->QueueAnswer(QuestionAnswer::Cancel);
        EXPECT_EQ(editor->Schliessen(), !fall.Fragt);
        Abarbeiten();
        const auto gefragt = mDialoge->CallsOf(Anruf::Ask);
        ASSERT_EQ(gefragt.size(), fragen + (fall.Fragt ? 1 : 0));
        if (fall.Fragt) {
            EXPECT_EQ(gefragt.back().Message,
                      fall.Angebot ? "Möchten Sie die Änderungen an diesem Angebot sichern?"
                                   : "Möchten Sie die Änderungen an diesem Auftrag sichern?");
            Verwerfen(*editor);
            ASSERT_TRUE(editor->Schliessen());
            Abarbeiten();
        }
        // The next case takes the first window in the list as its editor, so this one must be
        // gone.
        EXPECT_TRUE(Fensterliste::Alle().empty());
        EXPECT_TRUE(mDialoge->Messages().isEmpty()) << mDialoge->Messages().join('|').toStdString();
    }
}

// The date a delivery note fills in is the one in the order's row and the
// one the editor shows.
TEST_F(DruckenUndSchliessenTest, ADeliveryNoteStoresAndShowsTheDateItFillsIn) {
    AuftragSpeichern(QStringLiteral("L-1"), false);
    Merixmodul::AuftragBearbeiten(QStringLiteral("L-1"), false);
    Abarbeiten();
    auto* editor = qobject_cast<AktAuftragseditor*>(Fensterliste::Alle().front());
    ASSERT_NE(editor, nullptr);
    // The field starts empty, so a date found in it later comes from the print.
    ASSERT_FALSE(editor->DatLieferdatum->Aktdatum());

    Menueeintrag eintrag(QStringLiteral("LSOK"), QStringLiteral("LSOK"));
    eintrag.SetTag(QStringLiteral("LSOK"));
    editor->tbTools->DropDownMenuAction(*editor->tbTools->PDFButton, eintrag);
    Abarbeiten();
    ASSERT_TRUE(editor->Auftrag().Lieferdatum());
    // The row is compared with the record's full date and time, the editor's field below only by
    // its day.
    EXPECT_EQ(Wert(QStringLiteral("select AufLieferdatum from AktAuftraege where AufNummer=?"),
                   QStringLiteral("L-1")),
              editor->Auftrag().Lieferdatum()->SQLDateTime())
        << "stored with the note's reference";
    ASSERT_TRUE(editor->DatLieferdatum->Aktdatum()) << "the editor shows the date";
    EXPECT_EQ(editor->DatLieferdatum->Aktdatum()->SQLDate(),
              editor->Auftrag().Lieferdatum()->SQLDate());
    // The date was filled in by the print and stored by it, so it must not count as an open edit;
    // otherwise closing would ask whether to save.
    EXPECT_FALSE(editor->Auftrag().Changed());
    EXPECT_TRUE(editor->Schliessen()) << "nothing left to save";
    Abarbeiten();
    EXPECT_TRUE(mDialoge->CallsOf(Anruf::Ask).empty());
}

}  // namespace
}  // namespace merix
