#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "records/DatabaseObjectInterface.h"
#include "records/Rechteck.h"

namespace merix {

// One paper of the shop's stock, a row of the table Papiere. The costing
// models, the paper chooser and the paper editor load it by key. The paper
// keeps no copies of what it loaded: it always reports itself changed.
class Papierklasse : public DatabaseObjectInterface {
  public:
    // The paper of that key (its low 32 bits). Key 0 makes a new paper named
    // "NEU" in the size of the format with the smallest key. A row without a
    // size but with a format key takes the format's size. Only reads.
    explicit Papierklasse(qint64 key);
    // An empty paper filled from a "Papierklasse" element.
    explicit Papierklasse(const XmlElement& element);

    qint64 Bestand = 0;
    // Always a rectangle of the paper's own; for roll goods the roll's width
    // and length.
    std::shared_ptr<Rechteck> Format = std::make_shared<Rechteck>();
    qint64 Grammatur = 0;  // g/m²
    // 0 while the paper is not stored.
    quint32 ID = 0;
    // Held in memory only: neither stored nor written to XML.
    QString Materialklasse;
    // Sheets per pack; 0: Preis is the price of one sheet.
    qint64 Menge = 0;
    qint64 Mindestbestand = 0;
    QString Name;
    // Of one pack (of one roll for roll goods).
    double Preis = 0;
    qint64 Reserviert = 0;
    bool Rollenware = false;
    // Sold in whole packs only.
    bool Vollpack = false;

    bool Changed() const override { return true; }
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    // Attributes first, then the children Name, Formatklasse and Rechteck in
    // document order; a later size replaces an earlier one. Without a
    // Vollpack or Rollenware attribute that flag becomes false.
    void ReadXML(const XmlElement& element) override;
    // Inserts the paper under a new key when it has none, else writes its row
    // in place (its group and change date stay), as one unit of work.
    bool SaveToDatabase() override;
    // The write alone, inside the caller's unit of work; the key it stored
    // under goes to gespeicherteID.
    [[nodiscard]] bool InDatenbankSchreiben(quint32& gespeicherteID) const;
    void SetOldValues() {}
    XmlDocument XML() const override;
};

}  // namespace merix
