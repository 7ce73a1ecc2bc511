#include "tests/kit/demo_portraits.h"

#include <array>
#include <stdexcept>

#include "tests/kit/demo_palette.h"
#include "tests/kit/kit_painter.h"
#include "tests/kit/kit_status_sprites.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

struct Look {
  std::uint8_t ground;
  std::uint8_t hair;
  std::uint8_t cloth;
  std::uint8_t beard;  // 0: none
  bool longHair;
};

// By the party's portrait numbers: the hero's folder (vemur) takes 2, the
// kit companion's (ismera) 5; a folder without a portrait of its own takes
// the hero's.
constexpr std::array<Look, kDemoLooks> kLooks = {{
    {kStone, kBeardGrey, kClothBrown, kBeardGrey, false},  // an old man
    {kNightBlue, kHairDark, kClothRed, kHairDark, false},  // a bearded fighter
    {kSkyBlue, kHairDark, kClothBlue, 0, false},           // the hero
    {kStoneDark, kHairRed, kClothGreen, 0, true},          // a red-haired woman
    {kSea, kHairBlond, kMetal, kHairBlond, false},         // a blond knight
    {kSea, kHairBlond, kClothGreen, 0, true},              // the companion, a blonde woman in green
    {kStoneDark, kHairDark, kGold, 0, true},
    {kSkyBlue, kHairRed, kClothBrown, kHairRed, false},
}};

constexpr int kSmallWidth = 20;
constexpr int kSmallHeight = 28;
constexpr int kBigWidth = 40;
constexpr int kBigHeight = 48;
constexpr int kPartyFaces = 8;
constexpr int kGreyFaces = 7;
constexpr int kBigImages = 46;
// The big portrait the status screen shows for party portrait p is image
// kPartyBigPortraits[p]; it wears the look of the small one.
constexpr std::array<int, 6> kPartyBigPortraits = {5, 41, 1, 45, 2, 11};

// The big portrait the conversation shows for the speaker KESTROP, whose
// name the harbour villager's lines carry (kit_dialogues.h): grey hair and
// beard, a brown shirt.
constexpr int kVillagerBigPortrait = 14;
constexpr Look kVillagerLook = {kGrass, kBeardGrey, kClothBrown, kBeardGrey, false};

const Look& bigLook(int image) {
  for (std::size_t p = 0; p < kPartyBigPortraits.size(); ++p) {
    if (kPartyBigPortraits[p] == image) return kLooks[p];
  }
  if (image == kVillagerBigPortrait) return kVillagerLook;
  return kLooks[static_cast<std::size_t>(image % kDemoLooks)];
}

// A face filling a w × h picture; proportions as parts of the picture.
Canvas face(int w, int h, const Look& look) {
  Canvas c(w, h, look.ground);
  const double W = w;
  const double H = h;
  if (look.longHair) c.ellipse(0.5 * W, 0.48 * H, 0.36 * W, 0.36 * H, look.hair);
  c.ellipse(0.5 * W, 1.04 * H, 0.56 * W, 0.28 * H, look.cloth);  // shoulders
  c.rect(0.41 * W, 0.62 * H, 0.18 * W, 0.16 * H, kSkinShadow);   // neck
  c.ellipse(0.5 * W, 0.44 * H, 0.27 * W, 0.27 * H, kSkin);        // head
  c.ellipse(0.5 * W, 0.22 * H, 0.29 * W, 0.12 * H, look.hair);    // hair on top
  if (look.beard != 0) c.ellipse(0.5 * W, 0.62 * H, 0.2 * W, 0.1 * H, look.beard);
  // Eyes, nose and mouth on whole pixels, so that small faces keep them.
  const int eyeY = static_cast<int>(0.42 * H);
  const int leftEye = static_cast<int>(0.38 * W);
  const int rightEye = w - 1 - leftEye;
  if (w >= kBigWidth) {
    for (const int x : {leftEye, rightEye}) {
      c.set(x - 1, eyeY, kEyeWhite);
      c.set(x + 1, eyeY, kEyeWhite);
    }
  }
  c.set(leftEye, eyeY, kEyeDark);
  c.set(rightEye, eyeY, kEyeDark);
  const int noseY = static_cast<int>(0.5 * H);
  c.set(w / 2, noseY, kSkinShadow);
  c.set((w - 1) / 2, noseY, kSkinShadow);
  const int mouthY = static_cast<int>(0.57 * H);
  for (int x = static_cast<int>(0.42 * W); x < w - static_cast<int>(0.42 * W); ++x) c.set(x, mouthY, kMouth);
  return c;
}

SprPicture pictureOf(const Canvas& c, bool grey) {
  SprPicture p;
  p.width = c.width();
  p.height = c.height();
  p.offsetX = -c.width() / 2;
  p.offsetY = -c.height() / 2;
  for (const std::uint8_t colour : c.pixels()) p.pixels.push_back(grey ? demoGreyOf(colour) : colour);
  p.pixels[0] = -1;
  return p;
}

SprPicture portraitsFrame() {
  SprPicture p = pictureOf(Canvas(kBigWidth, kBigHeight, kGold), false);
  for (int y = kKitPortraitFrameWidth; y < kBigHeight - kKitPortraitFrameWidth; ++y) {
    for (int x = kKitPortraitFrameWidth; x < kBigWidth - kKitPortraitFrameWidth; ++x) p.pixels[static_cast<std::size_t>(y * kBigWidth + x)] = -1;
  }
  return p;
}

}  // namespace

std::uint8_t demoGreyOf(std::uint8_t entry) {
  const PaletteBytes palette = kitDemoPalette();
  const std::size_t i = 3 * static_cast<std::size_t>(entry);
  const int light = (palette[i] * 3 + palette[i + 1] * 6 + palette[i + 2]) / 10;
  return static_cast<std::uint8_t>(2 + light * 13 / 255);
}

KitSpriteSet demoPortraitSet(const std::string& name) {
  KitSpriteSet set;
  set.name = name;
  set.kind = 1;
  if (name == "c_ports" || name == "c_gports") {
    const bool grey = name == "c_gports";
    for (int k = 0; k < (grey ? kGreyFaces : kPartyFaces); ++k) {
      set.images.push_back(pictureOf(face(kSmallWidth, kSmallHeight, kLooks[static_cast<std::size_t>(k)]), grey));
    }
  } else if (name == "bigports") {
    set.images.push_back(portraitsFrame());
    for (int k = 1; k < kBigImages; ++k) {
      set.images.push_back(pictureOf(face(kBigWidth, kBigHeight, bigLook(k)), false));
    }
  } else {
    throw std::invalid_argument("no demo portrait set " + name);
  }
  return set;
}

void addDemoPortraits(MinimalGameFolder& game) {
  for (const char* name : {"c_ports", "c_gports", "bigports"}) {
    const KitSpriteSet set = demoPortraitSet(name);
    writeFileAt(game.folder + "/halvex/sprites/" + set.name + ".spr", set.bytes());
  }
}

}  // namespace kit
