/*
 * Builds the rig for command-list tests: a World on the kit market whose command lists send their
 * script calls to a RecordingApi. A script made of data items is assembled and loaded into the
 * room's script machine, and data labels are turned into addresses and words. loadData must run
 * before address, word, setWord or startList, since these read the assembled module's labels and
 * the loaded machine.
 */
#include "tests/world/command_list_rig.h"

#include "engine/rules/game_world_rules.h"
#include "engine/core/byte_view.h"
#include "engine/script/script_vm.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/plain_dialogue.h"

namespace halvex::game::test {

std::int32_t RecordingApi::callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) {
  // The call is stored as its function number, a space and its arguments, e.g. "226 5,7,10000".
  calls.push_back(std::to_string(function) + " " + callArguments(arguments, count));
  // Stored at the same index as the call, so a test can pair each call with the machine current
  // during it.
  machines.push_back(currentVm);
  return 0;
}

// A World without sinks, its dialogue rules wrapped by plainDialogueRules.
CommandListTest::CommandListTest() : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr, plainDialogueRules(gameWorldRules())) {
  world.room = kitRoom(kit::kKitMarket);
  world.commandLists.scriptApi = &api;
}

void CommandListTest::loadData(const std::string& items) {
  // The items go into a data block beside an empty init script.
  module = kit::assembleSct("script init { }\ndata {\n" + items + "\n}\n", kit::scriptNames());
  const std::vector<std::uint8_t> bytes = kit::writeSct(module);
  file = loadSct(viewOf(bytes));
  world.scriptVm->load(file, kit::kKitMarket, "tessival");
}

std::int32_t CommandListTest::address(std::string_view label) const {
  // A label's word index becomes a byte address: index 3 gives kScriptDataBase + 12.
  return static_cast<std::int32_t>(kScriptDataBase + 4 * module.dataLabel(label));
}

std::int32_t CommandListTest::word(std::string_view label) const {
  return world.scriptVm->dataWord(module.dataLabel(label));
}

void CommandListTest::setWord(std::string_view label, std::int32_t value) {
  world.scriptVm->setDataWord(module.dataLabel(label), value);
}

Character& CommandListTest::create(const std::string& name, Vec3 position) {
  return *world.createCharacter(name, position, 0.0f, -1);
}

void CommandListTest::startList(const Character& character, std::string_view label) {
  // Passes true, which the tests show replaces a running list instead of only setting its next
  // start.
  world.commandLists.start(character.id, address(label), true);
}

void CommandListTest::runTicks(std::int64_t ticks) {
  // One World tick per step; zero or a negative count runs none.
  for (std::int64_t i = 0; i < ticks; ++i) world.tick();
}

}  // namespace halvex::game::test
