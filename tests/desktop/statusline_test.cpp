// The status line: layout of the last row, the highlight markup, cutting,
// remembered texts and the caller's cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "letters.h"
#include "orvalith.h"

namespace desktoptest {
namespace {

using namespace orvalith;
using orvalithtest::capture;
using orvalithtest::filled;
using orvalithtest::screenshot;
namespace hl = orvalith::headless;

constexpr unsigned char separator = 179;

// Cells of a fresh console: blanks in light grey on black.
screenshot untouched(int left, int right) {
  return filled(left, 25, right, 25, ' ', 0x07);
}

// Row y of the screen, columns 1 to width.
screenshot row(int y, int width) {
  return capture(1, y, width, y);
}

class StatusLineTest : public orvalithtest::HeadlessTest {};

TEST_F(StatusLineTest, FreshLineOn80x25) {
  tstatusline status;
  EXPECT_EQ(status.screenheight, 25);
  EXPECT_EQ(status.screenwidth, 80);
  EXPECT_EQ(status.leftlength, 10);
  EXPECT_EQ(status.rightlength, 70);
  EXPECT_EQ(status.leftmessage, nullptr);
  EXPECT_EQ(status.rightmessage, nullptr);
  EXPECT_EQ(row(25, 80), untouched(1, 80));  // constructing draws nothing

  status.refresh();
  screenshot expected = filled(1, 25, 80, 25, ' ', 0x70);
  expected.put(10, 25, separator, 0x70);
  EXPECT_EQ(row(25, 80), expected);
  EXPECT_EQ(row(24, 80), untouched(1, 80));
}

struct markupcase {
  bool left;          // which part
  const char* text;   // may be null
  std::string shown;  // the visible characters
  std::string mask;   // per shown character: 'n' normal colour, 'h' highlight
  char after;         // colour of the blanks after the text ('n' or 'h')
};

// The part's cells as they should be: a blank, the text, blanks, and the
// separator (left) or a last blank (right, in the colour left over).
screenshot expectedpart(const markupcase& c, int back, int fore, int high) {
  const int visible = c.left ? 8 : 68;
  const int first = c.left ? 1 : 11;
  auto colour = [&](char m) {
    return static_cast<unsigned char>(back * 16 + (m == 'h' ? high : fore));
  };
  screenshot out = filled(first, 25, first + visible + 1, 25, ' ', colour(c.after));
  out.put(first, 25, ' ', colour('n'));
  for (std::size_t i = 0; i < c.shown.size(); ++i)
    out.put(first + 1 + static_cast<int>(i), 25, static_cast<unsigned char>(c.shown[i]),
            colour(c.mask[i]));
  if (c.left) out.put(first + visible + 1, 25, separator, colour('n'));
  return out;
}

TEST_F(StatusLineTest, MarkupAndCutting) {
  const std::string long70 = letters(70);
  const std::string full68 = letters(68) + "~xyz";
  const std::string short67 = letters(67) + "~xyz";
  const markupcase cases[] = {
      {true, "~F1~ Help", "F1 Help", "hhnnnnn", 'n'},
      {true, "123456789", "12345678", "nnnnnnnn", 'n'},
      {true, "", "", "", 'n'},
      {true, nullptr, "", "", 'n'},
      {true, "~~x", "x", "n", 'n'},
      {true, "a~~b", "ab", "nn", 'n'},
      {true, "ab~cd", "abcd", "nnhh", 'h'},
      {false, "Help line", "Help line", "nnnnnnnnn", 'n'},
      {false, "a~b~c~", "abc", "nhn", 'h'},
      {false, long70.c_str(), letters(68), std::string(68, 'n'), 'n'},
      // A '~' behind the shown characters is not read...
      {false, full68.c_str(), letters(68), std::string(68, 'n'), 'n'},
      // ...one before the last shown character is.
      {false, short67.c_str(), letters(67) + "x", std::string(67, 'n') + "h", 'h'},
      {false, nullptr, "", "", 'n'},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    hl::enable();
    tstatusline status;
    status.setleftcolors(7, 0, 4);
    status.setrightcolors(3, 1, 14);
    if (c.left) {
      status.displayleft(c.text);
      EXPECT_EQ(status.leftmessage, c.text);
      EXPECT_EQ(capture(1, 25, 10, 25), expectedpart(c, 7, 0, 4));
      EXPECT_EQ(capture(11, 25, 80, 25), untouched(11, 80));
    } else {
      status.displayright(c.text);
      EXPECT_EQ(status.rightmessage, c.text);
      EXPECT_EQ(capture(11, 25, 80, 25), expectedpart(c, 3, 1, 14));
      EXPECT_EQ(capture(1, 25, 10, 25), untouched(1, 10));
    }
  }
}

TEST_F(StatusLineTest, EveryDisplayStartsWithTheHighlightOff) {
  tstatusline status;
  status.displayright("ab~cd");
  status.displayright("xy");
  EXPECT_EQ(hl::screentext(11, 25, 14, 25), " xy ");
  EXPECT_EQ(hl::screenattrs(11, 25, 80, 25), std::vector<std::uint8_t>(70, 0x70));
}

TEST_F(StatusLineTest, ColoursShowAtTheNextDisplay) {
  tstatusline status;
  status.displayleft("~A~b");
  status.displayright("~C~d");
  screenshot drawn = row(25, 80);
  status.setleftcolors(1, 14, 12);
  status.setrightcolors(4, 15, 10);
  EXPECT_EQ(row(25, 80), drawn);
  status.refresh();
  EXPECT_EQ(hl::attrat(2, 25), 0x1C);
  EXPECT_EQ(hl::attrat(3, 25), 0x1E);
  EXPECT_EQ(hl::attrat(10, 25), 0x1E);  // the separator
  EXPECT_EQ(hl::attrat(12, 25), 0x4A);
  EXPECT_EQ(hl::attrat(13, 25), 0x4F);
  EXPECT_EQ(hl::attrat(80, 25), 0x4F);
}

TEST_F(StatusLineTest, RemembersPointersNotCopies) {
  tstatusline status;
  char left[] = "one";
  char right[] = "first";
  status.displayleft(left);
  status.displayright(right);
  std::strcpy(left, "two");
  std::strcpy(right, "again");
  gotoxy(1, 25);
  clreol();
  status.refresh();
  EXPECT_EQ(hl::screentext(1, 25, 16, 25), " two     │ again");

  // A null text blanks the part, and so does the next refresh.
  status.displayright(nullptr);
  EXPECT_EQ(status.rightmessage, nullptr);
  EXPECT_EQ(hl::screentext(11, 25, 80, 25), std::string(70, ' '));
  gotoxy(20, 25);
  cputs("scribble");
  status.refresh();
  EXPECT_EQ(hl::screentext(11, 25, 80, 25), std::string(70, ' '));
  EXPECT_EQ(hl::screentext(1, 25, 4, 25), " two");
}

TEST_F(StatusLineTest, FortyColumns) {
  textmode(1);
  tstatusline status;
  EXPECT_EQ(status.leftlength, 10);
  EXPECT_EQ(status.rightlength, 30);
  status.displayleft("Left");
  const std::string right = letters(40);
  status.displayright(right.c_str());
  EXPECT_EQ(hl::screentext(1, 25, 40, 25), " Left    │ " + letters(28) + " ");
  EXPECT_EQ(hl::screenattrs(1, 25, 40, 25), std::vector<std::uint8_t>(40, 0x70));
  EXPECT_EQ(hl::screentext(1, 24, 40, 24), std::string(40, ' '));  // nothing scrolled
}

TEST_F(StatusLineTest, WithoutARightPartTheLeftPartTakesTheRow) {
  // No text mode is this narrow; the layout follows the sizes it holds.
  tstatusline status;
  status.screenwidth = 10;
  status.leftlength = 10;
  status.rightlength = 0;
  status.displayleft("123456789");
  EXPECT_EQ(hl::screentext(1, 25, 10, 25), " 12345678 ");
  EXPECT_EQ(hl::screenattrs(1, 25, 10, 25), std::vector<std::uint8_t>(10, 0x70));
  screenshot drawn = row(25, 80);
  status.displayright("right");
  EXPECT_EQ(status.rightmessage, nullptr);
  EXPECT_EQ(row(25, 80), drawn);
}

TEST_F(StatusLineTest, LeavesTheCallersCursorAlone) {
  for (std::uint16_t shape : {cursorshapenormal, cursorshapehidden, std::uint16_t{0x0007}}) {
    SCOPED_TRACE(shape);
    hl::enable();
    tstatusline status;
    textattr(0x1E);
    gotoxy(33, 7);
    setcursorshape(shape);
    status.displayleft("~L~eft");
    status.displayright("~R~ight");
    status.refresh();
    EXPECT_EQ(wherex(), 33);
    EXPECT_EQ(wherey(), 7);
    EXPECT_EQ(getcursorshape(), shape);
    text_info ti{};
    gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, 0x1E);
    EXPECT_EQ(hl::attrat(3, 25), 0x70);  // drawn in its own colours, not the caller's
  }
}

TEST_F(StatusLineTest, DrawsOnlyThePartsThatFitAScreenSmallerThanItWasMadeFor) {
  struct {
    const char* name;
    int mademode;
    int nowmode;
    bool leftdrawn;  // the right part never fits
  } cases[] = {
      {"made on 50 rows, shown on 25", C4350, 3, false},
      {"made on 80 columns, shown on 40", 3, 1, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    hl::enable();
    textmode(c.mademode);
    tstatusline status;
    textmode(c.nowmode);
    text_info ti{};
    gettextinfo(&ti);
    gotoxy(5, 5);
    screenshot screen = capture(1, 1, ti.screenwidth, ti.screenheight);
    if (c.leftdrawn) {
      for (int x = 1; x <= 10; ++x) screen.put(x, 25, ' ', 0x70);
      screen.put(2, 25, "Left", 0x70);
      screen.put(10, 25, separator, 0x70);
    }
    status.displayleft("Left");
    const std::string right = letters(60);  // kept by pointer: must outlive the refresh
    status.displayright(right.c_str());
    EXPECT_EQ(capture(1, 1, ti.screenwidth, ti.screenheight), screen);
    EXPECT_STREQ(status.leftmessage, "Left");
    EXPECT_EQ(status.rightmessage, right.c_str());
    EXPECT_EQ(wherex(), 5);
    EXPECT_EQ(wherey(), 5);

    // Back on its own screen it draws the texts it kept.
    textmode(c.mademode);
    status.refresh();
    EXPECT_EQ(hl::screentext(1, status.screenheight, 16, status.screenheight),
              " Left    │ " + right.substr(0, 5));
  }
}

// A screen with more rows than it was made for: it keeps its old last row.
TEST_F(StatusLineTest, KeepsItsRowOnALargerScreen) {
  tstatusline status;
  textmode(C4350);
  status.displayleft("Left");
  status.displayright("Right");
  EXPECT_EQ(hl::screentext(1, 25, 16, 25), " Left    │ Right");
  EXPECT_EQ(hl::screentext(1, 50, 80, 50), std::string(80, ' '));
}

}  // namespace
}  // namespace desktoptest
