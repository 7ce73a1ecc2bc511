#pragma once
// The owner key under which a party member's items are filed: it follows
// the member through room changes and save games although ids change.

#include <string>

#include "engine/world/character.h"

namespace halvex {

// The folder name of the character's animation set when it has one;
// otherwise its name lowered, without a leading kind letter ("hnfbi") when
// longer than one character, and without trailing characters that are no
// ASCII letters.
std::string characterNameKey(const game::Character& character);

}  // namespace halvex
