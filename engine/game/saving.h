#pragma once
// Saving a running game: when it may be saved, the save made of the World
// now, and a save into a slot of the store.

#include <cstdint>
#include <string>

#include "engine/game/save_game.h"
#include "engine/game/save_store.h"

namespace halvex::game {

class World;

// True only when a room is loaded, no room change is pending, the room
// script is not in the middle of a run, no dialogue runs, the story waits
// for no film, game end or room change, and no entrance sequence runs.
bool canSaveGame(const World& world);

// A save of the World now: the name cut to 32 bytes, the time, the room,
// the tick and the session state; no picture, no item records.
// writeSessionState's refusals pass on.
SaveGame buildSaveGame(World& world, const std::string& name);

// Raises the saved-games count, builds the save (so that it holds the new
// count), gives it the picture and writes it into the slot's file. When
// any of that fails the count is put back and the error passes on.
SaveGame saveToSlot(World& world, const SaveStore& store, std::int32_t slot, const std::string& name,
                    const PreviewImage& preview);

}  // namespace halvex::game
