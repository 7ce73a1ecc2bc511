/*
 * Loads the palettes and global texts at construction and builds sprite sets, fonts and tinted
 * palettes lazily into maps of unique pointers, so a returned pointer stays put as the maps grow.
 * Lookups compare string_views directly, so a string is made only for a new entry.
 */
#include "engine/render/asset_cache.h"

#include "common/files.h"
#include "engine/formats/eng_text.h"
#include "engine/render/text_colour.h"

namespace halvex {

namespace {

Palette readPalette(const std::string& path) {
  const ByteBuffer bytes = readFile(path);
  Palette palette;
  copyPalette(palette, bytes.data(), bytes.size());
  return palette;
}

// The entry under the name: found, or made empty to be built into.
template <typename T>
std::unique_ptr<T>& slotFor(std::map<std::string, std::unique_ptr<T>, std::less<>>& map, std::string_view name) {
  const auto found = map.find(name);
  if (found != map.end()) return found->second;
  // A new entry holds null for the caller to fill; if building throws, the null stays and the next
  // request tries again.
  return map.emplace(std::string(name), nullptr).first->second;
}

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

}  // namespace

AssetCache::AssetCache(const DataRoot& root) : root_(&root), basePalette_(readPalette(root.fixedPalettePath())) {
  const std::string optionsPath = joinPath(root.gameFolder(), "options.pal");
  // Without options.pal the base palette is copied, so the two are equal but separate objects.
  optionsPalette_ = fileExists(optionsPath) ? readPalette(optionsPath) : basePalette_;

  const ByteBuffer bytes = readFile(root.path(kGlobalTextFile));
  const EngText global = parseEng(bytes.data(), bytes.size());
  // A key repeated in the file keeps its last text.
  for (const EngTextRecord& record : global.records) texts_[record.key()] = record.text();
}

std::string AssetCache::text(std::string_view key) const {
  const auto found = texts_.find(key);
  return found == texts_.end() ? std::string(key) : found->second;
}

bool AssetCache::hasText(std::string_view key) const { return texts_.find(key) != texts_.end(); }

const SpriteSet* AssetCache::spriteSet(std::string_view name) {
  std::unique_ptr<SpriteSet>& slot = slotFor(spriteSets_, name);
  if (!slot) {
    const std::string key(name);
    slot = std::make_unique<SpriteSet>(key, readFile(root_->path("sprites/" + key + ".spr")));
  }
  return slot.get();
}

const Font* AssetCache::font(std::string_view name) {
  std::unique_ptr<Font>& slot = slotFor(fonts_, name);
  if (!slot) slot = std::make_unique<Font>(makeFont(*spriteSet(name)));
  return slot.get();
}

const Palette* AssetCache::tintedPalette(int id) {
  std::unique_ptr<Palette>& slot = tintedPalettes_[id];
  // operator[] makes the null slot for a new id, so every id, known or not, is built once.
  if (!slot) slot = std::make_unique<Palette>(makeTintedPalette(basePalette_, id));
  return slot.get();
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace halvex
