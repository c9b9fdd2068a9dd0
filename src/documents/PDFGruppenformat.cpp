/*
 * Turns three rows of cells into XML and back, keeps that XML in the database and typesets the
 * rows into templates. Both constructors fill the rows with defaults before they read anything,
 * because writing and typesetting dereference the row pointers without a test. During typesetting
 * a y value starts at the page height and is handed from row to row, each returning the edge where
 * the next one begins.
 */
#include "documents/PDFGruppenformat.h"

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/XmlHilfen.h"
#include "documents/Bausteine.h"
#include "documents/Formlesung.h"

namespace merix {

namespace {

const QString kBauTyp = QStringLiteral("Gruppenformat");

}  // namespace

PDFGruppenformat::PDFGruppenformat(const QString& name, const QString& zielformular)
    : Name(name), Zielformular(zielformular) {
    // Must come before XML, which returns early on a null document or a foreign root and replaces
    // just the rows it finds.
    Standardzeilen();
    XML(Merixmodul::BausteinLesen(
        kBauTyp, name + zielformular,
        QStringLiteral("Das Gruppenformat „%1“ für „%2“").arg(name, zielformular), mUnlesbar));
}

bool PDFGruppenformat::Gespeichert(const QString& name, const QString& zielformular) {
    return Merixmodul::BausteinVorhanden(kBauTyp, name + zielformular);
}

PDFGruppenformat::PDFGruppenformat(const XmlDocument& dokument) {
    Standardzeilen();
    XML(dokument);
}

void PDFGruppenformat::Standardzeilen() {
    Vortabelle = std::make_shared<PDFTabellenformat>();
    Detailtabelle = std::make_shared<PDFTabellenformat>();
    Nachtabelle = std::make_shared<PDFTabellenformat>();
}

XmlDocument PDFGruppenformat::XML() const {
    XmlDocument dokument;
    XmlNode wurzel = dokument.AppendElement(QStringLiteral("PDFGruppenformat"));
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Bezeichnung"), Name, true);
    wurzel.SetAttribute(QStringLiteral("Zielformular"), Zielformular);
    // Each row gets a wrapper element for its role, since the row's own element has the same name
    // in all three; XML chooses by the wrapper and reads its first child element.
    Vortabelle->XMLAnhaengen(wurzel.AppendElement(QStringLiteral("Vortabelle")));
    Detailtabelle->XMLAnhaengen(wurzel.AppendElement(QStringLiteral("Detailtabelle")));
    Nachtabelle->XMLAnhaengen(wurzel.AppendElement(QStringLiteral("Nachtabelle")));
    return dokument;
}

void PDFGruppenformat::XML(const XmlDocument& dokument) {
    if (dokument.IsNull()) return;
    const XmlNode wurzel = dokument.DocumentElement();
    if (!Merixmodul::XMLNameIst(wurzel, QStringLiteral("PDFGruppenformat"))) return;
    // The document's form code, and its Bezeichnung if there is one, replace what the constructor
    // was given. A later save builds its key from them: "Material" and "RG" give "MaterialRG".
    Zielformular = wurzel.GetAttribute(QStringLiteral("Zielformular"));
    const Formlesung lesung;
    for (XmlNode kind = wurzel.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        if (!kind.IsElement()) continue;
        const QString name = kind.Name();
        // The member to replace. If a wrapper occurs twice the later one wins, and one without a
        // child element yields a default row.
        std::shared_ptr<PDFTabellenformat>* zeile = nullptr;
        if (name.compare(QLatin1String("Bezeichnung"), Qt::CaseInsensitive) == 0) {
            Name = Merixmodul::XMLTextwert(kind);
            continue;
        }
        if (name.compare(QLatin1String("Vortabelle"), Qt::CaseInsensitive) == 0) {
            zeile = &Vortabelle;
        } else if (name.compare(QLatin1String("Detailtabelle"), Qt::CaseInsensitive) == 0) {
            zeile = &Detailtabelle;
        } else if (name.compare(QLatin1String("Nachtabelle"), Qt::CaseInsensitive) == 0) {
            zeile = &Nachtabelle;
        } else {
            continue;
        }
        *zeile = std::make_shared<PDFTabellenformat>(Merixmodul::XMLErstesKindelement(kind));
    }
    lesung.Melden(QStringLiteral("Das Gruppenformat „%1“ für „%2“").arg(Name, Zielformular));
}

bool PDFGruppenformat::InDatenbankSchreiben() const {
    return Merixmodul::BausteinSchreiben(kBauTyp, Name + Zielformular, XML());
}

bool PDFGruppenformat::SaveToDatabase() {
    // On failure the popups are left as they are; the list is refreshed after the unit of work has
    // succeeded.
    if (!Merixmodul::Arbeitseinheit([this] { return InDatenbankSchreiben(); })) return false;
    // A format stored first under its name is offered at once by the popups
    // of open documents and of the settings.
    Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Gruppenformate);
    return true;
}

void PDFGruppenformat::Satzblock(Formularschreiber& schreiber, const Satzgruppe& gruppe,
                                 Werte& werte, qint64 gruppenindex, std::vector<qint64>& vorlagen,
                                 std::vector<double>& hoehen) const {
    // The handle here and the height at the end are appended once per call, so equal indexes in
    // the two vectors belong to the same group.
    vorlagen.push_back(
        schreiber.BeginTemplate(schreiber.GetPageWidth(), schreiber.GetPageHeight()));
    double y = schreiber.GetPageHeight();
    gruppe.SetDictionaryValues(werte, gruppenindex + 1);
    y = Vortabelle->Satz(schreiber, werte, y);
    // A hidden position keeps its place in the numbering.
    for (qint64 i = 0; i < gruppe.Positionsanzahl(); ++i) {
        if (!gruppe.Zeigen(i)) continue;
        // Numbers count from 1 over all positions: with the second of three hidden, the printed
        // ones are 1 and 3. The values stay in werte, so the foot row still sees those of the last
        // printed position.
        gruppe.PositionswerteSetzen(werte, i, i + 1);
        y = Detailtabelle->Satz(schreiber, werte, y);
    }
    y = Nachtabelle->Satz(schreiber, werte, y);
    // y falls as rows are added: a page height of 842 and a final y of 700 give a height of 142.
    hoehen.push_back(schreiber.GetPageHeight() - y);
    schreiber.EndTemplate();
}

qint64 PDFGruppenformat::Mustersatz(Formularschreiber& schreiber, double& hoehe,
                                    const Werte& werte) const {
    const qint64 vorlage =
        schreiber.BeginTemplate(schreiber.GetPageWidth(), schreiber.GetPageHeight());
    double y = schreiber.GetPageHeight();
    y = Vortabelle->Mustersatz(schreiber, werte, y);
    y = Detailtabelle->Mustersatz(schreiber, werte, y);
    y = Nachtabelle->Mustersatz(schreiber, werte, y);
    hoehe = schreiber.GetPageHeight() - y;
    schreiber.EndTemplate();
    return vorlage;
}

}  // namespace merix
