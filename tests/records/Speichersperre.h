#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "platform/SQLiteDatabase.h"

namespace merix::test {

// Makes the database refuse every insert and update (and delete) of one table
// for its lifetime, as a full disk or a locked file would: the statement
// fails with "gesperrt".
class Speichersperre {
  public:
    Speichersperre(SQLiteDatabase& db, const QString& tabelle, const char* art = nullptr)
        : mDb(db) {
        const QStringList arten =
            art ? QStringList{QString::fromLatin1(art)} : QStringList{"insert", "update", "delete"};
        for (const QString& a : arten) {
            const QString name = QStringLiteral("sperre_") + a;
            EXPECT_TRUE(mDb.SQLExecute(QStringLiteral("create temp trigger %1 before %2 on %3 "
                                                      "begin select raise(abort, 'gesperrt'); end")
                                           .arg(name, a, tabelle)))
                << mDb.ErrorMessage().toStdString();
            mTrigger << name;
        }
        EXPECT_TRUE(mDb.Commit());
    }
    ~Speichersperre() {
        for (const QString& name : mTrigger)
            EXPECT_TRUE(mDb.SQLExecute(QStringLiteral("drop trigger ") + name));
        EXPECT_TRUE(mDb.Commit());
    }
    Speichersperre(const Speichersperre&) = delete;
    Speichersperre& operator=(const Speichersperre&) = delete;

  private:
    SQLiteDatabase& mDb;
    QStringList mTrigger;
};

}  // namespace merix::test
