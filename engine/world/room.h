#pragma once
// The loaded room of the World: its name, the key of every per-room word,
// and the floors characters stand and walk on.

#include <string>

#include "engine/world/nav_mesh.h"

namespace halvex::game {

struct Room {
  std::string name;  // "area/room", lower case
  NavMesh navMesh;
};

}  // namespace halvex::game
