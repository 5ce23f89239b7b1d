// How a long summed-profile call is cut: per-peak values are read kPeakBlock peaks
// at a time, and x and f are held by critical access for at most kSliceWork
// evaluated points of work (4 ns per point on the vector path, 9 ns on the scalar
// path: 0.2 and 0.45 ms; longer holds cost an allocating thread beside a long call
// a tenth of its pace), each peak also counting as kPeakCost points so that a run
// of narrow peaks is bounded too.
#pragma once

namespace jav::profiles {

inline constexpr int kPeakBlock = 256;
inline constexpr int kSliceWork = 48 * 1024;
inline constexpr int kPeakCost = 16;
static_assert(kSliceWork % 8 == 0);

}  // namespace jav::profiles
