// The renderer: the fewest bytes, by this terminal's capabilities, that bring
// its picture up to the screen model.
#include "renderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace orvalith::detail {

namespace {

// A string of the form ESC [ params m, whose parameters can be merged with
// others into one sequence. params points into s rather than being a copy:
// with a std::string, g++ 12 gives a false -Wrestrict warning for the
// assignment of "0" below.
bool plain_sgr(std::string_view s, std::string_view& params) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
  for (std::size_t i = 2; i + 1 < s.size(); ++i)
    if (!((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) return false;
  params = s.substr(2, s.size() - 3);
  if (params.empty()) params = "0";
  return true;
}

// PC colours count blue as bit 0 and red as bit 2; ANSI colours the other
// way round.
int ansi_colour(int pc) {
  return (pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2);
}

// Glyphs without ink: their foreground colour cannot be seen. (255, the
// PC's no-break space, is left out: an erase would leave a plain blank.)
bool blank(std::uint8_t ch) {
  return ch == ' ' || ch == 0;
}

// Letters, digits, signs and symbols, but not blanks and not the shades,
// lines and blocks (176 to 223) that frames and textures are made of.
bool text_glyph(std::uint8_t ch) {
  return !blank(ch) && ch != 255 && (ch < 176 || ch > 223);
}

}  // namespace

renderer::renderer(const terminal_caps& caps, int term_cols, int term_rows)
    : caps_(caps), encodings_(caps), term_rows_(term_rows), term_cols_(term_cols) {
  sgr_reset_ = caps_.sgr0;
  if (caps_.sgr0.size() >= 3 && (caps_.sgr0.ends_with("\x1b[m") || caps_.sgr0.ends_with("\x1b[0m")))
    sgr_reset_ = "\x1b[0m";  // without the character set part of sgr0
  // The Linux console's sgr0 ends with its rmacs (SI), and so does the reset.
  reset_ends_alternate_ =
      encodings_.alternate() && sgr_reset_.find(caps_.rmacs) != std::string::npos;
  colour_ = caps_.colors >= 8 && (!caps_.setaf.empty() || !caps_.setf.empty());
  for (int attr = 0; attr < 256; ++attr) {
    pens_[attr] = make_pen(static_cast<std::uint8_t>(attr), false);
    pens_[attr + 256] = make_pen(static_cast<std::uint8_t>(attr), true);
  }
  // rep repeats the character it is given. The renderer writes the glyph
  // (UTF-8) itself and then only the part of rep after the character, so
  // that part must not depend on the character: compare it for x and y.
  if (!caps_.rep.empty()) {
    std::string x = expand_cap(caps_.rep, 'x', 5), y = expand_cap(caps_.rep, 'y', 5);
    use_rep_ = x.size() > 1 && x[0] == 'x' && y[0] == 'y' && x.substr(1) == y.substr(1) &&
               x.find('x', 1) == std::string::npos;
  }

  // With auto margins but no xenl, writing the last cell scrolls the screen:
  // auto margins go off while our screen is up, or else that cell is never
  // written.
  enter_ = caps_.smcup;
  // enacs makes the alternate set the line-drawing one (the Linux console
  // and the VT100 switch to it with SO, which selects G1).
  if (encodings_.alternate()) enter_ += caps_.enacs;
  if (caps_.am && !caps_.xenl) {
    if (!caps_.rmam.empty() && !caps_.smam.empty())
      enter_ += caps_.rmam;
    else
      skip_corner_ = true;
  }
  // Deleting and inserting lines leaves no state behind in the terminal
  // (unlike a scroll region), so nothing needs undoing on the way out. Not
  // where the last cell stays unwritten: that cell would move.
  can_move_rows_ = (!caps_.dl1.empty() || !caps_.dl.empty()) &&
                   (!caps_.il1.empty() || !caps_.il.empty()) && !skip_corner_;
  leave_ = caps_.sgr0 + caps_.cnorm;
  // A frame cut off by a signal may have left the alternate set on; most
  // sgr0 strings switch it off themselves.
  if (encodings_.alternate() && caps_.sgr0.find(caps_.rmacs) == std::string::npos)
    leave_ = caps_.rmacs + leave_;
  if (caps_.rmcup.empty())
    leave_ += caps_.clear;
  else
    leave_ += caps_.rmcup + caps_.sgr0;
  if (caps_.am && !caps_.xenl && !skip_corner_) leave_ += caps_.smam;
}

void renderer::resize(int term_cols, int term_rows) {
  term_cols_ = term_cols;
  term_rows_ = term_rows;
  full_repaint_ = true;
}

void renderer::forget_picture() {
  full_repaint_ = true;
  cursor_visible_ = -1;
}

// Without colours, the attribute shows the way the PC's monochrome display
// made its cells different, with what the terminal has:
//
//   background light grey (7), the PC's reverse video   reverse
//   any other background                                normal video
//   white and the bright colours (9 to 15)              bold
//   a colour (1 to 6, 9 to 14) or dark grey (8)         underline, on text
//   blink (bit 7)                                       blink
//
// Black, light grey and white are plain ink; so the menu bar (black on
// grey) is reverse, its highlighted title and item (black on green) normal
// video, the hotkey letters (red) and unavailable items (dark grey)
// underlined, a focused button or the field being edited (white) bold
// against the black or dark grey labels of the others. Underline is kept
// off blanks, frames, shades and blocks (a desktop's texture in blue on grey
// stays plain reverse), where it would draw lines the PC does not show.
renderer::pen renderer::make_pen(std::uint8_t attr, bool text) const {
  pen p;
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  p.blink = (attr & 0x80) && !caps_.blink.empty();
  if (!caps_.setaf.empty() && caps_.colors >= 8) {
    if (caps_.colors >= 16) {
      p.fg = expand_cap(caps_.setaf, ansi_colour(fg & 7) + (fg & 8));
    } else {
      p.fg = expand_cap(caps_.setaf, ansi_colour(fg & 7));
      p.bold = fg & 8;  // bright through bold on eight colours
    }
    p.bg = expand_cap(caps_.setab, ansi_colour(bg));
  } else if (!caps_.setf.empty() && caps_.colors >= 8) {
    // setf and setb count the colours in the PC's order.
    p.fg = expand_cap(caps_.setf, caps_.colors >= 16 ? fg : fg & 7);
    p.bold = caps_.colors < 16 && (fg & 8);
    p.bg = expand_cap(caps_.setb, bg);
  } else {
    int hue = fg & 7;
    p.reverse = bg == 7 && !caps_.rev.empty();
    p.bold = fg >= 9;
    p.underline = text && ((hue >= 1 && hue <= 6) || fg == 8) && !caps_.smul.empty();
  }
  if (caps_.bold.empty()) p.bold = false;
  return p;
}

const renderer::pen& renderer::pen_for(const cell& c) const {
  return pens_[c.attr + (text_glyph(c.ch) ? 256 : 0)];
}

bool renderer::shows_as(const cell& c, const pen& p) const {
  const pen& want = pen_for(c);
  if (p == want) return true;
  // A blank shows only its background, unless reverse (the foreground
  // becomes the background) or underline make more of it visible.
  return blank(c.ch) && !p.reverse && !want.reverse && !p.underline && !want.underline &&
         p.bg == want.bg;
}

void renderer::set_pen(const pen& want) {
  if (pen_known_ && pen_ == want) return;
  std::vector<const std::string*> parts;
  bool reset = !pen_known_ || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) ||
               (pen_.reverse && !want.reverse) || (pen_.underline && !want.underline);
  if (reset) {
    parts.push_back(&sgr_reset_);
    pen_ = pen{};
    if (reset_ends_alternate_) alternate_on_ = false;
  }
  if (want.bold && !pen_.bold) parts.push_back(&caps_.bold);
  if (want.blink && !pen_.blink) parts.push_back(&caps_.blink);
  if (want.reverse && !pen_.reverse) parts.push_back(&caps_.rev);
  if (want.underline && !pen_.underline) parts.push_back(&caps_.smul);
  if (want.fg != pen_.fg) parts.push_back(&want.fg);
  if (want.bg != pen_.bg) parts.push_back(&want.bg);
  // ECMA-48 attributes merge into one sequence.
  std::string merged = "\x1b[";
  std::string_view params;
  bool mergeable = parts.size() > 1;
  for (const std::string* part : parts) {
    if (!mergeable) break;
    if (!plain_sgr(*part, params)) {
      mergeable = false;
      break;
    }
    if (merged.size() > 2) merged += ';';
    merged += params;
  }
  if (mergeable) {
    out_ += merged + 'm';
  } else {
    for (const std::string* part : parts) out_ += *part;
  }
  pen_ = want;
  pen_known_ = true;
}

void renderer::pen_for_cell(const cell& c) {
  if (pen_known_ && shows_as(c, pen_)) return;
  set_pen(pen_for(c));
}

bool renderer::changed(std::size_t i, const screen_model& m) const {
  const cell& c = m.cells[i];
  // Right after the clear every cell shows a blank in the terminal's own
  // colours: only a plain blank without colours is already right.
  if (full_repaint_) return !(blank(c.ch) && shows_as(c, pen{}));
  const int y = static_cast<int>(i) / m.cols + 1;
  if (y >= stale_top_ && y <= stale_bottom_) return true;
  return !(front_[i] == c);
}

bool renderer::vertical(int from, int to, std::string& out) const {
  out.clear();
  if (from == to) return true;
  int n = to > from ? to - from : from - to;
  const std::string& one = to > from ? caps_.cud1 : caps_.cuu1;
  const std::string& many = to > from ? caps_.cud : caps_.cuu;
  bool found = false;
  if (!one.empty() && n <= 4) {
    for (int k = 0; k < n; ++k) out += one;
    found = true;
  }
  if (!many.empty()) {
    std::string counted = expanded(many, n);
    if (!found || counted.size() < out.size()) out = counted;
    found = true;
  }
  return found;
}

bool renderer::horizontal(int from, int to, int y, const screen_model& m, std::string& out) const {
  out.clear();
  if (from == to) return true;
  int n = to > from ? to - from : from - to;
  const std::string& one = to > from ? caps_.cuf1 : caps_.cub1;
  const std::string& many = to > from ? caps_.cuf : caps_.cub;
  bool found = false;
  auto consider = [&](std::string candidate) {
    if (!found || candidate.size() < out.size()) out = std::move(candidate);
    found = true;
  };
  if (!one.empty() && n <= 8) {
    std::string repeated;
    for (int k = 0; k < n; ++k) repeated += one;
    consider(repeated);
  }
  if (!many.empty()) consider(expanded(many, n));
  // Writing the cells in between again, when they look the same in the
  // current pen, can be shorter than any move.
  if (to > from && n <= 8 && !full_repaint_ && pen_known_) {
    std::string again;
    bool same = true;
    for (int i = from; i < to && same; ++i) {
      std::size_t at = static_cast<std::size_t>((y - 1) * m.cols + i - 1);
      const cell& c = m.cells[at];
      const encoded_glyph& g = encodings_.glyph(c.ch);
      same = !changed(at, m) && shows_as(c, pen_) && in_current_set(g.set);
      again += g.bytes;
    }
    if (same) consider(again);
  }
  return found;
}

std::string renderer::move_string(int x, int y, const screen_model& m, bool printing) const {
  if (cursor_known_ && !wrap_pending_ && cursor_x_ == x && cursor_y_ == y) return {};
  // The terminal wraps by itself: the next glyph lands at the next row's
  // start.
  if (cursor_known_ && wrap_pending_ && printing && caps_.am && caps_.xenl && x == 1 &&
      y == cursor_y_ + 1 && cursor_x_ == term_cols_)
    return {};
  std::string best = expanded(caps_.cup, y - 1, x - 1);
  auto consider = [&](const std::string& candidate) {
    if (candidate.size() < best.size()) best = candidate;
  };
  if (x == 1 && y == 1 && !caps_.home.empty()) consider(caps_.home);
  if (!cursor_known_) return best;
  std::string up, across;
  bool row_move = vertical(cursor_y_, y, up);
  // Moves from where the cursor is. While a wrap is pending, terminals
  // disagree about the cursor's column, so then the column is set outright
  // (hpa, or the carriage return below).
  if (!wrap_pending_) {
    if (row_move && horizontal(cursor_x_, x, y, m, across)) consider(up + across);
    if (row_move && !caps_.hpa.empty()) consider(up + expanded(caps_.hpa, x - 1));
    if (!caps_.vpa.empty() && horizontal(cursor_x_, x, y, m, across))
      consider(expanded(caps_.vpa, y - 1) + across);
  } else if (cursor_y_ == y && !caps_.hpa.empty()) {
    consider(expanded(caps_.hpa, x - 1));
  }
  // Back to the left margin, then down or up, then forward.
  if (row_move && horizontal(1, x, y, m, across)) consider("\r" + up + across);
  return best;
}

void renderer::move_to(int x, int y, const screen_model& m, bool printing) {
  out_ += move_string(x, y, m, printing);
  cursor_x_ = x, cursor_y_ = y;
  cursor_known_ = true;
  wrap_pending_ = false;
}

void renderer::written(int last) {
  if (last < term_cols_) {
    cursor_x_ = last + 1;
  } else if (caps_.xenl || !caps_.am || !caps_.rmam.empty()) {
    cursor_x_ = last;
    wrap_pending_ = true;  // the cursor waits in the last column
  } else {
    cursor_known_ = false;
  }
}

std::string renderer::repeat(int count) const {
  return expanded(caps_.rep, 'x', count).substr(1);
}

std::string renderer::expanded(const std::string& cap, int a) const {
  return expanded_as(cap, 1, a, 0);
}

std::string renderer::expanded(const std::string& cap, int a, int b) const {
  return expanded_as(cap, 2, a, b);
}

std::string renderer::expanded_as(const std::string& cap, int params, int a, int b) const {
  const auto expand = [&] { return params == 1 ? expand_cap(cap, a) : expand_cap(cap, a, b); };
  // Kept by the capability's place among caps_ and its parameters, a key
  // that is quick to find (and the same in a copy of the renderer).
  const auto base = reinterpret_cast<std::uintptr_t>(&caps_);
  const auto at = reinterpret_cast<std::uintptr_t>(&cap);
  if (at < base || at >= base + sizeof caps_ || a < 0 || a > 0xFFFF || b < 0 || b > 0xFFFF)
    return expand();
  const std::uint64_t key = static_cast<std::uint64_t>(at - base) << 34 |
                            static_cast<std::uint64_t>(params) << 32 |
                            static_cast<std::uint64_t>(a) << 16 | static_cast<std::uint64_t>(b);
  if (const auto found = expanded_.find(key); found != expanded_.end())
    return found->second.fixed ? found->second.text : expand();
  // As many entries as the moves and counts of a large screen need.
  if (expanded_.size() >= 16384) expanded_.clear();
  // A capability that reads terminfo's variables (%g) may expand otherwise
  // another time: it is expanded anew at each use.
  std::string text = expand();
  expanded_.emplace(key, expansion{text, cap.find("%g") == std::string::npos});
  return text;
}

void renderer::select_set(glyph_set set) {
  if (in_current_set(set)) return;
  alternate_on_ = set == glyph_set::alternate;
  out_ += alternate_on_ ? caps_.smacs : caps_.rmacs;
}

std::size_t renderer::switch_cost(glyph_set set) const {
  if (in_current_set(set)) return 0;
  return set == glyph_set::alternate ? caps_.smacs.size() : caps_.rmacs.size();
}

void renderer::normal_set_after_sgr0() {
  if (encodings_.alternate() && caps_.sgr0.find(caps_.rmacs) == std::string::npos)
    out_ += caps_.rmacs;
  alternate_on_ = false;
}

void renderer::draw_row(int y, const screen_model& m) {
  const std::size_t row_start = static_cast<std::size_t>((y - 1) * m.cols);
  // Most rows of a frame are as the terminal shows them: one comparison of
  // the row passes over them rather than a look at every cell.
  const bool stale = y >= stale_top_ && y <= stale_bottom_;
  if (!full_repaint_ && !stale) {
    static_assert(sizeof(cell) == 2, "a cell is its two bytes: rows compare as memory");
    if (std::memcmp(m.cells.data() + row_start, front_.data() + row_start,
                    static_cast<std::size_t>(m.cols) * sizeof(cell)) == 0)
      return;
  }
  // changed(), with what holds for the whole row worked out once.
  const auto differs = [&](std::size_t i) {
    return full_repaint_ ? changed(i, m) : stale || !(front_[i] == m.cells[i]);
  };
  for (int x = 1; x <= m.cols; ++x) {
    std::size_t i = row_start + static_cast<std::size_t>(x - 1);
    const cell& c = m.cells[i];
    if (!differs(i)) continue;
    bool corner = skip_corner_ && y == term_rows_;
    if (corner && x == term_cols_) continue;
    // The run of cells from x that look like this one (to its last
    // changed cell), and whether such cells go on to the end of the row.
    const pen& look = pen_for(c);
    bool is_blank = blank(c.ch);
    int end = x + 1, last = x;
    while (end <= m.cols && !(corner && end == term_cols_)) {
      const cell& d = m.cells[row_start + static_cast<std::size_t>(end - 1)];
      if (d.ch != c.ch) break;
      // The same attribute has the same pen: no need to compare them.
      if (!(is_blank ? shows_as(d, look) : d.attr == c.attr || pen_for(d) == look)) break;
      if (differs(row_start + static_cast<std::size_t>(end - 1))) last = end;
      ++end;
    }
    int n = last - x + 1;
    bool to_row_end = end > m.cols && term_cols_ == m.cols;
    const encoded_glyph& glyph = encodings_.glyph(c.ch);
    // Writing starts with the switch to the glyph's character set, if any;
    // an erase needs none.
    std::size_t glyph_size = glyph.bytes.size() + switch_cost(glyph.set);

    enum { write, rep, erase_to_end, erase_count } how = write;
    std::size_t cost = static_cast<std::size_t>(n) * glyph.bytes.size() + switch_cost(glyph.set);
    std::string rep_bytes, erase_bytes;
    // A repeat that leaves the cursor in the last column makes libvterm (the
    // terminal inside several editors) wrap the next character early; such a
    // run stops one cell short and its last cell is written as it is.
    int rep_last = last == term_cols_ - 1 ? last - 1 : last;
    if (use_rep_ && rep_last > x) {
      rep_bytes = repeat(rep_last - x + 1);
      if (glyph_size + rep_bytes.size() < cost) how = rep, cost = glyph_size + rep_bytes.size();
    }
    // An erase fills with blanks in the pen's background where the terminal
    // erases so (bce); without colours, with plain blanks.
    bool erasable =
        is_blank && !(c.attr & 0x80) && !look.reverse && (colour_ ? caps_.bce : !look.underline);
    if (erasable && to_row_end && !caps_.el.empty() && caps_.el.size() < cost) {
      how = erase_to_end, cost = caps_.el.size();
    }
    if (erasable && !caps_.ech.empty()) {
      erase_bytes = expanded(caps_.ech, n);
      // The cursor stays: moving past the erased cells costs about as much
      // again when more follows.
      std::size_t total = erase_bytes.size() * (last < m.cols ? 2 : 1);
      if (total < cost) how = erase_count, cost = total;
    }

    switch (how) {
      case write:
        move_to(x, y, m, true);
        pen_for_cell(c);
        select_set(glyph.set);
        out_ += glyph.bytes;
        written(x);
        front_[i] = c;
        break;
      case rep:
        move_to(x, y, m, true);
        pen_for_cell(c);
        select_set(glyph.set);
        out_ += glyph.bytes;
        out_ += rep_bytes;
        written(rep_last);
        for (int k = x; k <= rep_last; ++k)
          front_[row_start + static_cast<std::size_t>(k - 1)] = m.at(k, y);
        x = rep_last;
        break;
      case erase_to_end:
      case erase_count: {
        move_to(x, y, m, false);
        // Only the background may come from the pen: some terminals erase
        // with its other attributes too.
        if (!pen_known_ || !shows_as(c, pen_) || pen_.blink || pen_.reverse || pen_.underline)
          set_pen(look);
        out_ += how == erase_to_end ? caps_.el : erase_bytes;
        int up_to = how == erase_to_end ? m.cols : last;
        for (int k = x; k <= up_to; ++k)
          front_[row_start + static_cast<std::size_t>(k - 1)] = m.at(k, y);
        x = up_to;
        break;
      }
    }
  }
}

void renderer::place_cursor(const screen_model& m, const frame_start& frame) {
  std::uint16_t shape = m.cursor_shape;
  int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
  // Bit 5 of the start line, or a start below the end, hides the PC cursor.
  bool visible = !(shape & 0x2000) && start <= end;
  if (visible) {
    int x = m.cursor_x < 1 ? 1 : (m.cursor_x > m.cols ? m.cols : m.cursor_x);
    int y = m.cursor_y < 1 ? 1 : (m.cursor_y > m.rows ? m.rows : m.cursor_y);
    // When the cursor is to end where it stood before the frame's cells,
    // saving it before them and restoring it after can be shorter than
    // moving it back. The restore brings back the attributes too: the pen
    // is again the one the frame began with.
    std::string back = move_string(x, y, m, false);
    bool stayed = frame.known && frame.x == x && frame.y == y;
    if (stayed && !caps_.sc.empty() && !caps_.rc.empty() && out_.size() > frame.at &&
        back.size() > caps_.sc.size() + caps_.rc.size()) {
      out_.insert(frame.at, caps_.sc);
      out_ += caps_.rc;
      cursor_x_ = x, cursor_y_ = y;
      wrap_pending_ = false;
      pen_ = frame.drawing;
      pen_known_ = frame.pen_known;
    } else {
      move_to(x, y, m, false);
    }
  }
  // Not known yet (start, resume): say it either way.
  if (cursor_visible_ < 0 || visible != (cursor_visible_ == 1)) {
    out_ += visible ? caps_.cnorm : caps_.civis;
    cursor_visible_ = visible ? 1 : 0;
  }
}

void renderer::draw_notice() {
  out_ += caps_.sgr0;
  normal_set_after_sgr0();
  out_ += caps_.clear + caps_.civis;
  char text[200];
  std::snprintf(text, sizeof text,
                "The terminal is too small. This program needs %d x %d characters; the terminal "
                "has %d x %d. Please make it larger.",
                front_cols_, front_rows_, term_cols_, term_rows_);
  // Word-wrapped to the terminal's width.
  std::string line, word;
  int row = 1;
  auto flush = [&] {
    if (row > term_rows_) return;
    out_ +=
        expand_cap(caps_.cup, row - 1, 0) + line.substr(0, static_cast<std::size_t>(term_cols_));
    ++row;
    line.clear();
  };
  for (const char* p = text;; ++p) {
    if (*p == ' ' || *p == '\0') {
      if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(term_cols_))
        flush();
      if (!line.empty()) line += ' ';
      line += word;
      word.clear();
      if (*p == '\0') break;
    } else {
      word += *p;
    }
  }
  if (!line.empty()) flush();
  cursor_known_ = false;
  cursor_visible_ = 0;
  pen_known_ = false;
}

std::string renderer::lines(const std::string& one, const std::string& many, int n) const {
  std::string counted = expanded(many, n), repeated;
  if (one.empty()) return counted;
  for (int k = 0; k < n; ++k) repeated += one;
  return counted.empty() || repeated.size() <= counted.size() ? repeated : counted;
}

void renderer::move_rows(const row_move& move, const screen_model& m) {
  // Inserted lines may take the pen's background (with bce, and on some
  // terminals whose entry lacks the flag), also beyond the screen's
  // columns, where no cell repaints them: there the terminal's own colours
  // stay.
  if (term_cols_ > m.cols && !(pen_known_ && pen_ == pen{})) {
    out_ += sgr_reset_;
    pen_ = pen{};
    pen_known_ = true;
    if (reset_ends_alternate_) alternate_on_ = false;
  }
  const int n = std::abs(move.shift);
  // Up: delete at the band's top and insert as many lines under it; down:
  // delete under it first. The rows below the band come back to their
  // places either way.
  const int delete_at = move.shift > 0 ? move.top : move.bottom - n + 1;
  const int insert_at = move.shift > 0 ? move.bottom - n + 1 : move.top;
  move_to(1, delete_at, m, false);
  out_ += lines(caps_.dl1, caps_.dl, n);
  move_to(1, insert_at, m, false);
  out_ += lines(caps_.il1, caps_.il, n);
  apply_row_move(front_, m.cols, move);
  stale_top_ = move.shift > 0 ? move.bottom - n + 1 : move.top;
  stale_bottom_ = stale_top_ + n - 1;
}

renderer::drawing_state renderer::saved() const {
  return {front_,    stale_top_,      stale_bottom_, cursor_known_, wrap_pending_, cursor_x_,
          cursor_y_, cursor_visible_, pen_known_,    pen_,          alternate_on_};
}

void renderer::restore(const drawing_state& s) {
  front_ = s.front;
  stale_top_ = s.stale_top, stale_bottom_ = s.stale_bottom;
  cursor_known_ = s.cursor_known, wrap_pending_ = s.wrap_pending;
  cursor_x_ = s.cursor_x, cursor_y_ = s.cursor_y, cursor_visible_ = s.cursor_visible;
  pen_known_ = s.pen_known;
  pen_ = s.drawing;
  alternate_on_ = s.alternate_on;
}

void renderer::draw_cells(const screen_model& m, const frame_start& frame) {
  for (int y = 1; y <= m.rows; ++y) draw_row(y, m);
  // Back to the normal set before the cursor's restore (rc brings back the
  // character set on some terminals, not on others).
  select_set(glyph_set::normal);
  if (full_repaint_) {
    // Cells left as the clear made them are what the terminal shows now.
    front_ = m.cells;
    full_repaint_ = false;
  }
  place_cursor(m, frame);
}

const std::string& renderer::frame(const screen_model& m) {
  out_.clear();
  if (m.rows != front_rows_ || m.cols != front_cols_) {
    front_rows_ = m.rows, front_cols_ = m.cols;
    front_.assign(static_cast<std::size_t>(m.rows * m.cols), cell{});
    full_repaint_ = true;
  }
  if (term_rows_ < m.rows || term_cols_ < m.cols) {
    if (!notice_shown_ || notice_rows_ != term_rows_ || notice_cols_ != term_cols_ ||
        full_repaint_) {
      draw_notice();
      notice_shown_ = true;
      notice_rows_ = term_rows_, notice_cols_ = term_cols_;
      full_repaint_ = false;
    }
    return out_;
  }
  if (notice_shown_) {
    notice_shown_ = false;
    full_repaint_ = true;
  }
  if (full_repaint_) {
    out_ += caps_.sgr0;
    normal_set_after_sgr0();
    out_ += caps_.clear;
    // The clear leaves the cursor at the top left, and sgr0 the terminal's
    // own colours without attributes.
    cursor_known_ = true;
    cursor_x_ = cursor_y_ = 1;
    wrap_pending_ = false;
    pen_known_ = true;
    pen_ = pen{};
  }
  stale_top_ = 1, stale_bottom_ = 0;
  frame_start start;
  start.at = out_.size();
  start.known = cursor_known_ && !wrap_pending_ && cursor_visible_ == 1;
  start.x = cursor_x_, start.y = cursor_y_;
  start.drawing = pen_;
  start.pen_known = pen_known_;
  // Rows that the terminal shows elsewhere already: drawn with each move
  // worth trying and without, the fewest bytes win.
  std::vector<row_move> moves;
  // A move that saves fewer cells than the bytes of its two controls is not
  // worth drawing the frame again for.
  if (!full_repaint_ && can_move_rows_)
    moves = row_moves(front_, m.cells, m.cols, m.rows, 3,
                      static_cast<int>(lines(caps_.dl1, caps_.dl, 1).size() +
                                       lines(caps_.il1, caps_.il, 1).size()));
  if (moves.empty()) {
    draw_cells(m, start);
  } else {
    const drawing_state before = saved();
    draw_cells(m, start);
    std::string best = out_.substr(start.at);
    drawing_state best_state = saved();
    for (const row_move& move : moves) {
      restore(before);
      out_.resize(start.at);
      move_rows(move, m);
      draw_cells(m, start);
      if (out_.size() - start.at < best.size()) {
        best = out_.substr(start.at);
        best_state = saved();
      }
    }
    restore(best_state);
    out_.resize(start.at);
    out_ += best;
  }
  return out_;
}

}  // namespace orvalith::detail
