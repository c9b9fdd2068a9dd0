/*
 * Tests the settings window against a client database: it is opened, worked on its pages, closed,
 * and what was stored is read back. The fixture stops the clock on 7 March 2026, makes a main
 * frame and installs scripted dialogs, whose answers a test has to queue before the click that
 * asks for them. Oeffnen makes the window, and Fertig presses its closing button and expects it to
 * be gone. Some settings are stored at the change and others at the close, so it matters whether a
 * test reads before or after Fertig.
 */
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/Einstellungseditor.h"
#include "controls/ColSelectRect.h"
#include "controls/Helpbutton.h"
#include "controls/PrefIntegerEF.h"
#include "controls/Schriftenmenue.h"
#include "controls/bbFileSelector.h"
#include "database/Anwendungswerte.h"
#include "documents/Bausteine.h"
#include "documents/gui/Variablenfenster.h"
#include "platform/Date.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Pfeiltasten.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"
#include "support/LetzteAktion.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"
#include "testkit/FehlerVfs.h"
#include "testkit/ScriptedDialogs.h"

namespace merix {
namespace {

using namespace Prefs;
using test::Abarbeiten;

// Whether the client database holds the key (reads of a missing key leave
// their default in the cache, so the cache cannot tell).
bool Gespeichert(const char* schluessel) {
    return Merixmodul::Datenbank()
               ->SelectValue(QStringLiteral("Select count(*) from Vorgabe where VorKennung=?"),
                             {QString::fromLatin1(schluessel)})
               .toInt() > 0;
}

// The default "?" tells a template stored empty, which gives "", from a key with no value.
QString Vorlage(const char* schluessel) {
    return PrefGetString(QString::fromLatin1(schluessel), QStringLiteral("?"), true, false);
}

class EinstellungseditorTest : public test::PrefsTestumgebung {
  protected:
    void SetUp() override {
        test::PrefsTestumgebung::SetUp();
        // Number templates print the date, so the examples the tests expect hold for this one day:
        // {j2}{m}{t} gives 260307.
        Date::SetClock([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 0)); });
        mRahmen = std::make_unique<Rahmenfenster>();
    }
    void TearDown() override {
        // Catches a test that ended before Fertig: the window has to go before the frame and the
        // test's databases do.
        if (mFenster) mFenster->Schliessen();
        Abarbeiten();
        mRahmen.reset();
        Date::SetClock({});
        test::PrefsTestumgebung::TearDown();
    }

    // The reference is good until the window is destroyed. After Fertig use mFenster, which as a
    // QPointer turns null.
    Einstellungseditor& Oeffnen() {
        mFenster = Fenster::Neu<Einstellungseditor>();
        return *mFenster;
    }
    void Fertig() {
        mFenster->pbFertig->Push();
        Abarbeiten();
        EXPECT_FALSE(mFenster) << "Fertig closes the window";
    }
    QString Hilfe() const { return mFenster->HilfeButton->URL; }

    std::unique_ptr<Rahmenfenster> mRahmen;
    QPointer<Einstellungseditor> mFenster;
    test::ScriptedDialogsInstaller mDialoge;
};

// Stores one format per identifier. The tests build identifiers from a display's name and a
// two-letter ending, so "DetailAG" and "DetailRG" are two forms of the display "Detail".
void Gruppenformate(const QStringList& kennungen) {
    for (const QString& kennung : kennungen)
        ASSERT_TRUE(Merixmodul::Datenbank()->SQLExecute(
            QStringLiteral("insert into Bausteine (BauTyp, BauKennung, BauInhalt) "
                           "values ('Gruppenformat', ?, '<x/>')"),
            {kennung}));
    ASSERT_TRUE(Merixmodul::Datenbank()->Commit());
}

QStringList GespeicherteFormate() {
    QStringList kennungen;
    const auto satz = Merixmodul::Datenbank()->SQLSelect(
        QStringLiteral("Select BauKennung from Bausteine where BauTyp='Gruppenformat' "
                       "order by BauKennung"));
    // A failed query gives a null record set, which ends the loop at once with an empty list. The
    // query sorts capitals before small letters, so "blockRG" is expected after "XX".
    for (; satz && !satz->AtEnd(); satz->MoveNext()) kennungen << satz->IdxField(1).StringValue();
    return kennungen;
}

QStringList Zeilen(const Listenfeld& liste) {
    QStringList zeilen;
    for (int i = 0; i < liste.ListCount(); ++i) zeilen << liste.Cell(i, 0);
    return zeilen;
}

TEST_F(EinstellungseditorTest, OpensOnTheNumberTemplatesAndEachRowShowsItsPageAndHelp) {
    PrefSetString("Angebotsnummernvorlage", true, false, "AG{j2}{m}{t}-{n6n}");
    Einstellungseditor& f = Oeffnen();
    EXPECT_EQ(f.Title(), "Merix Voreinstellungen");
    EXPECT_EQ(f.size(), QSize(540, 400));
    EXPECT_EQ(f.lbMainSelection->ListIndex(), 0);
    EXPECT_EQ(f.lbMainSelection->Cell(0, 0), "Nummernkreise");
    EXPECT_EQ(f.ppMainSelection->Value(), Einstellungseditor::kNummernkreise);
    EXPECT_EQ(f.Nummern->pmNummernkreis->ListIndex(), Nummernkreisseite::kAngebote);
    EXPECT_EQ(f.Nummern->efNummernvorgabe->Text(), "AG{j2}{m}{t}-{n6n}");
    // {j2}{m}{t} gives 26, 03 and 07, and {n6n} six digits filled with zeros. No offer is stored
    // yet, so the running number is 1.
    EXPECT_EQ(f.Nummern->efNummernBeispiel->Text(), "AG260307-000001") << "the next number";
    EXPECT_TRUE(f.Nummern->UserEdits);
    EXPECT_TRUE(Hilfe().endsWith("=nummernkreise")) << Hilfe().toStdString();

    // The pages are numbered one above the rows: no selection, row -1, shows page 0, and row 8
    // shows page 9. Several rows share one help topic.
    const struct {
        int zeile;
        const char* text;
        const char* thema;
    } zeilen[] = {
        {-1, "", "einstellungen"},
        {1, "Druckvorgaben", "druckvorgaben"},
        {2, "Formularsatzspiegel", "formularsatzspiegel"},
        {3, "Gruppendarstellungen", "gruppendarstellungen"},
        {4, "Kopf- und Fußzeilen", "kopf--und-fusszeilen"},
        {5, "Listen-Ausgabeformate", "allgemeines"},
        {6, "Allgemeines", "einstellungen"},
        {7, "Mandanten", "einstellungen"},
        {8, "Kundengruppen", "einstellungen"},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.zeile);
        f.lbMainSelection->SetListIndex(z.zeile);
        EXPECT_EQ(f.ppMainSelection->Value(), z.zeile + 1);
        // Row -1 has no cell to read.
        if (z.zeile >= 0) {
            EXPECT_EQ(f.lbMainSelection->Cell(z.zeile, 0), z.text);
        }
        const QString hilfe = Hilfe();
        EXPECT_TRUE(hilfe.endsWith(QStringLiteral("=") + z.thema)) << hilfe.toStdString();
    }

    // Back on the page, the offer template is shown whatever range was left.
    f.lbMainSelection->SetListIndex(0);
    f.Nummern->pmNummernkreis->SetListIndex(Nummernkreisseite::kRechnungen);
    f.lbMainSelection->SetListIndex(6);
    f.lbMainSelection->SetListIndex(0);
    EXPECT_EQ(f.Nummern->pmNummernkreis->ListIndex(), Nummernkreisseite::kAngebote);
    EXPECT_EQ(f.Nummern->efNummernvorgabe->Text(), "AG{j2}{m}{t}-{n6n}");
    Fertig();
}

TEST_F(EinstellungseditorTest, TemplatesAreStoredPerKeystrokeButNotWhenLoaded) {
    PrefSetString("Auftragsnummernvorlage", true, false, "A{n}");
    Einstellungseditor& f = Oeffnen();
    // Loading a template stores nothing, not even for an unset key.
    EXPECT_EQ(Merixmodul::Datenbank()
                  ->SelectValue(QStringLiteral("Select count(*) from Vorgabe where "
                                               "VorKennung='Angebotsnummernvorlage'"))
                  .toInt(),
              0);

    // The window is still open when the preference is read, so the text has to be stored by the
    // change itself.
    f.Nummern->efNummernvorgabe->SetText("R{j2}/");
    EXPECT_EQ(Vorlage("Angebotsnummernvorlage"), "R{j2}/");
    // The kit's button inserts at the cursor, so the cursor goes to the end first.
    f.Nummern->efNummernvorgabe->setCursorPosition(f.Nummern->efNummernvorgabe->Text().size());
    f.Nummern->UpDownArrows1->Down();  // from 0 round to 32
    EXPECT_EQ(f.Nummern->efStellen->Text(), "32");
    f.Nummern->UpDownArrows1->Up();  // and on to 0
    EXPECT_EQ(f.Nummern->efStellen->Text(), "0");
    // With a count of 0 there is nothing to fill up, so "000" is disabled until the two steps
    // below bring the count to 2.
    EXPECT_FALSE(f.Nummern->cbLeadNull->Enabled());
    f.Nummern->UpDownArrows1->Up();
    f.Nummern->UpDownArrows1->Up();
    EXPECT_TRUE(f.Nummern->cbLeadNull->Enabled());
    f.Nummern->bbVorgabe(0)->click();
    EXPECT_EQ(Vorlage("Angebotsnummernvorlage"), "R{j2}/{n2}");
    // {n2} without the second n does not fill up: the first number reads 1, not 01.
    EXPECT_EQ(f.Nummern->efNummernBeispiel->Text(), "R26/1");
    // "000" and the count apply to the group at once; at 0 it is the plain
    // group, ticked "000" or not.
    f.Nummern->cbLeadNull->SetValue(true);
    EXPECT_EQ(Vorlage("Angebotsnummernvorlage"), "R{j2}/{n2n}");
    // Two steps take the count from 2 to 0. The box stays ticked, yet the group falls back to the
    // plain {n}.
    f.Nummern->UpDownArrows1->Down();
    f.Nummern->UpDownArrows1->Down();
    EXPECT_EQ(f.Nummern->efNummernvorgabe->Text(), "R{j2}/{n}");
    f.Nummern->bbVorgabe(0)->click();
    EXPECT_EQ(f.Nummern->efNummernvorgabe->Text(), "R{j2}/{n}{n}");

    // Orders: a stored template shows the box unticked; ticking it stores the
    // empty template at once and hides the kit.
    f.Nummern->pmNummernkreis->SetListIndex(Nummernkreisseite::kAuftraege);
    EXPECT_TRUE(f.Nummern->cbNummernVorlage->Visible());
    EXPECT_EQ(f.Nummern->cbNummernVorlage->Caption(), "Angebotsnummer verwenden");
    EXPECT_FALSE(f.Nummern->cbNummernVorlage->Value());
    EXPECT_EQ(f.Nummern->efNummernvorgabe->Text(), "A{n}");
    f.Nummern->cbNummernVorlage->click();
    EXPECT_EQ(Vorlage("Auftragsnummernvorlage"), "");
    EXPECT_FALSE(f.Nummern->gbNummernBaukasten->Visible());
    // Invoices without a template start ticked; customers have no box.
    f.Nummern->pmNummernkreis->SetListIndex(Nummernkreisseite::kRechnungen);
    EXPECT_EQ(f.Nummern->cbNummernVorlage->Caption(), "Auftragsnummer verwenden");
    EXPECT_TRUE(f.Nummern->cbNummernVorlage->Value());
    EXPECT_EQ(Vorlage("Rechnungsnummernvorlage"), "");
    f.Nummern->pmNummernkreis->SetListIndex(Nummernkreisseite::kKunden);
    EXPECT_FALSE(f.Nummern->cbNummernVorlage->Visible());
    EXPECT_TRUE(f.Nummern->gbNummernBaukasten->Visible());
    // Ticking and unticking on the other ranges must have left the offer template as it was typed.
    EXPECT_EQ(Vorlage("Angebotsnummernvorlage"), "R{j2}/{n}{n}");
    Fertig();
}

// The running number takes the digit count and "000" whenever they are set,
// also after "Laufende Nummer" was pressed ("A2026-1" where 6 places were
// chosen), the count takes typing, and the example is the number the range
// would give next, from its stored numbers.
TEST_F(EinstellungseditorTest, TheDigitsApplyWheneverSetAndTheExampleIsTheNextNumber) {
    // Numbers for two years. The template "A{j4}-" becomes "A2026-", so the example goes on from
    // 41 to 42, and the higher 77 of 2025 does not count. For customers, K0099 leads to K0100.
    for (const char* anweisung :
         {"insert into Angebote (AngNummer) values ('A2026-000041'),('A2025-000077')",
          "insert into Kunden (KnNummer) values ('K0099')"})
        ASSERT_TRUE(Merixmodul::Datenbank()->SQLExecute(QString::fromUtf8(anweisung)));
    ASSERT_TRUE(Merixmodul::Datenbank()->Commit());
    const struct {
        int kreis;
        const char* schluessel;
        const char* anfang;
        const char* stellen;
        bool nullen;
        const char* vorlage;
        const char* beispiel;
    } faelle[] = {
        {Nummernkreisseite::kAngebote, "Angebotsnummernvorlage", "A{j4}-", "6", true, "A{j4}-{n6n}",
         "A2026-000042"},
        {Nummernkreisseite::kAngebote, "Angebotsnummernvorlage", "A{j4}-", "6", false, "A{j4}-{n6}",
         "A2026-42"},
        {Nummernkreisseite::kKunden, "Kundennummernvorlage", "K", "4", true, "K{n4n}", "K0100"},
        {Nummernkreisseite::kRechnungen, "Rechnungsnummernvorlage", "R{j2}", "45", true,
         "R{j2}{n32n}", "R2600000000000000000000000000000001"},
    };
    Einstellungseditor& f = Oeffnen();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.vorlage);
        f.Nummern->pmNummernkreis->SetListIndex(fall.kreis);
        // A ticked box means that the range borrows another's number and hides the kit, as
        // invoices do at first. One click unticks it and makes the template editable.
        if (f.Nummern->cbNummernVorlage->Value()) f.Nummern->cbNummernVorlage->click();
        // The controls keep their state from the case before, so both are reset. Otherwise the
        // button would insert a group that already had digits and the later typing would prove
        // nothing.
        f.Nummern->efStellen->SetText("0");
        f.Nummern->cbLeadNull->SetValue(false);
        f.Nummern->efNummernvorgabe->SetText(QString::fromUtf8(fall.anfang));
        f.Nummern->efNummernvorgabe->setCursorPosition(
            int(f.Nummern->efNummernvorgabe->Text().size()));
        // Inserts the plain {n}; the count and the zeros set afterwards have to rewrite this group
        // in place.
        f.Nummern->bbVorgabe(0)->click();
        // The count typed after the group went in.
        f.Nummern->efStellen->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
        EXPECT_TRUE(f.Nummern->efStellen->hasFocus()) << "the count takes typing";
        // Selected so that the typed digits replace the 0 rather than follow it.
        f.Nummern->efStellen->selectAll();
        QTest::keyClicks(f.Nummern->efStellen, QString::fromUtf8(fall.stellen));
        Abarbeiten();
        f.Nummern->cbLeadNull->SetValue(fall.nullen);
        EXPECT_EQ(f.Nummern->efNummernvorgabe->Text(), fall.vorlage);
        EXPECT_EQ(Vorlage(fall.schluessel), fall.vorlage);
        EXPECT_EQ(f.Nummern->efNummernBeispiel->Text(), fall.beispiel);
    }
    // A range loaded shows its template's count, and an offer template left
    // empty shows the number "{n}" gives.
    f.Nummern->efStellen->SetText("0");
    f.Nummern->pmNummernkreis->SetListIndex(Nummernkreisseite::kKunden);
    EXPECT_EQ(f.Nummern->efStellen->Text(), "4");
    EXPECT_TRUE(f.Nummern->cbLeadNull->Value());
    EXPECT_EQ(f.Nummern->efNummernvorgabe->Text(), "K{n4n}") << "loading rewrites nothing";
    f.Nummern->pmNummernkreis->SetListIndex(Nummernkreisseite::kAngebote);
    f.Nummern->efNummernvorgabe->SetText(QString());
    EXPECT_EQ(f.Nummern->efNummernBeispiel->Text(), "1");
    Fertig();
}

TEST_F(EinstellungseditorTest, FertigStoresTheRestartFlagsAndBoundsOfAPageNeverShown) {
    Einstellungseditor& f = Oeffnen();
    // Leaves the first page at once for the empty one, so closing has to store the values of pages
    // the user never opened.
    f.lbMainSelection->SetListIndex(-1);
    f.SetGrenzen(QRect(120, 90, 540, 400));
    Fertig();
    EXPECT_TRUE(PrefGetBoolean("MonatssprungInNummern", false, true, false));
    EXPECT_TRUE(PrefGetBoolean("JahrsprungInNummern", false, true, false));
    EXPECT_FALSE(PrefGetString("Einstellungseditor", {}, false, true).isEmpty());
    // The bounds as the user would see them, in millimetres. They are stored in points, 72 to the
    // inch of 25.4 mm, so 20 mm become about 56.69.
    const std::pair<const char*, double> listenbereich[] = {
        {"ListenbereichLinkerRand", 20},   {"ListenbereichSatzbreite", 180},
        {"ListenbereichObererRand1", 110}, {"ListenbereichSatzhoehe1", 170},
        {"ListenbereichObererRand2", 20},  {"ListenbereichSatzhoehe2", 260},
    };
    for (const auto& [schluessel, millimeter] : listenbereich) {
        SCOPED_TRACE(schluessel);
        EXPECT_NEAR(PrefGetDouble(schluessel, -1, true, false), millimeter * 72 / 25.4, 1e-9);
    }
    // Counted in the table, because reading a key that is not there would just give back the
    // default.
    for (const char* schluessel :
         {"kufheadlinks", "kufheadmitte", "kufheadrechts", "kufbottomlinks", "kufbottommitte",
          "kufbottomrechts", "KFSchriftgrad", "kufLinienstaerke"}) {
        SCOPED_TRACE(schluessel);
        EXPECT_EQ(Merixmodul::Datenbank()
                      ->SelectValue(QStringLiteral("Select count(*) from Vorgabe where "
                                                   "VorKennung=?"),
                                    {QString::fromLatin1(schluessel)})
                      .toInt(),
                  1);
    }
    EXPECT_EQ(PrefGetInteger("KFSchriftgrad", -1, true, false), 9);
    // Stored empty: "?" would show that the key is missing.
    EXPECT_EQ(PrefGetString("kufheadmitte", "?", true, false), "");
}

TEST_F(EinstellungseditorTest, ThePaletteIsLentToTheSettingsAndOutlivesThem) {
    Merixmodul::VariablenfensterRegistrieren();
    Einstellungseditor& f = Oeffnen();
    f.KopfFuss->tfListenFussMitte->SetText("Seite <dpn> von <dpc>");
    f.KopfFuss->bbVariablenKUF->click();
    // Asking the register again gives the palette that is already open, so this is how the test
    // gets hold of it. The second click below must lead to the same object.
    QPointer<Fenster> palette =
        Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kVariablenPalette));
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->parentWidget(), &f) << "so that the modal settings do not block it";
    f.KopfFuss->bbVariablenKUF->click();
    EXPECT_EQ(Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kVariablenPalette)),
              palette.data());
    Fertig();
    ASSERT_TRUE(palette) << "the palette stays open";
    EXPECT_TRUE(Fenster::IstOffen(palette));
    // Qt destroys child windows with their parent. The palette can outlive the settings only
    // because it was handed to another parent before they went.
    EXPECT_NE(palette->parentWidget(), nullptr);
    EXPECT_EQ(PrefGetString("kufbottommitte", {}, true, false), "Seite <dpn> von <dpc>");
    palette->Schliessen();
    Abarbeiten();
    // The register outlives the test, so the palette's factory is taken out again.
    Fensterregister::Registrieren(QString::fromUtf8(Fensterregister::kVariablenPalette), {});
}

TEST_F(EinstellungseditorTest, TheListAreaIsEditedInMillimetresAndStoredInPoints) {
    // 100 points are shown as 35.28 mm. Closing turns that back into 35.28 * 72 / 25.4, about
    // 100.006 points, so the stored value shifts a little although nobody edited it.
    PrefSetDouble("ListenbereichSatzbreite", true, false, 100.0);  // 35.2777… mm
    Einstellungseditor& f = Oeffnen();
    Textfeld& rand = *f.Listenbereich->efListengeometrie(0);
    EXPECT_EQ(rand.Text(), Format(20, "###0.00\\ \\m\\m"));
    EXPECT_EQ(f.Listenbereich->efListengeometrie(1)->Text(), Format(35.28, "###0.00\\ \\m\\m"));
    // With the focus the field shows the bare number, and on leaving it the pattern with the unit.
    rand.GotFocus();
    EXPECT_EQ(rand.Text(), "20");
    // The decimal sign is the one of the running system, and the typed unit has to be accepted
    // along with the number.
    rand.SetText(StrRegional(12.5) + " mm");
    rand.LostFocus();
    EXPECT_EQ(rand.Text(), Format(12.5, "###0.00\\ \\m\\m"));
    // A text without a number is stored as 0 when the window closes, as the last check expects.
    f.Listenbereich->efListengeometrie(2)->SetText("abc");
    Fertig();
    EXPECT_NEAR(PrefGetDouble("ListenbereichLinkerRand", -1, true, false), 12.5 * 72 / 25.4, 1e-9);
    // A stored value goes back as its rounded millimetres.
    EXPECT_NEAR(PrefGetDouble("ListenbereichSatzbreite", -1, true, false), 35.28 * 72 / 25.4, 1e-9);
    EXPECT_EQ(PrefGetDouble("ListenbereichObererRand1", -1, true, false), 0.0);
}

TEST_F(EinstellungseditorTest, GroupDisplaysAreListedByNameAndDeletedAsPlainText) {
    // The list drops the two-letter ending and joins names that differ just in letter case, so
    // "BlockAG" and "blockRG" make one row. "XX" has nothing before its ending, which gives the
    // empty first row.
    Gruppenformate({"DetailAG", "DetailRG", "BlockAG", "blockRG", "MusterAG", "MusterRG",
                    "Muster2AG", "Muster%AG", "XX"});
    Einstellungseditor& f = Oeffnen();
    EXPECT_EQ(Zeilen(*f.Gruppen->lbGruppendarstellungen),
              (QStringList{"", "Block", "Detail", "Muster", "Muster%", "Muster2"}));
    EXPECT_FALSE(f.Gruppen->bbDelGrpDarst->Enabled());

    // "Behalten" keeps it; "Löschen" removes every form of the name, and only
    // of that name.
    f.Gruppen->lbGruppendarstellungen->SetListIndex(3);
    EXPECT_TRUE(f.Gruppen->bbDelGrpDarst->Enabled());
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    f.Gruppen->bbDelGrpDarst->click();
    EXPECT_EQ(GespeicherteFormate().size(), 9);
    f.Gruppen->lbGruppendarstellungen->SetListIndex(3);
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    f.Gruppen->bbDelGrpDarst->click();
    // Row 3 was "Muster", so both its forms are gone. "Muster2AG" and "Muster%AG" begin alike but
    // belong to other displays and stay.
    EXPECT_EQ(GespeicherteFormate(), (QStringList{"BlockAG", "DetailAG", "DetailRG", "Muster%AG",
                                                  "Muster2AG", "XX", "blockRG"}));
    EXPECT_EQ(Zeilen(*f.Gruppen->lbGruppendarstellungen),
              (QStringList{"", "Block", "Detail", "Muster%", "Muster2"}));
    EXPECT_EQ(f.Gruppen->lbGruppendarstellungen->ListIndex(), -1);
    const auto gefragt = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask);
    ASSERT_EQ(gefragt.size(), 2u);
    EXPECT_EQ(gefragt[0].Title, "Gruppendarstellung löschen");

    // A wildcard in the name is no wildcard; the case of letters is ignored.
    ASSERT_TRUE(Merixmodul::GruppendarstellungLoeschen("%"));
    ASSERT_TRUE(Merixmodul::GruppendarstellungLoeschen("MUSTER%"));
    ASSERT_TRUE(Merixmodul::GruppendarstellungLoeschen("block"));
    EXPECT_EQ(GespeicherteFormate(), (QStringList{"DetailAG", "DetailRG", "Muster2AG", "XX"}));

    // An empty name opens nothing.
    mDialoge->QueueInput(QString());
    f.Gruppen->bbAddGrpDarst->click();
    const auto eingabe = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::InputText);
    ASSERT_EQ(eingabe.size(), 1u);
    EXPECT_EQ(eingabe[0].Title, "");
    EXPECT_EQ(eingabe[0].Message, "Geben Sie einen eindeutigen Namen ein:");
    EXPECT_EQ(eingabe[0].SuggestedName, "Neu");
    // The one window is the settings window itself, so no editor was opened for the empty name.
    EXPECT_EQ(Fensterliste::Alle().size(), 1u);
    Fertig();
}

// A PDF of the pages written by Qt's own writer: no code of ours in between.
QString PdfDatei(const QString& ordner, int seiten) {
    const QString datei = ordner + QStringLiteral("/Kopf%1.pdf").arg(seiten);
    QPdfWriter schreiber(datei);
    QPainter maler(&schreiber);
    for (int seite = 1; seite <= seiten; ++seite) {
        // The writer starts with a page of its own, so three pages need two calls of newPage.
        if (seite > 1) schreiber.newPage();
        maler.drawRect(100, 100, 1000, 200);
    }
    // Ending the painter finishes the file. The caller reads it straight away and would otherwise
    // get an incomplete PDF.
    maler.end();
    return datei;
}

TEST_F(EinstellungseditorTest, ALetterheadIsStoredWholeOnlyWhenItIsAReadablePdf) {
    QTemporaryDir ordner;
    const QString dreiSeiten = PdfDatei(ordner.path(), 3);
    QFile datei(dreiSeiten);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();

    Einstellungseditor& f = Oeffnen();
    // The second slot; its letterhead is kept under "Kopfbogenpdf1".
    Bevelknopf& zweiter = *f.Druckvorgaben->bbKopfbogen(1);
    EXPECT_EQ(zweiter.Caption(), "Bitte eine PDF-Seite auswählen!");
    mDialoge->QueueOpenFile(dreiSeiten);
    zweiter.click();
    EXPECT_EQ(zweiter.Caption(), "Definiert");
    const QString gespeichert = PrefGetString("Kopfbogenpdf1", {}, true, false);
    const QStringList zeilen = gespeichert.split('\n');
    // The PDF is stored as Base64 in lines of 76 characters. fromBase64 skips the line breaks, so
    // the whole value can be decoded at once.
    EXPECT_EQ(zeilen.first().size(), 76);
    EXPECT_EQ(QByteArray::fromBase64(gespeichert.toLatin1()), inhalt) << "the file whole";

    // A text file, a damaged PDF and an oversized file are refused; the slot
    // keeps the letterhead it has. A cancelled dialog changes nothing.
    const QString text = ordner.filePath("Brief.pdf");
    const QString kaputt = ordner.filePath("Kaputt.pdf");
    const QString gross = ordner.filePath("Gross.pdf");
    // Each file fails for a different reason: a text with a PDF's name, a PDF header with no pages
    // behind it, and a good PDF padded with as many blanks as the limit allows for the whole file,
    // which puts it over.
    for (const auto& [pfad, daten] :
         {std::pair{text, QByteArray("Sehr geehrte Damen und Herren")},
          std::pair{kaputt, QByteArray("%PDF-1.4\n%%EOF\n")},
          std::pair{gross, inhalt + QByteArray(Druckvorgabenseite::kGroessterKopfbogen, ' ')}}) {
        QFile ziel(pfad);
        ASSERT_TRUE(ziel.open(QIODevice::WriteOnly));
        ziel.write(daten);
    }
    // The empty path plays the cancelled dialog. It is refused without a word, so four clicks give
    // three messages.
    for (const QString& pfad : {text, kaputt, gross, QString()}) {
        SCOPED_TRACE(pfad.toStdString());
        mDialoge->QueueOpenFile(pfad);
        zweiter.click();
        EXPECT_EQ(PrefGetString("Kopfbogenpdf1", {}, true, false), gespeichert);
    }
    EXPECT_EQ(mDialoge->Messages().size(), 3);
    EXPECT_EQ(f.Druckvorgaben->bbKopfbogen(0)->Caption(), "Bitte eine PDF-Seite auswählen!");
    Fertig();
}

TEST_F(EinstellungseditorTest, TheFormButtonsOpenTheFormEditorModallyAboveTheSettings) {
    Einstellungseditor& f = Oeffnen();
    QStringList modal;
    // Stands in for the modal display: the form editor is opened, noted by its title and closed at
    // once, so that the click returns.
    Modalanzeige::Installieren([&](Fenster& fenster) {
        fenster.Oeffnen();
        modal << fenster.Title();
        fenster.Schliessen();
    });
    QApplication::setActiveWindow(&f);
    Abarbeiten();
    if (!QApplication::activeModalWidget()) GTEST_SKIP() << "no modal window on this platform";
    // The buttons 4 and 5 belong to the forms for invoices and credit notes, as the titles below
    // show.
    f.Druckvorgaben->bbSeitenwahl(4)->click();
    f.Druckvorgaben->bbSeitenwahl(5)->click();
    Modalanzeige::Installieren(nullptr);
    EXPECT_EQ(modal, (QStringList{"Vorlage für Rechnungen", "Vorlage für Gutschriften"}));
    Fertig();
}

TEST_F(EinstellungseditorTest, AVatRateReachesTheProgramAtCloseAndATextThatIsNoNumberIsRefused) {
    // The rates are held in Merixmodul for the whole program, so known values are set before the
    // window reads them.
    Merixmodul::SetVollsteuersatz(19);
    Merixmodul::SetReduzierterSteuersatz(7);
    Einstellungseditor& f = Oeffnen();
    EXPECT_EQ(f.Allgemeines->efMWSTvoll->Text(), "19");
    f.Allgemeines->efMWSTvoll->SetText("19,5");
    f.Allgemeines->efMWSTvoll->LostFocus();
    f.Allgemeines->efMWSTred->SetText("abc");
    f.Allgemeines->efMWSTred->LostFocus();
    // One message for "abc"; "19,5", with a decimal comma, was accepted without one.
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_EQ(f.Allgemeines->efMWSTred->Text(), "7") << "the held rate is shown again";
    // Closing never makes a rate 0 from such a text.
    f.Allgemeines->efMWSTred->SetText("x");
    Fertig();
    EXPECT_EQ(Merixmodul::Vollsteuersatz(), 19.5);
    EXPECT_EQ(PrefGetDouble("Vollsteuersatz", -1, true, false), 19.5);
    EXPECT_EQ(Merixmodul::ReduzierterSteuersatz(), 7);
    // -1 is the default of the read: the reduced rate was not stored at all, because the field
    // held no number at the close.
    EXPECT_EQ(PrefGetDouble("ReduzierterSteuersatz", -1, true, false), -1);
}

TEST_F(EinstellungseditorTest, TheGeneralMenusKeepTheStoredChoiceByIdAndName) {
    Gruppenformate({"DetailAG", "DetailRG", "BlockAG"});
    // Stored with a small letter, while the display is called "Detail". The menu has to find it
    // regardless of case, and closing then stores the spelling of the menu.
    PrefSetString("StandardgruppenAnzeige", true, false, "detail");
    Einstellungseditor& f = Oeffnen();
    // Three formats but two displays, because "DetailAG" and "DetailRG" are forms of the same one.
    ASSERT_EQ(f.Allgemeines->pmGruppenanzeige1->ListCount(), 2);
    EXPECT_EQ(f.Allgemeines->pmGruppenanzeige1->List(0), "Block");
    EXPECT_EQ(f.Allgemeines->pmGruppenanzeige1->Text(), "Detail");
    EXPECT_EQ(f.Allgemeines->tfZahlungsziel->Text(), "Zahlbar bis <Q07> ohne Abzug.");
    EXPECT_EQ(f.Allgemeines->ptFarbdeckung1->Text(), "10 %");
    f.Allgemeines->tfZahlungsziel->SetText("");
    Fertig();
    EXPECT_EQ(PrefGetString("StandardgruppenAnzeige", {}, true, false), "Detail");
    // A text the user emptied stays empty; the built-in sentence must not come back in its place.
    EXPECT_EQ(PrefGetString("StandardZahlungsziel", "?", true, false), "");
    // The menu shows "10 %", but the bare number is stored.
    EXPECT_EQ(PrefGetInteger("StandardFarbdeckungOffset", -1, true, false), 10);
}

TEST_F(EinstellungseditorTest, ClientsAreWrittenBackOnlyWhole) {
    QTemporaryDir ordner;
    // A client the list does not show: its database reference was cleared, its
    // local preferences are still stored under index 3.
    PrefOpenDatabase();
    ASSERT_TRUE(PrefDatabase());
    ASSERT_TRUE(PrefDatabase()->SQLExecute(
        QStringLiteral("insert into tblPreferences (Schluessel, MandantenIndex, Wert) "
                       "values ('Firmenname', 3, 'Alt')")));
    ASSERT_TRUE(PrefDatabase()->Commit());

    Einstellungseditor& f = Oeffnen();
    EXPECT_EQ(f.Mandanten->lbMandanten->ListCount(), 0);
    f.Mandanten->pbAddMandant->click();
    // The list is empty, yet index 3 is still in use in the preferences. Handing it out again
    // would give the new client the name and settings left there, so numbering goes on at 4.
    EXPECT_EQ(f.Mandanten->lbMandanten->RowTag(0).toLongLong(), 4) << "above every stored index";
    EXPECT_EQ(f.Mandanten->tfMandantenname->Text(), "Neu");
    f.Mandanten->tfMandantenname->SetText("Druckerei Kunde");
    f.Mandanten->bbfsDatenbankdatei->SetWert(ordner.filePath("Kunde"));
    // SetWert fills in the path without a dialog, so the change is announced by hand, as a choice
    // by the user would do it.
    f.Mandanten->bbfsDatenbankdatei->WertAenderung();
    f.Mandanten->bbfsDokumentenordner->SetWert(ordner.path());
    f.Mandanten->bbfsDokumentenordner->WertAenderung();
    f.Mandanten->pbAddMandant->click();  // left without a folder
    EXPECT_EQ(f.Mandanten->lbMandanten->RowTag(1).toLongLong(), 5);
    f.Mandanten->bbfsDatenbankdatei->SetWert(ordner.filePath("Zweit.db"));
    f.Mandanten->bbfsDatenbankdatei->WertAenderung();
    // Discards the second client, which has a database file but no folder; the complete one must
    // still be stored.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);  // "Verwerfen"
    Fertig();

    QStringList namen, dateien, ordnerliste;
    QList<qint64> indizes;
    // The function returns the last index of the list, which is the count less one: 0 for a single
    // client.
    ASSERT_EQ(PrefFillClientList(namen, dateien, ordnerliste, indizes), 0);
    EXPECT_EQ(namen, QStringList{"Druckerei Kunde"});
    EXPECT_EQ(indizes, QList<qint64>{4});
    // The file was entered as "Kunde", without an extension; ".mxb" was added.
    EXPECT_EQ(QFileInfo(dateien[0]).fileName(), "Kunde.mxb");
    EXPECT_TRUE(QFileInfo::exists(dateien[0])) << "the new client's database is made";
    const auto gefragt = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask);
    ASSERT_EQ(gefragt.size(), 1u);
    EXPECT_EQ(gefragt[0].Message, "Dem Mandanten „Neu“ fehlt ein Dokumentenordner.");
}

// A new client that lacks its database file, its document folder or both
// keeps the window open at "Fertig", with the entry and what was chosen for
// it, and the question names what is missing; once completed, it is stored.
// The save dialog for a new database proposes the client's name.
TEST_F(EinstellungseditorTest, ANewClientLackingAFileOrFolderKeepsTheWindowOpen) {
    const struct {
        const char* Fall;
        bool Datei;
        bool Ordner;
        const char* Fehlt;
    } faelle[] = {
        {"ohne Ordner", true, false, "fehlt ein Dokumentenordner"},
        {"ohne Datei", false, true, "fehlt eine Datenbankdatei"},
        {"ohne beides", false, false, "fehlen eine Datenbankdatei und ein Dokumentenordner"},
    };
    // The clients stored by one case are listed in the next: their files stay.
    QTemporaryDir platz;
    // The window is opened anew for each case, with the clients of the earlier cases already
    // listed, so the new client's row rises from 0 to 2.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Fall);
        const QString name = QStringLiteral("Druckerei %1").arg(QString::fromUtf8(fall.Fall));
        const QString datei = platz.filePath(name);
        const QString ablage = platz.filePath(name + " Ablage");
        ASSERT_TRUE(QDir().mkpath(ablage));
        // Chooses the database file as a user would. The empty answer to the open dialog leads on
        // to the save dialog, where the client's name must be proposed.
        const auto dateiWaehlen = [&](Einstellungseditor& f) {
            mDialoge->QueueOpenFile(QString());  // no file there: a new one
            mDialoge->QueueSaveFile(datei);
            f.Mandanten->bbfsDatenbankdatei->click();
            const auto gespeichert = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile);
            ASSERT_FALSE(gespeichert.empty());
            EXPECT_EQ(gespeichert.back().SuggestedName, name);
        };
        const auto ordnerWaehlen = [&](Einstellungseditor& f) {
            mDialoge->QueueFolder(ablage);
            f.Mandanten->bbfsDokumentenordner->click();
        };

        Einstellungseditor& f = Oeffnen();
        f.lbMainSelection->SetListIndex(Einstellungseditor::kMandanten - 1);
        f.Mandanten->pbAddMandant->click();
        const int zeile = f.Mandanten->lbMandanten->LastIndex();
        f.Mandanten->tfMandantenname->SetText(name);
        if (fall.Datei) dateiWaehlen(f);
        if (fall.Ordner) ordnerWaehlen(f);
        // Elsewhere in the window when "Fertig" is pressed.
        f.Mandanten->lbMandanten->SetListIndex(-1);
        f.lbMainSelection->SetListIndex(0);

        // The scripted dialogs keep the calls of the earlier cases too, so the new question is
        // counted against this number.
        const std::size_t fragen = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask).size();
        mDialoge->QueueAnswer(QuestionAnswer::Action);  // "Ergänzen"
        f.pbFertig->Push();
        Abarbeiten();
        ASSERT_TRUE(mFenster) << "the window stays open";
        const auto gefragt = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask);
        ASSERT_EQ(gefragt.size(), fragen + 1);
        EXPECT_EQ(
            gefragt.back().Message,
            QStringLiteral("Dem Mandanten „%1“ %2.").arg(name, QString::fromUtf8(fall.Fehlt)));
        EXPECT_EQ(gefragt.back().Buttons, (QStringList{"Ergänzen", "Verwerfen", ""}));
        EXPECT_TRUE(mDialoge->Messages().isEmpty()) << mDialoge->Messages().join('|').toStdString();
        EXPECT_EQ(f.ppMainSelection->Value(), Einstellungseditor::kMandanten);
        EXPECT_EQ(f.Mandanten->lbMandanten->ListIndex(), zeile);
        EXPECT_EQ(f.Mandanten->tfMandantenname->Text(), name);
        // The choices are kept as tags of the row's cells, the file in cell 0 with ".mxb" added
        // and the folder in cell 1. What was not chosen stays empty.
        EXPECT_EQ(f.Mandanten->lbMandanten->CellTag(zeile, 0).toString(),
                  fall.Datei ? datei + ".mxb" : QString());
        EXPECT_EQ(f.Mandanten->lbMandanten->CellTag(zeile, 1).toString(),
                  fall.Ordner ? ablage : QString());
        QStringList namen, dateien, ordnerliste;
        QList<qint64> indizes;
        // One less than the new row is the last index of the clients stored before, -1 when there
        // are none.
        EXPECT_EQ(PrefFillClientList(namen, dateien, ordnerliste, indizes), zeile - 1)
            << "nothing is stored yet";

        // Adds just what was missing, in the window that stayed open. The client can be stored
        // only if what was chosen earlier has survived.
        if (!fall.Datei) dateiWaehlen(f);
        if (!fall.Ordner) ordnerWaehlen(f);
        Fertig();
        ASSERT_EQ(PrefFillClientList(namen, dateien, ordnerliste, indizes), zeile);
        EXPECT_EQ(namen.last(), name);
        EXPECT_EQ(dateien.last(), datei + ".mxb");
        EXPECT_EQ(ordnerliste.last(), ablage);
        EXPECT_TRUE(QFileInfo::exists(datei + ".mxb"));
    }
}

TEST_F(EinstellungseditorTest, CustomerGroupsAreAddedAndDeletedAtOnceAndRenamedAtClose) {
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    ASSERT_TRUE(db.SQLExecute("Insert into Kundengruppe (kgrpID, kgrpTitel) values (1, 'Stamm')"));
    ASSERT_TRUE(db.SQLExecute("Insert into Kundengruppe (kgrpID, kgrpTitel) values (2, 'Presse')"));
    // A customer who belongs to group 2, so the deletion below has a membership to clear away.
    ASSERT_TRUE(
        db.SQLExecute("Insert into KundengruppenKunde (kgrpkdID, kgrp, kd) values (1, 2, '1001')"));
    ASSERT_TRUE(db.Commit());
    // Reads the groups straight from the table as "ID=title", sorted by ID, past anything the
    // window may hold in its list.
    const auto stand = [&db] {
        return db
            .SelectValue(
                "Select group_concat(kgrpID || '=' || kgrpTitel) from (Select * from "
                "Kundengruppe order by kgrpID)")
            .toString();
    };

    Einstellungseditor& f = Oeffnen();
    ASSERT_EQ(Zeilen(*f.Kundengruppen->lbKundengruppen), (QStringList{"Stamm", "Presse"}));
    f.Kundengruppen->bbAddKundengruppe->click();
    // The new group gets the next free ID, 3.
    EXPECT_EQ(stand(), "1=Stamm,2=Presse,3=NEU") << "stored at once";
    f.Kundengruppen->lbKundengruppen->SetListIndex(1);
    mDialoge->QueueAnswer(QuestionAnswer::Action);  // "Behalten"
    f.Kundengruppen->bbDelKundengruppe->click();
    EXPECT_EQ(stand(), "1=Stamm,2=Presse,3=NEU");
    f.Kundengruppen->lbKundengruppen->SetListIndex(1);
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);  // "Löschen"
    f.Kundengruppen->bbDelKundengruppe->click();
    EXPECT_EQ(stand(), "1=Stamm,3=NEU");
    // Deleting the group removed its membership too; otherwise the row would point to a group that
    // no longer exists.
    EXPECT_EQ(db.SelectValue("Select count(*) from KundengruppenKunde").toInt(), 0);
    EXPECT_EQ(Zeilen(*f.Kundengruppen->lbKundengruppen), (QStringList{"Stamm", "NEU"}));
    EXPECT_FALSE(f.Kundengruppen->bbDelKundengruppe->Enabled());

    // A change of letter case is a change.
    f.Kundengruppen->lbKundengruppen->SetCell(0, 0, "STAMM");
    // With "Presse" gone, row 1 is the group with the ID 3, so the rename has to follow the ID and
    // not the row number.
    f.Kundengruppen->lbKundengruppen->SetCell(1, 0, "Neukunden");
    Fertig();
    EXPECT_EQ(stand(), "1=STAMM,3=Neukunden");
}

// A client file whose group tables cannot be read: each list says so once,
// shows nothing and the window stays usable; a fault report names the stage.
TEST_F(EinstellungseditorTest, AListThatCannotBeReadIsToldOnceAndLeftEmpty) {
    // Notes the last action at each message, as a fault report would.
    struct Aktionsnotiz : test::ScriptedDialogs {
        QStringList Aktionen;
        void MsgBox(const QString& text) override {
            // Noted before the base class records the message, while the stage that failed is
            // still the last action.
            Aktionen << LetzteAktion();
            ScriptedDialogs::MsgBox(text);
        }
    };
    // A null action means that the stage is not checked for that table.
    const struct {
        const char* Tabelle;
        const char* Aktion;
    } faelle[] = {{"Kundengruppe", "Einstellungseditor Kundengruppenliste"},
                  {"Bausteine", nullptr}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Tabelle);
        SQLiteDatabase& db = *Merixmodul::Datenbank();
        // Renaming makes queries on the table fail but keeps its rows and structure, so it can be
        // put back at the end of the case.
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("Alter table %1 rename to Weggeraeumt")
                                      .arg(QLatin1String(fall.Tabelle))));
        ASSERT_TRUE(db.Commit());
        auto dialoge = std::make_shared<Aktionsnotiz>();
        // The lists are read while the window opens, so the noting dialogs are in force for that
        // time alone.
        Dialogs::Install(dialoge);
        Einstellungseditor& f = Oeffnen();
        Dialogs::Install(nullptr);
        ASSERT_EQ(dialoge->Messages().size(), 1);
        EXPECT_TRUE(dialoge->Messages()[0].contains("Kundengruppe") ||
                    dialoge->Messages()[0].contains("Bausteine"))
            << dialoge->Messages()[0].toStdString();
        if (fall.Aktion) {
            EXPECT_EQ(dialoge->Aktionen[0], fall.Aktion);
        }
        // Opening went through to its end in spite of the list that could not be read.
        EXPECT_EQ(LetzteAktion(), "Einstellungseditor Open fertig");
        EXPECT_EQ(f.Kundengruppen->lbKundengruppen->ListCount() +
                      f.Gruppen->lbGruppendarstellungen->ListCount(),
                  0);
        Fertig();
        // Put back after the window has closed, so that the next case breaks one table only.
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("Alter table Weggeraeumt rename to %1")
                                      .arg(QLatin1String(fall.Tabelle))));
        ASSERT_TRUE(db.Commit());
    }
}

// A store that fails as the window closes, as on a full disk, is told once;
// the window stays open with what the user entered, and closing again
// stores it.
TEST_F(EinstellungseditorTest, AStoreThatFailsAtCloseKeepsTheWindowAndItsInput) {
    // Only the client file goes on the failing disk; every connection on it
    // ends before the disk does.
    PrefGetString("Einstellungseditor", {}, false, true);
    // A second connection to the client file, made ahead of FehlerVfs. It takes over at the end,
    // when the failing disk goes away.
    auto gesund = std::make_unique<SQLiteDatabase>(mMandant->Datei());
    ASSERT_TRUE(gesund->Connect());
    test::FehlerVfs vfs;
    MandantendatenbankOeffnen();
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    ASSERT_TRUE(db.SQLExecute("Insert into Kundengruppe (kgrpID, kgrpTitel) values (1, 'Stamm')"));
    ASSERT_TRUE(db.Commit());
    Einstellungseditor& f = Oeffnen();
    f.Kundengruppen->lbKundengruppen->SetCell(0, 0, "Stammkunden");
    // Set only now, so that the group is already stored and the window open. The write that fails
    // is then one made by closing.
    vfs.Scharf(test::FehlerVfs::Art::Schreiben, 1);
    f.pbFertig->Push();
    Abarbeiten();
    EXPECT_TRUE(vfs.Ausgeloest());
    EXPECT_TRUE(Fenster::IstOffen(mFenster));
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_EQ(Zeilen(*f.Kundengruppen->lbKundengruppen), QStringList{"Stammkunden"});
    // The table still has the old title while the list keeps the new one, so the user's input now
    // exists in the window alone.
    EXPECT_EQ(db.SelectValue("Select kgrpTitel from Kundengruppe").toString(), "Stamm");
    // The fault is not set again, so the second close can store the title, and without another
    // message.
    if (Fenster::IstOffen(mFenster)) Fertig();
    EXPECT_EQ(db.SelectValue("Select kgrpTitel from Kundengruppe").toString(), "Stammkunden");
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    // Replaces the connection on the failing disk while vfs still exists; vfs is destroyed when
    // the test returns. db must not be used after this.
    mMandant->Installieren(std::move(gesund));
}

// The money patterns read as a German writes them; a pattern left as shown
// is stored as it was, an edited one in the pattern's own form.
TEST_F(EinstellungseditorTest, MoneyPatternsShowAsAGermanReadsThem) {
    // The window swaps point and comma for display: "#,##0.00 EUR" is shown as "#.##0,00 EUR". The
    // case with nothing stored has to come first, because from then on the key has a value.
    const struct {
        const char* Gespeichert;
        const char* Gezeigt;
    } faelle[] = {
        {nullptr, "-###.###.###.##0,00 €"},
        {"#,##0.00 EUR", "#.##0,00 EUR"},
        {"0.00\\%", "0,00\\%"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Gezeigt);
        if (fall.Gespeichert)
            PrefSetString("Waehrungsformat", true, false, QString::fromUtf8(fall.Gespeichert));
        Einstellungseditor& f = Oeffnen();
        EXPECT_EQ(f.Allgemeines->tfWaehrungsformat->Text(), QString::fromUtf8(fall.Gezeigt));
        EXPECT_EQ(f.Allgemeines->tfBruchwaehrung->Text(),
                  QString::fromUtf8("-###.###.###.##0,00## €"));
        Fertig();
        // A pattern nobody touched goes back letter for letter, so "EUR" is stored without
        // backslashes. With nothing stored before, closing writes the built-in pattern.
        EXPECT_EQ(PrefGetString("Waehrungsformat", {}, true, false),
                  fall.Gespeichert ? QString::fromUtf8(fall.Gespeichert)
                                   : QString::fromUtf8("-###,###,###,##0.00\\ \\€"));
    }
    Einstellungseditor& f = Oeffnen();
    f.Allgemeines->tfWaehrungsformat->SetText(QString::fromUtf8("#.##0,0 € netto"));
    Fertig();
    const QString gespeichert = PrefGetString("Waehrungsformat", {}, true, false);
    // An edited pattern is rebuilt: the separators are swapped back, and each character after the
    // digits gets a backslash, blanks included, so that Format prints it as it stands.
    EXPECT_EQ(gespeichert, QString::fromUtf8("#,##0.0\\ \\€\\ \\n\\e\\t\\t\\o"));
    // The decimal sign Format writes depends on the system, so both endings are accepted.
    EXPECT_TRUE(Format(1234.5, gespeichert).endsWith(QString::fromUtf8(",5 € netto")) ||
                Format(1234.5, gespeichert).endsWith(QString::fromUtf8(".5 € netto")))
        << Format(1234.5, gespeichert).toStdString();
}

TEST_F(EinstellungseditorTest, AFontIsStoredWhenChosenAndTheHeadingBarShowsItsOptions) {
    // A small font menu of a family with one style below it. Only the style has a tag, and the tag
    // is the font name that gets stored.
    auto menue = std::make_unique<Menueeintrag>(QString(), QStringLiteral("Schriftart"));
    auto* familie = new Menueeintrag(QStringLiteral("Schriftfamilie"), QStringLiteral("Sans"));
    auto* schnitt = new Menueeintrag(QStringLiteral("Schriftschnitt"), QStringLiteral("Sans-Bold"));
    schnitt->SetTag(QStringLiteral("Sans-Bold"));
    familie->Append(schnitt);
    menue->Append(familie);
    PDFfontModul::SchriftenmenueSetzen(std::move(menue));
    Menueeintrag* antwort = nullptr;
    // Answers a context menu with whatever antwort points to at that moment; null means that the
    // menu was dismissed.
    Kontextmenue::Installieren([&](Menueeintrag&, QPoint) { return antwort; });

    Einstellungseditor& f = Oeffnen();
    EXPECT_EQ(f.Listenformate->bbUeberschriftart->text(), "Bitte auswählen...");
    EXPECT_EQ(f.Allgemeines->bbSchriftart->text(), "Bitte auswählen...");
    EXPECT_TRUE(f.Listenformate->cbUeberschriftenbalken->Value());
    EXPECT_TRUE(f.Listenformate->cbUeberschriftennegativ->Enabled());
    EXPECT_TRUE(f.Listenformate->Ueberschriftenbalkenfarbwaehler->Visible());
    EXPECT_EQ(f.Listenformate->piefUeberschriftengroesse->Text(), "14");

    f.Listenformate->bbFelderschriftart->MouseDown(1, 1);  // dismissed
    EXPECT_EQ(f.Listenformate->bbFelderschriftart->text(), "Bitte auswählen...");
    // The family has no tag, so choosing it must store nothing.
    antwort = familie;  // no style
    f.Listenformate->bbFelderschriftart->MouseDown(1, 1);
    EXPECT_FALSE(Gespeichert("Feldinhalteschriftart"));
    antwort = schnitt;
    f.Listenformate->bbFelderschriftart->MouseDown(1, 1);
    EXPECT_EQ(f.Listenformate->bbFelderschriftart->text(), "Sans-Bold");
    EXPECT_EQ(PrefGetString("Feldinhalteschriftart", {}, true, false), "Sans-Bold")
        << "stored at once";

    // Without the bar, the options that depend on it are switched off: white on dark is disabled
    // and the colour picker hidden.
    f.Listenformate->cbUeberschriftenbalken->SetValue(false);
    EXPECT_FALSE(f.Listenformate->cbUeberschriftennegativ->Enabled());
    EXPECT_FALSE(f.Listenformate->Ueberschriftenbalkenfarbwaehler->Visible());
    Fertig();
    // The handler refers to a local variable, so it is removed before the test returns.
    Kontextmenue::Installieren(nullptr);
    PDFfontModul::SchriftenmenueSetzen(nullptr);
    EXPECT_FALSE(PrefGetBoolean("UeberschriftenAufBalken", true, true, false));
    // Disabled is not the same as unticked: the option keeps its tick and is stored with it. The
    // colour below is stored although its picker was hidden.
    EXPECT_TRUE(PrefGetBoolean("UeberschriftenNegativDarstellen", false, true, false));
    EXPECT_EQ(PrefGetColor("Ueberschriftenbalkenfarbe", Qt::black, true, false),
              QColor(0x99, 0x99, 0x99));
    EXPECT_FALSE(Gespeichert("ReportUeberschriftart")) << "a font never chosen is not stored";
}

}  // namespace
}  // namespace merix
