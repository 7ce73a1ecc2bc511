#pragma once
// Whose turn it is while the World talks: a dialogue lets the player act
// in the room only while none runs or it pauses. The World's commands, the
// script functions, the game's input and the unattended players all ask
// this one question.

#include <cstdint>

#include "engine/world/world_dialogue.h"

namespace halvex::game {

inline bool dialogueLetsPlayerAct(std::uint8_t state) { return state == kDialogueNone || state == kDialoguePause; }

}  // namespace halvex::game
