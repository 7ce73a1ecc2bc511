#pragma once
// Script-function calls made from an assembled script, as a room script
// makes them: the probe's own ScriptVm on the World's GameApiImpl and game
// variables runs "word(result) = call <call>" with the probe's data items,
// so string, data-word and position arguments come from the calling
// script. The room's own script machine is left alone.
//
//   ScriptProbe probe(world, R"(
//     spot: word 10 0 -20
//     name: string "HISMERA"
//   )");
//   const std::int32_t id = probe.call("create_char(addr(spot), addr(name), 90, 0)");
//
// Each call assembles its script anew and starts from the data as written;
// the data words written by one call stay only until the next.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/script/sct_file.h"
#include "engine/script/script_vm.h"
#include "engine/world/world.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace halvex::game::test {

// The text with every placeholder ("<a>", say) replaced by its id, for
// calls and lines written before the ids are known.
inline std::string withIds(std::string text, const std::vector<std::pair<std::string, std::int32_t>>& ids) {
  for (const auto& [key, id] : ids) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key)) {
      text.replace(at, key.size(), std::to_string(id));
    }
  }
  return text;
}

class ScriptProbe {
 public:
  explicit ScriptProbe(World& world, std::string data = {})
      : api_(world.api), data_(std::move(data)), vm_(world.api, world.variables) {}
  ~ScriptProbe() {
    if (api_.currentVm == &vm_) api_.currentVm = nullptr;
  }
  ScriptProbe(const ScriptProbe&) = delete;
  ScriptProbe& operator=(const ScriptProbe&) = delete;

  // The result of the call, as "name(arguments)" in the assembler's form,
  // made after the statements before it.
  std::int32_t call(const std::string& text, const std::string& before = {}) {
    return run(before + "\n word(probeResult) = call " + text);
  }

  // Loads the data and makes the probe's machine the api's current one
  // until the probe ends, for calls of the api's own operations.
  void enter() {
    run("");
    api_.currentVm = &vm_;
  }

  // The data address of data word i of the probe's items (counted from the
  // first item).
  static std::int32_t address(std::uint32_t i) {
    return static_cast<std::int32_t>(kScriptDataBase + 4 * (i + 1));
  }
  // Data word i of the items after the latest call.
  std::int32_t word(std::uint32_t i) { return vm_.dataWord(i + 1); }
  ScriptVm& vm() { return vm_; }

 private:
  std::int32_t run(const std::string& statement) {
    // The machine lets go of the former script only when it loads this one.
    auto bytes = std::make_unique<std::vector<std::uint8_t>>(kit::sctBytes(
        "script { " + statement + " }\ndata {\n probeResult: word 0\n" + data_ + "\n}\n",
        kit::scriptNames()));
    auto file = std::make_unique<SctFile>(loadSct(viewOf(*bytes)));
    vm_.load(*file, "probe/raum", "probe");
    file_ = std::move(file);
    bytes_ = std::move(bytes);
    vm_.runScript(0);
    return vm_.dataWord(0);
  }

  NullApi& api_;
  std::string data_;
  std::unique_ptr<std::vector<std::uint8_t>> bytes_;
  std::unique_ptr<SctFile> file_;
  ScriptVm vm_;
};

}  // namespace halvex::game::test
