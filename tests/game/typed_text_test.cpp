// The text typed in one frame.

#include "engine/game/typed_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvex::game {
namespace {

TEST(TypedText, KeysInAFixedOrder) {
  struct Case {
    std::vector<std::int32_t> keys;
    bool shift;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{}, false, ""},
      {{'B', 'A', 'Z'}, false, "abz"},  // the order of the alphabet, not of pressing
      {{'B', 'A', 'Z'}, true, "ABZ"},
      {{'9', '0', 'Q'}, false, "q09"},  // letters before digits
      {{0xBC, 0xBE, 0xBD, 32, '5'}, false, "5 -.,"},
      {{0xBD}, true, "_"},
      {{0xBE, 0xBC}, true, ".,"},
      // Other keys give nothing: Return, Shift, F1, numpad 0, the quote key.
      {{13, 16, 0x70, 0x60, 0xDE}, false, ""},
  };
  for (const Case& c : cases) {
    InputFrame frame;
    for (const std::int32_t key : c.keys) frame.keyPressed[static_cast<std::size_t>(key)] = true;
    EXPECT_EQ(typedText(frame, c.shift), c.text) << c.text;
  }
}

}  // namespace
}  // namespace halvex::game
