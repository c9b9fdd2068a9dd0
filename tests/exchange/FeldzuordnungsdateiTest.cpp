/*
 * Checks the binary format in which field mappings, pairs of a file's heading and an import field,
 * are stored. ZuordnungenKodieren and ZuordnungenLesen turn mappings into bytes and back, and
 * ZuordnungenSpeichern and ZuordnungenLaden do the same with a file. Some expected bytes are
 * written out by hand, so a layout changed in both directions at once still fails. Refused input
 * gives an empty result and a text in the error string, which the caller may leave out by passing
 * nullptr.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "exchange/Feldzuordnungsdatei.h"

namespace merix::Kundenimport {
namespace {

TEST(FeldzuordnungsdateiTest, WritesTheKnownLayout) {
    const auto zwei = ZuordnungenKodieren({{"Name", "KnFirma"}, {"Ort", ""}}, nullptr);
    ASSERT_TRUE(zwei);
    // The first two bytes hold the count less one, low byte first, so two mappings give 01 00.
    // Each text follows as a length byte and its bytes: 2 + 5 + 8 + 4 + 1 = 20. The explicit
    // length is needed because the data contains zero bytes.
    EXPECT_EQ(*zwei, QByteArray("\x01\x00\x04Name\x07KnFirma\x03Ort\x00", 20));
    const auto leer = ZuordnungenKodieren({}, nullptr);
    ASSERT_TRUE(leer);
    // No mapping is 0 less one, which is -1 in 16 bits, hence FF FF.
    EXPECT_EQ(*leer, QByteArray("\xFF\xFF", 2));
    EXPECT_TRUE(ZuordnungenLesen(*leer, nullptr)->empty());
}

TEST(FeldzuordnungsdateiTest, ReadsBackWhatItWrote) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("Import-Vorgabe.IMS"));
    const std::vector<Feldzuordnung> zuordnungen = {{"Kundennr.", "KnNummer"},
                                                    {"Straße", "KnStrasse"},
                                                    {"Notiz", ""},
                                                    {"Fax", "Nummern:Telefax"}};
    QString fehler;
    ASSERT_TRUE(ZuordnungenSpeichern(pfad, zuordnungen, &fehler)) << fehler.toStdString();
    const auto gelesen = ZuordnungenLaden(pfad, &fehler);
    ASSERT_TRUE(gelesen) << fehler.toStdString();
    EXPECT_EQ(*gelesen, zuordnungen);
    // Field names compare without regard to letter case and come back as
    // the list spells them.
    const auto klein = ZuordnungenLesen(QByteArray("\x00\x00\x02Nr\x08knnummer", 14), nullptr);
    ASSERT_TRUE(klein);
    EXPECT_EQ(klein->front().Datenbank, QStringLiteral("KnNummer"));
}

TEST(FeldzuordnungsdateiTest, RefusesFilesThatAreNoMapping) {
    // Literals are split where a letter such as a or b would be read as a further digit of the hex
    // escape before it. FE FF is -2, one below the -1 of an empty list.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } faelle[] = {
        {"a field that is no field of the import",
         QByteArray("\x00\x00\x04Name\x13KnFirma; drop table", 27)},
        {"KnSkonto, which no customer column holds", QByteArray("\x00\x00\x01"
                                                                "a\x08KnSkonto",
                                                                13)},
        {"ends early", QByteArray("\x01\x00\x04Name\x07KnFirma\x03Or", 18)},
        {"a count beyond the file", QByteArray("\x05\x00\x01"
                                               "a\x00",
                                               5)},
        {"bytes beyond the count", QByteArray("\x00\x00\x01"
                                              "a\x00\x01"
                                              "b\x00",
                                              8)},
        {"a negative count", QByteArray("\xFE\xFF", 2)},
        {"one byte", QByteArray("\x00", 1)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        QString fehler;
        EXPECT_FALSE(ZuordnungenLesen(fall.Bytes, &fehler));
        EXPECT_FALSE(fehler.isEmpty());
    }
}

TEST(FeldzuordnungsdateiTest, RefusesWhatTheLayoutCannotHold) {
    QString fehler;
    EXPECT_FALSE(ZuordnungenKodieren({{QString(256, u'x'), ""}}, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("255")));
    // 128 two-byte letters are 256 bytes.
    EXPECT_FALSE(ZuordnungenKodieren({{QString(128, u'ä'), ""}}, nullptr));
    EXPECT_TRUE(ZuordnungenKodieren({{QString(127, u'ä'), ""}}, nullptr));
    // The count less one has to fit a signed 16-bit number: 32768 mappings store 32767, the
    // largest there is, and one more is refused.
    EXPECT_FALSE(ZuordnungenKodieren(std::vector<Feldzuordnung>(32769), nullptr));
    EXPECT_TRUE(ZuordnungenKodieren(std::vector<Feldzuordnung>(32768), nullptr));
}

TEST(FeldzuordnungsdateiTest, AFailedSaveKeepsTheOldFile) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("a.IMS"));
    ASSERT_TRUE(ZuordnungenSpeichern(pfad, {{"Nr", "KnNummer"}}, nullptr));
    QFile vorher(pfad);
    ASSERT_TRUE(vorher.open(QIODevice::ReadOnly));
    const QByteArray inhalt = vorher.readAll();
    vorher.close();
    QString fehler;
    // 300 letters exceed the length byte, so this save fails on its content; the next one fails
    // because the folder fehlt does not exist.
    EXPECT_FALSE(ZuordnungenSpeichern(pfad, {{QString(300, u'x'), ""}}, &fehler));
    EXPECT_FALSE(ZuordnungenSpeichern(ordner.filePath(QStringLiteral("fehlt/b.IMS")),
                                      {{"Nr", "KnNummer"}}, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    QFile nachher(pfad);
    ASSERT_TRUE(nachher.open(QIODevice::ReadOnly));
    EXPECT_EQ(nachher.readAll(), inhalt);
}

}  // namespace
}  // namespace merix::Kundenimport
