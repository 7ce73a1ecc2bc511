/*
 * Splits assembler text into number, name, string and symbol tokens, each carrying its line and
 * whether white space came before it. Lexer::run skips blanks and "#" comments and hands every
 * other character to next. next picks the token kind from the first character. A final end token
 * carries the last line. Errors go through throwSctTextError as std::invalid_argument naming the
 * line.
 */
#include "tests/kit/sct_tokens.h"

#include <array>
#include <stdexcept>

namespace kit {

namespace {

// Two-character symbols are tried first, so "<=" is one token and not "<" followed by "=".
constexpr std::array<std::string_view, 10> kTwoCharSymbols = {"<=", ">=", "==", "!=", "++",
                                                              "--", "+=", "-=", "|=", "&="};
constexpr std::string_view kOneCharSymbols = "{}()[],:;+-*/%|&<>=";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<SctToken> run() {
    std::vector<SctToken> tokens;
    // space starts true, so the first token counts as preceded by white space; a comment leaves
    // space unchanged, and the newline ending it sets space again. spaceBefore is what shows
    // "word(x)-3" as a ")" directly followed by the number -3.
    bool space = true;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
        space = true;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
        space = true;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        SctToken token = next();
        token.spaceBefore = space;
        tokens.push_back(std::move(token));
        space = false;
      }
    }
    SctToken end;
    end.line = line_;
    tokens.push_back(end);
    return tokens;
  }

 private:
  char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  SctToken make(SctTokenKind kind) const {
    SctToken token;
    token.kind = kind;
    token.line = line_;
    return token;
  }

  SctToken next() {
    const char c = text_[pos_];
    // A "-" is a sign only when a digit follows at once, so "-3" is one number token and "- 3" is
    // a symbol followed by a number.
    if (isDigit(c) || (c == '-' && isDigit(at(pos_ + 1)))) return number();
    if (isNameStart(c)) {
      SctToken token = make(SctTokenKind::Name);
      const std::size_t start = pos_;
      while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
      token.text = std::string(text_.substr(start, pos_ - start));
      return token;
    }
    if (c == '"') return string();
    SctToken token = make(SctTokenKind::Symbol);
    for (const std::string_view symbol : kTwoCharSymbols) {
      if (text_.substr(pos_, 2) == symbol) {
        token.text = std::string(symbol);
        pos_ += 2;
        return token;
      }
    }
    if (kOneCharSymbols.find(c) == std::string_view::npos) {
      throwSctTextError(line_, std::string("unexpected character '") + c + "'");
    }
    token.text = std::string(1, c);
    ++pos_;
    return token;
  }

  SctToken number() {
    SctToken token = make(SctTokenKind::Number);
    const std::size_t start = pos_;
    token.negative = text_[pos_] == '-';
    if (token.negative) ++pos_;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // magnitude is 64-bit, so the first digit that passes 0xFFFFFFFF is still representable; the
    // loops stop right after it.
    const auto add = [&](unsigned base, int digit) {
      magnitude = magnitude * base + static_cast<unsigned>(digit);
      if (magnitude > 0xFFFFFFFFu) overflow = true;
    };
    if (at(pos_) == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'X')) {
      pos_ += 2;
      if (hexDigit(at(pos_)) < 0) throwSctTextError(line_, "hex number without digits");
      while (hexDigit(at(pos_)) >= 0 && !overflow) add(16, hexDigit(text_[pos_++]));
    } else {
      while (isDigit(at(pos_)) && !overflow) add(10, text_[pos_++] - '0');
    }
    // A name character straight after the digits, as in "12ab" or "0x1g", is refused rather than
    // split into a number and a name.
    if (!overflow && isNameChar(at(pos_))) throwSctTextError(line_, "bad number");
    // A negative magnitude may reach 0x80000000 so that -2147483648 is accepted. On failure the
    // rest of the word is skipped, so the message quotes the whole number.
    if (overflow || (token.negative && magnitude > 0x80000000u)) {
      while (isNameChar(at(pos_))) ++pos_;
      throwSctTextError(line_, "number " + std::string(text_.substr(start, pos_ - start)) + " does not fit 32 bits");
    }
    // The negation wraps in 64 bits and is then truncated: "-1" gives 0xFFFFFFFF, and
    // "-2147483648" gives 0x80000000.
    token.value = static_cast<std::uint32_t>(token.negative ? 0 - magnitude : magnitude);
    return token;
  }

  SctToken string() {
    SctToken token = make(SctTokenKind::String);
    ++pos_;
    while (true) {
      const char c = at(pos_);
      // at yields '\0' past the end, so the position check separates the end of the text from a
      // NUL byte written in the string.
      if (c == '\0' && pos_ >= text_.size()) throwSctTextError(token.line, "string without its closing quote");
      if (c == '\n') throwSctTextError(token.line, "string without its closing quote");
      ++pos_;
      if (c == '"') return token;
      if (c != '\\') {
        token.text += c;
        continue;
      }
      // The escape letter is read through at, so a backslash ending the text reaches the
      // unknown-escape error instead of reading past the end.
      const char e = at(pos_++);
      switch (e) {
        case '\\': token.text += '\\'; break;
        case '"': token.text += '"'; break;
        case 'n': token.text += '\n'; break;
        case 't': token.text += '\t'; break;
        case '0': token.text += '\0'; break;
        case 'x': {
          const int high = hexDigit(at(pos_));
          const int low = hexDigit(at(pos_ + 1));
          if (high < 0 || low < 0) throwSctTextError(line_, "\\x needs two hex digits");
          token.text += static_cast<char>(high * 16 + low);
          pos_ += 2;
          break;
        }
        default: throwSctTextError(line_, std::string("unknown escape \\") + e);
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

void throwSctTextError(int line, const std::string& message) {
  throw std::invalid_argument("kit: SCT text line " + std::to_string(line) + ": " + message);
}

std::vector<SctToken> sctTokens(std::string_view text) { return Lexer(text).run(); }

}  // namespace kit
