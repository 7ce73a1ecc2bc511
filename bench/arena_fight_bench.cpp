// The headless game mode in a fight of twenty in the kit game's arena
// (ovlen/arena), one frame of one tick per iteration (input frame, flow,
// game session, World with the game's rules):
//   the party  the hero HVEMUR and two companions HISMERA, with the orbs of
//              fire, ice and life (-orbs 0 1 2, -orb-level 3,
//              -magic-modern); every kCastInterval ticks the fire and ice
//              holders cast at the nearest living foe and the life holder
//              at the hero, by the select and cast commands the input
//              would give; the companions (one owner key) carry the long bow;
//   the foes   the arena's own foe and archer, a second archer, five fire
//              casters (kit_arena_crowd.h, casting on their own) and nine
//              fighters of the styles 0 to 4, on an arc across the ground;
//   items      the foes' weapons and orbs, the party's potions and bow,
//              potions, arrows and weapons lying on the ground, and what
//              the fallen drop.
// The party has kPartyPoints hit and magic points each, so that it lasts,
// and the casters kCasterMagic magic points, so that they cast all fight.
// Every kFightTicks ticks the fight is loaded back from the session state
// taken at its start, outside the timing. Before timing, one fight is
// played and counted: casts of each side, missiles, figures fallen and
// items on the ground; a fight without casts on both sides, missiles or
// items on the ground stops the benchmark. The counts are its counters.
// The reference is the World's tick alone in the same fight. Both count
// the twenty positions' bytes per tick, so the ratio is the game mode's
// ticks per second to the World's; the ticks per second are the items per
// second and the counter "ticks".
// The goal is at least 30,000 game-mode ticks per second in a Release
// build on one core. The log's lines are only counted (the counter
// "log_lines", per tick); logLineCost measures what writing one costs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/counted_log.h"
#include "bench/headless_game.h"
#include "bench/ratio_reporter.h"
#include "engine/core/vec3.h"
#include "engine/game/game_session.h"
#include "engine/game/session_state.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/item_system.h"
#include "engine/rules/magic_system.h"
#include "engine/world/enemy_creation.h"
#include "engine/world/player_command.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_arena_crowd.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/temp_folder.h"

namespace {

using halvex::Vec3;
using halvex::game::Character;
using halvex::game::CombatSystem;
using halvex::game::GameMode;
using halvex::game::ItemSystem;
using halvex::game::MagicSystem;
using halvex::game::PlayerCommand;
using halvex::game::World;

constexpr int kCharacters = 20;
constexpr std::int64_t kFightTicks = 600;
constexpr std::int64_t kCastInterval = 20;
constexpr std::int32_t kPartyPoints = 5000;
constexpr std::int32_t kCasterMagic = 1000;  // casting all fight long
constexpr std::int32_t kOrbLevel = 3;
constexpr std::int32_t kFire = 0;
constexpr std::int32_t kIce = 1;
constexpr std::int32_t kLife = 2;
constexpr int kArchers = 1;  // besides the arena's own
constexpr int kCasters = 5;
constexpr int kFighters = 9;
constexpr float kFoeFacing = -90.0f;  // towards the party at the arena's exit

MagicSystem& magicOf(World& world) { return dynamic_cast<MagicSystem&>(world.magic()); }
CombatSystem& combatOf(World& world) { return dynamic_cast<CombatSystem&>(*world.combatSystem()); }

// The foes the bench adds, by type: an archer, the casters and the
// fighters, on an arc across the ground, the casters farthest.
std::vector<std::pair<std::int32_t, Vec3>> addedFoes() {
  std::vector<std::pair<std::int32_t, Vec3>> foes;
  foes.push_back({kit::kKitArcherType, {330.0f, 0.0f, -180.0f}});
  for (int i = 0; i < kCasters; ++i) {
    foes.push_back({kit::kKitArenaCasterType, {320.0f, 0.0f, -150.0f + 75.0f * static_cast<float>(i)}});
  }
  for (int i = 0; i < kFighters; ++i) {
    const float a = -1.2f + 2.4f * static_cast<float>(i) / static_cast<float>(kFighters - 1);
    foes.push_back({kit::kKitStyleTypes + i % 5, {-80.0f + 260.0f * std::cos(a), 0.0f, 220.0f * std::sin(a)}});
  }
  return foes;
}

// What lies on the ground from the start.
const std::vector<std::pair<const char*, Vec3>>& groundItems() {
  static const std::vector<std::pair<const char*, Vec3>> items = {
      {"heiltrank", {-200.0f, 0.0f, -200.0f}}, {"manatrank", {-100.0f, 0.0f, -200.0f}},
      {"pfeile", {0.0f, 0.0f, -200.0f}},       {"feuerpfeile", {100.0f, 0.0f, -200.0f}},
      {"saebel", {-200.0f, 0.0f, 150.0f}},     {"bombe", {-100.0f, 0.0f, 150.0f}},
      {"wurfmesser", {0.0f, 0.0f, 150.0f}},    {"brot", {100.0f, 0.0f, 150.0f}},
  };
  return items;
}

struct Counts {
  std::int64_t partyCasts = 0;
  std::int64_t foeCasts = 0;
  std::int64_t missiles = 0;
  std::int64_t fallen = 0;
  std::int64_t itemsOnGround = 0;
};

class ArenaFight {
 public:
  ArenaFight() {
    kit::writeDemoGame(folder_.path());
    kit::writeArenaCasters(folder_.path());
  }

  // A headless direct run in the arena, the fight set.
  std::unique_ptr<GameMode> start() {
    halvex::game::GameOptions options;
    options.start.room = kit::kKitArenaRoom;
    options.start.heroes = {kit::kitGame().companion.name, kit::kitGame().companion.name};
    options.start.orbs = {kFire, kIce, kLife};
    options.start.orbLevel = kOrbLevel;
    options.magicModern = true;
    std::unique_ptr<GameMode> mode = krv::bench::startHeadlessGame(options, folder_.path(), clock_);
    setFight(*mode->session());
    mode->runFrame();  // the orb commands
    return mode;
  }

 private:
  static void setFight(halvex::game::GameSession& session) {
    World& world = session.world();
    for (const auto& [type, position] : addedFoes()) {
      const std::int32_t id = halvex::game::createEnemyCharacter(world, type, 0, position, kFoeFacing);
      Character* foe = world.findCharacter(id);
      if (foe != nullptr && type == kit::kKitArenaCasterType) foe->maxMagicPoints = foe->magicPoints = kCasterMagic;
    }
    CombatSystem& combat = combatOf(world);
    for (const halvex::game::PartyMember& member : world.party) {
      Character& character = *world.findCharacter(member.characterId);
      character.maxHitPoints = kPartyPoints;
      combat.setHitPoints(character, kPartyPoints);
      character.maxMagicPoints = character.magicPoints = kPartyPoints;
    }
    // The companions take the ice and the life orb; the first holds fire.
    for (const std::int32_t element : {kIce, kLife}) {
      PlayerCommand orb;
      orb.kind = halvex::game::kCommandOrb;
      orb.orb = element;
      orb.orbLevel = kOrbLevel - 1;
      orb.heroIndex = element;
      world.queueCommand(orb);
    }
    ItemSystem& items = session.itemSystem();
    for (const auto& [name, position] : groundItems()) items.placeRoomItem(world, name, position);
    const std::string hero = halvex::characterNameKey(*world.findCharacter(world.party.front().characterId));
    items.giveItem(hero, kit::kKitHealingPotion, 3, false);
    items.giveItem(hero, kit::kKitMagicPotion, 2, false);
    const std::string archer = halvex::characterNameKey(*world.findCharacter(world.party.back().characterId));
    items.giveItem(archer, kit::kKitBow, 1, true);
  }

  kit::TempFolder folder_;
  krv::bench::StillClock clock_;
};

ArenaFight& arena() {
  static ArenaFight fight;
  return fight;
}

// The nearest living foe to the character; 0 for none.
std::int32_t nearestFoe(const World& world, const Character& from) {
  std::int32_t nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (const auto& [id, character] : world.characters) {
    if (character.removed != 0 || character.dead != 0 || character.hitPoints <= 0 || !world.isEnemy(character)) {
      continue;
    }
    const float dx = character.position.x - from.position.x;
    const float dz = character.position.z - from.position.z;
    const float d = dx * dx + dz * dz;
    if (d < best) {
      best = d;
      nearest = id;
    }
  }
  return nearest;
}

// The player's part: every kCastInterval ticks each orb holder of the
// party is selected and casts, then the hero is selected again.
void playerCasts(World& world) {
  if (world.tickCount % kCastInterval != 0 || world.party.empty()) return;
  const MagicSystem& magic = magicOf(world);
  for (std::size_t i = 0; i < world.party.size(); ++i) {
    const Character* caster = world.findCharacter(world.party[i].characterId);
    if (caster == nullptr || caster->dead != 0) continue;
    const std::int32_t element = magic.orbOf(caster->id);
    if (element < 0) continue;
    const std::int32_t target = element == kLife ? world.party.front().characterId : nearestFoe(world, *caster);
    if (target == 0) continue;
    PlayerCommand select;
    select.kind = halvex::game::kCommandSelectHero;
    select.heroIndex = static_cast<std::int32_t>(i);
    world.queueCommand(select);
    world.queueCommand(halvex::game::initCastCommand(false, target, Vec3{}));
  }
  PlayerCommand back;
  back.kind = halvex::game::kCommandSelectHero;
  back.heroIndex = 0;
  world.queueCommand(back);
}

std::int64_t itemsOnGround(halvex::game::GameSession& session) {
  std::int64_t n = 0;
  for (const auto& record : session.itemSystem().state.records) {
    n += record.place == halvex::ItemPlace::InRoom ? 1 : 0;
  }
  return n;
}

// One fight played untimed and counted.
Counts countFight(GameMode& mode, World& world) {
  Counts counts;
  std::set<std::int32_t> spells;
  std::set<std::int32_t> missiles;
  for (std::int64_t t = 0; t < kFightTicks; ++t) {
    playerCasts(world);
    mode.runFrame();
    for (const auto& spell : magicOf(world).spells) {
      if (!spells.insert(spell.id).second) continue;
      const Character* caster = world.findCharacter(spell.caster);
      if (caster != nullptr && caster->inParty != 0) {
        ++counts.partyCasts;
      } else {
        ++counts.foeCasts;
      }
    }
    for (const auto& missile : combatOf(world).missiles) missiles.insert(missile.id);
  }
  counts.missiles = static_cast<std::int64_t>(missiles.size());
  for (const auto& [id, character] : world.characters) counts.fallen += character.dead != 0 ? 1 : 0;
  counts.fallen += kCharacters - static_cast<std::int64_t>(world.characters.size());
  counts.itemsOnGround = itemsOnGround(*mode.session());
  return counts;
}

// Loads the fight's start back; the scene that the load makes anew reads
// its room here rather than in the next, timed frame.
void restore(halvex::game::GameSession& session, const std::vector<std::uint8_t>& start) {
  session.loadState(start);
  session.refreshIdle();
}

// Runs the benchmark's loop with `tick`, the fight loaded back every
// kFightTicks ticks, after one counted fight.
template <typename Tick>
void fight(benchmark::State& state, Tick tick) {
  const krv::bench::CountedLog log;
  const std::unique_ptr<GameMode> mode = arena().start();
  halvex::game::GameSession& session = *mode->session();
  World& world = session.world();
  if (world.characters.size() != kCharacters) state.SkipWithError("nicht zwanzig Figuren");
  const std::vector<std::uint8_t> start = halvex::game::writeSessionState(world);
  const Counts counts = countFight(*mode, world);
  if (counts.partyCasts == 0 || counts.foeCasts == 0) state.SkipWithError("nicht beide Seiten zaubern");
  if (counts.missiles == 0) state.SkipWithError("keine Geschosse");
  if (counts.itemsOnGround == 0) state.SkipWithError("nichts liegt am Boden");
  restore(session, start);
  const std::uint64_t linesBefore = log.lines();
  std::int64_t ticks = 0;
  for (auto _ : state) {
    if (ticks == kFightTicks) {
      state.PauseTiming();
      restore(session, start);
      ticks = 0;
      state.ResumeTiming();
    }
    playerCasts(world);
    tick(*mode, world);
    ++ticks;
    benchmark::DoNotOptimize(world.tickCount);
  }
  log.report(state, linesBefore);
  state.SetBytesProcessed(state.iterations() * kCharacters * static_cast<std::int64_t>(sizeof(Vec3)));
  state.SetItemsProcessed(state.iterations());
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["party_casts"] = static_cast<double>(counts.partyCasts);
  state.counters["foe_casts"] = static_cast<double>(counts.foeCasts);
  state.counters["missiles"] = static_cast<double>(counts.missiles);
  state.counters["fallen"] = static_cast<double>(counts.fallen);
  state.counters["on_ground"] = static_cast<double>(counts.itemsOnGround);
}

void worldTickAlone(benchmark::State& state) {
  fight(state, [](GameMode&, World& world) { world.tick(); });
}

void headlessGameMode(benchmark::State& state) {
  fight(state, [&state](GameMode& mode, World&) {
    if (!mode.runFrame()) state.SkipWithError("Lauf beendet");
  });
}

BENCHMARK(worldTickAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(headlessGameMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(krv::bench::logLineCost)->Name("logLineCost")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // A background run: the window stays off every screen and no display is
  // asked for its size.
  ::setenv("HALVEX_BACKGROUND", "1", 1);
  return krv::bench::runWithRatios(argc, argv, "worldTickAlone");
}
