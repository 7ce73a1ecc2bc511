/*
 * Assembles kit text with the engine's function and global names, writes the module to bytes and
 * loads those bytes as an SctFile. VmRig keeps the assembled module so that data labels resolve,
 * and loads its file into the vm.
 */
#include "tests/script/script_vm_rig.h"

#include "engine/core/byte_view.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace halvex::vmtest {

SctFile loadText(std::string_view text, kit::SctModule* module) {
  kit::SctModule assembled = kit::assembleSct(text, kit::scriptNames());
  const std::vector<std::uint8_t> bytes = kit::writeSct(assembled);
  if (module) *module = std::move(assembled);
  return loadSct(viewOf(bytes));
}

VmRig::VmRig(std::string_view text, std::string roomPath, std::string levelName) {
  file = loadText(text, &module);
  vm.load(file, std::move(roomPath), std::move(levelName));
}

}  // namespace halvex::vmtest
