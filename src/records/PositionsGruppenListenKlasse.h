#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Xml.h"
#include "records/Gruppenbeleg.h"
#include "records/Steuerklassensummen.h"
#include "records/Steuersaetze.h"

namespace merix {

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
    // The document's stored groups in the order of their numbers, each with
    // its positions; the statistics group then goes to every group that has
    // none. Unchanged as loaded (the document may be marked meanwhile). An
    // offer without id and an order without number have no stored groups.
    // Without a document the user is told "Falsche Gruppendefinition" and
    // the list stays empty. Throws std::runtime_error when the groups cannot
    // be read: taken for none, they would be deleted by the next save.
    PositionsGruppenListenKlasse(Gruppenbeleg* dokument, quint64 statistikgruppe);
    // The list read from a Positionsgruppenliste element (ReadXML); a null
    // element gives an empty list.
    PositionsGruppenListenKlasse(Gruppenbeleg* dokument, const XmlElement& element);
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

    // Replaces the document's stored groups by the list's groups, numbered
    // 1, 2, 3 in list order, each under a new key. Part of the caller's unit
    // of work (the document's save): never commits, false at the first
    // failed statement. The document's key is given, since a document saved
    // for the first time takes its own only once the save is committed;
    // without one (no document) nothing is deleted and the groups are stored
    // for no document. The groups' new keys go to `kennungen` for
    // Gespeichert.
    [[nodiscard]] bool InDatenbankSchreiben(const Gruppenbeleg::Schluessel* beleg,
                                            std::vector<quint64>& kennungen) const;
    // The save is committed: the groups take their new keys, and the list,
    // its groups and their positions count as unchanged. The document's flag
    // is the document's own.
    void Gespeichert(const std::vector<quint64>& kennungen);
    // The list's save on its own, as one unit of work under the document's
    // current key: on failure the stored groups stay as they were, the user
    // is told once and the list stays changed.
    bool SaveToDatabase();

    // A new document with the list's element as its root.
    XmlDocument XML() const;
    // The list's element with its groups, appended to the given parent.
    XmlElement xmlement(XmlNode eltern) const;
    // The text of XML().
    QString Stringvalue() const;
    // Replaces the groups (and the statistics group, when the element has
    // one) by those of a Positionsgruppenliste element (any letter case); a
    // null node or another element reads nothing. Sums once at the end.
    void ReadXML(const XmlElement& element);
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
