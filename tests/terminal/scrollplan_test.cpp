// Finding bands of rows that the terminal can shift instead of having them
// written again, on small pictures: a uniform texture with a framed block
// of distinct rows that moves.
#include "terminal/scrollplan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tablecases.h"

using orvalith::detail::cell;
using orvalith::detail::row_move;
using orvalith::detail::row_moves;

namespace {

constexpr int cols = 12, rows = 10;

// Texture everywhere (or, when varied, a different glyph on every row), a
// block of width columns at left, top with a letter of its own on each row,
// and a status line on the last row.
std::vector<cell> picture(int left, int top, int height, int width = 8, bool varied = false,
                          char status = 's') {
  std::vector<cell> p(cols * rows);
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= cols; ++x)
      p[(y - 1) * cols + x - 1] = {static_cast<std::uint8_t>(varied ? 'A' + y : 176), 0x17};
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      p[(y - 1) * cols + x - 1] = {static_cast<std::uint8_t>('a' + y - top), 0x1F};
  for (int x = 1; x <= cols; ++x)
    p[(rows - 1) * cols + x - 1] = {static_cast<std::uint8_t>(status), 0x70};
  return p;
}

struct movecase {
  const char* name;
  std::vector<cell> before, after;
  std::vector<row_move> first;  // the most promising move, or none
  int min_gain = 1;
};

void PrintTo(const movecase& c, std::ostream* os) {
  *os << c.name;
}

class RowMoves : public ::testing::TestWithParam<movecase> {};

TEST_P(RowMoves, OffersTheBandThatMoved) {
  const movecase& c = GetParam();
  std::vector<row_move> got = row_moves(c.before, c.after, cols, rows, 3, c.min_gain);
  if (c.first.empty()) {
    EXPECT_TRUE(got.empty()) << c.name << ": " << got.front().top << "-" << got.front().bottom
                             << " by " << got.front().shift;
  } else {
    ASSERT_FALSE(got.empty()) << c.name;
    EXPECT_EQ(got.front(), c.first.front()) << c.name << ": " << got.front().top << "-"
                                            << got.front().bottom << " by " << got.front().shift;
  }
}

const std::vector<movecase> movecases = {
    // The block on rows 4 to 7 goes to 3 to 6: rows 3 to 7 shift up by one,
    // and row 7, uncovered, is written.
    {"up a row", picture(3, 4, 4), picture(3, 3, 4), {{3, 7, 1}}},
    {"down a row", picture(3, 4, 4), picture(3, 5, 4), {{4, 8, -1}}},
    {"up two rows", picture(3, 5, 4), picture(3, 3, 4), {{3, 8, 2}}},
    // A changed status line does not stop the band above it.
    {"up a row, the status line changed",
     picture(3, 4, 4),
     picture(3, 3, 4, 8, false, 't'),
     {{3, 7, 1}}},
    // Rows that differ nearly everywhere outside a narrow block gain
    // nothing from a shift.
    {"texture that differs from row to row",
     picture(3, 4, 4, 3, true),
     picture(3, 3, 4, 3, true),
     {}},
    // Rows 3 to 6 gain 8 cells each, and row 7, uncovered, costs the 4
    // cells it would not have needed: 28 in all.
    {"up a row, gaining the least asked", picture(3, 4, 4), picture(3, 3, 4), {{3, 7, 1}}, 28},
    {"up a row, gaining less than asked", picture(3, 4, 4), picture(3, 3, 4), {}, 29},
    {"up a row, no row exactly as it was",
     picture(3, 4, 4),
     [] {
       std::vector<cell> p = picture(3, 3, 4);
       for (int y = 3; y <= 7; ++y) p[(y - 1) * cols + 11] = {'#', 0x17};
       return p;
     }(),
     {}},
    // The top row alone is exactly as it was one row lower: that is
    // enough to find the band.
    {"up a row from the top, only the top row exactly as it was",
     picture(3, 2, 4),
     [] {
       std::vector<cell> p = picture(3, 1, 4);
       for (int y = 2; y <= 5; ++y) p[(y - 1) * cols + 11] = {'#', 0x17};
       return p;
     }(),
     {{1, 5, 1}}},
    // Two changed rows, one of them by a single cell, are enough for a
    // move: row 4 goes up to row 3 and row 4, uncovered, is written whole.
    {"up a row, the uncovered row changed in one cell",
     picture(1, 3, 2, 12),
     [] {
       std::vector<cell> p = picture(1, 3, 2, 12);
       for (int x = 0; x < cols; ++x) p[2 * cols + x] = p[3 * cols + x];
       p[3 * cols + 11] = {'#', 0x17};
       return p;
     }(),
     {{3, 4, 1}}},
    {"nothing changed", picture(3, 4, 4), picture(3, 4, 4), {}},
    {"one row changed", picture(3, 4, 4), picture(3, 4, 4, 8, false, 't'), {}},
};

INSTANTIATE_TEST_SUITE_P(Bands, RowMoves, ::testing::ValuesIn(movecases), orvalithtest::casename{});

TEST(RowMoves, ShiftThePictureAsTheTerminalDoes) {
  // One glyph per row, so that each row's place can be read off.
  std::vector<cell> p(3 * 6);
  for (int y = 1; y <= 6; ++y)
    for (int x = 1; x <= 3; ++x) p[(y - 1) * 3 + x - 1] = {static_cast<std::uint8_t>('0' + y), 7};
  auto rowsof = [](const std::vector<cell>& q) {
    std::string s;
    for (std::size_t i = 0; i < q.size(); i += 3) s += static_cast<char>(q[i].ch);
    return s;
  };
  const struct {
    row_move move;
    const char* rows;  // the uncovered rows keep their old cells
  } cases[] = {
      {{2, 5, 1}, "134556"},
      {{2, 5, 2}, "145456"},
      {{2, 5, -1}, "122346"},
      {{1, 6, -3}, "123123"},
  };
  for (const auto& c : cases) {
    std::vector<cell> q = p;
    orvalith::detail::apply_row_move(q, 3, c.move);
    EXPECT_EQ(rowsof(q), c.rows) << c.move.top << "-" << c.move.bottom << " by " << c.move.shift;
  }
}

}  // namespace
