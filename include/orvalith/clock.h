/// \file
/// The on-screen clock: the time of day as HH:MM:SS in eight cells, redrawn
/// about once a second by a background task, straight into the screen (outside
/// the console window, colours and cursor). One clock per program; the menu
/// bar places it, colours it, starts it with its first menu and stops it when
/// it is destroyed.
#pragma once

#include <atomic>
#include <cstdint>

#include "orvalith/export.h"

namespace orvalith {

// Shared with the background task; each is read and written whole, so the
// task sees the old or the new value, never a mix. A change shows at the
// next redraw.
extern ORVALITH_API std::atomic<std::int16_t> clockrow;    ///< screen row
extern ORVALITH_API std::atomic<std::int16_t> clockcol;    ///< screen column of the first cell
extern ORVALITH_API std::atomic<std::uint8_t> clockcolor;  ///< attribute of all eight cells
/// 1 while the clock runs, else 0.
extern ORVALITH_API std::atomic<std::int16_t> clockinstalled;

/// Starts the clock; does nothing while it runs. The first redraw comes on
/// the next timer tick (18.2 ticks a second), then every 18 ticks; a stopped
/// clock keeps the ticks it had left and waits for them after a restart.
ORVALITH_API void clockstart();
/// Stops the clock; does nothing while it is stopped. After it returns the
/// clock writes nothing more; its cells keep their last digits. A fatal
/// report stops it too.
ORVALITH_API void clockstop();

/// Where the clock reads the time; replaceable so that tests (and programs
/// that show their own time) can choose what it shows.
struct clocktime {
  int hour;  ///< 0..23
  int min;   ///< 0..59
  int sec;   ///< 0..59
};
/// Fills t and returns true, or returns false when no time can be had (the
/// clock then shows the time it read last).
using clocktimesource = bool (*)(clocktime& t);
/// Null selects the local time of the system.
ORVALITH_API void setclocktimesource(clocktimesource source);

}  // namespace orvalith
