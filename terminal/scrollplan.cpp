// Row moves: which bands of a new picture the terminal shows already, or
// nearly, shifted by a few rows.
#include "scrollplan.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace orvalith::detail {

namespace {

// Cells of row a of one picture that differ from row b of the other (rows
// from 0).
// A cell is its two bytes: rows compare as memory.
static_assert(sizeof(cell) == 2);

int differing(const std::vector<cell>& one, int a, const std::vector<cell>& other, int b,
              int cols) {
  const cell* p = one.data() + a * cols;
  const cell* q = other.data() + b * cols;
  // Most rows asked about are equal: one comparison of their memory.
  if (std::memcmp(p, q, static_cast<std::size_t>(cols) * sizeof(cell)) == 0) return 0;
  int n = 0;
  for (int x = 0; x < cols; ++x) n += (p[x].ch != q[x].ch) | (p[x].attr != q[x].attr);
  return n;
}

// One number per row, so that rows are compared in full only where their
// numbers agree.
// Four cells at a time, then the rest one by one.
std::vector<std::uint64_t> row_hashes(const std::vector<cell>& picture, int cols, int rows) {
  std::vector<std::uint64_t> hashes(static_cast<std::size_t>(rows));
  const auto* bytes = reinterpret_cast<const unsigned char*>(picture.data());
  const std::size_t row_bytes = static_cast<std::size_t>(cols) * sizeof(cell);
  for (int y = 0; y < rows; ++y) {
    const unsigned char* p = bytes + static_cast<std::size_t>(y) * row_bytes;
    std::uint64_t h = 14695981039346656037ull;
    std::size_t k = 0;
    for (; k + 8 <= row_bytes; k += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, p + k, sizeof eight);
      h = (h ^ eight) * 1099511628211ull;
    }
    for (; k < row_bytes; ++k) h = (h ^ p[k]) * 1099511628211ull;
    hashes[static_cast<std::size_t>(y)] = h;
  }
  return hashes;
}

struct scored {
  row_move move;
  int score;
};

}  // namespace

std::vector<row_move> row_moves(const std::vector<cell>& before, const std::vector<cell>& after,
                                int cols, int rows, std::size_t limit, int min_gain) {
  std::vector<row_move> result;
  if (rows < 2 || limit == 0) return result;
  std::vector<int> unmoved(static_cast<std::size_t>(rows));
  int changed_rows = 0;
  for (int y = 0; y < rows; ++y) {
    unmoved[static_cast<std::size_t>(y)] = differing(after, y, before, y, cols);
    changed_rows += unmoved[static_cast<std::size_t>(y)] > 0;
  }
  // A move costs two controls and uncovers a row at least: one changed row
  // (the clock's, a field's) never pays for it.
  if (changed_rows < 2) return result;
  const auto old_hash = row_hashes(before, cols, rows), new_hash = row_hashes(after, cols, rows);
  // A band that moved has rows that the shift brings into place exactly:
  // only shifts with one of those are looked at cell by cell.
  auto exact = [&](int shift) {
    for (int y = std::max(0, -shift); y < rows && y + shift < rows; ++y)
      if (unmoved[static_cast<std::size_t>(y)] > 0 &&
          new_hash[static_cast<std::size_t>(y)] == old_hash[static_cast<std::size_t>(y + shift)] &&
          differing(after, y, before, y + shift, cols) == 0)
        return true;
    return false;
  };
  std::vector<scored> found;
  // prefix[q + 1] - prefix[p]: what rows p to q gain, in cells not to write,
  // from showing the rows shift rows away instead of their own.
  std::vector<int> prefix(static_cast<std::size_t>(rows) + 1);
  for (int shift = -(rows - 1); shift <= rows - 1; ++shift) {
    if (shift == 0 || !exact(shift)) continue;
    const int n = std::abs(shift);
    const int first = shift > 0 ? 0 : n, last = shift > 0 ? rows - 1 - n : rows - 1;
    for (int y = first; y <= last; ++y)
      prefix[static_cast<std::size_t>(y) + 1] = prefix[static_cast<std::size_t>(y)] +
                                                unmoved[static_cast<std::size_t>(y)] -
                                                differing(after, y, before, y + shift, cols);
    // The n rows the move uncovers are written whole instead of only their
    // changed cells: below the band when it moves up, above it when down.
    auto penalty = [&](int from) {
      int p = 0;
      for (int k = from; k < from + n; ++k) p += cols - unmoved[static_cast<std::size_t>(k)];
      return p;
    };
    auto gain = [&](int p, int q) {
      return prefix[static_cast<std::size_t>(q) + 1] - prefix[static_cast<std::size_t>(p)];
    };
    int best = 0, best_first = -1, best_last = -1;
    if (shift > 0) {
      // For each last row, the first row with the least gain before it;
      // ties keep the shorter band.
      int low = first;
      for (int q = first; q <= last; ++q) {
        if (prefix[static_cast<std::size_t>(q)] <= prefix[static_cast<std::size_t>(low)]) low = q;
        int score = gain(low, q) - penalty(q + 1);
        if (score > best) best = score, best_first = low, best_last = q;
      }
    } else {
      int high = last;
      for (int p = last; p >= first; --p) {
        if (prefix[static_cast<std::size_t>(p) + 1] >= prefix[static_cast<std::size_t>(high) + 1])
          high = p;
        int score = gain(p, high) - penalty(p - n);
        if (score > best) best = score, best_first = p, best_last = high;
      }
    }
    if (best <= 0 || best < min_gain) continue;
    row_move m;
    // Shifted up, the band reaches down to where its last row comes from;
    // shifted down, up to where its first row comes from.
    m.top = 1 + (shift > 0 ? best_first : best_first + shift);
    m.bottom = 1 + (shift > 0 ? best_last + shift : best_last);
    m.shift = shift;
    found.push_back({m, best});
  }
  std::stable_sort(found.begin(), found.end(), [](const scored& a, const scored& b) {
    if (a.score != b.score) return a.score > b.score;
    return std::abs(a.move.shift) < std::abs(b.move.shift);
  });
  for (std::size_t i = 0; i < found.size() && i < limit; ++i) result.push_back(found[i].move);
  return result;
}

void apply_row_move(std::vector<cell>& picture, int cols, const row_move& move) {
  auto row = [&](int y) { return picture.begin() + (y - 1) * cols; };
  if (move.shift > 0) {
    // Row y takes row y + shift, from the top down.
    for (int y = move.top; y + move.shift <= move.bottom; ++y)
      std::copy(row(y + move.shift), row(y + move.shift) + cols, row(y));
  } else {
    for (int y = move.bottom; y + move.shift >= move.top; --y)
      std::copy(row(y + move.shift), row(y + move.shift) + cols, row(y));
  }
}

}  // namespace orvalith::detail
