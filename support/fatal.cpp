// The fatal report: what could write over it is stopped, the message goes to
// the screen (where there is one) and to stderr, and the program ends.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/backendchoice.h"
#include "console/screen.h"
#include "fatalhooks.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "console/timer.h"

namespace orvalith {

namespace detail {

namespace {
std::vector<void (*)()>& hooks() {
  static std::vector<void (*)()> list;
  return list;
}
}  // namespace

void at_fatal(void (*stop)()) {
  for (auto* h : hooks())
    if (h == stop) return;
  hooks().push_back(stop);
}

void run_fatal_hooks() {
  for (auto* h : hooks()) h();
  timer_stop();
}

}  // namespace detail

void(assert)(int condition, const char* fctname, int errorcode, const char* errortext) {
  if (condition) return;
  // Nothing may write over the report or outlive the program.
  detail::run_fatal_hooks();

  const char* message = nullptr;
  if (errorcode == 0)
    message = errortext;
  else if (errorcode >= 1 && errorcode <= 80)
    message = err[errorcode];
  else
    message = "Undefined";

  // A program that never got a screen (its output a file or a pipe, say)
  // still gets its report, on stderr: starting the terminal now would only
  // end the program with a complaint about the terminal instead.
  if (detail::backend_available()) {
    textbackground(0);
    textcolor(7);
    clrscr();
    cprintf("A fatal error as occured !\r\n\n");
    if (fctname) cprintf("Error reported in function: %s\r\n", fctname);
    if (message) cprintf("Error reported by function: %s\r\n", message);
    detail::present();
    detail::current_backend().shutdown();
  }

  // The same lines, once the terminal is given back, so that the report can
  // still be read after the program ended.
  std::string lines = "A fatal error as occured !\n\n";
  if (fctname) lines += std::string("Error reported in function: ") + fctname + "\n";
  if (message) lines += std::string("Error reported by function: ") + message + "\n";
  std::fputs(lines.c_str(), stderr);
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace orvalith
