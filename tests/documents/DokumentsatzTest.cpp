/*
 * Sets whole documents from a stored form, a group format and groups of positions, then checks the
 * pages that come out. FormulareSpeichern stores the form "AG" and its group format, Gruppen and
 * Liste supply the positions, and Angebotswerte fills the placeholders. A test hands these to
 * Dokumentsatz::Schreiben, which leaves a PDF to be read back as text, or to Dokumentsatz::Setzen,
 * which fills a Formularschreiber whose pages can be measured without a file. The test database
 * has to stand before the forms are stored, since the tests load the form again by its name.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Formularzelle.h"
#include "Testgruppe.h"
#include "documents/Dokumentsatz.h"
#include "documents/PDFGruppenformat.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/Kopfbogen.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Werte = Formularschreiber::Werte;

// The block brings its cell, and the cell its text chunk, already built; the helper only fills
// them in.
std::shared_ptr<PDFTextBlock> Block(double top, const QString& text) {
    auto block = std::make_shared<PDFTextBlock>();
    block->Left = 56.69;
    block->Top = top;
    block->Inhalt->Width = 300;
    block->Inhalt->Inhalt->Inhalt = text;
    block->Inhalt->Inhalt->TextFont = QStringLiteral("DejaVuSans");
    block->Inhalt->Inhalt->SetTextSize(10);
    return block;
}

std::shared_ptr<PDFTextRect> Zelle(double breite, const QString& text, qint64 ausrichtung = 0) {
    return test::Formularzelle(breite, text, ausrichtung);
}

// The stored offer form and the group format "Standard" for it.
void FormulareSpeichern() {
    // A null document gives an empty form to fill in memory, whereas the constructor with a name
    // reads a stored one.
    PDFFormularformat formular{XmlDocument::Null()};
    formular.Name = QStringLiteral("AG");
    formular.Teil.push_back(Block(40, QStringLiteral("Angebot <anr>")));
    formular.Teil.push_back(Block(60, QStringLiteral("Seite <dpn> von <dpc>")));
    // The following sheet writes the page number as <DPN>, the first sheet as <dpn>. The expected
    // "Seite 2 von 2" thus also shows that the case of a placeholder's name does not matter.
    formular.FTeil.push_back(Block(30, QStringLiteral("Seite <DPN> von <dpc>")));
    formular.Vorlistenchunk->Inhalt = QStringLiteral(
        "Sehr geehrte Damen und Herren,\r\rwir "
        "bieten Ihnen an:");
    formular.Vorlistenchunk->TextFont = QStringLiteral("DejaVuSans");
    formular.Nachlistenchunk->Inhalt = QStringLiteral("Mit freundlichen Grüßen");
    formular.Nachlistenchunk->TextFont = QStringLiteral("DejaVuSans");
    auto schluss = std::make_shared<PDFTabellenzeile>();
    // The amount column begins at 410 in all three tables: 410 + 100 here and in the group's sum
    // row, 40 + 370 + 100 in its detail row, each 510 wide in total.
    schluss->DasFormat->Column = {Zelle(410, QStringLiteral("Angebotssumme")),
                                  Zelle(100, QStringLiteral("<ogn>"), 2)};
    formular.NachTabelle->Zeilen.push_back(schluss);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run afterwards.
    ASSERT_TRUE(formular.SaveToDatabase());

    // A group format belongs to a pair of its own name and the form's name, so "AG" must match the
    // form stored above.
    PDFGruppenformat format(QStringLiteral("Standard"), QStringLiteral("AG"));
    format.Vortabelle->Column = {Zelle(510, QStringLiteral("<gnm>"))};
    format.Detailtabelle->Column = {Zelle(40, QStringLiteral("<pnr>")),
                                    Zelle(370, QStringLiteral("<pbz>")),
                                    Zelle(100, QStringLiteral("<pgp>"), 2)};
    format.Nachtabelle->Column = {Zelle(410, QStringLiteral("Summe <gnm>")),
                                  Zelle(100, QStringLiteral("<ggw>"), 2)};
    ASSERT_TRUE(format.SaveToDatabase());
}

// Groups of the given sizes; position k of the document reads "Posten g.p"
// with the amount "k,50".
std::vector<test::Testgruppe> Gruppen(std::initializer_list<int> groessen) {
    std::vector<test::Testgruppe> gruppen;
    // Counting from 100 keeps the amounts distinct and three digits long: sizes 12, 15 and 13 give
    // "101,50" to "140,50". No group sum can be mistaken for one, as those end in ",00".
    int k = 100;
    for (int anzahl : groessen) {
        test::Testgruppe gruppe;
        // The group is not in the vector yet, hence the + 1 for a number that starts at 1; the
        // position names below count the same way.
        gruppe.Gruppenname = QStringLiteral("Gruppe %1").arg(gruppen.size() + 1);
        // The sum is a mere text made from the size, "120,00" for 12 positions, and does not add
        // up the amounts below.
        gruppe.Summe = QStringLiteral("%1,00").arg(anzahl * 10);
        for (int p = 1; p <= anzahl; ++p)
            gruppe.Positionen.push_back(
                {QStringLiteral("Posten %1.%2").arg(gruppen.size() + 1).arg(p),
                 QStringLiteral("%1,50").arg(++k), true});
        gruppen.push_back(gruppe);
    }
    return gruppen;
}

// The list holds pointers into the vector. The vector must therefore outlive the list and must not
// grow or shrink meanwhile, which is why the tests keep it in a local variable of their own.
Dokumentsatz::Gruppenliste Liste(const std::vector<test::Testgruppe>& gruppen) {
    Dokumentsatz::Gruppenliste liste;
    for (const auto& gruppe : gruppen) liste.push_back(&gruppe);
    return liste;
}

Werte Angebotswerte() {
    Werte werte;
    // Names are given without the angle brackets: "anr" fills <anr> in the form's head, "ogn"
    // fills <ogn> in the row after the list.
    werte.SetValue(QStringLiteral("anr"), QStringLiteral("A-1001"));
    werte.SetValue(QStringLiteral("ogn"), QStringLiteral("9.876,50"));
    return werte;
}

TEST(Dokumentsatz, FortyPositionsInThreeGroupsOverTwoPages) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    FormulareSpeichern();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Angebot_A-1001.pdf"));
    const auto gruppen = Gruppen({12, 15, 13});
    Werte werte = Angebotswerte();

    const Dokumentsatz::Ergebnis ergebnis =
        Dokumentsatz::Schreiben(datei, std::make_shared<PDFFormularformat>(QStringLiteral("AG")),
                                werte, Liste(gruppen), false);
    ASSERT_TRUE(ergebnis.Geschrieben);
    EXPECT_TRUE(ergebnis.AbgeschnitteneGruppen.isEmpty());
    EXPECT_TRUE(dialoge->Messages().isEmpty());
    QString bericht;
    EXPECT_TRUE(test::PdfGeprueft(datei, &bericht)) << bericht.toStdString();

    const QString seite1 = test::PdfText(datei, 1);
    const QString seite2 = test::PdfText(datei, 2);
    EXPECT_FALSE(seite2.contains(QStringLiteral("von 3")));
    EXPECT_TRUE(seite1.contains(QStringLiteral("Angebot A-1001")));
    EXPECT_TRUE(seite1.contains(QStringLiteral("Seite 1 von 2")));
    EXPECT_TRUE(seite1.contains(QStringLiteral("wir bieten Ihnen an:")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("Seite 2 von 2")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("Gruppe 3")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("9.876,50")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("Mit freundlichen Grüßen")));
    const QString alles = test::PdfText(datei);
    // Names and amounts have a search position each, so the test does not depend on whether the
    // extracted text runs by row or by column.
    qsizetype text = 0;
    qsizetype betrag = 0;
    // Each found after the one before it.
    for (const auto& gruppe : gruppen) {
        for (const auto& position : gruppe.Positionen) {
            // "Posten 1.1" is also the beginning of "Posten 1.10". Were the first position
            // missing, the search would land on the tenth and then find no "Posten 1.2" after it,
            // so the gap is still noticed.
            text = alles.indexOf(position.Bezeichnung, text);
            betrag = alles.indexOf(position.Betrag, betrag);
            // The test has to stop at a miss: with -1 as its start, the next indexOf would search
            // from the end of the text.
            ASSERT_GE(text, 0) << position.Bezeichnung.toStdString();
            ASSERT_GE(betrag, 0) << position.Betrag.toStdString();
        }
        // A missing sum row yields -1 and fails this comparison too, so no check of its own is
        // needed.
        EXPECT_GT(alles.indexOf(QStringLiteral("Summe ") + gruppe.Gruppenname, text), text);
    }
}

TEST(Dokumentsatz, NothingRunsBelowTheListAreaAndATallGroupIsCut) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    FormulareSpeichern();
    auto gruppen = Gruppen({12, 15, 70, 13});
    gruppen[2].Gruppenname = QStringLiteral("Lange Gruppe");
    Werte werte = Angebotswerte();
    Formularschreiber schreiber;
    // Lower edge of the list area. The y axis points upwards here, so top(), the smallest y of a
    // QRectF, is the lowest point drawn on the page.
    const double unten = 48.18897637794754;
    const QStringList abgeschnitten =
        Dokumentsatz::Setzen(schreiber, std::make_shared<PDFFormularformat>(QStringLiteral("AG")),
                             werte, Liste(gruppen), false);
    EXPECT_EQ(abgeschnitten, QStringList{QStringLiteral("Lange Gruppe")});
    // Page 2 holds the second group, page 3 the long one alone, page 4 the rest.
    ASSERT_EQ(schreiber.GetPageCount(), 4);
    for (int seite = 1; seite <= 4; ++seite) {
        const QRectF umfang = schreiber.Zeichenumfang(seite);
        ASSERT_FALSE(umfang.isEmpty()) << seite;
        EXPECT_GE(umfang.top(), unten - 1e-6) << seite;
    }
    // The cut group is drawn right down to the edge: it loses only what no longer fits, and the
    // page is not left short.
    EXPECT_NEAR(schreiber.Zeichenumfang(3).top(), unten, 1e-6);

    // The same name is handed over twice and must be reported once.
    Dokumentsatz::AbgeschnitteneMelden(abgeschnitten + abgeschnitten);
    EXPECT_EQ(dialoge->Messages(),
              QStringList{QStringLiteral(
                  "Die Gruppe „Lange Gruppe“ ist länger als eine Seite und wurde abgeschnitten.")});
}

TEST(Dokumentsatz, DeliveryNoteWithOneGroupPerPageRepeatsTheFirstSheet) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    FormulareSpeichern();
    const auto gruppen = Gruppen({2, 3, 1});
    Werte werte = Angebotswerte();
    Formularschreiber schreiber;
    auto formular = std::make_shared<PDFFormularformat>(QStringLiteral("AG"));
    EXPECT_TRUE(
        Dokumentsatz::Setzen(schreiber, formular, werte, Liste(gruppen), false, true).isEmpty());
    EXPECT_EQ(schreiber.GetPageCount(), 3);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("LS.pdf"));
    // The pages are set before the file is named, and the PDF is read back only after CloseFile
    // has reported success.
    schreiber.CreateNewPDF(datei);
    ASSERT_TRUE(schreiber.CloseFile());
    for (int seite = 1; seite <= 3; ++seite) {
        const QString text = test::PdfText(datei, seite);
        // The blocks of both sheets print the page number, so it is this text before the list that
        // shows the first sheet being repeated.
        EXPECT_TRUE(text.contains(QStringLiteral("wir bieten Ihnen an:"))) << seite;
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von 3").arg(seite))) << seite;
        EXPECT_TRUE(text.contains(QStringLiteral("Summe Gruppe %1").arg(seite))) << seite;
        // Exactly one sum row means that no other group has slipped onto the page.
        EXPECT_EQ(text.count(QStringLiteral("Summe Gruppe")), 1) << seite;
    }
}

// However a page comes about, inside the text before the list or between the
// groups, it lies on its letterhead and carries the following sheet's blocks.
TEST(Dokumentsatz, EveryPageATextBeforeTheListAddsCarriesLetterheadAndSheetBlocks) {
    QStringList absaetze;
    for (int i = 1; i <= 60; ++i) absaetze << QStringLiteral("Absatz %1").arg(i);
    QStringList woerter;
    for (int i = 1; i <= 700; ++i) woerter << QStringLiteral("Wort%1").arg(i);
    const struct {
        const char* Fall;
        QString Vortext;
        // The last piece of the text, to prove that nothing was lost at the page breaks. No other
        // piece of its text contains it.
        const char* Letztes;
    } faelle[] = {
        // The text breaks between its paragraphs itself.
        {"Absätze", absaetze.join(QLatin1Char('\r')), "Absatz 60"},
        // One paragraph longer than a page: the library breaks inside it.
        {"ein langer Absatz", woerter.join(QLatin1Char(' ')), "Wort700"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Fall);
        test::Testdatenbank db;
        test::ScriptedDialogsInstaller dialoge;
        Prefs::PrefSetString(QStringLiteral("Kopfbogenpdf0"), true, false,
                             test::KopfbogenEinstellung(QStringLiteral("Briefkopf Erstseite")));
        Prefs::PrefSetString(QStringLiteral("Kopfbogenpdf1"), true, false,
                             test::KopfbogenEinstellung(QStringLiteral("Briefkopf Folgeseite")));
        FormulareSpeichern();
        auto formular = std::make_shared<PDFFormularformat>(QStringLiteral("AG"));
        // Only the loaded form gets the long text; the stored one keeps its short salutation.
        formular->Vorlistenchunk->Inhalt = fall.Vortext;
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("Angebot.pdf"));
        const auto gruppen = Gruppen({3});
        Werte werte = Angebotswerte();

        // The last argument is true only in this test, the one that stores letterheads and expects
        // them on the pages.
        ASSERT_TRUE(
            Dokumentsatz::Schreiben(datei, formular, werte, Liste(gruppen), true).Geschrieben);
        EXPECT_TRUE(dialoge->Messages().isEmpty());
        const int seiten = test::PdfSeitenzahl(datei);
        // With a single page the checks for following sheets below would pass without having
        // tested anything.
        ASSERT_GE(seiten, 2);
        const auto inhalte = test::Seiteninhalte(datei);
        ASSERT_EQ(int(inhalte.size()), seiten);
        for (int seite = 1; seite <= seiten; ++seite) {
            SCOPED_TRACE(seite);
            const QString text = test::PdfText(datei, seite);
            // The letterhead is the page's one form XObject; the first page's
            // shares its head with the form's blocks, so only the following
            // pages' is read back as text.
            EXPECT_EQ(inhalte[std::size_t(seite - 1)].FormXObjekte, 1) << "one letterhead";
            // Comparing the two truth values checks both directions: pages from 2 on must show the
            // following letterhead, and page 1 must not.
            EXPECT_EQ(text.contains(QStringLiteral("Briefkopf Folgeseite")), seite > 1);
            EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(seite).arg(seiten)))
                << text.toStdString();
        }
        const QString letzte = test::PdfText(datei, seiten);
        // The group may have moved to a new page as a whole, in which case the text before the
        // list ends on the page before the last.
        EXPECT_TRUE(letzte.contains(QString::fromUtf8(fall.Letztes)) ||
                    test::PdfText(datei, seiten - 1).contains(QString::fromUtf8(fall.Letztes)));
        EXPECT_TRUE(letzte.contains(QStringLiteral("Summe Gruppe 1")));
    }
}

}  // namespace
}  // namespace merix
