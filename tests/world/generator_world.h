#pragma once
// A World in kit::hallRoomSpec's room (tests/kit/world_rooms.h: floors at
// y 0 over x −200..300, z −100..100; exit 3 comes in from (150, 0, 80) to
// (150, 0, 40), exit 5 from (280, 0, 0) to (240, 0, 0), exit 7 has no door
// set) with the World's own combat, and a room script machine whose data
// are kDataWords zero words, for generator scripts written straight into
// them. The kit enemy type names a template; others do not.

#include <cstdint>
#include <vector>

#include "engine/rules/game_world_rules.h"
#include "engine/core/byte_view.h"
#include "engine/script/sct_file.h"
#include "engine/world/enemy_generators.h"
#include "engine/world/world.h"
#include "tests/kit/generator_script.h"
#include "tests/kit/sct_assembler.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {

class GeneratorTest : public KitWorldTest {
 protected:
  static constexpr std::uint32_t kDataWords = 4400;
  static constexpr std::uint32_t kTableAt = 4300;  // point tables go here

  GeneratorTest() { enterHall(); }

  // Enters the hall anew with the zero data; a room change drops the
  // generators.
  void enterHall() {
    world.changeRoom(hallRoom(), -1, true);
    world.scriptVm->load(dataScript(), hallRoom(), "probe");
  }

  static std::int32_t address(std::uint32_t index) {
    return static_cast<std::int32_t>(kScriptDataBase + 4 * index);
  }
  static std::int32_t enemyType() { return game().enemyType; }

  // Writes the words into the data from word index at; their address.
  std::int32_t put(const std::vector<std::int32_t>& words, std::uint32_t at = 0) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      world.scriptVm->setDataWord(at + static_cast<std::uint32_t>(i), words[i]);
    }
    return address(at);
  }
  void clearData() {
    for (std::uint32_t i = 0; i < kDataWords; ++i) world.scriptVm->setDataWord(i, 0);
  }
  // A point table at kTableAt; its address.
  std::int32_t table(const std::vector<kit::Point3>& points) { return put(kit::pointTableWords(points), kTableAt); }

  // The script written at word 0, then started; the new generator.
  EnemyGenerator& startEnemy(const kit::GeneratorScript& script, std::int32_t delay = 0) {
    world.enemyGenerators.startEnemy(put(script.words()), delay);
    return world.enemyGenerators.generators.back();
  }
  EnemyGenerator& startWandering(const kit::GeneratorScript& script, std::int32_t delay = 0) {
    world.enemyGenerators.startWandering(put(script.words()), delay);
    return world.enemyGenerators.generators.back();
  }

  Character& member(Vec3 position) { return addPartyMember(world, game().hero.name, position); }
  // A living foe of the kit enemy type.
  Character& foe(Vec3 position) { return *world.createCharacter(game().enemy.name, position, 0.0f, enemyType()); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) world.tick();
  }

  World world{root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules()};

 private:
  static const SctFile& dataScript() {
    static const std::vector<std::uint8_t> bytes =
        kit::sctBytes("script init { }\ndata { zeros " + std::to_string(kDataWords) + " }\n");
    static const SctFile file = loadSct(viewOf(bytes));
    return file;
  }
};

}  // namespace halvex::game::test
