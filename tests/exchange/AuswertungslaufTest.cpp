/*
 * Checks the sales report by writing it from a small database built for each test and reading the
 * finished file back. Rows go in through Rechnen, Kunde and Auftrag; Schreiben commits them, runs
 * the report for one month of 2022 and returns the sheets as AuswertungLesen finds them. The run
 * is given the path of the database file and not the test's connection, so rows must be committed
 * before it starts. The invoice list and the customer sheet rest on the amounts stored with the
 * invoices, the other three sheets on the positions. A last test runs over the large shop data on
 * a thread of its own and compares the totals with sums made by the database.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "Auswertungsdatei.h"
#include "Shopdaten.h"
#include "database/Grunddaten.h"
#include "exchange/Auswertungslauf.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Dateigrenze.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Auswertungsblatt;

// A client file with the invoices, orders and positions of one test, and the
// report of a period written from it.
class Auswertungslauf : public ::testing::Test {
  protected:
    // The base data gives names to product groups 1 and 2, to article 5 and to number 1 of both
    // machine tables. Tests use other numbers to reach the rows for unknown entries.
    void SetUp() override {
        Ausfuehren("Insert into Statistikgruppen (stgID, stgName) values (1, 'Flyer & Karten')");
        Ausfuehren("Insert into Statistikgruppen (stgID, stgName) values (2, 'Broschüren')");
        Ausfuehren("Insert into Artikel (ArtID, ArtBezeichnung) values (5, 'Falzen')");
        Ausfuehren("Insert into Maschinen (msid, msname) values (1, 'Farbdrucker')");
        Ausfuehren("Insert into OffsetMaschine (ODID, ODName) values (1, 'Zweifarben')");
        mDb.Db().Commit();
        // The groups are loaded into the module after they are stored, so a test that adds groups
        // has to commit and call this again.
        Merixmodul::StatistikgruppenLaden();
    }

    // A failed ASSERT here ends only the helper, so the test goes on. The message then shows the
    // statement together with the database's error.
    void Ausfuehren(const char* sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(mDb.Db().SQLExecute(QString::fromUtf8(sql), werte))
            << sql << ": " << mDb.Db().ErrorMessage().toStdString();
    }

    // The constructor lets a test write an invoice as a short list in braces and leave out the
    // values at the end.
    struct Rechnung {
        // The date of zeros stands for an invoice that is not cancelled, and an empty text means
        // the same to the report.
        Rechnung(QString nummer, QString datum, QString kunde, double netto, double steuer,
                 QString auftrag, double vollsteuer = 19, QString titel = QStringLiteral("Auftrag"),
                 QString storno = QStringLiteral("0000-00-00 00:00:00"), QString schnappschuss = {})
            : Nummer(nummer),
              Datum(datum),
              Kunde(kunde),
              Netto(netto),
              Steuer(steuer),
              Auftrag(auftrag),
              Vollsteuer(vollsteuer),
              Titel(titel),
              Storno(storno),
              Schnappschuss(schnappschuss) {}
        QString Nummer;
        QString Datum;
        QString Kunde;
        double Netto = 0;
        double Steuer = 0;
        QString Auftrag;
        double Vollsteuer = 19;
        QString Titel = QStringLiteral("Auftrag");
        QString Storno = QStringLiteral("0000-00-00 00:00:00");
        // Goes into RngAuftrag. When it is filled, the report takes the positions from this copy;
        // when it is empty, from the stored order.
        QString Schnappschuss;
    };
    // The gross amount is always net plus tax and the reduced rate always 7, so a test can vary
    // only the full rate.
    void Rechnen(const Rechnung& r) {
        Ausfuehren(
            "Insert into Rechnungen (RngNummer, RngTitel, KnNummer, AufNummer, RngAuftrag, "
            "RngDatum, RngStornodatum, RngNetto, RngSteuer, RngBrutto, RngFullTax, RngRedTax) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7)",
            {r.Nummer, r.Titel, r.Kunde, r.Auftrag, r.Schnappschuss, r.Datum, r.Storno, r.Netto,
             r.Steuer, r.Netto + r.Steuer, r.Vollsteuer});
    }
    void Kunde(const char* nummer, const char* anzeige) {
        Ausfuehren("Insert into Kunden (KnNummer, KnAnzeige) values (?, ?)",
                   {QString::fromUtf8(nummer), QString::fromUtf8(anzeige)});
    }
    struct Position {
        // Judging by the expected taxes, class 0 is taxed at the invoice's full rate, class 1 at
        // its reduced rate and class 2 not at all.
        Position(double preis, int klasse = 0, quint64 artikel = 0, quint64 gruppe = 1,
                 QString kalkulation = {}, bool berechnen = true, double menge = 1,
                 double rabatt = 0)
            : Preis(preis),
              Klasse(klasse),
              Artikel(artikel),
              Gruppe(gruppe),
              Kalkulation(kalkulation),
              Berechnen(berechnen),
              Menge(menge),
              Rabatt(rabatt) {}
        double Preis = 0;
        int Klasse = 0;
        quint64 Artikel = 0;
        quint64 Gruppe = 1;
        QString Kalkulation;
        bool Berechnen = true;
        double Menge = 1;
        double Rabatt = 0;
    };
    // Stores the positions of an order in one group. The group number grows with each call, so the
    // positions of two orders in a test never share a group.
    void Auftrag(const QString& nummer, const std::vector<Position>& positionen) {
        const qint64 gruppe = ++mGruppen;
        Ausfuehren(
            "Insert into PosGruppen (GrpID, AufNummer, AngID, GrpNummer) values (?, ?, 0, 1)",
            {gruppe, nummer});
        // Position numbers start at 1 within each order.
        int nr = 0;
        for (const Position& p : positionen)
            Ausfuehren(
                "Insert into Positionen (GrpID, PosNr, PosMenge, PosEinzelpreis, PosRabatt, "
                "PosRedTax, PosBerechnung, ArtID, stgID, PosDruckHist) values (?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?)",
                {gruppe, ++nr, p.Menge, p.Preis, p.Rabatt, p.Klasse, p.Berechnen ? 1 : 0,
                 qint64(p.Artikel), qint64(p.Gruppe), p.Kalkulation});
    }

    // Builds the job for the run, while the overload above stores an order. Months count from 0,
    // so the default 2 is March, the month most invoices here are dated in.
    Auswertungsauftrag Auftrag(int monat = 2) {
        Auswertungsauftrag auftrag;
        auftrag.Datenbankdatei = mDb.Datei();
        auftrag.Zeitraum.Jahr = 2022;
        auftrag.Zeitraum.Zeitraum = Auswertungszeitraum::Monatlich;
        auftrag.Zeitraum.Ziel = monat;
        auftrag.Zieldatei = Ziel();
        auftrag.Zaehler = &mZaehler;
        return auftrag;
    }
    // Lies in the folder of the database file, which lets SchreibfehlerBehaeltAlteDatei count all
    // files the run may leave behind.
    QString Ziel() const { return QDir(mDb.Ordner()).filePath(QStringLiteral("Auswertung.xml")); }

    // Commits first, because the run reads the file by its path and would not see rows of an open
    // transaction. A run that did not finish shows as a failed check here, together with its
    // message.
    std::vector<Auswertungsblatt> Schreiben(int monat = 2) {
        mDb.Db().Commit();
        const Auswertungsergebnis ergebnis = Merixmodul::AuswertungSchreiben(Auftrag(monat));
        EXPECT_EQ(ergebnis.Ergebnis, Auswertungsergebnis::Art::Geschrieben)
            << ergebnis.Meldung.toStdString();
        EXPECT_EQ(ergebnis.Meldung, QString());
        return test::AuswertungLesen(test::Dateitext(Ziel()));
    }

    // The reference points into the given list, which therefore has to outlive it. For a missing
    // name the failure is recorded and a static empty sheet returned, so that the reference stays
    // valid in that case too.
    static const Auswertungsblatt& Blatt(const std::vector<Auswertungsblatt>& blaetter,
                                         const char* name) {
        for (const Auswertungsblatt& b : blaetter)
            if (b.Name == QLatin1String(name)) return b;
        static const Auswertungsblatt keins;
        ADD_FAILURE() << "no sheet " << name;
        return keins;
    }

    test::Testdatenbank mDb;
    std::atomic<qint64> mZaehler{0};
    qint64 mGruppen = 0;
};

// Of the five invoices three belong in the list for March 2022: R1, R2 and R5. R2 is stored before
// R1, so the expected order proves that the list is sorted by date.
TEST_F(Auswertungslauf, Rechnungsliste) {
    Kunde("00815", "Druck & <Bindung>");
    Rechnen({"R2", "2022-03-03 14:30:00", "00815", 1234.5, 234.56, "B2", 19,
             QStringLiteral("Druck & Bindung")});
    Rechnen({"R1", "2022-03-01 09:00:00", "K-17", -80, -15.2, "B1"});
    // Dated inside the month but cancelled, so it must not appear.
    Rechnen({"R3", "2022-03-02 09:00:00", "K-17", 500, 95, "B3", 19, "Storniert",
             "2022-03-05 10:00:00"});
    // The same month one year earlier, which shows that the year counts too.
    Rechnen({"R4", "2021-03-02 09:00:00", "K-17", 500, 95, "B4"});
    // An empty cancellation date counts as not cancelled, just like the date of zeros.
    Rechnen({"R5", "2022-03-04 09:00:00", "K-17", 1, 0, "B5", 19, "leeres Storno", ""});
    const auto blaetter = Schreiben();
    ASSERT_EQ(blaetter.size(), 5u);
    const QStringList namen = {"Rechnungsliste", "Warengruppen", "Maschinen", "Artikel", "Kunden"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(blaetter[std::size_t(i)].Name, namen[i]);

    const Auswertungsblatt& liste = blaetter[0];
    // A header, three invoices and the total row. The count the table claims has to match the rows
    // that are there.
    EXPECT_EQ(liste.Zeilenangabe, 5);
    ASSERT_EQ(liste.Zeilen.size(), 5u);
    const auto& erste = liste.Zeilen[1];
    EXPECT_EQ(erste[0].Text, "R1");
    // The time of day is dropped: 09:00 on the first becomes midnight of the same day.
    EXPECT_EQ(erste[1].Text, "2022-03-01T00:00:00.000");
    EXPECT_EQ(erste[3].Text, "K-17");
    EXPECT_EQ(erste[5].Text, "-80");
    const auto& zweite = liste.Zeilen[2];
    EXPECT_EQ(zweite[0].Text, "R2");
    EXPECT_EQ(zweite[1].Text, "2022-03-03T00:00:00.000");
    EXPECT_EQ(zweite[2].Text, "Druck & Bindung");
    // The leading zeros survive only if the number is written as text.
    EXPECT_EQ(zweite[3].Text, "00815");
    EXPECT_EQ(zweite[4].Text, "Druck & <Bindung>");
    EXPECT_EQ(zweite[5].Text, "1234.5");
    EXPECT_EQ(liste.Zeilen[3][0].Text, "R5");
    const auto& summe = liste.Zeilen[4];
    EXPECT_EQ(summe[0].Text, "Insgesamt 3 Rechnungen");
    // The total row has fewer cells than the data rows: net is cell 5 of an invoice but cell 1
    // here, followed by tax and gross. The formula reaches from three rows up to the row just
    // above.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(summe[std::size_t(i)].Formel, "=SUM(R[-3]C:R[-1]C)");
    // 1234.5 - 80 + 1 is 1155.5. The stored value has to be right as well as the formula.
    EXPECT_DOUBLE_EQ(summe[1].Text.toDouble(), 1234.5 - 80 + 1);

    // Customer numbers are text, also on the customer sheet.
    const Auswertungsblatt& kunden = blaetter[4];
    // This customer comes first, having the largest gross amount.
    EXPECT_EQ(kunden.Zeilen[1][0].Text, "00815");
    EXPECT_EQ(kunden.Zeilen[1][1].Text, "Druck & <Bindung>");
}

// The total row adds amounts in cents; the sum of the doubles must not show
// its binary remainder (0.1 + 0.2 is 0.30000000000000004).
TEST_F(Auswertungslauf, RechnungslistensummeInCent) {
    // In the first case the taxes 0.019 and 0.038 make 0.06 and the gross amounts 0.119 and 0.238
    // make 0.36. In the second, 0.1 + 0.2 - 0.3 must cancel out completely and leave 1234.56. The
    // expected texts also fix the format, with no zeros at the end: 11.4, not 11.40.
    const struct {
        std::vector<std::pair<double, double>> betraege;
        const char* netto;
        const char* steuer;
        const char* brutto;
    } faelle[] = {
        {{{0.1, 0.019}, {0.2, 0.038}}, "0.3", "0.06", "0.36"},
        {{{1234.56, 234.57}, {0.1, 0.02}, {0.2, 0.04}, {-0.3, -0.06}},
         "1234.56",
         "234.57",
         "1469.13"},
        {{{19.99, 3.8}, {19.99, 3.8}, {19.99, 3.8}}, "59.97", "11.4", "71.37"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.netto);
        // Each case starts without invoices, or its totals would include those of the case before.
        // The report file itself is simply written again.
        Ausfuehren("Delete from Rechnungen");
        int nummer = 0;
        for (const auto& [netto, steuer] : fall.betraege)
            Rechnen({QStringLiteral("R%1").arg(++nummer), "2022-03-01 09:00:00", "K-17", netto,
                     steuer, "B1"});
        const auto blaetter = Schreiben();
        ASSERT_FALSE(blaetter.empty());
        const auto& summe = blaetter[0].Zeilen.back();
        // The label, net, tax and gross, which the next lines read by index.
        ASSERT_EQ(summe.size(), 4u);
        EXPECT_EQ(summe[1].Text, fall.netto);
        EXPECT_EQ(summe[2].Text, fall.steuer);
        EXPECT_EQ(summe[3].Text, fall.brutto);
        // The customer sheet sums the same invoices, by customer and in all.
        const Auswertungsblatt& kunden = Blatt(blaetter, "Kunden");
        // All invoices of a case belong to K-17, so there is a header, one customer and the total.
        ASSERT_EQ(kunden.Zeilen.size(), 3u);
        const auto& kunde = kunden.Zeilen[1];
        EXPECT_EQ(kunde[3].Text, fall.netto);
        EXPECT_EQ(kunde[4].Text, fall.steuer);
        EXPECT_EQ(kunde[5].Text, fall.brutto);
        // The cells of this total row are one place further left than those of the customer row:
        // net is cell 2 here and cell 3 there.
        const auto& alle = kunden.Zeilen[2];
        EXPECT_EQ(alle[2].Text, fall.netto);
        EXPECT_EQ(alle[3].Text, fall.steuer);
        EXPECT_EQ(alle[4].Text, fall.brutto);
    }
}

TEST_F(Auswertungslauf, PositionenNachGruppeMaschineUndArtikel) {
    // An invoice written at 16 % while today's rate is 19.
    Rechnen({"R1", "2022-03-10", "1", 0, 0, "B1", 16});
    // Article 77 and group 9 are not in the base data. The second position therefore has to appear
    // under "NEU" and "Keine Zuordnung", and untaxed because of its class 2.
    Auftrag(QStringLiteral("B1"), {{100, 0, 5, 1}, {3, 2, 77, 9}});
    Rechnen({"R2", "2022-03-11", "1", 0, 0, "B2", 19});
    // A position with a calculation counts on the machine sheet and not on the article sheet, even
    // if it names an article, as the one at 50 does. A calculation that cannot be read still
    // counts as one and lands under "Sonstige". The position at 999 is not to be charged and must
    // appear nowhere. In the last one 2 × 20 less 10 % makes 36.
    Auftrag(QStringLiteral("B2"),
            {{10.05, 0, 0, 2},
             {50, 2, 5, 1, QStringLiteral("<DigitaldruckKalkulation Maschine=\"1\"/>")},
             {70, 0, 0, 1, QStringLiteral("<OffsetKalkulation Maschine=\"1\"/>")},
             {5, 0, 0, 1, QStringLiteral("<DigitaldruckKalkulation Maschine=")},
             {8, 0, 0, 1, QStringLiteral("<LfpKalkulation Maschine=\"4\"/>")},
             {999, 0, 5, 1, QString(), false},
             {20, 0, 5, 1, QString(), true, 2, 10}});
    // The copy kept with the invoice counts, not the order as it is now.
    Rechnen({"R3", "2022-03-12", "1", 0, 0, "B3", 19, "Kopie", "0000-00-00 00:00:00",
             QStringLiteral("<?xml version=\"1.0\"?><Auftragsklasse><Positionsgruppenliste>"
                            "<Positionsgruppe><Position Einzelpreis=\"20\" Menge=\"1\" "
                            "Steuerklasse=\"1\" Artikel=\"5\" Statistikgruppe=\"2\"/>"
                            "</Positionsgruppe></Positionsgruppenliste></Auftragsklasse>")});
    // If the stored order were used, its 1000 would show up under "Falzen" and "Broschüren". The
    // copy has a position of 20 at the reduced rate instead.
    Auftrag(QStringLiteral("B3"), {{1000, 0, 5, 2}});
    const auto blaetter = Schreiben();
    // Counts invoices, not positions.
    EXPECT_EQ(mZaehler.load(), 3);

    // The rows are keyed by label, without header and total. This works here because no two rows
    // of a sheet share a name.
    const auto artikel = test::Summenzeilen(Blatt(blaetter, "Artikel"));
    const auto maschinen = test::Summenzeilen(Blatt(blaetter, "Maschinen"));
    const auto gruppen = test::Summenzeilen(Blatt(blaetter, "Warengruppen"));
    // Holds references to the maps above, which therefore have to stay alive as long as the table.
    // The group sheet covers all charged positions, so its net of 269 for "Flyer & Karten" mixes
    // machine and article work.
    const struct Erwartet {
        const std::map<QString, std::vector<double>>& Blatt;
        const char* Zeile;
        double Netto;
        double Steuer;
    } erwartet[] = {
        // 100 at 16 %, 2 × 20 less 10 % at 19 %, 20 at the reduced 7 %.
        {artikel, "Falzen", 100 + 36 + 20, 16 + 36 * 0.19 + 1.4},
        {artikel, "NEU", 3, 0},
        // 19 % of 10.05 is 1.9095: the sheets hold cents.
        {artikel, "Sonstige", 10.05, 1.91},
        {maschinen, "Farbdrucker", 50, 0},
        {maschinen, "Zweifarben", 70, 13.3},
        // Not readable, or a machine no table holds.
        {maschinen, "Sonstige", 13, 13 * 0.19},
        {gruppen, "Flyer & Karten", 100 + 50 + 70 + 5 + 8 + 36, 16 + 13.3 + 13 * 0.19 + 36 * 0.19},
        {gruppen, "Broschüren", 10.05 + 20, 3.31},
        {gruppen, "Keine Zuordnung", 3, 0},
    };
    for (const Erwartet& e : erwartet) {
        SCOPED_TRACE(e.Zeile);
        const auto it = e.Blatt.find(QString::fromUtf8(e.Zeile));
        ASSERT_NE(it, e.Blatt.end());
        // The tolerance only absorbs the error of binary fractions. A tax left at 1.9095 instead
        // of 1.91 would fail.
        EXPECT_NEAR(it->second[0], e.Netto, 1e-9);
        EXPECT_NEAR(it->second[1], e.Steuer, 1e-9);
        EXPECT_NEAR(it->second[2], e.Netto + e.Steuer, 1e-9);
    }
    // With three expected rows on each of these sheets, the exact size rules out any further row.
    EXPECT_EQ(artikel.size(), 3u);
    EXPECT_EQ(maschinen.size(), 3u);
    EXPECT_DOUBLE_EQ(artikel.at(QStringLiteral("Sonstige"))[1], 1.91);

    // Largest gross first; the total sums the rows above it.
    const Auswertungsblatt& blatt = Blatt(blaetter, "Maschinen");
    EXPECT_EQ(blatt.Zeilenangabe, 5);
    // Gross decides: 83.30 for "Zweifarben", 50 for "Farbdrucker" and 15.47 for "Sonstige".
    EXPECT_EQ(blatt.Zeilen[1][0].Text, "Zweifarben");
    EXPECT_EQ(blatt.Zeilen[3][0].Text, "Sonstige");
    EXPECT_EQ(blatt.Zeilen[4][1].Formel, "=SUM(R[-3]C:R[-1]C)");
    // The share of the total row is the whole, written as 1.
    EXPECT_EQ(blatt.Zeilen[4][4].Text, "1");
}

// The sum sheets hold amounts in cents, as the invoices do: the tax of a
// group is rounded once, gross is net and tax, the totals add the rows.
TEST_F(Auswertungslauf, SummenblaetterInCent) {
    // The group number in Positionen is filled in later, so the table needs only price and tax
    // class.
    struct Fall {
        const char* Gruppe;
        std::vector<Position> Positionen;
        const char* Netto;
        const char* Steuer;
        const char* Brutto;
    };
    // In the last case the prices add up to 17.9, whose tax of 3.401 becomes 3.4, and the gross is
    // 17.9 + 3.4 = 21.3, formed from the rounded tax.
    const Fall faelle[] = {
        {"Einzeln", {{10.05}}, "10.05", "1.91", "11.96"},
        // 7 % of 0.35 is 0.0245; twice that is rounded once: 0.05, not 0.04.
        {"Zweimal", {{0.35, 1}, {0.35, 1}}, "0.7", "0.05", "0.75"},
        {"Flyer", {{17.6}, {0.1}, {0.2}}, "17.9", "3.4", "21.3"},
    };
    // Raised before use, so the new groups are 11, 12 and 13 and cannot collide with groups 1 and
    // 2 from SetUp.
    qint64 gruppe = 10;
    int nummer = 0;
    for (const Fall& fall : faelle) {
        Ausfuehren("Insert into Statistikgruppen (stgID, stgName) values (?, ?)",
                   {++gruppe, QString::fromUtf8(fall.Gruppe)});
        const QString auftrag = QStringLiteral("C%1").arg(++nummer);
        Rechnen({QStringLiteral("R%1").arg(nummer), "2022-03-10", "1", 0, 0, auftrag});
        // A copy, as the cases are const and each position still needs the number of its group.
        std::vector<Position> positionen = fall.Positionen;
        for (Position& p : positionen) p.Gruppe = quint64(gruppe);
        Auftrag(auftrag, positionen);
    }
    mDb.Db().Commit();
    // The groups were added after SetUp loaded them, so they are read again before the report
    // needs their names.
    Merixmodul::StatistikgruppenLaden();
    const auto blaetter = Schreiben();
    const Auswertungsblatt& blatt = Blatt(blaetter, "Warengruppen");
    // The cases plus header and total. Groups 1 and 2 have no positions here and must not get a
    // row.
    ASSERT_EQ(blatt.Zeilen.size(), std::size(faelle) + 2);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Gruppe);
        const auto zeile = std::find_if(blatt.Zeilen.begin(), blatt.Zeilen.end(),
                                        [&](const auto& z) { return z[0].Text == fall.Gruppe; });
        ASSERT_NE(zeile, blatt.Zeilen.end());
        EXPECT_EQ((*zeile)[1].Text, fall.Netto);
        EXPECT_EQ((*zeile)[2].Text, fall.Steuer);
        EXPECT_EQ((*zeile)[3].Text, fall.Brutto);
    }
    const auto& summe = blatt.Zeilen.back();
    // The totals add the rounded rows: 1.91 + 0.05 + 3.4 is 5.36 in tax, and 28.65 + 5.36 is 34.01
    // gross.
    EXPECT_EQ(summe[1].Text, "28.65");
    EXPECT_EQ(summe[2].Text, "5.36");
    EXPECT_EQ(summe[3].Text, "34.01");
}

// An offset press and a toner machine of the same number are two machines.
TEST_F(Auswertungslauf, GleicheNummerAndereMaschinenart) {
    // Number and name are both the same, so neither of them alone may serve to tell the machines
    // apart.
    Ausfuehren("Insert into Maschinen (msid, msname) values (2, 'Gleichnamig')");
    Ausfuehren("Insert into OffsetMaschine (ODID, ODName) values (2, 'Gleichnamig')");
    Rechnen({"R1", "2022-03-10", "1", 0, 0, "B1"});
    Auftrag(QStringLiteral("B1"),
            {{10, 0, 0, 1, QStringLiteral("<DigitaldruckKalkulation Maschine=\"2\"/>")},
             {30, 0, 0, 1, QStringLiteral("<OffsetKalkulation Maschine=\"2\"/>")}});
    const auto blaetter = Schreiben();
    const Auswertungsblatt& blatt = Blatt(blaetter, "Maschinen");
    // Read row by row, because Summenzeilen would merge two rows with the same label into one.
    ASSERT_EQ(blatt.Zeilen.size(), 4u);
    EXPECT_EQ(blatt.Zeilen[1][1].Text, "30");
    EXPECT_EQ(blatt.Zeilen[2][1].Text, "10");
    // Both are taxed at the same rate, so 30 of 40 is a share of 0.75, whether taken from net or
    // gross.
    EXPECT_DOUBLE_EQ(blatt.Zeilen[1][4].Text.toDouble(), 0.75);
}

TEST_F(Auswertungslauf, Kundenblatt) {
    Kunde("10001", "Schmidt & Co");
    Kunde("10002", "Meyer");
    Rechnen({"R1", "2022-03-01", "10001", 100, 19, "B1"});
    Rechnen({"R2", "2022-03-02", "10001", 50, 9.5, "B2"});
    Rechnen({"R3", "2022-03-03", "10002", 300, 57, "B3"});
    // This customer number has no row in Kunden. The invoice is still listed, with an empty name,
    // and comes last with its amount of 0.
    Rechnen({"R4", "2022-03-04", "10003", 0, 0, "B4"});
    const auto blaetter = Schreiben();
    const Auswertungsblatt& kunden = Blatt(blaetter, "Kunden");
    EXPECT_EQ(kunden.Zeilenangabe, 5);
    ASSERT_EQ(kunden.Zeilen.size(), 5u);
    EXPECT_EQ(kunden.Zeilen[1][0].Text, "10002");
    EXPECT_EQ(kunden.Zeilen[1][2].Text, "1");
    // 300 of 450 for the single invoice of 10002. The two invoices of 10001 come to 150 together
    // and so take second place, although their number is lower.
    EXPECT_DOUBLE_EQ(kunden.Zeilen[1][6].Text.toDouble(), 300.0 / 450);
    EXPECT_EQ(kunden.Zeilen[2][0].Text, "10001");
    EXPECT_EQ(kunden.Zeilen[2][1].Text, "Schmidt & Co");
    EXPECT_EQ(kunden.Zeilen[2][2].Text, "2");
    EXPECT_DOUBLE_EQ(kunden.Zeilen[2][6].Text.toDouble(), 150.0 / 450);
    EXPECT_EQ(kunden.Zeilen[3][1].Text, "");
    const auto& summe = kunden.Zeilen[4];
    EXPECT_EQ(summe[1].Text, "4");
    EXPECT_DOUBLE_EQ(summe[2].Text.toDouble(), 450);
    EXPECT_DOUBLE_EQ(summe[3].Text.toDouble(), 85.5);
    EXPECT_DOUBLE_EQ(summe[4].Text.toDouble(), 535.5);
    // The cells from net to share carry a formula over the three customer rows. The number of
    // invoices in cell 1 is checked only as a value.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(summe[std::size_t(i)].Formel, "=SUM(R[-3]C:R[-1]C)");
    EXPECT_EQ(summe[5].Text, "1.0");
}

// No invoice in the period: every sheet is there with totals of a plain 0.
// The range the run adds for the index selects exactly the invoices of the
// period's own conditions, the first and last second of each month included.
TEST_F(Auswertungslauf, IndexbereichWieZeitraum) {
    // The dates sit on both sides of the month, quarter and year borders. They rise with the
    // numbers, so sorting by date gives R1 to R10. Some have no time of day, a form that a
    // comparison of texts must not lose at a border.
    int nummer = 0;
    for (const char* datum :
         {"2021-12-31 23:59:59", "2022-01-01 00:00:00", "2022-01-31", "2022-02-15 12:00:00",
          "2022-03-31 23:59:59", "2022-04-01 00:00:00", "2022-06-30 23:59:59", "2022-07-01",
          "2022-12-31 23:59:59", "2023-01-01 00:00:00"})
        Rechnen({QStringLiteral("R%1").arg(++nummer), datum, "1", 1, 0, "B"});
    mDb.Db().Commit();
    const struct Fall {
        int Zeitraum;
        int Ziel;
        bool Kumulativ;
    } faelle[] = {{0, 0, false}, {0, 2, false}, {0, 2, true},  {0, 11, true},
                  {1, 0, false}, {1, 1, false}, {1, 3, false}, {2, 0, false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message()
                     << fall.Zeitraum << "/" << fall.Ziel << "/" << fall.Kumulativ);
        Auswertungsauftrag auftrag = Auftrag();
        auftrag.Zeitraum.Zeitraum = fall.Zeitraum;
        auftrag.Zeitraum.Ziel = fall.Ziel;
        auftrag.Zeitraum.Kumulativ = fall.Kumulativ;
        QStringList erwartet;
        // The expected numbers come from the period's own condition, without the extra range. If
        // that range cut off or added an invoice, the two lists would differ.
        const auto zeilen = mDb.Db().SQLSelect(QStringLiteral("Select RngNummer from Rechnungen ") +
                                               Merixmodul::AuswertungFilterwort(auftrag.Zeitraum) +
                                               QStringLiteral(" order by RngDatum"));
        ASSERT_TRUE(zeilen);
        // Fields count from 1 here.
        for (; !zeilen->AtEnd(); zeilen->MoveNext()) erwartet << zeilen->IdxField(1).StringValue();
        // The result set is closed before the run opens the same file.
        zeilen->Close();
        // Two empty lists would agree as well, so each case has to select something.
        ASSERT_FALSE(erwartet.isEmpty());

        ASSERT_EQ(Merixmodul::AuswertungSchreiben(auftrag).Ergebnis,
                  Auswertungsergebnis::Art::Geschrieben);
        const auto blaetter = test::AuswertungLesen(test::Dateitext(Ziel()));
        const Auswertungsblatt& liste = Blatt(blaetter, "Rechnungsliste");
        QStringList gelistet;
        // Leaves out the header and the total row.
        for (std::size_t i = 1; i + 1 < liste.Zeilen.size(); ++i)
            gelistet << liste.Zeilen[i][0].Text;
        EXPECT_EQ(gelistet, erwartet);
        // The counter is shared by all cases, yet matches each one alone, so a run has to start it
        // anew and not add to it.
        EXPECT_EQ(mZaehler.load(), erwartet.size());
    }
}

TEST_F(Auswertungslauf, LeererZeitraum) {
    // The first day after March, so the period is empty although the table is not.
    Rechnen({"R1", "2022-04-01", "1", 10, 1.9, "B1"});
    const auto blaetter = Schreiben();
    ASSERT_EQ(blaetter.size(), 5u);
    const QString text = test::Dateitext(Ziel());
    // A sum over zero rows would point at R[-0]C, and a share of a zero total would divide 0 by 0
    // and print nan. Neither may reach the file.
    EXPECT_FALSE(text.contains(QLatin1String("R[-0]C")));
    EXPECT_FALSE(text.contains(QLatin1String("nan"), Qt::CaseInsensitive));
    for (const Auswertungsblatt& blatt : blaetter) {
        SCOPED_TRACE(blatt.Name.toStdString());
        // Just the header and the total row.
        EXPECT_EQ(blatt.Zeilenangabe, 2);
        ASSERT_EQ(blatt.Zeilen.size(), 2u);
        // Cell 0 holds the label. All cells after it must be a plain 0 without a formula.
        for (std::size_t i = 1; i < blatt.Zeilen[1].size(); ++i) {
            EXPECT_EQ(blatt.Zeilen[1][i].Formel, QString());
            EXPECT_EQ(blatt.Zeilen[1][i].Text.toDouble(), 0);
        }
    }
    EXPECT_EQ(blaetter[0].Zeilen[1][0].Text, "Insgesamt 0 Rechnungen");
}

// A write that fails leaves the report that was there byte for byte.
TEST_F(Auswertungslauf, SchreibfehlerBehaeltAlteDatei) {
    Rechnen({"R1", "2022-03-01", "1", 10, 1.9, "B1"});
    const QByteArray alt = "alte Auswertung";
    {
        // The block closes the file, so the old text is on disk before the run starts.
        QFile datei(Ziel());
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(alt);
    }
    mDb.Db().Commit();
    Auswertungsergebnis ergebnis;
    {
        // The limit is in force only for this block and is gone before the old report is read
        // back.
        test::Dateigrenze grenze(2000);
        ASSERT_TRUE(grenze.Gesetzt());
        ergebnis = Merixmodul::AuswertungSchreiben(Auftrag());
    }
    EXPECT_EQ(ergebnis.Ergebnis, Auswertungsergebnis::Art::Fehlgeschlagen);
    // The message has to name the target in the form the platform shows paths.
    EXPECT_TRUE(ergebnis.Meldung.contains(QDir::toNativeSeparators(Ziel())));
    QFile datei(Ziel());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), alt);
    // The database and the old report: a failed run must not leave a temporary file beside them.
    EXPECT_EQ(QDir(mDb.Ordner()).entryList(QDir::Files).size(), 2);
}

TEST_F(Auswertungslauf, AbbruchSchreibtNichts) {
    Rechnen({"R1", "2022-03-01", "1", 10, 1.9, "B1"});
    mDb.Db().Commit();
    // Set before the run starts, so the outcome does not depend on timing. It is const here, as
    // the run only reads the flag.
    const std::atomic<bool> abbrechen{true};
    Auswertungsauftrag auftrag = Auftrag();
    auftrag.Abbrechen = &abbrechen;
    EXPECT_EQ(Merixmodul::AuswertungSchreiben(auftrag).Ergebnis,
              Auswertungsergebnis::Art::Abgebrochen);
    EXPECT_FALSE(QFile::exists(Ziel()));
}

// The whole history of the shop data, written on a thread of its own (where
// the program's connection must not be touched), read back and checked
// against the database's own sums.
TEST(AuswertungslaufShop, ZwanzigJahre) {
    QString fehler;
    const QString shop = test::Shopdatei(&fehler);
    if (shop.isEmpty()) GTEST_SKIP() << fehler.toStdString();
    QTemporaryDir ordner;
    Auswertungsauftrag auftrag;
    auftrag.Datenbankdatei = shop;
    // Given as a ready condition in place of a period: dates in years that begin with 2, and a
    // cancellation date that begins with 0 or is empty, which both mean not cancelled. The checks
    // below reuse the same text, so both sides select the same invoices.
    auftrag.Filterwort = QStringLiteral(
        "where RngDatum like '2%' and (RngStornodatum like '0%' or RngStornodatum like '')");
    auftrag.Zieldatei = ordner.filePath(QStringLiteral("Shop.xml"));
    std::atomic<qint64> zaehler{0};
    // Starts at -1, a number no count can give, so a Beginn that is never called shows up in the
    // comparison.
    qint64 anzahl = -1;
    auftrag.Zaehler = &zaehler;
    auftrag.Beginn = [&anzahl](qint64 n) { anzahl = n; };
    Auswertungsergebnis ergebnis;
    QThread* thread = QThread::create([&] { ergebnis = Merixmodul::AuswertungSchreiben(auftrag); });
    thread->start();
    // The thread writes to local variables by reference. Waiting for its end keeps them alive and
    // makes their values visible here without a lock. The thread object from create belongs to the
    // caller and is deleted afterwards.
    thread->wait();
    delete thread;
    ASSERT_EQ(ergebnis.Ergebnis, Auswertungsergebnis::Art::Geschrieben)
        << ergebnis.Meldung.toStdString();
    EXPECT_EQ(ergebnis.Meldung, QString());

    // Opened only after the run, as a separate connection for the comparison.
    SQLiteDatabase db(shop);
    ASSERT_TRUE(db.Connect());
    const qint64 rechnungen =
        db.SelectValue(QStringLiteral("Select count(*) from Rechnungen ") + auftrag.Filterwort)
            .toLongLong();
    const double brutto = db.SelectValue(QStringLiteral("Select sum(RngBrutto) from Rechnungen ") +
                                         auftrag.Filterwort)
                              .toDouble();
    // Makes sure that the test really had a large amount of data to work on.
    EXPECT_GT(rechnungen, 10000);
    EXPECT_EQ(anzahl, rechnungen);
    EXPECT_EQ(zaehler.load(), rechnungen);

    const auto blaetter = test::AuswertungLesen(test::Dateitext(auftrag.Zieldatei));
    ASSERT_EQ(blaetter.size(), 5u);
    const QStringList namen = {"Rechnungsliste", "Warengruppen", "Maschinen", "Artikel", "Kunden"};
    for (std::size_t i = 0; i < blaetter.size(); ++i) {
        const Auswertungsblatt& blatt = blaetter[i];
        SCOPED_TRACE(blatt.Name.toStdString());
        EXPECT_EQ(blatt.Name, namen[qsizetype(i)]);
        EXPECT_EQ(blatt.Zeilenangabe, qint64(blatt.Zeilen.size()));
        // All rows except header and total. It has to be positive, or the formula and the sum
        // below would have nothing to cover.
        const qint64 datenzeilen = qint64(blatt.Zeilen.size()) - 2;
        ASSERT_GT(datenzeilen, 0);
        for (const auto& zelle : blatt.Zeilen.back())
            if (!zelle.Formel.isEmpty()) {
                // Each formula has to reach from the first data row to the last, whatever the
                // length of the sheet.
                EXPECT_EQ(zelle.Formel, QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(datenzeilen));
            }
        // Each total equals the sum of its rows.
        const std::size_t bruttospalte = i == 0 ? 7 : i == 4 ? 5 : 3;
        double summe = 0;
        for (qint64 z = 1; z <= datenzeilen; ++z)
            summe += blatt.Zeilen[std::size_t(z)][bruttospalte].Text.toDouble();
        const double gesamt = blatt.Zeilen.back()[i == 4 ? 4 : 3].Text.toDouble();
        // Adding thousands of doubles leaves a small error that grows with the total, so the
        // tolerance has a relative part besides the one cent.
        EXPECT_NEAR(summe, gesamt, 1e-6 * std::abs(gesamt) + 0.01);
        // Only these two sheets are built from the stored invoice amounts and must match the
        // database's sum. The others come from the positions, which need not add up to the same
        // figure.
        if (i == 0 || i == 4) {
            EXPECT_NEAR(gesamt, brutto, 0.01);
        }
    }
    // One row for each selected invoice, none lost or doubled.
    EXPECT_EQ(qint64(blaetter[0].Zeilen.size()) - 2, rechnungen);
}

}  // namespace
}  // namespace merix
