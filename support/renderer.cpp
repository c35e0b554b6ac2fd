#include "renderer.h"

#include <cstdio>
#include <string_view>

#include "glyphs.h"

namespace orvalith::detail {

namespace {

// A string of the form ESC [ params m, whose parameters can be merged with
// others into one sequence. A view, not a copy: g++ 12 warns falsely about
// overlapping copies (-Wrestrict) when a short literal is assigned to the
// string that such a copy went into.
bool plainsgr(std::string_view s, std::string_view& params) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
  for (std::size_t i = 2; i + 1 < s.size(); ++i)
    if (!((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) return false;
  params = s.substr(2, s.size() - 3);
  if (params.empty()) params = "0";
  return true;
}

// PC colours count blue as bit 0 and red as bit 2; ANSI colours the other
// way round.
int ansicolour(int pc) {
  return (pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2);
}

}  // namespace

renderer::renderer(const terminalcaps& caps, int termcols, int termrows)
    : caps_(caps), termrows_(termrows), termcols_(termcols) {
  for (int i = 0; i < 256; ++i) {
    char32_t cp = cp437glyphs[i];
    // A control character must never reach the terminal from the screen.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) cp = '?';
    appendutf8(glyphs_[i], cp);
  }
  sgrreset_ = caps_.sgr0;
  if (caps_.sgr0.size() >= 3 && (caps_.sgr0.ends_with("\x1b[m") || caps_.sgr0.ends_with("\x1b[0m")))
    sgrreset_ = "\x1b[0m";  // without the character set part of sgr0

  // Auto margins would scroll the screen when the last cell is written.
  enter_ = caps_.smcup;
  if (caps_.am && !caps_.xenl) {
    if (!caps_.rmam.empty() && !caps_.smam.empty())
      enter_ += caps_.rmam;
    else
      skipcorner_ = true;
  }
  leave_ = caps_.sgr0 + caps_.cnorm;
  if (caps_.rmcup.empty())
    leave_ += caps_.clear;
  else
    leave_ += caps_.rmcup + caps_.sgr0;
  if (caps_.am && !caps_.xenl && !skipcorner_) leave_ += caps_.smam;
}

void renderer::resize(int termcols, int termrows) {
  termcols_ = termcols;
  termrows_ = termrows;
  fullrepaint_ = true;
}

void renderer::forgetpicture() {
  fullrepaint_ = true;
  cursorvisible_ = -1;
}

renderer::pen renderer::penfor(std::uint8_t attr) const {
  pen p;
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  p.blink = (attr & 0x80) && !caps_.blink.empty();
  if (!caps_.setaf.empty() && caps_.colors >= 8) {
    if (caps_.colors >= 16) {
      p.fg = expandcap(caps_.setaf, ansicolour(fg & 7) + (fg & 8));
    } else {
      p.fg = expandcap(caps_.setaf, ansicolour(fg & 7));
      p.bold = fg & 8;  // bright through bold on eight colours
    }
    p.bg = expandcap(caps_.setab, ansicolour(bg));
  } else if (!caps_.setf.empty() && caps_.colors >= 8) {
    // setf and setb count the colours in the PC's order.
    p.fg = expandcap(caps_.setf, caps_.colors >= 16 ? fg : fg & 7);
    p.bold = caps_.colors < 16 && (fg & 8);
    p.bg = expandcap(caps_.setb, bg);
  } else {
    p.bold = fg & 8;
    p.reverse = bg != 0 && !caps_.rev.empty();
  }
  if (caps_.bold.empty()) p.bold = false;
  return p;
}

void renderer::setattribute(std::uint8_t attr) {
  if (penknown_ && penattr_ == attr) return;
  pen want = penfor(attr);
  std::vector<const std::string*> parts;
  bool reset = !penknown_ || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) ||
               (pen_.reverse && !want.reverse);
  if (reset) {
    parts.push_back(&sgrreset_);
    pen_ = pen{};
  }
  if (want.bold && !pen_.bold) parts.push_back(&caps_.bold);
  if (want.blink && !pen_.blink) parts.push_back(&caps_.blink);
  if (want.reverse && !pen_.reverse) parts.push_back(&caps_.rev);
  if (want.fg != pen_.fg) parts.push_back(&want.fg);
  if (want.bg != pen_.bg) parts.push_back(&want.bg);
  // ECMA-48 attributes merge into one sequence.
  std::string merged = "\x1b[";
  std::string_view params;
  bool mergeable = parts.size() > 1;
  for (const std::string* part : parts) {
    if (!mergeable) break;
    if (!plainsgr(*part, params)) {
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
  penknown_ = true;
  penattr_ = attr;
}

std::string renderer::movestring(int x, int y, const screenmodel& m) const {
  if (cursorknown_ && !wrappending_ && cursorx_ == x && cursory_ == y) return {};
  std::string best = expandcap(caps_.cup, y - 1, x - 1);
  auto consider = [&](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (cursorknown_) {
    if (cursory_ == y && !wrappending_ && x > cursorx_) {
      int n = x - cursorx_;
      if (!caps_.cuf.empty()) consider(expandcap(caps_.cuf, n));
      // Writing the cells in between again, when they are in the pen's
      // colours already, can be shorter than any move.
      if (!fullrepaint_ && penknown_ && n <= 8) {
        std::string again;
        bool same = true;
        for (int i = cursorx_; i < x && same; ++i) {
          const cell& c = m.at(i, y);
          same =
              c.attr == penattr_ && front_[static_cast<std::size_t>((y - 1) * m.cols + i - 1)] == c;
          again += glyphs_[c.ch];
        }
        if (same) consider(again);
      }
    }
    if (cursory_ == y && !caps_.hpa.empty()) consider(expandcap(caps_.hpa, x - 1));
    // Back to the left margin, then forward (when the terminal can move
    // forward by a count at all).
    bool forward = x == 1 || !caps_.cuf.empty();
    std::string right = x == 1 ? std::string() : expandcap(caps_.cuf, x - 1);
    if (cursory_ == y && forward) consider("\r" + right);
    if (y == cursory_ + 1 && y <= termrows_ && forward) consider("\r\n" + right);
  }
  return best;
}

void renderer::moveto(int x, int y, const screenmodel& m) {
  out_ += movestring(x, y, m);
  cursorx_ = x, cursory_ = y;
  cursorknown_ = true;
  wrappending_ = false;
}

void renderer::putcell(int x, const cell& c) {
  setattribute(c.attr);
  out_ += glyphs_[c.ch];
  if (x < termcols_) {
    cursorx_ = x + 1;
  } else if (caps_.xenl || !caps_.am || !caps_.rmam.empty()) {
    wrappending_ = true;  // the cursor waits in the last column
  } else {
    cursorknown_ = false;
  }
}

// A run of blanks in one attribute from x: erasing it (in the background
// colour, where the terminal erases so) is shorter than writing it.
bool renderer::eraserun(int x, int y, const screenmodel& m, int& length) {
  if (!caps_.bce) return false;
  const cell& first = m.at(x, y);
  if ((first.ch != ' ' && first.ch != 0) || (first.attr & 0x80)) return false;
  int end = x, changed = 0;
  while (end <= m.cols) {
    const cell& c = m.at(end, y);
    if (c.attr != first.attr || (c.ch != ' ' && c.ch != 0)) break;
    if (fullrepaint_ || !(front_[static_cast<std::size_t>((y - 1) * m.cols + end - 1)] == c))
      ++changed;
    ++end;
  }
  length = end - x;
  if (changed < 8) return false;
  bool torowend = end > m.cols && termcols_ == m.cols && !caps_.el.empty();
  if (!torowend && caps_.ech.empty()) return false;
  moveto(x, y, m);
  setattribute(first.attr);
  out_ += torowend ? caps_.el : expandcap(caps_.ech, length);
  return true;
}

void renderer::drawrow(int y, const screenmodel& m) {
  for (int x = 1; x <= m.cols; ++x) {
    std::size_t i = static_cast<std::size_t>((y - 1) * m.cols + x - 1);
    const cell& c = m.cells[i];
    if (!fullrepaint_ && front_[i] == c) continue;
    int length = 0;
    if (eraserun(x, y, m, length)) {
      for (int k = 0; k < length; ++k)
        front_[i + static_cast<std::size_t>(k)] = m.cells[i + static_cast<std::size_t>(k)];
      x += length - 1;
      continue;
    }
    if (skipcorner_ && x == termcols_ && y == termrows_) continue;
    moveto(x, y, m);
    putcell(x, c);
    front_[i] = c;
  }
}

void renderer::placecursor(const screenmodel& m, const framestart& frame) {
  std::uint16_t shape = m.cursorshape;
  int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
  // Bit 5 of the start line, or a start below the end, hides the PC cursor.
  bool visible = !(shape & 0x2000) && start <= end;
  if (visible) {
    int x = m.cursorx < 1 ? 1 : (m.cursorx > m.cols ? m.cols : m.cursorx);
    int y = m.cursory < 1 ? 1 : (m.cursory > m.rows ? m.rows : m.cursory);
    // A few cells written while the cursor waits where it was: saving and
    // restoring it (with the attributes) can be shorter than moving back.
    std::string back = movestring(x, y, m);
    bool stayed = frame.known && frame.x == x && frame.y == y;
    if (stayed && !caps_.sc.empty() && !caps_.rc.empty() && out_.size() > frame.at &&
        back.size() > caps_.sc.size() + caps_.rc.size()) {
      out_.insert(frame.at, caps_.sc);
      out_ += caps_.rc;
      cursorx_ = x, cursory_ = y;
      pen_ = frame.drawing;
      penknown_ = frame.penknown;
      penattr_ = frame.penattr;
    } else {
      moveto(x, y, m);
    }
  }
  // Not known yet (start, resume): say it either way.
  if (cursorvisible_ < 0 || visible != (cursorvisible_ == 1)) {
    out_ += visible ? caps_.cnorm : caps_.civis;
    cursorvisible_ = visible ? 1 : 0;
  }
}

void renderer::drawnotice() {
  out_ += caps_.sgr0 + caps_.clear + caps_.civis;
  char text[200];
  std::snprintf(text, sizeof text,
                "The terminal is too small. This program needs %d x %d characters; the terminal "
                "has %d x %d. Please make it larger.",
                frontcols_, frontrows_, termcols_, termrows_);
  // Word-wrapped to the terminal's width.
  std::string line, word;
  int row = 1;
  auto flush = [&] {
    if (row > termrows_) return;
    out_ += expandcap(caps_.cup, row - 1, 0) + line.substr(0, static_cast<std::size_t>(termcols_));
    ++row;
    line.clear();
  };
  for (const char* p = text;; ++p) {
    if (*p == ' ' || *p == '\0') {
      if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(termcols_))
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
  cursorknown_ = false;
  cursorvisible_ = 0;
  penknown_ = false;
}

const std::string& renderer::frame(const screenmodel& m) {
  out_.clear();
  if (m.rows != frontrows_ || m.cols != frontcols_) {
    frontrows_ = m.rows, frontcols_ = m.cols;
    front_.assign(static_cast<std::size_t>(m.rows * m.cols), cell{});
    fullrepaint_ = true;
  }
  if (termrows_ < m.rows || termcols_ < m.cols) {
    if (!noticeshown_ || noticerows_ != termrows_ || noticecols_ != termcols_ || fullrepaint_) {
      drawnotice();
      noticeshown_ = true;
      noticerows_ = termrows_, noticecols_ = termcols_;
      fullrepaint_ = false;
    }
    return out_;
  }
  if (noticeshown_) {
    noticeshown_ = false;
    fullrepaint_ = true;
  }
  if (fullrepaint_) {
    out_ += caps_.sgr0 + caps_.clear;
    cursorknown_ = false;
    penknown_ = true;  // sgr0: no attributes, the terminal's own colours
    penattr_ = -1;
    pen_ = pen{};
  }
  framestart start;
  start.at = out_.size();
  start.known = cursorknown_ && !wrappending_ && cursorvisible_ == 1;
  start.x = cursorx_, start.y = cursory_;
  start.drawing = pen_;
  start.penknown = penknown_;
  start.penattr = penattr_;
  for (int y = 1; y <= m.rows; ++y) drawrow(y, m);
  fullrepaint_ = false;
  placecursor(m, start);
  return out_;
}

}  // namespace orvalith::detail
