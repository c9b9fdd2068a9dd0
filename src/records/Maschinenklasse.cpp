/*
 * Holds a printing machine with its click prices and its speeds by paper weight, and moves it
 * between memory, its table row and XML. Changes are found by comparison: SetOldValues copies the
 * current values, Changed compares against the copies, and both constructors take the copies last.
 * Tempoliste and TempolisteLesen turn the speeds into the text of one column and back, while XML
 * and ReadXML do the same with child elements. Saving replaces the whole row instead of updating
 * it.
 */
#include "records/Maschinenklasse.h"

#include <QStringList>
#include <algorithm>

#include "database/Anwendungswerte.h"
#include "database/Datenbankhilfen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "database/Zeilenzugriff.h"
#include "platform/Zahlentext.h"

namespace merix {

namespace {
// ReadXML accepts only an element of this name, and XML writes its root under it.
const QString kElementname = QStringLiteral("Maschinenklasse");
const QString kTabelle = QStringLiteral("maschinen");
const QString kSchluessel = QStringLiteral("msid");
}  // namespace

Maschinenklasse::Maschinenklasse(quint64 key) {
    if (key != 0) {
        const auto zeile = Merixmodul::ZeileNachSchluessel(Merixmodul::OffeneDatenbank(), kTabelle,
                                                           kSchluessel, key);
        if (zeile) {
            const auto zahl = [&zeile](const char* spalte) {
                return zeile->Field(QLatin1String(spalte)).DoubleValue();
            };
            Einrichtungspauschale = zahl("mseinrichtung");
            FarbklickA3 = zahl("msfarbklicka3");
            FarbklickA4 = zahl("msfarbklicka4");
            Stundenpreis = zahl("msstundenpreis");
            SWklickA3 = zahl("msswklicka3");
            SWklickA4 = zahl("msswklicka4");
            Farbe = zeile->Field(QStringLiteral("msistfarbe")).BooleanValue();
            Grundkalkulation = zeile->Field(QStringLiteral("mskalkulation")).StringValue();
            Name = zeile->Field(QStringLiteral("msname")).StringValue();
            // The key is taken from the row found, so a key without a row does not reach ID.
            ID = quint64(zeile->Field(kSchluessel).IntegerValue());
            Tempi = TempolisteLesen(zeile->Field(QStringLiteral("mstempoliste")).StringValue());
        }
    }
    // Without this a machine just loaded would be compared with the initial copies and count as
    // changed. It runs for a new machine as well.
    SetOldValues();
}

Maschinenklasse::Maschinenklasse(const XmlElement& element) {
    ReadXML(element);
    SetOldValues();
}

// The number of speeds is compared besides the speeds themselves, because a removed speed is no
// longer in the list to report a change.
bool Maschinenklasse::Changed() const {
    if (Einrichtungspauschale != AltEinrichtungspauschale || Farbe != AltFarbe ||
        FarbklickA3 != AltFarbklickA3 || FarbklickA4 != AltFarbklickA4 ||
        !Merixmodul::TextGleich(Grundkalkulation, AltGrundkalkulation) ||
        !Merixmodul::TextGleich(Name, altName) || Stundenpreis != AltStundenpreis ||
        SWklickA3 != AltSWKlickA3 || SWklickA4 != AltSWKlickA4 ||
        qint64(Tempi.size()) - 1 != altTempizahl)
        return true;
    return std::any_of(Tempi.begin(), Tempi.end(),
                       [](const auto& tempo) { return tempo->Changed(); });
}

// Takes the speed with the highest weight that does not exceed the one asked for; the list need
// not be sorted. With 3000 at 80, 2000 at 160 and 1200 at 250, a paper of 200 gives 2000, and one
// of 70 gives 0 because no entry reaches down to it.
qint64 Maschinenklasse::DruckProStunde(qint64 grammatur) const {
    // Starts below 0 so that an entry for weight 0 can be chosen. As a later entry must be
    // strictly heavier, the first of two with the same weight counts.
    qint64 beste = -1;
    qint64 ergebnis = 0;
    for (const auto& tempo : Tempi) {
        if (tempo->Grammatur > beste && tempo->Grammatur <= grammatur) {
            ergebnis = tempo->DruckProStunde;
            beste = tempo->Grammatur;
        }
    }
    return ergebnis;
}

void Maschinenklasse::ReadXML(const XmlElement& element) {
    // Tested before anything is cleared, so a foreign element leaves the machine, speeds included,
    // as it was.
    if (!element.IsElement() || !Merixmodul::XMLNameIst(element, kElementname)) return;
    // The speeds are replaced as a whole, since those in the element are appended below. Numbers,
    // key and texts missing from the element keep their present values instead.
    Tempi.clear();
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    const auto zahl = [&attribute](const char* name, double& wert) {
        if (const QString* text = attribute.Find(QLatin1String(name))) wert = Val(*text);
    };
    zahl("Einrichtungspauschale", Einrichtungspauschale);
    zahl("FarbklickA3", FarbklickA3);
    zahl("FarbklickA4", FarbklickA4);
    zahl("Stundenpreis", Stundenpreis);
    zahl("SWklickA3", SWklickA3);
    zahl("SWklickA4", SWklickA4);
    if (const QString* kennung = attribute.Find(QStringLiteral("KennID")))
        ID = Merixmodul::SchluesselAusText(*kennung);
    // Machines written before black-and-white machines existed carry no
    // Farbe attribute: they were all colour machines.
    const QString* farbe = attribute.Find(QStringLiteral("Farbe"));
    Farbe = !farbe || farbe->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;

    // The children may come in any order. Of several Name or Grundkalkulation elements the last
    // one counts, while each Maschinentempoklasse element adds a speed.
    for (qint64 i = 0; i < element.ChildCount(); ++i) {
        const XmlElement kind = element.Child(i);
        if (!kind.IsElement()) continue;
        if (Merixmodul::XMLNameIst(kind, QStringLiteral("Grundkalkulation")))
            Grundkalkulation = Merixmodul::XMLTextwert(kind);
        else if (Merixmodul::XMLNameIst(kind, QStringLiteral("Name")))
            Name = Merixmodul::XMLTextwert(kind);
        else if (Merixmodul::XMLNameIst(kind, QStringLiteral("Maschinentempoklasse")))
            Tempi.push_back(std::make_shared<Maschinentempoklasse>(kind));
    }
}

bool Maschinenklasse::SaveToDatabase() {
    return Merixmodul::MaschineSpeichern(*this);
}

// Deletes the stored row and inserts it anew under the same key. The caller must hold a
// transaction around it: if the insert fails, the old row is already deleted and only a rollback
// brings it back.
bool Maschinenklasse::InDatenbankSchreiben(quint64& gespeicherteID) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    qint64 schluessel = qint64(ID);
    if (ID == 0) {
        schluessel = Merixmodul::MaxWertAusTabelle(datenbank, kTabelle, kSchluessel);
        // A failed search for the highest key gives 1, and the machine would
        // be stored a second time under a key another machine holds.
        if (datenbank.Error()) return false;
    } else if (!datenbank.SQLExecute(QStringLiteral("Delete from maschinen where msid=?"),
                                     {schluessel})) {
        return false;
    }
    DatabaseRecord zeile;
    zeile.IntegerColumn(kSchluessel, schluessel);
    zeile.DoubleColumn(QStringLiteral("mseinrichtung"), Einrichtungspauschale);
    zeile.IntegerColumn(QStringLiteral("msistfarbe"), Merixmodul::BoolAlsZahl(Farbe));
    zeile.DoubleColumn(QStringLiteral("msfarbklicka3"), FarbklickA3);
    zeile.DoubleColumn(QStringLiteral("msfarbklicka4"), FarbklickA4);
    zeile.Column(QStringLiteral("mskalkulation"), Grundkalkulation);
    zeile.Column(QStringLiteral("msname"), Name);
    zeile.DoubleColumn(QStringLiteral("msstundenpreis"), Stundenpreis);
    zeile.DoubleColumn(QStringLiteral("msswklicka3"), SWklickA3);
    zeile.DoubleColumn(QStringLiteral("msswklicka4"), SWklickA4);
    zeile.Column(QStringLiteral("mstempoliste"), Tempoliste(Tempi));
    if (!datenbank.InsertRecord(kTabelle, zeile)) return false;
    // Set only after the insert has succeeded; the caller's variable stays as it was on each
    // failure path.
    gespeicherteID = quint64(schluessel);
    return true;
}

void Maschinenklasse::SetOldValues() {
    AltEinrichtungspauschale = Einrichtungspauschale;
    AltFarbe = Farbe;
    AltFarbklickA3 = FarbklickA3;
    AltFarbklickA4 = FarbklickA4;
    AltGrundkalkulation = Grundkalkulation;
    altName = Name;
    AltStundenpreis = Stundenpreis;
    AltSWKlickA3 = SWklickA3;
    AltSWKlickA4 = SWklickA4;
    // Holds the count less one, as Changed computes it: 2 for three speeds, -1 for none. The size
    // is made signed before the subtraction, as an unsigned 0 less 1 would wrap round to a huge
    // number.
    altTempizahl = qint64(Tempi.size()) - 1;
    // The speeds keep copies of their own, which Changed asks for one by one, so they must be
    // renewed together with the machine's.
    for (const auto& tempo : Tempi) tempo->SetOldValues();
}

XmlDocument Maschinenklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    wurzel.SetAttribute(QStringLiteral("Einrichtungspauschale"), Str(Einrichtungspauschale));
    // ReadXML compares this text with "true" without regard to case. Were the attribute left out
    // for a black-and-white machine, it would come back as a colour machine.
    wurzel.SetAttribute(QStringLiteral("Farbe"), Merixmodul::BoolText(Farbe));
    wurzel.SetAttribute(QStringLiteral("FarbklickA3"), Str(FarbklickA3));
    wurzel.SetAttribute(QStringLiteral("FarbklickA4"), Str(FarbklickA4));
    wurzel.SetAttribute(QStringLiteral("KennID"), QString::number(ID));
    wurzel.SetAttribute(QStringLiteral("Stundenpreis"), Str(Stundenpreis));
    wurzel.SetAttribute(QStringLiteral("SWklickA3"), Str(SWklickA3));
    wurzel.SetAttribute(QStringLiteral("SWklickA4"), Str(SWklickA4));
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Grundkalkulation"), Grundkalkulation, true);
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Name"), Name, true);
    // Each speed builds a document of its own, so its root element is copied into this one.
    for (const auto& tempo : Tempi) wurzel.AppendCopy(tempo->XML().DocumentElement());
    return dokument;
}

// One line per speed, output first and weight second: 3000 at 80 and 2000 at 160 become "3000",
// tab, "80", carriage return, "2000", tab, "160". No separator follows the last line, as
// TempolisteLesen would make one more speed of it.
QString Maschinenklasse::Tempoliste(
    const std::vector<std::shared_ptr<Maschinentempoklasse>>& tempi) {
    QStringList zeilen;
    for (const auto& tempo : tempi)
        zeilen << Str(tempo->DruckProStunde) + QLatin1Char('\t') + Str(tempo->Grammatur);
    return zeilen.join(QLatin1Char('\r'));
}

std::vector<std::shared_ptr<Maschinentempoklasse>> Maschinenklasse::TempolisteLesen(
    const QString& text) {
    std::vector<std::shared_ptr<Maschinentempoklasse>> tempi;
    // Splitting an empty text still gives one empty line, which would turn a machine without
    // speeds into one with a single speed.
    if (text.isEmpty()) return tempi;
    for (const QString& zeile : text.split(QLatin1Char('\r'))) {
        // The fields are fetched with value(), which gives an empty text where a line has no tab,
        // instead of reading past the end of the list.
        const QStringList felder = zeile.split(QLatin1Char('\t'));
        tempi.push_back(
            std::make_shared<Maschinentempoklasse>(Merixmodul::GanzzahlAusText(felder.value(0)),
                                                   Merixmodul::GanzzahlAusText(felder.value(1))));
    }
    return tempi;
}

}  // namespace merix
