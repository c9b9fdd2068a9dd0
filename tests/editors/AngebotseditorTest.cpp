/*
 * Runs the offer editor as a user would, with typed text, clicked buttons, dropped articles and
 * costings, printed PDFs and the list it is opened from. Offers are opened through the
 * application's opener, which stores a new offer before showing it, so each test has an ID to
 * check the database with. A test either closes an editor with its changes saved, or clears the
 * change flag first so that no question comes up. Results are checked in the editor and, where
 * saving matters, by loading the offer again. The last test checks layout only.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <optional>

#include "Belegeditorumgebung.h"
#include "controls/Angebotstoolbar.h"
#include "controls/CoCoAnschriften.h"
#include "controls/CoCoGruppeneditor.h"
#include "controls/CoCoKundeAP.h"
#include "controls/PrintableListbox.h"
#include "controls/ccDatum.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "costing/Kalkulationsarten.h"
#include "costing/Kalkulationsklasse.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "database/Loeschen.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "documents/Druckmandant.h"
#include "editors/Angebotseditor.h"
#include "editors/Editoren.h"
#include "editors/Editorklassenregistrierung.h"
#include "lists/gui/Angebotslistenfenster.h"
#include "lists/gui/ccSQLMainliste.h"
#include "masterdata_editors/ArtikelListenfenster.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Ziehen.h"
#include "platform/gui/Ziehtypen.h"
#include "records/Angebotsklasse.h"
#include "records/EinheitenKlasse.h"
#include "records/EinheitenListenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "testkit/Ereignisse.h"
#include "testkit/PdfPruefung.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using Merixmodul::Editorart;
using Merixmodul::Editorregister;
using test::Abarbeiten;

class AngebotseditorTest : public test::Belegeditorumgebung {
  protected:
    // Clears the change flag, so that the window closes without asking and its edits are lost.
    void Verwerfen(Fenster& fenster) override {
        if (auto* editor = qobject_cast<Angebotseditor*>(&fenster))
            editor->Angebot().SetGeaendert(false);
    }

    static std::vector<Angebotseditor*> Editoren() {
        std::vector<Angebotseditor*> editoren;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<Angebotseditor*>(f)) editoren.push_back(editor);
        return editoren;
    }
    // The one open offer editor, frontmost first.
    static Angebotseditor* Offen() {
        const auto editoren = Editoren();
        return editoren.empty() ? nullptr : editoren.front();
    }
    // Uses the public opener, so an offer already open is brought forward instead of opened twice.
    // ID 0 makes a new offer. The editor is fetched from the front of the window list afterwards,
    // and is null if none came up.
    static Angebotseditor* Oeffnen(quint64 id, bool duplikat = false) {
        Merixmodul::AngebotBearbeiten(id, duplikat);
        Abarbeiten();
        return Offen();
    }
    static void Fokus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
    }
    // Sends real key presses, so the field's own change handling runs as it does for a user. The
    // text goes behind what is already there: " neu" typed into "Flyer" gives "Flyer neu".
    static void Tippen(QWidget* feld, const QString& text) {
        Fokus(feld);
        QTest::keyClicks(feld, text);
        Abarbeiten();
    }
    // Acts as if the entry with this tag had been picked from the print menu, without opening the
    // menu.
    static void Drucken(Angebotseditor& editor, const QString& tag) {
        Menueeintrag eintrag(tag, tag);
        eintrag.SetTag(tag);
        editor.Angebotstoolbar1->DropDownMenuAction(*editor.Angebotstoolbar1->PDFButton, eintrag);
        Abarbeiten();
    }
    // An offer stored with a number, a title and the given product group.
    static quint64 Gespeichert(const QString& nummer, quint64 statistikgruppe = 0) {
        // ID 0 starts a new offer; its real ID is returned after the save.
        Angebotsklasse angebot(nullptr, quint64(0));
        angebot.SetNummer(nummer);
        angebot.SetTitel(QStringLiteral("Flyer"));
        angebot.SetKunde(QStringLiteral("K100"));
        angebot.SetStatistikgruppe(statistikgruppe);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(angebot.SaveToDatabase());
        return angebot.IDNr;
    }
    // The positions page shown, a new group made and selected, so that what
    // is dropped on the positions goes into it.
    static CoCoGruppeneditor* NeueGruppeGewaehlt(Angebotseditor& editor) {
        editor.tpMain->SetValue(1);
        Abarbeiten();
        CoCoGruppeneditor* gruppen = editor.ccGruppeneditor1;
        Klick(gruppen->bbNeueGruppe);
        // Row 0 is the new group only as long as the offer had no groups before, so this helper is
        // meant for new offers.
        gruppen->lbGruppen->SetListIndex(0);
        Abarbeiten();
        return gruppen;
    }
    static qint64 Angebotszahl() {
        const auto satz =
            Merixmodul::Datenbank()->SQLSelect(QStringLiteral("select count(*) from Angebote"));
        // Gives -1 if the query fails or has no row, which no real count can be mistaken for. The
        // field index starts at 1.
        return satz && !satz->AtEnd() ? satz->IdxField(1).Int64Value() : -1;
    }
};

// The road of an article into an offer: its group opened in the palette, its
// row dragged with the mouse onto the positions of the selected group, where
// it becomes a position made from the article.
TEST_F(AngebotseditorTest, AnArticleDraggedFromThePaletteBecomesAPosition) {
    // The article's ID, 42, is the thread through the whole test: it is the content of the drag
    // and later the article of the position.
    Ausfuehren(QStringLiteral(
        "insert into Artikel (ArtID, ArtBezeichnung, ArtGruppenname, ArtEinzelpreis, EinID) "
        "values (42, 'Papier A4', 'Papier', 4.2, 1)"));
    Angebotseditor* editor = Oeffnen(0);
    ASSERT_NE(editor, nullptr);
    CoCoGruppeneditor* gruppen = NeueGruppeGewaehlt(*editor);

    auto* palette = Fenster::Neu<ArtikelListenfenster>();
    Abarbeiten();
    Listenfeld& liste = *palette->lbArtikel;
    // Closed, the palette shows just the group's row; opened, the article follows as row 1.
    ASSERT_EQ(liste.ListCount(), 1);
    liste.SetExpanded(0, true);
    ASSERT_EQ(liste.ListCount(), 2);
    std::optional<Ziehobjekt> gezogen;
    // Splits the drag in two: the handler keeps a copy of the dragged object and reports a
    // successful copy, and the drop is carried out later by hand. That way the content can be
    // checked in between.
    Ziehen::Installieren([&gezogen](QWidget*, const Ziehobjekt& objekt) {
        gezogen = objekt;
        return Qt::CopyAction;
    });
    liste.SetListIndex(1);
    test::MitDerMausZiehen(liste.viewport(),
                           liste.visualRect(liste.Modell()->index(1, 0)).center());
    // Taken out as soon as it has done its work, since the handler writes into a local variable of
    // this test.
    Ziehen::Installieren(nullptr);
    ASSERT_TRUE(gezogen) << "an article row starts a drag";
    // The drag carries just the ID as text; name and price are not part of this entry.
    EXPECT_EQ(gezogen->RawData(Ziehtypen::kArtikel), QStringLiteral("42"));

    // Drops exactly what the palette handed out, so both ends have to agree on the format. The
    // selected group receives the position.
    test::Ablegen(gruppen->lbPosten->viewport(), *gezogen->AlsMimeDaten(), QPoint(10, 5));
    Abarbeiten();
    const auto& gruppe = *editor->Angebot().Positionen->Gruppen[0];
    ASSERT_EQ(gruppe.Count(), 1) << mDialoge->Messages().join('|').toStdString();
    EXPECT_EQ(gruppe.Positionen[0]->Artikel(), 42u);
    EXPECT_EQ(gruppe.Positionen[0]->Bezeichnung(), QStringLiteral("Papier A4"));
}

// "<" draws a number on every client: a template that was never set or was
// stored empty numbers as "{n}". An offer saved without a number cannot be
// printed, and its first save says how it gets one.
TEST_F(AngebotseditorTest, EveryClientDrawsANumberAndASaveWithoutOneSaysHow) {
    // The order of the cases matters: settings stay from one round to the next, so "never set" has
    // to run before a template is written. An absent value leaves the setting alone, while an
    // empty one is stored as such.
    const struct {
        const char* name;
        std::optional<QString> vorlage;
        const char* nummer;
    } faelle[] = {
        {"never set", std::nullopt, "1"},
        {"stored empty", QString(), "1"},
        {"a template", QStringLiteral("AG-{n}"), "AG-1"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.vorlage)
            Prefs::PrefSetString(QStringLiteral("Angebotsnummernvorlage"), true, false,
                                 *fall.vorlage);
        Angebotseditor* editor = Oeffnen(0);
        ASSERT_NE(editor, nullptr);
        Klick(editor->bbAutonummer);
        // "{n}" alone gives 1, and "AG-{n}" gives AG-1.
        EXPECT_EQ(editor->efAngNummer->Text(), QString::fromUtf8(fall.nummer));
        EXPECT_TRUE(editor->Angebotstoolbar1->PDFButton->isEnabled());
        EXPECT_TRUE(mDialoge->Messages().isEmpty()) << mDialoge->Messages().join('|').toStdString();
        // The drawn number is dropped with the offer's changes, so the second case can expect 1
        // once more.
        editor->Angebot().SetGeaendert(false);
        ASSERT_TRUE(editor->Schliessen());
        Abarbeiten();
    }

    Angebotseditor* editor = Oeffnen(0);
    ASSERT_NE(editor, nullptr);
    Tippen(editor->efTitel, QStringLiteral("Flyer"));
    Klick(editor->Angebotstoolbar1->SichernButton);
    EXPECT_FALSE(editor->Angebot().Changed());
    // Saved but without a number: the button stays off.
    EXPECT_FALSE(editor->Angebotstoolbar1->PDFButton->isEnabled());
    // The full text is kept in one place because it is compared twice.
    const QStringList gesagt{QStringLiteral(
        "Das Angebot ist ohne Angebotsnummer gespeichert. „PDF erzeugen“ ist erst mit einer "
        "Nummer möglich: „<“ neben „Angebotsnr.“ setzt die nächste Nummer ein. Wie die Nummern "
        "aussehen, legen Sie unter „Einstellungen › Einstellungen“ auf der Seite „Nummernkreise“ "
        "fest.")};
    EXPECT_EQ(mDialoge->Messages(), gesagt);
    // Once per window: a draft saved again is not told again.
    Tippen(editor->efTitel, QStringLiteral(" A5"));
    Klick(editor->Angebotstoolbar1->SichernButton);
    // Comparing the whole list shows that the second save added nothing.
    EXPECT_EQ(mDialoge->Messages(), gesagt);
}

// A costing whose machine has no speed for the job has no price: dropped on
// the positions it is refused with what the machine lacks, and nothing is
// added at a guessed price.
TEST_F(AngebotseditorTest, ACostingWithoutAPriceIsRefusedByTheDocument) {
    KalkulationsmodelleRegistrieren();
    // The costing below names machine 1, which is this row; the refusal can therefore quote the
    // machine's name.
    Ausfuehren(QStringLiteral(
        "Insert into maschinen (msid,msname,msistfarbe,msfarbklicka3,msfarbklicka4,msswklicka3,"
        "msswklicka4,msstundenpreis,mseinrichtung,mstempoliste) values "
        "(1,'Farbdrucksystem SRA3',1,0.2,0.1,0.05,0.03,48,15,'')"));
    Angebotseditor* editor = Oeffnen(0);
    ASSERT_NE(editor, nullptr);
    CoCoGruppeneditor* gruppen = NeueGruppeGewaehlt(*editor);
    Ziehobjekt objekt;
    objekt.SetRawData(Ziehtypen::kKalkulation,
                      QStringLiteral("<DigitaldruckKalkulation Auflage='500' Maschine='1' "
                                     "Schoendruck='1' SeitenProBlatt='1' Umfang='1'/>"));
    test::Ablegen(gruppen->lbPosten->viewport(), *objekt.AlsMimeDaten(), QPoint(10, 5));
    Abarbeiten();
    // The group exists and stays empty, so the costing is turned away as a whole and not added
    // without a price.
    EXPECT_EQ(editor->Angebot().Positionen->Gruppen[0]->Count(), 0);
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{QStringLiteral(
                  "Die Kalkulation wird nicht übernommen.\n\nKein Preis: Für „Farbdrucksystem "
                  "SRA3“ ist keine Leistung für Papier von 100 g/m² eingetragen. Tragen Sie unter "
                  "Einstellungen › Maschinen auf der Seite „Geschwindigkeit“ die Seiten pro "
                  "Stunde ab einer Grammatur von höchstens 100 g/m² ein.")});
}

// The road of a new offer: title, customer, number, a costed position,
// saving, printing over the letterhead, closing and opening it again.
TEST_F(AngebotseditorTest, ANewOfferIsWrittenPrintedAndOpenedAgain) {
    KalkulationsmodelleRegistrieren();
    // Registers the order editor with empty functions, which switches off making orders from
    // offers. The button check below relies on it.
    Merixmodul::Editorregister::Registrieren(Editorart::AktAuftrag, {});
    Angebotseditor* editor = Oeffnen(0);
    ASSERT_NE(editor, nullptr);
    const quint64 id = editor->Angebot().IDNr;
    ASSERT_GT(id, 0u) << "a new offer is stored before it is shown";
    EXPECT_EQ(Angebotszahl(), 1);
    // The title shows the number if there is one, otherwise the offer's title. With neither, only
    // the fixed words and the blank after them remain.
    EXPECT_EQ(editor->Title(), "Bearbeiten Angebot ");
    EXPECT_TRUE(editor->Angebotstoolbar1->SichernButton->isEnabled());
    EXPECT_FALSE(editor->Angebotstoolbar1->PDFButton->isEnabled());
    EXPECT_FALSE(editor->Angebotstoolbar1->Auftragsbutton->isEnabled())
        << "no order editor makes orders from offers";

    Tippen(editor->efTitel, QStringLiteral("Flyer A5"));
    EXPECT_EQ(editor->Title(), "Bearbeiten Angebot Flyer A5");
    EXPECT_EQ(editor->Angebot().Titel(), "Flyer A5");

    // Choosing the customer fills the contact and both addresses without any further input.
    editor->CoCoKundeAP1->SetKundennummer(QStringLiteral("K100"));
    Abarbeiten();
    EXPECT_EQ(editor->Angebot().Kunde(), "K100");
    EXPECT_EQ(editor->Angebot().Ansprechpartner(), kKontakt);
    const QString anschrift = editor->CoCoKundeAP1->AutoAnschrift();
    // Has to hold before the comparisons: if the address were empty, equal but unfilled fields
    // would pass as well.
    ASSERT_FALSE(anschrift.isEmpty());
    EXPECT_EQ(editor->Angebot().Rechnungsadresse(), anschrift);
    EXPECT_EQ(editor->Angebot().Lieferadresse(), anschrift);

    Prefs::PrefSetString(QStringLiteral("Angebotsnummernvorlage"), true, false,
                         QStringLiteral("AG-{n}"));
    Klick(editor->bbAutonummer);
    const QString nummer = editor->Angebot().Nummer();
    ASSERT_FALSE(nummer.isEmpty());
    EXPECT_TRUE(nummer.startsWith("AG-")) << nummer.toStdString();
    EXPECT_EQ(editor->efAngNummer->Text(), nummer);
    // The number now takes the place of "Flyer A5" in the window title.
    EXPECT_EQ(editor->Title(), "Bearbeiten Angebot Nr. " + nummer);
    EXPECT_TRUE(editor->Angebotstoolbar1->PDFButton->isEnabled());

    // A costing dropped on the positions of a new group.
    editor->tpMain->SetValue(1);
    Abarbeiten();
    CoCoGruppeneditor* gruppen = editor->ccGruppeneditor1;
    Klick(gruppen->bbNeueGruppe);
    // Checked between the click and the selection, which is why the steps are written out here
    // instead of using NeueGruppeGewaehlt.
    ASSERT_EQ(editor->Angebot().Positionen->Count(), 1);
    gruppen->lbGruppen->SetListIndex(0);
    Abarbeiten();
    Ziehobjekt objekt;
    // An untouched costing, written as XML, is enough to become a position.
    objekt.SetRawData(Ziehtypen::kKalkulation, Kalkulationsklasse().XML().ToString());
    test::Ablegen(gruppen->lbPosten->viewport(), *objekt.AlsMimeDaten(), QPoint(10, 5));
    Abarbeiten();
    ASSERT_EQ(editor->Angebot().Positionen->Gruppen[0]->Count(), 1)
        << mDialoge->Messages().join('|').toStdString();

    Klick(editor->Angebotstoolbar1->SichernButton);
    // Saved before printing, so that the same check after the print tells whether printing left a
    // change behind.
    EXPECT_FALSE(editor->Angebot().Changed());

    Drucken(*editor, QStringLiteral("AGKB"));
    // The folder is named after the offer's ID and the file after its number; _MK belongs to the
    // tag with KB. With the number AG-1 the file is Angebot_AG-1_MK.pdf.
    const QString pdf =
        InAblage(QStringLiteral("AngebotsLager/%1/Angebot_%2_MK.pdf").arg(id).arg(nummer));
    QString bericht;
    EXPECT_TRUE(test::PdfGeprueft(pdf, &bericht)) << bericht.toStdString();
    EXPECT_EQ(mViewer->Geoeffnet, QStringList{Geoeffnet(pdf)});

    // The print reference is stored at once; closing asks nothing.
    EXPECT_FALSE(editor->Angebot().Changed());
    // No answer is queued, so the close has to succeed without a question.
    ASSERT_TRUE(editor->Schliessen());
    Abarbeiten();
    EXPECT_TRUE(Editoren().empty());

    // A double click in the offer list opens it again.
    auto* liste = new Angebotslistenfenster(QStringLiteral("TestVorgaben"));
    liste->Oeffnen();
    Abarbeiten();
    auto* zeilen = liste->Angebotsliste()->lbListe;
    // Each row carries its offer's ID as a tag, so the row is found no matter how the list is
    // sorted. It stays at -1 if the offer is not listed, and the check below stops before that is
    // used as an index.
    int zeile = -1;
    for (int i = 0; i < zeilen->ListCount(); ++i)
        if (zeilen->RowTag(i).toString() == QString::number(id)) zeile = i;
    ASSERT_GE(zeile, 0);
    const QPoint mitte = zeilen->visualRect(zeilen->model()->index(zeile, 0)).center();
    QTest::mouseClick(zeilen->viewport(), Qt::LeftButton, {}, mitte);
    QTest::mouseDClick(zeilen->viewport(), Qt::LeftButton, {}, mitte);
    Abarbeiten();
    Angebotseditor* wieder = Offen();
    ASSERT_NE(wieder, nullptr);
    // A new object loaded from the database: everything compared from here on has made the way
    // through the save.
    const Angebotsklasse& a = wieder->Angebot();
    EXPECT_FALSE(a.Changed());
    EXPECT_EQ(a.Titel(), "Flyer A5");
    EXPECT_EQ(a.Nummer(), nummer);
    EXPECT_EQ(a.Kunde(), "K100");
    EXPECT_EQ(a.Rechnungsadresse(), anschrift);
    EXPECT_EQ(a.Positionen->Count(), 1);
    // The stored reference is relative to the storage folder, while the file check above used the
    // full path.
    EXPECT_EQ(a.DruckXMLText(),
              QStringLiteral("AngebotsLager/%1/Angebot_%2_MK.pdf").arg(id).arg(nummer));
    EXPECT_EQ(wieder->Title(), "Bearbeiten Angebot Nr. " + nummer);
    EXPECT_EQ(wieder->efTitel->Text(), "Flyer A5");
    EXPECT_EQ(wieder->CoCoRechnungsanschrift->Text(), anschrift);

    // A second request only brings the open editor to the front.
    Oeffnen(id);
    // The opener recognises the ID, so the number of editors stays at one.
    EXPECT_EQ(Editoren().size(), 1u);
}

// A number that climbs out of the offer's folder stays inside it.
TEST_F(AngebotseditorTest, ATypedNumberPrintsInsideTheOffersFolder) {
    Angebotseditor* editor = Oeffnen(0);
    ASSERT_NE(editor, nullptr);
    Tippen(editor->efAngNummer, QStringLiteral("A/../1"));
    // The typed number is kept unchanged in the offer; only the file name made from it may differ.
    EXPECT_EQ(editor->Angebot().Nummer(), "A/../1");
    Drucken(*editor, QStringLiteral("AGOK"));
    const QDir ordner(InAblage(QStringLiteral("AngebotsLager/%1").arg(editor->Angebot().IDNr)));
    const QStringList dateien = ordner.entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1) << dateien.join(',').toStdString();
    // The exact file name is left open, because only its place and its ending matter here.
    EXPECT_TRUE(dateien[0].endsWith("_OK.pdf")) << dateien[0].toStdString();
    // Looks at files directly in the parent folder, where only the folders of the offers belong.
    EXPECT_TRUE(QDir(InAblage(QStringLiteral("AngebotsLager"))).entryList(QDir::Files).isEmpty());
}

// Showing a stored offer changes nothing, also with a product group the
// popup does not list; a copy is stored without its number first.
TEST_F(AngebotseditorTest, OpeningLeavesTheOfferAndACopyIsStoredWithoutNumber) {
    // Group 7 stands in row 1 of the popup. Group 99 is not in it and 0 means no group, so both
    // show no selection, but the number itself has to survive the opening in each case.
    const struct {
        const char* fall;
        quint64 statistikgruppe;
        int zeile;
    } faelle[] = {{"listed", 7, 1}, {"deleted", 99, -1}, {"none", 0, -1}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        const quint64 id =
            Gespeichert(QStringLiteral("A-%1").arg(fall.statistikgruppe), fall.statistikgruppe);
        Angebotseditor* editor = Oeffnen(id);
        ASSERT_NE(editor, nullptr);
        // Filling the controls must not pass for an edit. If the popup wrote its missing selection
        // back, the 99 would be lost and the offer would count as changed.
        EXPECT_FALSE(editor->Angebot().Changed());
        EXPECT_EQ(editor->Angebot().Statistikgruppe(), fall.statistikgruppe);
        EXPECT_EQ(editor->pmStg->ListIndex(), fall.zeile);
        EXPECT_EQ(editor->Title(),
                  QStringLiteral("Bearbeiten Angebot Nr. A-%1").arg(fall.statistikgruppe));
        EXPECT_TRUE(editor->Angebotstoolbar1->SichernButton->isEnabled());
        ASSERT_TRUE(editor->Schliessen());
        Abarbeiten();
    }

    // The user's pick writes the group.
    const quint64 id = Gespeichert(QStringLiteral("A-9"), 99);
    // Starts from the unlisted group 99, so that picking row 0, which is group 5, is certain to be
    // a change.
    Angebotseditor* editor = Oeffnen(id);
    editor->pmStg->SetListIndex(0);
    Abarbeiten();
    EXPECT_EQ(editor->Angebot().Statistikgruppe(), 5u);
    EXPECT_TRUE(editor->Angebot().Changed());
    editor->Angebot().SetGeaendert(false);
    ASSERT_TRUE(editor->Schliessen());
    Abarbeiten();

    const qint64 vorher = Angebotszahl();
    Angebotseditor* kopie = Oeffnen(id, true);
    ASSERT_NE(kopie, nullptr);
    EXPECT_NE(kopie->Angebot().IDNr, id);
    // The copy is in the database as soon as it is shown, under an ID of its own.
    EXPECT_EQ(Angebotszahl(), vorher + 1);
    EXPECT_TRUE(kopie->Angebot().Nummer().isEmpty());
    // Without a number the window title falls back to the offer's title.
    EXPECT_EQ(kopie->Title(), "Bearbeiten Angebot Flyer");
    EXPECT_FALSE(kopie->Angebot().Changed());
    EXPECT_FALSE(kopie->Angebotstoolbar1->PDFButton->isEnabled());
}

// The closing question and its three answers; deleting from the list asks
// the open editor the same way.
TEST_F(AngebotseditorTest, ClosingAndDeletingAskTheOpenEditorFirst) {
    // Cancel keeps the window and the stored title, Alternate closes and drops the edit, Action
    // closes and stores "Flyer neu".
    const struct {
        QuestionAnswer antwort;
        bool offen;
        const char* gespeichert;
    } faelle[] = {{QuestionAnswer::Cancel, true, "Flyer"},
                  {QuestionAnswer::Alternate, false, "Flyer"},
                  {QuestionAnswer::Action, false, "Flyer neu"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(int(fall.antwort));
        const quint64 id = Gespeichert(QStringLiteral("A-1"));
        Angebotseditor* editor = Oeffnen(id);
        Tippen(editor->efTitel, QStringLiteral(" neu"));
        mDialoge->QueueAnswer(fall.antwort);
        // Schliessen reports whether the window really closed, so it is false exactly for Cancel.
        EXPECT_EQ(editor->Schliessen(), !fall.offen);
        Abarbeiten();
        const auto fragen = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask);
        ASSERT_FALSE(fragen.empty());
        EXPECT_EQ(fragen.back().Message, "Möchten Sie die Änderungen an diesem Angebot sichern?");
        EXPECT_EQ(Editoren().size(), fall.offen ? 1u : 0u);
        // Read from the database, so that for Cancel the edit is shown to exist only in the
        // window.
        EXPECT_EQ(Angebotsklasse(nullptr, id).Titel(), fall.gespeichert);
        // The editor that Cancel left open has to go, because the next round counts the open
        // editors.
        if (fall.offen) {
            editor->Angebot().SetGeaendert(false);
            ASSERT_TRUE(editor->Schliessen());
            Abarbeiten();
        }
    }

    const quint64 id = Gespeichert(QStringLiteral("A-2"));
    Angebotseditor* editor = Oeffnen(id);
    Tippen(editor->efTitel, QStringLiteral(" neu"));
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    // The editor is asked before anything is deleted, and its Cancel makes the whole delete fail.
    EXPECT_FALSE(Merixmodul::AngebotLoeschen(id));
    EXPECT_EQ(Editoren().size(), 1u);
    // Alternate drops the edit and lets the delete go ahead; the count taken next is the state
    // before it.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    const qint64 vorher = Angebotszahl();
    EXPECT_TRUE(Merixmodul::AngebotLoeschen(id));
    Abarbeiten();
    EXPECT_TRUE(Editoren().empty());
    EXPECT_EQ(Angebotszahl(), vorher - 1) << "no editor writes the deleted offer back";
}

// The print tags and the order made from the saved offer.
TEST_F(AngebotseditorTest, PrintTagsAndTheOrderFromTheSavedOffer) {
    const quint64 id = Gespeichert(QStringLiteral("A-7"));
    Angebotseditor* editor = Oeffnen(id);
    Drucken(*editor, QStringLiteral("ABKB"));
    EXPECT_TRUE(mViewer->Geoeffnet.isEmpty()) << "another form is not this editor's";
    // The tag without an ending prints like the one with OK, not on the letterhead name _MK.
    Drucken(*editor, QStringLiteral("AG"));
    EXPECT_TRUE(
        QFileInfo::exists(InAblage(QStringLiteral("AngebotsLager/%1/Angebot_A-7_OK.pdf").arg(id))));
    editor->Angebot().SetGeaendert(false);
    ASSERT_TRUE(editor->Schliessen());
    Abarbeiten();

    std::vector<quint64> auftraege;
    Merixmodul::EditorklasseRegistrieren(
        Editorart::AktAuftrag, [](Fenster*) { return std::nullopt; },
        [](const Editorregister::Schluessel&, bool) -> Fenster* { return nullptr; },
        [&auftraege](quint64 angebotsID) -> Fenster* {
            auftraege.push_back(angebotsID);
            return nullptr;
        });
    editor = Oeffnen(id);
    ASSERT_TRUE(editor->Angebotstoolbar1->Auftragsbutton->isEnabled());
    Tippen(editor->efTitel, QStringLiteral(" neu"));
    Klick(editor->Angebotstoolbar1->Auftragsbutton);
    // The ID was handed over once, and the title typed just before is already stored, so the order
    // is made from the current offer.
    EXPECT_EQ(auftraege, std::vector<quint64>{id});
    EXPECT_EQ(Angebotsklasse(nullptr, id).Titel(), "Flyer neu") << "saved before";

    // A save that fails opens no order from the stale stored offer.
    Ausfuehren(QStringLiteral(
        "create temp trigger gesperrt before delete on Angebote begin select raise(abort, "
        "'gesperrt'); end"));
    // The trigger makes every delete on the table fail. Saving an offer that exists includes such
    // a delete, so this is enough to break the save.
    Tippen(editor->efTitel, QStringLiteral("!"));
    const auto meldungen = mDialoge->Messages().size();
    Klick(editor->Angebotstoolbar1->Auftragsbutton);
    // Still the one entry from before: the failed save ended the action.
    EXPECT_EQ(auftraege.size(), 1u);
    EXPECT_EQ(mDialoge->Messages().size(), meldungen + 1) << "the failed save, once";
    // The edit stays marked as unsaved, so it is not lost and can be saved later.
    EXPECT_TRUE(editor->Angebot().Changed());
    Ausfuehren(QStringLiteral("drop trigger gesperrt"));
}

// The controls follow the window's width as the design anchors them.
TEST_F(AngebotseditorTest, WideningMovesTheRightColumnAndStretchesTheFields) {
    Angebotseditor* editor = Oeffnen(0);
    ASSERT_NE(editor, nullptr);
    // The design's positions are counted from below the toolbar, so its height is added to each
    // expected vertical value.
    const int oben = editor->Leistenhoehe();
    EXPECT_EQ(editor->minimumSize(), QSize(700, 600 + oben));
    // Goes to the smallest size first, where the controls stand at their design positions, so the
    // widening by 100 starts from a known state.
    editor->SetWidth(700);
    editor->SetHeight(600 + oben);
    Abarbeiten();
    // Gives a control's rectangle in the coordinates of the window, whichever page or container it
    // sits in.
    const auto fenster = [editor](QWidget* w) {
        return QRect(w->mapTo(editor, QPoint(0, 0)), w->size());
    };
    ASSERT_EQ(editor->size(), QSize(700, 600 + oben));
    EXPECT_EQ(fenster(editor->efTitel).topLeft(), QPoint(152, 60 + oben));
    EXPECT_EQ(fenster(editor->stBeschriftung(4)).topLeft(), QPoint(40, 124 + oben));
    // Taken before the widening; each one is compared with its own later position.
    const QRect nummer = fenster(editor->bbAutonummer);
    const QRect datum = fenster(editor->DatAngebot);
    const QRect titel = fenster(editor->efTitel);
    const QRect notizen = fenster(editor->efNotizen);
    const QRect label = fenster(editor->stBeschriftung(0));
    editor->SetWidth(800);
    Abarbeiten();
    // The right column moves by the full 100 and keeps its size. The fields keep their left edge
    // and grow by 100 instead: efTitel still starts at 152.
    EXPECT_EQ(fenster(editor->bbAutonummer), nummer.translated(100, 0));
    EXPECT_EQ(fenster(editor->DatAngebot), datum.translated(100, 0));
    EXPECT_EQ(fenster(editor->efTitel), titel.adjusted(0, 0, 100, 0));
    EXPECT_EQ(fenster(editor->efNotizen), notizen.adjusted(0, 0, 100, 0));
    EXPECT_EQ(fenster(editor->stBeschriftung(0)), label);
    // Not every index has a label; for 2 and 6 the editor answers null, so callers cannot simply
    // count through.
    EXPECT_EQ(editor->stBeschriftung(2), nullptr);
    EXPECT_EQ(editor->stBeschriftung(6), nullptr);
}

}  // namespace
}  // namespace merix
