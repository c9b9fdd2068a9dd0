/*
 * Loads an ink from its row in Indigofarben, tells whether it was edited and writes it back. The
 * constructor ends by copying the fields into the Alt members, and Changed measures edits against
 * those copies. SaveToDatabase hands the object to a shared helper, while InDatenbankSchreiben
 * gathers the columns and makes the write itself.
 */
#include "records/IndigoFarbenklasse.h"

#include "database/Wertehilfen.h"
#include "database/Zeilenzugriff.h"

namespace merix {

namespace {

const QString kTabelle = QStringLiteral("Indigofarben");
const QString kSchluessel = QStringLiteral("ifID");

bool TextGleichOhneGross(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

IndigoFarbenklasse::IndigoFarbenklasse(quint64 key) : ID(key) {
    // Only the second branch asks for the database, so a new ink is made without a query.
    if (key == 0) {
        Name = QStringLiteral("NEU");
        Grundfarbe = QStringLiteral("S");
        Minimalvorrat = 1;
        DruckeVollflaeche = 1000;
    } else if (const auto zeile = Merixmodul::ZeileNachSchluessel(Merixmodul::OffeneDatenbank(),
                                                                  kTabelle, kSchluessel, key)) {
        DoppelImpression = zeile->Field(QStringLiteral("ifDoubleImp")).BooleanValue();
        DruckeVollflaeche = zeile->Field(QStringLiteral("ifVolldrucke")).IntegerValue();
        Grundfarbe = zeile->Field(QStringLiteral("ifGrundfarbe")).StringValue();
        Minimalvorrat = zeile->Field(QStringLiteral("ifMinimum")).IntegerValue();
        Name = zeile->Field(QStringLiteral("ifName")).StringValue();
        Preis = zeile->Field(QStringLiteral("ifPreis")).DoubleValue();
        Vorrat = zeile->Field(QStringLiteral("ifVorrat")).IntegerValue();
    }
    // Runs on all three paths, so a new ink counts as unchanged too: its 1000 impressions are
    // copied over the initial 0 of AltDruckeVollflaeche.
    SetOldValues();
}

bool IndigoFarbenklasse::Changed() const {
    // Numbers are compared exactly, the price included, without a tolerance.
    return DoppelImpression != AltDoppelimpression || DruckeVollflaeche != AltDruckeVollflaeche ||
           !TextGleichOhneGross(Grundfarbe, AltGrundfarbe) || Minimalvorrat != AltMinimalvorrat ||
           !Merixmodul::TextGleich(Name, AltName) || Preis != AltPreis || Vorrat != AltVorrat;
}

bool IndigoFarbenklasse::SaveToDatabase() {
    return Merixmodul::DatensatzSpeichern(*this);
}

bool IndigoFarbenklasse::InDatenbankSchreiben(quint64& gespeicherteID) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    DatabaseRecord spalten;
    spalten.IntegerColumn(QStringLiteral("ifDoubleImp"), Merixmodul::BoolAlsZahl(DoppelImpression));
    spalten.IntegerColumn(QStringLiteral("ifVolldrucke"), DruckeVollflaeche);
    spalten.Column(QStringLiteral("ifGrundfarbe"), Grundfarbe);
    spalten.IntegerColumn(QStringLiteral("ifMinimum"), Minimalvorrat);
    spalten.Column(QStringLiteral("ifName"), Name);
    spalten.DoubleColumn(QStringLiteral("ifPreis"), Preis);
    spalten.IntegerColumn(QStringLiteral("ifVorrat"), Vorrat);
    // The method is const and leaves ID alone; the key goes out through gespeicherteID, so a write
    // that is undone afterwards has not altered the ink.
    return Merixmodul::DatensatzSchreiben(datenbank, kTabelle, kSchluessel, ID, spalten,
                                          gespeicherteID);
}

void IndigoFarbenklasse::SetOldValues() {
    AltDoppelimpression = DoppelImpression;
    AltDruckeVollflaeche = DruckeVollflaeche;
    AltGrundfarbe = Grundfarbe;
    AltMinimalvorrat = Minimalvorrat;
    AltName = Name;
    AltPreis = Preis;
    AltVorrat = Vorrat;
}

}  // namespace merix
