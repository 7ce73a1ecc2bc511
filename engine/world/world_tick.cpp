/*
 * Advances the World by one tick in a fixed order. Queued commands run first, then combat, command
 * lists, enemy generators, character movement, magic and the removal of dead weight. Dialogue and
 * the boss entrance follow. The engine globals and the room script come next, then the animations,
 * the clearance check, the camera, the tick count and the items. A queued room change is carried
 * out last.
 */
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Engine globals count on by one each tick; they wrap.
void raise(World& world, std::int32_t slot) {
  // The add goes through unsigned, so 0x7FFFFFFF steps to INT32_MIN instead of overflowing.
  world.setEngineGlobal(slot, static_cast<std::int32_t>(static_cast<std::uint32_t>(world.engineGlobal(slot)) + 1u));
}

}  // namespace

void World::tick() {
  // Nothing advances without a room, during a film or after the game has ended.
  if (room == nullptr || !storyState.filmName.empty() || storyState.gameEnded != 0) return;
  const WorldGlobalSlots& globals = worldGlobalSlots();
  // The clicked door is cleared only in normal input mode.
  if (inputMode == kInputModeNormal) setEngineGlobal(globals.clickedDoor, -1);

  // Commands queued while these run wait for the next tick.
  runningCommands_.swap(commandQueue);
  for (const PlayerCommand& command : runningCommands_) executeCommand(command);
  runningCommands_.clear();

  combat_->tick();
  commandLists.tick();
  enemyGenerators.tick();
  for (auto& entry : characters) moveCharacter(entry.second);
  magic_->tick();
  // Removed characters are erased after movement and magic have run; those still in the party are
  // kept.
  std::erase_if(characters, [](const auto& entry) { return entry.second.removed != 0 && entry.second.inParty == 0; });
  dialogue_->tick();
  if (combatSystem_ != nullptr) combatSystem_->runBossEntrance();

  raise(*this, globals.sceneCounter);
  raise(*this, globals.time);
  if (const Character* hero = selectedCharacter()) setEngineGlobal(globals.controlChar, hero->id);
  if (room->hasScript != 0 && scriptVm->file() != nullptr) scriptVm->tick(1);
  updateRoomAnimations();
  checkRoomCleared();
  updateCamera(false);
  tickCount = static_cast<std::int64_t>(static_cast<std::uint64_t>(tickCount) + 1u);  // a saved tick may be any
  items_->tick(*this);
  // The room changes only after the whole tick has run in the old room.
  changeRoomAtTickEnd();
}

void World::changeRoomAtTickEnd() {
  std::string target;
  try {
    // A story request wins over pendingRoomName, which it clears so that both are not carried out.
    if (storyState.requestPending != 0) {
      const RoomChangeRequest request = storyState.takeRequest();
      target = request.name;
      pendingRoomName.clear();
      storyState.execute(request);
    } else if (!pendingRoomName.empty()) {
      target = std::exchange(pendingRoomName, std::string());
      changeRoom(target, pendingArrivalDoor, true);
    }
  } catch (const std::exception& error) {
    // The World stays in its room.
    logLine("Raumwechsel nach %s: %s", target.c_str(), error.what());
  }
}

bool World::canTalkTo(std::int32_t id) { return !dialogue_->eventFor(id).empty(); }

}  // namespace halvex::game
