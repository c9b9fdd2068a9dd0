#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

#include "records/DatabaseObjectInterface.h"

namespace merix {

// A digital production press, a row of the table Indigo: ink stations,
// hourly cost, set-up fee, the machine-hour-rate text, speeds and prices per
// impression. The properties are plain fields; Changed compares them with the
// copies taken when the press was loaded or saved. The press has no XML form.
class Indigoklasse : public DatabaseObjectInterface {
  public:
    // The press of that key; key 0 makes a new one. A key without a row keeps
    // the key and the defaults. Only reads.
    explicit Indigoklasse(quint64 key);
    // A new press: the press reads nothing from XML.
    explicit Indigoklasse(const XmlElement& element);

    double Einrichtungspauschale = 0;
    qint64 Farbwerke = 0;
    // The machine-hour-rate description the press editor writes, kept as it is.
    QString Grundkalkulation;
    // 0 while the press is not stored.
    quint64 ID = 0;
    // Impressions per hour: [0] single-colour, [1] multi-colour work.
    std::array<qint64, 2> ImpProStd{};
    // Price per impression by colour kind (one, two, more colours) and price
    // tier (base price, tiers 2 to 4); column IndImpression<kind><tier>.
    std::array<std::array<double, 4>, 3> Impressions{};
    QString Name;
    double Stundenpreis = 0;

    // Differs from the copies (texts with letter case).
    bool Changed() const override;
    // Prints per hour with that many inks per sheet: 0 below one ink, the
    // single-colour speed for one, else the multi-colour speed divided by the
    // inks, remainder dropped.
    qint64 DruckProStunde(qint64 farben) const;
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    void ReadXML(const XmlElement&) override {}
    // Inserts the press under a new key when it has none, else writes its row
    // in place, as one unit of work; on success takes the saved values as
    // loaded.
    bool SaveToDatabase() override;
    // The write alone, inside the caller's unit of work; the key it stored
    // under goes to gespeicherteID.
    [[nodiscard]] bool InDatenbankSchreiben(quint64& gespeicherteID) const;
    void SetOldValues();
    XmlDocument XML() const override { return XmlDocument::Null(); }

  private:
    double AltEinrichtungspauschale = 0;
    qint64 AltFarbwerke = 0;
    QString AltGrundkalkulation;
    std::array<qint64, 2> AltImpProStd{};
    std::array<std::array<double, 4>, 3> AltImpressions{};
    QString altName;
    double AltStundenpreis = 0;
};

}  // namespace merix
