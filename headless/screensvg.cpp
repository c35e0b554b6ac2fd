// Cells as an SVG picture: a rectangle for each run of one background colour
// in a row, and a text element for each run of glyphs in one foreground
// colour, each glyph placed at its own cell so that no font's widths can
// shift the columns; the line, block and shade glyphs are drawn as shapes
// (svgshapes.cpp).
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
// middle of its 16 pixels.
constexpr int baseline = 12;

// With bit 7 the PC blinks the foreground and keeps the background at the
// eight dark colours; so does the picture, where the viewer runs SVG
// animations (browsers do), switching the glyphs on and off at about the
// VGA's rate. A viewer without animations shows them steadily.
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

// How a cell's glyph is drawn: not at all (0, the blank, and 255, a
// no-break space on the PC), as text, as a shape, or as a shade's pattern.
enum class drawn { nothing, text, shape, shade };

drawn how_drawn(std::uint8_t code) {
  const char32_t glyph = cp437_glyphs[code];
  if (glyph == U' ' || glyph == U'\u00A0') return drawn::nothing;
  if (svg_shade(code)) return drawn::shade;
  return svg_has_shape(code) ? drawn::shape : drawn::text;
}

std::string shade_id(int shade, int colour) {
  return "shade" + std::to_string(shade) + "-" + std::to_string(colour);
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

// A shade's pattern for each shade and colour the picture uses.
void append_patterns(std::string& out, int width, int height, const cells_view& v) {
  bool used[4][16] = {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (const int shade = svg_shade(v.code(x, y))) used[shade][v.attr(x, y) & 0x0F] = true;
  std::string defs;
  for (int shade = 1; shade <= 3; ++shade)
    for (int colour = 0; colour < 16; ++colour)
      if (used[shade][colour])
        defs += "<pattern id=\"" + shade_id(shade, colour) + "\" width=\"" +
                std::to_string(shade == 2 ? 2 : 4) +
                "\" height=\"2\" patternUnits=\"userSpaceOnUse\"><path d=\"" +
                svg_shade_tile(shade) + "\" fill=\"" + svg_palette[colour] + "\"/></pattern>\n";
  if (!defs.empty()) out += "<defs>\n" + defs + "</defs>\n";
}

// Each run of cells in a row drawn the same way and in the same ink is one
// element: a text with a position for each glyph, or a path.
void append_glyphs(std::string& out, int width, int height, const cells_view& v) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      const drawn how = how_drawn(v.code(x, y));
      const int shade = svg_shade(v.code(x, y));
      const int run_ink = ink(v.attr(x, y));
      int end = x + 1;
      while (end < width && how_drawn(v.code(end, y)) == how &&
             svg_shade(v.code(end, y)) == shade && ink(v.attr(end, y)) == run_ink)
        ++end;
      const std::string colour = svg_palette[run_ink & 0x0F];
      const char* close = nullptr;
      if (how == drawn::text) {
        out += "<text x=\"";
        for (int i = x; i < end; ++i) {
          if (i > x) out += ' ';
          out += std::to_string(i * svg_cell_width);
        }
        out += "\" y=\"" + std::to_string(y * svg_cell_height + baseline) + "\" fill=\"" + colour +
               "\">";
        for (int i = x; i < end; ++i) append_escaped(out, cp437_glyphs[v.code(i, y)]);
        close = "</text>\n";
      } else if (how == drawn::shape) {
        std::string d;
        for (int i = x; i < end; ++i)
          append_glyph_shape(d, v.code(i, y), i * svg_cell_width, y * svg_cell_height);
        out += "<path d=\"" + d + "\" fill=\"" + colour + "\">";
        close = "</path>\n";
      } else if (how == drawn::shade) {
        out += "<path d=\"M" + std::to_string(x * svg_cell_width) + ' ' +
               std::to_string(y * svg_cell_height) + 'h' +
               std::to_string((end - x) * svg_cell_width) + 'v' + std::to_string(svg_cell_height) +
               "h-" + std::to_string((end - x) * svg_cell_width) + "z\" fill=\"url(#" +
               shade_id(shade, run_ink & 0x0F) + ")\">";
        close = "</path>\n";
      }
      if (close) {
        if (run_ink & 0x80) out += blink_animation;
        out += close;
      }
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
    append_patterns(out, width, height, view);
    append_backgrounds(out, width, height, view);
    out += "<g font-family=\"" + std::string(font_family) + "\" font-size=\"" +
           std::to_string(font_size) + "\">\n";
    append_glyphs(out, width, height, view);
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
