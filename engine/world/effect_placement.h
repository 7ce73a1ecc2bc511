#pragma once
// A particle effect's parameters. The particles keep no state: the drawing
// side computes every particle from these and the effect's age.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex::game {

// The spark jet, the one effect whose second position a script gives is its
// target rather than one more place.
inline constexpr const char* kSparkJetEffect = "SJET";

struct EffectPlacement {
  std::string kind;            // "RAIN", "AREA", "DOOR", ... or any name a script gives
  std::vector<Vec3> points;    // source positions
  Vec3 target;                 // second position given to play_3d_fx
  std::int32_t count = 0;      // element (AREA), door type (DOOR), the script's number
  float radius = 0.0f;         // AREA
  std::int32_t intensity = 0;  // DOOR
  std::uint32_t seed = 1;
  std::int64_t age = 0;        // ticks since the start; set on the copy that is drawn
  std::int64_t duration = -1;  // emission time in ticks, -1 endless
};

// The ticks an effect of the kind keeps running after its emission ends,
// so that its last particles can run out.
std::int64_t effectBaseTicks(const std::string& kind);

}  // namespace halvex::game
