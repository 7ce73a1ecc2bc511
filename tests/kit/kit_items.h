#pragma once
// The kit game's items of every item rule (rows of the item table of
// chars/items/weapons.sct, demo_tables.h) and its ammunition rows.
//
// Rows by item number (name, kind code → category, word 0's major class):
//   5, 6, 7  orbs "erdkugel", "lichtkugel", "saeurekugel" (kind 6), major 2
//   9        knives "messer", kind 11 (throwing), major 3, price 4
//   10       the long bow "langbogen", kind 2 (ranged), major 3, price 90
//   12       throwing axes "wurfaxt", kind 11, major 3
//   13       bombs "bombe", kind 11, major 3
//   19       kKitSpecialItem "kampfring", kind 10, major 8, flag word
//            (word 4) 0x0400: bit 10
//   20       kKitChargedItem "donnerstab", kind 7, major 4
//   21       kKitHealingPotion "heiltrank", kind 4, Wert20 25, Wert21 0,
//            price 30
//   22       kKitMagicPotion "manatrank", second name "M_POTION", kind 4,
//            Wert20 15, Wert21 90
//   23       kKitTimedPotion "krafttrank", kind 4, Wert20 0, Wert21 300
//   24       kKitPhial "phiole", kind 5
//   25       kKitFood "brot", kind 8, Wert20 10
//   26       kKitStoryItem "siegel", kind 14
//   27..39   empty
//   then empty rows up to 83, and
//   83       the magic pick-up "manastein", Wert20 5
//   85       money "gold", kind 0
//   108      arrows "pfeile", Wert20 0 (per item from the "Arrows" row)
//   109      fire arrows "feuerpfeile", Wert20 6
// The key (4), the two-handed axe (17) and the shield (18) are the demo's.
//
// The store ovlen/lager (kit_game.h) has on its floor, in this order: the
// sabre (16), a healing potion, a bundle of arrows (108) and the long bow.
//
// Ammunition rows after the demo's: "Arrows" 40 0 12 0 (cap 40, 12 per
// item), "Knives" 0 0 3 0, "Fire" 30 0 0 0. The money variant
// (writeKitMoneyVariant) adds "Money" 500 0 0 0.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/data_table_script.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

inline constexpr std::int32_t kKitKnives = 9;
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
inline constexpr std::int32_t kKitMagicPickUp = 83;
inline constexpr std::int32_t kKitMoney = 85;
inline constexpr std::int32_t kKitArrows = 108;
inline constexpr std::int32_t kKitFireArrows = 109;

inline constexpr std::int32_t kKitHealing = 25;      // Wert20 of the healing potion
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
