/*
 * Deletes offers, orders, invoices, customers, articles, machines and smaller records together
 * with the rows that depend on them. The usual path asks an open editor to close, runs the SQL
 * inside one Arbeitseinheit and refreshes the affected list once that unit has succeeded; a
 * refusal to close or a failed statement ends it early. The helpers that delete groups, order rows
 * or customer rows open no unit themselves, so that callers can join them into a larger one.
 */
#include "database/Loeschen.h"

#include <stdexcept>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/OffeneEditoren.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

namespace {

// Having no open database counts as a failed statement, so a surrounding unit fails in both cases.
bool Ausfuehren(const QString& sql, const SqlWerte& werte) {
    SQLiteDatabase* datenbank = Datenbank();
    return datenbank && datenbank->SQLExecute(sql, werte);
}

// One row by its key, as a unit of work of its own.
bool ZeileLoeschen(const QString& sql, qint64 schluessel) {
    return Arbeitseinheit([&] { return Ausfuehren(sql, {schluessel}); });
}

// The groups chosen by `bedingung` (on PosGruppen) and their positions.
bool GruppenLoeschen(const QString& bedingung, const SqlWerte& werte) {
    // Positions go first: the subselect finds them through their groups, and with the groups gone
    // it would match nothing and leave the positions behind. Both statements bind the same values,
    // so the condition must fit both with the same placeholders.
    return Ausfuehren(
               QStringLiteral(
                   "Delete from Positionen where GrpID in (Select GrpID from PosGruppen where %1)")
                   .arg(bedingung),
               werte) &&
           Ausfuehren(QStringLiteral("Delete from PosGruppen where %1").arg(bedingung), werte);
}

// Opens no unit of its own, because RechnungLoeschen deletes the invoice in the same one.
bool AuftragszeilenLoeschen(const QString& auftragsnummer) {
    return GruppenDesAuftragsLoeschen(auftragsnummer) &&
           Ausfuehren(QStringLiteral("Delete from AktAuftraege where AufNummer = ? collate nocase"),
                      {auftragsnummer});
}

// True when the user chose to go on editing. Callers ask this before their first delete, so that
// backing out leaves the rows untouched.
bool BleibtOffen(Editorart art, const QString& nummer) {
    return OffeneEditoren::Schliessen(art, nummer) == Schliessantwort::WeiterBearbeiten;
}

qint64 Zaehlen(const QString& sql, const QString& kundennummer) {
    SQLiteDatabase* datenbank = &OffeneDatenbank();
    const auto satz = datenbank->SQLSelect(sql, {kundennummer});
    // Throws instead of returning 0, since a count of 0 would let KundeLoeschenMitRueckfrage offer
    // to delete a customer who still has documents.
    if (!satz || satz->AtEnd())
        throw std::runtime_error(
            QStringLiteral("Die Bezüge des Kunden %1 konnten nicht gezählt werden: %2")
                .arg(kundennummer, datenbank->ErrorMessage())
                .toStdString());
    return satz->IdxField(1).IntegerValue();
}

}  // namespace

// AngID=0 spares groups that carry an offer's key. The unary plus keeps SQLite from using an index
// on AngID for that term, which would run through the groups of all orders; the index on AufNummer
// remains usable.
const QString kAuftragsgruppen = QStringLiteral("AufNummer = ? collate nocase and +AngID=0");

// Leaves the unit of work to the caller, whose unit must span both deletes if they are to stand or
// fall together.
bool PositionsgruppeLoeschen(quint64 grpID) {
    const SqlWerte werte{qint64(grpID)};
    return Ausfuehren(QStringLiteral("Delete from Positionen where GrpID=?"), werte) &&
           Ausfuehren(QStringLiteral("Delete from PosGruppen where GrpID=?"), werte);
}

bool GruppenDesAngebotsLoeschen(quint64 angebotsID) {
    // Groups of orders are stored with AngID 0, so a delete by key 0 would take the groups of
    // every order. An offer with key 0 therefore counts as having no groups, which is a success.
    if (angebotsID == 0) return true;
    return GruppenLoeschen(QStringLiteral("AngID=?"), {qint64(angebotsID)});
}

bool GruppenDesAuftragsLoeschen(const QString& auftragsnummer) {
    return GruppenLoeschen(kAuftragsgruppen, {auftragsnummer});
}

bool AngebotLoeschen(quint64 angebotsID) {
    // An editor left open would write the deleted offer back when it saves.
    if (BleibtOffen(Editorart::Angebot, QString::number(angebotsID))) return false;
    if (!Arbeitseinheit([&] {
            return GruppenDesAngebotsLoeschen(angebotsID) &&
                   Ausfuehren(QStringLiteral("Delete from Angebote where AngID=?"),
                              {qint64(angebotsID)});
        }))
        return false;
    // Refreshed only after the unit has succeeded, so that the list does not reload for a delete
    // that was taken back.
    ListeAktualisieren(Dokumentliste::Angebote);
    return true;
}

bool ArtikelLoeschen(quint64 artikelID) {
    if (BleibtOffen(Editorart::Artikel, QString::number(artikelID))) return false;
    if (!ZeileLoeschen(QStringLiteral("Delete from Artikel where ArtID=?"), qint64(artikelID)))
        return false;
    ListeAktualisieren(Dokumentliste::Artikel);
    return true;
}

bool MaschineLoeschen(Editorart art, qint64 maschinenID) {
    QString sql;
    switch (art) {
        case Editorart::Maschine:
            sql = QStringLiteral("Delete from Maschinen where msid=?");
            break;
        case Editorart::Indigo:
            sql = QStringLiteral("Delete from Indigo where IndID=?");
            break;
        case Editorart::Offsetmaschine:
            sql = QStringLiteral("Delete from OffsetMaschine where ODID=?");
            break;
        case Editorart::Lfp:
            sql = QStringLiteral("Delete from LFPmachine where LfpID=?");
            break;
        default:
            // Other editor kinds are turned away before any editor is asked to close.
            return false;
    }
    if (BleibtOffen(art, QString::number(maschinenID))) return false;
    if (!ZeileLoeschen(sql, maschinenID)) return false;
    ListeAktualisieren(Dokumentliste::Maschinen);
    return true;
}

// This delete and the three after it ask no editor and refresh no list.
bool PapierLoeschen(qint64 id) {
    return ZeileLoeschen(QStringLiteral("Delete from Papiere where PapID = ?"), id);
}

bool FormatLoeschen(qint64 id) {
    return ZeileLoeschen(QStringLiteral("Delete from Formate where ForID = ?"), id);
}

bool TextbausteinLoeschen(qint64 tbid) {
    return ZeileLoeschen(QStringLiteral("Delete from Textbausteine where TBID=?"), tbid);
}

bool LieferanschriftLoeschen(qint64 laid) {
    return ZeileLoeschen(QStringLiteral("Delete from Lieferanschrift where LAID=?"), laid);
}

// Does not ask an open editor; AuftragMitGruppenLoeschen does that first and then comes here.
bool AuftragLoeschen(const QString& auftragsnummer) {
    if (!Arbeitseinheit([&] { return AuftragszeilenLoeschen(auftragsnummer); })) return false;
    ListeAktualisieren(Dokumentliste::Auftraege);
    return true;
}

bool AuftragMitGruppenLoeschen(const QString& auftragsnummer) {
    if (BleibtOffen(Editorart::AktAuftrag, auftragsnummer)) return false;
    return AuftragLoeschen(auftragsnummer);
}

bool RechnungLoeschen(const QString& rechnungsnummer) {
    // Every editor is asked before the first row goes: an editor that saves
    // commits, and would commit half of this delete with it.
    if (BleibtOffen(Editorart::Rechnung, rechnungsnummer)) return false;

    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return false;
    // The order number has to be read before the invoice row goes, as that row is the link to the
    // order.
    const auto satz = datenbank->SQLSelect(
        QStringLiteral("Select AufNummer from Rechnungen where RngNummer = ? collate nocase"),
        {rechnungsnummer});
    // A failed query stops here, whereas a query without rows goes on with an empty order number.
    if (!satz) {
        DatenbankFehlerMelden();
        return false;
    }
    const QString auftragsnummer = satz->AtEnd() ? QString() : satz->IdxField(1).StringValue();
    // Closed before the deletes, so that no read stays open on a table they change.
    satz->Close();

    // An invoice without an order number has no order; the empty number would
    // name every order that has none.
    const bool mitAuftrag = !auftragsnummer.isEmpty();
    if (mitAuftrag && BleibtOffen(Editorart::AktAuftrag, auftragsnummer)) return false;

    if (!Arbeitseinheit([&] {
            // With order "A12", its positions, groups and order row go first, then the invoice.
            // Without an order the left side is true at once and the invoice alone is deleted.
            return (!mitAuftrag || AuftragszeilenLoeschen(auftragsnummer)) &&
                   Ausfuehren(
                       QStringLiteral("Delete from Rechnungen where RngNummer = ? collate nocase"),
                       {rechnungsnummer});
        }))
        return false;
    // The invoice's order went with it.
    if (mitAuftrag) ListeAktualisieren(Dokumentliste::Auftraege);
    ListeAktualisieren(Dokumentliste::Rechnungen);
    return true;
}

bool AnsprechpartnerLoeschen(quint64 apid) {
    return Arbeitseinheit([&] {
        const SqlWerte werte{qint64(apid)};
        return Ausfuehren(QStringLiteral("Delete from Nummern where APID=?"), werte) &&
               Ausfuehren(QStringLiteral("Delete from Ansprechpartner where APID=?"), werte);
    });
}

// The phone numbers must go first, since they are found through the contact rows that the second
// statement removes. The caller supplies the unit of work.
bool KundenzeilenLoeschen(SQLiteDatabase& datenbank, const QString& kundennummer) {
    const SqlWerte werte{kundennummer};
    for (const char* sql : {"Delete from Nummern where APID in (Select APID from Ansprechpartner "
                            "where KnNummer = ? collate nocase)",
                            "Delete from Ansprechpartner where KnNummer = ? collate nocase",
                            "Delete from KundengruppenKunde where kd = ? collate nocase",
                            "Delete from Lieferanschrift where KnNummer = ? collate nocase",
                            "Delete from Kunden where KnNummer = ? collate nocase"})
        if (!datenbank.SQLExecute(QLatin1String(sql), werte)) return false;
    return true;
}

// Neither counts references nor asks the user or an editor; KundeLoeschenMitRueckfrage does all
// three before calling this.
bool KundeLoeschen(const QString& kundennummer) {
    if (!Arbeitseinheit([&] {
            SQLiteDatabase* datenbank = Datenbank();
            return datenbank && KundenzeilenLoeschen(*datenbank, kundennummer);
        }))
        return false;
    ListeAktualisieren(Dokumentliste::Kunden);
    return true;
}

Kundenbezuege KundenbezuegeZaehlen(const QString& kundennummer) {
    Kundenbezuege bezuege;
    bezuege.Auftraege =
        Zaehlen(QStringLiteral(
                    "Select count(AufNummer) from AktAuftraege where KnNummer = ? collate nocase"),
                kundennummer);
    bezuege.Angebote = Zaehlen(
        QStringLiteral("Select count(AngID) from Angebote where KnNummer = ? collate nocase"),
        kundennummer);
    return bezuege;
}

// One order or offer is enough to refuse. The result is false for a refusal, a cancelled question
// and a failed delete alike; a failed count leaves as an exception.
bool KundeLoeschenMitRueckfrage(const QString& kundennummer) {
    const Kundenbezuege bezuege = KundenbezuegeZaehlen(kundennummer);
    if (bezuege.Auftraege + bezuege.Angebote > 0) {
        Question verweigert;
        verweigert.Title = QStringLiteral("Kunde nicht löschbar");
        verweigert.Message =
            QStringLiteral("Der Kunde Nr. %1 kann nicht gelöscht werden!").arg(kundennummer);
        // With 2 orders and 0 offers the explanation names the orders alone, followed by the
        // closing sentence.
        if (bezuege.Auftraege > 0)
            verweigert.Explanation +=
                QStringLiteral("Es existieren %1 aktuelle Aufträge für diesen Kunden. ")
                    .arg(bezuege.Auftraege);
        if (bezuege.Angebote > 0)
            verweigert.Explanation +=
                QStringLiteral("Es existieren %1 Angebote, die sich auf diesen Kunden beziehen. ")
                    .arg(bezuege.Angebote);
        verweigert.Explanation += QStringLiteral(
            "\nErst wenn diese Bezüge gelöscht sind, ist ein Entfernen dieser Adresse möglich.");
        verweigert.ActionButton = QStringLiteral("OK");
        Dialogs::Current().Ask(verweigert);
        return false;
    }

    Question bestaetigen;
    bestaetigen.Title = QStringLiteral("Kunden löschen");
    bestaetigen.Message =
        QStringLiteral("Wollen Sie den Kunden Nr. %1 wirklich löschen?").arg(kundennummer);
    bestaetigen.Explanation = QStringLiteral(
        "Dieser Vorgang kann nicht rückgängig gemacht werden. Der Kunde und alle damit "
        "verbundenen Ansprechpartner/Nummern werden endgültig aus der Datenbank entfernt.");
    bestaetigen.ActionButton = QStringLiteral("Behalten");
    bestaetigen.AlternateButton = QStringLiteral("Löschen");
    // The action button keeps the customer, so deleting takes the explicit alternate answer and
    // any other one ends here.
    if (Dialogs::Current().Ask(bestaetigen) != QuestionAnswer::Alternate) return false;
    // An editor left open would write the deleted customer back when it saves.
    if (BleibtOffen(Editorart::Kunde, kundennummer)) return false;
    return KundeLoeschen(kundennummer);
}

}  // namespace merix::Merixmodul
