/*
 * Puts the real offer, order, invoice and customer lists beside their editors and checks that
 * storing or deleting a record reaches the windows that show it. The fixture subscribes to
 * Aenderungsmelder and notes one list name per report, while tables of record kinds and ways of
 * saving are run against each other. A typical case prepares a record, clears the notes, acts,
 * lets events run and compares the sorted names with the expected ones. Failing writes come from
 * database triggers, which have to be set after the preparation and dropped before the next case.
 * The cases of one test share their database, so a running number keeps their records and edits
 * apart.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Belegeditorumgebung.h"
#include "app/Einstellungseditor.h"
#include "controls/Angebotstoolbar.h"
#include "controls/Auftragstoolbar.h"
#include "controls/CoCoGruppeneditor.h"
#include "controls/Dokumenttoolbar.h"
#include "controls/Kundentoolbar.h"
#include "controls/PrintableListbox.h"
#include "controls/Rechnungstoolbar.h"
#include "controls/efStrukturText.h"
#include "database/Aenderungsmelder.h"
#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "documents/Bausteine.h"
#include "documents/gui/Gruppendarstellungseditor.h"
#include "editors/AktAuftragseditor.h"
#include "editors/Angebotseditor.h"
#include "editors/Kundeneditor.h"
#include "editors/Rechnungseditor.h"
#include "lists/Listenzeilenquelle.h"
#include "lists/gui/AktAuftragslistenfenster.h"
#include "lists/gui/Angebotslistenfenster.h"
#include "lists/gui/Kundenlistenfenster.h"
#include "lists/gui/Rechnungslistenfenster.h"
#include "lists/gui/ccSQLMainliste.h"
#include "masterdata_editors/Maschinenlistenfenster.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Werkzeugknopf.h"
#include "records/Angebotsklasse.h"
#include "records/Ansprechpartnerklasse.h"
#include "records/Auftragsklasse.h"
#include "records/Kundenklasse.h"
#include "records/Maschinenklasse.h"
#include "records/Rechnungsklasse.h"
#include "testkit/Ereignisse.h"

namespace merix {
namespace {

using test::Abarbeiten;

// These names serve twice: the list windows are registered and created under them, and the
// expected refreshes are written with them. Recorded names are sorted before comparing, so an
// expectation with several lists must be written in sorted order too.
constexpr auto kAngebote = Fensterregister::kAngebotslistenfenster;
constexpr auto kAuftraege = Fensterregister::kAktAuftragslistenfenster;
constexpr auto kRechnungen = Fensterregister::kRechnungslistenfenster;
constexpr auto kKunden = Fensterregister::kKundenlistenfenster;

// An editor of one kind of record, opened on a stored record with an edit
// not yet saved.
struct Bearbeitung {
    // Stays null when no editor was found after opening; callers check it before touching the
    // other two pointers.
    Struktureditoren* Editor = nullptr;
    QWidget* Feld = nullptr;  // the edited field, where the save key is typed
    Werkzeugknopf* Sichern = nullptr;
};

// The four document lists open in the application, each the real window;
// the refreshes are counted as the road reports them to the windows.
class Listenaktualisierung : public test::Belegeditorumgebung {
  protected:
    // The subscription stands before the lists open, and tests clear mAufgefrischt before the step
    // they measure, so reports from opening or preparing do not count.
    void SetUp() override {
        Belegeditorumgebung::SetUp();
        // The road's reports, by the list window that hears each.
        mMeldung = QObject::connect(
            &Merixmodul::Aenderungsmelder::Instanz(), &Merixmodul::Aenderungsmelder::Geaendert,
            [this](Merixmodul::Dokumentliste liste) { mAufgefrischt << Listenklasse(liste); });
        // Each list opens with the defaults the menu gives it.
        mAngebotsliste = Oeffnen<Angebotslistenfenster>(kAngebote, "AngebotslistenfensterVorgaben");
        mAuftragsliste =
            Oeffnen<AktAuftragslistenfenster>(kAuftraege, "AktAuftragslistenfensterVorgaben");
        mRechnungsliste =
            Oeffnen<Rechnungslistenfenster>(kRechnungen, "RechnungslistenfensterVorgaben");
        mKundenliste = Oeffnen<Kundenlistenfenster>(kKunden, "KundenlistenfensterVorgaben");
        Abarbeiten();
        // Walks over pointers to the members, so the QPointers themselves are tested and not
        // copies. A failed assertion here is fatal in SetUp, and GoogleTest then skips the test
        // body, which may therefore rely on four open lists.
        for (const QPointer<Fenster>* liste :
             {&mAngebotsliste, &mAuftragsliste, &mRechnungsliste, &mKundenliste})
            ASSERT_TRUE(Fenster::IstOffen(*liste));
    }
    // The connection was made without a context object, so Qt would not end it along with the
    // fixture. It is cut first because its lambda writes to a member, and closing windows in the
    // base teardown could still cause reports.
    void TearDown() override {
        QObject::disconnect(mMeldung);
        Belegeditorumgebung::TearDown();
        // Registration outlives the single test, so the factories set by Oeffnen are replaced with
        // empty ones.
        for (const char* klasse : {kAngebote, kAuftraege, kRechnungen, kKunden})
            Fensterregister::Registrieren(QString::fromUtf8(klasse), {});
        Merixmodul::Editorregister::Registrieren(Merixmodul::Editorart::Kunde, {});
        Merixmodul::OffeneEditoren::Registrieren(Merixmodul::Editorart::Kunde, {});
        Abarbeiten();
    }
    // Takes the pending changes off whichever editor is passed, so that it can be closed without
    // an answer queued for the closing question. An invoice also holds its order, which carries a
    // changed mark of its own and has to be cleared as well.
    void Verwerfen(Fenster& fenster) override {
        if (auto* editor = qobject_cast<Angebotseditor*>(&fenster))
            editor->Angebot().SetGeaendert(false);
        if (auto* editor = qobject_cast<AktAuftragseditor*>(&fenster))
            editor->Auftrag().SetGeaendert(false);
        if (auto* editor = qobject_cast<Rechnungseditor*>(&fenster)) {
            editor->Rechnung().SetOldValues();
            if (editor->Rechnung().Auftrag) editor->Rechnung().Auftrag->SetGeaendert(false);
        }
        if (auto* editor = qobject_cast<Kundeneditor*>(&fenster)) editor->Kunde().SetOldValues();
    }

    // Registers the list window class T under `klasse` and opens it, as the
    // menu opens it.
    template <class T>
    static Fenster* Oeffnen(const char* klasse, const char* vorgaben) {
        // The lambda captures nothing; the window class reaches it through the template parameter,
        // so each instantiation registers its own factory.
        Fensterregister::Registrieren(
            QString::fromUtf8(klasse),
            [](const QString& prefsname) -> Fenster* { return new T(prefsname); });
        // The window is created through the register and not with new, so the registered factory
        // is exercised too. A null result is passed on and makes the IstOpen check in SetUp fail.
        Fenster* liste =
            Fensterregister::Erzeugen(QString::fromUtf8(klasse), QString::fromUtf8(vorgaben));
        if (liste) liste->Oeffnen();
        return liste;
    }

    // Gives the first window in the list that is of the wanted type, or null. With two editors of
    // one type open it could return the older one, which is why the cases close their editors
    // before the next one opens.
    template <class Editor>
    static Editor* Offen() {
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<Editor*>(f)) return editor;
        return nullptr;
    }
    // Focus has to arrive before the keys do, hence the event run in between. Where the text lands
    // depends on what the field does with cursor and selection on focus, so callers that need the
    // result read it back from the field.
    static void Tippen(QWidget* feld, const QString& text) {
        feld->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
        QTest::keyClicks(feld, text);
        Abarbeiten();
    }
    // A stored order of K100 under the number.
    void AuftragSpeichern(const QString& nummer) {
        // The number is pasted into the statement as it is, so it must not contain a quote. The
        // title "Flyer" is what the order editor's edit later adds to.
        Ausfuehren(QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel, KnNummer, APID, "
                                  "AufAktuell, AufRechnungsadresse) values ('%1', 'Flyer', "
                                  "'K100', 5, 1, 'Anschrift')")
                       .arg(nummer));
    }
    // Every write of the table fails inside its unit of work, as a full disk
    // or a broken file makes it fail.
    void Sperren(const QString& tabelle, bool an) {
        // Makes one trigger per kind of write, for example Sperre_Angebote_insert,
        // Sperre_Angebote_update and Sperre_Angebote_delete. Switching off drops exactly these
        // names, so calls must come in pairs: a second "on" would meet existing triggers and an
        // "off" without an "on" would find none.
        for (const char* art : {"insert", "update", "delete"}) {
            const QString name = QStringLiteral("Sperre_%1_%2").arg(tabelle, QLatin1String(art));
            Ausfuehren(an ? QStringLiteral("Create trigger %1 before %2 on %3 begin select "
                                           "raise(abort, 'gesperrt'); end")
                                .arg(name, QLatin1String(art), tabelle)
                          : QStringLiteral("Drop trigger %1").arg(name));
        }
    }

    // The four kinds of record with the lists that a save of each changes:
    // an invoice's save writes its order too.
    struct Art {
        const char* Name;
        // The table that Sperren locks to make the save of this kind fail.
        const char* Tabelle;
        QStringList Listen;
        // A member function pointer, called as (this->*art.Oeffnen)(number); the number goes into
        // the record's key or into the typed text.
        Bearbeitung (Listenaktualisierung::*Oeffnen)(int fall);
    };
    std::vector<Art> Arten() const {
        return {
            {"Angebot", "Angebote", {kAngebote}, &Listenaktualisierung::AngebotOeffnen},
            {"Auftrag", "AktAuftraege", {kAuftraege}, &Listenaktualisierung::AuftragOeffnen},
            {"Rechnung",
             "Rechnungen",
             {kAuftraege, kRechnungen},
             &Listenaktualisierung::RechnungOeffnen},
            {"Kunde", "Kunden", {kKunden}, &Listenaktualisierung::KundeOeffnen},
        };
    }

    // The offer is stored first and then opened by the IDNr it has after that save, so the save
    // under test changes an existing row. Case 3 gives offer AN-3, with "Flyer" typed into the
    // title as the pending edit.
    Bearbeitung AngebotOeffnen(int fall) {
        Angebotsklasse angebot(nullptr, quint64(0));
        angebot.SetNummer(QStringLiteral("AN-%1").arg(fall));
        angebot.SetKunde(QStringLiteral("K100"));
        EXPECT_TRUE(angebot.SaveToDatabase());
        Merixmodul::AngebotBearbeiten(angebot.IDNr, false);
        Abarbeiten();
        auto* editor = Offen<Angebotseditor>();
        if (!editor) return {};
        Tippen(editor->efTitel, QStringLiteral("Flyer"));
        return {editor, editor->efTitel, editor->Angebotstoolbar1->SichernButton};
    }
    Bearbeitung AuftragOeffnen(int fall) {
        const QString nummer = QStringLiteral("A-%1").arg(fall);
        AuftragSpeichern(nummer);
        Merixmodul::AuftragBearbeiten(nummer, false);
        Abarbeiten();
        auto* editor = Offen<AktAuftragseditor>();
        if (!editor) return {};
        Tippen(editor->efTitel, QStringLiteral(" A5"));
        return {editor, editor->efTitel, editor->tbTools->SichernButton};
    }
    // Starts from a stored order: case 7 writes order A-7 and opens an invoice RG-7 on it. Unlike
    // the offer, the invoice is not saved here beforehand, so its first save is the one under
    // test.
    Bearbeitung RechnungOeffnen(int fall) {
        const QString auftragsnummer = QStringLiteral("A-%1").arg(fall);
        AuftragSpeichern(auftragsnummer);
        const Auftragsklasse auftrag(nullptr, auftragsnummer, 0);
        auto* editor = new Rechnungseditor(QStringLiteral("RG-%1").arg(fall), &auftrag);
        editor->Oeffnen();
        Abarbeiten();
        Tippen(editor->efTitel, QStringLiteral(" A5"));
        return {editor, editor->efTitel, editor->Rechnungstoolbar1->SichernButton};
    }
    // Every case edits the same customer K100. The case number is part of the typed text, so the
    // edit differs from what an earlier case has already stored; case 14 types " 14".
    Bearbeitung KundeOeffnen(int fall) {
        Merixmodul::KundeBearbeiten(QStringLiteral("K100"), false);
        Abarbeiten();
        auto* editor = Offen<Kundeneditor>();
        if (!editor) return {};
        Tippen(editor->efFirma, QStringLiteral(" %1").arg(fall));
        return {editor, editor->efFirma, editor->Kundentoolbar1->SichernButton};
    }

    // The ways the user saves: the toolbar, the key, the menu and the
    // closing question.
    struct Weg {
        const char* Name;
        // The fixture is handed in as a parameter because Wege is static and has no object to
        // capture.
        std::function<void(Listenaktualisierung&, const Bearbeitung&)> Sichern;
    };
    static std::vector<Weg> Wege() {
        return {
            {"Werkzeugleiste",
             [](Listenaktualisierung&, const Bearbeitung& b) { Klick(b.Sichern); }},
            {"Strg+S",
             [](Listenaktualisierung&, const Bearbeitung& b) {
                 QTest::keyClick(b.Feld, Qt::Key_S, Qt::ControlModifier);
             }},
            {"Menü",
             [](Listenaktualisierung&, const Bearbeitung& b) {
                 // ASSERT_TRUE returns from this lambda only; the calling test goes on and meets
                 // the missing save in its own checks.
                 ASSERT_TRUE(b.Editor->MenuAction(QStringLiteral("DateiSpeichern")));
             }},
            {"Schließen",
             [](Listenaktualisierung& t, const Bearbeitung& b) {
                 // The answer has to be waiting before the close, because the question is asked
                 // inside Schliessen. Action is the answer that saves, Alternate the one that lets
                 // the edit go.
                 t.mDialoge->QueueAnswer(QuestionAnswer::Action);
                 b.Editor->Schliessen();
             }},
        };
    }

    // Opens the kind's editor and saves by the way; gives the lists refreshed
    // by the save (with the close when the way closes), sorted. The editor
    // is closed afterwards, an edit left over unsaved.
    QStringList Sichern(const Art& art, const Weg& weg, bool scheitert) {
        // The number is raised before use, so no two cases of a test get the same key, whatever
        // kind they are.
        const Bearbeitung b = (this->*art.Oeffnen)(++mFall);
        if (!b.Editor) {
            ADD_FAILURE() << "kein Editor";
            return {};
        }
        // The way may close the editor and have it deleted, so it is watched through a QPointer
        // and not through b.Editor, which would be left dangling.
        const QPointer<Struktureditoren> editor = b.Editor;
        EXPECT_TRUE(editor->ObjectToEdit->Changed());
        // Locked only now, since opening the editor may itself have to write to the same table.
        if (scheitert) Sperren(QString::fromUtf8(art.Tabelle), true);
        mAufgefrischt.clear();
        weg.Sichern(*this, b);
        Abarbeiten();
        // After a failed save the editor must still exist and still count the edit as unsaved,
        // even when the way was the closing question; otherwise the user's input would be lost.
        if (scheitert) {
            EXPECT_TRUE(editor && editor->ObjectToEdit->Changed());
        }
        // Copied before the clean-up below, so reports caused by closing the editor are not
        // counted as part of the save.
        QStringList listen = mAufgefrischt;
        listen.sort();
        if (Fenster::IstOffen(editor)) {
            // The discarding answer is queued only if a question will come. After a successful
            // save there is none, and the answer would be left for a later dialog.
            if (editor->ObjectToEdit->Changed()) mDialoge->QueueAnswer(QuestionAnswer::Alternate);
            EXPECT_TRUE(editor->Schliessen());
            Abarbeiten();
        }
        EXPECT_FALSE(Fenster::IstOffen(editor));
        // Unlocked after the editor is gone and before returning, because the next case has to
        // store its own record in this table.
        if (scheitert) Sperren(QString::fromUtf8(art.Tabelle), false);
        return listen;
    }

    // Turns a report into the name used in the expectations. A kind without a list window here
    // gives its number as text, so an unexpected report shows up in the comparison and does not
    // vanish.
    static QString Listenklasse(Merixmodul::Dokumentliste liste) {
        using L = Merixmodul::Dokumentliste;
        switch (liste) {
            case L::Angebote:
                return QString::fromUtf8(kAngebote);
            case L::Auftraege:
                return QString::fromUtf8(kAuftraege);
            case L::Rechnungen:
                return QString::fromUtf8(kRechnungen);
            case L::Kunden:
                return QString::fromUtf8(kKunden);
            default:
                return QString::number(int(liste));
        }
    }

    // The windows are not owned through these members; a QPointer becomes null by itself when its
    // window is deleted.
    QPointer<Fenster> mAngebotsliste;
    QPointer<Fenster> mAuftragsliste;
    QPointer<Fenster> mRechnungsliste;
    QPointer<Fenster> mKundenliste;
    QMetaObject::Connection mMeldung;
    // One entry per report, duplicates kept: two reports for the same list give two entries and
    // fail a comparison with a single expected one.
    QStringList mAufgefrischt;
    int mFall = 0;
};

// Compares whole lists, so a missing report, a repeated one and one for an unrelated list all
// fail. For the invoice both the order list and the invoice list are expected.
TEST_F(Listenaktualisierung, EveryWayOfSavingRefreshesTheOpenListsOnce) {
    for (const Art& art : Arten()) {
        for (const Weg& weg : Wege()) {
            SCOPED_TRACE(std::string(art.Name) + " / " + weg.Name);
            EXPECT_EQ(Sichern(art, weg, false), art.Listen);
        }
    }
}

// Whatever the user saves by, the editor ends showing what was stored: the
// number a first save gave (a new order's, asked at the save), the title
// naming it and the edited field as in the row; the lists hear of it once.
// A print of each of the document's kinds saves as well. The closing
// question leaves no editor to look at, the save before an order or an
// invoice the offer's editor only.
TEST_F(Listenaktualisierung, EveryWayOfSavingShowsWhatWasStored) {
    // What the editor shows after the save.
    struct Anzeige {
        QString Titel;
        QString Nummer;   // in the number field; none for the customer
        QString Eingabe;  // in the edited field
    };
    struct Fall {
        const char* Name;
        QStringList Listen;
        const char* Titel;   // of the window, before the number
        const char* Nummer;  // %1 the case's number; empty for none
        const char* Zeile;   // the edited column of the stored row
        std::function<Bearbeitung(int)> Oeffnen;
        std::function<Anzeige(Struktureditoren&)> Zeigt;
        // A plain function pointer, so the lambdas given for it must not capture anything. Null
        // makes the test leave out the follow-up way for that kind.
        Werkzeugknopf* (*Folgebeleg)(Struktureditoren&);  // null: none
        // The prints of the menu's tags, each a way of its own: the edit
        // not yet saved is saved before the file is written.
        QStringList Drucke = {};
        // May stay null only while Drucke is empty, since the print ways call it without a check.
        Dokumenttoolbar* (*Leiste)(Struktureditoren&) = nullptr;
    };
    const Fall faelle[] = {
        {"Angebot",
         {kAngebote},
         "Bearbeiten Angebot Nr. ",
         "AN-%1",
         "select AngTitel from Angebote where AngNummer='AN-%1'",
         [this](int fall) { return AngebotOeffnen(fall); },
         [](Struktureditoren& e) {
             auto& editor = static_cast<Angebotseditor&>(e);
             return Anzeige{editor.Title(), editor.efAngNummer->Text(), editor.efTitel->Text()};
         },
         [](Struktureditoren& e) -> Werkzeugknopf* {
             return static_cast<Angebotseditor&>(e).Angebotstoolbar1->Auftragsbutton;
         },
         {"AGOK"},
         [](Struktureditoren& e) -> Dokumenttoolbar* {
             return static_cast<Angebotseditor&>(e).Angebotstoolbar1;
         }},
        {"neuer Auftrag",
         {kAuftraege},
         "Bearbeiten Auftrag Nr. ",
         "B-%1",
         "select AufTitel from AktAuftraege where AufNummer='B-%1'",
         [this](int fall) -> Bearbeitung {
             // The order starts with an empty number and nothing stored, which makes the save
             // below its first one.
             auto* editor = new AktAuftragseditor(QString(), 0, false);
             editor->Oeffnen();
             Abarbeiten();
             Tippen(editor->efTitel, QStringLiteral("Flyer"));
             // The number a first save asks for.
             mDialoge->QueueInput(QStringLiteral("B-%1").arg(fall));
             return {editor, editor->efTitel, editor->tbTools->SichernButton};
         },
         [](Struktureditoren& e) {
             auto& editor = static_cast<AktAuftragseditor&>(e);
             return Anzeige{editor.Title(), editor.efAufNummer1->Text(), editor.efTitel->Text()};
         },
         [](Struktureditoren& e) -> Werkzeugknopf* {
             return static_cast<AktAuftragseditor&>(e).tbTools->RechnungsButton;
         },
         {"ABOK", "LSKB", "AZ"},
         [](Struktureditoren& e) -> Dokumenttoolbar* {
             return static_cast<AktAuftragseditor&>(e).tbTools;
         }},
        {"Rechnung",
         {kAuftraege, kRechnungen},
         "Bearbeiten Rechnung Nr. ",
         "RG-%1",
         "select RngTitel from Rechnungen where RngNummer='RG-%1'",
         [this](int fall) { return RechnungOeffnen(fall); },
         [](Struktureditoren& e) {
             auto& editor = static_cast<Rechnungseditor&>(e);
             return Anzeige{editor.Title(), editor.Rechnung().Nummer, editor.efTitel->Text()};
         },
         nullptr,
         {"ROK", "GKB"},
         [](Struktureditoren& e) -> Dokumenttoolbar* {
             return static_cast<Rechnungseditor&>(e).Rechnungstoolbar1;
         }},
        {"Kunde",
         {kKunden},
         "Bearbeiten Kunde Nr. ",
         "K100",
         "select KnFirma from Kunden where KnNummer='K100'",
         [this](int fall) { return KundeOeffnen(fall); },
         [](Struktureditoren& e) {
             auto& editor = static_cast<Kundeneditor&>(e);
             return Anzeige{editor.Title(), editor.Kunde().Nummer, editor.efFirma->Text()};
         },
         nullptr},
    };

    for (const Fall& fall : faelle) {
        std::vector<Weg> wege = Wege();
        // The empty function is a marker: the loop below clicks the kind's follow-up button
        // instead of calling a way.
        wege.push_back({"Folgebeleg", {}});
        // The ways' names stay where they are: no more than reserved.
        std::vector<std::string> namen;
        // Weg::Name is a bare pointer into these strings. Short strings keep their characters
        // inside the object, so a growing vector would move them and leave the earlier names
        // dangling.
        namen.reserve(std::size_t(fall.Drucke.size()));
        for (const QString& tag : fall.Drucke) {
            namen.push_back("Druck " + tag.toStdString());
            // The tag is captured by value and the case by reference, which is sound because the
            // array outlives the ways built from it.
            wege.push_back(
                {namen.back().c_str(), [&fall, tag](Listenaktualisierung&, const Bearbeitung& b) {
                     Dokumenttoolbar& leiste = *fall.Leiste(*b.Editor);
                     // Calls the toolbar's menu handler directly with an entry carrying the tag,
                     // so no popup has to be opened and operated.
                     Menueeintrag eintrag(tag, tag);
                     eintrag.SetTag(tag);
                     leiste.DropDownMenuAction(*leiste.PDFButton, eintrag);
                 }});
        }
        for (const Weg& weg : wege) {
            // Leaves out the follow-up way for the invoice and the customer, which have no such
            // button.
            if (!weg.Sichern && !fall.Folgebeleg) continue;
            SCOPED_TRACE(std::string(fall.Name) + " / " + weg.Name);
            const int nr = ++mFall;
            const Bearbeitung b = fall.Oeffnen(nr);
            ASSERT_NE(b.Editor, nullptr);
            const QPointer<Struktureditoren> editor = b.Editor;
            // Read before the save, since the editor may be gone afterwards. It is the whole text
            // of the field, including what stood there before the typing, and so can be compared
            // with the stored column directly.
            const QString eingabe = static_cast<efStrukturText*>(b.Feld)->Text();
            mAufgefrischt.clear();
            if (weg.Sichern)
                weg.Sichern(*this, b);
            else
                Klick(fall.Folgebeleg(*b.Editor));
            Abarbeiten();

            QStringList listen = mAufgefrischt;
            listen.sort();
            EXPECT_EQ(listen, fall.Listen) << "one report per list";
            // Asks the database and not the editor, so an edit that is merely displayed does not
            // pass. The customer's query and number contain no %1, so arg leaves them unchanged
            // and K100 stays K100.
            EXPECT_EQ(Merixmodul::Datenbank()
                          ->SelectValue(QString::fromUtf8(fall.Zeile).arg(nr))
                          .toString(),
                      eingabe)
                << "the stored row";
            const QString nummer = QString::fromUtf8(fall.Nummer).arg(nr);
            if (Fenster::IstOffen(editor)) {
                const Anzeige anzeige = fall.Zeigt(*editor);
                EXPECT_FALSE(editor->ObjectToEdit->Changed());
                EXPECT_EQ(anzeige.Titel, QString::fromUtf8(fall.Titel) + nummer);
                EXPECT_EQ(anzeige.Nummer, nummer) << "the number field";
                EXPECT_EQ(anzeige.Eingabe, eingabe);
            } else {
                // A vanished editor is accepted for the closing way of every kind and for the new
                // order; anywhere else it fails the case.
                EXPECT_TRUE(std::string(weg.Name) == "Schließen" ||
                            std::string(fall.Name) == "neuer Auftrag")
                    << "only the closing question and the invoice close the editor";
            }
            // An answer left over means that an expected dialog did not appear, and it would be
            // given to a question of the next case.
            EXPECT_EQ(mDialoge->UnusedAnswers(), 0u);
            // Closes the case's own editor as well as one opened by the follow-up button, for the
            // next case's Offen must not find them. The changes are dropped first, so that no
            // closing question waits for an answer.
            for (Fenster* f : Fensterliste::Alle()) {
                if (!qobject_cast<Struktureditoren*>(f)) continue;
                Verwerfen(*f);
                EXPECT_TRUE(f->Schliessen());
            }
            Abarbeiten();
        }
    }
}

// A save that is rolled back, and changes let go at the closing question,
// leave the lists as they are.
TEST_F(Listenaktualisierung, NothingStoredRefreshesNothing) {
    // An extra way that closes the editor with the discarding answer. The edit is dropped and the
    // editor gone by the time Sichern reaches its clean-up, which then has nothing to close.
    const Weg verwerfen{"Verwerfen", [this](Listenaktualisierung&, const Bearbeitung& b) {
                            mDialoge->QueueAnswer(QuestionAnswer::Alternate);
                            b.Editor->Schliessen();
                        }};
    for (const Art& art : Arten()) {
        for (const Weg& weg : Wege()) {
            SCOPED_TRACE(std::string(art.Name) + " / " + weg.Name + " scheitert");
            // Messages pile up over the cases, so the count before the save is kept and only
            // growth is checked.
            const std::size_t meldungen = mDialoge->Messages().size();
            EXPECT_EQ(Sichern(art, weg, true), QStringList());
            EXPECT_GT(mDialoge->Messages().size(), meldungen) << "the failure is reported";
        }
        SCOPED_TRACE(std::string(art.Name) + " / verworfen");
        // The table is not locked here: the empty result has to come from the discarding and not
        // from a failed write.
        EXPECT_EQ(Sichern(art, verwerfen, false), QStringList());
    }
}

// A delete refreshes the lists of what it removed, the order of a deleted
// invoice with it; one that is rolled back refreshes nothing.
TEST_F(Listenaktualisierung, ADeleteRefreshesTheListsOfWhatWentOnce) {
    struct Fall {
        const char* Name;
        const char* Tabelle;
        // Stores a record of the kind and gives its key.
        std::function<QString(int fall)> Anlegen;
        // Gives true when the record was deleted; with the table locked it must give false.
        std::function<bool(const QString& schluessel)> Loeschen;
        QStringList Listen;
    };
    const Fall faelle[] = {
        {"Angebot",
         "Angebote",
         [](int) {
             // Stored without a number, since the offer is deleted by its IDNr. The key travels as
             // text to fit the common signature and is turned back with toULongLong.
             Angebotsklasse angebot(nullptr, quint64(0));
             EXPECT_TRUE(angebot.SaveToDatabase());
             return QString::number(angebot.IDNr);
         },
         [](const QString& id) { return Merixmodul::AngebotLoeschen(id.toULongLong()); },
         {kAngebote}},
        {"Auftrag",
         "AktAuftraege",
         [this](int fall) {
             const QString nummer = QStringLiteral("A-L%1").arg(fall);
             AuftragSpeichern(nummer);
             return nummer;
         },
         [](const QString& nummer) { return Merixmodul::AuftragMitGruppenLoeschen(nummer); },
         {kAuftraege}},
        {"Rechnung",
         "Rechnungen",
         [this](int fall) {
             const QString auftragsnummer = QStringLiteral("A-R%1").arg(fall);
             AuftragSpeichern(auftragsnummer);
             const Auftragsklasse auftrag(nullptr, auftragsnummer, 0);
             Rechnungsklasse rechnung(auftrag, QStringLiteral("RG-L%1").arg(fall));
             EXPECT_TRUE(rechnung.SaveToDatabase());
             return rechnung.Nummer;
         },
         [](const QString& nummer) { return Merixmodul::RechnungLoeschen(nummer); },
         {kAuftraege, kRechnungen}},
        {"Kunde",
         "Kunden",
         [](int) { return QStringLiteral("K100"); },
         [](const QString& nummer) { return Merixmodul::KundeLoeschen(nummer); },
         {kKunden}},
    };
    for (const Fall& fall : faelle) {
        // The failing pass runs first. For the customer this order is needed: its rolled back
        // delete leaves K100 in place for the pass that succeeds.
        for (const bool scheitert : {true, false}) {
            SCOPED_TRACE(std::string(fall.Name) + (scheitert ? " scheitert" : ""));
            const QString schluessel = fall.Anlegen(++mFall);
            // Comes after Anlegen, which inserts into the same table. For the invoice only
            // Rechnungen is locked, yet a report for the order is not expected either, as the
            // delete counts as a whole.
            if (scheitert) Sperren(QString::fromUtf8(fall.Tabelle), true);
            mAufgefrischt.clear();
            EXPECT_EQ(fall.Loeschen(schluessel), !scheitert);
            Abarbeiten();
            if (scheitert) Sperren(QString::fromUtf8(fall.Tabelle), false);
            QStringList listen = mAufgefrischt;
            listen.sort();
            EXPECT_EQ(listen, scheitert ? QStringList() : fall.Listen);
        }
    }
}

// What a save changes shows in every open window that shows it, though the
// window is not the active one: the user sees it beside the editor.
TEST_F(Listenaktualisierung, OpenWindowsShowWhatWasJustStored) {
    const auto zeilen = [](const Listenfeld& liste, int spalte) {
        QStringList texte;
        for (int i = 0; i < liste.ListCount(); ++i) texte << liste.Cell(i, spalte);
        return texte;
    };
    const auto eintraege = [](const Popupmenue& menue) {
        QStringList texte;
        for (int i = 0; i < menue.ListCount(); ++i) texte << menue.List(i);
        return texte;
    };
    // The first value of the pair is what the window shows, the second what is stored. A case that
    // finds no editor returns two empty strings; they are equal, so the check for a non-empty
    // second value below is what makes it fail.
    struct Fall {
        const char* Name;
        // Stores as the user does and gives what the window shows, next to
        // what is stored.
        std::function<std::pair<QString, QString>()> Ablauf;
    };
    const Fall faelle[] = {
        {"the offer list after an order made from the offer is saved",
         [this] {
             Angebotsklasse angebot(nullptr, quint64(0));
             angebot.SetNummer(QStringLiteral("AN-9"));
             angebot.SetKunde(QStringLiteral("K100"));
             EXPECT_TRUE(angebot.SaveToDatabase());
             Abarbeiten();
             Merixmodul::AuftragAusAngebotBearbeiten(angebot.IDNr);
             Abarbeiten();
             auto* editor = Offen<AktAuftragseditor>();
             if (!editor) return std::pair<QString, QString>();
             mDialoge->QueueInput(QStringLiteral("4711"));
             Klick(editor->tbTools->SichernButton);
             const ccSQLMainliste& liste =
                 *qobject_cast<Angebotslistenfenster*>(mAngebotsliste.data())->Angebotsliste();
             const PrintableListbox& zeilen = *liste.lbListe;
             // The column is found by its heading, so the case does not depend on the column
             // order. The row is then the one with AN-9 in any cell; if there is none, the shown
             // value stays empty and differs from "Ja".
             int spalte = 0;
             while (spalte < zeilen.ColumnCount() &&
                    zeilen.Heading(spalte) != QStringLiteral("Auftrag?"))
                 ++spalte;
             QString gezeigt;
             for (int zeile = 0; zeile < zeilen.ListCount(); ++zeile)
                 for (int i = 0; i < zeilen.ColumnCount(); ++i)
                     if (zeilen.Cell(zeile, i) == QStringLiteral("AN-9"))
                         gezeigt = zeilen.Cell(zeile, spalte);
             // Loads the offer anew by its IDNr, because the local object was filled before the
             // order was made and would not show the change.
             EXPECT_TRUE(Angebotsklasse(nullptr, angebot.IDNr).Auftrag());
             return std::pair(gezeigt, Angebotsklasse(nullptr, angebot.IDNr).Auftrag()
                                           ? QStringLiteral("Ja")
                                           : QStringLiteral("Nein"));
         }},
        {"the machine list after a machine is saved",
         [zeilen] {
             // Opened before the machine exists, so the name can get into the list only by a
             // refresh.
             auto* liste = Fenster::Neu<Maschinenlistenfenster>();
             Abarbeiten();
             Maschinenklasse maschine(0);
             maschine.Name = QStringLiteral("Docucolor");
             EXPECT_TRUE(maschine.SaveToDatabase());
             Abarbeiten();
             // The whole column is joined, so the case expects this machine to be the only row; a
             // second one would give a text with "|" in it.
             return std::pair(zeilen(*liste->lbMaschinen, 0).join(u'|'),
                              QStringLiteral("Docucolor"));
         }},
        {"the group display popups after a group format is made in the settings",
         [this, eintraege] {
             Merixmodul::AngebotBearbeiten(0, false);
             Abarbeiten();
             auto* angebot = Offen<Angebotseditor>();
             if (!angebot) return std::pair<QString, QString>();
             Klick(angebot->ccGruppeneditor1->bbNeueGruppe);
             QString einstellungen;
             // The installed function stands in for the modal display, so ShowModal does not wait
             // for a user. It is entered a second time from within: the click on bbAddGrpDarst in
             // the settings brings up the group display editor, which takes the first branch.
             Modalanzeige::Installieren([&](Fenster& fenster) {
                 fenster.Show();
                 Abarbeiten();
                 if (qobject_cast<Gruppendarstellungseditor*>(&fenster)) {
                     // Showing it picks the offer's format, closing stores it.
                     EXPECT_TRUE(fenster.Schliessen());
                     return;
                 }
                 auto* seiten = qobject_cast<Einstellungseditor*>(&fenster);
                 ASSERT_TRUE(seiten);
                 // Queued before the click, which asks for the new format's name.
                 mDialoge->QueueInput(QStringLiteral("Kompakt"));
                 seiten->Gruppen->bbAddGrpDarst->click();
                 Abarbeiten();
                 // Read while the settings are still open, since the popup belongs to them and
                 // they close on the next line.
                 einstellungen = eintraege(*seiten->Allgemeines->pmGruppenanzeige1).join(u'|');
                 EXPECT_TRUE(fenster.Schliessen());
             });
             // As "Einstellungen" shows it: modal, above the offer.
             (new Einstellungseditor())->ShowModal();
             // Removed before the block ends, because the function holds references to locals of
             // this case.
             Modalanzeige::Installieren(nullptr);
             Abarbeiten();
             // If the names cannot be read, the empty list takes their place and the check for
             // "Kompakt" fails.
             const QStringList formate =
                 Merixmodul::GruppenformatnamenNachKennung().value_or(QStringList());
             EXPECT_TRUE(formate.contains(QStringLiteral("Kompakt")));
             // Both popups must hold the stored names in the stored order. With the formats "A"
             // and "Kompakt" either side reads "Einstellungen: A|Kompakt, Angebot: A|Kompakt"; the
             // expected text uses %1 twice for that.
             return std::pair(
                 QStringLiteral("Einstellungen: %1, Angebot: %2")
                     .arg(einstellungen,
                          eintraege(*angebot->ccGruppeneditor1->pmGruppenanzeige).join(u'|')),
                 QStringLiteral("Einstellungen: %1, Angebot: %1").arg(formate.join(u'|')));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const auto [gezeigt, gespeichert] = fall.Ablauf();
        EXPECT_FALSE(gespeichert.isEmpty());
        EXPECT_EQ(gezeigt.toStdString(), gespeichert.toStdString());
    }
}

// A contact's corrected name shows in the customer's contact list whichever
// way it was saved.
TEST_F(Listenaktualisierung, TheContactListShowsTheNameJustSaved) {
    // Three spellings for the three ways left after the closing question is skipped. They differ
    // in case alone, so a comparison that ignores case would miss the change from one to the next.
    const QString kVornamen[] = {QStringLiteral("ANNA"), QStringLiteral("anna"),
                                 QStringLiteral("aNNA")};
    const auto wege = Wege();
    for (const Weg& weg : wege) {
        // Closing would take away the contact list that is inspected after the save.
        if (QLatin1String(weg.Name) == QLatin1String("Schließen")) continue;
        SCOPED_TRACE(weg.Name);
        Merixmodul::KundeBearbeiten(QStringLiteral("K100"), false);
        Abarbeiten();
        auto* editor = Offen<Kundeneditor>();
        ASSERT_TRUE(editor);
        // Selects the first contact, so that the fields edited below belong to row 0, the row
        // checked at the end.
        editor->lbAnsprechpartner->SetListIndex(0);
        Abarbeiten();
        editor->efAPVorname->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
        // Selects the old name, so the typing replaces it instead of adding to it.
        QTest::keyClick(editor->efAPVorname, Qt::Key_A, Qt::ControlModifier);
        // A correction of the letters' case alone, as from "änne" to "Änne",
        // another one for each way.
        const QString vorname = kVornamen[mFall++ % 3];
        Tippen(editor->efAPVorname, vorname);
        weg.Sichern(*this, {editor, editor->efAPVorname, editor->Kundentoolbar1->SichernButton});
        Abarbeiten();
        ASSERT_FALSE(editor->Kunde().Changed());
        // A fresh load from the database, independent of the customer the editor holds. The list
        // row is then compared with the name line built from this stored contact.
        const Kundenklasse gespeichert(QStringLiteral("K100"), false);
        ASSERT_FALSE(gespeichert.Ansprechpartner.empty());
        EXPECT_EQ(gespeichert.Ansprechpartner[0]->Vorname, vorname);
        EXPECT_EQ(editor->lbAnsprechpartner->Cell(0, 0).toStdString(),
                  gespeichert.Ansprechpartner[0]->Namenszeile().toStdString());
        EXPECT_TRUE(editor->Schliessen());
        Abarbeiten();
    }
}

// Each list window reloads on a report of its own kind, and not on
// another's; a closed one hears nothing.
TEST_F(Listenaktualisierung, EachListWindowReloadsOnItsOwnKindWhileOpen) {
    using L = Merixmodul::Dokumentliste;
    // Gives the list inside the window of a kind and null for kinds without one; it is called
    // below with the four window kinds only. The members hold plain Fenster pointers, hence the
    // casts.
    const auto liste = [this](L art) -> ccSQLMainliste* {
        switch (art) {
            case L::Angebote:
                return qobject_cast<Angebotslistenfenster*>(mAngebotsliste.data())->Angebotsliste();
            case L::Auftraege:
                return qobject_cast<AktAuftragslistenfenster*>(mAuftragsliste.data())
                    ->Auftragsliste();
            case L::Rechnungen:
                return qobject_cast<Rechnungslistenfenster*>(mRechnungsliste.data())
                    ->Rechnungsliste();
            case L::Kunden:
                return qobject_cast<Kundenlistenfenster*>(mKundenliste.data())->Kundenliste();
            default:
                return nullptr;
        }
    };
    const L listen[] = {L::Angebote, L::Auftraege, L::Rechnungen, L::Kunden};
    // Includes three kinds that none of the four windows shows, for which no list may reload.
    const L arten[] = {L::Angebote, L::Auftraege, L::Rechnungen,    L::Kunden,
                       L::Artikel,  L::Maschinen, L::Gruppenformate};
    for (const L art : arten) {
        SCOPED_TRACE(Listenklasse(art).toStdString());
        // A reload makes a new load while the old one is still held, so the
        // load's address tells whether the list reloaded.
        std::map<L, const Listenzeilenquelle*> vorher;
        for (const L l : listen) {
            ASSERT_TRUE(liste(l)->Zeilen());
            vorher[l] = liste(l)->Zeilen();
        }
        // Sends the report directly, without a save, so the case tests the windows' reaction
        // alone.
        Merixmodul::ListeAktualisieren(art);
        Abarbeiten();
        // The comparison covers both directions: the list of the reported kind must have a new
        // load and the other three must keep theirs.
        for (const L l : listen)
            EXPECT_EQ(liste(l)->Zeilen() != vorher[l], l == art) << Listenklasse(l).toStdString();
    }

    // Fetched before the window closes, because the lookup goes through the QPointer, which may be
    // null later.
    ccSQLMainliste* angebote = liste(L::Angebote);
    const Listenzeilenquelle* zuletzt = angebote->Zeilen();
    ASSERT_TRUE(mAngebotsliste->Schliessen());
    Merixmodul::ListeAktualisieren(L::Angebote);
    // Checked before events run, while the closed window's list can still be read; after that the
    // pointer is not used again.
    EXPECT_EQ(angebote->Zeilen(), zuletzt);
    Abarbeiten();
    // Sent once more after the events of the close have run. There is no value left to compare;
    // the report just has to pass without a window to receive it.
    Merixmodul::ListeAktualisieren(L::Angebote);
}

}  // namespace
}  // namespace merix
