#pragma once

#include <QString>
#include <memory>

#include "database/Kalkulationsmodelle.h"
#include "records/Papierklasse.h"

namespace merix {

class Kalkulationsfenster;

// What every costing model gives a document position and the schema upgrade:
// the job's title and description, its prices and run length, the machine's
// name and the paper. A position holds the model through this base and needs
// no second look at the XML root to read it.
class Kalkulationsbasis : public Merixmodul::Kalkulationsmodell {
  public:
    // The job's title; a position takes it as its name.
    QString Bezeichnung;
    // The paper, or none.
    std::shared_ptr<Papierklasse> Papier;
    // The costing window that shows the model, or none. Not owned: the window
    // owns its model and clears this before it goes.
    Kalkulationsfenster* MeinEditor = nullptr;

    // One line describing the job; empty without a paper.
    virtual QString Beschreibung() const = 0;
    // The price of one copy: the selling price, or with ohneMarge the cost
    // without margin and set-up fee. A run of 0 copies has the price 0.
    virtual double Einzelpreis(bool ohneMarge) = 0;
    // The job's total as the position made from it charges it: the run
    // times the unit price, rounded to the cent from the decimal product, so
    // that the costing window shows the figure the document prints and
    // stores, and its line multiplies out.
    double Zeilenpreis(bool ohneMarge);
    // The machine's name; empty without a machine.
    virtual QString Maschinenname() const = 0;
    // Why the job has no price, in the words the costing window and the
    // document show: what the machine lacks and where it is entered. Empty
    // when every cost can be computed. A machine without a speed for the job
    // would otherwise charge a guessed time, so its time, total and unit
    // price are then no number.
    virtual QString Preishindernis() const = 0;

  protected:
    Kalkulationsbasis() = default;
};

}  // namespace merix
