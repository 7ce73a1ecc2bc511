// Every roll of a scripted spell fight in order: the magic's draw log
// (tick, site, value) equals the committed list golden/spell_draws.txt
// (KORVEL_REWRITE_GOLDEN=1 writes it anew). The fight, in the tower: the
// hero, stepped up to the balcony, casts Feuer at the tower's caster,
// three shots a cast, and once as an area spell; the caster casts back on its own; a special fight's spell
// is launched at the hero. Beside the list: every site is met, the
// caster's own spells roll too, and the combat's generator is left alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/rules/combat_system.h"
#include "engine/rules/game_world_rules.h"
#include "engine/rules/magic_system.h"
#include "engine/world/player_command.h"
#include "tests/kit/golden_file.h"
#include "tests/kit/kit_turm.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/rules/draw_log_text.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kTicks = 240;
constexpr std::int32_t kFire = 0;
constexpr std::int32_t kCasterHitPoints = 200;
constexpr std::int64_t kCombatSpellTick = 120;
constexpr std::int32_t kCombatSpellRow = 0;
constexpr float kAreaReach = 400.0f;  // inside Feuer's area radius at level 0

PlayerCommand orbLevel(std::int32_t level) {
  PlayerCommand command;
  command.kind = kCommandOrb;
  command.orb = kFire;
  command.orbLevel = level;
  command.heroIndex = -1;
  return command;
}

class SpellDrawsTest : public KitWorldTest {
 protected:
  RecordingSinks sinks;
  World world{root(), &sinks.audio, nullptr, nullptr, nullptr, nullptr, gameWorldRules()};
  MagicSystem& magic = dynamic_cast<MagicSystem&>(world.magic());
  std::vector<std::string> lines;

  // The fight's draws, with its log lines kept.
  std::vector<MagicDraw> fight() {
    enterWithKitHero(world, kit::kKitTowerRoom, -1);
    Character* caster = nullptr;
    for (auto& [id, character] : world.characters) {
      if (character.name == kit::kKitCasterName) caster = &character;
    }
    EXPECT_NE(caster, nullptr) << "the tower's script puts its caster down";
    if (caster == nullptr) return {};
    // It lasts the fight.
    world.variables.setObjectWord(caster->id, 3, 28, kCasterHitPoints);
    caster->hitPoints = caster->maxHitPoints = kCasterHitPoints;
    // The hero steps up to the balcony, within the reach of its area spell.
    Character& hero = *world.selectedCharacter();
    hero.position.z = caster->position.z - kAreaReach;
    magic.grantOrb(kFire, 20);

    const std::vector<TimedCommand> commands = {
        {0, orbLevel(1)},
        {5, initCastCommand(false, caster->id, Vec3{})},
        {40, orbLevel(0)},
        {41, initCastCommand(true, 0, Vec3{})},
        {80, orbLevel(1)},
        {81, initCastCommand(false, caster->id, Vec3{})},
    };
    CombatSystem& combat = dynamic_cast<CombatSystem&>(*world.combatSystem());
    std::vector<MagicDraw> draws;
    CapturedLog log;
    magic.drawLog = &draws;
    const std::int64_t start = world.tickCount;
    for (std::int64_t t = 0; t < kTicks; ++t) {
      std::vector<TimedCommand> due;
      for (const TimedCommand& timed : commands) {
        if (timed.tick == t) due.push_back({world.tickCount, timed.command});
      }
      if (t == kCombatSpellTick) {
        bool alive = false;
        const std::uint32_t combatSeed = combat.seed;
        magic.launchCombatSpell(caster->id, magic.pointAbove(caster->id, 150.0f, alive),
                                magic.pointAbove(hero.id, 120.0f, alive), hero.id, kCombatSpellRow);
        EXPECT_EQ(combat.seed, combatSeed) << "a special fight's spell rolls on the magic's generator";
      }
      runTicks(world, due, 1);
    }
    magic.drawLog = nullptr;
    lines = log.lines();
    EXPECT_EQ(world.tickCount, start + kTicks);
    return draws;
  }
};

TEST_F(SpellDrawsTest, EveryRollOfAScriptedSpellFightInOrder) {
  const std::vector<MagicDraw> draws = fight();
  std::set<MagicDrawSite> sites;
  for (const MagicDraw& draw : draws) sites.insert(draw.site);
  for (const MagicDrawSite site : {MagicDrawSite::kSpellDamage, MagicDrawSite::kAreaDamage, MagicDrawSite::kCombatSpell}) {
    EXPECT_EQ(sites.count(site), 1u) << magicDrawSiteName(site) << " never drawn";
  }
  const std::size_t combatSpells = static_cast<std::size_t>(
      std::count_if(draws.begin(), draws.end(), [](const MagicDraw& d) { return d.site == MagicDrawSite::kCombatSpell; }));
  EXPECT_EQ(combatSpells, 1u);
  const std::string casterHitsHero = std::string(kit::kKitCasterName) + " trifft " + game().hero.name + " mit Feuer";
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(casterHitsHero) != std::string::npos; }))
      << "the caster's own spells hit the hero";

  const std::string text = drawLogText(draws, magicDrawSiteName);
  if (kit::rewriteGolden()) {
    kit::writeFileAt(KORVEL_SPELL_DRAWS_GOLDEN, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  EXPECT_EQ(text, kit::readText(KORVEL_SPELL_DRAWS_GOLDEN))
      << "the draws differ from " << KORVEL_SPELL_DRAWS_GOLDEN << " (KORVEL_REWRITE_GOLDEN=1 writes it anew)";
}

}  // namespace
}  // namespace halvex::game::test
