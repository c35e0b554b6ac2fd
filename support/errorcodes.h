// The codes of the message catalogue err[] (catalogue.cpp), by name, for the
// library's own checks: (assert)(ok, tag, errcode::winopened, nullptr). The numbers
// are part of the interface (the fatal report shows the message they select)
// and never change.
#pragma once

namespace orvalith::errcode {

enum : int {
  // Heap and files
  class_memory = 1,   // "Not enough memory to instantiate a class on the heap."
  struct_memory = 2,  // "Not enough memory to create a struct on the heap."
  bytes_memory = 3,   // "Not enough memory to allocate the requested amount of bytes."
  out_of_memory = 4,
  file_not_found = 5,
  path_not_found = 6,
  access_denied = 7,
  input_output = 8,
  unrecoverable = 9,

  // Desktop
  desk_opened = 15,
  desk_closed = 16,
  desk_not_open = 17,
  desktexture = 18,

  // Menu bar
  item_text_null = 21,
  menu_name = 22,
  menu_draw_missing = 23,
  menuhotkey = 24,
  no_menu_for_item = 25,
  menu_bar_full = 26,
  menu_full = 27,
  menu_hotkey_twice = 28,
  item_hotkey_twice = 29,
  colors_after_first_menu = 30,
  itemhotkey = 31,
  item_hotkey_of_menu = 32,
  first_item_separator = 33,
  reserved_return = 34,
  no_menu = 35,
  no_item = 36,
  dark_gray_reserved = 37,

  // Windows
  set_pos_open = 40,
  set_size_open = 41,
  set_colors_open = 42,
  set_title_open = 43,
  winopened = 44,
  winclosed = 45,
  clear_not_open = 46,
  write_not_open = 47,
  text_not_open = 48,
  text_file_not_open = 49,
  move_not_open = 50,
  scroll_not_open = 51,
  save_while_open = 63,
  restore_not_open = 64,
  hide_not_open = 65,
  unhide_not_hidden = 66,

  // Input fields
  field_not_open = 52,
  fieldanswerlength = 53,
  fieldlength = 54,
  field_fit = 55,
  field_filter = 56,
  no_field_for_input = 69,
  no_field_number = 70,
  no_field_for_setasw = 71,
  no_field_for_getasw = 72,
  no_fields_for_wininput = 77,

  // Buttons
  button_colors = 57,
  button_not_open = 58,
  button_height = 59,
  button_width = 60,
  button_key_twice = 61,
  no_buttons = 62,
  button_name_null = 67,
  button_name_empty = 68,
  button_draw_missing = 73,
  all_buttons_unavailable = 74,
  button_avail_missing = 75,
  button_key_reserved = 76,
};

}  // namespace orvalith::errcode
