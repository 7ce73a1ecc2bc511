#pragma once
// The status screen: the full-screen character sheet over the greyed game
// picture. Three rounded panels hold the shown hero's big portrait, name
// and stats, the money and ammunition counters with the world-map tile,
// and ten columns of equipment tiles with a description of the tile under
// the pointer. It draws from the frame's HudModel and answers input with
// an action code; it keeps only what the pointer hovers.

#include <cstdint>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/world/input_frame.h"

namespace halvex {

// What StatusScreen::handleInput asks of its owner.
enum StatusAction : std::int32_t {
  kStatusNothing = 0,
  kStatusClose = 1,
  kStatusNextHero = 2,
  kStatusWorldMap = 3,
};

class StatusScreen {
 public:
  // The cache must outlive the screen.
  explicit StatusScreen(AssetCache& assets) : assets_(&assets) {}

  // The brightness is the sum of red, green and blue of the brightest
  // colour of the room's palette; the picture is greyed against it.
  void draw(Surface& surface, const HudModel& model, int brightness);

  // Updates the hovered tile, the map-hovered flag and the pointer shape
  // and returns a StatusAction.
  std::int32_t handleInput(const game::InputFrame& frame, const HudModel& model);

  // The index in the equipment list of the first tile (in list order)
  // whose highlight has an opaque pixel at the point, or −1.
  std::int32_t tileAt(int x, int y, const HudModel& model);

  // "c_items" image n at (x, y), the number as centred words at (x, y).
  void drawCounter(Surface& surface, int image, int x, int y, std::int32_t number);

  std::int32_t hoveredTile() const { return hoveredTile_; }
  bool mapHovered() const { return mapHovered_; }
  // 22 over the map tile, 14 over the top band, else 0.
  std::int32_t pointerShape() const { return pointerShape_; }

 private:
  void drawHero(Surface& surface, const HudHeroRow& row);
  void drawCounters(Surface& surface, const HudModel& model);
  void drawTiles(Surface& surface, const HudModel& model);
  void drawDescription(Surface& surface, const InventoryViewItem& entry);

  AssetCache* assets_;
  std::int32_t hoveredTile_ = -1;
  bool mapHovered_ = false;
  std::int32_t pointerShape_ = 0;
};

}  // namespace halvex
