#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "platform/Dictionary.h"
#include "platform/Xml.h"
#include "records/Gruppenbeleg.h"
#include "records/Steuerklassensummen.h"
#include "records/Steuersaetze.h"

namespace merix {

class PositionsGruppenListenKlasse;
class PositionsKlasse;
class RecordSet;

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
    // A stored group from the current row of a PosGruppen record set, with
    // its positions in the order of their numbers; an empty print format
    // becomes the client's default. Summed once, and unchanged as loaded.
    // Throws std::runtime_error when the positions cannot be read: taken for
    // none, they would be deleted by the next save.
    PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste, RecordSet& zeile);
    // A group read from a Positionsgruppe element (ReadXML); nothing is
    // defaulted, the print format included.
    PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste, const XmlElement& element);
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

    // Inserts the group as a new row of PosGruppen under the next free key,
    // numbered nummer + 1 in the document (none: a group of no document),
    // then its positions. Part of the caller's unit of work: never commits,
    // false at the first failed statement. The key goes to `kennung`; the
    // group takes it with Gespeichert once the unit of work is committed.
    [[nodiscard]] bool InDatenbankSchreiben(const Gruppenbeleg::Schluessel* beleg, qint64 nummer,
                                            quint64& kennung) const;
    // The save is committed: the group holds its new key, and it and its
    // positions count as unchanged.
    void Gespeichert(quint64 kennung);
    // A new document with the group's element as its root.
    XmlDocument XML() const;
    // The group's element with its positions, appended to the given parent.
    XmlElement XMLement(XmlNode eltern) const;
    // Replaces the positions and the values the element carries by those of
    // a Positionsgruppe element (any letter case); any other node reads
    // nothing. Sums once at the end either way.
    void ReadXML(const XmlElement& element);
    // The group's print variables: name, description, remark, its number in
    // the document (from 1) and its sums.
    void SetDictionaryValues(Dictionary<QVariant>& werte, qint64 nummer) const;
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
    // Gives a group without a print format the default one, without marking
    // it changed: showing a group in the default format is no edit, and the
    // format is stored with the group's next save.
    void AnzeigeVorgeben(const QString& value);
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
