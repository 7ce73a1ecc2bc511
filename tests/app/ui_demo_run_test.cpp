// The UI demo end to end: korvel's five UI modes run on the kit's demo
// game without a display, each ended by its screenshot alone; the picture
// is the screen drawn directly, away from the pointer (and, on the ring
// menu, from its animated middle).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/formats/eng_text.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/rules/dialogue_topic.h"
#include "engine/tools/ui_demo/ui_demo_data.h"
#include "engine/tools/ui_demo/ui_demo_pictures.h"
#include "engine/ui/conversation/dialogue_box.h"
#include "engine/ui/menus/main_menu.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/hud/ring_geometry.h"
#include "engine/ui/hud/ring_menu.h"
#include "engine/ui/world_map/world_map_screen.h"
#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_demo_talk.h"
#include "tests/kit/kit_pointers.h"

namespace halvex {
namespace {

// The pointer stands in the middle of the screen, (320, 240); its images,
// whichever it shows and wherever their point lies, stay within their size
// of it.
bool nearPointer(int x, int y) {
  constexpr int kReach = kit::kKitPointerSize + 2;
  return x >= 320 - kReach && x < 320 + kReach && y >= 240 - kReach && y < 240 + kReach;
}

// The screen as drawn directly, and the pixels to compare.
struct Drawn {
  Surface surface{640, 480};
  std::function<bool(int, int)> compared = [](int x, int y) { return !nearPointer(x, y); };
};

struct RunCase {
  const char* name;
  std::vector<std::string> args;
  std::function<void(AssetCache&, Drawn&)> draw;
};

void drawRingOfOrbs(AssetCache& cache, Drawn& drawn) {
  const HudModel model = makeDemoHudModel();
  PartyBar bar(cache);
  RingMenu ring(cache, bar.orbs());
  ring.openCategory(2);
  drawn.surface.clear(0);  // the plain kit game has no room picture for the demo
  ring.draw(drawn.surface, model, 1.0);
  // The orb sectors: their symbols and frames.
  const int n = static_cast<int>(ring.sectors(model).size());
  drawn.compared = [n](int x, int y) {
    for (int i = 0; i < n; ++i) {
      const RingPoint centre = ringSectorCentre(i, n);
      if (std::abs(x - centre.x) <= 14 && std::abs(y - centre.y) <= 14) return true;
    }
    return false;
  };
}

void drawSoundPage(AssetCache& cache, Drawn& drawn) {
  MainMenu menu(cache);
  menu.setPage(kMainMenuPageSound);
  menu.draw(drawn.surface);
}

void drawMap(AssetCache& cache, Drawn& drawn) {
  WorldMapScreen map(cache);
  game::InputFrame pointer;
  pointer.mouseX = 320;
  pointer.mouseY = 240;
  map.handleInput(pointer);
  map.draw(drawn.surface);
}

void drawFarewell(AssetCache& cache, Drawn& drawn) {
  const ByteBuffer bytes = readFile(cache.root().path(kit::kDemoTalkFile));
  const EngText text = parseEng(bytes.data(), bytes.size());
  RawImage room;
  ASSERT_TRUE(loadRoomPicture(cache.root(), kit::kDemoRoom, room));
  drawCentredPicture(drawn.surface, room);
  DialogueBox box(cache);
  box.open(resolveDialogueTopic(text, kit::kitDemoTalk().secondEvent, "", 0));
  box.draw(drawn.surface);
}

void drawMedfontPage(AssetCache& cache, Drawn& drawn) { drawFontPage(drawn.surface, cache, "medfont"); }

testing::AssertionResult sameWhereCompared(const kit::BmpPicture& shot, const Drawn& drawn) {
  if (shot.width != 640 || shot.height != 480) return testing::AssertionFailure() << "not 640 x 480";
  int compared = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (!drawn.compared(x, y)) continue;
      ++compared;
      if (shot.at(x, y) != drawn.surface.pixel(x, y)) {
        return testing::AssertionFailure() << "differs at " << x << "," << y;
      }
    }
  }
  if (compared < 1000) return testing::AssertionFailure() << "only " << compared << " pixels compared";
  return testing::AssertionSuccess();
}

TEST(UiDemoProgram, EachModeShowsItsScreenAndEndsWithItsScreenshot) {
  const RunCase cases[] = {
      {"ring of orbs", {"-ui-demo", "-ui-page", "orbs"}, drawRingOfOrbs},
      {"sound page", {"-menu", "-menu-page", "sound"}, drawSoundPage},
      {"world map", {"-map"}, drawMap},
      {"farewell", {"-dialog", std::string(kit::kDemoRoom) + ":" + kit::kitDemoTalk().secondEvent}, drawFarewell},
      {"font page", {"-font", "sprites/medfont.spr"}, drawMedfontPage},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"-data", "spiel"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-shot", "bild.bmp"});
    const KorvelRun run([](const std::string& folder) { kit::writeDemoGame(folder + "/spiel"); }, args);
    ASSERT_FALSE(run.result.timedOut) << run.log;
    ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
    EXPECT_NE(run.log.find("halvex.exe Oberfläche ("), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Bild gespeichert: bild.bmp\n"), std::string::npos) << run.log;

    const DataRoot root(run.folder.file("spiel"));
    AssetCache cache(root);
    Drawn drawn;
    c.draw(cache, drawn);
    EXPECT_TRUE(sameWhereCompared(kit::readBmp(run.fileBytes("bild.bmp")), drawn));
  }
}

}  // namespace
}  // namespace halvex
