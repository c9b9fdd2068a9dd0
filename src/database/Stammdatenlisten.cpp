/*
 * Runs one query per call on the client database and turns its rows into plain structs or texts.
 * The calls go through Lesen, which walks the record set, hands each row to a small lambda and
 * gives nullopt unless the whole walk succeeded. The lists pass that result on, while the lookups
 * of a single value fold it into a flag, an empty optional or a default. Nothing is kept between
 * calls, so each call reads the database afresh.
 */
#include "database/Stammdatenlisten.h"

#include <utility>

#include "database/Datenbankhilfen.h"
#include "database/Grunddaten.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

namespace {

// The rows of the query, each made by `zeile`; nothing without a client
// database or when the query or a step through its rows failed.
template <typename Zeile>
auto Lesen(const QString& sql, const SqlWerte& werte, Zeile&& zeile)
    -> std::optional<std::vector<decltype(zeile(std::declval<RecordSet&>()))>> {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return std::nullopt;
    const auto satz = datenbank->SQLSelect(sql, werte);
    if (!satz) return std::nullopt;
    // The element type is whatever the lambda returns: a struct for the lists, a QString for
    // single text columns, a bool for the discount flag.
    std::vector<decltype(zeile(std::declval<RecordSet&>()))> zeilen;
    for (; !satz->AtEnd(); satz->MoveNext()) zeilen.push_back(zeile(*satz));
    satz->Close();
    // The loop asks only for AtEnd, so a step that failed shows up here. Without this test the
    // rows read before the failure would be returned as the whole list.
    if (datenbank->Error()) return std::nullopt;
    return zeilen;
}

std::optional<QStringList> Texte(const QString& sql) {
    const auto zeilen =
        Lesen(sql, {}, [](RecordSet& satz) { return satz.IdxField(1).StringValue(); });
    if (!zeilen) return std::nullopt;
    return QStringList(zeilen->begin(), zeilen->end());
}

// Fetches a column by name. The "Select *" queries use it so that they do not depend on the column
// order of the table; queries that name their columns read them by position, counted from 1.
DatabaseField Feld(RecordSet& satz, const char* name) {
    return satz.Field(QLatin1String(name));
}

}  // namespace

// The fields are taken by position, so kMaschinenliste must keep its columns in the order key,
// type, name.
std::optional<std::vector<Maschineneintrag>> Maschinenliste() {
    return Lesen(kMaschinenliste, {}, [](RecordSet& satz) {
        return Maschineneintrag{satz.IdxField(1).IntegerValue(), satz.IdxField(2).StringValue(),
                                satz.IdxField(3).StringValue()};
    });
}

Maschinenfund MaschineNachSchluessel(const QString& tabelle, const QString& schluesselspalte,
                                     const QString& namensspalte, qint64 id) {
    // A placeholder can stand for a value only, so the table and column names go into the SQL text
    // as they are and must be valid identifiers; the key itself is bound.
    const auto namen = Lesen(QStringLiteral("Select %1 from %2 where %3 = ?")
                                 .arg(namensspalte, tabelle, schluesselspalte),
                             {id}, [](RecordSet& satz) { return satz.IdxField(1).StringValue(); });
    if (!namen) return {};
    // The query worked but no row has the key. Callers must look at Gelesen first, because Name is
    // also empty after a failed read.
    if (namen->empty()) return {true, std::nullopt};
    return {true, namen->front()};
}

std::optional<std::vector<Offsetfarbeintrag>> Offsetfarben() {
    return Lesen(QStringLiteral("Select * from OffsetFarben order by OFName"), {},
                 [](RecordSet& satz) {
                     // The field is held so that NULL can be asked for before the conversion: NULL
                     // becomes an empty Menge, a stored 0 becomes 0.0.
                     const DatabaseField menge = Feld(satz, "OFMenge");
                     return Offsetfarbeintrag{
                         Feld(satz, "OFID").IntegerValue(), Feld(satz, "OFName").StringValue(),
                         Feld(satz, "OFPreis").DoubleValue(),
                         menge.IsNull() ? std::nullopt : std::optional(menge.DoubleValue()),
                         Feld(satz, "OFGrundfarbe").StringValue()};
                 });
}

std::optional<std::vector<Indigofarbeintrag>> Indigofarben() {
    return Lesen(
        QStringLiteral("Select * from Indigofarben order by ifName"), {}, [](RecordSet& satz) {
            return Indigofarbeintrag{
                Feld(satz, "ifID").IntegerValue(),        Feld(satz, "ifName").StringValue(),
                Feld(satz, "ifPreis").DoubleValue(),      Feld(satz, "ifVolldrucke").StringValue(),
                Feld(satz, "ifDoubleImp").BooleanValue(), Feld(satz, "ifGrundfarbe").StringValue(),
                Feld(satz, "ifMinimum").StringValue(),    Feld(satz, "ifVorrat").StringValue()};
        });
}

std::optional<quint64> IndigoGrundfarbe(const QString& grundfarbe) {
    // The escaped pattern holds no wildcard, so "like" works as a comparison of the whole value
    // that ignores the case of A to Z: "c" finds "C". SQLite also ignores case in table names, so
    // IndigoFarben is the table that Indigofarben() reads.
    const auto farben =
        Lesen(QStringLiteral("Select ifID from IndigoFarben where ifGrundfarbe like ? escape '\\'"),
              {LikeLiteral(grundfarbe)},
              [](RecordSet& satz) { return quint64(satz.IdxField(1).Int64Value()); });
    // When several inks share the base colour the first row counts; the query sets no order among
    // them.
    if (!farben || farben->empty()) return std::nullopt;
    return farben->front();
}

std::optional<std::vector<Papiereintrag>> Papierliste() {
    return Lesen(
        QStringLiteral("Select * from Papiere order by PapName,PapGrammatur,PapBreite,PapHoehe"),
        {}, [](RecordSet& satz) {
            // Grammatur and Menge are carried as text, while the sizes and the price are converted
            // to numbers.
            return Papiereintrag{
                Feld(satz, "PapID").IntegerValue(),       Feld(satz, "PapName").StringValue(),
                Feld(satz, "PapGrammatur").StringValue(), Feld(satz, "PapBreite").DoubleValue(),
                Feld(satz, "PapHoehe").DoubleValue(),     Feld(satz, "PapMenge").StringValue(),
                Feld(satz, "PapPreis").DoubleValue(),     Feld(satz, "PapVollpack").BooleanValue(),
                Feld(satz, "PapGruppe").StringValue(),    Feld(satz, "PapRolle").BooleanValue()};
        });
}

std::optional<QStringList> Papiergruppen() {
    return Texte(QStringLiteral("Select distinct PapGruppe from Papiere order by PapGruppe"));
}

std::optional<std::vector<Papierwahl>> Papierauswahl(bool mitBogenware) {
    QString sql = QStringLiteral(
        "Select PapID, PapGruppe, PapName, PapGrammatur, PapBreite, PapHoehe from Papiere");
    // The flag is accepted as the text 'true' and as the number 1. The clause is appended to the
    // finished statement, so it needs its leading blank.
    if (!mitBogenware) sql += QStringLiteral(" where (PapRolle='true' or PapRolle=1)");
    return Lesen(sql, {}, [](RecordSet& satz) {
        // The positions follow the select list above and must change with it. The grammage is read
        // as an integer here, whereas Papierliste gives it as text.
        return Papierwahl{satz.IdxField(1).IntegerValue(), satz.IdxField(2).StringValue(),
                          satz.IdxField(3).StringValue(),  satz.IdxField(4).IntegerValue(),
                          satz.IdxField(5).DoubleValue(),  satz.IdxField(6).DoubleValue()};
    });
}

std::optional<std::vector<Formateintrag>> Formatliste() {
    return Lesen(QStringLiteral("Select * from Formate order by ForName,ForHoehe,ForBreite"), {},
                 [](RecordSet& satz) {
                     return Formateintrag{Feld(satz, "ForID").IntegerValue(),
                                          Feld(satz, "ForName").StringValue(),
                                          Feld(satz, "ForBreite").DoubleValue(),
                                          Feld(satz, "ForHoehe").DoubleValue()};
                 });
}

std::optional<std::vector<Endformat>> Endformate() {
    return Lesen(QStringLiteral("Select * from Formate order by ForName"), {}, [](RecordSet& satz) {
        return Endformat{Feld(satz, "ForName").StringValue(), Feld(satz, "ForBreite").StringValue(),
                         Feld(satz, "ForHoehe").StringValue()};
    });
}

std::optional<QStringList> Artikelgruppennamen() {
    return Texte(
        QStringLiteral("Select distinct ArtGruppenname from Artikel order by ArtGruppenname"));
}

// ifnull turns NULL into the empty text before distinct compares, so NULL, '' and 'Karten' give
// two entries, '' and 'Karten'. "order by 1" sorts by that converted column, not by the stored
// one.
std::optional<QStringList> Artikelgruppenordner() {
    return Texte(
        QStringLiteral("Select distinct ifnull(ArtGruppenname, '') from Artikel order by 1"));
}

std::optional<std::vector<Artikeleintrag>> ArtikelDerGruppe(const QString& gruppe) {
    // Both queries below share this lambda, so both must select the name first and the key second.
    const auto artikel = [](RecordSet& satz) {
        return Artikeleintrag{satz.IdxField(2).IntegerValue(), FeldTextUTF8(satz.IdxField(1))};
    };
    // The empty group needs its own query: NULL compared with "like" gives NULL, never true, so
    // articles with a NULL group would be lost. length(NULL) is NULL too, which is why typeof is
    // asked as well.
    if (gruppe.isEmpty())
        return Lesen(QStringLiteral("Select ArtBezeichnung,ArtID from Artikel where "
                                    "typeof(ArtGruppenname)='null' or length(ArtGruppenname)=0 "
                                    "order by ArtBezeichnung"),
                     {}, artikel);
    return Lesen(QStringLiteral("Select ArtBezeichnung,ArtID from Artikel where ArtGruppenname "
                                "like ? escape '\\' order by ArtBezeichnung"),
                 {LikeLiteral(gruppe)}, artikel);
}

bool ArtikelRabattierbar(quint64 artikel) {
    // Key 0 stands for no article and is answered without a query.
    if (artikel == 0) return true;
    const auto flaggen = Lesen(QStringLiteral("select ArtRabattflag from Artikel where ArtID = ?"),
                               {qulonglong(artikel)},
                               [](RecordSet& satz) { return satz.IdxField(1).BooleanValue(); });
    // The order matters: the first two tests catch a failed read and an unknown article before
    // front() is called, which needs at least one row. Only a stored flag that reads as false
    // gives false.
    return !flaggen || flaggen->empty() || flaggen->front();
}

}  // namespace merix::Merixmodul
