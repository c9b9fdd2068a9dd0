/*
 * Checks the form that edits the basic text settings of a PDFTextChunk. SetMeinchunk binds a
 * chunk, shows its values and enables the controls; typing, clicking an alignment button or
 * choosing a font writes back into that same shared chunk. Showing is not purely reading, since a
 * font name that is not listed may be replaced in the chunk by one that is. The font list and the
 * font menu are static state in PDFfontModul, so the fixture fills them before each test and
 * empties them after it.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTest>
#include <memory>

#include "controls/ColSelectRect.h"
#include "controls/Schriftenmenue.h"
#include "controls/ccTextbasisformate.h"
#include "documents/PDFTextChunk.h"
#include "documents/PDFfontModul.h"
#include "platform/PdfSchriftverzeichnis.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Textfeld.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

class ccTextbasisformateTest : public test::Kontrolltest {
  protected:
    void SetUp() override {
        Kontrolltest::SetUp();
        // This is a reference to the shared list, so changes reach the control without any further
        // call. Clearing first keeps earlier entries out of the expectations.
        auto& schriften = PDFfontModul::PSNameZuFamilie();
        schriften.Clear();
        schriften.SetValue(QStringLiteral("DejaVuSans"), QStringLiteral("DejaVu Sans"));
        schriften.SetValue(QStringLiteral("DejaVuSans-Bold"), QStringLiteral("DejaVu Sans"));
        schriften.SetValue(QStringLiteral("DejaVuSerif"), QStringLiteral("DejaVu Serif"));
        // One family of two faces and a family of one face.
        auto menue = std::make_unique<Menueeintrag>(QStringLiteral("Schriftart"));
        auto* familie = new Menueeintrag(QStringLiteral("Schriftfamilie"), "DejaVu Sans");
        for (const char* name : {"DejaVuSans", "DejaVuSans-Bold"}) {
            auto* schnitt = new Menueeintrag(QStringLiteral("Schriftschnitt"), name);
            // The tag is what a choice stores as TextFont. The family entry gets none, so choosing
            // it changes nothing.
            schnitt->SetTag(QString::fromLatin1(name));
            familie->Append(schnitt);
        }
        menue->Append(familie);
        auto* einzeln = new Menueeintrag(QStringLiteral("Schriftschnitt"), "DejaVu Serif");
        einzeln->SetTag(QStringLiteral("DejaVuSerif"));
        menue->Append(einzeln);
        PDFfontModul::SchriftenmenueSetzen(std::move(menue));

        mFormate = new ccTextbasisformate(mFenster);
        mFormate->Platzieren(10, 10, 374, 46);
        mChunk = std::make_shared<PDFTextChunk>();
        mChunk->TextFont = QStringLiteral("DejaVuSans");
        mChunk->SetTextSize(12);
        // 14.4 is 1.2 times the size of 12, the same ratio that typing a new size produces.
        mChunk->Zeilenabstand = 14.4;
        mChunk->Alignment = 2;
    }
    void TearDown() override {
        Kontextmenue::Installieren(nullptr);
        PDFfontModul::SchriftenmenueSetzen(nullptr);
        PDFfontModul::PSNameZuFamilie().Clear();
        Kontrolltest::TearDown();
    }

    // One character per button in the order 0 to 3, X for pressed, so alignment 2 reads --X-.
    QString Gedrueckt() const {
        QString knoepfe;
        for (int i = 0; i < 4; ++i) knoepfe += mFormate->bbAusrichtung(i)->Value() ? u'X' : u'-';
        return knoepfe;
    }
    // Types into the field as the user does and leaves it with Tab.
    void Eingeben(Textfeld* feld, const QString& text) {
        // Needs OeffnenMitChunk first, which creates mAnderes. The focus may change only after
        // events are processed, hence the waits. Since the whole text is selected the keys replace
        // it, and moving the focus to the other field makes the control take the value over.
        feld->SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([feld] { return feld->hasFocus(); }));
        EXPECT_EQ(feld->SelLength(), feld->Text().size()) << "the whole text is selected";
        QTest::keyClicks(feld, text);
        mAnderes->SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return mAnderes->hasFocus(); }));
    }
    void OeffnenMitChunk() {
        // The second field exists only to take the focus. It is made before Oeffnen so that it is
        // there when the window opens, while the chunk is bound afterwards, to a control that is
        // already open.
        mAnderes = new Textfeld(mFenster);
        mAnderes->Platzieren(10, 100, 100, 22);
        Oeffnen();
        mFormate->SetMeinchunk(mChunk);
    }

    test::Testdatenbank mDatenbank;
    ccTextbasisformate* mFormate = nullptr;
    Textfeld* mAnderes = nullptr;
    std::shared_ptr<PDFTextChunk> mChunk;
};

TEST_F(ccTextbasisformateTest, ShowsTheChunkAndWithoutOneIsDisabledWithTheLastValues) {
    ASSERT_FALSE(mFormate->isEnabled() && mFormate->Meinchunk());
    EXPECT_EQ(mFormate->bbSchriftart->Caption(), "Untitled");
    mChunk->TextFarbe = QColor(200, 10, 10);
    OeffnenMitChunk();
    EXPECT_TRUE(mFormate->isEnabled());
    EXPECT_EQ(Gedrueckt(), "--X-");
    EXPECT_EQ(mFormate->efSchriftgrad->Text(), "12");
    EXPECT_EQ(mFormate->efZeilenabstand->Text(), "14,4");
    EXPECT_EQ(mFormate->bbSchriftart->Caption(), "DejaVuSans");
    EXPECT_EQ(mFormate->rcSchriftfarbe->Value(), QColor(200, 10, 10));

    mFormate->SetMeinchunk(nullptr);
    EXPECT_FALSE(mFormate->isEnabled());
    EXPECT_EQ(mFormate->efZeilenabstand->Text(), "14,4");
    EXPECT_EQ(Gedrueckt(), "--X-");

    // An alignment outside the four shows none; an unknown font becomes the
    // first host font by being shown.
    auto anderer = std::make_shared<PDFTextChunk>();
    anderer->Alignment = 7;
    anderer->TextFont = QStringLiteral("Gibtsnicht");
    mFormate->SetMeinchunk(anderer);
    EXPECT_EQ(Gedrueckt(), "----");
    EXPECT_EQ(anderer->TextFont, "DejaVuSans");
    EXPECT_EQ(mFormate->bbSchriftart->Caption(), "DejaVuSans");
    // Alignment 7 pressed no button, yet a click still stores a regular value: button 1 writes 1.
    test::Kontrolltest::Klicken(mFormate->bbAusrichtung(1));
    EXPECT_EQ(anderer->Alignment, 1);
    EXPECT_EQ(Gedrueckt(), "-X--");

    // Without any host font the chunk keeps its own.
    PDFfontModul::PSNameZuFamilie().Clear();
    // Set again because showing had already changed the name to DejaVuSans. With an empty list
    // there is no replacement to write.
    anderer->TextFont = QStringLiteral("Gibtsnicht");
    mFormate->AllesZeigen();
    EXPECT_EQ(anderer->TextFont, "Gibtsnicht");
}

// A block without a font of its own is set in the desktop's sans-serif: the
// button names that family and showing the block leaves it without one, so
// that no first-listed font (a mathematics font, say) slips into the form.
TEST_F(ccTextbasisformateTest, AChunkWithoutAFontShowsTheDesktopsSansSerif) {
    // Listed first, as such a font was on a plain desktop.
    auto& schriften = PDFfontModul::PSNameZuFamilie();
    schriften.Clear();
    schriften.SetValue(QStringLiteral("AaaMathe-Regular"), QStringLiteral("Aaa Mathe"));
    schriften.SetValue(QStringLiteral("DejaVuSans"), QStringLiteral("DejaVu Sans"));
    mChunk->TextFont.clear();
    OeffnenMitChunk();
    // Checked after showing: the name must still be empty, as the fallback belongs to the display
    // and not to the stored block.
    EXPECT_EQ(mChunk->TextFont, QString());
    const QString standard = PdfSchriftverzeichnis::Standardfamilie();
    EXPECT_FALSE(standard.isEmpty());
    EXPECT_EQ(mFormate->bbSchriftart->Caption(), standard);
    EXPECT_EQ(PdfSchriftverzeichnis::Schrift(QString(), 10).family(), standard);
    // Asks Qt independently for the sans-serif face; QFontInfo reports the family really matched
    // rather than the one requested.
    QFont sansSerif(QStringLiteral("sans-serif"));
    sansSerif.setStyleHint(QFont::SansSerif);
    EXPECT_EQ(standard, QFontInfo(sansSerif).family());
}

// A block whose font the menu does not offer (an old form's "Arial", a
// standard font stored by its family) takes a face by family and style: the
// family's regular face, else the standard text face, never the first face
// listed (a mathematics font on a plain desktop). The PDF then prints it in
// that face.
TEST_F(ccTextbasisformateTest, AFontTheMenuLacksTakesAFaceByFamilyNotTheFirstListed) {
    auto& schriften = PDFfontModul::PSNameZuFamilie();
    schriften.Clear();
    schriften.SetValue(QStringLiteral("AaaMathe-Regular"), QStringLiteral("Aaa Mathe"));
    // Bold stands before the regular face, so a search that took the family's first entry would
    // return DejaVuSans-Bold for "dejavu sans".
    schriften.SetValue(QStringLiteral("DejaVuSans-Bold"), QStringLiteral("DejaVu Sans"));
    schriften.SetValue(QStringLiteral("DejaVuSans"), QStringLiteral("DejaVu Sans"));
    schriften.SetValue(QStringLiteral("DejaVuSerif"), QStringLiteral("DejaVu Serif"));
    // gespeichert goes in, gezeigt is the name written back, and familie is what the font resolves
    // to. Unknown names end at DejaVuSans, a family name is matched without regard to case, and a
    // listed face stays itself.
    const struct {
        const char* gespeichert;
        const char* gezeigt;
        const char* familie;
    } faelle[] = {
        {"Arial", "DejaVuSans", "DejaVu Sans"},
        {"Gibtsnicht", "DejaVuSans", "DejaVu Sans"},
        {"DejaVu Serif", "DejaVuSerif", "DejaVu Serif"},
        {"dejavu sans", "DejaVuSans", "DejaVu Sans"},
        {"DejaVuSans-Bold", "DejaVuSans-Bold", "DejaVu Sans"},
    };
    OeffnenMitChunk();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gespeichert);
        // A new chunk for each case, as showing overwrites TextFont.
        auto chunk = std::make_shared<PDFTextChunk>();
        chunk->TextFont = QString::fromUtf8(fall.gespeichert);
        mFormate->SetMeinchunk(chunk);
        EXPECT_EQ(chunk->TextFont, fall.gezeigt);
        EXPECT_EQ(mFormate->bbSchriftart->Caption(), fall.gezeigt);
        const QFontInfo gedruckt(PdfSchriftverzeichnis::Schrift(chunk->TextFont, 10));
        EXPECT_EQ(gedruckt.family(), fall.familie);
        EXPECT_FALSE(gedruckt.italic());
    }
}

TEST_F(ccTextbasisformateTest, TypedSizesAndSpacingsGoIntoTheChunk) {
    // Every case starts from size 12 and spacing 20. A new size sets the spacing to 1.2 times
    // itself: 10 gives 12, and abc, read as 0, gives 0. Typing 12,0 equals the stored 12, so the
    // spacing stays 20 and the text is left as typed, whereas 20,0 in the spacing field is
    // rewritten as 20.
    struct Fall {
        const char* Name;
        bool Groesse;  // typed into the size field, else the spacing field
        const char* Eingabe;
        double Schriftgrad;
        double Zeilenabstand;
        const char* FeldDanach;
    } faelle[] = {
        {"a new size resets the spacing", true, "10", 10, 12, "10"},
        {"the same size changes nothing", true, "12,0", 12, 20, "12,0"},
        {"letters give size 0", true, "abc", 0, 0, "0"},
        {"spacing of one's own", false, "16,5", 12, 16.5, "16,5"},
        {"unchanged spacing is shown anew", false, "20,0", 12, 20, "20"},
        {"letters give spacing 0", false, "x", 12, 0, "0"},
    };
    OeffnenMitChunk();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        mChunk->SetTextSize(12);
        // Set after the size, so the start value is 20 whatever SetTextSize does to the spacing.
        mChunk->Zeilenabstand = 20;
        mFormate->AllesZeigen();
        Textfeld* feld = f.Groesse ? mFormate->efSchriftgrad : mFormate->efZeilenabstand;
        Eingeben(feld, QString::fromUtf8(f.Eingabe));
        EXPECT_DOUBLE_EQ(mChunk->TextSize(), f.Schriftgrad);
        EXPECT_DOUBLE_EQ(mChunk->Zeilenabstand, f.Zeilenabstand);
        EXPECT_EQ(feld->Text().toStdString(), f.FeldDanach);
    }
}

TEST_F(ccTextbasisformateTest, TheFontMenuStoresTheChosenFace) {
    OeffnenMitChunk();
    QString waehlen;
    // waehlen is captured by reference, so each case changes the choice without installing a new
    // handler.
    Kontextmenue::Installieren([&waehlen](Menueeintrag& wurzel, QPoint) {
        return waehlen.isEmpty() ? nullptr : wurzel.Finden(waehlen);
    });
    struct Fall {
        const char* Wahl;  // item name found in the menu, empty: dismissed
        const char* Danach;
    } faelle[] = {
        {"", "DejaVuSans"},
        {"Schriftfamilie", "DejaVuSans"},
        {"Schriftschnitt", "DejaVuSans"},  // the first face
    };
    for (const Fall& f : faelle) {
        waehlen = QString::fromUtf8(f.Wahl);
        test::Kontrolltest::Klicken(mFormate->bbSchriftart);
        EXPECT_EQ(mChunk->TextFont.toStdString(), f.Danach) << f.Wahl;
    }
    // Takes the second face of the first family. It differs from the font the chunk already has,
    // so here the store becomes visible, which the first face above could not show.
    Kontextmenue::Installieren(
        [](Menueeintrag& wurzel, QPoint) { return wurzel.Item(0)->Item(1); });
    test::Kontrolltest::Klicken(mFormate->bbSchriftart);
    EXPECT_EQ(mChunk->TextFont, "DejaVuSans-Bold");
    EXPECT_EQ(mFormate->bbSchriftart->Caption(), "DejaVuSans-Bold");
    // The family of one face sits directly in the root, so this choice is a tagged entry without a
    // submenu.
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) { return wurzel.Item(1); });
    test::Kontrolltest::Klicken(mFormate->bbSchriftart);
    EXPECT_EQ(mChunk->TextFont, "DejaVuSerif");

    mFormate->SetMeinchunk(nullptr);
    bool gezeigt = false;
    Kontextmenue::Installieren([&gezeigt](Menueeintrag&, QPoint) {
        gezeigt = true;
        return nullptr;
    });
    test::Kontrolltest::Klicken(mFormate->bbSchriftart);
    EXPECT_FALSE(gezeigt) << "a disabled container takes no clicks";
}

}  // namespace
}  // namespace merix
