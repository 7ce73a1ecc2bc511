#pragma once
// The effect alpha map from sprites/alphamap.sct: the data script leaves
// the address of a list of up to 64 entry pointers in its global
// alpha_map_data; each entry is 16 records of 5 words (alpha, r, g, b,
// mode), the channels clamped to 0..255.

#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/alpha_map_entry.h"

namespace halvex {

inline constexpr const char* kAlphaMapFile = "sprites/alphamap.sct";
inline constexpr std::size_t kAlphaMapEntryLimit = 64;

// The entries up to the first list word that is no data address. Never
// throws: a failure logs "alphamap.sct: %s" and keeps the entries read
// before it. An entry whose 80 words run past the data is such a failure.
std::vector<AlphaMapEntry> loadAlphaMap(const DataRoot& root);

}  // namespace halvex
