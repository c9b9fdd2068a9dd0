#include "lists/Telefonlistenabfrage.h"

#include "platform/SQLiteDatabase.h"

namespace merix {

namespace {

// The contact's display name, built in the statement.
QString Anzeigename(const QString& ap) {
    return QStringLiteral(
               "(case when ifnull(%1.APAnrede,'')='' then '' else %1.APAnrede||' ' end||"
               "case when ifnull(%1.APTitel,'')='' then '' else %1.APTitel||' ' end||"
               "case when ifnull(%1.APVorname,'')='' then '' else %1.APVorname||' ' end||"
               "ifnull(%1.APZuname,''))")
        .arg(ap);
}

// The detail order. The row id of the number last, so that pairs equal in
// everything else come in one order in both statements: the customer row
// shows the pair that its expansion then leaves out.
QString Detailordnung(const QString& ap, const QString& nr) {
    return QStringLiteral("%1.APMain desc,%3,%2.NrArt,%2.NrFolge,%2.rowid")
        .arg(ap, nr, Anzeigename(ap));
}

// Without window functions: each customer's first pair is the number that a
// correlated statement in the detail order finds first.
QString Kundenanweisung() {
    return QStringLiteral(
               "Select Z.Kn,Z.Anzeige,Z.Paare,N.NrArt,N.NrNummer,%1 from (Select Kunden.KnNummer "
               "as Kn,Kunden.KnAnzeige as Anzeige,count(*) as Paare,(Select N2.rowid from "
               "Ansprechpartner A2 join Nummern N2 on N2.APID=A2.APID where "
               "A2.KnNummer=Kunden.KnNummer order by %2 limit 1) as Erste from Kunden join "
               "Ansprechpartner on Kunden.KnNummer=Ansprechpartner.KnNummer join Nummern on "
               "Nummern.APID=Ansprechpartner.APID group by Kunden.KnNummer) Z join Nummern N on "
               "N.rowid=Z.Erste join Ansprechpartner A on A.APID=N.APID order by "
               "Z.Anzeige,A.APMain desc,N.NrFolge")
        .arg(Anzeigename(QStringLiteral("A")),
             Detailordnung(QStringLiteral("A2"), QStringLiteral("N2")));
}

QString Paaranweisung() {
    return QStringLiteral(
               "Select %1,N.NrArt,N.NrNummer from Ansprechpartner A join Nummern N on "
               "N.APID=A.APID where A.KnNummer=? order by %2")
        .arg(Anzeigename(QStringLiteral("A")),
             Detailordnung(QStringLiteral("A"), QStringLiteral("N")));
}

}  // namespace

std::optional<std::vector<Telefonlistenabfrage::Kunde>> Telefonlistenabfrage::Kunden(
    SQLiteDatabase& db) {
    auto satz = db.SQLSelect(Kundenanweisung());
    if (!satz) return std::nullopt;
    std::vector<Kunde> kunden;
    for (; !satz->AtEnd(); satz->MoveNext()) {
        Kunde kunde;
        kunde.Kundennummer = satz->IdxField(1).StringValue();
        kunde.Anzeige = satz->IdxField(2).StringValue();
        kunde.Paare = satz->IdxField(3).IntegerValue();
        kunde.Erstes = {satz->IdxField(6).StringValue(), satz->IdxField(4).StringValue(),
                        satz->IdxField(5).StringValue()};
        kunden.push_back(std::move(kunde));
    }
    satz->Close();
    return kunden;
}

std::optional<std::vector<Telefonlistenabfrage::Paar>> Telefonlistenabfrage::Paare(
    SQLiteDatabase& db, const QString& kundennummer) {
    auto satz = db.SQLSelect(Paaranweisung(), {kundennummer});
    if (!satz) return std::nullopt;
    std::vector<Paar> paare;
    for (; !satz->AtEnd(); satz->MoveNext())
        paare.push_back({satz->IdxField(1).StringValue(), satz->IdxField(2).StringValue(),
                         satz->IdxField(3).StringValue()});
    satz->Close();
    return paare;
}

}  // namespace merix
