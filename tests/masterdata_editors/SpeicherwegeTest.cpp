/*
 * Checks each way of saving against each kind of master record: five record kinds times four ways,
 * every pair on a newly stored record. Arten() says how a record is created, opened and read back,
 * and Wege() says how the user saves; both are plain tables, so a further kind or way is one more
 * entry. The single test types into the name, runs the way while the field still has the focus,
 * and then compares the stored row, the title and the focus. Opening goes through the registered
 * openers, which the base fixture sets up and takes back for the kinds passed to it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

#include "Presseneditorumgebung.h"
#include "controls/Kundentoolbar.h"
#include "controls/efStrukturText.h"
#include "database/Stammdatenpflege.h"
#include "database/gui/Bearbeiten.h"
#include "masterdata_editors/ArtikeleditorNeu.h"
#include "masterdata_editors/IndigoEditor.h"
#include "masterdata_editors/LfpEditor.h"
#include "masterdata_editors/Maschineneditor.h"
#include "masterdata_editors/OffsetEditor.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Werkzeugknopf.h"
#include "records/Artikelklasse.h"
#include "records/Indigoklasse.h"
#include "records/LFPklasse.h"
#include "records/Maschinenklasse.h"
#include "records/Offsetklasse.h"
#include "testkit/Ereignisse.h"

namespace merix {
namespace {

using Merixmodul::Editorart;
using test::Abarbeiten;

// The article editor and the four press editors, each opened on a stored
// record through its opener with its name being typed.
class Speicherwege : public test::Presseneditorumgebung {
  protected:
    // The kinds listed here are the ones whose editor registration the base class clears in
    // TearDown; they match the entries of Arten().
    Speicherwege()
        : Presseneditorumgebung({Editorart::Artikel, Editorart::Maschine, Editorart::Indigo,
                                 Editorart::Offsetmaschine, Editorart::Lfp}) {}

    // The front editor of the class, nullptr when none is open.
    template <class Editor>
    static Editor* Offen() {
        // Takes the first match in the window list. The test closes each editor before opening the
        // next, so no earlier one of the same class gets in the way.
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<Editor*>(f)) return editor;
        return nullptr;
    }

    // What the test needs of an open editor, whatever its class. The pointers are borrowed and
    // valid while the editor is open; all are null when the opener brought up no editor, which the
    // test checks first.
    struct Bearbeitung {
        Struktureditoren* Editor = nullptr;
        efStrukturText* Name = nullptr;
        QWidget* Sichern = nullptr;
    };
    // One kind of record, described by its texts and two functions, so that the test body needs no
    // knowledge of the concrete class.
    struct Art {
        const char* Name;
        const char* Titel;  // before the name
        const char* Zeile;  // the stored name, %1 the key
        // Stores a record named "Alt" and gives its key.
        std::function<qint64()> Anlegen;
        // Opens the stored record by its key and gives the handles to its editor.
        std::function<Bearbeitung(qint64)> Oeffnen;
    };
    // Fits an editor class that has efMaschinenName and bbSichern1; the class must be named
    // because the lookup goes by type.
    template <class Editor>
    static Bearbeitung Maschinenbearbeitung() {
        auto* editor = Offen<Editor>();
        if (!editor) return {};
        return {editor, editor->efMaschinenName, editor->bbSichern1};
    }
    static std::vector<Art> Arten() {
        return {
            {"Artikel", "Bearbeiten Artikel \"",
             "select ArtBezeichnung from Artikel where ArtID=%1",
             [] {
                 // An article gets its row first and is then loaded by key and renamed. The
                 // presses below go the other way: they start with key 0 and have their key once
                 // they are saved.
                 const qint64 id = Merixmodul::ArtikelAnlegen();
                 Artikelklasse artikel(quint64(id), nullptr);
                 artikel.SetBezeichnung(QStringLiteral("Alt"));
                 EXPECT_TRUE(artikel.SaveToDatabase());
                 return id;
             },
             [](qint64 id) -> Bearbeitung {
                 Merixmodul::ArtikelBearbeiten(quint64(id));
                 Abarbeiten();
                 // The article editor differs from the presses in both handles: its name field is
                 // efBezeichnung, and its save button sits inside the toolbar.
                 auto* editor = Offen<ArtikeleditorNeu>();
                 if (!editor) return {};
                 return {editor, editor->efBezeichnung, editor->Kundentoolbar1->SichernButton};
             }},
            {"Maschine", "Bearbeiten von ", "select msname from maschinen where msid=%1",
             [] {
                 Maschinenklasse maschine(0);
                 maschine.Name = QStringLiteral("Alt");
                 EXPECT_TRUE(maschine.SaveToDatabase());
                 // Read after saving, since the record was created with key 0; the test insists on
                 // a key above 0.
                 return qint64(maschine.ID);
             },
             [](qint64 id) {
                 Merixmodul::MaschineBearbeiten(id);
                 Abarbeiten();
                 return Maschinenbearbeitung<Maschineneditor>();
             }},
            {"Indigo", "Bearbeiten von ", "select IndName from Indigo where IndID=%1",
             [] {
                 Indigoklasse presse(0);
                 presse.Name = QStringLiteral("Alt");
                 EXPECT_TRUE(presse.SaveToDatabase());
                 return qint64(presse.ID);
             },
             [](qint64 id) {
                 Merixmodul::IndigoBearbeiten(id);
                 Abarbeiten();
                 return Maschinenbearbeitung<IndigoEditor>();
             }},
            {"Offset", "Bearbeiten von ", "select ODName from OffsetMaschine where ODID=%1",
             [] {
                 Offsetklasse presse(0, nullptr);
                 presse.SetName(QStringLiteral("Alt"));
                 EXPECT_TRUE(presse.SaveToDatabase());
                 return qint64(presse.ID);
             },
             [](qint64 id) {
                 Merixmodul::OffsetmaschineBearbeiten(id);
                 Abarbeiten();
                 return Maschinenbearbeitung<OffsetEditor>();
             }},
            {"Lfp", "Bearbeiten von ", "select LfpName from LFPmachine where LfpID=%1",
             [] {
                 LFPklasse drucker(0, nullptr);
                 drucker.SetName(QStringLiteral("Alt"));
                 EXPECT_TRUE(drucker.SaveToDatabase());
                 return qint64(drucker.ID);
             },
             [](qint64 id) {
                 Merixmodul::LfpBearbeiten(id);
                 Abarbeiten();
                 return Maschinenbearbeitung<LfpEditor>();
             }},
        };
    }

    // The ways the user saves; the closing question closes the editor.
    struct Weg {
        // One way of saving. The function also receives the fixture, because the way through the
        // closing question has to queue an answer there.
        const char* Name;
        std::function<void(Speicherwege&, const Bearbeitung&)> Sichern;
    };
    static std::vector<Weg> Wege() {
        return {
            {"Werkzeugleiste",
             [](Speicherwege&, const Bearbeitung& b) {
                 // The button takes no focus, so the name is still being edited when the save
                 // starts.
                 QTest::mouseClick(b.Sichern, Qt::LeftButton);
             }},
            {"Strg+S",
             [](Speicherwege&, const Bearbeitung& b) {
                 // Sent to the name field itself: the shortcut has to work from within a text
                 // input.
                 QTest::keyClick(b.Name, Qt::Key_S, Qt::ControlModifier);
             }},
            {"Menü",
             [](Speicherwege&, const Bearbeitung& b) {
                 // The menu command is called by its name; a false result would mean that the
                 // editor did not handle it.
                 ASSERT_TRUE(b.Editor->MenuAction(QStringLiteral("DateiSpeichern")));
             }},
            {"Schließen",
             [](Speicherwege& t, const Bearbeitung& b) {
                 // The answer has to be queued first, because the question comes up during the
                 // Schliessen() call. Action is the choice that saves, in contrast to Alternate,
                 // which discards.
                 t.mDialoge->QueueAnswer(QuestionAnswer::Action);
                 b.Editor->Schliessen();
             }},
        };
    }
};

// Whatever the user saves an article or a press by, the name being typed is
// in the row, the title names it, and the keyboard is back in the name: the
// toolbar's button takes no focus, and the user types on where they were.
TEST_F(Speicherwege, EveryWayOfSavingAMasterRecordStoresWhatIsTypedAndGivesTheKeyboardBack) {
    for (const Art& art : Arten()) {
        for (const Weg& weg : Wege()) {
            SCOPED_TRACE(std::string(art.Name) + " / " + weg.Name);
            // A new record for each pair, so the name is "Alt" again and no earlier save can make
            // the check pass.
            const qint64 id = art.Anlegen();
            ASSERT_GT(id, 0);
            const Bearbeitung b = art.Oeffnen(id);
            ASSERT_NE(b.Editor, nullptr);
            // Closing destroys the editor, so it is watched through a weak pointer; b.Editor must
            // not be used after that.
            const QPointer<Struktureditoren> editor = b.Editor;
            ASSERT_TRUE(
                editor->Title().startsWith(QString::fromUtf8(art.Titel) + QStringLiteral("Alt")))
                << editor->Title().toStdString();
            // A widget gets the keyboard focus only in the active window, and the later check of
            // the focus depends on it.
            QApplication::setActiveWindow(editor->window());
            b.Name->setFocus(Qt::OtherFocusReason);
            Abarbeiten();
            // Puts the cursor behind "Alt" and drops a selection, so that typing extends the name
            // to "Alt Neu" instead of replacing it.
            QTest::keyClick(b.Name, Qt::Key_End);
            QTest::keyClicks(b.Name, QStringLiteral(" Neu"));
            Abarbeiten();
            // The record must count as changed before the field is left; without that, closing
            // would have no reason to ask.
            ASSERT_TRUE(editor->ObjectToEdit->Changed());

            weg.Sichern(*this, b);
            Abarbeiten();
            // The key replaces %1 in the query, so exactly the record of this pass is read, from
            // the table and not from the editor.
            EXPECT_EQ(Wert(QString::fromUtf8(art.Zeile).arg(id)), QStringLiteral("Alt Neu"))
                << "the stored row";
            // For the way through closing this proves that the question was really asked; the
            // other ways queue nothing.
            EXPECT_EQ(mDialoge->UnusedAnswers(), 0u);
            // This way ends with the editor gone, so the checks on title and focus below do not
            // apply to it.
            if (std::string(weg.Name) == "Schließen") {
                EXPECT_FALSE(Fenster::IstOffen(editor));
                continue;
            }
            ASSERT_TRUE(Fenster::IstOffen(editor));
            // A cleared flag shows that the editor knows of the save, and it lets the closing
            // below pass without a question.
            EXPECT_FALSE(editor->ObjectToEdit->Changed());
            EXPECT_TRUE(editor->Title().startsWith(QString::fromUtf8(art.Titel) +
                                                   QStringLiteral("Alt Neu")))
                << editor->Title().toStdString();
            // Saving completes the name's input although the user has not left the field, so the
            // focus has to be there again afterwards.
            EXPECT_EQ(QApplication::focusWidget(), b.Name) << "the keyboard is back in the name";
            EXPECT_TRUE(editor->Schliessen());
            Abarbeiten();
        }
    }
}

}  // namespace
}  // namespace merix
