// The checks of the fuzz targets: a failed one names its file and line
// before the fuzzer reports the crash.
#pragma once

#include <cstdio>

namespace orvalithfuzz {

inline void checkat(bool ok, const char* file, int line) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: check failed\n", file, line);
  __builtin_trap();
}

}  // namespace orvalithfuzz

#define check(ok) ::orvalithfuzz::checkat((ok), __FILE__, __LINE__)
