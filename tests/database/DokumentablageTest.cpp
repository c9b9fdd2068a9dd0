/*
 * Exercises the storage folder for documents: how it is chosen and kept, its subfolders, file
 * names and version numbers, references to stored files, and which files are passed on to the
 * viewer. Each test gets a fresh client and a temporary folder, and the viewer is replaced by one
 * that only records. Answers to questions are queued before the call that asks them. The chosen
 * folder is kept across calls and even across tests, so the fixture makes the program forget it at
 * the start and again whenever a test stores another one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "database/Dokumentablage.h"
#include "platform/UrlOeffner.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"

namespace merix {
namespace {

using namespace Merixmodul;
using test::ScriptedDialogs;

class Aufzeichner : public UrlOeffner {
  public:
    bool Oeffnen(const QUrl& url) override {
        // Recorded before the result is known, so an attempt that KeinViewer turns down still
        // counts in Geoeffnet.
        Geoeffnet << url;
        return !KeinViewer;
    }
    QList<QUrl> Geoeffnet;
    bool KeinViewer = false;
};

// A client with a fresh preferences store, a storage folder ready to be chosen
// and a viewer that only records what it was given.
class DokumentablageTest : public test::PrefsTestumgebung {
  protected:
    void SetUp() override {
        test::PrefsTestumgebung::SetUp();
        ASSERT_TRUE(mPlatz.isValid());
        mAblage = mPlatz.filePath("Ablage");
        ASSERT_TRUE(QDir().mkpath(mAblage));
        mViewer = std::make_shared<Aufzeichner>();
        UrlOeffner::Install(mViewer);
        // The folder an earlier test chose in this program is no longer there.
        AblageOrdnerVergessen();
    }
    void TearDown() override {
        // Uninstalled before the base class tears down its part. The fixture's own pointer keeps
        // the recorder alive until the test object goes.
        UrlOeffner::Install(nullptr);
        test::PrefsTestumgebung::TearDown();
    }

    // The folder stored for the current client, as the settings window does.
    void AblageFestlegen(const QString& ordner) {
        // With the setting stored, tests that are not about choosing a folder need no queued
        // answer. The value has to be written before the kept folder is forgotten, since the next
        // lookup then reads the setting.
        Prefs::PrefSetString("AblageOrdner", false, false, ordner);
        // A new run: the preferences and the kept folder both start afresh.
        NeuerLauf();
        AblageOrdnerVergessen();
    }

    // Creates missing parent folders, writes the content and returns the path, so that calls can
    // be nested. The default content begins like a PDF because the viewer tests refuse files that
    // do not. The file is closed on return, so its bytes are there for the code under test. EXPECT
    // is used since ASSERT cannot leave a function that returns a value.
    static QString Datei(const QString& pfad, const QByteArray& inhalt = "%PDF-1.4\n%%EOF\n") {
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile datei(pfad);
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly)) << pfad.toStdString();
        datei.write(inhalt);
        return pfad;
    }
    // Only joins the path and creates nothing. It stays with mAblage even after a test has stored
    // another folder.
    QString InAblage(const QString& relativ) const { return QDir(mAblage).filePath(relativ); }

    test::ScriptedDialogsInstaller mDialoge;
    // The storage folder is a subfolder of this one, which leaves room for files that lie beside
    // it, outside the storage.
    QTemporaryDir mPlatz;
    QString mAblage;
    std::shared_ptr<Aufzeichner> mViewer;
};

TEST_F(DokumentablageTest, TheFolderIsAskedForOnceStartingBesideTheClientDatabase) {
    // One answer is queued for two calls, so the second has to come from the kept folder.
    mDialoge->QueueFolder(mAblage);
    EXPECT_EQ(AblageOrdnerHolen(), mAblage);
    EXPECT_EQ(AblageOrdnerHolen(), mAblage);
    const auto gefragt = mDialoge->CallsOf(ScriptedDialogs::CallKind::SelectFolder);
    ASSERT_EQ(gefragt.size(), 1u);
    EXPECT_EQ(gefragt[0].Title, "Ablage-Ordner festlegen");
    EXPECT_EQ(gefragt[0].InitialFolder, mMandant->Ordner());

    NeuerLauf();
    EXPECT_EQ(AblageOrdnerHolen(), mAblage) << "read from the setting without a question";
    EXPECT_EQ(Prefs::PrefReadFromDatabase("AblageOrdner", false, false, "-"), mAblage);
    // The last argument names another client. Getting the fallback "-" back shows that nothing is
    // stored for it.
    EXPECT_EQ(Prefs::PrefReadFromDatabase("AblageOrdner", false, false, "-", 1), "-")
        << "each client has its own";
}

TEST_F(DokumentablageTest, WithoutAChoiceNoDocumentsAndTheNextCallAsksAgain) {
    mDialoge->QueueFolder("");
    EXPECT_EQ(AblageOrdnerHolen(), "");
    EXPECT_EQ(
        mDialoge->Messages(),
        QStringList{"Ohne Auswahl eines Ablage-Ordners kann Merix keine Dokumente erzeugen!"});
    // An empty text rather than the fallback "-" means that the setting exists but is empty. That
    // still counts as no choice, so the next call asks again.
    EXPECT_EQ(Prefs::PrefReadFromDatabase("AblageOrdner", false, false, "-"), "");
    mDialoge->QueueFolder("");
    // The subfolder functions go through the same question. Without a folder they return an empty
    // text, not a path made of the subfolder's name alone.
    EXPECT_EQ(AngebotsLagerOrdner(), "");
    EXPECT_EQ(mDialoge->Messages().size(), 2);
    mDialoge->QueueFolder(mAblage);
    EXPECT_EQ(AngebotsLagerOrdner(), InAblage("AngebotsLager"));
    // The folder chosen by way of the subfolder function is kept as well: no further answer is
    // queued here.
    EXPECT_EQ(AblageOrdnerHolen(), mAblage);
}

TEST_F(DokumentablageTest, TheKeptFolderHoldsUntilTheClientChanges) {
    AblageFestlegen(mAblage);
    EXPECT_EQ(AblageOrdnerHolen(), mAblage);
    // This folder is never created, which the last checks of the test depend on.
    const QString anderer = mPlatz.filePath("Anderer");
    Prefs::PrefSetString("AblageOrdner", false, false, anderer);
    EXPECT_EQ(AblageOrdnerHolen(), mAblage) << "a new setting waits for the next client switch";
    Prefs::PrefSetClient(0);
    AblageOrdnerVergessen();
    EXPECT_EQ(AblageOrdnerHolen(), anderer)
        << "a missing folder is taken as it is, without a question";
    // The path is still put together, but no subfolder is created beneath a storage folder that is
    // missing.
    EXPECT_EQ(RechnungslagerOrdner(), QDir(anderer).filePath("Rechnungslager"));
    EXPECT_FALSE(QFileInfo::exists(RechnungslagerOrdner())) << "its failure shows later";
}

TEST_F(DokumentablageTest, TheFourSubfoldersAreMadeWhenMissing) {
    AblageFestlegen(mAblage);
    // One of the four exists beforehand and holds a file, to show that a folder already there is
    // used with its content intact.
    QDir().mkpath(InAblage("AngebotsLager"));
    Datei(InAblage("AngebotsLager/alt.pdf"));
    const struct {
        QString (*Ordner)();
        const char* Name;
    } faelle[] = {
        {&AngebotsLagerOrdner, "AngebotsLager"},
        {&AuftragsLagerOrdner, "AuftragsLager"},
        {&RechnungslagerOrdner, "Rechnungslager"},
        {&KundenLagerOrdner, "KundenLager"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.Ordner(), InAblage(fall.Name));
        EXPECT_TRUE(QFileInfo(InAblage(fall.Name)).isDir()) << fall.Name;
        EXPECT_EQ(fall.Ordner(), InAblage(fall.Name)) << "found the second time";
    }
    EXPECT_TRUE(QFileInfo::exists(InAblage("AngebotsLager/alt.pdf")));
    // entryList sorts by name unless told otherwise, so the expected list is alphabetical. It also
    // shows that nothing else was created.
    EXPECT_EQ(QDir(mAblage).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"AngebotsLager", "AuftragsLager", "KundenLager", "Rechnungslager"}));
}

TEST_F(DokumentablageTest, AVersionTakesTheFirstFreeNumber) {
    const QString ordner = InAblage("AngebotsLager");
    for (const char* name : {"Angebot_7.pdf", "Angebot_7_V1.pdf", "Angebot_7_V2.pdf",
                             "Angebot_8.pdf", "Angebot_8_V2.pdf"})
        Datei(QDir(ordner).filePath(name));
    // Angebot_7 has V1 and V2, so it gets V3. Angebot_8 has only V2, so the gap at V1 is filled. A
    // name that already ends in _V1 is treated as a whole and gets a suffix of its own, not the
    // next number.
    const struct {
        const char* Vorhanden;
        const char* Version;
    } faelle[] = {
        {"Angebot_7.pdf", "Angebot_7_V3.pdf"},
        {"Angebot_7_V1.pdf", "Angebot_7_V1_V1.pdf"},
        {"Angebot_8.pdf", "Angebot_8_V1.pdf"},
    };
    for (const auto& fall : faelle) {
        // Cancel belongs to the third button, "Version erstellen"; it does not abandon the
        // document.
        mDialoge->QueueAnswer(QuestionAnswer::Cancel);
        QString datei = QDir(ordner).filePath(fall.Vorhanden);
        // The path is passed by reference and changed in place. True tells the caller to write to
        // whatever path it holds now.
        EXPECT_TRUE(DokumentDateiKonflikt(datei));
        EXPECT_EQ(datei, QDir(ordner).filePath(fall.Version));
        EXPECT_TRUE(QFileInfo::exists(QDir(ordner).filePath(fall.Vorhanden)));
    }
    const auto frage = mDialoge->CallsOf(ScriptedDialogs::CallKind::Ask).at(0);
    EXPECT_EQ(frage.Title, "");
    // The date is that of a file written moments ago, so only its form can be checked, not its
    // value.
    EXPECT_TRUE(QRegularExpression("^Die Datei Angebot_7\\.pdf existiert bereits in einer "
                                   "Fassung vom \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d\\.$")
                    .match(frage.Message)
                    .hasMatch())
        << frage.Message.toStdString();
    EXPECT_EQ(frage.Explanation,
              "Sie können dieses Dokument unverändert öffnen, durch eine aktuelle Fassung "
              "ersetzen oder eine nummerierte Version hinzufügen.");
    EXPECT_EQ(frage.Buttons, (QStringList{"Öffnen", "Überschreiben", "Version erstellen"}));
}

TEST_F(DokumentablageTest, OpeningAndOverwritingBothKeepTheFile) {
    const QString vorhanden = Datei(InAblage("AuftragsLager/AB_12.pdf"));
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    QString datei = vorhanden;
    // False means there is nothing to write: the user wants to open the existing document, and the
    // path stays as it was.
    EXPECT_FALSE(DokumentDateiKonflikt(datei));
    EXPECT_EQ(datei, vorhanden);
    EXPECT_TRUE(QFileInfo::exists(vorhanden));

    // Only a complete new file replaces it, so a write that fails loses
    // nothing.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    // True with an unchanged path: the caller is to write under the same name, and the old file is
    // still there when the question has been answered.
    EXPECT_TRUE(DokumentDateiKonflikt(datei));
    EXPECT_EQ(datei, vorhanden);
    EXPECT_TRUE(QFileInfo::exists(vorhanden));
}

TEST_F(DokumentablageTest, EachDocumentHasItsFolderAndItsNames) {
    AblageFestlegen(mAblage);
    Datei(InAblage("AngebotsLager/17/Angebot_A-1001_MK.pdf"));
    Datei(InAblage("AngebotsLager/17/Angebot_A-1001_MK_V1.pdf"));
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    // The steps for naming a document: get its folder, build the file name, join the two, then
    // settle a conflict. With the plain file and V1 present, the result is V2.
    QString version = QDir(AngebotsOrdner(17))
                          .filePath(Dokumentdateiname("Angebot_", "A-1001", Kopfbogenzusatz(true)));
    EXPECT_TRUE(DokumentDateiKonflikt(version));

    // An empty number keeps both separators: "Angebot_" + "" + "_MK" gives "Angebot__MK". The
    // number ".." becomes "__" in the folder and in the name, so "AB_" + "__" + "_OK" has four
    // underscores in a row. In "../x" only the slash is replaced, which gives ".._x".
    const struct {
        QString Datei;
        const char* Erwartet;
    } faelle[] = {
        {version, "AngebotsLager/17/Angebot_A-1001_MK_V2.pdf"},
        {QDir(AngebotsOrdner(3)).filePath(Dokumentdateiname("Angebot_", "", Kopfbogenzusatz(true))),
         "AngebotsLager/3/Angebot__MK.pdf"},
        {QDir(AngebotsOrdner(3))
             .filePath(Dokumentdateiname("Angebot_", "", Kopfbogenzusatz(false))),
         "AngebotsLager/3/Angebot__OK.pdf"},
        {QDir(AuftragsOrdner("4711")).filePath(Dokumentdateiname("LS_", "4711", "_OK")),
         "AuftragsLager/4711/LS_4711_OK.pdf"},
        {QDir(RechnungsOrdner("RG1001")).filePath(Dokumentdateiname("Rechnung_", "RG1001", "_MK")),
         "Rechnungslager/RG1001/Rechnung_RG1001_MK.pdf"},
        {QDir(RechnungsOrdner("RG1001"))
             .filePath(Dokumentdateiname("Gutschrift_", "RG1001", "_OK")),
         "Rechnungslager/RG1001/Gutschrift_RG1001_OK.pdf"},
        {QDir(AuftragsOrdner("../x")).filePath(Dokumentdateiname("AB_", "../x", "_MK")),
         "AuftragsLager/.._x/AB_.._x_MK.pdf"},
        {QDir(AuftragsOrdner("a/b")).filePath(Dokumentdateiname("AZ_", "a/b", "_OK")),
         "AuftragsLager/a_b/AZ_a_b_OK.pdf"},
        {QDir(AuftragsOrdner("..")).filePath(Dokumentdateiname("AB_", "..", "_OK")),
         "AuftragsLager/__/AB____OK.pdf"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.Datei, InAblage(fall.Erwartet));
        // Only the folder has to exist, since asking for it creates it. The documents themselves
        // are not written here.
        EXPECT_TRUE(QFileInfo(QFileInfo(fall.Datei).absolutePath()).isDir()) << fall.Erwartet;
    }
    // Hidden is needed because ".._x" begins with a dot and would otherwise be left out on Unix.
    QStringList auftraege =
        QDir(InAblage("AuftragsLager")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    // A plain sort compares character codes, which puts "." before digits, digits before "_" and
    // "_" before lower-case letters.
    auftraege.sort();
    EXPECT_EQ(auftraege, (QStringList{".._x", "4711", "__", "a_b"}));
    // KundenLager is absent because no call asked for it: each subfolder is created on demand.
    EXPECT_EQ(QDir(mAblage).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"AngebotsLager", "AuftragsLager", "Rechnungslager"}));
}

TEST_F(DokumentablageTest, WithoutAStorageFolderNoDocumentFolder) {
    // An empty answer is not kept, so each of the three calls asks again and needs an answer of
    // its own.
    mDialoge->QueueFolder("");
    EXPECT_EQ(AngebotsOrdner(17), "");
    mDialoge->QueueFolder("");
    EXPECT_EQ(AuftragsOrdner("4711"), "");
    mDialoge->QueueFolder("");
    EXPECT_EQ(RechnungsOrdner("RG1001"), "");
    EXPECT_EQ(mDialoge->Messages().size(), 3) << "each time the user is told why";
    // SetUp created this folder, but it was never chosen, so nothing may appear in it.
    EXPECT_TRUE(QDir(mAblage).isEmpty());
}

TEST_F(DokumentablageTest, AReferenceIsRelativeAndFindsItsFileAfterTheFolderMoved) {
    AblageFestlegen(mAblage);
    // References are percent-encoded: a space becomes %20 and Ä becomes its two UTF-8 bytes,
    // %C3%84. The slashes between folders stay as they are.
    const struct {
        const char* Datei;
        const char* Verweis;
    } faelle[] = {
        {"AngebotsLager/Angebot_7.pdf", "AngebotsLager/Angebot_7.pdf"},
        {"AngebotsLager/Angebot 7 Ä.pdf", "AngebotsLager/Angebot%207%20%C3%84.pdf"},
        {"KundenLager/4711/Brief.pdf", "KundenLager/4711/Brief.pdf"},
        {"direkt.pdf", "direkt.pdf"},
    };
    for (const auto& fall : faelle) {
        const QString datei = Datei(InAblage(fall.Datei));
        EXPECT_EQ(AblagePfad(datei), fall.Verweis);
        EXPECT_EQ(AblageDatei(fall.Verweis), datei);
    }

    const QString neu = mPlatz.filePath("Umgezogen/Ablage");
    // rename does not create the target's parent folder, so it has to exist beforehand.
    QDir().mkpath(mPlatz.filePath("Umgezogen"));
    ASSERT_TRUE(QDir().rename(mAblage, neu));
    AblageFestlegen(neu);
    for (const auto& fall : faelle) {
        // The reference holds no absolute part, so the same text now leads into the new folder.
        // Paths are built from neu because InAblage still points to the old place.
        const QString datei = AblageDatei(fall.Verweis);
        EXPECT_EQ(datei, QDir(neu).filePath(fall.Datei));
        EXPECT_TRUE(QFileInfo::exists(datei)) << fall.Verweis;
    }
}

TEST_F(DokumentablageTest, FilesOutsideOrMissingAndContentInPlaceOfAReference) {
    AblageFestlegen(mAblage);
    const QString draussen = Datei(mPlatz.filePath("Fremd/Brief 1.pdf"));
    const QString verweis = AblagePfad(draussen);
    EXPECT_EQ(verweis,
              "url://" + QUrl::fromLocalFile(draussen).toString(QUrl::FullyEncoded).mid(7));
    EXPECT_EQ(AblageDatei(verweis), draussen);
    EXPECT_EQ(AblageDatei("url://" + QUrl::fromLocalFile(draussen).toString()), draussen)
        << "a complete reference that carries the whole file URL";

    // A reference is given only for a file that exists. A missing file yields an empty text, as an
    // empty path does.
    EXPECT_EQ(AblagePfad(InAblage("fehlt.pdf")), "");
    EXPECT_EQ(AblagePfad(""), "");
    EXPECT_EQ(AblageDatei(""), "");
    // A text that begins with %PDF, in either letter case, is the document's content and not a
    // reference, so it leads to no file.
    EXPECT_EQ(AblageDatei("%PDF-1.4 …"), "");
    EXPECT_EQ(AblageDatei("%pdf-1.7"), "");

    // The letter case of the storage folder's path does not matter.
    AblageFestlegen(mPlatz.filePath("ABLAGE"));
    EXPECT_EQ(AblagePfad(Datei(InAblage("a.pdf"))), "a.pdf");
}

TEST_F(DokumentablageTest, OnlyExistingPdfFilesOfTheStorageFolderReachTheViewer) {
    AblageFestlegen(mAblage);
    const QString angebot = Datei(InAblage("AngebotsLager/Angebot_7.pdf"));
    const QString fremd = Datei(mPlatz.filePath("Fremd/geheim.pdf"));
    // Name and content must both fit: this file begins like a PDF but has the wrong extension, and
    // the next one has the extension but not the content.
    Datei(InAblage("AngebotsLager/notiz.txt"), "%PDF-1.4 but no PDF name");
    Datei(InAblage("AngebotsLager/falsch.pdf"), "#!/bin/sh\n");
    // The link lies in the storage folder while its target lies outside, so the place has to be
    // judged by the resolved path.
    ASSERT_TRUE(QFile::link(fremd, InAblage("AngebotsLager/link.pdf")));

    // geheim.pdf exists and is a proper PDF, so the relative references to it can be refused only
    // for where they lead. "%2E%2E/Fremd/geheim.pdf" decodes to "../Fremd/geheim.pdf", which means
    // the place must be checked after decoding.
    const char* const nieGeoeffnet[] = {
        "../../etc/passwd",
        "../Fremd/geheim.pdf",
        "AngebotsLager/../../Fremd/geheim.pdf",
        "%2E%2E/Fremd/geheim.pdf",
        "..%2FFremd%2Fgeheim.pdf",
        "url:///etc/passwd",
        "url://http://example.com/a.pdf",
        "AngebotsLager/notiz.txt",
        "AngebotsLager/falsch.pdf",
        "AngebotsLager/fehlt.pdf",
        "AngebotsLager/link.pdf",
        "%PDF-1.7",
    };
    for (const char* verweis : nieGeoeffnet) {
        const auto meldungen = mDialoge->Messages().size();
        EXPECT_FALSE(AblageDokumentOeffnen(verweis)) << verweis;
        // Each refusal tells the user exactly once; a silent one would fail here, and so would a
        // doubled message.
        EXPECT_EQ(mDialoge->Messages().size(), meldungen + 1) << verweis;
    }
    EXPECT_EQ(AblageDatei("../../etc/passwd"), "");
    EXPECT_EQ(mViewer->Geoeffnet, QList<QUrl>{});
    // This function takes a file path, not a reference, but it too refuses files that are not PDF
    // documents.
    EXPECT_FALSE(DokumentdateiOeffnen("/etc/passwd"));
    EXPECT_FALSE(DokumentdateiOeffnen(InAblage("AngebotsLager/falsch.pdf")));
    EXPECT_EQ(mViewer->Geoeffnet, QList<QUrl>{});

    EXPECT_TRUE(AblageDokumentOeffnen("AngebotsLager/Angebot_7.pdf"));
    EXPECT_TRUE(AblageDokumentOeffnen(AblagePfad(fremd))) << "a complete reference of our own";
    EXPECT_TRUE(DokumentdateiOeffnen(angebot));
    // The viewer receives the path with links resolved. The temporary folder may itself lie behind
    // a link, so the expected paths are made canonical too. They stand in the order of the three
    // calls above.
    EXPECT_EQ(mViewer->Geoeffnet,
              (QList<QUrl>{QUrl::fromLocalFile(QFileInfo(angebot).canonicalFilePath()),
                           QUrl::fromLocalFile(QFileInfo(fremd).canonicalFilePath()),
                           QUrl::fromLocalFile(QFileInfo(angebot).canonicalFilePath())}));
}

// Without a viewer the document just written is not lost from sight: the
// user reads where it lies, whichever way it was opened.
TEST_F(DokumentablageTest, ADocumentNoViewerTakesIsNamedToTheUser) {
    AblageFestlegen(mAblage);
    const QString angebot = Datei(InAblage("AngebotsLager/Angebot_7.pdf"));
    const QString pfad = QDir::toNativeSeparators(QFileInfo(angebot).canonicalFilePath());
    mViewer->KeinViewer = true;
    EXPECT_FALSE(AblageDokumentOeffnen("AngebotsLager/Angebot_7.pdf"));
    EXPECT_FALSE(DokumentdateiOeffnen(angebot));
    ASSERT_EQ(mDialoge->Messages().size(), 2);
    // The path has to be the last line of the message, after whatever text comes before it.
    for (const QString& meldung : mDialoge->Messages())
        EXPECT_TRUE(meldung.endsWith(QLatin1Char('\n') + pfad)) << meldung.toStdString();
    // The viewer was asked both times, so the messages come from its refusal and not from an
    // earlier check of the file.
    EXPECT_EQ(mViewer->Geoeffnet.size(), 2);
}

TEST_F(DokumentablageTest, NamesFromNumbersStayInsideTheirFolder) {
    // Separators, control characters and characters such as ":" or "*" each become one underscore,
    // and dots stay: "../../etc/passwd" has three slashes and gives ".._.._etc_passwd". A number
    // made only of dots has them replaced too, since "." and ".." name folders. An empty number
    // gives "_".
    const struct {
        const char* Nummer;
        const char* Teil;
    } faelle[] = {
        {"2022-017", "2022-017"},
        {"A 17 ä", "A 17 ä"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"..\\..\\x", ".._.._x"},
        {"..", "__"},
        {".", "_"},
        {"", "_"},
        {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"zeilen\numbruch\t", "zeilen_umbruch_"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(Dateinamensteil(fall.Nummer), fall.Teil) << fall.Nummer;
        const QString datei = QDir(mAblage).filePath(Dokumentdateiname("Angebot_", fall.Nummer));
        // The name must add no folder level: the file has to lie directly in the folder it was
        // joined to.
        EXPECT_EQ(QFileInfo(datei).absolutePath(), mAblage) << fall.Nummer;
    }
    EXPECT_EQ(Dokumentdateiname("Angebot_", "2022-017"), "Angebot_2022-017.pdf");
    // Here an empty number stays empty, unlike in Dateinamensteil, where it becomes "_".
    EXPECT_EQ(Dokumentdateiname("Angebot_", ""), "Angebot_.pdf");
}

}  // namespace
}  // namespace merix
