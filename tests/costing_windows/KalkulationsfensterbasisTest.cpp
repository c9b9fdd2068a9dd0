#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>

#include "Kalkulationsfenstertest.h"
#include "controls/ControlledSelectionEditField.h"
#include "costing/IndigoKalkulationsklasse.h"
#include "costing/Kalkulationsarten.h"
#include "costing/Kalkulationsklasse.h"
#include "costing/LfpKalkulationsklasse.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "costing_windows/Indigokalkulation.h"
#include "costing_windows/LfpKalkulation.h"
#include "costing_windows/Maschinenkalkulation.h"
#include "costing_windows/OffsetKalkulation.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Xml.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Textbereich.h"
#include "records/LFPklasse.h"
#include "records/Maschinentempoklasse.h"
#include "records/PositionsKlasse.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Machines that charge their hours but have no speed for the job: toner 4
// "Neue SRA3" (48 an hour, no speeds at all), toner 5 "Schwerpapier" (48 an
// hour, speeds only from 150 g/m²), digital press 6 "Presse ohne Tempo" and
// offset press 7 "Bogen ohne Tempo" (no impressions or sheets per hour), and
// large-format printer "Rolle ohne Stufen" (no quality). Paper 2 is a roll.
class KalkulationsfensterbasisTest : public test::Kalkulationsfenstertest {
  protected:
    void SetUp() override {
        test::Kalkulationsfenstertest::SetUp();
        const char* anweisungen[] = {
            "Insert into maschinen (msid,msname,msistfarbe,msfarbklicka3,msfarbklicka4,"
            "msswklicka3,msswklicka4,msstundenpreis,mseinrichtung,mstempoliste) values "
            "(4,'Neue SRA3',1,0.2,0.1,0.05,0.03,48,15,''),"
            "(5,'Schwerpapier',1,0.2,0.1,0.05,0.03,48,15,'3000'||char(9)||'150')",
            "Insert into Indigo (IndID,IndName,IndFarbwerke,IndEinrichtungspauschale,"
            "IndStundenpreis,IndImpPH0,IndImpPH1) values (6,'Presse ohne Tempo',4,20,60,0,0)",
            "Insert into OffsetMaschine (ODID,ODName,ODFarbwerke,ODDruckeProStunde,"
            "ODStundenpreis,ODRuestzeit) values (7,'Bogen ohne Tempo',4,0,80,30)",
            "Insert into Papiere (PapID,PapName,PapGrammatur,PapPreis,PapMenge,PapVollpack,"
            "PapBreite,PapHoehe,PapRolle) values (2,'Plakatpapier',180,90,1,0,1000,30000,1)",
        };
        for (const char* anweisung : anweisungen)
            ASSERT_TRUE(mMandant->Db().SQLExecute(QString::fromUtf8(anweisung))) << anweisung;
        ASSERT_TRUE(mMandant->Db().Commit());
        LFPklasse drucker(0, nullptr);
        drucker.SetName(QStringLiteral("Rolle ohne Stufen"));
        drucker.SetStundenpreis(40);
        drucker.SetMaxbreite(1600);
        ASSERT_TRUE(drucker.SaveToDatabase());
        mDrucker = drucker.ID;
        KalkulationsmodelleRegistrieren();
    }

    quint64 mDrucker = 0;
};

// What the table asks of a costing window of one kind.
struct Fensterzugriff {
    Kalkulationsfensterbasis* (*oeffnen)(qint64 maschine);
    // The job goes into the model as a dropped costing does, and the window
    // shows it again.
    void (*laden)(Kalkulationsfensterbasis* f, const QString& xml);
    Kalkulationsbasis& (*modell)(Kalkulationsfensterbasis* f);
    // The costing as the window drags it into a document.
    QString (*xml)(Kalkulationsfensterbasis* f);
};

template <typename Fensterart>
Fensterzugriff Zugriff() {
    return {[](qint64 maschine) -> Kalkulationsfensterbasis* {
                auto* fenster = new Fensterart(maschine);
                fenster->Show();
                Abarbeiten();
                return fenster;
            },
            [](Kalkulationsfensterbasis* f, const QString& xml) {
                auto* fenster = static_cast<Fensterart*>(f);
                fenster->DieKalkulation->SetXML(XmlDocument(xml));
                fenster->DieKalkulation->SetMaschine(fenster->DieMaschine);
                fenster->Basisanzeige();
                Abarbeiten();
            },
            [](Kalkulationsfensterbasis* f) -> Kalkulationsbasis& {
                return *static_cast<Fensterart*>(f)->DieKalkulation;
            },
            [](Kalkulationsfensterbasis* f) {
                return static_cast<Fensterart*>(f)->DieKalkulation->XML().ToString();
            }};
}

// One kind of costing window on a machine without a speed for the job: the
// window, the machine (0: the printer stored in SetUp), the job's XML (the
// machine's key as %1), what the text must name, and how the machine gets
// the speed it lacks.
struct Fall {
    const char* name;
    Fensterzugriff fenster;
    qint64 maschine;
    const char* auftrag;
    QString hinweis;
    std::function<void(Kalkulationsfensterbasis*)> leistungEintragen;
};

// A machine without a speed for the job charged one machine hour per print
// (500 black-and-white prints on a 48 € machine came to 32.416,93 €). Now the
// window shows no price and says what is missing and where it is entered; a
// document refuses the costing until the machine has the speed, and then
// the price is there.
TEST_F(KalkulationsfensterbasisTest, AMachineWithoutASpeedForTheJobOffersNoPrice) {
    const auto tempo = [](Kalkulationsfensterbasis* f) {
        static_cast<Maschinenkalkulation*>(f)->DieMaschine->Tempi.push_back(
            std::make_shared<Maschinentempoklasse>(3000, 0));
    };
    const QString toner = QStringLiteral("auf der Seite „Geschwindigkeit“ die Seiten pro Stunde");
    const Fall faelle[] = {
        {"toner, no speeds", Zugriff<Maschinenkalkulation>(), 4,
         "<DigitaldruckKalkulation Auflage='500' Maschine='%1' Papier='1' Schoendruck='1' "
         "SeitenProBlatt='1' Umfang='1'/>",
         QStringLiteral("Kein Preis: Für „Neue SRA3“ ist keine Leistung für Papier von 135 g/m² "
                        "eingetragen. Tragen Sie unter Einstellungen › Maschinen auf der Seite "
                        "„Geschwindigkeit“ die Seiten pro Stunde ab einer Grammatur von höchstens "
                        "135 g/m² ein."),
         tempo},
        {"toner, no speed up to the paper's weight", Zugriff<Maschinenkalkulation>(), 5,
         "<DigitaldruckKalkulation Auflage='500' Maschine='%1' Papier='1' Schoendruck='4' "
         "SeitenProBlatt='1' Umfang='1'/>",
         toner, tempo},
        {"digital press", Zugriff<Indigokalkulation>(), 6,
         "<IndigoKalkulation Auflage='500' Maschine='%1' Papier='1' SeitenProBlatt='1' "
         "Umfang='1'><Druckfarbe Nummer='0' SchoenID='1' Schoendeckung='10'/>"
         "</IndigoKalkulation>",
         QStringLiteral("„Impressions pro Stunde (einfarbig)“"),
         [](Kalkulationsfensterbasis* f) {
             static_cast<Indigokalkulation*>(f)->DieMaschine->ImpProStd = {4000, 2000};
         }},
        {"offset press", Zugriff<OffsetKalkulation>(), 7,
         "<OffsetKalkulation Auflage='500' Maschine='%1' Papier='1' SeitenProBlatt='1' "
         "Umfang='1'><Druckfarbe Nummer='0' SchoenID='1' Schoendeckung='10'/>"
         "</OffsetKalkulation>",
         QStringLiteral("„Bogen pro Stunde“"),
         [](Kalkulationsfensterbasis* f) {
             static_cast<OffsetKalkulation*>(f)->DieMaschine->SetDruckeProStunde(6000);
         }},
        {"large-format printer", Zugriff<LfpKalkulation>(), 0,
         "<LFPKalkulation Auflage='5' Maschine='%1' Papier='2' SeitenProBlatt='1' Umfang='1'/>",
         QStringLiteral("unter „Qualität“ eine Qualität mit ihrer Leistung pro Stunde"),
         [](Kalkulationsfensterbasis* f) {
             static_cast<LfpKalkulation*>(f)->DieMaschine->Qualitaetsstufen.SetValue(
                 QStringLiteral("Standard"), 10);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 maschine = fall.maschine != 0 ? fall.maschine : qint64(mDrucker);
        Kalkulationsfensterbasis* f = fall.fenster.oeffnen(maschine);
        fall.fenster.laden(f, QString::fromUtf8(fall.auftrag).arg(maschine));
        Kalkulationsbasis& k = fall.fenster.modell(f);
        ASSERT_GT(k.Auflage(), 1);

        EXPECT_EQ(f->efEinzelpreis()->Text(), QString());
        EXPECT_EQ(f->efGesamtpreis()->Text(), QString());
        const QString text = f->efBeschreibung()->Text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Kein Preis: Für „"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Tragen Sie unter Einstellungen › Maschinen")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(fall.hinweis)) << text.toStdString();
        for (const bool ohneMarge : {false, true})
            EXPECT_TRUE(std::isnan(k.Einzelpreis(ohneMarge))) << "no guessed price";
        EXPECT_FALSE(PositionsKlasse::Kalkulationshindernis(fall.fenster.xml(f)).isEmpty())
            << "a document refuses it";
        for (int zeile = 0; zeile < f->lbZusammenfassung()->ListCount(); ++zeile)
            for (int spalte : {1, 2})
                EXPECT_FALSE(f->lbZusammenfassung()->Cell(zeile, spalte).contains(u"nan")) << zeile;

        fall.leistungEintragen(f);
        f->Aktualisierung();
        EXPECT_TRUE(k.Preishindernis().isEmpty()) << k.Preishindernis().toStdString();
        EXPECT_TRUE(f->efEinzelpreis()->Text().endsWith(QStringLiteral(" €")))
            << f->efEinzelpreis()->Text().toStdString();
        EXPECT_FALSE(f->efBeschreibung()->Text().contains(QStringLiteral("Kein Preis")));
        EXPECT_TRUE(std::isfinite(k.Gesamtpreis(false)));
        f->close();
        Abarbeiten();
    }
}

}  // namespace
}  // namespace merix
