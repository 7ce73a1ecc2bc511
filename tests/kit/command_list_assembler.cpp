/*
 * Turns a text command list into assembler data lines: each statement becomes an opcode word
 * followed by one item per operand, and the label is put on the first line emitted. Rows split at
 * newlines, '#' starts a comment and ';' separates statements. An opcode is a name found in
 * kOpcodes, whose position is its number and whose operand count is checked, or a raw number
 * taking whatever operands follow. Errors throw invalid_argument naming the line.
 */
#include "tests/kit/command_list_assembler.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kit {
namespace {

struct Opcode {
  const char* name;
  int operands;
};

// By opcode number.
constexpr std::array<Opcode, 39> kOpcodes = {{
    {"WalkTo", 3},          {"FaceCharacter", 1},     {"FacePoint", 3},          {"PlayAnimation", 2},
    {"WaitForFlag", 1},     {"Wait", 1},              {"Goto", 2},               {"Restart", 0},
    {"Halt", 0},            {"Converse", 1},          {"MoveTo", 3},             {"WaitRandom", 2},
    {"Call226", 1},         {"MoveToTablePoint", 3},  {"SetWalking", 0},         {"SetRunning", 0},
    {"Store", 2},           {"WalkToTablePoint", 3},  {"CastAt", 1},             {"SetInvisible", 0},
    {"SetVisible", 0},      {"UseItem", 1},           {"Call253", 1},            {"CastAtTarget", 0},
    {"Call80", 1},          {"Call71", 1},            {"Call260", 2},            {"Call41", 0},
    {"PlayAnimationTimes", 3}, {"WalkToCharacter", 1}, {"SetTemplate", 1},       {"ShootAtTablePoint", 3},
    {"StartDialog", 2},     {"Call236", 4},           {"Call149", 2},            {"Remove", 0},
    {"ShootAtTarget", 0},   {"Call202", 1},           {"Call20", 1},
}};

[[noreturn]] void fail(int line, const std::string& message) {
  throw std::invalid_argument("kit: command list line " + std::to_string(line) + ": " + message);
}

// Base 0 reads decimal, 0x hex and leading-0 octal; the range admits both int32 and uint32 values,
// so −1 and 0xFFFFFFFF both pass, and trailing non-digits fail the end check.
bool isNumber(const std::string& token, long long& value) {
  if (token.empty()) return false;
  char* end = nullptr;
  // errno is cleared first because strtoll sets it only on a range error.
  errno = 0;
  value = std::strtoll(token.c_str(), &end, 0);
  return errno == 0 && *end == '\0' && value >= -2147483648LL && value <= 0xFFFFFFFFLL;
}

// The data item of one word: "word n" or "pointer label".
std::string item(const std::string& token, int line) {
  long long value = 0;
  if (isNumber(token, value)) return "word " + std::to_string(value);
  // A lone "@" is not a label and falls through to the error.
  if (token.size() > 1 && token[0] == '@') return "pointer " + token.substr(1);
  fail(line, "'" + token + "' is neither a number nor @label");
}

std::vector<std::string> tokens(const std::string& statement) {
  std::istringstream in(statement);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::string commandListData(std::string_view label, std::string_view text) {
  std::string out;
  int line = 1;
  std::string pending(label);  // the label goes before the first item
  std::size_t from = 0;
  // Using <= makes a last row without a newline, or an empty text, still run once as a row.
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::string row(text.substr(from, end - from));
    // The comment is cut before splitting on ';', so a ';' after '#' splits nothing.
    if (const std::size_t comment = row.find('#'); comment != std::string::npos) row.erase(comment);
    std::istringstream statements(row);
    for (std::string statement; std::getline(statements, statement, ';');) {
      const std::vector<std::string> words = tokens(statement);
      if (words.empty()) continue;
      long long opcode = 0;
      // A numeric opcode skips the name lookup and the operand count check.
      if (!isNumber(words[0], opcode)) {
        const auto known = std::find_if(kOpcodes.begin(), kOpcodes.end(),
                                        [&](const Opcode& entry) { return words[0] == entry.name; });
        if (known == kOpcodes.end()) fail(line, "unknown opcode " + words[0]);
        if (static_cast<int>(words.size()) - 1 != known->operands) {
          fail(line, words[0] + " takes " + std::to_string(known->operands) + " operands");
        }
        opcode = known - kOpcodes.begin();
      }
      std::vector<std::string> items = {"word " + std::to_string(opcode)};
      for (std::size_t i = 1; i < words.size(); ++i) items.push_back(item(words[i], line));
      for (const std::string& one : items) {
        // exchange empties pending, so only the first item gets "label: "; label L and "Wait 5"
        // give "L: word 5" then "word 5".
        if (!pending.empty()) out += std::exchange(pending, std::string()) + ": ";
        out += one + "\n";
      }
    }
    from = end + 1;
    ++line;
  }
  // If no statement produced an item the label was never written, so an empty or comment-only list
  // throws.
  if (!pending.empty()) throw std::invalid_argument("kit: command list " + pending + " is empty");
  return out;
}

}  // namespace kit
