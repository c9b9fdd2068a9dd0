#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <algorithm>

#include "Stammdatenfensterumgebung.h"
#include "masterdata_editors/IndigoFarbenEditor.h"
#include "masterdata_editors/IndigoFarbenliste.h"
#include "masterdata_editors/Stammdateneditoren.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textfeld.h"
#include "records/IndigoFarbenklasse.h"

namespace merix {
namespace {

using Art = test::ScriptedDialogs::CallKind;
using test::Abarbeiten;

// Inks opened as the ink list opens them, through the window register, with
// German regional settings.
class IndigoFarbenEditorTest : public test::Stammdatenfensterumgebung {
  protected:
    void SetUp() override {
        mLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Merixmodul::StammdateneditorenRegistrieren();
        Stammdatenfensterumgebung::SetUp();
    }
    void TearDown() override {
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<IndigoFarbenEditor*>(f);
                editor && editor->Farbe().Changed())
                mDialoge->QueueAnswer(QuestionAnswer::Alternate);
        Stammdatenfensterumgebung::TearDown();
        // The other tests of the ink list see it without its editor.
        Fensterregister::Registrieren(QString::fromUtf8(Fensterregister::kIndigoFarbenEditor), {});
        QLocale::setDefault(mLocale);
    }

    static IndigoFarbenEditor* Oeffnen(const char* schluessel) {
        Fenster* fenster = Fensterregister::Erzeugen(
            QString::fromUtf8(Fensterregister::kIndigoFarbenEditor), QString::fromUtf8(schluessel));
        auto* editor = qobject_cast<IndigoFarbenEditor*>(fenster);
        if (!editor) return nullptr;
        editor->Oeffnen();
        QApplication::setActiveWindow(editor->window());
        Abarbeiten();
        return editor;
    }
    // Types into the field as the user does and leaves it for the name (or
    // the name for the stock).
    static void Eingeben(IndigoFarbenEditor& editor, Textfeld& feld, const QString& text) {
        feld.setFocus();
        Abarbeiten();
        QTest::keyClick(&feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&feld, Qt::Key_Delete);
        QTest::keyClicks(&feld, text);
        (&feld == editor.efName ? editor.efVorrat : editor.efName)->setFocus();
        Abarbeiten();
    }

    QLocale mLocale;
};

// A new ink opens in its name with "NEU" selected: typing replaces it.
TEST_F(IndigoFarbenEditorTest, ANewInksNameIsReplacedByWhatIsTyped) {
    IndigoFarbenEditor* editor = Oeffnen("0");
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->efName->hasFocus());
    QTest::keyClicks(editor->efName, QStringLiteral("Skala Cyan"));
    EXPECT_EQ(editor->efName->Text(), QStringLiteral("Skala Cyan"));
    // Closing takes the name and asks; the new ink is discarded.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(editor->Schliessen());
    Abarbeiten();
    EXPECT_EQ(
        mDb.Db().SelectValue(QStringLiteral("Select count(*) from Indigofarben")).toLongLong(), 0);
}

// A new ink: its defaults, what each field makes of a typed text, and the
// save that inserts it.
TEST_F(IndigoFarbenEditorTest, ANewInkShowsItsDefaultsAndEachFieldStoresWhatItShows) {
    IndigoFarbenEditor* editor = Oeffnen("0");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Indigo-Druckfarben-Definition"));
    EXPECT_EQ(editor->size(), QSize(600, 170));
    EXPECT_EQ(editor->efName->Text(), QStringLiteral("NEU"));
    EXPECT_EQ(editor->pmFarbtyp->Text(), QStringLiteral("Sonderfarbe"));
    ASSERT_EQ(editor->pmFarbtyp->ListCount(), 5);
    EXPECT_EQ(editor->pmFarbtyp->List(3), QStringLiteral("Gelb"));
    EXPECT_EQ(editor->efImpressions->Text(), QStringLiteral("1000"));
    EXPECT_EQ(editor->efMinimum->Text(), QStringLiteral("1"));
    EXPECT_EQ(editor->efVorrat->Text(), QStringLiteral("0"));
    EXPECT_EQ(editor->efPreis->Text(), QStringLiteral("0,00 €"));
    EXPECT_FALSE(editor->cbDoubleImpression->Value());
    EXPECT_FALSE(editor->bbSichern1->isEnabled());

    IndigoFarbenklasse& farbe = editor->Farbe();
    const struct {
        Textfeld* Feld;
        const char* Getippt;
        const char* Gezeigt;
        qint64 IndigoFarbenklasse::*Wert;
        qint64 Erwartet;
    } ganzzahlen[] = {
        {editor->efImpressions, "0.5", "1", &IndigoFarbenklasse::DruckeVollflaeche, 1},
        {editor->efImpressions, "-3", "1", &IndigoFarbenklasse::DruckeVollflaeche, 1},
        {editor->efImpressions, "1.500", "1", &IndigoFarbenklasse::DruckeVollflaeche, 1},
        {editor->efImpressions, "12abc", "12", &IndigoFarbenklasse::DruckeVollflaeche, 12},
        {editor->efImpressions, "", "1", &IndigoFarbenklasse::DruckeVollflaeche, 1},
        {editor->efMinimum, "-5", "0", &IndigoFarbenklasse::Minimalvorrat, 0},
        {editor->efMinimum, "2,5", "2", &IndigoFarbenklasse::Minimalvorrat, 2},
        {editor->efVorrat, "2.9", "2", &IndigoFarbenklasse::Vorrat, 2},
        {editor->efVorrat, "-0.5", "0", &IndigoFarbenklasse::Vorrat, 0},
    };
    for (const auto& g : ganzzahlen) {
        Eingeben(*editor, *g.Feld, QString::fromUtf8(g.Getippt));
        EXPECT_EQ(g.Feld->Text(), QString::fromUtf8(g.Gezeigt)) << g.Getippt;
        EXPECT_EQ(farbe.*g.Wert, g.Erwartet) << g.Getippt;
    }

    // The price is kept unrounded and shown in the currency format; entering
    // the field shows the bare number.
    Eingeben(*editor, *editor->efPreis, QStringLiteral("12,345"));
    EXPECT_EQ(farbe.Preis, 12.345);
    EXPECT_EQ(editor->efPreis->Text(), QStringLiteral("12,35 €"));
    editor->efPreis->setFocus();
    Abarbeiten();
    EXPECT_EQ(editor->efPreis->Text(), QStringLiteral("12,345"));

    editor->pmFarbtyp->SetListIndex(4);
    EXPECT_EQ(farbe.Grundfarbe, QStringLiteral("K"));
    QTest::mouseClick(editor->cbDoubleImpression, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(farbe.DoppelImpression);
    Eingeben(*editor, *editor->efName, QStringLiteral("cyan"));
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    EXPECT_EQ(farbe.ID, 1u);
    EXPECT_EQ(Wert("Select ifName || '/' || ifGrundfarbe || '/' || ifVolldrucke || '/' || "
                   "ifMinimum || '/' || ifVorrat || '/' || ifPreis || '/' || ifDoubleImp "
                   "from Indigofarben"),
              QStringLiteral("cyan/K/1/2/0/12.345/1"));

    // A correction in letter case only is a change, and stored.
    Eingeben(*editor, *editor->efName, QStringLiteral("Cyan"));
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    QTest::mouseClick(editor->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    EXPECT_EQ(Wert("Select group_concat(ifID || ifName) from Indigofarben"),
              QStringLiteral("1Cyan"));
    EXPECT_TRUE(mDialoge->Calls().empty());
}

// Stored codes are matched without letter case; one that names no type
// selects nothing and is kept.
TEST_F(IndigoFarbenEditorTest, StoredTypeCodesSelectTheirEntryWithoutLetterCase) {
    Ausfuehren(
        "Insert into Indigofarben (ifID, ifName, ifGrundfarbe, ifVolldrucke) values "
        "(1, 'Cyan', 'c', 4000), (2, 'Gold', 'G', 4000)");
    IndigoFarbenEditor* cyan = Oeffnen("1");
    ASSERT_TRUE(cyan);
    EXPECT_EQ(cyan->pmFarbtyp->Text(), QStringLiteral("Cyan"));
    EXPECT_FALSE(cyan->bbSichern1->isEnabled());
    IndigoFarbenEditor* gold = Oeffnen("2");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->pmFarbtyp->ListIndex(), -1);
    EXPECT_EQ(gold->Farbe().Grundfarbe, QStringLiteral("G"));
    EXPECT_FALSE(gold->bbSichern1->isEnabled());
}

// An ink whose row has gone is stored again under its key; a failed save is
// told once and leaves the button enabled.
TEST_F(IndigoFarbenEditorTest, SavingStoresTheRowOrReportsTheFailureOnce) {
    IndigoFarbenEditor* ohneZeile = Oeffnen("9");
    ASSERT_TRUE(ohneZeile);
    EXPECT_EQ(ohneZeile->efName->Text(), QString());
    Eingeben(*ohneZeile, *ohneZeile->efName, QStringLiteral("Magenta"));
    QTest::mouseClick(ohneZeile->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(Wert("Select group_concat(ifID || ifName) from Indigofarben"),
              QStringLiteral("9Magenta"));
    EXPECT_FALSE(ohneZeile->bbSichern1->isEnabled());
    EXPECT_TRUE(mDialoge->Calls().empty());

    Ausfuehren(
        "Create trigger nein before update on Indigofarben begin select raise(abort, "
        "'nein'); end");
    Eingeben(*ohneZeile, *ohneZeile->efName, QStringLiteral("Gelb"));
    QTest::mouseClick(ohneZeile->bbSichern1, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(mDialoge->CallsOf(Art::MsgBox).size(), 1u);
    EXPECT_TRUE(ohneZeile->bbSichern1->isEnabled());
    EXPECT_EQ(Wert("Select ifName from Indigofarben"), QStringLiteral("Magenta"));
    Ausfuehren("Drop trigger nein");
}

// The name being typed is taken before the question is asked.
TEST_F(IndigoFarbenEditorTest, ClosingAsksWithTheNameStillBeingTyped) {
    Ausfuehren("Insert into Indigofarben (ifID, ifName) values (1, 'Alt')");
    IndigoFarbenEditor* editor = Oeffnen("1");
    ASSERT_TRUE(editor);
    editor->efName->setFocus();
    Abarbeiten();
    QTest::keyClick(editor->efName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor->efName, QStringLiteral("Neu"));
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_TRUE(editor->Schliessen());
    Abarbeiten();
    ASSERT_EQ(mDialoge->Calls().size(), 1u);
    EXPECT_EQ(mDialoge->Calls()[0].Message,
              QStringLiteral("Möchten Sie die Änderungen an dieser Indigo-Farbe sichern?"));
    EXPECT_EQ(Wert("Select ifName from Indigofarben"), QStringLiteral("Neu"));
}

// The ink list opens a new editor with its plus button and one for the ink
// of a row with a double click; a saved ink reaches the list when it is
// activated again.
TEST_F(IndigoFarbenEditorTest, TheInkListOpensItsEditors) {
    Ausfuehren("Insert into Indigofarben (ifID, ifName, ifGrundfarbe) values (4, 'Gelb', 'Y')");
    auto* liste = new IndigoFarbenliste();
    liste->Oeffnen();
    QApplication::setActiveWindow(liste->window());
    Abarbeiten();
    ASSERT_EQ(liste->lbIndFarben->ListCount(), 1);
    ASSERT_TRUE(liste->AddIndFarbe->Enabled());
    const auto editoren = [] {
        QList<quint64> inks;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* e = qobject_cast<IndigoFarbenEditor*>(f); Fenster::IstOffen(e))
                inks << e->Farbe().ID;
        std::sort(inks.begin(), inks.end());
        return inks;
    };
    QTest::mouseClick(liste->AddIndFarbe, Qt::LeftButton);
    Abarbeiten();
    liste->lbIndFarben->SetListIndex(0);
    liste->lbIndFarben->DoubleClick();
    Abarbeiten();
    EXPECT_EQ(editoren(), (QList<quint64>{0, 4}));
}

}  // namespace
}  // namespace merix
