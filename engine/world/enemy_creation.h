#pragma once
// Enemies made for scripts and generators: a character of an enemy type,
// hostile, named by its template or "gegner" and the type number.

#include <cstdint>

#include "engine/core/vec3.h"

namespace halvex::game {

class World;

// Creates an enemy of the type at the position with the heading in
// degrees: named by the combat sink's template name, else "gegner" and the
// type (then without animation set or animations); hostile; its handle is
// handleOffset plus its set's handle base when that is above 0. Its id, or
// 0 when the World did not keep it.
std::int32_t createEnemyCharacter(World& world, std::int32_t type, std::int32_t handleOffset, Vec3 position,
                                  float heading);

// An enemy that comes in through the door: it starts at the door's
// approach point on the floor and walks to its arrival point; without a
// door set for that door it stands at 0, 0, 0. Its id, or 0.
std::int32_t createEnemyThroughDoor(World& world, std::int32_t type, std::int32_t handleOffset, std::int32_t door,
                                    std::int32_t direction);

}  // namespace halvex::game
