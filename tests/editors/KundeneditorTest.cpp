/*
 * Drives the customer editor through a running Qt application with keys, mouse clicks and toolbar
 * actions, then checks the widgets, the record behind them and the rows in a test database. A base
 * fixture seeds one customer, registers the editors and shows a frame window; a derived one adds a
 * document, an invoice, a storage folder and a recording viewer for the documents page. Questions,
 * prompts and file dialogs take their answers from a queue, so a test queues an answer before the
 * step that asks. Pending events are processed after most steps, so that what the editor does in
 * reply is finished before it is checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <optional>

#include "controls/ClassifiedListBox.h"
#include "controls/Kundentoolbar.h"
#include "controls/PrefsFenster.h"
#include "controls/PrintableListbox.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "database/Dokumentablage.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "editors/DateiAufnahmeFormular.h"
#include "editors/Editoren.h"
#include "editors/Kundeneditor.h"
#include "platform/Transaktionsrahmen.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Werkzeugknopf.h"
#include "platform/gui/Ziehen.h"
#include "preferences/Prefs.h"
#include "records/Kundenklasse.h"
#include "records/Kundenvorgaenge.h"
#include "testkit/Einheitspflicht.h"
#include "testkit/Ereignisse.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/UrlAufzeichner.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using Merixmodul::Editorart;
using test::Abarbeiten;

// The customer "K-1" with a remark stored with CR LF, direct debit and a
// discount, and three contacts: the company (Folge 0, three numbers), Hans
// Meier and one without a name (Folge 2).
class KundeneditorTest : public ::testing::Test {
  protected:
    // The order matters: seed rows are written and committed first, then come the screen, the
    // preferences and the editor registration, and last the frame window. A failed assertion here
    // skips the test body, but TearDown still runs.
    void SetUp() override {
        // Numbers hang on a contact by APID, contacts on the customer by KnNummer. "Telefax" is
        // used by a number but is not among the "Nummernarten", and "Farben" is a foreign class,
        // so a menu of number kinds built from these rows has two entries, not three or four.
        for (const char* sql :
             {"Insert into Kunden (KnNummer, KnFirma, KnBemerkung, KnBankeinzug, KnRabatt) values "
              "('K-1', 'Druck & Co', 'Zeile 1' || char(13, 10) || 'Zeile 2', 1, 7.5)",
              "Insert into Ansprechpartner (APID, KnNummer, APFolge) values (1, 'K-1', 0)",
              "Insert into Ansprechpartner (APID, KnNummer, APFolge, APAnrede, APVorname, "
              "APZuname) values (2, 'K-1', 1, 'Herr', 'Hans', 'Meier')",
              "Insert into Ansprechpartner (APID, KnNummer, APFolge) values (3, 'K-1', 2)",
              "Insert into Nummern (APID, NrArt, NrNummer, NrFolge) values (1, 'Telefon', '1', 1), "
              "(1, 'Telefax', '2', 2), (1, 'Email', '3', 3)",
              "Insert into Aufzaehlungen (AnKlasse, AnBezeichnung) values ('Nummernarten', "
              "'Telefon'), ('Nummernarten', 'Email'), ('Farben', 'Rot')"})
            ASSERT_TRUE(mDb.Db().SQLExecute(QString::fromUtf8(sql))) << sql;
        // Ends the transaction of the seed rows, so that a rollback made later by a test cannot
        // take them away.
        ASSERT_TRUE(mDb.Db().Commit());
        // One fixed screen of 1600 by 1000 makes the window bounds expected below independent of
        // the machine the tests run on.
        BildschirmquelleSetzen([] { return QList<QRect>{{0, 0, 1600, 1000}}; });
        Prefs::SetFenstergeometrie(&Fenstergeometrie);
        Merixmodul::EditorenRegistrieren();
        // Starts after the seeding, because the seed rows are written without a
        // Transaktionsrahmen. From here on a test that writes by itself goes through Ausfuehren or
        // resets this first.
        mPflicht.emplace();
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1200, 900);
        mRahmen->show();
        // Qt gives keyboard focus to a widget when its window is active; the tests that type or
        // watch a field lose focus depend on it.
        QApplication::setActiveWindow(mRahmen.get());
        Abarbeiten();
    }
    // Takes things down against the order of SetUp: editors close while the frame, the
    // registrations and the screen are still there, then the frame goes, then the global settings.
    void TearDown() override {
        // A test that failed half-way leaves its editor; it goes unsaved.
        for (Fenster* f : Fensterliste::Alle()) {
            if (auto* editor = qobject_cast<Kundeneditor*>(f)) {
                // An unchanged customer closes without a question, so an answer is queued just for
                // a changed one. Alternate is the second button, which discards the changes.
                if (editor->Kunde().Changed()) mDialoge->QueueAnswer(QuestionAnswer::Alternate);
                editor->Schliessen();
            }
        }
        Abarbeiten();
        mRahmen.reset();
        Abarbeiten();
        // The registers are global and outlast the fixture; an empty function in each takes back
        // what SetUp registered, so the next test starts without it.
        for (const Editorart art : {Editorart::Angebot, Editorart::Kunde}) {
            Merixmodul::Editorregister::Registrieren(art, {});
            Merixmodul::OffeneEditoren::Registrieren(art, {});
        }
        Prefs::SetFenstergeometrie({});
        BildschirmquelleSetzen({});
    }

    // Finds the editor through the list of windows and returns the first one, or null when none is
    // open. The tests work with one customer window at a time.
    static Kundeneditor* Offen() {
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<Kundeneditor*>(f)) return editor;
        return nullptr;
    }
    // An empty number opens a new customer; kopie opens a copy of the numbered one. Events are
    // processed before the window is looked up, and the result may be null, so callers assert it
    // before use.
    static Kundeneditor* Oeffnen(const QString& nummer, bool kopie = false) {
        Merixmodul::KundeBearbeiten(nummer, kopie);
        Abarbeiten();
        return Offen();
    }
    // Processes events at once, so the field that had the focus before has dealt with losing it
    // when this returns.
    static void Fokus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
    }
    // Types the text over the field's whole text, as the user does.
    static void Ueberschreiben(QWidget* feld, const QString& text) {
        Fokus(feld);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        // With everything selected, the first typed character replaces the old text. An empty text
        // would send no key at all and leave the old one standing, hence the Backspace.
        if (text.isEmpty())
            QTest::keyClick(feld, Qt::Key_Backspace);
        else
            QTest::keyClicks(feld, text);
        Abarbeiten();
    }
    // Takes the focus away without giving it to another field. Whatever an editor field does on
    // being left has happened by the time this returns.
    static void Verlassen(Kundeneditor& editor) {
        Steuerelement::FokusEntziehen(&editor);
        Abarbeiten();
    }
    // Calls the toolbar's action with its save button instead of clicking it. A customer without a
    // number asks for one here, so that input has to be queued beforehand.
    static void Sichern(Kundeneditor& editor) {
        editor.Kundentoolbar1->Action(*editor.Kundentoolbar1->SichernButton);
        Abarbeiten();
    }
    // Closes the editor; true when it is gone.
    static bool Schliessen(Kundeneditor* editor) {
        // After true the pointer must not be used again. After false the window is still open with
        // its input, and the same pointer can go on being used.
        const bool zu = editor->Schliessen();
        Abarbeiten();
        return zu;
    }
    // Reads one column from top to bottom, so a single comparison covers the row count, the order
    // and the texts. An empty list gives an empty result.
    QStringList Zeilen(const Listenfeld& liste, int spalte) const {
        QStringList zeilen;
        for (int i = 0; i < liste.ListCount(); ++i) zeilen << liste.Cell(i, spalte);
        return zeilen;
    }
    // Gives the value as text, which is why counts are compared with strings such as "3".
    QString Wert(const QString& sql) const { return mDb.Db().SelectValue(sql).toString(); }
    // A change the test makes itself, as a unit of work of its own.
    void Ausfuehren(const QString& sql) {
        // The frame has to exist before the statement runs, since mPflicht watches for writes
        // outside a unit of work. A failed ASSERT leaves this method before the commit, but does
        // not end the calling test.
        Transaktionsrahmen rahmen(mDb.Db());
        ASSERT_TRUE(mDb.Db().SQLExecute(sql)) << sql.toStdString();
        ASSERT_TRUE(rahmen.Commit());
    }

    // Declared first and therefore destroyed last, after the members below that may still need the
    // database.
    test::Testdatenbank mDb;
    // Whatever the editor writes, it writes in a unit of work of its own.
    std::optional<test::Einheitspflicht> mPflicht;
    // Answers dialogs from its queues and records each call, so a test can check the wording and
    // the buttons afterwards.
    test::ScriptedDialogsInstaller mDialoge;
    // Held by pointer so that TearDown can destroy it at a chosen moment, after the editors and
    // before the registrations are cleared.
    std::unique_ptr<Rahmenfenster> mRahmen;
};

// Three windows follow one another on the same dialog record, so the counts of questions add up:
// none after the stored customer, one after the copy. The last check shows that each queued answer
// was really asked for.
TEST_F(KundeneditorTest, NewEditAndCopyOpenAndCloseAsTheUserExpects) {
    using Art = test::ScriptedDialogs::CallKind;
    // A stored customer shows its values; untouched, with its CR LF remark,
    // it closes without a question.
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Title(), QStringLiteral("Bearbeiten Kunde Nr. K-1"));
    EXPECT_EQ(editor->efFirma->Text(), QStringLiteral("Druck & Co"));
    // The stored char(13, 10) appears as a single line feed in the field. This difference alone
    // must not count as an edit, which the check of Changed() below confirms.
    EXPECT_EQ(editor->efBemerkungen->Text(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_TRUE(editor->cbEinzug->Value());
    EXPECT_DOUBLE_EQ(editor->efRabatt->Wert(), 7.5);
    EXPECT_TRUE(editor->BevelButton2->Enabled());
    EXPECT_FALSE(editor->BevelButton1->Enabled()) << "no delivery-address window is registered";
    // Index 4 is the page of the customer's documents and invoices. It needs a stored number: open
    // here, closed for the copy, and open for the new customer once it is saved.
    EXPECT_TRUE(editor->TabPanel1->Reiter()->isTabEnabled(4));
    EXPECT_TRUE(editor->Kundentoolbar1->SichernButton->isEnabled());
    // The three labels: the first contact without a name reads "Firmen-Grunddaten", a named one is
    // put together from its parts, and a later one without a name reads "-".
    EXPECT_EQ(Zeilen(*editor->lbAnsprechpartner, 0),
              QStringList({"Firmen-Grunddaten", "Herr Hans Meier", "-"}));
    EXPECT_EQ(editor->lbAnsprechpartner->ListIndex(), 0);
    // The first contact is chosen on opening and cannot be deleted, although its fields can be
    // edited.
    EXPECT_FALSE(editor->bbDelAP->Enabled());
    EXPECT_TRUE(editor->subgrpbox->Enabled());
    EXPECT_EQ(Zeilen(*editor->lbAPNummern, 1), QStringList({"1", "2", "3"}));
    EXPECT_FALSE(editor->Kunde().Changed());
    // Asking again brings the same window forward.
    EXPECT_EQ(Oeffnen(QStringLiteral("k-1")), editor);
    EXPECT_TRUE(Schliessen(editor));
    EXPECT_TRUE(mDialoge->CallsOf(Art::Ask).empty());

    // A copy holds the source's values without its number, and counts as
    // changed from the start.
    editor = Oeffnen(QStringLiteral("K-1"), true);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Title(), QStringLiteral("Neuer Kunde"));
    EXPECT_EQ(editor->efFirma->Text(), QStringLiteral("Druck & Co"));
    EXPECT_FALSE(editor->BevelButton2->Enabled());
    EXPECT_FALSE(editor->TabPanel1->Reiter()->isTabEnabled(4));
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(Schliessen(editor));
    ASSERT_EQ(mDialoge->CallsOf(Art::Ask).size(), 1u);
    // The two blanks before "speichern" are right: the number stands between them, and a copy has
    // none yet.
    EXPECT_EQ(mDialoge->CallsOf(Art::Ask)[0].Message,
              QStringLiteral("Möchten Sie die Änderungen am Kunden  speichern?"));
    EXPECT_EQ(mDialoge->CallsOf(Art::Ask)[0].Buttons,
              QStringList({"Sichern", "Änderungen verwerfen", "Weiter bearbeiten"}));

    // A new customer: "Sichern" with the number prompt cancelled keeps the
    // window and what was typed; the toolbar's save then stores it, and what
    // needs a number follows.
    editor = Oeffnen(QString());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Title(), QStringLiteral("Neuer Kunde"));
    EXPECT_EQ(Zeilen(*editor->lbAnsprechpartner, 0), QStringList{"Firmen-Grunddaten"});
    Ueberschreiben(editor->efFirma, QStringLiteral("Neu AG"));
    // Action is the first button, "Sichern". Saving then asks for a number, and std::nullopt
    // stands for a cancelled prompt, so both answers must be queued before the window is closed.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    mDialoge->QueueInput(std::nullopt);
    EXPECT_FALSE(Schliessen(editor));
    EXPECT_EQ(editor->efFirma->Text(), QStringLiteral("Neu AG"));
    EXPECT_TRUE(editor->Kunde().Changed());
    mDialoge->QueueInput(QStringLiteral("K-9"));
    Sichern(*editor);
    EXPECT_EQ(Wert(QStringLiteral("Select KnFirma from Kunden where KnNummer='K-9'")),
              QStringLiteral("Neu AG"));
    EXPECT_EQ(editor->Title(), QStringLiteral("Bearbeiten Kunde Nr. K-9"));
    EXPECT_TRUE(editor->BevelButton2->Enabled());
    EXPECT_TRUE(editor->TabPanel1->Reiter()->isTabEnabled(4));
    EXPECT_TRUE(Schliessen(editor));
    EXPECT_EQ(mDialoge->UnusedAnswers(), 0u);
}

// A write that another part of the program left pending is not the editor's
// to commit: closing the editor leaves it as it was, for its own maker to
// commit or take back.
TEST_F(KundeneditorTest, ClosingCommitsNoWriteTheEditorDidNotMake) {
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);
    // The insert below is deliberately made outside a unit of work, so the watch on such writes
    // has to be lifted first.
    mPflicht.reset();
    ASSERT_TRUE(
        mDb.Db().SQLExecute(QStringLiteral("Insert into Kunden (KnNummer) values ('K-9')")));
    EXPECT_TRUE(Schliessen(editor));
    // The open transaction shows that closing neither committed nor rolled back. The rollback then
    // gives the proof: had the editor committed, "K-9" would survive it and the count would be 1.
    EXPECT_TRUE(mDb.Db().InTransaction());
    mDb.Db().Rollback();
    EXPECT_EQ(Wert(QStringLiteral("Select count(*) from Kunden where KnNummer='K-9'")), "0");
}

// The bounds are read from two preferences, of which "KundeneditorEinstellungen" wins:
// 300,300,650,450 from the other one turns up in neither expected result.
TEST_F(KundeneditorTest, TheEditorsOwnBoundsDecideAndKeepTheTitleBarFree) {
    const struct {
        const char* Eigene;
        // The text holds left, top, width and height. "10,150,700,500" is taken as it is;
        // "10,20,700,500" lies too high and is moved down to top 100, with left edge and size
        // kept.
        QRect Erwartet;
    } faelle[] = {
        {"10,150,700,500", {10, 150, 700, 500}},
        {"10,20,700,500", {10, 100, 700, 500}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Eigene);
        // Both values are set anew in each round, because closing the editor at the end of the
        // round before has overwritten both.
        Prefs::PrefSetString(QStringLiteral("Kundeneditorenprefs"), false, true,
                             QStringLiteral("300,300,650,450"));
        Prefs::PrefSetString(QStringLiteral("KundeneditorEinstellungen"), false, true,
                             QString::fromLatin1(fall.Eigene));
        Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->Grenzen(), fall.Erwartet);
        // These bounds lie low enough to need no correction, so closing must store exactly them,
        // and under both keys.
        editor->SetGrenzen({20, 120, 720, 520});
        EXPECT_TRUE(Schliessen(editor));
        for (const char* schluessel : {"Kundeneditorenprefs", "KundeneditorEinstellungen"})
            EXPECT_EQ(Prefs::PrefGetString(QString::fromLatin1(schluessel), {}, false, true),
                      QStringLiteral("20,120,720,520"));
    }
}

// The cases build on one another in a single window: what one leaves in the list is the start of
// the next, and the part after the loop relies on rows 1 and 2 as the cases left them.
TEST_F(KundeneditorTest, NameFieldsRewriteTheRowOfTheContactEdited) {
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);
    const struct {
        const char* Name;
        int Zeile;
        const char* Anrede;
        const char* Titel;
        const char* Vorname;
        const char* Zuname;
        // The salutation is followed by a blank even when it is empty, so "Dr." and "Meier"
        // without one give " Dr. Meier" and a lone "X" gives " X". With all four parts empty the
        // row decides: "Firmen-Grunddaten" for row 0, "-" for a later one.
        const char* Erwartet;
    } faelle[] = {
        {"full name", 2, "Herr", "", "Hans", "Meier", "Herr Hans Meier"},
        {"no salutation", 2, "", "Dr.", "", "Meier", " Dr. Meier"},
        {"a later contact, nameless", 1, "", "", "", "", "-"},
        {"the first contact, named", 0, "", "", "", "X", " X"},
        {"the first contact, nameless", 0, "", "", "", "", "Firmen-Grunddaten"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // The row has to be chosen before anything is typed, since the name fields belong to
        // whichever contact is selected.
        editor->lbAnsprechpartner->SetListIndex(fall.Zeile);
        Abarbeiten();
        Ueberschreiben(editor->efAPAnrede, QString::fromUtf8(fall.Anrede));
        Ueberschreiben(editor->efAPTitel, QString::fromUtf8(fall.Titel));
        Ueberschreiben(editor->efAPVorname, QString::fromUtf8(fall.Vorname));
        Ueberschreiben(editor->efAPZuname, QString::fromUtf8(fall.Zuname));
        // The surname field still has the focus after the last typing; leaving it completes the
        // edit before the row is read.
        Verlassen(*editor);
        EXPECT_EQ(editor->lbAnsprechpartner->Cell(fall.Zeile, 0), QString::fromUtf8(fall.Erwartet));
    }

    // Another row chosen while a name field still holds the focus: the row
    // of the contact typed into takes the new name, the chosen row keeps its
    // own.
    editor->lbAnsprechpartner->SetListIndex(1);
    Abarbeiten();
    Ueberschreiben(editor->efAPZuname, QStringLiteral("Schulz"));
    editor->lbAnsprechpartner->SetListIndex(2);
    Abarbeiten();
    EXPECT_EQ(editor->lbAnsprechpartner->Cell(1, 0), QStringLiteral(" Schulz"));
    EXPECT_EQ(editor->lbAnsprechpartner->Cell(2, 0), QStringLiteral(" Dr. Meier"));
    EXPECT_EQ(editor->efAPZuname->Text(), QStringLiteral("Meier"));

    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(Schliessen(editor));
}

TEST_F(KundeneditorTest, NumbersAreAddedMovedAndStoredInTheirOrder) {
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);
    ClassifiedListBox& nummern = *editor->lbAPNummern;

    // The first of three dragged to the end: 2, 3, 1, the moved row chosen,
    // the customer changed; dragged back, unchanged again.
    ASSERT_TRUE(nummern.DragReorderRows(0, 2));
    EXPECT_EQ(Zeilen(nummern, 1), QStringList({"2", "3", "1"}));
    EXPECT_EQ(nummern.ListIndex(), 2);
    EXPECT_TRUE(editor->Kunde().Changed());
    // Changed() depends on the content, not on a flag that stays set once something was touched:
    // with the old order restored, the customer equals its stored state again.
    ASSERT_TRUE(nummern.DragReorderRows(2, 0));
    EXPECT_FALSE(editor->Kunde().Changed());
    ASSERT_TRUE(nummern.DragReorderRows(0, 2));
    Sichern(*editor);
    EXPECT_FALSE(editor->Kunde().Changed());
    // Lists each number with its stored NrFolge. The result 2:1,3:2,1:3 means that saving numbers
    // the rows from 1 in the order of the list. The inner select sorts first, so that the pairs
    // are joined in that order.
    EXPECT_EQ(Wert(QStringLiteral("Select group_concat(NrNummer || ':' || NrFolge) from (Select * "
                                  "from Nummern where APID=1 order by NrFolge)")),
              QStringLiteral("2:1,3:2,1:3"));

    // The menu offers the kinds by name; without a chosen number only the new
    // one, without a chosen contact not even that.
    nummern.SetListIndex(-1);
    auto menue = std::make_unique<Menueeintrag>();
    ASSERT_TRUE(nummern.ConstructContextualMenu(*menue, 0, 0));
    ASSERT_EQ(menue->Count(), 1);
    Menueeintrag* neu = menue->Item(0);
    EXPECT_EQ(neu->Text(), QStringLiteral("Neue Nummer vom Typ"));
    EXPECT_TRUE(neu->Enabled());
    // The kinds come sorted by name, "Email" before "Telefon", although they were inserted the
    // other way round. "Farben" is absent because it belongs to another class.
    ASSERT_EQ(neu->Count(), 2);
    EXPECT_EQ(neu->Item(0)->Text(), QStringLiteral("Email"));
    EXPECT_EQ(neu->Item(1)->Text(), QStringLiteral("Telefon"));
    // The action returns false even though the entry was carried out, here as in the deletion
    // below, so its effect has to be read from the list.
    EXPECT_FALSE(nummern.ContextualMenuAction(*neu->Item(0)));
    Abarbeiten();
    EXPECT_EQ(Zeilen(nummern, 0), QStringList({"Telefax", "Email", "Telefon", "Email"}));
    EXPECT_EQ(nummern.ListIndex(), 3);
    EXPECT_TRUE(nummern.ActiveCell()) << "the new number's cell is open for typing";
    QTest::keyClicks(nummern.ActiveCell(), QStringLiteral("info@druck.de"));
    // Closes the cell, which hands its text to the contact; the next check reads the record and
    // not the list.
    nummern.EditierenBeenden();
    EXPECT_EQ(editor->Kunde().Ansprechpartner[0]->Nummern[3]->Nummer,
              QStringLiteral("info@druck.de"));

    // The menu is built anew because its entries depend on the selection. The added row is still
    // chosen, so converting and deleting are offered as well.
    menue = std::make_unique<Menueeintrag>();
    ASSERT_TRUE(nummern.ConstructContextualMenu(*menue, 0, 0));
    ASSERT_EQ(menue->Count(), 3);
    EXPECT_EQ(menue->Item(1)->Text(), QStringLiteral("Auswahl umwandeln in"));
    // The check mark shows the kind of the chosen row: "Email" is entry 0 and was just added,
    // "Telefon" is entry 1.
    EXPECT_TRUE(menue->Item(1)->Item(0)->Checked());
    EXPECT_FALSE(menue->Item(1)->Item(1)->Checked());
    EXPECT_EQ(menue->Item(2)->Text(), QStringLiteral("Auswahl löschen..."));
    // Removes the row at once, with no answer queued for a question. The added number was never
    // saved, so the list is back at the stored three and the window closes at the end without an
    // answer as well.
    EXPECT_FALSE(nummern.ContextualMenuAction(*menue->Item(2)));
    EXPECT_EQ(Zeilen(nummern, 1), QStringList({"2", "3", "1"}));
    EXPECT_EQ(nummern.ListIndex(), -1);

    editor->lbAnsprechpartner->SetListIndex(-1);
    Abarbeiten();
    menue = std::make_unique<Menueeintrag>();
    ASSERT_TRUE(nummern.ConstructContextualMenu(*menue, 0, 0));
    EXPECT_FALSE(menue->Item(0)->Enabled());
    EXPECT_TRUE(Schliessen(editor));
}

// A number still being typed in its cell is saved with the customer, by the
// save key as by the toolbar: the cell gives its text to the contact first.
TEST_F(KundeneditorTest, TheSaveKeyStoresTheNumberBeingTyped) {
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);
    ClassifiedListBox& nummern = *editor->lbAPNummern;
    auto menue = std::make_unique<Menueeintrag>();
    // Without a chosen number the menu holds one entry, so Item(0) of Item(0) is the first number
    // kind.
    nummern.SetListIndex(-1);
    ASSERT_TRUE(nummern.ConstructContextualMenu(*menue, 0, 0));
    EXPECT_FALSE(nummern.ContextualMenuAction(*menue->Item(0)->Item(0)));
    Abarbeiten();
    QWidget* zelle = nummern.ActiveCell();
    ASSERT_TRUE(zelle) << "the new number's cell is open for typing";
    // The cell must have the focus itself, so that the typing and the save key below start from an
    // open cell, as they would for the user.
    zelle->setFocus(Qt::OtherFocusReason);
    Abarbeiten();
    QTest::keyClicks(zelle, QStringLiteral("info@druck.de"));

    // Sent to the cell and not to the window, with the cell still open: nothing has ended the
    // editing before the save begins.
    QTest::keyClick(zelle, Qt::Key_S, Qt::ControlModifier);
    Abarbeiten();
    EXPECT_EQ(Wert(QStringLiteral("Select count(*) from Nummern where APID=1 and "
                                  "NrNummer='info@druck.de'")),
              QStringLiteral("1"));
    EXPECT_FALSE(editor->Kunde().Changed());
    EXPECT_TRUE(Schliessen(editor));
}

// A new client file has no number kinds: the menu of new numbers says so and
// where they are made, and its one item adds nothing.
TEST_F(KundeneditorTest, WithoutNumberKindsTheMenuSaysWhereToMakeThem) {
    // Done before the editor opens and in a unit of work of its own. The "Farben" row stays, so
    // the table is not empty, just without number kinds.
    Ausfuehren(QStringLiteral("Delete from Aufzaehlungen where AnKlasse='Nummernarten'"));
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);
    ClassifiedListBox& nummern = *editor->lbAPNummern;
    nummern.SetListIndex(-1);
    auto menue = std::make_unique<Menueeintrag>();
    ASSERT_TRUE(nummern.ConstructContextualMenu(*menue, 0, 0));
    ASSERT_EQ(menue->Count(), 1);
    Menueeintrag* neu = menue->Item(0);
    ASSERT_EQ(neu->Count(), 1);
    EXPECT_FALSE(neu->Item(0)->Enabled());
    EXPECT_TRUE(
        neu->Item(0)->Text().contains(QStringLiteral("Einstellungen › Basiswerte › Nummernarten")));
    // The action is called directly, past the disabled state that would stop a click, and still
    // must leave the list and the customer as they were.
    EXPECT_FALSE(nummern.ContextualMenuAction(*neu->Item(0)));
    Abarbeiten();
    EXPECT_EQ(Zeilen(nummern, 0), QStringList({"Telefon", "Telefax", "Email"}));
    EXPECT_FALSE(editor->Kunde().Changed());
    EXPECT_TRUE(Schliessen(editor));
}

TEST_F(KundeneditorTest, ContactsComeAndGoAndTheDirectDebitFollowsMouseAndKeyboard) {
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);

    // A contact never stored only leaves the list; a stored one leaves the
    // database at once, after the question.
    QTest::mouseClick(editor->bbAddAP, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(editor->lbAnsprechpartner->ListIndex(), 3);
    EXPECT_EQ(editor->lbAnsprechpartner->Cell(3, 0), QStringLiteral("Firmen-Grunddaten"));
    EXPECT_TRUE(editor->bbDelAP->Enabled());
    EXPECT_TRUE(editor->Kunde().Changed());
    // In this question the safe choice comes first: Action is "Abbrechen" and Alternate is
    // "Löschen". In the question on closing, Action saves and Alternate discards.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    QTest::mouseClick(editor->bbDelAP, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(editor->lbAnsprechpartner->ListCount(), 3);
    EXPECT_EQ(editor->lbAnsprechpartner->ListIndex(), -1);
    EXPECT_FALSE(editor->subgrpbox->Enabled());
    // Still the three seeded contacts: the added one had not reached the database, and taking it
    // out of the list touched no stored row.
    EXPECT_EQ(Wert(QStringLiteral("Select count(*) from Ansprechpartner")), QStringLiteral("3"));
    editor->lbAnsprechpartner->SetListIndex(1);
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    QTest::mouseClick(editor->bbDelAP, Qt::LeftButton);
    EXPECT_EQ(editor->lbAnsprechpartner->ListCount(), 3) << "\"Abbrechen\" keeps it";
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    QTest::mouseClick(editor->bbDelAP, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(Zeilen(*editor->lbAnsprechpartner, 0), QStringList({"Firmen-Grunddaten", "-"}));
    // APID 2 is gone although nothing was saved in between, which is how deleting a stored contact
    // differs from the other edits.
    EXPECT_EQ(Wert(QStringLiteral("Select group_concat(APID) from Ansprechpartner")),
              QStringLiteral("1,3"));
    const auto frage = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask).back();
    EXPECT_EQ(frage.Message, QStringLiteral("Wollen Sie diesen Ansprechpartner wirklich löschen?"));
    EXPECT_EQ(frage.Buttons, QStringList({"Abbrechen", "Löschen", ""}));

    // The box turns once per click, and with the space bar.
    editor->TabPanel1->SetValue(2);
    Abarbeiten();
    // The seed has direct debit on, so one click must turn it off and the space bar on again. A
    // click handled twice would end where it began. The box and the record are both checked each
    // time.
    QTest::mouseClick(editor->cbEinzug, Qt::LeftButton);
    Abarbeiten();
    EXPECT_FALSE(editor->cbEinzug->Value());
    EXPECT_FALSE(editor->Kunde().BankEinzug);
    Fokus(editor->cbEinzug);
    QTest::keyClick(editor->cbEinzug, Qt::Key_Space);
    Abarbeiten();
    EXPECT_TRUE(editor->cbEinzug->Value());
    EXPECT_TRUE(editor->Kunde().BankEinzug);

    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(Schliessen(editor));
}

// The account field holds an IBAN whole, as a direct debit needs it.
TEST_F(KundeneditorTest, TheAccountFieldTakesAWholeIban) {
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);
    editor->TabPanel1->SetValue(2);
    Abarbeiten();
    // With its five blanks this IBAN has 27 characters. The limit of 34 is the greatest length the
    // IBAN standard allows, so the grouped form fits here too.
    Ueberschreiben(editor->efBankKonto, QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(editor->efBankKonto->Text(), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(editor->efBankKonto->MaximumCharacterCount(), 34);
    // Saves by a direct call and not through the toolbar; true means stored, and the check for
    // messages below makes sure that no complaint was shown on the way.
    ASSERT_TRUE(editor->SaveData());
    EXPECT_EQ(Wert(QStringLiteral("Select KnBankKonto from Kunden where KnNummer='K-1'")),
              QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_TRUE(mDialoge->Messages().isEmpty()) << mDialoge->Messages().join(u'|').toStdString();
    EXPECT_TRUE(Schliessen(editor));
}

TEST_F(KundeneditorTest, TheNumberChangeRetitlesTheWindow) {
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);
    editor->TabPanel1->SetValue(3);
    Abarbeiten();
    // Left unsaved on purpose, with the field still holding the focus: changing the number must
    // carry this value along to the customer under its new number.
    Ueberschreiben(editor->efZahlungsziel, QStringLiteral("14 Tage"));
    // Two dialogs follow the click, first a question that Action accepts and then the prompt for
    // the new number.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    mDialoge->QueueInput(QStringLiteral("K-2"));
    QTest::mouseClick(editor->BevelButton2, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(editor->Title(), QStringLiteral("Bearbeiten Kunde Nr. K-2"));
    EXPECT_EQ(Wert(QStringLiteral("Select KnZahlungsziel from Kunden where KnNummer='K-2'")),
              QStringLiteral("14 Tage"));
    EXPECT_FALSE(editor->Kunde().Changed());
    // Asking for "K-2" must lead to the window already open, so the record of open editors has to
    // follow the change of number.
    EXPECT_EQ(Oeffnen(QStringLiteral("K-2")), editor);
    EXPECT_TRUE(Schliessen(editor));
}

// The documents page of "K-1": a filed document with its copy, an invoice,
// a storage folder and a viewer that only records.
class KundenvorgaengeSeite : public KundeneditorTest {
  protected:
    // The base comes first, as the database, the editors and the watch on writes must be there
    // before the document rows are added.
    void SetUp() override {
        KundeneditorTest::SetUp();
        ASSERT_TRUE(mPlatz.isValid());
        mAblage = mPlatz.filePath(QStringLiteral("Ablage"));
        ASSERT_TRUE(QDir().mkpath(mAblage + QStringLiteral("/KundenLager/K-1")));
        Prefs::PrefSetString(QStringLiteral("AblageOrdner"), false, false, mAblage);
        // Called after the preference is set, so that a folder remembered from before is not used
        // in place of the new one.
        Merixmodul::AblageOrdnerVergessen();
        mViewer = std::make_shared<test::UrlAufzeichner>();
        UrlOeffner::Install(mViewer);
        Datei(mAblage + QStringLiteral("/KundenLager/K-1/1.pdf"));
        // The document path is stored relative to the storage folder, and the lines of dmdToDo are
        // parted by a lone char(13). Ausfuehren is needed here because the base has already
        // switched on the watch on writes.
        for (const char* sql :
             {"Insert into DokumentMetadaten (dmdID, dmdKunde, dmdDateityp, dmdTitel, "
              "dmdAnlagedatum, dmdAenderungsdatum, dmdToDo, dmdDokument) values (1, 'K-1', 'pdf', "
              "'Vertrag', '2021-03-05 14:07:00', '2021-03-06 09:00:00', 'Anrufen' || char(13) || "
              "'Prüfen', 'KundenLager/K-1/1.pdf')",
              "Insert into Rechnungen (RngNummer, KnNummer, RngTitel, RngDatum, RngNetto) values "
              "('R-1', 'K-1', 'Flyer', '2022-03-01', 150.5)"})
            Ausfuehren(QString::fromUtf8(sql));
    }
    // The installed functions refer to local variables of a test that has ended, so they are
    // removed before the base closes windows. The folder is forgotten last, when no editor is left
    // to look it up again.
    void TearDown() override {
        Modalanzeige::Installieren(nullptr);
        Ziehen::Installieren(nullptr);
        UrlOeffner::Install(nullptr);
        KundeneditorTest::TearDown();
        Merixmodul::AblageOrdnerVergessen();
    }
    // Writes the file, replacing one of the same name, and hands the path back so that creating
    // and naming fit in one line. The default content is no more than a PDF's header and end mark.
    QString Datei(const QString& pfad, const QByteArray& inhalt = "%PDF-1.4\n%%EOF\n") const {
        QFile datei(pfad);
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly)) << pfad.toStdString();
        datei.write(inhalt);
        return pfad;
    }
    // Drops on the viewport, because that is the widget of a Qt item view that receives drops. The
    // file travels as a local URL, as it does from a file manager.
    static Qt::DropAction Fallenlassen(Kundeneditor& editor, const QString& datei) {
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(datei)});
        const Qt::DropAction aktion = test::Ablegen(editor.lbKundenVorgaenge->viewport(), daten);
        Abarbeiten();
        return aktion;
    }
    // Opens "K-1", brings up page 4 and then chooses the kind of record to list; art is the row of
    // that kind in the popup. Returns null when no editor opened.
    Kundeneditor* Seite(int art) {
        Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
        if (!editor) return nullptr;
        editor->TabPanel1->SetValue(4);
        editor->pmVorgangsanzeige->SetListIndex(art);
        Abarbeiten();
        return editor;
    }

    // Removes the folder with all its files when the fixture is destroyed; the storage folder lies
    // inside it.
    QTemporaryDir mPlatz;
    QString mAblage;
    std::shared_ptr<test::UrlAufzeichner> mViewer;
};

TEST_F(KundenvorgaengeSeite, ADroppedPdfIsFiledShownAndListed) {
    Kundeneditor* editor = Seite(Merixmodul::kVorgangDokumente);
    ASSERT_TRUE(editor);
    EXPECT_EQ(Zeilen(*editor->lbKundenVorgaenge, 1), QStringList{"Vertrag"});
    EXPECT_EQ(editor->stFazit->Text(), "1 Einträge");
    // The years offered come from the records: the one document carries dates of 2021.
    EXPECT_EQ(editor->pmJahreswahl->itemText(1), "2021");

    const QString scan = Datei(mPlatz.filePath(QStringLiteral("Scan.PDF")));
    const QString notiz = Datei(mPlatz.filePath(QStringLiteral("Notiz.txt")));
    int gezeigt = 0;
    // Takes the place of the modal display and runs while the drop is still being handled. It
    // therefore has to show the form, work it and close it itself before returning. An ASSERT in
    // it leaves just this function, not the test.
    Modalanzeige::Installieren([&](Fenster& fenster) {
        ++gezeigt;
        auto* form = qobject_cast<DateiAufnahmeFormular*>(&fenster);
        ASSERT_TRUE(form);
        fenster.Show();
        Abarbeiten();
        EXPECT_EQ(form->Title(), "Dokumentenimport");
        EXPECT_EQ(form->lblData(0)->Text(), "K-1");
        EXPECT_EQ(form->lblData(1)->Text(), "PDF");
        EXPECT_EQ(form->tfTitel->Text(), "Scan");
        EXPECT_EQ(form->lbToDo->ListCount(), 0);
        form->tfTitel->SetText(QStringLiteral("Scan vom Kunden"));
        // A value typed and not yet confirmed reaches the record on closing.
        form->efPreis->setFocus();
        Abarbeiten();
        // Typed with a decimal comma and found below as 12.5. The focus stays in the field, so
        // closing the form has to fetch the value from it.
        QTest::keyClicks(form->efPreis, QStringLiteral("12,5"));
        EXPECT_TRUE(form->Schliessen());
    });
    Fallenlassen(*editor, notiz);
    EXPECT_EQ(gezeigt, 0) << "only PDF files are filed";
    Fallenlassen(*editor, scan);
    EXPECT_EQ(gezeigt, 1);
    // The copy is named after the record's ID, 2 after the seeded 1, and keeps the extension as
    // the source spells it, here in capitals.
    EXPECT_TRUE(QFileInfo::exists(mAblage + QStringLiteral("/KundenLager/K-1/2.PDF")));
    EXPECT_EQ(Wert(QStringLiteral("Select dmdTitel || '/' || dmdWert || '/' || dmdDokument from "
                                  "DokumentMetadaten where dmdID=2")),
              "Scan vom Kunden/12.5/KundenLager/K-1/2.PDF");
    EXPECT_EQ(Zeilen(*editor->lbKundenVorgaenge, 1), (QStringList{"Vertrag", "Scan vom Kunden"}))
        << "closing the form refreshed the list";

    // Another kind files nothing.
    editor->pmVorgangsanzeige->SetListIndex(Merixmodul::kVorgangRechnungen);
    Abarbeiten();
    EXPECT_EQ(editor->stFazit->Text(), "1 Einträge, Gesamtwert 150,50 €");
    // The same file that was accepted above is dropped again, so the kind of list alone makes the
    // difference; neither the form nor the table may show a trace of it.
    Fallenlassen(*editor, scan);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(Wert(QStringLiteral("Select count(*) from DokumentMetadaten")), "2");
}

TEST_F(KundenvorgaengeSeite, FiledDocumentsAreEditedOpenedAndDraggedAsTheirCopy) {
    Kundeneditor* editor = Seite(Merixmodul::kVorgangDokumente);
    ASSERT_TRUE(editor);
    Listenfeld& liste = *editor->lbKundenVorgaenge;

    Menueeintrag ohne;
    // The result is true even with no entries, so the count and not the return value tells whether
    // a menu has anything to offer.
    EXPECT_TRUE(liste.ConstructContextualMenu(ohne, 0, 0));
    EXPECT_EQ(ohne.Count(), 0) << "no row selected";
    liste.SetListIndex(0);
    Menueeintrag basis;
    EXPECT_TRUE(liste.ConstructContextualMenu(basis, 0, 0));
    ASSERT_EQ(basis.Count(), 1);
    EXPECT_EQ(basis.Item(0)->Text(), "Metadaten Bearbeiten");
    // Edits the seeded document in the form, with a failed save in between and a successful one at
    // the end.
    Modalanzeige::Installieren([&](Fenster& fenster) {
        auto* form = qobject_cast<DateiAufnahmeFormular*>(&fenster);
        ASSERT_TRUE(form);
        fenster.Show();
        Abarbeiten();
        EXPECT_EQ(form->lblData(2)->Text(), "05.03.21 14:07");
        EXPECT_EQ(form->lblData(3)->Text(), "06.03.21 09:00");
        EXPECT_EQ(Zeilen(*form->lbToDo, 0), (QStringList{"Anrufen", "Prüfen"}));
        form->tfTitel->SetText(QStringLiteral("Vertrag 2021"));
        // A save that fails is told once and keeps the form with its input.
        Ausfuehren(QStringLiteral("Alter table DokumentMetadaten rename to Weggeraeumt"));
        // With its table renamed away the write cannot succeed, so the form refuses to close. Once
        // the name is back, a second attempt with the same input goes through.
        EXPECT_FALSE(form->Schliessen());
        Abarbeiten();
        EXPECT_EQ(mDialoge->Messages().size(), 1);
        EXPECT_TRUE(Fenster::IstOffen(form));
        EXPECT_EQ(form->tfTitel->Text(), "Vertrag 2021");
        Ausfuehren(QStringLiteral("Alter table Weggeraeumt rename to DokumentMetadaten"));
        EXPECT_TRUE(form->Schliessen());
    });
    EXPECT_FALSE(liste.ContextualMenuAction(*basis.Item(0)));
    EXPECT_EQ(Zeilen(liste, 1), QStringList{"Vertrag 2021"});
    // The form shows two rows, yet the text goes back with the lone carriage return it was stored
    // with.
    EXPECT_EQ(Wert(QStringLiteral("Select dmdToDo from DokumentMetadaten where dmdID=1")),
              "Anrufen\rPrüfen");

    liste.SetListIndex(0);
    liste.DoubleClick();
    // The viewer receives the canonical path, so the expected one is resolved in the same way; a
    // temporary folder reached through a symbolic link would otherwise differ.
    EXPECT_EQ(mViewer->Geoeffnet,
              QStringList{QUrl::fromLocalFile(
                              QFileInfo(mAblage + "/KundenLager/K-1/1.pdf").canonicalFilePath())
                              .toString()});

    // A mark for "no drag took place". An empty list could not be told from a drag that carried no
    // files.
    QStringList gezogen{"<nichts>"};
    // Stands in for the system's drag, which would wait for a drop; it notes the files offered and
    // reports a copy.
    Ziehen::Installieren([&](QWidget*, const Ziehobjekt& objekt) {
        gezogen = objekt.Dateien();
        return Qt::CopyAction;
    });
    test::MitDerMausZiehen(liste.viewport(), liste.visualRect(liste.model()->index(0, 1)).center());
    Abarbeiten();
    EXPECT_EQ(gezogen, QStringList{mAblage + QStringLiteral("/KundenLager/K-1/1.pdf")});

    // Another kind drags nothing.
    editor->pmVorgangsanzeige->SetListIndex(Merixmodul::kVorgangRechnungen);
    Abarbeiten();
    // Set again, since the drag before has overwritten it; it must still stand after the second
    // attempt, made with the invoice row selected.
    gezogen = QStringList{"<nichts>"};
    liste.SetListIndex(0);
    test::MitDerMausZiehen(liste.viewport(), liste.visualRect(liste.model()->index(0, 1)).center());
    Abarbeiten();
    EXPECT_EQ(gezogen, QStringList{"<nichts>"});
}

TEST_F(KundenvorgaengeSeite, TheDataSheetIsWrittenWhereTheUserSaysAndOpened) {
    Kundeneditor* editor = Oeffnen(QStringLiteral("K-1"));
    ASSERT_TRUE(editor);
    // Cancelled: nothing is written.
    mDialoge->QueueSaveFile(QString());
    editor->Kundentoolbar1->Action(*editor->Kundentoolbar1->PDFButton);
    Abarbeiten();
    const auto gefragt = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile);
    ASSERT_EQ(gefragt.size(), 1u);
    // The suggestion is the company name with ".pdf" added; the ampersand stays in it.
    EXPECT_EQ(gefragt[0].SuggestedName, "Druck & Co.pdf");
    EXPECT_TRUE(mViewer->Geoeffnet.isEmpty());

    const QString datei = mPlatz.filePath(QStringLiteral("Blatt.pdf"));
    mDialoge->QueueSaveFile(datei);
    editor->Kundentoolbar1->Action(*editor->Kundentoolbar1->PDFButton);
    Abarbeiten();
    EXPECT_TRUE(test::PdfGeprueft(datei));
    // One entry in all: the sheet that was written was opened, and the cancelled attempt before it
    // left nothing behind.
    EXPECT_EQ(mViewer->Geoeffnet,
              QStringList{QUrl::fromLocalFile(QFileInfo(datei).canonicalFilePath()).toString()});
}

}  // namespace
}  // namespace merix
