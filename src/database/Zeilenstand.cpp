/*
 * Guards a save against overwriting a row that changed since it was loaded. The check takes the
 * write lock, reads the row's number and stamp again and compares them with the expected state;
 * only on a match does the change run, inside the same transaction. The scheme rests on each save
 * writing a new stamp, which Folgestempel provides.
 */
#include "database/Zeilenstand.h"

#include "database/Arbeitseinheit.h"
#include "platform/Dialogs.h"

namespace merix::Merixmodul {

QString Stempeltext(const DateOrNone& zeitpunkt) {
    return zeitpunkt ? zeitpunkt->SQLDateTime() : QString();
}

Date Folgestempel(const Date& jetzt, const std::optional<Zeilenstand>& erwartet) {
    if (!erwartet || !erwartet->Vorhanden) return jetzt;
    Date gestempelt;
    // A stamp may also be a bare date. One that is neither form cannot be counted on from, so the
    // current moment is used.
    if (!gestempelt.SetSQLDateTime(erwartet->Stempel) && !gestempelt.SetSQLDate(erwartet->Stempel))
        return jetzt;
    if (gestempelt < jetzt) return jetzt;
    // Expected 10:00:05 with the clock at 10:00:05 or at 09:59:00 gives 10:00:06 in both cases; at
    // 10:00:06 the clock is already past it and is taken as it is.
    gestempelt.SetTotalSeconds(gestempelt.TotalSeconds() + 1);
    return gestempelt;
}

std::optional<Zeilenstand> ZeilenstandLesen(SQLiteDatabase& datenbank, const QString& abfrage,
                                            const SqlWerte& werte) {
    const auto zeilen = datenbank.SQLSelect(abfrage, werte);
    if (!zeilen) return std::nullopt;
    Zeilenstand gefunden;
    if (!zeilen->AtEnd()) {
        gefunden.Vorhanden = true;
        gefunden.Nummer = zeilen->IdxField(1).StringValue();
        gefunden.Stempel = zeilen->IdxField(2).StringValue();
    }
    zeilen->Close();
    return gefunden;
}

std::optional<bool> ZeilenstandPruefen(SQLiteDatabase& datenbank, const QString& abfrage,
                                       const SqlWerte& werte, const Zeilenstand& erwartet) {
    // A deferred transaction would only lock at the first write, after the
    // check: another program could write in between.
    if (!datenbank.InTransaction() && !datenbank.SQLExecute(QStringLiteral("Begin immediate")))
        return std::nullopt;
    const auto gefunden = ZeilenstandLesen(datenbank, abfrage, werte);
    // A failed query is kept apart from a row that differs, so that the caller does not report it
    // as a change by someone else.
    if (!gefunden) return std::nullopt;
    return *gefunden == erwartet;
}

void VeraltetMelden(const QString& beleg) {
    Dialogs::Current().MsgBox(
        beleg + QStringLiteral(" wurde inzwischen geändert oder gelöscht, vermutlich in einem "
                               "anderen Programm. Es wurde nichts gespeichert; Ihre Eingaben "
                               "bleiben im Fenster erhalten."));
}

bool ZeileNachtragen(const QString& abfrage, const SqlWerte& schluessel,
                     const Zeilenstand& erwartet, const QString& aenderung, const SqlWerte& werte,
                     const QString& beleg) {
    SQLiteDatabase& datenbank = OffeneDatenbank();
    bool veraltet = false;
    if (Arbeitseinheit([&] {
            const auto unveraendert = ZeilenstandPruefen(datenbank, abfrage, schluessel, erwartet);
            if (!unveraendert) return false;
            veraltet = !*unveraendert;
            return !veraltet && datenbank.SQLExecute(aenderung, werte);
        }))
        return true;
    // `veraltet` is set only when the comparison itself found a difference. After a failed
    // statement it is still false, and the message about a changed row is not shown.
    if (veraltet) VeraltetMelden(beleg);
    return false;
}

}  // namespace merix::Merixmodul
