#pragma once
// The heading in degrees from one point to another in the ground plane.

#include "engine/core/vec3.h"

namespace halvex::game {

// atan2(to.x − from.x, to.z − from.z) in degrees (0 along +z, 90 along +x);
// the fallback when both differences are below 0.01.
float headingDegrees(Vec3 from, Vec3 to, float fallback);

}  // namespace halvex::game
