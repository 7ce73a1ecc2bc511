/*
 * Checks virtualKeyOf, which turns an SDL key symbol and scancode into the game's virtual-key
 * number. Named keys get fixed numbers, and letters and known punctuation follow the symbol the
 * layout gives. Digits, keypad and function keys, and keys whose symbol is no Latin letter go by
 * the key's position. Keys with no mapping give 0.
 */
#include "platform/sdl_keys.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace krv::platform {
namespace {

namespace k = vk;

TEST(SdlKeys, TheGamesKeysHaveTheirVirtualKeyNumbers) {
  struct Case {
    SDL_Keycode symbol;
    SDL_Scancode scancode;
    int expected;
  };
  // Left and right Shift, Ctrl and Alt each share one number, both Enter keys give the same one,
  // and letters and digits give their upper-case character codes, such as 74 for J and 55 for 7.
  const Case cases[] = {
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
      {SDLK_TAB, SDL_SCANCODE_TAB, 9},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
      {SDLK_UP, SDL_SCANCODE_UP, 0x26},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0x10},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0x11},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
      {SDLK_LALT, SDL_SCANCODE_LALT, 0x12},
      {SDLK_RALT, SDL_SCANCODE_RALT, 0x12},
      {SDLK_a, SDL_SCANCODE_A, 'A'},
      {SDLK_j, SDL_SCANCODE_J, 74},
      {SDLK_z, SDL_SCANCODE_Z, 'Z'},
      {SDLK_0, SDL_SCANCODE_0, '0'},
      {SDLK_7, SDL_SCANCODE_7, 55},
      {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_F1, SDL_SCANCODE_F1, 0x70},
      {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
      {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, 0xBC},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0x6B},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(virtualKeyOf(c.symbol, c.scancode), c.expected) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(SdlKeys, LettersAndPunctuationFollowTheLayout) {
  // German layout: Z and Y are swapped, '-' lies where US has '/'.
  EXPECT_EQ(virtualKeyOf(SDLK_z, SDL_SCANCODE_Y), 'Z');
  EXPECT_EQ(virtualKeyOf(SDLK_y, SDL_SCANCODE_Z), 'Y');
  // The symbol decides here: '-' on the US slash position is still kMinus.
  EXPECT_EQ(virtualKeyOf(SDLK_MINUS, SDL_SCANCODE_SLASH), k::kMinus);
  // French layout: the digit row gives symbols; the position still counts.
  EXPECT_EQ(virtualKeyOf(SDLK_AMPERSAND, SDL_SCANCODE_1), '1');
  // A French A on the US Q position stays A, because a letter symbol wins over the position.
  EXPECT_EQ(virtualKeyOf(SDLK_a, SDL_SCANCODE_Q), 'A');
  // A letter key without a Latin letter ('ß') goes by position.
  EXPECT_EQ(virtualKeyOf(0xDF, SDL_SCANCODE_MINUS), k::kMinus);
  // The extra ISO key carrying '<' maps to its own number, kExtraBackslash, not to a character
  // code.
  EXPECT_EQ(virtualKeyOf(SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH), k::kExtraBackslash);
}

TEST(SdlKeys, KeypadAndFunctionKeysGoByPosition) {
  // With Num Lock the keypad's symbols are digits; they stay keypad keys.
  EXPECT_EQ(virtualKeyOf(SDLK_1, SDL_SCANCODE_KP_1), k::kNumpad0 + 1);
  EXPECT_EQ(virtualKeyOf(SDLK_PERIOD, SDL_SCANCODE_KP_PERIOD), k::kDecimal);
  // F13 continues the F-key run past F12, giving kF1 + 12.
  EXPECT_EQ(virtualKeyOf(SDLK_F13, SDL_SCANCODE_F13), k::kF1 + 12);
  // An unknown key and a media key such as volume up get no virtual key and give 0.
  EXPECT_EQ(virtualKeyOf(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(virtualKeyOf(SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP), 0);
}

}  // namespace
}  // namespace krv::platform
