#pragma once
// An item of the item table of chars/items/weapons.sct; its position in
// the catalogue is the item number that scripts use.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

inline constexpr std::size_t kItemRecordWords = 24;

// Item categories (ItemDef::category) that the catalogue and the rules
// treat apart.
inline constexpr std::uint8_t kRangedWeaponCategory = 1;
inline constexpr std::uint8_t kThrowingWeaponCategory = 2;
inline constexpr std::uint8_t kHandWeaponCategory = 3;
inline constexpr std::uint8_t kShieldCategory = 4;
inline constexpr std::uint8_t kPotionCategory = 6;
inline constexpr std::uint8_t kPhialCategory = 7;
inline constexpr std::uint8_t kFoodCategory = 8;
inline constexpr std::uint8_t kMagicWeaponCategory = 10;

struct ItemDef {
  std::int32_t index = 0;
  std::array<std::int32_t, kItemRecordWords> raw{};  // the whole record
  std::int32_t catMajor = 0;  // word 0 >> 16, sign-extended
  std::int32_t catMinor = 0;  // word 0 & 0xFFFF
  std::int32_t kindCode = 0;  // word 1
  std::uint8_t category = 14;  // from kindCode (itemCategory)
  std::int32_t word2 = 0;
  std::int32_t word3 = 0;
  std::int32_t element = 0;  // word 4
  std::int32_t hands = 0;    // word 5
  std::int32_t nodeA = 0;    // words 6, 7
  std::int32_t nodeB = 0;
  std::string name;          // string at word 8
  std::string modelPath;     // chars/items/<name>.chr or chars/<name>/<name>.chr
  std::string key;           // string at word 9: the key of its global text
  std::string displayName;   // that global text
  std::vector<std::string> projectiles;  // extra templates listed at word 11
  std::int32_t word12 = 0;
  std::int32_t iconCode = 0;  // word 13
  std::string iconSheet;
  std::int32_t iconIndex = -1;
  std::int32_t reach = 0;   // word 15
  std::string text18;       // string at word 18
  std::int32_t value20 = 0;  // word 20 when it is no data address
  std::int32_t value21 = 0;
  std::array<std::int32_t, 4> damage{};  // hand and magic weapons: the words at word 20
  bool hasDamage = false;
  std::int32_t word23 = -1;  // potions and phials only
};

// The name a player reads: its global text, else the record's own name.
inline const std::string& shownName(const ItemDef& item) {
  return item.displayName.empty() ? item.name : item.displayName;
}

}  // namespace halvex
