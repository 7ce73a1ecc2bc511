#pragma once

#include <string>
#include <string_view>

namespace halvex {

// A data name in the form the sound code and the film player key their
// files by: every '\' becomes '/' and the ASCII letters A to Z are lowered;
// every other byte stays, nothing is collapsed or removed.
std::string normalizePath(std::string_view path);

}  // namespace halvex
