#pragma once
// Translation of SDL's key symbols into the game's virtual-key numbers.

#include <SDL.h>

namespace krv::platform {

// The virtual-key number of a key, 0 for keys the game has no number for.
// Letters, digits and punctuation follow the keyboard layout (the symbol),
// like the virtual keys of the Windows build; every other key, and a
// layout's key whose symbol has no number, goes by its position (the
// scancode). Left and right Shift, Control and Alt give the shared numbers.
int virtualKeyOf(SDL_Keycode symbol, SDL_Scancode scancode);

}  // namespace krv::platform
