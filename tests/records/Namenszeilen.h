#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include "platform/SQLiteDatabase.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {

// Rows of a master-data table seen only by key and name; `Art` names the
// table, its key column and its name column (tabelle, schluessel,
// namenspalte).

// A row that holds its key and name alone, committed.
template <typename Art>
void NamenszeileEinfuegen(SQLiteDatabase& db, const Art& art, qint64 key, const QVariant& name) {
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                                  .arg(QLatin1String(art.tabelle), QLatin1String(art.schluessel),
                                       QLatin1String(art.namenspalte)),
                              {key, name}))
        << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
}

// The names of every row under the key.
template <typename Art>
QStringList NamenUnterSchluessel(SQLiteDatabase& db, const Art& art, qint64 key) {
    QStringList namen;
    auto zeilen = db.SQLSelect(QStringLiteral("select %1 from %2 where %3=?")
                                   .arg(QLatin1String(art.namenspalte), QLatin1String(art.tabelle),
                                        QLatin1String(art.schluessel)),
                               {key});
    for (; zeilen && !zeilen->AtEnd(); zeilen->MoveNext())
        namen << zeilen->IdxField(1).StringValue();
    return namen;
}

// A fresh test database with the two helpers above bound to it.
class Namenstabellentest : public ::testing::Test {
  protected:
    SQLiteDatabase& Db() { return mDatenbank.Db(); }

    template <typename Art>
    void Einfuegen(const Art& art, qint64 key, const QVariant& name) {
        NamenszeileEinfuegen(Db(), art, key, name);
    }
    template <typename Art>
    QStringList Namen(const Art& art, qint64 key) {
        return NamenUnterSchluessel(Db(), art, key);
    }

    Testdatenbank mDatenbank;
};

}  // namespace merix::test
