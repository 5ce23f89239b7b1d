#include "profiles/peak_forms.h"

#include "vector/per_target.h"
#include "vector/targets.h"

// Each target's forms, defined in its own unit (profiles/peak_lanes.cpp).
JAV_PER_TARGET_TABLE(jav::profiles, jav::profiles::PeakForms, kPeakForms, peak_forms)

namespace jav::profiles {

const PeakForms& active_peak_forms() {
  // Initialised once, on the first call, so later calls skip the index lookup.
  static const PeakForms& chosen = peak_forms(vec::active_index());
  return chosen;
}

}  // namespace jav::profiles
