// For a test program linked with -Wl,--wrap=malloc: every direct call of
// malloc goes through the wrapper below, and getheap is the library's only
// direct caller, so failing the n-th call fails the n-th getheap. Include it
// in exactly one source file of such a program: it defines the wrapper.
#pragma once

#include <cstddef>

extern "C" void* __real_malloc(std::size_t size);

namespace orvalithtest {
// Counts down the calls still to succeed; the call that finds it at 1 gets
// null. 0: every call succeeds.
inline int succeedbeforefailing = 0;

inline void failnthallocation(int n) {
  succeedbeforefailing = n;
}
}  // namespace orvalithtest

extern "C" void* __wrap_malloc(std::size_t size) {
  int& count = orvalithtest::succeedbeforefailing;
  if (count > 0 && --count == 0) return nullptr;
  return __real_malloc(size);
}
