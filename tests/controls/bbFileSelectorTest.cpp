/*
 * Checks a button that holds a file or folder path and lets the user change it through dialogs.
 * The dialogs are scripted: each case queues its answers, clicks, and compares value, caption,
 * tooltip and the number of WertAenderung calls. A click raises WertAenderung only when the chosen
 * path differs from the old one, while values set by the host change the display silently. The
 * paths lie in a temporary folder with two files and two subfolders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <optional>

#include "controls/bbFileSelector.h"
#include "platform/gui/Kontrollfenster.h"
#include "testkit/ScriptedDialogs.h"

namespace merix {
namespace {

class bbFileSelectorTest : public test::Kontrolltest {
  protected:
    // The folder is checked first, as all the paths are built on it. The files are left empty;
    // only their names matter to the tests.
    void SetUp() override {
        Kontrolltest::SetUp();
        ASSERT_TRUE(mOrdner.isValid());
        QDir(mOrdner.path()).mkdir("Dokumente");
        QDir(mOrdner.path()).mkdir("Archiv");
        for (const char* name : {"Mandant.mxb", "Zweiter.mxb"}) {
            QFile datei(Pfad(name));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        }
    }
    QString Pfad(const QString& name) const { return mOrdner.filePath(name); }
    // Layout is the caption shown until a value is set. The switch decides whether a click asks
    // for a folder or for a file.
    bbFileSelector* Neu(bool ordner) {
        auto* bb = new bbFileSelector(mFenster);
        bb->Platzieren(10, 10, 200, 24);
        bb->SetCaption("Layout");
        bb->SelectDirectory = ordner;
        bb->Dateityp = {{"Datenbank", {".mxb"}}};
        return bb;
    }

    QTemporaryDir mOrdner;
};

TEST_F(bbFileSelectorTest, AClickChangesTheValueOnlyForAnotherChosenFile) {
    struct Fall {
        const char* was;
        bool ordner;
        QString vorher;
        // Unset means that no answer is queued for that dialog, unlike the empty text. A cancelled
        // open dialog is followed by the save dialog, which is how a new file gets its name; a
        // file chosen in the first leaves the second out.
        std::optional<QString> oeffnen;  // answers of the dialogs; empty: cancel
        std::optional<QString> sichern;
        std::optional<QString> waehlen;
        QString danach;
        QString caption;
        int aenderungen;
    };
    const QString mandant = Pfad("Mandant.mxb");
    const QString neu = Pfad("Neu.txt");
    const Fall faelle[] = {
        {"folder cancelled",
         true,
         Pfad("Dokumente"),
         {},
         {},
         "",
         Pfad("Dokumente"),
         "Dokumente",
         0},
        {"folder chosen",
         true,
         Pfad("Dokumente"),
         {},
         {},
         Pfad("Archiv"),
         Pfad("Archiv"),
         "Archiv",
         1},
        {"same folder",
         true,
         Pfad("Dokumente"),
         {},
         {},
         Pfad("Archiv/../Dokumente/"),
         Pfad("Dokumente"),
         "Dokumente",
         0},
        {"both cancelled", false, mandant, "", "", {}, mandant, "Mandant.mxb", 0},
        {"both cancelled, empty", false, "", "", "", {}, "", "Layout", 0},
        {"new file named", false, "", "", neu, {}, neu, "Neu.txt", 1},
        {"other file",
         false,
         mandant,
         Pfad("Zweiter.mxb"),
         {},
         {},
         Pfad("Zweiter.mxb"),
         "Zweiter.mxb",
         1},
        {"same file", false, mandant, Pfad("./Mandant.mxb"), {}, {}, mandant, "Mandant.mxb", 0},
    };
    // The same-folder case picks Archiv/../Dokumente/ and the same-file case ./Mandant.mxb: other
    // spellings of the current path, which must not count as a change.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        test::ScriptedDialogsInstaller dialoge;
        bbFileSelector* bb = Neu(f.ordner);
        bb->SetWert(f.vorher);
        // Kept from before the click, to show that a click without a change leaves the tooltip
        // alone.
        const QString tooltip = bb->toolTip();
        int aenderungen = 0;
        bb->WertAenderung = [&] {
            ++aenderungen;
            // By the time the host is told, the caption must already show the new name.
            EXPECT_EQ(bb->Caption(), f.caption);
        };
        // The click belongs to the selection: Action would write to the journal, which has to stay
        // empty.
        bb->Action = [this] { mProtokoll << QStringLiteral("Action"); };
        if (f.oeffnen) dialoge->QueueOpenFile(*f.oeffnen);
        if (f.sichern) dialoge->QueueSaveFile(*f.sichern);
        if (f.waehlen) dialoge->QueueFolder(*f.waehlen);
        Oeffnen();
        Klicken(bb);
        EXPECT_EQ(bb->Wert(), f.danach);
        EXPECT_EQ(bb->Caption(), f.caption);
        EXPECT_EQ(aenderungen, f.aenderungen);
        if (aenderungen == 0)
            EXPECT_EQ(bb->toolTip(), tooltip);
        else
            EXPECT_EQ(bb->toolTip(), QUrl::fromLocalFile(f.danach).toString());
        for (const auto& aufruf : dialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile)) {
            EXPECT_EQ(aufruf.SuggestedName, "Neu");
            ASSERT_EQ(aufruf.Types.size(), 1u);
        }
        EXPECT_TRUE(mProtokoll.isEmpty());
        // The next selector takes the same place in the same window, so this one must be gone
        // before it is clicked. Its callback also refers to locals of this round.
        delete bb;
    }
}

TEST_F(bbFileSelectorTest, TheHostsAssignmentsShowButRaiseNothing) {
    bbFileSelector* bb = Neu(false);
    int aenderungen = 0;
    bb->WertAenderung = [&] { ++aenderungen; };
    // An empty value on a fresh selector leaves the host's caption, whereas emptying it after a
    // file, further down, shows the prompt to choose.
    bb->SetWert({});
    EXPECT_EQ(bb->Caption(), "Layout");
    bb->SetWert(Pfad("Mandant.mxb"));
    EXPECT_EQ(bb->Caption(), "Mandant.mxb");
    EXPECT_EQ(bb->toolTip(), QUrl::fromLocalFile(Pfad("Mandant.mxb")).toString());
    bb->SetWert(Pfad("Dokumente/../Mandant.mxb"));
    // The detour through Dokumente is resolved, so the value reads as before.
    EXPECT_EQ(bb->Wert(), Pfad("Mandant.mxb"));
    bb->SetWert({});
    EXPECT_EQ(bb->Caption(), "Bitte wählen...");
    EXPECT_TRUE(bb->toolTip().isEmpty());
    // Covers all four assignments, including those that changed the value.
    EXPECT_EQ(aenderungen, 0);
}

}  // namespace
}  // namespace merix
