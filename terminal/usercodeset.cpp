// Which codeset the locale gives the terminal. A library must not change
// the program's locale behind its back (setlocale changes how the whole
// program formats and classifies text), so the environment's locale is only
// read, through a locale object of its own.
#include "usercodeset.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace orvalith::detail {

namespace {

// "UTF-8", "utf8", "Utf_8" are the same codeset.
std::string folded(const std::string& name) {
  std::string out;
  for (char c : name)
    if (c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The codeset of an installed locale; false when it is not installed.
bool codeset_of(const std::string& locale, std::string& codeset) {
  locale_t l = ::newlocale(LC_CTYPE_MASK, locale.c_str(), static_cast<locale_t>(0));
  if (l == static_cast<locale_t>(0)) return false;
  codeset = ::nl_langinfo_l(CODESET, l);
  ::freelocale(l);
  return true;
}

// The part of a locale's name that names its codeset: "UTF-8" in
// "de_DE.UTF-8@euro".
std::string codeset_in_name(const std::string& locale) {
  std::size_t dot = locale.find('.');
  if (dot == std::string::npos) return "";
  return locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
}

}  // namespace

bool user_codeset::utf8() const {
  return folded(codeset) == "utf8";
}

bool user_codeset::ascii() const {
  const std::string f = folded(codeset);
  return f.empty() || f == "ansix3.41968" || f == "usascii" || f == "ascii";
}

user_codeset find_user_codeset() {
  const char* set = ::setlocale(LC_CTYPE, nullptr);
  std::string program = set ? set : "C";
  if (program != "C" && program != "POSIX") return {program, ::nl_langinfo(CODESET)};
  // The environment's, by the precedence setlocale(LC_CTYPE, "") follows.
  std::string wanted = "C";
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') {
      wanted = v;
      break;
    }
  }
  user_codeset found;
  if (codeset_of(wanted, found.codeset)) {
    found.locale = wanted;
  } else if (folded(codeset_in_name(wanted)) == "utf8") {
    // A container or a remote machine often lacks the user's locale while
    // the terminal still speaks UTF-8.
    found.codeset = "UTF-8";
  }
  return found;
}

bool ascii_forced(const char* (*env)(const char*)) {
  const char* v = env("ORVALITH_ASCII");
  return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}

}  // namespace orvalith::detail
