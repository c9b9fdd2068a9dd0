#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "records/Steuerklassensummen.h"
#include "records/Steuersaetze.h"

namespace merix {

class PositionsGruppenListenKlasse;
class PositionsKlasse;

// One titled block of positions in a document, printed with its own group
// print format. It owns its positions in document order and adds up their
// discounted totals per tax class (the inherited sums), which its list then
// adds up for the document.
//
// The text setters store only a text that differs without regard to letter
// case and then mark the group changed; a change to true of the flag marks
// the list, which marks the document.
class PositionsGruppenKlasse : public Steuerklassensummen {
  public:
    // A new group "Neue Gruppe" in the client's default group print format
    // (setting "StandardgruppenAnzeige"), marked changed with its list. It is
    // not summed. Needs the open client database.
    explicit PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste);
    // A copy of the source in the list, named "Kopie von " and the source's
    // name, with copies of its positions and without its remark; summed once
    // at the end and left marked changed.
    PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste,
                           const PositionsGruppenKlasse& quelle);
    PositionsGruppenKlasse(const PositionsGruppenKlasse&) = delete;
    PositionsGruppenKlasse& operator=(const PositionsGruppenKlasse&) = delete;
    ~PositionsGruppenKlasse();

    // The group's row in PosGruppen; 0 while it was never stored.
    quint64 Kennung = 0;
    // The list that holds the group; not owned.
    PositionsGruppenListenKlasse* Parent = nullptr;
    std::vector<std::shared_ptr<PositionsKlasse>> Positionen;

    qint64 Count() const { return qint64(Positionen.size()); }
    // Every position has a statistics group; true for no positions.
    bool AllesDefiniert() const;
    bool Changed() const { return mGeaendert; }
    // Adds up the positions' amounts as they stand, then makes the list add
    // up; does nothing while the group is loading.
    void Summieren();
    // The sums that the positions give when priced at other rates; the group
    // and its positions keep their own.
    Steuerklassensummen SummenBei(const Steuersaetze& saetze) const;
    // The discount all positions share, as the discount field shows it for
    // editing; empty without positions or when two discounts differ.
    QString Rabattstring() const;

    // Set while the group is filled with many positions, so that it adds up
    // once at the end instead of once per position.
    bool IsLoading() const { return mIsLoading; }
    void SetIsLoading(bool value) { mIsLoading = value; }

    QString Anmerkung() const { return mAnmerkung; }
    void SetAnmerkung(const QString& value);
    QString Anzeige() const { return mAnzeige; }
    void SetAnzeige(const QString& value);
    QString Beschreibung() const { return mBeschreibung; }
    void SetBeschreibung(const QString& value);
    bool Geaendert() const { return mGeaendert; }
    // A change to true marks the list changed as well.
    void SetGeaendert(bool value);
    QString Name() const { return mName; }
    void SetName(const QString& value);
    quint64 Statistikgruppe() const { return mStatistikgruppe; }
    // Also gives the value to every position that has none of its own.
    void SetStatistikgruppe(quint64 value);

  private:
    void Setzen(QString& feld, const QString& value);
    template <typename Betraege>
    void Aufaddieren(Steuerklassensummen& summen, Betraege betraege) const;

    QString mAnmerkung;
    QString mAnzeige;
    QString mBeschreibung;
    bool mGeaendert = false;
    bool mIsLoading = false;
    QString mName;
    quint64 mStatistikgruppe = 0;
};

}  // namespace merix
