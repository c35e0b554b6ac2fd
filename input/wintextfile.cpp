// The file viewer: a text file shown through the word-wrapped text pages,
// read as the pages need it.
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "orvalith/fatal.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"
#include "textpager.h"
#include "textsource.h"

namespace orvalith {

const char* filenotfoundtext = "File not found !";

namespace {

const char* const readfailedtext = "Not enough memory to read in file !";

// A directory opens for reading but holds no text: it counts as not found.
std::FILE* opentext(const char* path) {
  if (!path) return nullptr;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  struct stat st;
  if (fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

}  // namespace

void twindow::wintextfile(const char* path, int fore, int high) {
  (assert)(winstatus == winopened, "twindow::wintextfile", errcode::textfilenotopen, nullptr);
  // Closed on every way out, an exception from a key wait included.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(opentext(path), std::fclose);
  if (!file) {
    wintext(filenotfoundtext, -1, 14, 1);
    return;
  }
  textview::textsource source(file.get(), readfailedtext);
  if (!source.ready()) {
    wintext(readfailedtext, -1, 14, 1);
    return;
  }
  textview::showpages(*this, source, fore, high, 1);
}

}  // namespace orvalith
