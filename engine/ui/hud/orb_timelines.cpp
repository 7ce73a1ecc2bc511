/*
 * Builds one Orb per orb type on first use and keeps it, so each timeline player stays where the
 * last frame left it and only advances by the time since.
 */
#include "engine/ui/hud/orb_timelines.h"

namespace halvex {

OrbTimelines::Orb* OrbTimelines::orb(std::int32_t type) {
  if (type < 0 || static_cast<std::size_t>(type) >= kOrbRows.size()) return nullptr;
  std::optional<Orb>& slot = orbs_[static_cast<std::size_t>(type)];
  if (!slot) {
    // A set without timelines is cached too, with no player, so its set is not looked up again on
    // later frames.
    Orb made;
    made.set = assets_->spriteSet(kOrbRows[static_cast<std::size_t>(type)].spriteSet);
    const std::vector<SprTimeline>& timelines = made.set->index().timelines;
    if (!timelines.empty()) {
      made.player.emplace(timelines.front(), static_cast<std::uint32_t>(made.set->imageCount()));
    }
    slot = std::move(made);
  }
  return &*slot;
}

int OrbTimelines::imageAt(std::int32_t type, double seconds) {
  Orb* shown = orb(type);
  if (shown == nullptr || !shown->player) return -1;
  shown->player->seek(seconds);
  return shown->player->currentImage();
}

void OrbTimelines::draw(Surface& surface, std::int32_t type, double seconds, int x, int y) {
  const int image = imageAt(type, seconds);
  if (image < 0) return;
  // imageAt has already built the Orb for a valid type, so orb(type) is not null here.
  orb(type)->set->draw(surface, assets_->basePalette(), image, x, y);
}

}  // namespace halvex
