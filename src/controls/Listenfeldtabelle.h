#pragma once

#include "documents/Exporttabelle.h"

namespace merix {

class Listenfeld;

// A list box as an export reads it: its headings when it shows them, and its
// cells straight from its rows or its row source, one at a time.
class Listenfeldtabelle : public Exporttabelle {
  public:
    explicit Listenfeldtabelle(const Listenfeld& liste) : mListe(liste) {}

    int ColumnCount() const override;
    int ListCount() const override;
    bool HasHeading() const override;
    QString Heading(int column) const override;
    QString Cell(int row, int column) const override;

  private:
    const Listenfeld& mListe;
};

}  // namespace merix
