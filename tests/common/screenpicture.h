// A picture of a screen a test saw, written when a comparison of it fails:
// reading a failed screen as an SVG beside the test program is quicker than
// reading 2000 cells of text and hex.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "headless/svgpicture.h"
#include "model/glyphs.h"

namespace orvalithtest {

// The code page 437 byte a glyph came from ('?' for none).
inline std::uint8_t glyphcode(const std::string& utf8) {
  if (utf8.empty()) return '?';
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  char32_t cp = bytes[0];
  if (cp >= 0x80 && orvalith::detail::utf8_sequence(bytes, utf8.size(), cp) <= 0) return '?';
  const int code = orvalith::detail::unicode_to_cp437(cp);
  return code < 0 ? '?' : static_cast<std::uint8_t>(code);
}

// Where the pictures go: beside the test program, so each build keeps its
// own and ctest's working directory does not matter.
inline std::filesystem::path picturedir() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path(error) : self.parent_path();
}

// <dir>/<Suite>.<Test>.svg for the running test's first picture, then
// <Suite>.<Test>.2.svg and on; characters that do not belong in a file name
// (the '/' of parameterised tests) become '_'.
inline std::filesystem::path picturepath() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "screen";
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ' ') c = '_';
  static std::map<std::string, int> pictures;  // per test, how many were written
  const int n = ++pictures[name];
  // Appended piece by piece: g++ 12 at -O3 takes "." + std::to_string(n)
  // for an overlapping copy (-Wrestrict).
  std::string file = name;
  if (n > 1) {
    file += '.';
    file += std::to_string(n);
  }
  file += ".svg";
  return picturedir() / file;
}

// Writes width x height cells of glyphs (UTF-8) and attributes as a picture;
// returns a line for the failure message, naming the file.
inline std::string writepicture(int width, const std::vector<std::string>& glyphs,
                                const std::vector<std::uint8_t>& attrs) {
  const int height = width > 0 ? static_cast<int>(glyphs.size()) / width : 0;
  std::vector<std::uint8_t> cells;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    cells.push_back(glyphcode(glyphs[i]));
    cells.push_back(attrs[i]);
  }
  const std::filesystem::path path = picturepath();
  std::ofstream out(path, std::ios::binary);
  out << orvalith::detail::svg_picture(width, height, cells.data());
  out.close();
  if (!out) return "(could not write the screen's picture to " + path.string() + ")";
  return "the screen as the test saw it: " + path.string();
}

}  // namespace orvalithtest
