// The one mechanism for what each vector target builds in its own units: one constant
// object per target, defined in the target's namespace (`space::<target>`, inline in
// those units, as in vector/wide/simd.h), and read by the baseline code through the
// target's index, the order of vec::target (JNIALTIVEC_TARGETS, widest first).
//
// A new target is one more entry of the build's target list; the tables follow.
#pragma once

#include <cstddef>

#include "vector/target_list.h"

#define JAV_PER_TARGET_DECLARE_(target, space, type, symbol) \
  namespace space::inline target {                           \
  extern const type symbol;                                  \
  }
#define JAV_PER_TARGET_ADDRESS_(target, space, type, symbol) &space::target::symbol,
#define JAV_PER_TARGET_COUNT_(target) +1

// The number of targets of this build.
#define JAV_TARGET_COUNT (0 JAV_FOR_EACH_TARGET(JAV_PER_TARGET_COUNT_))

// At file scope: declares `const type space::<target>::symbol` for every target and
// defines `const type& space::accessor(std::size_t index)`, the object of the target
// vec::target(index).
#define JAV_PER_TARGET_TABLE(space, type, symbol, accessor)                         \
  JAV_FOR_EACH_TARGET(JAV_PER_TARGET_DECLARE_, space, type, symbol)                \
  namespace space {                                                                 \
  const type& accessor(std::size_t index) {                                         \
    static constexpr const type* kObjects[] = {                                     \
        JAV_FOR_EACH_TARGET(JAV_PER_TARGET_ADDRESS_, space, type, symbol)};        \
    return *kObjects[index];                                                        \
  }                                                                                 \
  }
