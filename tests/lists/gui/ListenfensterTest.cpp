#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

#include "controls/PrintableListbox.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Editorregister.h"
#include "lists/gui/AktAuftragslistenfenster.h"
#include "lists/gui/Angebotslistenfenster.h"
#include "lists/gui/Kundenlistenfenster.h"
#include "lists/gui/Rechnungslistenfenster.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/SQLiteDatabase.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Menueeintrag.h"
#include "preferences/Prefs.h"
#include "support/LetzteAktion.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/UrlAufzeichner.h"

namespace merix {
namespace {

using Merixmodul::Editorart;
using Merixmodul::Editorregister;
using test::Abarbeiten;
using test::ScriptedDialogs;

// The list windows in the frame, on a fresh client database, with the
// scripted user.
class Listenfenster : public test::Kontrolltest {
  protected:
    void TearDown() override {
        Kontextmenue::Installieren(nullptr);
        UrlOeffner::Install(nullptr);
        for (Editorart art :
             {Editorart::Angebot, Editorart::AktAuftrag, Editorart::Kunde, Editorart::Rechnung})
            Editorregister::Registrieren(art, {});
        Merixmodul::OffeneEditoren::Registrieren(Editorart::AktAuftrag, {});
        Kontrolltest::TearDown();
    }

    template <class T>
    static T* Oeffnen(const QString& prefsname = QStringLiteral("TestVorgaben")) {
        auto* fenster = new T(prefsname);
        fenster->Oeffnen();
        Abarbeiten();
        return fenster;
    }

    void Ausfuehren(const QString& sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(mDb.Db().SQLExecute(sql, werte)) << sql.toStdString();
    }
    qint64 Wert(const QString& sql, const SqlWerte& werte = {}) {
        return mDb.Db().SelectValue(sql, werte).toLongLong();
    }

    qint64 Angebot(const QString& titel, const QString& kunde = u"K1"_qs) {
        Ausfuehren(u"insert into Angebote (AngTitel, KnNummer, AngAbgabe) values (?,?,?)"_qs,
                   {titel, kunde, u"2024-05-02 10:00:00"_qs});
        return Wert(u"select last_insert_rowid()"_qs);
    }
    void Auftrag(const QString& nummer, const QString& kunde, bool aktuell) {
        Ausfuehren(u"insert into AktAuftraege (AufNummer, KnNummer, AufAktuell) values (?,?,?)"_qs,
                   {nummer, kunde, aktuell ? 1 : 0});
    }
    void Kunde(const QString& nummer, const QString& anzeige) {
        Ausfuehren(u"insert into Kunden (KnNummer, KnAnzeige) values (?,?)"_qs, {nummer, anzeige});
    }

    // The row whose key is that, -1 when the list shows none.
    static int Zeile(ccSQLMainliste* liste, const QVariant& schluessel) {
        for (int i = 0; i < liste->lbListe->ListCount(); ++i)
            if (liste->lbListe->RowTag(i).toString() == schluessel.toString()) return i;
        return -1;
    }
    static QStringList Schluessel(ccSQLMainliste* liste) {
        QStringList schluessel;
        for (int i = 0; i < liste->lbListe->ListCount(); ++i)
            schluessel << liste->lbListe->RowTag(i).toString();
        schluessel.sort();
        return schluessel;
    }
    static QPoint Zeilenmitte(ccSQLMainliste* liste, int zeile) {
        return liste->lbListe->visualRect(liste->lbListe->model()->index(zeile, 0)).center();
    }
    static void Waehlen(ccSQLMainliste* liste, const QVariant& schluessel) {
        const int zeile = Zeile(liste, schluessel);
        ASSERT_GE(zeile, 0) << schluessel.toString().toStdString();
        QTest::mouseClick(liste->lbListe->viewport(), Qt::LeftButton, {},
                          Zeilenmitte(liste, zeile));
        Abarbeiten();
    }
    static void Loeschen(ccSQLMainliste* liste, const QVariant& schluessel) {
        Waehlen(liste, schluessel);
        QTest::mouseClick(liste->bbDelData, Qt::LeftButton);
        Abarbeiten();
    }

    ScriptedDialogs& Dialoge() { return *mDialoge; }

    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
};

TEST_F(Listenfenster, GeometryIsRestoredStoredAndKeptInsideTheFrame) {
    const QString schluessel = u"AngebotslistenfensterVorgaben"_qs;
    const auto gespeichert = [&] { return Prefs::PrefGetString(schluessel, {}, false, true); };
    // Without a stored text of four numbers, the layout's size, placed by
    // the frame and pulled to 5, 55.
    const QRect layout(5, 55, 600, 400);
    const struct {
        const char* Gespeichert;
        QRect Erwartet;
    } faelle[] = {
        {"", layout},
        {"30,70,650,420", {30, 70, 650, 420}},
        {"30,70,650", layout},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Gespeichert);
        Prefs::PrefSetString(schluessel, false, true, QString::fromUtf8(fall.Gespeichert));
        auto* fenster = Oeffnen<Angebotslistenfenster>(schluessel);
        EXPECT_EQ(fenster->Title(), u"Angebotsliste"_qs);
        EXPECT_EQ(fenster->Grenzen(), fall.Erwartet);
        // Closing through the menu stores the bounds and counts as handled.
        fenster->SetGrenzen({40, 80, 610, 410});
        EXPECT_TRUE(fenster->MenuAction(u"DateiSchliessen"_qs));
        EXPECT_TRUE(fenster->IstGeschlossen());
        EXPECT_EQ(gespeichert(), u"40,80,610,410"_qs);
        Abarbeiten();
    }

    // Wider and taller than the frame: 10 narrower and 60 lower than the
    // frame, and no further left than 5 nor higher than 55.
    auto* fenster = Oeffnen<Angebotslistenfenster>(schluessel);
    fenster->SetGrenzen({0, 0, 3000, 2000});
    Abarbeiten();
    EXPECT_EQ(fenster->Grenzen(), QRect(5, 55, 990, 640));
    // A mere move is left alone until the next resize.
    fenster->SetGrenzen({0, 10, 700, 450});
    Abarbeiten();
    EXPECT_EQ(fenster->Grenzen(), QRect(5, 55, 700, 450));
    fenster->SetGrenzen({1, 2, 700, 450});
    Abarbeiten();
    EXPECT_EQ(fenster->Grenzen(), QRect(1, 2, 700, 450));
    fenster->SetGrenzen({1, 2, 720, 450});
    Abarbeiten();
    EXPECT_EQ(fenster->Grenzen(), QRect(5, 55, 720, 450));

    // A quit stores the bounds and never blocks.
    EXPECT_TRUE(Fensterliste::AlleSchliessen(true));
    EXPECT_EQ(gespeichert(), u"5,55,720,450"_qs);
}

TEST_F(Listenfenster, TheOfferListShowsItsDefaultColumnsAndReloadsOnActivation) {
    Angebot(u"Flyer"_qs);
    auto* fenster = Oeffnen<Angebotslistenfenster>();
    ccSQLMainliste* liste = fenster->Angebotsliste();
    PrintableListbox* lb = liste->lbListe;
    EXPECT_EQ(liste->geometry(), QRect(20, 14, 560, 366));
    ASSERT_EQ(lb->ColumnCount(), 7);
    QStringList titel;
    for (int k = 0; k < lb->ColumnCount(); ++k) titel << lb->Heading(k);
    EXPECT_EQ(titel, QStringList({"Titel", "Angebotsnr.", "Angebotsdatum", "Liefertermin",
                                  "Kundennr.", "Kunde", "Auftrag?"}));
    // Numbers, dates and the flag keep widths that show them whole; title
    // and customer share the rest 4 : 3.
    const int feste[] = {0, 80, 115, 115, 70, 0, 60};
    for (int k = 0; k < 7; ++k)
        if (feste[k] > 0) {
            EXPECT_EQ(lb->ColumnWidth(k), feste[k]) << "column " << k;
        }
    EXPECT_NEAR(lb->ColumnWidth(0) * 3.0, lb->ColumnWidth(5) * 4.0, 6.0);
    EXPECT_EQ(liste->Filterdict().Count(), 16);
    EXPECT_EQ(lb->ListCount(), 1);

    // An offer saved elsewhere shows once the window is active again.
    Angebot(u"Plakat"_qs);
    EXPECT_EQ(lb->ListCount(), 1);
    fenster->Aktivieren();
    EXPECT_EQ(lb->ListCount(), 2);
    // A fault report names the window the user was in last.
    EXPECT_EQ(LetzteAktion(), u"Fenster TestVorgaben aktiviert"_qs);
}

TEST_F(Listenfenster, TheOrderListShowsCurrentOrdersUntilTheMenuSwitches) {
    Auftrag(u"A-1"_qs, u"K1"_qs, true);
    Auftrag(u"A-2"_qs, u"K1"_qs, false);
    QStringList gezeigt;
    Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) {
        for (int i = 0; i < wurzel.Count(); ++i) gezeigt << wurzel.Item(i)->Text();
        return wurzel.Item(0);
    });
    const auto menue = [&](AktAuftragslistenfenster* fenster) {
        // Beside the list box, which has a menu of its own.
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   fenster->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(fenster, &ereignis);
        Abarbeiten();
    };
    const QStringList aktuelle{u"A-1"_qs};
    const QStringList alle{u"A-1"_qs, u"A-2"_qs};

    auto* fenster = Oeffnen<AktAuftragslistenfenster>();
    EXPECT_TRUE(fenster->ShowOnlyActual());
    EXPECT_EQ(Schluessel(fenster->Auftragsliste()), aktuelle);
    EXPECT_EQ(fenster->Auftragsliste()->Filterdict().Count(), 20);
    menue(fenster);
    EXPECT_EQ(gezeigt, QStringList{u"Abgeschlossene Aufträge anzeigen"_qs});
    EXPECT_EQ(Schluessel(fenster->Auftragsliste()), alle);
    menue(fenster);
    EXPECT_EQ(gezeigt.last(), u"Nur aktuelle Aufträge anzeigen"_qs);
    EXPECT_EQ(Schluessel(fenster->Auftragsliste()), aktuelle);

    // The choice is kept for the next opening, even when it never changed.
    fenster->SetShowOnlyActual(false);
    fenster->Schliessen();
    Abarbeiten();
    EXPECT_FALSE(Prefs::PrefGetBoolean(u"ShowOnlyActual"_qs, true, true, true));
    fenster = Oeffnen<AktAuftragslistenfenster>();
    EXPECT_FALSE(fenster->ShowOnlyActual());
    EXPECT_EQ(Schluessel(fenster->Auftragsliste()), alle);
    gezeigt.clear();
    menue(fenster);
    EXPECT_EQ(gezeigt, QStringList{u"Nur aktuelle Aufträge anzeigen"_qs});
    EXPECT_TRUE(fenster->ShowOnlyActual());
}

// New and duplicate need an editor of the kind; until one registers, a
// double click opens nothing. Once it has, each command reaches it with the
// row's key.
TEST_F(Listenfenster, NewDuplicateAndEditGoToTheRegisteredEditor) {
    const qint64 angebot = Angebot(u"Flyer"_qs);
    Auftrag(u"A-7"_qs, u"K1"_qs, true);
    Kunde(u"K1"_qs, u"Kunde Eins"_qs);
    struct Fall {
        const char* Name;
        std::function<ccSQLMainliste*()> Fenster;
        Editorart Art;
        QString Schluessel;
    };
    const Fall faelle[] = {
        {"offers", [] { return Oeffnen<Angebotslistenfenster>()->Angebotsliste(); },
         Editorart::Angebot, QString::number(angebot)},
        {"orders", [] { return Oeffnen<AktAuftragslistenfenster>()->Auftragsliste(); },
         Editorart::AktAuftrag, u"A-7"_qs},
        {"customers", [] { return Oeffnen<Kundenlistenfenster>()->Kundenliste(); },
         Editorart::Kunde, u"K1"_qs},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        ccSQLMainliste* liste = fall.Fenster();
        Waehlen(liste, fall.Schluessel);
        EXPECT_FALSE(liste->bbAddData->Enabled());
        EXPECT_FALSE(liste->bbDupData->Enabled());
        EXPECT_TRUE(liste->bbDelData->Enabled());
        const int fenster = Fensterliste::Anzahl();
        QTest::mouseDClick(liste->lbListe->viewport(), Qt::LeftButton, {},
                           Zeilenmitte(liste, Zeile(liste, fall.Schluessel)));
        Abarbeiten();
        EXPECT_EQ(Fensterliste::Anzahl(), fenster);

        QStringList geoeffnet;
        Editorregister::Registrieren(
            fall.Art, {[](merix::Fenster*) { return std::nullopt; },
                       [&](const Editorregister::Schluessel& s, bool duplikat) -> merix::Fenster* {
                           const QString text = std::holds_alternative<qint64>(s)
                                                    ? QString::number(std::get<qint64>(s))
                                                    : std::get<QString>(s);
                           geoeffnet << (duplikat ? u"Kopie "_qs : QString()) + text;
                           return nullptr;
                       },
                       {}});
        liste->BuildQuery();
        Waehlen(liste, fall.Schluessel);
        EXPECT_TRUE(liste->bbAddData->Enabled());
        EXPECT_TRUE(liste->bbDupData->Enabled());
        QTest::mouseDClick(liste->lbListe->viewport(), Qt::LeftButton, {},
                           Zeilenmitte(liste, Zeile(liste, fall.Schluessel)));
        Abarbeiten();
        QTest::mouseClick(liste->bbDupData, Qt::LeftButton);
        QTest::mouseClick(liste->bbAddData, Qt::LeftButton);
        const QString neu = fall.Art == Editorart::Angebot ? u"0"_qs : QString();
        EXPECT_EQ(geoeffnet, QStringList({fall.Schluessel, u"Kopie "_qs + fall.Schluessel, neu}));
        Editorregister::Registrieren(fall.Art, {});
    }
}

TEST_F(Listenfenster, DeletingAsksAndKeepsWhatMustStay) {
    const qint64 angebot = Angebot(u"Flyer"_qs, u"K9"_qs);
    Auftrag(u"A-1"_qs, u"K9"_qs, true);
    Auftrag(u"A-2"_qs, u"K1"_qs, true);
    Ausfuehren(
        u"insert into Rechnungen (RngNummer, KnNummer, AufNummer) values ('R-1','K1','A-2')"_qs);
    // Two orders, one of them closed, and one offer: the customer stays.
    Kunde(u"K9"_qs, u"Neun"_qs);
    Auftrag(u"A-3"_qs, u"K9"_qs, false);
    Kunde(u"K2"_qs, u"Zwei"_qs);

    const auto anzahl = [&](const char* tabelle, const char* spalte, const QString& wert) {
        return Wert(QStringLiteral("select count(*) from %1 where %2=?")
                        .arg(QLatin1String(tabelle), QLatin1String(spalte)),
                    {wert});
    };

    auto* angebote = Oeffnen<Angebotslistenfenster>();
    Dialoge().QueueAnswer(QuestionAnswer::Action);
    Loeschen(angebote->Angebotsliste(), angebot);
    EXPECT_EQ(anzahl("Angebote", "AngID", QString::number(angebot)), 1);
    auto frage = Dialoge().CallsOf(ScriptedDialogs::CallKind::Ask).back();
    EXPECT_EQ(frage.Message, u"Wollen Sie das Angebot wirklich löschen?"_qs);
    EXPECT_EQ(frage.Buttons.value(0), u"Behalten"_qs);
    EXPECT_EQ(frage.Buttons.value(1), u"Löschen"_qs);

    // The customer with two orders and one offer is refused.
    auto* kunden = Oeffnen<Kundenlistenfenster>();
    Dialoge().QueueAnswer(QuestionAnswer::Action);
    Loeschen(kunden->Kundenliste(), u"K9"_qs);
    frage = Dialoge().CallsOf(ScriptedDialogs::CallKind::Ask).back();
    EXPECT_EQ(frage.Title, u"Kunde nicht löschbar"_qs);
    EXPECT_TRUE(frage.Explanation.startsWith(
        u"Es existieren 2 aktuelle Aufträge für diesen Kunden. Es existieren 1 Angebote"_qs))
        << frage.Explanation.toStdString();
    EXPECT_EQ(anzahl("Kunden", "KnNummer", u"K9"_qs), 1);

    // An order whose editor keeps editing stays, whatever the user answered.
    Merixmodul::OffeneEditoren::Registrieren(Editorart::AktAuftrag, [](const QString&) {
        return Merixmodul::Schliessantwort::WeiterBearbeiten;
    });
    auto* auftraege = Oeffnen<AktAuftragslistenfenster>();
    Dialoge().QueueAnswer(QuestionAnswer::Alternate);
    Loeschen(auftraege->Auftragsliste(), u"A-1"_qs);
    frage = Dialoge().CallsOf(ScriptedDialogs::CallKind::Ask).back();
    EXPECT_EQ(frage.Title, u"Auftrag löschen"_qs);
    EXPECT_EQ(frage.Message, u"Wollen Sie den Auftrag Nr. A-1 wirklich löschen?"_qs);
    EXPECT_EQ(anzahl("AktAuftraege", "AufNummer", u"A-1"_qs), 1);
    EXPECT_GE(Zeile(auftraege->Auftragsliste(), u"A-1"_qs), 0);

    // "Löschen" removes the row at once; the invoice takes its order along.
    Merixmodul::OffeneEditoren::Registrieren(Editorart::AktAuftrag, {});
    const struct {
        const char* Name;
        ccSQLMainliste* Liste;
        QString Schluessel;
        const char* Tabelle;
        const char* Spalte;
    } faelle[] = {
        {"offer", angebote->Angebotsliste(), QString::number(angebot), "Angebote", "AngID"},
        {"order", auftraege->Auftragsliste(), u"A-1"_qs, "AktAuftraege", "AufNummer"},
        {"invoice", Oeffnen<Rechnungslistenfenster>()->Rechnungsliste(), u"R-1"_qs, "Rechnungen",
         "RngNummer"},
        {"customer", kunden->Kundenliste(), u"K2"_qs, "Kunden", "KnNummer"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Dialoge().QueueAnswer(QuestionAnswer::Alternate);
        Loeschen(fall.Liste, fall.Schluessel);
        EXPECT_EQ(anzahl(fall.Tabelle, fall.Spalte, fall.Schluessel), 0);
        EXPECT_EQ(Zeile(fall.Liste, fall.Schluessel), -1);
    }
    EXPECT_EQ(anzahl("AktAuftraege", "AufNummer", u"A-2"_qs), 0);
    EXPECT_TRUE(Dialoge().Messages().isEmpty());
}

TEST_F(Listenfenster, TheCustomerListPrintsItselfUnderItsTitle) {
    Kunde(u"K1"_qs, u"Druckerei Sonnenschein"_qs);
    auto viewer = std::make_shared<test::UrlAufzeichner>();
    UrlOeffner::Install(viewer);
    auto* fenster = Oeffnen<Kundenlistenfenster>();
    const QString datei = QDir(mDb.Ordner()).filePath(u"Kunden.pdf"_qs);
    Dialoge().QueueSaveFile(datei);
    EXPECT_TRUE(fenster->MenuAction(u"ExportierenPDFExport"_qs));
    const auto frage = Dialoge().CallsOf(ScriptedDialogs::CallKind::SaveFile);
    ASSERT_EQ(frage.size(), 1u);
    EXPECT_EQ(frage[0].SuggestedName, u"Kundenliste"_qs);
    EXPECT_TRUE(test::PdfText(datei).contains(u"Druckerei Sonnenschein"_qs));
    EXPECT_EQ(viewer->Geoeffnet.size(), 1);
}

// Gives the list the keyboard back when the button of a double click comes
// up, as the window system's focus events do that catch up after a long
// open.
class FokusBeimLoslassen : public QObject {
  public:
    explicit FokusBeimLoslassen(QAbstractScrollArea* liste) : mListe(liste) {
        qApp->installEventFilter(this);
    }
    ~FokusBeimLoslassen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::MouseButtonRelease && ziel == mListe->viewport())
            mListe->setFocus(Qt::MouseFocusReason);
        return false;
    }

  private:
    QAbstractScrollArea* mListe;
};

// A double click on an invoice opens its editor, or brings it to the front
// when it is open already behind the list; the editor stays in front even
// when the list gets the keyboard back before the mouse button comes up. The
// next click on the list is the user's choice of the list again.
TEST_F(Listenfenster, DoubleClickKeepsTheOpenedEditorInFront) {
    Kunde(u"K1"_qs, u"Kunde Eins"_qs);
    Auftrag(u"A-2"_qs, u"K1"_qs, true);
    Ausfuehren(
        u"insert into Rechnungen (RngNummer, KnNummer, AufNummer) values ('R-1','K1','A-2')"_qs);
    QPointer<merix::Fenster> editor;
    Editorregister::Registrieren(
        Editorart::Rechnung, {[&](merix::Fenster* f) -> std::optional<Editorregister::Schluessel> {
                                  if (f && f == editor.data())
                                      return Editorregister::Schluessel(u"R-1"_qs);
                                  return std::nullopt;
                              },
                              [&](const Editorregister::Schluessel&, bool) -> merix::Fenster* {
                                  editor = new test::Kontrollfenster(mProtokoll);
                                  return editor;
                              },
                              {}});
    auto* fenster = Oeffnen<Rechnungslistenfenster>();
    ccSQLMainliste* liste = fenster->Rechnungsliste();
    const auto doppelklick = [&](bool spaeterFokus) {
        const QPoint p = liste->lbListe->viewport()->mapTo(
            mRahmen.get(), Zeilenmitte(liste, Zeile(liste, u"R-1"_qs)));
        // Through the window, so that the press, the double click and the
        // release come as the window system sends them.
        FokusBeimLoslassen fokus(liste->lbListe);
        QTest::mouseDClick(mRahmen->windowHandle(), Qt::LeftButton, {}, p);
        Abarbeiten();
        // The window system's focus events may come later still, once the
        // event loop has turned after the release (a long open, a list
        // still reading on idle): they hand the keyboard back to the list.
        if (spaeterFokus) {
            liste->lbListe->setFocus(Qt::ActiveWindowFocusReason);
            Abarbeiten();
        }
    };
    for (const auto& [fall, spaeterFokus] :
         {std::pair{"new editor", false},
          {"editor open behind the list", false},
          {"the keyboard back to the list after the release", true}}) {
        SCOPED_TRACE(fall);
        if (editor) {
            // Behind the list, as the user left it.
            fenster->Show();
            Abarbeiten();
        }
        Waehlen(liste, u"R-1"_qs);
        ASSERT_EQ(Fensterliste::An(0), fenster);
        doppelklick(spaeterFokus);
        ASSERT_TRUE(editor);
        EXPECT_EQ(Fensterliste::An(0), editor.data());
        EXPECT_EQ(Fensterliste::Aktives(), editor.data());
    }
    Waehlen(liste, u"R-1"_qs);
    EXPECT_EQ(Fensterliste::An(0), fenster);
}

}  // namespace
}  // namespace merix
