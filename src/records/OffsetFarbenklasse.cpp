/*
 * Loads one offset ink from its row and writes it back field by field. The constructor fills the
 * members through the setters and lowers the change flag at the end; InDatenbankSchreiben builds
 * the row from the same members. A column has to appear in both places, or its value is lost
 * between a save and the next load.
 */
#include "records/OffsetFarbenklasse.h"

#include "database/Zeilenzugriff.h"

namespace merix {

namespace {

const QString kTabelle = QStringLiteral("OffsetFarben");
const QString kSchluessel = QStringLiteral("OFID");

}  // namespace

OffsetFarbenklasse::OffsetFarbenklasse(qint64 id, Editorrueckmeldung* editor)
    : Flaggendatensatz(editor), ID(id) {
    // Key 0 gets starting values and a positive key is looked up. A negative key matches neither
    // branch, so that ink keeps the zeros and empty texts of the member initialisers.
    if (id == 0) {
        SetVollquadratmeter(100);
        SetGrundfarbe(QStringLiteral("S"));
        SetMinimumvorrat(1);
        SetName(QStringLiteral("NEU"));
        SetPreis(0);
        SetVorrat(0);
    } else if (id > 0) {
        if (const auto zeile = Merixmodul::ZeileNachSchluessel(
                Merixmodul::OffeneDatenbank(), kTabelle, kSchluessel, quint64(id))) {
            const auto feld = [&zeile](const char* spalte) {
                return zeile->Field(QLatin1String(spalte));
            };
            SetGrundfarbe(feld("OFGrundfarbe").StringValue());
            SetMenge(feld("OFMenge").DoubleValue());
            SetMinimumvorrat(feld("OFMinimum").IntegerValue());
            SetName(feld("OFName").StringValue());
            // The column OFReichweite holds the consumption at full coverage, so it belongs to
            // Vollquadratmeter.
            SetVollquadratmeter(feld("OFReichweite").DoubleValue());
            SetVorrat(feld("OFVorrat").IntegerValue());
            SetPreis(feld("OFPreis").DoubleValue());
            zeile->Close();
        }
    }
    // Must come last: the setters above go through the change tracking, and an ink just loaded or
    // set up does not count as changed.
    SetGeaendert(false);
}

bool OffsetFarbenklasse::SaveToDatabase() {
    return Merixmodul::DatensatzSpeichern(*this, [this] { SetGeaendert(false); });
}

bool OffsetFarbenklasse::InDatenbankSchreiben(qint64& gespeicherteID) const {
    DatabaseRecord spalten;
    spalten.Column(QStringLiteral("OFGrundfarbe"), mGrundfarbe);
    spalten.DoubleColumn(QStringLiteral("OFMenge"), mMenge);
    spalten.IntegerColumn(QStringLiteral("OFMinimum"), mMinimumvorrat);
    spalten.Column(QStringLiteral("OFName"), mName);
    spalten.DoubleColumn(QStringLiteral("OFReichweite"), mVollquadratmeter);
    spalten.IntegerColumn(QStringLiteral("OFVorrat"), mVorrat);
    spalten.DoubleColumn(QStringLiteral("OFPreis"), mPreis);
    // The ink carries no figure of its own for this column; a saved row is
    // the ink as a whole, so a figure left from elsewhere does not survive.
    spalten.NullColumn(QStringLiteral("OFVolldrucke"));
    // The method is const and leaves ID alone; the key goes out through gespeicherteID for the
    // caller to take over.
    return Merixmodul::DatensatzSchreiben(Merixmodul::OffeneDatenbank(), kTabelle, kSchluessel, ID,
                                          spalten, gespeicherteID);
}

}  // namespace merix
