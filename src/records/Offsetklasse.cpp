/*
 * Moves an offset press between its table row and the members of the class. The constructor looks
 * the row up by key and passes each column through a setter, then lowers the change flag. Saving
 * runs through a shared routine that gets a callback for lowering the flag, while
 * InDatenbankSchreiben collects the columns and leaves the press itself untouched. Loading and
 * writing name the same columns, and a new field has to be added to both.
 */
#include "records/Offsetklasse.h"

#include "database/Zeilenzugriff.h"

namespace merix {

namespace {

const QString kTabelle = QStringLiteral("OffsetMaschine");
const QString kSchluessel = QStringLiteral("ODID");

}  // namespace

Offsetklasse::Offsetklasse(quint64 key, Editorrueckmeldung* editor)
    : Flaggendatensatz(editor), ID(key) {
    // Key 0 skips the database altogether; unlike a new offset ink, a new press gets no starting
    // values beyond the member initialisers, so its name is empty and its speed 0.
    if (key != 0) {
        // Without a row the block is skipped and ID still holds the requested key, so ID alone
        // does not tell whether the press was found.
        if (const auto zeile = Merixmodul::ZeileNachSchluessel(Merixmodul::OffeneDatenbank(),
                                                               kTabelle, kSchluessel, key)) {
            const auto feld = [&zeile](const char* spalte) {
                return zeile->Field(QLatin1String(spalte));
            };
            SetAuflagenstabilitaet(feld("ODAuflagenstabilitaet").IntegerValue());
            SetDruckeProStunde(feld("ODDruckeProStunde").IntegerValue());
            SetEinrichtungspauschale(feld("ODEinrichtungspauschale").DoubleValue());
            SetFarbwerke(feld("ODFarbwerke").IntegerValue());
            SetGreiferrand(feld("ODGreiferrand").DoubleValue());
            SetGrundkalkulation(feld("ODKalkulation").StringValue());
            // Width and height are separate columns but end up in one rectangle, mMaxBogenformat;
            // the plate size below does the same with mPlattenformat.
            SetMaxBogenbreite(feld("ODMaxBogenbreite").DoubleValue());
            SetMaxBogenHoehe(feld("ODMaxBogenHoehe").DoubleValue());
            SetName(feld("ODName").StringValue());
            SetPlattenbreite(feld("ODPlattenbreite").DoubleValue());
            SetPlattenhoehe(feld("ODPlattenhoehe").DoubleValue());
            SetPlattenpreis(feld("ODPlattenpreis").DoubleValue());
            SetPlattenzusatzkosten(feld("ODPlattenZusatz").DoubleValue());
            SetPlattenruestzeit(feld("ODPlattenruestzeit").IntegerValue());
            SetRuestzeit(feld("ODRuestzeit").IntegerValue());
            SetStundenpreis(feld("ODStundenpreis").DoubleValue());
            SetWendung(feld("ODWendung").BooleanValue());
            SetZusatzkostenProTausend(feld("ODZusatzProTausend").DoubleValue());
            zeile->Close();
        }
    }
    // Undoes what the setters did to the flag while loading. Placed any earlier, a press opened
    // only for reading would count as changed.
    SetGeaendert(false);
}

// The element is ignored and no editor is attached. ID stays 0, so a save stores the press under a
// new key.
Offsetklasse::Offsetklasse(const XmlElement&) : Flaggendatensatz(nullptr) {}

bool Offsetklasse::SaveToDatabase() {
    // The callback is how the shared routine reaches the flag; lowering it here directly would
    // also mark a press as unchanged whose write had failed.
    return Merixmodul::MaschineSpeichern(*this, [this] { SetGeaendert(false); });
}

bool Offsetklasse::InDatenbankSchreiben(quint64& gespeicherteID) const {
    DatabaseRecord spalten;
    spalten.IntegerColumn(QStringLiteral("ODAuflagenstabilitaet"), mAuflagenstabilitaet);
    spalten.IntegerColumn(QStringLiteral("ODDruckeProStunde"), mDruckeProStunde);
    spalten.DoubleColumn(QStringLiteral("ODEinrichtungspauschale"), mEinrichtungspauschale);
    spalten.IntegerColumn(QStringLiteral("ODFarbwerke"), mFarbwerke);
    spalten.DoubleColumn(QStringLiteral("ODGreiferrand"), mGreiferrand);
    spalten.Column(QStringLiteral("ODKalkulation"), mGrundkalkulation);
    spalten.DoubleColumn(QStringLiteral("ODMaxBogenbreite"), mMaxBogenformat.Breite);
    spalten.DoubleColumn(QStringLiteral("ODMaxBogenHoehe"), mMaxBogenformat.Hoehe);
    spalten.Column(QStringLiteral("ODName"), mName);
    spalten.DoubleColumn(QStringLiteral("ODPlattenbreite"), mPlattenformat.Breite);
    spalten.DoubleColumn(QStringLiteral("ODPlattenhoehe"), mPlattenformat.Hoehe);
    spalten.DoubleColumn(QStringLiteral("ODPlattenpreis"), mPlattenpreis);
    spalten.DoubleColumn(QStringLiteral("ODPlattenZusatz"), mPlattenzusatzkosten);
    spalten.IntegerColumn(QStringLiteral("ODPlattenruestzeit"), mPlattenruestzeit);
    spalten.IntegerColumn(QStringLiteral("ODRuestzeit"), mRuestzeit);
    spalten.DoubleColumn(QStringLiteral("ODStundenpreis"), mStundenpreis);
    spalten.BooleanColumn(QStringLiteral("ODWendung"), mWendung);
    spalten.DoubleColumn(QStringLiteral("ODZusatzProTausend"), mZusatzkostenProTausend);
    // ID goes in as the key to write under. The key actually used comes back in gespeicherteID,
    // since a const method cannot set ID.
    return Merixmodul::DatensatzSchreiben(Merixmodul::OffeneDatenbank(), kTabelle, kSchluessel, ID,
                                          spalten, gespeicherteID);
}

}  // namespace merix
