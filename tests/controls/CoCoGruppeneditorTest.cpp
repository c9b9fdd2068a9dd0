/*
 * Drives the group editor of a document through real widgets: clicks, keys, drops and menu choices
 * go in, and the checks compare what the lists and fields show with what the group and position
 * records then hold. A test fills mListe through Gruppe and Position, calls AlsGeladen so that the
 * data counts as unedited, and opens a window, which hands the list to the container when the
 * container's Open handler runs. Edits show in two places, the document's Changed() and the
 * window's Speicherbar. Questions, context menus, drags and the modal dialog are answered by
 * installed handlers, so nothing waits for a user. PositionenTest builds on the first fixture and
 * adds customers and a preselected group.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>

#include "controls/CoCoGruppeneditor.h"
#include "controls/Rabatteingabedialog.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "costing/IndigoKalkulationsklasse.h"
#include "costing/Kalkulationsarten.h"
#include "costing/Kalkulationsklasse.h"
#include "costing/LfpKalkulationsklasse.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "editors/Testeditor.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Kombinationsfeld.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Zeichnung.h"
#include "platform/gui/Ziehen.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Prefs.h"
#include "records/Belegkette.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The container with what only the class itself reaches.
class Pruefcontainer : public CoCoGruppeneditor {
  public:
    using CoCoGruppeneditor::CoCoGruppeneditor;
    using CoCoGruppeneditor::GetGrundrabatt;
    using CoCoGruppeneditor::GetStatistikgruppe;
    using CoCoGruppeneditor::Meinfenster;
    using CoCoGruppeneditor::PositionslisteFuellen;
    using CoCoGruppeneditor::Statistikgruppenmenue;
};

// A record editor standing in for the offer editor: it hands the container
// the document's list and product group when the container opens.
class Belegtestfenster : public Struktureditoren {
  public:
    // The window shares ownership of the document but only borrows the list, which belongs to the
    // fixture or to the test. ObjectToEdit and PreferenceName are filled in before Constructor()
    // runs, and the container is created after it as a child of this window.
    Belegtestfenster(std::shared_ptr<test::Testbeleg> beleg, PositionsGruppenListenKlasse* liste)
        : Beleg(std::move(beleg)), Liste(liste) {
        ObjectToEdit = Beleg;
        PreferenceName = QStringLiteral("Gruppeneditortestfenster");
        Constructor();
        resize(640, 508);
        Editor = new Pruefcontainer(this);
        Editor->Platzieren(0, 0, 640, 508);
        Editor->SetAnker(true, true, true, true);
        // Runs when the container opens, not here. The two host callbacks read this window's
        // fields at the time of the call, so a test may still set Statistikgruppe or Kundennummer
        // after the window exists; Oeffnen, Editor and the base discount test rely on that.
        Editor->Open = [this] {
            ++Geoeffnet;
            Editor->Gruppenliste = Liste;
            Editor->Wirt.Statistikgruppe = [this] { return Statistikgruppe; };
            Editor->Wirt.Kundennummer = [this] { return Kundennummer; };
        };
    }

    // Shared with the fixture, so the document stays readable for the checks that follow after the
    // window has closed.
    std::shared_ptr<test::Testbeleg> Beleg;
    // Not owned. It is read in the Open handler alone; once that has run, the container works with
    // its own Gruppenliste.
    PositionsGruppenListenKlasse* Liste;
    Pruefcontainer* Editor = nullptr;
    // The document's product group as the container asks for it; a new group takes it over. 0
    // stands for none.
    quint64 Statistikgruppe = 0;
    QString Kundennummer;
    // Counts the runs of the Open handler; the first test expects exactly one per window.
    int Geoeffnet = 0;
    // The last state passed to SetChangeState. It starts as false, so true proves that the window
    // was told of an edit.
    bool Speicherbar = false;

  protected:
    // Supplies the texts for the question asked on closing a changed document. FragtBeimSchliessen
    // checks the number of questions and their buttons, not these words.
    bool GetSaveTexts(QString& message, QString& explanation) override {
        message = QStringLiteral("Möchten Sie die Änderungen an diesem Angebot sichern?");
        explanation = QStringLiteral("Wenn Sie die Änderungen verwerfen ...");
        return true;
    }
    // Keeps the state in a plain field instead of changing a visible control, so that a test can
    // compare it directly.
    void SetChangeState(bool changed) override { Speicherbar = changed; }
};

// Common ground of the tests: a client database with three product groups, one document and its
// group list. The records are built in memory by Gruppe and Position; SQL is used for the tables
// the editor looks things up in, such as formats, customers and articles.
class CoCoGruppeneditorTest : public test::Editortestumgebung {
  protected:
    // The base comes first because it provides mMandant, which Ausfuehren needs. The product
    // groups are inserted before StatistikgruppenLaden reads them, and in an order (5, 7, 4) that
    // differs from the one the menu must show (4, 5, 7), so an unsorted menu would be noticed.
    void SetUp() override {
        test::Editortestumgebung::SetUp();
        mEinheiten.emplace();
        Ausfuehren(
            "insert into Statistikgruppen (stgID, stgName) values (5, 'Broschüren'), "
            "(7, 'Visitenkarten'), (4, 'Akzidenz')");
        Merixmodul::StatistikgruppenLaden();
        mBeleg = std::make_shared<test::Testbeleg>();
        // The list gets the document as a plain pointer and takes no share in it; mBeleg has to be
        // there first and stay at least as long as the list.
        mListe = std::make_unique<PositionsGruppenListenKlasse>(mBeleg.get());
    }
    // The list is released after the base teardown because windows still open hold plain pointers
    // into it. The product groups are loaded once more at the end, since the module keeps them
    // outside this fixture and the next test should not start with the ones inserted here.
    void TearDown() override {
        test::Editortestumgebung::TearDown();
        mListe.reset();
        mEinheiten.reset();
        Merixmodul::StatistikgruppenLaden();
    }

    // Runs one statement and commits it, so the rows are stored before the editor looks for them.
    // ASSERT_TRUE needs a function returning void and leaves this helper alone on failure; the
    // calling test goes on, marked as failed.
    void Ausfuehren(const char* sql) {
        ASSERT_TRUE(mMandant->Db().SQLExecute(QString::fromUtf8(sql)))
            << mMandant->Db().ErrorMessage().toStdString();
        ASSERT_TRUE(mMandant->Db().Commit());
    }

    // Appends straight to the vector, past the editor's own commands, so an open editor shows the
    // group after the next Summieren. The returned reference survives growth of the vector,
    // because the vector holds shared pointers; it ends when the group is deleted or Gruppen is
    // cleared.
    PositionsGruppenKlasse& Gruppe(const QString& name, quint64 statistikgruppe = 0) {
        auto gruppe = std::make_shared<PositionsGruppenKlasse>(*mListe);
        gruppe->SetName(name);
        gruppe->SetStatistikgruppe(statistikgruppe);
        mListe->Gruppen.push_back(gruppe);
        return *gruppe;
    }
    // Builds on the testkit's position and gives it the unit 1, which the list shows as "Stück" or
    // "Stücke"; 2 is "Meter". The position gets no product group from its group here, which is why
    // such rows read "Keine Zuordnung".
    static PositionsKlasse& Position(PositionsGruppenKlasse& gruppe, const QString& name,
                                     double einzelpreis, double menge = 1) {
        auto& p = test::Belegkette::Position(gruppe, 0, einzelpreis, menge);
        p.SetBezeichnung(name);
        p.SetEinheit(1);
        return p;
    }

    // The document as loaded: summed, and nothing marked.
    void AlsGeladen() {
        // Summing comes before the flags are cleared, and the flags go from position to group to
        // list to document. A change in a group also shows in the list's Changed(), so clearing
        // from the inside out leaves no mark behind. Call it again after any later setter.
        for (const auto& g : mListe->Gruppen) g->Summieren();
        mListe->Summieren();
        for (const auto& g : mListe->Gruppen) {
            for (const auto& p : g->Positionen) p->SetGeaendert(false);
            g->SetGeaendert(false);
        }
        mListe->SetGeaendert(false);
        mBeleg->SetGeaendert(false);
        // Set back to zero so that a test can tell whether the document was marked at all since
        // loading, even if the flag itself was cleared meanwhile.
        mBeleg->Markiert = 0;
    }

    // Opens a window on the fixture's document and list. The product group 4 is set before
    // Abarbeiten lets the pending events run, so it is in place when the container asks. The
    // pointer is not owning; do not use it after Schliessen and Abarbeiten.
    Belegtestfenster* Oeffnen() {
        auto* fenster = Fenster::Neu<Belegtestfenster>(mBeleg, mListe.get());
        fenster->Statistikgruppe = 4;
        Abarbeiten();
        return fenster;
    }

    // A disabled widget swallows mouse clicks, so without the check a wrongly disabled button
    // would look like a command without effect. Pending events are worked off afterwards, so
    // callers can check the result at once.
    static void Klick(QWidget* knopf) {
        ASSERT_TRUE(knopf->isEnabled()) << knopf->objectName().toStdString();
        QTest::mouseClick(knopf, Qt::LeftButton);
        Abarbeiten();
    }

    // The window shows the document changed, and closing asks (the answer
    // discards the changes).
    void FragtBeimSchliessen(Belegtestfenster* fenster) {
        // The answer is queued before Schliessen, because the question is asked inside that call.
        // QuestionAnswer::Alternate discards the changes, so the window closes. Exactly one
        // recorded call rules out both a silent close and a second question. The window must not
        // be used afterwards.
        EXPECT_TRUE(fenster->Speicherbar);
        EXPECT_TRUE(mBeleg->Changed());
        test::ScriptedDialogsInstaller dialoge;
        dialoge->QueueAnswer(QuestionAnswer::Alternate);
        EXPECT_TRUE(fenster->Schliessen());
        Abarbeiten();
        ASSERT_EQ(dialoge->Calls().size(), 1u);
        EXPECT_EQ(dialoge->Calls()[0].Buttons,
                  QStringList({"Sichern", "Änderungen verwerfen", "Weiter bearbeiten"}));
    }

    // The enabled states of the group buttons: duplicate, delete, up, down.
    static QString Knoepfe(const CoCoGruppeneditor& c) {
        // Yields one digit per button, so a single comparison covers four states. "1100" means
        // duplicate and delete are possible but no move, as for a lone group; "1101" is the first
        // of several, "1110" the last, and "0000" no selection.
        QString s;
        for (const Bevelknopf* k :
             {c.bbGruppeduplizieren, c.bbDeleteGruppe, c.bbGrpUp, c.bbGrpDown})
            s += k->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    // Collects one column from top to bottom as displayed text; a list without rows gives an empty
    // result. Comparing the whole column checks count, order and content together.
    static QStringList Zeilen(const Listenfeld& liste, int spalte = 0) {
        QStringList zeilen;
        for (int i = 0; i < liste.ListCount(); ++i) zeilen << liste.Cell(i, spalte);
        return zeilen;
    }

    // Declared before mListe on purpose: members are destroyed in reverse order, so the list goes
    // before the document it was built on.
    std::shared_ptr<test::Testbeleg> mBeleg;
    std::unique_ptr<PositionsGruppenListenKlasse> mListe;
    test::Steuersatzrahmen mSaetze;
    // Loading the unit list needs the open client.
    std::optional<test::Einheitenrahmen> mEinheiten;
};

// Covers a container without a host, then the full path of opening, filling and closing inside a
// window, down to the link between list and editor being undone.
TEST_F(CoCoGruppeneditorTest, OpensWithTheHostsListAndLetsItGoOnClose) {
    // The rows cover the cases of the format popup. The last two letters of a key are cut off, so
    // "StandardAN" and "standardRE" fall together into one "Standard" once letter case is ignored;
    // "XY" leaves an empty name; and the row of type "Formular" must not appear.
    Ausfuehren(
        "insert into Bausteine (BauTyp, BauKennung) values ('Gruppenformat', 'StandardAN'), "
        "('Gruppenformat', 'KompaktRE'), ('Gruppenformat', 'standardRE'), "
        "('Formular', 'BriefAN'), ('Gruppenformat', 'XY')");
    Gruppe(QStringLiteral("Druck")).SetAnzeige(QStringLiteral("kompakt"));
    AlsGeladen();

    {
        // Without a parent window there is no Meinfenster and no callback to ask, and the
        // container must still give defined values: 0 for the product group, null for the links,
        // and its design size. The block destroys it before the real window opens.
        Pruefcontainer neu;
        EXPECT_EQ(neu.Gesamtpreis, 0);
        EXPECT_EQ(neu.Gruppenliste, nullptr);
        EXPECT_EQ(neu.Meinfenster, nullptr);
        EXPECT_EQ(neu.Statistikgruppenmenue, nullptr);
        EXPECT_FALSE(neu.ParentIstAngebot);
        EXPECT_EQ(neu.GetStatistikgruppe(), 0u) << "no host link";
        EXPECT_EQ(neu.size(), QSize(640, 508));
    }

    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    EXPECT_EQ(fenster->Geoeffnet, 1);
    EXPECT_EQ(c->Meinfenster, fenster);
    // The link runs both ways while the editor is open: the container holds the list, and the list
    // reports its changes to the container.
    EXPECT_EQ(mListe->ReportTo, c);
    EXPECT_TRUE(c->ParentIstAngebot) << "the test document stores its groups as an offer's";
    EXPECT_EQ(c->GetStatistikgruppe(), 4u);
    ASSERT_NE(c->Statistikgruppenmenue, nullptr);
    ASSERT_EQ(c->Statistikgruppenmenue->Count(), 3);
    const char* namen[] = {"Akzidenz", "Broschüren", "Visitenkarten"};
    const qint64 ids[] = {4, 5, 7};
    for (int i = 0; i < 3; ++i) {
        Menueeintrag* eintrag = c->Statistikgruppenmenue->Item(i);
        EXPECT_EQ(eintrag->Name(), "Statistikgruppe");
        // The entries share one name and differ by index, while the tag carries the product
        // group's key. A handler can therefore take the key from the entry and need not rely on
        // its position.
        EXPECT_EQ(eintrag->Index(), i);
        EXPECT_EQ(eintrag->Text(), QString::fromUtf8(namen[i]));
        EXPECT_EQ(eintrag->Tag().toLongLong(), ids[i]);
    }
    EXPECT_EQ(Zeilen(*c->lbGruppen), QStringList{"Druck"});
    EXPECT_EQ(c->stAuftragswert->Text(), "0,00 €");

    // The stored formats replace the design rows: each name once, in the
    // order of the sorted keys, a bare two-letter key as an empty name.
    QStringList formate;
    for (int i = 0; i < c->pmGruppenanzeige->ListCount(); ++i)
        formate << c->pmGruppenanzeige->List(i);
    EXPECT_EQ(formate, QStringList({"Kompakt", "Standard", ""}));
    c->lbGruppen->SetListIndex(0);
    // The group stores "kompakt" and the popup offers "Kompakt". Selecting the matching row must
    // not write the popup's spelling back, or viewing the group would count as an edit.
    EXPECT_EQ(c->pmGruppenanzeige->ListIndex(), 0) << "letter case aside, kompakt is Kompakt";
    EXPECT_EQ(mListe->Gruppen[0]->Anzeige(), "kompakt");
    EXPECT_FALSE(fenster->Speicherbar);

    // A press on the heading selects nothing.
    c->lbGruppen->SetListIndex(-1);
    // The heading has a viewport of its own, so the press is sent once to that viewport and once
    // to the list itself. The selection was cleared first, so a row picked by accident would show.
    QTest::mouseClick(c->lbGruppen->header()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseClick(c->lbGruppen, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(c->lbGruppen->ListIndex(), -1);

    // The list belongs to the fixture and lives on. A ReportTo left in place would point to a
    // destroyed container and be used at the next change.
    ASSERT_TRUE(fenster->Schliessen());
    Abarbeiten();
    EXPECT_EQ(mListe->ReportTo, nullptr) << "the list outlives its editor";
}

// A group format stored while the document is open (in the settings, in the
// format editor) is offered once the document's window is active again;
// finding the group's own format again is no edit.
TEST_F(CoCoGruppeneditorTest, AGroupFormatMadeMeanwhileIsOfferedOnceTheWindowIsActive) {
    // One format exists at first, so "Standard" stands at index 0 of the popup.
    Ausfuehren("insert into Bausteine (BauTyp, BauKennung) values ('Gruppenformat', 'StandardAN')");
    Gruppe(QStringLiteral("Druck")).SetAnzeige(QStringLiteral("Standard"));
    AlsGeladen();
    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    c->lbGruppen->SetListIndex(0);
    Abarbeiten();
    ASSERT_FALSE(mBeleg->Changed());

    // The new key sorts before the old one, so the refill moves "Standard" from index 0 to index
    // 1. The popup has to find the group's format again by name; keeping the index would turn the
    // group to "Block".
    Ausfuehren("insert into Bausteine (BauTyp, BauKennung) values ('Gruppenformat', 'BlockAN')");
    // Activation is what makes the container read the formats again. The checks after it cover
    // both halves: the new name is offered, and neither the document nor the window counts as
    // changed.
    fenster->Aktivieren();
    Abarbeiten();
    QStringList formate;
    for (int i = 0; i < c->pmGruppenanzeige->ListCount(); ++i)
        formate << c->pmGruppenanzeige->List(i);
    EXPECT_EQ(formate, QStringList({"Block", "Standard"}));
    EXPECT_EQ(c->pmGruppenanzeige->Text(), "Standard");
    EXPECT_FALSE(mBeleg->Changed());
    EXPECT_FALSE(fenster->Speicherbar);

    // A choice made after the refill is a real edit again, so closing has to ask.
    c->pmGruppenanzeige->SetListIndex(0);
    EXPECT_EQ(mListe->Gruppen[0]->Anzeige(), "Block") << "the new format can be chosen";
    FragtBeimSchliessen(fenster);
}

// Resizes the container and compares positions with the design layout at 640 × 508. The group list
// and its button must stay put, while the position list takes all the extra width and height.
TEST_F(CoCoGruppeneditorTest, AnchorsKeepTheGroupAreaAndStretchThePositions) {
    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    // Taken before the first resize, so both passes compare with the same starting layout.
    const QRect gruppen = c->lbGruppen->geometry();
    const QRect neu = c->bbNeueGruppe->geometry();
    EXPECT_EQ(gruppen, QRect(10, 0, 296, 156));
    // The shares of the ten position columns; they add up to 17.5. The name column has 3.5 of
    // 17.5, so it gets a fifth of the width.
    const double anteile[] = {3.5, 1.5, 2, 2, 2.5, 1, 1, 2, 1, 1};
    for (const QSize groesse : {QSize(640, 508), QSize(1000, 700)}) {
        c->resize(groesse);
        Abarbeiten();
        const int dx = groesse.width() - 640;
        const int dy = groesse.height() - 508;
        EXPECT_EQ(c->lbGruppen->geometry(), gruppen);
        EXPECT_EQ(c->bbNeueGruppe->geometry(), neu);
        // At 1000 × 700 the offsets are 360 and 192, so the list must measure 980 × 350. In the
        // first pass both are 0 and the design sizes themselves are checked.
        EXPECT_EQ(c->lbPosten->size(), QSize(620 + dx, 158 + dy));
        EXPECT_EQ(c->efPostenbeschreibung->width(), 300 + dx);
        EXPECT_EQ(c->efGrpBeschreibung->width(), 200 + dx);
        EXPECT_EQ(c->pmGruppenanzeige->width(), 200 + dx);
        // The position is translated into the container's coordinates, because geometry() would be
        // relative to the direct parent and would not show that the parent itself has moved.
        EXPECT_EQ(c->bbNeuerPosten->mapTo(c, QPoint(0, 0)), QPoint(570 + dx, 352 + dy));
        EXPECT_EQ(c->efPostenbemerkung->mapTo(c, QPoint(0, 0)), QPoint(330 + dx, 380 + dy));
        // At the design width a share too narrow for its heading keeps the
        // heading's width; wider, the shares alone decide.
        const QFontMetrics kopf = c->lbPosten->header()->fontMetrics();
        // The widths are summed from the columns themselves and not taken from the list's width,
        // so a frame or scroll bar does not disturb the proportions. The tolerance of one pixel
        // allows for rounding to whole pixels.
        int summe = 0;
        for (int i = 0; i < 10; ++i) summe += c->lbPosten->ColumnWidth(i);
        for (int i = 0; i < 10; ++i) {
            EXPECT_GE(c->lbPosten->ColumnWidth(i),
                      kopf.horizontalAdvance(c->lbPosten->Heading(i).trimmed()))
                << "column " << i << " at " << groesse.width();
            if (groesse.width() > 640) {
                EXPECT_NEAR(c->lbPosten->ColumnWidth(i), summe * anteile[i] / 17.5, 1.0)
                    << "column " << i << " at " << groesse.width();
            }
        }
    }
}

// Opening a document and selecting its groups may fill in a default for display, but must not mark
// anything. Otherwise closing a document that was merely looked at would ask whether to save.
TEST_F(CoCoGruppeneditorTest, ViewingChangesNothing) {
    // Groups without a print format while the setting names one, and a group
    // whose product group has been deleted since.
    PositionsGruppenKlasse& ohne = Gruppe(QStringLiteral("Ohne Format"));
    // No product group 99 exists, so the popup has no row for it. The number must survive the
    // visit and not be replaced by 0.
    PositionsGruppenKlasse& verwaist = Gruppe(QStringLiteral("Verwaist"), 99);
    Position(verwaist, QStringLiteral("Flyer"), 10);
    AlsGeladen();
    Ausfuehren("insert into Bausteine (BauTyp, BauKennung) values ('Gruppenformat', 'StandardAN')");
    Prefs::PrefSetString(QStringLiteral("StandardgruppenAnzeige"), true, false,
                         QStringLiteral("Standard"));

    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    // The visit goes there and back, so both groups are entered and left again; a write that
    // happens on leaving a group would be caught as well as one on entering.
    for (int zeile : {0, 1, 0}) {
        c->lbGruppen->SetListIndex(zeile);
        Abarbeiten();
    }
    // The default is written into the record here, yet the checks below demand that this leaves no
    // mark on the document. Whoever changes how the default is applied must keep both.
    EXPECT_EQ(ohne.Anzeige(), "Standard") << "shown in the default format";
    EXPECT_EQ(c->pmGruppenanzeige->Text(), "Standard");
    EXPECT_EQ(verwaist.Statistikgruppe(), 99u);
    EXPECT_FALSE(mBeleg->Changed());
    EXPECT_FALSE(fenster->Speicherbar);
    EXPECT_EQ(mBeleg->Markiert, 0);

    // No answer is queued. The recorder is there to show that no question came up at all.
    test::ScriptedDialogsInstaller dialoge;
    ASSERT_TRUE(fenster->Schliessen()) << "closing asks nothing";
    EXPECT_TRUE(dialoge->Calls().empty());
}

// Checks that the product group and format popups write into the group, and how far a new product
// group reaches into the positions.
TEST_F(CoCoGruppeneditorTest, ThePopupsWriteIntoTheSelectedGroup) {
    Ausfuehren(
        "insert into Bausteine (BauTyp, BauKennung) values ('Gruppenformat', 'BlockAN'), "
        "('Gruppenformat', 'KompaktAN')");
    PositionsGruppenKlasse& gruppe = Gruppe(QStringLiteral("Druck"), 4);
    // A position takes its group's product group only when the group gets one.
    for (quint64 stg : {0, 5, 0}) Position(gruppe, QStringLiteral("P"), 1).SetStatistikgruppe(stg);
    AlsGeladen();
    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    c->lbGruppen->SetListIndex(0);
    Abarbeiten();
    // Wert() gives the product group's key, not the row: key 4 stands in the first row, and the
    // row with index 2 chosen further down has key 7.
    EXPECT_EQ(c->pmWarengruppe->Wert(), 4u);
    EXPECT_EQ(Zeilen(*c->lbPosten, 7),
              QStringList({"Keine Zuordnung", "Broschüren", "Keine Zuordnung"}));

    c->pmWarengruppe->SetListIndex(2);  // Visitenkarten
    Abarbeiten();
    // The positions start with 0, 5 and 0 and end with 7, 5 and 7: those without a product group
    // take the group's new one, and the one assigned to 5 keeps its own.
    EXPECT_EQ(gruppe.Statistikgruppe(), 7u);
    EXPECT_EQ(gruppe.Positionen[0]->Statistikgruppe(), 7u);
    EXPECT_EQ(gruppe.Positionen[1]->Statistikgruppe(), 5u);
    EXPECT_EQ(gruppe.Positionen[2]->Statistikgruppe(), 7u);
    EXPECT_EQ(Zeilen(*c->lbPosten, 7),
              QStringList({"Visitenkarten", "Broschüren", "Visitenkarten"}));
    EXPECT_TRUE(fenster->Speicherbar);

    // A chosen print format goes into the group; without a group, nowhere.
    ASSERT_EQ(c->pmGruppenanzeige->List(0), "Block");
    c->pmGruppenanzeige->SetListIndex(0);
    EXPECT_EQ(gruppe.Anzeige(), "Block");
    // With no group selected the popup clears its row. Choosing "Kompakt" then has no target, and
    // the group selected before must keep "Block".
    c->lbGruppen->SetListIndex(-1);
    EXPECT_EQ(c->pmGruppenanzeige->ListIndex(), -1);
    c->pmGruppenanzeige->SetListIndex(1);
    EXPECT_EQ(gruppe.Anzeige(), "Block");
}

// Runs one long session on a single document: create, rename, duplicate, move and delete. The
// steps build on each other, so a changed step alters the expectations of the later ones.
TEST_F(CoCoGruppeneditorTest, GroupCommandsKeepListSelectionAndButtonsInStep) {
    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;

    // New on an empty document: the name is open for typing, the new group
    // is selected, the document's product group comes along.
    Klick(c->bbNeueGruppe);
    EXPECT_EQ(Zeilen(*c->lbGruppen), QStringList{"Neue Gruppe"});
    EXPECT_EQ(c->lbGruppen->Cell(0, 1), "0,00 €");
    // An open cell is expected right after the click, so the user can type the name without
    // another click.
    EXPECT_NE(c->lbGruppen->ActiveCell(), nullptr);
    EXPECT_EQ(c->lbGruppen->ListIndex(), 0);
    EXPECT_EQ(mListe->Gruppen[0]->Statistikgruppe(), 4u);
    EXPECT_TRUE(fenster->Speicherbar);

    // Typing the name and leaving the cell names the group.
    QTest::keyClick(c->lbGruppen->ActiveCell(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(c->lbGruppen->ActiveCell(), QStringLiteral("Falzflyer"));
    Steuerelement::FokusEntziehen(fenster);
    Abarbeiten();
    EXPECT_EQ(mListe->Gruppen[0]->Name(), "Falzflyer");

    // Duplicate: a copy with everything of the source at the end.
    PositionsGruppenKlasse& quelle = *mListe->Gruppen[0];
    quelle.SetBeschreibung(QStringLiteral("Vierfarbig"));
    quelle.SetAnzeige(QStringLiteral("Kompakt"));
    Position(quelle, QStringLiteral("Druck"), 100, 2);
    Position(quelle, QStringLiteral("Falz"), 20);
    c->lbGruppen->SetListIndex(0);
    Abarbeiten();
    // A lone group can be duplicated and deleted, but it is first and last at once, so neither
    // move is open.
    EXPECT_EQ(Knoepfe(*c), "1100");
    Klick(c->bbGruppeduplizieren);
    ASSERT_EQ(mListe->Count(), 2);
    const PositionsGruppenKlasse& kopie = *mListe->Gruppen[1];
    EXPECT_EQ(Zeilen(*c->lbGruppen), QStringList({"Falzflyer", "Kopie von Falzflyer"}));
    EXPECT_EQ(kopie.Beschreibung(), "Vierfarbig");
    EXPECT_EQ(kopie.Anzeige(), "Kompakt");
    EXPECT_EQ(kopie.Statistikgruppe(), 4u);
    ASSERT_EQ(kopie.Count(), 2);
    EXPECT_EQ(kopie.Positionen[1]->Bezeichnung(), "Falz");
    // 2 × 100 plus 1 × 20 gives 220 for the copy. Source and copy together make the document's
    // 440.
    EXPECT_EQ(c->lbGruppen->Cell(1, 1), "220,00 €");
    EXPECT_EQ(c->stAuftragswert->Text(), "440,00 €");
    // The group just added is the selected one: a new position goes there.
    EXPECT_EQ(c->lbGruppen->ListIndex(), 1);
    // The copy's name cell is still open for typing. It is closed first, so the next click starts
    // from a list without an editor in it.
    Steuerelement::FokusEntziehen(fenster);
    Abarbeiten();
    Klick(c->bbNeuerPosten);
    // The position must land in the copy, the group now selected, and not in the source that was
    // selected when the duplicate command was given.
    EXPECT_EQ(kopie.Count(), 3);
    EXPECT_EQ(quelle.Count(), 2);
    Steuerelement::FokusEntziehen(fenster);
    Abarbeiten();

    // Added behind the editor's back. Summieren on the list reports to the container, which then
    // shows the third row without the window being opened again.
    Gruppe(QStringLiteral("C"));
    mListe->Summieren();
    ASSERT_EQ(Zeilen(*c->lbGruppen), QStringList({"Falzflyer", "Kopie von Falzflyer", "C"}));

    // The cases run one after another on the same list. "Falzflyer, Kopie, C" becomes "Falzflyer,
    // C, Kopie" by moving row 1 down, then "C, Falzflyer, Kopie" by moving the new row 1 up, and
    // loses its last row by the deletion. A moved group stays selected at its new row, whereas
    // deleting clears the selection.
    const struct {
        const char* Name;
        int Zeile;
        // A pointer to member, so that the table can name the button without an editor; it is
        // resolved against the open one when the case runs.
        Bevelknopf* CoCoGruppeneditor::*Knopf;
        QStringList Danach;
        int Gewaehlt;
        const char* Knoepfe;
    } faelle[] = {
        {"second-to-last down",
         1,
         &CoCoGruppeneditor::bbGrpDown,
         {"Falzflyer", "C", "Kopie von Falzflyer"},
         2,
         "1110"},
        {"second up",
         1,
         &CoCoGruppeneditor::bbGrpUp,
         {"C", "Falzflyer", "Kopie von Falzflyer"},
         0,
         "1101"},
        {"last deleted", 2, &CoCoGruppeneditor::bbDeleteGruppe, {"C", "Falzflyer"}, -1, "0000"},
    };
    for (const auto& f : faelle) {
        c->lbGruppen->SetListIndex(f.Zeile);
        Abarbeiten();
        Klick(c->*f.Knopf);
        EXPECT_EQ(Zeilen(*c->lbGruppen), f.Danach) << f.Name;
        EXPECT_EQ(c->lbGruppen->ListIndex(), f.Gewaehlt) << f.Name;
        EXPECT_EQ(Knoepfe(*c), f.Knoepfe) << f.Name;
        // Rows and records are compared separately, because the list could show the right order
        // while the records, which are what gets stored, still have the old one.
        ASSERT_EQ(mListe->Count(), f.Danach.size());
        for (int i = 0; i < f.Danach.size(); ++i)
            EXPECT_EQ(mListe->Gruppen[size_t(i)]->Name(), f.Danach[i]) << f.Name;
    }
    // After the deletion no group is selected: the fields that belong to a group are emptied and
    // locked, and creating a new group stays possible.
    EXPECT_FALSE(c->gbPosten->isEnabled());
    EXPECT_FALSE(c->efGrpBeschreibung->isEnabled());
    EXPECT_TRUE(c->bbNeueGruppe->isEnabled());
    EXPECT_TRUE(c->efGrpBeschreibung->Text().isEmpty());

    // The description goes into the selected group.
    c->lbGruppen->SetListIndex(0);
    Abarbeiten();
    // Setting the text is enough to write it into the group; no leaving of the field is needed.
    c->efGrpBeschreibung->SetText(QStringLiteral("Nur schwarz"));
    c->efGrpAnmerkung->SetText(QStringLiteral("Eilig"));
    EXPECT_EQ(mListe->Gruppen[0]->Beschreibung(), "Nur schwarz");
    EXPECT_EQ(mListe->Gruppen[0]->Anmerkung(), "Eilig");
}

// Deleting or moving a group changes no group, yet the document is not as
// stored: the window shows it, and closing asks.
TEST_F(CoCoGruppeneditorTest, DeletingOrMovingAGroupMakesClosingAsk) {
    // The middle one of three groups is used, because there all three buttons are enabled. Gruppen
    // is cleared for every button, so that the deletion or move of the run before does not carry
    // over.
    for (Bevelknopf* CoCoGruppeneditor::*knopf :
         {&CoCoGruppeneditor::bbDeleteGruppe, &CoCoGruppeneditor::bbGrpUp,
          &CoCoGruppeneditor::bbGrpDown}) {
        mListe->Gruppen.clear();
        Gruppe(QStringLiteral("A"));
        Gruppe(QStringLiteral("B"));
        Gruppe(QStringLiteral("C"));
        AlsGeladen();
        Belegtestfenster* fenster = Oeffnen();
        Pruefcontainer* c = fenster->Editor;
        c->lbGruppen->SetListIndex(1);
        Abarbeiten();
        ASSERT_FALSE(fenster->Speicherbar);
        Klick(c->*knopf);
        FragtBeimSchliessen(fenster);
    }
}

// Builds one position per display rule and compares all fifty cells, then the totals, the drawn
// cells and the refill. The columns run: name, quantity, unit, unit price, total, shown, charged,
// product group, tax class, discount.
TEST_F(CoCoGruppeneditorTest, PositionListShowsTheRecordsValues) {
    PositionsGruppenKlasse& gruppe = Gruppe(QStringLiteral("Druck"), 5);
    // The price 1.23456 appears rounded to 1,2346 € as unit price and to 1,23 € as total.
    Position(gruppe, QStringLiteral("Visitenkarten"), 1.23456, 1);
    // Quantity 0 gives a total of 0,00 €, and the unit takes the plural form.
    PositionsKlasse& null = Position(gruppe, QStringLiteral("Muster"), 1.2, 0);
    // Half a metre at 10 € shows a total of 5,00 €, although the position has a discount of 2.5:
    // the total column does not deduct the discount, which has its own column.
    PositionsKlasse& halb = Position(gruppe, QStringLiteral("Folie"), 10, 0.5);
    halb.SetEinheit(2);
    halb.SetSteuerklasse(1);
    halb.SetRabatt(2.5);
    halb.SetZeigen(true);
    PositionsKlasse& frei = Position(gruppe, QStringLiteral("Satz"), 50, 3);
    // 3 × 50 € would be 150 €, but a position that is not charged shows 0,00 € as total while its
    // unit price stays visible.
    frei.SetBerechnen(false);
    frei.SetSteuerklasse(2);
    null.SetStatistikgruppe(7);
    // An offset run of 5000 at 196,66 €: 5000 × 0,0393 € would be 196,50 €.
    Position(gruppe, QStringLiteral("Offsetdruck"), 196.6595 / 5000, 5000);
    Gruppe(QStringLiteral("Leer"));
    AlsGeladen();

    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    c->lbGruppen->SetListIndex(0);
    Abarbeiten();
    const QStringList erwartet[] = {
        {"Visitenkarten", "1", "Stück", "1,2346 €", "1,23 €", "nein", "ja", "Keine Zuordnung", "0",
         "0"},
        {"Muster", "0", "Stücke", "1,20 €", "0,00 €", "nein", "ja", "Visitenkarten", "0", "0"},
        {"Folie", "0,50", "Meter", "10,00 €", "5,00 €", "ja", "ja", "Keine Zuordnung", "1", "2,5"},
        {"Satz", "3", "Stücke", "50,00 €", "0,00 €", "nein", "nein", "Keine Zuordnung", "2", "0"},
        {"Offsetdruck", "5.000", "Stücke", "0,039332 €", "196,66 €", "nein", "ja",
         "Keine Zuordnung", "0", "0"},
    };
    ASSERT_EQ(c->lbPosten->ListCount(), 5);
    for (int zeile = 0; zeile < 5; ++zeile)
        for (int spalte = 0; spalte < 10; ++spalte)
            EXPECT_EQ(c->lbPosten->Cell(zeile, spalte), erwartet[zeile][spalte])
                << "row " << zeile << " column " << spalte;

    // Every figure shown is the records' own.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(c->lbGruppen->Cell(i, 1),
                  Format(mListe->Gruppen[size_t(i)]->Gesamtnetto, Merixmodul::Waehrungsformat()));
    EXPECT_EQ(c->stAuftragswert->Text(),
              Format(mListe->Gesamtnetto, Merixmodul::Waehrungsformat()));
    EXPECT_EQ(c->Gesamtpreis, mListe->Gesamtnetto);

    // The flag and tax-class cells are pictures, drawn at 5, 0.
    const struct {
        int Zeile, Spalte;
        const char* Bild;
    } bilder[] = {{0, 5, "12-em-cross.bmp"},
                  {0, 6, "12-em-check.bmp"},
                  {0, 8, "Ganzvoll.bmp"},
                  {2, 8, "Halbvoll.bmp"},
                  {3, 8, "Ganzleer.bmp"}};
    for (const auto& b : bilder) {
        const QImage bild = Bilder::Bild(QString::fromLatin1(b.Bild)).toImage();
        ASSERT_FALSE(bild.isNull()) << b.Bild;
        // Both sides are brought to the same pixel format over a white ground; otherwise equal
        // pictures could differ in their representation.
        QImage flaeche(40, 16, QImage::Format_RGB32);
        flaeche.fill(Qt::white);
        {
            // The inner block ends the painter before the surface is copied and compared.
            QPainter maler(&flaeche);
            Zeichnung g(maler, 40, 16);
            EXPECT_TRUE(c->lbPosten->CellTextPaint(g, b.Zeile, b.Spalte, 0, 12)) << b.Bild;
        }
        EXPECT_EQ(flaeche.copy(5, 0, bild.width(), bild.height()),
                  bild.convertToFormat(QImage::Format_RGB32))
            << b.Bild;
    }
    QImage flaeche(40, 16, QImage::Format_RGB32);
    QPainter maler(&flaeche);
    Zeichnung g(maler, 40, 16);
    // A return value of false tells the list to draw the cell's text itself; returning true for a
    // text column would leave that cell blank.
    EXPECT_FALSE(c->lbPosten->CellTextPaint(g, 0, 0, 0, 12)) << "text columns draw their text";
    maler.end();

    // A refill keeps the row index; another group without positions shows none.
    c->lbPosten->SetListIndex(2);
    c->PositionslisteFuellen();
    EXPECT_EQ(c->lbGruppen->ListIndex(), 0);
    EXPECT_EQ(c->lbPosten->ListIndex(), 2);
    c->lbGruppen->SetListIndex(1);
    EXPECT_EQ(c->lbPosten->ListCount(), 0);
    EXPECT_EQ(c->lbPosten->ListIndex(), -1);
    EXPECT_FALSE(fenster->Speicherbar);
}

// The groups the container shows are stored with their document, under its
// key, as one unit of work.
TEST_F(CoCoGruppeneditorTest, TheShownGroupsAreStoredUnderTheDocumentsKey) {
    Position(Gruppe(QStringLiteral("Druck")), QStringLiteral("Flyer"), 10);
    AlsGeladen();
    // The key has to be set before the window opens, because the container derives
    // ParentIstAngebot from it. Here the first value is false and the document is known by its
    // number.
    mBeleg->Beleg = {false, 0, QStringLiteral("A-100")};
    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    EXPECT_FALSE(c->ParentIstAngebot);
    // Marked by hand, since AlsGeladen has cleared everything; only so can the next check show
    // that a successful save takes the mark away.
    mListe->SetGeaendert(true);
    ASSERT_TRUE(mListe->SaveToDatabase());
    EXPECT_FALSE(mListe->Changed());
    EXPECT_EQ(c->XML().DocumentElement().Name(), "Positionsgruppenliste");
    // The row is found by the document's number with AngID 0, which proves the group was stored
    // under this document's key.
    const auto satz = mMandant->Db().SQLSelect(
        QStringLiteral("select GrpName from PosGruppen where AufNummer = 'A-100' and AngID = 0"));
    ASSERT_TRUE(satz);
    ASSERT_FALSE(satz->AtEnd());
    EXPECT_EQ(satz->Field(QStringLiteral("GrpName")).StringValue(), "Druck");
    // The group is changed after the save, and the list must notice: a change in a group reaches
    // the list that holds it.
    mListe->Gruppen[0]->SetName(QStringLiteral("Digitaldruck"));
    EXPECT_TRUE(mListe->Changed());
}

// ---------------------------------------------------------------------------
// Editing positions, drops and drags, position commands, supplier and discount

// The position editing runs on a document of one group "Druck" (product
// group 4) whose customer 10023 has the base discount 5.
class PositionenTest : public CoCoGruppeneditorTest {
  protected:
    // "Albers, Jan" is inserted second but must come first in the supplier box, and has discount
    // 0, so it also serves as the known customer without a discount.
    void SetUp() override {
        CoCoGruppeneditorTest::SetUp();
        Ausfuehren(
            "insert into Kunden (KnNummer, KnAnzeige, KnRabatt) values ('10023', 'Müller Druck', "
            "5), ('10001', 'Albers, Jan', 0)");
    }
    // The drag and menu handlers capture local variables of the test by reference. Those are gone
    // by now, so the handlers are removed before the base teardown closes the windows.
    void TearDown() override {
        // Every document counts as stored: closing the windows asks nothing.
        mBeleg->SetGeaendert(false);
        Ziehen::Installieren(nullptr);
        Kontextmenue::Installieren(nullptr);
        CoCoGruppeneditorTest::TearDown();
    }

    // Opens the document with the group selected.
    Pruefcontainer* Editor() {
        // Needs at least one group in mListe, since row 0 is selected. The customer number is set
        // after opening, which works because the host callback reads it when asked. Each call
        // opens a further window, and mFenster points to the latest.
        Belegtestfenster* fenster = Oeffnen();
        fenster->Kundennummer = QStringLiteral("10023");
        mFenster = fenster;
        fenster->Editor->lbGruppen->SetListIndex(0);
        Abarbeiten();
        return fenster->Editor;
    }

    // Opens a cell as the user does: a click in the cell of the selected row.
    static bool ZelleOeffnen(Listenfeld* liste, int zeile, int spalte) {
        // The row is selected first, since a cell opens on a click in the row already selected.
        // The result is waited for, so a cell that opens a little later still counts.
        liste->SetListIndex(zeile);
        const QRect zelle = liste->visualRect(liste->Modell()->index(zeile, spalte));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zelle.center());
        return Offen(liste, zeile, spalte);
    }
    static bool Offen(Listenfeld* liste, int zeile, int spalte) {
        // Checks row and column as well as the open cell, because a cell in the wrong place would
        // otherwise pass. The wait keeps processing events and gives up after Qt's default time.
        return QTest::qWaitFor([=] {
            return liste->ActiveCell() && liste->currentIndex().row() == zeile &&
                   liste->currentIndex().column() == spalte;
        });
    }
    static bool Geschlossen(Listenfeld* liste) {
        // Returns as soon as no cell is open. A cell still open after 200 ms counts as open, so a
        // cell that stays up wrongly fails the test without a long wait.
        return QTest::qWaitFor([=] { return !liste->ActiveCell(); }, 200);
    }

    // Reads the names from the records and not from the list widget, so it shows the order that
    // will be stored.
    static QStringList Namen(const PositionsGruppenKlasse& gruppe) {
        QStringList namen;
        for (const auto& p : gruppe.Positionen) namen << p->Bezeichnung();
        return namen;
    }

    // Three positions A, B, C in the group "Druck".
    PositionsGruppenKlasse& DreiPositionen() {
        // Each position is one piece at 10, so the group's total is 30 and shifts of 10 are easy
        // to follow. The group counts as loaded on return; setters called afterwards need another
        // AlsGeladen.
        PositionsGruppenKlasse& gruppe = Gruppe(QStringLiteral("Druck"), 4);
        for (const char* name : {"A", "B", "C"}) Position(gruppe, QString::fromLatin1(name), 10);
        AlsGeladen();
        return gruppe;
    }

    Belegtestfenster* mFenster = nullptr;
};

// Edits cells by keyboard alone. It checks three things at once: what the cell opens with, where
// Return or Tab leads, and whether the entry counts as a change.
TEST_F(PositionenTest, CellsAreEditedByKeysAndTabMovesThroughNameQuantityAndPrice) {
    PositionsGruppenKlasse& gruppe = Gruppe(QStringLiteral("Druck"));
    PositionsKlasse& karten = Position(gruppe, QStringLiteral("Karten"), 1234.5);
    karten.SetRabatt(2.5);
    karten.SetPreisrechner(true);
    Position(gruppe, QStringLiteral("Falz"), 10, 2).SetPreisrechner(true);
    AlsGeladen();
    Pruefcontainer* c = Editor();
    Listenfeld* liste = c->lbPosten;
    // The closed cell shows the formatted price with thousands separator and currency, while the
    // open cell offers the bare number "1234,5" for editing.
    ASSERT_EQ(liste->Cell(0, 3), u"1.234,50 €"_qs);

    // The cases share one document, so the expected values carry over from line to line: the price
    // is 1000 from the fourth case on, and the document stays changed. Price, discount and
    // quantity-price flag are those of the first position, even where the second row is edited.
    // Tab goes from name to quantity to price, skipping the unit; from the price or discount, and
    // with Return, it goes on to the next row's name.
    const struct {
        const char* Name;
        int Zeile, Spalte;
        const char* Geoeffnet;  // the text the cell opens with
        const char* Eingabe;    // typed over it; nullptr leaves it
        Qt::Key Taste;
        int NaechsteZeile, NaechsteSpalte;  // -1: no cell opens
        double Preis;
        bool Preisrechner;
        double Rabatt;
        bool Geaendert;
    } faelle[] = {
        {"a discount left as it opened", 0, 9, "2,5", nullptr, Qt::Key_Return, 1, 0, 1234.5, true,
         2.5, false},
        {"the same price keeps the quantity prices", 0, 3, "1234,5", nullptr, Qt::Key_Return, 1, 0,
         1234.5, true, 2.5, false},
        {"the same price typed anew", 0, 3, "1234,5", "1234,50", Qt::Key_Tab, 1, 0, 1234.5, true,
         2.5, false},
        {"another price switches them off", 0, 3, "1234,5", "1000", Qt::Key_Tab, 1, 0, 1000, false,
         2.5, true},
        {"a regional discount", 0, 9, "2,5", "12,5", Qt::Key_Return, 1, 0, 1000, false, 12.5, true},
        {"Tab from the name", 0, 0, "Karten", "Visitenkarten", Qt::Key_Tab, 0, 1, 1000, false, 12.5,
         true},
        {"Tab from the quantity", 0, 1, "1", nullptr, Qt::Key_Tab, 0, 3, 1000, false, 12.5, true},
        {"Tab from the last row's quantity", 1, 1, "2", nullptr, Qt::Key_Tab, 1, 3, 1000, false,
         12.5, true},
        {"Tab from the last row's price", 1, 3, "10", nullptr, Qt::Key_Tab, -1, -1, 1000, false,
         12.5, true},
        {"Return in the last row", 1, 0, "Falz", nullptr, Qt::Key_Return, -1, -1, 1000, false, 12.5,
         true},
        {"Tab from the last row's discount", 1, 9, "0", nullptr, Qt::Key_Tab, -1, -1, 1000, false,
         12.5, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        ASSERT_TRUE(ZelleOeffnen(liste, f.Zeile, f.Spalte));
        auto* feld = qobject_cast<QLineEdit*>(liste->ActiveCell());
        ASSERT_NE(feld, nullptr);
        EXPECT_EQ(feld->text(), QString::fromUtf8(f.Geoeffnet));
        EXPECT_EQ(feld->selectedText(), feld->text()) << "typing replaces the whole text";
        // "1234,50" typed over "1234,5" is the same number, so values are compared and not texts:
        // the quantity prices stay on and nothing is marked.
        if (f.Eingabe) QTest::keyClicks(feld, QString::fromUtf8(f.Eingabe));
        QTest::keyClick(feld, f.Taste);
        // The cell that opened next is left with Escape, which writes nothing, so the following
        // case starts with no cell open.
        if (f.NaechsteZeile >= 0) {
            EXPECT_TRUE(Offen(liste, f.NaechsteZeile, f.NaechsteSpalte));
            QTest::keyClick(liste->ActiveCell(), Qt::Key_Escape);
        }
        EXPECT_TRUE(Geschlossen(liste));
        EXPECT_EQ(karten.Einzelpreis(), f.Preis);
        EXPECT_EQ(karten.Preisrechner(), f.Preisrechner);
        EXPECT_EQ(karten.Rabatt(), f.Rabatt);
        EXPECT_EQ(mBeleg->Changed(), f.Geaendert);
        EXPECT_EQ(mFenster->Speicherbar, f.Geaendert);
    }
    EXPECT_EQ(karten.Bezeichnung(), "Visitenkarten");
    EXPECT_EQ(liste->Cell(0, 9), "12,5");
    EXPECT_EQ(c->lbGruppen->Cell(0, 1), Format(gruppe.Gesamtnetto, Merixmodul::Waehrungsformat()));
    EXPECT_EQ(liste->ListCount(), 2);
}

// Covers the columns that are set by a click and not by typing. Row 1 is selected while the clicks
// hit row 0, so the click has to act on the row under the mouse.
TEST_F(PositionenTest, ClicksToggleFlagsAndChooseUnitProductGroupAndTaxClass) {
    PositionsGruppenKlasse& gruppe = Gruppe(QStringLiteral("Druck"));
    PositionsKlasse& p = Position(gruppe, QStringLiteral("Karten"), 10, 3);
    Position(gruppe, QStringLiteral("Falz"), 5);
    AlsGeladen();
    Pruefcontainer* c = Editor();
    Listenfeld* liste = c->lbPosten;
    QStringList gezeigt;
    QString wahl;
    // Takes the place of showing the menu: it records the texts offered and returns the entry
    // whose text equals wahl. If none matches it returns null, which stands for a menu closed
    // without a choice.
    Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
        gezeigt.clear();
        Menueeintrag* gewaehlt = nullptr;
        for (int i = 0; i < wurzel.Count(); ++i) {
            gezeigt << wurzel.Item(i)->Text();
            if (wurzel.Item(i)->Text() == wahl) gewaehlt = wurzel.Item(i);
        }
        return gewaehlt;
    });
    const auto klick = [&](int spalte) {
        const QRect zelle = liste->visualRect(liste->Modell()->index(0, spalte));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zelle.center());
        Abarbeiten();
    };
    liste->SetListIndex(1);
    wahl = QStringLiteral("Meter");
    klick(2);
    EXPECT_EQ(gezeigt, QStringList({"Meter", "Stück"}));
    EXPECT_EQ(p.Einheit(), 2);
    wahl.clear();
    klick(2);
    EXPECT_EQ(p.Einheit(), 2) << "a dismissed menu changes nothing";
    wahl = QStringLiteral("Visitenkarten");
    klick(7);
    EXPECT_EQ(gezeigt, QStringList({"Akzidenz", "Broschüren", "Visitenkarten"}));
    EXPECT_EQ(p.Statistikgruppe(), 7u);
    // Column 5 switches the display flag and column 6 the charge flag. With the first position
    // uncharged, its 3 × 10 drop out and the group shows the 5 of the second.
    klick(5);
    EXPECT_TRUE(p.Zeigen());
    klick(6);
    EXPECT_FALSE(p.Berechnen());
    EXPECT_EQ(c->lbGruppen->Cell(0, 1), "5,00 €") << "an uncharged position counts nothing";
    // Each click moves the tax class one step, from 0 to 1 to 2 and back to 0.
    for (const int erwartet : {1, 2, 0}) {
        klick(8);
        EXPECT_EQ(p.Steuerklasse(), erwartet);
    }
    EXPECT_EQ(Zeilen(*liste, 2)[0], "Meter");
    EXPECT_EQ(Zeilen(*liste, 7)[0], "Visitenkarten");
    EXPECT_EQ(liste->ActiveCell(), nullptr) << "the clicks open no cell";
}

// Drops costings and an article onto the position list and follows the values into the new
// position, then checks what is refused and with which message.
TEST_F(PositionenTest, DropsOfCostingsAndArticlesAppendTheGroupsLastPosition) {
    // Done before the first costing is read, because KalkulationAusXml has to build the matching
    // model from the XML.
    KalkulationsmodelleRegistrieren();
    Ausfuehren(
        "insert into Artikel (ArtID, ArtBezeichnung, ArtBeschreibung, ArtBemerkung, "
        "ArtEinkaufspreis, ArtLieferant, EinID, ArtEinzelpreis, stgID, ArtRabattflag) values "
        "(42, 'Papier A4', 'weiß, 80 g', 'Lager 3', 2.5, '10001', 2, 4.2, 5, 'true')");
    PositionsGruppenKlasse& gruppe = Gruppe(QStringLiteral("Druck"), 4);
    Position(gruppe, QStringLiteral("Vorhanden"), 1);
    AlsGeladen();
    Pruefcontainer* c = Editor();
    // Records messages during the whole test. The list must be empty after the good drops, so the
    // final comparison covers exactly the refusals.
    test::ScriptedDialogsInstaller dialoge;
    const auto ablegen = [&](const QString& typ, const QString& daten) {
        Ziehobjekt objekt;
        objekt.SetRawData(typ, daten);
        const auto mime = objekt.AlsMimeDaten();
        // On the first row: wherever it lands, the position goes last.
        test::Ablegen(c->lbPosten->viewport(), *mime, QPoint(10, 5));
        Abarbeiten();
    };

    // The four costing models, each with its own run length.
    const QString modelle[] = {
        Kalkulationsklasse().XML().ToString(), IndigoKalkulationsklasse().XML().ToString(),
        OffsetKalkulationsklasse().XML().ToString(), LfpKalkulationsklasse().XML().ToString()};
    qint64 auflage = 100;
    for (const QString& vorlage : modelle) {
        XmlDocument dokument(vorlage);
        // The run lengths become 250, 400, 550 and 700, so a position filled from the drop before
        // would be noticed by its quantity.
        dokument.DocumentElement().SetAttribute(QStringLiteral("Auflage"),
                                                QString::number(auflage += 150));
        const QString xml = dokument.ToString();
        SCOPED_TRACE(dokument.DocumentElement().Name().toStdString());
        // The expected values come from a model read from the same text, so the test holds even if
        // a costing's defaults or formulas change.
        const auto modell = KalkulationAusXml(xml);
        ASSERT_NE(modell, nullptr);
        ablegen(Ziehtypen::kKalkulation, xml);
        ASSERT_EQ(c->lbPosten->ListIndex(), gruppe.Count() - 1) << "the new position is selected";
        const PositionsKlasse& p = *gruppe.Positionen.back();
        EXPECT_EQ(p.Beschreibung(), modell->Beschreibung());
        EXPECT_EQ(p.Einzelpreis(), modell->Einzelpreis(false));
        EXPECT_EQ(p.Menge(), double(modell->Auflage()));
        // The costing is kept word for word, which is what lets the position be dragged out again
        // as a costing later.
        EXPECT_EQ(p.DruckHist(), xml);
        EXPECT_EQ(p.Rabatt(), 5) << "the customer's base discount";
        EXPECT_EQ(p.Statistikgruppe(), 4u);
        EXPECT_EQ(p.Bezeichnung(), "Akzidenz") << "named after the group's product group";
    }
    ASSERT_EQ(gruppe.Count(), 5);

    ablegen(Ziehtypen::kArtikel, QStringLiteral("42"));
    ASSERT_EQ(gruppe.Count(), 6);
    const PositionsKlasse& artikel = *gruppe.Positionen.back();
    // The article brings its texts, prices, unit and supplier, but the discount comes from the
    // document's customer (5) and the product group from the target group (4, although the article
    // has 5).
    EXPECT_EQ(artikel.Artikel(), 42u);
    EXPECT_TRUE(artikel.Berechnen());
    EXPECT_EQ(artikel.Beschreibung(), "weiß, 80 g");
    EXPECT_EQ(artikel.Bezeichnung(), "Papier A4");
    EXPECT_EQ(artikel.Anmerkung(), "Lager 3");
    EXPECT_EQ(artikel.Einkaufspreis(), 2.5);
    EXPECT_EQ(artikel.Lieferant(), "10001");
    EXPECT_EQ(artikel.Einheit(), 2);
    EXPECT_EQ(artikel.Einzelpreis(), 4.2);
    EXPECT_EQ(artikel.Menge(), 1);
    EXPECT_TRUE(artikel.Zeigen());
    EXPECT_EQ(artikel.Rabatt(), 5);
    EXPECT_EQ(artikel.Statistikgruppe(), 4u) << "the group's, not the article's";
    EXPECT_TRUE(artikel.Preisrechner());
    EXPECT_EQ(artikel.Steuerklasse(), 0);
    EXPECT_TRUE(artikel.DruckHist().isEmpty());
    EXPECT_EQ(c->lbPosten->ListCount(), 6);
    EXPECT_EQ(c->stAuftragswert->Text(),
              Format(mListe->Gesamtnetto, Merixmodul::Waehrungsformat()));
    EXPECT_TRUE(dialoge->Messages().isEmpty());

    // Refused: a text that is no XML, and any drop without a group.
    for (const QString& kaputt : {u"<DigitaldruckKalkulation Auflage=\"5\""_qs, u"kein XML"_qs}) {
        ablegen(Ziehtypen::kKalkulation, kaputt);
        EXPECT_EQ(gruppe.Count(), 6);
    }
    // Without a group the position area is disabled and takes no drop; the
    // handler still refuses one.
    c->lbGruppen->SetListIndex(-1);
    Ziehobjekt artikelOhneGruppe;
    artikelOhneGruppe.SetRawData(Ziehtypen::kArtikel, QStringLiteral("42"));
    // The handler is called directly, since the disabled list would not pass on a real drop.
    c->lbPosten->DropObject(artikelOhneGruppe);
    EXPECT_EQ(gruppe.Count(), 6);
    EXPECT_EQ(dialoge->Messages(),
              QStringList({"Die abgelegten Daten konnten nicht gelesen werden.",
                           "Die abgelegten Daten konnten nicht gelesen werden.",
                           "Erst eine Gruppe wählen! Eine neue Gruppe legen Sie mit dem „+“ "
                           "unter der Gruppenliste an."}));
}

// Drags one group twice, onto its own list and onto the list of a second window. Both times a
// complete copy must arrive and the source must stay where it is.
TEST_F(PositionenTest, AGroupDraggedIsCopiedIntoThisOrAnotherDocument) {
    PositionsGruppenKlasse& quelle = Gruppe(QStringLiteral("Druck"), 5);
    quelle.SetBeschreibung(QStringLiteral("Vierfarbig"));
    quelle.SetAnmerkung(QStringLiteral("Eilig"));
    quelle.SetAnzeige(QStringLiteral("Kompakt"));
    PositionsKlasse& erste = Position(quelle, QStringLiteral("Karten"), 12.5, 250);
    erste.SetRabatt(3);
    erste.SetSteuerklasse(1);
    erste.SetStatistikgruppe(7);
    Position(quelle, QStringLiteral("Falz"), 20).SetArtikel(9);
    Gruppe(QStringLiteral("Leer"));
    AlsGeladen();
    Pruefcontainer* c = Editor();

    // A second offer in its own editor.
    auto zweiterBeleg = std::make_shared<test::Testbeleg>();
    // A local variable that the second window borrows. The window therefore has to be closed
    // before the test ends, which the last lines see to.
    PositionsGruppenListenKlasse zweiteListe(zweiterBeleg.get());
    auto* zweites = Fenster::Neu<Belegtestfenster>(zweiterBeleg, &zweiteListe);
    Abarbeiten();

    Listenfeld* ziel = nullptr;
    // Runs in place of the platform's drag loop and performs the drop at once on the list ziel
    // points to. It refers to local variables, so it is of use during this test alone; TearDown
    // removes it.
    Ziehen::Installieren([&](QWidget* von, const Ziehobjekt& objekt) {
        EXPECT_EQ(von, c->lbGruppen);
        EXPECT_FALSE(objekt.DragPicture.isNull());
        EXPECT_EQ(objekt.Griffpunkt,
                  QPoint(objekt.DragPicture.width() / 2, objekt.DragPicture.height() / 2))
            << "the picture is held at its centre";
        const Qt::DropAction aktion =
            test::Ablegen(ziel->viewport(), *objekt.AlsMimeDaten(), QPoint(10, 40));
        // The platform's drag ends with the drop: the mouse's release that
        // the test sends after it is none the user makes.
        EXPECT_NE(ziel->ActiveCell(), nullptr) << "the copy's name is open";
        return aktion;
    });
    const QPoint zeile = c->lbGruppen->visualRect(c->lbGruppen->Modell()->index(0, 0)).center();
    for (Listenfeld* wohin : {c->lbGruppen, zweites->Editor->lbGruppen}) {
        ziel = wohin;
        // Selected anew each time, because the first drop adds a row and opens its name, and a
        // drag takes the selected group.
        c->lbGruppen->SetListIndex(0);
        test::MitDerMausZiehen(c->lbGruppen->viewport(), zeile);
        Abarbeiten();
    }
    // Compares the copy field by field, and the first position as a whole through its XML. It
    // works for both targets because nothing in it depends on the list that received the copy.
    const auto gleich = [&quelle](const PositionsGruppenKlasse& kopie) {
        EXPECT_EQ(kopie.Name(), "Druck");
        EXPECT_EQ(kopie.Beschreibung(), "Vierfarbig");
        EXPECT_EQ(kopie.Anmerkung(), "Eilig");
        EXPECT_EQ(kopie.Anzeige(), "Kompakt");
        EXPECT_EQ(kopie.Statistikgruppe(), 5u);
        EXPECT_EQ(kopie.Kennung, 0u);
        ASSERT_EQ(kopie.Count(), 2);
        EXPECT_EQ(kopie.Positionen[0]->XML().ToString(), quelle.Positionen[0]->XML().ToString());
        EXPECT_EQ(kopie.Positionen[1]->Artikel(), 9u);
        EXPECT_EQ(kopie.Gesamtnetto, quelle.Gesamtnetto);
    };
    // The own list had two groups and now has three, with the copy at the end; the second document
    // was empty and holds just the copy.
    ASSERT_EQ(mListe->Count(), 3);
    EXPECT_EQ(mListe->Gruppen[0].get(), &quelle) << "the dragged group stays";
    gleich(*mListe->Gruppen[2]);
    EXPECT_EQ(Zeilen(*c->lbGruppen), QStringList({"Druck", "Leer", "Druck"}));
    ASSERT_EQ(zweiteListe.Count(), 1);
    gleich(*zweiteListe.Gruppen[0]);
    EXPECT_TRUE(zweites->Speicherbar);
    EXPECT_EQ(zweites->Editor->stAuftragswert->Text(),
              Format(quelle.Gesamtnetto, Merixmodul::Waehrungsformat()));

    // No group selected, no drag; a malformed group is refused.
    Ziehobjekt objekt;
    // Without a selected group DragRow refuses and fills in nothing; the same object then carries
    // the malformed text for the refused drop.
    c->lbGruppen->SetListIndex(-1);
    EXPECT_FALSE(c->lbGruppen->DragRow(0, objekt));
    test::ScriptedDialogsInstaller dialoge;
    objekt.SetRawData(Ziehtypen::kGruppe, QStringLiteral("<Positionsgruppe"));
    test::Ablegen(c->lbGruppen->viewport(), *objekt.AlsMimeDaten());
    EXPECT_EQ(mListe->Count(), 3);
    EXPECT_EQ(dialoge->Messages(),
              QStringList{"Die abgelegten Daten konnten nicht gelesen werden."});
    // The second document was changed by the drop. Clearing its mark lets the window close without
    // a question before zweiteListe goes out of scope.
    zweiterBeleg->SetGeaendert(false);
    ASSERT_TRUE(zweites->Schliessen());
    Abarbeiten();
}

// A position can be dragged if it holds a costing in DruckHist; the costing's text is what
// travels, under the same type that the position list accepts as a drop. DragRow is called
// directly, so no mouse or drag loop is involved.
TEST_F(PositionenTest, ACostedPositionDragsItsCostingAndOthersDoNotDrag) {
    PositionsGruppenKlasse& gruppe = Gruppe(QStringLiteral("Druck"));
    Position(gruppe, QStringLiteral("Frei"), 10);
    Position(gruppe, QStringLiteral("Kalkuliert"), 10)
        .SetDruckHist(QStringLiteral("<LFPKalkulation/>"));
    AlsGeladen();
    Pruefcontainer* c = Editor();
    Ziehobjekt frei;
    EXPECT_FALSE(c->lbPosten->DragRow(0, frei));
    Ziehobjekt kalkuliert;
    ASSERT_TRUE(c->lbPosten->DragRow(1, kalkuliert));
    EXPECT_EQ(kalkuliert.RawData(Ziehtypen::kKalkulation), "<LFPKalkulation/>");
    ASSERT_FALSE(kalkuliert.DragPicture.isNull());
    EXPECT_FALSE(kalkuliert.DragPicture.mask().isNull()) << "the calculator with its mask";
    EXPECT_EQ(kalkuliert.Griffpunkt,
              QPoint(kalkuliert.DragPicture.width() / 2, kalkuliert.DragPicture.height() / 2));
}

// Follows one group through new, duplicate, move and delete, and finally into the stored position
// numbers. As with the groups, each step starts from the result of the one before.
TEST_F(PositionenTest, PositionCommandsAppendCopyMoveAndDelete) {
    PositionsGruppenKlasse& gruppe = DreiPositionen();
    Pruefcontainer* c = Editor();
    // The same digit code as Knoepfe, here for the position buttons: duplicate, delete, up, down.
    const auto knoepfe = [c] {
        QString s;
        for (const Bevelknopf* k :
             {c->bbPostenDuplizieren, c->bbDeletePosten, c->bbPosUp, c->bbPosDown})
            s += k->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    EXPECT_EQ(knoepfe(), "0000");

    // New and copy become the fourth and fifth of three, whichever is
    // selected.
    c->lbPosten->SetListIndex(0);
    // The first of three positions is selected, so moving up is the one command not offered.
    EXPECT_EQ(knoepfe(), "1101");
    Klick(c->bbNeuerPosten);
    ASSERT_EQ(gruppe.Count(), 4);
    EXPECT_EQ(c->lbPosten->ListIndex(), 3);
    const PositionsKlasse& neu = *gruppe.Positionen[3];
    EXPECT_EQ(neu.Bezeichnung(), "");
    EXPECT_EQ(neu.Beschreibung(), "");
    EXPECT_EQ(neu.Anmerkung(), "");
    EXPECT_EQ(neu.Menge(), 1);
    EXPECT_EQ(neu.Einheit(), 0);
    EXPECT_EQ(neu.Einzelpreis(), 0);
    // An empty position still takes the customer's base discount 5 and the group's product group
    // 4, like one made by a drop.
    EXPECT_EQ(neu.Rabatt(), 5);
    EXPECT_EQ(neu.Statistikgruppe(), 4u);
    EXPECT_EQ(neu.Steuerklasse(), 0);
    EXPECT_TRUE(neu.Berechnen());
    EXPECT_TRUE(neu.Zeigen());
    EXPECT_EQ(knoepfe(), "1110");
    c->lbPosten->SetListIndex(0);
    Klick(c->bbPostenDuplizieren);
    EXPECT_EQ(Namen(gruppe), QStringList({"A", "B", "C", "", "A"}));
    EXPECT_EQ(c->lbPosten->ListIndex(), 4);
    // Three positions at 10, the new one at 0 and the copy of "A" at 10 make 40.
    EXPECT_EQ(c->lbGruppen->Cell(0, 1), "40,00 €");

    // Moving the second up and down, deleting it.
    c->lbPosten->SetListIndex(1);
    Klick(c->bbPosUp);
    EXPECT_EQ(Namen(gruppe), QStringList({"B", "A", "C", "", "A"}));
    EXPECT_EQ(c->lbPosten->ListIndex(), 0);
    EXPECT_FALSE(c->bbPosUp->isEnabled());
    // The unnamed position at row 3 changes places with the copied "A" and becomes the last, so
    // moving down is then closed.
    c->lbPosten->SetListIndex(3);
    Klick(c->bbPosDown);
    EXPECT_EQ(Namen(gruppe), QStringList({"B", "A", "C", "A", ""}));
    EXPECT_EQ(c->lbPosten->ListIndex(), 4);
    EXPECT_FALSE(c->bbPosDown->isEnabled());
    c->lbPosten->SetListIndex(1);
    // The focus is put into the description of the position about to be deleted. Its text must be
    // cleared and not end up in the position that moves into its row.
    c->efPostenbeschreibung->SetFocus();
    Klick(c->bbDeletePosten);
    EXPECT_EQ(Namen(gruppe), QStringList({"B", "C", "A", ""}));
    EXPECT_EQ(c->lbPosten->ListIndex(), -1);
    EXPECT_EQ(knoepfe(), "0000");
    EXPECT_TRUE(c->efPostenbeschreibung->Text().isEmpty());
    EXPECT_FALSE(c->efPostenbeschreibung->isEnabled());
    // One position of 10 is gone, so 40 becomes 30; the group itself stays selected.
    EXPECT_EQ(c->lbGruppen->Cell(0, 1), "30,00 €");
    EXPECT_EQ(c->lbGruppen->ListIndex(), 0);

    // The order goes into the stored numbers.
    mBeleg->Beleg = {true, 7, QString()};
    ASSERT_TRUE(mListe->SaveToDatabase());
    const auto satz = mMandant->Db().SQLSelect(
        QStringLiteral("select PosNr, PosBezeichnung from Positionen order by PosNr"));
    ASSERT_TRUE(satz);
    QStringList gespeichert;
    for (; !satz->AtEnd(); satz->MoveNext())
        gespeichert << satz->Field(QStringLiteral("PosNr")).StringValue() + u' ' +
                           satz->Field(QStringLiteral("PosBezeichnung")).StringValue();
    // The numbers are given out anew from 1 in list order; the last entry ends with a blank
    // because that position has no name.
    EXPECT_EQ(gespeichert, QStringList({"1 B", "2 C", "3 A", "4 "}));
}

// Deleting or moving a position changes no position, yet the document is not
// as stored: the window shows it, and closing asks.
TEST_F(PositionenTest, DeletingOrMovingAPositionMakesClosingAsk) {
    // The middle position is used, as all three buttons are enabled there. The old groups have to
    // be cleared first, because Editor selects row 0 and would otherwise show the group of the run
    // before.
    for (Bevelknopf* CoCoGruppeneditor::*knopf :
         {&CoCoGruppeneditor::bbDeletePosten, &CoCoGruppeneditor::bbPosUp,
          &CoCoGruppeneditor::bbPosDown}) {
        mListe->Gruppen.clear();
        DreiPositionen();
        Pruefcontainer* c = Editor();
        c->lbPosten->SetListIndex(1);
        ASSERT_FALSE(mFenster->Speicherbar);
        Klick(c->*knopf);
        FragtBeimSchliessen(mFenster);
    }
}

TEST_F(PositionenTest, DescriptionAndNotesGoIntoTheSelectedPositionOnly) {
    PositionsGruppenKlasse& gruppe = DreiPositionen();
    gruppe.Positionen[1]->SetBeschreibung(QStringLiteral("Zweifarbig"));
    // Needed a second time, since the description was set after DreiPositionen had cleared the
    // marks.
    AlsGeladen();
    Pruefcontainer* c = Editor();
    // Going to another row and back fills the fields several times. Filling a field by program
    // must not be taken for typing, or the text of one position would be written into another.
    for (int zeile : {1, 0, 1}) c->lbPosten->SetListIndex(zeile);
    EXPECT_EQ(c->efPostenbeschreibung->Text(), "Zweifarbig");
    EXPECT_FALSE(mBeleg->Changed()) << "showing a position is no edit";
    c->efPostenbeschreibung->SetText(QStringLiteral("ZWEIFARBIG"));
    EXPECT_FALSE(mBeleg->Changed()) << "letter case alone stores nothing";
    // The note is written into the selected position at once; the check on the first position
    // shows that a position visited earlier is not touched.
    c->efPostenbemerkung->SetText(QStringLiteral("Korrektur"));
    EXPECT_EQ(gruppe.Positionen[1]->Anmerkung(), "Korrektur");
    EXPECT_TRUE(gruppe.Positionen[0]->Anmerkung().isEmpty());
    EXPECT_TRUE(mFenster->Speicherbar);
}

// The supplier is stored as a customer number, while the box shows "name --> number". The test
// covers showing, choosing, free text and the purchase price beside it.
TEST_F(PositionenTest, SupplierBoxShowsAndSetsTheSupplierByCustomerNumber) {
    PositionsGruppenKlasse& gruppe = DreiPositionen();
    gruppe.Positionen[1]->SetLieferant(QStringLiteral("99999"));
    gruppe.Positionen[2]->SetLieferant(QStringLiteral("10023"));
    gruppe.Positionen[2]->SetEinkaufspreis(1.5);
    AlsGeladen();
    Pruefcontainer* c = Editor();
    QStringList zeilen;
    for (int i = 0; i < c->cbLieferant->ListCount(); ++i) zeilen << c->cbLieferant->List(i);
    EXPECT_EQ(zeilen, QStringList({"Albers, Jan --> 10001", "Müller Druck --> 10023"}));
    // No position is selected yet, so the field shows the group's sum; the third position alone
    // has a purchase price, 1.5 for one piece.
    EXPECT_EQ(c->efEK->Text(), "1,50 €") << "the group's purchase total";

    const struct {
        int Zeile;
        const char* Text;
        const char* EK;
    } anzeigen[] = {{2, "Müller Druck --> 10023", "1,50 €"}, {1, "", "0,00 €"}, {0, "", "0,00 €"}};
    for (const auto& a : anzeigen) {
        c->lbPosten->SetListIndex(a.Zeile);
        EXPECT_EQ(c->cbLieferant->Text(), QString::fromUtf8(a.Text)) << a.Zeile;
        EXPECT_EQ(c->efEK->Text(), QString::fromUtf8(a.EK)) << a.Zeile;
    }
    EXPECT_EQ(gruppe.Positionen[1]->Lieferant(), "99999") << "an unknown supplier stays";
    EXPECT_EQ(gruppe.Positionen[2]->Lieferant(), "10023");
    EXPECT_FALSE(mBeleg->Changed()) << "selecting writes no supplier";

    // The first position is still selected from the loop above. Row 1 of the box is "Müller Druck
    // --> 10023", and the part after the arrow is stored.
    c->cbLieferant->SetListIndex(1);
    EXPECT_EQ(gruppe.Positionen[0]->Lieferant(), "10023");
    // The number is taken from behind the arrow, so a text without one yields an empty supplier,
    // replacing the number set just before.
    c->cbLieferant->SetText(QStringLiteral("Jemand"));
    EXPECT_EQ(gruppe.Positionen[0]->Lieferant(), "") << "a text without \" --> \"";
    c->lbPosten->SetListIndex(-1);
    EXPECT_FALSE(c->cbLieferant->isEnabled());
    EXPECT_EQ(c->efEK->Text(), "1,50 €");
}

// A Shift click on StaticText5 switches the panel to page 1, one on Canvas1 back to page 0. The
// page shown when the window closes is stored as a setting and used by the next editor.
TEST_F(PositionenTest, AShiftClickHidesThePurchaseAreaAndClosingRemembersIt) {
    DreiPositionen();
    Pruefcontainer* c = Editor();
    EXPECT_EQ(c->PagePanel1->Value(), 0);
    QTest::mouseClick(c->StaticText5, Qt::LeftButton);
    EXPECT_EQ(c->PagePanel1->Value(), 0) << "without Shift nothing happens";
    QTest::mouseClick(c->StaticText5, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(c->PagePanel1->Value(), 1);
    QTest::mouseClick(c->Canvas1, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(c->PagePanel1->Value(), 0);
    QTest::mouseClick(c->StaticText5, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(mFenster->Schliessen());
    Abarbeiten();
    // The same name is read with two different flag pairs: the first finds the stored 1, the
    // second gives 0, so the value was written in one place and not in the other.
    EXPECT_EQ(Prefs::PrefGetInteger(QStringLiteral("HideEKundLieferant"), 0, false, true), 1);
    EXPECT_EQ(Prefs::PrefGetInteger(QStringLiteral("HideEKundLieferant"), 0, true, false), 0)
        << "a local setting of the user's own";
    EXPECT_EQ(Editor()->PagePanel1->Value(), 1) << "the next editor opens with the area hidden";
}

TEST_F(PositionenTest, TheBaseDiscountIsTheDocumentCustomersReadAfresh) {
    DreiPositionen();
    Pruefcontainer* c = Editor();
    // The cases are a customer with a discount, no customer number, a customer whose discount is
    // 0, and a number that is not in the table; the last three must all give 0.
    const struct {
        const char* Kunde;
        double Rabatt;
    } faelle[] = {{"10023", 5.0}, {"", 0}, {"10001", 0}, {"77777", 0}};
    for (const auto& f : faelle) {
        mFenster->Kundennummer = QString::fromLatin1(f.Kunde);
        EXPECT_EQ(c->GetGrundrabatt(), f.Rabatt) << f.Kunde;
    }
    // The discount was already read for this customer above. Getting 7.5 now proves that the value
    // is fetched again and not remembered from the first call.
    Ausfuehren("update Kunden set KnRabatt = 7.5 where KnNummer = '10023'");
    mFenster->Kundennummer = QStringLiteral("10023");
    EXPECT_EQ(c->GetGrundrabatt(), 7.5);
    // This container has no window and so no callback for the customer number; the result must be
    // 0 rather than a failed call.
    Pruefcontainer ohneWirt;
    EXPECT_EQ(ohneWirt.GetGrundrabatt(), 0);
}

TEST_F(PositionenTest, TheDiscountButtonAppliesToTheSelectedGroupAndRefreshes) {
    PositionsGruppenKlasse& gruppe = DreiPositionen();
    Pruefcontainer* c = Editor();
    // Runs in place of the dialog's modal loop, during the click on bbProzente. The cast relies on
    // that button opening a Rabatteingabedialog; the handler fills in the dialog and pushes its
    // button as a user would.
    Modalanzeige::Installieren([](Fenster& f) {
        auto& dialog = static_cast<Rabatteingabedialog&>(f);
        EXPECT_EQ(dialog.lblRange->Text(), "Für Gruppe Druck");
        dialog.rbRabattziel(2)->SetValue(true);
        dialog.tfRabatt->SetText(QStringLiteral("10"));
        dialog.pbDoit->Push();
    });
    Klick(c->bbProzente);
    // Removed right here, since this class's TearDown takes back the drag and menu handlers but
    // not this one.
    Modalanzeige::Installieren(nullptr);
    for (const auto& p : gruppe.Positionen) EXPECT_EQ(p->Rabatt(), 10);
    EXPECT_EQ(Zeilen(*c->lbPosten, 9), QStringList({"10", "10", "10"}));
    // Three positions at 10 less 10 percent make 27, so the group total, unlike the position
    // list's total column, includes the discount.
    EXPECT_EQ(c->lbGruppen->Cell(0, 1), "27,00 €");
    EXPECT_TRUE(mFenster->Speicherbar);
}

TEST_F(CoCoGruppeneditorTest, AWindowThatOutlivesItsDocumentForgetsTheList) {
    // A window's members (its document) go before its children: the
    // container must not reach the list in its own destructor then.
    Gruppe(QStringLiteral("Visitenkarten"));
    AlsGeladen();
    // A QPointer, because the window is deleted directly and the last check asks whether it has
    // gone.
    QPointer<Belegtestfenster> fenster = Oeffnen();
    ASSERT_EQ(mListe->ReportTo, fenster->Editor);
    // The list goes first here, while the window is still open. Its end must clear the container's
    // Gruppenliste; a pointer left there would be used when the container is destroyed. TearDown
    // resets mListe again, which does nothing on an empty pointer.
    mListe.reset();
    EXPECT_EQ(fenster->Editor->Gruppenliste, nullptr);
    delete fenster.data();
    EXPECT_TRUE(fenster.isNull());
}

}  // namespace
}  // namespace merix
