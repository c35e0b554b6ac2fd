// The demonstration's three dialogs, each called directly over a patterned
// screen with the program's status line, with scripted keys and looks at
// the screen while a dialog waits. Every look is compared with the whole
// screen expected, cell by cell.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/headlesstest.h"
#include "common/refusingnew.h"
#include "common/tablecases.h"
#include "demoapp.h"
#include "orvalith.h"

using namespace orvalith;
using orvalithtest::capture;
using orvalithtest::screenshot;
namespace hl = orvalith::headless;

namespace {

// Attributes: background in the high nibble, text colour in the low one.
constexpr std::uint8_t colours(int back, int fore) {
  return static_cast<std::uint8_t>(back << 4 | fore);
}
constexpr std::uint8_t shadowattr = 0x08;

// Window-relative positions in a window whose frame corner is at (top, left).
struct place {
  int top, left;
  int x(int col) const { return left + col; }
  int y(int row) const { return top + row; }
};

// A window opened over what `s` shows: blank interior, frame and title in
// the window's colours, and the shadow darkening what lies beside and below.
void putwindow(screenshot& s, place at, int height, int width, std::uint8_t attr,
               const std::string& title) {
  const int right = at.left + width - 1, bottom = at.top + height - 1;
  if (right < 80)
    for (int y = at.top + 1; y <= bottom; ++y) s.attrs[s.index(right + 1, y)] = shadowattr;
  if (bottom < 24)
    for (int x = at.left + 1; x <= (right < 80 ? right + 1 : right); ++x)
      s.attrs[s.index(x, bottom + 1)] = shadowattr;
  for (int y = at.top; y <= bottom; ++y)
    for (int x = at.left; x <= right; ++x) s.put(x, y, ' ', attr);
  for (int x = at.left + 1; x < right; ++x) {
    s.put(x, at.top, 0xC4, attr);
    s.put(x, bottom, 0xC4, attr);
  }
  for (int y = at.top + 1; y < bottom; ++y) {
    s.put(at.left, y, 0xB3, attr);
    s.put(right, y, 0xB3, attr);
  }
  s.put(at.left, at.top, 0xDA, attr);
  s.put(right, at.top, 0xBF, attr);
  s.put(at.left, bottom, 0xC0, attr);
  s.put(right, bottom, 0xD9, attr);
  s.put(at.left + 2, at.top, 0xB4, attr);
  s.put(at.left + 3, at.top, title, attr);
  s.put(at.left + 3 + static_cast<int>(title.size()), at.top, 0xC3, attr);
}

// A text centred in the interior of a window `width` columns wide.
void putcentred(screenshot& s, place at, int width, int row, const std::string& text,
                std::uint8_t attr) {
  s.put(at.x(1 + (width - 2 - static_cast<int>(text.size())) / 2), at.y(row), text, attr);
}

// A button (not pushed) in a window of background `winback`, in the default
// button colours: green face, white label when it has the focus, black
// otherwise, the first letter equal to the key in yellow; the blank beside
// the face and the shadow below keep the label's colour.
void putbutton(screenshot& s, place at, int row, int col, const std::string& name, int key,
               bool focused, int winback) {
  const int fore = focused ? 15 : 0;
  bool highlighted = false;
  for (int i = 0; i < 8; ++i) {
    const char c = i < static_cast<int>(name.size()) ? name[i] : ' ';
    const bool hot = !highlighted && std::toupper(static_cast<unsigned char>(c)) == key;
    highlighted = highlighted || hot;
    s.put(at.x(col) + i, at.y(row), static_cast<unsigned char>(c), colours(2, hot ? 14 : fore));
  }
  s.put(at.x(col) + 8, at.y(row), ' ', colours(winback, fore));
  for (int i = 1; i <= 8; ++i) s.put(at.x(col) + i, at.y(row) + 1, ' ', colours(0, fore));
}

// How a field looks: as made (every cell in the idle colour), while edited
// (every cell in the edit colour), or after an edit ended (the visible
// characters and one blank behind them redrawn in the idle colour; cells
// farther right keep the blanks of the edit colour).
enum class fieldlook { made, edited, left };

void putfield(screenshot& s, place at, int row, int col, int cells, const std::string& shown,
              int back, fieldlook look) {
  const int n = static_cast<int>(shown.size());
  for (int i = 0; i < cells; ++i) {
    const bool idle = look == fieldlook::made || (look == fieldlook::left && i <= n);
    const unsigned char c = i < n ? static_cast<unsigned char>(shown[i]) : ' ';
    s.put(at.x(col) + i, at.y(row), c, colours(back, idle ? 8 : 15));
  }
}

// The right part of the status line, its markup applied: black on light
// grey, highlighted words in red.
void putstatus(screenshot& s, const std::string& text) {
  int x = 11;
  s.put(x++, 25, ' ', 0x70);
  bool high = false;
  for (char c : text) {
    if (c == '~') {
      high = !high;
      continue;
    }
    s.put(x++, 25, static_cast<unsigned char>(c), high ? 0x74 : 0x70);
  }
  while (x <= 80) s.put(x++, 25, ' ', 0x70);
}

// The first line of the program's help text as its help window shows it.
std::string firsthelpline() {
  std::string line;
  for (const char* p = demo::demohelp; *p && *p != '\n'; ++p)
    if (*p != '~') line += *p;
  return line + std::string(56 - line.size(), ' ');
}

// The help window of an 80 x 25 screen with the program's help text.
void expecthelp(const screenshot& s) {
  std::string top = "┌─┤Help├";
  for (int i = 0; i < 51; ++i) top += "─";
  EXPECT_EQ(s.row(6, 11, 70), top + "┐");
  EXPECT_EQ(s.row(8, 13, 68), firsthelpline());
  EXPECT_EQ(s.attr(13, 8), 0x30);
}

// The dialogs run over a patterned screen with the program's status line
// on its last row.
class DialogTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    shots.clear();
    orvalithtest::paintpattern();
    // Made only now: it reads the screen size of the headless console.
    statusline = std::make_unique<tstatusline>();
    statusline->displayleft("~F1~ Help");
    statusline->displayright("Welcome to ~Orvalith~ !");
    under = capture();
    abovestatus = capture(1, 1, 80, 24);
    afterwards = under;
    putstatus(afterwards, "");
  }

  // Keys typed in one go while the dialog waits.
  void keys(const std::vector<int>& codes) { hl::typekeys(codes); }
  // The screen captured at the dialog's next wait.
  void look() {
    hl::look([this] { shots.push_back(capture()); });
  }

  std::unique_ptr<tstatusline> statusline;
  screenshot under;        // before the dialog
  screenshot afterwards;   // the same with the right part of the status line empty
  screenshot abovestatus;  // rows 1 to 24 of it
  std::vector<screenshot> shots;
};

// --- About -----------------------------------------------------------------

constexpr place aboutat{5, 20};

screenshot aboutpicture(const screenshot& under) {
  screenshot s = under;
  putwindow(s, aboutat, 15, 40, 0x1F, "About");
  const std::pair<int, const char*> lines[] = {
      {2, "Orvalith 1.0"},
      {4, "The easy to use and powerful"},
      {5, "text mode interface !"},
      {7, "Copyright (c) 2026 by Quorvane"},
      {9, "Quorvane Text Mode Tools,"},
      {10, "the makers of Orvalith"},
  };
  for (const auto& [row, text] : lines) putcentred(s, aboutat, 40, row, text, 0x1F);
  putbutton(s, aboutat, 12, 16, " Enter", 13, true, 1);
  putstatus(s, "Press ~ENTER~ to continue");
  return s;
}

TEST_F(DialogTest, AboutWaitsForEnterAndShowsTheHelpOnF1) {
  look();
  // No button has these keys; Tab and the arrows keep the focus where it is.
  keys({keyesc, 'x', keytab, keyleft, keydown, ' ', keyshifttab});
  look();
  keys({keyf1});
  look();
  keys({keyesc});
  look();
  keys({keyenter});
  demo::about(statusline.get());

  ASSERT_EQ(shots.size(), 4u);
  const screenshot expected = aboutpicture(under);
  EXPECT_EQ(shots[0], expected);
  EXPECT_EQ(shots[1], expected) << "after keys that do nothing";
  expecthelp(shots[2]);
  EXPECT_EQ(shots[3], expected) << "after the help";
  EXPECT_EQ(capture(), afterwards);
  EXPECT_EQ(hl::pending(), 0u);
}

// --- View file -------------------------------------------------------------

constexpr place pathat{8, 20};
constexpr place viewerat{2, 1};
const char* const pathstatus = "Enter complete path of some text file";

enum class pathfocus { field, ok, esc };

// The path dialog with `shown` in its field.
screenshot pathpicture(const screenshot& under, const std::string& shown, fieldlook look,
                       pathfocus focus, const std::string& status) {
  screenshot s = under;
  putwindow(s, pathat, 9, 40, 0x5F, "View File");
  putcentred(s, pathat, 40, 2, "Enter path of file to view:", 0x5F);
  putfield(s, pathat, 4, 10, 20, shown, 1, look);
  // Away from the buttons, the first one wears the focus.
  putbutton(s, pathat, 6, 2, "   Ok", 13, focus != pathfocus::esc, 5);
  putbutton(s, pathat, 6, 12, "  Esc", 27, focus == pathfocus::esc, 5);
  putstatus(s, status);
  return s;
}

// The viewer over the whole screen between menu bar and status line, with
// its text lines from the top (markup applied: highlights in yellow), each
// followed by the blank written behind its last word.
screenshot viewerpicture(const screenshot& under, const std::vector<std::string>& lines) {
  screenshot s = under;
  putwindow(s, viewerat, 23, 80, 0x1F, "View file");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int x = viewerat.x(2);
    bool high = false;
    for (char c : lines[i] + " ") {
      if (c == '~') {
        high = !high;
        continue;
      }
      s.put(x++, viewerat.y(2 + static_cast<int>(i)), static_cast<unsigned char>(c),
            high ? 0x1E : 0x1F);
    }
  }
  putbutton(s, viewerat, 20, 2, " PgDown", 337, true, 1);
  putbutton(s, viewerat, 20, 12, "  Esc", 27, false, 1);
  putstatus(s, "See more, if any ...");
  return s;
}

std::vector<int> typed(const std::string& text) {
  std::vector<int> codes;
  for (char c : text) codes.push_back(static_cast<unsigned char>(c));
  return codes;
}

TEST_F(DialogTest, PathDialogShowsEachFocusWithItsStatusText) {
  look();
  for (int i = 0; i < 3; ++i) {
    keys({keytab});
    look();
  }
  keys({keyesc});
  demo::viewfile(statusline.get());

  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(shots[0], pathpicture(under, "", fieldlook::edited, pathfocus::field, pathstatus));
  EXPECT_EQ(shots[1], pathpicture(under, "", fieldlook::left, pathfocus::ok, "Accept path"));
  EXPECT_EQ(shots[2],
            pathpicture(under, "", fieldlook::left, pathfocus::esc, "Abort file viewing"));
  EXPECT_EQ(shots[3], pathpicture(under, "", fieldlook::edited, pathfocus::field, pathstatus))
      << "Tab on the last button leads back into the field";
  EXPECT_EQ(capture(), afterwards);
}

struct keyscase {
  const char* name;
  std::vector<int> keys;
};

TEST_F(DialogTest, PathDialogClosesOnEscWithNothingElseOpened) {
  const keyscase cases[] = {
      {"Esc in the field", {'a', keyesc}},
      {"Enter on the Esc button", {'a', keytab, keytab, keyenter}},
      {"Esc at the buttons", {'a', keytab, keyesc}},
  };
  for (const keyscase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    keys(c.keys);
    // A viewer opened instead would wait for keys that never come.
    EXPECT_NO_THROW(demo::viewfile(statusline.get()));
    EXPECT_EQ(capture(), afterwards);
    EXPECT_EQ(hl::pending(), 0u);
  }
}

TEST_F(DialogTest, PathFieldTakesLettersDigitsAndPathCharactersOnly) {
  const struct {
    const char* name;
    std::string typed;
    std::string shown;
  } cases[] = {
      {"letters of both cases and digits", "azAZ09", "azAZ09"},
      {"colon, backslash, full stop, slash, minus, underscore", ":\\./-_", ":\\./-_"},
      {"a blank, first or after a letter", " a b", "ab"},
      {"other printable characters", "*~,;?'\"<>|+=!@#$%^&()[]{}`", ""},
      {"codes above 127", "\x81\xE1\xFE\xFF", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    keys(typed(c.typed));
    look();
    keys({keyesc});
    demo::viewfile(statusline.get());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0],
              pathpicture(under, c.shown, fieldlook::edited, pathfocus::field, pathstatus));
  }
}

TEST_F(DialogTest, OkWithoutAFileShowsFileNotFound) {
  const keyscase cases[] = {
      {"an empty path", {keyenter}},
      {"a missing file", typed("no/such/file.txt\r")},
      {"Ok reached with Tab", {'x', keytab, keyenter}},
  };
  for (const keyscase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    keys(c.keys);
    look();
    keys({keyesc});
    demo::viewfile(statusline.get());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], viewerpicture(under, {"File not found !"}));
    EXPECT_EQ(capture(), afterwards);
    EXPECT_EQ(hl::pending(), 0u);
  }
}

// Text files in a directory of their own, removed with it; the working
// directory can be moved there for relative paths and is always given back.
class FileDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (!dir.empty()) return;  // a table case starting again
    char pattern[] = "/tmp/orvdlgXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    char* cwd = getcwd(nullptr, 0);
    ASSERT_NE(cwd, nullptr);
    startdir = cwd;
    std::free(cwd);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(startdir.c_str()), 0);
    for (auto it = made.rbegin(); it != made.rend(); ++it) std::remove(it->c_str());
    rmdir(dir.c_str());
  }
  // Writes a file under the directory; returns its absolute path.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    made.push_back(path);
    return path;
  }
  std::string subdir(const std::string& name) {
    const std::string path = dir + "/" + name;
    EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
    made.push_back(path);
    return path;
  }

  std::string dir, startdir;
  std::vector<std::string> made;
};

// Twenty lines, the first with a highlighted word: seventeen on the first
// page, three on the second.
std::string twentylines() {
  std::string text = "Line 1 has ~yellow~. words\n";
  for (int i = 2; i <= 20; ++i) text += "Line " + std::to_string(i) + "\n";
  return text;
}
std::vector<std::string> lines(int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i)
    out.push_back(i == 1 ? "Line 1 has ~yellow~. words" : "Line " + std::to_string(i));
  return out;
}

TEST_F(FileDialogTest, ShowsATextFilePageByPage) {
  const std::string absolute = write("view.txt", twentylines());
  ASSERT_LE(absolute.size(), 40u);
  const keyscase cases[] = {
      {"an absolute path", typed(absolute + "\r")},
      {"a path relative to the working directory", typed("view.txt\r")},
  };
  for (const keyscase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    keys(c.keys);
    look();
    keys({hl::key(0x51)});  // PgDn
    look();
    keys({keyesc});
    demo::viewfile(statusline.get());
    ASSERT_EQ(chdir(startdir.c_str()), 0);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0], viewerpicture(under, lines(1, 17)));
    EXPECT_EQ(shots[1], viewerpicture(under, lines(18, 20)));
    EXPECT_EQ(capture(), afterwards);
    EXPECT_EQ(hl::pending(), 0u);
  }
}

TEST_F(FileDialogTest, FortyCharacterPathFillsTheFieldAndIsOpenedWhole) {
  subdir("long-named_dir");
  const std::string name = "long-named_dir/" + std::string(21, 'f') + ".txt";
  ASSERT_EQ(name.size(), 40u);
  write(name, "The long one.\n");
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // The 41st character finds the field full.
  keys(typed(name + "x"));
  look();
  keys({keyenter});
  look();
  keys({keyesc});
  demo::viewfile(statusline.get());
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0],
            pathpicture(under, name.substr(20), fieldlook::edited, pathfocus::field, pathstatus));
  EXPECT_EQ(shots[1], viewerpicture(under, {"The long one."}));
}

TEST_F(FileDialogTest, StatusLineSaysViewingFileWhileTheFileIsRead) {
  // A named pipe with a writer already there: the viewer waits until text
  // comes, and meanwhile the screen shows what the dialog drew before, the
  // status line saying so.
  const std::string pipe = dir + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  made.push_back(pipe);
  const int writer = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  std::string status;
  keys(typed(pipe + "\r"));
  // The first wait after the path is the viewer's, for the pipe's text.
  hl::look([&] {
    status = orvalithtest::statusright();
    const std::string text = "Piped text.\n";
    EXPECT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(writer);
    // The viewer takes the text while this time passes, then shows it.
    hl::pause(100);
    look();
    keys({keyesc});
  });
  demo::viewfile(statusline.get());
  EXPECT_EQ(status, "Viewing file...");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0], viewerpicture(under, {"Piped text."}));
  EXPECT_EQ(capture(), afterwards);
}

// --- Demo window -----------------------------------------------------------

struct demofield {
  int row, col;
  const char* shown;  // the default answer's visible part, from its first cell
  const char* status;
};
// Answers longer than the 15 cells show their end, the last cell left free
// for the next character.
const demofield demofields[] = {
    {3, 2, "Hello there", "This field only accepts letters"},
    {3, 20, "1992", "This field only accepts digits"},
    {5, 2, " and 12 digits", "This field accepts letters and digits"},
    {5, 20, " by Quorvane !", "This field accepts anything"},
};

struct demobutton {
  int row, col;
  const char* name;
  int key;
  const char* status;
};
const demobutton demobuttons[] = {
    {7, 2, "  Move", 'M', "Randomly move window"}, {7, 29, "  Esc", 27, "Close window"},
    {10, 2, "   Up", 'U', "Move window up"},       {10, 11, "  Down", 'D', "Move window down"},
    {10, 20, "  Left", 'L', "Move window Left"},   {10, 29, " Right", 'R', "Move window Right"},
};

// What the demo window shows; by default as it opens, editing field 1.
struct demostate {
  place at{7, 20};
  fieldlook looks[4] = {fieldlook::edited, fieldlook::made, fieldlook::made, fieldlook::made};
  std::string shown[4] = {demofields[0].shown, demofields[1].shown, demofields[2].shown,
                          demofields[3].shown};
  int focus = 0;  // the button wearing the focus look
  std::string status = demofields[0].status;
};

screenshot demopicture(const screenshot& under, const demostate& d) {
  screenshot s = under;
  putwindow(s, d.at, 13, 40, 0x1F, "Demo Window");
  s.put(d.at.x(2), d.at.y(2), "Alpha", 0x1F);
  s.put(d.at.x(20), d.at.y(2), "Numeric", 0x1F);
  s.put(d.at.x(2), d.at.y(4), "AlphaNumeric", 0x1F);
  s.put(d.at.x(20), d.at.y(4), "No restrictions", 0x1F);
  for (int i = 0; i < 4; ++i)
    putfield(s, d.at, demofields[i].row, demofields[i].col, 15, d.shown[i], 2, d.looks[i]);
  for (int i = 0; i < 6; ++i) {
    const demobutton& b = demobuttons[i];
    putbutton(s, d.at, b.row, b.col, b.name, b.key, i == d.focus, 1);
  }
  putstatus(s, d.status);
  return s;
}

// After a button was pushed from the buttons, the form starts again in
// field 1; the others show how their edits ended.
demostate afterbuttons(place at) {
  demostate d;
  d.at = at;
  for (int i = 1; i < 4; ++i) d.looks[i] = fieldlook::left;
  return d;
}

TEST_F(DialogTest, DemoWindowShowsEachFieldAndButtonWithItsStatusText) {
  // Tab leads through the four fields and the six buttons, then back into
  // field 1.
  look();
  for (int i = 1; i <= 10; ++i) {
    keys({keytab});
    look();
  }
  keys({keyesc});
  demo::demowindow(statusline.get());

  ASSERT_EQ(shots.size(), 11u);
  for (int k = 0; k <= 10; ++k) {
    SCOPED_TRACE("after " + std::to_string(k) + " Tabs");
    demostate d = k == 10 ? afterbuttons(demostate{}.at) : demostate{};
    if (k < 10)
      for (int i = 0; i < 4; ++i)
        d.looks[i] = i < k ? fieldlook::left : i == k ? fieldlook::edited : fieldlook::made;
    if (k >= 4 && k < 10) {
      d.focus = k - 4;
      d.status = demobuttons[k - 4].status;
    } else if (k < 4) {
      d.status = demofields[k].status;
    }
    EXPECT_EQ(shots[k], demopicture(under, d));
  }
  EXPECT_EQ(capture(), afterwards);
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(DialogTest, DemoFieldsFilterWhatIsTyped) {
  const struct {
    const char* name;
    int field;
    std::string typed;
    std::string shown;
  } cases[] = {
      {"field 1: letters and blanks, no digits", 0, "ab1 C9.d", "ab Cd"},
      {"field 1: no blank first", 0, " x y", "x y"},
      {"field 2: digits only", 1, "1a2 b3.4", "1234"},
      {"field 3: letters, digits and blanks", 2, "a1 B2*c.", "a1 B2c"},
      {"field 4: every code from 32 to 255", 3, "a1 *~\x01\x1F\x81\xFE", "a1 *~\x81\xFE"},
      // Full at 30 characters: the view shows the last 15, the cursor behind.
      {"field 1: 30 characters at most", 0, "abcdefghijklmnopqrstuvwxyzABCDEFGHI",
       "pqrstuvwxyzABCD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<int> codes(c.field, keytab);
    codes.insert(codes.end(), 30, keybackspace);  // empties the answer
    const std::vector<int> rest = typed(c.typed);
    codes.insert(codes.end(), rest.begin(), rest.end());
    keys(codes);
    look();
    keys({keyesc});
    demo::demowindow(statusline.get());
    ASSERT_EQ(shots.size(), 1u);
    demostate d;
    for (int i = 0; i < 4; ++i)
      d.looks[i] = i < c.field    ? fieldlook::left
                   : i == c.field ? fieldlook::edited
                                  : fieldlook::made;
    d.shown[c.field] = c.shown;
    d.status = demofields[c.field].status;
    EXPECT_EQ(shots[0], demopicture(under, d));
  }
}

TEST_F(DialogTest, DemoWindowMovesOneCellWithinTheScreen) {
  // Each push from the buttons (reached through the fields), lower or upper
  // case, and where the window stands afterwards.
  std::vector<std::pair<int, place>> moves = {
      {'u', {6, 20}}, {'d', {7, 20}}, {'l', {7, 19}}, {'r', {7, 20}}};
  for (int row = 6; row >= 2; --row) moves.push_back({'U', {row, 20}});
  moves.push_back({'U', {2, 20}});  // the top frame line is on row 2 already
  for (int col = 21; col <= 41; ++col) moves.push_back({'R', {2, col}});
  moves.push_back({'r', {2, 41}});  // the right frame line is on column 80
  // An answer typed before the first move travels with the window.
  keys({'x', keytab, keytab, keytab, keytab, moves[0].first});
  look();
  for (std::size_t i = 1; i < moves.size(); ++i) {
    keys({keytab, keytab, keytab, keytab, moves[i].first});
    look();
  }
  keys({keyesc});
  demo::demowindow(statusline.get());

  ASSERT_EQ(shots.size(), moves.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const place at = moves[i].second;
    SCOPED_TRACE("move " + std::to_string(i) + " to row " + std::to_string(at.top) + ", column " +
                 std::to_string(at.left));
    demostate d = afterbuttons(at);
    d.shown[0] = "Hello therex";
    EXPECT_EQ(shots[i], demopicture(under, d));
  }
  EXPECT_EQ(capture(), afterwards);
}

// Where the demo window's frame corner is on a screen, if it is there once.
std::vector<place> demowindowplaces(const screenshot& s) {
  std::vector<place> found;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x + 14 <= 80; ++x)
      if (s.row(y, x, x + 14) == "┌─┤Demo Window├") found.push_back({y, x});
  return found;
}

TEST_F(DialogTest, MoveThrowsTheWindowToRandomPlacesThatFit) {
  // Enter in a field pushes Move: from field 1, and from field 4.
  const int turns = 1000;
  for (int i = 0; i < turns; ++i) {
    keys(i % 2 ? std::vector<int>{keytab, keytab, keytab, keyenter} : std::vector<int>{keyenter});
    look();
  }
  keys({keyesc});
  demo::demowindow(statusline.get());

  ASSERT_EQ(shots.size(), static_cast<std::size_t>(turns));
  std::set<std::pair<int, int>> places;
  for (int i = 0; i < turns; ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    const std::vector<place> found = demowindowplaces(shots[i]);
    ASSERT_EQ(found.size(), 1u);
    const place at = found[0];
    EXPECT_GE(at.top, 2);
    EXPECT_LE(at.top, 12);
    EXPECT_GE(at.left, 1);
    EXPECT_LE(at.left, 41);
    places.insert({at.top, at.left});
    // Once the form has gone through all fields, they keep how their edits
    // ended, wherever the window goes.
    demostate d = i > 0 ? afterbuttons(at) : demostate{};
    d.at = at;
    EXPECT_EQ(shots[i], demopicture(under, d));
  }
  // 1000 draws from 451 places: all but a few come up, the edges of the
  // range among them (each edge row or column misses with a chance below
  // one in 10^10).
  EXPECT_GE(places.size(), 300u);
  std::set<int> rows, cols;
  for (const auto& [row, col] : places) {
    rows.insert(row);
    cols.insert(col);
  }
  EXPECT_EQ(rows.size(), 11u);
  EXPECT_EQ(cols.size(), 41u);
  EXPECT_EQ(capture(), afterwards);
}

TEST_F(DialogTest, MoveDrawsTheColumnBeforeTheRow) {
  // The generator is seeded with the time in seconds when the window opens;
  // the second may turn while the dialog runs. Three moves, so that draws
  // in the other order cannot land on the same places by chance.
  const int moves = 3;
  for (int i = 0; i < moves; ++i) {
    keys({keyenter});
    look();
  }
  keys({keyesc});
  const std::time_t before = std::time(nullptr);
  demo::demowindow(statusline.get());
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(shots.size(), static_cast<std::size_t>(moves));
  std::vector<std::pair<int, int>> found;
  for (const screenshot& s : shots) {
    const std::vector<place> at = demowindowplaces(s);
    ASSERT_EQ(at.size(), 1u);
    found.push_back({at[0].top, at[0].left});
  }
  bool drawnso = false;
  for (std::time_t t = before; t <= after; ++t) {
    std::srand(static_cast<unsigned>(t));
    std::vector<std::pair<int, int>> drawn;
    for (int i = 0; i < moves; ++i) {
      const int col = demo::random(41) + 1;
      drawn.push_back({demo::random(11) + 2, col});
    }
    drawnso = drawnso || drawn == found;
  }
  EXPECT_TRUE(drawnso);
}

TEST_F(DialogTest, F1ShowsTheProgramsHelpInEveryFieldAndAtEveryButton) {
  const std::vector<int> tabs9(9, keytab);
  const struct {
    const char* name;
    void (*dialog)(tstatusline*);
    std::vector<int> reach, close;
  } cases[] = {
      {"the path field", demo::viewfile, {}, {keyesc}},
      {"the path dialog's Esc button", demo::viewfile, {keytab, keytab}, {keyenter}},
      {"the viewer", demo::viewfile, {keyenter}, {keyesc}},
      {"the demo window's field 3", demo::demowindow, {keytab, keytab}, {keyesc}},
      {"the demo window's Right button", demo::demowindow, tabs9, {keyesc}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (!c.reach.empty()) keys(c.reach);
    look();
    keys({keyf1});
    look();
    keys({keyesc});
    look();
    keys(c.close);
    c.dialog(statusline.get());
    ASSERT_EQ(shots.size(), 3u);
    expecthelp(shots[1]);
    EXPECT_EQ(shots[2], shots[0]) << "the help gives the dialog back";
    EXPECT_EQ(capture(), afterwards);
    EXPECT_EQ(hl::pending(), 0u);
  }
}

TEST_F(DialogTest, AKeyWaitThatThrowsStillClosesTheDialogsWindow) {
  // The headless console throws when its script runs out; the dialog's
  // window must not stay on the screen behind the exception, and nothing of
  // the field being edited may be lost (the sanitizer build checks for leaks).
  const struct {
    const char* name;
    void (*dialog)(tstatusline*);
    std::vector<int> keys;
  } cases[] = {
      {"About", demo::about, {}},
      {"the path field", demo::viewfile, {}},
      {"the path dialog", demo::viewfile, {keytab}},
      {"the viewer", demo::viewfile, {keyenter}},
      {"the demo window's first field", demo::demowindow, {}},
      {"the demo window", demo::demowindow, {keytab, keytab, keytab, keytab}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (!c.keys.empty()) keys(c.keys);
    EXPECT_THROW(c.dialog(statusline.get()), hl::inputexhausted);
    EXPECT_EQ(capture(1, 1, 80, 24), abovestatus);
  }
}

// --- No memory for a dialog's window ----------------------------------------

TEST(DialogMemory, NoWindowObjectIsFatalWithTheDialogsName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* tag;
    void (*dialog)(tstatusline*);
  } cases[] = {
      {"about", demo::about}, {"viewfile", demo::viewfile}, {"demowindow", demo::demowindow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EXIT(
        {
          hl::enable();
          tstatusline statusline;
          orvalithtest::refusenothrownew = true;
          c.dialog(&statusline);
          std::exit(0);  // not reached when the check works
        },
        ::testing::ExitedWithCode(1),
        orvalithtest::fatalreport(c.tag, "Not enough memory to instantiate a class on the heap."));
  }
}

}  // namespace
