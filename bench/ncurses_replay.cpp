// The screens of a run of the demonstration program drawn through ncurses,
// for the terminal benchmark's comparison: what a curses program sends to
// make the same changes. Not part of the library (which reads only terminfo
// through curses).
//
//   ncurses_replay FILE   draws the first screen of FILE, then the next one
//                         at each key n, and ends at q
//
// FILE holds screens one after the other: a line "x y" (the cursor, 0 0
// when hidden), then 25 lines of 80 cells, each a hex digit of foreground
// and one of background (PC colours) and the glyph in UTF-8.
#define NCURSES_NOMACROS
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int rows = 25, cols = 80;

struct picture {
  int cursor_x = 0, cursor_y = 0;
  std::vector<std::string> lines;
};

int hex(char c) {
  return c >= 'a' ? c - 'a' + 10 : c - '0';
}

int ansi(int pc) {
  return (pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2);
}

// The colour pair of a foreground and background, made on first use.
short pairfor(int fg, int bg, attr_t& attrs) {
  attrs = A_NORMAL;
  if (COLORS >= 16) return static_cast<short>(1 + bg * 16 + fg);
  if (fg & 8) attrs = A_BOLD;
  // Pair 0 is the terminal's own white on black.
  int p = bg * 8 + (fg & 7);
  return static_cast<short>(p == 7 ? 0 : p == 0 ? 7 : p);
}

void draw(const picture& s) {
  for (int y = 0; y < rows; ++y) {
    const std::string& line = s.lines[static_cast<std::size_t>(y)];
    std::size_t i = 0;
    for (int x = 0; x < cols && i + 2 < line.size(); ++x) {
      int fg = hex(line[i]), bg = hex(line[i + 1]);
      i += 2;
      std::mbstate_t state{};
      wchar_t wc[2] = {L' ', 0};
      std::size_t n = std::mbrtowc(wc, line.data() + i, line.size() - i, &state);
      i += n == 0 || n > 4 ? 1 : n;
      attr_t attrs;
      short pair = pairfor(fg, bg, attrs);
      cchar_t cc;
      setcchar(&cc, wc, attrs, pair, nullptr);
      mvadd_wch(y, x, &cc);
    }
  }
  if (s.cursor_x > 0) {
    curs_set(1);
    move(s.cursor_y - 1, s.cursor_x - 1);
  } else {
    curs_set(0);
  }
  refresh();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1]);
  std::vector<picture> screens;
  std::string line;
  while (std::getline(in, line)) {
    picture s;
    if (std::sscanf(line.c_str(), "%d %d", &s.cursor_x, &s.cursor_y) != 2) return 2;
    for (int y = 0; y < rows && std::getline(in, line); ++y) s.lines.push_back(line);
    if (s.lines.size() != rows) return 2;
    screens.push_back(s);
  }
  if (screens.empty()) return 2;
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  // As a program tuned for output would: hardware line insertion and deletion.
  idlok(stdscr, TRUE);
  start_color();
  if (COLORS >= 16) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(1 + bg * 16 + fg), static_cast<short>(ansi(fg & 7) + (fg & 8)),
                  static_cast<short>(ansi(bg)));
  } else {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg) {
        int p = bg * 8 + fg;
        if (p == 7) continue;
        init_pair(static_cast<short>(p == 0 ? 7 : p), static_cast<short>(ansi(fg)),
                  static_cast<short>(ansi(bg)));
      }
  }
  std::size_t next = 0;
  draw(screens[next++]);
  for (;;) {
    int key = getch();
    if (key == 'q') break;
    if (key == 'n' && next < screens.size()) draw(screens[next++]);
  }
  endwin();
  return 0;
}
