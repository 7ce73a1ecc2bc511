/*
 * Turns -input key names into virtual-key codes by trying three things in turn: the fixed name
 * table, then function-key names, then single characters. Names that match none give 0, and
 * inputKeyCode rejects any code outside the frame's key arrays.
 */
#include <stdexcept>

#include "engine/core/number_text.h"
#include "engine/game/input_script.h"

namespace halvex::game {

namespace {

struct NamedKey {
  const char* name;
  std::int32_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"esc", 27}, {"return", 13}, {"space", 32}, {"tab", 9},   {"back", 8},    {"del", 46},
    {"up", 38},  {"down", 40},   {"pgup", 33},  {"pgdn", 34}, {"quote", 222},
};

// The base plus the function key's number gives its code: "f1" is 112 and "f144" is 255.
constexpr std::int64_t kFunctionKeyBase = 111;  // f1 is 112

std::int64_t codeOfName(const std::string& name) {
  for (const NamedKey& key : kNamedKeys) {
    // The table match is case-sensitive: "Esc" misses it and, being longer than one character,
    // ends at 0.
    if (name == key.name) return key.code;
  }
  if (name.size() >= 2 && (name[0] == 'f' || name[0] == 'F') && isDigit(name[1])) {
    // E.g. "F12" gives 12 + 111 = 123; "f200" gives 311 and is rejected by the caller.
    return std::int64_t{leadingInt(name.c_str() + 1)} + kFunctionKeyBase;
  }
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    // Lower-case letters become their capital, e.g. "a" gives 65; any other byte is its own code,
    // e.g. "1" gives 49.
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  }
  return 0;
}

}  // namespace

std::int32_t inputKeyCode(const std::string& name) {
  const std::int64_t code = codeOfName(name);
  // The frame's key arrays have 256 entries, and entry 0 is never a key.
  if (code < 1 || code >= kKeyCodes) throw std::runtime_error("-input: unbekannte Taste " + name);
  return static_cast<std::int32_t>(code);
}

}  // namespace halvex::game
