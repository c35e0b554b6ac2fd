// Helpers shared by the table-driven tests of every layer.
#pragma once

#include <cctype>
#include <string>

namespace orvalithtest {

// Test names of table cases from their descriptions (param.name).
struct casename {
  template <class info>
  std::string operator()(const info& i) const {
    std::string name;
    for (const char* p = i.param.name; *p; ++p)
      name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
  }
};

// A text matched literally inside a death test's regex.
inline std::string literal(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string("\\.^$|()[]{}*+?").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

// The lines that the fatal report writes to stderr for a tag and a message.
inline std::string fatalreport(const std::string& tag, const std::string& message) {
  return "Error reported in function: " + literal(tag) +
         "\nError reported by function: " + literal(message) + "\n";
}

}  // namespace orvalithtest
