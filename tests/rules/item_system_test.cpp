// The item operations on the kit game's items (kit_items.h): owner keys
// and equipment classes, giving and the counters, equipping, using,
// dropping, handing over, buying, picking up and placing room items, and
// the slots combat asks.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/rules/item_record.h"
#include "engine/world/engine_global_slot.h"
#include "tests/kit/temp_folder.h"
#include "tests/rules/item_world.h"

namespace halvex::game::test {
namespace {

using ItemSystemTest = ItemWorldTest;

// A character with an animation set keys by its folder as written; without one the name is
// lowercased, a leading kind letter dropped and trailing non-letters cut, so "Bkiste 3" becomes
// "kiste".
TEST(CharacterNameKey, FolderElseTheNameWithoutKindLetterAndTrailingNonLetters) {
  // The set is built once with only its folder filled in.
  const CharacterAnimationSet set = [] {
    CharacterAnimationSet s;
    s.folder = "Vemur";
    return s;
  }();
  struct Case {
    const char* name;
    const CharacterAnimationSet* set;
    const char* key;
  };
  const std::vector<Case> cases = {
      {"HVEMUR", &set, "Vemur"},     // the folder, unchanged
      {"hMira2.", nullptr, "mira"},  // kind letter, digits and dot go
      {"Bkiste 3", nullptr, "kiste"},
      {"nHändler!", nullptr, "händler"},
      {"h", nullptr, "h"},           // one character keeps its letter
      {"f12", nullptr, ""},          // nothing but digits after the kind letter
      {"xWache", nullptr, "xwache"},  // no kind letter
      {"", nullptr, ""},
  };
  for (const Case& c : cases) {
    // A fresh character per case, so no name or set carries over.
    Character character;
    character.name = c.name;
    character.animationSet = c.set;
    EXPECT_EQ(characterNameKey(character), c.key) << c.name;
  }
}

// The major class decides where it maps to a class; otherwise the category decides, and types that
// fit neither get kEquipNone.
TEST_F(ItemSystemTest, EquipClassesByMajorClassElseCategory) {
  struct Case {
    std::int32_t type;
    std::uint8_t equipClass;
  };
  const std::vector<Case> cases = {
      {5, kEquipOrb},                                  // major 2
      {kit::kKitLongBow, kEquipRangedWeapon},          // major 3
      {kit::kKitKnives, kEquipRangedWeapon},           // major 3
      {kit::kKitChargedItem, kEquipChargedItem},       // major 4
      {kit::kKitSpecialItem, kEquipSpecialAttack},     // major 8
      {kit::kKitSword, kEquipHandWeapon},              // category 3
      {kit::kKitShield, kEquipShield},                 // category 4
      {kit::kKitPhial, kEquipRangedWeapon},            // category 7
      {0, kEquipNone},                                 // major 1, an orb by category: none
      {3, kEquipNone},                                 // the demo bow: category 1
      {kit::kKitStoryItem, kEquipNone},                // category 13, hands 0
      {kit::kKitHealingPotion, kEquipNone},
      {4, kEquipNone},                                 // the key: major -1
      {9999, kEquipNone},                              // no definition
  };
  for (const Case& c : cases) EXPECT_EQ(items.equipClassOf(c.type), c.equipClass) << c.type;
}

TEST_F(ItemSystemTest, MoneyArrowsAndThrowingWeaponsGoToTheirCounters) {
  const std::int32_t gold = items.giveItem(key, kMoneyItem, 3, false);
  EXPECT_EQ(items.state.money, 3);
  // Money never stays as an item: the record is removed at once but keeps its count.
  EXPECT_EQ(item(gold).place, ItemPlace::Gone);  // gone from the start, count kept
  EXPECT_EQ(item(gold).count, 3);

  items.giveItem(key, kArrowsItem, 2, false);  // 12 an item from the "Arrows" row
  EXPECT_EQ(items.counter("Arrows"), 2 * kit::kKitArrowsPerItem);
  items.giveItem(key, kArrowsItem, 5, false);  // capped by the row
  EXPECT_EQ(items.counter("Arrows"), kit::kKitArrowCap);
  items.giveItem(key, kFireArrowsItem, 1, false);  // Wert20 before the row
  EXPECT_EQ(items.counter("Fire"), kit::kKitFireArrowsPerItem);

  const std::int32_t knives = items.giveItem(key, kit::kKitKnives, 2, false);
  EXPECT_EQ(item(knives).place, ItemPlace::Carried);
  // A second gift of knives answers the same record and also sets its equipped flag.
  EXPECT_EQ(items.giveItem(key, kit::kKitKnives, 3, true), knives);  // only the counter grows
  EXPECT_EQ(items.counter("Knives"), 5 * kit::kKitKnivesPerItem);
  EXPECT_TRUE(item(knives).equipped);
  items.giveItem(key, kit::kKitThrowingAxe, 1, false);  // no row: 10 an item
  EXPECT_EQ(items.counter("Axes"), 10);
  EXPECT_EQ(items.counter("Bombs"), 0);  // never given
  // An unknown type makes no record and answers 0.
  EXPECT_EQ(items.giveItem(key, 9999, 1, false), 0);
}

TEST_F(ItemSystemTest, SumsSaturateBeforeTheirCaps) {
  items.giveItem(key, kMoneyItem, INT32_MAX, false);
  items.giveItem(key, kMoneyItem, INT32_MAX, false);
  // Two gifts of INT32_MAX would overflow, so the sum stops at the top before the money cap is
  // applied.
  EXPECT_EQ(items.state.money, kDefaultMoneyCap);
  items.addToCounter("Axes", INT32_MAX);
  items.addToCounter("Axes", INT32_MAX);
  // The Axes counter has no cap, so it saturates at INT32_MAX.
  EXPECT_EQ(items.counter("Axes"), INT32_MAX);
  items.giveItem(key, kArrowsItem, INT32_MAX, false);  // count × per beyond 32 bits
  EXPECT_EQ(items.counter("Arrows"), kit::kKitArrowCap);
  const std::int32_t bread = items.giveItem(key, kit::kKitFood, INT32_MAX, false);
  items.giveItem(key, kit::kKitFood, INT32_MAX, false);
  // Merging into the bread stack saturates the count instead of wrapping.
  EXPECT_EQ(item(bread).count, INT32_MAX);

  hero->maxHitPoints = INT32_MAX;
  hero->hitPoints = INT32_MAX - 5;
  EXPECT_TRUE(items.useItem(world, hero->id, bread));
  // Healing 5 short of INT32_MAX saturates rather than wrapping.
  EXPECT_EQ(hero->hitPoints, INT32_MAX);
  hero->maxMagicPoints = INT32_MAX;
  hero->magicPoints = INT32_MAX - 1;
  const std::int32_t stones = items.placeRoomItem(world, "manastein", {0, 0, 0});
  item(stones).count = INT32_MAX;  // per × count beyond 32 bits
  items.pickUp(world, hero->id, stones);
  // Picking up INT32_MAX stones multiplies past 32 bits; the magic points saturate at INT32_MAX.
  EXPECT_EQ(hero->magicPoints, INT32_MAX);
}

TEST(ItemMoneyCap, AnAmmunitionRowNamedMoneyCapsIt) {
  kit::TempFolder folder;
  // The variant kit's data has an ammunition row named for money, whose cap replaces the default:
  // 499 plus 2 ends at that cap.
  kit::writeKitMoneyVariant(folder.path());
  const DataRoot root(folder.path());
  const GameData catalogue = buildGameData(root);
  ItemSystem items(catalogue, loadDoorKeysAndAmmo(root));
  items.giveItem("vemur", kMoneyItem, 499, false);
  items.giveItem("vemur", kMoneyItem, 2, false);
  EXPECT_EQ(items.state.money, kit::kKitVariantMoneyCap);
}

TEST_F(ItemSystemTest, StacksMergeAndDroppingSplitsOnlyStackableKinds) {
  const std::int32_t potions = items.giveItem(key, kit::kKitHealingPotion, 2, false);
  EXPECT_EQ(items.giveItem(key, kit::kKitHealingPotion, 3, false), potions);
  EXPECT_EQ(item(potions).count, 5);
  // Dropping a stackable stack of 5 splits off a new record of 1 lying in the current room,
  // leaving 4.
  const std::int32_t dropped = items.dropItem(world, potions, {10, 0, 20});
  EXPECT_NE(dropped, potions);
  EXPECT_EQ(item(potions).count, 4);
  EXPECT_EQ(item(dropped).count, 1);
  EXPECT_EQ(item(dropped).place, ItemPlace::InRoom);
  EXPECT_EQ(item(dropped).room, kit::kKitCampRoom);

  const std::int32_t sabres = items.giveItem(key, kit::kKitSword, 3, true);
  // A non-stackable stack is dropped whole under its own id, and taken off.
  EXPECT_EQ(items.dropItem(world, sabres, {0, 0, 0}), sabres);  // all three
  EXPECT_EQ(item(sabres).count, 3);
  EXPECT_FALSE(item(sabres).equipped);
  EXPECT_EQ(items.itemsCarriedBy(key).size(), 1u);  // the potions
  // An unknown id drops nothing and answers 0.
  EXPECT_EQ(items.dropItem(world, sabres + 1000, {}), 0);

  // Handing one potion over makes a record of one for the other owner,
  // which merges with a stack it already has.
  items.giveItem("mira", kit::kKitHealingPotion, 1, false);
  // One potion goes to "mira", whose own potion becomes a stack of 2; the giver keeps 3.
  EXPECT_TRUE(items.handOver(potions, "mira"));
  EXPECT_EQ(item(potions).count, 3);
  ASSERT_EQ(items.itemsCarriedBy("mira").size(), 1u);
  EXPECT_EQ(items.itemsCarriedBy("mira")[0]->count, 2);
  // An empty owner key is refused.
  EXPECT_FALSE(items.handOver(potions, ""));
}

TEST_F(ItemSystemTest, EquippingTakesOffWhatCannotBeUsedWithIt) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> before;  // equipped in this order
    std::int32_t then;
    std::vector<bool> stillEquipped;  // of before
  };
  const std::vector<Case> cases = {
      {"a shield takes off a two-handed weapon", {kit::kKitAxe}, kit::kKitShield, {false}},
      {"a shield takes off a ranged weapon and an orb", {kit::kKitLongBow, 5}, kit::kKitShield, {false, false}},
      {"a shield keeps a one-handed weapon", {kit::kKitSword}, kit::kKitShield, {true}},
      {"a two-handed weapon takes off the shield", {kit::kKitShield}, kit::kKitAxe, {false}},
      {"a ranged weapon takes off the shield", {kit::kKitShield}, kit::kKitLongBow, {false}},
      {"an orb takes off the shield", {kit::kKitShield}, 6, {false}},
      {"one item per class", {kit::kKitSword}, kit::kKitAxe, {false}},
      {"classes apart stay", {kit::kKitSword, kit::kKitChargedItem}, kit::kKitSpecialItem, {true, true}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty item state, the items equipped in the listed order.
    items.reset();
    std::vector<std::int32_t> ids;
    for (const std::int32_t type : c.before) ids.push_back(items.giveItem(key, type, 1, true));
    const std::int32_t last = items.giveItem(key, c.then, 1, true);
    EXPECT_TRUE(item(last).equipped) << c.what;
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(item(ids[i]).equipped, c.stillEquipped[i]) << c.what;
  }
  // The active class follows the weapon-like item; a shield sets it to 0.
  items.reset();
  items.giveItem(key, kit::kKitLongBow, 1, true);
  EXPECT_EQ(items.state.activeClass[key], kEquipRangedWeapon);
  items.giveItem(key, kit::kKitShield, 1, true);
  // After the bow, the shield leaves the active class at the hand weapon class.
  EXPECT_EQ(items.state.activeClass[key], kEquipHandWeapon);
  // A potion has no equipment class, so it cannot be equipped.
  EXPECT_FALSE(items.equip(key, items.giveItem(key, kit::kKitHealingPotion, 1, false)));
  // Equipping fails for a key that does not own the item.
  EXPECT_FALSE(items.equip("mira", items.giveItem(key, kit::kKitSword, 1, false)));
}

TEST_F(ItemSystemTest, UsingFoodPotionsAndEquipment) {
  hero->maxHitPoints = 60;
  hero->maxMagicPoints = 30;
  struct Case {
    const char* what;
    std::int32_t type;
    std::int32_t hp;
    std::int32_t magic;
    std::int32_t hpAfter;
    std::int32_t magicAfter;
    bool timed;
  };
  const std::vector<Case> cases = {
      {"a healing potion", kit::kKitHealingPotion, 10, 0, 10 + kit::kKitHealing, 0, false},
      {"healing stops at the maximum", kit::kKitHealingPotion, 50, 0, 60, 0, false},
      {"a value above its maximum is not lowered", kit::kKitHealingPotion, 70, 0, 70, 0, false},
      {"food", kit::kKitFood, 10, 0, 10 + kit::kKitFoodHealing, 0, false},
      {"M_POTION restores magic", kit::kKitMagicPotion, 10, 5, 10, 5 + kit::kKitMagicRestored, false},
      {"a potion with a duration", kit::kKitTimedPotion, 10, 5, 10, 5, true},
  };
  for (const Case& c : cases) {
    items.reset();
    hero->hitPoints = c.hp;
    hero->magicPoints = c.magic;
    // Two pieces are given: one use leaves 1, the next removes the record, and a third use fails.
    const std::int32_t id = items.giveItem(key, c.type, 2, false);
    EXPECT_TRUE(items.useItem(world, hero->id, id)) << c.what;
    EXPECT_EQ(hero->hitPoints, c.hpAfter) << c.what;
    EXPECT_EQ(hero->magicPoints, c.magicAfter) << c.what;
    EXPECT_EQ(item(id).count, 1) << c.what;
    ASSERT_EQ(items.state.timedEffects.size(), c.timed ? 1u : 0u) << c.what;
    if (c.timed) {
      EXPECT_EQ(items.state.timedEffects[0].endTick, world.tickCount + kit::kKitTimedTicks);
      EXPECT_EQ(items.state.timedEffects[0].ownerKey, key);
    }
    items.useItem(world, hero->id, id);
    EXPECT_EQ(item(id).place, ItemPlace::Gone) << c.what;  // used up
    EXPECT_FALSE(items.useItem(world, hero->id, id)) << c.what;
  }
  const std::int32_t sabre = items.giveItem(key, kit::kKitSword, 1, false);
  // Using equipment toggles it: on first, off again.
  EXPECT_TRUE(items.useItem(world, hero->id, sabre));
  EXPECT_TRUE(item(sabre).equipped);
  EXPECT_TRUE(items.useItem(world, hero->id, sabre));
  EXPECT_FALSE(item(sabre).equipped);
  // A story item cannot be used.
  EXPECT_FALSE(items.useItem(world, hero->id, items.giveItem(key, kit::kKitStoryItem, 1, false)));
  // Another member's item changes hands and is equipped.
  const std::int32_t shield = items.giveItem("mira", kit::kKitShield, 1, false);
  EXPECT_TRUE(items.useItem(world, hero->id, shield));
  EXPECT_EQ(item(shield).ownerKey, key);
  EXPECT_TRUE(item(shield).equipped);
}

TEST_F(ItemSystemTest, BuyingFromATraderThatOffersTheType) {
  Character& trader = *world.createCharacter("nHaendler", {100, 0, 0}, 0.0f, -1);
  items.giveToHolder(world, trader.id, kit::kKitLongBow, 1, false, false);
  items.giveToHolder(world, trader.id, kit::kKitHealingPotion, 1, false, false);
  items.giveItem(key, kMoneyItem, 100, false);
  const std::int32_t bought = engineGlobalSlot("items_bought");
  // The bow costs 90 of the 100, the bought count rises by one, and the buyer gets a new record
  // while the trader's two stay.
  EXPECT_TRUE(items.buyItem(world, trader.id, kit::kKitLongBow, key));
  EXPECT_EQ(items.state.money, 10);
  ASSERT_EQ(items.itemsCarriedBy(key).size(), 1u);
  EXPECT_EQ(items.itemsCarriedBy(key)[0]->type, kit::kKitLongBow);
  EXPECT_EQ(items.itemsHeldBy(trader.id).size(), 2u);  // the trader's stay
  EXPECT_EQ(world.engineGlobal(bought), 1);
  EXPECT_FALSE(items.buyItem(world, trader.id, kit::kKitHealingPotion, key));  // 30 > 10
  EXPECT_FALSE(items.buyItem(world, trader.id, kit::kKitSword, key));          // not offered
  EXPECT_EQ(items.state.money, 10);
  EXPECT_EQ(items.nearestItemHolder(world, 1000.0f), trader.id);
  // A trader is found within 1000 but not within 50.
  EXPECT_EQ(items.nearestItemHolder(world, 50.0f), 0);
}

TEST_F(ItemSystemTest, RoomItemsArePlacedOnceAndNeverAgainAfterTheyWereTaken) {
  // The item is found by name whatever its case.
  const std::int32_t sabre = items.placeRoomItem(world, "SAEBEL", {40, 0, 40});
  ASSERT_GT(sabre, 0);
  EXPECT_EQ(item(sabre).type, kit::kKitSword);
  EXPECT_EQ(items.placeRoomItem(world, "saebel", {40.5f, 0.5f, 39.5f}), sabre);  // within 1
  EXPECT_EQ(items.placeRoomItem(world, "laterne", {0, 0, 0}), 0);             // no such item
  // beginPickUp only marks the item as pending and puts its id in the clicked-character global;
  // pickUp then moves it.
  items.beginPickUp(world, hero->id, sabre);
  EXPECT_EQ(items.pendingItem, sabre);
  EXPECT_EQ(world.engineGlobal(worldGlobalSlots().clickedCharacter), sabre);
  items.pickUp(world, hero->id, sabre);
  EXPECT_EQ(item(sabre).place, ItemPlace::Carried);
  EXPECT_EQ(item(sabre).ownerKey, key);
  EXPECT_EQ(items.pendingItem, 0);
  EXPECT_EQ(items.state.noticeType, kit::kKitSword);
  EXPECT_EQ(items.state.noticeUntil, world.tickCount + kPickUpNoticeTicks);
  // After being taken, placing the same room item again answers -1, not the 0 of an unknown name.
  EXPECT_EQ(items.placeRoomItem(world, "saebel", {40, 0, 40}), -1);

  const std::int32_t gold = items.placeRoomItem(world, "gold", {0, 0, 0});
  item(gold).count = 7;
  items.pickUp(world, hero->id, gold);
  // Picked-up gold adds its count to the money.
  EXPECT_EQ(items.state.money, 7);
  hero->magicPoints = 0;
  hero->maxMagicPoints = 30;
  const std::int32_t stones = items.placeRoomItem(world, "manastein", {80, 0, 0});
  item(stones).count = 2;
  items.pickUp(world, hero->id, stones);
  // Each stone picked up adds kKitPickUpMagic magic points, and the record is removed.
  EXPECT_EQ(hero->magicPoints, 2 * kit::kKitPickUpMagic);
  EXPECT_EQ(item(stones).place, ItemPlace::Gone);
}

TEST_F(ItemSystemTest, TheCombatSlots) {
  Character& stranger = *world.createCharacter("nSchuetze", {}, 0.0f, -1);
  // A character outside the party, or a type needing no ammunition, may always shoot.
  EXPECT_TRUE(items.useAmmunition(world, stranger, kit::kKitLongBow));  // not in the party
  EXPECT_TRUE(items.useAmmunition(world, *hero, 3));                    // needs no ammunition

  const std::int32_t bow = items.giveItem(key, kit::kKitLongBow, 1, true);
  items.state.counters["Arrows"] = 1;
  EXPECT_TRUE(items.useAmmunition(world, *hero, kit::kKitLongBow));
  EXPECT_EQ(items.counter("Arrows"), 0);
  // An empty counter: the member switches to a weapon with ammunition, and
  // still does not shoot this time.
  const std::int32_t knives = items.giveItem(key, kit::kKitKnives, 1, false);
  // With the counter empty the shot is refused and the member switches to the knives, which are in
  // stock.
  EXPECT_FALSE(items.useAmmunition(world, *hero, kit::kKitLongBow));
  EXPECT_TRUE(item(knives).equipped);
  EXPECT_FALSE(item(bow).equipped);

  const std::int32_t ring = items.giveItem(key, kit::kKitSpecialItem, 1, true);
  item(ring).charge = 99;
  // A charge of 99 is not enough; the code appears only at 100.
  EXPECT_EQ(items.specialAttackCode(world, *hero), 0);
  item(ring).charge = 100;
  EXPECT_EQ(items.specialAttackCode(world, *hero), 0x3000C + kit::kKitSpecialBit);
  EXPECT_EQ(items.specialAttackCode(world, stranger), 0);
  // Spending the special attack sets the charge back to 0.
  items.spendSpecialCharge(world, *hero);
  EXPECT_EQ(item(ring).charge, 0);

  std::array<std::int32_t, 4> out{-1, -1, -1, -1};
  // A character outside the party fills no slots.
  EXPECT_FALSE(items.equipmentOf(world, stranger, out));
  const std::int32_t shield = items.giveItem(key, kit::kKitShield, 1, true);
  EXPECT_EQ(item(shield).shieldHits, kit::kKitShieldHits);  // from the definition
  EXPECT_TRUE(items.equipmentOf(world, *hero, out));
  // The third slot holds the equipped shield's type and the fourth its hits.
  EXPECT_EQ(out, (std::array<std::int32_t, 4>{-1, -1, kit::kKitShield, kit::kKitShieldHits}));  // knives: thrown
  items.setShieldHits(world, *hero, 3);
  EXPECT_EQ(item(shield).shieldHits, 3);
  // Negative hits are clamped to 0, which breaks the shield: count 0, removed and taken off.
  items.setShieldHits(world, *hero, -2);
  EXPECT_EQ(item(shield).shieldHits, 0);
  EXPECT_EQ(item(shield).count, 0);
  EXPECT_EQ(item(shield).place, ItemPlace::Gone);
  EXPECT_FALSE(item(shield).equipped);
}

TEST_F(ItemSystemTest, AHolderKeepsOneEquippedItemPerClassAndItsOrbIsTheLastEquipped) {
  Character& mage = *world.createCharacter("nMagier", {60, 0, 0}, 0.0f, -1);
  // Even an unequipped orb is reported by heldItem, at level 0.
  const std::int32_t first = items.giveToHolder(world, mage.id, 5, 1, false, false);
  std::int32_t type = -1;
  std::int32_t level = -1;
  ASSERT_TRUE(items.heldItem(mage.id, type, level));
  EXPECT_EQ(type, 5);
  EXPECT_EQ(level, 0);
  items.giveToHolder(world, mage.id, 6, 1, true, true);
  items.giveToHolder(world, mage.id, 7, 1, false, false);
  ASSERT_TRUE(items.heldItem(mage.id, type, level));
  EXPECT_EQ(type, 6);
  // Equipping a later orb leaves it as the one heldItem reports.
  const std::int32_t third = items.giveToHolder(world, mage.id, 7, 1, true, false);
  EXPECT_FALSE(items.state.find(first)->equipped);
  EXPECT_TRUE(item(third).equipped);
  ASSERT_TRUE(items.heldItem(mage.id, type, level));
  EXPECT_EQ(type, 7);
  // Giving to a holder stores its position.
  EXPECT_EQ(items.holderPositions.at(mage.id).x, 60.0f);
  // The hero is no holder, so heldItem fails.
  EXPECT_FALSE(items.heldItem(hero->id, type, level));
}

TEST(RoomItemKey, RoundsHalvesAwayFromZeroAndSaturates) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vec3 point;
    const char* key;
  };
  const std::vector<Case> cases = {
      {{2.5f, -2.5f, 0.4f}, "ovlen/lager#16#3,-3,0"},
      {{nan, 1e20f, -1e20f}, "ovlen/lager#16#0,2147483647,-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(roomItemKey("ovlen/lager", 16, c.point), c.key);
}

TEST_F(ItemSystemTest, ANewGameAndALoadForgetThePendingActionsOfTheOldGame) {
  ByteList saved;
  // The state saved from a fresh system is loaded in the second pass.
  ItemSystem fresh(*gameDataFor(root()), {});
  fresh.saveState(saved);
  // The same leftovers are set before the reset and before the load.
  for (const bool load : {false, true}) {
    items.pendingItem = 0x00B00001;
    items.pendingHero = hero->id;
    items.pendingChest = 77;
    items.lastRoomChange = 3;
    items.holderPositions[9] = Vec3{1, 2, 3};
    items.giveItem(key, kit::kKitSword, 1, false);
    if (load) {
      items.loadState(saved.data(), saved.size());
    } else {
      items.reset();
    }
    EXPECT_EQ(items.pendingItem, 0) << load;
    EXPECT_EQ(items.pendingHero, 0) << load;
    EXPECT_EQ(items.pendingChest, 0) << load;
    // The last room change returns to -1, not 0.
    EXPECT_EQ(items.lastRoomChange, -1) << load;
    EXPECT_TRUE(items.holderPositions.empty()) << load;
    EXPECT_TRUE(items.state.records.empty()) << load;
  }
}

}  // namespace
}  // namespace halvex::game::test
