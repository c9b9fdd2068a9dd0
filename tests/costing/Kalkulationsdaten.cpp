/*
 * Supplies the costing tests with database rows, a sample toner job and a window that counts
 * calls. The expected prices in those tests are worked out by hand from the numbers here, so
 * changing a price, yield or size changes results there. Jobs name their rows by ID, which is why
 * the IDs are fixed.
 */
#include "Kalkulationsdaten.h"

#include <gtest/gtest.h>

#include "costing/Bogenkalkulation.h"
#include "platform/SQLiteDatabase.h"
#include "records/Formatverzeichnis.h"
#include "records/LFPklasse.h"

namespace merix::test {

void Kalkulationsbestand(SQLiteDatabase& db) {
    const char* anweisungen[] = {
        "Insert into maschinen (msid,msname,msistfarbe,msfarbklicka3,msfarbklicka4,msswklicka3,"
        "msswklicka4,msstundenpreis,mseinrichtung,mstempoliste) values "
        "(1,'Farbe 1',1,0.2,0.1,0.05,0.03,30,15,'3000'||char(9)||'0')",
        "Insert into Papiere (PapID,PapName,PapGrammatur,PapPreis,PapMenge,PapVollpack,PapBreite,"
        "PapHoehe,PapRolle) values (1,'Bilderdruck',135,50,250,1,320,450,0)",
        "Insert into Formate (ForID,ForName,ForBreite,ForHoehe) values (1,'DIN A4',210,297)",
        "Insert into Indigo (IndID,IndName,IndFarbwerke,IndEinrichtungspauschale,IndStundenpreis,"
        "IndImpPH0,IndImpPH1,IndImpression00,IndImpression03,IndImpression10,IndImpression20,"
        "IndImpression23) "
        "values (1,'Presse 2',4,20,60,4000,4000,0.05,0.04,0.1,0.2,0.08)",
        "Insert into Indigofarben (ifID,ifName,ifPreis,ifVolldrucke) values (1,'Cyan',100,500)",
    };
    // A failed ASSERT leaves only this function; the calling test goes on with the rows missing,
    // so look for the first failure reported.
    for (const char* anweisung : anweisungen)
        ASSERT_TRUE(db.SQLExecute(QString::fromUtf8(anweisung))) << anweisung;
    ASSERT_TRUE(db.Commit());
    // The formats were inserted by SQL, so the loaded list is read again, after the commit.
    Merixmodul::FormateLaden();
}

void Grossformatbestand(SQLiteDatabase& db) {
    LFPklasse drucker(0, nullptr);
    drucker.SetName(QStringLiteral("Rollen 160"));
    drucker.SetEinrichtungspauschale(20);
    drucker.SetStundenpreis(40);
    drucker.SetqmKlick(2);
    drucker.SetTintenverbrauch(10);
    drucker.SetDruckraender(5);
    drucker.SetVorlauf(100);
    drucker.SetNachlauf(50);
    drucker.SetMaxbreite(1600);
    drucker.Qualitaetsstufen.SetValue(QStringLiteral("Standard"), 10);
    drucker.Qualitaetsstufen.SetValue(QStringLiteral("Fein"), 4);
    for (const char* name : {"Cyan", "Schwarz"}) {
        auto tinte = std::make_shared<LFPfarbenklasse>();
        tinte->Farbname = QString::fromUtf8(name);
        tinte->SetTintenpreis(100);
        tinte->SetMilliliter(1000);
        drucker.Tinten.SetValue(tinte->Farbname, tinte);
    }
    ASSERT_TRUE(drucker.SaveToDatabase());
    // The jobs in the tests name this printer as Maschine 1, so the ID given on saving has to be
    // 1; that holds only in a database without an earlier printer.
    ASSERT_EQ(drucker.ID, 1u);
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "Insert into Papiere (PapID,PapName,PapGrammatur,PapPreis,PapMenge,PapVollpack,PapBreite,"
        "PapHoehe,PapRolle) values (2,'Plakatpapier',180,90,1,0,1000,30000,1)")));
    ASSERT_TRUE(db.Commit());
}

QString Tonerauftrag() {
    return QStringLiteral(
        "<DigitaldruckKalkulation Auflage=\"1000\" Maschine=\"1\" Papier=\"1\" "
        "Schoendruck=\"4\" Widerdruck=\"4\" SeitenProBlatt=\"4\" Umfang=\"2\"/>");
}

// Counts even without a Modell. With one it passes the model's own Autonutzen back as
// SeitenProBlatt, so the model is changed from within a window call.
void Zaehlfenster::Geometrieberechnung() {
    ++Geometrieberechnungen;
    if (Modell) Modell->SetSeitenProBlatt(Modell->Autonutzen());
}

}  // namespace merix::test
