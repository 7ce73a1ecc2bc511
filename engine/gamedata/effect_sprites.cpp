/*
 * Loads effect sheets and the alpha map on first use and keeps them per EffectSprites, logging
 * failures instead of throwing.
 */
#include "engine/gamedata/effect_sprites.h"

#include <exception>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/gamedata/alpha_map.h"

namespace halvex {

EffectSprites::EffectSprites(const DataRoot& root) : root_(&root) {
  try {
    const ByteBuffer bytes = readFile(root.fixedPalettePath());
    Palette read;
    copyPalette(read, bytes.data(), bytes.size());
    // palette_ is replaced only after copyPalette returns, so a failing read leaves the default
    // palette.
    palette_ = read;
  } catch (const std::exception& e) {
    logLine("fixed.pal: %s", e.what());
  }
}

const EffectSheet* EffectSprites::sheet(const std::string& name) {
  const auto found = sheets_.find(name);
  if (found != sheets_.end()) return found->second.get();
  std::unique_ptr<EffectSheet> loaded;
  try {
    loaded = std::make_unique<EffectSheet>(name, readFile(root_->path("sprites/" + name + ".spr")));
  } catch (const std::exception& e) {
    logLine("Effektblatt %s: %s", name.c_str(), e.what());
  }
  // A failed load stores a null pointer under the name, so the next call finds it and returns null
  // without reading the file again.
  return sheets_.emplace(name, std::move(loaded)).first->second.get();
}

const std::vector<AlphaMapEntry>& EffectSprites::alphaMap() {
  // Loaded once; later calls return the kept vector.
  if (!alphaMapLoaded_) {
    alphaMap_ = loadAlphaMap(*root_);
    alphaMapLoaded_ = true;
  }
  return alphaMap_;
}

}  // namespace halvex
