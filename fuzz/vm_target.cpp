/*
 * Fuzzes the script VM: mended SCT bytes are loaded and, if accepted, run with a null API and
 * fresh variables through init, two ticks and script 2. Each run must end done, aborted or with no
 * script. No frame may remain afterwards, and every data word is formatted once.
 */
#include <optional>
#include <vector>

#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_vm.h"
#include "engine/script/sct_file.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

void expectRun(int result) {
  expectResult(result == kRunDone || result == kRunAborted || result == kRunNoScript, "VM: Ergebnis eines Laufs");
}

}  // namespace

int fuzzVm(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes = mendSct(data, size);
  std::optional<SctFile> file;
  if (!readerAccepts({"SCT: "}, [&] { file = loadSct(viewOf(bytes)); })) return 0;

  NullApi api;
  GameVariables variables;
  ScriptVm vm(api, variables);
  // A fixed room and area name, so each input runs in the same place.
  vm.load(*file, "gebiet/raum", "gebiet");
  expectRun(vm.runInit());
  expectRun(vm.tick(1));
  expectRun(vm.tick(40));
  expectRun(vm.runScript2());
  // Every run above has returned, so a frame left over means a call that was never popped.
  expectResult(vm.frames().empty(), "VM: Rahmen nach dem Lauf");
  for (std::uint32_t i = 0; i < vm.dataWordCount(); ++i) vm.formatValue(vm.dataWord(i));
  return 0;
}

}  // namespace halvex
