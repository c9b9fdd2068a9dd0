#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QImage>
#include <QTest>

#include "controls/caWorkmenu.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {
namespace {

class caWorkmenuTest : public test::Kontrolltest {
  protected:
    void TearDown() override {
        Kontextmenue::Installieren(nullptr);
        Kontrolltest::TearDown();
    }

    // A button placed as the containers place it, whose host fills two
    // commands and writes every event into the protocol.
    caWorkmenu* Neu() {
        auto* knopf = new caWorkmenu(mFenster);
        knopf->Platzieren(72, 32, 28, 28);
        knopf->Open = [this] { mProtokoll << QStringLiteral("Open"); };
        // The count is noted before the appends, so a 0 proves that the host was handed an empty
        // root.
        knopf->GiveMeMenuValues = [this](caWorkmenu&, Menueeintrag& menue) {
            mProtokoll << QStringLiteral("GiveMeMenuValues %1").arg(menue.Count());
            menue.Append(new Menueeintrag(QStringLiteral("Einfuegen"), QStringLiteral("Einfügen")));
            menue.Append(new Menueeintrag(QStringLiteral("Vorgabe"), QStringLiteral("Vorgabe")));
        };
        // Records menuactive as 1 or 0, which shows that the flag is already set when the host
        // adjusts the entries. Disabling Vorgabe here is what puts the minus after its name in the
        // protocol.
        knopf->CheckMenuItems = [this](caWorkmenu& sender, Menueeintrag& menue) {
            mProtokoll << QStringLiteral("CheckMenuItems %1").arg(sender.menuactive);
            menue.Child(QStringLiteral("Vorgabe"))->SetEnabled(false);
        };
        knopf->MenueSelected = [this](caWorkmenu&, Menueeintrag& gewaehlt) {
            mProtokoll << QStringLiteral("MenueSelected ") + gewaehlt.Name();
        };
        return knopf;
    }

    // The menu stand-in: notes what it was shown and what the button showed
    // meanwhile, and chooses the item of that name (none for an empty name).
    void Waehlen(caWorkmenu* knopf, const QString& name) {
        Kontextmenue::Installieren([this, knopf, name](Menueeintrag& wurzel, QPoint) {
            QStringList zeilen;
            for (int i = 0; i < wurzel.Count(); ++i)
                zeilen << wurzel.Item(i)->Name() + (wurzel.Item(i)->Enabled() ? "" : "-");
            mProtokoll << QStringLiteral("Menü ") + zeilen.join(u',');
            // Taken inside the handler, while the menu counts as open; once the press is over the
            // button no longer shows this picture.
            mWaehrenddessen = Bild(knopf);
            return name.isEmpty() ? nullptr : wurzel.Child(name);
        });
    }

    // The picture the button shows, by the colour of its face (the
    // artwork's three faces differ).
    static QString Bild(caWorkmenu* knopf) {
        // The sampled point must lie on the face in all three pictures. An unlisted colour is
        // returned as its name, so a failed comparison shows what was found.
        const QColor farbe = knopf->grab().toImage().pixelColor(10, 22);
        if (farbe == QColor(224, 224, 224)) return QStringLiteral("normal");
        if (farbe == QColor(200, 220, 245)) return QStringLiteral("over");
        if (farbe == QColor(110, 140, 190)) return QStringLiteral("active");
        return farbe.name();
    }

    // Sends the enter event straight to the widget, so the hover state does not depend on where
    // the real pointer is.
    static void Betreten(caWorkmenu* knopf) {
        const QPointF p(14, 14);
        QEnterEvent betreten(p, knopf->mapToGlobal(p), knopf->mapToGlobal(p));
        QApplication::sendEvent(knopf, &betreten);
    }

    QString mWaehrenddessen;
};

TEST_F(caWorkmenuTest, OpeningBuildsTheMenuAndAPressHandsBackTheChoice) {
    caWorkmenu* knopf = Neu();
    Oeffnen();
    // Oeffnen starts a new protocol; the opening itself went before.
    ASSERT_NE(knopf->DasMenue, nullptr);
    EXPECT_EQ(knopf->DasMenue->Count(), 2);
    EXPECT_FALSE(knopf->menuactive);
    EXPECT_EQ(knopf->focusPolicy(), Qt::NoFocus);

    Waehlen(knopf, QStringLiteral("Einfuegen"));
    mBeanspruchen = true;
    QTest::mouseClick(knopf, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(mProtokoll, QStringList({"CheckMenuItems 1", "Menü Einfuegen,Vorgabe-",
                                       "MenueSelected Einfuegen"}));
    EXPECT_EQ(mWaehrenddessen, "active") << "the pressed picture shows with the menu";
    EXPECT_FALSE(knopf->menuactive);
    EXPECT_FALSE(knopf->Mouseover);

    // A second building drops the old menu and hands over an empty root.
    mProtokoll.clear();
    // Only for comparing addresses: the rebuild replaces the menu held by DasMenue, so alt must
    // not be dereferenced afterwards.
    Menueeintrag* alt = knopf->DasMenue.get();
    knopf->menueaufbau();
    EXPECT_NE(knopf->DasMenue.get(), alt);
    EXPECT_EQ(mProtokoll, QStringList{"GiveMeMenuValues 0"});
}

TEST_F(caWorkmenuTest, ADismissedMenuSelectsNothingAndTheNormalPictureReturns) {
    caWorkmenu* knopf = Neu();
    Oeffnen();
    EXPECT_EQ(Bild(knopf), "normal");
    Betreten(knopf);
    EXPECT_TRUE(knopf->Mouseover);
    EXPECT_EQ(Bild(knopf), "over");

    Waehlen(knopf, QString());
    QTest::mouseClick(knopf, Qt::LeftButton, Qt::NoModifier, QPoint(14, 14));
    EXPECT_EQ(mProtokoll, QStringList({"CheckMenuItems 1", "Menü Einfuegen,Vorgabe-"}));
    EXPECT_FALSE(knopf->menuactive);
    EXPECT_FALSE(knopf->Mouseover) << "though the pointer rests on the button";
    EXPECT_EQ(Bild(knopf), "normal");
}

TEST_F(caWorkmenuTest, WithoutHandlersAPressStillShowsTheEmptyMenu) {
    auto* knopf = new caWorkmenu(mFenster);
    knopf->Platzieren(72, 32, 28, 28);
    Oeffnen();
    ASSERT_NE(knopf->DasMenue, nullptr);
    EXPECT_EQ(knopf->DasMenue->Count(), 0);
    Waehlen(knopf, QString());
    QTest::mouseClick(knopf, Qt::MiddleButton);
    EXPECT_EQ(mProtokoll, QStringList{"Menü "});
    EXPECT_EQ(mWaehrenddessen, "active");
    EXPECT_EQ(Bild(knopf), "normal");
}

TEST_F(caWorkmenuTest, PicturesAreMaskedAtTheCorners) {
    caWorkmenu knopf;
    knopf.resize(28, 28);
    QImage bild(28, 28, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the transparent fill makes alpha 0 mean that nothing
    // was painted there.
    bild.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which could otherwise fill the corners
    // too.
    knopf.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0) << "the corner shows the container";
    EXPECT_EQ(qAlpha(bild.pixel(14, 14)), 255);
}

}  // namespace
}  // namespace merix
