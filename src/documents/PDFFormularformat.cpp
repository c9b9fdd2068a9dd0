/*
 * Holds a form as blocks for the first and the following pages plus a text and a table before and
 * after the list, converts it to and from XML, and sets it on the page. Leeren supplies empty
 * parts, reading XML replaces those the document contains, and SaveToDatabase stores what XML()
 * gives. In real output Grundsatz sets the blocks, VorSatz returns the y at which the list may
 * begin, and NachSatz takes the y at which it ended. The BeispielSatz methods do the same for
 * samples and set the page-number blocks at once.
 */
#include "documents/PDFFormularformat.h"

#include "database/XmlHilfen.h"
#include "documents/Bausteine.h"
#include "documents/Formlesung.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

// Serves both as the kind under which forms are stored and as the name of the XML root, so
// changing it would part the program from forms already stored.
const QString kBauTyp = QStringLiteral("PDFFormularformat");

double Listenbereich(const char* einstellung, double vorgabe) {
    return Prefs::PrefGetDouble(QString::fromLatin1(einstellung), vorgabe, true, false);
}

// Looks at the raw text, before placeholders are filled, and ignores case: "<DPN>" counts too.
bool HatSeitenzahl(const PDFTextBlock& block) {
    const QString& text = block.Inhalt->Inhalt->Inhalt;
    return text.contains(QLatin1String("<dpn>"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("<dpc>"), Qt::CaseInsensitive);
}

// The member becomes what the element's first element holds; an empty
// element leaves it.
template <typename Teil>
void Ersetzen(std::shared_ptr<Teil>& teil, const XmlNode& eltern) {
    // Puts a new object in place of the old one and does not alter it, so whoever still shares the
    // old part sees no change.
    if (const XmlNode element = Merixmodul::XMLErstesKindelement(eltern); !element.IsNull())
        teil = std::make_shared<Teil>(element);
}

}  // namespace

// Leeren must come first, since reading replaces only the parts it finds. If there is no document,
// the form stays empty under the given code; a "Bezeichnung" in the document replaces that code as
// Name.
PDFFormularformat::PDFFormularformat(const QString& code) : Name(code) {
    Leeren();
    XML(Merixmodul::BausteinLesen(kBauTyp, code, QStringLiteral("Das Formular „%1“").arg(code),
                                  mUnlesbar));
}

bool PDFFormularformat::Gespeichert(const QString& code) {
    return Merixmodul::BausteinVorhanden(kBauTyp, code);
}

PDFFormularformat::PDFFormularformat(const XmlDocument& dokument) {
    Leeren();
    XML(dokument);
}

// After this the four parts are never null, which XML() and the setting methods rely on when they
// use them unchecked. The block lists are left alone; reading clears them.
void PDFFormularformat::Leeren() {
    Vorlistenchunk = std::make_shared<PDFTextChunk>();
    Nachlistenchunk = std::make_shared<PDFTextChunk>();
    NachTabelle = std::make_shared<PDFVolltabelle>();
    VorTabelle = std::make_shared<PDFVolltabelle>();
}

XmlDocument PDFFormularformat::XML() const {
    XmlDocument dokument;
    XmlNode wurzel = dokument.AppendElement(kBauTyp);
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Bezeichnung"), Name, true);
    // Each part goes into a wrapper element of its own, which is written even when the part is
    // empty. Reading tells the parts apart by the wrapper's name alone, so these names must match
    // those in the reading method.
    XmlNode erstblatt = wurzel.AppendElement(QStringLiteral("Erstblatt"));
    for (const auto& block : Teil) block->XMLAnhaengen(erstblatt);
    XmlNode folgeblatt = wurzel.AppendElement(QStringLiteral("Folgeblatt"));
    for (const auto& block : FTeil) block->XMLAnhaengen(folgeblatt);
    Vorlistenchunk->XMLAnhaengen(wurzel.AppendElement(QStringLiteral("Vorliste")));
    Nachlistenchunk->XMLAnhaengen(wurzel.AppendElement(QStringLiteral("Nachliste")));
    NachTabelle->XMLAnhaengen(wurzel.AppendElement(QStringLiteral("NachTabelle")));
    VorTabelle->XMLAnhaengen(wurzel.AppendElement(QStringLiteral("VorTabelle")));
    return dokument;
}

void PDFFormularformat::XML(const XmlDocument& dokument) {
    // Stands before the lists are cleared, so a null document leaves the present form untouched.
    if (dokument.IsNull()) return;
    Teil.clear();
    FTeil.clear();
    // Lives from before the first part is built until all are read, so that Melden at the end
    // speaks for the whole form, under the name the document may just have set.
    const Formlesung lesung;
    using Merixmodul::XMLNameIst;
    const XmlNode wurzel = dokument.DocumentElement();
    for (XmlNode kind = wurzel.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        if (XMLNameIst(kind, QStringLiteral("Bezeichnung"))) {
            Name = Merixmodul::XMLTextwert(kind);
        } else if (XMLNameIst(kind, QStringLiteral("Erstblatt")) ||
                   XMLNameIst(kind, QStringLiteral("Folgeblatt"))) {
            const bool erstblatt = XMLNameIst(kind, QStringLiteral("Erstblatt"));
            // A repeated page element adds to the same list, so the limit below holds for the page
            // kind and not for each element.
            auto& bloecke = erstblatt ? Teil : FTeil;
            for (XmlNode block = kind.FirstChild(); !block.IsNull(); block = block.NextSibling()) {
                if (!block.IsElement()) continue;
                // Tested before adding, so exactly kGroessteBlockzahl blocks are kept. The first
                // one beyond is noted once, and the break leaves only this page element; the parts
                // after it are still read.
                if (qint64(bloecke.size()) >= Formlesung::kGroessteBlockzahl) {
                    Formlesung::Ueberzaehlig(erstblatt
                                                 ? QStringLiteral("Blöcke auf dem Erstblatt")
                                                 : QStringLiteral("Blöcke auf dem Folgeblatt"),
                                             Formlesung::kGroessteBlockzahl);
                    break;
                }
                bloecke.push_back(std::make_shared<PDFTextBlock>(block));
            }
        } else if (XMLNameIst(kind, QStringLiteral("Vorliste"))) {
            Ersetzen(Vorlistenchunk, kind);
        } else if (XMLNameIst(kind, QStringLiteral("Nachliste"))) {
            Ersetzen(Nachlistenchunk, kind);
        } else if (XMLNameIst(kind, QStringLiteral("VorTabelle"))) {
            Ersetzen(VorTabelle, kind);
        } else if (XMLNameIst(kind, QStringLiteral("NachTabelle"))) {
            Ersetzen(NachTabelle, kind);
        }
    }
    lesung.Melden(QStringLiteral("Das Formular „%1“").arg(Name));
}

bool PDFFormularformat::SaveToDatabase() {
    return Merixmodul::BausteinSpeichern(kBauTyp, Name, XML(),
                                         QStringLiteral("Das Formular „%1“").arg(Name));
}

const std::vector<std::shared_ptr<PDFTextBlock>>& PDFFormularformat::Bloecke(
    bool ersteSeite) const {
    return ersteSeite ? Teil : FTeil;
}

void PDFFormularformat::Grundsatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte) {
    mDictmerker = werte;
    for (const auto& block : Bloecke(ersteSeite)) {
        // A block with a page number or page count is handed to the writer for later, since the
        // count is not settled while pages are still being added. The others are set now, in their
        // stored order.
        if (HatSeitenzahl(*block)) {
            schreiber.AddToNachsatz(block);
        } else {
            block->Satz(schreiber, werte);
        }
    }
}

// The text starts at the head edge with nothing used yet (offset 0), and the table continues at
// the y where the text ended. The table's end is returned as the place for the list.
double PDFFormularformat::VorSatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte) {
    mDictmerker = werte;
    const double y = Vorlistenchunk->Setzen(
        schreiber, &werte, schreiber.LinkeKante, schreiber.Kopfkante(ersteSeite, 0),
        schreiber.Satzbreite, schreiber.Satzhoehe(ersteSeite, 0), true);
    return VorTabelle->Satz(schreiber, werte, y);
}

void PDFFormularformat::NachSatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte,
                                 double y) {
    // After the list the order is reversed, table first and text second. The text's upper edge and
    // remaining height both come from y2, the end of the table.
    const double y2 = NachTabelle->Satz(schreiber, werte, y);
    mDictmerker = werte;
    Nachlistenchunk->Setzen(schreiber, &werte, schreiber.LinkeKante,
                            schreiber.Kopfkante(ersteSeite, y2), schreiber.Satzbreite,
                            schreiber.Satzhoehe(ersteSeite, y2), true);
}

// The settings give the distance from the top edge, while y counts from the bottom. On a page
// 841.89 points high the first page's default of 311.81 (110 mm) gives 530.08.
double PDFFormularformat::Listenstart(Formularschreiber& schreiber, bool ersteSeite) const {
    const double rand = ersteSeite ? Listenbereich("ListenbereichObererRand1", 311.81102362205)
                                   : Listenbereich("ListenbereichObererRand2", 56.69291338583);
    return schreiber.GetPageHeight() - rand;
}

void PDFFormularformat::BeispielSatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte) {
    mDictmerker = werte;
    for (const auto& block : Bloecke(ersteSeite)) block->Satz(schreiber, werte);
    const double links = Listenbereich("ListenbereichLinkerRand", 56.69291338583);
    const double breite = Listenbereich("ListenbereichSatzbreite", 510.23622047244);
    const double hoehe = ersteSeite ? Listenbereich("ListenbereichSatzhoehe1", 481.88976377953)
                                    : Listenbereich("ListenbereichSatzhoehe2", 737.00787401575);
    const double oben = Listenstart(schreiber, ersteSeite);
    const double y1 = Vorlistenchunk->Setzen(schreiber, &werte, links, oben, breite, hoehe, false);
    const double y2 = VorTabelle->Satz(schreiber, werte, y1);
    schreiber.SetFillColor(PdfSchreiber::RGB(200, 200, 200));
    // A grey bar stands in for the list. It reaches from 5 to 25 points below y2, and the table
    // after it starts at y2 - 50, another 25 points further down.
    schreiber.Rectangle(links, y2 - 25, breite, 20, PdfSchreiber::kFuellen);
    const double y3 = NachTabelle->Satz(schreiber, werte, y2 - 50);
    // d is the height used so far plus a gap of 5. With oben 530 and y3 400 it is 135: the closing
    // text starts at 395, and the height left shrinks by the same 135.
    const double d = oben - y3 + 5;
    Nachlistenchunk->Setzen(schreiber, &werte, links, oben - d, breite, hoehe - d, false);
}

// The first half of a sample with a real list: blocks and opening text, without VorTabelle. The
// caller sets its list from the returned y and passes the list's end to BeispielSatz2.
double PDFFormularformat::BeispielSatz1(Formularschreiber& schreiber, bool ersteSeite,
                                        Werte& werte) {
    mDictmerker = werte;
    for (const auto& block : Bloecke(ersteSeite)) block->Satz(schreiber, werte);
    return Vorlistenchunk->Setzen(schreiber, &werte, schreiber.LinkeKante,
                                  schreiber.Kopfkante(ersteSeite, 0), schreiber.Satzbreite,
                                  schreiber.Satzhoehe(ersteSeite, 0), false);
}

void PDFFormularformat::BeispielSatz2(Formularschreiber& schreiber, bool ersteSeite, Werte& werte,
                                      double y) {
    mDictmerker = werte;
    // Moves the writer's text rectangle to the end of the list before the closing text is set. The
    // blocks are not set again, as BeispielSatz1 has done that, and NachTabelle is not part of
    // this sample.
    schreiber.SetStandardTextRect(y);
    Nachlistenchunk->Setzen(schreiber, &werte, schreiber.LinkeKante,
                            schreiber.Kopfkante(ersteSeite, y), schreiber.Satzbreite,
                            schreiber.Satzhoehe(ersteSeite, y), false);
}

}  // namespace merix
