#pragma once
// The lines of the save and load pages, made from the save store.

#include <vector>

#include "engine/game/room_label.h"
#include "engine/game/save_store.h"
#include "engine/ui/menus/save_slot_entry.h"

namespace halvex::game {

// One entry per slot, in slot order, empty slots included; a damaged slot
// is logged as "Spielstand %s: %s" with its path and the error.
std::vector<SaveSlotEntry> buildSaveSlotEntries(const SaveStore& store, const GlobalTexts& texts);

}  // namespace halvex::game
