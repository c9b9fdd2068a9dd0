#pragma once

#include <QString>
#include <memory>

#include "platform/Xml.h"

namespace merix {

// A size in millimetres: a sheet format's or a paper's, a press's largest
// sheet. Held by std::shared_ptr like every object of the system: holders of
// one rectangle see each other's changes, and Clone gives one of its own.
// No value is checked, rounded or clamped.
class Rechteck {
  public:
    Rechteck() = default;
    Rechteck(double breite, double hoehe) : Breite(breite), Hoehe(hoehe) {}
    // 0 × 0, then the size of a "Rechteck" element; anything else leaves 0 × 0.
    explicit Rechteck(const XmlElement& element);

    double Breite = 0;
    double Hoehe = 0;

    // The name of the loaded sheet format of this size, upright or turned,
    // else the size as "210,0 x 297,0 mm".
    QString Bezeichnung() const;
    std::shared_ptr<Rechteck> Clone() const;
    double Quadratmeter() const { return (Breite * Hoehe) / 1000000; }
    double Umfang() const { return (Breite + Hoehe) * 2; }
    // Reads the size from a "Rechteck" element (letter case of the name
    // ignored); a missing attribute reads 0. An element of another name
    // changes nothing.
    void XML(const XmlElement& element);
    // Appends the "Rechteck" element with the size to the parent, after its
    // other children, and returns it. (The XML layer makes elements only in
    // place, so the element is written where it belongs.)
    XmlElement XMLAnhaengen(XmlNode parent) const;
};

}  // namespace merix
