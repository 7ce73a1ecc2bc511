/*
 * Draws a framed bar over each character outside the party that takes part in the current fight.
 * For every character in the World it skips barred ones, asks the combat system for the
 * character's combatant and side, lifts the position above the model's head and projects it into
 * the frame. It then fills the frame, the empty track and the share of hit points, in that order.
 */
#include "engine/tools/session/health_bars.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/rect.h"
#include "engine/rules/combat_system.h"
#include "engine/world/screen_points.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

constexpr float kDefaultHeight = 230.0f;  // of a model that gives none
constexpr float kAboveHead = 25.0f;
constexpr std::int64_t kBarWidth = 40;
constexpr std::int64_t kBarHeight = 4;
constexpr std::uint32_t kFrameColour = 0x000000;
constexpr std::uint32_t kEmptyColour = 0x501010;
constexpr std::uint32_t kHealthyColour = 0x30C030;
constexpr std::uint32_t kHurtColour = 0xD0C020;
constexpr std::uint32_t kDyingColour = 0xD03020;

bool fights(const game::Character& character, const game::Combatant& combatant) {
  return character.targetId != 0 || combatant.engaged || character.hitPoints < character.maxHitPoints;
}

bool barred(const game::Character& character) {
  const game::CharacterAnimationSet* set = character.animationSet;
  return character.inParty != 0 || character.dead != 0 || character.removed != 0 || set == nullptr ||
         set->modelName.empty() || character.maxHitPoints <= 0;
}

float modelHeight(const game::Character& character) {
  // animationSet cannot be null here, because barred has ruled that out before this is called.
  const CharacterFolder* record = character.animationSet->folderRecord;
  return record != nullptr && record->height > 0.0f ? record->height : kDefaultHeight;
}

std::uint32_t barColour(std::int64_t percent) {
  if (percent >= 61) return kHealthyColour;
  return percent >= 31 ? kHurtColour : kDyingColour;
}

void fill(Surface& surface, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::uint32_t colour) {
  surface.fillRect(clampToInt(x), clampToInt(y), clampToInt(w), clampToInt(h), colour);
}

}  // namespace

void drawHealthBars(Surface& surface, game::World& world) {
  game::CombatSystem* combat = dynamic_cast<game::CombatSystem*>(world.combatSystem());
  if (combat == nullptr || world.room == nullptr) return;
  for (const auto& [id, character] : world.characters) {
    if (barred(character)) continue;
    const game::Combatant* combatant = combat->findCombatant(id);
    if (combatant == nullptr || !fights(character, *combatant) || combat->sideOf(id) == 0) continue;

    Vec3 head = character.position;
    head.y += modelHeight(character) + kAboveHead;
    const std::optional<game::FramePoint> at = game::roomPointInFrame(world, head, game::kListingCameraNear);
    if (!at) continue;
    // The bar is centred horizontally on the projected head point, and its top edge sits at that
    // point.
    const std::int64_t x = std::int64_t{at->x} - kBarWidth / 2;
    const std::int64_t y = at->y;

    // Negative hit points count as 0, so such a bar stays empty and no fill is drawn.
    const std::int64_t hp = std::max(character.hitPoints, 0);
    // barred has already skipped maxima of 0 or less, so the divisor equals the maximum. For
    // example, 30 of 120 hit points give a width of 30*40/120 = 10 pixels and 25 per cent, which
    // is drawn in the dying colour.
    const std::int64_t divisor = character.maxHitPoints < 2 ? 1 : character.maxHitPoints;
    const std::int64_t width = hp * kBarWidth / divisor;
    // The frame is one pixel larger on every side. The empty colour then covers its inside, and
    // the filled part is drawn last, on top.
    fill(surface, x - 1, y - 1, kBarWidth + 2, kBarHeight + 2, kFrameColour);
    fill(surface, x, y, kBarWidth, kBarHeight, kEmptyColour);
    if (width > 0) fill(surface, x, y, width, kBarHeight, barColour(hp * 100 / divisor));
  }
}

}  // namespace halvex
