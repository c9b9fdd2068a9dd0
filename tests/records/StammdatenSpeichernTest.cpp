// Saving as the sheet format, the paper, the toner machine, the digital press
// and its ink share it: new keys, keys that lost their row, and a save that
// the database refuses.

#include <gtest/gtest.h>

#include <functional>

#include "Namenszeilen.h"
#include "Speichersperre.h"
#include "platform/SQLiteDatabase.h"
#include "records/Formatklasse.h"
#include "records/IndigoFarbenklasse.h"
#include "records/Indigoklasse.h"
#include "records/Maschinenklasse.h"
#include "records/Papierklasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

struct Ergebnis {
    bool gespeichert = false;
    quint64 id = 0;
    bool geaendert = false;
    // Changed once the name is set back: false when the copies kept the
    // loaded state.
    bool geaendertZurueck = false;
};

// Loads the record of the key (0: a new one), renames it and saves it.
template <typename Klasse>
Ergebnis Umbenennen(quint64 key, const QString& name) {
    Klasse datensatz(key);
    const QString alt = datensatz.Name;
    datensatz.Name = name;
    Ergebnis ergebnis;
    ergebnis.gespeichert = datensatz.SaveToDatabase();
    ergebnis.id = datensatz.ID;
    ergebnis.geaendert = datensatz.Changed();
    datensatz.Name = alt;
    ergebnis.geaendertZurueck = datensatz.Changed();
    return ergebnis;
}

struct Art {
    const char* klasse;
    const char* tabelle;
    const char* schluessel;
    const char* namenspalte;
    std::function<Ergebnis(quint64, const QString&)> umbenennen;
    // Keeps copies of its loaded state (the format and the paper do not and
    // always report changes).
    bool mitKopien;
};

const Art kArten[] = {
    {"Formatklasse", "Formate", "ForID", "ForName", Umbenennen<Formatklasse>, false},
    {"Papierklasse", "Papiere", "PapID", "PapName", Umbenennen<Papierklasse>, false},
    {"Maschinenklasse", "maschinen", "msid", "msname", Umbenennen<Maschinenklasse>, true},
    {"Indigoklasse", "Indigo", "IndID", "IndName", Umbenennen<Indigoklasse>, true},
    {"IndigoFarbenklasse", "Indigofarben", "ifID", "ifName", Umbenennen<IndigoFarbenklasse>, true},
};

class StammdatenSpeichern : public test::Namenstabellentest {};

TEST_F(StammdatenSpeichern, NewRecordsTakeOneInAnEmptyTableAndTheNextAfterTheHighestKey) {
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.klasse);
        const Ergebnis erstes = art.umbenennen(0, QStringLiteral("Erstes"));
        EXPECT_TRUE(erstes.gespeichert);
        EXPECT_EQ(erstes.id, 1u);
        EXPECT_EQ(Namen(art, 1), QStringList{"Erstes"});

        Einfuegen(art, 7, QStringLiteral("Sieben"));
        const Ergebnis neues = art.umbenennen(0, QStringLiteral("Neu"));
        EXPECT_EQ(neues.id, 8u);
        EXPECT_EQ(Namen(art, 8), QStringList{"Neu"});
        EXPECT_EQ(neues.geaendert, !art.mitKopien) << "a saved record holds nothing unsaved";
    }
}

// A key whose row is gone (deleted meanwhile, or a refused insert) used to be
// "saved" by updating no row. The record is stored under its key instead. The
// toner machine forgets such a key when it loads, so it takes a new one.
TEST_F(StammdatenSpeichern, AKeyWithoutARowIsInsertedUnderItsKey) {
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.klasse);
        const bool vergisstSchluessel = QLatin1String(art.tabelle) == QLatin1String("maschinen");
        const Ergebnis ergebnis = art.umbenennen(7, QStringLiteral("Wieder da"));
        EXPECT_TRUE(ergebnis.gespeichert);
        EXPECT_EQ(ergebnis.id, vergisstSchluessel ? 1u : 7u);
        EXPECT_EQ(Namen(art, qint64(ergebnis.id)), QStringList{"Wieder da"});
    }
}

// A refused save is one unit of work taken back: the stored row stays, the
// user is told once, and the record keeps both its input and the loaded
// state it compares with.
TEST_F(StammdatenSpeichern, ARefusedSaveKeepsTheRowAndTheRecordsChanges) {
    test::ScriptedDialogsInstaller dialoge;
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.klasse);
        Einfuegen(art, 1, QStringLiteral("Gespeichert"));
        const qsizetype gemeldet = dialoge->Messages().size();
        Ergebnis ergebnis;
        {
            test::Speichersperre sperre(Db(), QLatin1String(art.tabelle));
            ergebnis = art.umbenennen(1, QStringLiteral("Geaendert"));
        }
        EXPECT_FALSE(ergebnis.gespeichert);
        EXPECT_EQ(ergebnis.id, 1u);
        EXPECT_TRUE(ergebnis.geaendert);
        EXPECT_EQ(ergebnis.geaendertZurueck, !art.mitKopien);
        ASSERT_EQ(dialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(dialoge->Messages().back().endsWith(
            QStringLiteral("Meldung der Datenbank: gesperrt (1811)")));
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Namen(art, 1), QStringList{"Gespeichert"});
    }
}

}  // namespace
}  // namespace merix
