// The conversion of typed bytes to UTF-8. The locale's conversion is used
// through uselocale on the reading thread alone, so the program's own
// locale stays as it set it.
#include "inputtranscoder.h"

#include "model/glyphs.h"

namespace orvalith::detail {

input_transcoder::input_transcoder(const user_codeset& codeset) {
  if (codeset.utf8()) return;
  // Bytes from 0x80 up have no meaning in ASCII; an 8-bit terminal in such
  // a locale sends Latin-1, whose code points are its bytes.
  how_ = how::latin1;
  if (codeset.ascii() || codeset.locale.empty()) return;
  locale_ = ::newlocale(LC_CTYPE_MASK, codeset.locale.c_str(), static_cast<locale_t>(0));
  if (locale_ != static_cast<locale_t>(0)) how_ = how::locale;
}

input_transcoder::~input_transcoder() {
  if (locale_ != static_cast<locale_t>(0)) ::freelocale(locale_);
}

void input_transcoder::convert(std::string_view in, std::string& out) {
  if (how_ == how::pass) {
    out += in;
    return;
  }
  locale_t before = static_cast<locale_t>(0);
  if (how_ == how::locale) before = ::uselocale(locale_);
  for (char c : in) {
    auto b = static_cast<unsigned char>(c);
    if (!partial_ && b < 0x80) {
      out += c;
    } else if (how_ == how::latin1) {
      append_utf8(out, b);
    } else {
      // glibc's wide characters are Unicode code points.
      wchar_t wc = 0;
      std::size_t n = std::mbrtowc(&wc, &c, 1, &state_);
      partial_ = n == static_cast<std::size_t>(-2);
      if (partial_) continue;
      if (n == static_cast<std::size_t>(-1)) {
        // Not a character: dropped, but an ASCII byte that broke one off
        // (an ESC, say) is kept.
        state_ = std::mbstate_t{};
        if (b < 0x80) out += c;
        continue;
      }
      append_utf8(out, static_cast<char32_t>(wc));
    }
  }
  if (how_ == how::locale) ::uselocale(before);
}

}  // namespace orvalith::detail
