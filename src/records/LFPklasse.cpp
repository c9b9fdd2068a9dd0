/*
 * Loads a large-format printer from its row and writes it back, with the qualities and inks packed
 * into two columns as XML text. The constructor fills the fields through the setters, unpacks the
 * lists with QualitaetenLesen and TintenLesen and clears the changed flag last. Qualitaetsstring
 * and Tintenstring are the way back, and InDatenbankSchreiben puts their texts into the record
 * with the plain fields. DruckProStunde answers from the loaded qualities without touching the
 * database.
 */
#include "records/LFPklasse.h"

#include <algorithm>

#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "database/Zeilenzugriff.h"
#include "preferences/Ganzzahl.h"

namespace merix {

namespace {

// The element and attribute names serve both the reading and the writing of the lists, so a change
// here makes stored lists unreadable.
const QString kTabelle = QStringLiteral("LFPmachine");
const QString kSchluessel = QStringLiteral("LfpID");
const QString kQualitaeten = QStringLiteral("Qualitaetsstufen");
const QString kStufe = QStringLiteral("EineStufe");
const QString kRate = QStringLiteral("DruckProStunde");
const QString kTintenliste = QStringLiteral("Tintenliste");
const QString kTinte = QStringLiteral("EineTinte");

// Faster than any printer runs: a printer whose slowest rate reaches it
// counts as knowing no rate.
constexpr qint64 kKeineRate = 1000000;

// Cuts 12.9 to 12. DruckProStunde and the stored list both use it, so a fractional rate from the
// editor gives the same output before and after a save.
qint64 Rate(double wert) {
    return Prefs::Abgeschnitten<qint64>(wert);
}

}  // namespace

LFPklasse::LFPklasse(quint64 key, Editorrueckmeldung* editor) : Flaggendatensatz(editor), ID(key) {
    if (key != 0) {
        if (const auto zeile = Merixmodul::ZeileNachSchluessel(Merixmodul::OffeneDatenbank(),
                                                               kTabelle, kSchluessel, key)) {
            const auto feld = [&zeile](const char* spalte) {
                return zeile->Field(QLatin1String(spalte));
            };
            SetEinrichtungspauschale(feld("LfpEinrichtungspauschale").DoubleValue());
            SetName(feld("LfpName").StringValue());
            SetGrundkalkulation(feld("LfpKalkulation").StringValue());
            SetStundenpreis(feld("LfpStundenpreis").DoubleValue());
            SetTintenverbrauch(feld("LfpTintenverbrauch").DoubleValue());
            SetqmKlick(feld("LfpQMKlick").DoubleValue());
            SetDruckraender(feld("LfpDruckrand").IntegerValue());
            SetVorlauf(feld("LfpVorlauf").IntegerValue());
            SetNachlauf(feld("LfpNachlauf").IntegerValue());
            SetMaxbreite(feld("LfpMaxbreite").IntegerValue());
            SetKannBlatt(feld("LfpKannBlatt").BooleanValue());
            // Read as text and not as a boolean, so that the text "true" in a row keeps meaning
            // running metres.
            SetSchmalerDrucktSchneller(
                SchmalSchnellAusText(feld("LfpSchmalSchnell").StringValue()));
            const QString stufen = feld("LfpStufen").StringValue();
            // An empty column is what Qualitaetsstring writes for a printer without qualities, so
            // it means an empty list and is not parsed as XML.
            if (!stufen.isEmpty()) QualitaetenLesen(stufen);
            const QString tinten = feld("LfpTinten").StringValue();
            if (!tinten.isEmpty()) TintenLesen(tinten);
            zeile->Close();
        }
    }
    // Comes after all setters, because they track changes; a printer just loaded, or new with key
    // 0, has to begin as unchanged.
    SetGeaendert(false);
}

LFPklasse::LFPklasse(const XmlElement&) : Flaggendatensatz(nullptr) {}

bool LFPklasse::SchmalSchnellAusText(const QString& text) {
    return Merixmodul::GanzzahlAusText(text) != 0;
}

qint64 LFPklasse::DruckProStunde(const QString& qualitaet) const {
    if (const double* rate = Qualitaetsstufen.Find(qualitaet)) return Rate(*rate);
    // Rates of 35.7 and 20 give 20 for an unlisted quality. With an empty list the start value
    // remains and the result is 1. A listed quality has returned its own rate by now, however
    // high.
    qint64 langsamste = kKeineRate;
    for (const auto& [name, rate] : Qualitaetsstufen) langsamste = std::min(langsamste, Rate(rate));
    return langsamste == kKeineRate ? 1 : langsamste;
}

void LFPklasse::QualitaetenLesen(const QString& text) {
    const XmlDocument dokument(text);
    const XmlElement wurzel = dokument.DocumentElement();
    // Well-formed XML with another root element adds no quality and raises no error.
    if (!Merixmodul::XMLNameIst(wurzel, kQualitaeten)) return;
    for (qint64 i = 0; i < wurzel.ChildCount(); ++i) {
        const XmlElement stufe = wurzel.Child(i);
        // A quality without a name would be one that no costing can choose.
        if (!Merixmodul::XMLNameIst(stufe, kStufe) || stufe.ChildCount() == 0) continue;
        Qualitaetsstufen.SetValue(stufe.FirstChild().Value(),
                                  double(Merixmodul::GanzzahlAusText(stufe.GetAttribute(kRate))));
    }
}

void LFPklasse::TintenLesen(const QString& text) {
    const XmlDocument dokument(text);
    const XmlElement wurzel = dokument.DocumentElement();
    if (!Merixmodul::XMLNameIst(wurzel, kTintenliste)) return;
    for (qint64 i = 0; i < wurzel.ChildCount(); ++i) {
        const XmlElement element = wurzel.Child(i);
        if (!Merixmodul::XMLNameIst(element, kTinte)) continue;
        // Unlike a quality, an ink without a name is not skipped: its Farbname stays empty and it
        // is entered under the empty name.
        auto tinte = std::make_shared<LFPfarbenklasse>(element);
        Tinten.SetValue(tinte->Farbname, tinte);
    }
}

QString LFPklasse::Qualitaetsstring() const {
    // An empty list becomes an empty text rather than a root element without children, matching
    // the test in the constructor.
    if (Qualitaetsstufen.IsEmpty()) return QString();
    XmlDocument dokument;
    XmlElement wurzel = dokument.AppendElement(kQualitaeten);
    for (const auto& [name, rate] : Qualitaetsstufen) {
        XmlElement stufe = wurzel.AppendElement(kStufe);
        // Stores the cut rate: 12.5 is written as "12", while the list in memory keeps 12.5 until
        // the printer is loaded again.
        stufe.SetAttribute(kRate, QString::number(Rate(rate)));
        stufe.AppendText(name);
    }
    return dokument.ToString();
}

QString LFPklasse::Tintenstring() const {
    if (Tinten.IsEmpty()) return QString();
    XmlDocument dokument;
    XmlElement wurzel = dokument.AppendElement(kTintenliste);
    // Each ink goes behind the one before it, which carries the list's order into the text. The
    // name written is the ink's own Farbname, not its key in the list, so after a rename the next
    // load uses the new name as key.
    for (const auto& [name, tinte] : Tinten) tinte->XMLAnhaengen(wurzel);
    return dokument.ToString();
}

bool LFPklasse::SaveToDatabase() {
    // Clearing the flag is handed over as a callback instead of being done here, because after a
    // failed write the printer must still count as changed.
    return Merixmodul::MaschineSpeichern(*this, [this] { SetGeaendert(false); });
}

// Being const, it cannot set ID; the key goes out through gespeicherteID, so a write that is
// rolled back leaves no key in the printer that the table does not hold.
bool LFPklasse::InDatenbankSchreiben(quint64& gespeicherteID) const {
    DatabaseRecord spalten;
    spalten.DoubleColumn(QStringLiteral("LfpEinrichtungspauschale"), mEinrichtungspauschale);
    spalten.Column(QStringLiteral("LfpName"), mName);
    spalten.Column(QStringLiteral("LfpKalkulation"), mGrundkalkulation);
    spalten.DoubleColumn(QStringLiteral("LfpStundenpreis"), mStundenpreis);
    spalten.DoubleColumn(QStringLiteral("LfpTintenverbrauch"), mTintenverbrauch);
    spalten.Column(QStringLiteral("LfpStufen"), Qualitaetsstring());
    spalten.Column(QStringLiteral("LfpTinten"), Tintenstring());
    spalten.DoubleColumn(QStringLiteral("LfpQMKlick"), mqmKlick);
    spalten.IntegerColumn(QStringLiteral("LfpDruckrand"), mDruckraender);
    spalten.IntegerColumn(QStringLiteral("LfpVorlauf"), mVorlauf);
    spalten.IntegerColumn(QStringLiteral("LfpNachlauf"), mNachlauf);
    spalten.IntegerColumn(QStringLiteral("LfpMaxbreite"), mMaxbreite);
    spalten.BooleanColumn(QStringLiteral("LfpKannBlatt"), mKannBlatt);
    // Written as a number because SchmalSchnellAusText reads the column back as one.
    spalten.IntegerColumn(QStringLiteral("LfpSchmalSchnell"),
                          Merixmodul::BoolAlsZahl(mSchmalerDrucktSchneller));
    return Merixmodul::DatensatzSchreiben(Merixmodul::OffeneDatenbank(), kTabelle, kSchluessel, ID,
                                          spalten, gespeicherteID);
}

}  // namespace merix
