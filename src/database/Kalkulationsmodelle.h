#pragma once

#include <QString>
#include <functional>
#include <memory>

// The costing models that positions keep as XML in Positionen.PosDruckHist,
// known to the database layer by the name of their XML root element. The
// costing models register themselves here, so that the schema upgrade can
// rebuild a model from its stored XML without depending on the costing code.
namespace merix::Merixmodul {

// What the upgrade asks of a costing model rebuilt from its XML.
class Kalkulationsmodell {
  public:
    virtual ~Kalkulationsmodell() = default;
    // The job's total; with ohneAufschlag every part is taken at cost and the
    // set-up fee is left out.
    virtual double Gesamtpreis(bool ohneAufschlag) = 0;
    // The run length.
    virtual qint64 Auflage() = 0;
};

// Builds the model from its XML text; may throw when the text does not fit.
using Kalkulationsfabrik = std::function<std::unique_ptr<Kalkulationsmodell>(const QString& xml)>;

// The root element name is matched without regard to letter case. Registering
// a name again replaces its factory; an empty factory removes it.
void KalkulationsmodellRegistrieren(const QString& wurzelelement, Kalkulationsfabrik fabrik);

// The factory registered for the root element name, or an empty one.
Kalkulationsfabrik KalkulationsmodellFabrik(const QString& wurzelelement);

bool KalkulationsmodelleRegistriert();

}  // namespace merix::Merixmodul
