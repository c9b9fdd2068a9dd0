#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Stammdatenfensterumgebung.h"
#include "controls/Tabellenlistbox.h"
#include "controls/efStrukturText.h"
#include "database/Anwendungswerte.h"
#include "masterdata_editors/Auswahleneditor.h"
#include "masterdata_editors/FormatEditor.h"
#include "masterdata_editors/IndigoFarbenEditor.h"
#include "masterdata_editors/OffsetFarbenEditor.h"
#include "masterdata_editors/PapierEditor.h"
#include "platform/SQLiteDatabase.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Formatverzeichnis.h"
#include "testkit/Ereignisse.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/UrlAufzeichner.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The master-data windows on a fresh client file, played with the mouse and
// the keyboard.
class StammdateneditorenTest : public test::Stammdatenfensterumgebung {
  protected:
    static void Klicken(Listenfeld& liste, int zeile, int spalte, int x = -1) {
        const QRect zelle = liste.visualRect(liste.Modell()->index(zeile, spalte));
        const QPoint punkt = x < 0 ? zelle.center() : QPoint(zelle.left() + x, zelle.center().y());
        QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::NoModifier, punkt);
        Abarbeiten();
    }
    // Clicks the cell, types over its text and ends the edit, as a click
    // elsewhere does.
    static void Eingeben(Listenfeld& liste, int zeile, int spalte, const QString& text) {
        Klicken(liste, zeile, spalte);
        ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.ActiveCell() != nullptr; }));
        QWidget* feld = liste.ActiveCell();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
        liste.EditierenBeenden();
        ASSERT_EQ(liste.ActiveCell(), nullptr);
        Abarbeiten();
    }
};

// Names stay unique apart from letter case, with "%" and "_" plain, the row
// under edit never matching itself; a size is shown and stored to two
// decimals; a new format takes the first free "Neues Format" name.
TEST_F(StammdateneditorenTest, FormatNamesAndSizes) {
    const struct {
        const char* Von;
        const char* Getippt;
        const char* Gespeichert;
    } faelle[] = {
        {"B5", "A4", "A4 1"}, {"B5", "a4", "a4 1"},
        {"B5", "A_", "A_"},   {"B5", "b5", "B5"},
        {"A4", "A4 ", "A4 "}, {"Neues Format", "Neues Format 1", "Neues Format 1 1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Getippt);
        Ausfuehren("Delete from Formate");
        Ausfuehren(
            "Insert into Formate (ForID, ForName, ForBreite, ForHoehe) values (1, 'A4', 210, "
            "297), (2, 'Neues Format', 0, 0), (3, 'Neues Format 1', 0, 0), (4, 'B5', 176, 250)");
        QPointer<FormatEditor> editor = Zeigen(new FormatEditor());
        Listenfeld& liste = *editor->lbFormate;
        const int zeile = Zeile(liste, QString::fromUtf8(f.Von));
        ASSERT_GE(zeile, 0);
        Eingeben(liste, zeile, 0, QString::fromUtf8(f.Getippt));
        EXPECT_EQ(Wert("Select group_concat(ForName, '|') from (Select ForName from Formate order "
                       "by ForID)")
                      .split(u'|')
                      .contains(QString::fromUtf8(f.Gespeichert)),
                  true);
        EXPECT_EQ(mDb.Db().SelectValue(QStringLiteral("Select count(*) from Formate")).toInt(), 4);
        editor->Schliessen();
        Abarbeiten();
    }

    Ausfuehren("Update Formate set ForName = 'Neues Format' where ForID = 2");
    QPointer<FormatEditor> editor = Zeigen(new FormatEditor());
    Listenfeld& liste = *editor->lbFormate;
    EXPECT_FALSE(editor->bbSteuerung(1)->Enabled());
    editor->bbSteuerung(0)->Action();
    Abarbeiten();
    EXPECT_EQ(Wert("Select ForName from Formate where ForID = 5"),
              QStringLiteral("Neues Format 2"));
    ASSERT_GE(liste.ListIndex(), 0);
    EXPECT_EQ(liste.Cell(liste.ListIndex(), 0), QStringLiteral("Neues Format 2"));
    EXPECT_TRUE(editor->bbSteuerung(1)->Enabled());

    const int a4 = Zeile(liste, QStringLiteral("A4"));
    Eingeben(liste, a4, 1, QStringLiteral("210,456"));
    EXPECT_EQ(liste.Cell(a4, 1), QStringLiteral("210,46 mm"));
    EXPECT_EQ(mDb.Db().SelectValue(QStringLiteral("Select ForBreite from Formate where ForID = 1")),
              QVariant(210.46));

    liste.SetListIndex(Zeile(liste, QStringLiteral("B5")));
    editor->bbSteuerung(1)->Action();
    Abarbeiten();
    EXPECT_EQ(Wert("Select count(*) from Formate where ForID = 4"), QStringLiteral("0"));
    EXPECT_EQ(liste.ListIndex(), -1);
    EXPECT_FALSE(editor->bbSteuerung(1)->Enabled());
}

// Tab after a new name goes on to that format's width, wherever the name
// sorted its row; what is typed there is stored on that format alone.
TEST_F(StammdateneditorenTest, TabAfterRenameStaysWithTheFormat) {
    const struct {
        const char* Von;
        const char* Getippt;
    } faelle[] = {{"A3", "Z1"}, {"B5", "A0"}, {"A4", "A4 quer"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Getippt);
        Ausfuehren("Delete from Formate");
        Ausfuehren(
            "Insert into Formate (ForID, ForName, ForBreite, ForHoehe) values (1, 'A3', 297, "
            "420), (2, 'A4', 210, 297), (3, 'B5', 176, 250)");
        QPointer<FormatEditor> editor = Zeigen(new FormatEditor());
        Listenfeld& liste = *editor->lbFormate;
        const QString von = QString::fromUtf8(f.Von);
        const QString id = Wert(QStringLiteral("Select ForID from Formate where ForName = '") +
                                von + QStringLiteral("'"));
        Klicken(liste, Zeile(liste, von), 0);
        ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.ActiveCell() != nullptr; }));
        QTest::keyClick(liste.ActiveCell(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(liste.ActiveCell(), QString::fromUtf8(f.Getippt));
        QTest::keyClick(liste.ActiveCell(), Qt::Key_Tab);
        Abarbeiten();
        ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.ActiveCell() != nullptr; }));
        QTest::keyClick(liste.ActiveCell(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(liste.ActiveCell(), QStringLiteral("100"));
        QTest::keyClick(liste.ActiveCell(), Qt::Key_Tab);
        Abarbeiten();
        liste.EditierenBeenden();
        Abarbeiten();
        EXPECT_EQ(
            Wert("Select group_concat(ForID || ':' || ForName || ':' || ForBreite, '|') "
                 "from (Select * from Formate where ForBreite = 100)"),
            id + QStringLiteral(":") + QString::fromUtf8(f.Getippt) + QStringLiteral(":100.0"));
        editor->Schliessen();
        Abarbeiten();
    }
}

// The catalogue shows each paper as stored, in either form of the roll flag,
// and writes each edit and click of its own.
TEST_F(StammdateneditorenTest, PaperCatalogueShowsAndWritesEachChange) {
    Ausfuehren(
        "Insert into Formate (ForID, ForName, ForBreite, ForHoehe) values (3, 'A4', 210, 297), "
        "(1, 'SRA3', 320, 450)");
    Merixmodul::FormateLaden();
    Ausfuehren(
        "Insert into Papiere (PapID, PapName, PapGrammatur, PapBreite, PapHoehe, PapMenge, "
        "PapPreis, PapVollpack, PapRolle) values "
        "(1, 'Bogen', 90, 1000, 700, 250, 12.5, 1, 0), "
        "(2, 'Rolle alt', 80, 210, 297, 1, 3, 0, 'true'), "
        "(3, 'Rolle neu', 80, 297, 210, 1, 3, 0, 1), "
        "(4, 'Bogen alt', 80, 297, 210, 1, 3, 'false', 'false')");
    QPointer<PapierEditor> editor = Zeigen(new PapierEditor());
    Listenfeld& liste = *editor->lbPapiere;
    ASSERT_EQ(liste.ListCount(), 4);
    const int bogen = Zeile(liste, QStringLiteral("Bogen"));
    EXPECT_EQ(liste.Cell(bogen, 2), QStringLiteral("1.000,0 x 700,0 mm"));
    EXPECT_EQ(liste.Cell(bogen, 3), QStringLiteral("1.000,0 mm"));
    EXPECT_EQ(liste.Cell(bogen, 6), QStringLiteral("12,50 €"));
    EXPECT_EQ(liste.Cell(Zeile(liste, QStringLiteral("Rolle neu")), 2), QStringLiteral("A4"));
    const struct {
        const char* Name;
        bool Blatt;
        const char* Voll;
    } flaggen[] = {{"Bogen", true, "1"},
                   {"Rolle alt", false, "0"},
                   {"Rolle neu", false, "0"},
                   {"Bogen alt", true, "0"}};
    for (const auto& f : flaggen) {
        SCOPED_TRACE(f.Name);
        const int z = Zeile(liste, QString::fromUtf8(f.Name));
        EXPECT_EQ(liste.CellCheck(z, 5), f.Blatt);
        EXPECT_EQ(liste.Cell(z, 7), QString::fromUtf8(f.Voll));
    }

    // Counts are stored only as plain numbers.
    Eingeben(liste, bogen, 1, QStringLiteral("80,5"));
    EXPECT_EQ(Wert("Select PapGrammatur from Papiere where PapID = 1"), QStringLiteral("90"));
    Eingeben(liste, bogen, 1, QStringLiteral("80"));
    EXPECT_EQ(Wert("Select PapGrammatur from Papiere where PapID = 1"), QStringLiteral("80"));
    Eingeben(liste, bogen, 3, QStringLiteral("1.200"));
    EXPECT_EQ(mDb.Db().SelectValue(QStringLiteral("Select PapBreite from Papiere where PapID = 1")),
              QVariant(1200.0));

    // A click on the box turns the sheet into a roll, stored as the paper
    // record stores it, and back.
    Klicken(liste, bogen, 5, 5);
    EXPECT_FALSE(liste.CellCheck(bogen, 5));
    EXPECT_EQ(Wert("Select PapRolle from Papiere where PapID = 1"), QStringLiteral("1"));
    Klicken(liste, bogen, 5, 5);
    EXPECT_TRUE(liste.CellCheck(bogen, 5));
    EXPECT_EQ(Wert("Select PapRolle from Papiere where PapID = 1"), QStringLiteral("0"));
    liste.EditierenBeenden();
    Abarbeiten();

    // "Voll?" toggles by a click; a format chosen sets both sizes.
    Klicken(liste, bogen, 7);
    EXPECT_EQ(Wert("Select PapVollpack from Papiere where PapID = 1"), QStringLiteral("0"));
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
        EXPECT_EQ(wurzel.Text(), QStringLiteral("Formatwahl"));
        return wurzel.Count() > 0 ? wurzel.Item(wurzel.Count() - 1) : nullptr;
    });
    Klicken(liste, bogen, 2);
    EXPECT_EQ(Wert("Select PapBreite || 'x' || PapHoehe from Papiere where PapID = 1"),
              QStringLiteral("320.0x450.0"));
    Kontextmenue::Installieren(nullptr);

    // A new paper takes the size of the format with the smallest key.
    editor->bbAddPaper->Action();
    Abarbeiten();
    EXPECT_EQ(Wert("Select PapName || PapBreite || 'x' || PapHoehe from Papiere where PapID = 5"),
              QStringLiteral("NEU320.0x450.0"));
}

// Tab walks a paper's row as the user reads it: past the format to the
// sizes, into the pack size of a sheet paper (a roll has none, so the price),
// and what is typed lands in the column it was typed for.
TEST_F(StammdateneditorenTest, TabInThePaperCatalogueStopsAtThePackSize) {
    Ausfuehren(
        "Insert into Papiere (PapID, PapName, PapGrammatur, PapBreite, PapHoehe, PapMenge, "
        "PapPreis, PapVollpack, PapRolle) values "
        "(1, 'Bogen', 90, 450, 320, 250, 12.5, 1, 0), (2, 'Rolle', 80, 914, 0, 1, 3, 0, 1)");
    QPointer<PapierEditor> editor = Zeigen(new PapierEditor());
    Listenfeld& liste = *editor->lbPapiere;
    const struct {
        const char* Papier;
        const char* Getippt;  // into g/m², Breite, Höhe, then the next stop
        const char* Gespeichert;
    } faelle[] = {
        {"Bogen", "500", "PapMenge = 500 and PapPreis = 12.5"},
        {"Rolle", "7", "PapMenge = 1 and PapPreis = 7.0"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Papier);
        const int zeile = Zeile(liste, QString::fromUtf8(f.Papier));
        Klicken(liste, zeile, 1);
        for (const char* text : {"100", "330", "480", f.Getippt}) {
            ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.ActiveCell() != nullptr; }));
            QTest::keyClick(liste.ActiveCell(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(liste.ActiveCell(), QString::fromUtf8(text));
            QTest::keyClick(liste.ActiveCell(), Qt::Key_Tab);
            Abarbeiten();
        }
        liste.EditierenBeenden();
        Abarbeiten();
        EXPECT_EQ(Wert(QStringLiteral("Select count(*) from Papiere where PapName = '") +
                       QString::fromUtf8(f.Papier) +
                       QStringLiteral("' and PapGrammatur = 100 and PapBreite = 330 and "
                                      "PapHoehe = 480 and ") +
                       QString::fromUtf8(f.Gespeichert)),
                  QStringLiteral("1"));
    }
}

// "+" opens the new format's name for typing: what the user types next is
// its name, not lost.
TEST_F(StammdateneditorenTest, ANewFormatTakesTheTypingInItsName) {
    QPointer<FormatEditor> editor = Zeigen(new FormatEditor());
    Listenfeld& liste = *editor->lbFormate;
    QTest::mouseClick(editor->bbSteuerung(0), Qt::LeftButton);
    Abarbeiten();
    ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.ActiveCell() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SRA3"));
    liste.EditierenBeenden();
    Abarbeiten();
    EXPECT_EQ(Wert("Select group_concat(ForName) from Formate"), QStringLiteral("SRA3"));
}

// A new ink's editor takes the typing in its name, the first thing to type,
// though the kind box comes first in the tab order.
TEST_F(StammdateneditorenTest, ANewInkEditorTakesTheTypingInItsName) {
    const auto namensfeld = [](Fenster* editor) -> QWidget* {
        if (auto* indigo = qobject_cast<IndigoFarbenEditor*>(editor)) return indigo->efName;
        if (auto* offset = qobject_cast<OffsetFarbenEditor*>(editor)) return offset->efName;
        return nullptr;
    };
    for (Fenster* editor : {static_cast<Fenster*>(Fenster::Neu<IndigoFarbenEditor>(0)),
                            static_cast<Fenster*>(Fenster::Neu<OffsetFarbenEditor>(0))}) {
        SCOPED_TRACE(editor->metaObject()->className());
        QPointer<Fenster> offen = Zeigen(editor);
        QWidget* name = namensfeld(editor);
        ASSERT_TRUE(name);
        EXPECT_EQ(QApplication::focusWidget(), name);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pantone 286"));
        EXPECT_TRUE(qobject_cast<QLineEdit*>(name)->text().endsWith(u"Pantone 286"));
        mDialoge->QueueAnswer(QuestionAnswer::Alternate);
        offen->Schliessen();
        Abarbeiten();
    }
}

// "PDF-Export" prints the grid as shown under the window's title: the sheet
// or roll box and the full-pack tick as their marks (the flag printed as its
// 0 and the box not at all).
TEST_F(StammdateneditorenTest, PdfExportPrintsTheCatalogue) {
    Ausfuehren(
        "Insert into Papiere (PapID, PapName, PapGrammatur, PapBreite, PapHoehe, PapMenge, "
        "PapVollpack, PapRolle) values (1, 'Bilderdruck', 90, 210, 297, 500, 1, 0), "
        "(2, 'Plakatpapier', 150, 914, 0, NULL, 0, 1)");
    auto viewer = std::make_shared<test::UrlAufzeichner>();
    UrlOeffner::Install(viewer);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Papierkatalog.pdf"));
    mDialoge->QueueSaveFile(datei);
    QPointer<PapierEditor> editor = Zeigen(new PapierEditor());
    EXPECT_TRUE(editor->MenuAction(QStringLiteral("ExportierenPDFExport")));
    Abarbeiten();
    ASSERT_TRUE(QFile::exists(datei));
    const QString text = test::PdfText(datei);
    EXPECT_TRUE(text.contains(QStringLiteral("Bilderdruck"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Gruppe"))) << text.toStdString();
    const QStringList woerter = text.split(QRegularExpression(QStringLiteral("\\s+")));
    for (const char* zeichen : {"☑", "☐", "✓", "✗"})
        EXPECT_TRUE(woerter.contains(QString::fromUtf8(zeichen))) << zeichen << text.toStdString();
    EXPECT_FALSE(woerter.contains(QStringLiteral("0")) || woerter.contains(QStringLiteral("1")))
        << text.toStdString();
    ASSERT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile).size(), 1u);
}

// "A - Z" sorts what is typed into an open cell with the rest: no entry is
// written over by another.
TEST_F(StammdateneditorenTest, SortKeepsTheEntryUnderEdit) {
    Ausfuehren(
        "Insert into Aufzaehlungen (AnKlasse, AnBezeichnung, AnDefault, AnFolge) values "
        "('Nummernarten', 'Telefon', 0, 1), ('Nummernarten', 'Fax', 0, 2), "
        "('Nummernarten', 'Mobil', 0, 3)");
    QPointer<Auswahleneditor> editor = Zeigen(new Auswahleneditor(QStringLiteral("Nummernarten")));
    Listenfeld& liste = *editor->lbEintraege;
    liste.EditCell(0, 0);
    ASSERT_NE(liste.ActiveCell(), nullptr);
    QTest::keyClick(liste.ActiveCell(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(liste.ActiveCell(), QStringLiteral("E-Mail"));
    editor->bbSort->Action();
    Abarbeiten();
    liste.EditierenBeenden();
    Abarbeiten();
    QStringList eintraege;
    for (int z = 0; z < liste.ListCount(); ++z) eintraege << liste.Cell(z, 0);
    EXPECT_EQ(eintraege.join(u'|'), QStringLiteral("E-Mail|Fax|Mobil"));
}

// "Fertig" replaces the list as one unit of work: renumbered, under the name
// as given; a failing write keeps the stored list and the window, with one
// message.
TEST_F(StammdateneditorenTest, SelectionListIsReplacedWholeOrNotAtAll) {
    Ausfuehren(
        "Insert into Aufzaehlungen (AnKlasse, AnBezeichnung, AnDefault, AnFolge) values "
        "('versandarten', 'Post', 1, 2), ('Versandarten', 'Bote', 0, 1), "
        "('Nummernarten', 'Fax', 0, 1)");
    const char* stand =
        "Select group_concat(AnKlasse || ':' || AnBezeichnung || ':' || AnDefault || ':' || "
        "AnFolge, '|') from (Select * from Aufzaehlungen order by AnKlasse, AnFolge)";
    const QString vorher = Wert(stand);

    QPointer<Auswahleneditor> editor = Zeigen(new Auswahleneditor(QStringLiteral("Versandarten")));
    EXPECT_EQ(editor->Title(), QStringLiteral("Versandarten"));
    ASSERT_EQ(editor->lbEintraege->ListCount(), 2);
    EXPECT_EQ(editor->lbEintraege->Cell(0, 0), QStringLiteral("Bote"));
    EXPECT_FALSE(editor->bbDel->Enabled());
    editor->bbAdd->Action();
    Abarbeiten();
    editor->bbSort->Action();

    Ausfuehren(
        "Create trigger nein before insert on Aufzaehlungen begin select raise(abort, 'voll'); "
        "end");
    editor->pbFertig->Push();
    Abarbeiten();
    EXPECT_EQ(Wert(stand), vorher);
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    ASSERT_TRUE(Fenster::IstOffen(editor)) << "the entries stay for another try";

    Ausfuehren("Drop trigger nein");
    editor->pbFertig->Push();
    Abarbeiten();
    EXPECT_FALSE(Fenster::IstOffen(editor));
    EXPECT_EQ(Wert(stand), QStringLiteral("Nummernarten:Fax:0:1|Versandarten:Bote:0:1|"
                                          "Versandarten:NEU:0:2|Versandarten:Post:0:3"));
}

}  // namespace
}  // namespace merix
