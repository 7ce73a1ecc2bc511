/*
 * Builds fresh Worlds for the fuzz targets from the kit game, which the constructor writes once
 * into the scratch folder. enterRoom makes a World over the scratch root, creates the kit hero as
 * its only party member and hero, then changes to the room. enterMarket adds what the market's
 * script asks for where its calls do not reach the World, then runs the ticks. Each call returns a
 * new World owned by the caller, so one input's World is not reused for the next.
 */
#include "fuzz/world_game.h"

#include <utility>

#include "engine/script/script_vm.h"
#include "engine/world/generator_script_functions.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_market_lists.h"

namespace halvex {

namespace {

// Function numbers that the market script calls for its enemy and wandering generators, matched
// against the entries of the API call log.
constexpr std::uint32_t kRunEnemyGenerator = 164;
constexpr std::uint32_t kRunWanderingGenerator = 165;

// What the market's initial script asks for, where its calls do not reach
// the World yet: the generators of its calls of functions 164 and 165 with
// their arguments, the lister created at its start, its id in the
// script's word, its list started fresh.
void standInForTheScript(game::World& world) {
  // The calls are replayed only when no generator exists yet, so a World whose script calls did
  // reach the generators does not get them twice.
  if (world.enemyGenerators.generators.empty()) {
    for (const NullApi::CallLogEntry& call : world.api.callLog) {
      const auto count = static_cast<std::uint32_t>(call.arguments.size());
      if (call.function == kRunEnemyGenerator) game::runEnemyGenerator(world, call.arguments.data(), count);
      if (call.function == kRunWanderingGenerator) game::runWanderingGenerator(world, call.arguments.data(), count);
    }
  }
  const kit::KitMarketLists& lists = kit::kitMarketLists();
  for (const kit::KitLister* lister : {&lists.trader, &lists.maid}) {
    bool made = false;
    // A lister counts as made when any character already has its name; its whole setup, id word
    // and list included, is then skipped.
    for (const auto& [id, character] : world.characters) made = made || character.name == lister->name;
    if (made) continue;
    const game::Character& character =
        *world.createCharacter(lister->name, {lister->start.x, lister->start.y, lister->start.z}, 0.0f, -1);
    const std::uint32_t idWord = kit::kitMarketScript().dataLabel(lister->idLabel);
    world.scriptVm->setDataWord(idWord, character.id);
    // The list address is the label's word index times four, past kScriptDataBase: label 10 gives
    // kScriptDataBase + 40.
    const std::uint32_t list = kScriptDataBase + 4 * kit::kitMarketScript().dataLabel(lister->listLabel);
    world.commandLists.start(character.id, static_cast<std::int32_t>(list), true);
  }
}

}  // namespace

WorldGame::WorldGame(const std::string& target) : game_(target) { kit::writeDemoGame(game_.root().gameFolder()); }

std::unique_ptr<game::World> WorldGame::enterRoom(const std::string& room, game::WorldRules rules,
                                                  game::ItemSink* items) const {
  auto world =
      std::make_unique<game::World>(game_.root(), nullptr, nullptr, items, nullptr, nullptr, std::move(rules));
  // standInForTheScript reads this log, so only calls kept within this limit can be replayed.
  world->api.callLogLimit = 256;
  game::Character& hero = *world->createCharacter(kit::kitGame().hero.name, {}, 0.0f, -1);
  hero.inParty = 1;
  world->party.push_back({hero.id, 1});
  world->heroId = hero.id;
  world->changeRoom(room, -1, true);
  return world;
}

std::unique_ptr<game::World> WorldGame::enterMarket(std::int64_t ticks, game::WorldRules rules,
                                                    game::ItemSink* items) const {
  std::unique_ptr<game::World> world = enterRoom(kit::kKitMarket, std::move(rules), items);
  // This must come after enterRoom's changeRoom, so that the log holds the market script's calls
  // and its characters can be checked by name.
  standInForTheScript(*world);
  runTicks(*world, ticks);
  return world;
}

void runTicks(game::World& world, std::int64_t ticks) {
  for (std::int64_t i = 0; i < ticks; ++i) world.tick();
}

}  // namespace halvex
