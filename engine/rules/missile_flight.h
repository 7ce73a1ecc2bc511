#pragma once
// How a missile leaves the bow: its direction and, for a missile that
// falls, the flatter elevation that reaches the aim point.

#include "engine/core/vec3.h"
#include "engine/world/missile_kind.h"

namespace halvex::game {

// Units per tick that a missile falls faster each tick.
inline constexpr float kMissileFall = 0.5f;

// v divided by its length; (0, 0, 1) for a vector shorter than 1e-6.
Vec3 unitVector(Vec3 v);

// The velocity of a missile of the kind shot from → to. Without gravity
// straight at it; with gravity at the flatter angle that reaches it under
// the fall (45 degrees when none does), a quarter unit down at the start.
Vec3 launchVelocity(const MissileKind& kind, Vec3 from, Vec3 to);

}  // namespace halvex::game
