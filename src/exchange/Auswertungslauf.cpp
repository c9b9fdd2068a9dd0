/*
 * Writes the evaluation workbook piece by piece: head, invoice list, three sheets of sums,
 * customers and end, all read over one connection within one transaction. A sheet whose data
 * cannot be read is left out and named in the result, while a failed write or a stop ends the
 * whole run. The text goes to a replacement file, and only the closing Abschliessen puts it in
 * place of the target.
 */
#include "exchange/Auswertungslauf.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <stdexcept>

#include "exchange/Auswertungsmappe.h"
#include "exchange/Positionsauswertung.h"
#include "platform/Dateiersatz.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"

namespace merix::Merixmodul {

namespace {

// The reason stays with the file; Abschliessen gives it.
struct Schreibfehler {};

// Turns the false result into an exception, so that a failed write leaves the nested blocks of
// AuswertungSchreiben in one step.
void Schreiben(Dateiersatz& datei, const QByteArray& text) {
    if (!datei.Schreiben(text)) throw Schreibfehler();
}

// Gives the connection's latest error, so it has to be read before another statement runs on it.
QString Fehlertext(const SQLiteDatabase& datenbank) {
    return QStringLiteral("%1: %2").arg(datenbank.ErrorCode()).arg(datenbank.ErrorMessage());
}

}  // namespace

Auswertungsergebnis AuswertungSchreiben(const Auswertungsauftrag& auftrag) {
    using Art = Auswertungsergebnis::Art;
    // Without a stop flag the run always goes on. The database's progress handler and the sheet
    // builders poll this same function, and it refers to the order it was given, which must
    // outlive the run.
    const auto weiter = [&auftrag] { return !auftrag.Abbrechen || !auftrag.Abbrechen->load(); };
    const QString ziel = QDir::toNativeSeparators(auftrag.Zieldatei);

    SQLiteDatabase datenbank(auftrag.Datenbankdatei);
    if (!datenbank.Connect())
        return {Art::Fehlgeschlagen,
                QStringLiteral("Die Auswertung kann die Mandantendatenbank nicht öffnen (%1).")
                    .arg(Fehlertext(datenbank))};
    // A long statement stops as well when the window closes.
    datenbank.SetProgressHandler(weiter);
    // Declared after the connection and therefore destroyed before it, on every return path.
    Transaktionsrahmen lesen(datenbank);
    // A plain Begin is deferred in SQLite: the snapshot starts with the first select, and the
    // later ones see that same state.
    if (!datenbank.SQLExecute(QStringLiteral("Begin")))
        return {Art::Fehlgeschlagen,
                QStringLiteral("Die Auswertung kann nicht lesen (%1).").arg(Fehlertext(datenbank))};

    // Opened only once the database can be read, so a run that fails earlier does not touch the
    // target.
    Dateiersatz datei(auftrag.Zieldatei);
    if (const auto grund = datei.Oeffnen())
        return {Art::Fehlgeschlagen,
                QStringLiteral("Die Auswertung kann nicht nach %1 geschrieben werden: %2")
                    .arg(ziel, *grund)};
    const auto nichtGeschrieben = [&ziel](const QString& grund) {
        return Auswertungsergebnis{
            Art::Fehlgeschlagen,
            QStringLiteral("Die Auswertung konnte nicht nach %1 geschrieben werden: %2\n"
                           "Eine Datei, die dort schon lag, ist unverändert.")
                .arg(ziel, grund)};
    };

    const QString filterwort =
        auftrag.Filterwort.isEmpty()
            ? AuswertungFilterwort(auftrag.Zeitraum) + AuswertungIndexbereich(auftrag.Zeitraum)
            : auftrag.Filterwort;
    // A stopped statement may also land here as a missing sheet. The check before the final
    // Abschliessen then returns Abgebrochen, so the list is not reported.
    QStringList fehlend;
    try {
        Schreiben(datei, Auswertungsmappe::Kopf(auftrag.Erstellt));

        {
            const auto rechnungen = datenbank.SQLSelect(AuswertungVollquery(filterwort));
            // Taken before the sums are queried, because that query would replace the error. The
            // sums are optional here: without them a null pointer is passed on and the list is
            // still written.
            const QString fehler = Fehlertext(datenbank);
            const auto summen = datenbank.SQLSelect(AuswertungSummenquery(filterwort));
            if (rechnungen)
                Schreiben(datei,
                          Auswertungsmappe::Rechnungsliste(*rechnungen, summen.get(), weiter));
            else
                fehlend << QStringLiteral("„Rechnungsliste“ (%1)").arg(fehler);
        }

        try {
            Positionsauswertung positionen(datenbank, weiter);
            positionen.Beginn = auftrag.Beginn;
            positionen.Zaehler = auftrag.Zaehler;
            positionen.Summieren(filterwort);
            // The three sheets are gathered before anything is written, so a failure in the last
            // one leaves none of them in the file.
            QByteArray blaetter = Auswertungsmappe::Summenblatt(
                QStringLiteral("Warengruppen"), QStringLiteral("Warengruppe"),
                positionen.Warengruppensummen, weiter);
            blaetter += Auswertungsmappe::Summenblatt(QStringLiteral("Maschinen"),
                                                      QStringLiteral("Maschine"),
                                                      positionen.Maschinensummen, weiter);
            blaetter +=
                Auswertungsmappe::Summenblatt(QStringLiteral("Artikel"), QStringLiteral("Artikel"),
                                              positionen.Artikelsummen, weiter);
            Schreiben(datei, blaetter);
        } catch (const Auswertungsmappe::Abbruch&) {
            // A stop or a failed write must end the run; other exceptions cost only these three
            // sheets.
            throw;
        } catch (const Schreibfehler&) {
            throw;
        } catch (const std::exception& fehler) {
            fehlend << QStringLiteral("„Warengruppen“, „Maschinen“ und „Artikel“ (%1)")
                           .arg(QString::fromStdString(fehler.what()));
        }

        {
            const auto kunden = datenbank.SQLSelect(AuswertungKundenquery(filterwort));
            QString fehler = Fehlertext(datenbank);
            const auto summen = datenbank.SQLSelect(AuswertungSummenquery(filterwort));
            // This sheet needs both results. If the customers were read but the sums were not, the
            // text saved above belongs to the wrong query and is replaced.
            if (kunden && !summen) fehler = Fehlertext(datenbank);
            if (kunden && summen)
                Schreiben(datei, Auswertungsmappe::Kundenblatt(*kunden, *summen, weiter));
            else
                fehlend << QStringLiteral("„Kunden“ (%1)").arg(fehler);
        }

        Schreiben(datei, Auswertungsmappe::Ende());
    } catch (const Auswertungsmappe::Abbruch&) {
        return {Art::Abgebrochen, {}};
    } catch (const Schreibfehler&) {
        // After a failed write this call does not complete the file; it only fetches the reason
        // kept there.
        return nichtGeschrieben(datei.Abschliessen().value_or(QString()));
    }
    // Dropped uncommitted, the file leaves the one that was there.
    if (!weiter()) return {Art::Abgebrochen, {}};
    // The replacement takes effect here, and an error at this last step is still reported as not
    // written.
    if (const auto grund = datei.Abschliessen()) return nichtGeschrieben(*grund);

    Auswertungsergebnis ergebnis{Art::Geschrieben, {}};
    if (!fehlend.isEmpty())
        ergebnis.Meldung =
            QStringLiteral("Die Auswertung %1 ist geschrieben, aber ohne diese Blätter:\n%2")
                .arg(ziel, fehlend.join(QLatin1Char('\n')));
    return ergebnis;
}

}  // namespace merix::Merixmodul
