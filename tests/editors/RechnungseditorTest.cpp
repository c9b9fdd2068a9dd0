/*
 * Drives the invoice editor the way a user does, by clicks, key strokes and menu commands, and
 * compares what its fields show, what the record in memory holds and what the database row says.
 * Tests first store an order, then open an invoice on it, either new through Neu or stored through
 * Bearbeiten. Answers to questions are queued in mDialoge before the action that asks, because the
 * question is answered while that action runs. Abarbeiten follows the actions so that pending
 * events are handled before the checks. Open editors are found through the window list, and a
 * pointer is not used again once its editor has closed.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>
#include <memory>
#include <vector>

#include "Belegeditorumgebung.h"
#include "controls/CalendarCanvas.h"
#include "controls/CoCoAnschriften.h"
#include "controls/CoCoGruppeneditor.h"
#include "controls/Rechnungstoolbar.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "database/Anwendungswerte.h"
#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "editors/Rechnungseditor.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Registerfeld.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"
#include "records/Rechnungsklasse.h"
#include "testkit/Ereignisse.h"
#include "testkit/PdfPruefung.h"

namespace merix {
namespace {

using test::Abarbeiten;
using Anruf = test::ScriptedDialogs::CallKind;

// Compared word for word with the last message after a refused save, so a change of the wording in
// the program has to be made here too.
const QString kOhneAuftrag =
    QStringLiteral("Diese Rechnung hat keinen Auftrag und kann nicht gesichert werden.");

// The helpers keep no state of their own: windows come from Fensterliste, rows from the module's
// database and dialog calls from mDialoge, so a test may mix them with direct calls.
class RechnungseditorTest : public test::Belegeditorumgebung {
  protected:
    // The cast filters by type: a window that is not an invoice editor stays as it is.
    void Verwerfen(Fenster& fenster) override {
        if (auto* editor = qobject_cast<Rechnungseditor*>(&fenster)) Unveraendert(*editor);
    }

    // Lets the editor close without asking.
    static void Unveraendert(Rechnungseditor& editor) {
        // The invoice and its order carry separate marks. Clearing only the invoice is not enough,
        // since an edit inside the order makes the invoice report Changed too, as the price edit
        // in AnIssuedInvoiceKeepsItsRate shows. The order is tested for null because an invoice
        // such as RG-WEG has none.
        editor.Rechnung().SetOldValues();
        if (editor.Rechnung().Auftrag) editor.Rechnung().Auftrag->SetGeaendert(false);
    }

    // Tests also use the size of this list to prove that a second call opened no second window and
    // that a refused close left the editor standing.
    static std::vector<Rechnungseditor*> Editoren() {
        std::vector<Rechnungseditor*> editoren;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<Rechnungseditor*>(f)) editoren.push_back(editor);
        return editoren;
    }
    // Gives the first invoice editor of the list, or null without one. The answer is unambiguous
    // only while a single invoice editor is open.
    static Rechnungseditor* Offen() {
        const auto editoren = Editoren();
        return editoren.empty() ? nullptr : editoren.front();
    }
    // A new invoice of the stored order, as the order editor opens it.
    static Rechnungseditor* Neu(const QString& nummer, const QString& auftragsnummer) {
        // This order object ends with the function while the editor stays open, so the editor must
        // take what it needs from the pointer during construction and not go on using it.
        const Auftragsklasse auftrag(nullptr, auftragsnummer, 0);
        auto* editor = new Rechnungseditor(nummer, &auftrag);
        editor->Oeffnen();
        Abarbeiten();
        return editor;
    }
    // The editor is fetched from the window list afterwards. With another invoice editor still
    // open Offen could return that one, so the tests close the previous editor before they call
    // this.
    static Rechnungseditor* Bearbeiten(const QString& nummer) {
        Merixmodul::RechnungBearbeiten(nummer);
        Abarbeiten();
        return Offen();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. ASSERT also demands a
    // void function, which is why nothing is returned.
    static void Schliessen(Rechnungseditor* editor) {
        ASSERT_TRUE(editor->Schliessen());
        Abarbeiten();
    }
    // Calls the handler of the PDF button's menu directly with a made-up entry, so no menu has to
    // pop up. The tag alone picks the document: RKB gives Rechnung_RG1001_MK.pdf, ROK gives
    // Rechnung_RG1001_OK.pdf and GOK the credit note Gutschrift_RG1001_OK.pdf.
    static void Drucken(Rechnungseditor& editor, const QString& tag) {
        Menueeintrag eintrag(tag, tag);
        eintrag.SetTag(tag);
        editor.Rechnungstoolbar1->DropDownMenuAction(*editor.Rechnungstoolbar1->PDFButton, eintrag);
        Abarbeiten();
    }

    // A current order of K100 with two groups of 2 and 1 positions at 100
    // each, net 300.
    void AuftragSpeichern(const QString& nummer, quint64 statistikgruppe = 0) {
        // The bare row has to exist first, because the order object below is loaded by its number.
        // The groups and positions are then added through the object and saved by the program's
        // own code.
        Ausfuehren(QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel, KnNummer, APID, "
                                  "AufAktuell, AufRechnungsadresse, AufAngebot, stgID) values "
                                  "('%1', 'Flyer', 'K100', 5, 1, 'Anschrift', 'AN-7', %2)")
                       .arg(nummer)
                       .arg(statistikgruppe));
        Auftragsklasse auftrag(nullptr, nummer, 0);
        GruppenFuellen(*auftrag.Gruppen, {2, 1});
        // Set by hand so that the save does not depend on whether filling the groups already
        // marked the order as changed.
        auftrag.SetGeaendert(true);
        ASSERT_TRUE(auftrag.SaveToDatabase()) << mDialoge->Messages().join('|').toStdString();
    }

    // Values come back as text, which is why counts are compared with "1" or "0". Queries without
    // a where clause rely on the table holding a single row in that test.
    static QString Wert(const QString& sql) {
        return Merixmodul::Datenbank()->SelectValue(sql).toString();
    }
    static qint64 Rechnungszahl() {
        return Wert(QStringLiteral("select count(*) from Rechnungen")).toLongLong();
    }
    // Counts the questions since the dialogs were set up, not since the last call. A test
    // therefore either knows the running total or notes the count before the step it checks.
    std::size_t Fragen() const { return mDialoge->CallsOf(Anruf::Ask).size(); }
};

// The road of a new invoice: the closing question, the save, both printed
// documents and the cancellation that the next save stores.
TEST_F(RechnungseditorTest, ANewInvoiceIsSavedPrintedAndCancelled) {
    AuftragSpeichern(QStringLiteral("A-1"));
    Rechnungseditor* editor = Neu(QStringLiteral("RG1001"), QStringLiteral("A-1"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Title(), "Bearbeiten Rechnung Nr. RG1001");
    EXPECT_EQ(editor->efTitel->Text(), "Flyer");
    EXPECT_EQ(editor->efAufNummer1->Text(), "A-1");
    EXPECT_EQ(editor->efAngNummer->Text(), "AN-7");
    EXPECT_EQ(editor->CoCoRechnungsanschrift->Text(), "Anschrift");
    EXPECT_TRUE(editor->Rechnungstoolbar1->SichernButton->isEnabled());
    // Three positions at 100 each, two in the first group and one in the second.
    EXPECT_DOUBLE_EQ(editor->Rechnung().Nettosumme, 300);
    // Caption 11 belongs to the cancellation date: both stay hidden while the invoice has none and
    // appear together once it is cancelled below.
    EXPECT_FALSE(editor->stBeschriftung(11)->isVisible());
    EXPECT_FALSE(editor->ccStornodatum->isVisible());
    EXPECT_FALSE(editor->stBeschriftung(13)->isVisible());

    // A new invoice is unsaved from the start.
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(editor->Schliessen());
    Abarbeiten();
    // An ASSERT, since the next line reads the first question and needs it to be there.
    ASSERT_EQ(Fragen(), 1u);
    EXPECT_EQ(mDialoge->CallsOf(Anruf::Ask)[0].Message,
              "Diese Rechnung wurde verändert und muss gespeichert werden.");
    EXPECT_EQ(Rechnungszahl(), 0);

    Klick(editor->Rechnungstoolbar1->SichernButton);
    EXPECT_EQ(Wert(QStringLiteral("select RngNummer from Rechnungen")), "RG1001");
    // The order was stored with AufAktuell 1. Saving its invoice sets it to 0, and a failed save
    // has to leave the 1, which the next test checks.
    EXPECT_EQ(Wert(QStringLiteral("select AufAktuell from AktAuftraege where AufNummer='A-1'")),
              "0");
    EXPECT_EQ(editor->Title(), "Bearbeiten Rechnung Nr. RG1001") << "the title it opened with";
    EXPECT_FALSE(editor->Rechnung().Changed());

    Drucken(*editor, QStringLiteral("RKB"));
    const QString rechnung =
        InAblage(QStringLiteral("Rechnungslager/RG1001/Rechnung_RG1001_MK.pdf"));
    QString bericht;
    EXPECT_TRUE(test::PdfGeprueft(rechnung, &bericht)) << bericht.toStdString();
    // Comparing the whole list proves both the path and that the viewer was opened exactly once.
    EXPECT_EQ(mViewer->Geoeffnet, QStringList{Geoeffnet(rechnung)});
    // Kept as the yardstick for the rest of the test: neither the credit note nor the save of the
    // cancellation may replace the reference to the printed invoice.
    const QString druck = editor->Rechnung().DruckString;
    EXPECT_TRUE(druck.endsWith("Rechnung_RG1001_MK.pdf")) << druck.toStdString();
    EXPECT_FALSE(editor->Rechnung().Changed()) << "the reference is stored at once";
    EXPECT_EQ(Wert(QStringLiteral("select RngDruck from Rechnungen")), druck);

    Drucken(*editor, QStringLiteral("GOK"));
    EXPECT_TRUE(QFileInfo::exists(
        InAblage(QStringLiteral("Rechnungslager/RG1001/Gutschrift_RG1001_OK.pdf"))));
    EXPECT_EQ(editor->Rechnung().DruckString, druck);
    // The viewer has opened the invoice and the credit note so far, so the count has to stay at 2.
    Drucken(*editor, QStringLiteral("AGKB"));
    EXPECT_EQ(mViewer->Geoeffnet.size(), 2) << "no other editor's tag prints here";

    // "Nicht stornieren" leaves everything; "Stornieren" shows the date.
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    Klick(editor->Rechnungstoolbar1->Stornobutton);
    ASSERT_EQ(Fragen(), 2u);
    // Index 1, as the closing question at the start of the test was the first one.
    const auto frage = mDialoge->CallsOf(Anruf::Ask)[1];
    EXPECT_EQ(frage.Title, "Rechnung stornieren");
    EXPECT_EQ(frage.Message, "Sind Sie sicher, dass Sie diese Rechnung stornieren möchten?");
    EXPECT_EQ(frage.Explanation, "Dieser Vorgang ist derzeit nicht rückgängig zu machen.");
    // The three places stand for the answers Action, Alternate and Cancel. The empty middle text
    // means that this question offers no alternate.
    EXPECT_EQ(frage.Buttons, (QStringList{"Stornieren", "", "Nicht stornieren"}));
    EXPECT_FALSE(editor->Rechnung().Stornodatum);
    EXPECT_FALSE(editor->ccStornodatum->isVisible());

    mDialoge->QueueAnswer(QuestionAnswer::Action);
    Klick(editor->Rechnungstoolbar1->Stornobutton);
    // An ASSERT because the date is dereferenced further down, where it is compared with the
    // stored one.
    ASSERT_TRUE(editor->Rechnung().Stornodatum);
    EXPECT_TRUE(editor->stBeschriftung(11)->isVisible());
    EXPECT_TRUE(editor->ccStornodatum->isVisible());
    EXPECT_EQ(editor->ccStornodatum->Value(), editor->Rechnung().Stornodatum);
    // No answer is queued here, since no question is expected. The total stays at 3: the close,
    // the declined and the confirmed cancellation.
    Klick(editor->Rechnungstoolbar1->Stornobutton);
    EXPECT_EQ(Fragen(), 3u) << "a cancelled invoice is not asked again";

    Klick(editor->Rechnungstoolbar1->SichernButton);
    EXPECT_FALSE(editor->Rechnung().Changed());
    const QString storno = Wert(QStringLiteral("select RngStornodatum from Rechnungen"));
    // Only the beginning is compared, so the column may hold a time of day after the date.
    EXPECT_TRUE(storno.startsWith(editor->Rechnung().Stornodatum->SQLDate()))
        << storno.toStdString();
    EXPECT_EQ(Wert(QStringLiteral("select RngDruck from Rechnungen")), druck);
    Schliessen(editor);

    // Opened again from the list, it shows the cancellation.
    editor = Bearbeiten(QStringLiteral("rg1001"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Title(), "Bearbeiten Rechnung Nr. rg1001");
    EXPECT_FALSE(editor->Rechnung().Changed());
    EXPECT_TRUE(editor->ccStornodatum->isVisible());
    EXPECT_TRUE(editor->stBeschriftung(11)->isVisible());
    // Asking for the same invoice in the other spelling has to lead to the editor already open, so
    // the number is matched regardless of case there as well.
    Merixmodul::RechnungBearbeiten(QStringLiteral("RG1001"));
    Abarbeiten();
    EXPECT_EQ(Editoren().size(), 1u);
}

// A failed save keeps the title and the invoice's changes; so does the
// closing question's "Sichern".
TEST_F(RechnungseditorTest, AFailedSaveLeavesTheInvoiceUnsaved) {
    AuftragSpeichern(QStringLiteral("A-1"));
    Rechnungseditor* editor = Neu(QStringLiteral("RG1001"), QStringLiteral("A-1"));
    // The trigger makes SQLite refuse an insert into Rechnungen, which fails the save from inside
    // the database. A temp trigger exists only for the connection that created it, so this must
    // run on the connection the editor saves with.
    Ausfuehren(QStringLiteral(
        "create temp trigger gesperrt before insert on Rechnungen begin select raise(abort, "
        "'gesperrt'); end"));
    Klick(editor->Rechnungstoolbar1->SichernButton);
    EXPECT_EQ(editor->Title(), "Bearbeiten Rechnung Nr. RG1001");
    EXPECT_TRUE(editor->Rechnung().Changed());
    EXPECT_EQ(mDialoge->Messages().size(), 1u) << "reported once";
    EXPECT_EQ(Rechnungszahl(), 0);
    // The order keeps its 1: the failed save must not leave half of its work behind.
    EXPECT_EQ(Wert(QStringLiteral("select AufAktuell from AktAuftraege")), "1");

    // Action is the button "Sichern". The save it starts meets the trigger again, so the close is
    // refused and the editor stays.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_FALSE(editor->Schliessen());
    Abarbeiten();
    EXPECT_EQ(Editoren().size(), 1u);
    Ausfuehren(QStringLiteral("drop trigger gesperrt"));
}

// Printing an issued invoice stores its reference itself: the first print
// and a numbered version leave the invoice unchanged and the closing asks
// nothing; an edit still waiting is stored before the file is written, so
// the file and the row say the same.
TEST_F(RechnungseditorTest, PrintingAnIssuedInvoiceLeavesNothingToSave) {
    AuftragSpeichern(QStringLiteral("A-1"));
    Rechnungseditor* neu = Neu(QStringLiteral("RG1001"), QStringLiteral("A-1"));
    Klick(neu->Rechnungstoolbar1->SichernButton);
    Schliessen(neu);

    // The order of the cases matters, because each one finds the files of those before it: the
    // first print meets no file, the second becomes V1 and the third V2.
    const struct {
        const char* Fall;
        const char* Titel;  // typed before printing; none for an unchanged invoice
        const char* Datei;
        const char* Gespeichert;  // the stored title afterwards
    } faelle[] = {
        {"erster Druck", nullptr, "Rechnung_RG1001_OK.pdf", "Flyer"},
        {"neue Version", nullptr, "Rechnung_RG1001_OK_V1.pdf", "Flyer"},
        {"mit Änderung", "Plakate", "Rechnung_RG1001_OK_V2.pdf", "FlyerPlakate"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        Rechnungseditor* editor = Bearbeiten(QStringLiteral("RG1001"));
        ASSERT_NE(editor, nullptr);
        // The typed title is left unsaved on purpose, so that only the print can have brought it
        // into the row checked below.
        if (f.Titel) {
            editor->efTitel->setFocus();
            Abarbeiten();
            QTest::keyClicks(editor->efTitel, QString::fromUtf8(f.Titel));
            Abarbeiten();
        }
        // The file is there from the print before: "Version erstellen".
        if (QString::fromUtf8(f.Datei).contains(QStringLiteral("_V")))
            mDialoge->QueueAnswer(QuestionAnswer::Cancel);
        // The answer has to be queued before this call. The first case queues none, as no file
        // exists yet and an unused answer would wait for a later question.
        Drucken(*editor, QStringLiteral("ROK"));
        const QString druck = editor->Rechnung().DruckString;
        EXPECT_TRUE(druck.endsWith(QString::fromUtf8(f.Datei))) << druck.toStdString();
        EXPECT_EQ(Wert(QStringLiteral("select RngDruck from Rechnungen")), druck);
        EXPECT_FALSE(editor->Rechnung().Changed());
        EXPECT_EQ(Wert(QStringLiteral("select RngTitel from Rechnungen")), f.Gespeichert);
        // Taken after the print, which may have asked about the version. Closing must add nothing
        // to it.
        const std::size_t fragen = Fragen();
        Schliessen(editor);
        EXPECT_EQ(Fragen(), fragen);
    }
}

// An issued invoice keeps its rates: reopened after the client's full rate
// fell, it shows the sums it was saved with and asks nothing; an edit of a
// position prices it again at its own rate.
TEST_F(RechnungseditorTest, AnIssuedInvoiceKeepsItsRate) {
    AuftragSpeichern(QStringLiteral("A-1"));
    Rechnungseditor* editor = Neu(QStringLiteral("RG1001"), QStringLiteral("A-1"));
    Klick(editor->Rechnungstoolbar1->SichernButton);
    ASSERT_FALSE(editor->Rechnung().Changed());
    Schliessen(editor);
    const QString brutto = Wert(QStringLiteral("select RngBrutto from Rechnungen"));
    // 300 net at 19 % gives 357.
    EXPECT_DOUBLE_EQ(brutto.toDouble(), 357);

    // Priced again at 16 % the invoice would come to 348, so the 357 below shows that opening it
    // left the saved sums alone.
    Merixmodul::SetVollsteuersatz(16);
    editor = Bearbeiten(QStringLiteral("RG1001"));
    ASSERT_NE(editor, nullptr);
    EXPECT_DOUBLE_EQ(editor->Rechnung().Bruttosumme, 357);
    EXPECT_FALSE(editor->Rechnung().Changed());
    const std::size_t fragen = Fragen();
    Schliessen(editor);
    EXPECT_EQ(Fragen(), fragen);

    editor = Bearbeiten(QStringLiteral("RG1001"));
    auto& position = *editor->Rechnung().Auftrag->Gruppen->Gruppen[0]->Positionen[0];
    // The first position came to 100 and comes to 200 at this price, so the net sum goes from 300
    // to 400.
    position.SetEinzelpreis(0.2);
    EXPECT_TRUE(editor->Rechnung().Changed());
    // The price was set on the record and not through a control, so the editor is told to look for
    // changes, after which the sums are new. At the invoice's own 19 % the gross is 476; at 16 %
    // it would be 464.
    editor->CheckChanged();
    EXPECT_DOUBLE_EQ(editor->Rechnung().Nettosumme, 400);
    EXPECT_DOUBLE_EQ(editor->Rechnung().Bruttosumme, 476);
}

// Showing an invoice writes nothing into it: a product group deleted since
// stays, the read-only delivery date takes no date when the Tab key passes
// it, and an invoice without order is shown but never saved.
TEST_F(RechnungseditorTest, ShowingAnInvoiceChangesNothingAndNoOrderIsNeverSaved) {
    // The order is stored with group 99, which the picker does not offer. It then shows no choice
    // (-1), and that must not be written back in place of the 99.
    AuftragSpeichern(QStringLiteral("A-1"), 99);
    Rechnungseditor* neu = Neu(QStringLiteral("RG1001"), QStringLiteral("A-1"));
    Klick(neu->Rechnungstoolbar1->SichernButton);
    Schliessen(neu);

    Rechnungseditor* editor = Bearbeiten(QStringLiteral("RG1001"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->pmWarengruppe->ListIndex(), -1);
    EXPECT_EQ(editor->Rechnung().Auftrag->Statistikgruppe(), 99u);
    EXPECT_FALSE(editor->Rechnung().Changed());
    // The Tab key through the read-only dates.
    editor->ccLieferdatum->setFocus(Qt::TabFocusReason);
    Abarbeiten();
    // Without the focus the Tab key would not pass through this field, and the checks after it
    // would prove nothing.
    ASSERT_TRUE(editor->ccLieferdatum->hasFocus());
    QTest::keyClick(editor->ccLieferdatum, Qt::Key_Tab);
    Abarbeiten();
    EXPECT_FALSE(editor->Rechnung().Auftrag->Lieferdatum());
    EXPECT_FALSE(editor->Rechnung().Changed());
    // The numbers give the focus away.
    editor->efAufNummer1->setFocus(Qt::TabFocusReason);
    Abarbeiten();
    EXPECT_FALSE(editor->efAufNummer1->hasFocus());
    const std::size_t fragen = Fragen();
    Schliessen(editor);
    EXPECT_EQ(Fragen(), fragen);

    // The user's pick writes the group.
    editor = Bearbeiten(QStringLiteral("RG1001"));
    // Picking the first entry must reach the order, as group 5, whereas merely showing the list
    // must not.
    editor->pmWarengruppe->SetListIndex(0);
    Abarbeiten();
    EXPECT_EQ(editor->Rechnung().Auftrag->Statistikgruppe(), 5u);
    EXPECT_TRUE(editor->Rechnung().Changed());
    // The pick has changed the order, so the editor would ask on closing, and no answer is queued.
    Unveraendert(*editor);
    Schliessen(editor);

    // A number no longer stored: shown, refused by every way of saving.
    editor = Bearbeiten(QStringLiteral("RG-WEG"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Title(), "Bearbeiten Rechnung Nr. RG-WEG");
    EXPECT_FALSE(editor->Rechnung().Auftrag);
    EXPECT_TRUE(editor->efAufNummer1->Text().isEmpty());
    EXPECT_TRUE(editor->CoCoRechnungsanschrift->Text().isEmpty());
    EXPECT_EQ(editor->ccGruppeneditor1->Gruppenliste, nullptr);
    editor->efTitel->setFocus();
    Abarbeiten();
    QTest::keyClicks(editor->efTitel, QStringLiteral("Neu"));
    Abarbeiten();
    // The invoice must count as changed, so that the refusals below cannot come from there being
    // nothing to save.
    ASSERT_TRUE(editor->Rechnung().Changed());
    // RG1001 is still stored, so the count is compared with this value and not with zero.
    const qint64 zeilen = Rechnungszahl();
    // The toolbar button, the menu command and Ctrl+S each have to end in the same refusal: one
    // message, no new row and the edit still pending.
    const auto wege = std::vector<std::function<void()>>{
        [editor] { Klick(editor->Rechnungstoolbar1->SichernButton); },
        [editor] { ASSERT_TRUE(editor->MenuAction(QStringLiteral("DateiSpeichern"))); },
        [editor] { QTest::keyClick(editor->efTitel, Qt::Key_S, Qt::ControlModifier); },
    };
    for (std::size_t weg = 0; weg < wege.size(); ++weg) {
        SCOPED_TRACE(weg);
        const auto meldungen = mDialoge->Messages().size();
        wege[weg]();
        Abarbeiten();
        // Exactly one message more per attempt. An ASSERT, as the next line reads the last
        // message.
        ASSERT_EQ(mDialoge->Messages().size(), meldungen + 1);
        EXPECT_EQ(mDialoge->Messages().back(), kOhneAuftrag);
        EXPECT_EQ(Rechnungszahl(), zeilen);
        EXPECT_EQ(editor->Title(), "Bearbeiten Rechnung Nr. RG-WEG");
        EXPECT_TRUE(editor->Rechnung().Changed());
    }
}

// The deletes ask the open editors first: the invoice's own, and every
// invoice editor that holds the order.
TEST_F(RechnungseditorTest, DeletingAsksTheOpenInvoiceEditors) {
    AuftragSpeichern(QStringLiteral("A-1"));
    Rechnungseditor* editor = Neu(QStringLiteral("RG1001"), QStringLiteral("A-1"));
    Klick(editor->Rechnungstoolbar1->SichernButton);
    editor->efTitel->setFocus();
    Abarbeiten();
    QTest::keyClicks(editor->efTitel, QStringLiteral(" neu"));
    Abarbeiten();
    ASSERT_TRUE(editor->Rechnung().Changed());

    // Cancel at the editor's question stops the whole delete: the call returns false, and the
    // editor, the invoice and its order all stay.
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(Merixmodul::RechnungLoeschen(QStringLiteral("RG1001")));
    Abarbeiten();
    EXPECT_EQ(Editoren().size(), 1u);
    EXPECT_EQ(Rechnungszahl(), 1);
    EXPECT_EQ(Wert(QStringLiteral("select count(*) from AktAuftraege")), "1");
    // Alternate gives up the edits, so the editor closes and the delete goes ahead.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(Merixmodul::RechnungLoeschen(QStringLiteral("RG1001")));
    Abarbeiten();
    EXPECT_TRUE(Editoren().empty());
    EXPECT_EQ(Rechnungszahl(), 0);

    // The order of a new, unsaved invoice: its save would write it back.
    AuftragSpeichern(QStringLiteral("A-2"));
    Neu(QStringLiteral("RG1002"), QStringLiteral("A-2"));
    const std::size_t fragen = Fragen();
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    // The lower-case number still has to find the editor that holds A-2. One question more shows
    // that this editor was asked, although its invoice has no row yet.
    EXPECT_FALSE(Merixmodul::AuftragMitGruppenLoeschen(QStringLiteral("a-2")));
    Abarbeiten();
    EXPECT_EQ(Fragen(), fragen + 1);
    EXPECT_EQ(Wert(QStringLiteral("select count(*) from AktAuftraege where AufNummer='A-2'")), "1");
    EXPECT_EQ(Editoren().size(), 1u);
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(Merixmodul::AuftragMitGruppenLoeschen(QStringLiteral("A-2")));
    Abarbeiten();
    EXPECT_TRUE(Editoren().empty());
    EXPECT_EQ(Wert(QStringLiteral("select count(*) from AktAuftraege where AufNummer='A-2'")), "0");
    EXPECT_EQ(Rechnungszahl(), 0);
}

// The layout follows the window's size as the design anchors it.
TEST_F(RechnungseditorTest, ResizingMovesTheDatesAndStretchesTheFields) {
    AuftragSpeichern(QStringLiteral("A-1"));
    Rechnungseditor* editor = Neu(QStringLiteral("RG1001"), QStringLiteral("A-1"));
    // The positions expected below are design coordinates, which do not include the bar, so its
    // height is added to each y value.
    const int oben = editor->Leistenhoehe();
    EXPECT_EQ(editor->minimumSize(), QSize(700, 600 + oben));
    editor->SetWidth(700);
    editor->SetHeight(600 + oben);
    Abarbeiten();
    // Maps a control's rectangle into the editor's coordinates, so that controls with different
    // parents can be compared.
    const auto fenster = [editor](QWidget* w) {
        return QRect(w->mapTo(editor, QPoint(0, 0)), w->size());
    };
    // The remaining numbers hold only for this size, so the test stops if the window did not take
    // it.
    ASSERT_EQ(editor->size(), QSize(700, 600 + oben));
    EXPECT_EQ(fenster(editor->efTitel).topLeft(), QPoint(152, 60 + oben));
    EXPECT_EQ(fenster(editor->stBeschriftung(14)).topLeft(), QPoint(40, 220 + oben));
    EXPECT_EQ(fenster(editor->caAbdeckung), fenster(editor->efAngNummer));
    const QRect datum = fenster(editor->ccAngebot);
    const QRect nummer = fenster(editor->efAngNummer);
    const QRect titel = fenster(editor->efTitel);
    const QRect notizen = fenster(editor->efNotizen);
    const QRect label = fenster(editor->stBeschriftung(10));
    editor->SetWidth(800);
    editor->SetHeight(700 + oben);
    Abarbeiten();
    // For 100 more in width and height, the date and caption 10 move right, the number stays, the
    // title grows in width and the notes grow both ways.
    EXPECT_EQ(fenster(editor->ccAngebot), datum.translated(100, 0));
    EXPECT_EQ(fenster(editor->stBeschriftung(10)), label.translated(100, 0));
    EXPECT_EQ(fenster(editor->efAngNummer), nummer);
    EXPECT_EQ(fenster(editor->efTitel), titel.adjusted(0, 0, 100, 0));
    EXPECT_EQ(fenster(editor->efNotizen), notizen.adjusted(0, 0, 100, 100));
    // The payment term keeps to the bottom edge of its page.
    editor->tpMain->SetValue(3);
    Abarbeiten();
    // Measured only after its page has been brought to the front.
    const QRect zahlungsziel = fenster(editor->efZahlungsziel);
    editor->SetWidth(850);
    editor->SetHeight(750 + oben);
    Abarbeiten();
    // Top and bottom both move by 50, so the height stays the same, while only the right edge
    // moves and widens the field.
    EXPECT_EQ(fenster(editor->efZahlungsziel), zahlungsziel.adjusted(0, 50, 50, 50));
    // The caption numbers have gaps. For a number without a caption the lookup gives null, which a
    // loop over them has to expect.
    EXPECT_EQ(editor->stBeschriftung(6), nullptr);
    EXPECT_EQ(editor->stBeschriftung(12), nullptr);
}

}  // namespace
}  // namespace merix
