/*
 * Loads the fuzz bytes, passed through mendSct, as a script data image, accepting only SCT reader
 * errors, and expects at most two runs. Then for each engine global that has a name, it reads that
 * global's value and asks for a word list starting there, once ended by 0 and once by -1. Each
 * list must stay within kListLimit words.
 */
#include <memory>
#include <vector>

#include "engine/script/engine_globals.h"
#include "engine/script/script_data_image.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

// This cap goes to wordList, and the check below holds every returned list to it.
constexpr std::uint32_t kListLimit = 512;

}  // namespace

int fuzzImage(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<ScriptDataImage> image;
  const auto load = [&] { image = std::make_unique<ScriptDataImage>("chars/daten.sct", mendSct(data, size)); };
  if (!readerAccepts({"SCT: "}, load)) return 0;
  expectResult(image->runCount() <= 2, "Datenbild: mehr als zwei Läufe");
  for (std::uint32_t g = 0; g < kEngineGlobalCount; ++g) {
    const char* name = engineGlobalName(g);
    if (name == nullptr) continue;
    const std::int32_t value = image->global(name);
    for (const std::int32_t terminator : {0, -1}) {
      const std::vector<std::int32_t> words = image->wordList(value, terminator, kListLimit);
      expectResult(words.size() <= kListLimit, "Datenbild: Wortliste zu lang");
    }
  }
  return 0;
}

}  // namespace halvex
