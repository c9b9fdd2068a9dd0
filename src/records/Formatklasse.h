#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "records/DatabaseObjectInterface.h"
#include "records/Rechteck.h"

namespace merix {

class RecordSet;

// A named sheet format, a row of the table Formate. The format keeps no
// copies of what it loaded: it always reports itself changed, and assigning a
// property marks nothing.
class Formatklasse : public DatabaseObjectInterface {
  public:
    // The format of the record set's current row; the cursor stays.
    explicit Formatklasse(RecordSet& zeile);
    // The format of that key; key 0 makes a new one. A key without a row keeps
    // the key with an empty name and a 0 × 0 size. Only reads.
    explicit Formatklasse(quint32 key);
    // Filled from a "Formatklasse" element.
    explicit Formatklasse(const XmlElement& element);

    // 0 while the format is not stored.
    quint32 ID = 0;
    QString Name;
    // Always a rectangle; shared with whoever took it from the format.
    std::shared_ptr<Rechteck> Masse = std::make_shared<Rechteck>();

    bool Changed() const override { return true; }
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    // Attributes KennID, Breite and Hoehe, then the children Name and
    // Rechteck in document order, so a Rechteck child decides the size.
    void ReadXML(const XmlElement& element) override;
    // Inserts the format under a new key when it has none, else writes its
    // row, as one unit of work.
    bool SaveToDatabase() override;
    // The write alone, inside the caller's unit of work; the key it stored
    // under goes to gespeicherteID.
    [[nodiscard]] bool InDatenbankSchreiben(quint32& gespeicherteID) const;
    void SetOldValues() {}
    XmlDocument XML() const override;
};

}  // namespace merix
