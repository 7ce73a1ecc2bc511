#pragma once
// Particle effects drawn without any particle state: every frame computes
// each particle's position, image and strength from the placement's seed,
// the particle's number, its cycle and a channel through a hash, and from
// the effect's age. The same placement at the same age always gives the
// same picture.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/formats/room_geometry.h"
#include "engine/gamedata/effect_sprites.h"
#include "engine/render/billboard_sprite.h"
#include "engine/world/effect_placement.h"

namespace halvex::game {

// A sprite of the particles: a cycle of frames of an effect sheet.
struct ParticleSprite {
  std::string_view sheet;
  std::int32_t firstFrame = 0;
  std::int32_t frameCount = 1;
  std::uint8_t drawMode = kSpriteAdd;
  float size = 1.0f;
};

// A hash of the four values onto [0, 1) in steps of 2^-24.
float particleRandom(std::uint32_t seed, std::uint32_t index, std::uint32_t cycle, std::uint32_t channel);

// Appends the sprite's frame for the counter (wrapped into its frames, also
// when negative) at the position, sized by the factor; nothing when its
// sheet is missing.
void emitBillboard(EffectSprites& effectSprites, const ParticleSprite& sprite, std::int64_t counter, Vec3 position,
                   float sizeFactor, float intensity, std::vector<BillboardSprite>& sprites);

// Appends the particles of the placement at its age. The geometry gives
// floor heights for falling kinds and may be null. A placement without a
// first point, or whose first point is no finite number, draws nothing.
void drawEffectParticles(const EffectPlacement& placement, EffectSprites& effectSprites,
                         const RoomGeometry* geometry, std::vector<BillboardSprite>& sprites,
                         std::vector<GlowLine>& lines);

}  // namespace halvex::game
