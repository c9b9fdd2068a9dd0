/*
 * Writes a customer's data sheet as a PDF and derives the file name for it. The customer, bank,
 * payment and contact values come from the record in memory, so unsaved edits are printed too,
 * while the delivery addresses are read from the database under the record's number. One list
 * writer carries the page position through the whole sheet. The row helper works on that same
 * writer by reference, so headings, rows and page breaks follow each other in call order.
 */
#include "records/Kundenstammblatt.h"

#include "database/Dokumentablage.h"
#include "documents/Listenschreiber.h"
#include "documents/Variablenersetzung.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "records/Ansprechpartnerklasse.h"
#include "records/Kundenklasse.h"
#include "records/Rufnummernklasse.h"

namespace merix::Merixmodul {

namespace {

const QString kHersteller = QStringLiteral("Sombrel® MERIX");
constexpr int kLinks = 0;
constexpr int kRechts = 2;

// Label and value side by side; the taller of the two pushes the next row
// down.
class Zeilensatz {
  public:
    // The label font is selected before measuring, since the width found here fixes the label
    // column for every row of the sheet. The writer is held by reference and must outlive this
    // object.
    explicit Zeilensatz(Listenschreiber& schreiber) : s(schreiber) {
        s.InitFeldbeschriftung();
        mBeschriftung = s.GetTextWidth(QStringLiteral("Inhaber des Kontos:"));
    }
    void Zeile(const QString& beschriftung, const QString& wert) {
        s.InitFeldbeschriftung();
        s.Spaltensatz(beschriftung, 0, mBeschriftung, kRechts, false);
        s.InitFeldInhalt();
        s.Spaltenendsatz(wert, mBeschriftung + 5, kLinks, false);
    }
    // Y shrinks towards the bottom of the page, so moving down one line subtracts the leading.
    void Leerzeile() { s.AktY(s.AktY() - s.GetLeading()); }
    void Fliesstext(const QString& text) {
        s.InitFeldInhalt();
        s.WriteFTextNorm(kLinks, text);
    }
    // A new page unless the height still fits above the bottom margin.
    void Platz(double hoehe) {
        // With Y at 120 and the bottom margin at 50, a height of 80 would end at 40 and starts a
        // new page; a height of 70 ends exactly at 50 and stays.
        if (s.AktY() - hoehe < s.RandUnten()) {
            s.EndPage();
            s.Append();
        }
    }

  private:
    Listenschreiber& s;
    double mBeschriftung = 0;
};

// The texts of the delivery addresses stored for the number, each followed by two line ends that
// set it off from the next. No database, a failed query and no rows all give an empty text, and
// the caller then leaves the section out. The query names no order.
QString Lieferanschriften(const QString& kunde) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return {};
    const auto zeilen = datenbank->SQLSelect(
        QStringLiteral("Select LAID, LAInhalt from Lieferanschrift where KnNummer like ? escape "
                       "'\\'"),
        {LikeLiteral(kunde)});
    if (!zeilen) return {};
    QString text;
    for (; !zeilen->AtEnd(); zeilen->MoveNext())
        text += zeilen->Field(QStringLiteral("LAInhalt")).StringValue() + QStringLiteral("\r\r");
    zeilen->Close();
    return text;
}

}  // namespace

// The customer number takes no part, so customers with the same display name get the same file
// name.
QString Stammblattname(const Kundenklasse& kunde) {
    return Dateinamensteil(kunde.Anzeige()) + QStringLiteral(".pdf");
}

bool StammblattSchreiben(const Kundenklasse& kunde, const QString& datei) {
    Dictionary<QVariant> werte = AllgemeineVariablenSetzen();
    werte.SetValue(QStringLiteral("dhl"),
                   QStringLiteral("Kundenstammblatt Kundennr. ") + kunde.Nummer);
    if (!kunde.Ansprechpartner.empty() && kunde.Ansprechpartner.front())
        kunde.Ansprechpartner.front()->SetDictionaryValues(werte);

    Listenschreiber s(werte, false);
    s.CreateNewPDF(datei);
    const QString titel = QStringLiteral("Datenblatt von ") + kunde.Anzeige();
    s.SetDocInfo(PdfSchreiber::kAutor, kHersteller);
    s.SetDocInfo(PdfSchreiber::kThema, titel);
    s.SetDocInfo(PdfSchreiber::kProduzent, kHersteller);
    s.SetDocInfo(PdfSchreiber::kTitel, titel);
    s.Append();
    Zeilensatz z(s);

    s.PrintZwischenhead(QStringLiteral("ADRESSE / FIRMA"));
    z.Zeile(QStringLiteral("Kundenzeile:"), kunde.Anzeige());
    z.Zeile(QStringLiteral("Firmenanrede:"), kunde.Anrede);
    z.Zeile(QStringLiteral("Firma:"), kunde.Firma);
    z.Zeile(QStringLiteral("Zusatz:"), kunde.Zusatz);
    z.Zeile(QStringLiteral("Straße:"), kunde.Strasse);
    z.Zeile(QStringLiteral("PLZ:"), kunde.PLZ);
    z.Zeile(QStringLiteral("Ort:"), kunde.Ort);
    z.Leerzeile();

    s.PrintZwischenhead(QStringLiteral("BANKVERBINDUNG"));
    z.Zeile(QStringLiteral("Bank:"), kunde.Bank);
    z.Zeile(QStringLiteral("Ort der Bank:"), kunde.BankOrt);
    z.Zeile(QStringLiteral("Kontonummer:"), kunde.BankKonto);
    z.Zeile(QStringLiteral("BLZ:"), kunde.BankBLZ);
    z.Zeile(QStringLiteral("Kontoinhaber:"), kunde.BankInhaber);
    z.Leerzeile();

    s.PrintZwischenhead(QStringLiteral("ZAHLUNGSMODALITÄTEN"));
    // Rabatt is already in percent; the backslashes make the space and the percent sign plain
    // characters of the pattern.
    z.Zeile(QStringLiteral("Standard-Rabatt:"),
            Format(kunde.Rabatt, QStringLiteral("##0.00\\ \\%")));
    z.Zeile(QStringLiteral("Zahlungsziel:"), kunde.Zahlungsziel);
    z.Zeile(QStringLiteral("Bankeinzug:"),
            kunde.BankEinzug ? QStringLiteral("ja") : QStringLiteral("nein"));
    z.Leerzeile();
    s.InitFeldInhalt();

    if (!kunde.Bemerkungen.isEmpty()) {
        s.PrintZwischenhead(QStringLiteral("BEMERKUNGEN"));
        z.Fliesstext(kunde.Bemerkungen);
        z.Leerzeile();
    }

    // Keeps the heading together with the first contact: eleven lines hold its eight fixed rows
    // and up to three phone numbers. With more numbers, the check inside the loop can still move
    // that contact to the next page.
    z.Platz(11 * s.GetLeading() + s.Zwischenheadheight());
    s.PrintZwischenhead(QStringLiteral("ANSPRECHPARTNER"));
    for (const auto& kontakt : kunde.Ansprechpartner) {
        if (!kontakt) continue;
        // Eight fixed rows plus one per number, so a contact with two numbers asks for ten lines.
        // A row added below must raise the 8.
        z.Platz(s.GetLeading() * double(kontakt->Nummern.size() + 8));
        z.Zeile(QStringLiteral("Ansprechpartner:"), kontakt->Namenszeile());
        z.Zeile(QStringLiteral("Anrede:"), kontakt->Anrede);
        z.Zeile(QStringLiteral("Titel:"), kontakt->Titel);
        z.Zeile(QStringLiteral("Vorname:"), kontakt->Vorname);
        z.Zeile(QStringLiteral("Zuname:"), kontakt->Zuname);
        z.Zeile(QStringLiteral("Abteilung:"), kontakt->Abteilung);
        z.Zeile(QStringLiteral("Position:"), kontakt->Position);
        z.Zeile(QStringLiteral("Geburtsdatum:"),
                kontakt->Geburtsdatum ? kontakt->Geburtsdatum->ShortDate() : QStringLiteral("-"));
        for (const auto& nummer : kontakt->Nummern)
            if (nummer) z.Zeile(nummer->Typ + u':', nummer->Nummer);
        z.Leerzeile();
    }

    const QString anschriften = Lieferanschriften(kunde.Nummer);
    if (!anschriften.isEmpty()) {
        z.Platz(3 * s.Zwischenheadheight());
        s.PrintZwischenhead(QStringLiteral("LIEFERANSCHRIFTEN"));
        z.Fliesstext(anschriften);
    }

    // The last page is ended before the file is closed; the result of closing is what the caller
    // gets.
    s.EndPage();
    return s.CloseFile();
}

}  // namespace merix::Merixmodul
