/*
 * Builds the parts of an XML Spreadsheet workbook as UTF-8 byte arrays, which joined as head,
 * sheets and end make one document. Each sheet function walks its data once, asks the stop
 * callback before every row and returns a complete Worksheet element. Rows that come from a record
 * set are first written to a buffer of their own, because the table's start tag must carry their
 * number; the sums sheet knows it from its sorted keys. Total rows carry both a formula over the
 * rows above and the value computed here, so the two have to agree. The sheets refer to styles s16
 * to s21, which only Kopf defines.
 */
#include "exchange/Auswertungsmappe.h"

#include <algorithm>
#include <cmath>

#include "database/Wertehilfen.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"

namespace merix::Auswertungsmappe {

namespace {

// The lines of one part of the workbook.
class Zeilen {
  public:
    // Appends the line as it comes; data in it must already have gone through Zeichendaten.
    void operator()(const QString& zeile) {
        mText += zeile.toUtf8();
        mText += '\n';
    }
    // Takes the bytes without any conversion, so a literal passed here has to be valid UTF-8; the
    // ones in use are plain ASCII.
    void operator()(const char* zeile) {
        mText += zeile;
        mText += '\n';
    }
    // Room for that many bytes: a list of all invoices is many megabytes,
    // and each step of growing it copies all of it again.
    void Reservieren(qsizetype bytes) { mText.reserve(bytes); }
    // Callable on an rvalue only, hence the std::move at the callers: the buffer is handed over
    // without a copy and the object is spent afterwards.
    QByteArray Text() && { return std::move(mText); }

  private:
    QByteArray mText;
};

// The amount cells made by Zahlzelle name no style, so the euro format s18 has to come from their
// column.
const char* const kSpaltenbreiteEuro66 =
    "<Column ss:AutoFitWidth=\"0\" ss:StyleID=\"s18\" ss:Width=\"66.0\"/>";
const char* const kSpaltenbreiteEuro75 =
    "<Column ss:AutoFitWidth=\"0\" ss:StyleID=\"s18\" ss:Width=\"75.0\"/>";
// The percent format s19 for the shares, which the cells below hold as fractions of 1.
const char* const kSpalteAnteil =
    "<Column ss:StyleID=\"s19\" ss:AutoFitWidth=\"0\" ss:Width=\"58.0\"/>";

// The row count includes the caption row and the total row, not just the data: 10 invoices with a
// total need 12. Excel refuses a table that holds more rows or columns than its start tag
// announces, so both numbers must follow every change to a sheet.
QString Tabellenkopf(int spalten, qint64 zeilen) {
    return QStringLiteral(
               "<Table ss:ExpandedColumnCount=\"%1\" ss:ExpandedRowCount=\"%2\" "
               "x:FullColumns=\"1\" x:FullRows=\"1\" ss:DefaultColumnWidth=\"69.0\" "
               "ss:DefaultRowHeight=\"12.0\">")
        .arg(spalten)
        .arg(zeilen);
}

// For fixed captions from the source only: the text is not escaped and is read as Latin-1, so it
// must not contain & or <.
QString Beschriftungszelle(const char* text) {
    return QStringLiteral("<Cell><Data ss:Type=\"String\">%1</Data></Cell>")
        .arg(QLatin1String(text));
}

// For text from data, which is escaped here. The parts are joined instead of filled in with arg(),
// so a "%1" in the data stays ordinary text.
QString Textzelle(const QString& text) {
    return QStringLiteral("<Cell><Data ss:Type=\"String\">") + Zeichendaten(text) +
           QStringLiteral("</Data></Cell>");
}

// The number goes in unescaped and unchecked, so callers pass the result of Zahltext,
// Datenbankzahl or Datenbankbetrag.
QString Zahlzelle(const QString& zahl) {
    return QStringLiteral("<Cell><Data ss:Type=\"Number\">") + zahl +
           QStringLiteral("</Data></Cell>");
}

// A total over the n rows above. Without rows the cell holds its value
// alone: the formula would begin at R[-0]C, the cell itself.
QString Summenzelle(const char* stil, qint64 n, const QString& wert) {
    // Without a style the attribute is left out altogether, and the cell takes the style of its
    // row.
    const QString stilattribut =
        stil ? QStringLiteral(" ss:StyleID=\"%1\"").arg(QLatin1String(stil)) : QString();
    // The passed value is not used in this case; a sheet without rows shows 0 as its total.
    if (n <= 0)
        return QStringLiteral("<Cell%1><Data ss:Type=\"Number\">0</Data></Cell>").arg(stilattribut);
    // The references are relative to the cell: for n = 3 the formula reads =SUM(R[-3]C:R[-1]C),
    // the three cells directly above. The total row must therefore follow the last data row with
    // nothing in between.
    return QStringLiteral(
               "<Cell%1 ss:Formula=\"=SUM(R[-%2]C:R[-1]C)\"><Data "
               "ss:Type=\"Number\">%3</Data></Cell>")
        .arg(stilattribut)
        .arg(n)
        .arg(wert);
}

// A number as the database gives it as text; a missing one (the sum over no
// rows) is 0. Escaped all the same: the column might hold any text.
QString Datenbankzahl(RecordSet& satz, int spalte) {
    const QString text = satz.IdxField(spalte).StringValue();
    return text.isEmpty() ? QStringLiteral("0") : Zeichendaten(text);
}

// An amount the database summed from cents: the doubles' sum carries a
// binary remainder (1351134.1300000004) that a sheet must not show.
QString Datenbankbetrag(RecordSet& satz, int spalte) {
    return Zahltext(Merixmodul::AufCentRunden(satz.IdxField(spalte).DoubleValue()));
}

// The amounts of a row of sums in whole cents.
struct Centbetraege {
    // Euros rounded to two decimals, not a count of cents.
    double Netto = 0;
    double Steuer = 0;
    // Rounded once more because the sum of two rounded doubles can carry a remainder again: 0.1 +
    // 0.2 gives 0.30000000000000004.
    double Brutto() const { return Merixmodul::AufCentRunden(Netto + Steuer); }
};

// Takes net and tax from the first set and leaves the stored gross aside, so that the three cells
// of a row always add up. Net 10.004 and tax 1.904 become 10.00 and 1.90 with a gross of 11.90,
// where the stored gross of 11.908 would round to 11.91.
Centbetraege InCent(const Auswertungssummenklasse& zeile) {
    return {Merixmodul::AufCentRunden(zeile.Nettowert(false)),
            Merixmodul::AufCentRunden(zeile.Steuerwert(false))};
}

// An empty callback means that the run cannot be stopped. The exception leaves the sheet function
// before it returns, so the rows built so far are dropped with its buffers.
void Pruefen(const Weiter& weiter) {
    if (weiter && !weiter()) throw Abbruch();
}

}  // namespace

QString Zahltext(double wert) {
    // NaN and the infinities have no place in a cell of type Number.
    if (!std::isfinite(wert)) return QStringLiteral("0");
    return Str(wert);
}

// Meant for the content of elements: quotation marks pass unchanged, so a text that goes into an
// attribute must not contain any.
QString Zeichendaten(const QString& text) {
    QString ergebnis;
    // A lower bound only; each escaped character makes the result longer than the source.
    ergebnis.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                ergebnis += QLatin1String("&amp;");
                break;
            case '<':
                ergebnis += QLatin1String("&lt;");
                break;
            case '>':
                ergebnis += QLatin1String("&gt;");
                break;
            default:
                ergebnis += c;
        }
    }
    return ergebnis;
}

// Opens the Workbook element and leaves it open; the sheets follow, and Ende closes it.
QByteArray Kopf(const QDateTime& erstellt) {
    Zeilen z;
    z("<?xml version=\"1.0\"?>");
    z("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"");
    z("xmlns:o=\"urn:schemas-microsoft-com:office:office\"");
    z("xmlns:x=\"urn:schemas-microsoft-com:office:excel\"");
    z("xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"");
    z("xmlns:html=\"http://www.w3.org/TR/REC-html40\">");
    z("<DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">");
    z("<LastAuthor>Merix</LastAuthor>");
    // Converted to UTC first because the appended Z declares the time as such: 14:00 at two hours
    // ahead of UTC is written as 12:00:00Z.
    z(QStringLiteral("<Created>") +
      erstellt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
      QStringLiteral("Z</Created>"));
    z("<Version>12.0</Version>");
    z("</DocumentProperties>");
    z("<OfficeDocumentSettings xmlns=\"urn:schemas-microsoft-com:office:office\">");
    z("<AllowPNG/>");
    z("</OfficeDocumentSettings>");
    z("<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">");
    z("<ActiveSheet>0</ActiveSheet>");
    z("<ProtectStructure>False</ProtectStructure>");
    z("<ProtectWindows>False</ProtectWindows>");
    z("</ExcelWorkbook>");
    z("<Styles>");
    z("<Style ss:ID=\"Default\" ss:Name=\"Normal\">");
    z("<Alignment ss:Vertical=\"Bottom\"/>");
    z("<Borders/>");
    z("<Font x:Family=\"Swiss\"/>");
    z("<Interior/>");
    z("<NumberFormat/>");
    z("<Protection/>");
    z("</Style>");
    z("<Style ss:ID=\"s16\">");
    z("<Font x:Family=\"Swiss\" ss:Bold=\"1\"/>");
    z("</Style>");
    z("<Style ss:ID=\"s17\">");
    z("<NumberFormat ss:Format=\"Short Date\"/>");
    z("</Style>");
    // Two sections divided by the semicolon: the first formats positive amounts and zero, the
    // second shows negative ones in red with a minus sign. The euro sign is not ASCII, which is
    // why this line is a QString and not a plain literal.
    const QString euro = QStringLiteral(
        "<NumberFormat ss:Format=\"#,##0.00\\ [$\u20AC-407];[Red]\\-#,##0.00\\ [$\u20AC-407]\"/>");
    // This format multiplies by 100 for display, so a cell must hold 0.25 to show 25.00 %.
    const char* const prozent = "<NumberFormat ss:Format=\"0.00\\ %\"/>";
    z("<Style ss:ID=\"s18\">");
    z(euro);
    z("</Style>");
    z("<Style ss:ID=\"s19\">");
    z(prozent);
    z("</Style>");
    // s20 and s21 repeat the euro and percent formats in bold. A cell's own style replaces that of
    // its row, so the bold of s16 would be lost in a formatted total cell.
    z("<Style ss:ID=\"s20\">");
    z("<Font x:Family=\"Swiss\" ss:Bold=\"1\"/>");
    z(euro);
    z("</Style>");
    z("<Style ss:ID=\"s21\">");
    z("<Font x:Family=\"Swiss\" ss:Bold=\"1\"/>");
    z(prozent);
    z("</Style>");
    z("</Styles>");
    return std::move(z).Text();
}

// Reads the invoice set from its current position to the end and does not rewind it. The sum set
// may be null.
QByteArray Rechnungsliste(RecordSet& rechnungen, RecordSet* summen, const Weiter& weiter) {
    // The rows first: the table's start tag carries their number. The sum set
    // tells about how many there will be; a row takes some 600 bytes.
    Zeilen zeilen;
    // The count is only a guess for the memory. It is clamped so that a wrong one can neither go
    // negative nor ask for more than 1048576 rows of 768 bytes; 1000 invoices reserve 768000
    // bytes.
    if (summen && !summen->AtEnd())
        zeilen.Reservieren(
            qsizetype(std::clamp<qint64>(summen->IdxField(1).IntegerValue(), 0, qint64(1) << 20)) *
            768);
    qint64 n = 0;
    for (; !rechnungen.AtEnd(); rechnungen.MoveNext()) {
        Pruefen(weiter);
        // The rows really written are counted here. The table head, the formulas and the text of
        // the total row use this number, not the count from the sum set.
        ++n;
        zeilen("<Row>");
        // The other fields are read by position, counted from 1 in the order of
        // AuswertungVollquery: 2 title, 3 customer number, 4 date, 5 to 7 net, tax and gross, 8
        // display text. A change to that query must be followed here.
        zeilen(Textzelle(rechnungen.Field(QStringLiteral("RngNummer")).StringValue()));
        const DateOrNone datum = rechnungen.IdxField(4).DateValue();
        // The period is matched on the text of the date, so a selected row
        // normally has one; a text that is no date stays empty rather than
        // ending the report.
        zeilen(datum ? QStringLiteral("<Cell ss:StyleID=\"s17\"><Data ss:Type=\"DateTime\">") +
                           datum->SQLDate() + QStringLiteral("T00:00:00.000</Data></Cell>")
                     : Textzelle(QString()));
        zeilen(Textzelle(rechnungen.IdxField(2).StringValue()));
        // The customer number as it is stored: "00815" and "K-17" are numbers
        // of customers, not amounts.
        zeilen(Textzelle(rechnungen.IdxField(3).StringValue()));
        zeilen(Textzelle(rechnungen.IdxField(8).StringValue()));
        for (int spalte = 5; spalte <= 7; ++spalte)
            zeilen(Zahlzelle(Zahltext(rechnungen.IdxField(spalte).DoubleValue())));
        zeilen("</Row>");
    }

    // Without the sum row the sheet has no total row, and its table says so.
    const bool summenzeile = summen && !summen->AtEnd();
    Zeilen z;
    z("<Worksheet ss:Name=\"Rechnungsliste\">");
    // One row for the captions and one more for the total, if there is one.
    z(Tabellenkopf(8, n + (summenzeile ? 2 : 1)));
    z("<Column ss:AutoFitWidth=\"0\" ss:Width=\"44.0\"/>");
    z("<Column ss:AutoFitWidth=\"0\" ss:Width=\"51.0\"/>");
    z("<Column ss:AutoFitWidth=\"0\" ss:Width=\"348.0\"/>");
    z("<Column ss:AutoFitWidth=\"0\" ss:Width=\"49.0\"/>");
    z("<Column ss:AutoFitWidth=\"0\" ss:Width=\"283.0\"/>");
    for (int i = 0; i < 3; ++i) z(kSpaltenbreiteEuro66);
    z("<Row ss:StyleID=\"s16\">");
    for (const char* titel :
         {"Rg.-Nr.", "Datum", "Auftrag", "Knd.-Nr.", "Kunde", "Netto", "Ust.", "Gesamt"})
        z(Beschriftungszelle(titel));
    z("</Row>");
    QByteArray text = std::move(z).Text();
    const QByteArray zeilentext = std::move(zeilen).Text();
    // The extra 1024 bytes leave room for the closing lines, so that the large text need not be
    // copied again for them.
    text.reserve(text.size() + zeilentext.size() + 1024);
    text += zeilentext;

    Zeilen ende;
    if (summenzeile) {
        ende("<Row ss:StyleID=\"s16\">");
        // Merging across 4 makes the cell cover five columns, so the next cell falls under
        // "Netto", the sixth.
        ende(QStringLiteral("<Cell ss:MergeAcross=\"4\"><Data ss:Type=\"String\">Insgesamt %1 "
                            "Rechnungen</Data></Cell>")
                 .arg(n));
        // Column 1 of the sum set is the count; 2 to 4 are net, tax and gross, in the order of the
        // sheet's columns.
        for (int spalte = 2; spalte <= 4; ++spalte)
            ende(Summenzelle(nullptr, n, Datenbankbetrag(*summen, spalte)));
        ende("</Row>");
    }
    ende("</Table>");
    ende("</Worksheet>");
    text += std::move(ende).Text();
    return text;
}

QByteArray Summenblatt(const QString& name, const QString& spaltenname, Auswertungssummen& summen,
                       const Weiter& weiter) {
    // Must run before the rows are written: it stores in each row the share that Prozentwert
    // returns below.
    const Auswertungssummenklasse gesamt = AuswertungGesamtsumme(&summen);
    // Any code but "A" sorts by gross, ascending.
    const std::vector<quint64> schluessel = AuswertungSortieren(summen, QStringLiteral("B"));
    const qint64 n = qint64(schluessel.size());

    Zeilen z;
    z(QStringLiteral("<Worksheet ss:Name=\"%1\">").arg(Zeichendaten(name)));
    z(Tabellenkopf(5, n + 2));
    z("<Column ss:AutoFitWidth=\"0\" ss:Width=\"300\"/>");
    for (int i = 0; i < 3; ++i) z(kSpaltenbreiteEuro75);
    z(kSpalteAnteil);
    z("<Row ss:StyleID=\"s16\">");
    z(Textzelle(spaltenname));
    for (const char* titel : {"Nettoumsatz", "Umsatzsteuer", "Bruttoumsatz", "Anteil"})
        z(Beschriftungszelle(titel));
    z("</Row>");
    // Amounts in cents, as on the invoices: net and tax rounded, gross their
    // sum. The totals add the rounded rows, as the formulas do.
    Centbetraege summe;
    // Walked backwards for the largest gross first; of two groups with equal gross the one with
    // the higher key therefore comes first.
    for (auto it = schluessel.rbegin(); it != schluessel.rend(); ++it) {
        Pruefen(weiter);
        const Auswertungssummenklasse& zeile = summen.at(*it);
        const Centbetraege betraege = InCent(zeile);
        // Adds the rounded amounts: two rows of 0.004 each show 0.00 and total 0.00, although the
        // raw sum of 0.008 would round to 0.01.
        summe.Netto += betraege.Netto;
        summe.Steuer += betraege.Steuer;
        z("<Row>");
        z(Textzelle(zeile.Bezeichnung));
        z(Zahlzelle(Zahltext(betraege.Netto)));
        z(Zahlzelle(Zahltext(betraege.Steuer)));
        z(Zahlzelle(Zahltext(betraege.Brutto())));
        // Prozentwert is in percent and the column format wants a fraction: 25 is written as 0.25.
        z(Zahlzelle(Zahltext(zeile.Prozentwert(false) / 100)));
        z("</Row>");
    }
    z("<Row ss:StyleID=\"s16\">");
    z(Beschriftungszelle("Summen"));
    // The addends are whole cents, but adding many of them as doubles can leave a remainder, so
    // the total is rounded again.
    z(Summenzelle("s20", n, Zahltext(Merixmodul::AufCentRunden(summe.Netto))));
    z(Summenzelle("s20", n, Zahltext(Merixmodul::AufCentRunden(summe.Steuer))));
    z(Summenzelle("s20", n, Zahltext(summe.Brutto())));
    // The shares of the rows add up to the whole, unless there is no total.
    z(Summenzelle("s21", n,
                  gesamt.Bruttowert(false) == 0 ? QStringLiteral("0") : QStringLiteral("1")));
    z("</Row>");
    z("</Table>");
    z("</Worksheet>");
    return std::move(z).Text();
}

// Both sets are read from their current position, and the customer set is left at its end. The sum
// set is never moved; its one row serves the shares and the total row.
QByteArray Kundenblatt(RecordSet& kunden, RecordSet& summen, const Weiter& weiter) {
    // Needed before the first row, since each share is a part of it. Without a sum row it is 0,
    // and so are all shares.
    const double gesamtnetto = summen.AtEnd() ? 0 : summen.IdxField(2).DoubleValue();
    Zeilen zeilen;
    qint64 n = 0;
    for (; !kunden.AtEnd(); kunden.MoveNext()) {
        Pruefen(weiter);
        ++n;
        zeilen("<Row>");
        // The sheet starts with the customer number, field 6, and the display text, field 5, which
        // stand last in AuswertungKundenquery.
        zeilen(Textzelle(kunden.IdxField(6).StringValue()));
        zeilen(Textzelle(kunden.IdxField(5).StringValue()));
        zeilen(Zahlzelle(Datenbankzahl(kunden, 1)));
        // Each sum is rounded by itself here, the gross included; it is not made from the rounded
        // net and tax as in Summenblatt.
        for (int spalte = 2; spalte <= 4; ++spalte)
            zeilen(Zahlzelle(Datenbankbetrag(kunden, spalte)));
        const double netto = kunden.IdxField(2).DoubleValue();
        // The share is one of net, not of gross: 250 of 1000 gives 0.25, shown as 25.00 %. The
        // test for 0 avoids a division by zero.
        zeilen(Zahlzelle(Zahltext(gesamtnetto == 0 ? 0 : netto / gesamtnetto)));
        zeilen("</Row>");
    }

    Zeilen z;
    z("<Worksheet ss:Name=\"Kunden\">");
    z(Tabellenkopf(7, n + 2));
    z("<Column ss:AutoFitWidth=\"0\" ss:Width=\"100\"/>");
    z("<Column ss:AutoFitWidth=\"0\" ss:Width=\"200\"/>");
    z("<Column ss:AutoFitWidth=\"0\" ss:Width=\"50\"/>");
    for (int i = 0; i < 3; ++i) z(kSpaltenbreiteEuro75);
    z(kSpalteAnteil);
    z("<Row ss:StyleID=\"s16\">");
    for (const char* titel :
         {"Kd.-Nr.", "Kunde", "Anz.", "Nettoumsatz", "Umsatzsteuer", "Bruttoumsatz", "Anteil"})
        z(Beschriftungszelle(titel));
    z("</Row>");
    QByteArray text = std::move(z).Text();
    text += std::move(zeilen).Text();

    Zeilen ende;
    ende("<Row ss:StyleID=\"s16\">");
    // Covers the number and the name, so that the count falls under "Anz.".
    ende("<Cell ss:MergeAcross=\"1\"><Data ss:Type=\"String\">Summen</Data></Cell>");
    // A plain value without a formula, unlike the amounts beside it.
    ende(Zahlzelle(summen.AtEnd() ? QStringLiteral("0") : Datenbankzahl(summen, 1)));
    for (int spalte = 2; spalte <= 4; ++spalte)
        ende(Summenzelle("s20", n,
                         summen.AtEnd() ? QStringLiteral("0") : Datenbankbetrag(summen, spalte)));
    ende(Summenzelle("s21", n, gesamtnetto == 0 ? QStringLiteral("0") : QStringLiteral("1.0")));
    ende("</Row>");
    ende("</Table>");
    ende("</Worksheet>");
    text += std::move(ende).Text();
    return text;
}

// Closes the element that Kopf opened, so it has to come last, after every sheet.
QByteArray Ende() {
    return QByteArrayLiteral("</Workbook>\n");
}

}  // namespace merix::Auswertungsmappe
