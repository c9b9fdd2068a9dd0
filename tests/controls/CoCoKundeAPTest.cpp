/*
 * Drives a customer and contact picker, together with the delivery and invoice address fields that
 * depend on it, inside a document editor that acts as host. The editor's Protokoll collects the
 * events in order, so a test clears it just before the step of interest and then compares the
 * entries. A customer change runs from the combo box through the picker into both addresses and
 * then to the host, while Initialisierung sets the same values silently. Keyboard focus decides
 * whether an edit in a text area raises an event, so the tests move it explicitly before typing or
 * leaving a field.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

#include "controls/Belegeditor.h"
#include "controls/efStrukturTextArea.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Kombinationsfeld.h"
#include "platform/gui/Popupmenue.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The automatic address of K1001 with contact 11. It differs from kErika, contact 12 of the same
// customer, in the contact line alone, so a comparison shows which contact the text was built
// from.
const QString kMax = QStringLiteral(
    "Firma\nMuster GmbH\nVertrieb\nHerr Dr. Max Beispiel\nHauptweg 5\n12345 Musterstadt");
const QString kErika = QStringLiteral(
    "Firma\nMuster GmbH\nVertrieb\nFrau Erika Beispiel\nHauptweg 5\n12345 Musterstadt");
const QString kPetra =
    QStringLiteral("Lindner Druck\nFrau Petra Lindner\nBergweg 7\n54321 Neustadt");
// A customer change as the host sees it: both addresses, the events, the
// re-check.
QStringList Kundenwechsel(const QString& nummer, quint64 apid) {
    // The order is part of the expectation, because whole lists are compared: both addresses are
    // replaced before the host hears of the new customer and contact. The result has seven
    // entries, a length the popup check in the typing test relies on.
    return {"Liefer:TextChange",         "SetChangeState nein",
            "Rechnung:TextChange",       "SetChangeState nein",
            "Kundenaenderung " + nummer, QStringLiteral("APAenderung %1").arg(apid),
            "SetChangeState nein"};
}

// Adds to the shared document fixture the cleanup of the window registry, which is reached through
// static calls and so is not tied to one editor.
class CoCoKundeAPTest : public test::Belegtest {
  protected:
    void TearDown() override {
        // An empty opener replaces whatever a test registered. The menu test registers a lambda
        // holding a reference to a local list, which must not stay callable once that test has
        // returned. It also expects the address list entry to be unavailable at first, so a
        // leftover opener would make the result depend on test order.
        Fensterregister::Registrieren(QString::fromUtf8(Fensterregister::kLieferanschrifteneditor),
                                      {});
        Belegtest::TearDown();
    }
};

TEST_F(CoCoKundeAPTest, OpeningAndInitialisingSetTheValuesSilently) {
    test::Belegeditor* editor = Oeffnen("K1001", 12);
    CoCoKundeAP* picker = editor->Picker;
    EXPECT_EQ(editor->Protokoll.filter("Picker:"), QStringList({"Picker:Open 0", "Picker:Open 3"}))
        << "the host hears Open twice, the second time with the list filled";
    EXPECT_TRUE(editor->Protokoll.filter("Aenderung").isEmpty());
    EXPECT_TRUE(editor->Protokoll.filter("TextChange").isEmpty());
    // Rows 0 and 2 hold K1003 and K1001, so the list does not follow the customer number. The
    // popup test later picks K1001 by this row 2.
    EXPECT_EQ(picker->cobokunde->List(0), "Kopierladen --> K1003");
    EXPECT_EQ(picker->cobokunde->List(2), "Muster GmbH --> K1001");
    EXPECT_EQ(editor->Rechnung->MeinKunde, picker);
    EXPECT_EQ(editor->Liefer->MeinKunde, picker);
    EXPECT_EQ(editor->Liefer->Text(), "") << "the address fields are the host's to load";
    // The automatic text is available from the picker although the address fields are still empty:
    // computing it does not write it anywhere.
    EXPECT_EQ(picker->AutoAnschrift(), kErika);

    // The cases run one after another on the same picker, so each also has to replace the state
    // left by the one before. In gewaehlt, -1 means no selected row. An id the customer lacks,
    // such as 99, is kept and leaves the contact list enabled, whereas id 0 disables it. K1002 has
    // a single contact, already selected, so its list is disabled too.
    const struct {
        const char* kunde;
        quint64 apid;
        QString text;
        int zeilen;
        int gewaehlt;
        bool frei;
    } faelle[] = {
        {"K1001", 12, "Muster GmbH --> K1001", 2, 1, true},
        {"", 0, "Bitte einen Kunden wählen...", 0, -1, false},
        {"K1001", 0, "Muster GmbH --> K1001", 2, -1, false},
        {"K1001", 99, "Muster GmbH --> K1001", 2, -1, true},
        {"K1002", 21, "Lindner Druck --> K1002", 1, 0, false},
        {"K9999", 0, " --> K9999", 1, -1, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.kunde) + " " + std::to_string(fall.apid));
        editor->Protokoll.clear();
        picker->Initialisierung(fall.kunde, fall.apid);
        EXPECT_EQ(picker->Kundennummer(), fall.kunde);
        EXPECT_EQ(picker->AnsprechpartnerID(), fall.apid);
        EXPECT_EQ(picker->cobokunde->Text(), fall.text);
        EXPECT_EQ(picker->pmAP->ListCount(), fall.zeilen);
        EXPECT_EQ(picker->pmAP->ListIndex(), fall.gewaehlt);
        EXPECT_EQ(picker->pmAP->Enabled(), fall.frei);
        EXPECT_EQ(editor->Protokoll, QStringList());
    }
    // Relies on the last table row: the picker still holds K9999 here. Moving this check or
    // reordering the table changes what it sees.
    EXPECT_EQ(picker->AutoAnschrift(), "\n ") << "a number without customer row: empty fields";
    picker->Initialisierung("", 0);
    EXPECT_EQ(picker->AutoAnschrift(), "");
    EXPECT_TRUE(picker->DruckXML().IsNull());
}

TEST_F(CoCoKundeAPTest, TypingChoosesNothingUntilTheUserChoosesARow) {
    test::Belegeditor* editor = Oeffnen();
    CoCoKundeAP* picker = editor->Picker;
    Fokus(picker->cobokunde);
    // Selecting the whole text first makes the typed letters replace it instead of being inserted
    // into it.
    picker->cobokunde->lineEdit()->selectAll();
    editor->Protokoll.clear();
    QTest::keyClicks(picker->cobokunde, "Lind");
    EXPECT_EQ(picker->Kundennummer(), "");
    EXPECT_EQ(editor->Protokoll, QStringList()) << "no customer change while typing";
    EXPECT_EQ(picker->cobokunde->Text(), "Lindner Druck --> K1002") << "completed from the rows";

    // Return turns the completed text into a choice: the row for K1002 is taken with its one
    // contact, 21, and only now do the addresses fill.
    QTest::keyClick(picker->cobokunde, Qt::Key_Return);
    EXPECT_EQ(editor->Protokoll, Kundenwechsel("K1002", 21));
    EXPECT_EQ(picker->AnsprechpartnerID(), 21u);
    EXPECT_EQ(editor->Liefer->Text(), kPetra);
    EXPECT_EQ(editor->Rechnung->Text(), kPetra);
    EXPECT_EQ(picker->pmAP->ListCount(), 1);
    EXPECT_EQ(picker->pmAP->ListIndex(), 0);
    EXPECT_FALSE(picker->pmAP->Enabled());

    // A hand-edited address survives further typing in the combo box.
    Fokus(editor->Liefer->efInhalt);
    QTest::keyClick(editor->Liefer->efInhalt, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor->Liefer->efInhalt, ", Tor 2");
    const QString bearbeitet = editor->Liefer->Text();
    // Stops the test if the typing did not reach the field, since the later comparison with
    // bearbeitet would then prove nothing about a hand-edited text.
    ASSERT_TRUE(bearbeitet.endsWith("Neustadt, Tor 2"));
    Fokus(picker->cobokunde);
    picker->cobokunde->lineEdit()->selectAll();
    editor->Protokoll.clear();
    QTest::keyClicks(picker->cobokunde, "Mus");
    // "Mus" would complete to another customer, yet the picker's number stays at the last one
    // chosen until a row is confirmed.
    EXPECT_EQ(picker->Kundennummer(), "K1002");
    EXPECT_EQ(editor->Liefer->Text(), bearbeitet);
    EXPECT_EQ(editor->Protokoll, QStringList());

    // Choosing a row from the list loads that customer with its first
    // contact; a customer change replaces both addresses.
    picker->cobokunde->showPopup();
    QAbstractItemView* liste = picker->cobokunde->view();
    liste->setCurrentIndex(liste->model()->index(2, 0));
    QTest::keyClick(liste, Qt::Key_Return);
    Abarbeiten();
    EXPECT_EQ(picker->Kundennummer(), "K1001");
    EXPECT_EQ(picker->AnsprechpartnerID(), 11u);
    // Compares just the first seven entries, the length of one customer change; entries after them
    // are left unchecked.
    EXPECT_EQ(editor->Protokoll.mid(0, 7), Kundenwechsel("K1001", 11));
    EXPECT_EQ(editor->Liefer->Text(), kMax);
    EXPECT_EQ(editor->Rechnung->Text(), kMax);
    EXPECT_EQ(picker->cobokunde->Text(), "Muster GmbH --> K1001");
    EXPECT_TRUE(picker->pmAP->Enabled());
    EXPECT_EQ(picker->pmAP->List(0), "Herr Dr. Max Beispiel");
    EXPECT_EQ(picker->pmAP->ListIndex(), 0);
}

TEST_F(CoCoKundeAPTest, ContactChangeReplacesOnlyTheAddressStillHoldingTheAutomaticText) {
    // The three spellings of the same address use a bare carriage return, upper case and CR LF.
    // Each must still be recognised as the automatic text, so the comparison has to ignore letter
    // case and the kind of line break.
    for (const QString& gespeichert :
         {QString(kMax).replace('\n', '\r'), kMax.toUpper(), QString(kMax).replace("\n", "\r\n")}) {
        // Each pass needs a fresh editor on contact 11, because the pass ends with contact 12
        // chosen.
        test::Belegeditor* editor = Oeffnen("K1001", 11);
        CoCoKundeAP* picker = editor->Picker;
        // As a host loads a stored document: straight into the text areas.
        editor->Liefer->efInhalt->SetText(gespeichert);
        editor->Rechnung->efInhalt->SetText("Handschriftlich");
        Fokus(picker->pmAP);
        editor->Protokoll.clear();
        // Down moves from row 0 to row 1, from contact 11 to 12. The delivery text is matched
        // against the address of the contact being left, kMax, and then becomes kErika;
        // "Handschriftlich" matches neither and stays.
        QTest::keyClick(picker->pmAP, Qt::Key_Down);
        EXPECT_EQ(picker->AnsprechpartnerID(), 12u);
        EXPECT_EQ(editor->Protokoll, QStringList({"Liefer:TextChange", "SetChangeState nein",
                                                  "APAenderung 12", "SetChangeState nein"}));
        EXPECT_EQ(editor->Liefer->Text(), kErika);
        EXPECT_EQ(editor->Rechnung->Text(), "Handschriftlich");
        EXPECT_EQ(picker->Kundennummer(), "K1001");

        editor->Protokoll.clear();
        picker->SetAnsprechpartnerID(12);
        EXPECT_EQ(editor->Protokoll, QStringList()) << "the held id changes nothing";
        editor->Schliessen();
        Abarbeiten();
    }
}

TEST_F(CoCoKundeAPTest, DropsAndNumbersThatMatchNoSingleCustomer) {
    // Customer numbers are matched without regard to letter case, so this second row makes K1002
    // ambiguous. It is inserted before the editor opens.
    Ausfuehren("insert into Kunden (KnNummer, KnAnzeige) values ('k1002', 'Doppelt')");
    test::Belegeditor* editor = Oeffnen();
    CoCoKundeAP* picker = editor->Picker;
    editor->Protokoll.clear();

    // A customer without stored contacts gets the empty contact.
    EXPECT_NE(test::Ablegen(picker->cobokunde, *Daten(Ziehtypen::kKunde, "k1003")),
              Qt::IgnoreAction);
    // The picker keeps the number as it was dropped, "k1003", even though the stored customer is
    // K1003. Contact 0 stands for the company's own data, which is why the address below has no
    // contact line.
    EXPECT_EQ(editor->Protokoll, Kundenwechsel("k1003", 0));
    EXPECT_EQ(picker->pmAP->List(0), "Firmen-Grunddaten");
    EXPECT_EQ(picker->pmAP->ListIndex(), 0);
    EXPECT_FALSE(picker->pmAP->Enabled());
    EXPECT_EQ(editor->Liefer->Text(), "Kopierladen\nEcke 1\n11111 Altdorf");

    editor->Protokoll.clear();
    picker->SetKundennummer("K1003");
    EXPECT_EQ(editor->Protokoll, QStringList()) << "only the letter case differs";
    // The payload is a valid customer number, so the refusal depends on the kind of data dragged
    // and not on its content.
    EXPECT_EQ(test::Ablegen(picker, *Daten(Ziehtypen::kArtikel, "K1001")), Qt::IgnoreAction);
    EXPECT_EQ(picker->Kundennummer(), "k1003");

    EXPECT_NE(test::Ablegen(picker, *Daten(Ziehtypen::kKunde, "K1001")), Qt::IgnoreAction)
        << "the rest of the picker takes a customer too";
    EXPECT_EQ(picker->Kundennummer(), "K1001");

    // Leaving the box with a number no single customer has drops the customer.
    for (const QString& text : {QStringLiteral("X --> K1002"), QStringLiteral("X --> K100_"),
                                QStringLiteral("Muster GmbH")}) {
        // The three texts fail for different reasons: K1002 matches two rows, the underscore in
        // K100_ must not act as an SQL wildcard, and the last has no number part at all.
        SCOPED_TRACE(text.toStdString());
        // The previous pass ended without a customer, so K1001 is restored here, silently.
        picker->Initialisierung("K1001", 11);
        editor->Liefer->efInhalt->SetText("Hand");
        Fokus(picker->cobokunde);
        picker->cobokunde->SetText(text);
        editor->Protokoll.clear();
        Fokus(editor->efAnderes);
        // From the second pass on the invoice address is already empty, yet its TextChange is
        // still expected: a customer change reports both addresses even if a text stays the same.
        EXPECT_EQ(editor->Protokoll, Kundenwechsel("", 0));
        EXPECT_EQ(editor->Liefer->Text(), "");
        EXPECT_EQ(editor->Rechnung->Text(), "");
        EXPECT_EQ(picker->cobokunde->Text(), "Bitte einen Kunden wählen...");
        EXPECT_EQ(picker->pmAP->ListCount(), 0);
        EXPECT_FALSE(picker->pmAP->Enabled());
    }

    // Without a customer the same text changes nothing and stays.
    Fokus(picker->cobokunde);
    picker->cobokunde->SetText("Muster");
    editor->Protokoll.clear();
    Fokus(editor->efAnderes);
    EXPECT_EQ(editor->Protokoll, QStringList());
    EXPECT_EQ(picker->cobokunde->Text(), "Muster");
}

TEST_F(CoCoKundeAPTest, AddressWorkMenuFollowsThePickersCustomer) {
    test::ScriptedDialogsInstaller dialoge;
    QStringList geoeffnet;
    test::Belegeditor* editor = Oeffnen();
    CoCoAnschriften* liefer = editor->Liefer;
    EXPECT_EQ(editor->Rechnung->stCaption->Text(), "Rechnung:");
    // The entry to pick is set before the click, as the menu opens during it. The entries shown
    // are then read from mMenue.
    const auto klicken = [&](const QString& was) {
        Waehlen(was);
        QTest::mouseClick(liefer->Workmenu, Qt::LeftButton, Qt::NoModifier, QPoint(14, 14));
        Abarbeiten();
    };
    const QString hinzufuegen = "Zu den Lieferanschriften des Kunden hinzufügen";
    klicken({});
    // A trailing "-" marks an entry that is not available. Without a customer that applies to all
    // three.
    EXPECT_EQ(mMenue, QStringList({hinzufuegen + "-", "Automatische Berechnung-",
                                   "Anschriftenliste zeigen-"}));

    editor->Picker->SetKundennummer("K1002");
    // The customer change has just filled the address, so it is emptied again to show that adding
    // needs a text while recomputing needs only the customer.
    liefer->efInhalt->SetText("");
    klicken({});
    EXPECT_EQ(mMenue, QStringList({hinzufuegen + "-", "Automatische Berechnung",
                                   "Anschriftenliste zeigen-"}))
        << "the address list needs its window";
    Fensterregister::Registrieren(QString::fromUtf8(Fensterregister::kLieferanschrifteneditor),
                                  [&geoeffnet](const QString& nummer) -> Fenster* {
                                      // The opener records the number it is given and returns no
                                      // window, so the caller has to cope with a null result.
                                      geoeffnet << nummer;
                                      return nullptr;
                                  });
    // A single blank is enough to enable adding; the text is not trimmed before the check for
    // emptiness.
    liefer->efInhalt->SetText(" ");
    klicken("Anschriftenliste zeigen");
    EXPECT_EQ(mMenue,
              QStringList({hinzufuegen, "Automatische Berechnung", "Anschriftenliste zeigen"}));
    EXPECT_EQ(geoeffnet, QStringList{"K1002"});

    // Storing: confirmed only after the insert went through.
    editor->Protokoll.clear();
    liefer->efInhalt->SetText("Lager\nHafen 1");
    klicken(hinzufuegen);
    EXPECT_EQ(dialoge->Messages(),
              QStringList{"Diese Anschrift wurde den Anschriften des Kunden hinzugefügt."});
    // Joins the columns into one value: id 1, customer K1002 and the text with its line break give
    // "1K1002Lager\nHafen 1".
    EXPECT_EQ(
        Db().SelectValue("Select LAID || KnNummer || LAInhalt from Lieferanschrift").toString(),
        "1K1002Lager\nHafen 1");
    // The trigger makes the next insert fail with a known message, so the error path can be told
    // apart from the confirmation.
    Ausfuehren(
        "create temp trigger sperre before insert on Lieferanschrift begin "
        "select raise(abort, 'gesperrt'); end");
    klicken(hinzufuegen);
    // Must be an assertion that stops the test, because the next line reads the second message by
    // index.
    ASSERT_EQ(dialoge->Messages().size(), 2);
    EXPECT_TRUE(dialoge->Messages().at(1).contains("gesperrt")) << "the error, no confirmation";
    EXPECT_EQ(Db().SelectValue("Select count(*) from Lieferanschrift").toInt(), 1);
    EXPECT_EQ(editor->Protokoll, QStringList()) << "storing leaves the text alone";

    // Recomputing replaces the user's text and tells the host.
    klicken("Automatische Berechnung");
    EXPECT_EQ(liefer->Text(), kPetra);
    EXPECT_EQ(editor->Protokoll, QStringList({"Liefer:TextChange", "SetChangeState nein"}));
}

TEST_F(CoCoKundeAPTest, AddressTextChangesReachTheHost) {
    test::Belegeditor* editor = Oeffnen();
    CoCoAnschriften* liefer = editor->Liefer;
    editor->Protokoll.clear();
    liefer->efInhalt->SetText("vom Code");
    // This is what lets a host load a stored address without it counting as a change.
    EXPECT_EQ(editor->Protokoll, QStringList()) << "code without the focus raises nothing";
    liefer->ForceChange("erzwungen");
    EXPECT_EQ(editor->Protokoll, QStringList({"Liefer:TextChange", "SetChangeState nein"}));

    Fokus(liefer->efInhalt);
    EXPECT_TRUE(liefer->Useredits());
    editor->Protokoll.clear();
    liefer->ForceChange("mit Fokus");
    // With the focus in the area, setting the text already raises one event, and ForceChange adds
    // its own. Without the focus, as above, there is just one.
    EXPECT_EQ(editor->Protokoll.filter("TextChange").size(), 2)
        << "the area's own notice and the forced one";
    Fokus(editor->efAnderes);
    EXPECT_FALSE(liefer->Useredits());

    // A dropped delivery address replaces the whole text, not the selection.
    liefer->efInhalt->SetSelStart(0);
    // Selects the first three characters, so a drop that replaced only the selection would leave
    // the rest of "mit Fokus" behind and fail the comparison.
    liefer->efInhalt->SetSelLength(3);
    editor->Protokoll.clear();
    EXPECT_NE(test::Ablegen(liefer, *Daten(Ziehtypen::kLieferanschrift, "Neue\nAnschrift")),
              Qt::IgnoreAction);
    EXPECT_EQ(liefer->Text(), "Neue\nAnschrift");
    EXPECT_EQ(editor->Protokoll, QStringList({"Liefer:TextChange", "SetChangeState nein"}));
    // The address field refuses a customer, though the picker accepts the same data.
    EXPECT_EQ(test::Ablegen(liefer, *Daten(Ziehtypen::kKunde, "K1001")), Qt::IgnoreAction);
    EXPECT_EQ(liefer->Text(), "Neue\nAnschrift");
}

}  // namespace
}  // namespace merix
