// The screen as an SVG picture: background runs as rectangles, glyph runs as
// text in the PC's colours, escaped for XML, each glyph at its own cell.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

// One element of the picture: its attributes, and for a text its content up
// to the first child element.
struct element {
  std::map<std::string, std::string> attrs;
  std::string content;
  bool animated = false;
};

// The elements with this tag, in order. The picture writes every attribute
// as name="value", so this small reading is enough.
std::vector<element> elements(const std::string& svg, const std::string& tag) {
  std::vector<element> out;
  const std::string open = "<" + tag + " ";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    element e;
    std::size_t p = at + open.size();
    while (p < svg.size() && svg[p] != '>' && svg[p] != '/') {
      const std::size_t eq = svg.find("=\"", p);
      const std::size_t end = svg.find('"', eq + 2);
      e.attrs[svg.substr(p, eq - p)] = svg.substr(eq + 2, end - eq - 2);
      p = end + 1;
      while (svg[p] == ' ') ++p;
    }
    if (svg[p] == '>') {
      const std::size_t close = svg.find("</" + tag + ">", p);
      const std::string inner = svg.substr(p + 1, close - p - 1);
      const std::size_t child = inner.find('<');
      e.content = inner.substr(0, child);
      e.animated = inner.find("<animate ") != std::string::npos;
    }
    out.push_back(e);
  }
  return out;
}

// Cells written straight into the screen from column x of row y.
void putcells(int x, int y, const std::vector<std::pair<unsigned char, unsigned char>>& cells) {
  std::vector<char> buffer;
  for (const auto& [code, attr] : cells) {
    buffer.push_back(static_cast<char>(code));
    buffer.push_back(static_cast<char>(attr));
  }
  puttext(x, y, x + static_cast<int>(cells.size()) - 1, y, buffer.data());
}

const char* const vga[16] = {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA",
                             "#AA5500", "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF",
                             "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

class ScreenSvgTest : public orvalithtest::HeadlessTest {};

TEST_F(ScreenSvgTest, APictureOfTheWholeScreenIn9By16Cells) {
  const std::string svg = hl::screensvg();
  ASSERT_EQ(svg.rfind("<svg ", 0), 0u);
  const element root = elements(svg, "svg").at(0);
  EXPECT_EQ(root.attrs.at("width"), "720");
  EXPECT_EQ(root.attrs.at("height"), "400");
  EXPECT_EQ(root.attrs.at("viewBox"), "0 0 720 400");
  // A blank screen: the one background, and no text at all.
  const auto rects = elements(svg, "rect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].attrs.at("fill"), "#000000");
  EXPECT_EQ(rects[0].attrs.at("width"), "720");
  EXPECT_TRUE(elements(svg, "text").empty());

  textmode(C4350);
  EXPECT_EQ(elements(hl::screensvg(), "svg").at(0).attrs.at("height"), "800");
}

TEST_F(ScreenSvgTest, EachRunOfABackgroundInARowIsOneRectangle) {
  // Row 3: cells 5 to 7 on red, 8 on red with another foreground, 9 on cyan.
  putcells(5, 3, {{'a', 0x4F}, {'b', 0x4F}, {' ', 0x40}, {'c', 0x41}, {'d', 0x3F}});
  const auto rects = elements(hl::screensvg(), "rect");
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].attrs.at("fill"), "#000000");  // the commonest, under everything
  const std::map<std::string, std::string> red{
      {"x", "36"}, {"y", "32"}, {"width", "36"}, {"height", "16"}, {"fill", "#AA0000"}};
  const std::map<std::string, std::string> cyan{
      {"x", "72"}, {"y", "32"}, {"width", "9"}, {"height", "16"}, {"fill", "#00AAAA"}};
  EXPECT_EQ(rects[1].attrs, red);
  EXPECT_EQ(rects[2].attrs, cyan);
}

TEST_F(ScreenSvgTest, TheSixteenColoursAreTheVgaPalette) {
  std::vector<std::pair<unsigned char, unsigned char>> row1, row2;
  for (int c = 0; c < 16; ++c) row1.push_back({'A', static_cast<unsigned char>(c)});
  for (int c = 0; c < 8; ++c) row2.push_back({' ', static_cast<unsigned char>(c * 16)});
  putcells(1, 1, row1);
  putcells(1, 2, row2);
  const std::string svg = hl::screensvg();
  const auto texts = elements(svg, "text");
  ASSERT_EQ(texts.size(), 16u);
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(texts[c].attrs.at("fill"), vga[c]) << "foreground " << c;
    EXPECT_EQ(texts[c].attrs.at("x"), std::to_string(9 * c)) << "foreground " << c;
  }
  const auto rects = elements(svg, "rect");
  ASSERT_EQ(rects.size(), 8u);
  for (int c = 1; c < 8; ++c) {
    EXPECT_EQ(rects[c].attrs.at("fill"), vga[c]) << "background " << c;
    EXPECT_EQ(rects[c].attrs.at("x"), std::to_string(9 * c)) << "background " << c;
  }
}

TEST_F(ScreenSvgTest, GlyphsAreUnicodeEscapedForXmlAndBlanksAreLeftOut) {
  const struct {
    unsigned char code;
    std::vector<std::string> texts;  // what the row "x", code, "y" shows
  } cases[] = {
      {'A', {"xAy"}},      {'&', {"x&amp;y"}}, {'<', {"x&lt;y"}}, {'>', {"x&gt;y"}},
      {'"', {"x&quot;y"}}, {1, {"x☺y"}},       {196, {"x─y"}},    {176, {"x░y"}},
      {' ', {"x", "y"}},   {0, {"x", "y"}},    {255, {"x", "y"}},
  };
  for (const auto& c : cases) {
    hl::enable();
    putcells(1, 2, {{'x', 0x07}, {c.code, 0x07}, {'y', 0x07}});
    const auto texts = elements(hl::screensvg(), "text");
    std::vector<std::string> got;
    for (const auto& t : texts) got.push_back(t.content);
    EXPECT_EQ(got, c.texts) << "code " << int(c.code);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].attrs.at("y"), "28") << "code " << int(c.code);
    if (texts.size() == 1)
      EXPECT_EQ(texts[0].attrs.at("x"), "0 9 18") << "code " << int(c.code);
    else
      EXPECT_EQ(texts[1].attrs.at("x"), "18") << "code " << int(c.code);
  }
}

TEST_F(ScreenSvgTest, BlinkKeepsTheDarkBackgroundAndAnimatesTheText) {
  // Yellow on red, blinking, beside the same colours steady.
  putcells(1, 1, {{'b', 0xCE}, {'s', 0x4E}});
  const std::string svg = hl::screensvg();
  const auto rects = elements(svg, "rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].attrs.at("fill"), "#AA0000");
  EXPECT_EQ(rects[1].attrs.at("width"), "18");
  const auto texts = elements(svg, "text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].content, "b");
  EXPECT_EQ(texts[0].attrs.at("fill"), "#FFFF55");
  EXPECT_TRUE(texts[0].animated);
  EXPECT_EQ(texts[1].content, "s");
  EXPECT_FALSE(texts[1].animated);
}

}  // namespace
