#include "records/Ansprechpartnerklasse.h"

#include <limits>

#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Wertehilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

using Merixmodul::TextGleich;

Ansprechpartnerklasse::Ansprechpartnerklasse(RecordSet& zeile) {
    ZeileLesen(zeile);
    NummernLaden();
}

Ansprechpartnerklasse::Ansprechpartnerklasse(const QString& kundennummer) : Kunde(kundennummer) {}

Ansprechpartnerklasse::Ansprechpartnerklasse(quint64 key) {
    if (key == 0) return;
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    // SQLite keys are signed; a larger key cannot name a row.
    if (datenbank && key <= quint64(std::numeric_limits<qint64>::max())) {
        if (const auto zeile = datenbank->SQLSelect(
                QStringLiteral("Select * from Ansprechpartner where APID=?"), {qint64(key)})) {
            if (!zeile->AtEnd()) ZeileLesen(*zeile);
            zeile->Close();
        }
    }
    NummernLaden();
}

Ansprechpartnerklasse::Ansprechpartnerklasse(const XmlElement& element) {
    ReadXML(element);
}

void Ansprechpartnerklasse::ZeileLesen(RecordSet& zeile) {
    const auto text = [&zeile](const char* spalte) {
        return zeile.Field(QLatin1String(spalte)).StringValue();
    };
    Abteilung = text("APAbteilung");
    Anmerkung = text("APAnmerkung");
    Anrede = text("APAnrede");
    Position = text("APPosition");
    Titel = text("APTitel");
    Vorname = text("APVorname");
    Zuname = text("APZuname");
    Kunde = text("KnNummer");
    Geburtsdatum = Merixmodul::FeldDatum(zeile.Field(QStringLiteral("APGeburtsdatum")));
    ID = quint64(zeile.Field(QStringLiteral("APID")).IntegerValue());
    Folge = int(zeile.Field(QStringLiteral("APFolge")).IntegerValue());
}

void Ansprechpartnerklasse::NummernLaden() {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return;
    const auto zeilen = datenbank->SQLSelect(
        QStringLiteral("Select rowid,* from Nummern where APID=? order by NrFolge"), {qint64(ID)});
    if (!zeilen) return;
    for (; !zeilen->AtEnd(); zeilen->MoveNext())
        Nummern.push_back(std::make_shared<Rufnummernklasse>(*zeilen));
    zeilen->Close();
}

bool Ansprechpartnerklasse::Changed() const {
    if (!TextGleich(Abteilung, AltAbteilung) || !TextGleich(Anmerkung, AltAnmerkung) ||
        !TextGleich(Anrede, AltAnrede))
        return true;
    if (AltGeburtsdatum ? !Merixmodul::DatumGleich(*AltGeburtsdatum, Geburtsdatum)
                        : Geburtsdatum.has_value())
        return true;
    if (ID != AltID) return true;
    if (!TextGleich(Position, AltPosition) || !TextGleich(Titel, AltTitel) ||
        !TextGleich(Vorname, AltVorname) || !TextGleich(Zuname, AltZuname))
        return true;
    if (qint64(Nummern.size()) - 1 != AltNummerncount) return true;
    for (const auto& nummer : Nummern)
        if (nummer->Changed()) return true;
    return false;
}

void Ansprechpartnerklasse::ReadXML(const XmlElement&) {}

bool Ansprechpartnerklasse::SaveToDatabase() {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    const quint64 id =
        ID != 0 ? ID
                : quint64(Merixmodul::MaxWertAusTabelle(
                      *datenbank, QStringLiteral("Ansprechpartner"), QStringLiteral("APID")));
    // Saved on its own, the contact replaces its row itself; a customer's
    // save removes the rows of all its contacts first.
    if (!Merixmodul::Arbeitseinheit([&] {
            return datenbank->SQLExecute(QStringLiteral("Delete from Ansprechpartner where APID=?"),
                                         {qint64(id)}) &&
                   InDatenbankSchreiben(id, Kunde, Folge);
        }))
        return false;
    ID = id;
    SetOldValues();
    return true;
}

bool Ansprechpartnerklasse::InDatenbankSchreiben(quint64 id, const QString& kunde,
                                                 int folge) const {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    DatabaseRecord zeile;
    zeile.IntegerColumn(QStringLiteral("APID"), qint64(id));
    zeile.Column(QStringLiteral("APZuname"), Zuname);
    zeile.Column(QStringLiteral("APVorname"), Vorname);
    zeile.Column(QStringLiteral("APAnrede"), Anrede);
    zeile.Column(QStringLiteral("APTitel"), Titel);
    zeile.Column(QStringLiteral("APAnmerkung"), Anmerkung);
    zeile.Column(QStringLiteral("APAbteilung"), Abteilung);
    zeile.Column(QStringLiteral("APPosition"), Position);
    // Without a birthday the column stays NULL rather than holding the zero date.
    if (Geburtsdatum) zeile.DateColumn(QStringLiteral("APGeburtsdatum"), Geburtsdatum);
    zeile.Column(QStringLiteral("KnNummer"), kunde);
    zeile.IntegerColumn(QStringLiteral("APFolge"), folge);
    if (!datenbank->InsertRecord(QStringLiteral("Ansprechpartner"), zeile)) return false;

    if (!datenbank->SQLExecute(QStringLiteral("Delete from Nummern where APID=?"), {qint64(id)}))
        return false;
    for (std::size_t i = 0; i < Nummern.size(); ++i) {
        if (!Nummern[i]->ZeileEinfuegen(*datenbank, qint64(i) + 1, id)) return false;
    }
    return true;
}

QString Ansprechpartnerklasse::Namenszeile() const {
    QString zeile = Anrede;
    for (const QString* teil : {&Titel, &Vorname, &Zuname}) {
        if (!teil->isEmpty()) zeile += QLatin1Char(' ') + *teil;
    }
    if (!zeile.isEmpty()) return zeile;
    return Folge == 0 ? QStringLiteral("Firmen-Grunddaten") : QStringLiteral("-");
}

void Ansprechpartnerklasse::SetOldValues() {
    AltAbteilung = Abteilung;
    AltAnmerkung = Anmerkung;
    AltAnrede = Anrede;
    AltPosition = Position;
    AltTitel = Titel;
    AltVorname = Vorname;
    AltZuname = Zuname;
    AltGeburtsdatum = Merixmodul::DatumKopie(Geburtsdatum);
    AltID = ID;
    AltNummerncount = qint64(Nummern.size()) - 1;
    for (const auto& nummer : Nummern) nummer->SetOldValues();
}

XmlDocument Ansprechpartnerklasse::XML() const {
    return XmlDocument::Null();
}

}  // namespace merix
