#include "records/Kundennummernwechsel.h"

#include <optional>
#include <vector>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Nummernvorlagen.h"
#include "database/OffeneEditoren.h"
#include "database/Zeilenstand.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "records/Kundenklasse.h"

namespace merix::Merixmodul {

namespace {

// Every column that holds a customer number, the customer's own row last.
// Issued invoices are among them only by their link: their snapshots stay.
struct Nummernspalte {
    const char* Tabelle;
    const char* Spalte;
};
constexpr Nummernspalte kVerweise[] = {
    {"AktAuftraege", "KnNummer"}, {"Angebote", "KnNummer"},       {"Lieferanschrift", "KnNummer"},
    {"Rechnungen", "KnNummer"},   {"KundengruppenKunde", "kd"},   {"DokumentMetadaten", "dmdKunde"},
    {"Artikel", "ArtLieferant"},  {"Positionen", "PosLieferant"}, {"Ansprechpartner", "KnNummer"},
    {"Kunden", "KnNummer"},
};

qint64 Zaehlen(SQLiteDatabase& datenbank, const QString& sql, const QString& nummer) {
    const auto satz = datenbank.SQLSelect(sql, {LikeLiteral(nummer)});
    if (!satz) return 0;
    const qint64 anzahl = satz->AtEnd() ? 0 : satz->IdxField(1).Int64Value();
    satz->Close();
    return anzahl;
}

// The keys of the customer's documents, as their editors are named; nothing
// when the database does not say.
std::optional<QStringList> Schluessel(SQLiteDatabase& datenbank, const char* spalte,
                                      const char* tabelle, const QString& nummer) {
    const auto satz =
        datenbank.SQLSelect(QStringLiteral("Select %1 from %2 where KnNummer like ? escape '\\'")
                                .arg(QLatin1String(spalte), QLatin1String(tabelle)),
                            {LikeLiteral(nummer)});
    if (!satz) return std::nullopt;
    QStringList schluessel;
    for (; !satz->AtEnd(); satz->MoveNext()) schluessel << satz->IdxField(1).StringValue();
    satz->Close();
    return schluessel;
}

// Asks the open editors of the customer's offers, orders and invoices to
// close; false when one stays open or the documents cannot be listed.
bool DokumenteditorenSchliessen(SQLiteDatabase& datenbank, const QString& nummer) {
    const struct {
        Editorart Art;
        const char* Spalte;
        const char* Tabelle;
    } arten[] = {
        {Editorart::Angebot, "AngID", "Angebote"},
        {Editorart::AktAuftrag, "AufNummer", "AktAuftraege"},
        {Editorart::Rechnung, "RngNummer", "Rechnungen"},
    };
    for (const auto& art : arten) {
        const auto schluessel = Schluessel(datenbank, art.Spalte, art.Tabelle, nummer);
        if (!schluessel) {
            DatenbankFehlerMelden();
            return false;
        }
        for (const QString& s : *schluessel)
            if (OffeneEditoren::Schliessen(art.Art, s) == Schliessantwort::WeiterBearbeiten)
                return false;
    }
    return true;
}

}  // namespace

Kundennummernbezuege KundennummernbezuegeZaehlen(const QString& nummer) {
    Kundennummernbezuege bezuege;
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return bezuege;
    const auto zahl = [&](const char* tabelle) {
        return Zaehlen(*datenbank,
                       QStringLiteral("Select count(*) from %1 where KnNummer like ? escape '\\'")
                           .arg(QLatin1String(tabelle)),
                       nummer);
    };
    bezuege.Rufnummern = Zaehlen(*datenbank,
                                 QStringLiteral("Select count(*) from Nummern where APID in "
                                                "(Select APID from Ansprechpartner where "
                                                "KnNummer like ? escape '\\')"),
                                 nummer);
    bezuege.Ansprechpartner = zahl("Ansprechpartner");
    bezuege.AktAuftraege = zahl("AktAuftraege");
    bezuege.Lieferanschriften = zahl("Lieferanschrift");
    bezuege.Angebote = zahl("Angebote");
    bezuege.Rechnungen = zahl("Rechnungen");
    return bezuege;
}

QString KundennummernwarnungText(const Kundennummernbezuege& b) {
    return QStringLiteral(
               "Im vorliegenden Falle sind %1 Ansprechpartner mit zusammen %2 "
               "Rufnummern betroffen, weiterhin %3 Lieferanschriften, %4 Angebote, "
               "%5 aktuelle Auftraege und %6 Rechnungen.")
        .arg(b.Ansprechpartner)
        .arg(b.Rufnummern)
        .arg(b.Lieferanschriften)
        .arg(b.Angebote)
        .arg(b.AktAuftraege)
        .arg(b.Rechnungen);
}

bool KundennummerAendern(Kundenklasse& kunde) {
    const QString alt = kunde.Nummer;
    SQLiteDatabase* datenbank = Datenbank();
    if (alt.isEmpty() || !datenbank) return false;

    Question warnung;
    warnung.Title = QStringLiteral("Achtung!");
    warnung.Message = QStringLiteral(
        "Das Abändern der Kundennummer beeinflusst weite Teile der Datenbank und ist nicht ganz "
        "ungefährlich. Vor der Ausführung sollten Sie ein Backup in Erwägung ziehen! Die "
        "Kundendaten werden gleichzeitig gesichert.");
    warnung.Explanation = KundennummernwarnungText(KundennummernbezuegeZaehlen(alt));
    warnung.ActionButton = QStringLiteral("Kundennummer ändern");
    warnung.CancelButton = QStringLiteral("Abbrechen");
    if (Dialogs::Current().Ask(warnung) != QuestionAnswer::Action) return false;

    const std::optional<QString> neu = KundennummerErfragen();
    if (!neu) return false;
    // An editor that saved later would write the old number back.
    if (!DokumenteditorenSchliessen(*datenbank, alt)) return false;
    return KundennummerUmschreiben(kunde, *neu);
}

bool KundennummerUmschreiben(Kundenklasse& kunde, const QString& neu) {
    const QString alt = kunde.Nummer;
    SQLiteDatabase* datenbank = Datenbank();
    if (alt.isEmpty() || neu.isEmpty() || !datenbank) return false;

    bool vergeben = false;
    bool veraltet = false;
    const Date jetzt = kunde.Speicherzeitpunkt();
    std::vector<quint64> kontaktIDs;
    const bool gelungen = Arbeitseinheit([&] {
        // Another program may have changed or deleted the customer since it
        // was loaded; its row is not this record's to move then.
        if (!kunde.StandPruefen(veraltet)) return false;
        // The number was free when the user gave it; a customer stored under
        // it since must not be merged with this one.
        vergeben = KundennummerVorhanden(neu);
        if (vergeben || datenbank->Error()) return false;
        const SqlWerte werte{neu, LikeLiteral(alt)};
        for (const auto& [tabelle, spalte] : kVerweise) {
            if (!datenbank->SQLExecute(
                    QStringLiteral("Update %1 set %2=? where %2 like ? escape '\\'")
                        .arg(QLatin1String(tabelle), QLatin1String(spalte)),
                    werte))
                return false;
        }
        // The moved row is updated in place, so its creation date stays; the
        // contacts are written again from the record with their keys.
        return kunde.InDatenbankSchreiben(neu, jetzt, kontaktIDs);
    });
    if (!gelungen) {
        if (vergeben) Dialogs::Current().MsgBox(QStringLiteral("Diese Nummer existiert bereits!"));
        if (veraltet) VeraltetMelden(QStringLiteral("Der Kunde „%1“").arg(alt));
        return false;
    }
    kunde.Gespeichert(neu, jetzt, kontaktIDs);
    ListeAktualisieren(Dokumentliste::Kunden);
    return true;
}

}  // namespace merix::Merixmodul
