/// \file
/// Heap blocks, zero-terminated strings, and saving the screen and the cursor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvalith/console.h"

#include "orvalith/export.h"

namespace orvalith {

/// A saved cursor: what savecursor() keeps and restorecursor() puts back.
struct cur_info {
  unsigned char attribute;  ///< the current attribute
  unsigned char curx;       ///< column, relative to the console window when saved
  unsigned char cury;       ///< row, relative to the console window when saved
  std::uint16_t curtype;    ///< cursor shape: start scan line high, end low
};

/// A heap block of nbytes, not initialised; null when no memory is left.
ORVALITH_API char* getheap(std::uint32_t nbytes);
/// Gives back a block from getheap(); null does nothing.
ORVALITH_API void freeheap(void* heapptr);
/// The length of a zero-terminated string.
ORVALITH_API std::size_t hstrlen(const char* string);
/// Copies src, its terminating zero included, to dest; returns dest.
ORVALITH_API char* hstrcpy(char* dest, const char* src);
/// Saves the console state in *ti and the whole screen in a new heap block,
/// *savedscr.
ORVALITH_API void savevideo(text_info* ti, char** savedscr);
/// Puts back the text mode, the console window and the screen savevideo()
/// saved, and frees and clears *savedscr.
ORVALITH_API void restorevideo(text_info* ti, char** savedscr);
/// Saves the attribute, the cursor position and its shape.
ORVALITH_API void savecursor(cur_info* ci);
/// Puts back what savecursor() saved.
ORVALITH_API void restorecursor(cur_info* ci);

}  // namespace orvalith
