/*
 * Plays a user in front of a text field with text modules inside a document editor. The fixture
 * puts three modules into the database, a test opens the editor, and Klicken opens the field's
 * work menu with a prepared choice. Results are read from the recorded menu, the text, the calls
 * noted in the editor's Protokoll and the database. Modules and window factories must be in place
 * before the editor opens, because the menu is built then.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "controls/Belegeditor.h"
#include "controls/efStrukturTextArea.h"
#include "platform/gui/Fensterregister.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using test::Abarbeiten;

const QString kEinsetzen = QStringLiteral("Textbaustein einsetzen");
const QString kTextHinzu = QStringLiteral("Text zu den Textbausteinen hinzufügen");
const QString kAuswahlHinzu = QStringLiteral("Ausgewählten Text zu den Textbausteinen hinzufügen");
const QString kVorgabe = QStringLiteral("Diesen Text zur Voreinstellung machen");
const QString kAuswahlVorgabe = QStringLiteral("Ausgewählten Text zur Voreinstellung machen");
const QString kBearbeiten = QStringLiteral("Textbausteine bearbeiten");
const QString kVariablen = QStringLiteral("Variablen/Formatierungen zeigen");

class CoCoTextMitBausteinenTest : public test::Belegtest {
  protected:
    void SetUp() override {
        Belegtest::SetUp();
        // Zeta and Alpha share a group in different spellings, and their ids run against the
        // alphabet, so a case-sensitive match or a sort by id would show up in the menu. Rg
        // belongs to another group and must stay out.
        Ausfuehren(
            "insert into Textbausteine values (1, 'textangebotvor', 'Zeta', 'Z-Text'), "
            "(2, 'TextAngebotVor', 'Alpha', 'A-Text'), (3, 'TextRgVor', 'Rg', 'R')");
    }
    void TearDown() override {
        // The registry outlives a test, and the factories registered below hold references to
        // locals of the test body. Empty factories replace them before those references could be
        // used again.
        for (const char* klasse :
             {Fensterregister::kTextbausteineditor, Fensterregister::kVariablenPalette})
            Fensterregister::Registrieren(QString::fromUtf8(klasse), {});
        Belegtest::TearDown();
    }

    // The choice is set before the click, because the click opens the menu. An empty string
    // chooses nothing and just leaves the entries in mMenue for comparison.
    void Klicken(CoCoTextMitBausteinen* text, const QString& was) {
        Waehlen(was);
        QTest::mouseClick(text->Workmenu, Qt::LeftButton, Qt::NoModifier, QPoint(14, 14));
        Abarbeiten();
    }
};

TEST_F(CoCoTextMitBausteinenTest, TheMenuOffersTheHostsGroupAsItWasWhenItOpened) {
    test::Belegeditor* editor = Oeffnen();
    CoCoTextMitBausteinen* text = editor->Vortext;
    EXPECT_EQ(editor->Protokoll.filter("Vortext:"), QStringList({"Vortext:Open", "Vortext:Open"}));
    EXPECT_EQ(text->Caption(), "Vortext:");
    // Beta arrives after the menu was built, so the list below must not contain it.
    Ausfuehren("insert into Textbausteine values (4, 'TextAngebotVor', 'Beta', 'B')");

    Klicken(text, {});
    // The minus follows the commands that lack what they need here: no text is selected and no
    // window is registered for the editor or the palette.
    EXPECT_EQ(mMenue,
              QStringList({kEinsetzen, "Alpha", "Zeta", kTextHinzu, kAuswahlHinzu + "-", kVorgabe,
                           kAuswahlVorgabe + "-", kBearbeiten + "-", kVariablen + "-"}))
        << "ordered by abbreviation, the group in any case; built once";
    const Menueeintrag* wahl = text->Workmenu->DasMenue->Child("Bausteinwahl");
    ASSERT_NE(wahl, nullptr);
    EXPECT_EQ(wahl->Item(0)->Name(), "TB");
    // The entry carries the TBID as its tag, here 2 for Alpha, although it stands first.
    EXPECT_EQ(wahl->Item(0)->Tag().toString(), "2");

    // An empty text and a group without modules.
    text->SetText("");
    text->efInhalt->SetSelLength(0);
    editor->Vortext->BSKennung = "TextLSNach";
    // Changing the group does not alter a menu already built, so the rebuild is asked for
    // explicitly.
    text->Workmenu->menueaufbau();
    Klicken(text, {});
    EXPECT_EQ(mMenue,
              QStringList({kEinsetzen + "-", kTextHinzu + "-", kAuswahlHinzu + "-", kVorgabe,
                           kAuswahlVorgabe + "-", kBearbeiten + "-", kVariablen + "-"}));
    Klicken(text, kVorgabe);
    // The fallback "nichts" tells a stored empty text from a missing one.
    EXPECT_EQ(Prefs::PrefGetString("TextLSNach", "nichts", true, false), "")
        << "an empty default text is stored too";
    EXPECT_EQ(
        Db().SelectValue("Select count(*) from Vorgabe where VorKennung='TextLSNach'").toInt(), 1);
}

TEST_F(CoCoTextMitBausteinenTest, AChosenModuleOrDropGoesInAtTheCaretAndTellsTheHost) {
    test::Belegeditor* editor = Oeffnen();
    CoCoTextMitBausteinen* text = editor->Vortext;
    // "Sehr " and "geehrte " take 5 and 8 characters, so position 13 starts "Damen und Herren",
    // which is 16 long. The comma behind it has to survive the insertion.
    text->efInhalt->SetSelStart(13);
    text->efInhalt->SetSelLength(16);
    ASSERT_EQ(text->efInhalt->SelText(), "Damen und Herren");
    ASSERT_FALSE(text->Useredits());
    editor->Protokoll.clear();
    Klicken(text, "Alpha");
    EXPECT_EQ(text->Text(), "Sehr geehrte A-Text,");
    EXPECT_EQ(editor->Protokoll, QStringList({"Vortext:TextChange", "SetChangeState nein"}))
        << "one TextChange, though the text has no focus";

    // A module deleted since the menu was built inserts nothing.
    Ausfuehren("delete from Textbausteine where TBID=1");
    editor->Protokoll.clear();
    // The old menu still offers Zeta with the id 1, but its row is gone when the choice is carried
    // out, so neither text nor host changes.
    Klicken(text, "Zeta");
    EXPECT_EQ(text->Text(), "Sehr geehrte A-Text,");
    EXPECT_EQ(editor->Protokoll, QStringList());

    // Without a selection the drop replaces nothing and goes in front of the first character.
    text->efInhalt->SetSelStart(0);
    text->efInhalt->SetSelLength(0);
    EXPECT_EQ(test::Ablegen(text, *Daten(Ziehtypen::kKunde, "K1")), Qt::IgnoreAction);
    Ziehobjekt variable;
    variable.SetText("<DAT> ");
    EXPECT_NE(test::Ablegen(text, *variable.AlsMimeDaten()), Qt::IgnoreAction);
    EXPECT_EQ(text->Text(), "<DAT> Sehr geehrte A-Text,");
    // One pair of entries for two drops: the refused customer left no trace.
    EXPECT_EQ(editor->Protokoll, QStringList({"Vortext:TextChange", "SetChangeState nein"}));

    // Typing, only while the text has the focus.
    Fokus(text->efInhalt);
    EXPECT_TRUE(text->Useredits());
    editor->Protokoll.clear();
    QTest::keyClicks(text->efInhalt, "x");
    EXPECT_EQ(editor->Protokoll, QStringList({"Vortext:TextChange", "SetChangeState nein"}));
}

TEST_F(CoCoTextMitBausteinenTest, CommandsStoreModulesAndOpenTheRegisteredWindows) {
    test::ScriptedDialogsInstaller dialoge;
    int editoren = 0;
    QPointer<Fenster> palette;
    Fensterregister::Registrieren(QString::fromUtf8(Fensterregister::kTextbausteineditor),
                                  [&editoren](const QString&) -> Fenster* {
                                      ++editoren;
                                      return new Fenster(Fenster::Rahmenart::Dokument);
                                  });
    // The palette is created once and handed out again while it lives. The QPointer empties when
    // the window is deleted, so a later call would create a new one.
    Fensterregister::Registrieren(QString::fromUtf8(Fensterregister::kVariablenPalette),
                                  [&palette](const QString&) -> Fenster* {
                                      if (!palette) palette = Fenster::Neu<Fenster>();
                                      return palette;
                                  });
    test::Belegeditor* editor = Oeffnen();
    CoCoTextMitBausteinen* text = editor->Vortext;
    Klicken(text, kBearbeiten);
    Klicken(text, kBearbeiten);
    EXPECT_EQ(editoren, 2) << "each choice opens one more editor";
    Klicken(text, kVariablen);
    Klicken(text, kVariablen);
    ASSERT_TRUE(palette);
    EXPECT_TRUE(palette->IstGeoeffnet());
    // The list must hold the bare captions. An entry with a trailing minus would not match, so
    // this also proves both commands are enabled.
    EXPECT_TRUE(mMenue.contains(kBearbeiten) && mMenue.contains(kVariablen));

    // The selection is stored; the abbreviation is proposed from the whole text.
    text->efInhalt->SetSelStart(5);
    // Characters 5 to 11 are "geehrte".
    text->efInhalt->SetSelLength(7);
    editor->Protokoll.clear();
    dialoge->QueueInput(QStringLiteral("sg"));
    Klicken(text, kAuswahlHinzu);
    // The proposal is the first 20 characters of the text, cut in the middle of "und".
    EXPECT_EQ(dialoge->Calls().at(0).SuggestedName, "Sehr geehrte Damen u");
    // The three columns are joined to check them at once: id 4 follows the highest seeded id 3,
    // then come the host's group and the selected word.
    EXPECT_EQ(Db().SelectValue("Select TBID || TBGruppe || TBInhalt from Textbausteine where "
                               "TBKennung='sg'")
                  .toString(),
              "4TextAngebotVorgeehrte");
    EXPECT_EQ(editor->Protokoll, QStringList()) << "the text and the record stay as they are";
    Klicken(text, kAuswahlVorgabe);
    EXPECT_EQ(Prefs::PrefGetString("TextAngebotVor", "", true, false), "geehrte");
}

}  // namespace
}  // namespace merix
