/*
 * Drives the form writer through small complete PDFs and checks its own figures as well as the
 * text and objects read back from the finished file. Each test opens a temporary database before
 * it creates a writer and stores letterhead settings if it needs them. A page then runs as Append,
 * content, EndPage. Blocks given to AddToNachsatz wait until Nachsetzen runs them, which the tests
 * call after the pages and before CloseFile, when the page count is known. Testformular records
 * what the writer asks of its form, and its page-number blocks log into a list that the form owns.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "documents/Formularschreiber.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/Kopfbogen.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::PdfGeprueft;
using test::PdfText;
using Werte = Formularschreiber::Werte;

// The value is the Base64 text of a PDF, not a path: the letterhead error test below decodes it to
// cut the PDF short.
QString Kopfbogen(const QString& text) {
    return test::KopfbogenEinstellung(text);
}

// Setting 0 is expected on page 1 and setting 1 on later pages. The two texts differ so that the
// text of a page shows which letterhead was drawn.
void BeideKopfboegen() {
    Prefs::PrefSetString(QStringLiteral("Kopfbogenpdf0"), true, false,
                         Kopfbogen(QStringLiteral("Briefkopf Erstseite")));
    Prefs::PrefSetString(QStringLiteral("Kopfbogenpdf1"), true, false,
                         Kopfbogen(QStringLiteral("Briefkopf Folgeseite")));
}

// A page-number block: writes its page number and the page count.
class Seitenzahl : public Formularschreiber::Block {
  public:
    // The list is borrowed and has to outlive the writer's Nachsetzen call, because Satz appends
    // to it only then.
    explicit Seitenzahl(QStringList* protokoll) : mProtokoll(protokoll) {}
    // Reads dpn and dpc at the moment it runs, so the logged text proves what the pass had put
    // into the values for this block.
    void Satz(Formularschreiber& schreiber, Werte& werte) override {
        const QString text = QStringLiteral("Seite %1 von %2")
                                 .arg(werte.Lookup(QStringLiteral("dpn")).toString(),
                                      werte.Lookup(QStringLiteral("dpc")).toString());
        *mProtokoll << text;
        schreiber.SetFont(QStringLiteral("DejaVuSans"), 9);
        // The log has already grown by this entry: the first block writes at 30 + 12 * 1 = 42, the
        // second at 54. Two blocks on one page therefore do not print over each other.
        schreiber.WriteText(480, 30 + 12 * mProtokoll->size(), text);
    }

  private:
    QStringList* mProtokoll;
};

// The form's sheet blocks: a heading on each page and the page number
// deferred to the page-number pass.
class Testformular : public Formularschreiber::Formular {
  public:
    // One entry for each Grundsatz call, in call order, with the first-page flag it was given.
    QList<bool> Aufrufe;
    // A member called plain Werte would hide the alias of that name, which the signatures below
    // use.
    Werte Werte_;
    // Shared by the blocks of all pages, so their heights keep rising from page to page: 42 on the
    // first, 54 on the next.
    QStringList Protokoll;

    void Grundsatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte) override {
        // Compares addresses: the form has to be given the very object that Dictmerker returns. A
        // copy would fail here even with equal contents.
        EXPECT_EQ(&werte, &Werte_);
        Aufrufe << ersteSeite;
        schreiber.SetFont(QStringLiteral("DejaVuSans-Bold"), 20);
        schreiber.WriteText(56, 800, QStringLiteral("Blattkopf"));
        // The block holds a plain pointer into this form, so the form has to stay alive until the
        // page-number pass has run.
        schreiber.AddToNachsatz(std::make_shared<Seitenzahl>(&Protokoll));
    }
    Werte& Dictmerker() override { return Werte_; }
};

TEST(Formularschreiber, ListAreaGeometryWithTheDefaultSettingsOnA4) {
    test::Testdatenbank db;
    Formularschreiber schreiber;
    schreiber.Append();
    struct Fall {
        const char* Was;
        double Ist;
        double Soll;
    };
    // These rows are evaluated while page 1 is open. Satzhoehe is the upper edge less Getbottom:
    // (false, 0) gives 785.197 - 48.189 = 737.008 and (false, 300) gives 300 - 48.189 = 251.811. A
    // height of 0 or below falls back to the default edge, so (true, -5) gives 530.079 - 48.189 =
    // 481.890. The colour's alpha of 17 must not show in the result.
    std::vector<Fall> faelle{
        {"TopBorder, erste Seite", schreiber.TopBorder(), 530.0787401574776},
        {"Getbottom, erste Seite", schreiber.Getbottom(), 48.18897637794754},
        {"Kopfkante(true, 0)", schreiber.Kopfkante(true, 0), 530.0787401574776},
        {"Kopfkante(false, 0)", schreiber.Kopfkante(false, 0), 785.1968503936976},
        {"Kopfkante(false, 300)", schreiber.Kopfkante(false, 300), 300},
        {"Satzhoehe(false, 0)", schreiber.Satzhoehe(false, 0), 737.00787401575},
        {"Satzhoehe(false, 300)", schreiber.Satzhoehe(false, 300), 251.8110236220524},
        {"Satzhoehe(true, -5)", schreiber.Satzhoehe(true, -5), 481.88976377953},
        {"Resthoehe(300)", schreiber.Resthoehe(300), 300 - 48.18897637794754},
        {"LinkeKante", schreiber.LinkeKante, 56.69291338583},
        {"Satzbreite", schreiber.Satzbreite, 510.23622047244},
        {"PDFFarbe", double(Formularschreiber::PDFFarbe(QColor(255, 128, 0, 17))),
         double(PdfSchreiber::RGB(255, 128, 0))},
    };
    // The first line sits one leading below the top of the list area: 530.079 - 14 = 516.079.
    schreiber.SetLeading(14);
    schreiber.SetStandardTextRect(0);
    schreiber.WriteFText(0, QStringLiteral("Erste Zeile"));
    faelle.push_back(
        {"erste Zeile im Listenbereich", schreiber.GetLastTextPosY(), 530.0787401574776 - 14});
    // TopBorder depends on the page that is open. The rows above already hold their page 1 values,
    // so the page change affects only the rows added after it.
    schreiber.EndPage();
    schreiber.Append();
    faelle.push_back({"TopBorder, Folgeseite", schreiber.TopBorder(), 785.1968503936976});
    faelle.push_back({"Getbottom, Folgeseite", schreiber.Getbottom(), 48.1889763779476});
    // The comparison allows four units in the last place, so shortening one of the long constants
    // makes its row fail.
    for (const Fall& fall : faelle) EXPECT_DOUBLE_EQ(fall.Ist, fall.Soll) << fall.Was;
}

TEST(Formularschreiber, PageNumberPassFillsCountAndNumbersOfTheDeferredBlocks) {
    test::Testdatenbank db;
    QTemporaryDir ordner;
    QStringList protokoll;
    Formularschreiber schreiber;
    schreiber.CreateNewPDF(ordner.filePath(QStringLiteral("nummern.pdf")));
    schreiber.Append();
    schreiber.AddToNachsatz(std::make_shared<Seitenzahl>(&protokoll));
    schreiber.AddToNachsatz(std::make_shared<Seitenzahl>(&protokoll));
    schreiber.EndPage();
    // Page 2 gets no block. The last block must still say 3, which shows that the number comes
    // from the page it was added on and not from a count of pages with blocks.
    schreiber.Append();
    schreiber.EndPage();
    schreiber.Append();
    schreiber.AddToNachsatz(std::make_shared<Seitenzahl>(&protokoll));
    schreiber.EndPage();

    Werte werte;
    // An entry of the caller, there to show that the pass adds its own keys without clearing the
    // others.
    werte.SetValue(QStringLiteral("ddt"), QStringLiteral("01.02.2024"));
    schreiber.Nachsetzen(werte);
    EXPECT_EQ(protokoll, (QStringList{"Seite 1 von 3", "Seite 1 von 3", "Seite 3 von 3"}));
    EXPECT_EQ(werte.Keys(), (QStringList{"ddt", "dpc", "dpn"}));
    // The values keep the number of the last block's page after the pass.
    EXPECT_EQ(werte.Lookup(QStringLiteral("dpn")).toString(), QStringLiteral("3"));
    ASSERT_TRUE(schreiber.CloseFile());
    const QString datei = ordner.filePath(QStringLiteral("nummern.pdf"));
    EXPECT_EQ(PdfText(datei, 1).count(QStringLiteral("Seite 1 von 3")), 2);
    EXPECT_FALSE(PdfText(datei, 2).contains(QStringLiteral("Seite")));
    EXPECT_TRUE(PdfText(datei, 3).contains(QStringLiteral("Seite 3 von 3")));

    // Without a waiting block the pass must leave the values alone: neither dpc nor dpn may
    // appear.
    Formularschreiber ohneBlock;
    ohneBlock.Append();
    Werte unberuehrt;
    unberuehrt.SetValue(QStringLiteral("ddt"), QStringLiteral("01.02.2024"));
    ohneBlock.Nachsetzen(unberuehrt);
    EXPECT_EQ(unberuehrt.Keys(), QStringList{"ddt"});
}

using test::Seiteninhalt;
using test::Seiteninhalte;

TEST(Formularschreiber, ThreePagesOverBothLetterheadsWithPageNumbers) {
    test::Testdatenbank db;
    // Catches messages for the whole test, so that a letterhead problem shows up in the Messages
    // check after CloseFile.
    test::ScriptedDialogsInstaller dialoge;
    BeideKopfboegen();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Angebot_1001.pdf"));
    const QStringList texte{"Text der ersten Seite", "Text der zweiten Seite",
                            "Text der dritten Seite"};

    auto formular = std::make_shared<Testformular>();
    Formularschreiber schreiber;
    schreiber.Eigenformular = formular;
    schreiber.CreateNewPDF(datei);
    for (const QString& text : texte) {
        schreiber.Append();
        // The same argument is used on each page; the writer itself has to choose the first or the
        // following letterhead by the open page.
        schreiber.UseKopfbogen(-1);
        // Here the test sets the sheet blocks itself on each page. In the page break test the
        // writer does it.
        formular->Grundsatz(schreiber, schreiber.ErsteSeite(), formular->Dictmerker());
        schreiber.SetFont(QStringLiteral("DejaVuSans"), 11);
        schreiber.SetStandardTextRect(0);
        schreiber.WriteFText(0, text);
        schreiber.EndPage();
    }
    schreiber.Nachsetzen(formular->Dictmerker());
    ASSERT_TRUE(schreiber.CloseFile());
    EXPECT_TRUE(dialoge->Messages().isEmpty());

    QString bericht;
    EXPECT_TRUE(PdfGeprueft(datei, &bericht)) << bericht.toStdString();
    const QString alles = PdfText(datei);
    // Each search starts where the previous text was found, so the order is checked too. A missing
    // text gives -1 and fails, and std::max keeps -1 from becoming the next start.
    qsizetype stelle = 0;
    for (const QString& text : texte) {
        const qsizetype gefunden = alles.indexOf(text, stelle);
        EXPECT_GE(gefunden, stelle) << text.toStdString();
        stelle = std::max(stelle, gefunden);
    }
    EXPECT_TRUE(PdfText(datei, 2).contains(QStringLiteral("Seite 2 von 3")));
    for (int seite = 1; seite <= 3; ++seite) {
        const QString text = PdfText(datei, seite);
        // Comparing with the page condition checks both directions: the text is there on its own
        // pages and absent on the others.
        EXPECT_EQ(text.contains(QStringLiteral("Briefkopf Erstseite")), seite == 1) << seite;
        EXPECT_EQ(text.contains(QStringLiteral("Briefkopf Folgeseite")), seite > 1) << seite;
        EXPECT_TRUE(text.contains(QStringLiteral("Blattkopf"))) << seite;
    }
    // The letterhead has to be placed as one PDF form object per page, not as a picture.
    for (const Seiteninhalt& inhalt : Seiteninhalte(datei)) {
        EXPECT_EQ(inhalt.FormXObjekte, 1);
        EXPECT_EQ(inhalt.Bilder, 0);
    }
}

TEST(Formularschreiber, BreakOpensAFollowingPageWithTheSheetBlocksAndNoLetterhead) {
    test::Testdatenbank db;
    BeideKopfboegen();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("umbruch.pdf"));
    auto formular = std::make_shared<Testformular>();
    Formularschreiber schreiber;
    schreiber.Eigenformular = formular;
    schreiber.CreateNewPDF(datei);
    schreiber.Append();
    schreiber.UseKopfbogen(-1);
    schreiber.SetFont(QStringLiteral("DejaVuSans"), 10);
    schreiber.SetLeading(12);
    schreiber.SetFillColor(PdfSchreiber::RGB(0, 0, 128));
    // 45 lines; the first page's list area holds 40 of them.
    QStringList zeilen;
    for (int i = 1; i <= 45; ++i) zeilen << QStringLiteral("Zeile %1").arg(i);
    schreiber.SetStandardTextRect(0);
    ASSERT_TRUE(schreiber.WriteFText(0, zeilen.join('\r')));
    EXPECT_EQ(schreiber.GetPageCount(), 2);
    // The test never calls Grundsatz here, so the one entry comes from the break, and its flag
    // says that the new page is not the first.
    EXPECT_EQ(formular->Aufrufe, QList<bool>{false});
    // Five lines stand on page 2, counted from the higher edge of a following page: 785.197 - 60 =
    // 725.197.
    EXPECT_DOUBLE_EQ(schreiber.GetLastTextPosY(), 785.1968503936976 - 5 * 12);
    // Grundsatz switched to the bold font during the break. The writer has to go back to the
    // earlier font, or the rest of the text would continue in bold.
    EXPECT_EQ(schreiber.GetFontName(), QStringLiteral("DejaVuSans"));
    schreiber.EndPage();
    schreiber.Nachsetzen(formular->Dictmerker());
    ASSERT_TRUE(schreiber.CloseFile());

    EXPECT_TRUE(PdfText(datei, 1).contains(QStringLiteral("Zeile 40")));
    const QString seite2 = PdfText(datei, 2);
    EXPECT_TRUE(seite2.contains(QStringLiteral("Blattkopf")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("Zeile 41")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("Seite 2 von 2")));
    EXPECT_FALSE(seite2.contains(QStringLiteral("Briefkopf")));
    const auto inhalte = Seiteninhalte(datei);
    ASSERT_EQ(inhalte.size(), 2u);
    // Page 1 has its letterhead from the UseKopfbogen call; the break opens page 2 without one.
    EXPECT_EQ(inhalte[0].FormXObjekte, 1);
    EXPECT_EQ(inhalte[1].FormXObjekte, 0);
}

TEST(Formularschreiber, AnUnreadableLetterheadIsReportedOnceAndLeftOut) {
    const QString pdf = Kopfbogen(QStringLiteral("Briefkopf"));
    struct Fall {
        const char* Was;
        QString Einstellung;
        int Meldungen;
    };
    // The cut case shortens the decoded PDF to 40 bytes and encodes it again, so the Base64 is
    // valid and only the PDF inside is broken. A line break after 76 characters must not harm
    // reading, and an empty setting means no letterhead and no message.
    const Fall faelle[] = {
        {"kein PDF", QString::fromLatin1(QByteArray("Kein PDF, nur Text").toBase64()), 1},
        {"kein Base64", QStringLiteral("%%% kein Base64 %%%"), 1},
        {"abgeschnitten",
         QString::fromLatin1(QByteArray::fromBase64(pdf.toLatin1()).left(40).toBase64()), 1},
        {"leer", QString(), 0},
        {"mit Zeilenumbrüchen", pdf.left(76) + "\r\n" + pdf.mid(76), 0},
    };
    for (const Fall& fall : faelle) {
        // Database and dialogs are new in each round, so messages and settings of one case cannot
        // reach the next.
        test::Testdatenbank db;
        test::ScriptedDialogsInstaller dialoge;
        Prefs::PrefSetString(QStringLiteral("Kopfbogenpdf0"), true, false, fall.Einstellung);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("kopf.pdf"));
        Formularschreiber schreiber;
        schreiber.CreateNewPDF(datei);
        schreiber.Append();
        schreiber.UseKopfbogen(-1);
        schreiber.WriteText(56, 700, QStringLiteral("Angebot"));
        schreiber.EndPage();
        schreiber.Append();
        // The second page asks for the letterhead again, yet the expected count covers both calls
        // together.
        schreiber.UseKopfbogen(-1);
        schreiber.EndPage();
        ASSERT_TRUE(schreiber.CloseFile()) << fall.Was;
        const QStringList meldungen = dialoge->Messages();
        // Has to stop the test on a wrong count, because front() below needs a message in the
        // list.
        ASSERT_EQ(meldungen.size(), fall.Meldungen) << fall.Was;
        if (fall.Meldungen) {
            EXPECT_TRUE(meldungen.front().startsWith(QStringLiteral("1: "))) << fall.Was;
            EXPECT_TRUE(meldungen.front().endsWith(QStringLiteral("(1)"))) << fall.Was;
        }
        QString bericht;
        EXPECT_TRUE(PdfGeprueft(datei, &bericht)) << fall.Was << bericht.toStdString();
        // The condition counts as 0 or 1: one form object if a setting was given and raised no
        // message, otherwise none.
        EXPECT_EQ(Seiteninhalte(datei)[0].FormXObjekte,
                  fall.Meldungen == 0 && !fall.Einstellung.isEmpty())
            << fall.Was;
    }
}

}  // namespace
}  // namespace merix
