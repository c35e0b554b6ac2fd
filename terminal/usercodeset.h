// The codeset the user's terminal works in, as the locale tells it: UTF-8,
// or another (ASCII, ISO-8859-1 ...), in which case the frames keep below
// 0x80 and typed bytes are read in that codeset.
#pragma once

#include <string>

namespace orvalith::detail {

struct user_codeset {
  // The locale it comes from; "" when the environment names one that is
  // not installed here.
  std::string locale;
  // As nl_langinfo(CODESET) names it: "UTF-8", "ISO-8859-1",
  // "ANSI_X3.4-1968" (ASCII, the C locale's); "" when not known.
  std::string codeset;

  bool utf8() const;
  // Only ASCII, or not known: typed bytes from 0x80 up are then taken as
  // Latin-1, what an 8-bit terminal sends.
  bool ascii() const;
};

// The locale the program set for LC_CTYPE; where it left that at "C" or
// "POSIX" (as a program that never calls setlocale does), the one the
// environment names (LC_ALL, LC_CTYPE, LANG), read without changing the
// program's own. An environment's locale that is not installed still
// counts as UTF-8 when its name says so ("en_US.UTF-8").
user_codeset find_user_codeset();

// ORVALITH_ASCII is set (and not "0"): the terminal gets no UTF-8 even in
// a UTF-8 locale. env looks a variable up (nullptr: not set).
bool ascii_forced(const char* (*env)(const char*));

}  // namespace orvalith::detail
