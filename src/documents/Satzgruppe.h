#pragma once

#include <QString>

#include "documents/Formularschreiber.h"

namespace merix {

// What a group format needs of one position group of a document to typeset
// it: its format's name, its print variables and those of each position, and
// which positions are printed. The position groups of the documents provide
// it; the layout run knows nothing else of them.
class Satzgruppe {
  public:
    using Werte = Formularschreiber::Werte;

    virtual ~Satzgruppe();
    // The name of the group's print format.
    virtual QString Anzeige() const = 0;
    // The group's name as messages show it.
    virtual QString Name() const = 0;
    // Puts the group's print variables into werte; nummer is the group's place
    // in its document, from 1.
    virtual void SetDictionaryValues(Werte& werte, qint64 nummer) const = 0;
    virtual qint64 Positionsanzahl() const = 0;
    // Whether the position at that place (from 0) is printed.
    virtual bool Zeigen(qint64 position) const = 0;
    // Puts the print variables of the position at that place (from 0) into
    // werte; nummer is its place among all positions of the group, from 1.
    virtual void PositionswerteSetzen(Werte& werte, qint64 position, qint64 nummer) const = 0;
};

}  // namespace merix
