// ncurses is used for its terminfo database only. This is the only file that
// includes <curses.h>; its macros clash with the console's own names (getch,
// clear, erase ...).
#include "terminfocaps.h"

#include "model/keydecoder.h"
#include "orvalith/keycodes.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace orvalith::detail {

std::string without_padding(const char* s) {
  std::string out;
  if (!s) return out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* q = p + 2;
      while ((*q >= '0' && *q <= '9') || *q == '.' || *q == '*' || *q == '/') ++q;
      if (*q == '>') {
        p = q;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

namespace {

const char* raw_cap(const char* name) {
  char* s = ::tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
  return s;
}

std::string cap(const char* name) {
  return without_padding(raw_cap(name));
}

// Parameterised strings keep their padding until they are expanded.
std::string raw_string(const char* name) {
  const char* s = raw_cap(name);
  return std::string(s ? s : "");
}

bool flag(const char* name) {
  return ::tigetflag(const_cast<char*>(name)) > 0;
}

}  // namespace

bool speaks_xterm_mouse(const char* term, const std::string& kmous) {
  if (!kmous.empty()) return true;
  if (!term) return false;
  const std::string_view type(term);
  for (std::string_view family : {"xterm", "tmux", "screen", "rxvt"})
    if (type.substr(0, family.size()) == family) return true;
  return false;
}

bool read_terminfo(const char* term, terminal_caps& caps) {
  int error = 0;
  if (::setupterm(const_cast<char*>(term), STDOUT_FILENO, &error) != OK) return false;
  terminal_caps c;
  c.smcup = cap("smcup");
  c.rmcup = cap("rmcup");
  c.civis = cap("civis");
  c.cnorm = cap("cnorm");
  c.sgr0 = cap("sgr0");
  c.bold = cap("bold");
  c.blink = cap("blink");
  c.rev = cap("rev");
  c.smul = cap("smul");
  c.el = cap("el");
  c.clear = cap("clear");
  c.bel = cap("bel");
  c.rmam = cap("rmam");
  c.smam = cap("smam");
  c.sc = cap("sc");
  c.rc = cap("rc");
  c.home = cap("home");
  c.cub1 = cap("cub1");
  c.cuf1 = cap("cuf1");
  c.cuu1 = cap("cuu1");
  c.cud1 = cap("cud1");
  c.smacs = cap("smacs");
  c.rmacs = cap("rmacs");
  c.enacs = cap("enacs");
  c.acsc = cap("acsc");
  c.il1 = cap("il1");
  c.dl1 = cap("dl1");
  c.cup = raw_string("cup");
  c.hpa = raw_string("hpa");
  c.vpa = raw_string("vpa");
  c.cuf = raw_string("cuf");
  c.cub = raw_string("cub");
  c.cuu = raw_string("cuu");
  c.cud = raw_string("cud");
  c.ech = raw_string("ech");
  c.rep = raw_string("rep");
  c.setaf = raw_string("setaf");
  c.setab = raw_string("setab");
  c.setf = raw_string("setf");
  c.setb = raw_string("setb");
  c.il = raw_string("il");
  c.dl = raw_string("dl");
  const std::string ps = cap("PS"), pe = cap("PE");
  if ((ps.empty() || ps == paste_start) && (pe.empty() || pe == paste_end)) {
    c.paste_on = cap("BE");
    c.paste_off = cap("BD");
  }
  if (c.paste_on.empty() || c.paste_off.empty()) c.paste_on.clear(), c.paste_off.clear();
  const char* name = term ? term : std::getenv("TERM");
  if (speaks_xterm_mouse(name, cap("kmous"))) {
    c.mouse_on = "\x1b[?1000h\x1b[?1006h";
    c.mouse_off = "\x1b[?1006l\x1b[?1000l";
  }
  c.colors = ::tigetnum(const_cast<char*>("colors"));
  c.am = flag("am");
  c.xenl = flag("xenl");
  c.bce = flag("bce");
  static const struct {
    const char* name;
    int key;
  } key_names[] = {
      {"kf1", keyf1},        {"kf2", 256 + 0x3C},  {"kf3", 256 + 0x3D},   {"kf4", 256 + 0x3E},
      {"kf5", 256 + 0x3F},   {"kf6", 256 + 0x40},  {"kf7", 256 + 0x41},   {"kf8", 256 + 0x42},
      {"kf9", 256 + 0x43},   {"kf10", keyf10},     {"kf11", 256 + 0x85},  {"kf12", 256 + 0x86},
      {"khome", 256 + 0x47}, {"kend", 256 + 0x4F}, {"kpp", 256 + 0x49},   {"knp", keypgdn},
      {"kich1", 256 + 0x52}, {"kdch1", keydel},    {"kcbt", keyshifttab}, {"kcuu1", keyup},
      {"kcud1", keydown},    {"kcub1", keyleft},   {"kcuf1", keyright},   {"kent", keyenter},
  };
  for (const auto& k : key_names) {
    std::string s = cap(k.name);
    // Only escape sequences: a plain byte here would hide an ordinary key.
    if (s.size() >= 2 && s[0] == '\x1b') c.keys.emplace_back(s, k.key);
  }
  ::del_curterm(cur_term);
  caps = std::move(c);
  return true;
}

namespace {

// xterm's patch number from its XTERM_VERSION, "XTerm(379)" or
// "X.Org 7.7.0(379)": the number in the last parentheses. A large number
// when there is none (not xterm, or a form not known here).
long xterm_patch(const char* version) {
  constexpr long unknown = 1L << 30;
  if (version == nullptr) return unknown;
  const char* open = std::strrchr(version, '(');
  if (open == nullptr || open[1] < '0' || open[1] > '9') return unknown;
  char* end = nullptr;
  long patch = std::strtol(open + 1, &end, 10);
  return *end == ')' ? patch : unknown;
}

}  // namespace

bool rep_unreliable(const char* (*env)(const char*)) {
  auto is = [&](const char* name, const char* value) {
    const char* v = env(name);
    return v != nullptr && std::strcmp(v, value) == 0;
  };
  auto set = [&](const char* name) {
    const char* v = env(name);
    return v != nullptr && *v != '\0';
  };
  // Terminal.app and JetBrains' terminal say xterm-256color but repeat
  // wrongly or not at all; tmux (before 3.5) and screen repeat only ASCII
  // right, whatever TERM the user set inside them; xterm itself repeated
  // only Latin-1 characters before its patch 357, which leaves the shades
  // and lines of a screen unrepeated. Where none of these shows (tmux or
  // screen reached over ssh with TERM=xterm-256color), the user says so
  // with ORVALITH_NOREP.
  return is("TERM_PROGRAM", "Apple_Terminal") || is("TERMINAL_EMULATOR", "JetBrains-JediTerm") ||
         set("TMUX") || set("STY") || xterm_patch(env("XTERM_VERSION")) < 357 ||
         set("ORVALITH_NOREP");
}

std::string expand_cap(const std::string& s, int a) {
  if (s.empty()) return {};
  return without_padding(::tiparm(s.c_str(), a));
}

std::string expand_cap(const std::string& s, int a, int b) {
  if (s.empty()) return {};
  return without_padding(::tiparm(s.c_str(), a, b));
}

}  // namespace orvalith::detail
