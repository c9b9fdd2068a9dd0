/*
 * Loads a paper from its row or from XML and writes it back to either. The sheet size is the part
 * with rules of its own: a row may carry width and height or only the key of a format, and XML may
 * hold a format or a bare rectangle, yet the paper ends up with its own rectangle each time.
 * Saving stores width and height and sets the format key to 0, so a saved paper no longer depends
 * on the table Formate. There is no change flag to look after, because a paper reports itself
 * changed at all times.
 */
#include "records/Papierklasse.h"

#include "database/Anwendungswerte.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "database/Zeilenzugriff.h"
#include "platform/Zahlentext.h"
#include "records/Formatklasse.h"

namespace merix {

namespace {

const QString kElementname = QStringLiteral("Papierklasse");
const QString kTabelle = QStringLiteral("Papiere");
const QString kSchluessel = QStringLiteral("PapID");

// A size taken from a format is copied: the paper never shares the format's
// rectangle.
std::shared_ptr<Rechteck> GroesseVon(const Formatklasse& format) {
    // Reads through format.Masse without a check, so the format must have a rectangle, even one
    // built for a key that has no row.
    return std::make_shared<Rechteck>(format.Masse->Breite, format.Masse->Hoehe);
}

}  // namespace

Papierklasse::Papierklasse(qint64 key) : ID(quint32(key)) {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    // Tests ID and not key, because the lookup below uses the shortened key as well.
    if (ID == 0) {
        Name = QStringLiteral("NEU");
        // An aggregate without rows still returns one row, holding NULL; toLongLong turns that
        // into 0, the key passed on to Formatklasse.
        const QVariant kleinster =
            datenbank.SelectValue(QStringLiteral("Select min(ForID) from Formate"));
        // No stored format: the smallest key is NULL, which names no format.
        Format = GroesseVon(Formatklasse(quint32(kleinster.toLongLong())));
        // Leaves before the lookup, since a new paper has no row to read.
        return;
    }
    const auto zeile = Merixmodul::ZeileNachSchluessel(datenbank, kTabelle, kSchluessel, ID);
    // For a key without a row the paper keeps that key, an empty name, zeros and an empty
    // rectangle.
    if (!zeile) return;
    const auto ganzzahl = [&zeile](const char* spalte) {
        return zeile->Field(QLatin1String(spalte)).IntegerValue();
    };
    Bestand = ganzzahl("PapBestand");
    // Fills the rectangle the member initialiser has already made, so Format is not null even when
    // the row was missing.
    Format->Breite = zeile->Field(QStringLiteral("PapBreite")).DoubleValue();
    Format->Hoehe = zeile->Field(QStringLiteral("PapHoehe")).DoubleValue();
    // Rows from before the papers kept their own size name only their format.
    const qint64 format = ganzzahl("ForID");
    // One missing side is enough to replace both: a row with width 0, height 700 and format key 3
    // takes width and height from format 3, and the 700 is dropped. With format key 0 the stored
    // sides stay as they are.
    if (format != 0 && (Format->Breite == 0 || Format->Hoehe == 0))
        Format = GroesseVon(Formatklasse(quint32(format)));
    Grammatur = ganzzahl("PapGrammatur");
    Menge = ganzzahl("PapMenge");
    Mindestbestand = ganzzahl("PapMinBestand");
    Name = zeile->Field(QStringLiteral("PapName")).StringValue();
    Preis = zeile->Field(QStringLiteral("PapPreis")).DoubleValue();
    Reserviert = ganzzahl("PapResBestand");
    Vollpack = zeile->Field(QStringLiteral("PapVollpack")).BooleanValue();
    Rollenware = zeile->Field(QStringLiteral("PapRolle")).BooleanValue();
}

Papierklasse::Papierklasse(const XmlElement& element) {
    ReadXML(element);
    SetOldValues();
}

void Papierklasse::ReadXML(const XmlElement& element) {
    // An element of another name leaves the paper as it was, without an error.
    if (!element.IsElement() || !Merixmodul::XMLNameIst(element, kElementname)) return;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    // A missing attribute leaves the number at its present value, so reading into a filled paper
    // overwrites only what the element names.
    const auto ganzzahl = [&attribute](const char* name, qint64& wert) {
        if (const QString* text = attribute.Find(QLatin1String(name)))
            wert = Merixmodul::GanzzahlAusText(*text);
    };
    ganzzahl("Bestand", Bestand);
    ganzzahl("Grammatur", Grammatur);
    if (const QString* kennung = attribute.Find(QStringLiteral("KennID")))
        ID = quint32(Merixmodul::SchluesselAusText(*kennung));
    ganzzahl("Menge", Menge);
    ganzzahl("Mindestbestand", Mindestbestand);
    if (const QString* preis = attribute.Find(QStringLiteral("Preis"))) Preis = Val(*preis);
    ganzzahl("Reserviert", Reserviert);
    // Only the text "true", in any letter case, sets a flag; "1" or "yes" gives false.
    const auto wahr = [&attribute](const char* name) {
        return attribute.Lookup(QLatin1String(name))
                   .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    };
    Vollpack = wahr("Vollpack");
    Rollenware = wahr("Rollenware");

    // Children are matched by name, and one with an unknown name is passed over.
    for (qint64 i = 0; i < element.ChildCount(); ++i) {
        const XmlElement kind = element.Child(i);
        if (!kind.IsElement()) continue;
        if (Merixmodul::XMLNameIst(kind, QStringLiteral("Name")))
            Name = Merixmodul::XMLTextwert(kind);
        else if (Merixmodul::XMLNameIst(kind, QStringLiteral("Formatklasse")))
            Format = GroesseVon(Formatklasse(kind));
        else if (Merixmodul::XMLNameIst(kind, QStringLiteral("Rechteck")))
            Format = std::make_shared<Rechteck>(kind);
    }
}

bool Papierklasse::SaveToDatabase() {
    // No callback is handed over here, unlike for the inks and presses: SetGeaendert does nothing
    // for a paper.
    return Merixmodul::DatensatzSpeichern(*this);
}

bool Papierklasse::InDatenbankSchreiben(quint32& gespeicherteID) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    DatabaseRecord spalten;
    spalten.IntegerColumn(QStringLiteral("PapBestand"), Bestand);
    // The size is the paper's own now; the format key is a thing of the past.
    spalten.IntegerColumn(QStringLiteral("ForID"), 0);
    // With the format key at 0 the constructor takes these two values as they are, so a side saved
    // as 0 is still 0 after the next load.
    spalten.DoubleColumn(QStringLiteral("PapBreite"), Format->Breite);
    spalten.DoubleColumn(QStringLiteral("PapHoehe"), Format->Hoehe);
    spalten.IntegerColumn(QStringLiteral("PapGrammatur"), Grammatur);
    spalten.IntegerColumn(QStringLiteral("PapMenge"), Menge);
    spalten.IntegerColumn(QStringLiteral("PapMinBestand"), Mindestbestand);
    spalten.Column(QStringLiteral("PapName"), Name);
    spalten.DoubleColumn(QStringLiteral("PapPreis"), Preis);
    spalten.IntegerColumn(QStringLiteral("PapResBestand"), Reserviert);
    // Both flags are written as numbers, while the constructor reads them back with BooleanValue.
    spalten.IntegerColumn(QStringLiteral("PapVollpack"), Merixmodul::BoolAlsZahl(Vollpack));
    spalten.IntegerColumn(QStringLiteral("PapRolle"), Merixmodul::BoolAlsZahl(Rollenware));
    return Merixmodul::DatensatzSchreiben(datenbank, kTabelle, kSchluessel, ID, spalten,
                                          gespeicherteID);
}

XmlDocument Papierklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    wurzel.SetAttribute(QStringLiteral("Bestand"), Str(Bestand));
    // Where the size stands among the children is of no matter to ReadXML, which goes by names;
    // order counts only between two sizes.
    Format->XMLAnhaengen(wurzel);
    wurzel.SetAttribute(QStringLiteral("Grammatur"), Str(Grammatur));
    // ReadXML takes KennID over as the ID, so a paper read back from this document is tied to the
    // same row.
    wurzel.SetAttribute(QStringLiteral("KennID"), QString::number(ID));
    wurzel.SetAttribute(QStringLiteral("Menge"), Str(Menge));
    wurzel.SetAttribute(QStringLiteral("Mindestbestand"), Str(Mindestbestand));
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Name"), Name, true);
    wurzel.SetAttribute(QStringLiteral("Preis"), Str(Preis));
    wurzel.SetAttribute(QStringLiteral("Reserviert"), Str(Reserviert));
    wurzel.SetAttribute(QStringLiteral("Vollpack"), Merixmodul::BoolText(Vollpack));
    wurzel.SetAttribute(QStringLiteral("Rollenware"), Merixmodul::BoolText(Rollenware));
    return dokument;
}

}  // namespace merix
