// The file viewer: missing, empty and unreadable files, line ends, UTF-8,
// NUL bytes, and files that look page for page like the same text given to
// wintext, across the blocks the file is read in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "common/headlesstest.h"
#include "common/tablecases.h"
#include "orvalith.h"
#include "textpages.h"

using namespace orvalith;
using namespace texttest;

namespace {

// Files in a directory of their own, removed with it.
class FileTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    char pattern[] = "/tmp/orvalith-textfile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
  }
  std::string file(const std::string& content) {
    const std::string path = dir_ + "/f" + std::to_string(files_.size());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!f) return path;
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    files_.push_back(path);
    return path;
  }
  std::string dir_;
  std::vector<std::string> files_;
};

// Every page that wintextfile shows for path equals the page wintext shows
// for text, glyphs and attributes, and both end after the same page.
void expectsamepages(const std::string& path, const std::string& text, int fore,
                     int firstpage = 0) {
  for (int page = firstpage;; ++page) {
    twindow w;
    opentextwindow(w, 2, 1, 23, 80);
    const bool textwaits = stopatpage(page, [&] { w.wintext(text.c_str(), fore, high, 1); });
    const area expected = textarea(w);
    w.winclose();
    opentextwindow(w, 2, 1, 23, 80);
    const bool filewaits = stopatpage(page, [&] { w.wintextfile(path.c_str(), fore, high); });
    ASSERT_EQ(filewaits, textwaits) << "page " << page + 1;
    if (!textwaits) return;
    ASSERT_EQ(textarea(w).text, expected.text) << "page " << page + 1;
    ASSERT_EQ(textarea(w).attrs, expected.attrs) << "page " << page + 1;
  }
}

std::vector<std::string> firstpage(const char* path) {
  twindow w;
  opentextwindow(w, 3, 5, 10, 40);
  EXPECT_TRUE(stopatpage(0, [&] { w.wintextfile(path, -1, high); }));
  return textlines(w);
}

TEST_F(FileTest, MissingFileShowsTheNotFoundText) {
  EXPECT_EQ(firstpage((dir_ + "/none").c_str()), (std::vector<std::string>{"File not found !"}));
  EXPECT_EQ(firstpage(dir_.c_str()), (std::vector<std::string>{"File not found !"}))
      << "a directory";
  const char* saved = filenotfoundtext;
  filenotfoundtext = "No ~such~ file";
  EXPECT_EQ(firstpage((dir_ + "/none").c_str()), (std::vector<std::string>{"No such file"}));
  filenotfoundtext = saved;

  // Shown like any text: buttons, one wait, then the area is cleared.
  twindow w;
  opentextwindow(w, 3, 5, 10, 40);
  hl::typekeys({keyesc});
  w.wintextfile((dir_ + "/none").c_str(), 0, 4);
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_TRUE(areablank(w));
  EXPECT_NE(w.buttonexist(keypgdn), nullptr);
}

TEST_F(FileTest, TerminalCountsAsNotFound) {
  // A terminal is where the keys come from: read as a file, it would take
  // what the user types for text and wait for more with nothing drawn.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);
  ASSERT_EQ(write(master, "typed\n", 6), 6);
  // Should the terminal be read after all, hanging it up ends the read.
  std::promise<void> shown;
  std::thread hangup([&shown, master] {
    shown.get_future().wait_for(std::chrono::seconds(2));
    close(master);
  });
  EXPECT_EQ(firstpage(terminal.c_str()), (std::vector<std::string>{"File not found !"}));
  shown.set_value();
  hangup.join();
}

TEST_F(FileTest, PipeWithoutAWriterShowsAnEmptyText) {
  // Opening a named pipe for reading waits for a writer, which may never
  // come: the viewer does not wait, and shows what the pipe holds.
  const std::string path = dir_ + "/pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  files_.push_back(path);
  // Should the open wait after all, a writer comes after two seconds.
  std::promise<void> shown;
  std::thread writer([&shown, &path] {
    if (shown.get_future().wait_for(std::chrono::seconds(2)) == std::future_status::ready) return;
    close(open(path.c_str(), O_WRONLY));
  });
  const auto start = std::chrono::steady_clock::now();
  twindow w;
  opentextwindow(w, 3, 5, 10, 40);
  hl::typekeys({keyesc});
  w.wintextfile(path.c_str(), -1, high);
  const auto took = std::chrono::steady_clock::now() - start;
  shown.set_value();
  writer.join();
  EXPECT_LT(took, std::chrono::seconds(1));
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_TRUE(areablank(w));
}

// A named pipe whose writer keeps it open and writes nothing: the page waits
// for its data and for the keys together, so Esc ends the text at once and
// F1 shows the help meanwhile.
TEST_F(FileTest, PipeWhoseWriterIsSilentEndsWithEscAndShowsHelp) {
  const std::string path = dir_ + "/pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  files_.push_back(path);
  // Read and write: the pipe has a writer from now on, which never writes.
  const int writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  twindow w;
  opentextwindow(w, 3, 5, 10, 40);
  w.winsethelp("Help while the pipe is silent");
  std::string help;
  hl::typekeys({keyf1});
  hl::look([&] { help = hl::screentext(1, 1, 80, 25); });
  hl::typekeys({keyesc});
  hl::typekeys({keyesc});
  w.wintextfile(path.c_str(), -1, high);
  close(writer);
  EXPECT_NE(help.find("Help while the pipe is silent"), std::string::npos) << help;
  EXPECT_EQ(hl::pending(), 0u) << "the text waited again after Esc";
  EXPECT_TRUE(areablank(w));
}

// Data that comes late is shown once it has come.
TEST_F(FileTest, PipeWhoseWriterIsSlowShowsTheTextOnceItCame) {
  const std::string path = dir_ + "/pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  files_.push_back(path);
  const int writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  std::thread late([writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(write(writer, "Late words\n", 11), 11);
    close(writer);
  });
  twindow w;
  opentextwindow(w, 3, 5, 10, 40);
  // Looks at every wait until the text shows, then leaves with Esc.
  std::vector<std::string> lines;
  std::function<void()> watch = [&] {
    lines = textlines(w);
    if (!lines.empty() && !lines.front().empty()) {
      hl::typekeys({keyesc});
      return;
    }
    hl::pause(20);
    hl::look(watch);
  };
  hl::look(watch);
  w.wintextfile(path.c_str(), -1, high);
  late.join();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Late words");
}

TEST_F(FileTest, FailedReadShowsTheReadFailureText) {
  // Reading a process's memory at address 0 fails with an I/O error.
  EXPECT_EQ(firstpage("/proc/self/mem"),
            (std::vector<std::string>{"Not enough memory to read in file !"}));
}

TEST_F(FileTest, EmptyFileShowsTheButtonsAndWaitsOnce) {
  twindow w;
  opentextwindow(w, 3, 5, 10, 40);
  hl::typekeys({keypgdn});
  w.wintextfile(file("").c_str(), -1, high);
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_TRUE(areablank(w));
  EXPECT_NE(w.buttonexist(keypgdn), nullptr);
  EXPECT_NE(w.buttonexist(keyesc), nullptr);
}

// File contents, and the string wintext shows the same way.
struct samecase {
  const char* name;
  std::string content;
  std::string text;
};

const samecase samecases[] = {
    {"LF", "ab\ncd\n\nef\n", "ab\ncd\n\nef\n"},
    {"CR LF is one newline", "ab\r\ncd\r\n\r\nef\r\n", "ab\ncd\n\nef\n"},
    {"lone CR shows as a blank", "ab\rcd\r\ref", "ab\rcd\r\ref"},
    {"CR CR LF", "ab\r\r\ncd", "ab\r\ncd"},
    {"NUL is a blank inside its word", std::string("ab\0cd ef\ngh\0", 12),
     "ab\x01"
     "cd ef\ngh\x01"},
    {"non-UTF-8 bytes byte for byte", "caf\xe9 \x81\xb0\x9b\x1b[6n", "caf\xe9 \x81\xb0\x9b\x1b[6n"},
    {"UTF-8 decoded to code page 437",
     "Gr\xc3\xbc\xc3\x9f"
     "e \xc2\xbd caf\xc3\xa9 \xe2\x96\x91",
     "Gr\x81\xe1"
     "e \xab caf\x82 \xb0"},
    {"UTF-8 without a glyph becomes a question mark",
     "\xe2\x80\x94 \xe2\x82\xac \xc2\x9b \xf0\x9f\x98\x80 \xc3\xa9", "? ? ? ? \x82"},
    {"one invalid byte keeps the file byte for byte", "\xc3\xa9 ok \xff \xc3 x",
     "\xc3\xa9 ok \xff \xc3 x"},
    {"byte order mark is dropped",
     "\xef\xbb\xbf"
     "abc \xc3\xa9",
     "abc \x82"},
    {"highlight and underscores as in a string", "~hi~ a_b ~~ c", "~hi~ a_b ~~ c"},
};

void PrintTo(const samecase& c, std::ostream* os) {
  *os << c.name;
}

class SameAsText : public FileTest, public ::testing::WithParamInterface<samecase> {};

TEST_P(SameAsText, PageForPage) {
  const samecase& c = GetParam();
  expectsamepages(file(c.content), c.text, -1);
}

INSTANTIATE_TEST_SUITE_P(Wintextfile, SameAsText, ::testing::ValuesIn(samecases),
                         orvalithtest::casename());

TEST_F(FileTest, UTF8GlyphsOfControlCodesShowAsGlyphs) {
  // U+263A is code page 437's 1 and U+25D9 its 10: glyphs, not a control
  // code or a line end.
  twindow w;
  opentextwindow(w, 3, 5, 10, 40);
  const std::string path = file(
      "a\xe2\x98\xba"
      "b \xe2\x97\x99 \xe2\x99\xaa c");
  ASSERT_TRUE(stopatpage(0, [&] { w.wintextfile(path.c_str(), -1, high); }));
  EXPECT_EQ(textlines(w), (std::vector<std::string>{"a☺b ◙ ♪ c"}));
  const int x = w.wingetcol() + 2, y = w.wingetrow() + 2;
  EXPECT_EQ(hl::charat(x + 1, y), 1);
  EXPECT_EQ(hl::charat(x + 4, y), 10);
  EXPECT_EQ(hl::charat(x + 6, y), 13);
  for (int i = 0; i < 9; ++i)
    if (i != 3 && i != 5 && i != 7) {
      EXPECT_EQ(hl::attrat(x + i, y), normalattr) << i;
    }
}

// A long text with every kind of character the pages treat specially.
std::string mixedtext(std::size_t length, unsigned seed) {
  const char* const words[] = {
      "a",
      "word",
      "~marked~",
      "under_score",
      "tab\there",
      "x",
      "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH",
      "\n",
      "\n\n",
      "~",
      "ok",
      "    "};
  std::string text;
  while (text.size() < length) {
    seed = seed * 1103515245u + 12345u;
    text += words[(seed >> 16) % (sizeof words / sizeof *words)];
    text += ' ';
  }
  text.resize(length);
  return text;
}

TEST_F(FileTest, FileOf40000CharactersLooksLikeTheString) {
  const std::string text = mixedtext(40000, 7);
  expectsamepages(file(text), text, -1);
}

TEST_F(FileTest, FileOf40000CharactersWithCRLFAndUTF8LooksLikeTheString) {
  // The same text with CR LF line ends and every 'e' written as UTF-8 'é'.
  const std::string text = mixedtext(40000, 11);
  std::string content, shown;
  for (char c : text) {
    if (c == '\n') {
      content += "\r\n";
      shown += '\n';
    } else if (c == 'e') {
      content += "\xc3\xa9";
      shown += '\x82';
    } else {
      content += c;
      shown += c;
    }
  }
  expectsamepages(file(content), shown, 3);
}

// Sequences cut by the end of the first block of 64 KiB. A line end run
// fills the block, so that the second page starts right at the cut.
struct boundarycase {
  const char* name;
  std::string rest;   // the bytes from offset 65535 on
  std::string shown;  // what the string to compare holds for them
};

const boundarycase boundarycases[] = {
    {"three-byte UTF-8 sequence", "\xe2\x96\x91 after", "\xb0 after"},
    {"two-byte UTF-8 sequence", "\xc3\xa9 after", "\x82 after"},
    {"CR LF", "\r\nafter", "\nafter"},
    {"lone CR", "\r", "\r"},
    {"invalid byte after the first block", "ok \xff x", "ok ? x"},
};

void PrintTo(const boundarycase& c, std::ostream* os) {
  *os << c.name;
}

class BlockBoundary : public FileTest, public ::testing::WithParamInterface<boundarycase> {};

TEST_P(BlockBoundary, ChangesNothing) {
  const boundarycase& c = GetParam();
  // "é" at the start makes the file UTF-8; 65532 newlines fill the block.
  const std::string head = "\xc3\xa9\n" + std::string(65532, '\n');
  ASSERT_EQ(head.size(), 65535u);
  const std::string shownhead = "\x82\n" + std::string(65532, '\n');
  expectsamepages(file(head + c.rest + " end\n" + mixedtext(3000, 3)),
                  shownhead + c.shown + " end\n" + mixedtext(3000, 3), -1);
}

INSTANTIATE_TEST_SUITE_P(Wintextfile, BlockBoundary, ::testing::ValuesIn(boundarycases),
                         orvalithtest::casename());

// Runs of blanks and line ends longer than the block of 64 KiB the file is
// read in, ending at or beside its boundaries, with pages of 17 lines.
std::string repeat(std::size_t n, const std::string& piece) {
  std::string out;
  out.reserve(n * piece.size());
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

struct runcase {
  const char* name;
  std::string content;
  std::vector<std::vector<std::string>> pages;
};

const runcase runcases[] = {
    {"blanks between words over two blocks",
     "one" + repeat(200000, " ") + "two\nthree",
     {{"one two", "three"}}},
    {"leading blanks filling the first block", repeat(65536, " ") + "word", {{"word"}}},
    {"blanks ending before the last byte of a block",
     "a" + repeat(65534, " ") + "b c",
     {{"a b c"}}},
    {"blanks ending after the first byte of a block", "a" + repeat(65536, " ") + "b", {{"a b"}}},
    {"blanks to the end of the second block", "end" + repeat(131069, " "), {{"end"}}},
    {"blanks then newlines at the start of a page",
     "a" + repeat(17, "\n") + repeat(100000, " ") + repeat(100000, "\n") + "b",
     {{"a"}, {}, {"b"}}},
    {"newlines after a word", "a" + repeat(100000, "\n") + "b", {{"a"}, {"b"}}},
    {"newlines filling a whole page, then text", repeat(100000, "\n") + "text", {{}, {"text"}}},
    {"newlines to the end of the first block", "a" + repeat(65535, "\n") + "b", {{"a"}, {"b"}}},
    {"newlines to the end of the second block", "a" + repeat(131071, "\n") + "b", {{"a"}, {"b"}}},
    {"newlines to the end of the file leave an empty last page",
     "a\nb" + repeat(100000, "\n"),
     {{"a", "b"}, {}}},
    {"CR LF pairs, one split by each block boundary",
     "a" + repeat(100000, "\r\n") + "b",
     {{"a"}, {"b"}}},
    {"CR LF split by the boundary after newlines",
     "a" + repeat(65534, "\n") + "\r\nb",
     {{"a"}, {"b"}}},
    {"lone CR amid CR LF pairs",
     "a" + repeat(40000, "\r\n") + "\rb" + repeat(40000, "\r\n") + "c",
     {{"a"}, {" b"}, {"c"}}},
    {"lone CR at the end of a block", "a" + repeat(65534, "\n") + "\rb", {{"a"}, {" b"}}},
    {"UTF-8 around blanks", "\xc3\xa9" + repeat(100000, " ") + "\xc3\xa9", {{"é é"}}},
    {"UTF-8 only after a block of blanks is taken byte for byte",
     repeat(70000, " ") + "\xc3\xa9",
     {{"├⌐"}}},
};

void PrintTo(const runcase& c, std::ostream* os) {
  *os << c.name;
}

class LongRuns : public FileTest, public ::testing::WithParamInterface<runcase> {};

TEST_P(LongRuns, PagesShowTheseLines) {
  const runcase& c = GetParam();
  const std::string path = file(c.content);
  for (std::size_t page = 0; page < c.pages.size(); ++page) {
    twindow w;
    opentextwindow(w, 2, 1, 23, 80);
    ASSERT_TRUE(stopatpage(static_cast<int>(page), [&] { w.wintextfile(path.c_str(), -1, high); }))
        << "page " << page + 1;
    EXPECT_EQ(textlines(w), c.pages[page]) << "page " << page + 1;
  }
  // No page more: one turn further ends at the final wait.
  twindow w;
  opentextwindow(w, 2, 1, 23, 80);
  hl::clearinput();
  for (std::size_t i = 0; i < c.pages.size(); ++i) hl::typekeys({keypgdn});
  w.wintextfile(path.c_str(), -1, high);
  EXPECT_EQ(hl::pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Wintextfile, LongRuns, ::testing::ValuesIn(runcases),
                         orvalithtest::casename());

TEST_F(FileTest, LongRunsKeepTheHighlight) {
  // Black text and a red highlight on the blue window. A switch before a
  // long run of blanks holds after it; an odd run of switches is one switch,
  // an even one that stands alone a word of none, with a blank after it.
  const std::string path = file("~a" + repeat(100000, " ") + "b~ c " + repeat(100001, "~") + "d " +
                                repeat(100000, "~") + " e");
  twindow w;
  opentextwindow(w, 2, 1, 23, 80);
  ASSERT_TRUE(stopatpage(0, [&] { w.wintextfile(path.c_str(), 0, 4); }));
  EXPECT_EQ(textlines(w), (std::vector<std::string>{"a b c d  e"}));
  const int x = w.wingetcol() + 2, y = w.wingetrow() + 2;
  const std::vector<std::uint8_t> attrs = {0x14, 0x14, 0x14, 0x14, 0x10,
                                           0x10, 0x14, 0x14, 0x14, 0x14};
  EXPECT_EQ(hl::screenattrs(x, y, x + 9, y), attrs);
}

TEST_F(FileTest, FileLargerThanABlockIsReadToItsEnd) {
  // 200,000 characters of short lines, far past the first block: Esc on the
  // first page ends at once, and the last page ends with the last line.
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += "line " + std::to_string(i) + "\n";
  const std::string path = file(text);
  twindow w;
  opentextwindow(w, 2, 1, 23, 80);
  hl::typekeys({keyesc});
  w.wintextfile(path.c_str(), -1, high);
  EXPECT_EQ(hl::pending(), 0u);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const int pages = (lines + 16) / 17;
  ASSERT_TRUE(stopatpage(pages - 1, [&] { w.wintextfile(path.c_str(), -1, high); }));
  const std::vector<std::string> shown = textlines(w);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "line " + std::to_string(lines - 1));
}

class WintextfileMisuse : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WintextfileMisuse, ClosedWindowIsFatal) {
  EXPECT_EXIT(
      {
        hl::enable();
        twindow w;
        w.wintextfile("/nonexistent", -1, 14);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1),
      orvalithtest::fatalreport("twindow::wintextfile",
                                "Window must be opened before you can display a text file."));
}

}  // namespace
