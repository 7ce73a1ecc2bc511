/*
 * Fuzzes the sound definitions reader by mending the input into SCT bytes, loading it and building
 * SoundDefs. A rejection with one of the listed prefixes ends the run quietly. The built defs are
 * then probed through entry() one step past each end of both indices. Every set that is reached,
 * and every set in a replacement list, must hold between one and kSoundSetVariantLimit variants.
 */
#include <optional>
#include <vector>

#include "engine/script/sound_defs.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

void checkSet(const SoundSet& set) {
  expectResult(!set.variants.empty() && set.variants.size() <= kSoundSetVariantLimit, "sfxdefs: Zahl der Varianten");
}

}  // namespace

int fuzzSounds(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes = mendSct(data, size);
  std::optional<SoundDefs> defs;
  if (!readerAccepts({"SCT: ", "sfxdefs: "}, [&] { defs = buildSoundDefs(loadSct(viewOf(bytes))); })) return 0;
  const auto events = static_cast<std::int32_t>(defs->events.size());
  // i starts at -1 and ends at events, so both neighbours outside the range are asked too; with 3
  // events, i is -1, 0, 1, 2, 3, and for -1 and 3 sets is 0.
  for (std::int32_t i = -1; i <= events; ++i) {
    const std::size_t sets = i >= 0 && i < events ? defs->events[static_cast<std::size_t>(i)].size() : 0;
    for (std::int32_t n = 0; n <= static_cast<std::int32_t>(sets) + 1; ++n) {
      const SoundSet* set = defs->entry(i, n);
      // Set numbers start at 1: with 2 sets, n runs 0 to 3, and only n = 1 and n = 2 may return a
      // set, while 0 and 3 must give nullptr.
      expectResult((set != nullptr) == (n >= 1 && static_cast<std::size_t>(n) <= sets), "sfxdefs: falscher Eintrag");
      if (set != nullptr) checkSet(*set);
    }
  }
  for (const std::vector<SoundReplacement>& list : defs->replacementLists) {
    for (const SoundReplacement& replacement : list) checkSet(replacement.set);
  }
  return 0;
}

}  // namespace halvex
