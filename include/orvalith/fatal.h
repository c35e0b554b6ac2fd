/// \file
/// The fatal check: a failed condition clears the screen, reports which
/// operation failed and why, and ends the program with status 1.
#pragma once

#include "orvalith/export.h"

namespace orvalith {

/// When condition is 0: clears the screen, reports that fctname failed with
/// the catalogue's message errorcode and errortext, and ends the program
/// with status 1 (the report also goes to stderr once the terminal is given
/// back).
///
/// The name is also the standard assertion macro's. Declared with a
/// parenthesised declarator so that `<cassert>` may be included too; call it
/// as (orvalith::assert)(...) or, in code that never includes `<cassert>`,
/// plainly. The check runs in every build, NDEBUG included.
ORVALITH_API void(assert)(int condition, const char* fctname, int errorcode, const char* errortext);

/// The message catalogue: entries 1 to 80 are the library's messages; the
/// others are empty.
extern ORVALITH_API const char* const err[81];

}  // namespace orvalith
