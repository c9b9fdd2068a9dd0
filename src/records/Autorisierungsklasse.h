#pragma once

#include <QString>
#include <array>
#include <memory>

#include "records/Berechtigungsklasse.h"
#include "records/DatabaseObjectInterface.h"

namespace merix {

// The access rights of one staff member: read, write and manage for each of
// eleven business areas. They are recorded only; no part of the system
// grants or refuses anything by them.
class Autorisierungsklasse : public DatabaseObjectInterface {
  public:
    static constexpr int kBereichsanzahl = 11;

    // Every area starts without rights; an element then sets the areas it
    // names, so that stored rights missing an area read that area as "no
    // rights".
    explicit Autorisierungsklasse(const XmlElement& element = XmlElement());

    // The areas in their declared order, which is also the order of the XML.
    std::shared_ptr<Berechtigungsklasse> Angebote;
    std::shared_ptr<Berechtigungsklasse> Arbeiten;
    std::shared_ptr<Berechtigungsklasse> Artikel;
    std::shared_ptr<Berechtigungsklasse> Auftraege;
    std::shared_ptr<Berechtigungsklasse> Auswertungen;
    std::shared_ptr<Berechtigungsklasse> Grunddaten;
    std::shared_ptr<Berechtigungsklasse> Kunden;
    std::shared_ptr<Berechtigungsklasse> Maschinen;
    std::shared_ptr<Berechtigungsklasse> Mitarbeiter;
    std::shared_ptr<Berechtigungsklasse> Rechnungen;
    std::shared_ptr<Berechtigungsklasse> Voreinstellungen;

    // The area names, which are the element names of the XML form.
    static const std::array<QString, kBereichsanzahl>& Bereichsnamen();
    // The eleven areas in declared order.
    std::array<std::shared_ptr<Berechtigungsklasse>, kBereichsanzahl> Bereiche() const;

    // The first area, in declared order, that reports a change.
    bool Changed() const override;
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    // No element: every area becomes an area without rights. An element named
    // "Autorisierungsklasse": each child named after an area replaces that
    // area (a later child wins); areas it does not name keep what they hold.
    // An element of another name changes nothing. The element is not altered.
    void ReadXML(const XmlElement& element) override;
    // Rights are stored only inside the staff record's row.
    bool SaveToDatabase() override { return true; }
    void SetOldValues();
    XmlDocument XML() const override;

  private:
    using Bereichszeiger = std::shared_ptr<Berechtigungsklasse> Autorisierungsklasse::*;
    static const std::array<Bereichszeiger, kBereichsanzahl> kBereichszeiger;
};

}  // namespace merix
