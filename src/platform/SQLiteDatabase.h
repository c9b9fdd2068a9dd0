#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/Date.h"
#include "platform/Oeffnungsbezug.h"

namespace merix {

class RecordSet;
struct VerbindungsZustand;

// A deterministic SQL function of one text argument; NULL gives NULL. Its
// result is UTF-8 text, so that SQL compares it byte by byte.
using Textfunktion = std::function<QByteArray(const QString&)>;

// A value to bind to a "?" of a statement: a null QVariant binds NULL,
// bool, integers, double, QString and QByteArray bind as themselves, a Date
// binds its SQL date-time text.
using SqlWert = QVariant;
using SqlWerte = QVariantList;

// Bytes bound as a text exactly as they are, without a round trip through
// QString: texts read as bytes go back byte for byte.
struct SqlTextbytes {
    QByteArray Bytes;
};

// A value bound as it is, without a QVariant, for the paths that write rows
// by the hundred thousand. The bytes of a text or blob are bound in place:
// they must stay where they are until the call that binds them returns.
struct SqlRohwert {
    // SQLite's own codes of the storage classes.
    enum class Art : quint8 { Ganzzahl = 1, Zahl = 2, Text = 3, Blob = 4, Null = 5 };
    Art art = Art::Null;
    qint64 ganz = 0;
    double zahl = 0;
    QByteArrayView bytes;
};

// A set of column values by column name, inserted as a new row of a table.
class DatabaseRecord {
  public:
    void Column(const QString& name, const QString& value);
    void IntegerColumn(const QString& name, qint64 value);
    void Int64Column(const QString& name, qint64 value) { IntegerColumn(name, value); }
    void DoubleColumn(const QString& name, double value);
    void BooleanColumn(const QString& name, bool value);
    void DateColumn(const QString& name, const DateOrNone& value);
    void BlobColumn(const QString& name, const QByteArray& value);
    void NullColumn(const QString& name);

    const std::vector<std::pair<QString, SqlWert>>& Columns() const { return mColumns; }

  private:
    void Set(const QString& name, SqlWert value);
    std::vector<std::pair<QString, SqlWert>> mColumns;
};

// One field of the current row of a record set. Reads follow the stored value
// forms of the client database: a Boolean is true for 1 and for 'true', a date
// text that is empty or begins with "0000" is no date, NULL reads as empty
// text, 0, false and no date.
class DatabaseField {
  public:
    QString Name() const;
    bool IsNull() const;
    QString StringValue() const;
    qint64 IntegerValue() const;
    qint64 Int64Value() const { return IntegerValue(); }
    double DoubleValue() const;
    double CurrencyValue() const { return DoubleValue(); }
    bool BooleanValue() const;
    DateOrNone DateValue() const;
    QByteArray BlobValue() const;
    // The value as the bytes of a text: texts and blobs unchanged, numbers in
    // the shortest form that reads back to the same value (not the 15 digits
    // of SQLite's own text), NULL as nothing.
    QByteArray Textbytes() const;
    QVariant Value() const;

    // Editing: the new value is written back by RecordSet::Update.
    void SetStringValue(const QString& value);
    void SetIntegerValue(qint64 value);
    void SetDoubleValue(double value);
    void SetBooleanValue(bool value);
    void SetDateValue(const DateOrNone& value);

  private:
    friend class RecordSet;
    DatabaseField(RecordSet* set, int column) : mSet(set), mColumn(column) {}
    RecordSet* mSet;
    int mColumn;
};

// The rows of a select, read one at a time from the first. Fields by name
// (letter case ignored) or by 1-based position. Closing the connection ends
// every record set still open on it.
class RecordSet {
  public:
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // After the last row (or no row at all).
    bool AtEnd() const;
    void MoveNext();
    int FieldCount() const;
    // An unknown name or position gives a field that reads as NULL.
    DatabaseField Field(const QString& name);
    DatabaseField IdxField(int position);
    void Close();

    // Editing the current row: Edit, set fields, Update. Works on selects of
    // one table that include its row id (selected as rowid in any letter case).
    void Edit();
    bool Update();

  private:
    friend class SQLiteDatabase;
    friend class DatabaseField;
    struct Impl;
    explicit RecordSet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// What the file holds as one connection sees it. Two equal stands mean that
// no row changed in between, neither through this connection nor through
// another one, and that the connection was not opened anew.
struct Datenstand {
    quint64 Verbindung = 0;
    qint64 Eigene = -1;
    qint64 Fremde = -1;
    bool operator==(const Datenstand&) const = default;
};

// A connection to one SQLite file (SQLCipher, so an encryption key can be
// given for the whole file).
//
// Failures raise nothing: they set the error state (flag, code, message) of the
// last operation. A unit of work is atomic: a transaction begins before the
// first statement that writes and ends with Commit; Close commits what is
// pending, so no write is lost on close, and a process that dies before the
// commit leaves the file as it was at the last commit.
class SQLiteDatabase {
  public:
    SQLiteDatabase();
    explicit SQLiteDatabase(const QString& file);
    ~SQLiteDatabase();  // closes (and commits)
    SQLiteDatabase(const SQLiteDatabase&) = delete;
    SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

    QString DatabaseFile() const;
    void SetDatabaseFile(const QString& file);
    // How a key becomes the cipher's key. `Gehasht`: its SHA-256, handed to
    // SQLCipher as a raw key, for keys that are strong already, such as an
    // installation's random key; opening costs nothing extra. `Gestreckt`:
    // SQLCipher's passphrase derivation (tens of thousands of rounds, about
    // 75 ms per opening), for what a person chose, and for files written so.
    enum class Schluesselform { Gehasht, Gestreckt };
    // Never logged or shown. Empty for a plain file.
    void SetEncryptionKey(const QByteArray& key, Schluesselform form = Schluesselform::Gehasht);

    // Makes a new database file at DatabaseFile and leaves the connection open
    // on it; fails when the file exists already.
    bool CreateDatabaseFile();
    // Opens the existing file; fails when it is missing, not a database, or
    // encrypted with another key.
    bool Connect();
    bool IsConnected() const;

    // Adds a function of the program's own to this connection's SQL, now
    // and at every later Connect. It exists only here: no index, view or
    // trigger of the file may use it, or other programs could not read it.
    bool TextfunktionRegistrieren(const QString& name, Textfunktion funktion);
    bool HatTextfunktion(const QString& name) const;

    bool SQLExecute(const QString& sql, const SqlWerte& params = {});
    // The same with values that need no conversion.
    bool SQLExecuteRoh(const QString& sql, std::span<const SqlRohwert> params);
    // Nothing when the query fails.
    std::unique_ptr<RecordSet> SQLSelect(const QString& sql, const SqlWerte& params = {});
    // The first field of the first row, or a null QVariant.
    QVariant SelectValue(const QString& sql, const SqlWerte& params = {});

    // Keeps the texts of its last eight inserts (table and columns), so rows
    // of a few tables written in turn, as an import does, build no text.
    bool InsertRecord(const QString& table, const DatabaseRecord& record);
    // One row per column of the table: ColumnName, FieldType (declared type),
    // IsPrimary, NotNull, Length, FieldTypeCode (Typcode of the declared
    // type); the column name is the first field.
    std::unique_ptr<RecordSet> FieldSchema(const QString& table);
    // The names of the tables, in creation order.
    QStringList TableNames();
    qint64 LastRowID() const;
    // Leaves the error state as it is; the stand of no file when closed.
    Datenstand AktuellerDatenstand() const;
    // A hold on the connection as it is open now; invalid from the start
    // while the connection is closed.
    merix::Oeffnungsbezug Oeffnungsbezug();

    bool Error() const;
    // SQLite's primary result code: SQLITE_IOERR for SQLITE_IOERR_WRITE as
    // well.
    int ErrorCode() const;
    QString ErrorMessage() const;
    // The error as the user reads it (Datenbankfehlertext; a lock that
    // another connection of the program holds is named as the program's own
    // work); empty without an error.
    QString Fehlermeldung() const;

    // Runs the handler now and then while a long statement works (about
    // every `instructions` steps of SQLite's machine), so that a window can
    // paint; when it returns false, the statement stops with an error. An
    // empty handler removes it. Lasts while the connection is open.
    void SetProgressHandler(std::function<bool()> handler, int instructions = 100000);

    // Copies the database of `quelle` page by page into this connection's
    // (a private temporary one, opened on an empty file name, serves), in
    // read transactions of `quelle` that each last about `hoechstensMs` at
    // most (as many pages as the disk gives in that time): a commit of
    // another connection to that file waits for one of them at most, never
    // for the whole copy. A commit in between makes the copy begin again, so
    // that it shows the file of one moment. `weiter` runs between two of
    // them, while nothing of the file is locked; false stops the copy, which
    // then fails. The error of a failure is this connection's.
    bool SeitenweiseKopieren(SQLiteDatabase& quelle, int hoechstensMs,
                             const std::function<bool()>& weiter = {});

    // Ends the unit of work; harmless when nothing is pending.
    bool Commit();
    // Rolls back what is pending; used by the layer's own guards only.
    void Rollback();
    bool InTransaction() const;
    void Close();

  private:
    std::shared_ptr<VerbindungsZustand> d;
};

// A failure of the database told to the user: a German sentence that names
// the cause of SQLite's result code (extended codes as well: a full disk,
// write protection, a damaged file, a file in use, a conflicting row...),
// then the database's own text and code as a detail line.
QString Datenbankfehlertext(int code, const QString& meldung);

// The number of a declared column type in the backup file's type list: Text
// 1, Smallint 2, Integer 3, Double 6, Date 8, Time 9, TimeStamp 10,
// Currency 11, Boolean 12, Binary 14, Blob 16 (letter case and a length such
// as "(40)" aside); 0 for any other type and for none.
int Typcode(const QString& declaredType);
// The declared type of a code of that list; empty for a code without one.
QString Typname(int code);

// A table or column name written as a quoted SQL identifier; a name that
// matches nothing makes the statement fail.
QString SqlName(const QString& name);

// Escapes the LIKE wildcards of a key with "\" so that
// "... like ? escape '\'" matches only the keys equal to it apart from the
// letter case of ASCII letters.
QString LikeLiteral(const QString& key);
// What such a "like" compares of a text: the text with the ASCII letters A
// to Z made small and every other character as it is, so that two texts
// match there exactly when their LikeSchluessel are equal.
QString LikeSchluessel(QString text);

}  // namespace merix

Q_DECLARE_METATYPE(merix::SqlTextbytes)
