#pragma once
// The terms of a loaded script file in the form the interpreter walks: one
// entry per term of SctFile::terms, index for index, that says in its kind
// what the interpreter does with it. A plain data word (no not flag, inside
// the data) and a pending operator are read from the entry itself, without
// going through the operand or decoding the operator again. Each entry also
// knows how far a plain chain runs from it on: values (words or constants)
// with an operator between each two, which an expression that lies within
// it works out by applying the operators in turn.

#include <cstdint>
#include <vector>

#include "engine/script/sct_file.h"

namespace halvex {

// Pending operators of an expression: arithmetic 1 to 7 as they are,
// comparisons after them, 0 for none.
inline constexpr std::int32_t kNoOperator = 0;
inline constexpr std::int32_t kComparisonBase = 8;

enum class FlatTermKind : std::uint8_t {
  Word,      // value: the index of a data word, read as it is
  Constant,  // value: the constant
  Operator,  // value: the pending operator it sets
  Operand,   // index: SctFile::operands; any other operand
  Logical,   // index: SctFile::terms; the original term with its nested expression
};

struct FlatTerm {
  FlatTermKind kind = FlatTermKind::Constant;
  // The terms from here on that form a plain chain (value, operator, value,
  // …), at most kLongestChain; 0 when this term is no word or constant.
  std::uint16_t chain = 0;
  std::int32_t value = 0;
  std::uint32_t index = 0;
};

inline constexpr std::uint16_t kLongestChain = 0xFFFF;

// The flat form of the file's terms, for data of dataWords words.
std::vector<FlatTerm> flattenTerms(const SctFile& file, std::size_t dataWords);

// For each of the file's statements, index for index: the data word an
// assignment writes when its target is a plain data word inside the data,
// else -1.
std::vector<std::int32_t> plainTargets(const SctFile& file, std::size_t dataWords);

}  // namespace halvex
