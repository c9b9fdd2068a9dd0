/*
 * Opens real Qt dialogs through WidgetDialogs and answers them from the inside. A test first hands
 * ModaleSchritte one step per dialog it expects, then makes the call under test; the step gets the
 * modal widget, inspects it and ends it, and only then does the call return its answer. The steps
 * must therefore be in place before the call. Results are checked at two points, by expectations
 * inside the step and by the value the call returns. The name filter and the added file extension
 * are plain functions and are checked from tables without a dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gui/WidgetDialogs.h"
#include "testkit/ModaleSchritte.h"

namespace merix {
namespace {

using test::ModaleSchritte;

// Reports a modal of another class as a failure and returns null, so the calling step has to test
// the result before using it. It uses EXPECT because ASSERT needs a function that returns void.
// The modal itself must not be null, since the failure message reads its class name.
QMessageBox* AlsMessageBox(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    EXPECT_NE(box, nullptr) << modal->metaObject()->className();
    return box;
}

// Compares the whole caption, so a mnemonic "&" in a button's text would count as a difference.
// The result is null when no button has the caption, which the empty-caption test uses as its
// proof that a button is absent.
QPushButton* KnopfMitText(QMessageBox* box, const QString& text) {
    for (auto* knopf : box->buttons())
        if (knopf->text() == text) return qobject_cast<QPushButton*>(knopf);
    return nullptr;
}

// Sends the key to the dialog itself, whichever child has the focus. sendEvent delivers at once
// and does not take ownership, so the event can live on the stack and the dialog has handled the
// key when this returns.
void Escape(QWidget* modal) {
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(modal, &taste);
}

// The question that the tests vary by clearing or replacing captions. Its cancel button reads
// "Version erstellen", so a test sees that role and answer follow the field a caption stands in,
// not its wording.
Question DreiKnoepfe() {
    Question frage;
    frage.Title = QStringLiteral("Datei vorhanden");
    frage.Message = QStringLiteral("Die Datei existiert bereits.");
    frage.Explanation = QStringLiteral("Sie können sie öffnen, überschreiben oder neu anlegen.");
    frage.ActionButton = QStringLiteral("Öffnen");
    frage.AlternateButton = QStringLiteral("Überschreiben");
    frage.CancelButton = QStringLiteral("Version erstellen");
    return frage;
}

// Runs the same checks on the open box in each case and varies only the way it is ended. Escape
// has to give the same answer as pressing the cancel button.
TEST(WidgetDialogs, QuestionShowsItsCaptionsWithTheirRolesAndReturnsTheButtonPressed) {
    struct Fall {
        const char* beschreibung;
        std::function<void(QMessageBox*)> druecken;
        QuestionAnswer erwartet;
    };
    const Fall faelle[] = {
        {"action", [](QMessageBox* b) { KnopfMitText(b, "Öffnen")->click(); },
         QuestionAnswer::Action},
        {"alternate", [](QMessageBox* b) { KnopfMitText(b, "Überschreiben")->click(); },
         QuestionAnswer::Alternate},
        {"cancel", [](QMessageBox* b) { KnopfMitText(b, "Version erstellen")->click(); },
         QuestionAnswer::Cancel},
        {"escape", [](QMessageBox* b) { Escape(b); }, QuestionAnswer::Cancel},
    };
    const Question frage = DreiKnoepfe();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.beschreibung);
        // Captures by reference, which holds because the step runs during the Ask call below,
        // while the question and the current case still exist.
        ModaleSchritte schritte({[&](QWidget* modal) {
            QMessageBox* box = AlsMessageBox(modal);
            if (!box) return;
            EXPECT_EQ(box->windowTitle(), frage.Title);
            EXPECT_EQ(box->text(), frage.Message);
            EXPECT_EQ(box->informativeText(), frage.Explanation);
            // An ASSERT inside the step leaves only the lambda; the test function itself goes on.
            ASSERT_EQ(box->buttons().size(), 3);
            // Pairs each caption with the role its button must carry: the action accepts, the
            // alternative is the destructive one, and the third rejects.
            const std::pair<QString, QMessageBox::ButtonRole> rollen[] = {
                {frage.ActionButton, QMessageBox::AcceptRole},
                {frage.AlternateButton, QMessageBox::DestructiveRole},
                {frage.CancelButton, QMessageBox::RejectRole}};
            for (const auto& [text, rolle] : rollen) {
                QPushButton* knopf = KnopfMitText(box, text);
                ASSERT_NE(knopf, nullptr) << text.toStdString();
                EXPECT_EQ(box->buttonRole(knopf), rolle) << text.toStdString();
            }
            EXPECT_EQ(box->defaultButton(), KnopfMitText(box, frage.ActionButton));
            // Comes last because it ends the box; the checks above need it with its buttons still
            // in place.
            fall.druecken(box);
        }});
        EXPECT_EQ(WidgetDialogs().Ask(frage), fall.erwartet);
    }
}

// Clearing one of the three captions must leave two buttons, not a third one with a blank face.
// The cancel button is still there, so Escape keeps answering Cancel.
TEST(WidgetDialogs, EmptyCaptionShowsNoButton) {
    Question frage = DreiKnoepfe();
    frage.AlternateButton.clear();
    ModaleSchritte schritte({[&](QWidget* modal) {
        QMessageBox* box = AlsMessageBox(modal);
        if (!box) return;
        EXPECT_EQ(box->buttons().size(), 2);
        EXPECT_EQ(KnopfMitText(box, QStringLiteral("Überschreiben")), nullptr);
        Escape(box);
    }});
    EXPECT_EQ(WidgetDialogs().Ask(frage), QuestionAnswer::Cancel);
}

// A question without a cancel button (the delete questions) answers Escape
// and its close button with the default choice.
TEST(WidgetDialogs, WithoutACancelButtonEscapeAndClosingChooseTheDefault) {
    Question frage = DreiKnoepfe();
    // The harmless choice takes the action field, which is the default button, and the deleting
    // one the alternate field. Escape or closing must therefore end in "Behalten".
    frage.ActionButton = QStringLiteral("Behalten");
    frage.AlternateButton = QStringLiteral("Löschen");
    frage.CancelButton.clear();
    const std::pair<const char*, std::function<void(QMessageBox*)>> faelle[] = {
        {"Escape", [](QMessageBox* b) { Escape(b); }},
        {"close button", [](QMessageBox* b) { b->close(); }},
    };
    for (const auto& [name, tun] : faelle) {
        SCOPED_TRACE(name);
        // Starts as true so that a step that never runs, or returns early because the modal is no
        // message box, still fails the check after the call.
        bool offen = true;
        // The init capture copies the function under its own name, because C++17 does not let a
        // lambda capture a structured binding directly.
        ModaleSchritte schritte({[&, tun = tun](QWidget* modal) {
            QMessageBox* box = AlsMessageBox(modal);
            if (!box) return;
            tun(box);
            // A dialog that has finished hides itself, so visibility tells whether Escape or the
            // close took effect while the step is still running.
            offen = box->isVisible();
            // A box that stayed open is ended so that the test goes on.
            if (offen) KnopfMitText(box, QStringLiteral("Löschen"))->click();
        }});
        // A box that had to be ended through "Löschen" would answer Alternate, so a dialog that
        // ignores Escape fails here as well as in the check on the flag below.
        EXPECT_EQ(WidgetDialogs().Ask(frage), QuestionAnswer::Action);
        EXPECT_FALSE(offen);
    }
}

// Identifies the button by its standard code instead of its caption, which may depend on the
// translation in use.
TEST(WidgetDialogs, MessageBoxHasOneOkButton) {
    ModaleSchritte schritte({[](QWidget* modal) {
        QMessageBox* box = AlsMessageBox(modal);
        if (!box) return;
        EXPECT_EQ(box->text(), QStringLiteral("Die Datei konnte nicht gelesen werden."));
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().first()), QMessageBox::Ok);
        box->buttons().first()->click();
    }});
    WidgetDialogs().MsgBox(QStringLiteral("Die Datei konnte nicht gelesen werden."));
}

// Walks both forms of the input dialog through each way of ending it. Confirming returns the
// field's text exactly as it stands, blanks and emptiness included; any other end returns no
// value.
TEST(WidgetDialogs, InputTextAsksWithTheDialogOfItsFormAndCancelsOnAnyOtherEnd) {
    // A title asks with "Sichern" and "Abbrechen"; without one a single "OK".
    enum class Tun { Sichern, Abbrechen, Escape, EscapeDannOk, Return, Schliessen };
    struct Fall {
        const char* Beschreibung;
        bool MitTitel;
        const char* Neuer;  // typed over the proposal; nullptr leaves it
        Tun Aktion;
        // An empty optional means cancelled, while one holding an empty string means the user
        // confirmed an empty field. The two must not be mixed up: "cleared and confirmed with
        // Enter" expects the second, "Abbrechen" the first.
        std::optional<QString> Erwartet;
    };
    const QString vorschlag = QStringLiteral("B2024-0017");
    const Fall faelle[] = {
        {"proposal confirmed", true, nullptr, Tun::Sichern, vorschlag},
        {"cleared and confirmed with Enter", true, "", Tun::Return, QString()},
        {"blanks kept", true, "  A-17 ", Tun::Sichern, QStringLiteral("  A-17 ")},
        {"Abbrechen", true, "A-18", Tun::Abbrechen, std::nullopt},
        {"Escape", true, nullptr, Tun::Escape, std::nullopt},
        {"closed otherwise", true, nullptr, Tun::Schliessen, std::nullopt},
        {"OK at once", false, nullptr, Tun::Sichern, vorschlag},
        {"cleared, OK with Enter", false, "", Tun::Return, QString()},
        {"blanks kept with OK", false, " x ", Tun::Sichern, QStringLiteral(" x ")},
        {"Escape leaves it open", false, nullptr, Tun::EscapeDannOk, vorschlag},
        {"closed by the platform", false, "A-19", Tun::Schliessen, std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Beschreibung);
        // The button that confirms has a different caption in each form, so Tun::Sichern stands
        // for pressing "Sichern" with a title and "OK" without one.
        const QString knopfText = f.MitTitel ? QStringLiteral("Sichern") : QStringLiteral("OK");
        ModaleSchritte schritte({[&](QWidget* modal) {
            EXPECT_EQ(modal->size(), f.MitTitel ? QSize(400, 120) : QSize(300, 120));
            // A minimum equal to the opening size means the user cannot make the dialog smaller
            // than it first appears.
            EXPECT_EQ(modal->minimumSize(), modal->size());
            EXPECT_EQ(modal->windowTitle(),
                      f.MitTitel ? QStringLiteral("Auftragsanlage") : QStringLiteral("Untitled"));
            const auto beschriftungen = modal->findChildren<QLabel*>();
            ASSERT_EQ(beschriftungen.size(), 1);
            EXPECT_EQ(beschriftungen.first()->text(), QStringLiteral("Nummer:"));
            // Collects the captions of all buttons, so that an extra one is noticed too, and picks
            // out the two that the actions below may press.
            QStringList knoepfe;
            QPushButton* bestaetigen = nullptr;
            QPushButton* abbrechen = nullptr;
            for (auto* k : modal->findChildren<QPushButton*>()) {
                knoepfe << k->text();
                if (k->text() == knopfText) bestaetigen = k;
                if (k->text() == QStringLiteral("Abbrechen")) abbrechen = k;
            }
            // Sorted because findChildren follows the order of the object tree, which is not what
            // is being tested.
            knoepfe.sort();
            EXPECT_EQ(knoepfe,
                      f.MitTitel ? QStringList({"Abbrechen", "Sichern"}) : QStringList({"OK"}));
            ASSERT_NE(bestaetigen, nullptr);
            auto* feld = modal->findChild<QLineEdit*>();
            ASSERT_NE(feld, nullptr);
            EXPECT_EQ(feld->text(), vorschlag);
            // Tests the pointer, not the text: "" enters the branch and empties the field, while
            // nullptr leaves the proposal untouched.
            if (f.Neuer) {
                feld->setFocus();
                // Backspace removes the selected proposal and the new text is then typed key by
                // key. For "" no further key follows, so this deletion is what leaves the field
                // empty.
                feld->selectAll();
                QTest::keyClick(feld, Qt::Key_Backspace);
                QTest::keyClicks(feld, QString::fromUtf8(f.Neuer));
            }
            // Keys go where a user's keys would go, to the focused widget, so Return and Escape
            // must find their way from there to the dialog. Without a focused widget the dialog
            // gets them directly.
            QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
            switch (f.Aktion) {
                case Tun::Sichern:
                    QTest::mouseClick(bestaetigen, Qt::LeftButton);
                    break;
                case Tun::Abbrechen:
                    // The form without a title has no such button, so this action belongs only to
                    // cases with a title.
                    ASSERT_NE(abbrechen, nullptr);
                    QTest::mouseClick(abbrechen, Qt::LeftButton);
                    break;
                case Tun::Return:
                    QTest::keyClick(fokus, Qt::Key_Return);
                    break;
                case Tun::Escape:
                    QTest::keyClick(fokus, Qt::Key_Escape);
                    break;
                case Tun::EscapeDannOk:
                    QTest::keyClick(fokus, Qt::Key_Escape);
                    // The form with the single "OK" has nothing to cancel with, so Escape must
                    // leave it open; the click that follows then confirms the unchanged proposal.
                    EXPECT_TRUE(modal->isVisible());
                    QTest::mouseClick(bestaetigen, Qt::LeftButton);
                    break;
                case Tun::Schliessen:
                    modal->close();
                    break;
            }
        }});
        // The empty title is what selects the form with the single "OK"; label and proposal are
        // the same for both.
        const auto antwort =
            WidgetDialogs().InputText(f.MitTitel ? QStringLiteral("Auftragsanlage") : QString(),
                                      QStringLiteral("Nummer:"), vorschlag);
        EXPECT_EQ(antwort, f.Erwartet);
    }
}

// Asks each kind of dialog while a closed window is still the active one and about to be deleted.
// The dialog must give its normal answer, and the window must be gone in the end.
TEST(WidgetDialogs, DialogsAskedRightAfterTheActiveWindowClosedStillAnswer) {
    // The platform names the next active window only later: until then the
    // closed window, whose deletion is pending, is still the active one, and
    // a dialog that took it as its owner went with it.
    struct Fall {
        const char* Beschreibung;
        ModaleSchritte::Schritt Antworten;
        // Makes the call under test and tells whether its answer was the expected one; a message
        // has no answer, so there returning at all is enough.
        std::function<bool()> Fragen;
    };
    auto ersterKnopf = [](QWidget* modal) {
        if (QMessageBox* box = AlsMessageBox(modal)) box->buttons().first()->click();
    };
    const Fall faelle[] = {
        {"message", ersterKnopf,
         [] {
             WidgetDialogs().MsgBox(QStringLiteral("Gespeichert."));
             return true;
         }},
        {"question",
         [](QWidget* modal) {
             if (QMessageBox* box = AlsMessageBox(modal)) KnopfMitText(box, "Öffnen")->click();
         },
         [] { return WidgetDialogs().Ask(DreiKnoepfe()) == QuestionAnswer::Action; }},
        {"line without a title",
         [](QWidget* modal) {
             // The form without a title has one button, so the first one found is its "OK".
             auto* ok = modal->findChild<QPushButton*>();
             ASSERT_NE(ok, nullptr);
             QTest::mouseClick(ok, Qt::LeftButton);
         },
         [] {
             return WidgetDialogs().InputText({}, QStringLiteral("Nummer:"),
                                              QStringLiteral("A-1")) == QStringLiteral("A-1");
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Beschreibung);
        // QPointer turns null when the window is destroyed, which lets the test watch the deletion
        // without touching a dead object.
        QPointer<QWidget> fenster(new QWidget);
        // With this attribute close() only schedules the deletion, which creates the state between
        // closed and deleted that the test needs.
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster->show();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
        // Closed from an event loop, as a click closes it: the deletion
        // waits for the next loop at that depth, the dialog's own.
        QEventLoop schleife;
        // A zero timer fires once the loop below is running, so the window closes from inside that
        // loop and not before it.
        QTimer::singleShot(0, &schleife, [&] {
            fenster->close();
            // As the platform leaves it at times after a modal window closed.
            QApplication::setActiveWindow(fenster);
            schleife.quit();
        });
        schleife.exec();
        // Guards the setup: if the window were already deleted or no longer active, the dialog
        // would pass without meeting the situation under test.
        ASSERT_EQ(QApplication::activeWindow(), fenster.data());
        {
            ModaleSchritte schritte({f.Antworten});
            EXPECT_TRUE(f.Fragen());
        }
        // Carries out the deletion if the dialog's own loop has not done so already, so the next
        // case starts without this window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fenster.isNull());
    }
}

const FileType kDatenbank{QStringLiteral("MerixDatabase"), {QStringLiteral(".mxb")}};
// A type without extensions stands for any file: its filter becomes "*" and a saved name is left
// as typed.
const FileType kBeliebig{QStringLiteral("AnyFile"), {}};
// The order of the extensions matters, since the first one is added to a name that has none.
const FileType kTabelle{QStringLiteral("application/vnd.ms-excel"),
                        {QStringLiteral(".xls"), QStringLiteral(".xml")}};

TEST(WidgetDialogs, NameFilterListsTheExtensionsOfTheType) {
    EXPECT_EQ(WidgetDialogs::Namensfilter(kDatenbank), QStringLiteral("MerixDatabase (*.mxb)"));
    EXPECT_EQ(WidgetDialogs::Namensfilter(kBeliebig), QStringLiteral("AnyFile (*)"));
    EXPECT_EQ(WidgetDialogs::Namensfilter(kTabelle),
              QStringLiteral("application/vnd.ms-excel (*.xls *.xml)"));
}

// Only the end of the name counts, and case is ignored: "Firma.MXB" stays as it is. A foreign
// ending is kept and extended, not replaced, so "Firma.db" becomes "Firma.db.mxb". Any extension
// of the type will do, so "Liste.xml" stays, while "Liste" gets the first one and becomes
// "Liste.xls".
TEST(WidgetDialogs, SavedNameGetsTheExtensionOfTheTypeWhenItLacksOne) {
    struct Fall {
        QString pfad;
        const FileType& typ;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"/daten/Firma", kDatenbank, "/daten/Firma.mxb"},
        {"/daten/Firma.mxb", kDatenbank, "/daten/Firma.mxb"},
        {"/daten/Firma.MXB", kDatenbank, "/daten/Firma.MXB"},
        {"/daten/Firma.db", kDatenbank, "/daten/Firma.db.mxb"},
        {"/daten/Firma.mxb.bak", kDatenbank, "/daten/Firma.mxb.bak.mxb"},
        {"/daten/Firma", kBeliebig, "/daten/Firma"},
        {"/daten/Liste.xml", kTabelle, "/daten/Liste.xml"},
        {"/daten/Liste", kTabelle, "/daten/Liste.xls"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(MitErweiterung(fall.pfad, fall.typ), fall.erwartet) << fall.pfad.toStdString();
}

// Runs the save dialog on a temporary folder. googletest builds a new fixture for each test, so no
// test finds the files of another.
class WidgetDialogsSichern : public ::testing::Test {
  protected:
    QString Pfad(const QString& name) const { return QDir(mOrdner.path()).filePath(name); }

    // Builds a step that types the name and confirms. The name is captured by value because the
    // step runs long after this function has returned.
    ModaleSchritte::Schritt NameEingeben(const QString& name) {
        return [name](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            // Typed, as the user would: selectFile() leaves a focused name field alone.
            auto* namensfeld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(namensfeld, nullptr);
            namensfeld->setText(name);
            static_cast<QDialog*>(dialog)->accept();  // public only on QDialog
        };
    }

    // Offers the database type alone and proposes no name, so the result depends only on what the
    // step types and on the files in the folder.
    QString Sichern() {
        return WidgetDialogs().SaveFile({kDatenbank}, QStringLiteral("Datenbank anlegen"), {},
                                        mOrdner.path());
    }

    QTemporaryDir mOrdner;
};

TEST_F(WidgetDialogsSichern, CompletesTheExtensionOfTheChosenType) {
    ModaleSchritte schritte({NameEingeben(QStringLiteral("Firma"))});
    EXPECT_EQ(Sichern(), Pfad(QStringLiteral("Firma.mxb")));
}

// The user types "Firma", which does not exist; the clash with "Firma.mxb" appears only once the
// extension is added. The question must therefore be asked about the completed name.
TEST_F(WidgetDialogsSichern, AsksBeforeTheCompletedNameReplacesAFile) {
    QFile vorhanden(Pfad(QStringLiteral("Firma.mxb")));
    ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.close();

    // Makes the step that answers the question, either with "Ersetzen" or with Escape, which
    // counts as declining.
    auto ersetzenFrage = [](bool ersetzen) {
        return [ersetzen](QWidget* modal) {
            QMessageBox* box = AlsMessageBox(modal);
            if (!box) return;
            EXPECT_TRUE(box->text().contains(QStringLiteral("Firma.mxb")))
                << box->text().toStdString();
            if (ersetzen)
                KnopfMitText(box, QStringLiteral("Ersetzen"))->click();
            else
                Escape(box);
        };
    };
    {
        SCOPED_TRACE("declined: the dialog comes back");
        // The steps are listed in the order the dialogs appear: file dialog, question, file dialog
        // again. The third is needed because declining returns to the choice of a name instead of
        // ending the call.
        ModaleSchritte schritte({NameEingeben(QStringLiteral("Firma")), ersetzenFrage(false),
                                 NameEingeben(QStringLiteral("Neu"))});
        EXPECT_EQ(Sichern(), Pfad(QStringLiteral("Neu.mxb")));
    }
    {
        SCOPED_TRACE("replaced");
        ModaleSchritte schritte({NameEingeben(QStringLiteral("Firma")), ersetzenFrage(true)});
        EXPECT_EQ(Sichern(), Pfad(QStringLiteral("Firma.mxb")));
    }
}

}  // namespace
}  // namespace merix

namespace merix {
namespace {

// What a file dialog shows the user: its title, its prompt above the rest and
// its two buttons with their captions, for each kind of file dialog.
TEST(WidgetDialogs, FileDialogsShowTheirPromptAndButtonCaptions) {
    const DialogCaptions texte(QStringLiteral("Ablage-Ordner festlegen"),
                               QStringLiteral("Wählen Sie bitte ein Verzeichnis aus."),
                               QStringLiteral("Festlegen"), QStringLiteral("Abbrechen"));
    // Each entry wraps one call with the same captions, so a single step can check the three kinds
    // of dialog alike.
    const std::pair<const char*, std::function<QString()>> arten[] = {
        {"open", [&] { return WidgetDialogs().OpenFile({kDatenbank}, texte, QDir::tempPath()); }},
        {"save",
         [&] { return WidgetDialogs().SaveFile({kDatenbank}, texte, {}, QDir::tempPath()); }},
        {"folder", [&] { return WidgetDialogs().SelectFolder(texte, QDir::tempPath()); }},
    };
    for (const auto& [art, zeigen] : arten) {
        SCOPED_TRACE(art);
        ModaleSchritte schritte({[&](QWidget* modal) {
            const DialogCaptions gezeigt = test::GezeigteTexte(modal);
            EXPECT_EQ(gezeigt.Title, texte.Title);
            EXPECT_EQ(gezeigt.Prompt, texte.Prompt);
            EXPECT_EQ(gezeigt.ActionButton, texte.ActionButton);
            EXPECT_EQ(gezeigt.CancelButton, texte.CancelButton);
            // Ends the dialog as a cancel; without it the call would not come back. The cast is
            // unchecked and relies on the modal being a QDialog.
            static_cast<QDialog*>(modal)->reject();
        }});
        EXPECT_EQ(zeigen(), "") << "cancelled";
    }
}

}  // namespace
}  // namespace merix
