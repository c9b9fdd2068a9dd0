#pragma once

#include <QString>
#include <vector>

#include "documents/Satzgruppe.h"

namespace merix {

class PositionsGruppenKlasse;
class PositionsGruppenListenKlasse;

// A document's position group as the layout run typesets it: its print
// format, its name and the print variables of the group and its positions.
// It reads the group as it stands; the group must outlive it.
class Gruppensatz : public Satzgruppe {
  public:
    explicit Gruppensatz(const PositionsGruppenKlasse& gruppe) : mGruppe(&gruppe) {}

    QString Anzeige() const override;
    QString Name() const override;
    void SetDictionaryValues(Werte& werte, qint64 nummer) const override;
    qint64 Positionsanzahl() const override;
    // A place without a position (none stored there) is not printed.
    bool Zeigen(qint64 position) const override;
    void PositionswerteSetzen(Werte& werte, qint64 position, qint64 nummer) const override;

    // The list's groups in order, for the layout run; the vector must stay
    // as it is while the run reads the pointers that Satzgruppen gives.
    static std::vector<Gruppensatz> Gruppensaetze(const PositionsGruppenListenKlasse& liste);
    static std::vector<const Satzgruppe*> Satzgruppen(const std::vector<Gruppensatz>& saetze);

  private:
    const PositionsGruppenKlasse* mGruppe;
};

}  // namespace merix
