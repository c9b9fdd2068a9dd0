/*
 * Runs Rechnungsklasse through its life against a test database: made from an order, saved,
 * reloaded, read from XML, edited, cancelled and printed. The fixture seeds customers first, then
 * orders that refer to them, then invoices built from those orders. The tests act through
 * Rechnungsklasse and check the outcome in the raw rows, so a mistake in loading can't cover one
 * in saving. Two recorders watch alongside: the list notifications in their order of arrival, and
 * the scripted dialogs, which keep the messages and answer questions from a queue. Failed or
 * refused saves are checked against all of these: rows, notifications, messages and the object's
 * own changed state.
 */
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "Belegkette.h"
#include "database/Aenderungsmelder.h"
#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "documents/Variablenersetzung.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "records/Auftragsklasse.h"
#include "records/Kundenklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"
#include "records/Rechnungsklasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Merixmodul::Dokumentliste;

// GoogleTest builds a new fixture object for each test, so numbers such as A-1 or R-1 can recur
// from test to test and row counts start from zero.
class RechnungTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda captures this and is connected without a context object, so Qt can't drop the
        // connection by itself when the fixture goes. The handle is kept for TearDown.
        mMeldung = QObject::connect(
            &Merixmodul::Aenderungsmelder::Instanz(), &Merixmodul::Aenderungsmelder::Geaendert,
            [this](Dokumentliste liste) { mAufgefrischt.push_back(liste); });
    }
    // The notifier is a shared instance that outlives the fixture. Without this, a later
    // notification would write into a destroyed vector.
    void TearDown() override { QObject::disconnect(mMeldung); }

    SQLiteDatabase& Db() { return mDatenbank.Db(); }

    // Runs one statement and commits it at once, so seeded data stays in place when the code under
    // test rolls back. A failing ASSERT leaves just this helper, not the calling test, and needs
    // the void return type.
    void Ausfuehren(const QString& sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(Db().SQLExecute(sql, werte)) << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }

    // K1 with a payment term and two contacts (5 first), K2 with neither.
    void KundenAnlegen() {
        // K2 has an empty payment term rather than none, so tests can check that an empty term
        // falls back to the default text.
        Ausfuehren(
            QStringLiteral("Insert into Kunden (KnNummer, KnFirma, KnZahlungsziel) values "
                           "('K1', 'Erste GmbH', '14 Tage netto'), ('K2', 'Zweite', '')"));
        // Contact 7 is inserted before 5 but has the higher APFolge. Tests that expect 7 therefore
        // show that the order's or invoice's own contact was kept and not replaced by the
        // customer's first one.
        Ausfuehren(
            QStringLiteral("Insert into Ansprechpartner (APID, KnNummer, APFolge, APZuname) "
                           "values (7, 'K1', 2, 'Zweite'), (5, 'K1', 1, 'Erste')"));
    }

    // Steuerklasse 0 is the full rate, 1 the reduced rate and 2 no VAT, as the default list of
    // AuftragAnlegen uses them.
    struct Posten {
        quint8 Steuerklasse;
        double Einzelpreis;
    };
    // A current order with one group, by default 100 at the full rate, 10 at
    // the reduced one and 5 without VAT.
    void AuftragAnlegen(const QString& nummer, const QString& kunde, quint64 kontakt,
                        std::initializer_list<Posten> posten = {{0, 100}, {1, 10}, {2, 5}}) {
        // The row has to exist before Auftragsklasse can load it by number. AufAktuell starts at
        // 1, so a later 0 shows that saving an invoice has closed the order.
        Ausfuehren(QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel, KnNummer, APID, "
                                  "AufAktuell, AufRechnungsadresse) values (?, ?, ?, ?, 1, ?)"),
                   {nummer, QStringLiteral("Gespeicherter Titel"), kunde, qint64(kontakt),
                    QStringLiteral("Rechnungsanschrift")});
        Auftragsklasse auftrag(nullptr, nummer, 0);
        auto gruppe = std::make_shared<PositionsGruppenKlasse>(*auftrag.Gruppen);
        auftrag.Gruppen->Gruppen.push_back(gruppe);
        for (const Posten& p : posten)
            test::Belegkette::Position(*gruppe, p.Steuerklasse, p.Einzelpreis);
        // The sums are formed after the last position is in and before the groups are written.
        // With the default items the net total is 100 + 10 + 5 = 115.
        auftrag.Gruppen->Summieren();
        const Gruppenbeleg::Schluessel beleg{false, 0, nummer};
        std::vector<quint64> kennungen;
        // Only the groups are written here, within one unit of work. The order's own row stays
        // exactly as inserted above, which is why later tests can rely on its title.
        ASSERT_TRUE(Merixmodul::Arbeitseinheit(
            [&] { return auftrag.Gruppen->InDatenbankSchreiben(&beleg, kennungen); }));
    }

    // The invoice of a stored order, saved.
    std::unique_ptr<Rechnungsklasse> Gespeichert(const QString& auftrag, const QString& nummer) {
        // The invoice is built from a freshly loaded order, so it starts with the stored title.
        // The save is checked with EXPECT because ASSERT can't be used in a function that returns
        // a value.
        const Auftragsklasse quelle(nullptr, auftrag, 0);
        auto rechnung = std::make_unique<Rechnungsklasse>(quelle, nummer);
        EXPECT_TRUE(rechnung->SaveToDatabase());
        return rechnung;
    }

    // A column name can't be bound as a parameter, so it is put into the SQL text and must be a
    // literal from the test. The invoice number is bound.
    QVariant Spalte(const QString& nummer, const char* spalte) {
        return Db().SelectValue(QStringLiteral("Select %1 from Rechnungen where RngNummer=?")
                                    .arg(QLatin1String(spalte)),
                                {nummer});
    }
    qint64 Rechnungszahl() {
        return Db().SelectValue(QStringLiteral("Select count(*) from Rechnungen")).toLongLong();
    }
    // Gives 1 for an order as seeded and 0 once an invoice of it has been saved.
    qint64 Aktuell(const QString& auftrag) {
        return Db()
            .SelectValue(QStringLiteral("Select AufAktuell from AktAuftraege where AufNummer=?"),
                         {auftrag})
            .toLongLong();
    }

    // Members are built in order of declaration and destroyed in reverse, so the database exists
    // before the members below it and outlasts them.
    test::Testdatenbank mDatenbank;
    test::Steuersatzrahmen mSaetze;
    test::ScriptedDialogsInstaller mDialoge;
    std::vector<Dokumentliste> mAufgefrischt;
    QMetaObject::Connection mMeldung;
};

// Each case makes an invoice without a given number, checks what it takes over from order,
// customer and settings, and then saves it.
TEST_F(RechnungTest, AusAuftragGemacht) {
    KundenAnlegen();
    struct Fall {
        const char* vorlage;
        const char* kunde;
        quint64 kontakt;
        const char* nummer;
        const char* zahlungsziel;
    };
    // An empty template gives the invoice the number of its order, such as A-K2, while "R{n}"
    // gives R1. K1 brings its own payment term; K2 with an empty one and the order without
    // customer get the default text, its placeholder still unresolved. Contact 9 doesn't exist for
    // K2 and is still taken over from the order.
    const Fall faelle[] = {
        {"", "K2", 9, "A-K2", "Zahlbar bis <Q07> ohne Abzug."},
        {"R{n}", "K1", 7, "R1", "14 Tage netto"},
        {"", "", 3, "A-", "Zahlbar bis <Q07> ohne Abzug."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        // The template must be set before the invoice is constructed, since the empty number
        // passed to the constructor is what makes it use the template.
        Prefs::PrefSetString(QStringLiteral("Rechnungsnummernvorlage"), true, false,
                             QLatin1String(fall.vorlage));
        const QString auftragsnummer = QStringLiteral("A-") + QLatin1String(fall.kunde);
        AuftragAnlegen(auftragsnummer, QLatin1String(fall.kunde), fall.kontakt);
        // The editor's object carries an unsaved title.
        Auftragsklasse quelle(nullptr, auftragsnummer, 0);
        // The two titles tell the sources apart: the invoice takes its title from the object
        // handed in, while its Auftrag is a separate object with the stored state.
        quelle.SetTitel(QStringLiteral("Titel im Editor"));
        // Drops what earlier steps and earlier cases reported, so the comparison at the end sees
        // the notifications of this save alone.
        mAufgefrischt.clear();

        Rechnungsklasse rechnung(quelle, QString());
        EXPECT_EQ(rechnung.Nummer, QLatin1String(fall.nummer));
        EXPECT_EQ(rechnung.Auftragsnummer, auftragsnummer);
        EXPECT_EQ(rechnung.Titel, QStringLiteral("Titel im Editor"));
        ASSERT_TRUE(rechnung.Auftrag);
        EXPECT_NE(rechnung.Auftrag.get(), &quelle);
        EXPECT_EQ(rechnung.Auftrag->Titel(), QStringLiteral("Gespeicherter Titel"));
        EXPECT_EQ(rechnung.KundenNummer(), QLatin1String(fall.kunde));
        ASSERT_TRUE(rechnung.Kunde) << "also an order without customer gives an empty one";
        EXPECT_EQ(rechnung.Zahlungsziel, QLatin1String(fall.zahlungsziel));
        EXPECT_EQ(rechnung.AnsprechpartnerID, fall.kontakt);
        EXPECT_EQ(rechnung.Vortext, QStringLiteral("Vortext Rechnung"));
        EXPECT_EQ(rechnung.Nachtext, QStringLiteral("Nachtext Rechnung"));
        EXPECT_TRUE(rechnung.Datum);
        EXPECT_FALSE(rechnung.Stornodatum);
        EXPECT_EQ(rechnung.FullTax, 19);
        EXPECT_EQ(rechnung.ReducedTax, 7);
        // The Amount fields hold the net value at a rate, the Betrag fields the tax on it: 100 at
        // 19 % gives 19 and 10 at 7 % gives 0.7. Tax is 19.7, net 100 + 10 + 5 = 115 and gross 115
        // + 19.7 = 134.7.
        EXPECT_DOUBLE_EQ(rechnung.FullTaxAmount, 100);
        EXPECT_DOUBLE_EQ(rechnung.ReducedTaxAmount, 10);
        EXPECT_DOUBLE_EQ(rechnung.FullTaxBetrag, 19);
        EXPECT_DOUBLE_EQ(rechnung.ReducedTaxBetrag, 0.7);
        EXPECT_DOUBLE_EQ(rechnung.Umsatzsteuer, 19.7);
        EXPECT_DOUBLE_EQ(rechnung.Nettosumme, 115);
        EXPECT_DOUBLE_EQ(rechnung.Bruttosumme, 134.7);

        // A newly made invoice counts as changed before any edit, so an editor would offer to save
        // it. Building it notifies no list.
        EXPECT_TRUE(rechnung.Changed());
        EXPECT_TRUE(mAufgefrischt.empty());
        ASSERT_TRUE(rechnung.SaveToDatabase());
        EXPECT_FALSE(rechnung.Changed());
        // Saving also touches the order's row, so the order list is told as well, and it is told
        // first.
        EXPECT_EQ(mAufgefrischt, (std::vector<Dokumentliste>{Dokumentliste::Auftraege,
                                                             Dokumentliste::Rechnungen}));
    }
}

// The rules of the stored row, one invoice after another on one client.
TEST_F(RechnungTest, SpeichernUndLaden) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A_1"), QStringLiteral("K1"), 7);
    // A_1 and AX1, like R_1 and RX1, differ just where LIKE takes "_" for any character. A pattern
    // match on the first number would also hit the row of the second.
    AuftragAnlegen(QStringLiteral("AX1"), QStringLiteral("K1"), 7);

    auto rechnung = Gespeichert(QStringLiteral("A_1"), QStringLiteral("R_1"));
    const auto fremde = Gespeichert(QStringLiteral("AX1"), QStringLiteral("RX1"));
    rechnung->Titel = QStringLiteral("Zweiter Stand");
    ASSERT_TRUE(rechnung->SaveToDatabase());
    EXPECT_EQ(Rechnungszahl(), 2) << "saving again replaces the row of its number only";
    EXPECT_EQ(Spalte(QStringLiteral("RX1"), "RngTitel").toString(),
              QStringLiteral("Gespeicherter Titel"));
    EXPECT_EQ(Spalte(QStringLiteral("R_1"), "RngTitel").toString(),
              QStringLiteral("Zweiter Stand"));
    EXPECT_DOUBLE_EQ(Spalte(QStringLiteral("R_1"), "RngBrutto").toDouble(),
                     Spalte(QStringLiteral("R_1"), "RngNetto").toDouble() +
                         Spalte(QStringLiteral("R_1"), "RngSteuer").toDouble());
    // An invoice that isn't cancelled stores a zero date as text, and loading turns that back into
    // no Stornodatum.
    EXPECT_EQ(Spalte(QStringLiteral("R_1"), "RngStornodatum").toString(),
              QStringLiteral("0000-00-00"));
    EXPECT_EQ(Aktuell(QStringLiteral("A_1")), 0);
    EXPECT_EQ(Aktuell(QStringLiteral("AX1")), 0);

    // Another letter case finds the row; "_" is no wildcard.
    const Rechnungsklasse geladen(QStringLiteral("r_1"));
    EXPECT_EQ(geladen.Titel, QStringLiteral("Zweiter Stand"));
    EXPECT_EQ(geladen.Auftragsnummer, QStringLiteral("A_1"));
    EXPECT_FALSE(geladen.Stornodatum);
    EXPECT_EQ(geladen.AnsprechpartnerID, 7u);
    EXPECT_DOUBLE_EQ(geladen.Nettosumme, 115);
    EXPECT_DOUBLE_EQ(geladen.Bruttosumme, 134.7);
    // As a pattern "R%" would match both stored invoices. The empty title shows that it is taken
    // literally and finds no row.
    EXPECT_TRUE(Rechnungsklasse(QStringLiteral("R%")).Titel.isEmpty());
    // A number without a row is no error: the object has a date, but neither customer nor order,
    // and its sums are zero.
    const Rechnungsklasse ohneZeile(QStringLiteral("R-fehlt"));
    EXPECT_TRUE(ohneZeile.Titel.isEmpty());
    EXPECT_TRUE(ohneZeile.Datum);
    EXPECT_FALSE(ohneZeile.Kunde);
    EXPECT_FALSE(ohneZeile.Auftrag);
    EXPECT_EQ(ohneZeile.Nettosumme, 0);

    // The customer snapshot, against the stored customer number K1 and the
    // stored contact 7.
    const QString k1 =
        Kundenklasse(QStringLiteral("K1"))
            .XML()
            .ToString()
            .replace(QStringLiteral("Erste GmbH"), QStringLiteral("Stand der Rechnung"));
    const QString k2 = Kundenklasse(QStringLiteral("K2")).XML().ToString();
    struct Fall {
        const char* name;
        QString schnappschuss;
        const char* kundennummer;
        const char* firma;
    };
    // A readable snapshot supplies the customer even if it belongs to another number. Text that is
    // no XML and XML that breaks off both fall back to the stored customer K1. In each case the
    // number reported is the one in the invoice's row.
    const Fall faelle[] = {
        {"Schnappschuss derselben Nummer", k1, "K1", "Stand der Rechnung"},
        // The customer stays as issued; the row's number stays the link.
        {"Schnappschuss einer anderen Nummer", k2, "K1", "Zweite"},
        {"kein XML", QStringLiteral("Erste GmbH, alt"), "K1", "Erste GmbH"},
        {"unlesbar", QStringLiteral("<?xml version=\"1.0\"?><Kundenklasse"), "K1", "Erste GmbH"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ausfuehren(QStringLiteral("Update Rechnungen set RngKunde=? where RngNummer='R_1'"),
                   {fall.schnappschuss});
        const Rechnungsklasse mitKunde(QStringLiteral("R_1"));
        EXPECT_EQ(mitKunde.KundenNummer(), QLatin1String(fall.kundennummer));
        ASSERT_TRUE(mitKunde.Kunde);
        EXPECT_EQ(mitKunde.Kunde->Firma, QLatin1String(fall.firma));
        // The contact comes from the invoice's row, even where the customer had to be loaded again
        // and would bring 5 as its first contact.
        EXPECT_EQ(mitKunde.AnsprechpartnerID, 7u);
        EXPECT_FALSE(mitKunde.Kunde->Changed()) << "the customer as loaded is unchanged";
    }
    // Falling back from an unreadable customer snapshot is silent, unlike an unreadable order
    // snapshot, which is reported to the user.
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

TEST_F(RechnungTest, NeueRechnungUeberschreibtKeineGespeicherte) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A-1"), QStringLiteral("K1"), 5);
    // Seeded directly in SQL with a net amount of 42, which no order here would give, so any
    // overwriting shows at once.
    Ausfuehren(
        QStringLiteral("Insert into Rechnungen (RngNummer, AufNummer, RngTitel, RngNetto) "
                       "values ('R-9', 'A-1', 'ausgestellt', 42)"));

    const Auftragsklasse quelle(nullptr, QStringLiteral("A-1"), 0);
    // The number differs from the stored R-9 in letter case alone, so the check for a taken number
    // has to ignore case.
    Rechnungsklasse neu(quelle, QStringLiteral("r-9"));
    EXPECT_FALSE(neu.SaveToDatabase());
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{QStringLiteral("Diese Rechnungsnummer ist bereits vergeben!")});
    EXPECT_EQ(Rechnungszahl(), 1);
    EXPECT_EQ(Spalte(QStringLiteral("R-9"), "RngTitel").toString(), QStringLiteral("ausgestellt"));
    EXPECT_EQ(Spalte(QStringLiteral("R-9"), "RngNetto").toDouble(), 42);
    // The refusal has to leave everything as it was: the order is still current, the invoice still
    // counts as changed and no list is refreshed.
    EXPECT_EQ(Aktuell(QStringLiteral("A-1")), 1);
    EXPECT_TRUE(neu.Changed());
    EXPECT_TRUE(mAufgefrischt.empty());

    // Under a free number it saves, and from then on that row is its own.
    neu.Nummer = QStringLiteral("R-10");
    ASSERT_TRUE(neu.SaveToDatabase());
    // The second save finds a row with the number R-10 and still passes, because the object wrote
    // that row itself. Without this distinction no new invoice could be saved twice.
    neu.Titel = QStringLiteral("berichtigt");
    EXPECT_TRUE(neu.SaveToDatabase());
    // The invoice loaded from the stored row replaces it.
    Rechnungsklasse geladen(QStringLiteral("R-9"));
    geladen.Titel = QStringLiteral("neu gespeichert");
    EXPECT_TRUE(geladen.SaveToDatabase());
    EXPECT_EQ(Spalte(QStringLiteral("R-9"), "RngTitel").toString(),
              QStringLiteral("neu gespeichert"));
    EXPECT_EQ(Rechnungszahl(), 2);
    // Still the one message from the refused save, so none of the later saves raised the question
    // of a taken number.
    EXPECT_EQ(mDialoge->Messages().size(), 1);
}

TEST_F(RechnungTest, FehlgeschlagenesSpeichernLaesstAllesStehen) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A-1"), QStringLiteral("K1"), 5);
    auto rechnung = Gespeichert(QStringLiteral("A-1"), QStringLiteral("R-1"));
    // The first save has set AufAktuell to 0. It is put back to 1 so that a change left behind by
    // the failing save would be noticed.
    Ausfuehren(QStringLiteral("Update AktAuftraege set AufAktuell=1"));
    // Makes the insert into Rechnungen fail in the middle of a save. Being temporary, the trigger
    // belongs to this connection and has to be created on it.
    Ausfuehren(
        QStringLiteral("create temp trigger sperre before insert on Rechnungen begin "
                       "select raise(abort, 'gesperrt'); end"));
    mAufgefrischt.clear();

    rechnung->Titel = QStringLiteral("nicht gespeichert");
    // The order is edited too, so the save has two records to write and both must be undone
    // together.
    rechnung->Auftrag->SetTitel(QStringLiteral("Auftrag nicht gespeichert"));
    EXPECT_FALSE(rechnung->SaveToDatabase());
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    // A transaction left open would swallow the statements that follow, so the failed save has to
    // end its own.
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Rechnungszahl(), 1);
    EXPECT_EQ(Spalte(QStringLiteral("R-1"), "RngTitel").toString(),
              QStringLiteral("Gespeicherter Titel"));
    EXPECT_EQ(Aktuell(QStringLiteral("A-1")), 1);
    EXPECT_EQ(Auftragsklasse(nullptr, QStringLiteral("A-1"), 0).Titel(),
              QStringLiteral("Gespeicherter Titel"));
    // Both objects must still count as changed, or the next save would skip the input that was
    // never stored.
    EXPECT_TRUE(rechnung->Changed());
    EXPECT_TRUE(rechnung->Auftrag->Changed());
    EXPECT_TRUE(mAufgefrischt.empty());

    Ausfuehren(QStringLiteral("drop trigger sperre"));
    EXPECT_TRUE(rechnung->SaveToDatabase()) << "the kept input saves once the cause is gone";
    EXPECT_EQ(Spalte(QStringLiteral("R-1"), "RngTitel").toString(),
              QStringLiteral("nicht gespeichert"));
}

TEST_F(RechnungTest, UnlesbarerAuftragsstandWirdGemeldet) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A-1"), QStringLiteral("K1"), 5);
    Gespeichert(QStringLiteral("A-1"), QStringLiteral("R-1"));
    // The snapshot starts like XML and breaks off inside the root tag, so parsing fails rather
    // than finding no snapshot at all.
    Ausfuehren(QStringLiteral("Update Rechnungen set RngAuftrag='<?xml version=\"1.0\"?><Auf'"));

    const Rechnungsklasse rechnung(QStringLiteral("R-1"));
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    ASSERT_TRUE(rechnung.Auftrag);
    // After the message the invoice takes the order as stored under its number, so it remains
    // usable and keeps its sums.
    EXPECT_EQ(rechnung.Auftrag->Titel(), QStringLiteral("Gespeicherter Titel"));
    EXPECT_DOUBLE_EQ(rechnung.Nettosumme, 115);
}

TEST_F(RechnungTest, XmlForm) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A-1"), QStringLiteral("K1"), 5);
    const Auftragsklasse quelle(nullptr, QStringLiteral("A-1"), 0);
    Rechnungsklasse rechnung(quelle, QStringLiteral("R-1"));
    // Line breaks and markup characters are the parts XML can alter: parsers turn a plain CR LF
    // into LF, and & and < must be escaped. The text read back has to be identical.
    rechnung.Vortext = QStringLiteral("Zeile 1\r\nZeile 2 & <mehr>");
    rechnung.AnsprechpartnerID = 7;
    const XmlDocument dokument = rechnung.XML();
    const XmlElement wurzel = dokument.DocumentElement();
    EXPECT_EQ(wurzel.Name(), QStringLiteral("Rechnungsklasse"));
    // The XML form writes the zero date with a time, while the database column holds the date
    // alone.
    EXPECT_EQ(wurzel.GetAttribute(QStringLiteral("Stornodatum")),
              QStringLiteral("0000-00-00 00:00:00"));
    // Numbers are written with a decimal point and without trailing zeros, not in the printed form
    // with comma and currency.
    EXPECT_EQ(wurzel.GetAttribute(QStringLiteral("Nettosumme")), QStringLiteral("115"));
    EXPECT_EQ(wurzel.GetAttribute(QStringLiteral("Umsatzsteuer")), QStringLiteral("19.7"));
    EXPECT_TRUE(Merixmodul::XMLKindelement(wurzel, QStringLiteral("Arbeiten")).IsNull());
    EXPECT_FALSE(Merixmodul::XMLKindelement(wurzel, QStringLiteral("Kundenklasse")).IsNull());
    const XmlElement auftrag = Merixmodul::XMLKindelement(wurzel, QStringLiteral("Auftragsklasse"));
    EXPECT_FALSE(
        Merixmodul::XMLKindelement(auftrag, QStringLiteral("Positionsgruppenliste")).IsNull());

    // Read back: the contact written beats the first contact (5) that the
    // customer number brings, and the gross total waits for the next sum.
    // The customer is the one written, not the one stored today.
    Ausfuehren(QStringLiteral("Update Kunden set KnFirma='Umbenannt AG' where KnNummer='K1'"));
    // The document is turned into text and parsed again, so escaping and parsing are part of the
    // check and not just the element tree.
    const Rechnungsklasse gelesen(XmlDocument(dokument.ToString()).DocumentElement());
    ASSERT_TRUE(gelesen.Kunde);
    EXPECT_EQ(gelesen.Kunde->Firma, QStringLiteral("Erste GmbH"));
    EXPECT_EQ(gelesen.Nummer, QStringLiteral("R-1"));
    EXPECT_EQ(gelesen.Vortext, rechnung.Vortext);
    EXPECT_EQ(gelesen.KundenNummer(), QStringLiteral("K1"));
    EXPECT_EQ(gelesen.AnsprechpartnerID, 7u);
    EXPECT_EQ(gelesen.Nettosumme, rechnung.Nettosumme);
    EXPECT_EQ(gelesen.Umsatzsteuer, rechnung.Umsatzsteuer);
    EXPECT_EQ(gelesen.FullTax, 19);
    EXPECT_EQ(gelesen.Bruttosumme, 0);
    EXPECT_FALSE(gelesen.Stornodatum);
    ASSERT_TRUE(gelesen.Auftrag);
    EXPECT_EQ(gelesen.Auftrag->Nummer(), QStringLiteral("A-1"));
    EXPECT_EQ(gelesen.Auftrag->Gruppen->Gruppen.size(), 1u);
    EXPECT_FALSE(gelesen.Auftrag->Changed());
    ASSERT_TRUE(gelesen.Datum && rechnung.Datum);
    EXPECT_TRUE(Merixmodul::DatumGleich(*gelesen.Datum, rechnung.Datum));

    struct Fall {
        const char* name;
        QString text;
        const char* nummer;
        double fullTax;
    };
    // Element names are matched without regard to case. Text that is no number gives 0 and doesn't
    // leave the 19 held before. A foreign root element changes nothing, so the target keeps R-1
    // and 19.
    const Fall faelle[] = {
        {"klein geschrieben",
         QStringLiteral("<rechnungsklasse FullTax=\"16\"><nummer>R-2</nummer></rechnungsklasse>"),
         "R-2", 16},
        {"keine Zahl",
         QStringLiteral("<Rechnungsklasse FullTax=\"abc\"><Nummer>R-3</Nummer></Rechnungsklasse>"),
         "R-3", 0},
        {"Auftrag statt Rechnung",
         QStringLiteral("<Auftragsklasse FullTax=\"16\"><Nummer>R-4</Nummer></Auftragsklasse>"),
         "R-1", 19},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case reads into a new invoice with known values, since otherwise "left alone" and
        // "read" couldn't be told apart.
        Rechnungsklasse ziel(quelle, QStringLiteral("R-1"));
        ziel.ReadXML(XmlDocument(fall.text).DocumentElement());
        EXPECT_EQ(ziel.Nummer, QLatin1String(fall.nummer));
        EXPECT_EQ(ziel.FullTax, fall.fullTax);
    }
}

// An issued invoice shows what it billed: neither a new VAT rate nor a later
// edit of its order changes its amounts, and cancelling it keeps that edit.
TEST_F(RechnungTest, AusgestellteBetraegeBleiben) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A-1"), QStringLiteral("K1"), 5);
    Gespeichert(QStringLiteral("A-1"), QStringLiteral("R-1"));
    const auto gespeichert = [this](const char* spalte) {
        return Spalte(QStringLiteral("R-1"), spalte).toDouble();
    };

    // With the new rate and the price of 200, a recalculation would give a net sum of 215 and
    // full-rate tax of 200 × 16 % = 32. The invoice must keep 115 and 19.
    Merixmodul::SetVollsteuersatz(16);
    Auftragsklasse auftrag(nullptr, QStringLiteral("A-1"), 0);
    auftrag.Gruppen->Gruppen.front()->Positionen.front()->SetEinzelpreis(200);
    auftrag.Gruppen->Summieren();
    auftrag.SetTitel(QStringLiteral("Nach der Rechnung"));
    ASSERT_TRUE(auftrag.SaveToDatabase());

    Rechnungsklasse geladen(QStringLiteral("R-1"));
    // Compared exactly, since the loaded amounts have to be those of the row and not the result of
    // a new sum.
    EXPECT_EQ(geladen.Nettosumme, gespeichert("RngNetto"));
    EXPECT_EQ(geladen.FullTaxAmount, gespeichert("RngFullTaxamount"));
    EXPECT_EQ(geladen.ReducedTaxAmount, gespeichert("RngRedTaxamount"));
    EXPECT_EQ(geladen.Umsatzsteuer, gespeichert("RngSteuer"));
    EXPECT_DOUBLE_EQ(geladen.Nettosumme, 115);
    EXPECT_DOUBLE_EQ(geladen.FullTaxBetrag, 19);
    EXPECT_EQ(geladen.FullTax, 19);
    ASSERT_TRUE(geladen.Auftrag);
    // The order inside the invoice comes from the snapshot taken at issue, although the stored
    // order has a newer title by now.
    EXPECT_EQ(geladen.Auftrag->Titel(), QStringLiteral("Gespeicherter Titel"));
    EXPECT_FALSE(geladen.Auftrag->Changed());

    // Cancelling is an edit of the invoice alone. Its order is unchanged, so the save writes the
    // invoice's row and leaves the order's later edit in place.
    geladen.Stornodatum = Date::Now();
    ASSERT_TRUE(geladen.SaveToDatabase());
    EXPECT_EQ(gespeichert("RngNetto"), 115);
    EXPECT_EQ(Auftragsklasse(nullptr, QStringLiteral("A-1"), 0).Titel(),
              QStringLiteral("Nach der Rechnung"))
        << "an unchanged order as invoiced is not written back over the stored one";
    EXPECT_EQ(Aktuell(QStringLiteral("A-1")), 0);
    EXPECT_TRUE(Rechnungsklasse(QStringLiteral("R-1")).Stornodatum);
}

// The invoice editor edits the invoice's own order: the save stores it with
// the invoice, and its snapshot is the order as stored by that save.
TEST_F(RechnungTest, GeaenderterAuftragWirdMitgespeichert) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A-1"), QStringLiteral("K1"), 5);
    auto rechnung = Gespeichert(QStringLiteral("A-1"), QStringLiteral("R-1"));
    rechnung->Auftrag->SetTitel(QStringLiteral("Im Rechnungseditor"));
    // The test doesn't call Summieren after this edit, yet the row must show 200 + 10 + 5 = 215
    // after the save.
    rechnung->Auftrag->Gruppen->Gruppen.front()->Positionen.front()->SetEinzelpreis(200);
    EXPECT_TRUE(rechnung->Changed());
    ASSERT_TRUE(rechnung->SaveToDatabase());
    EXPECT_FALSE(rechnung->Changed());
    EXPECT_FALSE(rechnung->Auftrag->Changed());
    EXPECT_DOUBLE_EQ(Spalte(QStringLiteral("R-1"), "RngNetto").toDouble(), 215);
    const Auftragsklasse gespeichert(nullptr, QStringLiteral("A-1"), 0);
    EXPECT_EQ(gespeichert.Titel(), QStringLiteral("Im Rechnungseditor"));
    EXPECT_EQ(Aktuell(QStringLiteral("A-1")), 0);

    const Auftragsklasse schnappschuss(
        nullptr,
        XmlDocument(Spalte(QStringLiteral("R-1"), "RngAuftrag").toString()).DocumentElement());
    EXPECT_EQ(schnappschuss.Titel(), QStringLiteral("Im Rechnungseditor"));
    // Equal change times show that the snapshot was taken after the order had been stored. One
    // taken earlier would carry the older time.
    ASSERT_TRUE(schnappschuss.LetzteAenderung() && gespeichert.LetzteAenderung());
    EXPECT_TRUE(
        Merixmodul::DatumGleich(*schnappschuss.LetzteAenderung(), gespeichert.LetzteAenderung()));
}

// The order read back from the invoice's snapshot is unchanged as a whole:
// an edit of one of its positions reaches the invoice.
TEST_F(RechnungTest, PositionDesGeladenenAuftragsAendertDieRechnung) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A-1"), QStringLiteral("K1"), 5);
    Gespeichert(QStringLiteral("A-1"), QStringLiteral("R-1"));
    Rechnungsklasse geladen(QStringLiteral("R-1"));
    // Takes the state as loaded for the baseline, so what Changed reports afterwards comes from
    // the edit of the position, three levels below the invoice.
    geladen.SetOldValues();
    ASSERT_TRUE(geladen.Auftrag);
    EXPECT_FALSE(geladen.Changed());
    geladen.Auftrag->Gruppen->Gruppen.front()->Positionen.front()->SetEinzelpreis(200);
    EXPECT_TRUE(geladen.Auftrag->Changed());
    EXPECT_TRUE(geladen.Changed());
}

// A number without a row gives an invoice without order, which is never
// written.
TEST_F(RechnungTest, OhneAuftragWirdNichtsGespeichert) {
    Rechnungsklasse rechnung(QStringLiteral("R-9"));
    ASSERT_FALSE(rechnung.Auftrag);
    // Gives the invoice something to save, so the refusal is due to the missing order and not to a
    // lack of changes.
    rechnung.Titel = QStringLiteral("Neu");
    EXPECT_FALSE(rechnung.SaveToDatabase());
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{QStringLiteral(
                  "Diese Rechnung hat keinen Auftrag und kann nicht gesichert werden.")});
    EXPECT_EQ(Rechnungszahl(), 0);
    EXPECT_TRUE(mAufgefrischt.empty());
}

// An invoice whose order has no number yet: the question comes before
// anything is written, and Cancel stores nothing and says nothing.
TEST_F(RechnungTest, AuftragOhneNummer) {
    KundenAnlegen();
    // The row names no order and has no snapshot. Loading it still gives an order object, with an
    // empty number, whereas a number without a row gives none.
    Ausfuehren(QStringLiteral("Insert into Rechnungen (RngNummer, RngTitel) values ('R-1', 'x')"));
    Rechnungsklasse rechnung(QStringLiteral("R-1"));
    ASSERT_TRUE(rechnung.Auftrag);
    ASSERT_TRUE(rechnung.Auftrag->Nummer().isEmpty());

    // An empty optional plays the Cancel button of the number prompt.
    mDialoge->QueueInput(std::nullopt);
    EXPECT_FALSE(rechnung.SaveToDatabase());
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
    EXPECT_EQ(Spalte(QStringLiteral("R-1"), "RngTitel").toString(), QStringLiteral("x"));
    EXPECT_TRUE(mAufgefrischt.empty());

    mDialoge->QueueInput(QStringLiteral("A-7"));
    ASSERT_TRUE(rechnung.SaveToDatabase());
    // The number entered has to reach the invoice, its order, the link column and the snapshot. If
    // it were assigned after the snapshot was built, the stored XML would still have an empty
    // number.
    EXPECT_EQ(rechnung.Auftragsnummer, QStringLiteral("A-7"));
    EXPECT_EQ(rechnung.Auftrag->Nummer(), QStringLiteral("A-7"));
    EXPECT_EQ(Spalte(QStringLiteral("R-1"), "AufNummer").toString(), QStringLiteral("A-7"));
    EXPECT_EQ(Aktuell(QStringLiteral("A-7")), 0);
    const Auftragsklasse schnappschuss(
        nullptr,
        XmlDocument(Spalte(QStringLiteral("R-1"), "RngAuftrag").toString()).DocumentElement());
    EXPECT_EQ(schnappschuss.Nummer(), QStringLiteral("A-7"));
}

// What the editor's save prompt rests on.
TEST_F(RechnungTest, AenderungenUndKundennummer) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A-1"), QStringLiteral("K1"), 7);
    const Auftragsklasse quelle(nullptr, QStringLiteral("A-1"), 0);
    Rechnungsklasse rechnung(quelle, QStringLiteral("R-1"));
    // Set before the baseline is taken, so that one of the cases can remove it again.
    rechnung.Stornodatum = Date(2024, 5, 1);
    rechnung.SetOldValues();
    ASSERT_FALSE(rechnung.Changed());

    struct Fall {
        const char* name;
        void (*aendern)(Rechnungsklasse&);
        bool geaendert;
    };
    // Arbeiten, the number and the gross sum don't count as changes. Dates are compared by moment,
    // not by object, while a title differing in letter case counts, and so does one cent of tax.
    // Edits inside the order or the customer make the invoice changed as well.
    const Fall faelle[] = {
        {"Arbeiten", [](Rechnungsklasse& r) { r.Arbeiten = QStringLiteral("Satz"); }, false},
        {"Nummer", [](Rechnungsklasse& r) { r.Nummer = QStringLiteral("R-2"); }, false},
        {"Bruttosumme", [](Rechnungsklasse& r) { r.Bruttosumme = 1; }, false},
        {"Datum desselben Moments", [](Rechnungsklasse& r) { r.Datum = Date(*r.Datum); }, false},
        {"Titel nur in der Schreibung", [](Rechnungsklasse& r) { r.Titel = r.Titel.toUpper(); },
         true},
        {"Storno aufgehoben", [](Rechnungsklasse& r) { r.Stornodatum.reset(); }, true},
        {"Umsatzsteuer", [](Rechnungsklasse& r) { r.Umsatzsteuer += 0.01; }, true},
        {"Ansprechpartner", [](Rechnungsklasse& r) { r.AnsprechpartnerID = 5; }, true},
        {"Auftrag", [](Rechnungsklasse& r) { r.Auftrag->SetBemerkungen(QStringLiteral("neu")); },
         true},
        {"Kunde", [](Rechnungsklasse& r) { r.Kunde->Ort = QStringLiteral("Bonn"); }, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Rechnungsklasse r(quelle, QStringLiteral("R-1"));
        r.Stornodatum = Date(2024, 5, 1);
        r.SetOldValues();
        fall.aendern(r);
        EXPECT_EQ(r.Changed(), fall.geaendert);
        // Geaendert reads false even right after SetGeaendert(true), also in the cases where
        // Changed is true, so it can't stand in for Changed.
        r.SetGeaendert(true);
        EXPECT_FALSE(r.Geaendert());
    }

    // The held number in other letters loads nothing; the empty one leaves
    // no customer.
    const Kundenklasse* kunde = rechnung.Kunde.get();
    rechnung.AnsprechpartnerID = 99;
    rechnung.SetKundenNummer(QStringLiteral("k1"));
    EXPECT_EQ(rechnung.Kunde.get(), kunde);
    EXPECT_EQ(rechnung.AnsprechpartnerID, 99u);
    rechnung.SetKundenNummer(QStringLiteral("K2"));
    EXPECT_EQ(rechnung.Kunde->Firma, QStringLiteral("Zweite"));
    EXPECT_EQ(rechnung.AnsprechpartnerID, 0u) << "K2's only contact is a new one";
    rechnung.SetKundenNummer(QString());
    EXPECT_FALSE(rechnung.Kunde);
    EXPECT_EQ(rechnung.AnsprechpartnerID, 0u);
}

TEST_F(RechnungTest, Druckvariablen) {
    KundenAnlegen();
    AuftragAnlegen(QStringLiteral("A-1"), QStringLiteral("K1"), 5);
    auto rechnung = Gespeichert(QStringLiteral("A-1"), QStringLiteral("R-1"));
    rechnung->Zahlungsziel = QStringLiteral("Zahlbar bis <Q07> ohne Abzug.");
    rechnung->Datum = Date(2022, 10, 3, 11, 30);
    ASSERT_TRUE(rechnung->SaveToDatabase());
    // The rate changes after the invoice was saved. The invoice's own rate must still print as 19
    // %, while the general variable shows 16 %.
    Merixmodul::SetVollsteuersatz(16);

    Rechnungsklasse geladen(QStringLiteral("R-1"));
    Dictionary<QVariant> werte = Merixmodul::AllgemeineVariablenSetzen();
    // One key the invoice supplies and one it doesn't: the first has to be overwritten, the second
    // left as it was.
    werte.SetValue(QStringLiteral("rnr"), QStringLiteral("alt"));
    werte.SetValue(QStringLiteral("kfi"), QStringLiteral("bleibt"));
    geladen.SetDictionaryValues(werte);
    const auto wert = [&werte](const char* code) {
        const QVariant* v = werte.Find(QLatin1String(code));
        // A missing key gives a visible marker, so it can't be mistaken for a variable that is
        // present but empty.
        return v ? v->toString() : QStringLiteral("<fehlt>");
    };
    EXPECT_EQ(wert("rnr"), QStringLiteral("R-1"));
    EXPECT_EQ(wert("kfi"), QStringLiteral("bleibt"));
    EXPECT_EQ(wert("rtt"), QStringLiteral("Gespeicherter Titel"));
    EXPECT_EQ(wert("rdt"), QStringLiteral("03.10.2022"));
    EXPECT_EQ(wert("rad"), QStringLiteral("Rechnungsanschrift"));
    EXPECT_EQ(wert("rzz"), QStringLiteral("Zahlbar bis <Q07> ohne Abzug."));
    EXPECT_EQ(wert("rfp"), QStringLiteral("19 %"));
    EXPECT_EQ(wert("duv"), QStringLiteral("16 %"));
    EXPECT_EQ(wert("rtp"), QStringLiteral("7 %"));
    EXPECT_EQ(wert("rns"), QStringLiteral("115,00 €"));
    EXPECT_EQ(wert("rfa"), QStringLiteral("100,00 €"));
    EXPECT_EQ(wert("rfb"), QStringLiteral("19,00 €"));
    EXPECT_EQ(wert("rta"), QStringLiteral("10,00 €"));
    EXPECT_EQ(wert("rtb"), QStringLiteral("0,70 €"));
    EXPECT_EQ(wert("rus"), QStringLiteral("19,70 €"));
    EXPECT_EQ(wert("rbs"), QStringLiteral("134,70 €"));
    // The placeholder stays literal in the variable and is resolved when the text is filled in, so
    // one pass has to handle a placeholder inside a value. The result is 7 days after the invoice
    // date of 03.10.2022.
    EXPECT_EQ(Merixmodul::VariablenEinsetzen(QStringLiteral("<rzz>"), &werte),
              QStringLiteral("Zahlbar bis 10.10.2022 ohne Abzug."));
}

// What an invoice prints and what it stores agree to the cent and are cent
// amounts exactly, whatever order the classes' amounts add up in; a list
// filter for the printed gross finds the invoice.
TEST_F(RechnungTest, GespeicherteUndGedruckteBetraegeStimmenUeberein) {
    KundenAnlegen();
    // In the second case 0.1 + 0.2 gives 0.30000000000000004 in binary, so an unrounded net sum
    // would not equal 0.30. The VAT of 0.019 and 0.014 becomes 0.02 and 0.01, together 0.03, and
    // the gross sum is 0.33. The item lists don't own their elements, which live as long as this
    // array.
    const struct {
        std::initializer_list<Posten> Positionen;
        const char* Netto;
        const char* Steuer;
        const char* Brutto;
    } faelle[] = {
        // 0,285 € and 0,2849 € of VAT: one class rounds up, the other down.
        {{{0, 1.5}, {1, 4.07}}, "5,57 €", "0,57 €", "6,14 €"},
        {{{0, 0.1}, {1, 0.2}}, "0,30 €", "0,03 €", "0,33 €"},
        {{{0, 0.2}, {1, 0.2}}, "0,40 €", "0,05 €", "0,45 €"},
        {{{0, 0.1}, {1, 0.7}}, "0,80 €", "0,07 €", "0,87 €"},
        {{{0, 0.1}, {1, 10.1}}, "10,20 €", "0,73 €", "10,93 €"},
        {{{0, 0.2}, {1, 0.15}, {2, 0.05}}, "0,40 €", "0,05 €", "0,45 €"},
    };
    int n = 0;
    for (const auto& fall : faelle) {
        // The counter is raised here and read in the next line, so the order and invoice of a case
        // share a number. Swapping the two lines would break the pairing.
        const QString auftrag = QStringLiteral("A-%1").arg(++n);
        const QString nummer = QStringLiteral("R-%1").arg(n);
        SCOPED_TRACE(nummer.toStdString());
        AuftragAnlegen(auftrag, QStringLiteral("K1"), 5, fall.Positionen);
        const auto rechnung = Gespeichert(auftrag, nummer);
        Dictionary<QVariant> werte;
        rechnung->SetDictionaryValues(werte);
        // The expected texts contain the euro sign, which takes several bytes in UTF-8, so a
        // Latin-1 conversion would not match.
        EXPECT_EQ(werte.Lookup(QStringLiteral("rns")).toString(), QString::fromUtf8(fall.Netto));
        EXPECT_EQ(werte.Lookup(QStringLiteral("rus")).toString(), QString::fromUtf8(fall.Steuer));
        EXPECT_EQ(werte.Lookup(QStringLiteral("rbs")).toString(), QString::fromUtf8(fall.Brutto));

        const double netto = Spalte(nummer, "RngNetto").toDouble();
        const double steuer = Spalte(nummer, "RngSteuer").toDouble();
        const double brutto = Spalte(nummer, "RngBrutto").toDouble();
        // A value that equals its own rounding is the closest double to that cent amount, with no
        // remainder from adding up.
        for (const double betrag : {netto, steuer, brutto})
            EXPECT_EQ(betrag, DezimalRunden(betrag, 2)) << "a cent amount exactly";
        EXPECT_EQ(brutto, rechnung->Bruttosumme);
        // Adding two exact cent amounts can itself leave the nearest double, so the sum is rounded
        // before it is compared.
        EXPECT_EQ(brutto, DezimalRunden(netto + steuer, 2));
        // SQL compares the doubles exactly. The row is found only if the stored gross sum is the
        // very value that parsing the printed text gives.
        EXPECT_EQ(Db().SelectValue(QStringLiteral("Select count(*) from Rechnungen "
                                                  "where RngNummer=? and RngBrutto=?"),
                                   {nummer, CDbl(QString::fromUtf8(fall.Brutto))})
                      .toLongLong(),
                  1);
    }
}

}  // namespace
}  // namespace merix
