#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "platform/Dictionary.h"
#include "platform/Xml.h"
#include "records/Positionsbetraege.h"
#include "records/Steuersaetze.h"

namespace merix {

class PositionsGruppenKlasse;
class RecordSet;

// One priced line of a document: a free line with a typed unit price, an
// article priced by its quantity prices, or the result of a job costing whose
// XML it keeps. It belongs to one position group, which owns it.
//
// Every setter stores only a value that differs (texts without regard to
// letter case, numbers numerically) and then marks the position changed; the
// mark reaches the group, the group list and the document. A change of a
// price input (Berechnen, Einzelpreis, Einkaufspreis, Menge, Rabatt,
// Steuerklasse) first prices the position again, which makes the group add
// up. The amounts of Positionsbetraege are written only by the pricing.
class PositionsKlasse : public Positionsbetraege {
  public:
    // A new line "Neue Position", marked changed with its group.
    explicit PositionsKlasse(PositionsGruppenKlasse& gruppe);
    // A copy of the source in the group, every value through its setter; the
    // amounts arise from the pricing that the setters run.
    PositionsKlasse(PositionsGruppenKlasse& gruppe, const PositionsKlasse& quelle);
    // A position from a costing's XML text, with a discount in percent and a
    // statistics group (0: none). The root element names the kind of costing;
    // a root of no known kind leaves the position at its defaults and
    // unmarked. Throws XmlException for text that is not well-formed.
    PositionsKlasse(PositionsGruppenKlasse& gruppe, const QString& kalkulation, double rabatt,
                    quint64 statistikgruppe);
    // Why the costing in the XML text gives no price, so that no position may
    // be made of it (what the machine lacks and where it is entered); empty
    // for a costing that can be priced or a root of no known kind. Throws
    // XmlException for text that is not well-formed.
    static QString Kalkulationshindernis(const QString& kalkulation);
    // A stored position from the current row of a Positionen record set,
    // every value through its setter and the unit price as stored; it counts
    // as unchanged, as loaded.
    PositionsKlasse(PositionsGruppenKlasse& gruppe, RecordSet& zeile);
    // A position read from a Position element (ReadXML), marked changed.
    PositionsKlasse(PositionsGruppenKlasse& gruppe, const XmlElement& element);
    PositionsKlasse(const PositionsKlasse&) = delete;
    PositionsKlasse& operator=(const PositionsKlasse&) = delete;

    // The group that holds the position; not owned.
    PositionsGruppenKlasse* Parent = nullptr;

    bool Changed() const { return mGeaendert; }

    // Inserts the position as a new row of Positionen under the group's key,
    // numbered index + 1. Part of the caller's unit of work: never commits,
    // false when the insert failed. The flag is left to the caller, who
    // clears it once the unit of work is committed.
    [[nodiscard]] bool InDatenbankSchreiben(quint64 gruppenID, qint64 index) const;
    // A new document with the position's element as its root.
    XmlDocument XML() const;
    // The position's element, appended to the given parent (an element or
    // a document's node).
    XmlElement XMLement(XmlNode eltern) const;
    // Fills the position from a Position element (any letter case); any
    // other node changes nothing. Flags and tax class missing from the
    // element take their defaults, other missing values stay. Children that
    // are no value elements of ours are passed over.
    void ReadXML(const XmlElement& element);
    // The position's print variables: amounts, quantity, unit and rate
    // (empty for a line without quantity, so that none of the line before
    // shows), then number, texts, machine and sheet format. nummer is its
    // place in the group, from 1.
    void SetDictionaryValues(Dictionary<QVariant>& werte, qint64 nummer) const;

    // Prices the position at the client's VAT rates (an article position
    // first takes the article's price for the quantity), then makes the
    // group add up.
    void Preisberechnung();
    // The amounts at other rates, from the unit price the position holds;
    // the position itself keeps its own. A tax class of no known rate keeps
    // the position's current rate.
    Positionsbetraege BetraegeBei(const Steuersaetze& saetze) const;

    // " - (machine name)" of the costing, or "" for a position without a
    // costing, a costing without a machine or a stored text that is not
    // well-formed.
    QString Maschinenbezeichnung() const;
    // The name of the costing paper's sheet format; the text of a 0 × 0
    // format for a position without a costing or a costing without a paper.
    // Throws XmlException for a stored text that is not well-formed.
    QString Bogenformat() const;
    // The unit's word, singular for a quantity of exactly 1, else plural.
    QString Einheitsstring() const;

    QString Anmerkung() const { return mAnmerkung; }
    void SetAnmerkung(const QString& value);
    quint64 Artikel() const { return mArtikel; }
    void SetArtikel(quint64 value);
    bool Berechnen() const { return mBerechnen; }
    void SetBerechnen(bool value);
    QString Beschreibung() const { return mBeschreibung; }
    void SetBeschreibung(const QString& value);
    QString Bezeichnung() const { return mBezeichnung; }
    void SetBezeichnung(const QString& value);
    QString DruckHist() const { return mDruckHist; }
    void SetDruckHist(const QString& value);
    qint64 Einheit() const { return mEinheit; }
    void SetEinheit(qint64 value);
    double Einkaufspreis() const { return mEinkaufspreis; }
    void SetEinkaufspreis(double value);
    double Einzelpreis() const { return mEinzelpreis; }
    void SetEinzelpreis(double value);
    bool Geaendert() const { return mGeaendert; }
    // A change to true marks the group changed as well.
    void SetGeaendert(bool value);
    QString Lieferant() const { return mLieferant; }
    void SetLieferant(const QString& value);
    double Menge() const { return mMenge; }
    void SetMenge(double value);
    bool Preisrechner() const { return mPreisrechner; }
    void SetPreisrechner(bool value);
    double Rabatt() const { return mRabatt; }
    void SetRabatt(double value);
    quint64 Statistikgruppe() const { return mStatistikgruppe; }
    void SetStatistikgruppe(quint64 value);
    quint8 Steuerklasse() const { return mSteuerklasse; }
    void SetSteuerklasse(quint8 value);
    bool Zeigen() const { return mZeigen; }
    void SetZeigen(bool value);

  private:
    void Setzen(QString& feld, const QString& value);
    template <typename T>
    void Setzen(T& feld, T value);
    template <typename T>
    void PreisSetzen(T& feld, T value);

    QString mAnmerkung;
    quint64 mArtikel = 0;
    bool mBerechnen = true;
    QString mBeschreibung;
    QString mBezeichnung;
    QString mDruckHist;
    qint64 mEinheit = 0;
    double mEinkaufspreis = 0;
    double mEinzelpreis = 0;
    bool mGeaendert = false;
    QString mLieferant;
    double mMenge = 0;
    bool mPreisrechner = false;
    double mRabatt = 0;
    quint64 mStatistikgruppe = 0;
    quint8 mSteuerklasse = 0;
    bool mZeigen = false;
};

}  // namespace merix
