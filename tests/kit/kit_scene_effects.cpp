/*
 * Builds the scene's effect sprite sheets, each image a small square of a single palette index,
 * with a fixed timeline 0 and further two-image timelines. It also builds a spin animation for
 * items. addSceneEffectSheets adds the sheets and the animation to a game folder, and
 * writeSceneEffectFiles writes them under folder/halvex together with one box model per item path.
 */
#include "tests/kit/kit_scene_effects.h"

#include "tests/kit/anm_writer.h"
#include "tests/kit/box_model.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

constexpr int kSide = 4;

Bytes spinAnimation() {
  AnmAnimation animation;
  animation.lastFrame = 39;
  AnmRotationTrack track;
  track.node = 0;
  // The last key returns to the first angle, so looping the 40 frames comes back to rest.
  track.keys = {anmTurnKey(0, 0.0), anmTurnKey(20, 180.0), anmTurnKey(39, 0.0)};
  animation.rotation = {track};
  return writeAnm(animation);
}

}  // namespace

KitSpriteSet kitSceneEffectSheet(const std::string& name, int imageCount, int index, int timelines) {
  KitSpriteSet sheet;
  sheet.name = name;
  sheet.kind = 2;
  SprPicture image;
  image.width = kSide;
  image.height = kSide;
  // Offsets of half the side centre each 4 × 4 image on its anchor.
  image.offsetX = -kSide / 2;
  image.offsetY = -kSide / 2;
  image.pixels.assign(kSide * kSide, index);
  sheet.images.assign(static_cast<std::size_t>(imageCount), image);
  SprTimelineEntry first;
  first.stepLength = 1;
  first.program = {0, 1, 2, 3, 4, 5, -4};
  sheet.timelines = {first};
  for (int k = 1; k < timelines; ++k) {
    SprTimelineEntry pair;
    // For example, k 3 shows images 3 and 4 at step length 5. The highest image used, timelines,
    // must stay below imageCount: direct uses image 12 of 127.
    pair.stepLength = k % 2 == 1 ? 5 : 1;
    pair.program = {k, k + 1, -4};
    sheet.timelines.push_back(pair);
  }
  return sheet;
}

std::vector<KitSpriteSet> kitSceneEffectSheets() {
  return {kitSceneEffectSheet("xplode", kXplodeImages, 250, 4), kitSceneEffectSheet("twinkle", kTwinkleImages, 251),
          kitSceneEffectSheet("direct", kDirectImages, 252, 12),
          kitSceneEffectSheet("equipfx", kEquipfxImages, 253, 9),
          kitSceneEffectSheet("alphaspr", kAlphasprImages, 254)};
}

void addSceneEffectSheets(MinimalGameFolder& game) {
  for (const KitSpriteSet& sheet : kitSceneEffectSheets()) addSpriteSet(game, sheet);
  addDataFiles(game, {{kItemSpinAnimation, spinAnimation()}});
}

void writeSceneEffectFiles(const std::string& folder, bool spin) {
  const std::string root = folder + "/halvex/";
  for (const KitSpriteSet& sheet : kitSceneEffectSheets()) writeFileAt(root + "sprites/" + sheet.name + ".spr", sheet.bytes());
  const Bytes model = writeChr(boxModel({BoxPart{-1, {0, 0, 0}, {-10, -10, -10}, {10, 10, 10}}}));
  // The same box bytes are written under every model path.
  for (const char* path : kSceneItemModels) writeFileAt(root + path, model);
  if (spin) writeFileAt(root + kItemSpinAnimation, spinAnimation());
}

}  // namespace kit
