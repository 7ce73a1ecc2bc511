#pragma once
// The eight orbs as the HUD shows them, by orb item type, and the
// animation of their sprite sets: one timeline player per set, kept from
// frame to frame and moved to each frame's time, so that a frame costs
// only the steps since the last one. The party bar and the ring menu share
// one.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/render/asset_cache.h"
#include "engine/render/sprite_set.h"
#include "engine/render/timeline_player.h"

namespace halvex {

struct OrbRow {
  const char* spriteSet;
  std::int32_t orbId;
  const char* textKey;
};

inline constexpr std::array<OrbRow, 8> kOrbRows = {{
    {"fireorb", 8, "F_MAGIC"},
    {"iceorb", 12, "I_MAGIC"},
    {"earthorb", 9, "E_MAGIC"},
    {"lifeorb", 10, "LF_MAGIC"},
    {"timeorb", 15, "T_MAGIC"},
    {"acidorb", 13, "A_MAGIC"},
    {"lningorb", 11, "LN_MAGIC"},
    {"lightorb", 14, "LT_MAGIC"},
}};

class OrbTimelines {
 public:
  // The cache must outlive this.
  explicit OrbTimelines(AssetCache& assets) : assets_(&assets) {}

  // Draws the orb of the type (0..7) at the point, its set's first
  // timeline moved to the time; nothing for another type, for a set
  // without a timeline (a fault of the data that costs only the picture)
  // or while the timeline shows no image. A set that cannot be read
  // throws, as any sprite set of a screen does.
  void draw(Surface& surface, std::int32_t type, double seconds, int x, int y);

  // The image the orb shows at the time, -1 for none.
  int imageAt(std::int32_t type, double seconds);

 private:
  struct Orb {
    const SpriteSet* set = nullptr;
    std::optional<TimelinePlayer> player;  // none: the set has no timeline
  };
  Orb* orb(std::int32_t type);

  AssetCache* assets_;
  std::array<std::optional<Orb>, kOrbRows.size()> orbs_;
};

}  // namespace halvex
