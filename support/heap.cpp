// Heap blocks and zero-terminated strings.
#include <cstdlib>
#include <cstring>

#include "orvalith/support.h"

namespace orvalith {

char* getheap(std::uint32_t nbytes) {
  // A request for no bytes still gives a distinct block, as callers expect
  // a non-null pointer for every successful allocation.
  return static_cast<char*>(std::malloc(nbytes ? nbytes : 1));
}

void freeheap(void* heapptr) {
  std::free(heapptr);
}

std::size_t hstrlen(const char* string) {
  return std::strlen(string);
}

char* hstrcpy(char* dest, const char* src) {
  std::memmove(dest, src, std::strlen(src) + 1);
  return dest;
}

}  // namespace orvalith
