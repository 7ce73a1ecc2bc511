#pragma once
// Snapshots: save files written at moments the command line or the input
// sequence asks for, and, with a snapshot folder, one for every room the
// game enters. They are written only when the game may be saved; until
// then the requests wait.

#include <cstdint>
#include <string>
#include <vector>

namespace halvex::game {

class World;

class Snapshots {
 public:
  // folder: where the per-room snapshots go; empty turns them off.
  // fixedTime: the run is deterministic, so its snapshots carry the time
  // 0 and one input sequence gives the same bytes every time.
  explicit Snapshots(std::string folder = {}, bool fixedTime = false);

  // A snapshot to write at the next moment the game may be saved.
  void request(const std::string& path) { pending_.push_back(path); }
  const std::vector<std::string>& pending() const { return pending_; }

  // After every game update and once at the end of the run: with a room
  // loaded, notes a room change for its snapshot; when the game may be
  // saved, writes the pending snapshots in order, then the room's as
  // "<count>-<room>.sav" (the count of room changes, at least three digits;
  // the room name with '/', '\' and control bytes made '_').
  void update(World& world);

 private:
  std::string folder_;
  bool fixedTime_;
  std::vector<std::string> pending_;
  std::int32_t lastRoomChangeCount_ = -1;
  bool roomSnapshotDue_ = false;
};

// The file name of the per-room snapshot: the count as "%03d-", the room
// name with every '/', '\' and byte below 0x20 replaced by '_', ".sav".
std::string roomSnapshotName(std::int32_t roomChangeCount, const std::string& roomName);

// Writes a save named "Schnappschuss <room>" to the path and logs "Takt
// %lld: Schnappschuss %s (%s)"; with fixedTime its time is 0. A failure is
// logged as "Schnappschuss %s: %s" and dropped.
void writeSnapshot(World& world, const std::string& path, bool fixedTime = false);

}  // namespace halvex::game
