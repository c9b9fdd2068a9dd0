#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Dateiersatz.h"
#include "testkit/Dateigrenze.h"

namespace merix {
namespace {

QByteArray Inhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(fehlt)");
}

class DateiersatzTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(mOrdner.isValid());
        ASSERT_FALSE(DateiSchreiben(mPfad, "alter Inhalt"));
    }
    QTemporaryDir mOrdner;
    const QString mPfad = mOrdner.filePath(QStringLiteral("ziel.txt"));
};

TEST_F(DateiersatzTest, StreamedFileReplacesTheOldOneOnlyWhenComplete) {
    {
        Dateiersatz datei(mPfad);
        ASSERT_FALSE(datei.Oeffnen());
        EXPECT_TRUE(datei.Schreiben("neu"));
        EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");
        // Gone without Abschliessen: nothing is replaced.
    }
    EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");

    Dateiersatz datei(mPfad);
    ASSERT_FALSE(datei.Oeffnen());
    EXPECT_TRUE(datei.Schreiben("neuer "));
    EXPECT_TRUE(datei.Schreiben("Inhalt"));
    EXPECT_EQ(datei.Abschliessen(), std::nullopt);
    EXPECT_EQ(Inhalt(mPfad), "neuer Inhalt");
}

TEST_F(DateiersatzTest, AFullDiskIsReportedAndKeepsTheOldFile) {
    const QByteArray gross(64 * 1024, 'x');
    {
        Dateiersatz datei(mPfad);
        ASSERT_FALSE(datei.Oeffnen());
        test::Dateigrenze grenze(1024);
        ASSERT_TRUE(grenze.Gesetzt());
        // The buffered part may be taken at first and fail only at the flush;
        // either way the writes after the failure are skipped.
        bool ok = true;
        for (int i = 0; i < 4; ++i) ok = datei.Schreiben(gross) && ok;
        EXPECT_FALSE(ok);
        const auto grund = datei.Abschliessen();
        grenze.Aufheben();
        ASSERT_TRUE(grund);
        EXPECT_FALSE(grund->isEmpty());
    }
    EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");

    test::Dateigrenze grenze(1024);
    ASSERT_TRUE(grenze.Gesetzt());
    const auto grund = DateiSchreiben(mPfad, gross);
    grenze.Aufheben();
    ASSERT_TRUE(grund);
    EXPECT_FALSE(grund->isEmpty());
    EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");
}

TEST_F(DateiersatzTest, AnUnwritablePlaceIsReportedAtOpening) {
    // A folder stands where the file should go.
    Dateiersatz datei(mOrdner.path());
    const auto grund = datei.Oeffnen();
    ASSERT_TRUE(grund);
    EXPECT_FALSE(grund->isEmpty());
    EXPECT_EQ(datei.Abschliessen(), grund);
    EXPECT_FALSE(datei.Schreiben("x"));
}

}  // namespace
}  // namespace merix
