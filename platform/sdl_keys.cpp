/*
 * Turns an SDL key's symbol and scancode into a virtual key number, 0 when neither is known. Keys
 * that goesByPosition picks go by scancode alone; for the rest the symbol, which follows the
 * keyboard layout, is tried first and the scancode is the fallback. Letters and digits give their
 * ASCII capitals and digits, other keys the vk constants.
 */
#include "platform/sdl_keys.h"

#include "platform/virtual_keys.h"

namespace krv::platform {

namespace {

int bySymbol(SDL_Keycode symbol) {
  // SDL's letter symbols are the lower-case ASCII letters in order, so SDLK_q gives 'A' + 16, that
  // is 'Q'.
  if (symbol >= SDLK_a && symbol <= SDLK_z) return 'A' + (symbol - SDLK_a);
  if (symbol >= SDLK_0 && symbol <= SDLK_9) return '0' + (symbol - SDLK_0);
  switch (symbol) {
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_SEMICOLON: return vk::kSemicolon;
    // Both the equals and the plus symbol give kPlus, the number the scancode table gives the
    // equals position.
    case SDLK_EQUALS:
    case SDLK_PLUS: return vk::kPlus;
    case SDLK_COMMA: return vk::kComma;
    case SDLK_MINUS: return vk::kMinus;
    case SDLK_PERIOD: return vk::kPeriod;
    case SDLK_SLASH: return vk::kSlash;
    case SDLK_BACKQUOTE: return vk::kGrave;
    case SDLK_LEFTBRACKET: return vk::kLeftBracket;
    case SDLK_BACKSLASH: return vk::kBackslash;
    case SDLK_RIGHTBRACKET: return vk::kRightBracket;
    case SDLK_QUOTE: return vk::kQuote;
    default: return 0;
  }
}

int byScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return 'A' + (code - SDL_SCANCODE_A);
  // SDL numbers the digit row 1 to 9 and then 0, so 0 falls outside this range and is matched
  // below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return '1' + (code - SDL_SCANCODE_1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return vk::kF1 + (code - SDL_SCANCODE_F1);
  // The F13 to F24 scancodes do not follow F12, so they have a range of their own: F13 gives kF1 +
  // 12.
  if (code >= SDL_SCANCODE_F13 && code <= SDL_SCANCODE_F24) return vk::kF1 + 12 + (code - SDL_SCANCODE_F13);
  // Keypad 1 to 9 follow each other but keypad 0 comes after 9, so the range starts at kNumpad0 +
  // 1: keypad 7 gives kNumpad0 + 7.
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return vk::kNumpad0 + 1 + (code - SDL_SCANCODE_KP_1);
  switch (code) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return vk::kNumpad0;
    case SDL_SCANCODE_BACKSPACE: return vk::kBack;
    case SDL_SCANCODE_TAB: return vk::kTab;
    case SDL_SCANCODE_CLEAR: return vk::kClear;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return vk::kReturn;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return vk::kShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return vk::kControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return vk::kAlt;
    case SDL_SCANCODE_PAUSE: return vk::kPause;
    case SDL_SCANCODE_CAPSLOCK: return vk::kCapsLock;
    case SDL_SCANCODE_ESCAPE: return vk::kEscape;
    case SDL_SCANCODE_SPACE: return vk::kSpace;
    case SDL_SCANCODE_PAGEUP: return vk::kPageUp;
    case SDL_SCANCODE_PAGEDOWN: return vk::kPageDown;
    case SDL_SCANCODE_END: return vk::kEnd;
    case SDL_SCANCODE_HOME: return vk::kHome;
    case SDL_SCANCODE_LEFT: return vk::kLeft;
    case SDL_SCANCODE_UP: return vk::kUp;
    case SDL_SCANCODE_RIGHT: return vk::kRight;
    case SDL_SCANCODE_DOWN: return vk::kDown;
    case SDL_SCANCODE_PRINTSCREEN: return vk::kPrintScreen;
    case SDL_SCANCODE_INSERT: return vk::kInsert;
    case SDL_SCANCODE_DELETE: return vk::kDelete;
    case SDL_SCANCODE_LGUI: return vk::kLeftWindows;
    case SDL_SCANCODE_RGUI: return vk::kRightWindows;
    case SDL_SCANCODE_APPLICATION: return vk::kApplications;
    case SDL_SCANCODE_KP_MULTIPLY: return vk::kMultiply;
    case SDL_SCANCODE_KP_PLUS: return vk::kAdd;
    case SDL_SCANCODE_KP_MINUS: return vk::kSubtract;
    case SDL_SCANCODE_KP_PERIOD:
    case SDL_SCANCODE_KP_DECIMAL: return vk::kDecimal;
    case SDL_SCANCODE_KP_DIVIDE: return vk::kDivide;
    case SDL_SCANCODE_NUMLOCKCLEAR: return vk::kNumLock;
    case SDL_SCANCODE_SCROLLLOCK: return vk::kScrollLock;
    case SDL_SCANCODE_SEMICOLON: return vk::kSemicolon;
    case SDL_SCANCODE_EQUALS: return vk::kPlus;
    case SDL_SCANCODE_COMMA: return vk::kComma;
    case SDL_SCANCODE_MINUS: return vk::kMinus;
    case SDL_SCANCODE_PERIOD: return vk::kPeriod;
    case SDL_SCANCODE_SLASH: return vk::kSlash;
    case SDL_SCANCODE_GRAVE: return vk::kGrave;
    case SDL_SCANCODE_LEFTBRACKET: return vk::kLeftBracket;
    case SDL_SCANCODE_BACKSLASH: return vk::kBackslash;
    case SDL_SCANCODE_RIGHTBRACKET: return vk::kRightBracket;
    case SDL_SCANCODE_APOSTROPHE: return vk::kQuote;
    case SDL_SCANCODE_NONUSBACKSLASH: return vk::kExtraBackslash;
    default: return 0;
  }
}

// Keys whose number never depends on the layout: the keypad, the function
// and navigation keys, the modifiers. Their symbols can be letters or digits
// on some layouts (the keypad with Num Lock), so the position decides.
bool goesByPosition(SDL_Scancode code) {
  // Rests on SDL's scancode order: Caps Lock to keypad period covers F1 to F12, the navigation
  // keys and the keypad; Application to keypad hexadecimal covers F13 to F24 and the further
  // keypad keys; LCtrl to RGui the eight modifiers.
  return (code >= SDL_SCANCODE_CAPSLOCK && code <= SDL_SCANCODE_KP_PERIOD) ||
         (code >= SDL_SCANCODE_APPLICATION && code <= SDL_SCANCODE_KP_HEXADECIMAL) ||
         (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) ||
         code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_BACKSPACE ||
         code == SDL_SCANCODE_TAB;
}

}  // namespace

int virtualKeyOf(SDL_Keycode symbol, SDL_Scancode scancode) {
  // Example: on a layout whose Q position types 'a', the symbol wins and gives 'A'; keypad 7 goes
  // by position whatever its symbol.
  if (!goesByPosition(scancode)) {
    const int code = bySymbol(symbol);
    // 0 from bySymbol means unknown, so the position is tried; 0 from byScancode is returned as it
    // is.
    if (code != 0) return code;
  }
  return byScancode(scancode);
}

}  // namespace krv::platform
