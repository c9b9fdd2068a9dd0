/*
 * Drives the article editor the way a user does, against a test database with three articles, and
 * checks stored prices, window title, price modes, import from a file and window geometry. The
 * fixture fills the tables, registers the editors and shows a main frame; its teardown closes
 * leftover editors and empties the registrations. The tests open an article by id through the
 * opener, type with simulated keys and compare the record, the fields and the database row.
 * Questions asked on closing take their answers from mDialoge, so an answer has to be queued
 * before the close that asks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "controls/Kundentoolbar.h"
#include "controls/PrefsFenster.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturText.h"
#include "database/Anwendungswerte.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "editors/Editoren.h"
#include "masterdata_editors/ArtikeleditorNeu.h"
#include "masterdata_editors/Preislisteneditor.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Werkzeugknopf.h"
#include "preferences/Prefs.h"
#include "records/Artikelklasse.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Art = test::ScriptedDialogs::CallKind;
using Merixmodul::Editorart;
using test::Abarbeiten;

// Two rows split by a carriage return, each with three columns split by tabs: 1, 10, 5 and 11, 0,
// 4. SetUp builds the same text for article 3 from char(9) and char(13), so the two have to change
// together. The last columns, 5 and 4, give the range "4,00 € - 5,00 €" that the editor shows.
const QString kStaffel = QStringLiteral("1\t10\t5\r11\t0\t4");

// Articles 1 to 3, the first supplied by a stored customer, opened through
// the opener as the article list does.
class ArtikeleditorNeuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The price columns are chosen so that each article lands in another price mode: article 1
        // has neither base price nor table, article 2 a base price of 2.5, article 3 a base price
        // and a table. A failed insert ends SetUp and skips the test body, but TearDown still
        // runs.
        for (const char* sql :
             {"Insert into Kunden (KnNummer, KnFirma) values ('K-1', 'Papier AG')",
              "Insert into Ansprechpartner (APID, KnNummer, APFolge, APZuname) values (7, 'K-1', "
              "0, 'Meier')",
              "Insert into Artikel (ArtID, ArtBezeichnung, ArtLieferant, ArtLieferAP, "
              "ArtRabattflag, ArtGrundpreis, ArtPreisliste) values (1, 'Visitenkarten', 'K-1', 7, "
              "0, 0, '')",
              "Insert into Artikel (ArtID, ArtBezeichnung, ArtGrundpreis) values (2, 'Falzen', "
              "2.5)",
              "Insert into Artikel (ArtID, ArtBezeichnung, ArtGrundpreis, ArtPreisliste) values "
              "(3, 'Flyer', 2.5, '1' || char(9) || '10' || char(9) || '5' || char(13) || '11' || "
              "char(9) || '0' || char(9) || '4')"})
            ASSERT_TRUE(mDb.Db().SQLExecute(QString::fromUtf8(sql))) << sql;
        ASSERT_TRUE(mDb.Db().Commit());
        Merixmodul::SetBruchwaehrung(Merixmodul::kBruchwaehrungVorgabe);
        // One screen of 1600 by 1000 stands in for the real ones, so window placement does not
        // depend on the machine running the test.
        BildschirmquelleSetzen([] { return QList<QRect>{{0, 0, 1600, 1000}}; });
        Prefs::SetFenstergeometrie(&Fenstergeometrie);
        Merixmodul::EditorenRegistrieren();
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1200, 900);
        mRahmen->show();
        // A widget gets the keyboard focus only inside the active window, and Eingeben depends on
        // that focus.
        QApplication::setActiveWindow(mRahmen.get());
        Abarbeiten();
    }
    void TearDown() override {
        // Catches editors that a failed assertion left open. A changed one asks before it closes,
        // so its answer is queued first; Alternate lets the window close.
        for (Fenster* f : Fensterliste::Alle()) {
            if (auto* editor = qobject_cast<ArtikeleditorNeu*>(f)) {
                if (editor->Artikel().Changed()) mDialoge->QueueAnswer(QuestionAnswer::Alternate);
                editor->Schliessen();
            }
        }
        Abarbeiten();
        // The handler installed by the price mode test stays in force after that test's body ends,
        // so it is taken out here before the next test.
        Modalanzeige::Installieren(nullptr);
        mRahmen.reset();
        Abarbeiten();
        // The registries are static and outlive the fixture; empty entries replace the openers, so
        // that later tests do not inherit them.
        for (const Editorart art : {Editorart::Angebot, Editorart::Kunde, Editorart::Rechnung,
                                    Editorart::AktAuftrag, Editorart::Artikel}) {
            Merixmodul::Editorregister::Registrieren(art, {});
            Merixmodul::OffeneEditoren::Registrieren(art, {});
        }
        Prefs::SetFenstergeometrie({});
        BildschirmquelleSetzen({});
    }

    // Returns the first article editor in the window list without comparing its id, so a test must
    // close one article before opening another. Null means that no editor came up, which callers
    // assert before using the result.
    static ArtikeleditorNeu* Oeffnen(quint64 id) {
        Merixmodul::ArtikelBearbeiten(id);
        Abarbeiten();
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<ArtikeleditorNeu*>(f)) return editor;
        return nullptr;
    }
    // The result is taken before pending events run, because the window may be deleted while they
    // do; fenster is not touched after that.
    static bool Schliessen(Fenster* fenster) {
        const bool zu = fenster->Schliessen();
        Abarbeiten();
        return zu;
    }
    // Types over the field's text and commits it with Return.
    static void Eingeben(QWidget* feld, const QString& text) {
        feld->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
        // Ctrl+A selects the present text so that the typed keys replace it. Without it, the new
        // characters would mix with the old value.
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
        Abarbeiten();
    }

    // Declared first and so destroyed last: the database outlives the dialog script and the frame.
    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
    std::unique_ptr<Rahmenfenster> mRahmen;
};

// The typed price reaches the article in the regional form and shows in the
// currency format; an untouched article with its supplier closes without a
// question, and asking again brings the same window forward.
TEST_F(ArtikeleditorNeuTest, TypedPriceIsStoredAndAnUntouchedArticleClosesAtOnce) {
    ArtikeleditorNeu* editor = Oeffnen(1);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Title(), QStringLiteral("Bearbeiten Artikel \"Visitenkarten\""));
    EXPECT_FALSE(editor->Artikel().Changed());
    EXPECT_FALSE(editor->cbRabattflag->Value());
    EXPECT_FALSE(editor->Kundentoolbar1->PDFButton->isEnabled());
    EXPECT_TRUE(editor->Kundentoolbar1->SichernButton->isEnabled());
    EXPECT_EQ(Oeffnen(1), editor);
    EXPECT_TRUE(Schliessen(editor));
    EXPECT_TRUE(mDialoge->CallsOf(Art::Ask).empty());

    editor = Oeffnen(1);
    ASSERT_TRUE(editor);
    // The comma is the decimal mark and the point groups thousands: "1234,5" becomes 1234.5 in the
    // record and comes back in the field as "1.234,50 €".
    Eingeben(editor->efPreis, QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(editor->Artikel().Einzelpreis(), 1234.5);
    EXPECT_EQ(editor->efPreis->Text(), QStringLiteral("1.234,50 €"));
    EXPECT_TRUE(editor->Artikel().Changed());
    editor->Kundentoolbar1->Action(*editor->Kundentoolbar1->SichernButton);
    Abarbeiten();
    EXPECT_EQ(mDb.Db().SelectValue(QStringLiteral("Select ArtEinzelpreis from Artikel where "
                                                  "ArtID = 1")),
              QVariant(1234.5));
    // The contact 7 was set by SetUp and not touched in the editor, so saving the price must leave
    // it in place.
    EXPECT_EQ(mDb.Db().SelectValue(QStringLiteral("Select ArtLieferAP from Artikel where ArtID = "
                                                  "1")),
              QVariant(7));
    // The save cleared the changed state, so this close must not ask either, and no answer is
    // queued for it.
    EXPECT_TRUE(Schliessen(editor));
    EXPECT_TRUE(mDialoge->CallsOf(Art::Ask).empty());
}

// The title names the article as stored: after a save by the toolbar or by
// Ctrl+S it follows the new name, and an unsaved rename leaves it.
TEST_F(ArtikeleditorNeuTest, TheTitleFollowsTheSavedName) {
    ArtikeleditorNeu* editor = Oeffnen(2);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Title(), QStringLiteral("Bearbeiten Artikel \"Falzen\""));
    Eingeben(editor->efBezeichnung, QStringLiteral("Falzen 2-Bruch"));
    EXPECT_EQ(editor->Title(), QStringLiteral("Bearbeiten Artikel \"Falzen\""));
    editor->Kundentoolbar1->Action(*editor->Kundentoolbar1->SichernButton);
    Abarbeiten();
    EXPECT_EQ(editor->Title(), QStringLiteral("Bearbeiten Artikel \"Falzen 2-Bruch\""));

    Eingeben(editor->efBezeichnung, QStringLiteral("Falzen Kreuzbruch"));
    // The key goes to the name field, not to the window, so the shortcut has to work while the
    // user is still in a field. Eingeben has already committed the text with Return.
    QTest::keyClick(editor->efBezeichnung, Qt::Key_S, Qt::ControlModifier);
    Abarbeiten();
    EXPECT_FALSE(editor->Artikel().Changed());
    EXPECT_EQ(editor->Title(), QStringLiteral("Bearbeiten Artikel \"Falzen Kreuzbruch\""));
    EXPECT_TRUE(Schliessen(editor));
}

// The way of finding the price follows from the stored table and base price,
// opening marks nothing, and the table's range reads the same after the mode
// is applied and after the table dialog.
TEST_F(ArtikeleditorNeuTest, PriceModesFollowTheTableAndTheBasePrice) {
    // One row per article: expected list index, then whether the price field, the base price field
    // and the table button show, then the range text. Article 3 has a base price of 2.5 as well,
    // yet its table decides: index 2, with the base price hidden.
    const struct {
        quint64 Id;
        int Modus;
        bool Einzelpreis;
        bool Grundpreis;
        bool Tabelle;
        const char* Spanne;
    } faelle[] = {
        {1, 0, true, false, false, ""},
        {2, 1, true, true, false, ""},
        {3, 2, false, false, true, "4,00 € - 5,00 €"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Id);
        ArtikeleditorNeu* editor = Oeffnen(f.Id);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->pmPreisfindung->ListIndex(), f.Modus);
        EXPECT_EQ(editor->pmPreisfindung->Text(), editor->pmPreisfindung->List(f.Modus));
        // isVisibleTo asks whether the field would show if the editor did, so the result reflects
        // the price mode and not the state of the window around it.
        EXPECT_EQ(editor->efPreis->isVisibleTo(editor), f.Einzelpreis);
        EXPECT_EQ(editor->efGrundpreis->isVisibleTo(editor), f.Grundpreis);
        EXPECT_EQ(editor->stBeschriftung(12)->isVisibleTo(editor), f.Grundpreis);
        EXPECT_EQ(editor->pbTabelle->isVisibleTo(editor), f.Tabelle);
        EXPECT_EQ(editor->lblVarPreis->Text(), QString::fromUtf8(f.Spanne));
        EXPECT_FALSE(editor->Artikel().Changed()) << "opening marks nothing";
        if (f.Tabelle) {
            // The dialog closed at once leaves a table in its own text form
            // as it was: nothing is marked, and the range reads as before.
            Modalanzeige::Installieren([](Fenster& dialog) {
                // A failed assertion here leaves only the handler, not the test, and the dialog is
                // then not closed by it.
                ASSERT_TRUE(qobject_cast<Preislisteneditor*>(&dialog));
                dialog.Schliessen();
            });
            editor->pbTabelle->Push();
            Abarbeiten();
            EXPECT_EQ(editor->lblVarPreis->Text(), QString::fromUtf8(f.Spanne));
            EXPECT_EQ(editor->Artikel().Preisliste(), kStaffel);
            EXPECT_FALSE(editor->Artikel().Changed());
            // The simple price clears table and base price and shows the
            // record's values.
            editor->pmPreisfindung->SetListIndex(0);
            EXPECT_TRUE(editor->Artikel().Preisliste().isEmpty());
            EXPECT_EQ(editor->Artikel().Grundpreis(), 0);
            EXPECT_EQ(editor->efGrundpreis->Wert(), 0);
            EXPECT_TRUE(editor->Artikel().Changed());
            EXPECT_TRUE(editor->lblVarPreis->Text().isEmpty());
        }
        // Only article 3 was changed, by the switch to the simple price. An answer queued for the
        // other two would stay unused and be taken by a later question.
        if (editor->Artikel().Changed()) mDialoge->QueueAnswer(QuestionAnswer::Alternate);
        EXPECT_TRUE(Schliessen(editor));
    }
}

// An article read from a file is new (id 0) and shown changed, so closing it
// at once asks; saving stores it under a new id.
TEST_F(ArtikeleditorNeuTest, AnImportedArticleAsksBeforeItIsDropped) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("artikel.xml"));
    {
        Artikelklasse vorlage(1, nullptr);
        // SaveToFile returns a message that is empty on success, hence the check for an empty
        // text.
        ASSERT_TRUE(vorlage.SaveToFile(datei).isEmpty());
    }
    Artikelklasse::Dateiinhalt inhalt = Artikelklasse::AusDateiLesen(datei);
    ASSERT_TRUE(inhalt.Artikel) << inhalt.Meldung.toStdString();
    // QPointer turns null once the window is deleted, so the successful close further down leaves
    // no dangling pointer.
    QPointer<ArtikeleditorNeu> editor = Fenster::Neu<ArtikeleditorNeu>(inhalt.Artikel);
    Abarbeiten();
    EXPECT_EQ(inhalt.Artikel->MeinEditor, editor.data());
    // Cancel keeps the window open, so the same editor can be closed a second time with another
    // answer.
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(Schliessen(editor));
    ASSERT_EQ(mDialoge->CallsOf(Art::Ask).size(), 1u);
    EXPECT_EQ(mDialoge->CallsOf(Art::Ask)[0].Message,
              QStringLiteral("Möchten Sie die Änderungen an diesem Artikel sichern?"));
    // Action saves and then closes, which is what puts the imported article into the table.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_TRUE(Schliessen(editor));
    // Article 1 and the import share the name, so two rows are expected; one row would mean that
    // the import was not stored or had replaced article 1.
    EXPECT_EQ(mDb.Db().SelectValue(QStringLiteral("Select count(*) from Artikel where "
                                                  "ArtBezeichnung = 'Visitenkarten'")),
              QVariant(2))
        << "stored beside the article of the file's id, never over it";
}

// The reset puts the window at its fixed size, centred with the half pixel
// cut off.
TEST_F(ArtikeleditorNeuTest, TheWindowHasItsFixedSizeAndResetsCentred) {
    ArtikeleditorNeu* editor = Oeffnen(1);
    ASSERT_TRUE(editor);
    // Equal minimum and maximum sizes are what keep the user from resizing the window: 600 wide,
    // and 500 high plus the bar.
    EXPECT_EQ(editor->minimumSize(), QSize(600, 500 + editor->Leistenhoehe()));
    EXPECT_EQ(editor->maximumSize(), editor->minimumSize());
    // The bar height is in both the area and the window, so it cancels out: 1041 - 500 leaves 541
    // free, half of that is 270.5, and the top edge lands on 270.
    const QRect lage = Struktureditoren::Zurueckgesetzt(QSize(1600, 1041 + editor->Leistenhoehe()),
                                                        editor->minimumSize());
    EXPECT_EQ(lage.top(), 270);
    EXPECT_EQ(lage.size(), editor->minimumSize());
}

}  // namespace
}  // namespace merix
