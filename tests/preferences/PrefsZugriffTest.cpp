/*
 * Pins down how single settings are read, cached, converted and stored. A getter looks in a cache
 * first, then in the store, and caches the default on a miss; a setter updates both cache and
 * store. Global settings live in the client database, local ones in the preferences database, and
 * the private flag merely picks the cache. Tests therefore call NeuerLauf between writing and
 * reading when the store itself must answer, and use two row helpers that query the tables
 * directly, past the caches.
 */
#include <QDir>
#include <QTemporaryDir>
#include <limits>

#include "platform/Datenbank.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"

namespace merix {
namespace {

using namespace Prefs;
using test::PrefsTestumgebung;

// The rows of a local key, as "client index=value", in the database's order.
QStringList LokaleZeilen(const QString& key) {
    QStringList zeilen;
    // The preferences database must already be open, since the pointer is used unchecked; callers
    // make a local access first.
    auto rs = PrefDatabase()->SQLSelect(
        QStringLiteral(
            "Select MandantenIndex, wert, userid from tblPreferences where Schluessel=?"),
        {key});
    // Field numbers start at 1, so these are the client index and the value. A failed query gives
    // an empty list, just like a key without rows.
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        zeilen.append(rs->IdxField(1).StringValue() + u'=' + rs->IdxField(2).StringValue());
    return zeilen;
}

// Rows of a global key as "user=value", read from the open client database. A setting stored for
// user 0 with the text "2" appears as "0=2".
QStringList GlobaleZeilen(const QString& key) {
    QStringList zeilen;
    auto rs = Merixmodul::Datenbank()->SQLSelect(
        QStringLiteral("Select VorUser, VorInhalt from Vorgabe where VorKennung=?"), {key});
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        zeilen.append(rs->IdxField(1).StringValue() + u'=' + rs->IdxField(2).StringValue());
    return zeilen;
}

struct Bereich {
    bool glob;
    bool priv;
};

// Runs each test below for the four combinations of store and cache, so the rules hold for all of
// them alike.
class PrefsBereichTest : public PrefsTestumgebung, public ::testing::WithParamInterface<Bereich> {};

TEST_P(PrefsBereichTest, MissCachesTheDefaultUntilStoredOrDropped) {
    const auto [glob, priv] = GetParam();
    EXPECT_EQ(PrefGetString("Angebotsnummernvorlage", "A", glob, priv), "A");
    // The first miss has cached "A", so the new default "B" is ignored. The integer read then
    // finds that text too and gives 0 instead of its default 7.
    EXPECT_EQ(PrefGetString("Angebotsnummernvorlage", "B", glob, priv), "A");
    EXPECT_EQ(PrefGetInteger("Angebotsnummernvorlage", 7, glob, priv), 0) << "cached text 'A'";

    PrefSetString("Angebotsnummernvorlage", glob, priv, "AG-####");
    EXPECT_EQ(PrefGetString("Angebotsnummernvorlage", "B", glob, priv), "AG-####");

    // Dropping the caches matters here: without it the value could come from the cache, and a
    // failed store would go unnoticed.
    NeuerLauf();
    EXPECT_EQ(PrefGetString("Angebotsnummernvorlage", "B", glob, priv), "AG-####")
        << "read back from the store";
    EXPECT_EQ(PrefGetString("NieGespeichert", "C", glob, priv), "C");
}

TEST_P(PrefsBereichTest, KeysIgnoreAsciiCaseAndLikeWildcards) {
    const auto [glob, priv] = GetParam();
    // The spellings differ in case only. The first read is answered before the caches are dropped,
    // the last one after it, so cache and store must both ignore case.
    PrefSetString("VariablenDefinitionen", glob, priv, "x");
    EXPECT_EQ(PrefGetString("Variablendefinitionen", "", glob, priv), "x");
    PrefSetString("variablendefinitionen", glob, priv, "y");
    NeuerLauf();
    EXPECT_EQ(PrefGetString("VARIABLENDEFINITIONEN", "", glob, priv), "y");

    // In an SQL LIKE pattern, % and _ are wildcards. If keys were matched that way, storing "a_c"
    // would also hit the row of "a%c", and reading "a%c" could return any of the three texts.
    PrefSetString("a%c", glob, priv, "Prozent");
    PrefSetString("a_c", glob, priv, "Strich");
    PrefSetString("abc", glob, priv, "Buchstaben");
    NeuerLauf();
    EXPECT_EQ(PrefGetString("a%c", "", glob, priv), "Prozent");
    EXPECT_EQ(PrefGetString("a_c", "", glob, priv), "Strich");
    EXPECT_EQ(PrefGetString("abc", "", glob, priv), "Buchstaben");
}

TEST_P(PrefsBereichTest, StoringReplacesAllRowsOfTheKeyAndStoredEmptyTextIsAValue) {
    const auto [glob, priv] = GetParam();
    PrefSetString("Wert", glob, priv, "1");
    PrefSetString("Wert", glob, priv, "1");
    PrefSetString("WERT", glob, priv, "2");
    // The remaining row may carry either spelling, so both are queried and the results joined. The
    // 0 in front is the user for global keys and the client index for local ones.
    if (glob)
        EXPECT_EQ(GlobaleZeilen("Wert") + GlobaleZeilen("WERT"), QStringList{"0=2"});
    else
        EXPECT_EQ(LokaleZeilen("Wert") + LokaleZeilen("WERT"), QStringList{"0=2"});

    PrefSetString("Leer", glob, priv, "");
    NeuerLauf();
    // An empty text that was stored counts as found, so the defaults 35 and "nicht leer" are not
    // used; as a number it reads as 0.
    EXPECT_EQ(PrefGetInteger("Leer", 35, glob, priv), 0);
    EXPECT_EQ(PrefGetString("Leer", "nicht leer", glob, priv), "");
}

INSTANTIATE_TEST_SUITE_P(AlleVier, PrefsBereichTest,
                         ::testing::Values(Bereich{true, true}, Bereich{true, false},
                                           Bereich{false, true}, Bereich{false, false}),
                         [](const auto& info) {
                             // Builds the suffix of the test name: {true, false} gives "Glob" and
                             // {false, true} gives "LokalPriv". The names must differ, as
                             // GoogleTest rejects duplicates.
                             return std::string(info.param.glob ? "Glob" : "Lokal") +
                                    (info.param.priv ? "Priv" : "");
                         });

using PrefsZugriffTest = PrefsTestumgebung;

TEST_F(PrefsZugriffTest, OnlyTheTextOneReadsAsTrue) {
    const struct {
        const char* text;
        bool wert;
    } faelle[] = {{"1", true},   {"0", false},   {"true", false}, {"", false},
                  {" 1", false}, {"1.0", false}, {"11", false}};
    // The default is true, so each false result must come from the stored text and not from a
    // missing row.
    for (const auto& fall : faelle) {
        PrefSetString("Schalter", false, false, fall.text);
        NeuerLauf();
        EXPECT_EQ(PrefGetBoolean("Schalter", true, false, false), fall.wert) << fall.text;
    }
    PrefSetBoolean("Schalter", false, false, true);
    EXPECT_EQ(LokaleZeilen("Schalter"), QStringList{"0=1"});
    PrefSetBoolean("Schalter", false, false, false);
    EXPECT_EQ(LokaleZeilen("Schalter"), QStringList{"0=0"});
    EXPECT_TRUE(PrefGetBoolean("FehltNoch", true, false, false));
}

TEST_F(PrefsZugriffTest, NumbersAreReadLocaleFreeByTheirLeadingNumber) {
    // The tests run with German regional settings: a comma must not count as
    // the decimal separator of a stored number.
    const struct {
        // Stored text, then what the integer getter and the double getter must make of it.
        // "1.234,5" gives 1 and 1.234, because the point is the decimal separator and reading
        // stops at the comma. The last two rows have too many digits for a double, so the integer
        // getter must not go through one.
        const char* text;
        qint64 ganz;
        double zahl;
    } faelle[] = {
        {"12.9", 12, 12.9},
        {"-3.7", -3, -3.7},
        {"3,5", 3, 3},
        {"1.234,5", 1, 1.234},
        {"abc", 0, 0},
        {"  42 Stück", 42, 42},
        {"1e3", 1000, 1000},
        {"9223372036854775807", std::numeric_limits<qint64>::max(), 9223372036854775807.0},
        {"-9007199254740993", -9007199254740993LL, -9007199254740993.0},
    };
    // The caches are dropped before each getter so that both convert the text from the store. The
    // default 35 is no expected value, so a lost row shows up.
    for (const auto& fall : faelle) {
        PrefSetString("Zahl", true, false, fall.text);
        NeuerLauf();
        EXPECT_EQ(PrefGetInteger("Zahl", 35, true, false), fall.ganz) << fall.text;
        NeuerLauf();
        EXPECT_DOUBLE_EQ(PrefGetDouble("Zahl", 35, true, false), fall.zahl) << fall.text;
    }
}

TEST_F(PrefsZugriffTest, NumbersAreStoredInPlainFormAndRoundTrip) {
    PrefSetDouble("Vollsteuersatz", true, false, 1234.5);
    PrefSetInteger("Zaehler", true, false, -1234567);
    // Despite the German regional settings the text has a decimal point and no grouping of
    // thousands.
    EXPECT_EQ(GlobaleZeilen("Vollsteuersatz"), QStringList{"0=1234.5"});
    EXPECT_EQ(GlobaleZeilen("Zaehler"), QStringList{"0=-1234567"});

    // The comparison is exact, not within a tolerance, so the stored text must carry enough digits
    // to restore the same double, for example for -2/3.
    for (double wert : {0.1, -2.0 / 3.0, 1e-9, 123456789.125, 0.0}) {
        PrefSetDouble("Satz", false, true, wert);
        NeuerLauf();
        EXPECT_EQ(PrefGetDouble("Satz", 7, false, true), wert);
    }
    // The two limits would show any overflow or loss of digits on the way to text and back.
    for (qint64 wert : {qint64(0), qint64(-1), std::numeric_limits<qint64>::min(),
                        std::numeric_limits<qint64>::max()}) {
        PrefSetInteger("Ganz", false, true, wert);
        NeuerLauf();
        EXPECT_EQ(PrefGetInteger("Ganz", 7, false, true), wert);
    }
    EXPECT_EQ(PrefGetInteger("FehltGanz", std::numeric_limits<qint64>::min(), false, false),
              std::numeric_limits<qint64>::min())
        << "the default takes the road of a stored value";
    EXPECT_EQ(PrefGetDouble("FehltZahl", 19.25, false, false), 19.25);
}

TEST_F(PrefsZugriffTest, ColoursRoundTripAsColourText) {
    EXPECT_EQ(PrefGetColor("Hintergrund", QColor(1, 2, 3), true, true), QColor(1, 2, 3));
    // Three different channel values reveal swapped channels when the colour is read back.
    PrefSetColor("Rahmen", true, true, QColor(0x12, 0xAB, 0xEF));
    NeuerLauf();
    EXPECT_EQ(PrefGetColor("Rahmen", Qt::white, true, true), QColor(0x12, 0xAB, 0xEF));
    // Calling value(0) on an empty list gives an empty string, so a missing row fails the check
    // instead of crashing.
    EXPECT_TRUE(GlobaleZeilen("Rahmen").value(0).startsWith("0=&h"));
}

TEST_F(PrefsZugriffTest, FolderItemsAreStoredOnlyWhileTheyExist) {
    QTemporaryDir ordner;
    // This path lies in an existing folder but is not created, so it stands for an item that does
    // not exist.
    const QString fehlt = QDir(ordner.path()).filePath("gibtsnicht");

    PrefSetFolderItem("AblageOrdner", false, false, ordner.path());
    NeuerLauf();
    EXPECT_EQ(PrefGetFolderItem("AblageOrdner", "", false, false), ordner.path());

    // A missing item is stored as empty text and replaces the earlier path; the row itself stays.
    PrefSetFolderItem("AblageOrdner", false, false, fehlt);
    EXPECT_EQ(LokaleZeilen("AblageOrdner"), QStringList{"0="});
    PrefSetFolderItem("AblageOrdner", false, false, "");
    NeuerLauf();
    // The default exists here and is still not used, because the stored empty text is a value.
    EXPECT_EQ(PrefGetFolderItem("AblageOrdner", ordner.path(), false, false), "");

    // The default goes through the same check: a path that does not exist gives empty text, an
    // existing one is returned.
    EXPECT_EQ(PrefGetFolderItem("FontFolder", fehlt, false, false), "");
    EXPECT_EQ(PrefGetFolderItem("FontFolder2", ordner.path(), false, false), ordner.path());

    // A stored item need not exist any more when it is read back.
    PrefSetString("Verschwunden", false, false, fehlt);
    EXPECT_EQ(PrefGetFolderItem("Verschwunden", "", false, false), fehlt);
}

TEST_F(PrefsZugriffTest, MyKeysAreSharedByAllClientsOtherLocalKeysAreNot) {
    // With client 3 current, the key beginning with "My" still lands under index 0, while the
    // other local key lands under 3.
    SetAktuellerMandantenIndex(3);
    PrefSetString("MyMandantenIndex", false, false, "3");
    PrefSetString("AblageOrdner", false, false, "/daten/drei");
    PrefSetString("Kopfbogen", true, false, "global drei");
    EXPECT_EQ(LokaleZeilen("MyMandantenIndex"), QStringList{"0=3"});
    EXPECT_EQ(LokaleZeilen("AblageOrdner"), QStringList{"3=/daten/drei"});

    NeuerLauf();
    SetAktuellerMandantenIndex(0);
    EXPECT_EQ(PrefGetString("MyMandantenIndex", "", false, false), "3");
    EXPECT_EQ(PrefGetString("mymandantenindex", "", false, true), "3");
    // Client 0 has no row of its own and gets the default, which is now cached; the checks further
    // down rely on that.
    EXPECT_EQ(PrefGetString("AblageOrdner", "keiner", false, false), "keiner");
    EXPECT_EQ(PrefGetString("Kopfbogen", "", true, false), "global drei")
        << "global keys belong to the client database, not to an index";

    // Explicit client indexes pass by the caches.
    EXPECT_EQ(PrefReadFromDatabase("AblageOrdner", false, false, "-", 3), "/daten/drei");
    EXPECT_EQ(PrefReadFromDatabase("MyMandantenIndex", false, false, "-", 2), "3");
    // The read for client 3 has not put "/daten/drei" into the cache, so "keiner" from the earlier
    // miss still answers.
    EXPECT_EQ(PrefGetString("AblageOrdner", "anderer", false, false), "keiner");
    PrefWriteToDatabase("AblageOrdner", false, false, 0, "/daten/null");
    EXPECT_EQ(PrefGetString("AblageOrdner", "", false, false), "keiner") << "cache untouched";
    // Index -1 means the current client, here 0, so this finds the row just written that the cache
    // does not know.
    EXPECT_EQ(PrefReadFromDatabase("AblageOrdner", false, false, "-", -1), "/daten/null");
}

TEST_F(PrefsZugriffTest, GlobAndLocalKeepIndependentValues) {
    // One key name goes into both stores; after the caches are dropped each store must return its
    // own text.
    PrefSetString("Waehrungsformat", true, false, "global");
    PrefSetString("Waehrungsformat", false, false, "lokal");
    NeuerLauf();
    EXPECT_EQ(PrefGetString("Waehrungsformat", "", true, true), "global");
    EXPECT_EQ(PrefGetString("Waehrungsformat", "", false, true), "lokal");
}

TEST_F(PrefsZugriffTest, PrivChoosesOnlyTheCache) {
    PrefSetString("Rahmen", true, true, "alt");
    // Both calls write the same row, but the second updates only the cache that is not private.
    // The private cache therefore still says "alt" while the row holds "neu".
    PrefSetString("Rahmen", true, false, "neu");
    EXPECT_EQ(PrefGetString("Rahmen", "", true, true), "alt") << "older text of the priv cache";
    EXPECT_EQ(GlobaleZeilen("Rahmen"), QStringList{"0=neu"});

    // Removing deletes the row and the entry in the named cache. The private cache goes on
    // answering "alt" until NeuerLauf empties it, and then the default applies.
    PrefRemove("Rahmen", true, false);
    EXPECT_EQ(PrefGetString("Rahmen", "", true, true), "alt") << "the other cache is untouched";
    EXPECT_EQ(PrefGetString("Rahmen", "weg", true, false), "weg");
    NeuerLauf();
    EXPECT_EQ(PrefGetString("Rahmen", "weg", true, true), "weg");
}

TEST_F(PrefsZugriffTest, GlobalAccessWithoutClientDatabaseThrowsAndCachesNothing) {
    // SetUp has opened a client database, so it must be closed first to reach this case.
    Merixmodul::DatenbankSchliessen();
    EXPECT_THROW(PrefGetString("Kopfbogenpdf0", "0", true, false), KeineDatenbank);
    EXPECT_THROW(PrefRemove("Kopfbogenpdf0", true, false), KeineDatenbank);
    EXPECT_FALSE(PrefCacheGlob().HasKey("Kopfbogenpdf0"));
    EXPECT_NO_THROW(PrefGetString("Kopfbogenpdf0", "0", false, false)) << "local still works";

    MandantendatenbankOeffnen();
    // Getting "neu" and not "0" shows that the failed read left no default behind in the cache.
    EXPECT_EQ(PrefGetString("Kopfbogenpdf0", "neu", true, false), "neu");
}

TEST_F(PrefsZugriffTest, ReadTakesTheFirstOfSeveralRowsAndTheNextStoreLeavesOne) {
    // No setting has been read or written yet in this test, so the database must be opened before
    // PrefDatabase can be used.
    PrefOpenDatabase();
    // The rows are inserted directly because PrefSetString would replace the first with the
    // second.
    for (const char* wert : {"erster", "zweiter"}) {
        DatabaseRecord row;
        row.Column("Schluessel", "Doppelt");
        row.Column("wert", wert);
        row.Column("userid", "U0");
        row.IntegerColumn("MandantenIndex", 0);
        ASSERT_TRUE(PrefDatabase()->InsertRecord("tblPreferences", row));
    }
    PrefDatabase()->Commit();
    EXPECT_EQ(PrefGetString("Doppelt", "", false, false), "erster");
    PrefSetString("Doppelt", false, false, "einer");
    EXPECT_EQ(LokaleZeilen("Doppelt"), QStringList{"0=einer"});
}

TEST_F(PrefsZugriffTest, GlobalStoreCommitsAndWritesUserZero) {
    PrefSetString("Kundennummernvorlage", true, true, "K-###");
    // An open transaction here would leave the setting uncommitted and tie it to the next caller's
    // commit or rollback.
    EXPECT_FALSE(Merixmodul::Datenbank()->InTransaction());
    EXPECT_EQ(GlobaleZeilen("Kundennummernvorlage"), QStringList{"0=K-###"});
    PrefSetString("Lokal", false, false, "x");
    EXPECT_FALSE(PrefDatabase()->InTransaction());
    auto rs =
        PrefDatabase()->SQLSelect("Select userid from tblPreferences where Schluessel='Lokal'");
    ASSERT_TRUE(rs && !rs->AtEnd());
    EXPECT_EQ(rs->IdxField(1).StringValue(), "U0");
}

TEST_F(PrefsZugriffTest, FailedGlobalStoreKeepsOldValueAndTheCallersPendingWork) {
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    PrefSetString("Vorlage", true, false, "alt");
    // The trigger makes any insert into Vorgabe fail. In SQLite, raise(abort) undoes the failing
    // statement only and keeps the transaction open, so restoring the old row is up to the store
    // code.
    ASSERT_TRUE(
        db.SQLExecute("Create Trigger Sperre before insert on Vorgabe "
                      "begin select raise(abort, 'gesperrt'); end"));
    // Committing now makes the trigger permanent and leaves the insert below as the sole pending
    // work.
    db.Commit();
    // Work of another caller, not yet committed when the setting is stored.
    ASSERT_TRUE(db.SQLExecute("Insert into Textbausteine (TBID, TBGruppe) values (77, 'offen')"));
    PrefSetString("Vorlage", true, false, "neu");
    // Commits whatever survived the failed store. Had it rolled back the whole transaction, row 77
    // would be gone and the count 0; had it merely deleted the old setting, "0=alt" would be
    // missing.
    db.Commit();
    EXPECT_EQ(GlobaleZeilen("Vorlage"), QStringList{"0=alt"});
    EXPECT_EQ(db.SelectValue("Select count(*) from Textbausteine where TBID=77").toInt(), 1);
}

}  // namespace
}  // namespace merix
