// The handlers of the ending signals, Ctrl-Z, continue and resize, and the
// hooks of std::terminate and exit. What runs in a signal handler may only
// call async-signal-safe functions: write(), tcsetattr(), the signal-mask
// functions, and the state that terminalrestore.h prepares.
#pragma once

namespace orvalith::detail {

// A signal that ends the program: gives the terminal back, then ends with
// that signal's own status.
void end_by_signal(int sig);

// Installs the handlers of the ending signals, Ctrl-Z, continue and resize,
// and the hooks of std::terminate and exit.
void install_restore_handlers();

}  // namespace orvalith::detail
