#pragma once
// The effect sprites of one owner (the scene, the magic system): the effect
// palette from fixed.pal, the effect sheets of the sprites folder by name,
// and the alpha map. Sheets and the alpha map are read on first use and
// kept for the owner's life; a sheet that failed stays null and is not
// read again. Missing or broken files are logged and never thrown.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/formats/palette.h"
#include "engine/render/alpha_map_entry.h"
#include "engine/render/effect_sheet.h"

namespace halvex {

class EffectSprites {
 public:
  // Reads the palette: the first 768 bytes of fixed.pal; a failure logs
  // "fixed.pal: %s" and leaves it black. The root must outlive the store.
  explicit EffectSprites(const DataRoot& root);

  // The sheet sprites/<name>.spr, read and decoded on the first call for
  // the name; null when that failed ("Effektblatt %s: %s").
  const EffectSheet* sheet(const std::string& name);

  // The alpha map, read on the first call (loadAlphaMap).
  const std::vector<AlphaMapEntry>& alphaMap();

  const Palette& palette() const { return palette_; }
  bool alphaMapLoaded() const { return alphaMapLoaded_; }

 private:
  const DataRoot* root_;
  Palette palette_;
  std::map<std::string, std::unique_ptr<EffectSheet>> sheets_;  // null: failed
  bool alphaMapLoaded_ = false;
  std::vector<AlphaMapEntry> alphaMap_;
};

}  // namespace halvex
