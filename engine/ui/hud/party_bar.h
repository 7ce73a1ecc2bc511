#pragma once
// The party bar: the row of hero portraits in the top left corner with
// their gauges, orbs and the frames of the current hero and the active
// group, and in the top right corner the notice of an item just taken. It
// shows the frame's HudModel and keeps nothing of the game; only the orbs'
// timelines run on from frame to frame.

#include <cstdint>

#include "engine/core/rect.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/ui/hud/orb_timelines.h"
#include "engine/world/input_frame.h"

namespace halvex {

struct PartyBarHit {
  std::int32_t kind = 0;   // 0 none, 1 left button, 2 right button
  std::int32_t hero = -1;  // the party entry of the portrait hit
};

class PartyBar {
 public:
  // The cache must outlive the bar.
  explicit PartyBar(AssetCache& assets) : assets_(&assets), orbs_(assets) {}

  // Hero slot i: (12 + 34 i, 8, 22, 30).
  static Rect slotRect(int i);

  // The game time in seconds moves the orbs.
  void draw(Surface& surface, const HudModel& model, double seconds);

  // The portrait pressed on this tick; a right press wins over a left one.
  static PartyBarHit hitTest(const game::InputFrame& frame, const HudModel& model);

  // The ring menu draws its orbs with the same players.
  OrbTimelines& orbs() { return orbs_; }

 private:
  void drawHero(Surface& surface, const HudHeroRow& row, int i, double seconds, bool gauges);
  void drawGauges(Surface& surface, const SpriteSet& panel, const HudHeroRow& row, int x) const;
  void drawNotice(Surface& surface, const HudModel& model);

  AssetCache* assets_;
  OrbTimelines orbs_;
};

}  // namespace halvex
