// The lines that the fatal report writes to stderr, as a death test's regex.
#pragma once

#include <string>

namespace windowtest {

inline std::string literal(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string("\\.^$|()[]{}*+?").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

inline std::string fatalreport(const char* tag, const char* message) {
  return "Error reported in function: " + literal(tag) +
         "\nError reported by function: " + literal(message) + "\n";
}

}  // namespace windowtest
