#pragma once

#include <QString>
#include <vector>

#include "documents/Satzgruppe.h"

namespace merix::test {

// A position group as the documents hand it to the layout run: a name, a
// group format and positions with their text and amount.
class Testgruppe : public Satzgruppe {
  public:
    struct Position {
        QString Bezeichnung;
        QString Betrag;
        bool Zeigen = true;
    };

    QString Formatname = QStringLiteral("Standard");
    QString Gruppenname;
    QString Summe;
    std::vector<Position> Positionen;
    // The numbers the run handed out, group first.
    mutable std::vector<qint64> Nummern;

    QString Anzeige() const override { return Formatname; }
    QString Name() const override { return Gruppenname; }
    void SetDictionaryValues(Werte& werte, qint64 nummer) const override {
        Nummern.push_back(nummer);
        werte.SetValue(QStringLiteral("gnm"), Gruppenname);
        werte.SetValue(QStringLiteral("gnr"), nummer);
        werte.SetValue(QStringLiteral("ggw"), Summe);
    }
    qint64 Positionsanzahl() const override { return qint64(Positionen.size()); }
    bool Zeigen(qint64 position) const override { return Positionen[std::size_t(position)].Zeigen; }
    void PositionswerteSetzen(Werte& werte, qint64 position, qint64 nummer) const override {
        Nummern.push_back(nummer);
        const Position& p = Positionen[std::size_t(position)];
        werte.SetValue(QStringLiteral("pnr"), nummer);
        werte.SetValue(QStringLiteral("pbz"), p.Bezeichnung);
        werte.SetValue(QStringLiteral("pgp"), p.Betrag);
    }
};

}  // namespace merix::test
