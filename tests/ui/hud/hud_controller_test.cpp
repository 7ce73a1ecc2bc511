// The HUD controller on the kit game's store (kit_items.h): the panels it
// opens and closes with the item report of a room change, floor items
// clicked in the room, the inventory drag out of the status screen, the
// heroes' names on it and the weapon keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/hud/equipment_tiles.h"
#include "engine/ui/hud/hud_hero_rows.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/widgets/sprite_hit_test.h"
#include "platform/virtual_keys.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_items.h"
#include "tests/ui/hud/hud_controller_fixture.h"
#include "tests/ui/status_pixels.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

constexpr int kTileHitImage = 4;  // c_items' highlight, which a tile's hit test uses

// A point of the tile's highlight image near its top left corner.
std::pair<int, int> pointOnTile(const SpriteSet& sheet, const TilePlace& place) {
  int x = place.x;
  int y = place.y;
  for (int d = 1; d < 64 && !spriteHitTest(sheet, kTileHitImage, place.x, place.y, x, y); ++d) {
    x = place.x + d % 8;
    y = place.y + d / 8;
  }
  return {x, y};
}

TEST_F(HudControllerTest, PanelsOpenAndCloseAndARoomChangeClosesThemWithTheReport) {
  const std::vector<std::string> report = settle(hud);
  EXPECT_TRUE(std::any_of(report.begin(), report.end(),
                          [](const std::string& l) { return l.find("  Gegenstand 60 ") == 0; }));

  InputFrame ctrl = press(320, 300, true);
  ctrl.ctrl = true;
  EXPECT_FALSE(input(ctrl));
  EXPECT_FALSE(hud.ringOpen());
  const Rect slot = PartyBar::slotRect(0);
  EXPECT_FALSE(input(press(slot.x + 2, slot.y + 2, true)));  // the party bar's
  EXPECT_FALSE(hud.ringOpen());
  EXPECT_TRUE(input(press(320, 300, true)));
  EXPECT_TRUE(hud.ringOpen());
  EXPECT_EQ(hud.pointerShape(), -1);
  EXPECT_TRUE(input(at(320, 300)));
  EXPECT_EQ(hud.pointerShape(), kPointerPanel);

  hud.openStatus(world);
  EXPECT_TRUE(hud.statusOpen());
  EXPECT_FALSE(hud.ringOpen());
  EXPECT_TRUE(input(keyFrame(kEscape)));
  EXPECT_FALSE(hud.statusOpen());

  hud.openStatus(world);
  ++world.roomChangeCount;
  const std::vector<std::string> again = settle(hud);
  EXPECT_FALSE(hud.statusOpen());
  EXPECT_TRUE(std::any_of(again.begin(), again.end(),
                          [](const std::string& l) { return l.find("  Gegenstand ") == 0; }));
}

TEST_F(HudControllerTest, AFloorItemClickedIsPickedUpAndAClickElsewhereCancelsIt) {
  settle(hud);
  const std::vector<const ItemRecord*> floor = items.itemsInRoom(world.room->name);
  ASSERT_FALSE(floor.empty());
  const ItemRecord& first = *floor.front();
  int x = 0;
  int y = 0;
  ASSERT_TRUE(screenPoint({first.position.x, first.position.y + 20, first.position.z}, x, y));

  EXPECT_FALSE(input(at(x, y)));
  EXPECT_EQ(hud.pointerShape(), kPointerTake);
  {
    CapturedLog log;
    EXPECT_TRUE(input(press(x, y)));
    EXPECT_EQ(items.pendingItem, first.id);
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0].kind, kCommandWalk);
    EXPECT_EQ(pointText(walks[0].point), pointText(first.position));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Takt ", 0), 0u);
    EXPECT_NE(log.lines()[0].find(": aufheben "), std::string::npos);
  }
  EXPECT_FALSE(input(press(2, 470)));
  EXPECT_EQ(items.pendingItem, 0);

  world.selectedIndex = 7;  // no selected character: the shape only
  EXPECT_FALSE(input(press(x, y)));
  EXPECT_EQ(hud.pointerShape(), kPointerTake);
  EXPECT_EQ(items.pendingItem, 0);
}

// A status tile pressed, moved by more than the drag slack and let go: onto
// a portrait it goes to that member, the holder's own one too; above the
// drop band's bottom (y 97) it lies at the holder's feet; a move within the
// slack is a click that uses it.
TEST_F(HudControllerTest, AStatusTileDraggedGoesToAPortraitOrTheFloorByWhereItIsLetGo) {
  settle(hud);
  const Character& companion = addPartyMember(world, kit::kitGame().companion.name, hero->position);
  const std::string companionKey = characterNameKey(companion);
  const Rect own = PartyBar::slotRect(0);
  const Rect other = PartyBar::slotRect(1);
  // Where the piece ends: with the hero, the companion, on the floor or used.
  enum Where { kHero, kCompanion, kFloor, kUsed };
  const auto pieces = [&] {
    std::vector<std::int32_t> count(4, 0);
    for (const ItemRecord& record : items.state.records) {
      if (record.type != kit::kKitBeltPotion) continue;
      if (record.place == ItemPlace::Carried) count[record.ownerKey == companionKey ? kCompanion : kHero] += record.count;
      if (record.place == ItemPlace::InRoom) count[kFloor] += record.count;
    }
    return count;
  };
  struct Case {
    const char* name;
    int moveX, moveY;  // the first move from the press, then the release point
    bool absolute;     // the release point is (moveX, moveY) itself
    std::string line;  // the start of the one "Inventar: " line, "" for none
    Where where;
  };
  const std::vector<Case> cases = {
      {"onto the companion", other.x + 2, other.y + 2, true, "Inventar: Salbe an " + companion.name + " gegeben",
       kCompanion},
      {"onto its holder", own.x + 2, own.y + 2, true, "Inventar: Salbe an " + hero->name + " gegeben", kHero},
      {"below the band", 320, 98, true, "", kHero},
      {"into the band", 320, 97, true, "Inventar: Salbe abgelegt", kFloor},
      {"within the slack", 6, 6, false, "Inventar: benutzt Salbe: ja", kUsed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items.giveItem(key, kit::kKitBeltPotion, 1, false);
    hud.openStatus(world);
    HudModel model;
    hud.fillModel(world, model);
    const std::vector<InventoryViewItem>& tiles = model.itemLists[kHudEquipmentList];
    ASSERT_EQ(tiles.size(), 1u);
    const TilePlace place = layoutEquipmentTiles(tiles)[0];
    ASSERT_TRUE(place.placed);
    const auto [x, y] = pointOnTile(*assets.spriteSet("c_items"), place);
    ASSERT_TRUE(spriteHitTest(*assets.spriteSet("c_items"), kTileHitImage, place.x, place.y, x, y));
    std::vector<std::int32_t> expected = pieces();
    --expected[kHero];
    if (c.where != kUsed) ++expected[c.where];

    CapturedLog log;
    EXPECT_TRUE(input(press(x, y)));
    InputFrame held = at(c.absolute ? x + 7 : x + c.moveX, c.absolute ? y : y + c.moveY);
    held.leftDown = true;
    EXPECT_TRUE(input(held));
    InputFrame release = at(c.absolute ? c.moveX : held.mouseX, c.absolute ? c.moveY : held.mouseY);
    if (c.absolute) {
      InputFrame there = release;
      there.leftDown = true;
      input(there);
    }
    release.leftReleased = true;
    EXPECT_TRUE(input(release));
    std::vector<std::string> said;
    for (const std::string& line : log.lines()) {
      if (line.rfind("Inventar: ", 0) == 0) said.push_back(line);
    }
    if (c.line.empty()) {
      EXPECT_TRUE(said.empty()) << said.front();
    } else {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].rfind(c.line, 0), 0u) << said[0];
    }
    EXPECT_EQ(pieces(), expected);
    input(keyFrame(kEscape));
  }
}

// The status screen names the hero it shows by the display name of its
// folder, centred under the big portrait, and Tab shows the next one.
TEST_F(HudControllerTest, TheStatusScreenNamesEachHeroByTheDisplayNameOfItsFolder) {
  settle(hud);
  addPartyMember(world, kit::kitGame().companion.name, hero->position);
  hud.openStatus(world);
  for (const std::string name : {"Vemur", "Ismera"}) {
    SCOPED_TRACE(name);
    HudModel model;
    addHeroRows(world, model);
    hud.fillModel(world, model);
    ASSERT_LT(static_cast<std::size_t>(hud.viewedHero(world)), model.heroes.size());
    EXPECT_EQ(model.heroes[static_cast<std::size_t>(hud.viewedHero(world))].name, name);
    Surface surface(640, 480);
    hud.draw(surface, world, model, 0.0);
    const int length = static_cast<int>(name.size());
    EXPECT_TRUE(halvex::test::statusLineAt(surface, assets, 44 - 3 * length + 3, 66, name));
    EXPECT_TRUE(input(keyFrame(krv::platform::vk::kTab)));
  }
}

// What the harbour chest and the trader give the party shows on the status
// screen: each thing a tile under its heading, and with the pointer on the
// tile its name on the description line; and each is announced by symbol
// and name when picked up.
TEST_F(HudControllerTest, EachThingOfTheChestAndTheShopHasATileUnderItsHeadingAndAName) {
  settle(hud);
  struct Thing {
    std::int32_t type;
    int column;  // 3 BACKPACK, 4 SHIELDS, 5 SWORDS, 7 POTIONS, 9 KEYS
    const char* name;
  };
  const Thing things[] = {{kit::kKitHallKey, 9, "Schl\xFCssel zur Halle"},
                          {kit::kKitHealingPotion, 7, "Heiltrank"},
                          {kit::kKitBeltPotion, 3, "Salbe"},
                          {kit::kKitSword, 5, "S\xE4" "bel"},
                          {kit::kKitChestShield, 4, "Lederschild"}};
  for (const Thing& thing : things) items.giveItem(key, thing.type, 1, false);
  hud.openStatus(world);
  HudModel model;
  addHeroRows(world, model);
  hud.fillModel(world, model);
  const std::vector<InventoryViewItem>& tiles = model.itemLists[kHudEquipmentList];
  const std::vector<TilePlace> places = layoutEquipmentTiles(tiles);
  const SpriteSet& sheet = *assets.spriteSet("c_items");
  for (const Thing& thing : things) {
    SCOPED_TRACE(thing.name);
    std::size_t i = 0;
    while (i < tiles.size() && items.state.find(tiles[i].itemId)->type != thing.type) ++i;
    ASSERT_LT(i, tiles.size());
    const TilePlace place = places[i];
    ASSERT_TRUE(place.placed);
    EXPECT_EQ(place.x, kTileLeft + kTileStep * thing.column);
    const auto [x, y] = pointOnTile(sheet, place);
    ASSERT_TRUE(spriteHitTest(sheet, kTileHitImage, place.x, place.y, x, y));
    EXPECT_TRUE(input(at(x, y)));
    HudModel shown = model;
    hud.fillModel(world, shown);
    Surface surface(640, 480);
    hud.draw(surface, world, shown, 0.0);
    EXPECT_TRUE(halvex::test::statusLineAt(surface, assets, 94, 68, thing.name));
    Surface symbol(640, 480);
    symbol.clear(halvex::test::kUnsetPixel);
    assets.spriteSet(tiles[i].symbolSet)->draw(symbol, assets.basePalette(), tiles[i].symbolImage, place.x, place.y);
    EXPECT_TRUE(halvex::test::drawnAlike(surface, symbol, "symbol"));
  }
  input(keyFrame(kEscape));

  // The notice of a thing picked up: its symbol and its name.
  for (const auto& [type, name] : std::vector<std::pair<std::int32_t, std::string>>{
           {kit::kKitHallKey, "Schl\xFCssel zur Halle"}, {kit::kKitBeltPotion, "Salbe"}, {kMoneyItem, "Gold"}}) {
    SCOPED_TRACE(name);
    items.showNotice(world, type, 10);
    HudModel notice;
    hud.fillModel(world, notice);
    EXPECT_FALSE(notice.noticeSymbolSet.empty());
    EXPECT_GE(notice.noticeSymbolImage, 0);
    EXPECT_EQ(notice.noticeText, name);
  }
}

TEST_F(HudControllerTest, WeaponKeysChooseAClassOnlyWhenOneIsEquipped) {
  settle(hud);
  items.giveItem(key, kit::kKitLongBow, 1, true);
  input(keyFrame('9'));
  EXPECT_EQ(items.state.activeClass[key], kEquipRangedWeapon);
  input(keyFrame('8'));  // no orb equipped
  EXPECT_EQ(items.state.activeClass[key], kEquipRangedWeapon);
}

}  // namespace
}  // namespace halvex::game::test
