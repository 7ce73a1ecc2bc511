#include "engine/game/typed_text.h"

#include <algorithm>
#include <array>

#include "platform/virtual_keys.h"

namespace halvex::game {
namespace {

namespace vk = krv::platform::vk;

// Every key that types, in the order of a frame's presses that came
// without an order.
constexpr std::array<std::uint8_t, 40> kTypingKeys = [] {
  std::array<std::uint8_t, 40> keys{};
  std::size_t n = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) keys[n++] = static_cast<std::uint8_t>(letter);
  for (char digit = '0'; digit <= '9'; ++digit) keys[n++] = static_cast<std::uint8_t>(digit);
  for (const int key : {vk::kSpace, vk::kMinus, vk::kPeriod, vk::kComma}) keys[n++] = static_cast<std::uint8_t>(key);
  return keys;
}();

// The character a key types; zero for a key that types nothing.
char typedKeyCharacter(std::uint8_t key, bool shift) {
  if (key >= 'A' && key <= 'Z') return static_cast<char>(shift ? key : key - 'A' + 'a');
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  switch (key) {
    case vk::kSpace: return ' ';
    case vk::kMinus: return shift ? '_' : '-';
    case vk::kPeriod: return '.';
    case vk::kComma: return ',';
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
