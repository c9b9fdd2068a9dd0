#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "platform/Xml.h"

namespace merix {

// One ink of a large-format printer: the price and content of a cartridge and
// the price and life of a print head, from which its cost per millilitre
// follows. It has no table of its own: the printer keeps its inks as
// "EineTinte" elements of its ink list. Held by std::shared_ptr; Clone gives
// one of its own.
class LFPfarbenklasse {
  public:
    // A blank ink: no name, every number 0.
    LFPfarbenklasse() = default;
    // Read from an "EineTinte" element; no element gives a blank ink.
    explicit LFPfarbenklasse(const XmlElement& element);

    // Also the ink's key in the printer's list.
    QString Farbname;
    // The cartridge price over its millilitres plus the head price over the
    // millilitres one head lasts; derived again by every setter, never stored.
    double PreisProMilliliter = 0;

    double Druckkopfpreis() const { return mDruckkopfpreis; }
    void SetDruckkopfpreis(double value);
    // Millilitres of this ink that one head prints.
    qint64 HaltbarkeitDruckkopf() const { return mHaltbarkeitDruckkopf; }
    void SetHaltbarkeitDruckkopf(qint64 value);
    // Content of one cartridge.
    qint64 Milliliter() const { return mMilliliter; }
    void SetMilliliter(qint64 value);
    // Price of one cartridge.
    double Tintenpreis() const { return mTintenpreis; }
    void SetTintenpreis(double value);

    // A copy named "Kopie von " and the name; the source stays as it is.
    std::shared_ptr<LFPfarbenklasse> Clone() const;
    // Overwrites the ink from an element (its name plays no part): a missing
    // attribute gives 0, the head life 1; the name comes from the element's
    // first child and stays when it has none.
    void XML(const XmlElement& element);
    // Appends the ink's "EineTinte" element to the parent, after its other
    // children, and returns it. (The XML layer makes elements only in place.)
    XmlElement XMLAnhaengen(XmlNode parent) const;

  private:
    void Milliliterberechnung();

    double mDruckkopfpreis = 0;
    qint64 mHaltbarkeitDruckkopf = 0;
    qint64 mMilliliter = 0;
    double mTintenpreis = 0;
};

}  // namespace merix
