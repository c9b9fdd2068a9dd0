#pragma once

#include <QtGlobal>

#include "records/DatabaseObjectInterface.h"

namespace merix {

// One speed of a toner machine: prints per hour from a paper grammage
// upward. Stored only as part of its machine (Maschinenklasse::Tempi).
class Maschinentempoklasse : public DatabaseObjectInterface {
  public:
    // The copies stay 0, so a non-zero entry made this way reports a change
    // until SetOldValues.
    Maschinentempoklasse(qint64 druckProStunde, qint64 grammatur)
        : DruckProStunde(druckProStunde), Grammatur(grammatur) {}
    // Read from a "Maschinentempoklasse" element and taken as loaded.
    explicit Maschinentempoklasse(const XmlElement& element);

    qint64 DruckProStunde = 0;
    // g/m², inclusive.
    qint64 Grammatur = 0;

    bool Changed() const override;
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    // The attributes DruckProStunde and Grammatur, cut toward zero; a missing
    // one keeps its value. An element of another name changes nothing.
    void ReadXML(const XmlElement& element) override;
    // An entry is stored with its machine, never on its own: this stores
    // nothing and says so.
    bool SaveToDatabase() override { return false; }
    void SetOldValues();
    XmlDocument XML() const override;

  private:
    qint64 AltDruckProStunde = 0;
    qint64 AltGrammatur = 0;
};

}  // namespace merix
