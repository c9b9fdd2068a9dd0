#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/Dezimalwert.h"

namespace merix {
namespace {

Dezimalwert Wert(double zahl) {
    const std::optional<Dezimalwert> wert = Dezimalwert::AusZahl(zahl);
    EXPECT_TRUE(wert.has_value()) << zahl;
    return wert.value_or(Dezimalwert());
}

// The figures as they are written multiply, add and round exactly; the
// binary product of the same doubles falls on the other side of the cent.
TEST(DezimalwertTest, ComputesOnTheFiguresAsWritten) {
    const struct {
        const char* fall;
        Dezimalwert ist;
        double soll;
        int stellen;
    } faelle[] = {
        {"10 × 1,7065", (Wert(10) * Wert(1.7065)).Gerundet(2), 17.07, 2},
        {"a rate of 85 %", (Wert(0.0355) * Wert(85)).Verschoben(-2), 0.030175, 6},
        {"25.000 × 0,030175", (Wert(25000) * Wert(0.030175)).Gerundet(2), 754.38, 2},
        {"3.266,2 × 176,9173", (Wert(3266.2) * Wert(176.9173)).Gerundet(2), 577847.29, 2},
        {"half away from zero", (Wert(-3) * Wert(0.335)).Gerundet(2), -1.01, 2},
        {"0,1 + 0,2", Wert(0.1) + Wert(0.2), 0.3, 1},
        {"binary noise is no digit", Wert(0.1 + 0.2), 0.3, 1},
        {"a costing's total shared by its run", (Wert(5) * Wert(49.995 / 5)).Gerundet(2), 50, 0},
        {"a difference to zero", Wert(17.07) - Wert(17.07), 0, 0},
        {"a sign change", Wert(1.5) - Wert(2.25), -0.75, 2},
        {"rounded up through a carry", Wert(9.995).Gerundet(2), 10, 0},
        {"powers of ten beyond a double's exact ones", Wert(1e20) * Wert(1e3), 1e23, 0},
        {"below every cent", (Wert(1e-30) * Wert(3)).Gerundet(2), 0, 0},
        {"from a whole number", Dezimalwert(-12) * Wert(0.25), -3, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        EXPECT_EQ(f.ist.Zahl(), f.soll);
        EXPECT_EQ(f.ist.Nachkommastellen(), f.stellen);
        EXPECT_EQ(f.ist, Wert(f.soll));
    }
    EXPECT_FALSE(Dezimalwert::AusZahl(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(Dezimalwert::AusZahl(std::numeric_limits<double>::quiet_NaN()).has_value());
}

// Beyond 38 digits the longer operand gives up its last digits: the product
// keeps far more than a cent's worth, rather than wrapping around.
TEST(DezimalwertTest, AProductBeyondItsDigitsKeepsItsLeadingOnes) {
    const Dezimalwert drittel = Wert(1.0 / 3);  // 0.333333333333333
    Dezimalwert produkt = drittel;
    for (int i = 0; i < 4; ++i) produkt = produkt * drittel;  // 75 digits exact
    EXPECT_NEAR(produkt.Zahl(), 1.0 / 243, 1e-16);
    const Dezimalwert gross = Wert(123456789012345.67) * Wert(98765432109876.54) * Wert(1.0 / 7);
    EXPECT_NEAR(gross.Zahl() / (123456789012345.67 * 98765432109876.54 / 7), 1, 1e-13);
    EXPECT_EQ((gross - gross).Zahl(), 0);
    // A sum whose scales lie far apart keeps the larger part and its cents.
    EXPECT_EQ((Wert(1e20) + Wert(1e-20)).Gerundet(2), Wert(1e20));
}

}  // namespace
}  // namespace merix
