#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "costing/Bogenkalkulation.h"
#include "costing/Kalkulationshilfen.h"
#include "platform/Xml.h"
#include "records/Indigoklasse.h"

namespace merix {

// The costing of one job on a digital production press: impressions by
// colour class at a price tier, inks by coverage, paper, machine time,
// set-up fee, total and unit price. Its XML form ("IndigoKalkulation") holds
// the inputs with one element per ink unit.
class IndigoKalkulationsklasse : public Bogenkalkulation {
  public:
    // Rebuilds the costing from its stored XML (none for a new one). A
    // window's costing takes the window's own press object. Loads press and
    // paper from the open client database and writes nothing; throws
    // XmlException for text that is not well-formed.
    explicit IndigoKalkulationsklasse(const QString& xml = QString(),
                                      Kalkulationsfenster* fenster = nullptr,
                                      std::shared_ptr<Indigoklasse> fenstermaschine = nullptr);

    // Per side (0 front, 1 back) and ink unit: the ink's key (0: the unit
    // prints nothing on that side) and its coverage in percent. Both are at
    // least as wide as the press has ink units; the window writes them and
    // then calls Berechnungsaenderung.
    std::array<std::vector<qint64>, 2> DruckfarbenIDs;
    std::array<std::vector<qint64>, 2> Druckfarbdeckung;
    // Sides printed in one, two, and three or more colours, of the last
    // recalculation.
    std::array<qint64, 3> Impressions{};
    // The column of the press's impression prices: 0 base price, 1 to 3 the
    // higher tiers. A stored tier outside them is priced as the nearest one.
    qint64 Stufe = 0;

    const std::shared_ptr<Indigoklasse>& Maschine() const { return mMaschine; }
    // Also widens the ink tables to the press's ink units.
    void SetMaschine(std::shared_ptr<Indigoklasse> maschine);
    quint32 MaschinenID() const override;
    void SetMaschinenID(quint32 id) override;
    QString Maschinenname() const override;

    // The colours per side from the inks, then the impressions from zero;
    // then the window redraws.
    void Berechnungsaenderung() override;

    double Einrichtungspauschale() const;
    // Loads every ink used (one query per side and unit).
    double Farbkosten(bool ohneMarge) const;
    double Gesamtimpressionpreis(bool ohneMarge) const;
    qint64 Gesamtimpressionzahl() const {
        return BegrenzteSumme(BegrenzteSumme(Impressions[0], Impressions[1]), Impressions[2]);
    }
    double Gesamtpreis(bool ohneMarge) override;
    QString Preishindernis() const override;
    // 0 without a press; no number while it has no speed for the job's
    // colours.
    double Stunden() const;
    // Sheets per hour for all colours of the job; 0 without a press or a
    // speed for them.
    qint64 Stundenleistung() const;
    // 0 for a press whose hour costs nothing.
    double Zeitkosten(bool ohneMarge) const;

    XmlDocument XML() const;
    // A document of another kind, or none, changes no input; the costing is
    // recalculated in every case.
    void SetXML(const XmlDocument& dokument);

  protected:
    bool NutzenBeidseitig() const override { return Schoendruck() > 0 && Widerdruck() > 0; }
    void EndformatGeaendert() override;
    void ZusatzattributeSchreiben(XmlNode wurzel) const override;

  private:
    // The count sizes four tables and the costing's XML, and a restored or
    // transferred row may hold any integer: it is held to what the column's
    // declared type (smallint) can store.
    static constexpr qint64 kGroessteFarbwerkzahl = 32767;
    qint64 Farbwerke() const {
        return mMaschine ? std::clamp<qint64>(mMaschine->Farbwerke, 0, kGroessteFarbwerkzahl) : 0;
    }
    // The entry, or 0 outside the table.
    static qint64 Eintrag(const std::vector<qint64>& zeile, qint64 spalte);
    void TabellenVerbreitern(qint64 spalten);

    std::shared_ptr<Indigoklasse> mMaschine;
};

}  // namespace merix
