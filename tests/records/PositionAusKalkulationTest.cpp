/*
 * Builds document lines from the XML text of a costing and checks what they take over, and how a
 * line later derives its machine, sheet format and unit word from what it stores. The fixture
 * registers Testkalkulation for one root name and installs a small unit list. Both registrations
 * live outside the fixture, so its destructor takes them back. Aus then creates a line in the
 * chain's group: the root name selects the model, and the model's answers fill the line. Marks
 * raised on the way are counted in the chain's document.
 */
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "Belegkette.h"
#include "costing/Kalkulationsarten.h"
#include "database/Grunddaten.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "records/EinheitenListenKlasse.h"
#include "records/Kalkulationsbasis.h"
#include "records/Papierklasse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// A costing model as a position reads it, taken from the attributes of its
// root: title, description, run, selling and cost totals, machine name and,
// when given, the paper's size.
class Testkalkulation : public Kalkulationsbasis {
  public:
    explicit Testkalkulation(const QString& xml) {
        const XmlNode wurzel = XmlDocument(xml).DocumentElement();
        Bezeichnung = wurzel.GetAttribute(QStringLiteral("Titel"));
        mBeschreibung = wurzel.GetAttribute(QStringLiteral("Text"));
        mAuflage = qint64(Val(wurzel.GetAttribute(QStringLiteral("Auflage"))));
        mPreis = Val(wurzel.GetAttribute(QStringLiteral("Preis")));
        mKosten = Val(wurzel.GetAttribute(QStringLiteral("Kosten")));
        mMaschine = wurzel.GetAttribute(QStringLiteral("Maschine"));
        // Without Breite no paper is set here, which is how the Banner case gets a costing that
        // has no sheet format.
        if (wurzel.HasAttribute(QStringLiteral("Breite"))) {
            // Built from an empty node and not from a key, so no paper row is needed. The next two
            // lines rely on Format being there already.
            Papier = std::make_shared<Papierklasse>(XmlNode());
            Papier->Format->Breite = Val(wurzel.GetAttribute(QStringLiteral("Breite")));
            Papier->Format->Hoehe = Val(wurzel.GetAttribute(QStringLiteral("Hoehe")));
        }
    }
    // The flag switches from the selling total to the cost total, for Plakat from 123.45 to 50.
    double Gesamtpreis(bool ohneAufschlag) override { return ohneAufschlag ? mKosten : mPreis; }
    qint64 Auflage() override { return mAuflage; }
    QString Beschreibung() const override { return mBeschreibung; }
    // A run of 0 gives a unit price of 0 instead of a division by zero. Otherwise the quotient
    // stays unrounded: 123.45 / 500 = 0.2469.
    double Einzelpreis(bool ohneMarge) override {
        return mAuflage == 0 ? 0 : Gesamtpreis(ohneMarge) / double(mAuflage);
    }
    QString Maschinenname() const override { return mMaschine; }
    QString Preishindernis() const override { return {}; }

  private:
    QString mBeschreibung;
    qint64 mAuflage = 0;
    double mPreis = 0;
    double mKosten = 0;
    QString mMaschine;
};

// Spelled differently from the root that Plakat writes by default, so the tests built on Plakat
// already need a lookup that ignores letter case.
const QString kWurzel = QStringLiteral("LFPKalkulation");

QString Plakat(const QString& wurzel = QStringLiteral("LfpKalkulation")) {
    return QStringLiteral(
               "<%1 Titel='Plakat' Text='Plakat A1 4/0' Auflage='500' Preis='123.45' "
               "Kosten='50' Maschine='Presse 2' Breite='321' Hoehe='451'/>")
        .arg(wurzel);
}

// The words go through fromUtf8 because Stück has a letter outside ASCII.
EinheitenKlasse Einheit(qint64 id, const char* singular, const char* plural) {
    EinheitenKlasse einheit(id);
    einheit.Singular = QString::fromUtf8(singular);
    einheit.Plural = QString::fromUtf8(plural);
    return einheit;
}

class PositionAusKalkulationTest : public ::testing::Test {
  protected:
    PositionAusKalkulationTest() {
        KalkulationsartRegistrieren(
            kWurzel, [](const QString& xml) { return std::make_unique<Testkalkulation>(xml); });
        // Installing hands over a function that builds the list; the load that follows puts it to
        // use. The two calls belong together in this order, here and wherever the list is removed.
        Merixmodul::EinheitenlisteInstallieren([] {
            auto liste = std::make_shared<EinheitenListenKlasse>();
            liste->Einheiten = {Einheit(1, "Stück", "Stück"), Einheit(5, "Exemplar", "Exemplare")};
            return liste;
        });
        Merixmodul::EinheitenlisteLaden();
    }
    ~PositionAusKalkulationTest() override {
        // A null factory takes the root name out again, so that later tests in the same program do
        // not meet this model.
        KalkulationsartRegistrieren(kWurzel, nullptr);
        Merixmodul::EinheitenlisteInstallieren(nullptr);
        Merixmodul::EinheitenlisteLaden();
    }

    PositionsKlasse& Aus(const QString& kalkulation, double rabatt = 0,
                         quint64 statistikgruppe = 0) {
        // If the constructor throws, push_back is not reached and the group keeps its lines as
        // they were. On success the group shares ownership, which keeps the returned reference
        // valid.
        auto position =
            std::make_shared<PositionsKlasse>(*mKette.gruppe, kalkulation, rabatt, statistikgruppe);
        mKette.gruppe->Positionen.push_back(position);
        return *position;
    }

    // Declared before the chain, so it is set up first and torn down last.
    test::Testdatenbank mDatenbank;
    test::Belegkette mKette;
};

TEST_F(PositionAusKalkulationTest, TakesTheJobFromTheModelTheRootNamesInAnyLetterCase) {
    for (const char* wurzel : {"LfpKalkulation", "LFPKALKULATION", "lfpkalkulation"}) {
        SCOPED_TRACE(wurzel);
        // Lines pile up in the same group over the three rounds. The marks are cleared each time
        // so that Markiert can be 1 in each round.
        mKette.Gespeichert();
        const QString text = Plakat(QString::fromUtf8(wurzel));
        const PositionsKlasse& p = Aus(text, 5);
        EXPECT_EQ(p.Menge(), 500);
        EXPECT_DOUBLE_EQ(p.Einzelpreis(), 0.2469) << "unrounded";
        // The total before discount; the 5 percent passed in shows only in Rabatt.
        EXPECT_DOUBLE_EQ(p.GesamtpreisNetto, 123.45);
        EXPECT_DOUBLE_EQ(p.Einkaufspreis(), 0.1);
        EXPECT_DOUBLE_EQ(p.GesamtEK, 50);
        EXPECT_EQ(p.Bezeichnung(), QStringLiteral("Plakat"));
        EXPECT_EQ(p.Beschreibung(), QStringLiteral("Plakat A1 4/0"));
        // The costing text is kept word for word, with its root in the spelling it came in.
        EXPECT_EQ(p.DruckHist(), text);
        EXPECT_EQ(p.Rabatt(), 5);
        EXPECT_EQ(p.Steuerklasse(), 0);
        // The rate of class 0 shows that the constructor has already priced the line; on an
        // unpriced line it would be 0.
        EXPECT_EQ(p.Steuersatz, 19);
        EXPECT_TRUE(p.Zeigen());
        EXPECT_TRUE(p.Berechnen());
        EXPECT_FALSE(p.Preisrechner());
        EXPECT_EQ(p.Artikel(), 0u);
        EXPECT_EQ(p.Statistikgruppe(), 0u);
        EXPECT_TRUE(p.Geaendert());
        EXPECT_EQ(mKette.beleg.Markiert, 1);
    }
}

TEST_F(PositionAusKalkulationTest, AnUnknownRootLeavesTheDefaultsAndBadTextThrows) {
    mKette.Gespeichert();
    const PositionsKlasse& p =
        Aus(QStringLiteral("<Angebot Titel='Plakat' Auflage='500' Preis='123.45'/>"), 5, 4);
    EXPECT_EQ(p.Parent, mKette.gruppe.get());
    EXPECT_TRUE(p.Bezeichnung().isEmpty());
    EXPECT_TRUE(p.DruckHist().isEmpty());
    EXPECT_EQ(p.Menge(), 0);
    // The discount of 5 and the statistics group 4 passed to the constructor are dropped too, not
    // just the values from the text.
    EXPECT_EQ(p.Rabatt(), 0);
    EXPECT_EQ(p.Statistikgruppe(), 0u);
    EXPECT_FALSE(p.Zeigen());
    EXPECT_FALSE(p.Geaendert());
    EXPECT_FALSE(mKette.gruppe->Geaendert());
    EXPECT_EQ(mKette.beleg.Markiert, 0);

    // Text cut off in the middle is an error for the caller, unlike a well-formed text with an
    // unknown root, which passes silently.
    EXPECT_THROW(Aus(QStringLiteral("<LfpKalkulation Auflage='500'")), XmlException);
}

TEST_F(PositionAusKalkulationTest, TitleFromTheStatisticsGroupAndUnitFromTheSetting) {
    ASSERT_TRUE(mDatenbank.Db().SQLExecute(
        QStringLiteral("Insert into Statistikgruppen (stgID,stgName) values (4,'Flyer')")));
    // Has to follow the insert: it reads the groups, and the title Flyer comes from what it has
    // read.
    Merixmodul::StatistikgruppenLaden();
    const struct {
        quint64 statistikgruppe;
        // A setting of 0 counts like none and gives unit 5. Any key set here that is above 0 is
        // taken as it stands: 3 is used although the installed list holds only 1 and 5.
        qint64 standardeinheit;  // -1: not set
        // Group 0 leaves the model's title alone, a known group puts its own name in its place,
        // and an unknown one such as 9 gives a fixed text.
        const char* titel;
        qint64 einheit;
    } faelle[] = {
        {0, -1, "Plakat", 5},
        {4, 0, "Flyer", 5},
        {9, 3, "Keine Zuordnung", 3},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.titel);
        // The setting stays from one case to the next, so the case that needs it unset has to come
        // first.
        if (fall.standardeinheit >= 0)
            Prefs::PrefSetInteger(QStringLiteral("StandardEinheitenID"), true, false,
                                  fall.standardeinheit);
        const PositionsKlasse& p = Aus(Plakat(), 0, fall.statistikgruppe);
        EXPECT_EQ(p.Bezeichnung(), QString::fromUtf8(fall.titel));
        EXPECT_EQ(p.Statistikgruppe(), fall.statistikgruppe);
        EXPECT_EQ(p.Einheit(), fall.einheit);
    }
}

TEST_F(PositionAusKalkulationTest, MachineAndSheetFormatWithoutEverReachingAMissingRecord) {
    // The machine comes with its lead-in and brackets, or as an empty text if there is none. The
    // sides are written with one decimal and a comma. The attributes of Angebot are ignored
    // because no model is registered for that root.
    const struct {
        const char* fall;
        QString druckHist;
        const char* maschine;
        const char* format;
    } faelle[] = {
        {"a costing", Plakat(), " - (Presse 2)", "321,0 x 451,0 mm"},
        {"a costing without machine and paper",
         QStringLiteral("<LfpKalkulation Titel='Banner' Auflage='1'/>"), "", "0,0 x 0,0 mm"},
        {"no costing", QString(), "", "0,0 x 0,0 mm"},
        {"a root of no costing", QStringLiteral("<Angebot Maschine='X' Breite='1' Hoehe='2'/>"), "",
         "0,0 x 0,0 mm"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        PositionsKlasse& p = mKette.Position(0, 1);
        p.SetDruckHist(fall.druckHist);
        EXPECT_EQ(p.Maschinenbezeichnung(), QString::fromUtf8(fall.maschine));
        EXPECT_EQ(p.Bogenformat(), QString::fromUtf8(fall.format));
    }

    // With damaged text the two getters differ: the machine name comes back empty, while the sheet
    // format lets the exception through.
    PositionsKlasse& beschaedigt = mKette.Position(0, 1);
    beschaedigt.SetDruckHist(QStringLiteral("<LfpKalkulation Maschine='Presse 2'"));
    EXPECT_EQ(beschaedigt.Maschinenbezeichnung(), QString());
    EXPECT_THROW(beschaedigt.Bogenformat(), XmlException);
}

TEST_F(PositionAusKalkulationTest, TheUnitWordFollowsTheQuantity) {
    PositionsKlasse& p = mKette.Position(0, 1);
    // The singular stands for exactly 1; 0, 0.5 and 1.0001 take the plural. Unit 99 is not in the
    // list and falls back to Stück, the entry with key 1.
    const struct {
        qint64 einheit;
        double menge;
        const char* wort;
    } faelle[] = {
        {5, 1, "Exemplar"},    {5, 2, "Exemplare"},      {5, 0, "Exemplare"},
        {5, 0.5, "Exemplare"}, {5, 1.0001, "Exemplare"}, {99, 2, "Stück"},
    };
    for (const auto& fall : faelle) {
        p.SetEinheit(fall.einheit);
        p.SetMenge(fall.menge);
        EXPECT_EQ(p.Einheitsstring(), QString::fromUtf8(fall.wort)) << fall.menge;
    }

    // The line still holds unit 99. The word is looked up at each call, so removing the list
    // empties it at once.
    Merixmodul::EinheitenlisteInstallieren(nullptr);
    Merixmodul::EinheitenlisteLaden();
    EXPECT_EQ(p.Einheitsstring(), QString()) << "no unit list";
    EXPECT_EQ(Aus(Plakat()).Einheit(), 0) << "no unit list gives no unit";
}

}  // namespace
}  // namespace merix
