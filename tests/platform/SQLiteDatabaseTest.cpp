/*
 * Exercises the SQLite wrapper on real files: encryption, transactions, binding and reading of
 * values, record sets, error texts, locks and copies. A typical test makes its file with
 * DateiMitTabelle, which commits and closes it, and then opens it through Verbinden. A data change
 * begins a transaction by itself, which lasts until Commit, Rollback, a control statement such as
 * VACUUM, or the end of the connection. Tests about what lasts therefore open the file again and
 * read it through a new connection. Raw sqlite3 handles, a forked process and a VFS with a hook
 * for waiting play the part of other programs.
 */
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/SQLiteDatabase.h"
#include "testkit/FehlerVfs.h"

namespace merix {
namespace {

class SQLiteDatabaseTest : public ::testing::Test {
  protected:
    QString Pfad(const QString& name = QStringLiteral("test.mxb")) const {
        return mOrdner.filePath(name);
    }

    // A new plain database file with one table, committed and closed.
    void DateiMitTabelle(const QString& pfad, const QString& schema) {
        SQLiteDatabase db(pfad);
        // A failed ASSERT returns from this helper only, and the calling test goes on. Its next
        // Verbinden then reports the trouble a second time.
        ASSERT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().toStdString();
        ASSERT_TRUE(db.SQLExecute(schema)) << db.ErrorMessage().toStdString();
        ASSERT_TRUE(db.Commit());
    }

    // Uses EXPECT because ASSERT needs a function that returns void. The pointer is therefore
    // never null, but after a failure it holds a connection that is not open.
    std::unique_ptr<SQLiteDatabase> Verbinden(const QString& pfad) {
        auto db = std::make_unique<SQLiteDatabase>(pfad);
        EXPECT_TRUE(db->Connect()) << db->ErrorMessage().toStdString();
        return db;
    }

    // The text is pasted behind "from", so a caller may add a condition, as in "Papiere where
    // PapName in (...)".
    qint64 Anzahl(SQLiteDatabase& db, const QString& tabelle) {
        return db.SelectValue(QStringLiteral("select count(*) from ") + tabelle).toLongLong();
    }

    // gtest builds the fixture anew for each test, so each one starts with an empty folder and the
    // same file names can be used again. The connections are locals of the test body and end
    // before the folder is removed.
    QTemporaryDir mOrdner;
};

TEST_F(SQLiteDatabaseTest, EncryptedFileReadsOnlyWithItsKey) {
    const QString pfad = Pfad();
    {
        SQLiteDatabase db(pfad);
        // The key has to be set before the file is created, since it decides how the very first
        // page is written.
        db.SetEncryptionKey("k3y4merix0ab");
        ASSERT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().toStdString();
        ASSERT_TRUE(db.SQLExecute("create table Geheim (wert Text)"));
        // No Commit follows: the end of the block destroys the connection, and that commits the
        // row.
        ASSERT_TRUE(db.SQLExecute("insert into Geheim values (?)", {QStringLiteral("Kennwort")}));
    }

    QFile roh(pfad);
    ASSERT_TRUE(roh.open(QIODevice::ReadOnly));
    const QByteArray inhalt = roh.readAll();
    EXPECT_GT(inhalt.size(), 0);
    // A plain SQLite file begins with these words, so their absence shows that even the header is
    // encrypted. The table name and the value must not be readable either.
    EXPECT_FALSE(inhalt.contains("SQLite format 3"));
    EXPECT_FALSE(inhalt.contains("Kennwort"));
    EXPECT_FALSE(inhalt.contains("Geheim"));

    const struct {
        QByteArray schluessel;
        bool lesbar;
    } faelle[] = {{"", false}, {"k3y4merix0aB", false}, {"k3y4merix0ab", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.schluessel.toStdString());
        SQLiteDatabase db(pfad);
        db.SetEncryptionKey(fall.schluessel);
        // SQLCipher accepts any key at first and notices a wrong one only when it reads a page.
        // Connect can report the failure here only if it reads from the file before it returns.
        EXPECT_EQ(db.Connect(), fall.lesbar);
        EXPECT_EQ(db.IsConnected(), fall.lesbar);
        EXPECT_EQ(db.Error(), !fall.lesbar);
        // Looks for the eleven characters that the wrong and the right key share, so that neither
        // of them may turn up in a message.
        EXPECT_FALSE(db.ErrorMessage().contains("k3y4merix0a"));
        if (fall.lesbar) {
            EXPECT_EQ(db.SelectValue("select wert from Geheim").toString(), "Kennwort");
        }
    }
}

TEST_F(SQLiteDatabaseTest, ConnectNeverCreatesAndRefusesWhatIsNoDatabase) {
    SQLiteDatabase fehlend(Pfad("fehlt.mxb"));
    EXPECT_FALSE(fehlend.Connect());
    EXPECT_TRUE(fehlend.Error());
    // SQLite's plain open call creates a missing file; Connect must leave no empty database behind
    // after a mistyped path.
    EXPECT_FALSE(QFile::exists(Pfad("fehlt.mxb")));

    QFile text(Pfad("text.mxb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    // Closed first so that all 4096 bytes have left Qt's buffer before SQLite reads the file.
    text.close();
    SQLiteDatabase keineDatenbank(Pfad("text.mxb"));
    EXPECT_FALSE(keineDatenbank.Connect());
    EXPECT_EQ(keineDatenbank.ErrorCode(), 26);  // SQLITE_NOTADB
    EXPECT_FALSE(keineDatenbank.IsConnected());

    // An existing file is never taken over by a create, not even an empty one.
    SQLiteDatabase anlegen(Pfad("text.mxb"));
    EXPECT_FALSE(anlegen.CreateDatabaseFile());
    EXPECT_TRUE(anlegen.Error());
    // The unchanged size shows that the refused create did not truncate the file.
    EXPECT_EQ(QFile(Pfad("text.mxb")).size(), 4096);
}

TEST_F(SQLiteDatabaseTest, FailedStatementOnlySetsTheErrorStateOfTheLastOperation) {
    DateiMitTabelle(Pfad(), "create table Kunden (KnNummer Text)");
    auto db = Verbinden(Pfad());

    // Failures are told by the return value and the error state, not by an exception, so callers
    // have to ask after each statement.
    EXPECT_NO_THROW(EXPECT_FALSE(db->SQLExecute("insert into Fehlt values (1)")));
    EXPECT_TRUE(db->Error());
    EXPECT_EQ(db->ErrorCode(), 1);
    EXPECT_EQ(db->ErrorMessage(), "no such table: Fehlt");

    // The next successful call wipes the error, so a caller that wants the message must read it
    // before it does anything else.
    EXPECT_TRUE(db->SQLExecute("insert into Kunden values ('K1')"));
    EXPECT_FALSE(db->Error());
    EXPECT_EQ(db->ErrorCode(), 0);
    EXPECT_TRUE(db->ErrorMessage().isEmpty());

    // A null pointer means that the statement failed. A select that finds nothing gives a record
    // set that stands at its end.
    EXPECT_EQ(db->SQLSelect("select Falsch from Kunden"), nullptr);
    EXPECT_TRUE(db->Error());
    EXPECT_TRUE(db->SQLSelect("select * from Kunden") != nullptr);
    EXPECT_FALSE(db->Error());

    // A value for no parameter, or a parameter without a value, is a fault of
    // the caller and runs nothing.
    EXPECT_FALSE(db->SQLExecute("insert into Kunden values (?)", {1, 2}));
    EXPECT_EQ(db->ErrorCode(), 25);  // SQLITE_RANGE
    // SQLite itself would run this and store NULL for the open parameter; the wrapper has to
    // compare the counts first.
    EXPECT_FALSE(db->SQLExecute("insert into Kunden values (?)"));
    EXPECT_EQ(Anzahl(*db, "Kunden"), 1);
}

TEST_F(SQLiteDatabaseTest, UnitOfWorkIsLostWholeWhenTheProcessDiesBeforeCommit) {
    DateiMitTabelle(Pfad(), "create table Positionen (PosID Integer primary key, PosText Text)");
    {
        auto db = Verbinden(Pfad());
        ASSERT_TRUE(db->SQLExecute("insert into Positionen values (1, 'alt')"));
        ASSERT_TRUE(db->Commit());
    }

    // The block above closed its connection before the fork, because an SQLite connection must not
    // be carried into a child process. Parent and child each open their own.
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        SQLiteDatabase db(Pfad());
        // The child cannot hand gtest failures to the parent, so it packs its checks into the exit
        // code. InTransaction belongs to them: had the delete been committed at once, the test
        // would show nothing about an unfinished unit of work.
        const bool ok = db.Connect() && db.SQLExecute("delete from Positionen where PosID=1") &&
                        db.InTransaction();
        // Dies between the delete and the insert that would restore the row.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    // An exit by a signal would leave no exit code to read, so this is asked first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto db = Verbinden(Pfad());
    // The row is back although nobody rolled back: what was not committed does not count for the
    // next connection.
    EXPECT_EQ(db->SelectValue("select PosText from Positionen where PosID=1").toString(), "alt");
}

TEST_F(SQLiteDatabaseTest, CloseAndDestructionCommitPendingWrites) {
    DateiMitTabelle(Pfad(), "create table Nummern (NrNummer Text)");
    {
        auto db = Verbinden(Pfad());
        ASSERT_TRUE(db->SQLExecute("insert into Nummern values ('eins')"));
        EXPECT_TRUE(db->InTransaction());
        // Close commits the pending insert here; the next block leaves the same work to the
        // destructor.
        db->Close();
        EXPECT_FALSE(db->IsConnected());
    }
    {
        auto db = Verbinden(Pfad());
        ASSERT_TRUE(db->SQLExecute("insert into Nummern values ('zwei')"));
    }
    auto db = Verbinden(Pfad());
    EXPECT_EQ(Anzahl(*db, "Nummern"), 2);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(db->Commit());  // nothing pending: harmless
    EXPECT_FALSE(db->Error());
}

TEST_F(SQLiteDatabaseTest, ControlStatementsRunAsGiven) {
    DateiMitTabelle(Pfad(), "create table Vorgabe (VorKennung Text)");
    auto db = Verbinden(Pfad());
    ASSERT_TRUE(db->SQLExecute("insert into Vorgabe values ('a')"));
    ASSERT_TRUE(db->InTransaction());
    // VACUUM refuses to run inside a transaction: the pending work is
    // committed first.
    EXPECT_TRUE(db->SQLExecute("VACUUM")) << db->ErrorMessage().toStdString();
    // The pending insert of 'a' was committed to let VACUUM run, so the Rollback further down can
    // no longer take it back.
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(db->SQLExecute("PRAGMA user_version=7"));
    EXPECT_FALSE(db->InTransaction());
    // An ordinary write again, which begins a new transaction; only this delete is undone below,
    // and the count is 1 again.
    EXPECT_TRUE(db->SQLExecute("delete from Vorgabe"));
    db->Rollback();
    EXPECT_EQ(Anzahl(*db, "Vorgabe"), 1);
    EXPECT_EQ(db->SelectValue("PRAGMA user_version").toInt(), 7);
}

TEST_F(SQLiteDatabaseTest, BoundValuesKeepTheirType) {
    // The column has no declared type, so SQLite stores each value as it was bound. In a Text
    // column 42 would come back as text, and typeof would say nothing about the binding.
    DateiMitTabelle(Pfad(), "create table Werte (w)");
    auto db = Verbinden(Pfad());
    // 9007199254740993 is 2^53 + 1, the first whole number that a double cannot hold; a detour
    // through floating point would end in 2. A null QString is stored as an empty text and not as
    // NULL, and a missing date as the text of zeros.
    const struct {
        SqlWert wert;
        const char* typ;
        QString text;
    } faelle[] = {
        {SqlWert(), "null", ""},
        {true, "integer", "1"},
        {false, "integer", "0"},
        {42, "integer", "42"},
        {Q_INT64_C(9007199254740993), "integer", "9007199254740993"},
        {2.5, "real", "2.5"},
        {QStringLiteral("Grüße 'x' \"y\""), "text", "Grüße 'x' \"y\""},
        {QString(), "text", ""},
        {QVariant::fromValue(Date(2024, 2, 29, 13, 5, 9)), "text", "2024-02-29 13:05:09"},
        {QVariant::fromValue(DateOrNone()), "text", "0000-00-00 00:00:00"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text.toStdString());
        ASSERT_TRUE(db->SQLExecute("delete from Werte"));
        ASSERT_TRUE(db->SQLExecute("insert into Werte values (?)", {fall.wert}));
        auto satz = db->SQLSelect("select typeof(w), w from Werte");
        ASSERT_TRUE(satz);
        EXPECT_EQ(satz->IdxField(1).StringValue(), fall.typ);
        EXPECT_EQ(satz->IdxField(2).StringValue(), fall.text);
    }

    // The length is given because the array would otherwise end at the zero byte after "a". The
    // byte 0xFF is not valid UTF-8, so a detour through a string would change the value.
    const QByteArray blob("a\0b\xff", 4);
    ASSERT_TRUE(db->SQLExecute("delete from Werte"));
    ASSERT_TRUE(db->SQLExecute("insert into Werte values (?)", {blob}));
    EXPECT_EQ(db->SelectValue("select typeof(w) from Werte").toString(), "blob");
    auto satz = db->SQLSelect("select w from Werte");
    EXPECT_EQ(satz->IdxField(1).BlobValue(), blob);
}

// The bulk path binds bytes in place: every kind keeps its type, the empty
// text stays a text (a null pointer would bind NULL), and the kept statement
// runs again with other bytes after the caller freed the first.
TEST_F(SQLiteDatabaseTest, UnconvertedValuesBindInPlaceAndKeepTheirType) {
    DateiMitTabelle(Pfad(), "create table Werte (w)");
    auto db = Verbinden(Pfad());
    using Art = SqlRohwert::Art;
    const QByteArray blob("a\0b\xff", 4);
    const struct {
        SqlRohwert wert;
        const char* typ;
        QByteArray bytes;
    } faelle[] = {
        {{Art::Null, 0, 0, {}}, "null", ""},
        {{Art::Ganzzahl, Q_INT64_C(9007199254740993), 0, {}}, "integer", "9007199254740993"},
        {{Art::Zahl, 0, 0.1, {}}, "real", "0.1"},
        {{Art::Text, 0, 0, "Grüße"}, "text", "Grüße"},
        {{Art::Text, 0, 0, QByteArrayView()}, "text", ""},
        {{Art::Blob, 0, 0, blob}, "blob", blob},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        ASSERT_TRUE(db->SQLExecute("delete from Werte"));
        {
            // Bytes of the caller that are gone once the call returned.
            const QByteArray kopie = fall.wert.bytes.toByteArray();
            SqlRohwert wert = fall.wert;
            // The null view stays as it is, so that the case of the empty text really hands over a
            // null pointer. The other cases point into the copy, which is freed at the end of this
            // block.
            if (!wert.bytes.isNull()) wert.bytes = kopie;
            const SqlRohwert werte[] = {wert};
            ASSERT_TRUE(db->SQLExecuteRoh("insert into Werte values (?)", werte))
                << db->ErrorMessage().toStdString();
        }
        auto satz = db->SQLSelect("select typeof(w), w from Werte");
        ASSERT_TRUE(satz);
        EXPECT_EQ(satz->IdxField(1).StringValue(), fall.typ);
        // Textbytes returns the bytes without turning them into a QString, so the blob can be
        // compared like the texts.
        EXPECT_EQ(satz->IdxField(2).Textbytes(), fall.bytes);
    }

    // Too few or too many values fail before anything is written.
    const SqlRohwert zwei[] = {{Art::Ganzzahl, 1, 0, {}}, {Art::Ganzzahl, 2, 0, {}}};
    ASSERT_TRUE(db->SQLExecute("delete from Werte"));
    EXPECT_FALSE(db->SQLExecuteRoh("insert into Werte values (?)", zwei));
    // Two values for three parameters: SQLite would read the third as NULL and insert three rows,
    // so the counts must be compared before the statement runs.
    EXPECT_FALSE(db->SQLExecuteRoh("insert into Werte values (?), (?), (?)", zwei));
    EXPECT_TRUE(db->Error());
    EXPECT_EQ(Anzahl(*db, "Werte"), 0);
}

// Booleans come as 1/0 and as 'true'/'false' in the same column.
TEST_F(SQLiteDatabaseTest, BooleanReadsBothStoredForms) {
    DateiMitTabelle(Pfad(), "create table Papiere (Nr integer, PapRolle Boolean)");
    auto db = Verbinden(Pfad());
    // SQLite gives a column declared Boolean numeric affinity: texts that look like numbers become
    // numbers, others stay text. Every number but 0 reads as true, even -1 and 0.5. Of the texts
    // only "true" does, in any letter case, so "ja" is false.
    const struct {
        SqlWert gespeichert;
        bool erwartet;
    } faelle[] = {{1, true},
                  {0, false},
                  {QStringLiteral("true"), true},
                  {QStringLiteral("false"), false},
                  {QStringLiteral("TRUE"), true},
                  {QStringLiteral("False"), false},
                  {QStringLiteral(""), false},
                  {SqlWert(), false},
                  {2, true},
                  {-1, true},
                  {0.5, true},
                  {QStringLiteral("ja"), false}};
    int nr = 0;
    for (const auto& fall : faelle) {
        ASSERT_TRUE(db->SQLExecute("insert into Papiere values (?, ?)", {nr++, fall.gespeichert}));
    }
    auto satz = db->SQLSelect("select PapRolle from Papiere order by Nr");
    ASSERT_TRUE(satz);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gespeichert.toString().toStdString());
        ASSERT_FALSE(satz->AtEnd());
        EXPECT_EQ(satz->Field("paprolle").BooleanValue(), fall.erwartet);
        satz->MoveNext();
    }
    EXPECT_TRUE(satz->AtEnd());

    // The condition form the records use finds both true forms.
    EXPECT_EQ(db->SelectValue("select count(*) from Papiere where (PapRolle='true' or "
                              "PapRolle=1)")
                  .toInt(),
              2);
}

TEST_F(SQLiteDatabaseTest, DatesAndNoDate) {
    DateiMitTabelle(Pfad(), "create table Angebote (Nr integer, AngErstellt TimeStamp)");
    auto db = Verbinden(Pfad());
    // Zeros, empty text, NULL and text that is no date all read as no date, without an error. A
    // text without a time gives the same value as a Date built from year, month and day alone.
    const struct {
        SqlWert gespeichert;
        DateOrNone erwartet;
    } faelle[] = {
        {QStringLiteral("0000-00-00 00:00:00"), std::nullopt},
        {QStringLiteral("0000-00-00"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {SqlWert(), std::nullopt},
        {QStringLiteral("kein Datum"), std::nullopt},
        {QStringLiteral("2023-12-31 23:59:58"), Date(2023, 12, 31, 23, 59, 58)},
        {QStringLiteral("2024-02-29"), Date(2024, 2, 29)},
    };
    int nr = 0;
    for (const auto& fall : faelle) {
        ASSERT_TRUE(db->SQLExecute("insert into Angebote values (?, ?)", {nr++, fall.gespeichert}));
    }
    auto satz = db->SQLSelect("select AngErstellt from Angebote order by Nr");
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gespeichert.toString().toStdString());
        ASSERT_FALSE(satz->AtEnd());
        EXPECT_EQ(satz->IdxField(1).DateValue(), fall.erwartet);
        satz->MoveNext();
    }

    // A missing date is written as the text of zeros and not as NULL, the same form that was read
    // back as no date above.
    DatabaseRecord ohne;
    ohne.IntegerColumn("Nr", 100);
    ohne.DateColumn("AngErstellt", std::nullopt);
    ASSERT_TRUE(db->InsertRecord("Angebote", ohne));
    EXPECT_EQ(db->SelectValue("select AngErstellt from Angebote where Nr=100").toString(),
              "0000-00-00 00:00:00");
}

TEST_F(SQLiteDatabaseTest, NumbersReadFromEveryStoredForm) {
    DateiMitTabelle(Pfad(), "create table Zahlen (Nr integer, d Double, t Text)");
    auto db = Verbinden(Pfad());
    // The longest numeric start of the text counts: "12abc" gives 12, "3,5" stops at the comma and
    // gives 3, and "1e" without an exponent gives 1. Whole numbers are cut towards zero, so -2.9
    // gives -2. The Double column holds 9223372036854775807 as 2^63, one more than a qint64 can
    // take, and IntegerValue has to stop at the largest value.
    const struct {
        const char* text;
        double alsZahl;
        qint64 alsGanzzahl;
    } faelle[] = {
        {"1.5e3", 1500, 1500},
        {"2.5E-2", 0.025, 0},
        {"-4e+2", -400, -400},
        {"12abc", 12, 12},
        {"  7", 7, 7},
        {"abc", 0, 0},
        {"3,5", 3, 3},
        {"1e", 1, 1},
        {"9223372036854775807", 9.223372036854776e18, Q_INT64_C(9223372036854775807)},
        {"-2.9", -2.9, -2},
        {"", 0, 0},
        {".5", 0.5, 0},
    };
    int nr = 0;
    for (const auto& fall : faelle) {
        // The Double column turns numeric texts into numbers, the Text column
        // keeps them: both must read alike.
        ASSERT_TRUE(db->SQLExecute("insert into Zahlen values (?, ?, ?)",
                                   {nr++, QString(fall.text), QString(fall.text)}));
    }
    auto satz = db->SQLSelect("select d, t from Zahlen order by Nr");
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        ASSERT_FALSE(satz->AtEnd());
        for (int spalte = 1; spalte <= 2; ++spalte) {
            EXPECT_DOUBLE_EQ(satz->IdxField(spalte).DoubleValue(), fall.alsZahl);
            EXPECT_EQ(satz->IdxField(spalte).IntegerValue(), fall.alsGanzzahl);
        }
        satz->MoveNext();
    }

    ASSERT_TRUE(db->SQLExecute("insert into Zahlen values (100, ?, ?)", {1e300, 1500.0}));
    satz = db->SQLSelect("select d, t from Zahlen where Nr=100");
    EXPECT_DOUBLE_EQ(satz->IdxField(1).DoubleValue(), 1e300);
    // A floating-point value turns into text in SQLite's own form, which keeps a decimal point
    // even for whole numbers: 1500.0 is stored in the Text column as "1500.0".
    EXPECT_EQ(satz->IdxField(1).StringValue(), "1.0e+300");
    EXPECT_EQ(satz->IdxField(2).StringValue(), "1500.0");
    EXPECT_EQ(satz->IdxField(2).IntegerValue(), 1500);
}

TEST_F(SQLiteDatabaseTest, FieldsByNameAndPosition) {
    DateiMitTabelle(Pfad(), "create table Kunden (KnNummer Text, KnFirma Text, KnRabatt Double)");
    auto db = Verbinden(Pfad());
    ASSERT_TRUE(db->SQLExecute("insert into Kunden values ('K1', 'Müller & Söhne', 2.5)"));
    auto satz = db->SQLSelect("select * from Kunden");
    ASSERT_TRUE(satz);
    EXPECT_EQ(satz->FieldCount(), 3);
    EXPECT_EQ(satz->Field("KNFIRMA").StringValue(), "Müller & Söhne");
    // The lookup ignores letter case, and Name gives the column's own spelling rather than the one
    // asked for.
    EXPECT_EQ(satz->Field("knfirma").Name(), "KnFirma");
    EXPECT_EQ(satz->IdxField(1).StringValue(), "K1");
    EXPECT_DOUBLE_EQ(satz->IdxField(3).DoubleValue(), 2.5);
    EXPECT_EQ(satz->IdxField(3).Value(), QVariant(2.5));

    // Positions count from 1, so 0 and 4 lie just outside the three columns. A field that does not
    // exist can still be asked and reads like NULL, so callers need no check before they read.
    for (DatabaseField unbekannt : {satz->Field("Fehlt"), satz->IdxField(0), satz->IdxField(4)}) {
        EXPECT_TRUE(unbekannt.IsNull());
        EXPECT_EQ(unbekannt.StringValue(), "");
        EXPECT_EQ(unbekannt.IntegerValue(), 0);
        EXPECT_FALSE(unbekannt.BooleanValue());
        EXPECT_FALSE(unbekannt.DateValue());
        EXPECT_FALSE(unbekannt.Value().isValid());
    }
    satz->MoveNext();
    EXPECT_TRUE(satz->AtEnd());
    EXPECT_TRUE(satz->IdxField(1).IsNull());
    // Moving on from the end stays at the end, so one step too many in a loop does no harm.
    satz->MoveNext();
    EXPECT_TRUE(satz->AtEnd());

    auto leer = db->SQLSelect("select * from Kunden where KnNummer=?", {QStringLiteral("K2")});
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer->AtEnd());
}

TEST_F(SQLiteDatabaseTest, RecordSetOutlivingItsConnectionReadsAsAtEnd) {
    DateiMitTabelle(Pfad(), "create table Formate (ForID integer primary key, ForName Text)");
    auto db = Verbinden(Pfad());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(db->SQLExecute("insert into Formate values (?, 'A4')", {i}));
    }
    auto offen = db->SQLSelect("select * from Formate");
    auto zweites = db->SQLSelect("select * from Formate");
    auto schema = db->FieldSchema("Formate");
    ASSERT_TRUE(offen && zweites && schema);
    zweites->Close();  // closed before the connection: must not be finalized twice
    ASSERT_FALSE(offen->AtEnd());

    db->Close();
    // Every call a loop might still make on a record set has to do nothing once the connection is
    // gone. Update alone answers, with false, because a lost write must not look like a success.
    for (RecordSet* satz : {offen.get(), zweites.get(), schema.get()}) {
        EXPECT_TRUE(satz->AtEnd());
        EXPECT_TRUE(satz->IdxField(1).IsNull());
        satz->MoveNext();
        satz->Edit();
        satz->IdxField(2).SetStringValue("A3");
        EXPECT_FALSE(satz->Update());
        satz->Close();
    }
    // The writes before the close were committed although a select was open.
    db = Verbinden(Pfad());
    auto nochEins = db->SQLSelect("select * from Formate");
    EXPECT_EQ(Anzahl(*db, "Formate"), 3);
    // Destroying the connection has to detach its open record sets just as Close did above.
    db.reset();
    EXPECT_TRUE(nochEins->AtEnd());
}

// Work that outlives its connection holds it weakly: the hold gives the
// connection only while the opening it was taken from lasts.
TEST_F(SQLiteDatabaseTest, AHoldOnAnOpeningEndsWithIt) {
    DateiMitTabelle(Pfad(), "create table Formate (ForID integer primary key)");
    EXPECT_FALSE(Oeffnungsbezug().Gueltig());
    EXPECT_EQ(Oeffnungsbezug().Verbindung(), nullptr);
    SQLiteDatabase geschlossen(Pfad());
    // A hold taken while the connection is closed belongs to no opening, and the Connect below
    // does not bring it to life.
    const Oeffnungsbezug vorher = geschlossen.Oeffnungsbezug();
    EXPECT_FALSE(vorher.Gueltig()) << "taken while closed";
    ASSERT_TRUE(geschlossen.Connect());
    EXPECT_EQ(vorher.Verbindung(), nullptr) << "taken while closed, asked once open";

    auto db = Verbinden(Pfad());
    const Oeffnungsbezug erster = db->Oeffnungsbezug();
    EXPECT_TRUE(erster.Gueltig());
    EXPECT_EQ(erster.Verbindung(), db.get());
    // Connect on an open connection counts as a new opening, so holds on the earlier one end
    // although the object stays the same.
    ASSERT_TRUE(db->Connect());
    EXPECT_EQ(erster.Verbindung(), nullptr) << "opened anew";
    const Oeffnungsbezug zweiter = db->Oeffnungsbezug();
    EXPECT_EQ(zweiter.Verbindung(), db.get());
    db->Close();
    EXPECT_FALSE(zweiter.Gueltig()) << "closed";
    EXPECT_EQ(zweiter.Verbindung(), nullptr) << "closed";
    ASSERT_TRUE(db->Connect());
    const Oeffnungsbezug dritter = db->Oeffnungsbezug();
    // A copy is bound to the same opening as its source and has to end together with it.
    const Oeffnungsbezug kopie = dritter;
    const auto satz = db->SQLSelect("select * from Formate");
    ASSERT_TRUE(satz);
    db.reset();
    EXPECT_EQ(dritter.Verbindung(), nullptr)
        << "destroyed, while a record set still holds its state";
    EXPECT_EQ(kopie.Verbindung(), nullptr);
}

TEST_F(SQLiteDatabaseTest, EditAndUpdateWriteTheCurrentRowBack) {
    DateiMitTabelle(Pfad(),
                    "create table Papiere (PapID Integer primary key, PapName Text, "
                    "PapPreis Double, PapRolle Boolean, PapLastChange timestamp)");
    {
        auto db = Verbinden(Pfad());
        ASSERT_TRUE(
            db->SQLExecute("create table Aufzaehlungen (AnKlasse Text, AnBezeichnung Text)"));
        for (int i = 1; i <= 3; ++i) {
            // The keys are 10, 20 and 30, so they differ from the positions 1 to 3, and an update
            // that mistook one for the other would miss its row.
            ASSERT_TRUE(db->SQLExecute("insert into Papiere values (?, ?, 1.0, 'false', '')",
                                       {i * 10, QStringLiteral("Papier %1").arg(i)}));
            ASSERT_TRUE(db->SQLExecute("insert into Aufzaehlungen values ('Liste', ?)",
                                       {QStringLiteral("Eintrag %1").arg(i)}));
        }
        ASSERT_TRUE(db->Commit());

        // RowID is selected along with the columns because Update needs it to find the row again.
        // The table is written in lower case here, which must not keep Update from writing to it.
        auto satz = db->SQLSelect("select RowID, * from papiere order by PapID");
        ASSERT_TRUE(satz);
        satz->MoveNext();
        satz->Edit();
        satz->Field("PapName").SetStringValue("Neu");
        satz->Field("PapPreis").SetDoubleValue(12.75);
        satz->Field("PapRolle").SetBooleanValue(true);
        satz->Field("PapLastChange").SetDateValue(Date(2024, 5, 6, 7, 8, 9));
        EXPECT_TRUE(satz->Update()) << db->ErrorMessage().toStdString();
        // The record set shows the new value at once, without running the select again.
        EXPECT_EQ(satz->Field("PapName").StringValue(), "Neu");
        // A commit in the middle of a loop over a select leaves the select going.
        EXPECT_TRUE(db->Commit()) << db->ErrorMessage().toStdString();
        EXPECT_FALSE(db->InTransaction());
        satz->MoveNext();
        EXPECT_EQ(satz->Field("PapName").StringValue(), "Papier 3");

        // A table without an integer key, addressed by its plain row id.
        auto liste = db->SQLSelect(
            "select rowid, AnBezeichnung from Aufzaehlungen where "
            "AnBezeichnung=?",
            {QStringLiteral("Eintrag 3")});
        // ASSERT here guards the calls below: Edit on a failed select would go through a null
        // pointer.
        ASSERT_TRUE(liste && !liste->AtEnd());
        liste->Edit();
        liste->Field("AnBezeichnung").SetStringValue("Geändert");
        EXPECT_TRUE(liste->Update()) << db->ErrorMessage().toStdString();

        // No row id, or more than one table: nothing to write back to.
        for (const char* sql : {"select PapName from Papiere",
                                "select p.rowid, p.PapName, a.AnKlasse from Papiere p, "
                                "Aufzaehlungen a",
                                "select rowid, PapName || 'x' from Papiere"}) {
            SCOPED_TRACE(sql);
            auto ohne = db->SQLSelect(sql);
            ASSERT_TRUE(ohne);
            ohne->Edit();
            // In the first select position 2 names no column, so there the change to position 1 is
            // the one that Update has to refuse. In the third, position 2 is a computed value that
            // no table column stands behind.
            ohne->IdxField(2).SetStringValue("x");
            ohne->IdxField(1).SetStringValue("x");
            EXPECT_FALSE(ohne->Update());
            EXPECT_TRUE(db->Error());
        }
    }
    auto db = Verbinden(Pfad());
    // This connection sees only what was committed, so the values below come from the file and not
    // from the record set that wrote them.
    auto satz = db->SQLSelect("select * from Papiere where PapID=20");
    ASSERT_TRUE(satz && !satz->AtEnd());
    EXPECT_EQ(satz->Field("PapName").StringValue(), "Neu");
    EXPECT_DOUBLE_EQ(satz->Field("PapPreis").DoubleValue(), 12.75);
    EXPECT_TRUE(satz->Field("PapRolle").BooleanValue());
    EXPECT_EQ(satz->Field("PapLastChange").StringValue(), "2024-05-06 07:08:09");
    // The rows before and after the edited one kept their names, so the update reached just the
    // row with key 20.
    EXPECT_EQ(Anzahl(*db, "Papiere where PapName in ('Papier 1', 'Papier 3')"), 2);
    // This update came after the last Commit; the end of the block committed it together with the
    // connection's end.
    EXPECT_EQ(db->SelectValue("select AnBezeichnung from Aufzaehlungen where rowid=3").toString(),
              "Geändert");
}

TEST_F(SQLiteDatabaseTest, InsertRecordSchemaTablesAndLastRowID) {
    DateiMitTabelle(Pfad(),
                    "create Table Zeta (ZID Integer primary key, ZName Text, "
                    "ZErstellt TimeStamp, ZKurz varchar(40) not null)");
    auto db = Verbinden(Pfad());
    ASSERT_TRUE(db->SQLExecute("create Table Alpha (AText Text)"));
    ASSERT_TRUE(db->SQLExecute("create Table Mitte (MID integer primary key autoincrement)"));
    // The tables come in the order in which they were made, not by name. The autoincrement key
    // makes SQLite add a table of its own, sqlite_sequence, which must not appear in the list.
    EXPECT_EQ(db->TableNames(), QStringList({"Zeta", "Alpha", "Mitte"}));

    DatabaseRecord satz;
    satz.Column("ZName", "Erster");
    // Column names ignore letter case, so this replaces the value set just before instead of
    // naming the column twice in the insert.
    satz.Column("zname", "Überschrieben");
    satz.IntegerColumn("ZID", 41);
    satz.Column("ZKurz", "k");
    ASSERT_TRUE(db->InsertRecord("Zeta", satz));
    // An integer primary key is the row id itself in SQLite, so the id given in the record comes
    // back here.
    EXPECT_EQ(db->LastRowID(), 41);
    EXPECT_EQ(db->SelectValue("select ZName from Zeta").toString(), "Überschrieben");

    DatabaseRecord mitRowid;
    // Alpha has no integer key; its row id can still be set through the name RowID, as if it were
    // a column.
    mitRowid.IntegerColumn("RowID", 77);
    mitRowid.Column("AText", "x");
    ASSERT_TRUE(db->InsertRecord("Alpha", mitRowid));
    EXPECT_EQ(db->LastRowID(), 77);

    EXPECT_FALSE(db->InsertRecord("Fehlt", satz));
    EXPECT_TRUE(db->Error());

    auto schema = db->FieldSchema("zeta");
    ASSERT_TRUE(schema);
    // The type comes back as it was written in the create statement, and the length is the number
    // in its brackets, or 0 without one. ZID counts as nullable although it is the key, because
    // NotNull tells only what was declared.
    const struct {
        const char* name;
        const char* typ;
        bool schluessel;
        bool notNull;
        int laenge;
    } spalten[] = {{"ZID", "Integer", true, false, 0},
                   {"ZName", "Text", false, false, 0},
                   {"ZErstellt", "TimeStamp", false, false, 0},
                   {"ZKurz", "varchar(40)", false, true, 40}};
    for (const auto& spalte : spalten) {
        ASSERT_FALSE(schema->AtEnd());
        EXPECT_EQ(schema->IdxField(1).StringValue(), spalte.name);
        EXPECT_EQ(schema->Field("FieldType").StringValue(), spalte.typ);
        EXPECT_EQ(schema->Field("IsPrimary").BooleanValue(), spalte.schluessel);
        EXPECT_EQ(schema->Field("NotNull").BooleanValue(), spalte.notNull);
        EXPECT_EQ(schema->Field("Length").IntegerValue(), spalte.laenge);
        schema->MoveNext();
    }
    EXPECT_TRUE(schema->AtEnd());
    // An unknown table gives a null pointer and an error, not an empty list of columns.
    EXPECT_EQ(db->FieldSchema("Fehlt"), nullptr);
    EXPECT_TRUE(db->Error());
    // The name contains a quote mark and a second statement. It has to be taken as one name, which
    // no table bears; that Alpha is still there shows that the rest did not run.
    EXPECT_EQ(db->FieldSchema("Zeta`); drop table Alpha; --"), nullptr);
    EXPECT_TRUE(db->TableNames().contains("Alpha"));
}

// The user reads the cause, told by the extended code where it tells more
// than the primary one, and the database's own text only as a detail.
TEST(Datenbankfehlertext, NamesTheCauseOfEachCodeAndKeepsTheDatabasesText) {
    // An extended code holds the primary one in its low byte: SQLITE_CONSTRAINT_UNIQUE is 2067,
    // which is 8 × 256 + 19, and 19 is SQLITE_CONSTRAINT. Codes such as SQLITE_READONLY_ROLLBACK
    // share the text of their primary code, while SQLITE_READONLY_DBMOVED and SQLITE_IOERR_NOMEM
    // need one of their own, as their cause is another.
    const struct {
        int Code;
        const char* Ursache;
    } faelle[] = {
        {SQLITE_FULL, "Der Datenträger der Datenbank ist voll."},
        {SQLITE_READONLY, "Die Datenbankdatei ist schreibgeschützt;"},
        {SQLITE_READONLY_ROLLBACK, "Die Datenbankdatei ist schreibgeschützt;"},
        {SQLITE_READONLY_DBMOVED, "Die Datenbankdatei wurde verschoben, umbenannt oder gelöscht"},
        {SQLITE_CORRUPT, "Die Datenbankdatei ist beschädigt."},
        {SQLITE_NOTADB, "Die Datenbankdatei ist beschädigt."},
        {SQLITE_BUSY, "Die Datenbankdatei wird gerade von einem anderen Programm benutzt."},
        {SQLITE_BUSY_SNAPSHOT,
         "Die Datenbankdatei wird gerade von einem anderen Programm benutzt."},
        {SQLITE_LOCKED, "Die Datenbankdatei wird gerade von einem anderen Programm benutzt."},
        {SQLITE_CONSTRAINT_UNIQUE, "Eine Zeile widerspricht einer vorhandenen:"},
        {SQLITE_CONSTRAINT_PRIMARYKEY, "Eine Zeile widerspricht einer vorhandenen:"},
        {SQLITE_CONSTRAINT_ROWID, "Eine Zeile widerspricht einer vorhandenen:"},
        {SQLITE_CONSTRAINT_NOTNULL, "Eine Zeile widerspricht einer Regel der Datenbank."},
        {SQLITE_IOERR_WRITE, "Der Datenträger der Datenbank hat einen Lese- oder Schreibvorgang"},
        {SQLITE_IOERR_FSYNC, "Der Datenträger der Datenbank hat einen Lese- oder Schreibvorgang"},
        {SQLITE_IOERR_NOMEM, "Der Arbeitsspeicher reicht"},
        {SQLITE_CANTOPEN, "Die Datenbankdatei oder ihre Hilfsdatei lässt sich nicht öffnen"},
        {SQLITE_ERROR, "Die Datenbank konnte den Vorgang nicht ausführen."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Code);
        const QString text = Datenbankfehlertext(fall.Code, QStringLiteral("roh"));
        // Only the beginning is compared, since some texts go on with advice after the cause.
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(fall.Ursache))) << text.toStdString();
        EXPECT_TRUE(
            text.endsWith(QStringLiteral("\n\nMeldung der Datenbank: roh (%1)").arg(fall.Code)))
            << text.toStdString();
    }
}

// The connection's error as the user reads it comes from its extended code.
TEST_F(SQLiteDatabaseTest, TheErrorTheUserReadsNamesItsCause) {
    DateiMitTabelle(Pfad(), QStringLiteral("Create Table Kunden(KnNummer Text unique)"));
    SQLiteDatabase db(Pfad());
    ASSERT_TRUE(db.Connect());
    // Without an error the text is empty, so it can also be used to ask whether there is something
    // to show.
    EXPECT_EQ(db.Fehlermeldung(), QString());
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("Insert into Kunden values ('1001')")));
    EXPECT_FALSE(db.SQLExecute(QStringLiteral("Insert into Kunden values ('1001')")));
    EXPECT_EQ(db.ErrorCode(), SQLITE_CONSTRAINT) << "the primary code, as callers compare it";
    // ErrorCode gives 19, while the text is chosen by 2067; from 19 alone it could not say that
    // two rows clash.
    EXPECT_EQ(db.Fehlermeldung(),
              Datenbankfehlertext(SQLITE_CONSTRAINT_UNIQUE,
                                  QStringLiteral("UNIQUE constraint failed: Kunden.KnNummer")));
}

TEST_F(SQLiteDatabaseTest, LikeLiteralMatchesOnlyTheKeyApartFromLetterCase) {
    DateiMitTabelle(Pfad(), "create table Textbausteine (TBGruppe Text)");
    auto db = Verbinden(Pfad());
    // Used as a plain pattern, "50%_Rabatt" would also match "50xyRabatt" and "500%_Rabatt", as %
    // stands for any run of characters and _ for a single one. The row with the slash shows that
    // the backslash is compared as well.
    for (const char* gruppe : {"50%_Rabatt\\neu", "50xyRabatt\\neu", "50%_RABATT\\NEU",
                               "50%_Rabatt/neu", "500%_Rabatt\\neu"}) {
        ASSERT_TRUE(db->SQLExecute("insert into Textbausteine values (?)", {QString(gruppe)}));
    }
    // The escape character has to be escaped too, so the seven characters a%b_c\d become ten.
    EXPECT_EQ(LikeLiteral("a%b_c\\d"), "a\\%b\\_c\\\\d");
    // LIKE has no escape character in SQLite unless the statement names one, so a query that uses
    // LikeLiteral must carry this clause. LIKE ignores the case of ASCII letters, which is why the
    // row in capitals is found.
    auto satz = db->SQLSelect(
        "select TBGruppe from Textbausteine where TBGruppe like ? "
        "escape '\\' order by rowid",
        {LikeLiteral("50%_rabatt\\Neu")});
    ASSERT_TRUE(satz);
    QStringList gefunden;
    for (; !satz->AtEnd(); satz->MoveNext()) gefunden << satz->IdxField(1).StringValue();
    EXPECT_EQ(gefunden, QStringList({"50%_Rabatt\\neu", "50%_RABATT\\NEU"}));
}

// The same statement text serves several uses at once: a record set still
// open on it keeps its row while the text runs again, to the end or with
// other values, and a write through the text between the reads takes effect.
TEST_F(SQLiteDatabaseTest, RepeatedStatementsNeverDisturbARecordSetStillOpenOnThem) {
    DateiMitTabelle(Pfad(), "create table Formate (ForID integer primary key, ForName Text)");
    auto db = Verbinden(Pfad());
    const QString einfuegen = "insert into Formate values (?, ?)";
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(db->SQLExecute(einfuegen, {i, QStringLiteral("F%1").arg(i)}));
    const QString abfrage = "select ForID, ForName from Formate where ForID >= ? order by ForID";

    auto aussen = db->SQLSelect(abfrage, {1});
    ASSERT_TRUE(aussen);
    QStringList gelesen;
    for (; !aussen->AtEnd(); aussen->MoveNext()) {
        const qint64 id = aussen->IdxField(1).IntegerValue();
        // The inner select runs the same text two keys further on. For key 1 it reads F3, and for
        // keys 3 and 4 it starts at 5 and 6 and finds nothing. Were both to share one statement,
        // the outer loop would lose its place.
        auto innen = db->SQLSelect(abfrage, {id + 2});
        ASSERT_TRUE(innen);
        gelesen << aussen->IdxField(2).StringValue() + "/" +
                       (innen->AtEnd() ? QString("-") : innen->IdxField(2).StringValue());
        innen.reset();
        // Fresh values through the same text: the next read sees them.
        ASSERT_TRUE(db->SQLExecute("update Formate set ForName=? where ForID=?",
                                   {QStringLiteral("G%1").arg(id), id}));
    }
    // All names still begin with F because each row is renamed only after both selects have read
    // it, and the inner one always looks ahead.
    EXPECT_EQ(gelesen, QStringList({"F1/F3", "F2/F4", "F3/-", "F4/-"}));
    // SQLite refuses to drop a table while a select on the same connection is still open, so the
    // record set has to go before the drop below.
    aussen.reset();

    // The cached insert checks its values as a fresh one does, and a failure
    // leaves the statement usable.
    EXPECT_FALSE(db->SQLExecute(einfuegen, {5}));
    EXPECT_EQ(db->ErrorCode(), SQLITE_RANGE);
    // Key 1 exists already, so this one passes the count of values and fails only while it runs.
    // The statement has to be reset after that, or the next insert through it could not bind.
    EXPECT_FALSE(db->SQLExecute(einfuegen, {1, "doppelt"}));
    EXPECT_EQ(db->ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_TRUE(db->SQLExecute(einfuegen, {5, "F5"}));
    // The G names show that the updates made inside the loop took effect.
    EXPECT_EQ(db->SelectValue("select group_concat(ForName) from Formate").toString(),
              "G1,G2,G3,G4,F5");

    // A table dropped and made anew under the same name is read afresh.
    ASSERT_TRUE(db->SQLExecute("drop table Formate"));
    ASSERT_TRUE(db->SQLExecute("create table Formate (ForName Text, ForID integer)"));
    ASSERT_TRUE(db->SQLExecute("insert into Formate (ForID, ForName) values (?, ?)", {7, "A7"}));
    // The query text is the one from before the drop, but the columns have changed places. A
    // statement kept without being prepared again would give ForID at position 2 instead of the
    // name.
    auto neu = db->SQLSelect(abfrage, {0});
    ASSERT_TRUE(neu && !neu->AtEnd());
    EXPECT_EQ(neu->IdxField(2).StringValue(), "A7");
    neu.reset();

    // Many texts with their values pasted in: the old ones go, nothing breaks,
    // and everything is committed on close.
    for (int i = 100; i < 400; ++i)
        ASSERT_TRUE(db->SQLExecute(QStringLiteral("insert into Formate values ('X', %1)").arg(i)));
    ASSERT_TRUE(db->Commit());
    db->Close();
    db = Verbinden(Pfad());
    // The row A7 and the 300 rows numbered 100 to 399.
    EXPECT_EQ(Anzahl(*db, "Formate"), 301);
}

// Another process that holds the file's write lock for a moment delays a
// write instead of making it fail: the lock is let go while the write waits.
TEST_F(SQLiteDatabaseTest, AWriteWaitsForALockHeldBriefly) {
    DateiMitTabelle(Pfad(), "create table Formate (ForID integer)");
    test::FehlerVfs vfs;
    sqlite3* andere = nullptr;
    // SQLite sets locks between connections, also within one process, so a raw handle can stand in
    // for the other program.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(Pfad()).constData(), &andere, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    // "begin immediate" takes the write lock at once and not only with the insert, and the missing
    // commit keeps it.
    ASSERT_EQ(sqlite3_exec(andere, "begin immediate; insert into Formate values (1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    int gewartet = 0;
    int freigegeben = SQLITE_ERROR;
    // Runs when the blocked write is about to wait, and lets the lock go on the first call. The
    // test thus needs neither a second thread nor a real delay.
    vfs.BeimWarten([&] {
        if (++gewartet == 1)
            freigegeben = sqlite3_exec(andere, "commit", nullptr, nullptr, nullptr);
    });
    auto db = Verbinden(Pfad());
    const bool geschrieben = db->SQLExecute("insert into Formate values (2)");
    // Kept now, because the later calls replace the error state.
    const QString meldung = db->ErrorMessage();
    // The hook refers to locals of this test, and the handle it uses is closed on the next line,
    // so it is taken out first.
    vfs.BeimWarten({});
    sqlite3_close(andere);
    // One wait was enough: the attempt right after the lock was let go went through.
    EXPECT_EQ(gewartet, 1);
    EXPECT_EQ(freigegeben, SQLITE_OK);
    EXPECT_TRUE(geschrieben) << meldung.toStdString();
    EXPECT_TRUE(db->Commit());
    // Both rows are there, so the waiting write did not push out the other connection's commit.
    EXPECT_EQ(Anzahl(*db, "Formate"), 2);
}

// The page-wise copy holds no lock between its steps: another connection
// commits there, and the copy begins again and shows the file after that
// commit, whole. Stopped between two steps, it fails and says so.
TEST_F(SQLiteDatabaseTest, APageWiseCopyLetsCommitsThroughAndShowsOneMoment) {
    DateiMitTabelle(Pfad(), "Create Table Zeilen(Nr integer primary key, Text Text)");
    auto quelle = Verbinden(Pfad());
    // Around 300 KB of text, so that a copy in steps of 4 pages is far from done when the commit
    // and the stop below come.
    for (int i = 1; i <= 300; ++i)
        ASSERT_TRUE(quelle->SQLExecute("Insert into Zeilen values(?, ?)",
                                       {i, QString(1000, QLatin1Char('a'))}));
    ASSERT_TRUE(quelle->Commit());
    auto schreiber = Verbinden(Pfad());
    struct Fall {
        const char* Name;
        int HaltBei;  // the step between which `weiter` says no; 0 never
        bool Kopiert;
    };
    for (const Fall& fall : {Fall{"a commit in between", 0, true}, Fall{"stopped", 3, false}}) {
        SCOPED_TRACE(fall.Name);
        // With a null path Connect succeeds although there is no file to open; this connection
        // receives the copy.
        SQLiteDatabase abbild{QString()};
        ASSERT_TRUE(abbild.Connect());
        int schritte = 0;
        const bool kopiert = abbild.SeitenweiseKopieren(*quelle, 4, [&] {
            ++schritte;
            // Commits without waiting: nothing of the file is locked.
            if (schritte == 2) {
                EXPECT_TRUE(schreiber->SQLExecute("Update Zeilen set Text='neu' where Nr=1"));
                EXPECT_TRUE(schreiber->Commit()) << schreiber->ErrorMessage().toStdString();
            }
            // Returning false ends the copy. In the second case this happens at step 3, right
            // after the commit at step 2.
            return schritte != fall.HaltBei;
        });
        EXPECT_EQ(kopiert, fall.Kopiert);
        // With two steps or fewer the stop at step 3 would not have come, and the test would pass
        // without having tried it.
        EXPECT_GT(schritte, 2) << "copied in one read";
        if (!fall.Kopiert) {
            EXPECT_TRUE(abbild.Error());
            continue;
        }
        EXPECT_EQ(Anzahl(abbild, "Zeilen"), 300);
        // Row 1 had 1000 letters a when the copy began; "neu" shows that the pages read before the
        // commit were read again.
        EXPECT_EQ(abbild.SelectValue("Select Text from Zeilen where Nr=1").toString(), "neu");
        // Pages from before and after the commit mixed together could still answer single selects;
        // the check goes through the structure of the whole copy.
        EXPECT_EQ(abbild.SelectValue("PRAGMA quick_check").toString(), "ok");
    }
}

// A save that finds the file locked by the program's own work on another
// connection (a backup reading it in one read transaction) does not blame
// another program; a lock of a program outside does.
TEST_F(SQLiteDatabaseTest, ALockOfTheProgramsOwnWorkIsNotBlamedOnAnotherProgram) {
    DateiMitTabelle(Pfad(), QStringLiteral("Create Table Formate(ForID integer)"));
    for (const bool eigene : {true, false}) {
        SCOPED_TRACE(eigene ? "the program's own connection" : "another program");
        auto db = Verbinden(Pfad());
        std::unique_ptr<SQLiteDatabase> sicherung;
        sqlite3* fremd = nullptr;
        if (eigene) {
            // Opened through SQLiteDatabase, so the program can know of this connection, unlike
            // the raw handle in the other branch. The file and the kind of lock are the same in
            // both cases.
            sicherung = Verbinden(Pfad());
            ASSERT_TRUE(sicherung->SQLExecute("Begin exclusive"));
        } else {
            // Another program's connection is no connection of the program.
            ASSERT_EQ(sqlite3_open(QFile::encodeName(Pfad()).constData(), &fremd), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(fremd, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // Nobody lets go of the lock while this runs, so the write fails once its waiting time is
        // over.
        EXPECT_FALSE(db->SQLExecute("Insert into Formate values (1)"));
        const QString text = db->Fehlermeldung();
        EXPECT_EQ(text.contains("anderen Programm"), !eigene) << text.toStdString();
        EXPECT_EQ(text.contains("gerade selbst"), eigene) << text.toStdString();
        // Closing the raw handle rolls back its open transaction and frees the file. The program's
        // own connection closes itself at the end of the round.
        if (fremd) sqlite3_close(fremd);
    }
}

}  // namespace
}  // namespace merix
