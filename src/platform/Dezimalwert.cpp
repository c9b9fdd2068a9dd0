#include "platform/Dezimalwert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace merix {

namespace {

using Betrag = unsigned __int128;

constexpr int kStellen = 38;
// Every decimal of up to 15 significant digits comes back from its nearest
// double; what a double holds beyond them is the noise of binary arithmetic.
constexpr int kGelten = 15;

constexpr std::array<Betrag, kStellen + 1> Zehnerpotenzen() {
    std::array<Betrag, kStellen + 1> potenzen{};
    Betrag p = 1;
    for (int i = 0; i <= kStellen; ++i, p *= 10) potenzen[std::size_t(i)] = p;
    return potenzen;
}
constexpr std::array<Betrag, kStellen + 1> kZehn = Zehnerpotenzen();
// Every coefficient stays below this bound.
constexpr Betrag kGrenze = kZehn[kStellen];

int Ziffern(Betrag betrag) {
    int n = 1;
    while (n < kStellen && betrag >= kZehn[std::size_t(n)]) ++n;
    return n;
}

// The magnitude with `weg` digits fewer, half away from zero.
Betrag Abrunden(Betrag betrag, int weg) {
    if (weg <= 0) return betrag;
    // More than 38 digits off a magnitude below 10^38 leave less than a half.
    if (weg > kStellen) return 0;
    const Betrag teiler = kZehn[std::size_t(weg)];
    const Betrag rest = betrag % teiler;
    return betrag / teiler + (rest >= teiler / 2 ? 1 : 0);
}

}  // namespace

Dezimalwert::Dezimalwert(long long ganzzahl)
    : Dezimalwert(ganzzahl < 0, ganzzahl < 0 ? Betrag(-(ganzzahl + 1)) + 1 : Betrag(ganzzahl), 0) {}

Dezimalwert::Dezimalwert(bool negativ, Betrag betrag, int stellen)
    : mNegativ(negativ), mBetrag(betrag), mStellen(stellen) {
    // A sum or a rounding up may reach the bound: one place fewer keeps it
    // below.
    if (mBetrag >= kGrenze) {
        mBetrag = Abrunden(mBetrag, 1);
        --mStellen;
    }
    Kuerzen();
}

void Dezimalwert::Kuerzen() {
    if (mBetrag == 0) {
        mNegativ = false;
        mStellen = 0;
        return;
    }
    // Most coefficients fit in 64 bits, where a division is cheap.
    while (mBetrag > ~0ULL && mBetrag % 10 == 0) {
        mBetrag /= 10;
        --mStellen;
    }
    if (mBetrag > ~0ULL) return;
    auto klein = static_cast<unsigned long long>(mBetrag);
    while (klein % 10 == 0) {
        klein /= 10;
        --mStellen;
    }
    mBetrag = klein;
}

Dezimalwert Dezimalwert::Negiert() const {
    Dezimalwert wert = *this;
    if (wert.mBetrag != 0) wert.mNegativ = !wert.mNegativ;
    return wert;
}

std::optional<Dezimalwert> Dezimalwert::AusZahl(double wert) {
    if (!std::isfinite(wert)) return std::nullopt;
    if (wert == 0) return Dezimalwert();
    // As "1.70650000000000e+00": 15 significant digits and an exponent.
    char puffer[64];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(wert),
                                    std::chars_format::scientific, kGelten - 1)
                          .ptr;
    const char* e = std::find(puffer, ende, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), ende, exponent);
    // The digits without the point and the trailing zeros, in 64 bits.
    const char* letzte = e;
    while (letzte > puffer + 1 && (letzte[-1] == '0' || letzte[-1] == '.')) --letzte;
    unsigned long long ziffernwert = 0;
    int ziffern = 0;
    for (const char* zeichen = puffer; zeichen < letzte; ++zeichen) {
        if (*zeichen == '.') continue;
        ziffernwert = ziffernwert * 10 + static_cast<unsigned long long>(*zeichen - '0');
        ++ziffern;
    }
    return Dezimalwert(wert < 0, Betrag(ziffernwert), ziffern - 1 - exponent);
}

double Dezimalwert::Zahl() const {
    // A coefficient and a power of ten that are both exact doubles give the
    // nearest double in one operation; the rest goes through the text.
    static constexpr double kExakt[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double wert = 0;
    if (mBetrag < (Betrag(1) << 53) && mStellen >= -22 && mStellen <= 22) {
        const double koeffizient = double(static_cast<unsigned long long>(mBetrag));
        wert = mStellen >= 0 ? koeffizient / kExakt[mStellen] : koeffizient * kExakt[-mStellen];
    } else {
        std::string text;
        for (Betrag rest = mBetrag; rest != 0; rest /= 10)
            text.insert(text.begin(), char('0' + int(rest % 10)));
        text += 'e' + std::to_string(-mStellen);
        std::from_chars(text.data(), text.data() + text.size(), wert);
    }
    return mNegativ ? -wert : wert;
}

int Dezimalwert::Nachkommastellen() const {
    return mStellen > 0 ? mStellen : 0;
}

Dezimalwert Dezimalwert::Verschoben(int exponent) const {
    if (mBetrag == 0) return *this;
    Dezimalwert wert = *this;
    wert.mStellen -= exponent;
    return wert;
}

Dezimalwert Dezimalwert::Gerundet(int stellen) const {
    if (mStellen <= stellen) return *this;
    return Dezimalwert(mNegativ, Abrunden(mBetrag, mStellen - stellen), stellen);
}

Dezimalwert operator+(const Dezimalwert& a, const Dezimalwert& b) {
    using Betrag = Dezimalwert::Betrag;
    if (a.mBetrag == 0) return b;
    if (b.mBetrag == 0) return a;
    // On the finer of the two scales, or as fine as 38 digits allow.
    int stellen = std::max(a.mStellen, b.mStellen);
    const auto angeglichen = [&stellen](const Dezimalwert& w, Betrag& betrag) {
        const int mehr = stellen - w.mStellen;
        if (mehr < 0) {
            betrag = Abrunden(w.mBetrag, -mehr);
            return true;
        }
        if (mehr > kStellen - Ziffern(w.mBetrag)) return false;
        betrag = w.mBetrag * kZehn[std::size_t(mehr)];
        return true;
    };
    Betrag x = 0, y = 0;
    while (!angeglichen(a, x) || !angeglichen(b, y)) --stellen;
    if (a.mNegativ == b.mNegativ) {
        // Both below 10^38: the sum fits, and the constructor trims it.
        return Dezimalwert(a.mNegativ, x + y, stellen);
    }
    if (x >= y) return Dezimalwert(a.mNegativ, x - y, stellen);
    return Dezimalwert(b.mNegativ, y - x, stellen);
}

Dezimalwert operator-(const Dezimalwert& a, const Dezimalwert& b) {
    return a + b.Negiert();
}

Dezimalwert operator*(const Dezimalwert& a, const Dezimalwert& b) {
    if (a.mBetrag == 0 || b.mBetrag == 0) return Dezimalwert();
    Dezimalwert x = a, y = b;
    // The operand with more digits gives up its last one until the product
    // fits in 38 digits.
    while (Ziffern(x.mBetrag) + Ziffern(y.mBetrag) > kStellen + 1 ||
           x.mBetrag > (kGrenze - 1) / y.mBetrag) {
        Dezimalwert& laenger = Ziffern(x.mBetrag) >= Ziffern(y.mBetrag) ? x : y;
        laenger = laenger.Gerundet(laenger.mStellen - 1);
        if (laenger.mBetrag == 0) return Dezimalwert();
    }
    return Dezimalwert(a.mNegativ != b.mNegativ, x.mBetrag * y.mBetrag, x.mStellen + y.mStellen);
}

}  // namespace merix
