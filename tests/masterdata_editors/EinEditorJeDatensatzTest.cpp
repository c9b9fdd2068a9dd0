/*
 * Checks that the lists of inks and presses keep to one editor per record and that a saved ink
 * name reaches its list at once. A table of cases supplies the row to insert, the list window and
 * the ways to reach its list box and name field. One loop runs each case through inserting,
 * opening by double click, typing, opening again, saving, closing and deleting. The cases share
 * one database, so each has to remove its row before the next begins.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "Presseneditorumgebung.h"
#include "controls/Struktureditoren.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Editorregister.h"
#include "editors/Editoren.h"
#include "masterdata_editors/IndigoFarbenliste.h"
#include "masterdata_editors/Maschinenlistenfenster.h"
#include "masterdata_editors/OffsetFarbenliste.h"
#include "masterdata_editors/Stammdateneditoren.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Textfeld.h"

namespace merix {
namespace {

using Merixmodul::Editorart;
using test::Abarbeiten;

// The lists of inks and presses with every editor registered, under German
// regional settings.
class EinEditorJeDatensatzTest : public test::Presseneditorumgebung {
  protected:
    EinEditorJeDatensatzTest()
        : Presseneditorumgebung({Editorart::Angebot, Editorart::AktAuftrag, Editorart::Kunde,
                                 Editorart::Rechnung, Editorart::Artikel, Editorart::Maschine,
                                 Editorart::Indigo, Editorart::Offsetmaschine, Editorart::Lfp}) {}
    void SetUp() override {
        Merixmodul::StammdateneditorenRegistrieren();
        Presseneditorumgebung::SetUp();
    }
    void TearDown() override {
        Presseneditorumgebung::TearDown();
        // Empty entries replace these window classes once the base has torn down, so that the
        // static register carries none of them into later tests.
        for (const char* klasse :
             {Fensterregister::kIndigoFarbenEditor, Fensterregister::kIndigoFarbenliste,
              Fensterregister::kOffsetFarbenliste, Fensterregister::kMaschinenlistenfenster})
            Fensterregister::Registrieren(QString::fromUtf8(klasse), {});
    }

    // List windows are not Struktureditoren and drop out here, so the count covers editors alone.
    // The IstOffen check leaves out windows that are still listed but no longer open.
    static QList<Fenster*> Editoren() {
        QList<Fenster*> offen;
        for (Fenster* f : Fensterliste::Alle())
            if (qobject_cast<Struktureditoren*>(f) && Fenster::IstOffen(f)) offen << f;
        return offen;
    }
};

// A double click on a row whose record has an open editor brings that editor
// to the front, unsaved input and all: a second window would save its older
// values over the first one's. A saved ink shows in its list at once.
TEST_F(EinEditorJeDatensatzTest, ARowsSecondDoubleClickFindsItsOpenEditor) {
    struct Fall {
        const char* Name;
        const char* Zeile;
        // A function and not a window, because each case closes all windows at its end and the
        // next needs a fresh list.
        std::function<Fenster*()> Liste;
        std::function<Listenfeld*(Fenster*)> Listbox;
        // The row's name field in its editor, for the inks.
        std::function<Textfeld*(Fenster*)> Namensfeld;
    };
    const auto maschinenliste = [] { return new Maschinenlistenfenster(); };
    // The cast is unchecked, so a case must pair this with maschinenliste, which creates that very
    // window.
    const auto maschinen = [](Fenster* f) {
        return static_cast<Maschinenlistenfenster*>(f)->lbMaschinen;
    };
    const auto namensfeld = [](Fenster* f) {
        return f->findChild<Textfeld*>(QStringLiteral("efName"));
    };
    // The table name has to be the third word of each insert, set off by single spaces, because
    // the cleanup at the end of the loop cuts it out of there. The presses leave the last entry
    // empty, which skips typing and saving for them.
    const Fall faelle[] = {
        {"Offset-Druckfarben", "insert into OffsetFarben (OFID, OFName) values (5, 'Cyan')",
         [] { return new OffsetFarbenliste(); },
         [](Fenster* f) { return static_cast<OffsetFarbenliste*>(f)->lbODFarben; }, namensfeld},
        {"Indigo-Druckfarben", "insert into Indigofarben (ifID, ifName) values (5, 'Cyan')",
         [] { return new IndigoFarbenliste(); },
         [](Fenster* f) { return static_cast<IndigoFarbenliste*>(f)->lbIndFarben; }, namensfeld},
        {"Toner",
         "insert into Maschinen (msid, msname) values (5, 'Cyan')",
         maschinenliste,
         maschinen,
         {}},
        {"Indigo",
         "insert into Indigo (IndID, IndName) values (5, 'Cyan')",
         maschinenliste,
         maschinen,
         {}},
        {"Offset",
         "insert into OffsetMaschine (ODID, ODName) values (5, 'Cyan')",
         maschinenliste,
         maschinen,
         {}},
        {"Large Format",
         "insert into LFPmachine (LfpID, LfpName) values (5, 'Cyan')",
         maschinenliste,
         maschinen,
         {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        Ausfuehren(f.Zeile);
        Fenster* liste = Zeigen(f.Liste());
        Listenfeld& lb = *f.Listbox(liste);
        // A single row also shows that the case before cleaned up: the four press cases use the
        // same list window.
        ASSERT_EQ(lb.ListCount(), 1);
        lb.SetListIndex(0);
        lb.DoubleClick();
        Abarbeiten();
        ASSERT_EQ(Editoren().size(), 1);
        Fenster* editor = Editoren().front();
        if (f.Namensfeld) {
            Textfeld* name = f.Namensfeld(editor);
            ASSERT_TRUE(name);
            name->setFocus();
            // End drops a selection and puts the cursor behind "Cyan", so that typing gives "Cyan
            // hell". Return is not pressed, so the text is still unsaved input at the second
            // double click.
            QTest::keyClick(name, Qt::Key_End);
            QTest::keyClicks(name, QStringLiteral(" hell"));
        }
        // The list comes to the front again first; otherwise the editor would already be there,
        // and the check of An(0) would prove nothing.
        Zeigen(liste);
        lb.SetListIndex(0);
        lb.DoubleClick();
        Abarbeiten();
        // Comparing the whole list catches both a second editor and a replaced one.
        EXPECT_EQ(Editoren(), QList<Fenster*>{editor});
        EXPECT_EQ(Fensterliste::An(0), editor);
        if (f.Namensfeld) {
            EXPECT_EQ(f.Namensfeld(editor)->Text(), QStringLiteral("Cyan hell"));
            auto* speichern = editor->findChild<QWidget*>(QStringLiteral("bbSichern1"));
            ASSERT_TRUE(speichern);
            EXPECT_TRUE(speichern->isEnabled()) << "awake from the first letter typed";
            ASSERT_TRUE(static_cast<Struktureditoren*>(editor)->SaveData());
            Abarbeiten();
            EXPECT_EQ(lb.Cell(0, 0), QStringLiteral("Cyan hell")) << "before any activation";
        }
        // Each editor that still holds changes would ask on closing, so one answer per such editor
        // is queued before all windows close. The list goes with them, and lb is not used after
        // that.
        for (Fenster* offen : Editoren())
            if (static_cast<Struktureditoren*>(offen)->ObjectToEdit->Changed())
                mDialoge->QueueAnswer(QuestionAnswer::Alternate);
        Fensterliste::AlleSchliessen(false);
        Abarbeiten();
        // The next press is the list's only row.
        const QString zeile = QString::fromUtf8(f.Zeile);
        // section counts from 0, so 2, 2 picks the third word: "insert into Indigo (IndID, ..."
        // yields "Indigo", and the whole table is emptied.
        Ausfuehren(QStringLiteral("delete from ") + zeile.section(u' ', 2, 2));
    }
}

}  // namespace
}  // namespace merix
