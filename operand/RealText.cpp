// The shortest digits of a single-precision real by exact integer arithmetic:
// the value and the halfway points to its neighbours are ratios of integers
// of at most about 160 bits, and digits are taken off the value one at a time
// until the digits so far already name a number that reads back as it (the
// free-format digit generation of Steele and White, in the form Burger and
// Dybvig gave it).
#include "operand/RealText.h"

#include <array>
#include <bit>

namespace {

// An unsigned integer of up to BigLimbs 32-bit limbs, least significant
// first; size is the number of limbs in use, the top one nonzero. The largest
// operand is the scale of a subnormal, 2^151 times at most 10, well inside.
constexpr uint32_t BigLimbs = 8;

struct Big {
    std::array<uint32_t, BigLimbs> limbs{};
    uint32_t size = 0;
};

Big BigOf(uint32_t value) {
    Big big;
    big.limbs[0] = value;
    big.size = value != 0 ? 1 : 0;
    return big;
}

void BigMultiply(Big& big, uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t i = 0; i < big.size; ++i) {
        const uint64_t product = uint64_t{big.limbs[i]} * factor + carry;
        big.limbs[i] = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) big.limbs[big.size++] = static_cast<uint32_t>(carry);
}

void BigShiftLeft(Big& big, uint32_t bits) {
    if (big.size == 0) return;
    const uint32_t whole = bits / 32, part = bits % 32;
    if (part != 0) {
        uint32_t carry = 0;
        for (uint32_t i = 0; i < big.size; ++i) {
            const uint32_t limb = big.limbs[i];
            big.limbs[i] = (limb << part) | carry;
            carry = limb >> (32 - part);
        }
        if (carry != 0) big.limbs[big.size++] = carry;
    }
    if (whole != 0) {
        for (uint32_t i = big.size; i-- > 0;) big.limbs[i + whole] = big.limbs[i];
        for (uint32_t i = 0; i < whole; ++i) big.limbs[i] = 0;
        big.size += whole;
    }
}

// Times 10^power, nine decimal places a step.
void BigMultiplyPower10(Big& big, uint32_t power) {
    for (; power >= 9; power -= 9) BigMultiply(big, 1000000000u);
    constexpr uint32_t Small[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (power != 0) BigMultiply(big, Small[power]);
}

int BigCompare(const Big& a, const Big& b) {
    if (a.size != b.size) return a.size < b.size ? -1 : 1;
    for (uint32_t i = a.size; i-- > 0;) {
        if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
    }
    return 0;
}

Big BigAdd(const Big& a, const Big& b) {
    Big sum;
    const uint32_t size = a.size > b.size ? a.size : b.size;
    uint64_t carry = 0;
    for (uint32_t i = 0; i < size; ++i) {
        const uint64_t total = uint64_t{a.limbs[i]} + b.limbs[i] + carry;
        sum.limbs[i] = static_cast<uint32_t>(total);
        carry = total >> 32;
    }
    sum.size = size;
    if (carry != 0) sum.limbs[sum.size++] = static_cast<uint32_t>(carry);
    return sum;
}

// a -= b, where b <= a.
void BigSubtract(Big& a, const Big& b) {
    uint32_t borrow = 0;
    for (uint32_t i = 0; i < a.size; ++i) {
        const uint64_t subtrahend = uint64_t{b.limbs[i]} + borrow;
        borrow = a.limbs[i] < subtrahend ? 1 : 0;
        a.limbs[i] = static_cast<uint32_t>(a.limbs[i] - subtrahend);
    }
    while (a.size > 0 && a.limbs[a.size - 1] == 0) --a.size;
}

// Divides by a divisor below 2^32 and answers the remainder.
uint32_t BigDivide(Big& big, uint32_t divisor) {
    uint64_t remainder = 0;
    for (uint32_t i = big.size; i-- > 0;) {
        const uint64_t part = (remainder << 32) | big.limbs[i];
        big.limbs[i] = static_cast<uint32_t>(part / divisor);
        remainder = part % divisor;
    }
    while (big.size > 0 && big.limbs[big.size - 1] == 0) --big.size;
    return static_cast<uint32_t>(remainder);
}

// The fields of a single-precision pattern: the value is mantissa × 2^exponent.
struct RealParts {
    bool negative;
    uint32_t exponentField;
    uint32_t mantissa;
    int32_t exponent;
};

RealParts RealPartsGet(uint32_t bits) {
    const uint32_t exponentField = (bits >> 23) & 0xFFu;
    const uint32_t fraction = bits & 0x7FFFFFu;
    // A subnormal has no hidden bit and the exponent of the smallest normal.
    if (exponentField == 0) return {(bits >> 31) != 0, 0, fraction, -149};
    return {(bits >> 31) != 0, exponentField, fraction | 0x800000u,
            static_cast<int32_t>(exponentField) - 150};
}

// The shortest digits: value = 0.digits × 10^point, at most 9 digits for a
// single-precision real.
struct ShortestDigits {
    char digits[12];
    uint32_t count;
    int32_t point;
};

// floor(log10(2^power)) for |power| below 2^10: log10(2) is 1233 / 4096 to
// well within the range's need.
constexpr int32_t Log10Pow2(int32_t power) { return (power * 1233) >> 12; }

ShortestDigits ShortestDigitsGet(const RealParts& parts) {
    // The number lies at value / scale; the halfway points to its neighbours
    // below and above at (value - below) / scale and (value + above) / scale.
    // The lowest mantissa of a binade has its lower neighbour half as far as
    // its upper one (but the smallest normal, whose neighbour below is a
    // subnormal as far away as the next one up).
    const bool narrowBelow = parts.exponentField > 1 && parts.mantissa == 0x800000u;
    const uint32_t shift = narrowBelow ? 2 : 1;
    const uint32_t up = parts.exponent >= 0 ? static_cast<uint32_t>(parts.exponent) : 0;
    const uint32_t down = parts.exponent < 0 ? static_cast<uint32_t>(-parts.exponent) : 0;
    Big value = BigOf(parts.mantissa);
    BigShiftLeft(value, up + shift);
    Big scale = BigOf(1);
    BigShiftLeft(scale, down + shift);
    Big below = BigOf(1);
    BigShiftLeft(below, up);
    Big above = below;
    if (narrowBelow) BigShiftLeft(above, 1);
    // Reading a text back rounds a halfway case to the even mantissa, so an
    // even mantissa keeps the halfway points themselves.
    const bool inclusive = (parts.mantissa & 1u) == 0;

    // The point: the smallest power of ten above the upper halfway point.
    const auto topBit = static_cast<int32_t>(std::bit_width(parts.mantissa)) - 1;
    int32_t point = Log10Pow2(parts.exponent + topBit) + 1;
    if (point >= 0) {
        BigMultiplyPower10(scale, static_cast<uint32_t>(point));
    } else {
        BigMultiplyPower10(value, static_cast<uint32_t>(-point));
        BigMultiplyPower10(below, static_cast<uint32_t>(-point));
        BigMultiplyPower10(above, static_cast<uint32_t>(-point));
    }
    const auto reachesScale = [&](const Big& sum) {
        const int order = BigCompare(sum, scale);
        return inclusive ? order >= 0 : order > 0;
    };
    while (reachesScale(BigAdd(value, above))) {
        BigMultiply(scale, 10);
        ++point;
    }
    for (;;) {
        Big tenfold = BigAdd(value, above);
        BigMultiply(tenfold, 10);
        if (reachesScale(tenfold)) break;
        BigMultiply(value, 10);
        BigMultiply(below, 10);
        BigMultiply(above, 10);
        --point;
    }

    // A digit a step, until the digits so far (last digit as is, or one up)
    // lie within the halfway points; where both do, the nearer wins, and an
    // exact tie the even digit. One up never carries: value + above stays
    // below ten times the scale.
    ShortestDigits shortest{{}, 0, point};
    for (;;) {
        BigMultiply(value, 10);
        BigMultiply(below, 10);
        BigMultiply(above, 10);
        uint32_t digit = 0;
        while (BigCompare(value, scale) >= 0) {
            BigSubtract(value, scale);
            ++digit;
        }
        const int lowOrder = BigCompare(value, below);
        const bool low = inclusive ? lowOrder <= 0 : lowOrder < 0;
        const bool high = reachesScale(BigAdd(value, above));
        if (!low && !high && shortest.count + 1 < sizeof shortest.digits) {
            shortest.digits[shortest.count++] = static_cast<char>('0' + digit);
            continue;
        }
        if (low && high) {
            Big twice = value;
            BigShiftLeft(twice, 1);
            const int order = BigCompare(twice, scale);
            if (order > 0 || (order == 0 && digit % 2 == 1)) ++digit;
        } else if (high) {
            ++digit;
        }
        shortest.digits[shortest.count++] = static_cast<char>('0' + digit);
        return shortest;
    }
}

char* DigitsPut(char* out, const char* digits, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) *out++ = digits[i];
    return out;
}

char* ZerosPut(char* out, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) *out++ = '0';
    return out;
}

// A whole number written out: mantissa × 2^exponent, which is whole, in
// decimal (at most 39 digits).
char* WholePut(char* out, const RealParts& parts) {
    Big whole = BigOf(parts.mantissa);
    if (parts.exponent >= 0) {
        BigShiftLeft(whole, static_cast<uint32_t>(parts.exponent));
    } else {
        for (int32_t i = parts.exponent; i < 0; ++i) BigDivide(whole, 2);
    }
    char reversed[48];
    uint32_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + BigDivide(whole, 10));
    } while (whole.size != 0);
    while (count > 0) *out++ = reversed[--count];
    return out;
}

char* FixedPut(char* out, const RealParts& parts, const ShortestDigits& shortest) {
    const int32_t count = static_cast<int32_t>(shortest.count);
    if (shortest.point > count) return WholePut(out, parts);
    if (shortest.point <= 0) {
        *out++ = '0';
        *out++ = '.';
        out = ZerosPut(out, static_cast<uint32_t>(-shortest.point));
        return DigitsPut(out, shortest.digits, shortest.count);
    }
    const auto whole = static_cast<uint32_t>(shortest.point);
    out = DigitsPut(out, shortest.digits, whole);
    if (whole == shortest.count) return out;
    *out++ = '.';
    return DigitsPut(out, shortest.digits + whole, shortest.count - whole);
}

char* ScientificPut(char* out, const ShortestDigits& shortest) {
    *out++ = shortest.digits[0];
    if (shortest.count > 1) {
        *out++ = '.';
        out = DigitsPut(out, shortest.digits + 1, shortest.count - 1);
    }
    const int32_t exponent = shortest.point - 1;
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const auto magnitude = static_cast<uint32_t>(exponent < 0 ? -exponent : exponent);
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

}  // namespace

uint32_t RealTextWrite(uint32_t bits, RealNotation notation, char* characters) noexcept {
    const RealParts parts = RealPartsGet(bits);
    if (parts.exponentField == 0xFFu) return 0;
    char* out = characters;
    if (parts.negative) *out++ = '-';
    if (parts.mantissa == 0) {
        *out++ = '0';
        if (notation == RealNotation::Scientific) out = DigitsPut(out, "e+00", 4);
        return static_cast<uint32_t>(out - characters);
    }
    const ShortestDigits shortest = ShortestDigitsGet(parts);
    out = notation == RealNotation::Fixed ? FixedPut(out, parts, shortest)
                                          : ScientificPut(out, shortest);
    return static_cast<uint32_t>(out - characters);
}
