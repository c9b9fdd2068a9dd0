#pragma once

#include "controls/Dokumenttoolbar.h"

namespace merix {

// The toolbar of the customer and the article editor: save, print the data
// sheet (a plain button, no menu) and help.
class Kundentoolbar : public Dokumenttoolbar {
    Q_OBJECT
  public:
    explicit Kundentoolbar(QWidget* parent = nullptr);
};

}  // namespace merix
