// Heap blocks, zero-terminated strings, and saving the screen and the cursor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvalith/console.h"

#include "orvalith/export.h"

namespace orvalith {

struct cur_info {
  unsigned char attribute;
  unsigned char curx;  // relative to the console window when saved
  unsigned char cury;
  std::uint16_t curtype;  // cursor shape: start scan line high, end low
};

char* getheap(std::uint32_t nbytes);  // null when no memory is left
void freeheap(void* heapptr);         // null does nothing
ORVALITH_API std::size_t hstrlen(const char* string);
ORVALITH_API char* hstrcpy(char* dest, const char* src);
ORVALITH_API void savevideo(text_info* ti, char** savedscr);
ORVALITH_API void restorevideo(text_info* ti, char** savedscr);
ORVALITH_API void savecursor(cur_info* ci);
ORVALITH_API void restorecursor(cur_info* ci);

}  // namespace orvalith
