// The demonstration's dialogs. They need the window's buttons, fields and
// text viewer; until those exist each command returns at once.
#include "demoapp.h"

namespace orvalith::demo {

void about(tstatusline* /*slptr*/) {}

void viewfile(tstatusline* /*slptr*/) {}

void demowindow(tstatusline* /*slptr*/) {}

}  // namespace orvalith::demo
