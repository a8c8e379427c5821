// The text of a single-precision real constant: the fewest significant digits
// that read back as the same number, the nearest of them to it where several
// do, in fixed or in scientific notation. The number comes as its bit
// pattern, so no float is ever formed, and the arithmetic is exact, on
// integers in fixed buffers: nothing allocates, and every build of the
// module writes the same bytes.
#pragma once

#include <cstdint>

enum class RealNotation { Fixed, Scientific };

// Room for the longest text: a subnormal in fixed notation ("-0.", 38 zeros
// and 9 digits) or the largest real written out whole (40 characters).
constexpr uint32_t RealTextRoom = 64;

// Writes the text of the real with these bits into characters (RealTextRoom
// of them) and answers its length; 0, with nothing written, for infinity and
// not-a-number, which have no text. Fixed notation writes a whole number
// exactly (340282346638528859811704183484516925440) where the shortest digits
// would end in zeros standing for digits of its value; scientific notation
// writes one digit before the point and at least two of exponent (1.5e-07).
uint32_t RealTextWrite(uint32_t bits, RealNotation notation, char* characters) noexcept;
