/*
 * Builds the combat grid fight in the crowd's room, and copies the state a fight changes out of a
 * World and back into it. enter() places the party in the middle, rings the foes round it and
 * raises the party's hit points. take and restore read and write the same fields, random seed
 * included. A World restored from a snapshot taken after enter() therefore runs the fight again
 * from its start.
 */
#include "tests/rules/combat_grid_room.h"

#include <cmath>

#include "engine/rules/game_world_rules.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/world/headless_run.h"

namespace halvex::game::test {
namespace {

constexpr float kMiddle = 800.0f;
constexpr float kFighterRing = 450.0f;
constexpr float kArcherRing = 700.0f;
constexpr std::int32_t kPartyHitPoints = 5000;

// A reference dynamic_cast throws std::bad_cast if the World's combat system is not a
// CombatSystem.
CombatSystem& combatOf(const World& world) { return dynamic_cast<CombatSystem&>(*world.combatSystem()); }

}  // namespace

std::unique_ptr<World> CombatGridRoom::enter() const {
  auto world = std::make_unique<World>(crowd_.root(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                       gameWorldRules());
  enterWithKitHero(*world, kCrowdRoom, -1);
  Character& hero = *world->selectedCharacter();
  hero.position = {kMiddle, 0, kMiddle};
  // The companions stand 60 and 120 east of the hero.
  for (int i = 1; i <= 2; ++i) {
    addPartyMember(*world, kit::kitGame().companion.name, {kMiddle + 60.0f * static_cast<float>(i), 0, kMiddle});
  }
  // Foes stand at 17 even angles round the middle. k 0 and 1 are archers on the outer ring; k 2 to
  // 16 are fighters on the inner ring, whose k % 5 runs 2, 3, 4, 0, 1 and so gives each of the
  // five styles three times. Each foe's facing is its angle in degrees turned by 180.
  for (int k = 0; k < kGridFoes; ++k) {
    const bool archer = k < kGridArchers;
    const float a = static_cast<float>(k) * 6.2831853f / static_cast<float>(kGridFoes);
    const float r = archer ? kArcherRing : kFighterRing;
    const std::int32_t type = archer ? kit::kKitArcherType : kit::kKitStyleTypes + k % 5;
    world->createCharacter(kit::kKitGruntName, {kMiddle + r * std::sin(a), 0, kMiddle + r * std::cos(a)},
                           a * 57.29578f + 180.0f, type);
  }
  // The party holds out through the whole fight.
  CombatSystem& combat = combatOf(*world);
  // Sets both maxHitPoints and the combat's hit points, for every party member including the hero.
  for (const PartyMember& member : world->party) {
    Character& character = *world->findCharacter(member.characterId);
    character.maxHitPoints = kPartyHitPoints;
    combat.setHitPoints(character, kPartyHitPoints);
  }
  return world;
}

FightSnapshot FightSnapshot::take(const World& world) {
  const CombatSystem& combat = combatOf(world);
  return {world.characters, world.variables,    world.party, world.tickCount, combat.combatants,
          combat.missiles,  combat.seed,        combat.nextProjectileId,      combat.partyDead};
}

void FightSnapshot::restore(World& world) const {
  CombatSystem& combat = combatOf(world);
  world.characters = characters;
  world.variables = variables;
  world.party = party;
  world.tickCount = tickCount;
  combat.combatants = combatants;
  combat.missiles = missiles;
  combat.seed = seed;
  combat.nextProjectileId = nextProjectileId;
  combat.partyDead = partyDead;
}

}  // namespace halvex::game::test
