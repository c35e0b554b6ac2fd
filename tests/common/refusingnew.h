// The test program's own nothrow operator new, so that an object the
// library makes with new (std::nothrow) can be refused: while
// refusenothrownew is set, every such call gets null; every other allocation
// is left alone. Include it in exactly one source file of a test program: it
// defines the operator.
#pragma once

#include <cstddef>
#include <new>

namespace orvalithtest {
inline bool refusenothrownew = false;
}  // namespace orvalithtest

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (orvalithtest::refusenothrownew) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}
