/*
 * Checks offers and orders against a SQLite test database, comparing what the objects report with
 * the rows their saves leave behind. Each test prepares rows by SQL, builds Angebotsklasse or
 * Auftragsklasse objects, fills their position groups through GruppenFuellen and reads the columns
 * back. Constructing an offer with id 0 already stores a row, so the order in which a test creates
 * its objects decides the ids it expects. The records are given no database handle, so the
 * fixture's database has to exist before the first of them is built.
 */
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>

#include "Belegkette.h"
#include "documents/Variablenformate.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Angebotsklasse.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// A new fixture object is made for each test, so rows and ids from one test do not reach the next.
class AngebotDbTest : public ::testing::Test {
  protected:
    SQLiteDatabase& Db() { return mDatenbank.Db(); }

    // Runs one statement and commits it at once, so no transaction of the test is left open when a
    // record starts its own. ASSERT_TRUE leaves only this helper on failure; the calling test goes
    // on and fails there as well.
    void Ausfuehren(const QString& sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(Db().SQLExecute(sql, werte)) << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }

    // Customer K1 with two contacts (APID 5 first by APFolge), customer K2
    // without any.
    void KundenAnlegen() {
        Ausfuehren(QStringLiteral("Insert into Kunden (KnNummer) values ('K1'), ('K2')"));
        Ausfuehren(
            QStringLiteral("Insert into Ansprechpartner (APID, KnNummer, APFolge, APZuname) "
                           "values (7, 'K1', 2, 'Zweite'), (5, 'K1', 1, 'Erste')"));
    }

    // Counts the stored groups by their offer id. The id is bound as a signed number because
    // SQLite integers are signed 64 bit.
    qint64 Gruppenzahl(quint64 angebot) {
        return Db()
            .SelectValue(QStringLiteral("Select count(*) from PosGruppen where AngID=?"),
                         {qint64(angebot)})
            .toLongLong();
    }

    // Reads one column from the row itself, past any object. A column name cannot be bound as a
    // parameter, so it is put into the text; callers pass literals.
    QVariant Spalte(quint64 angebot, const char* spalte) {
        return Db().SelectValue(
            QStringLiteral("Select %1 from Angebote where AngID=?").arg(QLatin1String(spalte)),
            {qint64(angebot)});
    }

    // Declared before mSaetze, so the database is built first and destroyed last.
    test::Testdatenbank mDatenbank;
    test::Steuersatzrahmen mSaetze;
};

// A stored offer, its duplicate, an offer made from an order and an order
// flag written by the order's save, each checked in the rows it leaves.
TEST_F(AngebotDbTest, NeuesKopiertesUndAusAuftragGemachtesAngebotWerdenGespeichert) {
    KundenAnlegen();
    // Row 41 is the highest id, which makes the three offers created below 42, 43 and 44.
    Ausfuehren(QStringLiteral("Insert into Angebote (AngID, AngTitel) values (41, 'alt')"));

    // Id 0 asks for a new offer. The constructor stores it straight away: the row can be read
    // below before any call to SaveToDatabase, and Changed is already false.
    Angebotsklasse neu(nullptr, quint64(0));
    EXPECT_EQ(neu.IDNr, 42u);
    EXPECT_FALSE(neu.Changed());
    EXPECT_TRUE(Spalte(42, "AngNummer").toString().isEmpty());
    EXPECT_EQ(Spalte(42, "AngVortext").toString(), QStringLiteral("Vortext"));
    EXPECT_EQ(Spalte(42, "AngNachtext").toString(), QStringLiteral("Nachtext"));
    // An unset date goes into the row as the kKeinDatum text and not as NULL, while the creation
    // and change times are filled.
    EXPECT_EQ(Spalte(42, "AngAbgabe").toString(), kKeinDatum);
    EXPECT_EQ(Spalte(42, "AngLiefertermin").toString(), kKeinDatum);
    EXPECT_FALSE(Spalte(42, "AngErstellt").isNull());
    EXPECT_FALSE(Spalte(42, "AngLastChange").isNull());
    ASSERT_NE(neu.Positionen, nullptr);
    EXPECT_EQ(neu.Positionen->Count(), 0);

    neu.SetKunde(QStringLiteral("K1"));
    neu.SetTitel(QStringLiteral("Flyer"));
    // The groups go straight into the offer's own list; saving the offer writes them along with
    // the row, which gives two rows in PosGruppen with AngID 42.
    test::GruppenFuellen(*neu.Positionen);
    ASSERT_TRUE(neu.SaveToDatabase());
    EXPECT_FALSE(neu.Changed());
    EXPECT_EQ(Gruppenzahl(42), 2);

    // The order's save writes the flag as text.
    Ausfuehren(QStringLiteral("Update Angebote set AngAuftrag='true' where AngID=42"));
    {
        // A second object is loaded from the row. It must understand the text 'true' as a set
        // flag, and loading must not count as a change.
        Angebotsklasse geladen(nullptr, quint64(42));
        EXPECT_TRUE(geladen.Auftrag());
        EXPECT_FALSE(geladen.Changed());
        EXPECT_EQ(geladen.Positionen->Count(), 2);
        geladen.SetBemerkungen(QStringLiteral("noch einmal"));
        ASSERT_TRUE(geladen.SaveToDatabase());
        // The temporary offer reads the row anew, so this checks what the save wrote and not the
        // flag still held in geladen.
        EXPECT_TRUE(Angebotsklasse(nullptr, quint64(42)).Auftrag());
    }

    // Loaded after the flag was set, so the source is an offer with an order. The copy is expected
    // without that flag, which shows that it is dropped and not merely unset from the start.
    const Angebotsklasse quelle(nullptr, quint64(42));
    const QVariant erstellt = Spalte(42, "AngErstellt");
    // The duplicate is stored by its constructor, like a new offer. It takes over the title, the
    // groups and even the creation time of the source.
    Angebotsklasse kopie(nullptr, quelle);
    EXPECT_EQ(kopie.IDNr, 43u);
    EXPECT_FALSE(kopie.Changed());
    EXPECT_TRUE(kopie.Nummer().isEmpty());
    EXPECT_FALSE(kopie.Auftrag());
    EXPECT_EQ(Spalte(43, "AngErstellt"), erstellt);
    EXPECT_EQ(Spalte(43, "AngTitel").toString(), QStringLiteral("Flyer"));
    EXPECT_EQ(Gruppenzahl(43), 2);
    EXPECT_EQ(Gruppenzahl(42), 2) << "the source keeps its groups";
    // Counts the source's groups whose GrpID also appears under the copy. Groups shared between
    // the two offers would make this greater than 0.
    EXPECT_EQ(Db().SelectValue(QStringLiteral("Select count(*) from PosGruppen where AngID=42 and "
                                              "GrpID in (Select GrpID from PosGruppen where "
                                              "AngID=43)"))
                  .toInt(),
              0)
        << "the copy's groups are rows of their own";

    // This order is never saved, so the offer has to take its values from the object in memory.
    // The contact is set after the customer because SetKunde chooses a contact itself and would
    // replace the 9.
    Auftragsklasse auftrag(nullptr, QString(), 0);
    auftrag.SetKunde(QStringLiteral("K2"));
    auftrag.SetAnsprechpartner(9);
    auftrag.SetTitel(QStringLiteral("Auftragstitel"));
    auftrag.SetStatistikgruppe(3);
    test::GruppenFuellen(*auftrag.Gruppen);
    Angebotsklasse ausAuftrag(nullptr, auftrag);
    EXPECT_EQ(ausAuftrag.IDNr, 44u);
    EXPECT_FALSE(ausAuftrag.Changed());
    EXPECT_EQ(ausAuftrag.Kunde(), QStringLiteral("K2"));
    EXPECT_EQ(ausAuftrag.Ansprechpartner(), 9u);
    EXPECT_EQ(ausAuftrag.Titel(), QStringLiteral("Auftragstitel"));
    EXPECT_EQ(ausAuftrag.Statistikgruppe(), 3u);
    // The opening text is the one a new offer gets, not the order's own text.
    EXPECT_EQ(ausAuftrag.Vortext(), QStringLiteral("Vortext"));
    EXPECT_FALSE(ausAuftrag.Abgabe());
    EXPECT_EQ(Gruppenzahl(44), 2);
    EXPECT_EQ(ausAuftrag.Positionen->Gesamtnetto, auftrag.Gruppen->Gesamtnetto);
}

// SetKunde accepts a number only if it matches a stored one as a whole, ignoring letter case, and
// keeps it as typed. On a match it also picks the contact with the lowest APFolge: for K1 that is
// APID 5 with APFolge 1, although 7 was inserted first.
TEST_F(AngebotDbTest, KundennummerNurGanzUndMitErstemAnsprechpartner) {
    KundenAnlegen();
    struct Fall {
        const char* vorher;
        const char* nummer;
        const char* kunde;
        quint64 kontakt;
    };
    const Fall faelle[] = {
        {"", "K1", "K1", 5},  // the contact first by APFolge
        {"", "k1", "k1", 5},  // letter case is no other customer
        {"", "K2", "K2", 0},  // a customer without contacts
        {"", "X9", "", 99},   // unknown: no customer, the contact stays
        {"", "%", "", 99},    // a wildcard is no customer
        {"", "K_", "", 99},   // neither is a pattern
        {"K1", "", "", 0},    // clearing the customer clears the contact
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        Angebotsklasse angebot(nullptr, quint64(0));
        angebot.SetKunde(QLatin1String(fall.vorher));
        // No contact 99 is stored, so finding it afterwards means SetKunde left the contact alone.
        // It must follow the first SetKunde, which may change the contact.
        angebot.SetAnsprechpartner(99);
        // Cleared so that Changed can only come from the call under test. It is expected for X9
        // too, where customer and contact end as they began.
        angebot.SetGeaendert(false);
        angebot.SetKunde(QLatin1String(fall.nummer));
        EXPECT_EQ(angebot.Kunde(), QLatin1String(fall.kunde));
        EXPECT_EQ(angebot.Ansprechpartner(), fall.kontakt);
        EXPECT_TRUE(angebot.Changed());
    }
}

// Writes a full offer to XML, reads it into another offer and compares every property set here,
// then tries a flag in capitals and a foreign root element.
TEST_F(AngebotDbTest, XmlHinUndZurueck) {
    KundenAnlegen();
    Angebotsklasse angebot(nullptr, quint64(0));
    angebot.SetKunde(QStringLiteral("K1"));
    // Contact 7 is deliberately not the 5 that SetKunde picks for K1. If reading applied the
    // customer after the contact, 5 would come back.
    angebot.SetAnsprechpartner(7);
    angebot.SetAbgabe(Date(2024, 3, 4, 5, 6, 7));
    angebot.SetLiefertermin(Date(2024, 4, 1, 12, 0, 59));
    angebot.SetAuftrag(true);
    // A line break and markup characters, which survive only if they are escaped on writing and
    // restored on reading.
    angebot.SetBemerkungen(QStringLiteral("Zeile 1\nZeile 2 <&>"));
    angebot.SetDruckXMLText(QStringLiteral("Ablage/A.pdf"));
    angebot.SetLieferadresse(QStringLiteral("Hof 1"));
    angebot.SetRechnungsadresse(QStringLiteral("Weg 2"));
    angebot.SetNummer(QStringLiteral("A-100"));
    angebot.SetTitel(QStringLiteral("Titel"));
    angebot.SetSachbearbeiter(4);
    test::GruppenFuellen(*angebot.Positionen);
    angebot.SetStatistikgruppe(6);
    ASSERT_TRUE(angebot.SaveToDatabase());
    const XmlDocument xml = angebot.XML();

    // This offer has a row and an id of its own at first; ReadXML replaces that id with the one
    // from the XML.
    Angebotsklasse gelesen(nullptr, quint64(0));
    gelesen.ReadXML(xml.DocumentElement());
    EXPECT_EQ(gelesen.IDNr, angebot.IDNr);
    EXPECT_EQ(gelesen.Kunde(), angebot.Kunde());
    EXPECT_EQ(gelesen.Ansprechpartner(), 7u) << "the attribute beats the customer rule";
    EXPECT_EQ(gelesen.Abgabe(), angebot.Abgabe());
    EXPECT_EQ(gelesen.Liefertermin(), angebot.Liefertermin());
    // Compared in the SQL text form, so only the precision which that form holds counts.
    EXPECT_EQ(gelesen.Erstellt()->SQLDateTime(), angebot.Erstellt()->SQLDateTime());
    EXPECT_EQ(gelesen.LetzteAenderung->SQLDateTime(), angebot.LetzteAenderung->SQLDateTime());
    EXPECT_TRUE(gelesen.Auftrag());
    EXPECT_EQ(gelesen.Bemerkungen(), angebot.Bemerkungen());
    EXPECT_EQ(gelesen.DruckXMLText(), angebot.DruckXMLText());
    EXPECT_EQ(gelesen.Lieferadresse(), angebot.Lieferadresse());
    EXPECT_EQ(gelesen.Rechnungsadresse(), angebot.Rechnungsadresse());
    EXPECT_EQ(gelesen.Nummer(), angebot.Nummer());
    EXPECT_EQ(gelesen.Titel(), angebot.Titel());
    EXPECT_EQ(gelesen.Vortext(), angebot.Vortext());
    EXPECT_EQ(gelesen.Nachtext(), angebot.Nachtext());
    EXPECT_EQ(gelesen.Sachbearbeiter(), 4u);
    EXPECT_EQ(gelesen.Statistikgruppe(), 6u);
    // The statistics group has to reach the position list as well as the offer.
    EXPECT_EQ(gelesen.Positionen->Statistikgruppe(), 6u);
    EXPECT_EQ(gelesen.Positionen->Stringvalue(), angebot.Positionen->Stringvalue());
    // Reading XML leaves the offer marked as changed, unlike loading it from its row.
    EXPECT_TRUE(gelesen.Changed());

    // The flag's text is recognised in any letter case.
    XmlDocument gross(xml.ToString());
    gross.DocumentElement().SetAttribute(QStringLiteral("Auftrag"), QStringLiteral("TRUE"));
    Angebotsklasse auftrag(nullptr, quint64(0));
    auftrag.ReadXML(gross.DocumentElement());
    EXPECT_TRUE(auftrag.Auftrag());

    // The same content under another class name. ReadXML must ignore it entirely: the full XML
    // text before and after is compared, and the change flag stays off.
    XmlDocument fremd(
        xml.ToString().replace(QStringLiteral("Angebotsklasse"), QStringLiteral("Auftragsklasse")));
    Angebotsklasse unberuehrt(nullptr, quint64(0));
    const QString vorher = unberuehrt.XML().ToString();
    unberuehrt.ReadXML(fremd.DocumentElement());
    EXPECT_EQ(unberuehrt.XML().ToString(), vorher);
    EXPECT_FALSE(unberuehrt.Changed());
}

// SetDictionaryValues fills the print variables under three-letter codes. The expected texts come
// from the same formatter, so the test pins the amounts and not their layout.
TEST_F(AngebotDbTest, DruckvariablenDerSummen) {
    using Merixmodul::VariablenwertFormatieren;
    const char* summen[] = {"ovl", "obr", "ous", "ofa", "ofb", "ota", "otb"};
    Angebotsklasse leer(nullptr, quint64(0));
    Dictionary<QVariant> werte;
    leer.SetDictionaryValues(werte);
    for (const char* code : summen) {
        SCOPED_TRACE(code);
        const QString kennung = QLatin1String(code);
        // Find returns a pointer that is null for a missing code, so this has to hold before it is
        // dereferenced.
        ASSERT_NE(werte.Find(kennung), nullptr);
        EXPECT_EQ(werte.Find(kennung)->toString(), VariablenwertFormatieren(0.0, kennung));
    }
    // These two are present but empty without positions, where the codes above show a formatted
    // zero.
    EXPECT_EQ(werte.Find(QStringLiteral("odt"))->toString(), QString());
    EXPECT_EQ(werte.Find(QStringLiteral("otl"))->toString(), QString());

    // The same dictionary is filled a second time, so existing entries must be overwritten.
    test::GruppenFuellen(*leer.Positionen);
    leer.SetDictionaryValues(werte);
    // The figures fit together: 38 is 19 % of 200, 1.4 is 7 % of 20, and ovl is 200 + 20 = 220,
    // without either tax amount.
    const struct {
        const char* code;
        double wert;
    } erwartet[] = {{"ofa", 200}, {"ofb", 38}, {"ota", 20}, {"otb", 1.4}, {"ovl", 220}};
    for (const auto& fall : erwartet) {
        SCOPED_TRACE(fall.code);
        const QString kennung = QLatin1String(fall.code);
        EXPECT_EQ(werte.Find(kennung)->toString(), VariablenwertFormatieren(fall.wert, kennung));
    }
}

TEST_F(AngebotDbTest, AuftragNachNummerUndNeuerAuftrag) {
    // The second number contains a percent sign, and the first stores its closed flag as the text
    // 'true'.
    Ausfuehren(
        QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel, APID, AufGeschlossen) "
                       "values ('A-1', 'erster', 3, 'true'), ('A%1', 'zweiter', 0, 0)"));
    struct Fall {
        const char* nummer;
        const char* titel;
    };
    // An empty title stands for "not found". Under pattern matching A%1 and A_1 would each fit
    // both rows; as plain text A%1 fits only its own row and A_1 fits none.
    const Fall faelle[] = {
        {"a-1", "erster"}, {"A%1", "zweiter"}, {"A_1", ""}, {"%", ""}, {"B", ""}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        Auftragsklasse auftrag(nullptr, QLatin1String(fall.nummer), 0);
        EXPECT_EQ(auftrag.Titel(), QLatin1String(fall.titel));
        // The order keeps the number as it was asked for, whether or not a row was found; a-1 does
        // not become A-1.
        EXPECT_EQ(auftrag.Nummer(), QLatin1String(fall.nummer));
        EXPECT_FALSE(auftrag.Changed());
        ASSERT_NE(auftrag.Gruppen, nullptr) << "an unknown number still has a list";
    }
    const Auftragsklasse erster(nullptr, QStringLiteral("A-1"), 0);
    EXPECT_TRUE(erster.Geschlossen());
    EXPECT_EQ(erster.Ansprechpartner(), 3u);

    // No number and no offer id give a new order. It starts as changed, whereas a new offer starts
    // unchanged.
    Auftragsklasse neu(nullptr, QString(), 0);
    EXPECT_TRUE(neu.Changed());
    EXPECT_EQ(neu.ABVortext(), QStringLiteral("Auftragsbestätigung Vortext"));
    EXPECT_EQ(neu.ABNachtext(), QStringLiteral("Auftragsbestätigung Nachtext"));
    EXPECT_EQ(neu.LSVortext(), QStringLiteral("Lieferschein Vortext"));
    EXPECT_EQ(neu.LSNachtext(), QStringLiteral("Lieferschein Nachtext"));
    EXPECT_TRUE(neu.Auftragsdatum());
    EXPECT_EQ(neu.Gruppen->Count(), 0);

    Angebotsklasse angebot(nullptr, quint64(0));
    angebot.SetNummer(QStringLiteral("AN-7"));
    angebot.SetTitel(QStringLiteral("Angebotstitel"));
    angebot.SetAbgabe(Date(2024, 1, 2));
    test::GruppenFuellen(*angebot.Positionen);
    // The order is given only the offer's id, so the offer must be in the database before the
    // order is built.
    ASSERT_TRUE(angebot.SaveToDatabase());
    Auftragsklasse ausAngebot(nullptr, QString(), angebot.IDNr);
    EXPECT_TRUE(ausAngebot.Changed());
    EXPECT_EQ(ausAngebot.Angebot, QStringLiteral("AN-7"));
    EXPECT_EQ(ausAngebot.Titel(), QStringLiteral("Angebotstitel"));
    EXPECT_EQ(ausAngebot.Angebotsdatum, angebot.Abgabe());
    EXPECT_EQ(ausAngebot.Gruppen->Count(), 2);
    // The groups came from an offer, yet the list must name the new order as its parent.
    EXPECT_EQ(ausAngebot.Gruppen->Parent, &ausAngebot);
    // Number, title, date and groups come from the offer; the texts remain the order's own
    // defaults.
    EXPECT_EQ(ausAngebot.ABVortext(), QStringLiteral("Auftragsbestätigung Vortext"));
}

// A document without a date stores it as "0000-00-00 00:00:00", new or saved
// again, as every other row holds it.
TEST_F(AngebotDbTest, NoDateIsStoredInOneForm) {
    Angebotsklasse angebot(nullptr, quint64(0));
    angebot.SetNummer(QStringLiteral("AN-8"));
    angebot.SetGeaendert(true);
    Auftragsklasse auftrag(nullptr, QString(), 0);
    auftrag.SetNummer(QStringLiteral("A-8"));
    // Each case pairs a save with a query that joins the date columns with '|'. In SQL a NULL in
    // any of them makes the whole result NULL, so a NULL date fails the comparison too.
    const struct {
        const char* Name;
        std::function<bool()> Speichern;
        const char* Abfrage;
    } faelle[] = {
        {"offer", [&] { return angebot.SaveToDatabase(); },
         "Select AngAbgabe || '|' || AngLiefertermin from Angebote where AngNummer='AN-8'"},
        {"order", [&] { return auftrag.SaveToDatabase(); },
         "Select AufLiefertermin || '|' || AufLieferdatum || '|' || AufAbschlussdatum from "
         "Aktauftraege where AufNummer='A-8'"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        // The second pass saves a record whose row already exists. The flags are set again each
        // time so that it is not a save of an unchanged record.
        for (int mal = 1; mal <= 2; ++mal) {
            angebot.SetGeaendert(true);
            auftrag.SetGeaendert(true);
            ASSERT_TRUE(f.Speichern()) << mal;
            const QStringList werte =
                Db().SelectValue(QString::fromUtf8(f.Abfrage)).toString().split(u'|');
            // The expected list takes its length from the result, so the size check after it makes
            // sure that at least two dates were really read.
            EXPECT_EQ(werte, QStringList(werte.size(), kKeinDatum)) << mal;
            EXPECT_GE(werte.size(), 2) << mal;
        }
    }
}

// A save that the database refuses is one unit of work taken back: the row
// and the groups stay as they were, the user is told once, and the offer
// keeps its changes.
TEST_F(AngebotDbTest, EinGescheitertesSpeichernLaesstZeileUndGruppenStehen) {
    // Takes the place of the real dialogs and collects their messages, so they can be counted.
    test::ScriptedDialogsInstaller dialoge;
    Angebotsklasse angebot(nullptr, quint64(0));
    angebot.SetTitel(QStringLiteral("gespeichert"));
    test::GruppenFuellen(*angebot.Positionen);
    ASSERT_TRUE(angebot.SaveToDatabase());
    // The ids are kept and not just their number, so groups deleted and written again under other
    // ids would be noticed.
    const QVariant gruppen =
        Db().SelectValue(QStringLiteral("Select group_concat(GrpID) from PosGruppen where AngID=?"),
                         {qint64(angebot.IDNr)});

    // In the second round the offer row itself is not blocked, only its groups. The old title must
    // still be there, which ties both tables to one transaction.
    for (const char* tabelle : {"Angebote", "PosGruppen"}) {
        SCOPED_TRACE(tabelle);
        // The trigger makes every insert into the table fail. It always has the same name, so each
        // round must drop it before the next one creates its own.
        Ausfuehren(QStringLiteral("create temp trigger sperre before insert on %1 begin "
                                  "select raise(abort, 'gesperrt'); end")
                       .arg(QLatin1String(tabelle)));
        // Messages add up over the rounds, so only the increase is compared.
        const qsizetype gemeldet = dialoge->Messages().size();
        angebot.SetTitel(QStringLiteral("geaendert ") + QLatin1String(tabelle));
        EXPECT_FALSE(angebot.SaveToDatabase());
        EXPECT_EQ(dialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(angebot.Changed());
        // A transaction left open here would be ended by the next Commit, along with whatever it
        // still held.
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Spalte(angebot.IDNr, "AngTitel").toString(), QStringLiteral("gespeichert"));
        EXPECT_EQ(Db().SelectValue(
                      QStringLiteral("Select group_concat(GrpID) from PosGruppen where AngID=?"),
                      {qint64(angebot.IDNr)}),
                  gruppen);
        Ausfuehren(QStringLiteral("drop trigger sperre"));
    }
    EXPECT_TRUE(angebot.SaveToDatabase()) << "the kept input saves once the cause is gone";
    EXPECT_FALSE(angebot.Changed());
}

}  // namespace
}  // namespace merix
