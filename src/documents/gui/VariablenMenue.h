#pragma once

#include <QString>
#include <memory>

namespace merix {
class Menueeintrag;
}

namespace merix::Merixmodul {

// A menu of every variable for choosing a placeholder: under a root without
// text one item per group of the built-in catalogue, under it one item per
// variable with its name as text and its code as tag. The stored catalogue
// plays no part, since only formats and samples differ there. The scope
// ("Allgemein", "Alle") is taken for the callers' sake and changes nothing:
// every caller offers every variable.
std::unique_ptr<Menueeintrag> VariablenMenue(const QString& bereich);

}  // namespace merix::Merixmodul
