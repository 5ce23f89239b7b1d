// Long calls of every element-wise method and of the texture transform, through
// the recording JNI environment: around and beyond one slice of its family, plain,
// in place and with aliased inputs, a call gives the bits of single-slice calls
// over consecutive parts of the arrays, holds its first critical section over no
// more than one slice of its family (the later ones are sized by time, within the
// longest slice), and asks for no element buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/frame.h"
#include "kernels/elementwise.h"
#include "kernels/integer_families.h"
#include "testing/native_methods.h"
#include "testing/recording_jni.h"
#include "texture/slices.h"

namespace {

using jav::bridge::FamilySlices;
using jav::testing::Kind;
using jav::testing::NativeMethod;
using jav::testing::RecordingJni;
using jav::testing::Value;

// The family of a method, told by its parameters, and what it needs.
struct Family {
  FamilySlices slices;
  int whole = -1;  // a parameter used whole (a table, the sample angles)
  bool regions() const { return slices.between == jav::bridge::Between::kRegionCopies; }
};

bool has_params(const NativeMethod& m, std::initializer_list<Kind> kinds) {
  return m.parameters == std::vector<Kind>(kinds);
}

// The slices of the unary or binary row that a method of the raw layer runs (vsqrtf
// and ssqrtf: sqrtf), or none.
std::optional<FamilySlices> row_slices(std::span<const jav::kernels::RowSlices> rows, std::string_view method) {
  for (const auto& row : rows) {
    if (method.substr(1) == row.name) return row.slices;
  }
  return std::nullopt;
}

std::optional<Family> family_of(const NativeMethod& m) {
  using namespace jav::kernels;
  constexpr Kind F = Kind::kFloatArray, I = Kind::kIntArray, L = Kind::kLongArray;
  if (m.name == "vdivfF") return Family{{0, 0, jav::bridge::Between::kRegionCopies}};
  if (m.name == "vdivfA" || m.name == "vdivf2") return Family{jav::bridge::slices_of(kDivisionCost)};
  if (has_params(m, {F, F})) {
    const auto slices = row_slices(unary_row_slices(), m.name);
    EXPECT_TRUE(slices.has_value()) << m.name << " has no row";
    return slices ? std::optional<Family>{Family{*slices}} : std::nullopt;
  }
  if (has_params(m, {F, F, F})) {
    const auto slices = row_slices(binary_row_slices(), m.name);
    EXPECT_TRUE(slices.has_value()) << m.name << " has no row";
    return slices ? std::optional<Family>{Family{*slices}} : std::nullopt;
  }
  if (has_params(m, {F, I, F}) || has_params(m, {F, F, I, F}) || has_params(m, {F, I}) || has_params(m, {I, L, I})) {
    const auto slices = row_slices(integer_row_slices(), m.name);
    EXPECT_TRUE(slices.has_value()) << m.name << " has no row";
    if (!slices) return std::nullopt;
    return has_params(m, {I, L, I}) ? Family{*slices, 1} : Family{*slices};
  }
  if (has_params(m, {F, F, F, F, F, Kind::kFloat})) return Family{jav::texture::kPointSlices, 4};
  return std::nullopt;
}

// Elements of each array parameter (raw bits), and the float argument.
struct Arguments {
  std::vector<std::vector<std::uint64_t>> arrays;
  float scalar = 0;
};

Arguments make_arguments(const NativeMethod& m, const Family& fam, std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  Arguments a;
  for (std::size_t p = 0; p < m.parameters.size(); ++p) {
    const Kind kind = m.parameters[p];
    if (kind == Kind::kFloat) {
      a.scalar = 41.5f;  // a peak position, degrees
      a.arrays.emplace_back();
      continue;
    }
    const bool whole = static_cast<int>(p) == fam.whole;
    const std::size_t length = !whole ? n : kind == Kind::kLongArray ? n + 16 : 3;
    std::vector<std::uint64_t> v(length);
    for (auto& e : v) {
      const std::uint32_t r = static_cast<std::uint32_t>(rng());
      if (kind == Kind::kLongArray) e = rng();
      else if (kind == Kind::kIntArray) e = m.name.find("tablelookup") != std::string_view::npos ? r % 4 : r % 41 - 20;
      else e = std::bit_cast<std::uint32_t>(static_cast<float>(static_cast<std::int32_t>(r % 2001) - 1000) * 0.37f);
    }
    a.arrays.push_back(std::move(v));
  }
  return a;
}

jarray make_array(RecordingJni& jni, Kind kind, const std::vector<std::uint64_t>& bits, std::size_t from,
                  std::size_t count) {
  if (kind == Kind::kLongArray) {
    std::vector<std::int64_t> v(count);
    for (std::size_t k = 0; k < count; ++k) v[k] = static_cast<std::int64_t>(bits[from + k]);
    return jni.longs(v);
  }
  std::vector<std::int32_t> v(count);
  for (std::size_t k = 0; k < count; ++k) v[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits[from + k]));
  return jni.make(v);
}

std::vector<std::uint64_t> bits_of(const RecordingJni& jni, Kind kind, jarray array) {
  std::vector<std::uint64_t> out;
  if (kind == Kind::kLongArray) {
    for (auto v : jni.contents<std::int64_t>(array)) out.push_back(static_cast<std::uint64_t>(v));
  } else {
    for (auto v : jni.contents<std::uint32_t>(array)) out.push_back(v);
  }
  return out;
}

// How arrays are shared in a call: alias[p] = q < p makes parameter p the array of q.
using Aliasing = std::vector<int>;

// Runs m on elements [from, from + count) of every array parameter (a whole
// parameter: the table from long from / 2, so each index selects the same word;
// the sample angles as they are) and returns every array's bits afterwards.
std::vector<std::vector<std::uint64_t>> run(RecordingJni& jni, const NativeMethod& m, const Family& fam,
                                            const Arguments& a, const Aliasing& alias, std::size_t from,
                                            std::size_t count) {
  std::vector<Value> values(m.parameters.size());
  for (std::size_t p = 0; p < m.parameters.size(); ++p) {
    const Kind kind = m.parameters[p];
    if (kind == Kind::kFloat) {
      values[p].f = a.scalar;
    } else if (alias[p] >= 0) {
      values[p].array = values[static_cast<std::size_t>(alias[p])].array;
    } else if (static_cast<int>(p) == fam.whole) {
      const std::size_t start = kind == Kind::kLongArray ? from / 2 : 0;
      values[p].array = make_array(jni, kind, a.arrays[p], start, a.arrays[p].size() - start);
    } else {
      values[p].array = make_array(jni, kind, a.arrays[p], from, count);
    }
  }
  m.call(jni.env(), values);
  std::vector<std::vector<std::uint64_t>> out;
  for (std::size_t p = 0; p < m.parameters.size(); ++p) {
    const bool chunked = m.parameters[p] != Kind::kFloat && static_cast<int>(p) != fam.whole;
    out.push_back(chunked ? bits_of(jni, m.parameters[p], values[p].array) : std::vector<std::uint64_t>{});
  }
  return out;
}

// Plain; the output (last array) in place of the first input of its kind; and
// the second input the same array as the first.
std::vector<std::pair<std::string, Aliasing>> aliasings(const NativeMethod& m, const Family& fam) {
  const std::size_t k = m.parameters.size();
  std::vector<std::pair<std::string, Aliasing>> out = {{"plain", Aliasing(k, -1)}};
  int last = -1;
  for (std::size_t p = 0; p < k; ++p) {
    if (jav::testing::is_array(m.parameters[p]) && static_cast<int>(p) != fam.whole) last = static_cast<int>(p);
  }
  for (int p = 0; p < last; ++p) {
    if (m.parameters[static_cast<std::size_t>(p)] == m.parameters[static_cast<std::size_t>(last)] && p != fam.whole) {
      Aliasing in_place(k, -1);
      in_place[static_cast<std::size_t>(last)] = p;
      out.emplace_back("in place", in_place);
      break;
    }
  }
  if (k >= 3 && m.parameters[0] == m.parameters[1] && fam.whole != 1 && m.parameters[0] != Kind::kIntArray) {
    Aliasing two(k, -1);
    two[1] = 0;
    out.emplace_back("same two inputs", two);
  }
  return out;
}

TEST(LongCalls, EqualSingleSliceCallsBitForBitAndHoldAtMostOneSlice) {
  int methods = 0;
  for (const NativeMethod& m : jav::testing::native_methods()) {
    if (!m.linked()) continue;
    const auto fam = family_of(m);
    if (!fam) continue;
    ++methods;
    const bool vector_path = m.name[0] == 'v';
    const std::size_t slice = fam->slices.on(vector_path).slice;
    // Reference parts: multiples of eight, shorter than a slice (a quarter of it,
    // so that the reference takes a few calls, or 1000 elements at least).
    const std::size_t part = std::max<std::size_t>(1000, slice / 4 / 8 * 8);
    const std::size_t unit = slice == 0 ? jav::bridge::kRegionBlock : slice;
    for (std::size_t n : {unit - 1, unit, unit + 1, 2 * unit + 13}) {
      if (m.name == "vdivf2") n = n / 4 * 4;  // it refuses other lengths
      const Arguments args = make_arguments(m, *fam, n, n * 31 + m.name.size());
      for (const auto& [how, alias] : aliasings(m, *fam)) {
        SCOPED_TRACE(std::string(m.name) + " n=" + std::to_string(n) + " " + how);
        RecordingJni jni;
        const auto whole = run(jni, m, *fam, args, alias, 0, n);
        ASSERT_TRUE(jni.faults().empty()) << jni.faults().front();
        ASSERT_EQ(jni.outstanding(), 0);
        for (const auto& c : jni.calls()) {
          ASSERT_EQ(c.function.find("ArrayElements"), std::string::npos) << c.function;
        }
        for (const auto& r : jni.regions()) ASSERT_LE(static_cast<std::size_t>(r.length), jav::bridge::kRegionBlock);
        // A call of one slice holds its arrays once; a longer one at least twice,
        // the first hold over one slice of the family, none over the longest slice.
        const int gets = jni.critical_tally().gets;
        const int holds = jni.critical_sections();
        for (const auto& w : jni.written()) {
          ASSERT_LE(w.end - w.begin, w.section == 1 ? std::min(n, slice == 0 ? n : slice) : jav::bridge::kLongestSlice);
        }
        if (n > slice && fam->regions()) {
          EXPECT_EQ(gets, 0);
        } else if (n > slice) {
          EXPECT_GE(holds, 2);
        } else {
          EXPECT_EQ(holds, 1);
        }
        std::vector<std::vector<std::uint64_t>> parts(whole.size());
        for (std::size_t from = 0; from < n; from += part) {
          const std::size_t count = std::min(part, n - from);
          RecordingJni chunk_jni;
          const auto got = run(chunk_jni, m, *fam, args, alias, from, count);
          ASSERT_TRUE(chunk_jni.faults().empty()) << chunk_jni.faults().front();
          for (std::size_t p = 0; p < got.size(); ++p) parts[p].insert(parts[p].end(), got[p].begin(), got[p].end());
        }
        for (std::size_t p = 0; p < whole.size(); ++p) {
          ASSERT_EQ(whole[p].size(), parts[p].size()) << "parameter " << p;
          for (std::size_t i = 0; i < whole[p].size(); ++i) {
            ASSERT_EQ(whole[p][i], parts[p][i]) << "parameter " << p << " element " << i;
          }
        }
      }
    }
  }
  EXPECT_GE(methods, 60);
}

// A long table lookup checks every index before it delivers anything: one word
// outside the table, wherever it stands, leaves the output unchanged.
TEST(LongCalls, TableLookupWithOneIndexOutsideDeliversNothing) {
  for (const char* name : {"vtablelookup", "stablelookup"}) {
    const NativeMethod* m = jav::testing::find_native_method(name);
    ASSERT_NE(m, nullptr);
    if (!m->linked()) continue;
    const std::size_t n = 3 * row_slices(jav::kernels::integer_row_slices(), name)->on(name[0] == 'v').slice + 5;
    for (std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
      for (std::int32_t bad : {-1 - static_cast<std::int32_t>(at / 4 * 4), static_cast<std::int32_t>(2 * n)}) {
        RecordingJni jni;
        std::vector<std::int32_t> index(n, 1);
        index[at] = bad;
        const std::vector<std::int32_t> before(n, -7);
        std::vector<Value> args(3);
        args[0].array = jni.ints(index);
        args[1].array = jni.longs(std::vector<std::int64_t>(n, 5));
        args[2].array = jni.ints(before);
        m->call(jni.env(), args);
        EXPECT_TRUE(jni.faults().empty()) << jni.faults().front();
        EXPECT_EQ(jni.outstanding(), 0);
        EXPECT_EQ(jni.contents<std::int32_t>(args[2].array), before) << name << " index " << bad << " at " << at;
      }
    }
  }
}

}  // namespace
