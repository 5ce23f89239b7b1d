/*
 * Collects every target's profile functions into one array, read by index or for the active
 * target.
 */
#include "profiles/peak_forms.h"

#include "vector/target_list.h"
#include "vector/targets.h"

// Each target's forms, defined in its own unit (profiles/peak_lanes.cpp).
#define JAV_DECLARE_PEAK_FORMS(name)                    \
  namespace jav::profiles::inline name {                \
  extern const jav::profiles::PeakForms kPeakForms;     \
  }
JAV_FOR_EACH_TARGET(JAV_DECLARE_PEAK_FORMS)
#undef JAV_DECLARE_PEAK_FORMS

namespace jav::profiles {

// The index is not checked: it must be a position in the JAV_FOR_EACH_TARGET order.
const PeakForms& peak_forms(std::size_t index) {
#define JAV_PEAK_FORMS(name) &jav::profiles::name::kPeakForms,
  static constexpr const PeakForms* kForms[] = {JAV_FOR_EACH_TARGET(JAV_PEAK_FORMS)};
#undef JAV_PEAK_FORMS
  return *kForms[index];
}

const PeakForms& active_peak_forms() {
  // Initialised once, on the first call, so later calls skip the index lookup.
  static const PeakForms& chosen = peak_forms(vec::active_index());
  return chosen;
}

}  // namespace jav::profiles
