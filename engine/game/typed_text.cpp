#include "engine/game/typed_text.h"

namespace halvex::game {
namespace {

// Virtual-key codes of the punctuation keys.
constexpr std::size_t kKeySpace = 32;
constexpr std::size_t kKeyMinus = 0xBD;
constexpr std::size_t kKeyPeriod = 0xBE;
constexpr std::size_t kKeyComma = 0xBC;

}  // namespace

std::string typedText(const InputFrame& frame, bool shift) {
  std::string text;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (frame.keyPressed[static_cast<std::size_t>(letter)]) {
      text += shift ? letter : static_cast<char>(letter - 'A' + 'a');
    }
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    if (frame.keyPressed[static_cast<std::size_t>(digit)]) text += digit;
  }
  if (frame.keyPressed[kKeySpace]) text += ' ';
  if (frame.keyPressed[kKeyMinus]) text += shift ? '_' : '-';
  if (frame.keyPressed[kKeyPeriod]) text += '.';
  if (frame.keyPressed[kKeyComma]) text += ',';
  return text;
}

}  // namespace halvex::game
