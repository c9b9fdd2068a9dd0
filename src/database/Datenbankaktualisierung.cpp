#include "database/Datenbankaktualisierung.h"

#include <QCoreApplication>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "database/DatenbankaktualisierungTesthaken.h"
#include "database/Datenbankhilfen.h"
#include "database/Datenbankschema.h"
#include "database/Kalkulationsmodelle.h"
#include "database/Mandantendateipruefung.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"
#include "platform/Xml.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

namespace {

const QString kVersionsschluessel = QStringLiteral("Datenbankversion");

std::function<void(int, Schrittphase)>& SchritthakenSlot() {
    static std::function<void(int, Schrittphase)> hook;
    return hook;
}

void Schritthaken(int schritt, Schrittphase phase) {
    if (auto& hook = SchritthakenSlot()) hook(schritt, phase);
}

// SQLite's code of a statement that cannot run on this schema (SQLITE_ERROR).
constexpr int kSqlFehlerDerAnweisung = 1;

// True unless the last statement failed for a reason other than the schema:
// the disk, a lock, a damaged file.
bool NurSchemaFehler(const SQLiteDatabase& db) {
    return !db.Error() || (db.ErrorCode() & 0xff) == kSqlFehlerDerAnweisung;
}

// Runs a statement of a step. One that does not fit this file (a column or
// table it has already) is passed over, as it always was; false only for a
// failure of the disk or the file, which ends the run.
bool Anweisung(SQLiteDatabase& db, const QString& sql, const SqlWerte& werte = {}) {
    return db.SQLExecute(sql, werte) || NurSchemaFehler(db);
}

// Nothing when the table's schema cannot be read: a column taken for
// missing would be added, and its values set, over the stored ones.
std::optional<bool> HatSpalte(SQLiteDatabase& db, const QString& tabelle, const QString& spalte) {
    auto schema = db.FieldSchema(tabelle);
    if (!schema) return std::nullopt;
    bool gefunden = false;
    for (; !schema->AtEnd() && !gefunden; schema->MoveNext())
        gefunden = schema->IdxField(1).StringValue().compare(spalte, Qt::CaseInsensitive) == 0;
    schema->Close();
    return gefunden;
}

// Files of the first versions lack the purchase price of positions and
// articles, and some of them the remark of positions. Only what is missing is
// added, so that prices that exist are not reset to 0.
bool EinkaufspreiseErgaenzen(SQLiteDatabase& db) {
    const auto hatEinkaufspreis =
        HatSpalte(db, QStringLiteral("Positionen"), QStringLiteral("PosEinkaufspreis"));
    const auto hatAnmerkung =
        HatSpalte(db, QStringLiteral("Positionen"), QStringLiteral("PosAnmerkung"));
    if (!hatEinkaufspreis || !hatAnmerkung) return false;
    if (!*hatEinkaufspreis &&
        !(Anweisung(db, QStringLiteral("Alter Table Positionen add PosEinkaufspreis Double")) &&
          Anweisung(db, QStringLiteral("Alter Table Positionen add PosLieferant Text")) &&
          Anweisung(db, QStringLiteral("Update Positionen set PosEinkaufspreis=0"))))
        return false;
    if (!*hatAnmerkung &&
        !Anweisung(db, QStringLiteral("Alter Table Positionen add PosAnmerkung Text")))
        return false;
    const auto hatArtikelpreis =
        HatSpalte(db, QStringLiteral("artikel"), QStringLiteral("ArtEinkaufspreis"));
    if (!hatArtikelpreis) return false;
    return *hatArtikelpreis ||
           Anweisung(db, QStringLiteral("Alter Table artikel add ArtEinkaufspreis Double"));
}

// The unit purchase price of a costed position, from the costing model that
// its stored XML names; nothing when no model is known for it or the model
// gives no finite price (a run length of 0).
std::optional<double> Einkaufspreis(const QString& kalkulation) {
    try {
        const XmlDocument xml(kalkulation);
        const Kalkulationsfabrik fabrik = KalkulationsmodellFabrik(xml.DocumentElement().Name());
        if (!fabrik) return std::nullopt;
        const std::unique_ptr<Kalkulationsmodell> modell = fabrik(kalkulation);
        if (!modell) return std::nullopt;
        const double preis = modell->Gesamtpreis(true) / double(modell->Auflage());
        if (!std::isfinite(preis)) return std::nullopt;
        return preis;
    } catch (const std::exception&) {
        // A costing text that no model can read keeps the price it has.
        return std::nullopt;
    }
}

bool EinkaufspreiseAusKalkulationen(SQLiteDatabase& db) {
    // Without a registered model no row could get a price; the scan of every
    // costed position would be wasted.
    if (!KalkulationsmodelleRegistriert()) return true;
    auto positionen = db.SQLSelect(
        QStringLiteral("select RowID,PosDruckHist from Positionen where PosDruckHist<>''"));
    if (!positionen) return NurSchemaFehler(db);
    // Collected first and written after the scan, so that no row is changed
    // under the open read of the same table.
    std::vector<std::pair<qint64, double>> preise;
    for (; !positionen->AtEnd(); positionen->MoveNext()) {
        const QString kalkulation = positionen->IdxField(2).StringValue();
        if (kalkulation.isEmpty()) continue;
        if (const auto preis = Einkaufspreis(kalkulation))
            preise.emplace_back(positionen->IdxField(1).IntegerValue(), *preis);
    }
    positionen->Close();
    for (const auto& [rowId, preis] : preise)
        if (!Anweisung(db, QStringLiteral("Update Positionen set PosEinkaufspreis=? where rowID=?"),
                       {preis, rowId}))
            return false;
    return true;
}

struct Schritt {
    int Nummer;
    std::initializer_list<const char*> Anweisungen;
    // False when the disk or the file failed.
    bool (*Besonderes)(SQLiteDatabase&) = nullptr;
};

// Statements that meet a column or table that exists already fail and are
// passed over; the steps rely on that when a file comes back after an
// interrupted run.
const Schritt kSchritte[] = {
    {1, {}, EinkaufspreiseErgaenzen},
    {2,
     {"Create Table if not exists Indigo (IndID integer primary key, IndEinrichtungspauschale "
      "Double,IndFarbwerke Smallint,IndName Text,IndKalkulation Binary,IndImpPH0 "
      "integer,IndImpPH1 integer,IndImpression00 Double,IndImpression01 Double,IndImpression02 "
      "Double,IndImpression03 Double,IndImpression10 Double,IndImpression11 "
      "Double,IndImpression12 Double,IndImpression13 Double,IndImpression20 "
      "Double,indImpression21 Double,IndImpression22 Double,IndImpression23 "
      "Double,IndStundenpreis Double)",
      "Create Table if not exists Indigofarben (ifID integer primary key, ifDoubleImp "
      "Boolean,ifVolldrucke Integer, ifName Text,ifGebinde binary)",
      "Alter Table angebote add AngPDF binary", "Alter Table Aktauftraege add AufAngPDF binary",
      "Alter Table AktAuftraege add AufABPDF binary",
      "Alter Table AktAuftraege add AufLSPDF binary", "Alter Table Rechnungen add RngPDF binary"}},
    {3,
     {"Alter Table Indigofarben add ifPreis Double",
      "Alter Table Indigofarben add ifGrundfarbe Text",
      "Alter Table Indigofarben add ifMinimum Integer",
      "Alter Table Indigofarben add ifVorrat integer"}},
    {4, {"Alter Table PosGruppen add GrpAnzeigeName Text"}},
    {5, {"Alter Table Kunden add KnLand Text"}},
    {6,
     {"Alter Table Papiere add PapBreite Double", "Alter Table Papiere add PapHoehe Double",
      "Alter Table Papiere add PapRolle Boolean",
      // Papers take their size from their sheet format; papers without a
      // matching format stay as they are.
      "Update Papiere set PapBreite=(select ForBreite from Formate where "
      "Formate.ForID=Papiere.ForID),PapHoehe=(select ForHoehe from Formate where "
      "Formate.ForID=Papiere.ForID),PapRolle=0 where ForID in (select ForID from Formate)"}},
    {7, {"Alter Table Papiere add PapGruppe Text"}},
    {8,
     {"Alter Table aktauftraege add AufAktuell Boolean", "update aktauftraege set AufAktuell=1"}},
    {9,
     {"Create Table if not exists LFPmachine (LfpID integer primary key,LfpEinrichtungspauschale "
      "Double,LfpKalkulation Binary,LfpName Text,LfpStufen Binary,LfpStundenpreis Double,LfpTinten "
      "Binary,LfpTintenverbrauch Double,LfpQMKlick Double,LfpDruckrand integer,LfpVorlauf "
      "integer,LfpNachlauf integer,LfpMaxbreite integer,LfpKannBlatt boolean)"}},
    {10,
     {"Alter Table LFPmachine add LfpSchmalSchnell Boolean",
      "update LFPmachine set LfpSchmalSchnell='true'", "drop View Auftraege"}},
    {11,
     {"Create Table if not exists OffsetMaschine (ODID integer primary key, ODAuflagenstabilitaet "
      "integer,ODDruckeProStunde integer,ODEinrichtungspauschale Double,ODFarbwerke integer, "
      "ODGreiferrand Double,ODKalkulation Binary,ODMaxBogenbreite Double,ODMaxBogenHoehe Double, "
      "ODName Text,ODPlattenbreite Double,ODPlattenhoehe Double, ODPlattenpreis Double, "
      "ODPlattenZusatz Double, ODRuestzeit integer,ODPlattenruestzeit integer, ODStundenpreis "
      "Double, ODWendung boolean, ODZusatzProTausend Double)",
      "Create Table if not exists OffsetFarben (OFID integer primary key, OFVolldrucke "
      "integer,OFName Text,OFMenge Double,OFPreis Double, OFVorrat integer,OFMinimum "
      "integer,OFGrundfarbe Text,OFReichweite integer)"}},
    {12, {}, EinkaufspreiseAusKalkulationen},
    {13,
     {"Alter Table Artikel add ArtRabattflag boolean",
      "Alter Table Artikel add ArtGrundpreis Double", "Alter Table Artikel add ArtPreisliste Text",
      "Alter Table PosGruppen add GrpAnzeigename Text",
      "Alter Table PosGruppen add GrpAnmerkung Text", "update Artikel set ArtRabattflag='true'"}},
    {14, {"Alter Table Positionen add PosArtikelrechner boolean"}},
    // Document references that hold a whole PDF instead of a file reference
    // (the second to fourth characters read "PDF") are emptied, and with them
    // the older columns that held PDF documents.
    {15,
     {"Create Table DokumentMetadaten(dmdID Integer primary key,dmdAenderungsdatum "
      "Date,dmdAnlagedatum date,dmdBemerkungen Text,dmdDateityp Text,dmdDokument Text,dmdKunde "
      "Text,dmdTitel Text,dmdToDo Text,dmdWert double,dmdWiedervorlage date)",
      "update Angebote set AngDruck='' where AngDruck like '_PDF%'",
      "update Angebote set AngPDF=''",
      "update AktAuftraege set AufAngDruck='' where AufAngDruck like '_PDF%'",
      "update AktAuftraege set AufABDruck='' where AufABDruck like '_PDF%'",
      "update AktAuftraege set AufLSDruck='' where AufLSDruck like '_PDF%'",
      "update AktAuftraege set AufAngPDF='',AufLSPDF='',AufABPDF=''",
      "update rechnungen set RngDruck='' where RngDruck like '_PDF%'",
      "update Rechnungen set RngPDF=''"}},
    {16,
     {"Create Table Kundengruppe(kgrpID integer primary key,kgrpTitel text)",
      "Create Table KundengruppenKunde(kgrpkdID Integer primary key,kgrp Integer,kd Text)"}},
};
static_assert(std::size(kSchritte) == AktuelleDatenbankversion);

// False, reported, when the disk or the file failed; a table that does not
// fit the query adds nothing.
bool GruppendarstellungenErgaenzen(SQLiteDatabase& db) {
    auto anzahl = db.SQLSelect(QStringLiteral(
        "Select count(TBID) from Textbausteine where TBGruppe like 'Gruppendarstellungen'"));
    if (!anzahl) {
        if (NurSchemaFehler(db)) return true;
        DatenbankFehlerMelden();
        return false;
    }
    const bool leer = !anzahl->AtEnd() && anzahl->IdxField(1).IntegerValue() == 0;
    anzahl->Close();
    if (!leer) return true;
    // The three come together or not at all.
    Transaktionsrahmen rahmen(db);
    for (const char* name : {"Detailliert", "Block", "Detailliert ohne Summe"}) {
        const qint64 schluessel =
            MaxWertAusTabelle(db, QStringLiteral("Textbausteine"), QStringLiteral("TBID"));
        // A failed search for the highest key gives 1, which another module holds.
        if (db.Error()) {
            DatenbankFehlerMelden();
            return false;
        }
        DatabaseRecord baustein;
        baustein.IntegerColumn(QStringLiteral("TBID"), schluessel);
        baustein.Column(QStringLiteral("TBGruppe"), QStringLiteral("Gruppendarstellungen"));
        baustein.Column(QStringLiteral("TBKennung"), QString::fromUtf8(name));
        baustein.Column(QStringLiteral("TBInhalt"), QStringLiteral(""));
        if (!db.InsertRecord(QStringLiteral("Textbausteine"), baustein)) {
            DatenbankFehlerMelden();
            return false;
        }
    }
    if (rahmen.Commit()) return true;
    DatenbankFehlerMelden();
    return false;
}

}  // namespace

void SetNachAktualisierungsschritt(std::function<void(int schritt, Schrittphase phase)> hook) {
    SchritthakenSlot() = std::move(hook);
}

bool DatenbankAktualisieren() {
    SQLiteDatabase* db = Datenbank();
    if (!db) {
        Dialogs::Current().MsgBox(QStringLiteral("Keine Datenbank geöffnet!"));
        QCoreApplication::quit();
        return false;
    }

    // A failure of the disk or the file ends the run, reported: the steps
    // after it would build on a file that lacks what failed.
    if (!GruppendarstellungenErgaenzen(*db)) return false;

    // Read from the file itself, pending writes included, past the
    // preferences cache, as the start read it: a read that fails is no
    // missing version, which would run every step again over the user's data.
    const Datenbankversion gespeichert = GespeicherteDatenbankversion(*db);
    if (db->Error()) {
        DatenbankFehlerMelden();
        return false;
    }
    if (gespeichert.Fehler) {
        Dialogs::Current().MsgBox(*gespeichert.Fehler);
        return false;
    }
    const qint64 version = gespeichert.Nummer;
    for (const Schritt& schritt : kSchritte) {
        if (version >= schritt.Nummer) continue;
        // A failed step is taken back whole, and its version is not written
        // over half of it.
        Transaktionsrahmen rahmen(*db);
        bool ausgefuehrt = true;
        for (const char* anweisung : schritt.Anweisungen) {
            ausgefuehrt = Anweisung(*db, QString::fromUtf8(anweisung));
            if (!ausgefuehrt) break;
        }
        if (ausgefuehrt && schritt.Besonderes) ausgefuehrt = schritt.Besonderes(*db);
        if (!ausgefuehrt) {
            DatenbankFehlerMelden();
            return false;
        }
        Schritthaken(schritt.Nummer, Schrittphase::Ausgefuehrt);
        // The version row is written in the step's own transaction, and the
        // commit ends both together. A step whose version could not be
        // written is taken back (the write has told the user): run again
        // later, steps 6, 8, 10 and 13 would overwrite what the user has
        // changed since.
        if (!Prefs::PrefStore(kVersionsschluessel, true, false, Str(qint64(schritt.Nummer))))
            return false;
        if (!rahmen.Commit()) {
            DatenbankFehlerMelden();
            return false;
        }
        Schritthaken(schritt.Nummer, Schrittphase::Festgeschrieben);
    }

    Transaktionsrahmen rahmen(*db);
    if (db->SQLExecute(QStringLiteral("Drop View if exists Auftraege")) &&
        db->SQLExecute(QStringLiteral("Drop View if exists Volladresse")) && rahmen.Commit())
        return true;
    DatenbankFehlerMelden();
    return false;
}

}  // namespace merix::Merixmodul
