// The frame of every element-wise native method.
//
// Opening, in this order: a null required array ends the call before any JNI
// call; the length of every non-null array is read, in argument order, before the
// first critical access; the element count n follows from the lengths (by default
// the smallest length of the required arrays; a method may instead refuse
// lengths it does not accept); the output is usable when it is non-null and at
// least n long. Then critical access to the arrays in argument order (the output
// only when usable), the computation, and the releases in the same order:
// read-only arrays with JNI_ABORT, arrays that received results with mode 0.
//
// Between the first critical get and the last release the frame calls no JNI
// function and the body does nothing but arithmetic and memory copies.
//
// A call whose output is unusable delivers nothing, so unless it also writes a
// required array in place it returns after reading the lengths. When a critical
// get yields no pointer, everything taken so far is released with JNI_ABORT and
// nothing is delivered.
#pragma once

#include <jni.h>

#include <array>
#include <cstddef>
#include <limits>

#include "bridge/critical.h"

namespace jav::bridge {

enum class Role : unsigned char {
  kInput,    // required; only read
  kInPlace,  // required; receives results in place
  kOutput,   // optional; receives the results when usable
};

struct Operand {
  jarray array;
  Role role;
};

enum class Outcome : unsigned char {
  kDone,          // computed and delivered
  kNotDelivered,  // the output failed the reuse rule; nothing changed
  kNullArray,     // a required array was null; no JNI call was made
  kRefused,       // the lengths were refused; only lengths were read
  kNoAccess,      // the JVM yielded no storage for an array; nothing changed
};

template <std::size_t N>
using Lengths = std::array<jsize, N>;  // -1 for a null (optional) array

// Default element count: the smallest length among the required arrays.
struct ShortestRequired {
  template <std::size_t N>
  jsize operator()(const std::array<Operand, N>& operands, const Lengths<N>& lengths) const {
    jsize n = std::numeric_limits<jsize>::max();
    for (std::size_t i = 0; i < N; ++i) {
      if (operands[i].role != Role::kOutput && lengths[i] < n) n = lengths[i];
    }
    return n;
  }
};

// The storage of each operand, in argument order; a null output entry means the
// results are not delivered (the body must then not store through it).
template <std::size_t N>
struct Storage {
  std::array<void*, N> data;
  template <class T>
  T* at(std::size_t i) const {
    return static_cast<T*>(data[i]);
  }
};

// Runs body(storage, n) inside the frame. sizing(operands, lengths) gives n, or a
// negative value to refuse the call.
template <std::size_t N, class Body, class Sizing = ShortestRequired>
Outcome elementwise(JNIEnv* env, const std::array<Operand, N>& operands, Body&& body,
                    Sizing&& sizing = {}) {
  bool writes_in_place = false;
  for (const Operand& op : operands) {
    if (op.role != Role::kOutput && op.array == nullptr) return Outcome::kNullArray;
    writes_in_place = writes_in_place || op.role == Role::kInPlace;
  }

  Lengths<N> lengths{};
  for (std::size_t i = 0; i < N; ++i) {
    lengths[i] = operands[i].array != nullptr ? env->GetArrayLength(operands[i].array) : -1;
  }
  const jsize n = sizing(operands, lengths);
  if (n < 0) return Outcome::kRefused;

  std::array<bool, N> usable{};
  bool delivers = true;
  for (std::size_t i = 0; i < N; ++i) {
    usable[i] = operands[i].role != Role::kOutput || lengths[i] >= n;
    delivers = delivers && usable[i];
  }
  if (!delivers && !writes_in_place) return Outcome::kNotDelivered;

  CriticalSpan<N> span(env);
  Storage<N> storage{};
  for (std::size_t i = 0; i < N; ++i) {
    if (!usable[i]) continue;
    const jint mode = operands[i].role == Role::kInput ? JNI_ABORT : 0;
    storage.data[i] = span.take(operands[i].array, mode);
    if (storage.data[i] == nullptr) return Outcome::kNoAccess;
  }
  body(storage, static_cast<std::size_t>(n));
  span.commit();
  return delivers ? Outcome::kDone : Outcome::kNotDelivered;
}

}  // namespace jav::bridge
