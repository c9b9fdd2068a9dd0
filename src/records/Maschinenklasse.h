#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "records/DatabaseObjectInterface.h"
#include "records/Maschinentempoklasse.h"

namespace merix {

// A click-charged toner machine, a row of the table maschinen: click prices,
// hourly cost, set-up fee, the machine-hour-rate text and its speeds by paper
// weight. The properties are plain fields; Changed compares them with the
// copies taken when the machine was loaded or saved.
class Maschinenklasse : public DatabaseObjectInterface {
  public:
    // The machine of that key; key 0, and a key without a row, give a new
    // machine (ID 0). Only reads.
    explicit Maschinenklasse(quint64 key);
    // Read from a "Maschinenklasse" element and taken as loaded.
    explicit Maschinenklasse(const XmlElement& element);

    double Einrichtungspauschale = 0;
    bool Farbe = false;
    double FarbklickA3 = 0;
    double FarbklickA4 = 0;
    // The machine-hour-rate description the machine editor writes, kept as
    // it is.
    QString Grundkalkulation;
    // 0 while the machine is not stored.
    quint64 ID = 0;
    QString Name;
    double Stundenpreis = 0;
    double SWklickA3 = 0;
    double SWklickA4 = 0;
    // In list order, not necessarily sorted; shared with the machine editor,
    // which changes them in place.
    std::vector<std::shared_ptr<Maschinentempoklasse>> Tempi;

    // Differs from the copies (texts with letter case), in the number of
    // speeds, or in one speed's own values.
    bool Changed() const override;
    // Prints per hour on paper of that weight: the speed of the heaviest
    // listed weight not above it (the first of equal weights), 0 below all.
    qint64 DruckProStunde(qint64 grammatur) const;
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    // Replaces the speeds by the element's; a missing attribute keeps its
    // value, except Farbe: a machine without it is a colour machine.
    void ReadXML(const XmlElement& element) override;
    // Replaces the row (a new key when ID is 0) as one unit of work, and on
    // success takes the saved values as loaded.
    bool SaveToDatabase() override;
    // The write alone, inside the caller's unit of work; the key it stored
    // under goes to gespeicherteID.
    [[nodiscard]] bool InDatenbankSchreiben(quint64& gespeicherteID) const;
    void SetOldValues();
    XmlDocument XML() const override;

    // The speeds as the column mstempoliste holds them: per entry prints per
    // hour, tab, grammage; entries joined by carriage returns.
    static QString Tempoliste(const std::vector<std::shared_ptr<Maschinentempoklasse>>& tempi);
    static std::vector<std::shared_ptr<Maschinentempoklasse>> TempolisteLesen(const QString& text);

  private:
    double AltEinrichtungspauschale = 0;
    bool AltFarbe = false;
    double AltFarbklickA3 = 0;
    double AltFarbklickA4 = 0;
    QString AltGrundkalkulation;
    QString altName;
    double AltStundenpreis = 0;
    double AltSWKlickA3 = 0;
    double AltSWKlickA4 = 0;
    // The number of speeds minus 1.
    qint64 altTempizahl = -1;
};

}  // namespace merix
