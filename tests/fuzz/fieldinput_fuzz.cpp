// Fuzzes field editing: random keys, pastes and clicks on a field of random
// capacity, visible length, filter, extra characters, flags, colours and
// default answer, in a window of random place and size. After every key the answer fits its
// capacity and is terminated, the field shows the answer from a first
// visible index that keeps the view inside the capacity, the cursor stands
// at an insertion point within the answer and is hidden exactly when the
// answer is full and the insertion point behind it, and nothing outside the
// field changed. At the end the caller's cursor is back, and closing the
// window gives the screen back exactly.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/screenpattern.h"
#include "fuzzcheck.h"
#include "orvalith.h"

namespace hl = orvalith::headless;
using orvalith::tfield;
using orvalith::twindow;

namespace {

// Keys with a role in a field or in a form, and some without one.
const int specialkeys[] = {
    orvalith::keybackspace, orvalith::keytab, orvalith::keyenter, orvalith::keyesc,
    orvalith::keyshifttab,  orvalith::keyup,  orvalith::keydown,  orvalith::keyleft,
    orvalith::keyright,     orvalith::keydel, hl::key(0x47),      hl::key(0x4F),
    hl::key(0x52),          hl::key(0x3C),    orvalith::keypgdn,  orvalith::keyaltx};

// Starts a paste of the bytes after the next one, which gives their number.
constexpr std::uint8_t pastebyte = 127;
// A click on the field's row, in the cell (from two before the field to two
// behind it) that the next byte gives.
constexpr std::uint8_t clickbyte = 126;

int keyfrom(std::uint8_t b) {
  if (b == 0) return orvalith::keybackspace;  // getch's 0 starts an extended key
  if (b < 128) return b;
  if (b < 128 + std::size(specialkeys)) return specialkeys[b - 128];
  return b;  // code page 437 characters 144 to 255
}

struct cells {
  std::vector<unsigned char> chars, attrs;
  bool operator==(const cells&) const = default;
};

cells take() {
  cells c;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      c.chars.push_back(hl::charat(x, y));
      c.attrs.push_back(hl::attrat(x, y));
    }
  return c;
}

struct cursorstate {
  int x, y;
  std::uint16_t shape;
  unsigned char attribute;
  bool operator==(const cursorstate&) const = default;
};

cursorstate cursornow() {
  orvalith::text_info ti;
  orvalith::gettextinfo(&ti);
  return {orvalith::wherex(), orvalith::wherey(), orvalith::getcursorshape(), ti.attribute};
}

// Each answer character takes one cell; those the console treats as
// movements show as blanks.
unsigned char glyph(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u == 7 || u == 8 || u == 10 || u == 13 ? ' ' : u;
}

// The answer fits and is terminated; its length.
int checkedlength(const tfield& f) {
  check(f.fieldanswer[f.fieldanswerlength] == '\0');
  const int len = static_cast<int>(std::strlen(f.fieldanswer));
  check(len <= f.fieldanswerlength);
  return len;
}

// The field's cells outside it as they were; inside, the answer from some
// first visible index p in the editing colour, then blanks; the view and
// the cursor by the rules.
void checkediting(const twindow& w, const tfield& f, const cells& before) {
  const int len = checkedlength(f);
  const int x0 = w.wincol + f.fieldcol, y = w.winrow + f.fieldrow;
  const int fl = f.fieldlength, cap = f.fieldanswerlength;
  check(f.fieldcol >= 1 && x0 + fl - 1 <= w.wincol + w.winwidth - 2);
  check(f.fieldrow >= 1 && f.fieldrow <= w.winheight - 2);

  const cells now = take();
  for (std::size_t i = 0; i < now.chars.size(); ++i) {
    const int x = static_cast<int>(i % 80) + 1, row = static_cast<int>(i / 80) + 1;
    if (row == y && x >= x0 && x < x0 + fl) continue;
    check(now.chars[i] == before.chars[i] && now.attrs[i] == before.attrs[i]);
  }
  const auto editing = static_cast<unsigned char>(f.fieldbackcolor * 16 + f.fieldforecoloron);
  for (int i = 0; i < fl; ++i) check(hl::attrat(x0 + i, y) == editing);

  const bool hidden = orvalith::getcursorshape() == orvalith::cursorshapehidden;
  check(hidden || orvalith::getcursorshape() == orvalith::cursorshapenormal);
  const int cursor = hidden ? fl : orvalith::wherex() - x0;
  if (!hidden) check(orvalith::wherey() == y && cursor >= 0 && cursor < fl);

  bool found = false;
  for (int p = 0; p <= len && p + fl <= cap && !found; ++p) {
    bool shows = true;
    for (int i = 0; i < fl && shows; ++i) {
      const unsigned char want = p + i < len ? glyph(f.fieldanswer[p + i]) : ' ';
      shows = hl::charat(x0 + i, y) == want;
    }
    if (!shows) continue;
    const int ip = p + cursor;
    found = ip <= len && (hidden == (len == cap && ip == cap));
  }
  check(found);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 14) return 0;
  hl::enable();
  orvalith::mouseon(1);
  orvalithtest::paintpattern();
  const cells screen = take();

  twindow w;
  w.winsetpos(2 + data[0] % 23, 1 + data[1] % 80);
  w.winsetsize(3 + data[2] % 23, 6 + data[3] % 75);
  w.winsetcolors(data[10] % 8, 15);
  w.winopen();
  const int interior = w.wingetwidth() - 2;
  const int capacity = 1 + data[4] % 60;
  w.fieldsetlengths(capacity, 1 + data[5] % interior);
  const int ftr = data[6] % 5;
  const int caps = data[7] & 1, restore = (data[7] >> 1) & 1, empty = (data[7] >> 2) & 1;
  w.fieldsetattrib(caps, restore, empty);
  w.fieldsetcolors(data[10] % 8 == 7 ? -1 : data[10] % 8, data[11] % 16, data[11] / 16);

  std::size_t at = 14;
  const auto take_bytes = [&](std::size_t n) {
    std::string s;
    for (; n > 0 && at < size; --n, ++at) s += static_cast<char>(data[at]);
    return s;
  };
  std::string extra = take_bytes(data[12] % 6);
  extra = extra.c_str();  // a text: up to its first NUL
  // Without empty answers, the editing must be able to end: 'Q' is then
  // always a character the field takes.
  if (ftr == 4 && !empty) extra += 'Q';
  w.fieldsetftr(ftr, extra.c_str());
  const std::string start = take_bytes(data[13] % 70);
  w.fieldcreate(data[8] % 30 - 5, data[9] % 90 - 5, start.c_str(), nullptr);
  const tfield& f = *w.fieldfirst;
  checkedlength(f);

  orvalith::gotoxy(1 + data[0] % 80, 1 + data[1] % 25);
  orvalith::textattr(data[11]);
  orvalith::_setcursortype(data[2] & 1 ? orvalith::_NORMALCURSOR : orvalith::_NOCURSOR);
  const cursorstate caller = cursornow();
  const cells before = take();
  const int x0 = w.wincol + f.fieldcol, y = w.winrow + f.fieldrow;
  std::vector<unsigned char> fieldbefore;
  for (int i = 0; i < f.fieldlength; ++i) fieldbefore.push_back(hl::charat(x0 + i, y));

  hl::clearinput();
  hl::look([&] { checkediting(w, f, before); });
  for (; at < size; ++at) {
    if (data[at] == pastebyte && at + 1 < size) {
      // A paste of the bytes that follow, as the terminal sends them: only
      // text for the field, whatever keys or markers they seem to hold.
      const std::size_t n = 1 + data[++at] % 24;
      ++at;
      hl::paste(take_bytes(n));
      --at;
    } else if (data[at] == clickbyte && at + 1 < size) {
      hl::click(x0 - 2 + data[++at] % (f.fieldlength + 4), y);
    } else {
      hl::typekeys({keyfrom(data[at])});
    }
    hl::look([&] { checkediting(w, f, before); });
  }
  // Then to the answer's end, one character off it to make room, a
  // character every filter takes, and Enter: the editing ends, also where
  // the answer was blanks only and empty answers are not allowed.
  std::vector<int> ending(static_cast<std::size_t>(capacity), orvalith::keyright);
  ending.insert(ending.end(), {orvalith::keybackspace, ftr == 2 ? '1' : 'Q', orvalith::keyenter});
  hl::typekeys(ending);
  int result = 0;
  try {
    result = w.fieldinput(1);
  } catch (const hl::inputexhausted&) {
    check(false);  // the last Enter ends every edit
  }
  check(result == orvalith::keyenter || result == orvalith::keyesc || result == orvalith::keytab ||
        result == orvalith::keyshifttab);

  const int len = checkedlength(f);
  check(len == 0 || f.fieldanswer[len - 1] != ' ');
  check(cursornow() == caller);
  const cells after = take();
  for (std::size_t i = 0; i < after.chars.size(); ++i) {
    const int x = static_cast<int>(i % 80) + 1, row = static_cast<int>(i / 80) + 1;
    const bool infield = row == y && x >= x0 && x < x0 + f.fieldlength;
    if (infield && restore)
      check(after.chars[i] == before.chars[i] && after.attrs[i] == before.attrs[i]);
    if (!infield) check(after.chars[i] == before.chars[i] && after.attrs[i] == before.attrs[i]);
  }
  w.winclose();
  check(take() == screen);
  return 0;
}
