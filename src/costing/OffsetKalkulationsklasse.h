#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

#include "costing/Bogenkalkulation.h"
#include "platform/Xml.h"
#include "records/Offsetklasse.h"

namespace merix {

// The costing of one sheet-fed offset job: plates, ink by printed area,
// paper, machine time with make-ready, set-up fee, total and unit price. Its
// XML form ("OffsetKalkulation") holds the inputs and eight ink slots.
class OffsetKalkulationsklasse : public Bogenkalkulation {
  public:
    static constexpr int kSlots = 8;
    using Farbtabelle = std::array<std::array<qint64, kSlots>, 2>;

    // Rebuilds the costing from its stored XML (none for a new one). A
    // window's costing takes the window's own press object. Loads press and
    // paper from the open client database and writes nothing; throws
    // XmlException for text that is not well-formed.
    explicit OffsetKalkulationsklasse(const QString& xml = QString(),
                                      Kalkulationsfenster* fenster = nullptr,
                                      std::shared_ptr<Offsetklasse> fenstermaschine = nullptr);

    // Per side (0 front, 1 back) and slot: the ink's key (0: empty slot) and
    // its coverage in percent. The window writes them and then calls
    // Berechnungsaenderung.
    Farbtabelle DruckfarbenIDs{};
    Farbtabelle Druckfarbdeckung{};
    // Shared by the four costing models; the offset costing ignores it.
    qint64 Stufe = 0;

    const std::shared_ptr<Offsetklasse>& Maschine() const { return mMaschine; }
    void SetMaschine(std::shared_ptr<Offsetklasse> maschine) { mMaschine = std::move(maschine); }
    quint32 MaschinenID() const override;
    void SetMaschinenID(quint32 id) override;
    QString Maschinenname() const override;

    // The inks per side from the slots; then the window redraws.
    void Berechnungsaenderung() override;

    // With the names of the inks used, each once, in brackets.
    QString Beschreibung() const override;
    // 0 without a press or without the flag.
    double Einrichtungspauschale() const;
    // Loads every ink used (one query per side and slot).
    double Farbkosten(bool ohneMarge) const;
    double Gesamtpreis(bool ohneMarge) override;
    // 0 without a press.
    double Plattenkosten(bool ohneMarge) const;
    qint64 Plattenzahl() const;
    double QuadratmeterDruck() const;
    QString Preishindernis() const override;
    // 0 without a press; no number while the press has no speed.
    double Stunden() const;
    // Sheets per hour; 0 without a press or a speed.
    qint64 Stundenleistung() const;
    // 0 for a press whose hour costs nothing.
    double Zeitkosten(bool ohneMarge) const;

    XmlDocument XML() const;
    // A document of another kind, or none, changes no input; the costing is
    // recalculated in every case.
    void SetXML(const XmlDocument& dokument);

  protected:
    bool NutzenBeidseitig() const override { return Farben(0) > 0 && Farben(1) > 0; }

  private:
    // The used slots of a side, counted from the table itself.
    qint64 Farben(int seite) const;

    std::shared_ptr<Offsetklasse> mMaschine;
};

}  // namespace merix
