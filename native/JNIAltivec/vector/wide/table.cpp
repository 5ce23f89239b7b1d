// The table of this target: its name, its width and the array form of every row.
#include "vector/targets.h"
#include "vector/wide/rows.h"
#include "vector/wide/simd.h"

#define JAV_STRING_(x) #x
#define JAV_STRING(x) JAV_STRING_(x)

namespace jav::wide::inline JAV_TARGET {

// In the order of the rows in vector/targets.h; constant-initialized, so the table is
// complete before any code runs.
extern const vec::Target kTable;
constinit const vec::Target kTable = {
    JAV_STRING(JAV_TARGET),
    kWidestLanes,
    {expf_quads, logf_quads, sinf_quads, cosf_quads, tanf_quads, acosf_quads, atanf_quads, sinhf_quads,
     tanhf_quads, sqrtf_quads, rsqrtf_quads, logbf_quads, fabf_quads, coshf_quads, log1pf_quads,
     expm1f_quads, asinhf_quads, acoshf_quads, atanhf_quads, asinf_quads},
    {atan2f_quads, divf_quads, copysignf_quads, nextafterf_quads, fmodf_quads, remainderf_quads, powf_quads},
    {scalbf_quads, ipowf_quads},
    remquof_quads,
    {classifyf_quads, signbitf_quads},
    tablelookup_quads,
};
static_assert(vec::row::kUnaryCount == 20 && vec::row::kBinaryCount == 7 && vec::row::kFloatIntCount == 2 &&
                  vec::row::kFloatWordCount == 2,
              "a row is missing from the table");

}  // namespace jav::wide::inline JAV_TARGET
