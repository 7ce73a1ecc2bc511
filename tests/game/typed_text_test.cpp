// The text typed in one frame.

#include "engine/game/typed_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvex::game {
namespace {

using Keys = std::vector<std::uint8_t>;

// Each case: the keys of the frame's presses, those of them whose order
// the window saw, Shift, the text.
TEST(TypedText, KeysInTheOrderTyped) {
  struct Case {
    Keys pressed;
    Keys order;
    bool shift;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{}, {}, false, ""},
      {{'Z', 'W', 'E', 'I'}, {'Z', 'W', 'E', 'I'}, false, "zwei"},  // not sorted
      {{'B', 'A', 'Z'}, {'B', 'A', 'Z'}, true, "BAZ"},
      {{'9', 'Q', '0'}, {'9', 'Q', '0'}, false, "9q0"},
      {{'E'}, {'E', 'E'}, false, "ee"},  // tapped twice between two frames
      {{0xBC, 0xBE, 0xBD, 32, '5'}, {0xBC, 0xBE, 0xBD, 32, '5'}, false, ",.- 5"},
      {{0xBD}, {0xBD}, true, "_"},
      // Presses without an order follow the ordered ones: letters, digits,
      // blank, '-', '.', ','.
      {{'B', 'A', 'Z'}, {}, false, "abz"},
      {{'9', '0', 'Q', 'X'}, {'X'}, false, "xq09"},
      {{0xBC, 0xBE, 0xBD, 32, '5'}, {}, false, "5 -.,"},
      // A key the frame has not pressed types nothing, nor do other keys:
      // Return, Shift, F1, numpad 0, the quote key.
      {{'A'}, {'B', 'A'}, false, "a"},
      {{13, 16, 0x70, 0x60, 0xDE}, {13, 16, 0x70, 0x60, 0xDE}, false, ""},
  };
  for (const Case& c : cases) {
    InputFrame frame;
    for (const std::uint8_t key : c.pressed) frame.keyPressed[key] = true;
    EXPECT_EQ(typedText(frame, c.order, c.shift), c.text) << c.text;
  }
}

}  // namespace
}  // namespace halvex::game
