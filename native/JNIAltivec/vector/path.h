// The two paths of every operation: the vector path (v...), whose whole quads go
// through the lanes, and the scalar path (s...), one element at a time.
#pragma once

namespace jav {

enum class Path { kVector, kScalar };

}  // namespace jav
