// Which codeset the locale gives the terminal, and typed bytes in that
// codeset turned into the UTF-8 the key decoder reads.
#include "terminal/usercodeset.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "terminal/inputtranscoder.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. The feature test sits
// on a line of its own because a preprocessor that lacks __has_feature could not parse the call,
// even behind a defined() check.
#define ORVALITH_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVALITH_LSAN 1
#endif
#endif
#ifdef ORVALITH_LSAN
#include <sanitizer/lsan_interface.h>
#endif

using orvalith::detail::ascii_forced;
using orvalith::detail::find_user_codeset;
using orvalith::detail::input_transcoder;
using orvalith::detail::user_codeset;

namespace {

// Sets locale variables for one test and puts them back afterwards.
class environment {
 public:
  environment() {
    // All three variables are unset once they are saved, so a test starts from the same state
    // whatever the shell exported.
    for (const char* name : names) {
      const char* v = std::getenv(name);
      // The value is copied because a later setenv or unsetenv may invalidate the pointer from
      // getenv. An empty optional means unset, which is kept apart from set but empty.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(name);
    }
  }
  ~environment() {
    // saved_ runs parallel to names: entry i holds the old value of names[i].
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        ::setenv(names[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(names[i]);
    }
  }
  // Only the variables in names are put back, so any other variable a test changes must be
  // restored by the test itself.
  void set(const char* name, const char* value) { ::setenv(name, value, 1); }

 private:
  static constexpr const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(UserCodeset, FromTheEnvironmentWhereTheProgramLeftTheCLocale) {
  // A null pointer leaves the variable unset, while an empty string sets it to nothing.
  const struct {
    const char* name;
    const char *lc_all, *lc_ctype, *lang;
    bool utf8, ascii;
  } cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, false, true},
      {"LANG=C", nullptr, nullptr, "C", false, true},
      {"LANG=C.UTF-8", nullptr, nullptr, "C.UTF-8", true, false},
      {"LC_CTYPE over LANG", nullptr, "C.UTF-8", "C", true, false},
      {"LC_ALL over both", "C", "C.UTF-8", "C.UTF-8", false, true},
      {"an empty LC_ALL counts as unset", "", nullptr, "C.UTF-8", true, false},
      // Not installed here: the name tells.
      {"missing UTF-8 locale", nullptr, nullptr, "xx_YY.utf8", true, false},
      {"missing locale with a modifier", nullptr, nullptr, "xx_YY.UTF-8@euro", true, false},
      {"missing Latin-1 locale", nullptr, nullptr, "xx_YY.ISO-8859-1", false, true},
  };
  for (const auto& c : cases) {
    // Made anew in each round, so a variable set by one case is gone before the next case starts.
    environment env;
    if (c.lc_all) env.set("LC_ALL", c.lc_all);
    if (c.lc_ctype) env.set("LC_CTYPE", c.lc_ctype);
    if (c.lang) env.set("LANG", c.lang);
    user_codeset found = find_user_codeset();
    EXPECT_EQ(found.utf8(), c.utf8) << c.name << ": " << found.codeset;
    EXPECT_EQ(found.ascii(), c.ascii) << c.name << ": " << found.codeset;
  }
  // None of it changed the program's locale.
  EXPECT_STREQ(::setlocale(LC_CTYPE, nullptr), "C");
}

TEST(UserCodeset, TheProgramsOwnLocaleWins) {
  environment env;
  env.set("LANG", "C");
  // The environment says C and the program says C.UTF-8, so the result shows which of the two was
  // used. If the locale is missing, setlocale changes nothing and the early return leaves the C
  // locale in place.
  ASSERT_NE(::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  user_codeset found = find_user_codeset();
  ::setlocale(LC_CTYPE, "C");
  EXPECT_TRUE(found.utf8()) << found.codeset;
  EXPECT_EQ(found.locale, "C.UTF-8");
}

TEST(UserCodeset, AsciiForcedByTheEnvironment) {
  const struct {
    const char* value;
    bool forced;
  } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
  for (const auto& c : cases) {
    // A static can be used in the lambda without a capture, which keeps the lambda convertible to
    // a plain function pointer. It is assigned separately because an initialiser would run for the
    // first case only.
    static const char* value;
    value = c.value;
    auto env = [](const char* name) -> const char* {
      return std::string(name) == "ORVALITH_ASCII" ? value : nullptr;
    };
    EXPECT_EQ(ascii_forced(env), c.forced) << (c.value ? c.value : "(unset)");
  }
}

// glibc's newlocale keeps a copy of LOCPATH that it never frees: what is
// allocated meanwhile is not this library's to free.
struct glibc_leaks_allowed {
  glibc_leaks_allowed() {
#ifdef ORVALITH_LSAN
    // The calls must stay paired: each disable needs its enable on the same thread, or later leaks
    // would go unreported. Without AddressSanitizer the guard does nothing.
    __lsan_disable();
#endif
  }
  ~glibc_leaks_allowed() {
#ifdef ORVALITH_LSAN
    __lsan_enable();
#endif
  }
};

std::string converted(input_transcoder& t, const std::string& bytes) {
  std::string out;
  t.convert(bytes, out);
  return out;
}

TEST(InputTranscoder, Utf8PassesUnchanged) {
  input_transcoder t(user_codeset{"C.UTF-8", "UTF-8"});
  EXPECT_TRUE(t.passes_through());
  // The lone 0xff is not valid UTF-8, yet it has to come out as it went in.
  EXPECT_EQ(converted(t, "caf\xc3\xa9\x1b[A\xff"), "caf\xc3\xa9\x1b[A\xff");
}

// In ASCII (the C locale) bytes from 0x80 up are taken as Latin-1.
TEST(InputTranscoder, AsciiLocaleReadsLatin1) {
  input_transcoder t(user_codeset{"C", "ANSI_X3.4-1968"});
  EXPECT_FALSE(t.passes_through());
  // 0xE9 becomes two bytes: 0xC0 plus its top two bits (3) gives 0xC3, and 0x80 plus its low six
  // bits (0x29) gives 0xA9.
  EXPECT_EQ(converted(t, "caf\xe9"), "caf\xc3\xa9");
  EXPECT_EQ(converted(t, "\x1b\x4f\x50\xb1\xa4"), "\x1bOP\xc2\xb1\xc2\xa4");
  // The length is given because the leading NUL would otherwise end the string at once.
  EXPECT_EQ(converted(t, std::string("\0\r", 2)), std::string("\0\r", 2));
}

// A real single-byte locale, made for the test: ISO-8859-15 has the euro
// sign where Latin-1 has the currency sign.
TEST(InputTranscoder, SingleByteLocaleReadsItsCodeset) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvalith-locale-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The slash in the path makes localedef write a directory there instead of adding to the
  // system's archive. Its last part is the locale name that is looked up under LOCPATH.
  const std::string made = (dir / "de_DE.ISO-8859-15").string();
  const std::string command = "localedef -f ISO-8859-15 -i de_DE " + made + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "localedef cannot make an ISO-8859-15 locale here (Debian: locales)";
  }
  environment env;
  env.set("LANG", "de_DE.ISO-8859-15");
  // The environment guard does not cover LOCPATH, so it is saved and restored by hand.
  const char* locpath = std::getenv("LOCPATH");
  const std::optional<std::string> saved_locpath =
      locpath ? std::optional<std::string>(locpath) : std::nullopt;
  ::setenv("LOCPATH", dir.c_str(), 1);
  glibc_leaks_allowed allowed;
  user_codeset found = find_user_codeset();
  EXPECT_EQ(found.codeset, "ISO-8859-15");
  EXPECT_FALSE(found.utf8());
  EXPECT_FALSE(found.ascii());
  {
    // The inner scope ends the transcoder before the locale's directory is removed.
    input_transcoder t(found);
    EXPECT_EQ(converted(t, "\xa4\xe9\x1b[B"), "\xe2\x82\xac\xc3\xa9\x1b[B");
  }
  if (saved_locpath)
    ::setenv("LOCPATH", saved_locpath->c_str(), 1);
  else
    ::unsetenv("LOCPATH");
  std::filesystem::remove_all(dir);
}

}  // namespace
