/*
 * Tests how filters are composed, stored, managed and applied to a list. The fixture opens a list
 * over one table, drives the menus and windows as a user would, and reads the stored filters back
 * from the table Bausteine. A filter definition combines up to six rows through five links and is
 * saved as XML under a name and the list it belongs to; the management window lists, copies and
 * deletes these entries. The last test takes the whole path, from the menu of the list's filter
 * row through both windows to the filtered rows, and again after the list is reopened.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "Listenfenstertest.h"
#include "controls/PrintableListbox.h"
#include "lists/Filterbedingungen.h"
#include "lists/Kombifilter.h"
#include "lists/gui/Filterdefinition.h"
#include "lists/gui/Filterverwaltung.h"
#include "lists/gui/Listenverwaltungsregistrierung.h"
#include "lists/gui/ccFilterzeile.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textfeld.h"
#include "records/Speichersperre.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The offer list uses this as its preference key, and the storage helpers below default to it, so
// both refer to the same stored filters.
const QString kListe = "AngeboteStdMainlist";

// Searches depth first, so the first match in menu order wins. A null tag accepts any tag, whereas
// an empty but non-null one must match exactly. The result is null if nothing fits.
Menueeintrag* Suchen(Menueeintrag& wurzel, const QString& name, const QString& tag) {
    for (int i = 0; i < wurzel.Count(); ++i) {
        Menueeintrag* kind = wurzel.Item(i);
        if (kind->Name() == name && (tag.isNull() || kind->Tag().toString() == tag)) return kind;
        if (Menueeintrag* tiefer = Suchen(*kind, name, tag)) return tiefer;
    }
    return nullptr;
}

class FilterfensterTest : public test::Listenfenstertest {
  protected:
    // A list of one table, opened.
    ccSQLMainliste* Liste(const QString& tabellenliste, const QString& feldliste,
                          const QString& standardbelegung, const QString& filtermoeglichkeiten,
                          const QString& prefskennung) {
        auto* liste = new ccSQLMainliste(mFenster);
        liste->Platzieren(0, 0, 600, 400);
        liste->Konfiguration.Feldliste = feldliste;
        liste->Konfiguration.Tabellenliste = tabellenliste;
        // Only the table name goes into the clause: "Angebote|AngID" gives " from Angebote".
        liste->Konfiguration.FromClause = " from " + tabellenliste.section(u'|', 0, 0);
        liste->Konfiguration.Standardbelegung = standardbelegung;
        liste->Konfiguration.Filtermoeglichkeiten = filtermoeglichkeiten;
        liste->Konfiguration.mPrefskennung = prefskennung;
        // The configuration has to be complete by now, since opening fills the list: its rows can
        // be counted as soon as this helper returns.
        Oeffnen();
        return liste;
    }
    // The offer list, its titles filterable.
    ccSQLMainliste* Angebotsliste() {
        // The number can be filtered but is no column of the standard layout, so the list shows
        // titles alone.
        return Liste("Angebote|AngID",
                     "AngTitel|Angebote|String|Titel;AngNummer|Angebote|String|Angebotsnr.",
                     "AngTitel|1*||1", "AngTitel|Titel;AngNummer|Angebotsnr.", kListe);
    }

    static Filterdefinition* Definition(ccSQLMainliste* liste, const QString& name = {},
                                        const XmlDocument& dokument = XmlDocument::Null()) {
        // The default null document stands for a new filter; an existing one is passed in with its
        // name.
        return Geoeffnet(new Filterdefinition(*liste, name, dokument));
    }

    // The user chooses the entry of the row's menu (a name and a tag).
    static void Menuewahl(ccFilterzeile* zeile, const QString& name,
                          const QString& tag = QString()) {
        // The installed function takes the place of the user's pick from the menu. It must be in
        // place before the click, which asks for the entry at once. If the chosen entry opens a
        // window that calls this helper again, the inner call replaces and clears the hook, which
        // has done its work by then.
        Kontextmenue::Installieren(
            [=](Menueeintrag& wurzel, QPoint) { return Suchen(wurzel, name, tag); });
        QTest::mouseClick(zeile->bbFiltersteuerung, Qt::LeftButton);
        Kontextmenue::Installieren(nullptr);
    }

    // The row filters titles containing the word.
    static void Titelenthaelt(ccFilterzeile* zeile, const QString& wort) {
        // The field is chosen before the word is typed, because the choice makes the row a text
        // filter on that field.
        Menuewahl(zeile, "DiFi", "AngTitel");
        QTest::keyClicks(zeile->efStringkonstante, wort);
    }

    // Which rows and links are enabled, as "RRRrrr PPppp".
    static QString Freigaben(const Filterdefinition* f) {
        QString text;
        // There is one link fewer than rows, as link i joins row i to row i + 1.
        for (int i = 0; i < Kombifilter::kZeilen; ++i) text += f->Zeile(i)->Enabled() ? u'R' : u'r';
        text += u' ';
        for (int i = 0; i < Kombifilter::kZeilen - 1; ++i)
            text += f->pmFilterverknuepfung(i)->Enabled() ? u'P' : u'p';
        return text;
    }
    static QString Wahlen(const Filterdefinition* f) {
        // Gives one digit for each link: 0 is blank, 1 "und" and 2 "oder". "12000" thus joins
        // three rows, the second by "und" and the third by "oder".
        QString text;
        for (int i = 0; i < Kombifilter::kZeilen - 1; ++i)
            text += QString::number(f->pmFilterverknuepfung(i)->ListIndex());
        return text;
    }

    // Keeps the order in which the stored filters are delivered, so comparisons with this result
    // also check their sorting.
    QStringList Gespeichert(const QString& liste = kListe) const {
        QStringList namen;
        for (const auto& f : Filterbedingungen::GespeicherteFilter(mDb.Db(), liste))
            namen << f.Name;
        return namen;
    }
    QString Inhalt(const QString& name) const {
        // Looks only among the filters of the offer list; an unknown name gives a null string.
        for (const auto& f : Filterbedingungen::GespeicherteFilter(mDb.Db(), kListe))
            if (f.Name == name) return f.Inhalt;
        return {};
    }
    // Writes straight to the table, past the window and its checks, so that a test can also store
    // text that is no readable XML.
    void Speichern(const QString& name, const QString& inhalt,
                   const QString& liste = kListe) const {
        ASSERT_TRUE(
            mDb.Db().SQLExecute("insert into Bausteine (BauTyp, BauKennung, BauInhalt) "
                                "values (?,?,?)",
                                {Kombifilter::Bausteintyp(liste), name, inhalt}));
    }
    // The running number keeps the offer numbers distinct.
    void Angebot(const QString& titel) {
        ASSERT_TRUE(mDb.Db().SQLExecute("insert into Angebote (AngTitel, AngNummer) values (?,?)",
                                        {titel, QString::number(++mNummer)}));
    }

    // Raised before use, so the first record gets number 1.
    int mNummer = 0;
};

TEST_F(FilterfensterTest, TheLinksEnableTheRowsBehindThemAndTheNameEnablesSaving) {
    Filterdefinition* f = Definition(Angebotsliste());
    EXPECT_EQ(f->size(), QSize(660, 302));
    EXPECT_EQ(f->Title(), "Filterdefinition");
    // At first only row 0 and the link after it can be used. Each link that is set enables the row
    // behind it and, if there is one, the next link.
    EXPECT_EQ(Freigaben(f), "Rrrrrr Ppppp");
    EXPECT_EQ(Wahlen(f), "00000");
    EXPECT_EQ(f->mfz0->Filterungstyp(), 0);
    EXPECT_FALSE(f->pbSpeichern->Enabled());
    EXPECT_EQ(f->pmFilterverknuepfung(2)->geometry(), QRect(560, 120, 80, 20));
    EXPECT_EQ(f->mfz5->geometry(), QRect(20, 226, 528, 24));

    QTest::keyClicks(f->efFiltername, "A");
    EXPECT_TRUE(f->pbSpeichern->Enabled());
    QTest::keyClick(f->efFiltername, Qt::Key_Backspace);
    EXPECT_FALSE(f->pbSpeichern->Enabled());
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_FALSE(f->IstGeschlossen()) << "Return saves only with a name";
    // Blanks count as a name here: the button follows the length of the text, not its trimmed
    // content.
    QTest::keyClicks(f->efFiltername, "  ");
    EXPECT_TRUE(f->pbSpeichern->Enabled());

    // The steps build on each other, so their order matters: each starts from the choices the one
    // before left. Popup -1 and -2 stand for several choices in a row, other values for a single
    // one. Blanking popup 1 turns "11210" into "10000", because the links behind a blank one are
    // cleared too.
    const struct {
        const char* Name;
        int Popup;
        int Wahl;
        const char* Freigaben;
        const char* Wahlen;
    } schritte[] = {
        {"und in popup 0", 0, 1, "RRrrrr PPppp", "10000"},
        {"on to popup 3", -1, 0, "RRRRRr PPPPP", "11210"},
        {"blank in popup 1 passes on", 1, 0, "RRrrrr PPppp", "10000"},
        {"oder in popup 1 again", 1, 2, "RRRrrr PPPpp", "12000"},
        {"und and oder enable the same", 1, 1, "RRRrrr PPPpp", "11000"},
        {"the last link", -2, 0, "RRRRRR PPPPP", "11221"},
        {"the last link blank", 4, 0, "RRRRRr PPPPP", "11220"},
    };
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.Name);
        if (s.Popup == -1) {
            // The links are set from front to back, as each is enabled only by the one before it.
            f->pmFilterverknuepfung(1)->SetListIndex(1);
            f->pmFilterverknuepfung(2)->SetListIndex(2);
            f->pmFilterverknuepfung(3)->SetListIndex(1);
        } else if (s.Popup == -2) {
            f->pmFilterverknuepfung(2)->SetListIndex(2);
            f->pmFilterverknuepfung(3)->SetListIndex(2);
            f->pmFilterverknuepfung(4)->SetListIndex(1);
        } else {
            f->pmFilterverknuepfung(s.Popup)->SetListIndex(s.Wahl);
        }
        EXPECT_EQ(Freigaben(f), s.Freigaben);
        EXPECT_EQ(Wahlen(f), s.Wahlen);
    }

    // Escape closes without storing.
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(f->IstGeschlossen());
    EXPECT_TRUE(Gespeichert().isEmpty());
}

TEST_F(FilterfensterTest, SavedRowsAndLinksComeBackWhenTheFilterIsOpenedAgain) {
    ccSQLMainliste* liste = Angebotsliste();
    // A filter stored beforehand, on the offer number, so that row 1 below can use a whole filter
    // as its condition.
    Speichern("Innen", Kombifilter::Bauen("Innen",
                                          XmlDocument("<Feldfilter Feldname=\"AngNummer\" "
                                                      "Operator=\"3\"><Suchwort>7</Suchwort>"
                                                      "</Feldfilter>"),
                                          {})
                           .ToString());
    liste->ccFilterzeile1->BuildFiltermenue(false);
    Filterdefinition* f = Definition(liste);
    QTest::keyClicks(f->efFiltername, "Drei");
    Titelenthaelt(f->mfz0, "A");
    f->pmFilterverknuepfung(0)->SetListIndex(1);
    // No tag is needed, since "Innen" is the only stored filter the menu can offer.
    Menuewahl(f->mfz1, "CoFi");
    f->pmFilterverknuepfung(1)->SetListIndex(2);
    Titelenthaelt(f->mfz2, "C");
    // Row 3 holds a condition, but its link is blank: it is not stored.
    f->pmFilterverknuepfung(2)->SetListIndex(1);
    Titelenthaelt(f->mfz3, "D");
    f->pmFilterverknuepfung(2)->SetListIndex(0);
    QTest::mouseClick(f->pbSpeichern, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(Gespeichert(), QStringList({"Drei", "Innen"}));

    const XmlDocument gespeichert(Inhalt("Drei"));
    const XmlNode wurzel = gespeichert.DocumentElement();
    EXPECT_EQ(wurzel.Name(), "CompFilter");
    EXPECT_EQ(wurzel.GetAttribute("Titel"), "Drei");
    // The first row lies directly below the root, and each further row is wrapped in an element
    // named after its link. Three children therefore mean three rows, with the condition in row 3
    // dropped.
    ASSERT_EQ(wurzel.ChildCount(), 3);
    EXPECT_EQ(wurzel.Child(0).Name(), "Feldfilter");
    EXPECT_EQ(wurzel.Child(1).Name(), "und");
    // The chosen filter is embedded with its title, which is what the row shows again after
    // reopening.
    EXPECT_EQ(wurzel.Child(1).Child(0).GetAttribute("Titel"), "Innen");
    EXPECT_EQ(wurzel.Child(2).Name(), "oder");
    EXPECT_EQ(wurzel.Child(2).ChildCount(), 1);

    // Reopened from the stored text, not from the state of the first window, so what follows
    // proves the reading side.
    f = Definition(liste, "Drei", gespeichert);
    EXPECT_EQ(f->efFiltername->Text(), "Drei");
    EXPECT_TRUE(f->pbSpeichern->Enabled());
    EXPECT_EQ(Freigaben(f), "RRRrrr PPPpp");
    EXPECT_EQ(Wahlen(f), "12000");
    EXPECT_EQ(f->mfz0->efStringkonstante->Text(), "A");
    EXPECT_EQ(f->mfz1->bbFiltersteuerung->Caption(), "Innen");
    EXPECT_EQ(f->mfz1->Filterungstyp(), 2);
    EXPECT_EQ(f->mfz2->efStringkonstante->Text(), "C");
    // The dropped row comes back without a condition, although it is the next one the links would
    // enable.
    EXPECT_EQ(f->mfz3->Filterungstyp(), 0);

    // Saved under a new name, the old one stays.
    f->efFiltername->SetText("Vier");
    f->pbSpeichern->Push();
    EXPECT_EQ(Gespeichert(), QStringList({"Drei", "Innen", "Vier"}));
    // Apart from the title both texts must be identical: reading a filter and saving it again may
    // not change its rows or links.
    EXPECT_EQ(XmlDocument(Inhalt("Vier")).DocumentElement().ToString(),
              wurzel.ToString().replace("\"Drei\"", "\"Vier\""));
}

TEST_F(FilterfensterTest, OpeningReadsTheStoredFiltersOnceForAllItsRows) {
    ccSQLMainliste* liste = Angebotsliste();
    Speichern("Innen", "<CompFilter Titel=\"Innen\"/>");
    // Every read of the stored filters passes this function once per filter.
    int gelesen = 0;
    // Hands the text through unchanged and counts the calls. The list is already open at this
    // point, so its own reading is not counted.
    ASSERT_TRUE(mDb.Db().TextfunktionRegistrieren("gelesen", [&gelesen](const QString& text) {
        ++gelesen;
        return text.toUtf8();
    }));
    // SQLite looks up an unqualified table name among the temporary objects first, so this view
    // hides the real table from the window's queries. The view itself has to name main.Bausteine,
    // or it would refer to itself.
    ASSERT_TRUE(mDb.Db().SQLExecute(
        "create temp view Bausteine as select BauTyp, BauKennung, gelesen(BauInhalt) as "
        "BauInhalt from main.Bausteine"));

    Filterdefinition* f = Definition(liste);
    // With one stored filter the count equals the number of reads; if the six rows each read for
    // themselves, it would be at least 6.
    EXPECT_EQ(gelesen, 1);
    for (int i = 0; i < Kombifilter::kZeilen; ++i) {
        ASSERT_NE(f->Zeile(i)->Filtermenue(), nullptr);
        // Reading once must not leave a row without the filter in its menu.
        EXPECT_NE(Suchen(*f->Zeile(i)->Filtermenue(), "CoFi", "<CompFilter Titel=\"Innen\"/>"),
                  nullptr)
            << i;
    }
    f->Schliessen();
    // The registered function refers to a local counter, so the view that calls it goes before the
    // test ends.
    ASSERT_TRUE(mDb.Db().SQLExecute("drop view temp.Bausteine"));
}

// "Rechnungstitel enthält Flyer · und · Bruttobetrag > 1.000,00 · oder ·
// Rechnungstitel enthält Plakat" was stored, and its amount left out
// whenever it filtered: the small flyer invoice showed too. An amount the
// list could not read is refused before it is stored; written as the list
// writes amounts, it filters.
TEST_F(FilterfensterTest, AnAmountIsReadAsTheListWritesItOrRefusedBeforeItIsStored) {
    // The amounts tell the conditions apart. "Flyer klein" fails only on its amount, "Broschüre"
    // only on its title, and "Plakat" has the same low amount but comes in through "oder".
    for (const auto& [titel, brutto] : {std::pair{"Flyer groß", 1500.0},
                                        {"Flyer klein", 380.13},
                                        {"Plakat", 380.13},
                                        {"Broschüre", 2000.0}})
        ASSERT_TRUE(mDb.Db().SQLExecute(
            "insert into Rechnungen (RngNummer, RngTitel, RngBrutto) values (?,?,?)",
            {QString::number(++mNummer), QString::fromUtf8(titel), brutto}));
    ccSQLMainliste* liste =
        Liste("Rechnungen|RngNummer",
              "RngTitel|Rechnungen|String|Rechnungstitel;RngBrutto|Rechnungen|Double|Bruttobetrag",
              "RngTitel|1*||1;RngBrutto|1*||3", "RngTitel|Rechnungstitel;RngBrutto|Bruttobetrag",
              "RechnungsStdMainlist");

    Filterdefinition* f = Definition(liste);
    // The window goes once it has stored the filter.
    const QPointer<Filterdefinition> offen(f);
    QTest::keyClicks(f->efFiltername, "Große Flyer");
    Menuewahl(f->mfz0, "DiFi", "RngTitel");
    QTest::keyClicks(f->mfz0->efStringkonstante, "Flyer");
    f->pmFilterverknuepfung(0)->SetListIndex(Kombifilter::kUnd);
    Menuewahl(f->mfz1, "DiFi", "RngBrutto");
    // Index 1 is the comparison "greater than".
    f->mfz1->pmZahlOperator->SetListIndex(1);
    f->pmFilterverknuepfung(1)->SetListIndex(Kombifilter::kOder);
    Menuewahl(f->mfz2, "DiFi", "RngTitel");
    QTest::keyClicks(f->mfz2->efStringkonstante, "Plakat");

    // The accepted amount has to come last, as storing the filter closes the window the other
    // cases still need.
    const struct {
        const char* Betrag;
        const char* Meldung;
    } faelle[] = {
        {"1,000.00",
         "„1,000.00“ ist für „Bruttobetrag“ keine Zahl. Zahlen und Beträge werden wie in der "
         "Liste geschrieben, etwa 1.000,00 oder 1000,5. Der Filter wird so nicht gespeichert."},
        {"", "Für „Bruttobetrag“ ist keine Zahl angegeben. Der Filter wird so nicht gespeichert."},
        {"1.000,00", nullptr},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Betrag);
        f->mfz1->efZahlenwert->SetText(QString::fromUtf8(fall.Betrag));
        // Messages pile up over the cases, so each case is measured against the count before its
        // own press.
        const qsizetype vorher = mDialoge->Messages().size();
        f->pbSpeichern->Push();
        Abarbeiten();
        if (fall.Meldung) {
            ASSERT_EQ(mDialoge->Messages().size(), vorher + 1);
            EXPECT_EQ(mDialoge->Messages().back(), QString::fromUtf8(fall.Meldung));
            // Checked before the window is touched again, since f would dangle if the window had
            // gone.
            ASSERT_TRUE(offen);
            EXPECT_FALSE(f->IstGeschlossen());
            EXPECT_TRUE(Gespeichert("RechnungsStdMainlist").isEmpty());
        } else {
            EXPECT_EQ(mDialoge->Messages().size(), vorher);
            // The window may already be deleted or merely closed; both are right, and the guarded
            // pointer makes the question possible.
            EXPECT_TRUE(!offen || offen->IstGeschlossen());
        }
    }
    ASSERT_EQ(Gespeichert("RechnungsStdMainlist"), QStringList({"Große Flyer"}));

    // The menu of the list's filter row is built anew so that it offers the filter just stored.
    liste->ccFilterzeile1->BuildFiltermenue(false);
    Menuewahl(liste->ccFilterzeile1, "CoFi");
    Abarbeiten();
    QStringList titel;
    for (int i = 0; i < liste->lbListe->ListCount(); ++i) titel << liste->lbListe->Cell(i, 0);
    titel.sort();
    // 1500 exceeds 1.000,00 and 380.13 does not. Were the amount ignored, "Flyer klein" would
    // appear as well.
    EXPECT_EQ(titel, QStringList({"Flyer groß", "Plakat"}));
}

TEST_F(FilterfensterTest, AFailedSaveIsReportedOnceAndTheWindowKeepsTheInput) {
    ccSQLMainliste* liste = Angebotsliste();
    Speichern("Offen", "<CompFilter Titel=\"Offen\"/>");
    Filterdefinition* f = Definition(liste, "Offen", XmlDocument("<CompFilter Titel=\"Offen\"/>"));
    Titelenthaelt(f->mfz0, "Neu");
    {
        // Inserts into the table are blocked until the end of this block. The existing filter was
        // stored before it for that reason.
        test::Speichersperre sperre(mDb.Db(), "Bausteine", "insert");
        f->pbSpeichern->Push();
    }
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_FALSE(f->IstGeschlossen());
    EXPECT_FALSE(f->Gespeichert());
    EXPECT_EQ(f->mfz0->efStringkonstante->Text(), "Neu");
    // Replacing a filter must not lose the old one: the former content is still there after the
    // failed insert.
    EXPECT_EQ(Inhalt("Offen"), "<CompFilter Titel=\"Offen\"/>");

    // With the block lifted, the same window saves the same input at the second press.
    f->pbSpeichern->Push();
    EXPECT_TRUE(f->IstGeschlossen());
    EXPECT_TRUE(Inhalt("Offen").contains("Neu"));
}

TEST_F(FilterfensterTest, TheManagementListsDeletesAndCopiesOnlyTheFiltersOfItsList) {
    ccSQLMainliste* liste = Angebotsliste();
    Speichern("Kunden A", "<CompFilter Titel=\"Kunden A\"/>");
    // As a LIKE pattern this name would match all the others. It is also stored for a second list,
    // so a deletion by name alone would show.
    Speichern("%", "<CompFilter Titel=\"%\"/>");
    Speichern("kaputt", "<CompFilter Titel=");
    Speichern("%", "<CompFilter Titel=\"%\"/>", "RechnungenStdMainlist");
    auto* v = Geoeffnet(new Filterverwaltung(*liste));
    EXPECT_EQ(v->Title(), "Filterverwaltung");
    Listenfeld* lb = v->lbFilterliste;
    QStringList zeilen;
    for (int i = 0; i < lb->ListCount(); ++i) zeilen << lb->Cell(i, 0);
    EXPECT_EQ(zeilen, QStringList({"%", "Kunden A", "kaputt (nicht lesbar)"}));
    EXPECT_FALSE(v->bbDelFilter->Enabled());
    // Without a selection there is nothing to delete or copy.
    EXPECT_FALSE(v->bbDupFilter->Enabled());

    // "%" is deleted after the question, and only "%".
    lb->SetListIndex(0);
    EXPECT_TRUE(v->bbDelFilter->Enabled());
    EXPECT_TRUE(v->bbDupFilter->Enabled());
    // The answer is queued before the click, because the question is asked while the click is
    // handled. This one keeps the filter; Alternate, further down, deletes it.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    QTest::mouseClick(v->bbDelFilter, Qt::LeftButton);
    EXPECT_EQ(Gespeichert(), QStringList({"%", "Kunden A", "kaputt"}));
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    // The row is still selected after the refusal, so the second press needs no new selection.
    QTest::mouseClick(v->bbDelFilter, Qt::LeftButton);
    EXPECT_EQ(Gespeichert(), QStringList({"Kunden A", "kaputt"}));
    EXPECT_EQ(Gespeichert("RechnungenStdMainlist"), QStringList({"%"}));
    EXPECT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask).at(0).Message,
              "Wollen Sie den Filter \"%\" wirklich löschen?");
    // A deletion clears the selection, which is why a row is chosen anew before each later step.
    EXPECT_EQ(lb->ListIndex(), -1);

    // An unreadable filter opens nothing and cannot be copied, but goes.
    lb->SetListIndex(1);
    EXPECT_FALSE(v->bbDupFilter->Enabled());
    EXPECT_NO_THROW(QTest::mouseDClick(lb->viewport(), Qt::LeftButton, {},
                                       lb->visualRect(lb->Modell()->index(1, 0)).center()));
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    QTest::mouseClick(v->bbDelFilter, Qt::LeftButton);
    EXPECT_EQ(Gespeichert(), QStringList({"Kunden A"}));

    // A copy takes a free name and carries it as its title.
    lb->SetListIndex(0);
    QTest::mouseClick(v->bbDupFilter, Qt::LeftButton);
    // The list is filled again without a selection: the second press is no
    // press at all.
    QTest::mouseClick(v->bbDupFilter, Qt::LeftButton);
    EXPECT_EQ(Gespeichert(), QStringList({"Kunden A", "Kunden A Kopie"}));
    EXPECT_EQ(XmlDocument(Inhalt("Kunden A Kopie")).DocumentElement().GetAttribute("Titel"),
              "Kunden A Kopie");
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_TRUE(v->IstGeschlossen());
}

TEST_F(FilterfensterTest, AStoredFilterFiltersTheListAgainAfterItIsOpenedAgain) {
    for (const char* titel : {"Flyer A", "Flyer B", "Plakat C", "Plakat A"}) Angebot(titel);
    ListenverwaltungRegistrieren();
    ccSQLMainliste* liste = Angebotsliste();
    ASSERT_EQ(liste->lbListe->ListCount(), 4);

    // Filter verwalten... → "+" → three rows, A und B oder C → Fertig.
    int fenster = 0;
    // Takes over the showing of modal windows and runs once for each. Pressing "+" in the
    // management window opens the definition window from within this function, so the calls nest:
    // the inner one has stored "Abc" before the outer one goes on to look for it. That makes two
    // windows in all.
    Modalanzeige::Installieren([&](Fenster& f) {
        ++fenster;
        f.Show();
        QApplication::setActiveWindow(&f);
        Abarbeiten();
        if (auto* verwaltung = dynamic_cast<Filterverwaltung*>(&f)) {
            QTest::mouseClick(verwaltung->bbAddFilter, Qt::LeftButton);
            EXPECT_EQ(verwaltung->lbFilterliste->Cell(0, 0), "Abc");
            verwaltung->pbFertig->Push();
            return;
        }
        // A window of any other kind makes this cast throw, which fails the test.
        auto& definition = dynamic_cast<Filterdefinition&>(f);
        QTest::keyClicks(definition.efFiltername, "Abc");
        Titelenthaelt(definition.mfz0, "Flyer");
        definition.pmFilterverknuepfung(0)->SetListIndex(1);
        Titelenthaelt(definition.mfz1, "A");
        definition.pmFilterverknuepfung(1)->SetListIndex(2);
        Titelenthaelt(definition.mfz2, "C");
        QTest::keyClick(&definition, Qt::Key_Return);
    });
    Menuewahl(liste->ccFilterzeile1, "FiVe");
    EXPECT_EQ(fenster, 2);
    // The list's filter row offers the new filter without being told to rebuild its menu.
    Menuewahl(liste->ccFilterzeile1, "CoFi");

    // Nothing but the stored settings links the new list to the old one, so the filter has to be
    // restored through the preference key they share.
    NeuesFenster();
    liste = Angebotsliste();
    EXPECT_EQ(liste->ccFilterzeile1->bbFiltersteuerung->Caption(), "Abc");
    const QString c = "Angebote.AngTitel LIKE '%' || ? || '%'";
    // The links are grouped from left to right, without precedence for "and", and the values stand
    // in the order of their placeholders.
    EXPECT_EQ(liste->ccFilterzeile1->Aktfilter().Bedingung,
              "(((" + c + ") and (" + c + ")) or (" + c + "))");
    EXPECT_EQ(liste->ccFilterzeile1->Aktfilter().Werte, SqlWerte({"Flyer", "A", "C"}));
    QStringList titel;
    for (int i = 0; i < liste->lbListe->ListCount(); ++i) titel << liste->lbListe->Cell(i, 0);
    titel.sort();
    // "Flyer A" meets the first two conditions and "Plakat C" the third. Grouped as Flyer and (A
    // or C), the filter would lose "Plakat C".
    EXPECT_EQ(titel, QStringList({"Flyer A", "Plakat C"}));
}

}  // namespace
}  // namespace merix
