/*
 * Lowers the letters of a data name with toLower, then turns each backslash into a slash.
 */
#include "engine/core/normalize_path.h"

#include <algorithm>

#include "common/files.h"

namespace halvex {

std::string normalizePath(std::string_view path) {
  std::string out = toLower(std::string(path));
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

}  // namespace halvex
