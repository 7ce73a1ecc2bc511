/*
 * Builds the HUD's sprite sets in memory: four fixed-shape sets and eight orb sets. Every image is
 * a single colour with a transparent top-left pixel. kitHudSet finds the name's place in
 * kitHudSetNames, and that place picks both the shape and the colour, so the names' order matters.
 * The file also supplies extra images for two symbol sheets, writes the sets into a game folder,
 * and can rewrite fireorb.spr without its timeline.
 */
#include "tests/kit/kit_hud_sprites.h"

#include <stdexcept>

#include "tests/kit/kit_status_sprites.h"
#include "tests/kit/spr_file.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

struct HudSetShape {
  const char* name;
  int images;
  int width;
  int height;
};

// These must stay in the order of the first four names of kitHudSetNames, because kitHudSet
// indexes this array by that place.
constexpr HudSetShape kFixedSets[] = {
    {"c_ports", 8, 20, 28}, {"c_gports", 7, 20, 28}, {"c_panel", 29, 2, 2}, {"c_spells", 4, 8, 8}};
constexpr int kOrbImages = 3;
constexpr int kOrbSize = 12;
// In c_panel, image 17 is drawn 22 × 4 and every image above 17 is 20 × 2.
constexpr int kGaugeBackground = 17;

// The offset is half the size, truncated toward zero, so a width of 7 gives an offset of −3.
SprPicture centred(int colour, int width, int height) {
  return kitHudPicture(colour, width, height, -width / 2, -height / 2);
}

// s is the set's place in kitHudSetNames (4 to 11). Step lengths alternate from there: fireorb at
// place 4 gets 2, iceorb at place 5 gets 5.
KitSpriteSet orbSet(int s, const std::string& name) {
  KitSpriteSet set;
  set.name = name;
  set.kind = 1;
  for (int i = 0; i < kOrbImages; ++i) set.images.push_back(centred(kitHudColour(s, i), kOrbSize, kOrbSize));
  SprTimelineEntry timeline;
  timeline.stepLength = s % 2 == 0 ? 2 : 5;
  timeline.program = {0, 1, 2, -1, 5};
  set.timelines.push_back(timeline);
  return set;
}

}  // namespace

const std::vector<std::string>& kitOrbSetNames() {
  static const std::vector<std::string> names = {"fireorb", "iceorb",  "earthorb", "lifeorb",
                                                 "timeorb", "acidorb", "lningorb", "lightorb"};
  return names;
}

const std::vector<std::string>& kitHudSetNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const HudSetShape& shape : kFixedSets) all.emplace_back(shape.name);
    all.insert(all.end(), kitOrbSetNames().begin(), kitOrbSetNames().end());
    return all;
  }();
  return names;
}

// For example, set 4, image 1 gives 20 + (52 + 7) % 220 = 79. Results fall between 20 and 239, so
// they never equal the notice frame's colour 250 or the marker's colour 251.
int kitHudColour(int set, int image) { return 20 + (set * 13 + image * 7) % 220; }

SprPicture kitHudPicture(int colour, int width, int height, int offsetX, int offsetY) {
  SprPicture p = filledPicture(width, height, offsetX, offsetY, colour);
  p.pixels[0] = -1;
  return p;
}

KitSpriteSet kitHudSet(const std::string& name) {
  const std::vector<std::string>& names = kitHudSetNames();
  for (int s = 0; s < static_cast<int>(names.size()); ++s) {
    if (names[s] != name) continue;
    // Any place past the fixed sets is an orb set.
    if (s >= static_cast<int>(std::size(kFixedSets))) return orbSet(s, name);
    const HudSetShape& shape = kFixedSets[s];
    KitSpriteSet set;
    set.name = name;
    set.kind = 1;
    for (int i = 0; i < shape.images; ++i) {
      const int colour = kitHudColour(s, i);
      if (name == std::string("c_panel") && i == kGaugeBackground) {
        set.images.push_back(kitHudPicture(colour, 22, 4, -11, -1));
      } else if (name == std::string("c_panel") && i > kGaugeBackground) {
        set.images.push_back(kitHudPicture(colour, 20, 2, -10, 0));
      } else {
        set.images.push_back(centred(colour, shape.width, shape.height));
      }
    }
    return set;
  }
  // Names outside kitHudSetNames throw.
  throw std::invalid_argument("no kit HUD set " + name);
}

// For example, "c_items" with first 2 gives status images 2 and 3, then the notice frame as image
// 4. With first 5 the result is empty. Sheets other than c_items and p_main keep image −1 and get
// nothing.
std::vector<SprPicture> kitHudSheetExtras(const std::string& sheet, int first) {
  int image = -1;
  SprPicture shown;
  if (sheet == "c_items") {
    image = 4;
    shown = centred(kKitNoticeFrameColour, 40, 40);
  } else if (sheet == "p_main") {
    image = 7;
    shown = kitHudPicture(kKitMarkerColour, 12, 8, 0, 0);
  }
  std::vector<SprPicture> extras;
  if (image < first) return extras;
  for (int i = first; i < image; ++i) extras.push_back(kitStatusSheetImage(sheet, i));
  extras.push_back(shown);
  return extras;
}

void addKitHudSets(MinimalGameFolder& game) {
  for (const std::string& name : kitHudSetNames()) addSpriteSet(game, kitHudSet(name));
}

// Rebuilds the full fireorb set, drops its timelines and overwrites the file, so it must run after
// the folder's sets are written.
void writeKitFireOrbWithoutTimeline(const std::string& folder) {
  KitSpriteSet set = kitHudSet("fireorb");
  set.timelines.clear();
  writeFileAt(folder + "/halvex/sprites/fireorb.spr", set.bytes());
}

}  // namespace kit
