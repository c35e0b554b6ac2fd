// The fatal report.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend.h"
#include "fatalhooks.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "timer.h"

namespace orvalith {

namespace detail {

namespace {
std::vector<void (*)()>& hooks() {
  static std::vector<void (*)()> list;
  return list;
}
}  // namespace

void atfatal(void (*stop)()) {
  for (auto* h : hooks())
    if (h == stop) return;
  hooks().push_back(stop);
}

void runfatalhooks() {
  for (auto* h : hooks()) h();
  timerstop();
}

}  // namespace detail

void(assert)(int condition, const char* fctname, int errorcode, const char* errortext) {
  if (condition) return;
  // Nothing may write over the report or outlive the program.
  detail::runfatalhooks();

  // The same lines go on the screen and, once the terminal is given back, to
  // stderr, so that the report can still be read after the program ended.
  std::string lines = "A fatal error as occured !\n\n";
  textbackground(0);
  textcolor(7);
  clrscr();
  cprintf("A fatal error as occured !\r\n\n");
  if (fctname) {
    cprintf("Error reported in function: %s\r\n", fctname);
    lines += std::string("Error reported in function: ") + fctname + "\n";
  }
  const char* message = nullptr;
  if (errorcode == 0)
    message = errortext;
  else if (errorcode >= 1 && errorcode <= 80)
    message = err[errorcode];
  else
    message = "Undefined";
  if (message) {
    cprintf("Error reported by function: %s\r\n", message);
    lines += std::string("Error reported by function: ") + message + "\n";
  }
  detail::present();
  detail::currentbackend().shutdown();
  std::fputs(lines.c_str(), stderr);
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace orvalith
