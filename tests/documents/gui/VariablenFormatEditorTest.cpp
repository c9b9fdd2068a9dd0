/*
 * Drives the variable format editor through its window: select a variable, change its formats and
 * sample text, close, then read the catalogue back from the preferences. Closing is what stores,
 * so checks on the stored text and on formatted values come after Schliessen. The steps build on
 * one another within one test database, and the catalogue cache is emptied around each change of
 * database so that no formatted value comes from an earlier catalogue.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include "documents/Variablenformate.h"
#include "documents/Variablenkatalog.h"
#include "documents/gui/VariablenFormatEditor.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Merixmodul::VariablenFormatEditor;

QString Gespeichert() {
    return Prefs::PrefGetString(QStringLiteral("Variablendefinitionen"), QString(), true, false);
}

// Takes the topmost match among the rows the list holds at the moment; -1 when there is none.
int Zeile(const Listenfeld& liste, const QString& text) {
    for (int i = 0; i < liste.ListCount(); ++i)
        if (liste.Cell(i, 0) == text) return i;
    return -1;
}

// Opens the group and selects the variable.
void Waehlen(VariablenFormatEditor& editor, const QString& gruppe, const QString& variable) {
    Listenfeld& liste = *editor.lbVariablen();
    // The group has to be open before the variable is looked up, since Zeile searches the rows now
    // in the list.
    liste.SetExpanded(Zeile(liste, gruppe), true);
    liste.SetListIndex(Zeile(liste, variable));
}

void Schliessen(VariablenFormatEditor* editor) {
    editor->Schliessen();
    // Lets events queued by the closing run before the caller reads the preference.
    QCoreApplication::processEvents();
}

TEST(VariablenFormatEditor, BearbeitenSpeichernUndFehlerhafteKataloge) {
    test::Testdatenbank datenbank;
    test::ScriptedDialogsInstaller dialoge;
    // The expected texts below depend on it: decimal comma, and point for thousands.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Merixmodul::VariablenCacheLeeren();

    // Nothing stored: closing stores the built-in catalogue.
    Schliessen(Fenster::Neu<VariablenFormatEditor>());
    // The built-in text goes through XmlDocument too, so that both sides are serialised alike and
    // layout makes no difference.
    EXPECT_EQ(Gespeichert(), XmlDocument(Merixmodul::VariablenStandardkatalog()).ToString());

    // A number format edited is used at once; a date format changed only in
    // letter case is stored, since "mm" is the minute; the last typed
    // character of a sample stays.
    auto* editor = Fenster::Neu<VariablenFormatEditor>();
    Waehlen(*editor, QStringLiteral("Angebot"), QStringLiteral("Gesamtwert netto"));
    const int seite = editor->ppFormat()->Value();
    ASSERT_EQ(seite, 1);
    editor->tfZahlenformat()->selectAll();
    QTest::keyClicks(editor->tfZahlenformat(), "0.0");
    EXPECT_EQ(editor->ppBeispiel()->Value(), 1);
    editor->taMusterdaten()->SetText({});
    QTest::keyClicks(editor->taMusterdaten(), "12,5");
    Waehlen(*editor, QStringLiteral("Angebot"), QStringLiteral("Erstellungsdatum"));
    ASSERT_EQ(editor->ppFormat()->Value(), 2);
    // The list shows the kinds in German; the catalogue keeps "Date".
    const Listenfeld& liste = *editor->lbVariablen();
    EXPECT_EQ(liste.Cell(liste.ListIndex(), 2), QStringLiteral("Datum"));
    EXPECT_EQ(liste.Cell(Zeile(liste, QStringLiteral("Gesamtwert netto")), 2),
              QStringLiteral("Zahl"));
    EXPECT_EQ(editor->tfDatumsformat()->Text(), QStringLiteral("TT.MM.J"));
    editor->tfDatumsformat()->SetText(QStringLiteral("TT.mm.J"));
    Schliessen(editor);
    EXPECT_TRUE(Gespeichert().contains(QStringLiteral("Format=\"TT.mm.J\"")));
    // The cache is not emptied by hand here, so the new format has to take effect through the
    // closing alone. Format 0.0 keeps one decimal and drops grouping and currency: 1234.56 becomes
    // 1234,6.
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(1234.56, QStringLiteral("ovl")),
              QStringLiteral("1234,6"));
    EXPECT_TRUE(Gespeichert().contains(QStringLiteral(">12,5<"))) << Gespeichert().toStdString();

    // Another root, and text that is no XML: one message each, nothing written.
    for (const QString& fremd : {QStringLiteral("<Anderes/>"), QStringLiteral("<Variablen><Gr")}) {
        Prefs::PrefSetString(QStringLiteral("Variablendefinitionen"), true, false, fremd);
        // Messages accumulate, so only those after this count belong to the present round.
        const qsizetype vorher = dialoge->Messages().size();
        auto* abgewiesen = Fenster::Neu<VariablenFormatEditor>();
        // Becomes null if the refused window is already deleted by the event run; deleted and
        // merely closed both count as refused.
        QPointer<VariablenFormatEditor> zeiger(abgewiesen);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialoge->Messages().mid(vorher), QStringList{"Falsches XML-Dokument"});
        EXPECT_TRUE(!zeiger || zeiger->IstGeschlossen());
        EXPECT_EQ(Gespeichert(), fremd);
    }
    Merixmodul::VariablenCacheLeeren();
    // Another client keeps its own catalogue.
    {
        test::Testdatenbank andere;
        Merixmodul::VariablenCacheLeeren();
        EXPECT_TRUE(Gespeichert().isEmpty());
        EXPECT_EQ(Merixmodul::VariablenwertFormatieren(1234.56, QStringLiteral("ovl")),
                  QStringLiteral("1.234,56 €"));
    }

    Merixmodul::VariablenCacheLeeren();
    // The default locale is global to the process; later tests should not inherit the German one.
    QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace merix
