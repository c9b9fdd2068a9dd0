#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "records/DatabaseObjectInterface.h"

namespace merix {

// An ink of the digital production presses, a row of the table Indigofarben.
// The properties are plain fields; Changed compares them with the copies
// taken when the ink was loaded or saved. The ink has no XML form.
class IndigoFarbenklasse : public DatabaseObjectInterface {
  public:
    // The ink of that key. Key 0 makes a new ink ("NEU", base colour "S",
    // 1000 impressions, minimum stock 1); a key without a row keeps the key
    // and the bare defaults (500 impressions). Only reads.
    explicit IndigoFarbenklasse(quint64 key);

    bool DoppelImpression = false;
    // Impressions at full-area coverage that the quantity priced in Preis
    // yields.
    qint64 DruckeVollflaeche = 500;
    // Containers: declared, but neither loaded, stored nor compared.
    XmlDocument Gebinde = XmlDocument::Null();
    std::vector<qint64> Gebindegroesse;
    std::vector<double> Gebindepreis;
    // "S" special colour, "C", "M", "Y" or "K"; any text is kept.
    QString Grundfarbe;
    // 0 while the ink is not stored.
    quint64 ID = 0;
    qint64 Minimalvorrat = 0;
    QString Name;
    double Preis = 0;
    qint64 Vorrat = 0;

    // Differs from the copies. The name counts with its letter case, so that
    // "cyan" corrected to "Cyan" is stored; the base-colour code without.
    bool Changed() const override;
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    void ReadXML(const XmlElement&) override {}
    // Inserts the ink under a new key when it has none, else writes its row in
    // place (its containers column stays), as one unit of work; on success
    // takes the saved values as loaded.
    bool SaveToDatabase() override;
    // The write alone, inside the caller's unit of work; the key it stored
    // under goes to gespeicherteID.
    [[nodiscard]] bool InDatenbankSchreiben(quint64& gespeicherteID) const;
    void SetOldValues();
    XmlDocument XML() const override { return XmlDocument::Null(); }

  private:
    bool AltDoppelimpression = false;
    qint64 AltDruckeVollflaeche = 0;
    QString AltGrundfarbe;
    qint64 AltMinimalvorrat = 0;
    QString AltName;
    double AltPreis = 0;
    qint64 AltVorrat = 0;
};

}  // namespace merix
