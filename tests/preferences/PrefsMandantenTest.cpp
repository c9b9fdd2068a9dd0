/*
 * Checks how the stored settings of several clients become a menu and a client list. Client rows
 * are written straight into the preferences store, PrefLoadClients or PrefSaveClientList then
 * rebuilds the installed menu, and a recording menu shows the result as text. PrefFillClientList
 * reads the same rows back into parallel lists. The last test follows PrefSetClient instead: what
 * it stores, which caches it empties and when the database is opened again.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "preferences/Mandantenmenue.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"

namespace merix {
namespace {

using namespace Prefs;

// The client menu as the shell will show it: one designed entry "dummy" to
// begin with.
class MenueAttrappe : public Mandantenmenue {
  public:
    struct Eintrag {
        QString text = "dummy";
        qint64 tag = 0;
        bool checked = false;
    };
    std::vector<Eintrag> eintraege{Eintrag{}};
    bool sichtbar = true;

    int EntryCount() const override { return int(eintraege.size()); }
    void RemoveEntry(int position) override { eintraege.erase(eintraege.begin() + position); }
    // The tag -1 and the text "neu" stand out in Beschreibung, so an entry that was appended but
    // not filled by SetEntry fails the comparison.
    void AppendEntry() override { eintraege.push_back({"neu", -1, false}); }
    void SetEntry(int position, const QString& text, qint64 tag, bool checked) override {
        eintraege.at(position) = {text, tag, checked};
    }
    void SetVisible(bool visible) override { sichtbar = visible; }

    QStringList Beschreibung() const {
        QStringList zeilen;
        // Tag 1, text "Firma2021" and a check mark give "1 Firma2021 *"; without the mark the line
        // ends after the text.
        for (const auto& e : eintraege)
            zeilen.append(QStringLiteral("%1 %2%3").arg(e.tag).arg(e.text, e.checked ? " *" : ""));
        return zeilen;
    }
};

class PrefsMandantenTest : public test::PrefsTestumgebung {
  protected:
    void SetUp() override {
        test::PrefsTestumgebung::SetUp();
        Mandantenmenue::Install(mMenue);
    }
    void TearDown() override {
        // The menu goes first, so the PrefSetClient call in the base teardown runs with none
        // installed.
        Mandantenmenue::Install(nullptr);
        test::PrefsTestumgebung::TearDown();
    }

    // The index is given explicitly, so clients can be set up without changing the current one.
    void Mandant(qint64 index, const QString& name, const QString& datei, const QString& ablage) {
        PrefWriteToDatabase("Firmenname", false, false, index, name);
        PrefWriteToDatabase("MerixDatenbankDatei", false, false, index, datei);
        PrefWriteToDatabase("AblageOrdner", false, false, index, ablage);
    }

    std::shared_ptr<MenueAttrappe> mMenue = std::make_shared<MenueAttrappe>();
    QTemporaryDir mDaten;
};

TEST_F(PrefsMandantenTest, ListedClientsAreThoseWithADatabaseFile) {
    Mandant(0, "Druckerei Nord", "/daten/nord.mxb", "/ablage/nord");
    // With an empty name the client is listed by its file name without folder and suffix, here
    // "Firma2021". Client 2 has a name but no file and is left out, yet client 3 keeps its index
    // as tag.
    Mandant(1, "", "/daten/Firma2021.mxb", "");
    Mandant(2, "Ohne Datei", "", "/ablage/zwei");
    Mandant(3, "Süd", "/daten/sued.mxb", "/ablage/sued");
    SetAktuellerMandantenIndex(1);

    PrefLoadClients();
    EXPECT_EQ(mMenue->Beschreibung(), (QStringList{"0 Druckerei Nord", "1 Firma2021 *", "3 Süd"}));
    EXPECT_TRUE(mMenue->sichtbar);

    // The old entry "alt" must be gone afterwards: the lists are replaced, not extended.
    QStringList names{"alt"}, files, folders;
    QList<qint64> indexes;
    // The result is the last position, not the count: three clients give 2, one gives 0 and none
    // gives -1.
    EXPECT_EQ(PrefFillClientList(names, files, folders, indexes), 2);
    EXPECT_EQ(names, (QStringList{"Druckerei Nord", "Firma2021", "Süd"}));
    EXPECT_EQ(files, (QStringList{"/daten/nord.mxb", "/daten/Firma2021.mxb", "/daten/sued.mxb"}));
    EXPECT_EQ(folders, (QStringList{"/ablage/nord", "", "/ablage/sued"}));
    EXPECT_EQ(indexes, (QList<qint64>{0, 1, 3}));

    // Rebuilding after a switch moves the check mark and drops extra entries.
    Mandant(3, "Süd", "", "");
    SetAktuellerMandantenIndex(0);
    PrefLoadClients();
    EXPECT_EQ(mMenue->Beschreibung(), (QStringList{"0 Druckerei Nord *", "1 Firma2021"}));
}

TEST_F(PrefsMandantenTest, OneClientOrNoneHidesTheMenu) {
    QStringList names, files, folders;
    QList<qint64> indexes;
    PrefLoadClients();
    EXPECT_FALSE(mMenue->sichtbar);
    EXPECT_EQ(PrefFillClientList(names, files, folders, indexes), -1);
    EXPECT_TRUE(names.isEmpty());

    Mandant(0, "Einzig", "/daten/einzig.mxb", "");
    PrefLoadClients();
    EXPECT_FALSE(mMenue->sichtbar);
    // A single client hides the menu and leaves the designed entry as it was, although the list
    // below does contain "Einzig".
    EXPECT_EQ(mMenue->Beschreibung(), QStringList{"0 dummy"});
    EXPECT_EQ(PrefFillClientList(names, files, folders, indexes), 0);
    EXPECT_EQ(names, QStringList{"Einzig"});
}

TEST_F(PrefsMandantenTest, SavingListsTheClientsAndMakesNoDatabaseFile) {
    // The file gets contents so that truncating or recreating it on saving would be noticed.
    QFile erster(mDaten.filePath("erster.mxb"));
    ASSERT_TRUE(erster.open(QIODevice::WriteOnly));
    erster.write("bleibt");
    erster.close();
    Mandant(0, "Erster", erster.fileName(), "");
    const QString neu = mDaten.filePath("neu.mxb");
    // Equal positions in the four lists describe one client; the third has a folder but no
    // database file.
    PrefSaveClientList({"Erster", "Zweiter", "Ohne"}, {mDaten.filePath("erster.mxb"), neu, ""},
                       {mDaten.path(), "", mDaten.path()}, {0, 1, 2});

    EXPECT_FALSE(QFileInfo::exists(neu)) << "the client database makes its own files";
    ASSERT_TRUE(erster.open(QIODevice::ReadOnly));
    EXPECT_EQ(erster.readAll(), "bleibt") << "an existing client file is left alone";

    // Saving has rebuilt the menu by itself. The mark is on 0, the current index from SetUp, and
    // client 2 is missing for want of a file.
    EXPECT_EQ(mMenue->Beschreibung(), (QStringList{"0 Erster *", "1 Zweiter"}));
    // The default "-" tells a missing row from a stored empty text, so "" proves that the row was
    // written.
    EXPECT_EQ(PrefReadFromDatabase("MerixDatenbankDatei", false, false, "-", 2), "");
    EXPECT_EQ(PrefReadFromDatabase("AblageOrdner", false, false, "-", 2), mDaten.path());
    EXPECT_EQ(PrefReadFromDatabase("AblageOrdner", false, false, "-", 1), "");
}

TEST_F(PrefsMandantenTest, SetClientStoresTheNextClientAndReleasesTheStore) {
    SetAktuellerMandantenIndex(5);
    // These two values fill the local and the global private cache, so that finding them empty
    // below means something.
    PrefSetString("AblageOrdner", false, false, "/fuenf");
    PrefSetString("Kopf", true, true, "global");
    PrefSetClient(2);
    EXPECT_EQ(PrefDatabase(), nullptr);
    EXPECT_TRUE(PrefCacheLokal().IsEmpty());
    EXPECT_TRUE(PrefCacheGlobPriv().IsEmpty());
    EXPECT_EQ(AktuellerMandantenIndex(), 5) << "only the start screen changes it";

    EXPECT_EQ(PrefReadFromDatabase("MyMandantenIndex", false, false, "-", 0), "2");
    ASSERT_NE(PrefDatabase(), nullptr) << "the next local access opens it again";

    PrefSetClient(-1);
    EXPECT_EQ(PrefDatabase(), nullptr);
    EXPECT_EQ(PrefGetInteger("MyMandantenIndex", 0, false, false), 2);

    // Without a preferences database nothing is stored.
    PrefSetClient(-1);
    // The read above had opened the database again, which is why -1 comes once more before this
    // call; the 7 is then dropped and 2 stays.
    PrefSetClient(7);
    EXPECT_EQ(PrefGetInteger("MyMandantenIndex", 0, false, false), 2);
}

}  // namespace
}  // namespace merix
