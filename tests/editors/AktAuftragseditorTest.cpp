/*
 * Runs the order editor against a test database with scripted dialogs, from its creation out of an
 * offer to its delivery note, job ticket and invoice. Answers and inputs are queued before the
 * action that raises the dialog, and the events are then worked off before the open windows are
 * looked at. The checks compare three places that have to agree: the order object in the editor,
 * the rows in the database and the list of open windows. A press of the invoice button that
 * succeeds replaces the order editor by an invoice editor, so several tests go on with both kinds
 * of window.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Belegeditorumgebung.h"
#include "controls/Angebotstoolbar.h"
#include "controls/Auftragstoolbar.h"
#include "controls/Rechnungstoolbar.h"
#include "controls/ccDatum.h"
#include "controls/efStrukturText.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "database/Aenderungsmelder.h"
#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "editors/AktAuftragseditor.h"
#include "editors/Angebotseditor.h"
#include "editors/Rechnungseditor.h"
#include "platform/Date.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Menueeintrag.h"
#include "records/Angebotsklasse.h"
#include "records/Auftragsklasse.h"
#include "records/Rechnungsklasse.h"
#include "testkit/Ereignisse.h"
#include "testkit/PdfPruefung.h"

namespace merix {
namespace {

using test::Abarbeiten;
using Anruf = test::ScriptedDialogs::CallKind;

class AktAuftragseditorTest : public test::Belegeditorumgebung {
  protected:
    // Drops unsaved changes so that the window can close without its question. An invoice editor
    // may carry the order it came from, and that order has a change flag of its own, so both are
    // reset; an invoice without an order is allowed for.
    void Verwerfen(Fenster& fenster) override {
        if (auto* editor = qobject_cast<AktAuftragseditor*>(&fenster))
            editor->Auftrag().SetGeaendert(false);
        if (auto* editor = qobject_cast<Rechnungseditor*>(&fenster)) {
            editor->Rechnung().SetOldValues();
            if (editor->Rechnung().Auftrag) editor->Rechnung().Auftrag->SetGeaendert(false);
        }
    }

    // Takes a snapshot of the window list, filtered by editor type. Because it is a copy, a caller
    // can close windows while walking through it, but the pointers must not be used once their
    // window is gone.
    template <class Editor>
    static std::vector<Editor*> Offene() {
        std::vector<Editor*> editoren;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<Editor*>(f)) editoren.push_back(editor);
        return editoren;
    }
    // Builds the editor directly instead of going through the openers, so no search for an editor
    // already open takes place. An empty number gives a new order. With duplikat set, the prompt
    // for the copy's number comes up in here, so its input has to be queued before the call.
    static AktAuftragseditor* Oeffnen(const QString& nummer, quint64 angebotsID = 0,
                                      bool duplikat = false) {
        auto* editor = new AktAuftragseditor(nummer, angebotsID, duplikat);
        editor->Oeffnen();
        Abarbeiten();
        return editor;
    }
    // Acts as if the entry with this tag had been picked from the print menu; the tag alone
    // carries the choice of document, the text of the entry is just filled with the same value.
    static void Drucken(AktAuftragseditor& editor, const QString& tag) {
        Menueeintrag eintrag(tag, tag);
        eintrag.SetTag(tag);
        editor.tbTools->DropDownMenuAction(*editor.tbTools->PDFButton, eintrag);
        Abarbeiten();
    }
    // A stored order of K100; the setup may give it dates before the save.
    void AuftragSpeichern(const QString& nummer,
                          const std::function<void(Auftragsklasse&)>& setzen = {}) {
        // The bare row has to exist first, since the order is then loaded by its number and
        // completed through its own class.
        Ausfuehren(QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel, KnNummer, "
                                  "AufAktuell) values ('%1', 'Flyer', 'K100', 1)")
                       .arg(nummer));
        Auftragsklasse auftrag(nullptr, nummer, 0);
        if (setzen) setzen(auftrag);
        // Marks the order as changed even when no setter ran, so that the save below has something
        // to do.
        auftrag.SetGeaendert(true);
        // In a helper a failed ASSERT leaves only the helper; the calling test is marked as failed
        // but runs on.
        ASSERT_TRUE(auftrag.SaveToDatabase()) << mDialoge->Messages().join('|').toStdString();
    }
    static QString Wert(const QString& sql) {
        return Merixmodul::Datenbank()->SelectValue(sql).toString();
    }
    // Counts all questions since the dialogs were installed, so a test that has already caused
    // some must compare with an earlier count.
    std::size_t Fragen() const { return mDialoge->CallsOf(Anruf::Ask).size(); }
};

// From a printed offer to a numbered order with its documents.
TEST_F(AktAuftragseditorTest, AnOrderFromAnOfferIsSavedAndPrinted) {
    Angebotsklasse angebot(nullptr, quint64(0));
    angebot.SetNummer(QStringLiteral("AN-7"));
    angebot.SetTitel(QStringLiteral("Flyer"));
    angebot.SetKunde(QStringLiteral("K100"));
    ASSERT_TRUE(angebot.SaveToDatabase());
    // The offer is saved before printing and once more afterwards, since the second save is what
    // stores the reference to the PDF. The order editor reads the offer from the database, not
    // from this object.
    angebot.CreatePDF(true, false);
    ASSERT_TRUE(angebot.SaveToDatabase());
    ASSERT_FALSE(angebot.DruckXMLText().isEmpty());

    // As the offer editor's "Auftrag" button opens it.
    Merixmodul::AuftragAusAngebotBearbeiten(angebot.IDNr);
    Abarbeiten();
    ASSERT_EQ(Offene<AktAuftragseditor>().size(), 1u);
    AktAuftragseditor* editor = Offene<AktAuftragseditor>().front();
    EXPECT_TRUE(editor->IstGeoeffnet());
    EXPECT_EQ(editor->Title(), "Neuer Auftrag");
    EXPECT_EQ(editor->efAngNummer->Text(), "AN-7");
    EXPECT_TRUE(editor->efAngNummer->ReadOnly());
    EXPECT_FALSE(editor->DatAngebot->Editable);
    EXPECT_TRUE(editor->tbTools->SichernButton->isEnabled());
    EXPECT_FALSE(editor->stBeschriftung(13)->isVisible());

    // The offer's stored PDF opens from the print menu.
    const Menueeintrag& drucksachen = editor->tbTools->PDFButton->Menu();
    // Fixes that entry 3 is the offer's entry before its state is checked, so that a rearranged
    // menu fails here and not with a puzzling result below.
    ASSERT_EQ(drucksachen.Item(3)->Text(), "Angebot");
    EXPECT_TRUE(drucksachen.Item(3)->Enabled());
    Drucken(*editor, QStringLiteral("AG"));
    EXPECT_EQ(mViewer->Geoeffnet.size(), 1);

    // A new order reports changes from the start.
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    // Nothing has been edited, yet closing asks, because an order that was never stored counts as
    // changed. Cancel keeps the window open for the steps below.
    EXPECT_FALSE(editor->Schliessen());
    Abarbeiten();
    ASSERT_EQ(Fragen(), 1u);
    EXPECT_EQ(mDialoge->CallsOf(Anruf::Ask)[0].Message,
              "Möchten Sie die Änderungen an diesem Auftrag sichern?");

    // Answers the number prompt that saving raises for an order without a number.
    mDialoge->QueueInput(QStringLiteral("4711"));
    Klick(editor->tbTools->SichernButton);
    EXPECT_EQ(editor->Title(), "Bearbeiten Auftrag Nr. 4711");
    EXPECT_EQ(editor->efAufNummer1->Text(), "4711");
    EXPECT_FALSE(editor->Auftrag().Changed());
    // Saving the order also marks the offer it came from as ordered.
    EXPECT_EQ(Wert(QStringLiteral("select AngAuftrag from Angebote where AngNummer='AN-7'")),
              "true");

    // Precondition for the next print: without a delivery date, the delivery note has to set one
    // and store it.
    ASSERT_FALSE(editor->Auftrag().Lieferdatum());
    Drucken(*editor, QStringLiteral("LSKB"));
    const QString lieferschein = InAblage(QStringLiteral("AuftragsLager/4711/LS_4711_MK.pdf"));
    QString bericht;
    EXPECT_TRUE(test::PdfGeprueft(lieferschein, &bericht)) << bericht.toStdString();
    EXPECT_TRUE(editor->Auftrag().Lieferdatum());
    EXPECT_FALSE(editor->Auftrag().Changed()) << "the delivery date is stored with the note";

    // "Version erstellen" numbers past the versions there are.
    QFile::copy(lieferschein, InAblage(QStringLiteral("AuftragsLager/4711/LS_4711_MK_V1.pdf")));
    // LS_4711_MK.pdf exists from the first print and V1 has just been copied in, so the next free
    // number is 2. Cancel is the answer that stands for "Version erstellen" in this question; it
    // does not abort the print.
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    Drucken(*editor, QStringLiteral("LSKB"));
    EXPECT_TRUE(
        QFileInfo::exists(InAblage(QStringLiteral("AuftragsLager/4711/LS_4711_MK_V2.pdf"))));

    Drucken(*editor, QStringLiteral("AZKB"));
    // The tag ends in KB like the one for the delivery note above, which gave a name with _MK, but
    // the job ticket still gets _OK.
    EXPECT_TRUE(QFileInfo::exists(InAblage(QStringLiteral("AuftragsLager/4711/AZ_4711_OK.pdf"))))
        << "the job ticket never prints on letterhead";
}

// "Rechnung": the delivery date it fills in, the invoice it opens, and the
// presses that must open nothing.
TEST_F(AktAuftragseditorTest, TheInvoiceButtonSavesAndOpensOneInvoice) {
    // Two different moments, so that a case shows which of them was taken over: the agreed date or
    // the actual delivery.
    const Date termin = Date::ParseDate(QStringLiteral("01.03.2026 10:30")).value();
    const Date geliefert = Date::ParseDate(QStringLiteral("05.03.2026 08:00")).value();
    struct Fall {
        const char* Name;
        DateOrNone Termin;
        DateOrNone Lieferdatum;
        std::optional<Date> Erwartet;  // none: the present moment
    };
    // A-1 has no delivery date and takes the agreed 01.03.2026 10:30. A-2 has neither and gets the
    // current time. A-3 keeps its stored 05.03.2026 08:00 although an agreed date exists.
    const std::vector<Fall> faelle = {
        {"A-1", termin, std::nullopt, termin},
        {"A-2", std::nullopt, std::nullopt, std::nullopt},
        {"A-3", termin, geliefert, geliefert},
    };
    for (const Fall& fall : faelle) {
        const QString nummer = QString::fromLatin1(fall.Name);
        SCOPED_TRACE(fall.Name);
        AuftragSpeichern(nummer, [&](Auftragsklasse& a) {
            a.SetLiefertermin(fall.Termin);
            a.SetLieferdatum(fall.Lieferdatum);
        });
        AktAuftragseditor* editor = Oeffnen(nummer);
        Klick(editor->tbTools->RechnungsButton);
        // The press closes the order editor and leaves exactly one invoice editor in its place.
        EXPECT_TRUE(Offene<AktAuftragseditor>().empty());
        const auto rechnungen = Offene<Rechnungseditor>();
        ASSERT_EQ(rechnungen.size(), 1u);
        // The invoice takes over the order's number; the refusal after the loop depends on this.
        EXPECT_EQ(rechnungen[0]->Rechnung().Nummer, nummer);
        // Loaded afresh, so the check sees what was saved and not what the closed editor held.
        const Auftragsklasse gespeichert(nullptr, nummer, 0);
        ASSERT_TRUE(gespeichert.Lieferdatum());
        // For A-2 the exact time cannot be known in advance; that a date exists at all has been
        // checked just above.
        if (fall.Erwartet) {
            EXPECT_EQ(gespeichert.Lieferdatum()->SQLDateTime(), fall.Erwartet->SQLDateTime());
        }
        // Stores the invoice, which lets the window close without a question and occupies the
        // number A-1 for the second attempt after the loop.
        Klick(rechnungen[0]->Rechnungstoolbar1->SichernButton);
        ASSERT_TRUE(rechnungen[0]->Schliessen());
        Abarbeiten();
    }

    // The invoice of A-1 is stored: a second one would take its number.
    AktAuftragseditor* editor = Oeffnen(QStringLiteral("A-1"));
    // Messages add up over the whole test, so the refusal is measured as exactly one more than
    // before.
    const auto meldungen = mDialoge->Messages().size();
    Klick(editor->tbTools->RechnungsButton);
    ASSERT_EQ(mDialoge->Messages().size(), meldungen + 1);
    EXPECT_EQ(mDialoge->Messages().back(), "Diese Rechnungsnummer ist bereits vergeben!");
    EXPECT_TRUE(Offene<Rechnungseditor>().empty());
    // A refused invoice must leave the order editor open, not close it on the way.
    EXPECT_EQ(Offene<AktAuftragseditor>().size(), 1u);

    // A new order whose number prompt is cancelled stays unsaved and open.
    editor = Oeffnen(QString());
    // An input without a value stands for a prompt that the user cancels. The order editor of A-1
    // is still open here, which is why the checks below look at this editor and at invoice windows
    // only.
    mDialoge->QueueInput(std::nullopt);
    Klick(editor->tbTools->RechnungsButton);
    EXPECT_TRUE(Offene<Rechnungseditor>().empty());
    EXPECT_TRUE(editor->Auftrag().Nummer().isEmpty());
    EXPECT_TRUE(editor->Auftrag().Changed());
    EXPECT_EQ(editor->Title(), "Neuer Auftrag");
}

// "Auftrag" in an offer that already has an order names that order first and
// offers to open it; only "Weiteren Auftrag erstellen" makes a second one. An
// order from the offer that is still unsaved comes to the front as it is.
TEST_F(AktAuftragseditorTest, ASecondOrderFromAnOfferIsAskedForFirst) {
    Angebotsklasse angebot(nullptr, quint64(0));
    angebot.SetNummer(QStringLiteral("AN-7"));
    angebot.SetTitel(QStringLiteral("Flyer"));
    angebot.SetKunde(QStringLiteral("K100"));
    ASSERT_TRUE(angebot.SaveToDatabase());
    // The order button is reached through the real offer editor, which stays open for the whole
    // test and is brought forward again before each later press.
    Merixmodul::AngebotBearbeiten(angebot.IDNr, false);
    Abarbeiten();
    ASSERT_EQ(Offene<Angebotseditor>().size(), 1u);
    Angebotseditor* angebotseditor = Offene<Angebotseditor>().front();
    QWidget* auftragsknopf = angebotseditor->Angebotstoolbar1->Auftragsbutton;

    Klick(auftragsknopf);
    ASSERT_EQ(Offene<AktAuftragseditor>().size(), 1u);
    AktAuftragseditor* erster = Offene<AktAuftragseditor>().front();
    EXPECT_EQ(erster->Title(), "Neuer Auftrag") << "no number to show yet";
    // Puts the offer in front again. Without this the order editor would still be the front
    // window, and the check of An(0) would prove nothing.
    angebotseditor->Show();
    Abarbeiten();
    Klick(auftragsknopf);
    // Comparing pointers shows that it is the same window and that no second one was made.
    EXPECT_EQ(Offene<AktAuftragseditor>(), std::vector<AktAuftragseditor*>{erster});
    EXPECT_EQ(Fensterliste::An(0), erster);
    // No order from this offer is stored yet, so there is nothing to ask about.
    EXPECT_EQ(Fragen(), 0u);
    // Stores the order and closes its editor, so that from here on the offer has a stored order
    // with no open window, the state in which the question appears.
    mDialoge->QueueInput(QStringLiteral("4711"));
    Klick(erster->tbTools->SichernButton);
    ASSERT_EQ(erster->Auftrag().Nummer(), "4711");
    erster->Schliessen();
    Abarbeiten();

    // Cancel opens nothing, Action opens the stored 4711, Alternate starts a new order. A null
    // pointer means no window at all, while the empty text means a window whose order has no
    // number yet.
    const struct {
        QuestionAnswer Antwort;
        const char* Offen;  // the order editor that answer leaves open
    } faelle[] = {
        {QuestionAnswer::Cancel, nullptr},
        {QuestionAnswer::Action, "4711"},
        {QuestionAnswer::Alternate, ""},
    };
    for (const auto& f : faelle) {
        // The question must come up again for each answer, so the count has to grow by one every
        // time round.
        const std::size_t gefragt = Fragen();
        angebotseditor->Show();
        Abarbeiten();
        mDialoge->QueueAnswer(f.Antwort);
        Klick(auftragsknopf);
        ASSERT_EQ(Fragen(), gefragt + 1);
        const auto frage = mDialoge->CallsOf(Anruf::Ask).back();
        EXPECT_EQ(frage.Message, "Aus diesem Angebot wurde bereits der Auftrag Nr. 4711 erstellt.");
        EXPECT_EQ(frage.Buttons,
                  (QStringList{"Auftrag öffnen", "Weiteren Auftrag erstellen", "Abbrechen"}));
        const auto offen = Offene<AktAuftragseditor>();
        if (!f.Offen) {
            EXPECT_TRUE(offen.empty());
            continue;
        }
        ASSERT_EQ(offen.size(), 1u);
        EXPECT_EQ(offen.front()->Auftrag().Nummer(), QString::fromUtf8(f.Offen));
        // The new order of the last case counts as changed and would ask on closing; for the
        // stored one this makes no difference.
        Verwerfen(*offen.front());
        offen.front()->Schliessen();
        Abarbeiten();
    }
    // The further order was opened but never saved, so 4711 remains the only row.
    EXPECT_EQ(Wert(QStringLiteral("select count(*) from Aktauftraege")), "1");
}

// Showing an order changes nothing; a copy is never stored by itself.
TEST_F(AktAuftragseditorTest, OpeningChangesNothingAndACopyClosesQuietly) {
    AuftragSpeichern(QStringLiteral("A-9"), [](Auftragsklasse& a) {
        a.SetStatistikgruppe(5);
        a.SetGeschlossen(true);
    });
    // The group is deleted only after the order refers to it, and the loaded groups are then
    // refreshed, so the editor meets a number its popup no longer offers.
    Ausfuehren(QStringLiteral("delete from Statistikgruppen where stgID=5"));
    Merixmodul::StatistikgruppenLaden();
    AktAuftragseditor* editor = Oeffnen(QStringLiteral("A-9"));
    EXPECT_FALSE(editor->Auftrag().Changed()) << "a deleted product group stays";
    EXPECT_EQ(editor->Auftrag().Statistikgruppe(), 5u);
    // The order is closed and unchanged, and the button is still available.
    EXPECT_TRUE(editor->tbTools->SichernButton->isEnabled());
    ASSERT_TRUE(editor->Schliessen());
    Abarbeiten();
    EXPECT_EQ(Fragen(), 0u);

    // Queued before opening, because the copy asks for its number while it is being opened.
    mDialoge->QueueInput(QStringLiteral("A-10"));
    editor = Oeffnen(QStringLiteral("A-9"), 0, true);
    EXPECT_EQ(editor->Auftrag().Nummer(), "A-10");
    ASSERT_TRUE(editor->Schliessen());
    Abarbeiten();
    EXPECT_EQ(Fragen(), 0u);
    // A-10 had a number and a window but never reached the table; only A-9 is there.
    EXPECT_EQ(Wert(QStringLiteral("select count(*) from AktAuftraege")), "1");
}

// Whichever way the editor closes, an open order list shows the orders as
// they now stand.
// The order list hears of a close only when the close stored something: the
// editor writes nothing outside a save of the order.
TEST_F(AktAuftragseditorTest, OnlyACloseThatSavesRefreshesAnOpenOrderList) {
    // What the order list hears, as an open order list window hears it.
    int aufgefrischt = 0;
    // Stands in for the list window as the receiver of the notifications; a real list is not
    // needed to count them.
    QObject liste;
    Merixmodul::Aenderungsmelder::Beobachten(&liste, Merixmodul::Dokumentliste::Auftraege,
                                             [&aufgefrischt] { ++aufgefrischt; });
    AuftragSpeichern(QStringLiteral("A-3"));

    // One way of closing each. An empty Aendern leaves the order as loaded, and an empty Antwort
    // means that no answer is queued because no question is expected. Aufgefrischt says whether
    // the list must be told exactly once or not at all.
    struct Fall {
        const char* Name;
        std::function<AktAuftragseditor*()> Oeffnen;
        std::function<void(AktAuftragseditor&)> Aendern;
        std::optional<QuestionAnswer> Antwort;
        bool Aufgefrischt;
        // Defaults to false, so that only the case that leaves through the invoice button has to
        // state it.
        bool PerRechnung = false;
    };
    const auto gespeichert = [] { return Oeffnen(QStringLiteral("A-3")); };
    // A title no case has stored before.
    const auto titel = [](AktAuftragseditor& e) {
        // Appends to the current title instead of setting a fixed one: after "changed and saved"
        // the stored title already ends in " neu", and setting the same text again might not count
        // as a change.
        e.Auftrag().SetTitel(e.Auftrag().Titel() + QStringLiteral(" neu"));
    };
    const Fall faelle[] = {
        {"unchanged", gespeichert, {}, std::nullopt, false},
        {"changed and saved", gespeichert, titel, QuestionAnswer::Action, true},
        {"changed and discarded", gespeichert, titel, QuestionAnswer::Alternate, false},
        {"a copy",
         [this] {
             mDialoge->QueueInput(QStringLiteral("A-4"));
             return Oeffnen(QStringLiteral("A-3"), 0, true);
         },
         {},
         std::nullopt,
         false},
        {"through the invoice", gespeichert, {}, std::nullopt, true, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // Closing destroys the editor; the guarded pointer lets the check below ask about a window
        // that no longer exists.
        QPointer<AktAuftragseditor> editor = fall.Oeffnen();
        if (fall.Aendern) fall.Aendern(*editor);
        if (fall.Antwort) mDialoge->QueueAnswer(*fall.Antwort);
        // The counter is never reset, and the saving of A-3 above happens with the observer
        // already in place, so only the difference counts.
        const int vorher = aufgefrischt;
        // The button saves the order and closes the editor itself, hence no call of Schliessen
        // here. That save is the one refresh this case expects.
        if (fall.PerRechnung)
            Klick(editor->tbTools->RechnungsButton);
        else
            EXPECT_TRUE(editor->Schliessen());
        Abarbeiten();
        EXPECT_FALSE(Fenster::IstOffen(editor));
        EXPECT_EQ(aufgefrischt - vorher, fall.Aufgefrischt ? 1 : 0);
        // An answer left over would mean that the expected question never came, and it would be
        // taken by a later case.
        EXPECT_EQ(mDialoge->UnusedAnswers(), 0u);
        // The invoice from the last case is unsaved and would ask on closing, so its changes are
        // dropped first.
        for (Rechnungseditor* rechnung : Offene<Rechnungseditor>()) {
            Verwerfen(*rechnung);
            rechnung->Schliessen();
        }
        Abarbeiten();
    }

    // Kept open by the user, the editor has not closed.
    AktAuftragseditor* editor = gespeichert();
    titel(*editor);
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    const int vorher = aufgefrischt;
    EXPECT_FALSE(editor->Schliessen());
    Abarbeiten();
    EXPECT_EQ(aufgefrischt, vorher);
    // Cleans up the editor the Cancel left open, this time without a question.
    Verwerfen(*editor);
    editor->Schliessen();
    Abarbeiten();
}

// The print set goes only into the field its template names.
TEST_F(AktAuftragseditorTest, ThePrintSetIsKeptByItsTemplate) {
    // Both templates are stored, so a print set that does not arrive in the order cannot be blamed
    // on a template that does not exist.
    Ausfuehren(
        QStringLiteral("insert into Bausteine (BauTyp, BauKennung, BauInhalt) values "
                       "('Druckvorlage', 'Lieferschein', '<Vorlage/>'), "
                       "('Druckvorlage', 'Auftragszettel', '<Zettel/>')"));
    AuftragSpeichern(QStringLiteral("A-5"));
    AktAuftragseditor* editor = Oeffnen(QStringLiteral("A-5"));
    // Runs first while the order is still unchanged: the job ticket has no field in the order, so
    // neither print field nor the change flag may move. The delivery note afterwards sets the
    // flag, and in the opposite order this could not be told apart.
    editor->AuftragDrucken(QStringLiteral("Auftragszettel"));
    EXPECT_FALSE(editor->Auftrag().Changed());
    EXPECT_TRUE(editor->Auftrag().ABDruck().isEmpty());
    EXPECT_TRUE(editor->Auftrag().LSDruck().isEmpty());
    editor->AuftragDrucken(QStringLiteral("Lieferschein"));
    EXPECT_TRUE(editor->Auftrag().LSDruck().contains(QLatin1String("<Vorlage")));
    EXPECT_TRUE(editor->Auftrag().ABDruck().isEmpty());
    EXPECT_TRUE(editor->Auftrag().Changed());
}

// The openers find the editor of an order, and a delete asks it first, then
// the order's new invoices.
TEST_F(AktAuftragseditorTest, TheOpenersAndADeleteFindTheEditor) {
    AuftragSpeichern(QStringLiteral("A-7"));
    Merixmodul::AuftragBearbeiten(QStringLiteral("a-7"), false);
    Abarbeiten();
    Merixmodul::AuftragBearbeiten(QStringLiteral("A-7"), false);
    Abarbeiten();
    // "a-7" and "A-7" lead to the same editor, so the openers compare numbers without regard to
    // case.
    ASSERT_EQ(Offene<AktAuftragseditor>().size(), 1u);
    AktAuftragseditor* editor = Offene<AktAuftragseditor>().front();
    // Compared in capitals, so the test does not depend on which spelling the editor keeps.
    EXPECT_EQ(editor->Auftrag().Nummer().toUpper(), "A-7");

    // An unsaved change makes the editor object to the delete. Cancel there has to stop the whole
    // delete, with row and window left as they were.
    editor->Auftrag().SetTitel(QStringLiteral("geändert"));
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(Merixmodul::AuftragMitGruppenLoeschen(QStringLiteral("A-7")));
    Abarbeiten();
    EXPECT_EQ(Wert(QStringLiteral("select count(*) from AktAuftraege")), "1");
    EXPECT_EQ(Offene<AktAuftragseditor>().size(), 1u);

    // Its invoice replaces it; the delete then asks the invoice editor.
    Klick(editor->tbTools->RechnungsButton);
    // The order editor is gone from here on, so its pointer must not be used any more. The new
    // invoice is unsaved and takes over the part of the window that is asked.
    ASSERT_EQ(Offene<Rechnungseditor>().size(), 1u);
    const auto fragen = Fragen();
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(Merixmodul::AuftragMitGruppenLoeschen(QStringLiteral("A-7")));
    Abarbeiten();
    // Exactly one more question: only the invoice editor is left to be asked.
    EXPECT_EQ(Fragen(), fragen + 1);
    EXPECT_EQ(Offene<Rechnungseditor>().size(), 1u);
    EXPECT_EQ(Wert(QStringLiteral("select count(*) from AktAuftraege")), "1");

    // The offer editor's order button reaches this editor.
    ASSERT_TRUE(Merixmodul::AuftragAusAngebotMoeglich());
}

}  // namespace
}  // namespace merix
