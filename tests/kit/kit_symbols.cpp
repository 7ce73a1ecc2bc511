/*
 * Builds the kit's four item symbol sheets in memory. Each sheet gets its own generated symbols
 * first, then the HUD's extra images, then the status screen's tail images, and each group is
 * appended at the count already made. kitSymbolPixel rebuilds a sheet to read one pixel relative
 * to a symbol's centre. addSymbolSheets writes every sheet that kitSymbolSheetNames names into the
 * game folder.
 */
#include "tests/kit/kit_symbols.h"

#include <stdexcept>

#include "tests/kit/kit_hud_sprites.h"
#include "tests/kit/kit_status_sprites.h"

namespace kit {

namespace {

// One sheet's shape: its name, the kind copied into the set, and how many generated symbols come
// before the HUD and status images.
struct SheetShape {
  const char* name;
  std::uint32_t kind;
  int symbols;
};

// A sheet's index here is the s that symbol() mixes into sizes and colours, so this order must
// match kitSymbolSheetNames.
constexpr SheetShape kSheets[] = {{"p_main", 1, 3}, {"p_pack", 0, 2}, {"c_items", 0, 2}, {"p_misc", 1, 2}};

SprPicture symbol(int sheet, int k) {
  SprPicture p;
  // For sheet 1, k 1: width 14 + 2 = 16 and height 12 + 2 × ((1 + 1) % 2) = 12, so the offsets are
  // (−8, −6) and pixel (1, 0) is 100 + 16 + 4 + 1 = 121.
  p.width = 14 + 2 * (k % 3);
  p.height = 12 + 2 * ((sheet + k) % 2);
  p.offsetX = -p.width / 2;
  p.offsetY = -p.height / 2;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // Only these two opposite corners are transparent; the other two keep their colour.
      const bool corner = (x == 0 && y == 0) || (x == p.width - 1 && y == p.height - 1);
      p.pixels.push_back(corner ? -1 : 100 + 16 * sheet + 4 * k + (x + y) % 4);
    }
  }
  return p;
}

}  // namespace

const std::vector<std::string>& kitSymbolSheetNames() {
  static const std::vector<std::string> names = {"p_main", "p_pack", "c_items", "p_misc"};
  return names;
}

KitSpriteSet kitSymbolSheet(const std::string& name) {
  for (int s = 0; s < static_cast<int>(std::size(kSheets)); ++s) {
    if (name != kSheets[s].name) continue;
    KitSpriteSet set;
    set.name = name;
    set.kind = kSheets[s].kind;
    for (int k = 0; k < kSheets[s].symbols; ++k) set.images.push_back(symbol(s, k));
    // HUD extras are told the symbol count, so they start right after the symbols.
    for (SprPicture& extra : kitHudSheetExtras(name, kSheets[s].symbols)) set.images.push_back(std::move(extra));
    const int made = static_cast<int>(set.images.size());
    // The status tail starts at the count made so far, which keeps indices contiguous whatever the
    // HUD added.
    for (SprPicture& extra : kitStatusSheetTail(name, made)) set.images.push_back(std::move(extra));
    return set;
  }
  // Any name not in kSheets throws rather than returning an empty set.
  throw std::invalid_argument("no kit symbol sheet " + name);
}

int kitSymbolPixel(const std::string& sheet, int k, int dx, int dy) {
  // Rebuilds the whole sheet on every call; .at throws for a k past the sheet's images.
  const SprPicture picture = kitSymbolSheet(sheet).images.at(static_cast<std::size_t>(k));
  // The negative offsets shift a centre-relative point into the picture: for width 16, offsetX is
  // −8, so dx 0 reads column 8.
  return picture.at(dx - picture.offsetX, dy - picture.offsetY);
}

void addSymbolSheets(MinimalGameFolder& game) {
  for (const std::string& name : kitSymbolSheetNames()) addSpriteSet(game, kitSymbolSheet(name));
}

}  // namespace kit
