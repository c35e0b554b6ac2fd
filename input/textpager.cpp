#include "textpager.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "buttonloop.h"
#include "orvalith/console.h"
#include "orvalith/keys.h"

namespace orvalith::text_view {

namespace {

constexpr int keypgup = 256 + 0x49;
constexpr int keyhome = 256 + 0x47;

constexpr int blank = ' ';
constexpr int newline = '\n';
constexpr int highlight_switch = '~';

// The characters ahead of the text position, read from the source as the
// wrapping peeks at them. The wrapping looks through a whole word ahead, and
// a '~' takes no cell, so a long run of them would all be held at once.
// Hence a run is shortened as it is read: an odd run to one '~', an even run
// to two. The colour comes out the same, and an even run that stands alone
// stays a word (rather than vanishing), so the spacing around it is kept.
// Runs of '~', and the runs of blanks and newlines that the wrapping passes
// over, are scanned for in the source's block, not taken one by one: a page
// after a run of any length costs little more than the reading of its bytes.
class look_ahead {
 public:
  explicit look_ahead(text_source& source) : source_(source) {}

  // The text position, the characters held ahead of it included (a few:
  // at most a word's), kept small, as one is kept for every page seen.
  struct saved {
    text_source::position at;
    std::vector<std::int16_t> ahead;
    bool ended;
  };
  saved save() const {
    return {source_.tell(), std::vector<std::int16_t>(ahead_.begin() + front_, ahead_.end()),
            ended_};
  }
  bool restore(const saved& s) {
    if (!source_.seek(s.at)) return false;
    ahead_.assign(s.ahead.begin(), s.ahead.end());
    front_ = 0;
    ended_ = s.ended;
    return true;
  }

  int peek(std::size_t k) {
    while (held() <= k && !ended_) fill();
    return k < held() ? ahead_[front_ + k] : end_of_text;
  }

  void pop() {
    if (held() == 0) return;
    // Taken characters stay in front until all held are taken, which is
    // soon, as the wrapping holds at most a word's; after 256 of them they
    // go anyway, so that the vector never grows with the text.
    if (++front_ == ahead_.size()) {
      ahead_.clear();
      front_ = 0;
    } else if (front_ >= 256) {
      ahead_.erase(ahead_.begin(), ahead_.begin() + static_cast<std::ptrdiff_t>(front_));
      front_ = 0;
    }
  }

  // Passes over the characters c (blanks or newlines) ahead: those held,
  // then the run that follows in the source.
  void skip(int c) {
    for (;;) {
      while (held() > 0 && ahead_[front_] == c) pop();
      if (held() > 0 || ended_) return;
      source_.skip(c);
      // What the source did not pass over (a read failure's notice).
      if (peek(0) != c) return;
    }
  }

 private:
  void fill() {
    int c = source_.next();
    if (c == highlight_switch) {
      std::size_t run = 0;
      for (; c == highlight_switch; c = source_.next()) run += 1 + source_.skip(highlight_switch);
      ahead_.push_back(highlight_switch);
      if (run % 2 == 0) ahead_.push_back(highlight_switch);
    }
    if (c == end_of_text)
      ended_ = true;
    else
      ahead_.push_back(c);
  }

  std::size_t held() const { return ahead_.size() - front_; }

  text_source& source_;
  // The characters held ahead, from front_ on: a vector is quicker than a
  // deque for the few held at a time.
  std::vector<int> ahead_;
  std::size_t front_ = 0;
  bool ended_ = false;
};

bool in_word(int c) {
  return c != blank && c != newline && c != end_of_text;
}

// Whether the screen holds the whole window. A window keeps the screen size
// it was constructed with; after a change of text mode it may reach past the
// screen, and then its text is not drawn (as its frame was not).
bool drawable(const twindow& w) {
  text_info ti;
  gettextinfo(&ti);
  return w.winrow >= 1 && w.wincol >= 1 && w.winrow + w.winheight - 1 <= ti.screenheight &&
         w.wincol + w.winwidth - 1 <= ti.screenwidth;
}

class pages {
 public:
  pages(twindow& w, text_source& source, int fore, int high, int helpflag)
      : w_(w),
        source_(source),
        text_(source),
        fore_(fore == -1 ? w.winforecolor : fore),
        high_(high),
        colour_(fore_),
        helpflag_(helpflag),
        drawn_(drawable(w)) {}

  void run() {
    const int width = w_.winwidth, height = w_.winheight;
    std::size_t page = 0;
    first_ = page_start();
    for (;;) {
      const bool more = draw_page();
      // Ended while waiting for a file's data (Esc): nothing more to wait for.
      if (!more && source_.stopped()) break;
      const int action = wait_for_user(more, page);
      if (action == go_back || action == go_first) {
        w_.winclear(1, 1, width - 2, height - 4);
        const std::size_t to = action == go_first ? 0 : page - 1;
        if (restore(to)) page = to;
        continue;
      }
      if (action == keyesc || !more) break;
      w_.winclear(1, 1, width - 2, height - 4);
      text_.skip(newline);
      if (++page == kept_from_ + starts_.size() + 1) {
        starts_.push_back(page_start());
        // A long file paged through to its end must not cost memory without
        // bound: the starts of the oldest pages go (Home still works).
        if (starts_.size() > max_kept) starts_.pop_front(), ++kept_from_;
      }
    }
    w_.winclear(1, 1, width - 2, height - 4);
  }

 private:
  // What the pages go to besides the next one (keypgdn) and the end (keyesc).
  static constexpr int go_back = -1, go_first = -2;

  // Where a page starts: the text position and the colour there.
  struct start {
    look_ahead::saved text;
    int colour;
  };
  start page_start() const { return {text_.save(), colour_}; }
  // Back to the start of page (0: the first); false when it is not kept or
  // the text cannot be read there again.
  bool restore(std::size_t page) {
    if (page != 0 && page <= kept_from_) return false;
    const start& s = page == 0 ? first_ : starts_[page - kept_from_ - 1];
    if (!text_.restore(s.text)) return false;
    colour_ = s.colour;
    return true;
  }

  // Draws a page from the text position: true when it filled the window
  // and more text follows.
  bool draw_page() {
    const bool more = draw_text();
    flush();
    return more;
  }

  bool draw_text() {
    const int width = w_.winwidth, height = w_.winheight;
    const int last_column = width - 3, line_length = width - 4, last_row = height - 5;
    move_to(2, 2);
    textbackground(w_.winbackcolor);
    colour_set_ = -1;
    while (text_.peek(0) != end_of_text) {
      text_.skip(blank);
      const int c = text_.peek(0);
      if (c == newline) {
        text_.pop();
        move_to(y_ + 1, 2);
      } else if (c != end_of_text) {
        const int n = word_length(line_length + 1);
        if (n > width - 2 - x_ && n <= line_length) {
          move_to(y_ + 1, 2);  // the word comes again on the new line
        } else {
          // A word longer than a line is broken at the edge: its rest stays
          // ahead and starts the next pass.
          for (int u = text_.peek(0); x_ <= last_column && in_word(u); u = text_.peek(0)) {
            text_.pop();
            if (u == highlight_switch)
              colour_ = colour_ == fore_ ? high_ : fore_;
            else
              show(u);
          }
        }
      }
      if (x_ == width - 2) {
        move_to(y_ + 1, 2);
      } else if (x_ != 2) {
        put(blank);
        ++x_;
      }
      if (y_ > last_row && text_.peek(0) != end_of_text) return true;
    }
    return false;
  }

  // The length of the word ahead, highlight switches not counted; counting
  // stops at limit, which is all the wrapping needs to know.
  int word_length(int limit) {
    int n = 0;
    for (std::size_t k = 0; n < limit; ++k) {
      const int u = text_.peek(k);
      if (!in_word(u)) break;
      if (u != highlight_switch) ++n;
    }
    return n;
  }

  void move_to(int y, int x) {
    y_ = y;
    x_ = x;
    flush();
    if (drawn_) gotoxy(w_.wincol + x, w_.winrow + y);
  }

  // The characters of a line go to the console together, as one string,
  // rather than one call (and one turn of the screen's lock) each. A NUL
  // would end the string: it goes on its own.
  void put(int glyph) {
    if (!drawn_) return;
    if (glyph == 0) {
      flush();
      putch(glyph);
      return;
    }
    if (run_length_ + 1 == sizeof run_) flush();
    run_[run_length_++] = static_cast<char>(glyph);
  }

  void flush() {
    if (run_length_ == 0) return;
    run_[run_length_] = '\0';
    cputs(run_);
    run_length_ = 0;
  }

  // The colour of the characters put from now on; the console is told only
  // when it changes.
  void use_colour(int colour) {
    if (colour == colour_set_) return;
    flush();
    textcolor(colour);
    colour_set_ = colour;
  }

  // One character of a word in the current colour. Underscores and control
  // codes show as blanks; a glyph decoded from UTF-8 shows as itself, even
  // one whose byte the console would act on (bell, backspace, line feed,
  // return): that one is set into its cell directly.
  void show(int u) {
    use_colour(colour_);
    const int x = x_++;
    if (u < glyph_base) {
      put(u == '_' || u < 32 ? blank : u);
      return;
    }
    const int glyph = u - glyph_base;
    if (glyph != 7 && glyph != 8 && glyph != 10 && glyph != 13) {
      put(glyph);
    } else if (drawn_) {
      flush();
      text_info ti;
      gettextinfo(&ti);
      const int sx = w_.wincol + x, sy = w_.winrow + y_;
      const unsigned char cell[2] = {static_cast<unsigned char>(glyph), ti.attribute};
      puttext(sx, sy, sx, sy, cell);
      gotoxy(sx + 1, sy);
    }
  }

  // Waits for the user to go on: keyesc to end, keypgdn for the next page
  // (after the last one: to end), go_back or go_first. With button input:
  // the pushed button's key. With raw keys: Esc, or PgDn, Q or Enter (as
  // PgDn); a click pushes the button under it. Everywhere PgUp and the
  // wheel up go back a page and Home to the first, the wheel down goes on
  // as PgDn does but without a push and never past the last page; other
  // keys are ignored.
  int wait_for_user(bool more, std::size_t page) {
    const bool first = page > 0 && source_.can_go_back();
    const bool back = first && (page == 1 || page - 1 > kept_from_);
    const auto paging = [&](int key) {
      if ((key == keypgup || key == keywheelup) && back) return static_cast<int>(go_back);
      if (key == keyhome && first) return static_cast<int>(go_first);
      if (key == keywheeldown && more) return keypgdn;
      return 0;
    };
    if (helpflag_) {
      int action = 0;
      // A button of the window's own with such a key keeps it.
      const int key = detail::button_input(w_, 0, 1, 0, [&](int k) {
        action = w_.buttonexist(k) ? 0 : paging(k);
        return action != 0;
      });
      return action != 0 ? action : key;
    }
    for (;;) {
      int code = getch();
      if (code == 0) {
        const int scan = getch();
        if (const int action = paging(256 + scan)) return action;
        if (256 + scan == keyclick) {
          if (const tbutton* b = detail::clicked_button(w_)) {
            const int key = b->buttonkey == keyesc ? keyesc : keypgdn;
            w_.buttonpush(key);
            return key;
          }
          continue;
        }
        code = scan;  // read on as a key of its own, as it always was
      }
      if (code == keyesc) {
        w_.buttonpush(keyesc);
        return keyesc;
      }
      // getch gives PgDn as 0 and then its scan code, which is 'Q'.
      if (code == 'Q' || code == keyenter) {
        w_.buttonpush(keypgdn);
        return keypgdn;
      }
    }
  }

  twindow& w_;
  text_source& source_;
  look_ahead text_;
  const int fore_, high_;
  int colour_;
  const int helpflag_;
  const bool drawn_;
  int x_ = 2, y_ = 2;
  int colour_set_ = -1;  // what textcolor was last given on this page
  char run_[256];        // characters not yet put, and room for the NUL
  std::size_t run_length_ = 0;
  // The starts of the pages seen: the first, and of pages kept_from_ + 1
  // on, up to max_kept of them.
  static constexpr std::size_t max_kept = 100000;
  start first_;
  std::deque<start> starts_;
  std::size_t kept_from_ = 0;
};

}  // namespace

void show_pages(twindow& w, text_source& source, int fore, int high, int helpflag) {
  w.winclear(1, 1, w.winwidth - 2, w.winheight - 4);
  if (w.buttonexist(keypgdn) == nullptr)
    w.buttoncreate(w.winheight - 3, 2, " PgDown", keypgdn, "See more, if any ...");
  if (w.buttonexist(keyesc) == nullptr)
    w.buttoncreate(w.winheight - 3, 12, "  Esc", keyesc, "Quit viewing text ...");
  pages(w, source, fore, high, helpflag).run();
}

}  // namespace orvalith::text_view
