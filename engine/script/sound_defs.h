#pragma once
// The game's sound events, read from the data area of sound/sfxdefs.sct
// without running it. Script 0 assigns three values: the event list (a
// pointer), the event count (a constant) and the replacement lists (a
// pointer). The event list points to one list of sets per event, and every
// list is a run of pointer words ended by a 0 that is no pointer.
//
// A set at data word a: optionally the random header -3, expected variant
// count, four words not read; then variants of 6 words (lead, pointer to
// the name, word 2, volume in percent, words 4 and 5), ended by -1, or by
// -7 and a negative number. A replacement list holds pairs (key, pointer to
// a set), ended by a 0 in the place of a key.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/script/sct_file.h"

namespace halvex {

inline constexpr const char* kSoundDefsFile = "sound/sfxdefs.sct";
inline constexpr std::size_t kSoundSetVariantLimit = 256;

struct SoundVariant {
  std::string name;  // a sound name without folder
  std::int32_t lead = 0;
  std::int32_t word2 = 0;
  std::int32_t word3 = 0;  // volume in percent
  std::int32_t word4 = 0;
  std::int32_t word5 = 0;
};

struct SoundSet {
  bool random = false;
  std::vector<SoundVariant> variants;  // 1 to 256
  std::int64_t negativeCount = 0;      // the number after -7, negated; 0 when not given
};

struct SoundReplacement {
  std::int32_t key = 0;
  SoundSet set;
};

struct SoundDefs {
  std::vector<std::vector<SoundSet>> events;
  std::vector<std::vector<SoundReplacement>> replacementLists;
  std::int32_t eventCount = 0;  // the number script 0 assigns

  // Set n (counted from 1) of event i; null for an event outside the list,
  // for n below 1 and for an event with fewer sets.
  const SoundSet* entry(std::int32_t i, std::int32_t n) const;
};

// Reads and parses sound/sfxdefs.sct and builds the table. Throws the
// errors of readFile and loadSct and those of buildSoundDefs.
SoundDefs loadSoundDefs(const DataRoot& dataRoot);

// The table of a parsed sfxdefs.sct. Every problem throws a runtime error
// beginning "sfxdefs: "; the whole table may hold 65,536 variants and
// 16 MiB of names ("sfxdefs: Tabelle zu groß").
SoundDefs buildSoundDefs(const SctFile& file);

}  // namespace halvex
