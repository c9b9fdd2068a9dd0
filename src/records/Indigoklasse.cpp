/*
 * Loads a press from its row in Indigo, works out its hourly output and writes it back. Both
 * constructors end in SetOldValues, whose copies are what Changed compares with. The twelve
 * impression prices are read and written through one helper that builds the column name from the
 * two array indices, so both directions use the same columns.
 */
#include "records/Indigoklasse.h"

#include "database/Wertehilfen.h"
#include "database/Zeilenzugriff.h"

namespace merix {

namespace {

const QString kTabelle = QStringLiteral("Indigo");
const QString kSchluessel = QStringLiteral("IndId");

// Kind 2 and tier 3 give "IndImpression23"; the indices count from 0, as in the array.
QString Impressionsspalte(int farbart, int stufe) {
    return QStringLiteral("IndImpression%1%2").arg(farbart).arg(stufe);
}

}  // namespace

Indigoklasse::Indigoklasse(quint64 key) : ID(key) {
    if (key != 0) {
        const auto zeile = Merixmodul::ZeileNachSchluessel(Merixmodul::OffeneDatenbank(), kTabelle,
                                                           kSchluessel, key);
        if (zeile) {
            Einrichtungspauschale =
                zeile->Field(QStringLiteral("IndEinrichtungspauschale")).DoubleValue();
            Farbwerke = zeile->Field(QStringLiteral("IndFarbwerke")).IntegerValue();
            Name = zeile->Field(QStringLiteral("IndName")).StringValue();
            Grundkalkulation = zeile->Field(QStringLiteral("IndKalkulation")).StringValue();
            ImpProStd[0] = zeile->Field(QStringLiteral("IndImpPH0")).IntegerValue();
            ImpProStd[1] = zeile->Field(QStringLiteral("IndImpPH1")).IntegerValue();
            for (int art = 0; art < 3; ++art)
                for (int stufe = 0; stufe < 4; ++stufe)
                    Impressions[art][stufe] =
                        zeile->Field(Impressionsspalte(art, stufe)).DoubleValue();
            Stundenpreis = zeile->Field(QStringLiteral("IndStundenpreis")).DoubleValue();
        }
    }
    // Also runs when the key is 0 or has no row, so the bare defaults count as unchanged.
    SetOldValues();
}

Indigoklasse::Indigoklasse(const XmlElement& element) {
    // ReadXML does nothing for a press, so ID stays 0 and a save inserts a new row.
    ReadXML(element);
    SetOldValues();
}

bool Indigoklasse::Changed() const {
    // The two arrays are compared element by element, so one edited speed or tier price is enough.
    return Einrichtungspauschale != AltEinrichtungspauschale || Farbwerke != AltFarbwerke ||
           !Merixmodul::TextGleich(Grundkalkulation, AltGrundkalkulation) ||
           !Merixmodul::TextGleich(Name, altName) || Stundenpreis != AltStundenpreis ||
           ImpProStd != AltImpProStd || Impressions != AltImpressions;
}

qint64 Indigoklasse::DruckProStunde(qint64 farben) const {
    if (farben < 1) return 0;
    if (farben == 1) return ImpProStd[0];
    // With ImpProStd[1] at 8000, four inks give 2000 prints and seven give 1142. One ink never
    // gets here, as it has a speed of its own; the test for values below 1 also keeps the divisor
    // from being 0.
    return ImpProStd[1] / farben;
}

bool Indigoklasse::SaveToDatabase() {
    return Merixmodul::MaschineSpeichern(*this);
}

bool Indigoklasse::InDatenbankSchreiben(quint64& gespeicherteID) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    DatabaseRecord spalten;
    spalten.DoubleColumn(QStringLiteral("IndEinrichtungspauschale"), Einrichtungspauschale);
    spalten.IntegerColumn(QStringLiteral("IndFarbwerke"), Farbwerke);
    spalten.Column(QStringLiteral("IndName"), Name);
    spalten.Column(QStringLiteral("IndKalkulation"), Grundkalkulation);
    spalten.IntegerColumn(QStringLiteral("IndImpPH0"), ImpProStd[0]);
    spalten.IntegerColumn(QStringLiteral("IndImpPH1"), ImpProStd[1]);
    for (int art = 0; art < 3; ++art)
        for (int stufe = 0; stufe < 4; ++stufe)
            spalten.DoubleColumn(Impressionsspalte(art, stufe), Impressions[art][stufe]);
    spalten.DoubleColumn(QStringLiteral("IndStundenpreis"), Stundenpreis);
    // The new key is only reported, not put into ID, because the unit of work around this write
    // may still fail.
    return Merixmodul::DatensatzSchreiben(datenbank, kTabelle, kSchluessel, ID, spalten,
                                          gespeicherteID);
}

void Indigoklasse::SetOldValues() {
    AltEinrichtungspauschale = Einrichtungspauschale;
    AltFarbwerke = Farbwerke;
    AltGrundkalkulation = Grundkalkulation;
    AltImpProStd = ImpProStd;
    AltImpressions = Impressions;
    altName = Name;
    AltStundenpreis = Stundenpreis;
}

}  // namespace merix
