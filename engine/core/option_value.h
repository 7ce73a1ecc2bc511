#pragma once
// Values of command-line options, shared by the option parsers of every
// mode.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace halvex {

// The argument after the one at index, whatever it looks like (also one
// that begins with "-"); index then points at it. Throws
// std::runtime_error "Wert fehlt nach " + option when none follows.
const std::string& nextOptionValue(const krv::platform::ArgList& args, std::size_t& index,
                                   const std::string& option);

// nextOptionValue read as atoi reads it: 0 when it is no number, clamped
// to the limits of int32.
std::int32_t readIntOption(const krv::platform::ArgList& args, std::size_t& index, const std::string& option);

// Reads "x,y" as the pattern "%d,%d" does, each number as leadingInt reads
// it: how many of the two numbers were read; unread ones keep their value.
int readIntPair(const std::string& text, int& first, int& second);

// Throws std::runtime_error unknown + option unless option is one of names.
// Each mode's parser asks this of every option before it reads it, so that
// its list of names is the whole of what the mode accepts (the page of the
// command line is checked against these lists).
void requireListedOption(std::span<const std::string_view> names, const std::string& option,
                         const std::string& unknown);

}  // namespace halvex
