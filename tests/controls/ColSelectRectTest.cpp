/*
 * Checks a colour swatch that asks for a new colour when clicked. A function installed in place of
 * the colour chooser notes the question and gives the prepared answer, while the swatch's action
 * writes the new value into mProtokoll. The swatch is also grabbed as an image, so that the
 * painted colour is compared along with the stored one.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <optional>

#include "controls/ColSelectRect.h"
#include "platform/gui/Farbwahl.h"
#include "platform/gui/Kontrollfenster.h"

namespace merix {
namespace {

class ColSelectRectTest : public test::Kontrolltest {
  protected:
    void TearDown() override {
        // The installed chooser refers to locals of the test and must not outlast it.
        Farbwahl::Installieren(nullptr);
        Kontrolltest::TearDown();
    }
    // Whether every pixel of the swatch shows the colour.
    static bool Ganz(ColSelectRect* rect, const QColor& farbe) {
        const QImage bild = rect->grab().toImage();
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y).rgb() != farbe.rgb()) return false;
        // A null image has no pixels, so the loops find no mismatch; it must not count as painted.
        return !bild.isNull();
    }
};

TEST_F(ColSelectRectTest, AConfirmedColourIsPaintedAndAnnouncedOnce) {
    auto* rect = new ColSelectRect(mFenster);
    rect->Platzieren(20, 20, 40, 20);
    // An empty optional stands for a cancelled choice.
    std::optional<QColor> antwort;
    QStringList gefragt;
    Farbwahl::Installieren([&](const QString& prompt, const QColor& start) {
        gefragt << prompt + u'|' + start.name();
        return antwort;
    });
    int aktionen = 0;
    rect->action = [&] {
        ++aktionen;
        mProtokoll << rect->Value().name();
    };
    Oeffnen();
    EXPECT_TRUE(Ganz(rect, Qt::black));
    rect->SetValue(QColor("#336699"));
    EXPECT_TRUE(Ganz(rect, QColor("#336699")));
    // Setting the value from code repaints but does not announce.
    EXPECT_EQ(aktionen, 0);

    struct Fall {
        const char* was;
        std::optional<QColor> antwort;
        QPoint loslassen;  // relative to the swatch
        QColor danach;
        QStringList protokoll;
    };
    // The cases build on one another, since the swatch keeps its colour between them: the
    // cancelled case expects the colour left by the one before. Confirming the same colour is
    // still announced.
    const Fall faelle[] = {
        {"other colour", QColor("#ff8000"), {10, 10}, QColor("#ff8000"), {"#ff8000"}},
        {"same colour", QColor("#ff8000"), {10, 10}, QColor("#ff8000"), {"#ff8000"}},
        {"cancelled", std::nullopt, {10, 10}, QColor("#ff8000"), {}},
        {"released outside", QColor("#00a050"), {200, 150}, QColor("#00a050"), {"#00a050"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        mProtokoll.clear();
        gefragt.clear();
        const QColor vorher = rect->Value();
        antwort = f.antwort;
        QTest::mousePress(rect, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The point (200, 150) lies outside the swatch of 40 by 20, yet the question comes and the
        // answer counts.
        QTest::mouseRelease(rect, Qt::LeftButton, Qt::NoModifier, f.loslassen);
        // The prompt is empty and the chooser starts from the current colour, so the first case
        // records "|#336699".
        EXPECT_EQ(gefragt, QStringList{u'|' + vorher.name()});
        EXPECT_EQ(rect->Value(), f.danach);
        EXPECT_TRUE(Ganz(rect, f.danach));
        EXPECT_EQ(mProtokoll, f.protokoll);
    }
}

}  // namespace
}  // namespace merix
