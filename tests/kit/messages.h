#pragma once
// Small helpers for tests that compare error messages and file contents.

#include <exception>
#include <string>
#include <utility>

namespace kit {

// The what() text of the exception of type E the call throws, or "" when it
// returns normally. Other exceptions pass through.
template <typename E = std::exception, typename F>
std::string messageOf(F&& call) {
  try {
    std::forward<F>(call)();
  } catch (const E& e) {
    return e.what();
  }
  return "";
}

// The whole file as text; "" when it cannot be read.
std::string readText(const std::string& path);

}  // namespace kit
