// Sine and cosine in double precision with an exact argument reduction.
//
// The scalar paths compute sin and cos through the C library's double functions. The
// Windows build links MinGW-w64's runtime, whose sin and cos reduce large arguments
// with too short a pi (sin(1e19) comes out -0.8557 where it is -0.9271), so there
// these functions stand in for the C library's sin and cos (the definitions at the
// end): every call of sin and cos in the DLL, its tests and its tools reaches them.
// Elsewhere they are only tested against the C library.
//
// Reduction: x = (4k + q + f) pi/2 with |f| <= 1/2. For |x| > pi/4 the quadrant q and
// the fraction f come from x times 2/pi in integer arithmetic: the 53-bit mantissa
// times a 192-bit window of the bits of 2/pi, starting where the product's units
// are worth 4 (bits above cannot change q or f), so f is exact to 2^-137 at any
// exponent (Payne and Hanek's method). f, as a double-double times pi/2 in
// double-double, gives r = f pi/2 to about 2^-100 relative, even where x lies next to
// a multiple of pi/2.
//
// Kernels on |r| <= pi/4: the Taylor series of sin to r^19 and of cos to r^20
// (truncation below 2^-72 of the result), Horner in r^2, the low part of r and the
// rounding error of r^2 carried into the last addition: within one ulp.
#include "vector/sincos.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace jav::vec {
namespace {

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

// The first 1280 bits of 2/pi after the binary point, 64 to a word: enough for a
// window 192 bits long that starts at bit 1023 - 52 - 1, the largest exponent's.
constexpr u64 kTwoOverPi[] = {
    0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL, 0xFE5163ABDEBBC561ULL,
    0xB7246E3A424DD2E0ULL, 0x06492EEA09D1921CULL, 0xFE1DEB1CB129A73EULL, 0xE88235F52EBB4484ULL,
    0xE99C7026B45F7E41ULL, 0x3991D639835339F4ULL, 0x9C845F8BBDF9283BULL, 0x1FF897FFDE05980FULL,
    0xEF2F118B5A0A6D1FULL, 0x6D367ECF27CB09B7ULL, 0x4F463F669E5FEA2DULL, 0x7527BAC7EBE5F17BULL,
    0x3D0739F78A5292EAULL, 0x6BFB5FB11F8D5D08ULL, 0x56033046FC7B6BABULL, 0xF0CFBC209AF4361DULL,
};
constexpr int kTableBits = 64 * static_cast<int>(sizeof kTwoOverPi / sizeof kTwoOverPi[0]);

// pi/2 as a double-double.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kHalfPiLow = 6.123233995736766e-17;

// The 64 bits of 2/pi from bit position `first` on (bit 1 is the first after the
// point; positions before it are zero, as are those past the table).
u64 bits_from(int first) {
  u64 word = 0;
  for (int k = 0; k < 64; ++k) {
    const int position = first + k;  // 1-based
    if (position < 1 || position > kTableBits) continue;
    const int index = (position - 1) / 64, shift = 63 - (position - 1) % 64;
    word |= ((kTwoOverPi[index] >> shift) & 1u) << (63 - k);
  }
  return word;
}

struct Split {
  double hi, lo;
};

// a * b exactly as hi + lo (Dekker's product: no fused multiply-add needed).
Split exact_product(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ca = kSplitter * a, cb = kSplitter * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

struct Reduced {
  int quadrant;   // q mod 4
  double hi, lo;  // r = f pi/2, |r| <= pi/4
};

// |x| = (4k + q + f) pi/2 for finite |x| > pi/4 (x taken positive).
Reduced reduce(double x) {
  const u64 bits = std::bit_cast<u64>(x);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const u64 mantissa = (bits & ((u64{1} << 52) - 1)) | (u64{1} << 52);
  const int k = exponent - 1075;  // x = mantissa 2^k
  // Window of 2/pi from bit k - 1: mantissa times the window is x (2/pi) mod 4 in
  // units of 2^-190 (bits before k - 1 give multiples of 4).
  const int first = k - 1;
  const u64 w0 = bits_from(first), w1 = bits_from(first + 64), w2 = bits_from(first + 128);
  const u128 p2 = static_cast<u128>(mantissa) * w2;
  const u128 p1 = static_cast<u128>(mantissa) * w1 + (p2 >> 64);
  const u128 p0 = static_cast<u128>(mantissa) * w0 + (p1 >> 64);
  // The product is p0 2^128 + (p1 mod 2^64) 2^64 + (p2 mod 2^64), worth 2^-190 each.
  int quadrant = static_cast<int>((p0 >> 62) & 3);
  // The fraction's first 128 bits: bits 189 .. 62 of the product.
  u128 fraction = (p0 << 66) | (static_cast<u128>(static_cast<u64>(p1)) << 2) | (static_cast<u64>(p2) >> 62);
  // Nearest quadrant: a fraction of one half or more counts from the next one.
  bool negative = false;
  if (fraction >> 127) {
    quadrant = (quadrant + 1) & 3;
    fraction = ~fraction + 1;  // 1 - f
    negative = true;
  }
  if (fraction == 0) return {quadrant, 0.0, 0.0};
  // f as a double-double: its first 53 bits, then the next 64 rounded.
  const int lead = fraction >> 64 != 0 ? std::countl_zero(static_cast<u64>(fraction >> 64))
                                       : 64 + std::countl_zero(static_cast<u64>(fraction));
  const u128 normal = fraction << lead;
  const u64 top = static_cast<u64>(normal >> 75);
  const u128 rest = normal - (static_cast<u128>(top) << 75);
  double f_hi = std::ldexp(static_cast<double>(top), 75 - 128 - lead);
  double f_lo = std::ldexp(static_cast<double>(static_cast<u64>(rest >> 11)), 11 - 128 - lead);
  if (negative) {
    f_hi = -f_hi;
    f_lo = -f_lo;
  }
  // r = f pi/2 in double-double.
  const Split p = exact_product(f_hi, kHalfPi);
  const double tail = p.lo + (f_hi * kHalfPiLow + f_lo * kHalfPi);
  const double hi = p.hi + tail;
  return {quadrant, hi, tail - (hi - p.hi)};
}

// 1/n! for the odd n from 3 to 19 (sine) and the even n from 4 to 20 (cosine), signed.
constexpr double kSin[] = {-1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800,
                           1.0 / 6227020800, -1.0 / 1307674368000, 1.0 / 355687428096000,
                           -1.0 / 121645100408832000};
constexpr double kCos[] = {1.0 / 24, -1.0 / 720, 1.0 / 40320, -1.0 / 3628800, 1.0 / 479001600,
                           -1.0 / 87178291200, 1.0 / 20922789888000, -1.0 / 6402373705728000,
                           1.0 / 2432902008176640000};

template <std::size_t N>
double horner(const double (&c)[N], double z) {
  double s = c[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) s = c[i] + z * s;
  return s;
}

double sin_kernel(double hi, double lo) {
  const double z = hi * hi;
  return hi + (hi * z * horner(kSin, z) + lo * (1.0 - 0.5 * z));
}

double cos_kernel(double hi, double lo) {
  const Split z = exact_product(hi, hi);
  const double half = 0.5 * z.hi;
  const double w = 1.0 - half;
  return w + (((1.0 - w) - half) + (z.hi * z.hi * horner(kCos, z.hi) - 0.5 * z.lo - hi * lo));
}

constexpr double kQuarterPi = 0.78539816339744828;  // below pi/4
constexpr double kTiny = 0x1p-27;

}  // namespace

double reduced_sin(double x) {
  const double a = std::fabs(x);
  if (!(a <= 1.7976931348623157e308)) return x - x;  // NaN for infinities and NaNs
  if (a < kTiny) return x;
  if (a <= kQuarterPi) return sin_kernel(x, 0.0);
  const Reduced r = reduce(a);
  double s = 0;
  switch (r.quadrant) {
    case 0: s = sin_kernel(r.hi, r.lo); break;
    case 1: s = cos_kernel(r.hi, r.lo); break;
    case 2: s = -sin_kernel(r.hi, r.lo); break;
    default: s = -cos_kernel(r.hi, r.lo); break;
  }
  return x < 0 ? -s : s;
}

double reduced_cos(double x) {
  const double a = std::fabs(x);
  if (!(a <= 1.7976931348623157e308)) return x - x;
  if (a < kTiny) return 1.0;
  if (a <= kQuarterPi) return cos_kernel(a, 0.0);
  const Reduced r = reduce(a);
  switch (r.quadrant) {
    case 0: return cos_kernel(r.hi, r.lo);
    case 1: return -sin_kernel(r.hi, r.lo);
    case 2: return -cos_kernel(r.hi, r.lo);
    default: return sin_kernel(r.hi, r.lo);
  }
}

}  // namespace jav::vec

#if defined(_WIN32)
// The Windows build's sin and cos: these definitions come before the runtime's
// archives on the link line, so the linker never takes MinGW-w64's.
extern "C" double sin(double x) { return jav::vec::reduced_sin(x); }
extern "C" double cos(double x) { return jav::vec::reduced_cos(x); }
#endif
