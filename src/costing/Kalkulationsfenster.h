#pragma once

namespace merix {

// What a costing model asks of the costing window that shows it. The four
// costing windows implement it; a model without a window is a plain
// calculator and asks nothing.
//
// The window hands itself and its own machine record to the model's
// constructor, so window and model work on one machine object. A model reads
// records through the global connection and never writes, which ties it to
// the event loop; work on another thread prices positions without a model.
class Kalkulationsfenster {
  public:
    virtual ~Kalkulationsfenster() = default;

    // Shows the model's inputs and results again; called at the end of every
    // recalculation.
    virtual void Basisanzeige() = 0;
    // Redoes the sheet layout after a geometry input changed; may set the
    // model's pages per sheet, which recalculates it.
    virtual void Geometrieberechnung() = 0;
    // Refreshes the summary and price fields from the model's results.
    virtual void Aktualisierung() = 0;

  protected:
    Kalkulationsfenster() = default;
    Kalkulationsfenster(const Kalkulationsfenster&) = default;
    Kalkulationsfenster& operator=(const Kalkulationsfenster&) = default;
};

}  // namespace merix
