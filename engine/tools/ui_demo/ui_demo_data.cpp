/*
 * Fills a HudModel with fixed demo content: three heroes, and item lists 0 to 6 plus the potion,
 * key, other and equipment lists. Every entry is built by makeInventoryViewItem. The six orbs come
 * from the first rows of kOrbRows. The equipment list copies the other lists, so it is filled
 * last.
 */
#include "engine/tools/ui_demo/ui_demo_data.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/ui/hud/orb_timelines.h"

namespace halvex {

namespace {

// The count passed for entries that carry none; stacked entries such as the three apples use real
// counts.
constexpr std::int32_t kNoCount = -1;
// The index of the item list that holds the orbs.
constexpr std::size_t kOrbList = 2;
constexpr std::int32_t kFirstOrbId = 20;
constexpr std::size_t kDemoOrbs = 6;

// The points are, in order: hit points and their maximum, magic points and their maximum, shield
// hits left and their maximum. For example, Vemur has 46/50, 21/30 and 30/40.
HudHeroRow heroRow(const char* name, std::int32_t portrait, std::array<std::int32_t, 6> points,
                   std::uint8_t inGroup, std::uint8_t current) {
  HudHeroRow row;
  row.name = name;
  row.portrait = portrait;
  row.hitPoints = points[0];
  row.maxHitPoints = points[1];
  row.magicPoints = points[2];
  row.maxMagicPoints = points[3];
  row.shieldHitsLeft = points[4];
  row.shieldHitsMax = points[5];
  row.inGroup = inGroup;
  row.current = current;
  return row;
}

std::vector<HudHeroRow> demoParty() {
  // Only Vemur gets an orb, a level and attributes; the other heroes keep HudHeroRow's defaults
  // beyond heroRow's fields.
  HudHeroRow vemur = heroRow("Vemur", 2, {46, 50, 21, 30, 30, 40}, 1, 1);
  vemur.orb = 0;
  vemur.level = 4;
  vemur.strength = 18;
  vemur.dexterity = 14;
  vemur.rangedSkill = 9;
  vemur.constitution = 16;
  vemur.wisdom = 11;
  vemur.armourClass = 6;
  // Ismera is in the group but not current, and Mub is outside the group, so each of the three bar
  // states is shown.
  HudHeroRow ismera = heroRow("Ismera", 3, {21, 45, 27, 30, 0, 0}, 1, 0);
  ismera.spellIcon = 5;
  return {std::move(vemur), std::move(ismera), heroRow("Mub", 4, {9, 60, 2, 20, 5, 30}, 0, 0)};
}

InventoryViewItem withGauge(InventoryViewItem item, std::int32_t gauge) {
  item.gauge = gauge;
  return item;
}

std::vector<InventoryViewItem> demoOrbs() {
  std::vector<InventoryViewItem> orbs;
  for (std::size_t i = 0; i < kDemoOrbs; ++i) {
    const OrbRow& row = kOrbRows[i];
    // The ids run from 20 to 25 with i, and only the first orb is equipped. Each row supplies the
    // orb's image and its name key.
    InventoryViewItem orb = makeInventoryViewItem(kFirstOrbId + static_cast<std::int32_t>(i), "p_main", row.orbId,
                                                  row.textKey, kNoCount, i == 0);
    // The item levels cycle through 1, 2, 3, 1, 2, 3 over the six orbs.
    orb.itemLevel = static_cast<std::int32_t>(i % 3 + 1);
    orbs.push_back(std::move(orb));
  }
  return orbs;
}

// Copies of the lists in the equipment view's order, each entry's slot the
// position of its list in that order.
std::vector<InventoryViewItem> equipmentView(const HudModel& model) {
  // Each slot copies one whole list. Slot 0 takes list 2, slot 1 takes list 1 and slot 2 takes
  // list 3, so an entry's slot is the position of its list in this table.
  constexpr std::array<std::size_t, 10> kSlotLists = {2, 1, 3, 10, 4, 0, 5, 8, 6, 9};
  std::vector<InventoryViewItem> view;
  for (std::size_t slot = 0; slot < kSlotLists.size(); ++slot) {
    // The loop iterates by value, so setting the slot does not touch the model's own lists.
    for (InventoryViewItem entry : model.itemLists[kSlotLists[slot]]) {
      entry.slot = static_cast<std::int32_t>(slot);
      view.push_back(std::move(entry));
    }
  }
  return view;
}

}  // namespace

InventoryViewItem makeInventoryViewItem(std::int32_t id, std::string symbolSet, std::int32_t symbolImage,
                                        std::string name, std::int32_t count, bool equipped) {
  InventoryViewItem item;
  item.itemId = id;
  item.symbolSet = std::move(symbolSet);
  item.symbolImage = symbolImage;
  item.name = std::move(name);
  item.count = count;
  // The flag is stored as 0 or 1.
  item.equipped = equipped ? 1 : 0;
  return item;
}

HudModel makeDemoHudModel() {
  HudModel model;
  model.heroes = demoParty();
  auto& lists = model.itemLists;
  // Of the four weapons, only the first is equipped.
  lists[0] = {makeInventoryViewItem(1, "p_main", 17, "S_SWORD", kNoCount, true),
              makeInventoryViewItem(2, "p_main", 40, "B_SWORD", kNoCount, false),
              makeInventoryViewItem(3, "p_main", 20, "BAT_AXE", kNoCount, false),
              makeInventoryViewItem(4, "p_main", 34, "WAR_HAM", kNoCount, false)};
  // The shortbow is the one entry with a count, a gauge and a reserved value at once: count 2,
  // gauge 70, reserved 3.
  InventoryViewItem shortbow = withGauge(makeInventoryViewItem(10, "p_main", 19, "SHORTBOW", 2, false), 70);
  shortbow.reserved = 3;
  lists[1] = {makeInventoryViewItem(9, "p_main", 16, "CATAPULT", 1, false), std::move(shortbow)};
  lists[kOrbList] = demoOrbs();
  lists[3] = {withGauge(makeInventoryViewItem(30, "p_misc", 8, "M_HORN", kNoCount, false), 35),
              makeInventoryViewItem(31, "p_main", 28, "R_O_SEE", kNoCount, false)};
  lists[4] = {makeInventoryViewItem(40, "p_pack", 24, "W_SHIELD", kNoCount, true),
              makeInventoryViewItem(41, "p_pack", 27, "S_SHIELD", kNoCount, false)};
  lists[5] = {withGauge(makeInventoryViewItem(50, "p_main", 7, "BERSERK", kNoCount, false), 100)};
  lists[6] = {makeInventoryViewItem(60, "p_pack", 16, "APPLE", 3, false),
              makeInventoryViewItem(61, "p_pack", 18, "BREAD", 1, false),
              makeInventoryViewItem(62, "p_pack", 19, "CHEESE", 2, false)};
  lists[kHudPotionList] = {makeInventoryViewItem(70, "p_pack", 8, "H_POTION", 2, false),
                           makeInventoryViewItem(71, "p_pack", 9, "M_POTION", 1, false)};
  lists[kHudKeyList] = {makeInventoryViewItem(80, "p_pack", 32, "GOLD_KEY", kNoCount, false),
                        makeInventoryViewItem(81, "p_pack", 33, "HALV_KEY", kNoCount, false)};
  lists[kHudOtherList] = {makeInventoryViewItem(90, "p_misc", 4, "T_BEAR", kNoCount, false)};
  // This must come after every other list is filled, because it copies the lists as they stand at
  // this point.
  lists[kHudEquipmentList] = equipmentView(model);
  model.selectedHero = 0;
  model.money = 137;
  model.arrows = 24;
  model.fire = 0;
  model.worldMapAvailable = 1;
  model.noticeSymbolSet = "p_pack";
  model.noticeSymbolImage = 16;
  model.mainMarker = 1;
  return model;
}

}  // namespace halvex
