#pragma once
// SCT files: the game's compiled scripts. loadSct validates a whole file and
// parses its code once into a tree that the interpreter walks without ever
// decoding a code word again.
//
// The tree is kept flat: every statement, expression of an argument list,
// term, operand and switch case of the file lies in one list of the SctFile,
// and a list inside the tree (the statements of a block, the terms of an
// expression, the arguments of a call) is an SctRange of consecutive
// elements of one of those lists. Scripts that start at the same code word,
// and nested scripts whose block was already parsed inside another script,
// share one range of statements.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"

namespace halvex {

// The words that open a block and an expression in the code.
inline constexpr std::uint32_t kSctBlockWord = 0xFFFFFFFCu;       // -4
inline constexpr std::uint32_t kSctExpressionWord = 0xFFFFFFFDu;  // -3
// Bit of an operand's kind word that negates its value.
inline constexpr std::uint32_t kSctNotFlag = 0x20000000u;
// Tags of the reference table entries (the entry's top byte).
inline constexpr std::uint32_t kSctCodeReference = 0x40u;
inline constexpr std::uint32_t kSctDataReference = 0xC0u;

// Indexes of the eight body header words.
enum SctHeaderWord : std::uint32_t {
  kSctScriptCount = 0,
  kSctCodeOffset = 1,
  kSctScriptTableOffset = 2,
  kSctDataSize = 3,
  kSctDataOffset = 4,
  kSctReferenceCount = 5,
  kSctReferenceTableOffset = 6,
  kSctEndOffset = 7,
};

// A run of count consecutive elements of one of the SctFile's lists.
struct SctRange {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  friend bool operator==(const SctRange&, const SctRange&) = default;
};

// The terms of one expression (SctFile::terms), in the order the
// interpreter takes them: there is no precedence.
struct SctExpression {
  SctRange terms;
  friend bool operator==(const SctExpression&, const SctExpression&) = default;
};

enum class SctOperandKind : std::uint8_t {
  Variable = 2,  // game variable of type 2 or 4 (first)
  Call = 3,
  IndexedDataWord = 5,
  DataWord = 6,
  DataAddress = 7,
  FunctionReference = 8,
};

struct SctOperand {
  SctOperandKind kind = SctOperandKind::DataWord;
  bool notFlag = false;
  std::uint32_t first = 0;   // variable type 2 or 4, function number, or data word index
  std::uint32_t second = 0;  // variable kind, or the second word of a function reference
  std::uint32_t third = 0;   // variable index
  std::uint32_t size = 0;    // size word of a variable (always 4)
  SctRange arguments;        // SctFile::expressions: call arguments, or the one index of kind 5
  friend bool operator==(const SctOperand&, const SctOperand&) = default;
};

enum class SctTermKind : std::uint8_t {
  Operand = 0,
  Constant = 2,
  Arithmetic = 3,  // 1 add, 2 subtract, 3 multiply, 4 divide, 5 remainder, 6 or, 7 and
  Comparison = 4,  // 0 <=, 1 >=, 2 ==, 3 !=, 4 <, 5 >
  Logical = 6,     // 0 and, 1 or; nested is the right-hand side
};

inline constexpr std::uint32_t kSctNoOperand = 0xFFFFFFFFu;

struct SctTerm {
  SctTermKind kind = SctTermKind::Constant;
  std::int32_t value = 0;                 // the constant or the operator
  std::uint32_t operand = kSctNoOperand;  // SctFile::operands, kind Operand
  SctExpression nested;                   // kind Logical
  friend bool operator==(const SctTerm&, const SctTerm&) = default;
};

struct SctSwitchCase {
  std::int32_t value = 0;
  std::uint32_t target = 0;  // index in the switch block; its statement count stands for its end
  friend bool operator==(const SctSwitchCase&, const SctSwitchCase&) = default;
};

enum class SctStatementKind : std::uint8_t {
  Block = 0,
  If = 1,
  Else = 2,
  Return = 3,
  While = 4,
  Break = 5,
  Switch = 6,
  Call = 7,
  ScriptCall = 8,
  Assignment = 9,
};

struct SctStatement {
  SctStatementKind kind = SctStatementKind::Block;
  std::uint8_t assignment = 0;            // operator 0 to 6 of an assignment
  std::uint32_t position = 0;             // code word of the statement's first word
  std::uint32_t operand = kSctNoOperand;  // SctFile::operands: the call, or the assignment's target
  std::uint32_t scriptNumber = 0;         // script call
  SctExpression expression;               // condition of if and while, switch selector, assigned value
  SctRange body;                          // SctFile::statements: nested block, block of if, else, while, switch
  SctRange cases;                         // SctFile::cases
  std::int32_t defaultTarget = -1;        // switch: like a case target, -1 for none
  friend bool operator==(const SctStatement&, const SctStatement&) = default;
};

struct SctScript {
  std::uint32_t start = 0;   // code word of the script's block
  std::uint32_t length = 0;  // code words up to the block's end
  std::int32_t parent = -1;  // the top-level script that contains this one, -1 for a top-level script
  SctRange statements;       // SctFile::statements
  friend bool operator==(const SctScript&, const SctScript&) = default;
};

struct SctFile {
  bool checksummed = false;
  std::uint32_t checksum = 0;  // 0 for the plain variant
  std::array<std::uint32_t, 8> header{};
  std::vector<SctScript> scripts;       // in script-table order
  std::vector<std::uint8_t> data;       // the data area as stored in the file
  std::vector<std::uint32_t> codeRefs;  // ascending
  std::vector<std::uint32_t> dataRefs;  // ascending

  // The elements of the parse tree; the ranges above and inside point here.
  std::vector<SctStatement> statements;
  std::vector<SctExpression> expressions;  // argument lists and index expressions
  std::vector<SctTerm> terms;
  std::vector<SctOperand> operands;
  std::vector<SctSwitchCase> cases;

  std::uint32_t codeWordCount() const { return (header[kSctScriptTableOffset] - 0x20u) / 4u; }
  std::uint32_t dataWordCount() const { return static_cast<std::uint32_t>(data.size() / 4); }

  // Data word n as stored in the file; throws unless n is below the count.
  std::int32_t dataWord(std::uint32_t n) const;
  // The bytes from data word n up to the next NUL (without it); throws when
  // n is outside or no NUL follows before the end of the data.
  std::string dataString(std::uint32_t n) const;

  std::span<const SctStatement> statementsIn(SctRange range) const { return {statements.data() + range.first, range.count}; }
  std::span<const SctExpression> expressionsIn(SctRange range) const { return {expressions.data() + range.first, range.count}; }
  std::span<const SctTerm> termsOf(SctExpression expression) const {
    return {terms.data() + expression.terms.first, expression.terms.count};
  }
  std::span<const SctSwitchCase> casesIn(SctRange range) const { return {cases.data() + range.first, range.count}; }
};

// Validates and parses a whole file; throws a runtime error starting with
// "SCT: " on the first fault.
SctFile loadSct(ByteView bytes);

}  // namespace halvex
