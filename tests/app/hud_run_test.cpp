// The HUD in the program: korvel on the kit's demo game, hidden, started
// from the title with the companion and the sabre, taken to the store
// ovlen/lager. A right click opens the ring menu, BACKPACK and INVENT the
// status screen, where the world stands still; the sabre's tile dragged
// onto the companion's portrait gives it away; the first Escape closes the
// status screen and only the second opens the game menu; CONTINUE goes
// back; a click on the floor's belt potion sends the hero to take it; over
// the locked chest the pointer carries the symbol of its key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/ui/hud/equipment_tiles.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/hud/ring_geometry.h"
#include "tests/app/korvel_run.h"
#include "tests/app/screen_pixels.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_symbols.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_status_sprites.h"

namespace {

// Frame points of the store as its room report gives them: the belt potion
// on the floor and the locked chest BKISTE1.
constexpr int kPotionX = 389;
constexpr int kPotionY = 224;
constexpr int kChestX = 320;
constexpr int kChestY = 295;

// The ring's eight categories: BACKPACK is the last; in the backpack's
// eight sectors INVENT is the first. The game menu's CONTINUE is its top
// button.
constexpr int kCategories = 8;
constexpr int kBackpackSector = 7;
constexpr int kBackpackSectors = 8;
constexpr int kContinueX = 320;
constexpr int kContinueY = 136;

// The sabre (major class 7) is a tile of column 5, the first of its row.
constexpr int kSabreColumn = 5;
const int kSabreTileX = halvex::kTileLeft + halvex::kTileStep * kSabreColumn;
const int kSabreTileY = halvex::kTileTop;

constexpr int kRingDisc = 3;     // c_items' sector disc
constexpr int kBesideSymbol = 16;  // a point of the disc of 40 beside the symbol of 24
constexpr std::size_t kSackImage = 4;  // BACKPACK's symbol, p_main's image 4
constexpr int kPointerItemOffset = 18;
constexpr int kNoticeX = 640 - 32;  // the item notice's centre in the top right corner
constexpr int kNoticeY = 32;

std::string point(const char* command, int x, int y) {
  return std::string(command) + "," + std::to_string(x) + "," + std::to_string(y);
}

std::vector<std::string> hudSequence() {
  const halvex::RingPoint backpack = halvex::ringSectorCentre(kBackpackSector, kCategories);
  const halvex::RingPoint invent = halvex::ringSectorCentre(0, kBackpackSectors);
  const halvex::Rect companion = halvex::PartyBar::slotRect(1);
  return {"wait,1.5", "click,320,353", "wait,1", std::string("goto,") + kit::kKitStoreRoom, "wait,1",
          // The ring menu: the world goes on.
          "rclick,320,300", "wait,0.5", "snapshot,ring1.sav", "wait,0.5", "snapshot,ring2.sav", "shot,ring.bmp",
          point("click", backpack.x, backpack.y), "wait,0.5", point("click", invent.x, invent.y), "wait,0.5",
          // The status screen: the world stands still.
          "snapshot,status1.sav", "shot,status.bmp", "wait,1", "snapshot,status2.sav",
          point("down", kSabreTileX, kSabreTileY), point("drag", kSabreTileX + 8, kSabreTileY),
          point("drag", companion.x + companion.w / 2, companion.y + companion.h / 2), "shot,dragged.bmp", "up",
          "wait,0.5", "key,esc", "wait,0.5", "key,esc", "wait,0.5", "shot,menu.bmp",
          point("click", kContinueX, kContinueY), "wait,0.5",
          // The belt potion, then the pointer over the locked chest.
          point("click", kPotionX, kPotionY), "wait,4", "shot,taken.bmp", point("move", kChestX, kChestY), "wait,0.5",
          "shot,chest.bmp", "quit"};
}

void writeHudRun(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  std::string text;
  for (const std::string& line : hudSequence()) text += line + "\n";
  kit::writeFileAt(folder + "/hud.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::size_t count(const std::string& log, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
  return n;
}

TEST(HudRun, RingStatusScreenDragEscapesPickUpAndAChestsKey) {
  const KorvelRun run(writeHudRun, {"-data", "spiel", "-shell", "-skipintro", "-hero", kit::kitGame().companion.name,
                                    "-item", std::to_string(kit::kKitSword), "-input", "@hud.txt", "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const std::size_t entered = run.log.find(std::string(": jetzt in ") + kit::kKitStoreRoom + "\n");
  ASSERT_NE(entered, std::string::npos) << run.log;
  const std::string after = run.log.substr(entered);

  // The ring menu lets the world run on, the status screen holds it.
  EXPECT_NE(run.fileBytes("ring1.sav"), run.fileBytes("ring2.sav"));
  const std::vector<std::uint8_t> still = run.fileBytes("status1.sav");
  ASSERT_FALSE(still.empty()) << run.log;
  EXPECT_EQ(still, run.fileBytes("status2.sav"));

  // The sabre goes to the companion; two Escapes, the second opening the
  // game menu once; the potion is sought.
  EXPECT_NE(after.find("Inventar: S\xC3\xA4" "bel an " + kit::kitGame().companion.name + " gegeben\n"),
            std::string::npos)
      << run.log;
  EXPECT_EQ(count(after, "Ablauf: Spielmen\xC3\xBC"), 1u) << run.log;
  EXPECT_NE(after.find(": aufheben Salbe\n"), std::string::npos) << run.log;

  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  // The ring: BACKPACK's disc where the geometry puts it, its symbol, the
  // sack, on the disc's middle.
  const halvex::RingPoint backpack = halvex::ringSectorCentre(kBackpackSector, kCategories);
  const Screen ring(run, "ring.bmp", assets);
  EXPECT_EQ(ring.at(backpack.x - kBesideSymbol, backpack.y), ring.colour(kit::kitStatusColour("c_items", kRingDisc)));
  EXPECT_EQ(ring.at(backpack.x, backpack.y), ring.colour(kit::demoSymbolSheet("p_main").images.at(kSackImage).at(12, 12)));
  // The status screen shows the sabre's symbol on its tile; while it is
  // dragged, the symbol follows the pointer (a pixel near its top left,
  // clear of the pointer's image).
  const Screen status(run, "status.bmp", assets);
  EXPECT_EQ(status.at(kSabreTileX, kSabreTileY), status.colour(kit::demoIconPixel(kit::kKitSwordIcon, 0, 0)));
  const halvex::Rect slot = halvex::PartyBar::slotRect(1);
  const Screen dragged(run, "dragged.bmp", assets);
  EXPECT_EQ(dragged.at(slot.x + slot.w / 2 - 6, slot.y + slot.h / 2 - 6),
            dragged.colour(kit::demoIconPixel(kit::kKitSwordIcon, -6, -6)));
  // The hero took the belt potion: its symbol in the item notice.
  const Screen taken(run, "taken.bmp", assets);
  EXPECT_EQ(taken.at(kNoticeX, kNoticeY), taken.colour(kit::demoIconPixel(kit::kKitBeltPotionIcon, 0, 0)));
  // The store key's symbol beside the pointer over the chest it opens.
  const Screen chest(run, "chest.bmp", assets);
  EXPECT_EQ(chest.at(kChestX + kPointerItemOffset, kChestY + kPointerItemOffset),
            chest.colour(kit::demoIconPixel(kit::kKitStoreKeyIcon, 0, 0)));
  EXPECT_NE(taken.at(kChestX + kPointerItemOffset, kChestY + kPointerItemOffset),
            chest.colour(kit::demoIconPixel(kit::kKitStoreKeyIcon, 0, 0)));
}

}  // namespace
