/*
 * Holds compile-time tables only: kBloecke lists the blocks in file order, and each entry points
 * to a column array in detail whose order is the order of the fields within a row. Since the file
 * is written and read by this one list, a change to a name's place, a form or the row id flag
 * changes the format on both sides at once, and files written before it no longer fit. The block
 * order does not put referenced rows first: Ansprechpartner carries KnNummer but comes before
 * Kunden. kNichtGetragen stands apart and names what the blocks leave out.
 */
#pragma once

#include <array>
#include <cstddef>
#include <span>

// The layout of the transfer file's 23 table blocks, the one list that the
// export writes by and the import reads by: per block the table name as the
// file spells it, whether each row begins with the row id, and per column its
// name (matched without regard to letter case) and its form in the file.
namespace merix::Transferlayout {

// The form fixes how many bytes a field takes, so it decides where the next field starts. Int32
// keeps only the low half of a 64-bit value: 4294967301 (2^32 + 5) arrives as 5.
enum class Form : unsigned char {
    // A negative integer keeps its bit pattern: -1 travels as eight bytes of 0xFF.
    UInt64,   // 8 bytes, the 64-bit integer's bits
    // Some columns that look like flags have this form, such as KnBankeinzug, and take four bytes
    // where a Boolean takes one.
    Int32,    // 4 bytes, the low 32 bits of the integer
    // Carries decimals without rounding, unlike the integer forms.
    Double,   // 8 bytes, IEEE 754
    // A single byte, so taking an Int32 column for a Boolean leaves three bytes over and shifts
    // every field after it.
    Boolean,  // 1 byte, 1 or 0
    // A Boolean read as the large-format printer reads its flag (the
    // integer of its text: 'true' and NULL count as false).
    ZahlAlsBoolean,
    // One length byte limits the text to 255 bytes. The date is not converted, so its stored
    // spelling is what travels.
    PString,  // length byte and text: the stored text of date columns
    // Has the same shape in the file as Blob; the two differ in whether the value is set as text
    // or as bytes.
    Text,     // long string set as text
    Blob,     // long string of a blob column's bytes
};

// One field of a row. Its position in the array is its position in the file, so columns may not be
// sorted or regrouped.
struct Spalte {
    const char* Name;
    // UInt64 and Double are both 8 bytes wide: confusing them shifts nothing and goes unnoticed as
    // wrong values, while confusing either with Int32 moves the rest of the row by 4 bytes.
    Form Art;
};

// Describes one table. Spalten only refers to a column array; those in detail have static storage,
// so the view stays valid for the whole run, and its length follows the array when a column is
// added.
struct Block {
    const char* Tabelle;
    // Where true, the row id comes in addition to the listed columns, even if the first of them is
    // a key: a row of Formate has its row id and then ForID.
    bool MitZeilennummer;
    std::span<const Spalte> Spalten;
};

namespace detail {
using enum Form;

// AngPDF closes the row as a Blob, while AngDruck is Text although both belong to the printed
// offer.
inline constexpr Spalte kAngebote[] = {
    {"AngID", UInt64},          {"AngTitel", Text},         {"KnNummer", Text},
    {"AngBemerkungen", Text},   {"AngNummer", Text},        {"AngErstellt", PString},
    {"AngAbgabe", PString},     {"APID", UInt64},           {"AngRechnungsadresse", Text},
    {"AngLieferadresse", Text}, {"AngVortext", Text},       {"AngNachtext", Text},
    {"AngAuftrag", Int32},      {"AngLastChange", PString}, {"AngLiefertermin", PString},
    {"MitID", UInt64},          {"AngDruck", Text},         {"stgID", UInt64},
    {"AngPDF", Blob},
};
// APMain is a full 8-byte integer, not a Boolean.
inline constexpr Spalte kAnsprechpartner[] = {
    {"APID", UInt64},      {"APZuname", Text},   {"APVorname", Text},
    {"APAnrede", Text},    {"APTitel", Text},    {"APAnmerkung", Text},
    {"APAbteilung", Text}, {"APPosition", Text}, {"APGeburtsdatum", PString},
    {"KnNummer", Text},    {"APMain", UInt64},   {"APFolge", Int32},
};
// No column here is a numeric key, so the row id in front is the one number that identifies a row.
inline constexpr Spalte kAufzaehlungen[] = {
    {"AnKlasse", Text}, {"AnBezeichnung", Text}, {"AnDefault", Int32}, {"Anfolge", Int32}};
// BauInhalt is a Blob, so its bytes pass without being treated as text; TBInhalt of Textbausteine
// is Text.
inline constexpr Spalte kBausteine[] = {
    {"BauTyp", Text}, {"BauKennung", Text}, {"BauInhalt", Blob}};
// The fixed fields of a row come to 24 bytes (8 for ForID and 8 for each of the two measures), to
// which the row id and the text of ForName are added.
inline constexpr Spalte kFormate[] = {
    {"ForID", UInt64}, {"ForName", Text}, {"ForBreite", Double}, {"ForHoehe", Double}};
// No row id goes before IndID. The fixed fields take 140 bytes: three UInt64 (24), one Int32 (4)
// and fourteen Double (112). The small first letter of indImpression21 does no harm, as column
// names are matched without regard to case.
inline constexpr Spalte kIndigo[] = {
    {"IndID", UInt64},           {"IndEinrichtungspauschale", Double},
    {"IndFarbwerke", Int32},     {"IndName", Text},
    {"IndKalkulation", Blob},    {"IndImpPH0", UInt64},
    {"IndImpPH1", UInt64},       {"IndImpression00", Double},
    {"IndImpression01", Double}, {"IndImpression02", Double},
    {"IndImpression03", Double}, {"IndImpression10", Double},
    {"IndImpression11", Double}, {"IndImpression12", Double},
    {"IndImpression13", Double}, {"IndImpression20", Double},
    {"indImpression21", Double}, {"IndImpression22", Double},
    {"IndImpression23", Double}, {"IndStundenpreis", Double},
};
// Starts with ifID in place of a row id. The one-byte ifDoubleImp stands second, so the fields
// after it do not lie on 8-byte boundaries and have to be read one by one.
inline constexpr Spalte kIndigofarben[] = {
    {"ifID", UInt64},       {"ifDoubleImp", Boolean}, {"ifVolldrucke", UInt64},
    {"ifName", Text},       {"ifGebinde", Blob},      {"ifPreis", Double},
    {"ifGrundfarbe", Text}, {"ifMinimum", UInt64},    {"ifVorrat", UInt64},
};
// Customers are referred to by KnNummer, which is Text here and in the other blocks that carry it,
// so leading zeros survive.
inline constexpr Spalte kKunden[] = {
    {"KnNummer", Text},       {"KnAnrede", Text},
    {"KnFirma", Text},        {"KnStrasse", Text},
    {"KnPLZ", Text},          {"KnOrt", Text},
    {"KnZusatz", Text},       {"KnBemerkung", Text},
    {"KnBank", Text},         {"KnBankOrt", Text},
    {"KnBankBLZ", Text},      {"KnBankKonto", Text},
    {"KnBankInhaber", Text},  {"KnAnlagedatum", PString},
    {"KnBankeinzug", Int32},  {"KnRabatt", Double},
    {"KnAnzeige", Text},      {"KnLastChange", PString},
    {"KnZahlungsziel", Text}, {"KnLand", Text},
};
// LfpSchmalSchnell is the one column with the form ZahlAlsBoolean; LfpKannBlatt beside it is a
// plain Boolean. The margin and width columns are whole numbers here, whereas the measures of
// OffsetMaschine are Double.
inline constexpr Spalte kLFPmachine[] = {
    {"LfpID", UInt64},
    {"LfpEinrichtungspauschale", Double},
    {"LfpKalkulation", Blob},
    {"LfpName", Text},
    {"LfpStufen", Blob},
    {"LfpStundenpreis", Double},
    {"LfpTinten", Blob},
    {"LfpTintenverbrauch", Double},
    {"LfpQMKlick", Double},
    {"LfpDruckrand", UInt64},
    {"LfpVorlauf", UInt64},
    {"LfpNachlauf", UInt64},
    {"LfpMaxbreite", UInt64},
    {"LfpKannBlatt", Boolean},
    {"LfpSchmalSchnell", ZahlAlsBoolean},
};
// The key LAID stands last, not first, and the row id is written as well.
inline constexpr Spalte kLieferanschrift[] = {
    {"KnNummer", Text}, {"LAInhalt", Text}, {"LAID", UInt64}};
// Has no id of its own: APID refers to a contact, and the row id in front tells the rows apart.
inline constexpr Spalte kNummern[] = {
    {"NrNummer", Text}, {"NrFolge", Int32}, {"APID", UInt64}, {"NrArt", Text}};
// OFReichweite, the consumption at full coverage, may hold decimals (1,5
// g/m²); the file has a whole number for it, so the export rounds it and
// names the column in its closing message.
inline constexpr Spalte kOffsetFarben[] = {
    {"OFID", UInt64},      {"OFVolldrucke", UInt64}, {"OFName", Text},
    {"OFMenge", Double},   {"OFPreis", Double},      {"OFVorrat", UInt64},
    {"OFMinimum", UInt64}, {"OFGrundfarbe", Text},   {"OFReichweite", UInt64},
};
// ODID takes the place of the row id. ODWendung is one byte amid 8-byte numbers.
inline constexpr Spalte kOffsetMaschine[] = {
    {"ODID", UInt64},
    {"ODAuflagenstabilitaet", UInt64},
    {"ODDruckeProStunde", UInt64},
    {"ODEinrichtungspauschale", Double},
    {"ODFarbwerke", UInt64},
    {"ODGreiferrand", Double},
    {"ODKalkulation", Blob},
    {"ODMaxBogenbreite", Double},
    {"ODMaxBogenHoehe", Double},
    {"ODName", Text},
    {"ODPlattenbreite", Double},
    {"ODPlattenhoehe", Double},
    {"ODPlattenpreis", Double},
    {"ODPlattenZusatz", Double},
    {"ODRuestzeit", UInt64},
    {"ODPlattenruestzeit", UInt64},
    {"ODStundenpreis", Double},
    {"ODWendung", Boolean},
    {"ODZusatzProTausend", Double},
};
// PapMenge is a whole number, but the stock columns PapBestand, PapMinBestand and PapResBestand
// are Double.
inline constexpr Spalte kPapiere[] = {
    {"PapID", UInt64},         {"PapName", Text},          {"PapGrammatur", UInt64},
    {"ForID", UInt64},         {"PapMenge", UInt64},       {"PapPreis", Double},
    {"PapVollpack", Int32},    {"PapLastChange", PString}, {"PapBestand", Double},
    {"PapMinBestand", Double}, {"PapResBestand", Double},  {"PapBreite", Double},
    {"PapHoehe", Double},      {"PapRolle", Boolean},      {"PapGruppe", Text},
};
// A group carries both AufNummer and AngID, along with AufID. GrpAnmerkung of the same table is
// not carried; see kNichtGetragen.
inline constexpr Spalte kPosGruppen[] = {
    {"AufID", UInt64},     {"GrpID", UInt64},        {"GrpName", Text}, {"GrpBeschreibung", Text},
    {"GrpNummer", UInt64}, {"AufNummer", Text},      {"AngID", UInt64}, {"GrpAnzeigeCode", Int32},
    {"stgID", UInt64},     {"GrpAnzeigeName", Text},
};
// Lists no position id, so a row is identified by its row id; GrpID ties it to a row of
// PosGruppen. PosArtikelrechner is not carried.
inline constexpr Spalte kPositionen[] = {
    {"PosEinheit", Text},      {"PosEinzelpreis", Double}, {"PosGesamtpreis", Double},
    {"PosMenge", Double},      {"PosNr", UInt64},          {"PosBezeichnung", Text},
    {"PosBeschreibung", Text}, {"PosAnmerkung", Text},     {"GrpID", UInt64},
    {"PosDruckHist", Blob},    {"ArtID", UInt64},          {"EinID", UInt64},
    {"stgID", UInt64},         {"PosAnzeige", Int32},      {"PosBerechnung", Int32},
    {"PosRedTax", Int32},      {"PosRabatt", Double},      {"PosEinkaufspreis", Double},
    {"PosLieferant", Text},
};
// The stgID listed here is the one that offers, orders, groups, positions and articles carry.
inline constexpr Spalte kStatistikgruppen[] = {{"stgID", UInt64}, {"stgName", Text}};
inline constexpr Spalte kTextbausteine[] = {
    {"TBID", UInt64}, {"TBGruppe", Text}, {"TBKennung", Text}, {"TBInhalt", Text}};
// VorInhalt is a Blob, so a stored setting passes as bytes, whatever it holds.
inline constexpr Spalte kVorgabe[] = {
    {"VorKennung", Text}, {"VorInhalt", Blob}, {"VorUser", UInt64}};
// AufGeschlossen takes four bytes but AufAktuell one, and that single byte ends the row. The three
// PDF columns are Blobs, the three Druck columns Text.
inline constexpr Spalte kAktauftraege[] = {
    {"AufNummer", Text},
    {"AufTitel", Text},
    {"KnNummer", Text},
    {"AufBemerkungen", Text},
    {"AufAngebot", Text},
    {"AufAuftragsdatum", PString},
    {"AufLiefertermin", PString},
    {"AufLieferdatum", PString},
    {"APID", UInt64},
    {"AufRechnungsadresse", Text},
    {"AufLieferadresse", Text},
    {"AufAbschlussdatum", PString},
    {"AufGeschlossen", Int32},
    {"AufABVor", Text},
    {"AufABNach", Text},
    {"AufLSVor", Text},
    {"AufLSNach", Text},
    {"AufLastChange", PString},
    {"AufVersandart", Text},
    {"MitID", UInt64},
    {"AufAngDruck", Text},
    {"AufABDruck", Text},
    {"AufLSDruck", Text},
    {"stgID", UInt64},
    {"AufAngDatum", PString},
    {"AufAngPDF", Blob},
    {"AufABPDF", Blob},
    {"AufLSPDF", Blob},
    {"AufAktuell", Boolean},
};
// Three columns of this table, ArtRabattflag, ArtGrundpreis and ArtPreisliste, have no place in
// the row.
inline constexpr Spalte kArtikel[] = {
    {"ArtID", UInt64},          {"ArtBezeichnung", Text},
    {"ArtEinzelpreis", Double}, {"ArtZeitbedarf", Double},
    {"ArtBeschreibung", Text},  {"EinID", UInt64},
    {"ArtLastChange", PString}, {"ArtGruppenname", Text},
    {"ArtBestand", Double},     {"ArtMinBestand", Double},
    {"ArtResBestand", Double},  {"stgID", UInt64},
    {"ArtLieferant", Text},     {"ArtBemerkung", Text},
    {"ArtLieferAP", UInt64},    {"ArtEinkaufspreis", Double},
};
// Column names are in lower case but for msLastChange. msistfarbe is an Int32, not a Boolean.
inline constexpr Spalte kMaschinen[] = {
    {"msname", Text},           {"msid", UInt64},          {"mskalkulation", Blob},
    {"msstundenpreis", Double}, {"msswklicka4", Double},   {"msswklicka3", Double},
    {"msfarbklicka4", Double},  {"msfarbklicka3", Double}, {"mseinrichtung", Double},
    {"msLastChange", PString},  {"msistfarbe", Int32},     {"mstempoliste", Text},
};
// Net, taxes and gross each have a field of their own, so the layout carries the stored amounts
// instead of deriving one from another.
inline constexpr Spalte kRechnungen[] = {
    {"RngNummer", Text},         {"RngTitel", Text},
    {"KnNummer", Text},          {"AufNummer", Text},
    {"RngAuftrag", Text},        {"RngArbeiten", Text},
    {"RngDatum", PString},       {"RngStornodatum", PString},
    {"RngDruck", Text},          {"RngNetto", Double},
    {"RngRedTax", Double},       {"RngFullTax", Double},
    {"RngRedTaxamount", Double}, {"RngFullTaxamount", Double},
    {"RngKunde", Text},          {"RngVortext", Text},
    {"RngNachtext", Text},       {"RngZahlungsziel", Text},
    {"RngAP", UInt64},           {"RngSteuer", Double},
    {"RngBrutto", Double},       {"RngPDF", Blob},
};
}  // namespace detail

// In the order of the file. Blocks without the row id begin with the table's
// integer key, which is the row id itself.
inline constexpr std::array<Block, 23> kBloecke = {{
    {"Angebote", true, detail::kAngebote},
    {"Ansprechpartner", true, detail::kAnsprechpartner},
    {"Aufzaehlungen", true, detail::kAufzaehlungen},
    {"Bausteine", true, detail::kBausteine},
    {"Formate", true, detail::kFormate},
    {"Indigo", false, detail::kIndigo},
    {"Indigofarben", false, detail::kIndigofarben},
    {"Kunden", true, detail::kKunden},
    {"LFPmachine", false, detail::kLFPmachine},
    {"Lieferanschrift", true, detail::kLieferanschrift},
    {"Nummern", true, detail::kNummern},
    {"OffsetFarben", false, detail::kOffsetFarben},
    {"OffsetMaschine", false, detail::kOffsetMaschine},
    {"Papiere", true, detail::kPapiere},
    {"PosGruppen", true, detail::kPosGruppen},
    {"Positionen", true, detail::kPositionen},
    {"Statistikgruppen", true, detail::kStatistikgruppen},
    {"Textbausteine", true, detail::kTextbausteine},
    {"Vorgabe", true, detail::kVorgabe},
    {"aktauftraege", true, detail::kAktauftraege},
    {"artikel", true, detail::kArtikel},
    {"maschinen", true, detail::kMaschinen},
    {"rechnungen", true, detail::kRechnungen},
}};

// Columns of the client schema that the file has no place for: an import
// leaves them empty.
struct NichtGetragen {
    // Spelled as in kBloecke, so that an entry can be matched to its block.
    const char* Tabelle;
    // Inside this struct the name means this field and hides the type Spalte.
    const char* Spalte;
};
// None of these columns occurs in the block of its table above. One that is given a place there
// has to leave this list.
inline constexpr NichtGetragen kNichtGetragen[] = {
    {"artikel", "ArtRabattflag"},        {"artikel", "ArtGrundpreis"},
    {"artikel", "ArtPreisliste"},        {"PosGruppen", "GrpAnmerkung"},
    {"Positionen", "PosArtikelrechner"},
};

}  // namespace merix::Transferlayout
