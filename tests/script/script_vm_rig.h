#pragma once
// A ScriptVm on a script assembled from the kit's text form, with a fresh
// NullApi and game variables, loaded as room "gebiet/raum" of level
// "gebiet" unless told otherwise.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_vm.h"
#include "engine/script/sct_file.h"
#include "tests/kit/sct_module.h"

namespace halvex::vmtest {

// The script address of a loaded file's first data word.
constexpr std::int32_t kDataBase = 0x0DA00000;

// The file of the text, assembled with the engine's function and global
// names.
SctFile loadText(std::string_view text, kit::SctModule* module = nullptr);

class VmRig {
 public:
  explicit VmRig(std::string_view text, std::string roomPath = "gebiet/raum", std::string levelName = "gebiet");
  VmRig(const VmRig&) = delete;
  VmRig& operator=(const VmRig&) = delete;

  // The data word at a data label of the text.
  std::int32_t word(std::string_view label) { return vm.dataWord(module.dataLabel(label)); }
  void setWord(std::string_view label, std::int32_t value) { vm.setDataWord(module.dataLabel(label), value); }
  // The data words at several labels, in the order given.
  std::vector<std::int32_t> words(std::initializer_list<std::string_view> labels) {
    std::vector<std::int32_t> values;
    for (std::string_view label : labels) values.push_back(word(label));
    return values;
  }

  kit::SctModule module;
  SctFile file;
  NullApi api;
  GameVariables variables;
  ScriptVm vm{api, variables};
};

}  // namespace halvex::vmtest
