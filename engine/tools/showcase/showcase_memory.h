#pragma once
// The showcase's memory limit from HALVEX_TEST_MEM_MB, so that a run that
// leaks ends instead of taking the machine with it.

#include <cstdint>
#include <optional>
#include <string>

namespace halvex {

inline constexpr const char* kShowcaseMemoryVariable = "HALVEX_TEST_MEM_MB";

// The limit in bytes for the variable's value, or nothing for no limit.
// A value of 1 to 31 characters is read as a decimal number (text that is
// none reads as 0); 0 sets no limit. Absent, empty or longer values count
// as 4096. Megabytes from 1 to 4095 give that many MiB, every other
// number 0xFFFFFFFF bytes.
std::optional<std::uint64_t> showcaseMemoryLimit(const std::optional<std::string>& variable);

// Limits this process as the variable asks. When the limit cannot be set
// (a sanitizer build cannot live under one), writes "Hinweis:
// Speichergrenze nicht gesetzt (Fehler <n>)" to standard output and goes on.
void applyShowcaseMemoryLimit();

}  // namespace halvex
