// Typed bytes in the codeset of the user's locale turned into UTF-8, which
// the key decoder reads. ASCII, and with it every escape sequence, passes
// unchanged.
#pragma once

#include <locale.h>

#include <cwchar>
#include <string>
#include <string_view>

#include "usercodeset.h"

namespace orvalith::detail {

class input_transcoder {
 public:
  explicit input_transcoder(const user_codeset& codeset);
  ~input_transcoder();
  input_transcoder(const input_transcoder&) = delete;
  input_transcoder& operator=(const input_transcoder&) = delete;

  // The terminal types UTF-8 already: nothing to convert.
  bool passes_through() const { return how_ == how::pass; }
  // Appends the UTF-8 of bytes read from the terminal. A byte that is no
  // character of the codeset is dropped; a character whose bytes are cut
  // off at the end of in waits for the rest.
  void convert(std::string_view in, std::string& out);

 private:
  enum class how { pass, latin1, locale };
  how how_ = how::pass;
  locale_t locale_ = static_cast<locale_t>(0);
  std::mbstate_t state_{};
  bool partial_ = false;  // state_ holds the first bytes of a character
};

}  // namespace orvalith::detail
