#pragma once
// A busy room for measuring and watching the World's tick: a square grid
// room of 16 × 16 floors (kit::gridRoomSpec, 1,600 units a side) with the
// kit room script ticking, the kit hero walking a circuit of waypoints with
// two companions following it, and 17 enemies walking circuits of their
// own. The room is no room of the area table, so its exits never open.

#include <memory>

#include "engine/world/world.h"
#include "tests/kit/temp_folder.h"

namespace halvex::game::test {

inline constexpr const char* kCrowdRoom = "probe/gitter";
inline constexpr int kCrowdWalkers = 17;

class CrowdRoom {
 public:
  // Writes the demo game and the room into a temporary folder.
  CrowdRoom();

  // A World without sinks in the room, its characters walking.
  std::unique_ptr<World> enter() const;
  // The folder's data root, for other Worlds in the room.
  DataRoot root() const { return DataRoot(folder_.path()); }

 private:
  kit::TempFolder folder_;
};

}  // namespace halvex::game::test
