#pragma once

#include <QString>

#include "records/DatabaseObjectInterface.h"

namespace merix {

// The three rights of a staff member in one business area. Nothing in the
// system checks them yet: they are kept and carried along with the staff
// record, never enforced.
class Berechtigungsklasse : public DatabaseObjectInterface {
  public:
    // No element (or one of another name) gives an area without rights.
    explicit Berechtigungsklasse(const XmlElement& element = XmlElement());

    bool Lesen = false;
    bool Schreiben = false;
    bool Verwalten = false;

    // A flag differs from the reference copy taken by SetOldValues.
    bool Changed() const override;
    // The area keeps no changed flag of its own; Changed is its change test.
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    // The three rights as one digit: 1 read + 2 write + 4 manage, "0" to "7".
    QString Kennung() const;
    // Clears the three rights, then sets them from an element named
    // "Berechtigungsklasse"; a missing attribute or any value but "true"
    // leaves the right off.
    void ReadXML(const XmlElement& element) override;
    // Rights are stored only inside the staff record's row.
    bool SaveToDatabase() override { return true; }
    void SetOldValues();
    XmlDocument XML() const override;

  private:
    friend class Autorisierungsklasse;
    // The rights object hands over its children under the area's name, so
    // the name check of ReadXML is the caller's business here.
    void RechteAusAttributen(const XmlElement& element);

    bool AltLesen = false;
    bool AltSchreiben = false;
    bool AltVerwalten = false;
};

}  // namespace merix
