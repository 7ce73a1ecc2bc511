#pragma once
// The kit game's items of every item rule (rows of the item table of
// chars/items/weapons.sct, demo_tables.h) and its ammunition rows.
//
// Every row has a second name whose text in global.eng (demo_tables.h,
// kitRuleItemTexts) names the item for the player: the notice of an item
// taken and the status screen show it.
//
// Rows by item number (name, kind code → category, word 0's major class):
//   5, 6, 7  orbs "saeurekugel", "zeitkugel", "lichtkugel" (kind 6), major 2,
//            with their spell records (kit_orbs.h)
//   9        knives "messer", second name kKitKnivesKey ("Messer"), kind
//            11 (throwing), major 3, price 4, symbol kKitKnivesIcon
//   10       the long bow "langbogen", second name ITEM_LONGBOW (as the
//            arena's long bow), kind 2 (ranged), major 3, price 90
//   12       throwing axes "wurfaxt", second name ITEM_THROWING_AXE (as the
//            arena's), kind 11, major 3
//   13       bombs "bombe", kind 11, major 3
//   19       kKitSpecialItem "kampfring", kind 10, major 8, flag word
//            (word 4) 0x0400: bit 10
//   20       kKitChargedItem "donnerstab", kind 7, major 4
//   21       kKitHealingPotion "heiltrank", second name
//            kKitHealingPotionKey ("Heiltrank"), kind 4, word 0 0x00090000
//            (slot code 9: the status screen's POTIONS column), Wert20 25,
//            Wert21 0, price 30, symbol kKitHealingPotionIcon (p_pack
//            image 0): the ring menu's POTIONS list shows it
//   22       kKitMagicPotion "manatrank", second name "M_POTION"
//            ("Manatrank"), kind 4, Wert20 15, Wert21 90
//   23       kKitTimedPotion "krafttrank", kind 4, Wert20 0, Wert21 300
//   24       kKitPhial "phiole", kind 5
//   25       kKitFood "brot", kind 8, Wert20 10
//   26       kKitStoryItem "siegel", kind 14
//   27       kKitBeltPotion "salbe", second name kKitBeltPotionKey
//            ("Salbe"), kind 4, word 0 0xFFFE0000 (slot code -2: a tile of
//            the status screen's BACKPACK column), symbol
//            kKitBeltPotionIcon, Wert20 kKitBeltHealing, price 20
//   28       kKitBareItem "kiesel", kind 15 (story), no symbol
//   29       kKitChestShield "lederschild", ITEM_BUCKLER, kind 3 (shield),
//            major 6 (the shields' status tile), price 60, symbol
//            kKitChestShieldIcon, Wert20 kKitShieldHits: the harbour chest's
//            shield
//   30       kKitClub "knueppel", ITEM_CLUB, kind 1 (hand weapon), reach 2,
//            word 20 -> damage kKitClubDamage: the robbers' weapon
//   31..39   empty
//   then empty rows up to 83 but for
//   48       kKitHomeShield "holzschild", kind 3 (shield): the tutorial
//            chest's second item (kit_tutorial.h)
//   60       kKitStoreKey "lagerschluessel", second name "ITEM_STOREKEY"
//            ("Schlüssel zum Lager"), kind 13 (key), icon kKitStoreKeyIcon
//            (c_items image 5, an iron key beside the demo's ochre one):
//            opens the store's locked chest and its exit 0
//   61       kKitSealBreaker "siegelbrecher", kind 1 (hand weapon), word 13
//            kKitUnsealingIcon: equipped, it breaks the seals of chests
//   and
//   83       the magic pick-up "manastein", Wert20 5
//   85       money "gold", second name kKitMoneyKey ("Gold"), kind 0,
//            symbol kKitGoldIcon (c_items image 6, coins of its own beside
//            the status screen's money tile, image 2): the notice of gold
//            picked up shows it and its name
//   108      arrows "pfeile", Wert20 0 (per item from the "Arrows" row)
//   109      fire arrows "feuerpfeile", Wert20 6
// The key (4), the two-handed axe (17) and the shield (18) are the demo's.
//
// The store ovlen/lager (kit_game.h) has on its floor, in this order: the
// sabre (16), a healing potion, a bundle of arrows (108), the long bow, the
// belt potion (27), the bare item (28) and the store key (60). Its script
// then makes the chests of kitStoreChests, and chars/door_key.sct locks its
// exit 0 with the store key (kitStoreDoor).
//
// Ammunition rows after the demo's: "Arrows" 40 0 12 0 (cap 40, 12 per
// item), "Knives" 0 0 3 0, "Fire" 30 0 0 0. The money variant
// (writeKitMoneyVariant) adds "Money" 500 0 0 0.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/item_record.h"
#include "tests/kit/data_table_script.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

inline constexpr std::int32_t kKitHallKey = 4;  // the demo's key, which the harbour chest holds

// The items' symbols, which the demo draws (demo_symbols.h): icon code c is
// image c / 2 − 80 of p_pack, c / 2 − 180 of c_items, c / 2 − 200 of
// p_misc. The salve, the shield, the store key and the gold take images the
// HUD leaves free; the healing potion's is the ring menu's POTIONS too.
inline constexpr std::int32_t kKitHealingPotionIcon = 2 * (80 + 0);
inline constexpr std::int32_t kKitBeltPotionIcon = 2 * (80 + 2);
inline constexpr std::int32_t kKitChestShieldIcon = 2 * (180 + 8);
inline constexpr std::int32_t kKitHallKeyIcon = 2 * (180 + 1);
inline constexpr std::int32_t kKitStoreKeyIcon = 2 * (180 + 5);
inline constexpr std::int32_t kKitGoldIcon = 2 * (180 + 6);
inline constexpr std::int32_t kKitKnivesIcon = 2 * (200 + 1);
inline constexpr std::int32_t kKitKnives = 9;
// The texts of the trader's wares in global.eng (demo_tables.h).
inline constexpr const char* kKitKnivesKey = "ITEM_MESSER";
inline constexpr const char* kKitHealingPotionKey = "ITEM_HEILTRANK";
// The texts of the harbour chest's salve and gold in global.eng.
inline constexpr const char* kKitBeltPotionKey = "ITEM_SALBE";
inline constexpr const char* kKitMoneyKey = "ITEM_GOLD";
inline constexpr std::int32_t kKitLongBow = 10;
inline constexpr std::int32_t kKitThrowingAxe = 12;
inline constexpr std::int32_t kKitBomb = 13;
inline constexpr std::int32_t kKitSpecialItem = 19;
inline constexpr std::int32_t kKitSpecialBit = 10;
inline constexpr std::int32_t kKitChargedItem = 20;
inline constexpr std::int32_t kKitHealingPotion = 21;
inline constexpr std::int32_t kKitMagicPotion = 22;
inline constexpr std::int32_t kKitTimedPotion = 23;
inline constexpr std::int32_t kKitPhial = 24;
inline constexpr std::int32_t kKitFood = 25;
inline constexpr std::int32_t kKitStoryItem = 26;
inline constexpr std::int32_t kKitBeltPotion = 27;
inline constexpr std::int32_t kKitBareItem = 28;
inline constexpr std::int32_t kKitChestShield = 29;
inline constexpr std::int32_t kKitClub = 30;
inline constexpr std::array<std::int32_t, 4> kKitClubDamage{1, 3, 1, 0};
inline constexpr std::int32_t kKitHomeShield = 48;
inline constexpr std::int32_t kKitStoreKey = 60;
inline constexpr std::int32_t kKitSealBreaker = 61;
inline constexpr std::int32_t kKitUnsealingIcon = 56;

inline constexpr std::int32_t kKitHealing = 25;      // Wert20 of the healing potion
inline constexpr std::int32_t kKitBeltHealing = 12;  // Wert20 of the belt potion
inline constexpr std::int32_t kKitMagicRestored = 15;  // Wert20 of "M_POTION"
inline constexpr std::int32_t kKitTimedTicks = 300;
inline constexpr std::int32_t kKitFoodHealing = 10;
inline constexpr std::int32_t kKitPickUpMagic = 5;
inline constexpr std::int32_t kKitArrowCap = 40;
inline constexpr std::int32_t kKitArrowsPerItem = 12;
inline constexpr std::int32_t kKitKnivesPerItem = 3;
inline constexpr std::int32_t kKitFireArrowsPerItem = 6;
inline constexpr std::int32_t kKitVariantMoneyCap = 500;

using ItemRows = std::vector<std::vector<TableCell>>;

// The text of a rule item's second name in global.eng (Latin-1).
struct KitItemText {
  const char* key;
  const char* text;
};
// Those of the rows above but the orbs' (kit_orbs.h).
const std::vector<KitItemText>& kitRuleItemTexts();

// Rows 5 to 15 of the table.
ItemRows kitRuleRowsBelowSixteen();
// Rows 19 to 39.
ItemRows kitRuleRowsFrom19();
// Appends empty rows up to 83, then the rows 83 to 109 (empty between).
void appendKitHighRuleRows(ItemRows& items);
// Appends the kit's ammunition rows (name and address pairs) to the list's
// cells and their values as blocks of the script.
void addKitAmmoRows(DataTableScript& weapons, std::vector<TableCell>& ammo, bool moneyCapped);
// An item lying on the floor of the store ovlen/lager: its script creates
// each as "i" + name at the spot (create_char), which the items place as
// room items; without an item system they become characters.
struct KitFloorItem {
  std::string name;  // the item's first name
  std::int32_t type = 0;
  KitSpot spot;
};
const std::vector<KitFloorItem>& kitStoreItems();
// A chest of the store: its script creates it (create_char, state 0),
// sets its typed words (kind 7 index 24 bit 0x1000 locked with the key in
// kind 6 index 0; kind 7 index 28 bit 0x400000 sealed) and hands it its
// contents with add_item_to_char(chest, type, piecesWord, 0). Its id is
// data word kKitStoreChestWord + its index of the store's script.
struct KitChestItem {
  std::int32_t type = 0;
  std::int32_t piecesWord = 1;  // add_item_to_char's third argument
};
struct KitChest {
  std::string name;  // "BKISTE1": the kit chest's folder
  KitSpot spot;
  std::int32_t direction = 0;
  bool locked = false;
  std::int32_t key = -1;  // when locked
  bool sealed = false;
  std::vector<KitChestItem> contents;
};
inline constexpr std::uint32_t kKitStoreChestWord = 3;
// The chests in the order made: a locked one (kKitStoreKey) holding three
// items, spilling them onto the ground in front of it; a locked one whose
// key word is -1 holding the seal breaker; a sealed one holding gold; and
// one beside the shelf (the store's island, 330 above the ground), which
// its one item would be thrown onto.
inline constexpr std::size_t kKitLockedChest = 0;
inline constexpr std::size_t kKitKeylessChest = 1;
inline constexpr std::size_t kKitSealedChest = 2;
inline constexpr std::size_t kKitShelfChest = 3;
const std::vector<KitChest>& kitStoreChests();
// The store's errand, for a run that has no pointer on items: set data word
// kKitStoreErrandWord to 1 and the tick script has HVEMUR take the store key
// lying on the floor (fn_202 with the record id that create_char answered,
// kept in word kKitStoreKeyItemWord) and puts the locked chest into its
// opening state, so that the items' tick spills its contents; the word then
// reads 2.
inline constexpr std::uint32_t kKitStoreErrandWord = kKitStoreChestWord + 4;
inline constexpr std::uint32_t kKitStoreKeyItemWord = kKitStoreErrandWord + 1;
// The door-key record of the store's exit 0: key kKitStoreKey, flag bit 0,
// the point where a member stands to unlock it.
struct KitDoorKey {
  std::string area;  // as the table writes it
  std::string room;
  std::int32_t door = 0;
  std::int32_t key = 0;
  KitSpot point;
  std::int32_t flags = 0;
};
const KitDoorKey& kitStoreDoor();
// Writes levels/ovlen/lager/lager.sct and lists it in game.files.
void addKitStoreRoom(MinimalGameFolder& game);

// The trader of tessival/dockside: a new game's scene (kitStartScene,
// kit_room_scripts.h) creates it last, with its goods as its inventory list
// under global_inventory_p, each (item type, flags 0) handed to the items
// with add_item_to_char.
struct KitTrader {
  std::string name;
  KitSpot spot;
  std::int32_t direction = 0;
  std::vector<std::int32_t> goods;  // item types
};
const KitTrader& kitDocksideTrader();
// Its statements for the new game's block of dockside's initial script and
// its data items.
KitScriptLines kitDocksideTraderLines();

// The demo game (writeDemoGame) whose ammunition list caps "Money" at
// kKitVariantMoneyCap.
void writeKitMoneyVariant(const std::string& folder);

}  // namespace kit
