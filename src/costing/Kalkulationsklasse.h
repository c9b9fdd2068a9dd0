#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "costing/Bogenkalkulation.h"
#include "platform/Xml.h"
#include "records/Maschinenklasse.h"

namespace merix {

// The costing of one job on a click-charged toner machine: clicks by sheet
// size and colour, machine time, paper, set-up fee, total and unit price.
// Its XML form ("DigitaldruckKalkulation") holds the inputs only; the older
// form "DruckElement" is still read.
class Kalkulationsklasse : public Bogenkalkulation {
  public:
    // Rebuilds the costing from its stored XML (none for a new one). A
    // window's costing takes the window's own machine object, so that both
    // see the same record. Loads machine and paper from the open client
    // database and writes nothing; throws XmlException for text that is not
    // well-formed.
    explicit Kalkulationsklasse(const QString& xml = QString(),
                                Kalkulationsfenster* fenster = nullptr,
                                std::shared_ptr<Maschinenklasse> fenstermaschine = nullptr);

    // Click counts of the last recalculation.
    qint64 A3Farbe = 0;
    qint64 A3SW = 0;
    qint64 A4Farbe = 0;
    qint64 A4SW = 0;

    const std::shared_ptr<Maschinenklasse>& Maschine() const { return mMaschine; }
    // A window gives a dropped costing its own machine back this way.
    void SetMaschine(std::shared_ptr<Maschinenklasse> maschine) { mMaschine = std::move(maschine); }
    quint32 MaschinenID() const override;
    void SetMaschinenID(quint32 id) override;
    QString Maschinenname() const override;

    // The click counts from the sheets and colours; then the window redraws.
    void Berechnungsaenderung() override;

    double Einrichtungspauschale() const;
    double Gesamtklickkosten(bool ohneMarge) const;
    qint64 Gesamtklickzahl() const { return A3Farbe + A4Farbe + A3SW + A4SW; }
    double Gesamtpreis(bool ohneMarge) override;
    // Billed at A4 click prices: a paper under 215 × 305 mm, or none.
    bool IstA4() const;
    double KostenA3Farbe(bool ohneMarge) const;
    double KostenA3SW(bool ohneMarge) const;
    double KostenA4Farbe(bool ohneMarge) const;
    double KostenA4SW(bool ohneMarge) const;
    QString Preishindernis() const override;
    // 0 without a machine; no number while it has no speed for the paper.
    double Stunden() const;
    // Prints per hour at the paper's weight (100 g/m² without a paper), A3
    // sheets at half speed; 0 without a machine or a speed for that weight.
    qint64 Stundenleistung() const;
    // 0 for a machine whose hour costs nothing.
    double Zeitkosten(bool ohneMarge) const;

    XmlDocument XML() const;
    // Reads the current and the older form; a document of another kind, or
    // none, changes nothing.
    void SetXML(const XmlDocument& dokument);

  protected:
    bool NutzenBeidseitig() const override { return Widerdruck() > 0; }

  private:
    // The paper weight the speed is looked up for.
    qint64 Grammatur() const;
    void AeltereFormLesen(const XmlNode& wurzel);

    std::shared_ptr<Maschinenklasse> mMaschine;
};

}  // namespace merix
