// The HUD model: the item lists, counts, gauges and equipment view that
// fillHudModel builds from the party's items, which stack it shows, the
// rows' shields, orbs, stats and names, rows that stay tied to their party
// entries when an entry has no character, and the small word helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/hud/fill_hud_model.h"
#include "engine/ui/hud/hud_hero_rows.h"
#include "engine/ui/hud/hud_words.h"
#include "tests/ui/hud/hud_catalogue.h"

namespace halvex::test {
namespace {

std::string nameOf(std::int32_t type) { return "ITEM_" + std::to_string(type); }

// The entries of a type in the lists 0 to 10, with their list.
std::vector<std::pair<std::size_t, const InventoryViewItem*>> listed(const HudModel& model, std::int32_t type) {
  std::vector<std::pair<std::size_t, const InventoryViewItem*>> found;
  for (std::size_t list = 0; list < kHudEquipmentList; ++list) {
    for (const InventoryViewItem& item : model.itemLists[list]) {
      if (item.name == nameOf(type)) found.emplace_back(list, &item);
    }
  }
  return found;
}

const InventoryViewItem* equipmentEntry(const HudModel& model, std::int32_t type) {
  for (const InventoryViewItem& item : model.itemLists[kHudEquipmentList]) {
    if (item.name == nameOf(type)) return &item;
  }
  return nullptr;
}

class HudModelTest : public HudWorldTest {
 protected:
  // Vemur leads, Mira follows; the model has their rows.
  HudModel filled(std::int32_t hero) {
    HudModel model;
    addHeroRows(world, model);
    fillHudModel(world, items, hero, model);
    return model;
  }
};

TEST_F(HudModelTest, ItemsSortIntoListsWithCountsGaugesAndTheEquipmentView) {
  member("HVEMUR");
  member("HMIRA");
  carry("vemur", kFireOrb, 1, true).level = 3;
  carry("vemur", kSword);
  carry("mira", kBow, 1, true);
  carry("vemur", kKnives);
  carry("vemur", kAxes);
  carry("vemur", kShield, 1, true).shieldHits = 10;
  carry("vemur", kSpecial).charge = -5;
  carry("vemur", kWand).charge = 150;
  carry("vemur", kPotion);
  carry("mira", kPotion, 0);  // counts as one
  carry("vemur", kVial);
  carry("vemur", kFood, 3);
  carry("vemur", kStory);
  carry("vemur", kBareItem);
  carry("vemur", kKey);
  carry("vemur", kLooseKey);
  carry("vemur", kMoneyItem);
  carry("vemur", kArrowsItem);
  carry("vemur", kFireArrowsItem);
  carry("vemur", kUndefined);
  items.state.counters = {{"Arrows", 30}, {"Knives", 25}, {"Fire", 7}};
  items.state.money = 123;
  const HudModel model = filled(0);

  struct Case {
    std::int32_t type;
    int list;  // -1: in none of the lists 0 to 10
    std::int32_t count;
    std::int32_t gauge;
    std::int32_t level;
    bool equipped;
    std::int32_t slot;  // -1: not in the equipment view
    std::int32_t position;
    const char* label;
    std::int32_t labelValue;
  };
  const std::vector<Case> cases = {
      {kFireOrb, 2, -1, -1, 3, true, 0, 5, "LEVEL", 3},
      {kSword, 0, -1, -1, 0, false, 5, 2, "LEVEL", kSwordLevel},
      {kBow, 1, -1, 50, 0, false, 1, 1, "", 0},  // equipped by Mira only; 30 of 60 arrows
      {kKnives, 1, -1, 100, 0, false, 1, 0, "", 0},  // 25 of 20
      {kAxes, 1, -1, -1, 0, false, 1, 0, "", 0},  // no maximum
      {kShield, 4, -1, 25, 0, true, 4, 0, "DEFENCE", kShieldHits},
      {kSpecial, 5, -1, 0, 0, false, 6, 0, "", 0},
      {kWand, 3, -1, 100, 0, false, 2, 0, "LEVEL", 3},
      {kPotion, 8, 2, -1, 0, false, -1, 0, "", 0},
      {kVial, 8, 1, -1, 0, false, -1, 0, "", 0},  // class 1, but a vial
      {kFood, 6, 3, -1, 0, false, 3, 0, "", kFoodHealing},
      {kStory, 10, -1, -1, 0, false, -1, 0, "", 0},
      {kBareItem, -1, -1, -1, 0, false, -1, 0, "", 0},
      {kKey, 9, -1, -1, 0, false, 9, 0, "", 0},
      {kLooseKey, 10, -1, -1, 0, false, -1, 0, "", 0},
      {kMoneyItem, -1, -1, -1, 0, false, 9, 6, "", 0},
      {kArrowsItem, -1, -1, -1, 1, false, 0, 1, "", 0},  // major 2: an orb's class
      {kFireArrowsItem, -1, -1, -1, 0, false, 3, 0, "", 0},
      {kUndefined, -1, -1, -1, 0, false, -1, 0, "", 0},
  };
  std::size_t inEquipment = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const auto entries = listed(model, c.type);
    if (c.list < 0) {
      EXPECT_TRUE(entries.empty());
    } else {
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].first, static_cast<std::size_t>(c.list));
    }
    const InventoryViewItem* slotted = equipmentEntry(model, c.type);
    EXPECT_EQ(slotted != nullptr, c.slot >= 0);
    if (slotted != nullptr) {
      ++inEquipment;
      EXPECT_EQ(slotted->slot, c.slot);
      EXPECT_EQ(slotted->slotPosition, c.position);
      EXPECT_EQ(slotted->label, c.label);
      EXPECT_EQ(slotted->labelValue, c.labelValue);
    }
    for (const InventoryViewItem* item : {entries.empty() ? nullptr : entries[0].second, slotted}) {
      if (item == nullptr) continue;
      EXPECT_EQ(item->count, c.count);
      EXPECT_EQ(item->gauge, c.gauge);
      EXPECT_EQ(item->itemLevel, c.level);
      EXPECT_EQ(item->equipped, c.equipped ? 1 : 0);
      EXPECT_EQ(item->reserved, -1);
    }
  }
  EXPECT_EQ(model.itemLists[kHudEquipmentList].size(), inEquipment);
  EXPECT_TRUE(model.itemLists[7].empty());
  // Lists keep the order of the item types.
  ASSERT_EQ(model.itemLists[1].size(), 3u);
  EXPECT_EQ(model.itemLists[1][0].name, nameOf(kBow));
  EXPECT_EQ(model.itemLists[1][2].name, nameOf(kAxes));
  EXPECT_EQ(model.itemLists[0][0].symbolSet, "p_pack");
  EXPECT_EQ(model.itemLists[0][0].symbolImage, 0);

  EXPECT_EQ(model.money, 123);
  EXPECT_EQ(model.arrows, 30);
  EXPECT_EQ(model.fire, 7);
  // Vemur's shield and orb on his row; Mira carries neither.
  EXPECT_EQ(model.heroes[0].shieldHitsLeft, 10);
  EXPECT_EQ(model.heroes[0].shieldHitsMax, kShieldHits);
  EXPECT_EQ(model.heroes[0].orb, kFireOrb);
  EXPECT_EQ(model.heroes[1].shieldHitsMax, 0);
  EXPECT_EQ(model.heroes[1].orb, -1);
}

TEST_F(HudModelTest, AGroupShowsTheSelectedHerosStackAndItsEquippedOne) {
  member("HVEMUR");
  member("HMIRA");
  const std::int32_t first = carry("mira", kPotion, 2).id;
  carry("vemur", kPotion, 1);                                            // Vemur's first: shown
  const std::int32_t vemursLater = carry("vemur", kPotion, 1, true).id;  // and equipped: shown
  carry("vemur", kPotion, 1);                                            // not equipped: passed over
  const std::int32_t miraShield = carry("mira", kShield, 1, true).id;
  carry("vemur", kShield).shieldHits = -1;
  struct Case {
    std::int32_t hero;
    std::int32_t shownPotion;
    bool potionEquipped;
    std::int32_t shownShield;
    bool shieldEquipped;
    std::int32_t selectedRow;
  };
  const std::vector<Case> cases = {
      {0, vemursLater, true, miraShield + 1, false, 0},
      {1, first, false, miraShield, true, 1},
      {2, first, false, miraShield, false, -1},  // outside the party: no one's
      {-1, first, false, miraShield, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    const HudModel model = filled(c.hero);
    EXPECT_EQ(model.selectedHero, c.selectedRow);
    const auto potion = listed(model, kPotion);
    const auto shield = listed(model, kShield);
    ASSERT_EQ(potion.size(), 1u);
    ASSERT_EQ(shield.size(), 1u);
    EXPECT_EQ(potion[0].second->itemId, c.shownPotion);
    EXPECT_EQ(potion[0].second->count, 5);
    EXPECT_EQ(potion[0].second->equipped, c.potionEquipped ? 1 : 0);
    EXPECT_EQ(shield[0].second->itemId, c.shownShield);
    EXPECT_EQ(shield[0].second->equipped, c.shieldEquipped ? 1 : 0);
    // Vemur's shield has its hits whole, and so has its gauge when shown.
    if (c.shownShield != miraShield) {
      EXPECT_EQ(shield[0].second->gauge, 100);
    }
  }
}

TEST_F(HudModelTest, WithoutItemsTheListsAreEmptyAndTheRestIsFilled) {
  member("HVEMUR");
  member("HMIRA");
  items.state.money = 9;
  items.state.counters = {{"Arrows", 4}};
  items.state.noticeType = kPotion;
  world.storyState.mapUnlocked = 1;
  HudModel model;
  addHeroRows(world, model);
  model.itemLists[3].push_back({});  // a previous frame's entry goes
  fillHudModel(world, items, 0, model);
  for (const std::vector<InventoryViewItem>& list : model.itemLists) EXPECT_TRUE(list.empty());
  EXPECT_EQ(model.money, 9);
  EXPECT_EQ(model.arrows, 4);
  EXPECT_EQ(model.fire, 0);
  EXPECT_EQ(model.worldMapAvailable, 1);
  EXPECT_EQ(model.noticeSymbolSet, "c_items");
  EXPECT_EQ(model.noticeSymbolImage, 0);
  EXPECT_EQ(model.noticeText, "Tr\xE4nke des Lebens");

  const HudHeroRow& vemur = model.heroes[0];
  EXPECT_EQ(vemur.name, kVemurDisplayName);
  const std::vector<std::int32_t> stats = {vemur.level,        vemur.strength, vemur.dexterity,  vemur.rangedSkill,
                                           vemur.constitution, vemur.wisdom,   vemur.armourClass};
  EXPECT_EQ(stats, (std::vector<std::int32_t>{4, 11, 12, 13, 15, 14, 16}));
  const HudHeroRow& mira = model.heroes[1];
  EXPECT_EQ(mira.name, "HMIRA");  // a folder without display name or stats
  EXPECT_EQ(mira.level, 1);
  EXPECT_EQ(mira.strength, 0);
  EXPECT_EQ(mira.portrait, 2);

  items.state.noticeType = kUndefined;
  fillHudModel(world, items, 0, model);
  EXPECT_EQ(model.noticeSymbolSet, "");
  EXPECT_EQ(model.noticeSymbolImage, -1);
  EXPECT_EQ(model.noticeText, "");
}

// A party entry whose character is gone has no row; the rows after it
// keep showing their own members: shield, orb, stats, name, selection.
TEST_F(HudModelTest, RowsStayWithTheirEntriesPastAMissingCharacter) {
  member("HMIRA");
  world.party.push_back({999, 0});  // no such character
  member("HVEMUR");
  carry("vemur", kShield, 1, true);
  carry("vemur", kFireOrb, 1, true);
  carry("vemur", kSword, 1, true);
  world.selectedIndex = 2;
  world.party[2].selected = 1;
  const HudModel model = filled(2);
  ASSERT_EQ(model.heroes.size(), 2u);
  EXPECT_EQ(model.selectedHero, 1);
  const HudHeroRow& vemur = model.heroes[1];
  EXPECT_EQ(vemur.partyIndex, 2);
  EXPECT_EQ(vemur.name, kVemurDisplayName);
  EXPECT_EQ(vemur.current, 1);
  EXPECT_EQ(vemur.inGroup, 1);
  EXPECT_EQ(vemur.shieldHitsMax, kShieldHits);
  EXPECT_EQ(vemur.orb, kFireOrb);
  EXPECT_EQ(vemur.level, 4);
  EXPECT_EQ(model.heroes[0].shieldHitsMax, 0);
  EXPECT_EQ(model.heroes[0].orb, -1);
  EXPECT_EQ(model.heroes[0].current, 0);
  // The selected entry's items are listed as its own.
  const auto sword = listed(model, kSword);
  ASSERT_EQ(sword.size(), 1u);
  EXPECT_EQ(sword[0].second->equipped, 1);

  // The selected entry without a character names no row.
  world.selectedIndex = 1;
  HudModel none;
  addHeroRows(world, none);
  EXPECT_EQ(none.selectedHero, -1);
}

TEST(HudWords, PortraitsByExactLowerCaseName) {
  const std::vector<std::pair<const char*, std::int32_t>> cases = {
      {"pirev", 0}, {"ravund", 1}, {"vemur", 2}, {"nerilune", 3}, {"mub", 4},
      {"ismera", 5}, {"Vemur", -1}, {"vemur2", -1}, {"", -1}, {"mira", -1}};
  for (const auto& [name, index] : cases) EXPECT_EQ(heroPortraitIndex(name), index) << name;
}

TEST(HudWords, SplitUpperWordsUpperCasesLatin1AndEndsWordsAtHyphens) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"Tr\xE4nke des  Lebens ", {"TR\xC4NKE", "DES", "LEBENS"}},
      {"Feuer-Pfeile", {"FEUER-", "PFEILE"}},
      {"ab- cd", {"AB-", "CD"}},
      {"-", {"-"}},
      {"  ", {}},
      {"", {}},
      // ÷ (0xF7) and ÿ (0xFF) stay; þ (0xFE) and à (0xE0) rise.
      {"\xF7\xFF\xFE\xE0 z9", {"\xF7\xFF\xDE\xC0", "Z9"}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(splitUpperWords(text), words) << text;
}

TEST(HudWords, ItemSymbolOfAMissingOrBareDefinitionIsNone) {
  ItemDef item;
  EXPECT_EQ(itemSymbolOf(nullptr), (std::pair<std::string, std::int32_t>{"", -1}));
  item.iconIndex = 4;
  EXPECT_EQ(itemSymbolOf(&item), (std::pair<std::string, std::int32_t>{"", -1}));
  item.iconSheet = "p_pack";
  EXPECT_EQ(itemSymbolOf(&item), (std::pair<std::string, std::int32_t>{"p_pack", 4}));
}

}  // namespace
}  // namespace halvex::test
