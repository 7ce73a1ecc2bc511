#pragma once
// Parses the code area of an SCT file into the flat tree of an SctFile.
//
// Every block, expression and operand carries a nesting depth; one entered
// deeper than kSctMaxDepth is refused before it is descended into, so no
// file can exhaust the stack. The block of a script start is parsed once:
// a later script with the same start, or a nested block at a script start,
// takes the earlier result whenever its depth would not have failed there.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/script/sct_file.h"

namespace halvex {

inline constexpr std::uint32_t kSctMaxDepth = 256;
inline constexpr std::uint32_t kSctMaxCases = 64;
inline constexpr std::uint32_t kSctMaxArguments = 64;

// A parsed block: its statements and the code word after its end.
struct SctBlock {
  SctRange statements;
  std::uint32_t end = 0;
};

class SctParser {
 public:
  // code: the code area (a whole number of words). scriptStarts: the start
  // words of the script table. The tree goes into file's element lists.
  SctParser(ByteView code, const std::vector<std::uint32_t>& scriptStarts, SctFile& file);

  // The block of a script, parsed at depth 0.
  SctBlock parseScript(std::uint32_t start) { return parseBlock(start, 0); }

  // Code word at position; "Code endet vorzeitig" past the code's end.
  std::uint32_t codeWord(std::uint64_t position) const;

  // The statement index in the switch block that a switch at position s
  // jumps to with the byte distance jump; the block's statement count for
  // its end.
  std::uint32_t jumpTarget(std::uint32_t s, std::uint32_t jump, const SctBlock& block) const;

  // Positions of the data-index words met so far, ascending, each once.
  std::vector<std::uint32_t> dataIndexPositions() const;

 private:
  struct SharedBlock {
    bool parsed = false;
    std::uint32_t reach = 0;  // deepest depth inside, counted from the block's own
    SctBlock block;
  };

  void enter(std::uint32_t position, std::uint32_t depth);
  SctBlock parseBlock(std::uint32_t a, std::uint32_t depth);
  SctBlock parseBlockWords(std::uint32_t a, std::uint32_t depth);
  std::uint32_t parseStatement(std::uint32_t s, std::uint32_t depth, SctStatement& statement);
  std::uint32_t parseControl(std::uint32_t s, std::uint32_t depth, SctStatement& statement);
  std::uint32_t parseOperandStatement(std::uint32_t s, std::uint32_t depth, SctStatement& statement);
  std::uint32_t parseSwitch(std::uint32_t s, std::uint32_t depth, SctStatement& statement);
  SctExpression parseExpression(std::uint32_t& at, std::uint32_t depth);
  std::uint32_t parseTerm(std::uint32_t t, std::uint32_t depth, SctTerm& term);
  std::uint32_t parseOperand(std::uint32_t& at, std::uint32_t depth);
  SctRange parseArguments(std::uint32_t& at, std::uint32_t count, std::uint32_t depth);

  ByteView code_;
  std::uint32_t codeWords_ = 0;
  SctFile& file_;
  std::unordered_map<std::uint32_t, SharedBlock> shared_;
  std::uint32_t deepest_ = 0;
  std::vector<std::uint32_t> dataIndexPositions_;
  // Elements of the blocks and expressions still being parsed; each is
  // moved into the file as one run when its block or expression ends.
  std::vector<SctStatement> openStatements_;
  std::vector<SctTerm> openTerms_;
};

}  // namespace halvex
