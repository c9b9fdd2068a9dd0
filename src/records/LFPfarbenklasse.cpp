/*
 * Keeps an ink's cost per millilitre in step with the four figures it is derived from, and carries
 * the ink to and from its XML element. Each setter runs Milliliterberechnung, and both XML and
 * Clone go through the setters, so the cost also follows when an ink is read or copied.
 * XMLAnhaengen leaves the derived cost out, as reading the element works it out again.
 */
#include "records/LFPfarbenklasse.h"

#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Zahlentext.h"

namespace merix {

namespace {

// Reading and writing share these names; with a changed one, the attributes of stored inks would
// count as missing.
const QString kElementname = QStringLiteral("EineTinte");
const QString kDruckkopfpreis = QStringLiteral("Druckkopfpreis");
const QString kHaltbarkeitDruckkopf = QStringLiteral("HaltbarkeitDruckkopf");
const QString kMilliliter = QStringLiteral("Milliliter");
const QString kTintenpreis = QStringLiteral("Tintenpreis");

// A cartridge or head life of 0 ml (a blank ink, a zero typed in the editor)
// adds nothing rather than an infinite or undefined cost that would spread
// into every costing with this ink.
double Anteil(double preis, qint64 milliliter) {
    return milliliter == 0 ? 0 : preis / double(milliliter);
}

}  // namespace

LFPfarbenklasse::LFPfarbenklasse(const XmlElement& element) {
    XML(element);
}

void LFPfarbenklasse::SetDruckkopfpreis(double value) {
    mDruckkopfpreis = value;
    Milliliterberechnung();
}

void LFPfarbenklasse::SetHaltbarkeitDruckkopf(qint64 value) {
    mHaltbarkeitDruckkopf = value;
    Milliliterberechnung();
}

void LFPfarbenklasse::SetMilliliter(qint64 value) {
    mMilliliter = value;
    Milliliterberechnung();
}

void LFPfarbenklasse::SetTintenpreis(double value) {
    mTintenpreis = value;
    Milliliterberechnung();
}

// A head of 100 lasting 1000 ml and a cartridge of 60 holding 200 ml give 0.1 + 0.3 = 0.4 per
// millilitre.
void LFPfarbenklasse::Milliliterberechnung() {
    PreisProMilliliter =
        Anteil(mDruckkopfpreis, mHaltbarkeitDruckkopf) + Anteil(mTintenpreis, mMilliliter);
}

std::shared_ptr<LFPfarbenklasse> LFPfarbenklasse::Clone() const {
    auto kopie = std::make_shared<LFPfarbenklasse>();
    kopie->SetDruckkopfpreis(mDruckkopfpreis);
    kopie->Farbname = QStringLiteral("Kopie von ") + Farbname;
    kopie->SetHaltbarkeitDruckkopf(mHaltbarkeitDruckkopf);
    kopie->SetMilliliter(mMilliliter);
    kopie->SetTintenpreis(mTintenpreis);
    return kopie;
}

void LFPfarbenklasse::XML(const XmlElement& element) {
    // Leaves the ink untouched, which is how the constructor gives a blank ink for no element.
    if (!element.IsElement()) return;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    const QString* text = attribute.Find(kDruckkopfpreis);
    SetDruckkopfpreis(text ? Val(*text) : 0);
    text = attribute.Find(kHaltbarkeitDruckkopf);
    // With the life missing, a head price of 50 adds 50 per millilitre; a life stored as 0 adds
    // nothing.
    SetHaltbarkeitDruckkopf(text ? Merixmodul::GanzzahlAusText(*text) : 1);
    text = attribute.Find(kMilliliter);
    SetMilliliter(text ? Merixmodul::GanzzahlAusText(*text) : 0);
    text = attribute.Find(kTintenpreis);
    SetTintenpreis(text ? Val(*text) : 0);
    if (element.ChildCount() > 0) Farbname = Merixmodul::XMLTextwert(element);
}

XmlElement LFPfarbenklasse::XMLAnhaengen(XmlNode parent) const {
    XmlElement element = parent.AppendElement(kElementname);
    element.SetAttribute(kDruckkopfpreis, Str(mDruckkopfpreis));
    element.SetAttribute(kHaltbarkeitDruckkopf, Str(mHaltbarkeitDruckkopf));
    element.SetAttribute(kMilliliter, Str(mMilliliter));
    element.SetAttribute(kTintenpreis, Str(mTintenpreis));
    // Without a name the element gets no child, and XML then keeps the name the ink already has.
    if (!Farbname.isEmpty()) element.AppendText(Farbname);
    return element;
}

}  // namespace merix
