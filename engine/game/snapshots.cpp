/*
 * Writes save files as snapshots while a game runs. update notes a per-room snapshot as due
 * whenever roomChangeCount changes. Once canSaveGame allows it, update writes the queued paths in
 * order and then the room's snapshot. All writing goes through writeSnapshot, which builds the
 * save and logs success or failure. Requests that cannot be written yet stay queued across
 * updates.
 */
#include "engine/game/snapshots.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/game/save_file.h"
#include "engine/game/saving.h"
#include "engine/world/world.h"

namespace halvex::game {

Snapshots::Snapshots(std::string folder, bool fixedTime) : folder_(std::move(folder)), fixedTime_(fixedTime) {}

void Snapshots::update(World& world) {
  if (world.room == nullptr) return;
  // lastRoomChangeCount_ starts at -1, so the first update with a room and a folder always marks a
  // snapshot as due, even at count 0.
  if (!folder_.empty() && world.roomChangeCount != lastRoomChangeCount_) {
    lastRoomChangeCount_ = world.roomChangeCount;
    roomSnapshotDue_ = true;
  }
  // While the game cannot be saved, both the pending paths and a due room snapshot wait for a
  // later update.
  if (!canSaveGame(world)) return;
  for (const std::string& path : pending_) writeSnapshot(world, path, fixedTime_);
  pending_.clear();
  if (roomSnapshotDue_) {
    roomSnapshotDue_ = false;
    writeSnapshot(world, joinPath(folder_, roomSnapshotName(lastRoomChangeCount_, world.room->name)), fixedTime_);
  }
}

std::string roomSnapshotName(std::int32_t roomChangeCount, const std::string& roomName) {
  char number[16];
  // Count 7 gives "007-"; counts above 999 simply widen, e.g. "1234-".
  std::snprintf(number, sizeof number, "%03d-", roomChangeCount);
  std::string name = number;
  for (const char c : roomName) {
    // One file in the folder: no separator of either kind, no control byte.
    const bool unsafe = c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    name += unsafe ? '_' : c;
  }
  return name + ".sav";
}

void writeSnapshot(World& world, const std::string& path, bool fixedTime) {
  const std::string room = world.room != nullptr ? world.room->name : std::string();
  // Any std::exception from building or writing the save is logged and dropped, so a failed
  // snapshot leaves the run going.
  try {
    SaveGame save = buildSaveGame(world, "Schnappschuss " + room);
    if (fixedTime) save.savedAt = 0;
    writeSaveFile(path, save);
    logLine("Takt %lld: Schnappschuss %s (%s)", static_cast<long long>(world.tickCount), path.c_str(), room.c_str());
  } catch (const std::exception& error) {
    logLine("Schnappschuss %s: %s", path.c_str(), error.what());
  }
}

}  // namespace halvex::game
