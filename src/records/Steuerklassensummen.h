#pragma once

#include <QtGlobal>
#include <array>

namespace merix {

// The sums that a position group and a document keep: the discounted net,
// tax and gross totals per tax class (index 0 full VAT, 1 reduced VAT, 2 no
// VAT), their totals over the classes and the purchase total. Nothing here
// rounds: the positions have rounded their totals to cents, and the sums only
// add them.
struct Steuerklassensummen {
    static constexpr int kSteuerklassen = 3;

    std::array<double, kSteuerklassen> NettoSummen{};
    std::array<double, kSteuerklassen> Steuersummen{};
    std::array<double, kSteuerklassen> BruttoSummen{};
    double Gesamtnetto = 0;
    double GesamtSteuer = 0;
    double Gesamtbrutto = 0;
    double Einkaufspreis = 0;

    void Nullsetzen() { *this = Steuerklassensummen(); }

    // Adds one position's totals to the slot of its tax class. The system
    // knows three classes only; a stored class beyond them has no slot and
    // adds nothing, rather than reaching past the sums.
    void KlasseHinzufuegen(quint8 steuerklasse, double netto, double steuer, double brutto) {
        if (steuerklasse >= kSteuerklassen) return;
        NettoSummen[steuerklasse] += netto;
        Steuersummen[steuerklasse] += steuer;
        BruttoSummen[steuerklasse] += brutto;
    }

    // Adds a group's sums per class, then its purchase total.
    void SummenHinzufuegen(const Steuerklassensummen& teil) {
        for (int k = 0; k < kSteuerklassen; ++k) {
            NettoSummen[k] += teil.NettoSummen[k];
            Steuersummen[k] += teil.Steuersummen[k];
            BruttoSummen[k] += teil.BruttoSummen[k];
        }
        Einkaufspreis += teil.Einkaufspreis;
    }

    // The totals over the classes, from sums that start at 0.
    void GesamtsummenBilden() {
        for (int k = 0; k < kSteuerklassen; ++k) {
            Gesamtbrutto += BruttoSummen[k];
            GesamtSteuer += Steuersummen[k];
            Gesamtnetto += NettoSummen[k];
        }
    }
};

}  // namespace merix
