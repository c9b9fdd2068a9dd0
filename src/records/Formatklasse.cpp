/*
 * Moves a sheet format between its database row, its XML element and memory. The constructors fill
 * the object from a row, a key or an element; saving goes through the shared record helpers, with
 * InDatenbankSchreiben() supplying the columns. Width and height live in the Masse rectangle,
 * which the code here dereferences without a test, so it must never be set to null.
 */
#include "records/Formatklasse.h"

#include "database/Anwendungswerte.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "database/Zeilenzugriff.h"
#include "platform/Zahlentext.h"

namespace merix {

namespace {
const QString kElementname = QStringLiteral("Formatklasse");
const QString kTabelle = QStringLiteral("Formate");
const QString kSchluessel = QStringLiteral("ForID");
}  // namespace

Formatklasse::Formatklasse(RecordSet& zeile) {
    // Reads the current row without moving on, so a caller can build one format per row in its own
    // loop.
    ID = quint32(zeile.Field(kSchluessel).IntegerValue());
    Masse->Breite = zeile.Field(QStringLiteral("ForBreite")).DoubleValue();
    Masse->Hoehe = zeile.Field(QStringLiteral("ForHoehe")).DoubleValue();
    Name = zeile.Field(QStringLiteral("ForName")).StringValue();
}

Formatklasse::Formatklasse(quint32 key) : ID(key) {
    // A new format needs no query, and the defaults already describe it.
    if (key == 0) return;
    const auto zeile =
        Merixmodul::ZeileNachSchluessel(Merixmodul::OffeneDatenbank(), kTabelle, kSchluessel, key);
    // The key set in the initializer list stays even though no row was found.
    if (!zeile) return;
    Masse->Breite = zeile->Field(QStringLiteral("ForBreite")).DoubleValue();
    Masse->Hoehe = zeile->Field(QStringLiteral("ForHoehe")).DoubleValue();
    Name = zeile->Field(QStringLiteral("ForName")).StringValue();
}

Formatklasse::Formatklasse(const XmlElement& element) {
    ReadXML(element);
    SetOldValues();
}

void Formatklasse::ReadXML(const XmlElement& element) {
    if (!element.IsElement() || !Merixmodul::XMLNameIst(element, kElementname)) return;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    // Each attribute is optional: a missing one leaves the current value, so reading into a filled
    // format changes only what the element names.
    if (const QString* hoehe = attribute.Find(QStringLiteral("Hoehe"))) Masse->Hoehe = Val(*hoehe);
    if (const QString* breite = attribute.Find(QStringLiteral("Breite")))
        Masse->Breite = Val(*breite);
    if (const QString* kennung = attribute.Find(QStringLiteral("KennID")))
        ID = quint32(Merixmodul::SchluesselAusText(*kennung));

    for (qint64 i = 0; i < element.ChildCount(); ++i) {
        const XmlElement kind = element.Child(i);
        if (!kind.IsElement()) continue;
        // Children come after the attributes, so a Rechteck child overrides Breite and Hoehe. It
        // also replaces the rectangle object, and whoever shared the earlier one keeps the old
        // size.
        if (Merixmodul::XMLNameIst(kind, QStringLiteral("Name")))
            Name = Merixmodul::XMLTextwert(kind);
        else if (Merixmodul::XMLNameIst(kind, QStringLiteral("Rechteck")))
            Masse = std::make_shared<Rechteck>(kind);
    }
}

bool Formatklasse::SaveToDatabase() {
    return Merixmodul::DatensatzSpeichern(*this);
}

bool Formatklasse::InDatenbankSchreiben(quint32& gespeicherteID) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    DatabaseRecord spalten;
    spalten.DoubleColumn(QStringLiteral("ForBreite"), Masse->Breite);
    spalten.DoubleColumn(QStringLiteral("ForHoehe"), Masse->Hoehe);
    spalten.Column(QStringLiteral("ForName"), Name);
    // The method is const and leaves ID alone; the key goes out through gespeicherteID, so the
    // caller can take it over once its unit of work has succeeded.
    return Merixmodul::DatensatzSchreiben(datenbank, kTabelle, kSchluessel, ID, spalten,
                                          gespeicherteID);
}

XmlDocument Formatklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    wurzel.SetAttribute(QStringLiteral("KennID"), QString::number(ID));
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Name"), Name, true);
    // The size is written by the rectangle itself, not as the Breite and Hoehe attributes that
    // ReadXML() also accepts.
    Masse->XMLAnhaengen(wurzel);
    return dokument;
}

}  // namespace merix
