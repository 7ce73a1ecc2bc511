/*
 * A reduced ItemSystem in namespace halvex that keeps its records and active classes as direct
 * members rather than in a saved state object. It sorts item types into equip classes with the
 * same major-then-category rules as the game's item system, and it answers the equipped,
 * active-item and room queries from the one record list. reset empties both containers.
 */
#include "engine/rules/item_system_stand_in.h"

#include <utility>

namespace halvex {
namespace {

constexpr std::int32_t kHandsOfHandWeapon = 3;

// Any unlisted major gives kEquipNone, which sends equipClassOf on to the category.
std::uint8_t classOfMajor(std::int32_t major) {
  switch (major) {
    case 2: return kEquipOrb;
    case 3: return kEquipRangedWeapon;
    case 4: return kEquipChargedItem;
    case 6: return kEquipShield;
    case 7: return kEquipHandWeapon;
    case 8: return kEquipSpecialAttack;
    default: return kEquipNone;
  }
}

std::uint8_t classOfCategory(const ItemDef& item) {
  switch (item.category) {
    case 7: return kEquipRangedWeapon;
    case 3: return kEquipHandWeapon;
    case 4: return kEquipShield;
    // Category 13 counts as a hand weapon only with hands equal to 3.
    case 13: return item.hands == kHandsOfHandWeapon ? kEquipHandWeapon : kEquipNone;
    default: return kEquipNone;
  }
}

}  // namespace

ItemSystem::ItemSystem(const GameData& catalogue, DoorKeyTables tables)
    : catalogue_(&catalogue), tables_(std::move(tables)) {}

void ItemSystem::reset() {
  // Only these two containers are cleared; the catalogue and door-key tables are kept.
  records.clear();
  activeClass.clear();
}

std::uint8_t ItemSystem::equipClassOf(std::int32_t type) const {
  const ItemDef* item = definition(type);
  if (item == nullptr) return kEquipNone;
  const std::uint8_t byMajor = classOfMajor(item->catMajor);
  return byMajor != kEquipNone ? byMajor : classOfCategory(*item);
}

const ItemRecord* ItemSystem::equippedOfClass(const std::string& key, std::uint8_t equipClass) const {
  // The first equipped match in record order is returned.
  for (const ItemRecord& record : records) {
    if (record.place == ItemPlace::Carried && record.equipped && record.ownerKey == key &&
        equipClassOf(record.type) == equipClass) {
      return &record;
    }
  }
  return nullptr;
}

const ItemRecord* ItemSystem::activeItemOf(const std::string& key) const {
  const auto active = activeClass.find(key);
  // An out-of-range or unmatched active class falls back to the hand weapon.
  if (active != activeClass.end() && active->second >= 0 && active->second < kEquipNone) {
    if (const ItemRecord* record = equippedOfClass(key, static_cast<std::uint8_t>(active->second))) return record;
  }
  return equippedOfClass(key, kEquipHandWeapon);
}

std::vector<const ItemRecord*> ItemSystem::itemsInRoom(const std::string& room) const {
  // The pointers follow record order and point into records.
  std::vector<const ItemRecord*> lying;
  for (const ItemRecord& record : records) {
    if (record.place == ItemPlace::InRoom && record.room == room) lying.push_back(&record);
  }
  return lying;
}

}  // namespace halvex
