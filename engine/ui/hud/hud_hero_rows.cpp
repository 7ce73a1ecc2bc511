/*
 * Appends one row per party entry whose character exists, in party order, and records the entry in
 * partyIndex. A missing character leaves no row, so later steps must map rows to entries through
 * partyIndex rather than by position. Finally it makes the selected hero the row of the World's
 * selected entry.
 */
#include "engine/ui/hud/hud_hero_rows.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/ui/hud/fill_hud_model.h"
#include "engine/ui/hud/hud_words.h"

namespace halvex {

namespace {

// The portrait of a hero whose folder has none of its own.
constexpr std::int32_t kHeroPortrait = 2;

}  // namespace

void addHeroRows(const game::World& world, HudModel& model) {
  for (std::size_t i = 0; i < world.party.size(); ++i) {
    const game::PartyMember& member = world.party[i];
    const game::Character* character = world.findCharacter(member.characterId);
    if (character == nullptr) continue;
    const game::CharacterAnimationSet* set = character->animationSet;
    HudHeroRow row;
    row.name = character->name;
    row.portrait = heroPortraitIndex(set != nullptr ? set->folder : std::string());
    // A negative index means the folder has no portrait, so the default one is used.
    if (row.portrait < 0) row.portrait = kHeroPortrait;
    row.hitPoints = character->hitPoints;
    // The maxima are never below 1.
    row.maxHitPoints = std::max(character->maxHitPoints, 1);
    row.magicPoints = character->magicPoints;
    row.maxMagicPoints = std::max(character->maxMagicPoints, 1);
    row.inGroup = member.selected != 0 ? 1 : 0;
    row.current = static_cast<std::int32_t>(i) == world.selectedIndex ? 1 : 0;
    row.partyIndex = static_cast<std::int32_t>(i);
    model.heroes.push_back(std::move(row));
  }
  // Gives -1 when the selected entry's character was missing and so got no row.
  model.selectedHero = rowOfPartyEntry(model, world.selectedIndex);
}

}  // namespace halvex
