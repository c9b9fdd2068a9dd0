/*
 * Prices a digital press job as the sum of impressions, machine time, paper and ink, plus a set-up
 * fee. Two parallel tables hold the ink key and its coverage, with row 0 for the front, row 1 for
 * the back and one column per ink unit. Berechnungsaenderung counts the inks in them, passes the
 * colour counts to the base class and fills Impressions, which the impression price reads later.
 * It therefore has to run after each change to the tables, as the constructor and SetXML do at
 * their end.
 */
#include "costing/IndigoKalkulationsklasse.h"

#include <cmath>

#include "costing/Kalkulationsfenster.h"
#include "costing/Kalkulationshilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Zahlentext.h"
#include "records/IndigoFarbenklasse.h"

namespace merix {

namespace {

const QString kWurzel = QStringLiteral("IndigoKalkulation");

}  // namespace

IndigoKalkulationsklasse::IndigoKalkulationsklasse(const QString& xml, Kalkulationsfenster* fenster,
                                                   std::shared_ptr<Indigoklasse> fenstermaschine) {
    for (int seite = 0; seite < 2; ++seite) {
        DruckfarbenIDs[seite].assign(4, 0);
        Druckfarbdeckung[seite].assign(4, 0);
    }
    // The window and its machine are in place before the setters below, because these already
    // recalculate and refresh the window. Without a window the machine passed in is ignored.
    if (fenster) {
        MeinEditor = fenster;
        SetMaschine(std::move(fenstermaschine));
    }
    SetEPverwenden(true);
    Bezeichnung = QStringLiteral("Digitaldruck");
    Autonutzenverwenden = true;
    SetAuflage(1);
    SetUmfang(1);
    // Comes after the defaults so that the document's values replace them.
    if (!xml.isEmpty()) SetXML(XmlDocument(xml));
    Berechnungsaenderung();
}

void IndigoKalkulationsklasse::SetMaschine(std::shared_ptr<Indigoklasse> maschine) {
    mMaschine = std::move(maschine);
    TabellenVerbreitern(Farbwerke());
}

quint32 IndigoKalkulationsklasse::MaschinenID() const {
    return mMaschine ? quint32(mMaschine->ID) : 0;
}

// The same key keeps the object but checks the table width again, in case the machine has gained
// ink units. Key 0 has no branch of its own, unlike in SetPapierID.
void IndigoKalkulationsklasse::SetMaschinenID(quint32 id) {
    if (mMaschine && mMaschine->ID == id)
        TabellenVerbreitern(Farbwerke());
    else
        SetMaschine(std::make_shared<Indigoklasse>(quint64(id)));
}

QString IndigoKalkulationsklasse::Maschinenname() const {
    return mMaschine ? mMaschine->Name : QString();
}

// A column outside the row reads as 0, the same as an empty slot, so loops over Farbwerke need no
// check against the table width.
qint64 IndigoKalkulationsklasse::Eintrag(const std::vector<qint64>& zeile, qint64 spalte) {
    return spalte >= 0 && spalte < qint64(zeile.size()) ? zeile[size_t(spalte)] : 0;
}

// Rows only grow. When Farbwerke drops from 7 to 4, columns 4 to 6 keep their inks uncounted, and
// they count again once 7 units are back.
void IndigoKalkulationsklasse::TabellenVerbreitern(qint64 spalten) {
    for (auto* tabelle : {&DruckfarbenIDs, &Druckfarbdeckung})
        for (auto& zeile : *tabelle)
            if (qint64(zeile.size()) < spalten) zeile.resize(size_t(spalten), 0);
}

void IndigoKalkulationsklasse::Berechnungsaenderung() {
    std::array<qint64, 2> farben{};
    for (qint64 werk = 0; werk < Farbwerke(); ++werk)
        for (int seite = 0; seite < 2; ++seite)
            if (Eintrag(DruckfarbenIDs[seite], werk) != 0) ++farben[seite];
    // Either setter may recalculate on its own; the impressions below are
    // counted afresh afterwards, so each printed side counts once.
    SetSchoendruck(farben[0]);
    SetWiderdruck(farben[1]);
    // Needed because a setter above may have run this whole method already and left its counts
    // here; adding to them would count each side twice.
    Impressions = {0, 0, 0};
    const qint64 blaetter = Blattzahl();
    // The slot depends on the colours of one side: one, two, or three and more. 500 sheets printed
    // 4/1 give 2000 in the third slot and 500 in the first; printed 2/2 they give 1000 per side,
    // so 2000 in the second.
    for (const qint64 anzahl : farben) {
        if (anzahl == 1)
            Impressions[0] = BegrenzteSumme(Impressions[0], blaetter);
        else if (anzahl == 2)
            Impressions[1] = BegrenzteSumme(Impressions[1], BegrenztesProdukt(blaetter, 2));
        else if (anzahl >= 3)
            Impressions[2] = BegrenzteSumme(Impressions[2], BegrenztesProdukt(blaetter, anzahl));
    }
    // Last, so that the window shows finished counts.
    if (MeinEditor) MeinEditor->Basisanzeige();
}

double IndigoKalkulationsklasse::Einrichtungspauschale() const {
    return EPverwenden() && mMaschine ? mMaschine->Einrichtungspauschale : 0;
}

double IndigoKalkulationsklasse::Farbkosten(bool ohneMarge) const {
    const double blaetter = double(Blattzahl());
    double kosten = 0;
    for (qint64 werk = 0; werk < Farbwerke(); ++werk) {
        for (int seite = 0; seite < 2; ++seite) {
            const qint64 id = Eintrag(DruckfarbenIDs[seite], werk);
            if (id == 0) continue;
            const qint64 deckung = Eintrag(Druckfarbdeckung[seite], werk);
            const IndigoFarbenklasse farbe{quint64(id)};
            // An ink that yields no impressions, or no coverage, costs
            // nothing rather than an infinite or undefined amount.
            if (farbe.DruckeVollflaeche == 0 || deckung == 0) continue;
            // The yield is stated for full coverage, so lower coverage stretches it. An ink
            // costing 50 with 10000 full-area prints lasts 50000 prints at a coverage of 20, which
            // is 0.001 per sheet or 1.00 for 1000 sheets.
            kosten +=
                farbe.Preis / (double(farbe.DruckeVollflaeche) * 100 / double(deckung)) * blaetter;
        }
    }
    return kosten * Aufschlag(ohneMarge);
}

double IndigoKalkulationsklasse::Gesamtimpressionpreis(bool ohneMarge) const {
    if (!mMaschine) return 0;
    // Stufe is taken from the XML form unchecked, so it is limited here to the four price columns;
    // a 7 uses the last one.
    const size_t stufe = size_t(std::clamp<qint64>(Stufe, 0, 3));
    double preis = 0;
    for (size_t art = 0; art < 3; ++art)
        preis += double(Impressions[art]) * mMaschine->Impressions[art][stufe];
    return preis * Aufschlag(ohneMarge);
}

double IndigoKalkulationsklasse::Gesamtpreis(bool ohneMarge) {
    // An undefined running time makes Zeitkosten, and with it the whole sum, NaN; Preishindernis
    // then supplies the text that explains it.
    double preis = Gesamtimpressionpreis(ohneMarge) + Zeitkosten(ohneMarge) +
                   Papierkosten(ohneMarge) + Farbkosten(ohneMarge);
    // The set-up fee carries no margin, and the cost price leaves it out.
    if (!ohneMarge) preis += Einrichtungspauschale();
    return preis;
}

QString IndigoKalkulationsklasse::Preishindernis() const {
    // The same exemptions as in Zeitkosten: without a machine, or with an hourly price of 0, the
    // running time does not enter the price and cannot block it.
    if (!mMaschine || mMaschine->Stundenpreis == 0 || !std::isnan(Stunden())) return {};
    const qint64 farben = Schoendruck() + Widerdruck();
    // A job without ink is no print run the press has a speed for.
    if (farben < 1)
        return QStringLiteral(
            "Kein Preis: Der Auftrag hat keine Druckfarbe. Wählen Sie für den "
            "Schön- oder Widerdruck eine Farbe.");
    // Front and back are added, so a 1/1 job counts as two colours and points the user to the
    // multicolour speed.
    const bool einfarbig = farben == 1;
    return Leistungshindernis(
        mMaschine->Name,
        einfarbig ? QStringLiteral("für einfarbigen Druck")
                  : QStringLiteral("für ") + Str(farben) + QStringLiteral(" Farben"),
        QStringLiteral("Tragen Sie unter Einstellungen › Maschinen auf der Seite „Eigenschaften“ "
                       "die „Impressions pro Stunde (") +
            (einfarbig ? QStringLiteral("einfarbig") : QStringLiteral("mehrfarbig")) +
            QStringLiteral(")“ ein."));
}

double IndigoKalkulationsklasse::Stunden() const {
    if (!mMaschine) return 0;
    // Sheets are passed here, not printed sides; the second side enters through the speed, since a
    // 4/4 job asks DruckProStunde for 8 colours.
    return Laufzeit(double(Blattzahl()), Stundenleistung());
}

qint64 IndigoKalkulationsklasse::Stundenleistung() const {
    if (!mMaschine) return 0;
    // A negative speed counts as 0, the same as no speed entered.
    return std::max<qint64>(mMaschine->DruckProStunde(Schoendruck() + Widerdruck()), 0);
}

double IndigoKalkulationsklasse::Zeitkosten(bool ohneMarge) const {
    // Time that costs nothing needs no speed to be priced.
    if (!mMaschine || mMaschine->Stundenpreis == 0) return 0;
    // At 60 an hour, half an hour costs 30, or 40.50 with a margin of 35.
    return mMaschine->Stundenpreis * Stunden() * Aufschlag(ohneMarge);
}

void IndigoKalkulationsklasse::EndformatGeaendert() {
    if (MeinEditor) MeinEditor->Aktualisierung();
}

void IndigoKalkulationsklasse::ZusatzattributeSchreiben(XmlNode wurzel) const {
    wurzel.SetAttribute(QStringLiteral("Stufe"), Str(Stufe));
}

XmlDocument IndigoKalkulationsklasse::XML() const {
    XmlDocument dokument = DokumentSchreiben(kWurzel);
    XmlNode wurzel = dokument.DocumentElement();
    // Empty units are written too, with keys of 0, while columns beyond Farbwerke are left out.
    for (qint64 werk = 0; werk < Farbwerke(); ++werk) {
        DruckfarbeSchreiben(
            wurzel, {werk, Eintrag(DruckfarbenIDs[0], werk), Eintrag(Druckfarbdeckung[0], werk),
                     Eintrag(DruckfarbenIDs[1], werk), Eintrag(Druckfarbdeckung[1], werk)});
    }
    return dokument;
}

void IndigoKalkulationsklasse::SetXML(const XmlDocument& dokument) {
    const XmlNode wurzel = dokument.IsNull() ? XmlNode() : dokument.DocumentElement();
    // A document with another root changes no input and only leads to the recalculation below.
    if (Merixmodul::XMLNameIst(wurzel, kWurzel)) {
        const Dictionary<QString> werte = Merixmodul::XMLKnotenLesen(wurzel);
        AttributeLesen(werte);
        Stufe = Ganzzahl(werte, QStringLiteral("Stufe"));
        const qint64 kinder = wurzel.ChildCount();
        // The number of children bounds the number of ink elements, so there is room for each unit
        // when they are numbered from 0. Seven inks and one text give at least 8 columns, and an
        // element numbered 12 is skipped if the tables are no wider than that.
        TabellenVerbreitern(kinder);
        for (qint64 i = 0; i < kinder; ++i) {
            const XmlNode kind = wurzel.Child(i);
            if (TextLesen(kind)) continue;
            const auto farbe = DruckfarbeLesen(kind);
            // An ink unit outside the tables names no unit of this costing.
            if (!farbe || farbe->Nummer < 0 || farbe->Nummer >= qint64(DruckfarbenIDs[0].size()))
                continue;
            const size_t spalte = size_t(farbe->Nummer);
            DruckfarbenIDs[0][spalte] = farbe->SchoenID;
            Druckfarbdeckung[0][spalte] = farbe->Schoendeckung;
            DruckfarbenIDs[1][spalte] = farbe->WiderID;
            Druckfarbdeckung[1][spalte] = farbe->Widerdeckung;
        }
    }
    // The inks are complete only now. The colour counts read as attributes give way to those
    // counted from the tables.
    Berechnungsaenderung();
}

}  // namespace merix
