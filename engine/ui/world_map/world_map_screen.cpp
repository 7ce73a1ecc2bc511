/*
 * Loads the world map picture and its place records, scrolls the picture with the arrow keys,
 * hit-tests place labels and draws dots and labels. labelRect is shared by placeAt and draw, so
 * the clickable area follows the drawn text, and isVisible filters both. handleInput refreshes
 * hovered_, which draw then uses to colour the hovered place. Every scroll change goes through
 * setScroll, so the scroll stays clamped.
 */
#include "engine/ui/world_map/world_map_screen.h"

#include <algorithm>

#include "common/files.h"
#include "engine/render/surface.h"
#include "engine/ui/widgets/menu_colours.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace vk = krv::platform::vk;

namespace {

constexpr int kScrollStep = 16;
constexpr int kLabelLift = 8;    // from the label's bottom to the dot
constexpr int kLabelMargin = 2;  // the hit box's edge around the label
constexpr std::uint8_t kDotRim = 1;
constexpr std::uint8_t kDotCentre = 15;
constexpr std::uint8_t kDotHovered = 28;

// -step, +step or 0 when both or neither key went down.
int stepOf(const game::InputFrame& frame, std::int32_t minus, std::int32_t plus) {
  // Right alone gives +16, Left alone −16, both together 0.
  return (frame.pressed(plus) ? kScrollStep : 0) - (frame.pressed(minus) ? kScrollStep : 0);
}

}  // namespace

WorldMapScreen::WorldMapScreen(AssetCache& assets) : assets_(&assets) {
  const ByteBuffer picture = readFile(assets.root().path(kWorldMapPicture));
  picture_ = parseRaw(picture.data(), picture.size());
  const ByteBuffer places = readFile(assets.root().path(game::kMapPlacesFile));
  places_ = loadWorldMapPlaces(loadSct(viewOf(places)));
  // Centres the view; on a picture smaller than the frame the negative start clamps to 0.
  setScroll((picture_.width - kFrameWidth) / 2, (picture_.height - kFrameHeight) / 2);
}

void WorldMapScreen::setScroll(int x, int y) {
  // The upper bound is floored at 0 so std::clamp never gets a high bound below its low one.
  scrollX_ = std::clamp(x, 0, std::max(picture_.width - kFrameWidth, 0));
  scrollY_ = std::clamp(y, 0, std::max(picture_.height - kFrameHeight, 0));
}

Rect WorldMapScreen::labelRect(std::size_t place) const {
  const Font& font = *assets_->font("mapfont");
  const WorldMapPlace& p = places_[place];
  const int w = font.textWidth(assets_->text(p.label));
  const int lh = font.lineHeight();
  // Example: a place at (200, 100) with text 40 wide and line height 10 gives the box (180, 82,
  // 40, 12).
  return {p.x - w / 2, p.y - lh - kLabelLift, w, lh + kLabelMargin};
}

bool WorldMapScreen::isVisible(std::size_t place) const {
  // A list shorter than places_ hides the places past its end.
  return visible_.empty() || (place < visible_.size() && visible_[place]);
}

std::int32_t WorldMapScreen::placeAt(int x, int y) const {
  for (std::size_t i = 0; i < places_.size(); ++i) {
    if (!isVisible(i)) continue;
    const Rect box = labelRect(i);
    // The box grows by the margin on the left, right and top and reaches down by the lift to cover
    // the gap to the dot; the example above gives (178, 80, 44, 22) before scrolling, bottom edge
    // at the dot's row 100.
    const Rect hit{box.x - scrollX_ - kLabelMargin, box.y - scrollY_ - kLabelMargin, box.w + 2 * kLabelMargin,
                   box.h + kLabelMargin + kLabelLift};
    // Where hit boxes overlap, the lower index wins.
    if (hit.contains(x, y)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

WorldMapChoice WorldMapScreen::handleInput(const game::InputFrame& frame) {
  const int dx = stepOf(frame, vk::kLeft, vk::kRight);
  const int dy = stepOf(frame, vk::kUp, vk::kDown);
  if (dx != 0 || dy != 0) setScroll(scrollX_ + dx, scrollY_ + dy);
  hovered_ = placeAt(frame.mouseX, frame.mouseY);
  // Closing wins over travel when both come on one tick; scrolling and hover are still updated
  // first.
  if (frame.rightPressed || frame.pressed(vk::kEscape) || frame.pressed(game::kMapKey)) return {kWorldMapClose, -1};
  if (frame.leftPressed && hovered_ >= 0) return {kWorldMapTravel, hovered_};
  return {};
}

void WorldMapScreen::draw(Surface& surface) const {
  surface.clear(0);
  // Offsetting by the scroll puts map point (px, py) at screen (px − scrollX, py − scrollY), the
  // same mapping placeAt uses.
  surface.blitIndexed(picture_.indexed(), picture_.palette, -scrollX_, -scrollY_);
  const Palette& base = assets_->basePalette();
  const Font& font = *assets_->font("mapfont");
  for (std::size_t i = 0; i < places_.size(); ++i) {
    if (!isVisible(i)) continue;
    const bool hovered = static_cast<std::int32_t>(i) == hovered_;
    const int sx = places_[i].x - scrollX_;
    const int sy = places_[i].y - scrollY_;
    // A 5 × 5 rim square with a 3 × 3 centre on top, both centred on the place's pixel.
    surface.fillRect(sx - 2, sy - 2, 5, 5, base.colour(kDotRim));
    surface.fillRect(sx - 1, sy - 1, 3, 3, base.colour(hovered ? kDotHovered : kDotCentre));
    const Rect box = labelRect(i);
    font.drawText(surface, *assets_->tintedPalette(hovered ? menu_colours::kRed : menu_colours::kGrey), box.x - scrollX_, box.y - scrollY_,
                  assets_->text(places_[i].label));
  }
}

}  // namespace halvex
