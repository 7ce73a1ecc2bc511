#pragma once
// Stand-in for starting a character's command list and asking whether it
// reached its halt, until the command lists run: a start does nothing, and
// no list ever halts. The script functions already call these two.

#include <cstdint>

#include "engine/world/command_lists.h"

namespace halvex::game {

// A fresh list at the address, or (fresh false) a new start address for the
// character's running list.
inline void startCommandList(CommandLists& /*lists*/, std::int32_t /*id*/, std::int32_t /*address*/,
                             bool /*fresh*/) {}

inline bool commandListReachedHalt(const CommandLists& /*lists*/, std::int32_t /*id*/) { return false; }

}  // namespace halvex::game
