// Cells as an SVG picture: a rectangle for each run of one background colour
// in a row, and a text element for each run of glyphs in one foreground
// colour, each glyph placed at its own cell so that no font's widths can
// shift the columns.
#include <string>
#include <vector>

#include "model/glyphs.h"
#include "orvalith/headless.h"
#include "svgpicture.h"
#include "console/screen.h"

namespace orvalith::detail {

const char* const svg_palette[16] = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

namespace {

// Glyphs from the fonts most systems have; each is drawn in its cell, so a
// font a little wider or narrower than 9 pixels only overlaps or leaves a
// seam, and every column stays where it belongs.
constexpr const char* font_family = "'DejaVu Sans Mono', 'Liberation Mono', Consolas, monospace";
constexpr int font_size = 15;
// The baseline's distance from the top of the cell: letters sit in the
// middle of the 16 pixels, and the line and block glyphs, which fill the
// font's whole height, reach a little past the cell above and below so
// that frames join.
constexpr int baseline = 12;

// With bit 7 the PC blinks the foreground and keeps the background at the
// eight dark colours; so does the picture, where the viewer runs SVG
// animations (browsers do), switching the text on and off at about the
// VGA's rate. A viewer without animations shows the text steadily.
constexpr const char* blink_animation =
    "<animate attributeName=\"opacity\" values=\"1;0\" dur=\"0.9s\" calcMode=\"discrete\" "
    "repeatCount=\"indefinite\"/>";

struct cells_view {
  int width;
  const std::uint8_t* cells;
  std::uint8_t code(int x, int y) const { return cells[2 * (y * width + x)]; }
  std::uint8_t attr(int x, int y) const { return cells[2 * (y * width + x) + 1]; }
};

int background(std::uint8_t attr) {
  return (attr >> 4) & 0x07;
}

// What a text run keeps the same: the foreground colour and the blink bit.
int ink(std::uint8_t attr) {
  return attr & 0x8F;
}

// Cells that show no glyph get no text: 0, the blank and 255 (a no-break
// space on the PC).
bool shows_glyph(std::uint8_t code) {
  const char32_t glyph = cp437_glyphs[code];
  return glyph != U' ' && glyph != U'\u00A0';
}

void append_escaped(std::string& out, char32_t glyph) {
  switch (glyph) {
    case U'&':
      out += "&amp;";
      break;
    case U'<':
      out += "&lt;";
      break;
    case U'>':
      out += "&gt;";
      break;
    case U'"':
      out += "&quot;";
      break;
    default:
      append_utf8(out, glyph);
  }
}

void append_rect(std::string& out, int x, int y, int width, int height, int colour) {
  out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
         svg_palette[colour] + "\"/>\n";
}

// The background that covers the most cells is one rectangle under the
// whole picture; only the runs of the others are drawn over it.
int commonest_background(int width, int height, const cells_view& v) {
  int counts[8] = {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ++counts[background(v.attr(x, y))];
  int best = 0;
  for (int c = 1; c < 8; ++c)
    if (counts[c] > counts[best]) best = c;
  return best;
}

void append_backgrounds(std::string& out, int width, int height, const cells_view& v) {
  const int common = commonest_background(width, height, v);
  append_rect(out, 0, 0, width * svg_cell_width, height * svg_cell_height, common);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      const int colour = background(v.attr(x, y));
      int end = x + 1;
      while (end < width && background(v.attr(end, y)) == colour) ++end;
      if (colour != common)
        append_rect(out, x * svg_cell_width, y * svg_cell_height, (end - x) * svg_cell_width,
                    svg_cell_height, colour);
      x = end;
    }
  }
}

void append_texts(std::string& out, int width, int height, const cells_view& v) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      if (!shows_glyph(v.code(x, y))) {
        ++x;
        continue;
      }
      const int run_ink = ink(v.attr(x, y));
      int end = x + 1;
      while (end < width && shows_glyph(v.code(end, y)) && ink(v.attr(end, y)) == run_ink) ++end;
      out += "<text x=\"";
      for (int i = x; i < end; ++i) {
        if (i > x) out += ' ';
        out += std::to_string(i * svg_cell_width);
      }
      out += "\" y=\"" + std::to_string(y * svg_cell_height + baseline) + "\" fill=\"" +
             svg_palette[run_ink & 0x0F] + "\">";
      for (int i = x; i < end; ++i) append_escaped(out, cp437_glyphs[v.code(i, y)]);
      if (run_ink & 0x80) out += blink_animation;
      out += "</text>\n";
      x = end;
    }
  }
}

}  // namespace

std::string svg_picture(int width, int height, const std::uint8_t* cells) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  const cells_view view{width, cells};
  const std::string w = std::to_string(width * svg_cell_width);
  const std::string h = std::to_string(height * svg_cell_height);
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                    "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  if (width > 0 && height > 0) {
    append_backgrounds(out, width, height, view);
    out += "<g font-family=\"" + std::string(font_family) + "\" font-size=\"" +
           std::to_string(font_size) + "\">\n";
    append_texts(out, width, height, view);
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace orvalith::detail

namespace orvalith::headless {

std::string screensvg() {
  int width = 0, height = 0;
  std::vector<std::uint8_t> cells;
  {
    // A copy under the lock, drawn after it: the clock never waits for the
    // picture.
    detail::model_lock lock(detail::model_mutex());
    const detail::screen_model& m = detail::model();
    width = m.cols;
    height = m.rows;
    cells.reserve(m.cells.size() * 2);
    for (const detail::cell& c : m.cells) {
      cells.push_back(c.ch);
      cells.push_back(c.attr);
    }
  }
  return detail::svg_picture(width, height, cells.data());
}

}  // namespace orvalith::headless
