/*
 * Checks that an XML root name leads to the right costing model, and that the database upgrade
 * prices stored positions with those models. Upgrade tests write positions with a fixed old price,
 * run the upgrade and compare what it stored with known figures or with the models asked directly.
 * Each test holds a Registriert, or lets Aktualisiert hold one, for as long as the kinds are
 * needed. The last two tests run the models alone, for their effect on an open transaction and for
 * extreme numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Kalkulationsdaten.h"
#include "costing/Kalkulationsarten.h"
#include "costing/Kalkulationsklasse.h"
#include "costing/LfpKalkulationsklasse.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "database/Datenbankaktualisierung.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// The program's costing kinds for one test; the registry is global.
class Registriert {
  public:
    Registriert() { KalkulationsmodelleRegistrieren(); }
    // Puts null back for the four roots, so the kinds do not stay for whichever test runs next in
    // the process. A kind added to the program has to be added to this list as well.
    ~Registriert() {
        for (const char* wurzel : {"DigitaldruckKalkulation", "IndigoKalkulation",
                                   "OffsetKalkulation", "LFPKalkulation"})
            KalkulationsartRegistrieren(QString::fromUtf8(wurzel), nullptr);
    }
};

// Stores the costings as positions of a version-11 file at the purchase
// price 7.5, upgrades the file with the program's costing kinds and returns
// the positions' purchase prices, in order.
std::vector<double> Aktualisiert(SQLiteDatabase& db, const std::vector<QString>& kalkulationen) {
    // A failed statement returns the list still empty, so callers assert its size before they
    // index it.
    std::vector<double> preise;
    int nummer = 0;
    for (const QString& kalkulation : kalkulationen)
        if (!db.SQLExecute(QStringLiteral("Insert into Positionen (PosNr,PosDruckHist,"
                                          "PosEinkaufspreis) values (?,?,7.5)"),
                           {++nummer, kalkulation}))
            return preise;
    // Sets the file back to version 11 so that the upgrade has work to do. The commit ends the
    // transaction the inserts opened, and the upgrade starts without one.
    if (!db.SQLExecute(QStringLiteral("Update Vorgabe set VorInhalt='11' where VorKennung like "
                                      "'Datenbankversion'")) ||
        !db.Commit())
        return preise;
    // The version was changed by SQL, past the preferences, so a value cached earlier could hide
    // the 11 from the upgrade.
    Prefs::PrefCacheGlob() = Prefs::PrefCache();
    Registriert arten;

    Merixmodul::DatenbankAktualisieren();

    for (int nr = 1; nr <= nummer; ++nr)
        preise.push_back(
            db.SelectValue(QStringLiteral("select PosEinkaufspreis from Positionen where PosNr=?"),
                           {nr})
                .toDouble());
    return preise;
}

TEST(Kalkulationsarten, BuildsTheModelTheRootNamesForAPosition) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    Registriert arten;
    const auto toner = KalkulationAusXml(test::Tonerauftrag());
    ASSERT_TRUE(toner);
    EXPECT_EQ(toner->Maschinenname(), QStringLiteral("Farbe 1"));
    // 1000 copies of 2 pages at 4 to a sheet make 500 sheets: 1000 clicks at 0.2 are 200, two
    // packs of paper 100, the setup 15 and 500 / 3000 hours at 30 another 5. That is 320, or 0.32
    // a copy.
    EXPECT_DOUBLE_EQ(toner->Einzelpreis(true), 0.32);
    EXPECT_EQ(toner->Papier->Format->Breite, 320);
    // The root is written in small letters on purpose: the lookup of the kind ignores case.
    const auto presse = KalkulationAusXml(QStringLiteral("<indigokalkulation Maschine='1'/>"));
    ASSERT_TRUE(presse);
    EXPECT_EQ(presse->Maschinenname(), QStringLiteral("Presse 2"));
    EXPECT_EQ(presse->Bezeichnung, QStringLiteral("Digitaldruck"));
    // The older toner form is read by the model, but is no costing kind.
    EXPECT_FALSE(KalkulationAusXml(QStringLiteral("<DruckElement Auflage='5'/>")));
    // Two failures to tell apart: an unknown root gives a null pointer, which a caller must check,
    // while broken XML throws.
    EXPECT_THROW(KalkulationAusXml(QStringLiteral("<IndigoKalkulation")), XmlException);
}

TEST(Kalkulationsarten, TheUpgradePricesStoredJobsWithTheRealModels) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    // One job with a model, one root without a registered kind and one run of 0. Only the first
    // gets a new price; the others keep the 7.5 they were stored with.
    const std::vector<QString> kalkulationen = {
        test::Tonerauftrag(),
        QStringLiteral("<DruckElement Auflage='500' MaschinenID='1' MaterialID='1' Umfang='2' "
                       "Nutzen='4'/>"),
        QStringLiteral("<IndigoKalkulation Auflage='0' Maschine='1' Papier='1'/>"),
    };
    const std::vector<double> preis = Aktualisiert(db.Db(), kalkulationen);
    ASSERT_EQ(preis.size(), 3u);
    EXPECT_DOUBLE_EQ(preis[0], 0.32);
    EXPECT_EQ(preis[1], 7.5) << "the older root is no costing of its own";
    EXPECT_EQ(preis[2], 7.5) << "a run of 0 gives no unit purchase price";
}

TEST(Kalkulationsarten, TheUpgradePricesOffsetAndLargeFormatJobsAsTheirModelsDo) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    test::Grossformatbestand(db.Db());
    ASSERT_TRUE(db.Db().SQLExecute(QStringLiteral(
        "Insert into OffsetMaschine (ODID,ODName,ODAuflagenstabilitaet,ODDruckeproStunde,"
        "ODEinrichtungspauschale,ODFarbwerke,ODPlattenpreis,ODPlattenZusatz,ODRuestzeit,"
        "ODPlattenruestzeit,ODStundenpreis,ODWendung) values "
        "(1,'Vierfarben',100000,11000,55,4,16.5,3,30,8,118,1)")));
    ASSERT_TRUE(db.Db().SQLExecute(
        QStringLiteral("Insert into OffsetFarben (OFID,OFName,OFMenge,OFPreis,OFReichweite) "
                       "values (1,'Cyan',1000,30,2),(2,'Schwarz',1000,25,2)")));
    QString offset = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><OffsetKalkulation Auflage=\"2500\" "
        "Maschine=\"1\" Papier=\"1\" SeitenProBlatt=\"8\" Umfang=\"16\" "
        "Beschnittzugabe=\"3\">");
    // The first four slots alternate between inks 1 and 2, the other four carry ID 0. The second
    // arg fills both places marked %2, so front and back get the same ink.
    for (int slot = 0; slot < 8; ++slot)
        offset += QStringLiteral(
                      "<Druckfarbe Nummer=\"%1\" SchoenID=\"%2\" Schoendeckung=\"40\" "
                      "WiderID=\"%2\" Widerdeckung=\"25\"/>")
                      .arg(slot)
                      .arg(slot < 4 ? 1 + slot % 2 : 0);
    offset += QStringLiteral("</OffsetKalkulation>");
    QString grossformat;
    {
        // Machine 1 and paper 2 are the rows of Grossformatbestand. Building the job through its
        // setters and writing it out gives the upgrade the XML the model itself produces.
        LfpKalkulationsklasse job;
        job.SetMaschinenID(1);
        job.SetPapierID(2);
        job.SetAuflage(20);
        job.SetEndbreite(594);
        job.SetEndhoehe(841);
        job.SetQualitaet(QStringLiteral("Fein"));
        // Has to come last, because Autonutzen works from the paper and the end sizes set above,
        // and there is no window here to set the value.
        job.SetSeitenProBlatt(job.Autonutzen());
        grossformat = job.XML().ToString();
    }
    // Ties the job to the root name the other tests spell out; under a root without a kind the
    // position would just keep its old price.
    ASSERT_TRUE(grossformat.contains(QStringLiteral("<LfpKalkulation")));
    const std::vector<double> preis = Aktualisiert(db.Db(), {offset, grossformat});
    ASSERT_EQ(preis.size(), 2u);
    const double offsetpreis = OffsetKalkulationsklasse(offset).Einzelpreis(true);
    const double grossformatpreis = LfpKalkulationsklasse(grossformat).Einzelpreis(true);
    // Without these two checks the comparison below could succeed with 0 on both sides. It is an
    // exact one: the upgrade has to store the model's price unrounded.
    EXPECT_GT(offsetpreis, 0);
    EXPECT_GT(grossformatpreis, 0);
    EXPECT_EQ(preis[0], offsetpreis);
    EXPECT_EQ(preis[1], grossformatpreis);
}

TEST(Kalkulationsarten, BuildingAModelNeitherWritesNorCommits) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    test::Grossformatbestand(db.Db());
    Registriert arten;
    const QString grossformat =
        QStringLiteral("<LfpKalkulation Maschine='1' Papier='2' Auflage='10' Endloslaenge='500'/>");
    const QString presse = QStringLiteral(
        "<IndigoKalkulation Maschine='1' Papier='1'><Druckfarbe Nummer='0' "
        "SchoenID='1' Schoendeckung='10'/></IndigoKalkulation>");

    // The test data ends with a commit, so a transaction seen after the loop can only come from a
    // model. Asking for the total makes each model calculate and not just parse.
    ASSERT_FALSE(db.Db().InTransaction());
    for (const QString& xml : {test::Tonerauftrag(), presse, grossformat})
        KalkulationAusXml(xml)->Gesamtpreis(false);
    EXPECT_FALSE(db.Db().InTransaction()) << "a model outside a unit of work opens none";

    ASSERT_TRUE(db.Db().SQLExecute(QStringLiteral(
        "Insert into Formate (ForID,ForName,ForBreite,ForHoehe) values (2,'A5',148,210)")));
    ASSERT_TRUE(db.Db().InTransaction());
    for (const QString& xml : {test::Tonerauftrag(), presse, grossformat})
        KalkulationAusXml(xml)->Gesamtpreis(false);
    // A commit inside a model would end the transaction and fail here; a rollback would also take
    // away the A5 row that is read next.
    EXPECT_TRUE(db.Db().InTransaction()) << "the caller's unit of work stays open";
    EXPECT_EQ(db.Db().SelectValue(QStringLiteral("select ForName from Formate where ForID=2")),
              QStringLiteral("A5"));
}

// Numbers a costing from elsewhere may carry: beyond a double, not a number,
// beyond 64 bits. Every model reads them as a missing or bounded value, and
// every priced figure stays finite and of the sign its formula gives.
TEST(Kalkulationsarten, HostileNumbersGiveFinitePricesOfTheRightSign) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    test::Grossformatbestand(db.Db());
    ASSERT_TRUE(db.Db().SQLExecute(QStringLiteral(
        "Insert into OffsetMaschine (ODID,ODName,ODAuflagenstabilitaet,ODDruckeproStunde,"
        "ODEinrichtungspauschale,ODFarbwerke,ODPlattenpreis,ODPlattenZusatz,ODRuestzeit,"
        "ODPlattenruestzeit,ODStundenpreis,ODWendung) values "
        "(1,'Vierfarben',1,11000,55,4,16.5,3,30,8,118,0)")));
    ASSERT_TRUE(db.Db().SQLExecute(
        QStringLiteral("Insert into OffsetFarben (OFID,OFName,OFMenge,OFPreis,OFReichweite) "
                       "values (1,'Cyan',1000,30,2)")));
    ASSERT_TRUE(db.Db().Commit());
    Registriert arten;

    QString farben;
    for (int nummer = 0; nummer < 8; ++nummer)
        farben += QStringLiteral(
                      "<Druckfarbe Nummer='%1' SchoenID='1' Schoendeckung='40' "
                      "WiderID='1' Widerdeckung='25'/>")
                      .arg(nummer);
    // Each text keeps one %1 for the attributes. The inks are joined on with their numbers already
    // filled in, so the later arg call finds no other marker to replace.
    const QString modelle[] = {
        QStringLiteral("<DigitaldruckKalkulation Maschine='1' Papier='1' Schoendruck='4' "
                       "Widerdruck='4' %1/>"),
        QStringLiteral("<DruckElement MaschinenID='1' MaterialID='1' Schoendruck='4' "
                       "Widerdruck='4' %1/>"),
        QStringLiteral("<IndigoKalkulation Maschine='1' Papier='1' %1>") + farben +
            QStringLiteral("</IndigoKalkulation>"),
        QStringLiteral("<OffsetKalkulation Maschine='1' Papier='1' %1>") + farben +
            QStringLiteral("</OffsetKalkulation>"),
        QStringLiteral("<LfpKalkulation Maschine='1' Papier='2' Widerdruck='ja' %1/>"),
    };
    // 1e999 is beyond a double, while 1e308 still fits and overflows only once it is multiplied.
    // The long integer is the largest signed 64-bit number, where adding 1 would already overflow,
    // and 400 is an ordinary value for comparison.
    const char* const zahlen[] = {
        "1e999", "-1e999", "NaN", "-Infinity", "1e308", "9223372036854775807", "400"};
    for (const QString& modell : modelle) {
        for (const char* zahl : zahlen) {
            QString attribute;
            // All eight attributes get the same number at once, so extreme factors meet inside one
            // formula, such as copies times pages, and not only one at a time.
            for (const char* name : {"Auflage", "Umfang", "Marge", "Endbreite", "Endhoehe",
                                     "Beschnittzugabe", "Endloslaenge", "Nutzen"})
                attribute +=
                    QStringLiteral("%1='%2' ").arg(QLatin1String(name), QLatin1String(zahl));
            const QString xml = modell.arg(attribute);
            // The older toner form is read by the toner model alone.
            std::shared_ptr<Kalkulationsbasis> k = KalkulationAusXml(xml);
            if (!k) k = std::make_shared<Kalkulationsklasse>(xml);
            for (const bool ohneMarge : {false, true}) {
                const double gesamt = k->Gesamtpreis(ohneMarge);
                const double einzeln = k->Einzelpreis(ohneMarge);
                // Both halves are needed: infinity passes the test for the sign, and a negative
                // margin could give a finite price below 0.
                EXPECT_TRUE(std::isfinite(gesamt) && gesamt >= 0)
                    << gesamt << " " << xml.toStdString();
                EXPECT_TRUE(std::isfinite(einzeln) && einzeln >= 0)
                    << einzeln << " " << xml.toStdString();
            }
            // The run is held to a billion even where the XML asks for more, as with the 64-bit
            // maximum.
            EXPECT_LE(k->Auflage(), 1'000'000'000) << xml.toStdString();
        }
    }
}

}  // namespace
}  // namespace merix
