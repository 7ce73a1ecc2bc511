/*
 * Appends 16- and 32-bit values in either byte order; the 32-bit forms split the value into two
 * 16-bit halves and write them in order, so both widths share one byte order per function.
 */
#pragma once
// Appending fixed-width integers to a byte vector, for the file writers.

#include <cstdint>
#include <vector>

namespace kit {

inline void appendU16Le(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendU32Le(std::vector<std::uint8_t>& out, std::uint32_t value) {
  appendU16Le(out, static_cast<std::uint16_t>(value));
  appendU16Le(out, static_cast<std::uint16_t>(value >> 16));
}

inline void appendU16Be(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// The high half goes first: 0x11223344 appends 11 22 33 44.
inline void appendU32Be(std::vector<std::uint8_t>& out, std::uint32_t value) {
  appendU16Be(out, static_cast<std::uint16_t>(value >> 16));
  appendU16Be(out, static_cast<std::uint16_t>(value));
}

}  // namespace kit
