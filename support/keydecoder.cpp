// Interim decoder: plain bytes only (the full decoder replaces this).
#include "keydecoder.h"

#include <cstdlib>

namespace orvalith::detail {

keydecoder::keydecoder(int escdelay_ms) : escdelay_(escdelay_ms) {}

int keydecoder::escdelayfromenv() {
  // Unset, empty or negative values fall back to 50. Text without leading digits counts as 0, so
  // "abc" means no delay.
  const char* env = std::getenv("ESCDELAY");
  if (env && *env) {
    int v = std::atoi(env);
    if (v >= 0) return v;
  }
  return 50;
}

void keydecoder::feed(const char* bytes, std::size_t n, std::int64_t now) {
  pending_.append(bytes, n);
  pendingsince_ = now;
}

int keydecoder::next(std::int64_t) {
  if (pending_.empty()) return 0;
  // The cast keeps high bytes positive: 0xE9 gives 233, not -23.
  int c = static_cast<unsigned char>(pending_.front());
  pending_.erase(0, 1);
  return c;
}

std::int64_t keydecoder::deadline() const {
  // Makes a waiting keyinput::nextkey() block without a time limit.
  return -1;
}

void keydecoder::addsequence(const std::string&, int) {}

}  // namespace orvalith::detail
