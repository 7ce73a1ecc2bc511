#pragma once
// The tokens of the SCT assembler's text form (sct_assembler.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

enum class SctTokenKind { Name, Number, String, Symbol, End };

struct SctToken {
  SctTokenKind kind = SctTokenKind::End;
  std::string text;          // the name, the symbol, or the string's bytes
  std::uint32_t value = 0;   // numbers: the 32-bit word
  bool negative = false;     // numbers written with a leading "-"
  int line = 1;
  bool spaceBefore = true;   // white space or a line start before the token
};

// The tokens of the text, ending with one End token. Throws
// std::invalid_argument "kit: SCT text line N: ..." for a character or
// number that is no token.
std::vector<SctToken> sctTokens(std::string_view text);

// The exception the assembler throws for a fault at that line.
[[noreturn]] void throwSctTextError(int line, const std::string& message);

}  // namespace kit
