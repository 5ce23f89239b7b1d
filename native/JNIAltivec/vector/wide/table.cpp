// The table of this target: its name, its width and the array form of every row.
#include "vector/targets.h"
#include "vector/wide/rows.h"
#include "vector/wide/simd.h"

#define JAV_STRING_(x) #x
#define JAV_STRING(x) JAV_STRING_(x)

namespace jav::wide::inline JAV_TARGET {

// In the order of the rows in vector/targets.h (the unary and binary rows: the
// lines of vector/operations.h); constant-initialized, so the table is
// complete before any code runs.
extern const vec::Target kTable;
constinit const vec::Target kTable = {
    JAV_STRING(JAV_TARGET),
    kWidestLanes,
#define JAV_TABLE_FORM_(name, ...) name##f_quads,
    {JAV_UNARY_OPERATIONS(JAV_TABLE_FORM_)},
    {JAV_BINARY_OPERATIONS(JAV_TABLE_FORM_)},
#undef JAV_TABLE_FORM_
    {scalbf_quads, ipowf_quads},
    remquof_quads,
    {classifyf_quads, signbitf_quads},
    tablelookup_quads,
};
static_assert(vec::row::kFloatIntCount == 2 && vec::row::kFloatWordCount == 2, "a row is missing from the table");

}  // namespace jav::wide::inline JAV_TARGET
