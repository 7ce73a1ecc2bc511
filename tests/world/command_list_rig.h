#pragma once
// Command lists on the kit game's market floors, without its script: the
// World's room script machine holds a script assembled from data items
// (lists written with kit::commandListData), and the lists' script calls go
// to a recording api. The market: ground x −300..300, z −220..120 at y 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/null_api.h"
#include "engine/script/sct_file.h"
#include "engine/world/command_lists.h"
#include "engine/world/world.h"
#include "tests/kit/sct_module.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {

// Records every script call that reaches it as "n a,b,c", with the current
// script machine of the call; answers 0.
class RecordingApi : public NullApi {
 public:
  std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override;

  std::vector<std::string> calls;
  std::vector<const ScriptVm*> machines;
};

class CommandListTest : public KitWorldTest {
 protected:
  CommandListTest();

  // Loads a script whose data are these items.
  void loadData(const std::string& items);
  // The data address of a data label, and the word there.
  std::int32_t address(std::string_view label) const;
  std::int32_t word(std::string_view label) const;
  void setWord(std::string_view label, std::int32_t value);
  Character& create(const std::string& name, Vec3 position);
  // A fresh list for the character at the label.
  void startList(const Character& character, std::string_view label);
  CommandListState& list(const Character& character) { return world.commandLists.states.at(character.id); }
  void runTicks(std::int64_t ticks);

  World world;
  RecordingApi api;
  kit::SctModule module;
  SctFile file;
};

}  // namespace halvex::game::test
