#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "records/Steuerklassensummen.h"
#include "records/Steuersaetze.h"

namespace merix {

class Gruppenbeleg;
class Gruppenlistenanzeige;
class PositionsGruppenKlasse;

// The content of one offer or current order: its position groups in print
// order, the document's sums per tax class (inherited) with their totals, the
// document's statistics group as the default of its groups, and the changed
// flag through which an edit anywhere among groups and positions reaches the
// document.
//
// Whoever adds, removes or moves groups in Gruppen calls Summieren
// afterwards: the list does not watch the array.
class PositionsGruppenListenKlasse : public Steuerklassensummen {
  public:
    // An empty list of the document (none for a list of its own).
    explicit PositionsGruppenListenKlasse(Gruppenbeleg* dokument);
    PositionsGruppenListenKlasse(const PositionsGruppenListenKlasse&) = delete;
    PositionsGruppenListenKlasse& operator=(const PositionsGruppenListenKlasse&) = delete;
    ~PositionsGruppenListenKlasse();

    // The owning document; not owned.
    Gruppenbeleg* Parent = nullptr;
    // The editor that shows the list, told after every summing. Not owned:
    // the editor sets it when it opens and clears it when it closes.
    Gruppenlistenanzeige* ReportTo = nullptr;
    std::vector<std::shared_ptr<PositionsGruppenKlasse>> Gruppen;

    qint64 Count() const { return qint64(Gruppen.size()); }
    // Every group has all its positions in a statistics group; true for no
    // groups.
    bool AllesDefiniert() const;
    bool Changed() const { return mGeaendert; }
    // Adds up the groups' sums as they stand and tells the editor; does
    // nothing while the list is loading. Given rates, the positions are
    // priced at them for these sums only (an invoice sums its order at the
    // rates it was written with): groups and positions keep their own
    // amounts, and a later plain Summieren gives the sums at the client's
    // rates again.
    void Summieren(const std::optional<Steuersaetze>& saetze = std::nullopt);
    // The discount text all groups share; "0" for no groups, empty when
    // the groups differ or the first has none.
    QString Rabattstring() const;

    // Set while the list is filled with its groups, so that it adds up once
    // at the end instead of once per group.
    bool IsLoading() const { return mIsLoading; }
    void SetIsLoading(bool value) { mIsLoading = value; }

    bool Geaendert() const { return mGeaendert; }
    // A change to true marks the document changed as well; a change to false
    // leaves the document's flag alone.
    void SetGeaendert(bool value);
    quint64 Statistikgruppe() const { return mStatistikgruppe; }
    // Also gives the value to every group that has none of its own, and
    // marks the list changed.
    void SetStatistikgruppe(quint64 value);

  private:
    bool mGeaendert = false;
    bool mIsLoading = false;
    quint64 mStatistikgruppe = 0;
};

}  // namespace merix
