// The file viewer: a text file shown through the word-wrapped text pages,
// read as the pages need it.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "buttonloop.h"
#include "console/keyinput.h"
#include "orvalith/fatal.h"
#include "orvalith/keys.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"
#include "textpager.h"
#include "textsource.h"

namespace orvalith {

const char* filenotfoundtext = "File not found !";

namespace {

const char* const read_failed_text = "Not enough memory to read in file !";

// A directory opens for reading but holds no text, and a terminal is where
// the keys come from: reading it would take the user's typing for the text
// and wait for more with nothing on the screen. Both count as not found.
// The open itself never waits (a named pipe without a writer would hold it
// forever) and never makes a terminal the program's controlling one. A file
// that is not a regular one (a named pipe, say) stays non-blocking, so that
// the pages wait for its data and for the keys together.
std::FILE* open_text(const char* path) {
  if (!path) return nullptr;
  const int fd = open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  if ((known && S_ISDIR(st.st_mode)) || isatty(fd) ||
      (known && S_ISREG(st.st_mode) && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

}  // namespace

void twindow::wintextfile(const char* path, int fore, int high) {
  (assert)(winstatus == winopened, "twindow::wintextfile", errcode::text_file_not_open, nullptr);
  // Closed on every way out, an exception from a key wait included.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(open_text(path), std::fclose);
  if (!file) {
    wintext(filenotfoundtext, -1, 14, 1);
    return;
  }
  text_view::text_source source(file.get(), read_failed_text);
  if (!source.ready()) {
    wintext(read_failed_text, -1, 14, 1);
    return;
  }
  // While a page waits for more of the file (a named pipe whose writer is
  // slow or silent), keys act as at the pages' own wait: Esc ends the text
  // as its button does, F1 shows the help, other keys do nothing. The file
  // and the keys are looked at in turn, every 20 ms.
  source.wait_with([this](int fd) {
    detail::key_input& keys = detail::key_input::instance();
    for (;;) {
      pollfd data{fd, POLLIN, 0};
      if (poll(&data, 1, 0) != 0) return true;
      if (!keys.kbhit_within(20)) continue;
      // kbhit passed over any pasted characters: a typed key comes next.
      const int key = keys.take_input();
      if (key == keyesc ||
          (key == keyclick && detail::clicked_button(*this) == buttonexist(keyesc))) {
        buttonpush(keyesc);
        return false;
      }
      if (key == keyf1) onlinehelp(winhelp);
    }
  });
  text_view::show_pages(*this, source, fore, high, 1);
}

}  // namespace orvalith
