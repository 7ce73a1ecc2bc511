#pragma once
// The 2D assets every screen draws with: the game's base palette, the
// options palette, the global texts, and sprite sets, fonts and tinted
// palettes by name, each built on first request and kept for the cache's
// life. One cache per owner (game session, menus, tools); not copied.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/data_root.h"
#include "engine/render/font.h"
#include "engine/formats/palette.h"
#include "engine/render/sprite_set.h"

namespace halvex {

class AssetCache {
 public:
  // Reads fixed.pal, options.pal (a copy of the base palette when missing)
  // and the global texts of levels/global/global/global.eng; the readers'
  // errors pass through. The root must outlive the cache.
  explicit AssetCache(const DataRoot& root);
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;

  const DataRoot& root() const { return *root_; }
  const Palette& basePalette() const { return basePalette_; }
  const Palette& optionsPalette() const { return optionsPalette_; }

  // The global text of the key (Latin-1), or the key itself when it has none.
  std::string text(std::string_view key) const;
  bool hasText(std::string_view key) const;
  const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }

  // The set of sprites/<name>.spr, read on first request. Names are keys as
  // given (case counts). A failed read or parse throws and is tried again on
  // the next request. The pointer stays valid for the cache's life.
  const SpriteSet* spriteSet(std::string_view name);

  // The font made from a copy of spriteSet(name); the two share the file
  // bytes and the decoded glyphs.
  const Font* font(std::string_view name);

  // The base palette tinted with a text colour; unknown ids and GREY give a
  // copy of the base palette, kept under that id like any other.
  const Palette* tintedPalette(int id);

 private:
  const DataRoot* root_;
  Palette basePalette_;
  Palette optionsPalette_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, std::unique_ptr<SpriteSet>, std::less<>> spriteSets_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
  std::map<int, std::unique_ptr<Palette>> tintedPalettes_;
};

// Same length and the same bytes after upper-casing each (ASCII letters).
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace halvex
