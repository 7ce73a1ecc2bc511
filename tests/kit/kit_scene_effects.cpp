#include "tests/kit/kit_scene_effects.h"

#include <cmath>

#include "tests/kit/anm_writer.h"
#include "tests/kit/box_model.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

constexpr int kSide = 4;

// A rotation about y by the angle in degrees, scalar part last.
std::array<float, 4> turnAboutY(double degrees) {
  const double half = degrees * 3.14159265358979 / 360.0;
  return {0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half))};
}

Bytes spinAnimation() {
  AnmAnimation animation;
  animation.lastFrame = 39;
  AnmRotationTrack track;
  track.node = 0;
  for (const auto& [time, degrees] : {std::pair{0u, 0.0}, std::pair{20u, 180.0}, std::pair{39u, 0.0}}) {
    AnmRotationKey key;
    key.time = time;
    key.q = turnAboutY(degrees);
    track.keys.push_back(key);
  }
  animation.rotation = {track};
  return writeAnm(animation);
}

}  // namespace

KitSpriteSet kitSceneEffectSheet(const std::string& name, int imageCount, int index) {
  KitSpriteSet sheet;
  sheet.name = name;
  sheet.kind = 2;
  SprPicture image;
  image.width = kSide;
  image.height = kSide;
  image.offsetX = -kSide / 2;
  image.offsetY = -kSide / 2;
  image.pixels.assign(kSide * kSide, index);
  sheet.images.assign(static_cast<std::size_t>(imageCount), image);
  SprTimelineEntry timeline;
  timeline.stepLength = 1;
  timeline.program = {0, 1, 2, 3, 4, 5, -4};
  sheet.timelines = {timeline};
  return sheet;
}

void writeSceneEffectFiles(const std::string& folder, bool spin) {
  const std::string root = folder + "/halvex/";
  for (const KitSpriteSet& sheet :
       {kitSceneEffectSheet("xplode", kXplodeImages, 250), kitSceneEffectSheet("twinkle", kTwinkleImages, 251),
        kitSceneEffectSheet("direct", kDirectImages, 252), kitSceneEffectSheet("equipfx", kEquipfxImages, 253)}) {
    writeFileAt(root + "sprites/" + sheet.name + ".spr", sheet.bytes());
  }
  const Bytes model = writeChr(boxModel({BoxPart{-1, {0, 0, 0}, {-10, -10, -10}, {10, 10, 10}}}));
  for (const char* path : kSceneItemModels) writeFileAt(root + path, model);
  if (spin) writeFileAt(root + "chars/items/itemspin.anm", spinAnimation());
}

}  // namespace kit
