/*
 * Decides whether the running World may be saved, builds a SaveGame from the World's current
 * state, and writes it into a store slot. saveToSlot raises the saved-games global before it calls
 * buildSaveGame, so the session state written already holds the raised count. If building or
 * writing throws, saveToSlot puts the old count back.
 */
#include "engine/game/saving.h"

#include <ctime>

#include "engine/game/save_file.h"
#include "engine/game/session_state.h"
#include "engine/script/engine_globals.h"
#include "engine/world/world.h"

namespace halvex::game {

bool canSaveGame(const World& world) {
  if (world.room == nullptr) return false;
  if (!world.pendingRoomName.empty()) return false;
  // A script machine that still has frames on its stack is in the middle of a run.
  if (world.scriptVm != nullptr && !world.scriptVm->frames().empty()) return false;
  if (world.dialogue().state() != kDialogueNone) return false;
  const StoryState& story = world.storyState;
  if (!story.filmName.empty() || story.gameEnded != 0 || story.requestPending != 0) return false;
  const WorldCombat* combat = world.combatSystem();
  return combat == nullptr || combat->entranceSubject() == 0;
}

SaveGame buildSaveGame(World& world, const std::string& name) {
  SaveGame save;
  save.name = name.substr(0, kSaveNameLimit);
  // Seconds since 1970 UTC, which formatSaveDate later shows in local time.
  save.savedAt = static_cast<std::int64_t>(std::time(nullptr));
  save.roomName = world.room != nullptr ? world.room->name : std::string();
  save.tick = world.tickCount;
  // This is where writeSessionState's refusals surface as exceptions.
  save.sessionState = writeSessionState(world);
  return save;
}

SaveGame saveToSlot(World& world, const SaveStore& store, std::int32_t slot, const std::string& name,
                    const PreviewImage& preview) {
  std::int32_t& count = world.variables.globals[kGlobalSavedGamesCount];
  const std::int32_t before = count;
  // Unsigned: a count at its limit wraps instead of overflowing.
  count = static_cast<std::int32_t>(static_cast<std::uint32_t>(before) + 1u);
  try {
    SaveGame save = buildSaveGame(world, name);
    save.previewWidth = preview.width;
    save.previewHeight = preview.height;
    save.previewPixels = preview.pixels;
    writeSaveFile(store.slotPath(slot), save);
    return save;
  } catch (...) {
    // The count is restored before rethrowing, so a failed save does not count.
    count = before;
    throw;
  }
}

}  // namespace halvex::game
