/*
 * Builds the SCT reader's runtime errors; code faults also name the code word position.
 */
#include "engine/script/sct_error.h"

#include <stdexcept>

namespace halvex {

void sctError(const std::string& text) { throw std::runtime_error("SCT: " + text); }

void sctCodeError(const std::string& text, std::uint32_t position) {
  sctError(text + " (Codewort " + std::to_string(position) + ")");
}

}  // namespace halvex
