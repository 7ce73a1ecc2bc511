#pragma once
// Helpers of the SCT tests: loading kit-written bytes, the message of a
// refused file, and the parse tree as text in the assembler's notation.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/sct_file.h"

namespace halvex::scttest {

SctFile load(const std::vector<std::uint8_t>& bytes);

// The message of the runtime error loadSct throws, "" when it loads.
std::string failure(const std::vector<std::uint8_t>& bytes);

// Assembler text of the script outer with blocks nested levels deep, the
// innermost holding inner (more text).
std::string nested(int levels, const std::string& inner);

// Every script of the file and its statements, one line each, indented by
// nesting:
//   script <i> at <start> length <length> parent <parent>
//     <position> <statement>
// Statements, expressions and operands are written as the assembler reads
// them, with data words and functions by number; every expression stands
// in parentheses, a switch lists its cases as value:target and its default
// target, a nested block is "block".
std::string treeText(const SctFile& file);

}  // namespace halvex::scttest
