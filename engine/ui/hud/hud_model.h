#pragma once
// What the HUD screens show in one frame: a row per hero of the party, the
// item lists of the hero whose items are listed, the party's money and
// counters and the notice of an item just taken. Built anew every frame;
// the game session fills the hero rows, fillHudModel the rest.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

struct HudHeroRow {
  std::string name;
  std::int32_t portrait = -1;  // image of c_ports, c_gports and bigports
  std::int32_t hitPoints = 0;
  std::int32_t maxHitPoints = 1;  // at least 1
  std::int32_t magicPoints = 0;
  std::int32_t maxMagicPoints = 1;  // at least 1
  std::int32_t shieldHitsLeft = 0;
  std::int32_t shieldHitsMax = 0;  // 0: no shield
  std::uint8_t inGroup = 0;        // the member is in the active group
  std::uint8_t current = 0;        // the World's selected member
  std::int32_t spellIcon = -1;     // image of c_spells on the portrait
  std::int32_t orb = -1;           // item type 0..7 of the equipped orb
  std::int32_t level = 1;
  std::int32_t strength = 0;
  std::int32_t dexterity = 0;
  std::int32_t rangedSkill = 0;
  std::int32_t constitution = 0;
  std::int32_t wisdom = 0;
  std::int32_t armourClass = 0;
  // The party entry the row shows. Entries without a character have no
  // row, so rows and entries may part; -1 for rows made without a party,
  // which stand for the entry of their own place.
  std::int32_t partyIndex = -1;
};

struct InventoryViewItem {
  std::int32_t itemId = 0;
  std::string symbolSet;  // empty: no symbol
  std::int32_t symbolImage = -1;
  std::string name;  // a text key
  std::int32_t count = -1;  // -1: none shown
  std::int32_t reserved = -1;
  std::int32_t gauge = -1;  // 0..100; -1: none
  std::int32_t itemLevel = 0;
  std::uint8_t equipped = 0;
  std::int32_t slot = -1;  // equipment slot 0..9 (list 11 only)
  std::int32_t slotPosition = 0;
  std::string label;  // "LEVEL", "DEFENCE" or empty
  std::int32_t labelValue = 0;
};

// The item lists by number: 0 swords, 1 ranged, 2 orbs, 3 magical, 4
// shields, 5 specials, 6 food, 7 backpack (never filled), 8 potions, 9
// keys, 10 the rest, 11 the equipment view.
inline constexpr std::size_t kHudItemLists = 12;
inline constexpr std::size_t kHudPotionList = 8;
inline constexpr std::size_t kHudKeyList = 9;
inline constexpr std::size_t kHudOtherList = 10;
inline constexpr std::size_t kHudEquipmentList = 11;

struct HudModel {
  std::vector<HudHeroRow> heroes;   // in party order
  std::int32_t selectedHero = 0;    // the row whose items are listed
  std::array<std::vector<InventoryViewItem>, kHudItemLists> itemLists;
  std::int32_t money = 0;
  std::int32_t arrows = 0;
  std::int32_t fire = 0;
  std::uint8_t worldMapAvailable = 0;
  std::uint8_t showGauges = 1;
  std::string noticeSymbolSet;
  std::int32_t noticeSymbolImage = -1;  // -1: no notice
  std::string noticeText;               // Latin-1
  std::uint8_t mainMarker = 0;
};

}  // namespace halvex
