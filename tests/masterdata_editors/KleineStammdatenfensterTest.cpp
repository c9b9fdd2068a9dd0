#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>

#include "Stammdatenfensterumgebung.h"
#include "controls/Farbenlistenzeichner.h"
#include "controls/Tabellenlistbox.h"
#include "database/Editorart.h"
#include "database/Grunddaten.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "editors/Editorklassenregistrierung.h"
#include "masterdata_editors/ArtikelListenfenster.h"
#include "masterdata_editors/Einheiteneditor.h"
#include "masterdata_editors/IndigoFarbenliste.h"
#include "masterdata_editors/Lieferanschrifteneditor.h"
#include "masterdata_editors/Maschinenlistenfenster.h"
#include "masterdata_editors/Textbausteineditor.h"
#include "masterdata_editors/Warengruppeneditor.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Ziehen.h"
#include "platform/gui/Ziehtypen.h"
#include "records/Belegkette.h"
#include "records/EinheitenListenKlasse.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The text modules, product groups, units, delivery addresses, the article
// palette, the machine list and the digital-press ink list on a fresh client
// file, played as the user plays them.
class KleineStammdatenfensterTest : public test::Stammdatenfensterumgebung {
  protected:
    // Reads the rows the list has at the moment. In a list with groups, these are the group rows
    // and the rows of opened groups, but not those of closed ones.
    static QStringList Zeilen(const Listenfeld& liste, int spalte = 0) {
        QStringList texte;
        for (int z = 0; z < liste.ListCount(); ++z) texte << liste.Cell(z, spalte);
        return texte;
    }
    // Types over the open cell and ends the edit as a click elsewhere does.
    static void Tippen(Listenfeld& liste, const QString& text) {
        // The cell may open only once events have run, hence the wait. A failed ASSERT leaves just
        // this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.ActiveCell() != nullptr; }));
        QWidget* feld = liste.ActiveCell();
        // Clearing the cell first lets an empty text be tested too: keyClicks sends nothing for
        // "", so Delete alone makes the cell empty.
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_Delete);
        QTest::keyClicks(feld, text);
        liste.EditierenBeenden();
        Abarbeiten();
    }
};

// New modules are "NEU", "NEU 2", "NEU 3", each open for its name; a text
// the user clears is stored empty, while the text the window itself shows
// or empties is never written.
TEST_F(KleineStammdatenfensterTest, TextModulesNameNewOnesAndStoreWhatTheUserTyped) {
    // Neither row belongs to the group shown first, so its list starts empty. The second one is
    // already called "NEU", but in another group: names are made unique within a group only, so
    // the first new module is still "NEU". Keys count over the whole table and go on with 3.
    Ausfuehren(
        "insert into Textbausteine values (1, 'TextAngebotNach', 'Gruß', 'Mit freundlichen "
        "Grüßen'), (2, 'TextRgVor', 'NEU', 'anderswo')");
    QPointer<Textbausteineditor> editor = Zeigen(new Textbausteineditor());
    EXPECT_EQ(editor->pmGruppe->Text(), QStringLiteral("Angebot"));
    EXPECT_EQ(editor->Filterwort, QStringLiteral("TextAngebotVor"));
    Listenfeld& liste = *editor->lbHeadlines;
    EXPECT_EQ(liste.ListCount(), 0);
    EXPECT_FALSE(editor->efText->Enabled());
    EXPECT_FALSE(editor->bbDelBaustein->Enabled());

    for (const char* name : {"NEU", "NEU 2", "NEU 3"}) {
        editor->bbAddBaustein->Action();
        Abarbeiten();
        ASSERT_NE(liste.ActiveCell(), nullptr) << "the new name is open for typing";
        // Ending the edit without typing keeps the suggested name, which the next round then finds
        // taken: "NEU" leads to "NEU 2", and that to "NEU 3".
        liste.EditierenBeenden();
        Abarbeiten();
        ASSERT_GE(liste.ListIndex(), 0);
        EXPECT_EQ(liste.Cell(liste.ListIndex(), 0), QString::fromUtf8(name));
    }
    EXPECT_EQ(Wert("Select group_concat(TBID || TBKennung || '/' || TBInhalt, '|') from "
                   "Textbausteine where TBGruppe = 'TextAngebotVor'"),
              QStringLiteral("3NEU/|4NEU 2/|5NEU 3/"));

    // The user types a text and deletes it whole: stored empty.
    liste.SetListIndex(Zeile(liste, QStringLiteral("NEU 2")));
    // The row is looked up by its name, so the test does not depend on where the list sorts it.
    // Selecting it moves the focus to the text, ready for typing.
    Abarbeiten();
    ASSERT_TRUE(editor->efText->hasFocus());
    QTest::keyClicks(editor->efText, QStringLiteral("Lieferung frei Haus"));
    // Read while the focus is still in the field: the text is stored as it is typed, without a
    // save or a change of focus.
    EXPECT_EQ(Wert("Select TBInhalt from Textbausteine where TBID = 4"),
              QStringLiteral("Lieferung frei Haus"));
    QTest::keyClick(editor->efText, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor->efText, Qt::Key_Delete);
    // The brackets tell an empty text from NULL, since joining NULL to a string in SQL gives NULL
    // and not "[]".
    EXPECT_EQ(Wert("Select '[' || TBInhalt || ']' from Textbausteine where TBID = 4"),
              QStringLiteral("[]"));

    // Showing another module and another group writes nothing.
    Ausfuehren("Update Textbausteine set TBInhalt = 'Skonto' where TBID = 4");
    // The table was changed behind the window's back. If moving between modules wrote the shown
    // text, the old empty text would replace "Skonto"; instead the text is read afresh on return.
    liste.SetListIndex(Zeile(liste, QStringLiteral("NEU 3")));
    liste.SetListIndex(Zeile(liste, QStringLiteral("NEU 2")));
    Abarbeiten();
    EXPECT_EQ(editor->efText->Text(), QStringLiteral("Skonto"));
    // Setting the button's value only marks it; Action then runs what a click would run and
    // switches the list to the texts that follow.
    editor->rbVornach(1)->SetValue(true);
    editor->rbVornach(1)->Action();
    Abarbeiten();
    EXPECT_EQ(Zeilen(liste), QStringList{QStringLiteral("Gruß")});
    // Five modules in key order: 3 and 5 are still empty, 4 keeps "Skonto", and the two rows from
    // the start are untouched.
    EXPECT_EQ(Wert("Select group_concat(TBInhalt, '|') from Textbausteine"),
              QStringLiteral("Mit freundlichen Grüßen|anderswo||Skonto|"));
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

// New groups take keys above every key in use, also one that only a position
// still carries; a "Fertig" that fails leaves the table and the window as
// they were, with one message.
TEST_F(KleineStammdatenfensterTest, ProductGroupsNeverReuseAKeyAndAFailedFertigKeepsTheList) {
    Ausfuehren("insert into Statistikgruppen values (3, 'Digital'), (7, 'Offset')");
    // No group has key 12, but a position still names it. A new group with that key would take
    // over the old position, so the next key is max(7, 12) + 1 = 13.
    Ausfuehren("insert into Positionen (GrpID, stgID) values (1, 12)");
    // A QPointer turns null when the window is destroyed, so the test can still ask afterwards
    // whether it is open.
    QPointer<Warengruppeneditor> editor = Zeigen(new Warengruppeneditor());
    Listenfeld& liste = *editor->lbEintraege;
    ASSERT_EQ(Zeilen(liste), QStringList({"Digital", "Offset"}));
    EXPECT_FALSE(editor->bbDel->Enabled());
    editor->bbAdd->Action();
    Abarbeiten();
    Tippen(liste, QStringLiteral("Großformat"));
    EXPECT_EQ(liste.CellTag(liste.LastIndex(), 0).toLongLong(), 13);
    liste.SetListIndex(Zeile(liste, QStringLiteral("Digital")));
    // Deleting changes the list only. The table keeps "Digital" until "Fertig" has stored the
    // list.
    editor->bbDel->Action();
    Abarbeiten();

    // Ordered by key in the inner query, so that the joined text can be compared as a whole.
    const char* stand =
        "Select group_concat(stgID || stgName, '|') from (Select * from Statistikgruppen order "
        "by stgID)";
    Ausfuehren(
        "Create trigger nein before insert on Statistikgruppen begin select raise(abort, "
        "'voll'); end");
    editor->pbFertig->Push();
    Abarbeiten();
    // "Digital" is still there although the list no longer has it. A store that fails at an insert
    // must leave no deletion behind.
    EXPECT_EQ(Wert(stand), QStringLiteral("3Digital|7Offset"));
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    ASSERT_TRUE(Fenster::IstOffen(editor)) << "the list stays for another try";
    // The window keeps the user's edits, so the second "Fertig" stores them without any retyping.
    EXPECT_EQ(Zeilen(liste), QStringList({"Offset", "Großformat"}));

    Ausfuehren("Drop trigger nein");
    editor->pbFertig->Push();
    Abarbeiten();
    EXPECT_FALSE(Fenster::IstOffen(editor));
    EXPECT_EQ(Wert(stand), QStringLiteral("7Offset|13Großformat"));
    EXPECT_EQ(Merixmodul::Statistikgruppenname(13), QStringLiteral("Großformat"))
        << "the names are loaded again";
}

// A list that did not load is never stored over the table.
TEST_F(KleineStammdatenfensterTest, ProductGroupsThatFailedToLoadAreNotStored) {
    // With the table renamed, the window finds nothing to read. Its list is then empty because
    // loading failed and not because there are no groups.
    Ausfuehren("Alter table Statistikgruppen rename to Gruppenrest");
    QPointer<Warengruppeneditor> editor = Zeigen(new Warengruppeneditor());
    EXPECT_FALSE(editor->Geladen());
    // The table is back and holds a row before "Fertig" is pressed. Storing the empty list now
    // would delete "Digital", so the window has to close without writing.
    Ausfuehren("Alter table Gruppenrest rename to Statistikgruppen");
    Ausfuehren("insert into Statistikgruppen values (3, 'Digital')");
    editor->pbFertig->Push();
    Abarbeiten();
    EXPECT_FALSE(Fenster::IstOffen(editor));
    EXPECT_EQ(Wert("Select group_concat(stgName) from Statistikgruppen"),
              QStringLiteral("Digital"));
}

// Decimal places read the typed text's leading number cut toward zero; a new
// unit takes the last id plus 1 and is stored with the list on close.
TEST_F(KleineStammdatenfensterTest, UnitsReadDecimalPlacesAndStoreTheListOnClose) {
    test::Einheitenrahmen einheiten;
    auto liste = Merixmodul::Einheitenliste();
    ASSERT_TRUE(liste);
    // A third unit is put into the shared list in memory, next to "Meter" and "Stück". The window
    // must be created after this, so that its grid includes the unit; later the test reads the
    // user's edits from the same list.
    liste->Einheiten.emplace_back(3);
    liste->SetSingular(3, QStringLiteral("Bogen"));
    QPointer<Einheiteneditor> editor = Zeigen(new Einheiteneditor());
    Tabellenlistbox& grid = *editor->lbEinheiten;
    // The grid sorts by the singular and not by the id: unit 3 comes first.
    EXPECT_EQ(Zeilen(grid), QStringList({"Bogen", "Meter", "Stück"}));

    editor->AddEinheit->Action();
    Abarbeiten();
    ASSERT_EQ(liste->Einheiten.back().ID, 4) << "units 1, 2, 3 give 4";
    ASSERT_NE(grid.ActiveCell(), nullptr);
    const int neu = 0;  // the empty singular sorts first
    EXPECT_EQ(grid.CellTag(neu, 0).toLongLong(), 4);
    EXPECT_EQ(grid.Cell(neu, 2), QStringLiteral("-1"));
    // Nothing is typed, so the singular stays empty and the unit keeps row 0. The cases below rely
    // on that row number.
    grid.EditierenBeenden();
    Abarbeiten();

    // Comma and point both end the number: "2,5" gives 2 and "3.9" gives 3. A sign is kept, and a
    // text without a leading number, or an empty one, gives 0.
    const struct {
        const char* Getippt;
        qint64 Kommastellen;
    } faelle[] = {{"3", 3}, {"2,5", 2}, {"3.9", 3}, {"-2", -2}, {"abc", 0}, {"", 0}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Getippt);
        grid.EditCell(neu, 2);
        Tippen(grid, QString::fromUtf8(fall.Getippt));
        EXPECT_EQ(liste->Kommastellen(4), fall.Kommastellen);
        EXPECT_EQ(grid.Cell(neu, 2), QString::fromUtf8(fall.Getippt)) << "shown as typed";
    }
    // The name is typed last, because "Rolle" may move the unit to another row and neu would no
    // longer point to it.
    grid.EditCell(neu, 0);
    Tippen(grid, QStringLiteral("Rolle"));
    EXPECT_EQ(liste->Singular(4), QStringLiteral("Rolle"));

    ASSERT_TRUE(editor->Schliessen());
    Abarbeiten();
    // The whole list is stored as one text in a single row, so the test looks for the new unit's
    // element in it.
    EXPECT_TRUE(Wert("Select VorInhalt from Vorgabe where VorKennung like "
                     "'Einheitengesamtliste'")
                    .contains(QStringLiteral("<Singular>Rolle</Singular>")));
}

// A failed store keeps the window open and the edits in the list.
TEST_F(KleineStammdatenfensterTest, UnitsStayOpenWhenTheirStoreFails) {
    test::Einheitenrahmen einheiten;
    QPointer<Einheiteneditor> editor = Zeigen(new Einheiteneditor());
    Ausfuehren(
        "Create trigger nein before insert on Vorgabe begin select raise(abort, 'voll'); end");
    // Nothing was edited, yet the close fails: the list is stored on closing even without a
    // change. A false return means that the window stays.
    EXPECT_FALSE(editor->Schliessen());
    EXPECT_TRUE(Fenster::IstOffen(editor));
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    Ausfuehren("Drop trigger nein");
    // The same window closes once the store works again; the failed attempt does not block it.
    EXPECT_TRUE(editor->Schliessen());
}

// A customer's list holds its own addresses only; a new one gets the highest
// key of the table plus 1 and is selected for typing; a row drags its text.
TEST_F(KleineStammdatenfensterTest, DeliveryAddressesOfOneCustomer) {
    // The underscore matters: as a LIKE pattern "K_1" would also match "K11" and show "Lager Elf"
    // to the wrong customer. The numbers must be compared as plain text.
    Ausfuehren(
        "insert into Lieferanschrift (KnNummer, LAInhalt, LAID) values ('K11', 'Lager Elf', 8), "
        "('K_1', 'Halle 1\nTor 3', 2)");
    QPointer<Lieferanschrifteneditor> editor =
        Zeigen(new Lieferanschrifteneditor(QStringLiteral("K_1")));
    Listenfeld& liste = *editor->lbAdressen;
    EXPECT_EQ(Zeilen(liste), QStringList{QStringLiteral("Halle 1\nTor 3")});
    EXPECT_EQ(liste.ListIndex(), -1);
    EXPECT_FALSE(editor->efAdresse->Enabled());

    editor->bbAddAdresse->Action();
    Abarbeiten();
    // The highest key belongs to the other customer: 8 + 1 = 9. Counting only the customer's own
    // addresses would give 3.
    EXPECT_EQ(Wert("Select KnNummer || LAInhalt from Lieferanschrift where LAID = 9"),
              QStringLiteral("K_1NEU"));
    ASSERT_GE(liste.ListIndex(), 0);
    EXPECT_EQ(editor->AktID, 9);
    EXPECT_EQ(editor->efAdresse->Text(), QStringLiteral("NEU"));
    EXPECT_TRUE(editor->efAdresse->Enabled());

    std::optional<Ziehobjekt> gezogen;
    Ziehen::Installieren([&gezogen](QWidget*, const Ziehobjekt& objekt) {
        gezogen = objekt;
        return Qt::CopyAction;
    });
    liste.SetListIndex(Zeile(liste, QStringLiteral("Halle 1\nTor 3")));
    // DragRow is a handler that the window sets on its list; it is checked before it is called.
    ASSERT_TRUE(liste.DragRow);
    Ziehobjekt objekt;
    // Called directly, without moving the mouse. It fills the object for the given row and returns
    // whether the row can be dragged.
    ASSERT_TRUE(liste.DragRow(liste.ListIndex(), objekt));
    EXPECT_EQ(objekt.RawData(Ziehtypen::kLieferanschrift), QStringLiteral("Halle 1\nTor 3"));

    editor->bbDelAdresse->Action();
    Abarbeiten();
    // Address 2 was still selected from the drag and is the one deleted. The other customer's
    // address 8 stays.
    EXPECT_EQ(Wert("Select group_concat(LAID) from Lieferanschrift order by LAID"),
              QStringLiteral("8,9"));
    EXPECT_EQ(liste.ListIndex(), -1);
    EXPECT_TRUE(mDialoge->Messages().isEmpty());

    // Escape closes the dialog as "OK" does.
    liste.setFocus(Qt::OtherFocusReason);
    Abarbeiten();
    QTest::keyClick(&liste, Qt::Key_Escape);
    Abarbeiten();
    EXPECT_FALSE(Fenster::IstOffen(editor));
}

// NULL and empty groups are one row; a group's name is no pattern ("A%"
// lists its own articles only, "Papier" and "papier" each other's); opened
// groups stay open across refills; an article row drags its ArtID.
TEST_F(KleineStammdatenfensterTest, ArticlePaletteGroupsAndDrags) {
    // Each group guards against one mix-up: NULL and '' must share a row, "A%" used as a pattern
    // would also catch the articles of "AB", and "Papier" and "papier" differ only in letter case.
    Ausfuehren(
        "insert into Artikel (ArtID, ArtBezeichnung, ArtGruppenname) values (1, 'Ohne', NULL), "
        "(2, 'Leer', ''), (3, 'Prozent', 'A%'), (4, 'Andere', 'AB'), (5, 'Groß', 'Papier'), "
        "(6, 'klein', 'papier'), (17, 'Zweistellig', 'AB')");
    QPointer<ArtikelListenfenster> palette = Zeigen(new ArtikelListenfenster());
    Listenfeld& liste = *palette->lbArtikel;
    ASSERT_EQ(Zeilen(liste), QStringList({"", "A%", "AB", "Papier", "papier"}));

    const struct {
        const char* Gruppe;
        const char* Artikel;
    } faelle[] = {{"", "Leer,Ohne"}, {"A%", "Prozent"}, {"papier", "Groß,klein"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Gruppe);
        // Looked up again for each case, because opening a group inserts its articles and moves
        // the rows below.
        const int zeile = Zeile(liste, QString::fromUtf8(fall.Gruppe));
        liste.SetExpanded(zeile, true);
        QStringList artikel;
        // The articles of a group are the rows after it with a depth above 0; the next group row
        // ends them.
        for (int z = zeile + 1; z < liste.ListCount() && liste.Tiefe(z) > 0; ++z)
            artikel << liste.Cell(z, 0);
        EXPECT_EQ(artikel.join(u','), QString::fromUtf8(fall.Artikel));
    }
    EXPECT_TRUE(palette->Geoeffnete.contains(QStringLiteral("A%")));

    // A refill builds the rows anew and opens the groups whose names are in Geoeffnete. "AB" was
    // never opened and stays closed, so its two articles are not counted.
    palette->Basisfuellung();
    EXPECT_EQ(liste.ListCount(), 5 + 2 + 1 + 2) << "the opened groups open again";
    liste.SetListIndex(Zeile(liste, QStringLiteral("AB")));
    EXPECT_FALSE(palette->bbRemoveArtikel->Enabled()) << "a group row is no article";
    Ziehobjekt gruppe;
    // A group row refuses the drag, so nothing can be dropped as an article by mistake.
    EXPECT_FALSE(liste.DragRow(liste.ListIndex(), gruppe));

    liste.SetExpanded(Zeile(liste, QStringLiteral("AB")), true);
    liste.SetListIndex(Zeile(liste, QStringLiteral("Zweistellig")));
    EXPECT_TRUE(palette->bbRemoveArtikel->Enabled());
    Ziehobjekt artikel;
    ASSERT_TRUE(liste.DragRow(liste.ListIndex(), artikel));
    EXPECT_EQ(artikel.Typen(), QStringList{Ziehtypen::kArtikel});
    // The data is the article's key as text; 17 is no row number here and has two digits, so
    // neither a row index nor a single digit would pass.
    EXPECT_EQ(artikel.RawData(Ziehtypen::kArtikel), QStringLiteral("17"));
    EXPECT_FALSE(artikel.DragPicture.isNull());
}

// Plus stores "NEU" and opens it; minus deletes after "Ja, löschen" only.
TEST_F(KleineStammdatenfensterTest, ArticlePaletteMakesAndDeletesArticles) {
    Ausfuehren("insert into Artikel (ArtID, ArtBezeichnung, ArtGruppenname) values (4, 'A4', 'P')");
    std::vector<qint64> geoeffnet;
    // The first function would name the key of an open article editor and finds none. The second
    // takes the place of creating an editor: it records the key it is asked for and returns no
    // window.
    Merixmodul::EditorklasseRegistrieren(
        Merixmodul::Editorart::Artikel, [](Fenster*) { return std::nullopt; },
        [&geoeffnet](const Merixmodul::Editorregister::Schluessel& s, bool) -> Fenster* {
            geoeffnet.push_back(std::get<qint64>(s));
            return nullptr;
        });
    QPointer<ArtikelListenfenster> palette = Zeigen(new ArtikelListenfenster());
    palette->bbAddArtikel->Action();
    Abarbeiten();
    // The new article gets the highest key plus 1, 4 + 1 = 5, and the opener is called with that
    // key.
    EXPECT_EQ(geoeffnet, std::vector<qint64>{5});
    // ifnull makes a missing group visible as "-": the new article is stored without a group.
    EXPECT_EQ(Wert("Select ArtBezeichnung || ifnull(ArtGruppenname, '-') from Artikel where "
                   "ArtID = 5"),
              QStringLiteral("NEU-"));

    // An insert that fails opens no editor.
    Ausfuehren(
        "Create trigger nein before insert on Artikel begin select raise(abort, 'voll'); end");
    palette->bbAddArtikel->Action();
    Abarbeiten();
    // Still the one call from before: the editor opens only after the row has been stored.
    EXPECT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    Ausfuehren("Drop trigger nein");

    Listenfeld& liste = *palette->lbArtikel;
    palette->Basisfuellung();
    liste.SetExpanded(Zeile(liste, QStringLiteral("P")), true);
    liste.SetListIndex(Zeile(liste, QStringLiteral("A4")));
    // In this question Action keeps the article and Alternate deletes it. The answer has to be
    // queued first, because the question is asked while the button's action runs.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    palette->bbRemoveArtikel->Action();
    EXPECT_EQ(Wert("Select count(*) from Artikel where ArtID = 4"), QStringLiteral("1"));
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    palette->bbRemoveArtikel->Action();
    Abarbeiten();
    EXPECT_EQ(Wert("Select count(*) from Artikel where ArtID = 4"), QStringLiteral("0"));
    // The row left is the group without a name, which holds the new "NEU" and is closed.
    EXPECT_EQ(Zeilen(liste), QStringList{QString()}) << "the emptied group is gone";
    const auto fragen = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask);
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0].Message, QStringLiteral("Wollen Sie den Artikel \"A4\" wirklich löschen?"));
    // Removed before the test ends, because the registered function holds a reference to the local
    // geoeffnet.
    Merixmodul::Editorregister::Registrieren(Merixmodul::Editorart::Artikel, {});
    Merixmodul::OffeneEditoren::Registrieren(Merixmodul::Editorart::Artikel, {});
}

// A press editor standing in for the real one: it has unsaved changes and
// asks the user when it is to close.
class Presseneditor : public Fenster {
  public:
    explicit Presseneditor(qint64 id)
        : Fenster(Rahmenart::Dokument, QStringLiteral("Presse")), ID(id) {}
    // The key under which the registered functions recognise this window as the editor of a press.
    qint64 ID;

  protected:
    // Returning true stops the close. Only Cancel does so here; any other answer lets the window
    // go, and its changes with it.
    bool Event_CancelClose(bool) override {
        Question frage;
        frage.Message = QStringLiteral("Änderungen sichern?");
        frage.ActionButton = QStringLiteral("Änderungen verwerfen");
        frage.CancelButton = QStringLiteral("Weiter bearbeiten");
        return Dialogs::Current().Ask(frage) == QuestionAnswer::Cancel;
    }
};

// "Löschen" on a press whose changed editor is open asks that editor first:
// "Weiter bearbeiten" keeps the press, and only a closed editor lets it go.
TEST_F(KleineStammdatenfensterTest, MachineListDeletesOnlyOnceTheEditorHasClosed) {
    // The copier and the press share key 5 in different tables. A deletion that went by the key
    // without the kind would hit both.
    Ausfuehren("insert into Maschinen (msid, msname) values (5, 'Kopierer')");
    Ausfuehren("insert into Indigo (IndID, IndName) values (5, 'Presse')");
    Ausfuehren("insert into OffsetMaschine (ODID, ODName) values (2, 'Zylinder')");
    // The first function tells which press a window edits, so that an open editor can be found by
    // its key; the second creates the editor for a key.
    Merixmodul::EditorklasseRegistrieren(
        Merixmodul::Editorart::Indigo,
        [](Fenster* f) -> std::optional<Merixmodul::Editorregister::Schluessel> {
            if (auto* p = dynamic_cast<Presseneditor*>(f)) return p->ID;
            return std::nullopt;
        },
        [](const Merixmodul::Editorregister::Schluessel& s, bool) -> Fenster* {
            return new Presseneditor(std::get<qint64>(s));
        });
    QPointer<Maschinenlistenfenster> fenster = Zeigen(new Maschinenlistenfenster());
    Listenfeld& liste = *fenster->lbMaschinen;
    ASSERT_EQ(Zeilen(liste), QStringList({"Kopierer", "Presse", "Zylinder"}));
    EXPECT_EQ(Zeilen(liste, 1), QStringList({"Toner", "Indigo", "Offset"}));
    EXPECT_FALSE(fenster->bbDelMaschine->Enabled());

    liste.SetListIndex(1);
    liste.DoubleClick();
    Abarbeiten();
    // The editor just opened stands first in the window list.
    QPointer<Fenster> editor = Fensterliste::An(0);
    // dynamic_cast, since this class has no Q_OBJECT, which qobject_cast would need.
    ASSERT_TRUE(dynamic_cast<Presseneditor*>(editor.data()));

    // The answers are used in the order queued: the first for the list's question, the second for
    // the one the editor asks as it is being closed.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);  // "Löschen"
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);     // "Weiter bearbeiten"
    liste.SetListIndex(1);
    fenster->bbDelMaschine->Action();
    Abarbeiten();
    EXPECT_EQ(Wert("Select count(*) from Indigo"), QStringLiteral("1"));
    EXPECT_TRUE(Fenster::IstOffen(editor));
    const auto fragen = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask);
    // Two questions show that the editor was really asked, and not that the deletion stopped at
    // the first one.
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0].Message,
              QStringLiteral("Möchten Sie die Maschine \"Presse\" wirklich löschen?"));
    EXPECT_EQ(fragen[0].Buttons.value(0), QStringLiteral("Abbrechen"));

    // The press is still selected after the refused attempt. This time the editor gives way, and
    // the row is deleted after it has closed.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    mDialoge->QueueAnswer(QuestionAnswer::Action);  // "Änderungen verwerfen"
    fenster->bbDelMaschine->Action();
    Abarbeiten();
    EXPECT_FALSE(Fenster::IstOffen(editor));
    EXPECT_EQ(Wert("Select count(*) from Indigo"), QStringLiteral("0"));
    EXPECT_EQ(Zeilen(liste), QStringList({"Kopierer", "Zylinder"}));
    EXPECT_EQ(Wert("Select count(*) from Maschinen"), QStringLiteral("1"))
        << "same key, other kind";
    Merixmodul::Editorregister::Registrieren(Merixmodul::Editorart::Indigo, {});
    Merixmodul::OffeneEditoren::Registrieren(Merixmodul::Editorart::Indigo, {});
}

// The base colours by letter, letter case aside; the headings take no press.
TEST_F(KleineStammdatenfensterTest, InkListPaintsBaseColoursAndKeepsItsHeadings) {
    const struct {
        const char* Buchstabe;
        QColor Farbe;
    } faelle[] = {{"C", QColor(0, 128, 255)},  {"c", QColor(0, 128, 255)},
                  {"M", QColor(255, 0, 128)},  {"Y", QColor(255, 216, 0)},
                  {"K", QColor(0, 0, 0)},      {"S", QColor(128, 128, 128)},
                  {"", QColor(128, 128, 128)}, {"CM", QColor(128, 128, 128)}};
    // Only a single letter C, M, Y or K has a colour of its own. "S", an empty text and "CM" fall
    // back to grey.
    for (const auto& fall : faelle)
        EXPECT_EQ(Farbenlistenzeichner::Grundfarbe(QString::fromUtf8(fall.Buchstabe)), fall.Farbe)
            << fall.Buchstabe;

    // One ink has all its values and a lower-case colour letter; the other has only a name, to
    // show what the list makes of NULL.
    Ausfuehren(
        "insert into Indigofarben (ifID, ifName, ifPreis, ifVolldrucke, ifDoubleImp, "
        "ifGrundfarbe, ifMinimum, ifVorrat) values (3, 'Cyan', 120.5, 4000, 'true', 'c', 2, 5), "
        "(4, 'Blau', NULL, NULL, NULL, NULL, NULL, NULL)");
    QPointer<IndigoFarbenliste> fenster = Zeigen(new IndigoFarbenliste());
    Listenfeld& liste = *fenster->lbIndFarben;
    // Sorted by name, so "Blau" with key 4 is row 0 and "Cyan" with key 3 is row 1.
    ASSERT_EQ(liste.ListCount(), 2);
    EXPECT_EQ(QStringList({liste.Cell(1, 0), liste.Cell(1, 1), liste.Cell(1, 2), liste.Cell(1, 3),
                           liste.Cell(1, 4), liste.Cell(1, 5), liste.Cell(1, 6)}),
              QStringList({"Cyan", "120,50 €", "4000", "true", "c", "2", "5"}));
    // A missing price is shown as zero in the currency format, and a missing double impression as
    // "false".
    EXPECT_EQ(liste.Cell(0, 1), QStringLiteral("0,00 €"));
    EXPECT_EQ(liste.Cell(0, 3), QStringLiteral("false"));
    // The first cell's tag carries the ink's key; the double click below passes it on as "3".
    EXPECT_EQ(liste.CellTag(1, 0).toLongLong(), 3);

    ASSERT_TRUE(liste.MouseDown);
    // The limit of the heading: a press at height 15 is still caught there, and one at 16 goes to
    // the rows.
    EXPECT_TRUE(liste.MouseDown(5, 15));
    EXPECT_FALSE(liste.MouseDown(5, 16));

    // Until the ink editor is registered, neither plus nor a double click
    // opens anything.
    EXPECT_FALSE(fenster->AddIndFarbe->Enabled());
    std::vector<QString> gemacht;
    // Stands in for the ink editor: it records the key it is asked for and opens no window.
    Fensterregister::Registrieren(QString::fromUtf8(Fensterregister::kIndigoFarbenEditor),
                                  [&gemacht](const QString& schluessel) -> Fenster* {
                                      gemacht.push_back(schluessel);
                                      return nullptr;
                                  });
    // Registering does not enable the button by itself, as the window checks for the editor when
    // it is activated. The frame is made active first, so that the list window then has an
    // activation to go through.
    mRahmen->activateWindow();
    QApplication::setActiveWindow(mRahmen.get());
    Abarbeiten();
    fenster->Aktivieren();
    EXPECT_TRUE(fenster->AddIndFarbe->Enabled()) << "at the next activation";
    fenster->AddIndFarbe->Action();
    liste.SetListIndex(1);
    EXPECT_TRUE(fenster->DelIndFarbe->Enabled());
    liste.DoubleClick();
    // Plus asks for key "0", a new ink, and the double click for the key of row 1.
    EXPECT_EQ(gemacht, std::vector<QString>({"0", "3"}));
    // Unregistered here because the function refers to the local gemacht, which ends with the
    // test.
    Fensterregister::Registrieren(QString::fromUtf8(Fensterregister::kIndigoFarbenEditor), {});
}

}  // namespace
}  // namespace merix
