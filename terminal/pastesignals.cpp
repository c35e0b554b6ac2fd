#include "pastesignals.h"

#include <unistd.h>

#include <csignal>
#include <string>

#include "model/keydecoder.h"

namespace orvalith::detail {

paste_signal_keys::paste_signal_keys(const termios& mode) {
  const struct {
    int index, signal;
  } keys[] = {{VINTR, SIGINT}, {VQUIT, SIGQUIT}, {VSUSP, SIGTSTP}};
  for (const auto& k : keys) {
    unsigned char c = mode.c_cc[k.index];
    if (c == _POSIX_VDISABLE) continue;
    keys_[key_count_] = c;
    signals_[key_count_] = k.signal;
    ++key_count_;
  }
}

namespace {

struct found {
  std::size_t begin = std::string_view::npos;  // in bytes; 0 when begun before
  std::size_t end = 0;                         // just past it, in bytes
};

// The first marker in bytes, or one begun in the carried end of the chunk
// before and finished in bytes.
found find_marker(std::string_view marker, std::string_view carry, std::string_view bytes) {
  std::string window(carry);
  window.append(bytes.substr(0, marker.size() - 1));
  std::size_t at = window.find(marker);
  if (at != std::string::npos && at < carry.size()) return {0, at + marker.size() - carry.size()};
  at = bytes.find(marker);
  if (at == std::string_view::npos) return {};
  return {at, at + marker.size()};
}

}  // namespace

paste_signal_keys::outcome paste_signal_keys::scan(std::string_view bytes) {
  std::string carry;
  carry.swap(held_);       // held_ empty: a signal key below ends the scan early
  bool carry_live = true;  // no marker has been taken from this chunk yet
  std::size_t at = 0;
  for (;;) {
    const std::string_view rest = bytes.substr(at);
    const found f = find_marker(inside_ ? paste_end : paste_start,
                                carry_live ? std::string_view(carry) : std::string_view(), rest);
    // Only what comes before a paste's start marker is typing.
    if (!inside_) {
      const std::size_t typing = f.begin == std::string_view::npos ? rest.size() : f.begin;
      for (std::size_t i = 0; i < typing; ++i)
        for (int k = 0; k < key_count_; ++k)
          if (static_cast<unsigned char>(rest[i]) == keys_[k]) return {at + i, signals_[k]};
    }
    if (f.begin == std::string_view::npos) break;
    inside_ = !inside_;
    at += f.end;
    carry_live = false;
  }
  // Enough of the end for any marker but a whole one.
  held_ = carry_live ? carry : std::string();
  held_.append(bytes.substr(at));
  const std::size_t keep = paste_start.size() - 1;
  if (held_.size() > keep) held_.erase(0, held_.size() - keep);
  return {bytes.size(), 0};
}

}  // namespace orvalith::detail
