// The screen as an SVG picture: background runs as rectangles, glyph runs as
// text in the PC's colours, escaped for XML, each glyph at its own cell.
#include <gtest/gtest.h>

#include <cstdio>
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

// The rectangles of a path's data, as the picture writes them: "Mx yhWvHh-Wz".
struct box {
  double x, y, w, h;
};
std::vector<box> boxes(const std::string& d) {
  std::vector<box> out;
  for (std::size_t p = d.find('M'); p != std::string::npos; p = d.find('M', p + 1)) {
    box b{};
    if (std::sscanf(d.c_str() + p, "M%lf %lfh%lfv%lf", &b.x, &b.y, &b.w, &b.h) == 4)
      out.push_back(b);
  }
  return out;
}
bool covers(const std::vector<box>& shape, double x, double y) {
  for (const box& b : shape)
    if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return true;
  return false;
}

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

TEST_F(ScreenSvgTest, GlyphsAreUnicodeTextEscapedForXml) {
  const struct {
    unsigned char code;
    // The texts of the row "x", code, "y": blanks, lines and blocks are no text.
    std::vector<std::string> texts;
  } cases[] = {
      {'A', {"xAy"}},      {'&', {"x&amp;y"}}, {'<', {"x&lt;y"}}, {'>', {"x&gt;y"}},
      {'"', {"x&quot;y"}}, {1, {"x☺y"}},       {3, {"x♥y"}},      {130, {"xéy"}},
      {254, {"x■y"}},      {196, {"x", "y"}},  {176, {"x", "y"}}, {' ', {"x", "y"}},
      {0, {"x", "y"}},     {255, {"x", "y"}},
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

TEST_F(ScreenSvgTest, LineGlyphsAreDrawnAsLinesThatMeetTheirNeighbours) {
  // Each arm (left, right, up, down): 0 none, 1 single, 2 double.
  const struct {
    unsigned char code;
    const char* arms;
  } cases[] = {
      {196, "1100"},  // ─
      {179, "0011"},  // │
      {218, "0101"},  // ┌
      {197, "1111"},  // ┼
      {205, "2200"},  // ═
      {186, "0022"},  // ║
      {201, "0202"},  // ╔
      {206, "2222"},  // ╬
      {209, "2201"},  // ╤
      {213, "0201"},  // ╒
      {214, "0102"},  // ╓
      {181, "2011"},  // ╡
  };
  // The cell at column 2 of row 1 has its corner at 9, 0 and its centre at
  // 13, 8; the points are pixel centres on each arm's lines, at the edge.
  for (const auto& c : cases) {
    hl::enable();
    putcells(2, 1, {{c.code, 0x0F}});
    const auto paths = elements(hl::screensvg(), "path");
    ASSERT_EQ(paths.size(), 1u) << "code " << int(c.code);
    EXPECT_EQ(paths[0].attrs.at("fill"), "#FFFFFF");
    const auto shape = boxes(paths[0].attrs.at("d"));
    for (int arm = 0; arm < 4; ++arm) {
      const int weight = c.arms[arm] - '0';
      for (int offset : {-2, 0, 2}) {
        const double across = (arm < 2 ? 8 : 13) + offset - 0.5;
        const double edge = arm == 0 ? 9.5 : arm == 1 ? 17.5 : arm == 2 ? 0.5 : 15.5;
        const bool line = weight == 1 ? offset == 0 : weight == 2 && offset != 0;
        EXPECT_EQ(covers(shape, arm < 2 ? edge : across, arm < 2 ? across : edge), line)
            << "code " << int(c.code) << " arm " << arm << " offset " << offset;
      }
    }
  }
  // Corners join: ╔'s outer and inner lines meet, ╒'s single line reaches
  // the upper of the double lines, ╤'s stops at the lower.
  const struct {
    unsigned char code;
    double x, y;
    bool covered;
  } joins[] = {
      {201, 10.5, 5.5, true}, {201, 14.5, 9.5, true}, {201, 12.5, 7.5, false},
      {213, 12.5, 5.5, true}, {209, 12.5, 9.5, true}, {209, 12.5, 7.5, false},
  };
  for (const auto& j : joins) {
    hl::enable();
    putcells(2, 1, {{j.code, 0x0F}});
    const auto shape = boxes(elements(hl::screensvg(), "path").at(0).attrs.at("d"));
    EXPECT_EQ(covers(shape, j.x, j.y), j.covered) << "code " << int(j.code) << " at " << j.x;
  }
}

TEST_F(ScreenSvgTest, BlocksFillTheirPartOfTheCellAndShadesArePatterns) {
  const struct {
    unsigned char code;
    double inx, iny, outx, outy;  // a point of the block in the cell at 0, 0, one outside it
  } blocks[] = {
      {219, 8.5, 15.5, 9.5, 0.5},  // █
      {220, 4.5, 12.5, 4.5, 4.5},  // ▄
      {221, 1.5, 8.5, 5.5, 8.5},   // ▌
      {222, 4.5, 8.5, 3.5, 8.5},   // ▐
      {223, 4.5, 4.5, 4.5, 12.5},  // ▀
  };
  for (const auto& b : blocks) {
    hl::enable();
    putcells(1, 1, {{b.code, 0x0E}});
    const auto shape = boxes(elements(hl::screensvg(), "path").at(0).attrs.at("d"));
    EXPECT_TRUE(covers(shape, b.inx, b.iny)) << "code " << int(b.code);
    EXPECT_FALSE(covers(shape, b.outx, b.outy)) << "code " << int(b.code);
  }

  // Three cells of ░ in light blue: one path over them, filled with the
  // pattern of that shade and colour, and no text.
  hl::enable();
  putcells(2, 2, {{176, 0x79}, {176, 0x79}, {176, 0x79}});
  const std::string svg = hl::screensvg();
  const auto patterns = elements(svg, "pattern");
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(patterns[0].attrs.at("id"), "shade1-9");
  const auto paths = elements(svg, "path");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].attrs.at("fill"), "#5555FF");  // the tile: one dot in four of 4 x 2
  EXPECT_EQ(boxes(paths[0].attrs.at("d")).size(), 2u);
  EXPECT_EQ(paths[1].attrs.at("fill"), "url(#shade1-9)");
  const auto shaded = boxes(paths[1].attrs.at("d"));
  ASSERT_EQ(shaded.size(), 1u);
  EXPECT_EQ(shaded[0].x, 9);
  EXPECT_EQ(shaded[0].y, 16);
  EXPECT_EQ(shaded[0].w, 27);
  EXPECT_TRUE(elements(svg, "text").empty());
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
