/*
 * Describes the kit's two effect sprite sheets and its alpha map in memory and writes them into a
 * game folder. The sheet builders set pictures pixel by pixel so tests can predict palette
 * indices. The alpha map becomes a data table script with one pointer list and one block per
 * entry.
 */
#include "tests/kit/kit_effects.h"

#include <string>

#include "tests/kit/spr_file.h"
#include "tests/kit/temp_folder.h"

namespace kit {

KitSpriteSet kitSparkSheet() {
  KitSpriteSet sheet;
  sheet.name = "funken";
  sheet.kind = 0;
  SprPicture spark = filledPicture(4, 4, -2, -2, 35);
  spark.pixels = {35, 35, 35, 35,  //
                  35, 36, 36, 35,  //
                  35, 36, 36, 35,  //
                  -1, 35, 35, -1};
  sheet.images = {spark, filledPicture(2, 2, -1, -1, 200), filledPicture(2, 2, -1, -1, 7)};
  SprTimelineEntry once;
  once.stepLength = 3;
  once.program = {0, 1, 2, -4};
  sheet.timelines = {once};
  return sheet;
}

KitSpriteSet kitMistSheet() {
  KitSpriteSet sheet;
  sheet.name = "nebel";
  sheet.kind = 2;
  SprPicture cloud = filledPicture(8, 8, -4, -4, 0);
  for (int y = 0; y < 8; ++y) {
    // Indices cycle through 48 to 51 along each diagonal; pixel (3, 2) is 48 + 5 mod 4 = 49.
    for (int x = 0; x < 8; ++x) cloud.pixels[static_cast<std::size_t>(y) * 8 + x] = 48 + (x + y) % 4;
  }
  SprPicture wisp = filledPicture(3, 2, 0, 0, 0);
  // Row-major over the 3 × 2 picture, so pixel i is x + 3y and the values run from 60 to 65.
  for (int i = 0; i < 6; ++i) wisp.pixels[static_cast<std::size_t>(i)] = 60 + i;
  sheet.images = {cloud, wisp};
  SprTimelineEntry loop;
  loop.stepLength = 2;
  loop.program = {0, 1, -1, 5};
  sheet.timelines = {loop};
  return sheet;
}

std::vector<KitAlphaEntry> kitAlphaMap() {
  KitAlphaEntry first;
  KitAlphaEntry second;
  for (std::int32_t k = 0; k < 16; ++k) {
    // Record k = 15 gives alpha 15 and (240, 15, 128); records 3, 4 and 5 are overwritten below.
    first[static_cast<std::size_t>(k)] = KitAlphaRecord{k, 16 * k, 255 - 16 * k, 128, 0};
    const std::int32_t grey = 200 - 10 * k;
    // Grey falls from 200 at k = 0 to 50 at k = 15, and the mode alternates 0, 1.
    second[static_cast<std::size_t>(k)] = KitAlphaRecord{16, grey, grey, grey, k % 2};
  }
  first[3] = KitAlphaRecord{32, 100, 60, 20, 0};
  first[4] = KitAlphaRecord{8, 0, 0, 0, 1};
  first[5] = KitAlphaRecord{16, 300, -20, 40, 7};
  return {first, second};
}

DataTableScript alphaMapScript(const std::vector<KitAlphaEntry>& entries) {
  DataTableScript script;
  script.setGlobal("alpha_map_data", "alpha_list");
  std::vector<TableCell> list;
  for (std::size_t i = 0; i < entries.size(); ++i) list.push_back(cells::ptr("entry_" + std::to_string(i)));
  // The 0 word ends the pointer list.
  list.push_back(cells::word(0));
  script.block("alpha_list", list);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::vector<TableCell> words;
    for (const KitAlphaRecord& c : entries[i]) words.push_back(cells::words({c.alpha, c.r, c.g, c.b, c.mode}));
    script.block("entry_" + std::to_string(i), words);
  }
  return script;
}

void addEffectSprites(MinimalGameFolder& game) {
  addSpriteSet(game, kitSparkSheet());
  addSpriteSet(game, kitMistSheet());
  alphaMapScript(kitAlphaMap()).writeTo(game, "sprites/alphamap.sct");
}

}  // namespace kit
