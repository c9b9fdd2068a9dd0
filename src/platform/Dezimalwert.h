#pragma once

#include <optional>

namespace merix {

// An exact decimal number: a whole coefficient of up to 38 digits times a
// power of ten. Money is multiplied on these and not on binary doubles, as a
// customer multiplies on paper: 10 × 1,7065 is 17,065 and so 17,07, where
// the double product 17.064999… gives 17,06.
//
// Sums, differences and products are exact while their coefficient has at
// most 38 digits; beyond that (no price or quantity a shop types comes near)
// the operand with more digits gives up its last ones first, so that a
// product keeps 38 significant digits, far below any cent.
class Dezimalwert {
  public:
    // 0.
    Dezimalwert() = default;
    explicit Dezimalwert(long long ganzzahl);

    // The number a double stands for, read at 15 significant digits: every
    // figure typed with up to 15 comes back as typed (1.7065, not
    // 1.70649999…), and what binary arithmetic left beyond them is no digit
    // (0.1 + 0.2 is 0.3; a costing's 49,995 € shared by a run of 5 is
    // 9,999 €, not 9.998999999999999). None for a value that is not finite.
    static std::optional<Dezimalwert> AusZahl(double wert);

    // The double nearest to the exact value.
    double Zahl() const;
    // Places after the decimal point, not counting trailing zeros.
    int Nachkommastellen() const;

    // Times 10 to the power `exponent`, exactly: Verschoben(-2) is the
    // hundredth part, as a percentage rate needs it.
    Dezimalwert Verschoben(int exponent) const;
    // Rounded half away from zero to `stellen` decimal places, the rule of
    // Format and of the money roundings.
    Dezimalwert Gerundet(int stellen) const;

    friend Dezimalwert operator+(const Dezimalwert& a, const Dezimalwert& b);
    friend Dezimalwert operator-(const Dezimalwert& a, const Dezimalwert& b);
    friend Dezimalwert operator*(const Dezimalwert& a, const Dezimalwert& b);
    friend bool operator==(const Dezimalwert& a, const Dezimalwert& b) = default;

  private:
    using Betrag = unsigned __int128;

    Dezimalwert(bool negativ, Betrag betrag, int stellen);
    // Trailing zeros off, so that equal values are equal members.
    void Kuerzen();
    Dezimalwert Negiert() const;

    // The value is (mNegativ ? -1 : 1) × mBetrag × 10^-mStellen, mBetrag
    // below 10^38 and without trailing zeros; 0 is positive with 0 places.
    bool mNegativ = false;
    Betrag mBetrag = 0;
    int mStellen = 0;
};

}  // namespace merix
