#pragma once
// The effect scripts of chars/fxscrdef.sct in eight tables, each pointed
// to by an engine global. A table is a list of at most 200 script
// addresses, ended by one that is no data address. A script is its first
// word, then steps of 6 words (6 and five arguments) or 3 words (kind,
// argument, tick), ended by the kind word -1 (written -1, -1, -1) or after
// 2,000 words.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/gamedata/fx_script.h"

namespace halvex {

inline constexpr const char* kFxScriptFile = "chars/fxscrdef.sct";
inline constexpr std::size_t kFxTableCount = 8;

struct FxScriptDefs {
  std::array<std::vector<FxScript>, kFxTableCount> tables;

  // Script j of the table; null for a table above 7 or j outside it.
  const FxScript* entry(std::uint8_t table, std::int32_t j) const;
};

// The global that points to the table: area_fire_fx_scripts,
// area_earth_fx_scripts, area_light_fx_scripts, area_acid_fx_scripts,
// area_ice_fx_scripts, area_lightning_fx_scripts, char_gen_fx_scripts,
// misc_fx_scripts; empty for a table above 7.
std::string fxTableName(std::uint8_t table);

// Reads the definitions; never throws. A missing or invalid file gives
// empty tables, an unset global an empty table.
FxScriptDefs loadFxScriptDefs(const DataRoot& dataRoot);

// The definitions of that game folder, read on the first request and kept
// (however the read went) until the cache is cleared. The reference stays
// valid until then.
const FxScriptDefs& fxScriptDefsFor(const DataRoot& dataRoot);

// Forgets every folder's definitions (for tests).
void clearFxScriptDefsCache();

}  // namespace halvex
