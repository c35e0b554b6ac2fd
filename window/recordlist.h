// The one way a new button or field record joins its window's list, so that
// the first/last pointers and both links of every list are kept alike.
#pragma once

namespace orvalith::record_list {

// Links item behind last (or makes it the whole list when the list is
// empty) and makes it the new last; next and previous name its link members.
template <typename record>
void append(record*& first, record*& last, record* item, record* record::*next,
            record* record::*previous) {
  item->*next = nullptr;
  item->*previous = last;
  if (last)
    last->*next = item;
  else
    first = item;
  last = item;
}

}  // namespace orvalith::record_list
