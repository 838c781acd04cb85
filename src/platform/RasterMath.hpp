#pragma once
// Exact integer helpers for the rasteriser: 128-bit types, floor and ceiling division, integer
// square root, and a 256-bit product for the one comparison that outgrows 128 bits.
#include <cmath>
#include <cstdint>

namespace vortema::platform::raster {

// 128-bit integers: the ellipse test squares and multiplies coordinates up to kCoordinateLimit
// (2^60), whose products outgrow 64 bits, and must decide exactly. __int128 is a GCC and Clang
// extension on 64-bit targets (__extension__ keeps -Wpedantic quiet); a compiler without it (MSVC)
// would need a small two-word type with the same operators in its place, here and only here.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// floor(a / b) for b > 0.
inline Int128 FloorDiv(Int128 a, Int128 b) {
  Int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// ceil(a / b) for b > 0.
inline Int128 CeilDiv(Int128 a, Int128 b) {
  Int128 q = a / b;
  if (a % b != 0 && a > 0) ++q;
  return q;
}

// floor(sqrt(n)) for n < 2^126. A floating-point estimate, then an exact correction: the estimate
// is off by at most a unit or two, so the correcting loops run a step or two.
inline std::uint64_t ISqrt(UInt128 n) {
  if (n < (UInt128{1} << 52)) {  // exact as a double, root below 2^26: all in 64 bits
    const auto m = static_cast<std::uint64_t>(n);
    auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(m)));
    while (s * s > m) --s;
    while ((s + 1) * (s + 1) <= m) ++s;
    return s;
  }
  auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
  while (UInt128{s} * s > n) --s;
  while (UInt128{s + 1} * (s + 1) <= n) ++s;
  return s;
}

// An unsigned 256-bit value, only ever compared.
struct UInt256 {
  UInt128 high;
  UInt128 low;
  friend bool operator<=(const UInt256& a, const UInt256& b) {
    return a.high < b.high || (a.high == b.high && a.low <= b.low);
  }
};

inline UInt256 Multiply(UInt128 a, UInt128 b) {
  const UInt128 mask = ~std::uint64_t{0};
  const UInt128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
  const UInt128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const UInt128 middle = (p00 >> 64) + (p01 & mask) + (p10 & mask);  // below 3 * 2^64
  return UInt256{p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | (p00 & mask)};
}

}  // namespace vortema::platform::raster
