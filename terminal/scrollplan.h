// Finding rows of a new picture that the terminal already shows a few rows
// higher or lower: the terminal can move those rows itself by deleting and
// inserting lines, which is far shorter than writing them again. Pure
// functions over pictures of cells; the renderer decides by the bytes
// whether a move pays.
#pragma once

#include <vector>

#include "model/screenmodel.h"

namespace orvalith::detail {

// Rows top to bottom (from 1, inclusive) of the terminal move by shift rows:
// up when shift is positive, down when negative. The shift rows that the
// move uncovers (at the bottom of the band when it moves up, at its top when
// it moves down) come out blank, in colours that depend on the terminal.
struct row_move {
  int top = 0, bottom = 0, shift = 0;
  bool operator==(const row_move&) const = default;
};

// Moves worth trying to turn picture before into after (both cols x rows,
// row by row), the most promising first, at most limit of them. A move is
// offered where a band of rows of after is closer to the rows of before
// shift rows away than to its own, by at least min_gain cells once the rows
// it uncovers are counted as written whole, and where one changed row at
// least is exactly a row of before shift rows away (so that pictures
// changed all over are not compared row by row for every shift): a move
// shifts whole terminal rows, so it helps only where rows match across the
// whole width.
std::vector<row_move> row_moves(const std::vector<cell>& before, const std::vector<cell>& after,
                                int cols, int rows, std::size_t limit, int min_gain);

// Picture shifted as the terminal shifts it for move; the rows uncovered
// keep their old cells here (the caller marks them as not known).
void apply_row_move(std::vector<cell>& picture, int cols, const row_move& move);

}  // namespace orvalith::detail
