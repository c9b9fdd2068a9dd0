/*
 * Tests that a list of position groups survives the way to the database and back, and to XML and
 * back. The fixture provides a test database, scripted dialogs and a document chain; a test fills
 * the chain, inserts raw rows or parses a text, and then compares what the list holds. Loading
 * goes through a Testbeleg, whose key selects the groups, while the number given to the list is
 * the statistics group. Gespeichert and GruppeEinfuegen use plain SQL, so they do not depend on
 * the classes under test.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "Belegkette.h"
#include "Gruppenspeicherung.h"
#include "Speichersperre.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Xml.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Reaches the database through the module, so the free helpers below need no access to the
// fixture.
SQLiteDatabase& Db() {
    return Merixmodul::OffeneDatenbank();
}

// Every stored group and position as text, keys included, in stored order.
QStringList Gespeichert() {
    // A group becomes a line such as 1|1|7||Gruppe 1, with nothing between the bars for an empty
    // order number. Comparing two such lists shows a changed key as well as a changed value.
    QStringList zeilen;
    const auto gruppen = Db().SQLSelect(QStringLiteral(
        "Select GrpID, GrpNummer, AngID, AufNummer, GrpName from PosGruppen order by GrpID"));
    for (; gruppen && !gruppen->AtEnd(); gruppen->MoveNext()) {
        QStringList felder;
        // Fields are counted from 1, so the last one has the number FieldCount().
        for (int i = 1; i <= gruppen->FieldCount(); ++i)
            felder << gruppen->IdxField(i).StringValue();
        zeilen << felder.join(QLatin1Char('|'));
    }
    const auto positionen = Db().SQLSelect(QStringLiteral(
        "Select GrpID, PosNr, PosBezeichnung, PosEinzelpreis from Positionen order by rowid"));
    for (; positionen && !positionen->AtEnd(); positionen->MoveNext()) {
        QStringList felder;
        for (int i = 1; i <= positionen->FieldCount(); ++i)
            felder << positionen->IdxField(i).StringValue();
        zeilen << felder.join(QLatin1Char('|'));
    }
    return zeilen;
}

// The one position has quantity 2 at price 5 and is shown and charged, so each group adds 10 to
// the net total. Keys and numbers are given by hand, so that a test can make their orders differ.
void GruppeEinfuegen(qint64 grpID, qint64 nummer, qint64 angID, const QString& aufNummer,
                     const QString& name) {
    ASSERT_TRUE(Db().SQLExecute(QStringLiteral("Insert into PosGruppen (GrpID, GrpNummer, AngID, "
                                               "AufNummer, GrpName) values (?,?,?,?,?)"),
                                {grpID, nummer, angID, aufNummer, name}));
    ASSERT_TRUE(Db().SQLExecute(
        QStringLiteral("Insert into Positionen (GrpID, PosNr, PosBezeichnung, PosMenge, "
                       "PosEinzelpreis, PosAnzeige, PosBerechnung) values (?,1,?,2,5,1,1)"),
        {grpID, name + QStringLiteral(" Pos")}));
    ASSERT_TRUE(Db().Commit());
}

QStringList Namen(const PositionsGruppenListenKlasse& liste) {
    QStringList namen;
    for (const auto& gruppe : liste.Gruppen) namen << gruppe->Name();
    return namen;
}

// Members are destroyed in reverse order, so the chain and the dialogs go before the database
// does.
class GruppenspeicherungTest : public ::testing::Test {
  protected:
    test::Testdatenbank mDatenbank;
    // Collects the messages the code under test shows, for the tests to count and read.
    test::ScriptedDialogsInstaller mDialoge;
    test::Belegkette mKette;
};

// The document comes back equal from the database and from its XML text: the
// groups in order with their positions, texts with every kind of line break,
// the costing text, the flags and the prices.
TEST_F(GruppenspeicherungTest, ADocumentComesBackEqualFromTheDatabaseAndFromItsXml) {
    test::DokumentFuellen(mKette);
    // The totals are formed before the save, because the stored prices and the loaded copies are
    // held against them below.
    mKette.liste.Summieren();
    ASSERT_EQ(mKette.liste.Count(), 3);

    // From the database.
    ASSERT_TRUE(mKette.liste.SaveToDatabase());
    EXPECT_FALSE(mKette.liste.Geaendert());
    // A save clears the change flag of the list, its groups and their positions, and gives each
    // group a key other than 0.
    for (const auto& gruppe : mKette.liste.Gruppen) {
        EXPECT_FALSE(gruppe->Geaendert());
        EXPECT_NE(gruppe->Kennung, 0u);
        for (const auto& position : gruppe->Positionen) EXPECT_FALSE(position->Geaendert());
    }
    const auto gruppen = Db().SQLSelect(QStringLiteral(
        "Select GrpID, GrpNummer, AngID, AufNummer from PosGruppen order by GrpNummer"));
    // Group numbers start at 1 and follow the list order without gaps. The offer key 7 with an
    // empty order number marks the rows as those of an offer.
    for (qint64 g = 0; g < 3; ++g, gruppen->MoveNext()) {
        ASSERT_FALSE(gruppen->AtEnd());
        EXPECT_EQ(quint64(gruppen->IdxField(1).IntegerValue()),
                  mKette.liste.Gruppen[std::size_t(g)]->Kennung);
        EXPECT_EQ(gruppen->IdxField(2).IntegerValue(), g + 1);
        EXPECT_EQ(gruppen->IdxField(3).IntegerValue(), 7);
        EXPECT_EQ(gruppen->IdxField(4).StringValue(), QString());
        // Read in rowid order, the rows must show PosNr 1, 2, 3 and so on, counted anew in each
        // group.
        const auto nummern =
            Db().SQLSelect(QStringLiteral("Select PosNr, PosGesamtpreis, PosEinheit from "
                                          "Positionen where GrpID=? order by rowid"),
                           {gruppen->IdxField(1).IntegerValue()});
        const PositionsGruppenKlasse& gruppe = *mKette.liste.Gruppen[std::size_t(g)];
        for (std::size_t p = 0; p < gruppe.Positionen.size(); ++p, nummern->MoveNext()) {
            EXPECT_EQ(nummern->IdxField(1).IntegerValue(), qint64(p + 1));
            EXPECT_EQ(nummern->IdxField(2).DoubleValue(), gruppe.Positionen[p]->GesamtpreisNetto);
            EXPECT_TRUE(nummern->IdxField(3).IsNull());
        }
        // A row left over here would be a position the group in memory does not have.
        EXPECT_TRUE(nummern->AtEnd());
    }
    // A new Testbeleg names the same document as the one in the chain, which is why the saved
    // groups are found through it.
    test::Testbeleg beleg;
    PositionsGruppenListenKlasse geladen(&beleg, quint64(0));
    {
        // The braces end the trace, so later failures are not labelled with it.
        SCOPED_TRACE("database");
        test::ErwarteGleich(geladen, mKette.liste);
    }
    EXPECT_FALSE(geladen.Geaendert());
    // A loaded line passes the next edit on to its document.
    beleg.SetGeaendert(false);
    geladen.Gruppen[1]->Positionen[2]->SetLieferant(QStringLiteral("Neu"));
    EXPECT_TRUE(geladen.Gruppen[1]->Geaendert());
    EXPECT_TRUE(geladen.Geaendert());
    EXPECT_TRUE(beleg.Geaendert());

    // From the XML text, through the text.
    const QString text = mKette.liste.Stringvalue();
    EXPECT_TRUE(text.contains(QStringLiteral("&#13;"))) << "a CR is kept as a reference";
    EXPECT_TRUE(text.contains(QStringLiteral("Preisrechner=\"True\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zeigen=\"false\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("<LFPKalkulation"))) << "the costing stays text";
    test::Testbeleg kopieBeleg;
    PositionsGruppenListenKlasse kopie(&kopieBeleg, XmlDocument(text).DocumentElement());
    {
        SCOPED_TRACE("xml");
        test::ErwarteGleich(kopie, mKette.liste);
    }
    EXPECT_EQ(kopie.Gruppen[0]->Positionen[0]->Anmerkung(),
              QStringLiteral("Erste Zeile\rzweite\r\ndritte\nvierte"));
    // The key belongs to the database row and does not travel with the XML.
    EXPECT_EQ(kopie.Gruppen[0]->Kennung, 0u);
    EXPECT_TRUE(kopieBeleg.Geaendert()) << "a document read from XML is a new one";
}

// Which stored groups a document finds: an offer by its id, an order by its
// number apart from the letter case, never by a wildcard, and never one of an
// offer; in the order of their numbers.
TEST_F(GruppenspeicherungTest, ADocumentLoadsItsOwnGroupsInTheirOrder) {
    // Keys 1, 2 and 3 have the numbers 3, 1 and 2, so loading in key order would give Drei, Eins,
    // Zwei.
    GruppeEinfuegen(1, 3, 7, QString(), QStringLiteral("Drei"));
    GruppeEinfuegen(2, 1, 7, QString(), QStringLiteral("Eins"));
    GruppeEinfuegen(3, 2, 7, QString(), QStringLiteral("Zwei"));
    GruppeEinfuegen(4, 1, 8, QString(), QStringLiteral("Anderes Angebot"));
    GruppeEinfuegen(5, 1, 0, QStringLiteral("a-7"), QStringLiteral("Auftrag a-7"));
    // Has the order number A-7 but an offer key as well, so it belongs to the offer and the order
    // must not find it.
    GruppeEinfuegen(6, 1, 9, QStringLiteral("A-7"), QStringLiteral("Angebot zu A-7"));
    // In an SQL LIKE pattern _ stands for one character and % for any run, so A_7 would also find
    // a-7, AB7 and A%7, and A%7 would find AXY7 too.
    GruppeEinfuegen(7, 1, 0, QStringLiteral("A_7"), QStringLiteral("Unterstrich"));
    GruppeEinfuegen(8, 1, 0, QStringLiteral("AB7"), QStringLiteral("AB7"));
    GruppeEinfuegen(9, 1, 0, QStringLiteral("A%7"), QStringLiteral("Prozent"));
    GruppeEinfuegen(10, 1, 0, QStringLiteral("AXY7"), QStringLiteral("AXY7"));

    // The flag is true for an offer, found by its id, and false for an order, found by its number.
    // Rows 5 and 7 to 10 have the offer id 0 and rows 1 to 4 an empty order number, so an unset
    // key must find nothing instead of collecting them.
    const struct {
        test::Testbeleg::Schluessel beleg;
        QStringList namen;
    } faelle[] = {
        {{true, 7, QString()}, {"Eins", "Zwei", "Drei"}},
        {{true, 0, QString()}, {}},
        {{false, 0, QStringLiteral("A-7")}, {"Auftrag a-7"}},
        {{false, 0, QStringLiteral("A_7")}, {"Unterstrich"}},
        {{false, 0, QStringLiteral("A%7")}, {"Prozent"}},
        {{false, 0, QString()}, {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(
            (fall.beleg.Auftragsnummer + QString::number(fall.beleg.AngebotsID)).toStdString());
        test::Testbeleg beleg;
        beleg.Beleg = fall.beleg;
        PositionsGruppenListenKlasse liste(&beleg, quint64(5));
        EXPECT_EQ(Namen(liste), fall.namen);
        EXPECT_FALSE(liste.Geaendert());
        for (const auto& gruppe : liste.Gruppen) {
            EXPECT_EQ(gruppe->Statistikgruppe(), 5u) << "the document's statistics group";
            ASSERT_EQ(gruppe->Count(), 1);
            EXPECT_DOUBLE_EQ(gruppe->Gesamtnetto, 10);
        }
        EXPECT_DOUBLE_EQ(liste.Gesamtnetto, 10.0 * double(fall.namen.size()));
    }

    // Saving the emptied order A_7 removes its groups and positions only.
    test::Testbeleg beleg;
    beleg.Beleg = {false, 0, QStringLiteral("A_7")};
    PositionsGruppenListenKlasse liste(&beleg, quint64(0));
    liste.Gruppen.clear();
    ASSERT_TRUE(liste.SaveToDatabase());
    // Ten groups with one position each were inserted, so exactly one of each is gone; a wildcard
    // match would have taken more.
    EXPECT_EQ(Db().SelectValue(QStringLiteral("Select count(*) from PosGruppen")).toInt(), 9);
    EXPECT_EQ(Db().SelectValue(QStringLiteral("Select count(*) from Positionen")).toInt(), 9);
    EXPECT_TRUE(PositionsGruppenListenKlasse(&beleg, quint64(0)).Gruppen.empty());
    EXPECT_EQ(PositionsGruppenListenKlasse(&mKette.beleg, quint64(0)).Count(), 3);

    // Without a document there is nothing to load.
    PositionsGruppenListenKlasse ohne(nullptr, quint64(5));
    EXPECT_TRUE(ohne.Gruppen.empty());
    // The 5 passed in is not taken over when there is no document.
    EXPECT_EQ(ohne.Statistikgruppe(), 0u);
    // A single message also shows that the loads and the save above raised none.
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_EQ(mDialoge->Messages().front(), QStringLiteral("Falsche Gruppendefinition"));
}

// A save that fails at the last position leaves the stored document as it
// was, tells the user once and keeps the list's changes for the next try.
TEST_F(GruppenspeicherungTest, AFailedSaveLeavesTheStoredDocumentAsItWas) {
    test::DokumentFuellen(mKette);
    ASSERT_TRUE(mKette.liste.SaveToDatabase());
    // Taken after a good save, so that there is a stored document which the failed save could
    // damage.
    const QStringList vorher = Gespeichert();
    std::vector<quint64> kennungen;
    for (const auto& gruppe : mKette.liste.Gruppen) kennungen.push_back(gruppe->Kennung);

    // One change lies in the last group and one in the first position, so a partly written save
    // would show at either end.
    mKette.liste.Gruppen[2]->SetName(QStringLiteral("Umbenannt"));
    mKette.liste.Gruppen[0]->Positionen[0]->SetEinzelpreis(99);
    // The 20th and last position insert fails.
    ASSERT_TRUE(Db().SQLExecute(
        QStringLiteral("create temp trigger sperre before insert on Positionen when NEW.PosNr = 6 "
                       "and (select count(*) from PosGruppen) >= 3 begin select raise(abort, "
                       "'gesperrt'); end")));
    // Committed on its own, or undoing the failed save would take the trigger away as well and the
    // drop below would fail.
    ASSERT_TRUE(Db().Commit());
    EXPECT_FALSE(mKette.liste.SaveToDatabase());

    EXPECT_EQ(Gespeichert(), vorher);
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    // The word before the number is the trigger's own text, and 1811 is SQLite's extended code for
    // a constraint raised by a trigger.
    EXPECT_TRUE(mDialoge->Messages().front().endsWith(
        QStringLiteral("Meldung der Datenbank: gesperrt (1811)")));
    EXPECT_TRUE(mKette.liste.Changed());
    EXPECT_TRUE(mKette.liste.Gruppen[2]->Geaendert());
    // Keys handed out during the attempt would point to rows that do not exist, so the groups must
    // have their old ones.
    for (std::size_t g = 0; g < kennungen.size(); ++g)
        EXPECT_EQ(mKette.liste.Gruppen[g]->Kennung, kennungen[g]) << "no key of the failed save";

    // With the trigger gone the same list is saved without another edit, so the changes kept from
    // the failed try have to be enough.
    ASSERT_TRUE(Db().SQLExecute(QStringLiteral("drop trigger sperre")));
    ASSERT_TRUE(Db().Commit());
    ASSERT_TRUE(mKette.liste.SaveToDatabase());
    EXPECT_FALSE(mKette.liste.Changed());
    test::Testbeleg beleg;
    const PositionsGruppenListenKlasse geladen(&beleg, quint64(0));
    test::ErwarteGleich(geladen, mKette.liste);
    EXPECT_EQ(geladen.Gruppen[2]->Name(), QStringLiteral("Umbenannt"));
}

// Input from outside that the writer never makes: what is no value of ours
// is passed over, and the rest is read.
TEST_F(GruppenspeicherungTest, ReadingPassesOverWhatIsNoValueOfOurs) {
    // Names match in either letter case. Fractions are cut off, so 7.9 gives 7 and 1.9 gives 1,
    // while abc gives 0. Unknown elements, stray text and comments are skipped.
    const XmlDocument dokument(QStringLiteral(
        "<positionsgruppenliste Statistikgruppe='7.9'>Text"
        "  <POSITIONSGRUPPE Statistikgruppe='abc'>text<Name>Gruppe</Name>"
        "<Beschreibung><b>fett</b></Beschreibung><Anmerkung/><AnzeigeName>Fmt</AnzeigeName>"
        "<Fremd>x</Fremd>"
        "<position Einzelpreis='10' Menge='3' Steuerklasse='1.9' Preisrechner='True' "
        "Zeigen='TRUE' Berechnen='yes'><Bezeichnung>erst</Bezeichnung><!--c-->"
        "<Bezeichnung>zuletzt</Bezeichnung><Lieferant><i>x</i>Firma</Lieferant></position>"
        "<Position Einzelpreis='5' Menge='2'/></POSITIONSGRUPPE>Text</positionsgruppenliste>"));
    test::Testbeleg beleg;
    PositionsGruppenListenKlasse liste(&beleg, dokument.DocumentElement());
    EXPECT_EQ(liste.Statistikgruppe(), 7u);
    ASSERT_EQ(liste.Count(), 1) << "text makes no group";
    const PositionsGruppenKlasse& gruppe = *liste.Gruppen[0];
    EXPECT_EQ(gruppe.Name(), QStringLiteral("Gruppe"));
    EXPECT_EQ(gruppe.Beschreibung(), QString()) << "an element is no text";
    EXPECT_EQ(gruppe.Anzeige(), QStringLiteral("Fmt"));
    // The unreadable value of the group gives 0 and does not fall back to the 7 of the list.
    EXPECT_EQ(gruppe.Statistikgruppe(), 0u);
    ASSERT_EQ(gruppe.Count(), 2);

    const PositionsKlasse& p = *gruppe.Positionen[0];
    // Of two elements with the same name the later one wins.
    EXPECT_EQ(p.Bezeichnung(), QStringLiteral("zuletzt"));
    // The text behind the child element is not used either, so Firma is dropped with it.
    EXPECT_EQ(p.Lieferant(), QString());
    EXPECT_EQ(p.Steuerklasse(), 1);
    EXPECT_TRUE(p.Preisrechner());
    EXPECT_TRUE(p.Zeigen());
    EXPECT_FALSE(p.Berechnen()) << "only true is true";
    EXPECT_EQ(p.Einzelpreis(), 10);
    EXPECT_EQ(p.Menge(), 3);

    // A bare element: the flags and the tax class take their defaults.
    const PositionsKlasse& leer = *gruppe.Positionen[1];
    EXPECT_TRUE(leer.Zeigen());
    EXPECT_TRUE(leer.Berechnen());
    EXPECT_FALSE(leer.Preisrechner());
    EXPECT_EQ(leer.Steuerklasse(), 0);
    EXPECT_EQ(leer.Bezeichnung(), QString());
    // Only the second position counts, 5 * 2 = 10. The first would add 10 * 3 = 30, but its
    // Berechnen is false.
    EXPECT_DOUBLE_EQ(gruppe.Gesamtnetto, 10) << "the first is not priced";
    EXPECT_DOUBLE_EQ(liste.Gesamtnetto, 10);

    // A wrong element reads nothing and keeps the groups.
    liste.ReadXML(gruppe.XML().DocumentElement());
    EXPECT_EQ(liste.Count(), 1);
    liste.ReadXML(XmlNode());
    EXPECT_EQ(liste.Count(), 1);

    // An empty list writes the bare element.
    test::Testbeleg neu;
    const PositionsGruppenListenKlasse leereListe(&neu);
    EXPECT_EQ(leereListe.XML().DocumentElement().ToString(),
              QStringLiteral("<Positionsgruppenliste Statistikgruppe=\"0\"/>"));
}

}  // namespace
}  // namespace merix
