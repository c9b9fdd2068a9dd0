#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

#include "controls/CoCoGruppeneditor.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "editors/Testeditor.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Zeichnung.h"
#include "records/Belegkette.h"
#include "records/EinheitenKlasse.h"
#include "records/EinheitenListenKlasse.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The container with what only the class itself reaches.
class Pruefcontainer : public CoCoGruppeneditor {
  public:
    using CoCoGruppeneditor::CoCoGruppeneditor;
    using CoCoGruppeneditor::GetStatistikgruppe;
    using CoCoGruppeneditor::Meinfenster;
    using CoCoGruppeneditor::PositionslisteFuellen;
    using CoCoGruppeneditor::Statistikgruppenmenue;
};

// A record editor standing in for the offer editor: it hands the container
// the document's list and product group when the container opens.
class Belegtestfenster : public Struktureditoren {
  public:
    Belegtestfenster(std::shared_ptr<test::Testbeleg> beleg, PositionsGruppenListenKlasse* liste)
        : Beleg(std::move(beleg)), Liste(liste) {
        ObjectToEdit = Beleg;
        PreferenceName = QStringLiteral("Gruppeneditortestfenster");
        Constructor();
        resize(640, 508);
        Editor = new Pruefcontainer(this);
        Editor->Platzieren(0, 0, 640, 508);
        Editor->SetAnker(true, true, true, true);
        Editor->Open = [this] {
            ++Geoeffnet;
            Editor->Gruppenliste = Liste;
            Editor->Wirt.Statistikgruppe = [this] { return Statistikgruppe; };
        };
    }

    std::shared_ptr<test::Testbeleg> Beleg;
    PositionsGruppenListenKlasse* Liste;
    Pruefcontainer* Editor = nullptr;
    quint64 Statistikgruppe = 0;
    int Geoeffnet = 0;
    bool Speicherbar = false;

  protected:
    bool GetSaveTexts(QString& message, QString& explanation) override {
        message = QStringLiteral("Möchten Sie die Änderungen an diesem Angebot sichern?");
        explanation = QStringLiteral("Wenn Sie die Änderungen verwerfen ...");
        return true;
    }
    void SetChangeState(bool changed) override { Speicherbar = changed; }
};

class CoCoGruppeneditorTest : public test::Editortestumgebung {
  protected:
    void SetUp() override {
        test::Editortestumgebung::SetUp();
        Merixmodul::EinheitenlisteInstallieren([] {
            auto liste = std::make_shared<EinheitenListenKlasse>();
            EinheitenKlasse stueck(1);
            stueck.Singular = QStringLiteral("Stück");
            stueck.Plural = QStringLiteral("Stücke");
            EinheitenKlasse meter(2);
            meter.Singular = QStringLiteral("Meter");
            meter.Plural = QStringLiteral("Meter");
            meter.Kommastellen = 2;
            liste->Einheiten = {stueck, meter};
            return liste;
        });
        Merixmodul::EinheitenlisteLaden();
        Ausfuehren(
            "insert into Statistikgruppen (stgID, stgName) values (5, 'Broschüren'), "
            "(7, 'Visitenkarten'), (4, 'Akzidenz')");
        Merixmodul::StatistikgruppenLaden();
        mBeleg = std::make_shared<test::Testbeleg>();
        mListe = std::make_unique<PositionsGruppenListenKlasse>(mBeleg.get());
    }
    void TearDown() override {
        test::Editortestumgebung::TearDown();
        mListe.reset();
        Merixmodul::EinheitenlisteInstallieren(nullptr);
        Merixmodul::EinheitenlisteLaden();
        Merixmodul::StatistikgruppenLaden();
    }

    void Ausfuehren(const char* sql) {
        ASSERT_TRUE(mMandant->Db().SQLExecute(QString::fromUtf8(sql)))
            << mMandant->Db().ErrorMessage().toStdString();
        ASSERT_TRUE(mMandant->Db().Commit());
    }

    PositionsGruppenKlasse& Gruppe(const QString& name, quint64 statistikgruppe = 0) {
        auto gruppe = std::make_shared<PositionsGruppenKlasse>(*mListe);
        gruppe->SetName(name);
        gruppe->SetStatistikgruppe(statistikgruppe);
        mListe->Gruppen.push_back(gruppe);
        return *gruppe;
    }
    static PositionsKlasse& Position(PositionsGruppenKlasse& gruppe, const QString& name,
                                     double einzelpreis, double menge = 1) {
        auto& p = test::Belegkette::Position(gruppe, 0, einzelpreis, menge);
        p.SetBezeichnung(name);
        p.SetEinheit(1);
        return p;
    }

    // The document as loaded: summed, and nothing marked.
    void AlsGeladen() {
        for (const auto& g : mListe->Gruppen) g->Summieren();
        mListe->Summieren();
        for (const auto& g : mListe->Gruppen) {
            for (const auto& p : g->Positionen) p->SetGeaendert(false);
            g->SetGeaendert(false);
        }
        mListe->SetGeaendert(false);
        mBeleg->SetGeaendert(false);
        mBeleg->Markiert = 0;
    }

    Belegtestfenster* Oeffnen() {
        auto* fenster = Fenster::Neu<Belegtestfenster>(mBeleg, mListe.get());
        fenster->Statistikgruppe = 4;
        Abarbeiten();
        return fenster;
    }

    static void Klick(QWidget* knopf) {
        ASSERT_TRUE(knopf->isEnabled()) << knopf->objectName().toStdString();
        QTest::mouseClick(knopf, Qt::LeftButton);
        Abarbeiten();
    }

    // The enabled states of the group buttons: duplicate, delete, up, down.
    static QString Knoepfe(const CoCoGruppeneditor& c) {
        QString s;
        for (const Bevelknopf* k :
             {c.bbGruppeduplizieren, c.bbDeleteGruppe, c.bbGrpUp, c.bbGrpDown})
            s += k->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    static QStringList Zeilen(const Listenfeld& liste, int spalte = 0) {
        QStringList zeilen;
        for (int i = 0; i < liste.ListCount(); ++i) zeilen << liste.Cell(i, spalte);
        return zeilen;
    }

    std::shared_ptr<test::Testbeleg> mBeleg;
    std::unique_ptr<PositionsGruppenListenKlasse> mListe;
    test::Steuersatzrahmen mSaetze;
};

TEST_F(CoCoGruppeneditorTest, OpensWithTheHostsListAndLetsItGoOnClose) {
    Ausfuehren(
        "insert into Bausteine (BauTyp, BauKennung) values ('Gruppenformat', 'StandardAN'), "
        "('Gruppenformat', 'KompaktRE'), ('Gruppenformat', 'standardRE'), "
        "('Formular', 'BriefAN'), ('Gruppenformat', 'XY')");
    Gruppe(QStringLiteral("Druck")).SetAnzeige(QStringLiteral("kompakt"));
    AlsGeladen();

    {
        Pruefcontainer neu;
        EXPECT_EQ(neu.Angebotskennung, 0u);
        EXPECT_TRUE(neu.Auftragsnummer.isEmpty());
        EXPECT_TRUE(neu.LastSaveWert.isEmpty());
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
    EXPECT_EQ(c->pmGruppenanzeige->ListIndex(), 0) << "letter case aside, kompakt is Kompakt";
    EXPECT_EQ(mListe->Gruppen[0]->Anzeige(), "kompakt");
    EXPECT_FALSE(fenster->Speicherbar);

    // A press on the heading selects nothing.
    c->lbGruppen->SetListIndex(-1);
    QTest::mouseClick(c->lbGruppen->header()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseClick(c->lbGruppen, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(c->lbGruppen->ListIndex(), -1);

    ASSERT_TRUE(fenster->Schliessen());
    Abarbeiten();
    EXPECT_EQ(mListe->ReportTo, nullptr) << "the list outlives its editor";
}

TEST_F(CoCoGruppeneditorTest, AnchorsKeepTheGroupAreaAndStretchThePositions) {
    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    const QRect gruppen = c->lbGruppen->geometry();
    const QRect neu = c->bbNeueGruppe->geometry();
    EXPECT_EQ(gruppen, QRect(10, 0, 296, 156));
    const double anteile[] = {3.5, 1.5, 2, 2, 2.5, 1, 1, 2, 1, 1};
    for (const QSize groesse : {QSize(640, 508), QSize(1000, 700)}) {
        c->resize(groesse);
        Abarbeiten();
        const int dx = groesse.width() - 640;
        const int dy = groesse.height() - 508;
        EXPECT_EQ(c->lbGruppen->geometry(), gruppen);
        EXPECT_EQ(c->bbNeueGruppe->geometry(), neu);
        EXPECT_EQ(c->lbPosten->size(), QSize(620 + dx, 158 + dy));
        EXPECT_EQ(c->efPostenbeschreibung->width(), 300 + dx);
        EXPECT_EQ(c->efGrpBeschreibung->width(), 200 + dx);
        EXPECT_EQ(c->pmGruppenanzeige->width(), 200 + dx);
        EXPECT_EQ(c->bbNeuerPosten->mapTo(c, QPoint(0, 0)), QPoint(570 + dx, 352 + dy));
        EXPECT_EQ(c->efPostenbemerkung->mapTo(c, QPoint(0, 0)), QPoint(330 + dx, 380 + dy));
        int summe = 0;
        for (int i = 0; i < 10; ++i) summe += c->lbPosten->ColumnWidth(i);
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(c->lbPosten->ColumnWidth(i), summe * anteile[i] / 17.5, 1.0)
                << "column " << i << " at " << groesse.width();
    }
}

TEST_F(CoCoGruppeneditorTest, ViewingChangesNothing) {
    // Groups without a print format while the setting names one, and a group
    // whose product group has been deleted since.
    PositionsGruppenKlasse& ohne = Gruppe(QStringLiteral("Ohne Format"));
    PositionsGruppenKlasse& verwaist = Gruppe(QStringLiteral("Verwaist"), 99);
    Position(verwaist, QStringLiteral("Flyer"), 10);
    AlsGeladen();
    Ausfuehren("insert into Bausteine (BauTyp, BauKennung) values ('Gruppenformat', 'StandardAN')");
    Prefs::PrefSetString(QStringLiteral("StandardgruppenAnzeige"), true, false,
                         QStringLiteral("Standard"));

    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    for (int zeile : {0, 1, 0}) {
        c->lbGruppen->SetListIndex(zeile);
        Abarbeiten();
    }
    EXPECT_EQ(ohne.Anzeige(), "Standard") << "shown in the default format";
    EXPECT_EQ(c->pmGruppenanzeige->Text(), "Standard");
    EXPECT_EQ(verwaist.Statistikgruppe(), 99u);
    EXPECT_FALSE(mBeleg->Changed());
    EXPECT_FALSE(fenster->Speicherbar);
    EXPECT_EQ(mBeleg->Markiert, 0);

    test::ScriptedDialogsInstaller dialoge;
    ASSERT_TRUE(fenster->Schliessen()) << "closing asks nothing";
    EXPECT_TRUE(dialoge->Calls().empty());
}

TEST_F(CoCoGruppeneditorTest, ProductGroupGoesToThePositionsWithout) {
    PositionsGruppenKlasse& gruppe = Gruppe(QStringLiteral("Druck"), 4);
    // A position takes its group's product group only when the group gets one.
    for (quint64 stg : {0, 5, 0}) Position(gruppe, QStringLiteral("P"), 1).SetStatistikgruppe(stg);
    AlsGeladen();
    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    c->lbGruppen->SetListIndex(0);
    Abarbeiten();
    EXPECT_EQ(c->pmWarengruppe->Wert(), 4u);
    EXPECT_EQ(Zeilen(*c->lbPosten, 7),
              QStringList({"Keine Zuordnung", "Broschüren", "Keine Zuordnung"}));

    c->pmWarengruppe->SetListIndex(2);  // Visitenkarten
    Abarbeiten();
    EXPECT_EQ(gruppe.Statistikgruppe(), 7u);
    EXPECT_EQ(gruppe.Positionen[0]->Statistikgruppe(), 7u);
    EXPECT_EQ(gruppe.Positionen[1]->Statistikgruppe(), 5u);
    EXPECT_EQ(gruppe.Positionen[2]->Statistikgruppe(), 7u);
    EXPECT_EQ(Zeilen(*c->lbPosten, 7),
              QStringList({"Visitenkarten", "Broschüren", "Visitenkarten"}));
    EXPECT_TRUE(fenster->Speicherbar);
}

TEST_F(CoCoGruppeneditorTest, GroupCommandsKeepListSelectionAndButtonsInStep) {
    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;

    // New on an empty document: the name is open for typing, nothing is
    // selected, the document's product group comes along.
    Klick(c->bbNeueGruppe);
    EXPECT_EQ(Zeilen(*c->lbGruppen), QStringList{"Neue Gruppe"});
    EXPECT_EQ(c->lbGruppen->Cell(0, 1), "0,00 €");
    EXPECT_NE(c->lbGruppen->ActiveCell(), nullptr);
    EXPECT_EQ(c->lbGruppen->ListIndex(), -1);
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
    EXPECT_EQ(c->lbGruppen->Cell(1, 1), "220,00 €");
    EXPECT_EQ(c->stAuftragswert->Text(), "440,00 €");
    Steuerelement::FokusEntziehen(fenster);
    Abarbeiten();

    Gruppe(QStringLiteral("C"));
    mListe->Summieren();
    ASSERT_EQ(Zeilen(*c->lbGruppen), QStringList({"Falzflyer", "Kopie von Falzflyer", "C"}));

    const struct {
        const char* Name;
        int Zeile;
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
        ASSERT_EQ(mListe->Count(), f.Danach.size());
        for (int i = 0; i < f.Danach.size(); ++i)
            EXPECT_EQ(mListe->Gruppen[size_t(i)]->Name(), f.Danach[i]) << f.Name;
    }
    EXPECT_FALSE(c->gbPosten->isEnabled());
    EXPECT_FALSE(c->efGrpBeschreibung->isEnabled());
    EXPECT_TRUE(c->bbNeueGruppe->isEnabled());
    EXPECT_TRUE(c->efGrpBeschreibung->Text().isEmpty());

    // The description goes into the selected group.
    c->lbGruppen->SetListIndex(0);
    Abarbeiten();
    c->efGrpBeschreibung->SetText(QStringLiteral("Nur schwarz"));
    c->efGrpAnmerkung->SetText(QStringLiteral("Eilig"));
    EXPECT_EQ(mListe->Gruppen[0]->Beschreibung(), "Nur schwarz");
    EXPECT_EQ(mListe->Gruppen[0]->Anmerkung(), "Eilig");
}

// Deleting or moving a group changes no group, yet the document is not as
// stored: the window shows it, and closing asks.
TEST_F(CoCoGruppeneditorTest, DeletingOrMovingAGroupMakesClosingAsk) {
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
}

TEST_F(CoCoGruppeneditorTest, PositionListShowsTheRecordsValues) {
    PositionsGruppenKlasse& gruppe = Gruppe(QStringLiteral("Druck"), 5);
    Position(gruppe, QStringLiteral("Visitenkarten"), 1.23456, 1);
    PositionsKlasse& null = Position(gruppe, QStringLiteral("Muster"), 1.2, 0);
    PositionsKlasse& halb = Position(gruppe, QStringLiteral("Folie"), 10, 0.5);
    halb.SetEinheit(2);
    halb.SetSteuerklasse(1);
    halb.SetRabatt(2.5);
    halb.SetZeigen(true);
    PositionsKlasse& frei = Position(gruppe, QStringLiteral("Satz"), 50, 3);
    frei.SetBerechnen(false);
    frei.SetSteuerklasse(2);
    null.SetStatistikgruppe(7);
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
    };
    ASSERT_EQ(c->lbPosten->ListCount(), 4);
    for (int zeile = 0; zeile < 4; ++zeile)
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
        QImage flaeche(40, 16, QImage::Format_RGB32);
        flaeche.fill(Qt::white);
        {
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

TEST_F(CoCoGruppeneditorTest, OwnSavePathStoresTheGroupsAsOneUnitOfWork) {
    Position(Gruppe(QStringLiteral("Druck")), QStringLiteral("Flyer"), 10);
    AlsGeladen();
    mBeleg->Beleg = {false, 0, QStringLiteral("A-100")};
    Belegtestfenster* fenster = Oeffnen();
    Pruefcontainer* c = fenster->Editor;
    EXPECT_FALSE(c->ParentIstAngebot);
    c->Auftragsnummer = QStringLiteral("A-100");
    EXPECT_TRUE(c->Changed());
    ASSERT_TRUE(c->SaveToDatabase());
    EXPECT_FALSE(c->Changed());
    EXPECT_EQ(c->LastSaveWert, c->Stringvalue());
    EXPECT_EQ(c->XML().DocumentElement().Name(), "Positionsgruppenliste");
    const auto satz = mMandant->Db().SQLSelect(
        QStringLiteral("select GrpName from PosGruppen where AufNummer = 'A-100' and AngID = 0"));
    ASSERT_TRUE(satz);
    ASSERT_FALSE(satz->AtEnd());
    EXPECT_EQ(satz->Field(QStringLiteral("GrpName")).StringValue(), "Druck");
    mListe->Gruppen[0]->SetName(QStringLiteral("Digitaldruck"));
    EXPECT_TRUE(c->Changed());
}

}  // namespace
}  // namespace merix
