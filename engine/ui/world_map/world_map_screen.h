#pragma once
// The world map: the picture levels/pesmar.raw, scrolled with the arrow
// keys when larger than the screen, with a dot and a label for each shown
// place of levels/map.sct. A click on a label (or just below it, down to
// the dot) chooses the place; M, Escape and the right button close.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/rect.h"
#include "engine/formats/raw_image.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/world_map/world_map_places.h"
#include "engine/world/input_frame.h"

namespace halvex {

inline constexpr const char* kWorldMapPicture = "levels/pesmar.raw";

// WorldMapChoice::action.
inline constexpr std::int32_t kWorldMapNothing = 0;
inline constexpr std::int32_t kWorldMapClose = 1;
inline constexpr std::int32_t kWorldMapTravel = 2;  // to the place

struct WorldMapChoice {
  std::int32_t action = kWorldMapNothing;
  std::int32_t place = -1;  // set only for kWorldMapTravel
};

class WorldMapScreen {
 public:
  // Reads the picture and the places; the readers' errors are thrown. Every
  // place is shown and the map is centred. The cache must outlive the screen.
  explicit WorldMapScreen(AssetCache& assets);

  // Bit i shows place i; an empty list shows every place.
  void setVisiblePlaces(std::vector<bool> places) { visible_ = std::move(places); }
  // Clamped to 0 and the picture's size beyond the screen.
  void setScroll(int x, int y);
  // The label's box in map pixels: centred above the dot, 8 pixels up.
  Rect labelRect(std::size_t place) const;
  // The first shown place whose hit box holds the screen point, or -1.
  std::int32_t placeAt(int x, int y) const;

  WorldMapChoice handleInput(const game::InputFrame& frame);
  void draw(Surface& surface) const;

  int scrollX() const { return scrollX_; }
  int scrollY() const { return scrollY_; }
  std::int32_t hovered() const { return hovered_; }
  const std::vector<WorldMapPlace>& places() const { return places_; }

 private:
  bool isVisible(std::size_t place) const;

  AssetCache* assets_;
  RawImage picture_;
  std::vector<WorldMapPlace> places_;
  std::vector<bool> visible_;
  int scrollX_ = 0;
  int scrollY_ = 0;
  std::int32_t hovered_ = -1;
};

}  // namespace halvex
