#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Dateisperre.h"

namespace merix {
namespace {

// Why a lock cannot be taken is told in the user's words, as for every
// file the program writes.
TEST(Dateisperre, AFailureIsToldInGerman) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString imWeg = ordner.filePath("Firma.mxb");
    ASSERT_TRUE(QDir(ordner.path()).mkdir("Firma.mxb.lock"));
    const QString ohneOrdner = ordner.filePath("fehlt/Firma.mxb");
    const struct {
        QString Datei;
        QString Grund;
    } faelle[] = {
        {imWeg, QStringLiteral("„%1.lock“ ist ein Ordner.").arg(QDir::toNativeSeparators(imWeg))},
        {ohneOrdner, QStringLiteral("Der Ordner „%1“ besteht nicht.")
                         .arg(QDir::toNativeSeparators(ordner.filePath("fehlt")))},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Datei.toStdString());
        Dateisperre sperre(fall.Datei);
        EXPECT_EQ(sperre.Nehmen(), Dateisperre::Ergebnis::Fehler);
        EXPECT_FALSE(sperre.Gehalten());
        EXPECT_EQ(sperre.Fehlertext(), fall.Grund);
    }
}

}  // namespace
}  // namespace merix
