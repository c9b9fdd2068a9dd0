// What the offset press, the offset ink and the large-format printer share:
// changes tracked by one flag that the editor hears of, new keys, and a save
// that the database refuses.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Namenszeilen.h"
#include "Speichersperre.h"
#include "Zaehleditor.h"
#include "platform/SQLiteDatabase.h"
#include "records/LFPklasse.h"
#include "records/OffsetFarbenklasse.h"
#include "records/Offsetklasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// One record as the tests handle it, whatever its class.
struct Datensatz {
    std::shared_ptr<Flaggendatensatz> objekt;
    std::function<quint64()> id;
    std::function<QString()> name;
    std::function<void(const QString&)> setName;
};

template <typename Klasse, typename Schluessel>
Datensatz Laden(quint64 key, Editorrueckmeldung* editor) {
    auto datensatz = std::make_shared<Klasse>(Schluessel(key), editor);
    Klasse* roh = datensatz.get();
    return {datensatz, [roh] { return quint64(roh->ID); }, [roh] { return roh->Name(); },
            [roh](const QString& name) { roh->SetName(name); }};
}

struct Art {
    const char* klasse;
    const char* tabelle;
    const char* schluessel;
    const char* namenspalte;
    std::function<Datensatz(quint64, Editorrueckmeldung*)> laden;
    // The name a new record starts with.
    const char* neuerName;
};

const Art kArten[] = {
    {"Offsetklasse", "OffsetMaschine", "ODID", "ODName", Laden<Offsetklasse, quint64>, ""},
    {"OffsetFarbenklasse", "OffsetFarben", "OFID", "OFName", Laden<OffsetFarbenklasse, qint64>,
     "NEU"},
    {"LFPklasse", "LFPmachine", "LfpID", "LfpName", Laden<LFPklasse, quint64>, ""},
};

class FlaggendatensatzTest : public test::Namenstabellentest {};

TEST_F(FlaggendatensatzTest, NewRecordsTakeOneInAnEmptyTableAndTheNextAfterTheHighestKey) {
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.klasse);
        Datensatz erstes = art.laden(0, nullptr);
        EXPECT_EQ(erstes.name(), QLatin1String(art.neuerName));
        EXPECT_FALSE(erstes.objekt->Changed());
        erstes.setName(QStringLiteral("Erstes"));
        EXPECT_TRUE(erstes.objekt->SaveToDatabase());
        EXPECT_EQ(erstes.id(), 1u);
        EXPECT_FALSE(erstes.objekt->Changed());

        Einfuegen(art, 7, QStringLiteral("Sieben"));
        Datensatz neues = art.laden(0, nullptr);
        neues.setName(QStringLiteral("Neu"));
        EXPECT_TRUE(neues.objekt->SaveToDatabase());
        EXPECT_EQ(neues.id(), 8u);
        neues.setName(QStringLiteral("Wieder"));
        EXPECT_TRUE(neues.objekt->SaveToDatabase());
        EXPECT_EQ(neues.id(), 8u) << "a stored record keeps its key";
        EXPECT_EQ(Namen(art, 8), QStringList{"Wieder"});
        EXPECT_EQ(Namen(art, 1), QStringList{"Erstes"});

        // A key without a row keeps the key and is stored under it.
        Datensatz verloren = art.laden(5, nullptr);
        EXPECT_EQ(verloren.id(), 5u);
        EXPECT_FALSE(verloren.objekt->Changed());
        verloren.setName(QStringLiteral("Fünf"));
        EXPECT_TRUE(verloren.objekt->SaveToDatabase());
        EXPECT_EQ(Namen(art, 5), QStringList{"Fünf"});
    }
}

// The editor hears of every flip of the flag: once when loading sets the
// first stored value, once when the load ends; a row that holds only what a
// blank record holds tells it nothing. A name changed in letter case only
// is a change: it used to be dropped, and a later save wrote the old one back.
TEST_F(FlaggendatensatzTest, TheEditorIsToldOfEachFlipOfTheFlag) {
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.klasse);
        Einfuegen(art, 3, QStringLiteral("Gespeichert"));
        Einfuegen(art, 4, QVariant());

        test::Zaehleditor editor;
        Datensatz geladen = art.laden(3, &editor);
        editor.Zustand = [&geladen] { return geladen.objekt->Changed(); };
        EXPECT_EQ(editor.Aufrufe, 2);
        EXPECT_EQ(geladen.name(), QStringLiteral("Gespeichert"));
        EXPECT_FALSE(geladen.objekt->Changed());

        geladen.setName(QStringLiteral("Gespeichert"));
        EXPECT_EQ(editor.Aufrufe, 2) << "the same name is no change";
        geladen.setName(QStringLiteral("GESPEICHERT"));
        EXPECT_EQ(geladen.name(), QStringLiteral("GESPEICHERT"));
        EXPECT_EQ(editor.Gesehen, std::vector<bool>{true});
        EXPECT_TRUE(geladen.objekt->SaveToDatabase());
        EXPECT_EQ(Namen(art, 3), QStringList{"GESPEICHERT"});
        EXPECT_EQ(editor.Gesehen, (std::vector<bool>{true, false}));
        editor.Gesehen.clear();
        geladen.setName(QStringLiteral("Anders"));
        geladen.setName(QStringLiteral("Noch anders"));
        EXPECT_EQ(editor.Gesehen, std::vector<bool>{true}) << "told once, not per setter";
        EXPECT_TRUE(geladen.objekt->SaveToDatabase());
        EXPECT_EQ(editor.Gesehen, (std::vector<bool>{true, false}));

        test::Zaehleditor leer;
        const Datensatz blank = art.laden(4, &leer);
        EXPECT_EQ(leer.Aufrufe, 0);
        EXPECT_FALSE(blank.objekt->Changed());
    }
}

// A refused save used to delete the row and report success. It is one unit of
// work taken back: the stored row stays, the user is told once, and the
// record keeps its input and its changed flag.
TEST_F(FlaggendatensatzTest, ARefusedSaveKeepsTheRowAndTheRecordsChanges) {
    test::ScriptedDialogsInstaller dialoge;
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.klasse);
        Einfuegen(art, 1, QStringLiteral("Gespeichert"));
        const qsizetype gemeldet = dialoge->Messages().size();
        test::Zaehleditor editor;
        Datensatz datensatz = art.laden(1, &editor);
        datensatz.setName(QStringLiteral("Geaendert"));
        {
            test::Speichersperre sperre(Db(), QLatin1String(art.tabelle));
            EXPECT_FALSE(datensatz.objekt->SaveToDatabase());
        }
        EXPECT_EQ(datensatz.id(), 1u);
        EXPECT_TRUE(datensatz.objekt->Changed());
        EXPECT_EQ(datensatz.name(), QStringLiteral("Geaendert"));
        EXPECT_EQ(editor.Aufrufe, 3) << "the editor still shows unsaved changes";
        ASSERT_EQ(dialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(dialoge->Messages().back().endsWith(
            QStringLiteral("Meldung der Datenbank: gesperrt (1811)")));
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Namen(art, 1), QStringList{"Gespeichert"});

        EXPECT_TRUE(datensatz.objekt->SaveToDatabase()) << "saved once the lock is gone";
        EXPECT_EQ(Namen(art, 1), QStringList{"Geaendert"});
    }
}

}  // namespace
}  // namespace merix
