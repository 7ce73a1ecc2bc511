/*
 * Reads a whole file in binary mode, so the text comes back byte for byte as stored.
 */
#include "tests/kit/messages.h"

#include <fstream>
#include <sstream>

namespace kit {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace kit
