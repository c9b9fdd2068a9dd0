#include <gtest/gtest.h>

#include <QMimeData>
#include <optional>

#include "Kalkulationsfenstertest.h"
#include "controls/ControlledSelectionEditField.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "controls/caPapierwaehler.h"
#include "costing/Kalkulationsarten.h"
#include "costing/Kalkulationsklasse.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Prefs.h"
#include "records/Maschinenklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using test::Abarbeiten;

class MaschinenkalkulationTest : public test::Kalkulationsfenstertest {
  protected:
    // A popup's rows as "text=tag", joined by "/".
    static QString Zeilen(const Popupmenue* popup) {
        QStringList zeilen;
        for (int i = 0; i < popup->ListCount(); ++i)
            zeilen << popup->List(i) + u'=' + popup->RowTag(i).toString();
        return zeilen.join(u'/');
    }

    // Drops the text as a costing onto the window's surface.
    static Qt::DropAction Ablegen(Maschinenkalkulation* fenster, const QString& text) {
        Ziehobjekt objekt;
        objekt.SetRawData(Ziehtypen::kKalkulation, text);
        const Qt::DropAction aktion =
            test::Ablegen(fenster, *objekt.AlsMimeDaten(), QPoint(50, 240));
        Abarbeiten();
        return aktion;
    }

    // The worked job, typed in: 1000 copies of 2 pages, 4/4 on the
    // SRA3 paper, automatic pages per sheet.
    static void Auftrageingeben(Maschinenkalkulation* f) {
        f->caPapierselect()->SetWert(1);
        f->pmSchoen()->SetListIndex(0);
        f->pmWider()->SetListIndex(1);
        Tippen(f->efAuflage(), QStringLiteral("1000"));
        Tippen(f->efUmfang(), QStringLiteral("2"));
    }

    // The summary's "Menge|Gesamt" of a row.
    static QString Zeile(Maschinenkalkulation* f, int zeile) {
        return f->lbZusammenfassung()->Cell(zeile, 1) + u'|' +
               f->lbZusammenfassung()->Cell(zeile, 2);
    }
};

// The colour popups follow the machine, and a code they do not offer is shown
// as their last row, which the costing then takes.
TEST_F(MaschinenkalkulationTest, ColourPopupsFollowTheMachineAndCorrectTheCodes) {
    struct Fall {
        const char* Name;
        qint64 Maschine;
        QString Schoen;
        QString Wider;
        qint64 SchoenVorher, WiderVorher;  // set on the costing; -1 keeps the new one
        QString SchoenGezeigt, WiderGezeigt;
        qint64 SchoenNachher, WiderNachher;
    } faelle[] = {
        {"a new costing, colour machine", 1, "Farbe=4/Schwarz-Weiss=1",
         "Keine=0/Farbe=4/Schwarz-Weiss=1", -1, -1, "Schwarz-Weiss", "Keine", 1, 0},
        {"a new costing, black and white", 2, "Schwarz-Weiss=1", "Keine=0/Schwarz-Weiss=1", -1, -1,
         "Schwarz-Weiss", "Keine", 1, 0},
        {"a back code of 2", 1, "Farbe=4/Schwarz-Weiss=1", "Keine=0/Farbe=4/Schwarz-Weiss=1", 4, 2,
         "Farbe", "Schwarz-Weiss", 4, 1},
        {"4/4 on black and white", 2, "Schwarz-Weiss=1", "Keine=0/Schwarz-Weiss=1", 4, 4,
         "Schwarz-Weiss", "Schwarz-Weiss", 1, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Maschinenkalkulation* f = Oeffnen(fall.Maschine);
        EXPECT_EQ(Zeilen(f->pmSchoen()), fall.Schoen);
        EXPECT_EQ(Zeilen(f->pmWider()), fall.Wider);
        if (fall.SchoenVorher >= 0) f->DieKalkulation->SetSchoendruck(fall.SchoenVorher);
        if (fall.WiderVorher >= 0) f->DieKalkulation->SetWiderdruck(fall.WiderVorher);
        EXPECT_EQ(f->pmSchoen()->Text(), fall.SchoenGezeigt);
        EXPECT_EQ(f->pmWider()->Text(), fall.WiderGezeigt);
        EXPECT_EQ(f->DieKalkulation->Schoendruck(), fall.SchoenNachher);
        EXPECT_EQ(f->DieKalkulation->Widerdruck(), fall.WiderNachher);
        EXPECT_TRUE(f->Useredits);
        EXPECT_EQ(f->OffeneAnzeigen(), 0);
        f->Schliessen();
        Abarbeiten();
    }
}

// A new costing shown without paper: the inputs of the model's defaults and
// the margin preset, the summary without figures, the prices all the same.
TEST_F(MaschinenkalkulationTest, ANewCostingShowsItsDefaultsAndNoFiguresWithoutPaper) {
    Prefs::PrefSetInteger(QStringLiteral("MargenVoreinstellung"), true, true, 40);
    Maschinenkalkulation* f = Oeffnen(1);
    EXPECT_EQ(f->Title(), QStringLiteral("Kalkulation für Farbe 1"));
    EXPECT_EQ(f->DieKalkulation->Maschine(), f->DieMaschine) << "one machine object";
    EXPECT_EQ(f->DieKalkulation->Marge(), 40);
    EXPECT_EQ(f->efMarge()->Text(), QStringLiteral("40"));
    EXPECT_EQ(f->efEndbreite()->Text(), QStringLiteral("210"));
    EXPECT_EQ(f->pmEndformat()->Text(), QStringLiteral("Brief")) << "first by name";
    EXPECT_EQ(f->efBezeichnung()->Text(), QStringLiteral("Digitaldruck"));
    EXPECT_TRUE(f->cbAutoNutzen()->Value());
    EXPECT_FALSE(f->efNutzen()->Enabled());
    EXPECT_EQ(f->efNutzen()->Text(), QStringLiteral("1"));
    for (int zeile = 0; zeile < 9; ++zeile) EXPECT_EQ(Zeile(f, zeile), QStringLiteral("|"));
    EXPECT_EQ(f->lbZusammenfassung()->Cell(8, 0), QStringLiteral("Summe"));
    EXPECT_TRUE(f->efGesamtpreis()->Text().endsWith(u" €")) << "prices without paper too";
    EXPECT_TRUE(f->efEinzelpreis()->Text().endsWith(u" €"));
    EXPECT_TRUE(f->efBeschreibung()->Text().isEmpty());
    EXPECT_EQ(f->stBeschriftung(0), nullptr);
    EXPECT_EQ(f->stBeschriftung(11)->Text(), QStringLiteral("Marge:"));
    EXPECT_EQ(f->size(), QSize(400, 430));
}

// What the user types reaches the model through the fields' own conversions.
TEST_F(MaschinenkalkulationTest, TypedInputsReachTheModelThroughTheirConversions) {
    Maschinenkalkulation* f = Oeffnen(1);
    f->cbAutoNutzen()->SetValue(false);
    Abarbeiten();
    ASSERT_TRUE(f->efNutzen()->Enabled());
    struct Fall {
        Textfeld* Feld;
        QString Text;
        std::function<double()> Wert;
        double Erwartet;
    };
    const auto& k = f->DieKalkulation;
    const Fall faelle[] = {
        {f->efAuflage(), "1.500", [&] { return double(k->Auflage()); }, 1},
        {f->efAuflage(), "1500 Stk", [&] { return double(k->Auflage()); }, 1500},
        {f->efAuflage(), "", [&] { return double(k->Auflage()); }, 0},
        {f->efAuflage(), "12.5", [&] { return double(k->Auflage()); }, 12},
        {f->efUmfang(), "-2.9", [&] { return double(k->Umfang()); }, -2},
        {f->efMarge(), "12,5", [&] { return k->Marge(); }, 12.5},
        {f->efNutzen(), "3", [&] { return double(k->SeitenProBlatt()); }, 3},
        {f->efNutzen(), "0", [&] { return double(k->SeitenProBlatt()); }, 1},
        {f->efAnschnitt(), "2,5", [&] { return k->Beschnittzugabe(); }, 2.5},
        {f->efMarkenraum(), "1.234,5", [&] { return k->Markenzugabe(); }, 1234.5},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Feld->Name().toStdString() + " " + fall.Text.toStdString());
        Tippen(fall.Feld, fall.Text);
        EXPECT_EQ(fall.Wert(), fall.Erwartet);
    }
}

// The end size finds its named format exactly and in one orientation; a
// chosen format gives the model its size.
TEST_F(MaschinenkalkulationTest, TheEndSizeFindsTheFirstFormatByNameInOneOrientation) {
    Maschinenkalkulation* f = Oeffnen(1);
    EXPECT_EQ(Zeilen(f->pmEndformat()),
              QStringLiteral("Brief=210.0\t297.0/DIN A4=210.0\t297.0/DIN A5=148.0\t210.0"));
    struct Fall {
        QString Breite, Hoehe, Format;
    } faelle[] = {
        {"148", "210", "DIN A5"},
        {"297", "210", ""},
        {"210", "297", "Brief"},
        {"210", "297,5", ""},
    };
    for (const Fall& fall : faelle) {
        Tippen(f->efEndbreite(), fall.Breite);
        Tippen(f->efEndhoehe(), fall.Hoehe);
        EXPECT_EQ(f->pmEndformat()->Text(), fall.Format)
            << (fall.Breite + u'x' + fall.Hoehe).toStdString();
        EXPECT_EQ(f->DieKalkulation->Endhoehe(), CDbl(fall.Hoehe));
    }
    f->pmEndformat()->SetListIndex(2);
    Abarbeiten();
    EXPECT_EQ(f->DieKalkulation->Endbreite(), 148);
    EXPECT_EQ(f->DieKalkulation->Endhoehe(), 210);
    EXPECT_EQ(f->efEndbreite()->Text(), QStringLiteral("148"));
    EXPECT_EQ(f->pmEndformat()->Text(), QStringLiteral("DIN A5"));
}

// A show inside a show: the front code 0 written back as 1 shows the costing
// again, and the outer show must not store the back popup's cleared choice.
TEST_F(MaschinenkalkulationTest, ANestedShowKeepsTheBackColour) {
    Maschinenkalkulation* f = Oeffnen(1);
    f->pmWider()->SetListIndex(1);
    Abarbeiten();
    ASSERT_EQ(f->DieKalkulation->Widerdruck(), 4);

    f->DieKalkulation->SetSchoendruck(0);
    EXPECT_EQ(f->DieKalkulation->Schoendruck(), 1);
    EXPECT_EQ(f->DieKalkulation->Widerdruck(), 4);
    EXPECT_EQ(f->pmWider()->Text(), QStringLiteral("Farbe"));
    EXPECT_TRUE(f->Useredits);
    EXPECT_EQ(f->OffeneAnzeigen(), 0);
}

// The worked job typed in shows its figures; dragged out it is the same
// costing, and dropped on another machine's window it keeps its inputs.
TEST_F(MaschinenkalkulationTest, TheWorkedJobShowsItsFiguresAndTravelsByDragAndDrop) {
    Maschinenkalkulation* f = Oeffnen(1);
    Auftrageingeben(f);
    EXPECT_EQ(f->efNutzen()->Text(), QStringLiteral("4"));
    EXPECT_EQ(Zeile(f, 1), QStringLiteral("1000|270,00 €"));
    EXPECT_EQ(Zeile(f, 4), QStringLiteral("1000|270,00 €"));
    EXPECT_EQ(Zeile(f, 5), QStringLiteral("500|135,00 €"));
    EXPECT_EQ(Zeile(f, 6), u"0,667|27,00 €"_qs);
    EXPECT_EQ(Zeile(f, 7), QStringLiteral("|15,00 €"));
    EXPECT_EQ(Zeile(f, 8), QStringLiteral("|447,00 €"));
    EXPECT_EQ(f->efEinzelpreis()->Text(), QStringLiteral("0,447 €"));
    EXPECT_EQ(f->efGesamtpreis()->Text(), QStringLiteral("447,00 €"));
    EXPECT_FALSE(f->efBeschreibung()->Text().isEmpty());

    std::optional<Ziehobjekt> gezogen;
    Ziehen::Installieren([&](QWidget* von, const Ziehobjekt& objekt) {
        EXPECT_EQ(von, f);
        gezogen = objekt;
        return Qt::IgnoreAction;
    });
    QTest::mousePress(f->stBeschriftung(5), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(f->stBeschriftung(5), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(gezogen) << "a press on a label is the label's";
    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(50, 240));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(50, 240));
    ASSERT_TRUE(gezogen);
    EXPECT_FALSE(gezogen->DragPicture.isNull());
    EXPECT_EQ(gezogen->Griffpunkt,
              QPoint(gezogen->DragPicture.width() / 2, gezogen->DragPicture.height() / 2));
    const QString text = gezogen->RawData(Ziehtypen::kKalkulation);
    Kalkulationsklasse nachgebaut(text);
    EXPECT_EQ(nachgebaut.Gesamtpreis(false), f->DieKalkulation->Gesamtpreis(false));
    EXPECT_EQ(nachgebaut.Einzelpreis(false), f->DieKalkulation->Einzelpreis(false));
    EXPECT_EQ(nachgebaut.Blattzahl(), 500);

    Maschinenkalkulation* b = Oeffnen(3);
    EXPECT_EQ(Ablegen(b, text), Qt::CopyAction);
    EXPECT_EQ(b->DieKalkulation->Maschine(), b->DieMaschine);
    EXPECT_EQ(b->efAuflage()->Text(), QStringLiteral("1000"));
    EXPECT_EQ(b->pmWider()->Text(), QStringLiteral("Farbe"));
    EXPECT_EQ(Zeile(b, 1), QStringLiteral("1000|405,00 €")) << "machine B's click price";

    const double vorher = b->DieKalkulation->Gesamtpreis(false);
    Ablegen(b, QStringLiteral("<IndigoKalkulation Auflage=\"5\"/>"));
    EXPECT_EQ(b->DieKalkulation->Auflage(), 1000);
    Ablegen(b, QStringLiteral("<DigitaldruckKalkulation Auflage="));
    EXPECT_EQ(Dialoge().Messages(),
              QStringList{QStringLiteral("Die abgelegten Daten konnten nicht gelesen werden.")});
    EXPECT_EQ(b->DieKalkulation->Gesamtpreis(false), vorher);
}

// The machine hours read as a German user reads them: up to three decimals,
// never every digit of the double.
TEST_F(MaschinenkalkulationTest, TheHoursShowAtMostThreeDecimals) {
    Maschinenkalkulation* f = Oeffnen(1);
    Auftrageingeben(f);
    const struct {
        const char* Auflage;
        const char* Stunden;
    } faelle[] = {{"1000", "0,667"}, {"50", "0,033"}, {"1500", "1"}, {"2250", "1,5"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Auflage);
        Tippen(f->efAuflage(), QString::fromUtf8(fall.Auflage));
        EXPECT_EQ(Zeile(f, 6).section(u'|', 0, 0), QString::fromUtf8(fall.Stunden));
    }
}

// The window shows the total the document's line charges for the run at the
// shown unit price: a set-up fee of 10,005 € shared by 37 copies is
// 0,2704054… € a copy, and 37 of them make 10,00 €, not the fee's 10,01 €.
TEST_F(MaschinenkalkulationTest, TheTotalIsTheRunTimesTheUnitPriceTheLineCharges) {
    ASSERT_TRUE(mMandant->Db().SQLExecute(
        QStringLiteral("Insert into maschinen (msid,msname,msistfarbe,msfarbklicka3,"
                       "msfarbklicka4,msswklicka3,msswklicka4,msstundenpreis,mseinrichtung,"
                       "mstempoliste) values (4,'Nur Einrichtung',1,0,0,0,0,0,10.005,"
                       "'3000'||char(9)||'0')")));
    ASSERT_TRUE(mMandant->Db().Commit());
    Maschinenkalkulation* f = Oeffnen(4);
    Tippen(f->efAuflage(), QStringLiteral("37"));
    EXPECT_EQ(f->efEinzelpreis()->Text(), QStringLiteral("0,2704 €"));
    EXPECT_EQ(f->efGesamtpreis()->Text(), QStringLiteral("10,00 €"));

    KalkulationsmodelleRegistrieren();
    PositionsGruppenListenKlasse liste{nullptr};
    PositionsGruppenKlasse gruppe(liste);
    const PositionsKlasse position(gruppe, f->DieKalkulation->XML().ToString(), 0, 0);
    EXPECT_EQ(position.Menge(), 37);
    EXPECT_EQ(position.GesamtpreisNetto, 10.00);
}

// A Shift-click on a caption hides the margin, in this window and in every
// costing window opened afterwards; a plain click changes nothing, and a
// Shift-click on the logo shows it again.
TEST_F(MaschinenkalkulationTest, AShiftClickHidesTheMarginInEveryWindowOpenedLater) {
    Maschinenkalkulation* f = Oeffnen(1);
    QTest::mouseClick(f->stBeschriftung(1), Qt::LeftButton);
    EXPECT_EQ(f->PagePanel1()->Value(), 0);
    QTest::mouseClick(f->stBeschriftung(1), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(f->PagePanel1()->Value(), 1);
    f->Schliessen();
    Abarbeiten();

    Maschinenkalkulation* g = Oeffnen(2);
    EXPECT_EQ(g->PagePanel1()->Value(), 1);
    QTest::mouseClick(g->Canvas1(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(g->PagePanel1()->Value(), 0);
    EXPECT_EQ(g->DieKalkulation->Marge(), 35) << "hiding changes only what is shown";
}

// Through the registration: one window per machine, its bounds per machine
// (a stored text of three parts is ignored), and the check marks of the menu.
TEST_F(MaschinenkalkulationTest, TheMenuItemMakesOneWindowPerMachineWithItsOwnBounds) {
    KalkulationsfensterRegistrieren();
    const auto waehlen = [](const char* tag) {
        Kalkulationsmenuepunkt eintrag;
        eintrag.SetTag(QString::fromUtf8(tag));
        eintrag.Action();
        Abarbeiten();
    };
    const auto fenster = [] {
        QList<Maschinenkalkulation*> alle;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<Maschinenkalkulation*>(f)) alle << k;
        return alle;
    };
    waehlen("Toner\t1");
    ASSERT_EQ(fenster().size(), 1);
    const QRect erst = fenster()[0]->Grenzen();
    fenster()[0]->SetLeft(erst.left() + 30);
    waehlen("Toner\t1");
    ASSERT_EQ(fenster().size(), 1) << "the open window comes to the front";
    EXPECT_TRUE(fenster()[0]->IstGeoeffnet());
    const auto* art = Kalkulationsmenuepunkt::FensterartVon(QStringLiteral("Toner"));
    EXPECT_EQ(art->MaschinenID(fenster()[0]), 1);

    const QRect verschoben = fenster()[0]->Grenzen();
    fenster()[0]->Schliessen();
    Abarbeiten();
    EXPECT_EQ(Prefs::PrefGetString(QStringLiteral("Maschinenkalkulation1"), {}, false, true),
              QStringLiteral("%1,%2,400,430").arg(verschoben.left()).arg(verschoben.top()));
    waehlen("Toner\t1");
    EXPECT_EQ(fenster()[0]->Grenzen(), verschoben);
    fenster()[0]->Schliessen();
    Abarbeiten();

    Prefs::PrefSetString(QStringLiteral("Maschinenkalkulation2"), false, true,
                         QStringLiteral("10,20,400"));
    waehlen("Toner\t2");
    EXPECT_NE(fenster()[0]->Grenzen().topLeft(), QPoint(10, 20)) << "three parts are ignored";
    EXPECT_EQ(fenster()[0]->Grenzen().size(), QSize(400, 430));
}

}  // namespace
}  // namespace merix
