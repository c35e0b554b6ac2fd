// What tests may ask the headless console about the library's own work:
// how often it has shown the screen and looked for input since
// headless::enable(). A key already waiting should cost neither.
#pragma once

namespace orvalith::detail {

int headless_presents();
int headless_looks();

}  // namespace orvalith::detail
