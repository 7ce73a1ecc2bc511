/*
 * Reads an animation table from a script VM's data into a slot-to-name map, walking rows of stride
 * words from the table's address until a row has no name address.
 */
#include "engine/world/animation_table.h"

#include <limits>

#include "common/files.h"
#include "engine/gamedata/anim_slots.h"

namespace halvex::game {
namespace {

// Word i of the row, read as 0 when i does not fit the VM's word index.
std::int32_t rowWord(ScriptVm& vm, std::int32_t address, std::int64_t i) {
  // A row word that does not fit the VM's index reads as 0, so a huge k·stride ends the table as a
  // missing name would.
  if (i < 0 || i > std::numeric_limits<std::int32_t>::max()) return 0;
  return vm.wordAt(address, static_cast<std::int32_t>(i));
}

}  // namespace

std::map<std::int32_t, std::string> readAnimationTable(ScriptVm& vm, std::int32_t address, std::int32_t stride) {
  std::map<std::int32_t, std::string> table;
  if (!vm.isDataAddress(address)) return table;
  for (std::int32_t k = 0; k < kAnimationTableRows; ++k) {
    // Computed in 64 bits so that row 255 of a large stride cannot overflow int32 before rowWord
    // checks it.
    const std::int64_t first = static_cast<std::int64_t>(k) * stride;
    const std::int32_t nameAddress = rowWord(vm, address, first);
    if (nameAddress == 0 || !vm.isDataAddress(nameAddress)) break;
    // Movement override rows carry their own slot in word 1; any other stride uses the row number,
    // so row 3 gets slot 3.
    const std::int32_t slot = stride == kMovementOverrideRowWords ? rowWord(vm, address, first + 1) : k;
    std::string name = toLower(std::string(vm.stringAt(nameAddress)));
    if (!name.empty()) table.emplace(slot, std::move(name));
  }
  return table;
}

}  // namespace halvex::game
