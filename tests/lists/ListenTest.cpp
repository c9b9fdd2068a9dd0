/*
 * Follows a list from its configuration to the texts in its cells. Oeffnen and Basiseinstellungen
 * ready a Listenkonfiguration, Zusammensetzen makes a query from it with a filter and a sort
 * order, and a Listenzeilenquelle runs that query and hands out cells and row keys. Zelltext and
 * Zelltag turn stored values into what a cell shows and carries, while Listboxoptik keeps the
 * appearance as a text record. Each test fills the fixture's database itself; those on reading in
 * slices use 2500 customers and follow the work through the source's counters.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <limits>
#include <memory>

#include "database/Listenindizes.h"
#include "database/Sortiertext.h"
#include "database/Wahrheitswerte.h"
#include "lists/Dokumentlisten.h"
#include "lists/Listboxoptik.h"
#include "lists/Listenabfrage.h"
#include "lists/Listenkonfiguration.h"
#include "lists/Listenspaltenklasse.h"
#include "lists/Listenzeilenquelle.h"
#include "lists/Listenzellen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Semicolons part the fields, bars the name, table, type and title of each. Layouts name a field
// by its first part alone, so its type and title come from here.
const QString kAngebotsfelder = QStringLiteral(
    "AngTitel|Angebote|String|Titel;AngNummer|Angebote|String|Angebotsnr.;AngAbgabe|Angebote|"
    "Datetime|Angebotsdatum;AngAuftrag|Angebote|Boolean|Auftrag?;AngLiefertermin|Angebote|"
    "Datetime|Liefertermin;KnNummer|Angebote|String|Kundennr.;KnAnzeige|Kunden|String|Kunde;"
    "KnStrasse|Kunden|String|Straße;KnPLZ|Kunden|String|PLZ;KnOrt|Kunden|String|Ort;APZuname|"
    "Ansprechpartner|String|AP Zuname");

Listenkonfiguration Angebotsliste() {
    Listenkonfiguration k;
    k.Feldliste = kAngebotsfelder;
    k.Tabellenliste = QStringLiteral("Angebote|AngID");
    k.FromClause = QStringLiteral(
        " from Angebote left join Ansprechpartner on Angebote.APID=Ansprechpartner.APID left "
        "join Kunden on Ansprechpartner.KnNummer=Kunden.KnNummer");
    // Each entry gives field, width, format and alignment. The layout also sets the column order:
    // AngAuftrag comes fourth in the field list but is shown last.
    k.Standardbelegung = QStringLiteral(
        "AngTitel|4*||1;AngNummer|1*||1;AngAbgabe|2*|Shortdatetime|1;AngLiefertermin|2*|"
        "Shortdatetime|1;KnNummer|1*||1;KnAnzeige|3*||1;AngAuftrag|1*|Pict|1");
    // NrArt is not in the field list, so opening the list must drop it from the filter choices;
    // the first test counts on that.
    k.Filtermoeglichkeiten = QStringLiteral("AngTitel|Angebotstitel;NrArt|Art;KnOrt|Ort");
    k.mPrefskennung = QStringLiteral("AngeboteStdMainlist");
    return k;
}

Listenkonfiguration Kundenliste() {
    Listenkonfiguration k;
    k.Feldliste = QStringLiteral(
        "KnNummer|Kunden|String|Kundennr.;KnAnzeige|Kunden|String|Kunde;KnOrt|Kunden|String|Ort;"
        "KnRabatt|Kunden|Double|Rabatt");
    k.Tabellenliste = QStringLiteral("Kunden|KnNummer");
    // These joins can give several rows for one customer, one for each contact or number. The
    // query's group by on the key brings them back to one.
    k.FromClause = QStringLiteral(
        " from Kunden left join Ansprechpartner on Kunden.KnNummer=Ansprechpartner.KnNummer "
        "left join Nummern on Nummern.APID=Ansprechpartner.APID");
    k.Standardbelegung = QStringLiteral("KnNummer|1*||1;KnAnzeige|3*||1");
    k.mPrefskennung = QStringLiteral("KundenStMainlist");
    return k;
}

// Works on a copy, so the caller's configuration stays unopened and can be changed and opened
// again.
Listenkonfiguration Geoeffnet(Listenkonfiguration k) {
    k.Oeffnen();
    k.Basiseinstellungen();
    return k;
}

class ListenTest : public ::testing::Test {
  protected:
    test::Testdatenbank mDb;

    // A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on with the
    // failure recorded.
    void Kunde(const QString& nummer, const QString& anzeige, const QString& ort = {}) {
        ASSERT_TRUE(mDb.Db().SQLExecute(
            QStringLiteral("insert into Kunden (KnNummer, KnAnzeige, KnOrt) values (?,?,?)"),
            {nummer, anzeige, ort}));
    }
    QStringList Spalte(const Listenzeilenquelle& quelle, int spalte) {
        QStringList texte;
        for (int i = 0; i < quelle.Zeilenzahl(); ++i) texte.append(quelle.Zelle(i, spalte));
        return texte;
    }
};

TEST_F(ListenTest, ConfigurationAndStatementsFollowTheExamples) {
    // Missing parts stay empty and surplus ones are ignored: of a|b|c|d|e, d is the title and e is
    // dropped.
    const Listenspaltenklasse kurz(QStringLiteral("KnNummer|Kunden"));
    EXPECT_EQ(kurz.Feldname, "KnNummer");
    EXPECT_EQ(kurz.Tabellenname, "Kunden");
    EXPECT_TRUE(kurz.FeldTyp.isEmpty());
    EXPECT_TRUE(kurz.FeldTitel.isEmpty());
    EXPECT_EQ(Listenspaltenklasse(QStringLiteral("a|b|c|d|e")).FeldTitel, "d");
    EXPECT_EQ(Listenspaltenklasse(QStringLiteral("max(x)|T|Double|M")).Spaltenausdruck(), "max(x)");

    // First opening of the offer list: nothing stored.
    const Listenkonfiguration angebote = Geoeffnet(Angebotsliste());
    EXPECT_EQ(angebote.Spaltentitel,
              QStringList({"Titel", "Angebotsnr.", "Angebotsdatum", "Liefertermin", "Kundennr.",
                           "Kunde", "Auftrag?"}));
    EXPECT_EQ(angebote.BreitenText(), "4*,1*,2*,2*,1*,3*,1*");
    EXPECT_EQ(angebote.Typenliste, QStringList({"String", "String", "Datetime", "Datetime",
                                                "String", "String", "Boolean"}));
    EXPECT_EQ(angebote.Formateliste,
              QStringList({"", "", "Shortdatetime", "Shortdatetime", "", "", "Pict"}));
    EXPECT_EQ(angebote.Ausrichtungen, QList<int>({1, 1, 1, 1, 1, 1, 1}));
    // Positions count from 0, so 5 is the sixth shown column.
    EXPECT_EQ(angebote.AktivFelderdict.Value(5), "Kunden.KnAnzeige");
    EXPECT_EQ(angebote.Filterdict.Keys(), QStringList({"AngTitel", "KnOrt"}));
    const auto offer = Listenabfrage::Zusammensetzen(angebote, {}, {0, 0});
    // The seven shown columns take positions 0 to 6, and AngID, which is not shown, is appended as
    // 7. The customer list below shows its key KnNummer, so position 0 serves and nothing is
    // appended.
    EXPECT_EQ(offer.Schluesselposition(), 7);
    EXPECT_TRUE(offer.Anweisung().startsWith(
        "Select Angebote.AngTitel,Angebote.AngNummer,Angebote.AngAbgabe,"
        "Angebote.AngLiefertermin,Angebote.KnNummer,Kunden.KnAnzeige,Angebote.AngAuftrag,"
        "Angebote.AngID from Angebote left join"));
    // Direction 0 means unsorted; 1 is ascending and -1 descending.
    EXPECT_FALSE(offer.Anweisung().contains("order by"));

    // A stored customer configuration, written with tabs, naming a field the
    // field list no longer has.
    Prefs::PrefSetString(QStringLiteral("KundenStMainlistAktfeldliste"), true, true,
                         QStringLiteral("KnNummer\t2*\t\t2;Verschwunden|1*||1;KnOrt|3*||1"));
    // The stored text wins over the default layout, with tabs read like bars. Verschwunden has to
    // vanish from titles, widths, alignments and types alike, because these lists are matched by
    // position.
    const Listenkonfiguration kunden = Geoeffnet(Kundenliste());
    EXPECT_EQ(kunden.Spaltentitel, QStringList({"Kundennr.", "Ort"}));
    EXPECT_EQ(kunden.BreitenText(), "2*,3*");
    EXPECT_EQ(kunden.Ausrichtungen, QList<int>({2, 1}));
    EXPECT_EQ(kunden.Typenliste.size(), 2);
    const auto customer = Listenabfrage::Zusammensetzen(kunden, {}, {1, 1});
    EXPECT_EQ(customer.Schluesselposition(), 0);
    // Text columns are sorted through the connection's sort function. The amount RngNetto further
    // down is sorted as it stands.
    EXPECT_TRUE(customer.Anweisung().contains(" group by Kunden.KnNummer order by " +
                                              Merixmodul::kSortiertextFunktion + "(Kunden.KnOrt)"));

    struct Sortierfall {
        const char* text;
        Listensortierung erwartet;
    };
    // Column 9 lies outside the seven columns and becomes 0, text without numbers means unsorted,
    // and fractions are cut off, so 2.7,1.9 reads as column 2, ascending.
    for (const auto& fall : {Sortierfall{"9,1", {0, 1}}, Sortierfall{"abc", {0, 0}},
                             Sortierfall{"3,-1", {3, -1}}, Sortierfall{"2.7,1.9", {2, 1}}})
        EXPECT_EQ(Listenkonfiguration::SortierungAusText(fall.text, 7), fall.erwartet) << fall.text;

    Listenkonfiguration rechnungen;
    rechnungen.Feldliste = QStringLiteral(
        "RngNummer|Rechnungen|String|Nr;RngTitel|Rechnungen|String|Titel;RngDatum|Rechnungen|"
        "Datetime|Datum;RngStornodatum|Rechnungen|Datetime|Storno;RngNetto|Rechnungen|Double|"
        "Netto");
    rechnungen.Tabellenliste = QStringLiteral("Rechnungen|RngNummer");
    rechnungen.FromClause =
        QStringLiteral(" from Rechnungen left join Kunden on Rechnungen.KnNummer=Kunden.KnNummer");
    rechnungen.SB = QStringLiteral("RngNummer;RngTitel;RngDatum;RngStornodatum;RngNetto");
    rechnungen.Oeffnen();
    rechnungen.SB = QStringLiteral("RngNummer;RngTitel;RngDatum;RngStornodatum;RngNetto");
    rechnungen.Basiseinstellungen();
    const auto invoice = Listenabfrage::Zusammensetzen(rechnungen, {}, {4, -1});
    EXPECT_TRUE(invoice.Anweisung().endsWith(" order by Rechnungen.RngNetto desc"));
    EXPECT_EQ(invoice.Schluesselposition(), 0);
    // The total is counted on the main table alone, without joins, filter or fixed condition. That
    // is what lets a filtered list say how many rows there are altogether.
    EXPECT_EQ(invoice.Zaehlanweisung(), "Select count(RngNummer) from Rechnungen");
    // A sorted column the list no longer has: column 0, ascending.
    EXPECT_EQ(Listenabfrage::Zusammensetzen(rechnungen, {}, {12, -1}).Sortierung(),
              (Listensortierung{0, 1}));

    // Current orders: the filter cannot widen the fixed condition.
    Listenkonfiguration auftraege = rechnungen;
    auftraege.FixFilter = QStringLiteral("AufAktuell=1");
    // Each part gets its own brackets, since c may hold an or, which binds weaker than the joining
    // and. With no filter, the fixed condition stands alone.
    EXPECT_EQ(Listenabfrage::Zusammensetzen(auftraege, {"c", {}}, {0, 0}).Bedingung(),
              "(c) and (AufAktuell=1)");
    EXPECT_EQ(Listenabfrage::Zusammensetzen(auftraege, {}, {0, 0}).Bedingung(), "AufAktuell=1");

    // A total of zero drops the second part, while an empty result from a filled table keeps it,
    // as in 0 von insgesamt 2500.
    EXPECT_EQ(Listenabfrage::Zeilenzahltext(25, 130), "25 von insgesamt 130");
    EXPECT_EQ(Listenabfrage::Zeilenzahltext(0, 0), "0");

    // No columns: nothing to run.
    Listenkonfiguration leer = Kundenliste();
    leer.Standardbelegung.clear();
    // The customer layout stored above is found by its mPrefskennung. Under the old one this list
    // would get columns again.
    leer.mPrefskennung = QStringLiteral("LeereListe");
    EXPECT_TRUE(Listenabfrage::Zusammensetzen(Geoeffnet(leer), {}, {0, 1}).Leer());
}

TEST_F(ListenTest, ClosingStoresWhatTheNextOpeningReads) {
    Listenkonfiguration angebote = Geoeffnet(Angebotsliste());
    QList<int> ausrichtungen(7, 1);
    ausrichtungen[1] = 3;
    // Formats are not handed over, so Schliessen must take them from the configuration itself.
    // Widths may mix fixed numbers and star shares and have to come back as the same text.
    angebote.Schliessen(QStringLiteral("120,40,2*,2*,1*,3*,1*"), ausrichtungen,
                        QStringLiteral("<Listboxoptik TextSize=\"9\"/>"), QString(), {3, -1});
    // This starts from the same defaults as the first configuration, so the changed widths,
    // alignment and sort order can only come from what was stored.
    const Listenkonfiguration wieder = Geoeffnet(Angebotsliste());
    EXPECT_EQ(wieder.BreitenText(), "120,40,2*,2*,1*,3*,1*");
    EXPECT_EQ(wieder.Ausrichtungen[1], 3);
    EXPECT_EQ(wieder.Formateliste, angebote.Formateliste);
    EXPECT_EQ(wieder.OptikText, "<Listboxoptik TextSize=\"9\"/>");
    EXPECT_EQ(Listenkonfiguration::SortierungAusText(wieder.SortierText, 7),
              (Listensortierung{3, -1}));
}

TEST_F(ListenTest, CellTextsByTypeAndFormat) {
    struct Fall {
        QVariant wert;
        const char* typ;
        const char* format;
        QString text;
    };
    // Type names count in any letter case. An unknown date format falls back to the short form,
    // while zero dates and texts that are no date give an empty cell. In number formats, comma and
    // point are pattern signs and come out the German way, and a backslash takes the next
    // character literally.
    const Fall faelle[] = {
        {1234.5, "Double", "###,###,##0.00\\ \\€", "1.234,50 €"},
        {QVariant(), "Double", "###,###,##0.00", ""},
        {-1234, "integer", "", "-1234"},
        {0, "Integer", "", "0"},
        {12.345, "Currency", "###,###,##0.00", "12,35"},
        {"2022-03-05 14:07:00", "Datetime", "", "05.03.22 14:07"},
        {"2022-03-05 14:07:00", "Datetime", "Shortdatetime", "05.03.22 14:07"},
        {"2022-03-05 14:07:00", "Datetime", "Unbekannt", "05.03.22 14:07"},
        {"2022-03-05 14:07:00", "Datetime", "SQLDate", "2022-03-05"},
        {"2022-03-05 14:07:00", "DATE", "SQLDate", "2022-03-05"},
        {"2022-03-05", "Date", "SQLDate", "2022-03-05"},
        {"0000-00-00 00:00:00", "Datetime", "", ""},
        {"0000-00-00", "Date", "SQLDate", ""},
        {"", "Datetime", "", ""},
        {"kein Datum", "Date", "", ""},
        {"2022-03-05 08:05:00", "Time", "OwnShort", "08:05"},
        {"true", "Boolean", "Pict", "Ja"},
        {0, "Boolean", "", "Nein"},
        {1, "Boolean", "OK", "OK"},
        {"false", "Boolean", "OK", ""},
        {"a\tb", "Enum", "", "a\tb"},
    };
    for (const Fall& fall : faelle) {
        // Selecting a bound value gives a real field without a declared column type, so the text
        // has to follow from the type name passed to Zelltext.
        auto rs = mDb.Db().SQLSelect(QStringLiteral("Select ?"), {fall.wert});
        ASSERT_TRUE(rs);
        // IdxField counts from 1, whereas columns and positions in the list count from 0.
        const DatabaseField feld = rs->IdxField(1);
        EXPECT_EQ(Listenzellen::Zelltext(feld, fall.typ, fall.format), fall.text)
            << fall.typ << " " << qPrintable(fall.wert.toString()) << " " << fall.format;
        // The tag keeps the yes or no whatever the cell shows: with the format OK a false gives an
        // empty text but still a valid tag. The other types carry none.
        const QVariant tag = Listenzellen::Zelltag(feld, fall.typ);
        if (QString(fall.typ) == "Boolean")
            EXPECT_EQ(tag, QVariant(fall.text == "Ja" || fall.text == "OK"));
        else
            EXPECT_FALSE(tag.isValid());
    }
}

// The invoice list shows its three amounts alike, each with the currency
// sign, as a German user reads them.
TEST_F(ListenTest, InvoiceAmountsShowTheCurrencySign) {
    Listenkonfiguration k;
    Dokumentlisten::Rechnungsliste(k);
    k = Geoeffnet(k);
    auto rs = mDb.Db().SQLSelect(QStringLiteral("Select 1234.5"));
    ASSERT_TRUE(rs);
    const DatabaseField feld = rs->IdxField(1);
    for (const char* titel : {"Nettobetrag", "USt.", "Bruttobetrag"}) {
        SCOPED_TRACE(titel);
        const qsizetype spalte = k.Spaltentitel.indexOf(QString::fromUtf8(titel));
        // indexOf gives -1 for a missing title, which would index outside the lists two lines
        // below, so the test must stop here.
        ASSERT_GE(spalte, 0);
        EXPECT_EQ(Listenzellen::Zelltext(feld, k.Typenliste[spalte], k.Formateliste[spalte]),
                  QStringLiteral("1.234,50 €"));
    }
}

TEST_F(ListenTest, AppearanceRecordReadsBackAndNeverFailsTheOpening) {
    struct Fall {
        QString text;
        float groesse;
        int zeilenhoehe;
        bool fett;
        int linien;
    };
    // Empty text, another root element or broken markup gives size 12 and row height 19. A
    // Listboxoptik root in any spelling is read: 3.9 grid lines become 3, an unreadable size
    // becomes 0 with row height -1, and Bold is set by TRUE but not by 1.
    const Fall faelle[] = {
        {"", 12, 19, false, 0},
        {"<Listboxoptik TextSize=\"10.5\" Bold=\"TRUE\" GridLineHorizontal=\"3.9\"/>", 10.5f, 16,
         true, 3},
        {"<listboxoptik TextSize=\"abc\" Bold=\"1\"/>", 0, -1, false, 0},
        {"<Anderes TextSize=\"8\"/>", 12, 19, false, 0},
        {"<Listboxoptik TextSize=\"8\"", 12, 19, false, 0},
    };
    for (const Fall& fall : faelle) {
        Listboxoptik optik;
        optik.Schriftname = QStringLiteral("Arial");
        optik.GridLineHorizontal = 0;
        optik.Anwenden(fall.text);
        EXPECT_FLOAT_EQ(optik.TextSize, fall.groesse) << qPrintable(fall.text);
        EXPECT_EQ(optik.Zeilenhoehe, fall.zeilenhoehe) << qPrintable(fall.text);
        EXPECT_EQ(optik.Bold, fall.fett) << qPrintable(fall.text);
        EXPECT_EQ(optik.GridLineHorizontal, fall.linien) << qPrintable(fall.text);
    }

    // A record without attributes changes only the row height.
    Listboxoptik ohne;
    ohne.Anwenden(QStringLiteral("<Listboxoptik/>"));
    EXPECT_EQ(ohne.TextSize, 0);
    EXPECT_EQ(ohne.Zeilenhoehe, -1);

    Listboxoptik optik;
    optik.Schriftname = QStringLiteral("Arial");
    optik.TextSize = 10.5f;
    optik.GridLineVertikal = 4;
    optik.LeseLinien = optik.Italic = optik.Underline = true;
    const QString text = optik.Text();
    EXPECT_TRUE(text.contains("TextSize=\"10.5\"")) << qPrintable(text);
    // The font name is not part of the record, so whoever reads one must set Schriftname
    // beforehand, as is done for zurueck below.
    EXPECT_FALSE(text.contains("Arial"));
    Listboxoptik zurueck;
    zurueck.Schriftname = QStringLiteral("Arial");
    zurueck.Anwenden(text);
    EXPECT_EQ(zurueck.Schriftname, "Arial");
    // 10.5 has an exact binary form, so the way through text can be checked for plain equality.
    EXPECT_EQ(zurueck.TextSize, 10.5f);
    EXPECT_EQ(zurueck.GridLineVertikal, 4);
    EXPECT_TRUE(zurueck.LeseLinien && zurueck.Italic && zurueck.Underline && !zurueck.Bold);
    EXPECT_EQ(zurueck.Zeilenhoehe, 16);
}

TEST_F(ListenTest, TextsSortByTheirSpelledOutFormInSql) {
    for (const char* name : {"muf", "Müller", "9", "muel", "10", "Abc"})
        Kunde(QString::fromUtf8(name), QString::fromUtf8(name));
    Listenkonfiguration kunden = Geoeffnet(Kundenliste());
    for (int richtung : {1, -1}) {
        Listenzeilenquelle quelle(mDb.Db(),
                                  Listenabfrage::Zusammensetzen(kunden, {}, {1, richtung}),
                                  kunden.Typenliste, kunden.Formateliste);
        ASSERT_TRUE(quelle.Laden());
        // Digits sort as text, so 10 comes before 9. The ü counts as ue, which puts Müller, read
        // as mueller, between muel and muf.
        QStringList erwartet{"10", "9", "Abc", "muel", "Müller", "muf"};
        // Turning the list round gives the descending order because no two of these names share a
        // sort text.
        if (richtung < 0) std::reverse(erwartet.begin(), erwartet.end());
        EXPECT_EQ(Spalte(quelle, 1), erwartet);
        // Number and name are equal in this test, so the row's key can be compared with the name
        // expected at that place.
        EXPECT_EQ(quelle.RowTag(0), erwartet[0]);
        // Sorted in memory, in the order the connection's sort function gives.
        ASSERT_TRUE(quelle.Abfrage().SortiertImSpeicher());
        // SQLite knows such a function only on a connection where it was registered. The statement
        // names it and is run directly below, so this has to come first.
        ASSERT_TRUE(Merixmodul::SortiertextBereitstellen(mDb.Db()));
        QStringList inSql;
        auto rs = mDb.Db().SQLSelect(quelle.Abfrage().Anweisung());
        for (; rs && !rs->AtEnd(); rs->MoveNext()) inSql << rs->IdxField(2).StringValue();
        EXPECT_EQ(inSql, erwartet);
        EXPECT_EQ(quelle.Zeilenzahltext(), "6 von insgesamt 6");
    }
    // Capitals, umlauts and other letters sort as the connection's function
    // sorts them.
    for (const char* name : {"ÄRGER", "Straße", "STRASSEN", "Öl", "oem", "Élan", "elan", "Zürich",
                             "zuerst", "İstanbul", "ŒUVRE", "Über", "uebel", "ẞE", "ssf"})
        Kunde(QString::fromUtf8(name), QString::fromUtf8(name));
    // No order is written out for the larger set; the source's order is held against the
    // database's. If the statement failed, inSql would stay empty and the comparison would fail
    // too.
    for (int richtung : {1, -1}) {
        Listenzeilenquelle quelle(mDb.Db(),
                                  Listenabfrage::Zusammensetzen(kunden, {}, {1, richtung}),
                                  kunden.Typenliste, kunden.Formateliste);
        ASSERT_TRUE(quelle.Laden());
        QStringList inSql;
        auto rs = mDb.Db().SQLSelect(quelle.Abfrage().Anweisung());
        for (; rs && !rs->AtEnd(); rs->MoveNext()) inSql << rs->IdxField(2).StringValue();
        EXPECT_EQ(Spalte(quelle, 1), inSql);
    }

    // The function lives on the connection only; the schema never names it.
    EXPECT_EQ(
        mDb.Db()
            .SelectValue(QStringLiteral("Select count(*) from sqlite_master where sql like ?"),
                         {"%" + Merixmodul::kSortiertextFunktion + "%"})
            .toInt(),
        0);
}

TEST_F(ListenTest, RowSourceBindsTheFilterAndHoldsABoundedCache) {
    // Numbers are padded to five digits, so their text order is also their numeric order. Odd ones
    // live in Ulm and even ones in Bonn, 1250 each.
    for (int i = 0; i < 2500; ++i)
        Kunde(QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')),
              QStringLiteral("Kunde %1").arg(i),
              i % 2 ? QStringLiteral("Ulm") : QStringLiteral("Bonn"));
    Listenkonfiguration kunden = Kundenliste();
    kunden.FixFilter = QStringLiteral("Kunden.KnOrt='Ulm'");
    kunden = Geoeffnet(kunden);

    // A value that looks like SQL is only a value; an "or" cannot escape the
    // fixed condition.
    Listenzeilenquelle boese(
        mDb.Db(),
        Listenabfrage::Zusammensetzen(kunden, {"Kunden.KnAnzeige = ?", {"x' or '1'='1"}}, {0, 1}),
        kunden.Typenliste, kunden.Formateliste);
    ASSERT_TRUE(boese.Laden());
    EXPECT_EQ(boese.Zeilenzahl(), 0);
    Listenzeilenquelle oder(
        mDb.Db(),
        Listenabfrage::Zusammensetzen(kunden, {"Kunden.KnAnzeige = ? or 1=1", {"Kunde 0"}}, {0, 1}),
        kunden.Typenliste, kunden.Formateliste);
    ASSERT_TRUE(oder.Laden());
    // Kunde 0 lives in Bonn. Without brackets around the filter, the and would bind first and let
    // that customer in as row 1251.
    EXPECT_EQ(oder.Zeilenzahl(), 1250);

    Listenzeilenquelle quelle(mDb.Db(), Listenabfrage::Zusammensetzen(kunden, {}, {0, -1}),
                              kunden.Typenliste, kunden.Formateliste);
    ASSERT_TRUE(quelle.Laden());
    ASSERT_EQ(quelle.Zeilenzahl(), 1250);
    // Descending and limited to Ulm, the list starts with the highest odd number, 2499, followed
    // by 2497.
    EXPECT_EQ(quelle.RowTag(0), "K02499");
    EXPECT_EQ(quelle.Zelle(0, 1), "Kunde 2499");
    // Walking through every row makes the source load far more blocks than it may hold, so early
    // ones must give way. Key and first column must agree on each row, or a block would sit at the
    // wrong place.
    for (int i = 0; i < quelle.Zeilenzahl(); ++i)
        ASSERT_EQ(quelle.Zelle(i, 0), quelle.RowTag(i).toString()) << i;
    EXPECT_LE(quelle.GehalteneZeilen(),
              Listenzeilenquelle::kBlockzeilen * Listenzeilenquelle::kBloeckeHoechstens);
    // Back to the top after the bottom: read again, same texts.
    EXPECT_EQ(quelle.Zelle(1, 1), "Kunde 2497");
    // Neither column 7 nor row 5000 exists; both read as empty text, so a caller needs no range
    // check.
    EXPECT_EQ(quelle.Zelle(1, 7), "");
    EXPECT_EQ(quelle.Zelle(5000, 0), "");

    // A failing statement gives an empty list, and the count still runs.
    kunden.FromClause = QStringLiteral(" from KeineTabelle");
    Listenzeilenquelle kaputt(mDb.Db(), Listenabfrage::Zusammensetzen(kunden, {}, {0, 1}),
                              kunden.Typenliste, kunden.Formateliste);
    EXPECT_FALSE(kaputt.Laden());
    EXPECT_EQ(kaputt.Zeilenzahltext(), "0 von insgesamt 2500");
}

TEST_F(ListenTest, KeysAreReadAsTheRowsAreAskedForAndTheCountIsKept) {
    for (int i = 0; i < 2500; ++i) {
        Kunde(QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')),
              QStringLiteral("Kunde %1").arg(i));
        // Spreads 101 discount values over 2500 rows, about 25 rows to a value. The comparisons
        // below therefore also depend on equal discounts coming back in the same order.
        ASSERT_TRUE(mDb.Db().SQLExecute(
            QStringLiteral("update Kunden set KnRabatt=? where KnNummer=?"),
            {(i * 37) % 101, QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0'))}));
    }
    ASSERT_TRUE(mDb.Db().Commit());
    Listenkonfiguration kunden = Kundenliste();
    kunden.Standardbelegung = QStringLiteral("KnNummer|1*||1;KnRabatt|1*||1");
    kunden = Geoeffnet(kunden);
    const Listenabfrage abfrage = Listenabfrage::Zusammensetzen(kunden, {}, {1, -1});
    // A query sorted in memory would need its keys up front, so reading in slices can be watched
    // only when the database sorts.
    ASSERT_FALSE(abfrage.SortiertImSpeicher());

    // The statement's own order, read in full, to compare with.
    QVariantList erwartet;
    auto rs = mDb.Db().SQLSelect(abfrage.Anweisung());
    for (; rs && !rs->AtEnd(); rs->MoveNext()) erwartet << rs->IdxField(1).Value();
    ASSERT_EQ(erwartet.size(), 2500);

    Listenzeilenquelle quelle(mDb.Db(), abfrage, kunden.Typenliste, kunden.Formateliste);
    ASSERT_TRUE(quelle.Laden());
    // Laden readies the reading but fetches no key until a row is asked for.
    EXPECT_EQ(quelle.GeleseneZeilen(), 0);
    EXPECT_EQ(quelle.Zelle(39, 0), erwartet[39].toString());
    // Asking for row 39 reads one full block, not just 40 keys.
    EXPECT_EQ(quelle.GeleseneZeilen(), Listenzeilenquelle::kBlockzeilen);
    // Far down at once, then on from there; nothing before is read again.
    EXPECT_EQ(quelle.RowTag(2010), erwartet[2010]);
    // 450 of the 2500 keys are still unread here, which the next step needs: a write matters to an
    // open statement only while it has rows left.
    EXPECT_EQ(quelle.GeleseneZeilen(), 2050);
    // A write on the connection while keys remain unread: the rest of the
    // open statement would no longer be the reading the first rows came
    // from, so the next slice reads every key afresh, the new row among
    // them (its empty discount sorts last).
    EXPECT_EQ(quelle.Neulesungen(), 0);
    Kunde(QStringLiteral("K99999"), QStringLiteral("Neu"));
    // False means nothing is left to read. Ten more keys were asked for, but the fresh reading
    // took in all 2501.
    EXPECT_FALSE(quelle.Weiterlesen(10));
    EXPECT_EQ(quelle.Neulesungen(), 1);
    EXPECT_EQ(quelle.GeleseneZeilen(), 2501);
    EXPECT_EQ(quelle.RowTag(2500), QVariant(QStringLiteral("K99999")));
    EXPECT_GE(quelle.Zeilenzahl(), 2500);
    EXPECT_TRUE(quelle.Vollstaendig());
    EXPECT_FALSE(quelle.Weiterlesen(10));
    // Most of these keys were handed out before the write. The fresh reading must put them at the
    // same places, or rows would move under the user.
    for (int i = 0; i < 2060; ++i) ASSERT_EQ(quelle.RowTag(i), erwartet[i]) << i;
    ASSERT_TRUE(mDb.Db().Commit());

    // The unfiltered count is read once and again only after a change, here
    // or through another connection; a new sort of the same list keeps it.
    int schritte = 0;
    // The handler is called again and again while a statement runs, so schritte measures the work
    // done. Returning true lets the statement continue.
    mDb.Db().SetProgressHandler(
        [&schritte] {
            ++schritte;
            return true;
        },
        100);
    EXPECT_EQ(quelle.Insgesamt(), 2501);
    EXPECT_GT(schritte, 10);
    ASSERT_TRUE(quelle.Laden(Listenabfrage::Zusammensetzen(kunden, {}, {1, 1})));
    EXPECT_EQ(quelle.Zeilenzahl(), 2501);
    // Reset after Laden, whose own reading also drives the handler, so the next limit measures the
    // count text alone.
    schritte = 0;
    EXPECT_EQ(quelle.Zeilenzahltext(), "2501 von insgesamt 2501");
    EXPECT_LT(schritte, 10) << "the count was not run again";
    ASSERT_TRUE(mDb.Db().SQLExecute(QStringLiteral("delete from Kunden where KnNummer='K00000'")));
    EXPECT_EQ(quelle.Insgesamt(), 2500);
    // SQLite allows one writer at a time, so this deletion must be committed before the second
    // connection can make its own.
    ASSERT_TRUE(mDb.Db().Commit());
    {
        SQLiteDatabase andere(mDb.Datei());
        ASSERT_TRUE(andere.Connect());
        ASSERT_TRUE(
            andere.SQLExecute(QStringLiteral("delete from Kunden where KnNummer='K00001'")));
        ASSERT_TRUE(andere.Commit());
    }
    // SQLite's change counters belong to one connection and don't show what andere deleted, so the
    // kept total has to be checked against the file as well.
    EXPECT_EQ(quelle.Insgesamt(), 2499);
    // The handler refers to the local schritte, while the database belongs to the fixture and
    // outlives this test body. Left in place, it would write to a variable that is gone.
    mDb.Db().SetProgressHandler({});

    // Rows far past the end ask for nothing that does not exist.
    ASSERT_TRUE(quelle.Laden());
    // Rounding this row up to a full block would overflow an int. The reading has to end at the
    // last of the 2499 rows, and the row has no key.
    EXPECT_FALSE(quelle.RowTag(std::numeric_limits<int>::max()).isValid());
    EXPECT_EQ(quelle.GeleseneZeilen(), 2499);
    ASSERT_TRUE(quelle.Laden());
    EXPECT_FALSE(quelle.Weiterlesen(std::numeric_limits<int>::max()));
}

// A list may outlive its connection (a client switch closes the file while
// the list still reads on idle): from then on its rows read nothing, neither
// from the closed connection nor from whatever is opened in its place.
TEST_F(ListenTest, ARowSourceReadsNothingOnceItsConnectionIsClosedOrReplaced) {
    ASSERT_TRUE(mDb.Db().SQLExecute(QStringLiteral("begin")));
    for (int i = 0; i < 2500; ++i)
        Kunde(QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')),
              QStringLiteral("Kunde %1").arg(i));
    ASSERT_TRUE(mDb.Db().Commit());
    const Listenkonfiguration kunden = Geoeffnet(Kundenliste());
    const struct {
        const char* Name;
        std::function<void(SQLiteDatabase&)> Trennen;
    } faelle[] = {
        {"closed", [](SQLiteDatabase& db) { db.Close(); }},
        {"opened anew", [](SQLiteDatabase& db) { ASSERT_TRUE(db.Connect()); }},
        // As a client switch does; the next case connects afresh.
        {"destroyed", [](SQLiteDatabase&) { Merixmodul::DatenbankSchliessen(); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // Two of the cases leave no usable connection behind. Datenbank is asked first, so
        // mDb.Db() is not touched when the connection object no longer exists.
        if (!Merixmodul::Datenbank() || !mDb.Db().IsConnected()) {
            auto db = std::make_unique<SQLiteDatabase>(mDb.Datei());
            ASSERT_TRUE(db->Connect());
            mDb.Installieren(std::move(db));
        }
        // Unsorted, so that keys are read in slices.
        Listenzeilenquelle quelle(mDb.Db(), Listenabfrage::Zusammensetzen(kunden, {}, {0, 0}),
                                  kunden.Typenliste, kunden.Formateliste);
        ASSERT_TRUE(quelle.Laden());
        // True means more keys remain: 100 of 2500 are read, and the source is cut off in the
        // middle of its reading.
        ASSERT_TRUE(quelle.Weiterlesen(100));
        // Reading this cell loads its block. The block with row 99 is not loaded, so after the cut
        // that row still has its key but an empty cell.
        EXPECT_EQ(quelle.Zelle(0, 1), "Kunde 0");
        EXPECT_TRUE(quelle.Verbunden());

        fall.Trennen(mDb.Db());
        // This holds after a new Connect too: the same object is open again, but the source
        // belongs to the earlier connection.
        EXPECT_FALSE(quelle.Verbunden());
        // Complete although 2400 rows were never read: nothing more can come, and a caller that
        // reads on until the list is complete has to stop.
        EXPECT_TRUE(quelle.Vollstaendig());
        EXPECT_FALSE(quelle.Weiterlesen(1000));
        EXPECT_EQ(quelle.Zeilenzahl(), 100);
        EXPECT_EQ(quelle.Zelle(0, 1), "Kunde 0") << "what was read stays";
        EXPECT_EQ(quelle.RowTag(99), "K00099");
        EXPECT_EQ(quelle.Zelle(99, 1), "");
        EXPECT_FALSE(quelle.RowTag(100).isValid());
        EXPECT_EQ(quelle.Insgesamt(), 0);
        EXPECT_FALSE(quelle.Laden());
        // A failed Laden also drops the 100 keys that had stayed readable until now.
        EXPECT_EQ(quelle.GeleseneZeilen(), 0);
    }
}

// Files keep yes-or-no flags as 1/0 and as 'true'/'false'; a fixed filter
// finds both spellings and its cells read both alike.
TEST_F(ListenTest, StoredFlagsCountInBothSpellings) {
    // Creates the indexes for the lists, among them the one looked for in the query plan at the
    // end.
    ASSERT_TRUE(Merixmodul::ListenindizesAnlegen(mDb.Db()));
    struct Auftrag {
        const char* nummer;
        QVariant aktuell;
        bool wahr;
    };
    const Auftrag auftraege[] = {{"A-1", 1, true},
                                 {"A-2", 0, false},
                                 {"A-3", QStringLiteral("true"), true},
                                 {"A-4", QStringLiteral("false"), false},
                                 {"A-5", QVariant(), false}};
    for (const Auftrag& a : auftraege)
        ASSERT_TRUE(mDb.Db().SQLExecute(
            QStringLiteral("insert into AktAuftraege (AufNummer, AufAktuell) values (?,?)"),
            {QString::fromLatin1(a.nummer), a.aktuell}));

    // The current-order list, with the flag as a shown column too.
    Listenkonfiguration k;
    // Taking tables and fixed filter from the invoked list setup ties the test to the condition
    // that list uses; just the shown columns and the storage key are changed.
    Dokumentlisten::Auftragsliste(k);
    k.Feldliste += QStringLiteral(";AufAktuell|AktAuftraege|Boolean|Aktuell");
    k.Standardbelegung = QStringLiteral("AufNummer|1*||1;AufAktuell|1*||1");
    k.mPrefskennung = QStringLiteral("FlaggenStdMainlist");
    k = Geoeffnet(k);
    Listenzeilenquelle aktuelle(mDb.Db(), Listenabfrage::Zusammensetzen(k, {}, {0, 1}),
                                k.Typenliste, k.Formateliste);
    ASSERT_TRUE(aktuelle.Laden());
    EXPECT_EQ(Spalte(aktuelle, 0), QStringList({"A-1", "A-3"}));
    EXPECT_EQ(Spalte(aktuelle, 1), QStringList({"Ja", "Ja"}));
    EXPECT_EQ(aktuelle.Zeilenzahltext(), "2 von insgesamt 5");

    // Zusammensetzen reads the fixed filter afresh, so clearing it needs no new opening.
    k.FixFilter.clear();
    Listenzeilenquelle alle(mDb.Db(), Listenabfrage::Zusammensetzen(k, {}, {0, 1}), k.Typenliste,
                            k.Formateliste);
    ASSERT_TRUE(alle.Laden());
    ASSERT_EQ(alle.Zeilenzahl(), 5);
    for (int i = 0; i < 5; ++i) {
        // An empty flag, as in A-5, reads as no in the cell.
        EXPECT_EQ(alle.CellTag(i, 1).toBool(), auftraege[i].wahr) << auftraege[i].nummer;
        for (const bool wahr : {true, false}) {
            const QString bedingung =
                Merixmodul::Wahrheitsbedingung(QStringLiteral("AufAktuell"), wahr);
            const bool trifft =
                mDb.Db()
                    .SelectValue(QStringLiteral("Select count(*) from AktAuftraege where "
                                                "AufNummer=? and ") +
                                     bedingung,
                                 {QString::fromLatin1(auftraege[i].nummer)})
                    .toInt() == 1;
            // In SQL a comparison with null is not true, so A-5 meets neither condition although
            // its cell shows a no. The other four must meet exactly one of the two.
            EXPECT_EQ(trifft, auftraege[i].aktuell.isValid() && auftraege[i].wahr == wahr)
                << auftraege[i].nummer << " " << wahr;
        }
    }

    // Still served by the flag's index: the current orders are few.
    auto plan = mDb.Db().SQLSelect(
        QStringLiteral("Explain query plan Select AufNummer from AktAuftraege where ") +
        Dokumentlisten::kNurAktuelleAuftraege);
    ASSERT_TRUE(plan && !plan->AtEnd());
    // The fourth column of the plan describes the step in words. The condition has to compare the
    // column directly, since one wrapped in a function could not use a plain index on it and would
    // scan the table.
    EXPECT_TRUE(plan->IdxField(4).StringValue().contains("merix_liste_Aktauftraege_AufAktuell"))
        << qPrintable(plan->IdxField(4).StringValue());
}

}  // namespace
}  // namespace merix
