/*
 * Returns false at the first living member; members that are missing or marked dead are skipped,
 * so a party made only of those counts as wiped.
 */
#include "engine/game/party_wiped.h"

#include "engine/world/world.h"

namespace halvex::game {

bool partyWiped(const World& world) {
  if (world.party.empty()) return false;
  for (const PartyMember& member : world.party) {
    const Character* character = world.findCharacter(member.characterId);
    if (character == nullptr || character->dead != 0) continue;
    if (character->hitPoints > 0 || character->maxHitPoints <= 0) return false;
  }
  return true;
}

}  // namespace halvex::game
