#include "engine/game/typed_text.h"

#include <algorithm>
#include <array>

namespace halvex::game {
namespace {

// Virtual-key codes of the punctuation keys.
constexpr std::uint8_t kKeySpace = 32;
constexpr std::uint8_t kKeyMinus = 0xBD;
constexpr std::uint8_t kKeyPeriod = 0xBE;
constexpr std::uint8_t kKeyComma = 0xBC;

// Every key that types, in the order of a frame's presses that came
// without an order.
constexpr std::array<std::uint8_t, 40> kTypingKeys = [] {
  std::array<std::uint8_t, 40> keys{};
  std::size_t n = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) keys[n++] = static_cast<std::uint8_t>(letter);
  for (char digit = '0'; digit <= '9'; ++digit) keys[n++] = static_cast<std::uint8_t>(digit);
  keys[n++] = kKeySpace;
  keys[n++] = kKeyMinus;
  keys[n++] = kKeyPeriod;
  keys[n++] = kKeyComma;
  return keys;
}();

// The character a key types; zero for a key that types nothing.
char typedKeyCharacter(std::uint8_t key, bool shift) {
  if (key >= 'A' && key <= 'Z') return static_cast<char>(shift ? key : key - 'A' + 'a');
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  switch (key) {
    case kKeySpace: return ' ';
    case kKeyMinus: return shift ? '_' : '-';
    case kKeyPeriod: return '.';
    case kKeyComma: return ',';
    default: return 0;
  }
}

}  // namespace

std::string typedText(const InputFrame& frame, const std::vector<std::uint8_t>& pressOrder, bool shift) {
  std::string text;
  for (const std::uint8_t key : pressOrder) {
    if (const char c = typedKeyCharacter(key, shift); c != 0 && frame.keyPressed[key]) text += c;
  }
  for (const std::uint8_t key : kTypingKeys) {
    const bool ordered = std::find(pressOrder.begin(), pressOrder.end(), key) != pressOrder.end();
    if (frame.keyPressed[key] && !ordered) text += typedKeyCharacter(key, shift);
  }
  return text;
}

}  // namespace halvex::game
