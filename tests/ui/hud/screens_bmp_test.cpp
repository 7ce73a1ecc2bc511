// The status screen and the ring menu drawn from a kit-built model and
// written as BMP files: the files read back match at chosen pixels.

#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/ring_menu.h"
#include "engine/ui/hud/status_screen.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/temp_folder.h"
#include "tests/ui/hud/hud_model_builder.h"
#include "tests/ui/status_pixels.h"

namespace halvex::test {
namespace {

class ScreensAsBmpTest : public StatusAssetsTest {
 protected:
  ScreensAsBmpTest() {
    build.hero("Pirev", 0).points(5, 9, 0, 1);
    build.hero("Vemur", 2).points(37, 40, 12, 20).stats(3, 14, 11, 9, 12, 13, -2).orb(1);
    build.selected(1);
    build.item(0, 11, "p_pack", 0, "SWORD_A");
  }

  // The surface written as a BMP file and read back.
  kit::BmpPicture throughFile(const Surface& surface, const std::string& name) const {
    const std::string path = folder.file(name);
    surface.saveBmp(path);
    return kit::readBmp(readFile(path));
  }

  kit::TempFolder folder;
  HudModelBuilder build;
};

TEST_F(ScreensAsBmpTest, TheStatusScreenMatchesAtChosenPixels) {
  StatusScreen screen(assets());
  Surface surface(640, 480);
  screen.draw(surface, build.model(), 100);
  const kit::BmpPicture picture = throughFile(surface, "status.bmp");
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);
  EXPECT_EQ(picture.at(300, 300), colour(1));                                         // greyed black picture
  EXPECT_EQ(picture.at(300, 98), colour(15));                                          // the panel's frame
  EXPECT_EQ(picture.at(30, 20), colour(kit::kitStatusColour("bigports", 1)));          // portrait 2
  for (int y = 0; y < 480; y += 37) {
    for (int x = 0; x < 640; x += 41) ASSERT_EQ(picture.at(x, y), surface.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
  }
}

TEST_F(ScreensAsBmpTest, TheRingMenuMatchesAtChosenPixels) {
  OrbTimelines orbs(assets());
  RingMenu menu(assets(), orbs);
  menu.openCategory(0);
  Surface surface(640, 480);
  surface.clear(0xFFFFFF);
  menu.draw(surface, build.model(), 0.4);
  const kit::BmpPicture picture = throughFile(surface, "ring.bmp");
  EXPECT_EQ(picture.at(10, 470), 0x878787u);                                            // darkened at alpha 120
  EXPECT_EQ(picture.at(338, 164), colour(kit::kitStatusColour("c_items", 3)));          // the sword's disc
  EXPECT_EQ(picture.at(315, 225), colour(kit::kitHudColour(0, 2)));                     // c_ports 2 at the centre
  for (int y = 0; y < 480; y += 37) {
    for (int x = 0; x < 640; x += 41) ASSERT_EQ(picture.at(x, y), surface.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
  }
}

}  // namespace
}  // namespace halvex::test
