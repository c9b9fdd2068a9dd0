/*
 * Exports a small list with two columns through the export dialog and compares the written file
 * byte by byte. Exportieren starts the export and installs a function that shows the dialog, lets
 * the test act as the user and notes whether the dialog closed. File questions and messages go to
 * scripted dialogs, whose answers must be queued before the export button is pressed. The tests
 * cover the choices and defaults, keyboard use, cancelling, a failed write and a dialog without a
 * list.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "controls/ExportDialog.h"
#include "controls/PrintableListbox.h"
#include "database/Dateitypen.h"
#include "documents/EncodingName.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Popupmenue.h"
#include "testkit/Dateigrenze.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;
using test::ScriptedDialogs;

// Picks an entry by its text. The assertion leaves just this function, so after an unknown text
// the caller goes on with the old choice, but the test is marked as failed.
void Waehlen(Popupmenue* menue, const QString& text) {
    const int zeile = menue->findText(text);
    ASSERT_GE(zeile, 0) << text.toStdString();
    menue->SetListIndex(zeile);
}

class ExportDialogTest : public test::Kontrolltest {
  protected:
    void SetUp() override {
        Kontrolltest::SetUp();
        mListe = new PrintableListbox(mFenster);
        mListe->Platzieren(10, 10, 400, 200);
        mListe->SetColumnCount(2);
        mListe->SetHasHeading(true);
        mListe->SetHeading(0, u"Artikel"_qs);
        mListe->SetHeading(1, u"Größe"_qs);
        mListe->AddRow({u"Papier"_qs, u"A4"_qs});
        // The null string checks how an empty cell is written: as a pair of quotes, or as blanks
        // with fixed widths.
        mListe->AddRow({u"Karton"_qs, QString()});
        Oeffnen();
    }
    void TearDown() override {
        // The installed function refers to locals of Exportieren and must not be called after the
        // test.
        Modalanzeige::Installieren(nullptr);
        Kontrolltest::TearDown();
    }

    // Opens the export of the list; spiel plays the user in the dialog, and
    // whether the dialog closed by then is kept.
    void Exportieren(const std::function<void(ExportDialog&)>& spiel) {
        mGeschlossen = false;
        Modalanzeige::Installieren([&](Fenster& f) {
            // The dialog deletes itself once closed, so it is only reached
            // through a guard that empties then.
            QPointer<Fenster> dialog(&f);
            f.Show();
            Abarbeiten();
            // The cast relies on the export dialog being the window shown modally here. The test's
            // part is skipped if the dialog closed right after being shown.
            if (Fenster::IstOffen(dialog)) spiel(static_cast<ExportDialog&>(*dialog));
            Abarbeiten();
            mGeschlossen = !Fenster::IstOffen(dialog);
            // A dialog still open is closed here, after its state was kept, so none is left over
            // for the next export.
            if (!mGeschlossen) dialog->Schliessen();
        });
        mListe->ExportierenAlsTabText();
        Abarbeiten();
    }

    QByteArray Inhalt(const QString& pfad) const {
        QFile datei(pfad);
        // The marker tells a missing file from an empty one.
        if (!datei.open(QIODevice::ReadOnly)) return "<no file>";
        return datei.readAll();
    }

    test::Testdatenbank mDatenbank;
    test::ScriptedDialogsInstaller mDialoge;
    QTemporaryDir mOrdner;
    PrintableListbox* mListe = nullptr;
    bool mGeschlossen = false;
};

TEST_F(ExportDialogTest, TheChoicesGoIntoTheFile) {
    // Waehlen may be empty, which leaves the defaults. Vorschlag is the file name the dialog
    // should propose, and Erwartet holds the raw bytes of the file.
    struct Fall {
        const char* Was;
        std::function<void(ExportDialog&)> Waehlen;
        QString Vorschlag;
        QByteArray Erwartet;
    };
    // Rows end in a carriage return, the last one too. In Windows Latin 2 "ö" and "ß" are the
    // bytes F6 and DF, in UTF-8 C3 B6 and C3 9F. The literals are split before the "e", because it
    // is a hex digit and would otherwise be read as part of the escape. With fixed widths the
    // columns are as wide as their longest cell, 7 and 5, so "Karton" is followed by 1 plus 5
    // blanks.
    const Fall faelle[] = {
        {"the defaults: tab, double quote, Windows Latin 2",
         {},
         u"Export.txt"_qs,
         "\"Artikel\"\t\"Gr\xF6\xDF"
         "e\"\r\"Papier\"\t\"A4\"\r\"Karton\"\t\"\"\r"},
        {"semicolon", [](ExportDialog& d) { Waehlen(d.pmFeldtrenner, u";"_qs); }, u"Export.csv"_qs,
         "\"Artikel\";\"Gr\xF6\xDF"
         "e\"\r\"Papier\";\"A4\"\r\"Karton\";\"\"\r"},
        {"space and apostrophe",
         [](ExportDialog& d) {
             Waehlen(d.pmFeldtrenner, u"{Space}"_qs);
             Waehlen(d.pmTexttrenner, u"'"_qs);
         },
         u"Export.csv"_qs,
         "'Artikel' 'Gr\xF6\xDF"
         "e'\r'Papier' 'A4'\r'Karton' ''\r"},
        {"the encoding chosen last",
         [](ExportDialog& d) {
             Waehlen(d.pmZeichensatz, u"DOS Latin 1"_qs);
             Waehlen(d.pmZeichensatz, u"Unicode UTF-8"_qs);
         },
         u"Export.txt"_qs,
         "\"Artikel\"\t\"Gr\xC3\xB6\xC3\x9F"
         "e\"\r\"Papier\"\t\"A4\"\r\"Karton\"\t\"\"\r"},
        {"fixed widths keep the name of the delimiter chosen",
         [](ExportDialog& d) {
             Waehlen(d.pmFeldtrenner, u";"_qs);
             d.cbFesteBreite->SetValue(true);
         },
         u"Export.csv"_qs,
         "ArtikelGr\xF6\xDF"
         "e\rPapier A4   \rKarton      \r"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        // Each case writes to a file of its own, so no content from an earlier case can pass for
        // the new one.
        const QString pfad = mOrdner.filePath(QString::fromUtf8(fall.Was));
        mDialoge->QueueSaveFile(pfad);
        // The scripted dialogs keep their record across the loop, so the counts from before the
        // export separate this case's question and message from older ones.
        const auto vorher = mDialoge->CallsOf(ScriptedDialogs::CallKind::SaveFile).size();
        const auto gemeldet = mDialoge->Messages().size();
        Exportieren([&](ExportDialog& d) {
            if (fall.Waehlen) fall.Waehlen(d);
            Klicken(d.pbOK);
        });
        EXPECT_TRUE(mGeschlossen);
        const auto fragen = mDialoge->CallsOf(ScriptedDialogs::CallKind::SaveFile);
        ASSERT_EQ(fragen.size(), vorher + 1);
        EXPECT_EQ(fragen.back().SuggestedName, fall.Vorschlag);
        ASSERT_EQ(fragen.back().Types.size(), 1u);
        EXPECT_EQ(fragen.back().Types[0].Name, Dateitypen::DateitypCSVExport().Name);
        EXPECT_EQ(Inhalt(pfad), fall.Erwartet);
        // Told where the file went, as every export does.
        EXPECT_EQ(mDialoge->Messages().mid(gemeldet),
                  QStringList{u"Die Liste wurde in „"_qs +
                              QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath()) +
                              u"“ gespeichert."_qs});
    }
}

TEST_F(ExportDialogTest, AFreshDialogShowsItsDesign) {
    Exportieren([&](ExportDialog& d) {
        EXPECT_EQ(d.Title(), u"Ohne Titel"_qs);
        EXPECT_EQ(d.size(), QSize(352, 182));
        EXPECT_EQ(d.pmZeichensatz->Text(), u"Windows Latin 2"_qs);
        EXPECT_EQ(d.ZielEncoding->InternetName(), u"windows-1250"_qs);
        EXPECT_EQ(d.pmFeldtrenner->Text(), u"{Tab}"_qs);
        EXPECT_EQ(d.pmTexttrenner->Text(), u"\""_qs);
        EXPECT_FALSE(d.cbFesteBreite->Value());
        EXPECT_EQ(d.StaticText1->Text(), u"Text Encoding:"_qs);
        EXPECT_EQ(d.cbFesteBreite->Caption(), u"Fixed Column Width"_qs);
        EXPECT_EQ(d.pbOK->Caption(), u"Export"_qs);
        EXPECT_EQ(d.pbCancel->Caption(), u"Cancel"_qs);
        EXPECT_EQ(d.pbOK->geometry(), QRect(232, 142, 100, 20));
        EXPECT_EQ(d.pbCancel->geometry(), QRect(20, 142, 100, 20));
        EXPECT_EQ(d.pmZeichensatz->geometry(), QRect(132, 14, 200, 20));

        // Every encoding listed has a name, and its entry carries it.
        for (int i = 0; i < d.pmZeichensatz->ListCount(); ++i) {
            const QVariant tag = d.pmZeichensatz->RowTag(i);
            // The type is asserted first, because the next line reads the raw data as a
            // Textkodierung without any check.
            ASSERT_EQ(tag.metaType(), QMetaType::fromType<Textkodierung>());
            const auto& kodierung = *static_cast<const Textkodierung*>(tag.constData());
            EXPECT_EQ(EncodingName(kodierung), d.pmZeichensatz->List(i));
            EXPECT_NE(d.pmZeichensatz->List(i), u"Unknown Encoding"_qs);
        }

        // The focus moves in the design's order.
        QWidget* const folge[] = {d.cbFesteBreite, d.pmZeichensatz, d.pmFeldtrenner,
                                  d.pmTexttrenner, d.pbOK,          d.pbCancel};
        QWidget* w = folge[0];
        for (int i = 1; i < 6; ++i) {
            // The focus chain also contains widgets that take no focus, such as labels; these are
            // skipped.
            do w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus);
            EXPECT_EQ(w, folge[i]) << i;
        }

        // Fixed widths switch the delimiter rows off and keep their choices.
        Waehlen(d.pmFeldtrenner, u";"_qs);
        Klicken(d.cbFesteBreite, QPoint(6, 10));
        EXPECT_TRUE(d.cbFesteBreite->Value());
        for (Steuerelement* s : std::initializer_list<Steuerelement*>{
                 d.pmFeldtrenner, d.pmTexttrenner, d.StaticText2, d.StaticText3})
            EXPECT_FALSE(s->Enabled());
        EXPECT_TRUE(d.pmZeichensatz->Enabled());
        EXPECT_TRUE(d.StaticText1->Enabled());
        // The second click switches the rows on again, and the semicolon chosen before must still
        // be there.
        Klicken(d.cbFesteBreite, QPoint(6, 10));
        EXPECT_TRUE(d.pmFeldtrenner->Enabled());
        EXPECT_TRUE(d.StaticText3->Enabled());
        EXPECT_EQ(d.pmFeldtrenner->Text(), u";"_qs);
    });
    // A second export starts from the defaults again.
    Exportieren([&](ExportDialog& d) { EXPECT_EQ(d.pmFeldtrenner->Text(), u"{Tab}"_qs); });
}

TEST_F(ExportDialogTest, EnterExportsAndEscapeCancels) {
    const QString pfad = mOrdner.filePath(u"Export.txt"_qs);
    mDialoge->QueueSaveFile(pfad);
    Exportieren([&](ExportDialog& d) {
        d.pmZeichensatz->setFocus();
        // Enter is pressed in the encoding menu, not on the button, so it has to reach the
        // dialog's default action.
        QTest::keyClick(d.pmZeichensatz, Qt::Key_Return);
    });
    EXPECT_TRUE(mGeschlossen);
    EXPECT_TRUE(QFile::exists(pfad));

    Exportieren([&](ExportDialog& d) {
        d.pbOK->setFocus();
        // Escape must cancel even while the export button has the focus.
        QTest::keyClick(d.pbOK, Qt::Key_Escape);
    });
    EXPECT_TRUE(mGeschlossen);
    // The single question stems from the export by Enter; Escape asked for no file.
    EXPECT_EQ(mDialoge->CallsOf(ScriptedDialogs::CallKind::SaveFile).size(), 1u);

    // Cancelling the file choice closes the dialog and writes nothing.
    mDialoge->QueueSaveFile(QString());
    // The empty path queued above is the answer of a user who cancels the file choice.
    Exportieren([&](ExportDialog& d) { Klicken(d.pbOK); });
    EXPECT_TRUE(mGeschlossen);
    EXPECT_EQ(QDir(mOrdner.path()).entryList(QDir::Files), QStringList{u"Export.txt"_qs});
}

// A file that cannot be written used to close the dialog with the error
// unreported; now the user reads why and may choose another place.
TEST_F(ExportDialogTest, AWriteErrorLeavesTheDialogOpenWithItsChoices) {
    const QString pfad = mOrdner.filePath(u"Export.csv"_qs);
    {
        // An older file lies at the target, so the end of the test can show that a failed export
        // leaves it intact.
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("old export");
    }
    // Folder permissions do not bind the superuser; a full disk does.
    const bool root = geteuid() == 0;
    std::function<void()> aufheben;
    std::unique_ptr<test::Dateigrenze> grenze;
    if (root) {
        // For the superuser the write is made to fail by a file limit instead of by permissions.
        grenze = std::make_unique<test::Dateigrenze>(4);
        aufheben = [&grenze] { grenze->Aufheben(); };
    } else {
        // Write permission is taken from the folder while the file itself stays writable, so the
        // failure comes from the export needing to create something in the folder.
        QFile::setPermissions(mOrdner.path(), QFile::ReadOwner | QFile::ExeOwner);
        aufheben = [this] {
            QFile::setPermissions(mOrdner.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
    }
    mDialoge->QueueSaveFile(pfad);
    // The first answer leads to the write error, the second one cancels the repeated attempt.
    mDialoge->QueueSaveFile(QString());
    bool offen = false;
    QString feldtrenner;
    Exportieren([&](ExportDialog& d) {
        QPointer<Fenster> dialog(&d);
        Waehlen(d.pmFeldtrenner, u";"_qs);
        Klicken(d.pbOK);
        // The obstacle is removed right after the failed attempt and before the early return, so
        // it does not stay in force if the dialog has closed, and the temporary folder can be
        // deleted.
        aufheben();
        offen = Fenster::IstOffen(dialog);
        // A closed dialog deletes itself, so d must not be touched any more.
        if (!offen) return;
        feldtrenner = d.pmFeldtrenner->Text();
        Klicken(d.pbOK);
    });
    EXPECT_TRUE(offen);
    EXPECT_EQ(feldtrenner, u";"_qs);
    // One message for two attempts: the error names the path, and cancelling says nothing.
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages()[0].contains(QDir::toNativeSeparators(pfad)));
    EXPECT_TRUE(mGeschlossen) << "cancelling the second file choice closes it";
    EXPECT_EQ(Inhalt(pfad), "old export");
}

TEST_F(ExportDialogTest, WithoutAListTheDialogClosesAtOnce) {
    // Created without a matching delete, since the dialog deletes itself once closed.
    auto* dialog = new ExportDialog(nullptr);
    bool geschlossen = false;
    Modalanzeige::Installieren([&](Fenster& f) {
        f.Show();
        // Read directly after Show and before events are handled, so closing must happen while the
        // dialog is being shown.
        geschlossen = !Fenster::IstOffen(&f);
    });
    dialog->ShowModal();
    Abarbeiten();
    EXPECT_TRUE(geschlossen);
    // Without a list, neither a file question nor a message may appear.
    EXPECT_TRUE(mDialoge->Calls().empty());
}

}  // namespace
}  // namespace merix
