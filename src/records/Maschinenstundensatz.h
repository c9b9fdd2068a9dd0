#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace merix {

// What a press costs and how much it works: the eleven inputs of the
// machine-hour-rate calculation, as the machine editors' page "Zeitkosten"
// edits them and the cost description "Maschinenbeschreibung" keeps them.
// The whole-number inputs receive typed values cut toward zero.
struct Maschinenkosten {
    double Kaufpreis = 0;
    qint64 Abschreibungsjahre = 0;
    qint64 Finanzprozent = 0;
    qint64 Zinssatz = 0;
    qint64 Monatsbelastung = 0;
    double Lohnkosten = 0;
    double Wartungskosten = 0;
    double SonstigeKosten = 0;
    qint64 Wochenzahl = 0;
    double Wochenstunden = 0;
    qint64 Auslastung = 0;

    // The inputs of a press without a description: one year, 50 percent.
    static Maschinenkosten Vorgabe();

    bool operator==(const Maschinenkosten&) const = default;
};

// The calculation's yearly figures and the price of one machine hour.
struct Maschinenstundensatz {
    double Jahrespreis = 0;
    double Jahreszinsen = 0;
    double JahresMonatskosten = 0;
    double Jahressumme = 0;
    double Jahresstunden = 0;
    // Raised to the next whole cent; 0 when the hours or the costs give none.
    double Stundenpreis = 0;
};

// Toner machines spread both the price and the interest over at least one
// year; the other presses (offset, digital, large format) depreciate only a
// positive price over a positive period and charge the interest undivided.
enum class Stundensatzart { Toner, Standard };

Maschinenstundensatz StundensatzBerechnen(const Maschinenkosten& kosten, Stundensatzart art);

// The amount pattern of the overview and the result line.
extern const QString StundensatzBetragsmuster;
// "Maschinenkosten/Stunde = 32,87 €", or "Werte nicht ausreichend" without a price.
QString StundensatzErgebnistext(double stundenpreis);

// The cost description: an XML document whose root "Maschinenbeschreibung"
// carries the eleven inputs as attributes in locale-free number text.
QString MaschinenbeschreibungSchreiben(const Maschinenkosten& kosten);

// Reads a stored description: empty text gives Vorgabe(); plain XML (after
// blanks or a byte-order mark, "<?xml" in any letter case) or its Base64
// form is read by attribute name, a missing attribute giving 0. Nothing when
// the text is neither, so that the editor can say so and start afresh.
std::optional<Maschinenkosten> MaschinenbeschreibungLesen(const QString& text);

}  // namespace merix
