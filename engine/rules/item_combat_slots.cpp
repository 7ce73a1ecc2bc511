// What the combat system reads of a party member's items: its equipment,
// its ammunition, the charge of its special-attack item and the hits left
// on its shield.

#include <algorithm>

#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Special attack codes are this base plus the index of the element bit, from 8 to 15.
constexpr std::int32_t kFirstSpecialSlotCode = 0x3000C;
constexpr int kFirstSpecialBit = 8;
constexpr int kLastSpecialBit = 15;

}  // namespace

bool ItemSystem::useAmmunition(World& world, const Character& character, std::int32_t rangedItemType) {
  // Characters outside the party never run out of ammunition.
  if (!isPartyMember(world, character)) return true;
  const std::string name = ammunitionCounterName(rangedItemType);
  if (name.empty()) return true;
  // Example: a counter at 1 drops to 0 and the shot is allowed. The next call finds it empty.
  if (counter(name) >= 1) {
    state.counters[name] = counter(name) - 1;
    return true;
  }
  const std::string key = characterNameKey(character);
  // With the counter empty, the first unequipped ranged or throwing weapon whose own counter still
  // holds ammunition is equipped. The shot itself still fails.
  for (const ItemRecord& record : state.records) {
    if (record.place != ItemPlace::Carried || record.ownerKey != key || record.equipped) continue;
    const ItemDef* item = definition(record.type);
    if (item == nullptr || (item->category != kRangedWeaponCategory && item->category != kThrowingWeaponCategory)) continue;
    const std::string own = ammunitionCounterName(record.type);
    if (own.empty() || counter(own) <= 0) continue;
    equip(key, record.id);
    break;
  }
  return false;
}

std::int32_t ItemSystem::specialAttackCode(World& world, const Character& character) {
  if (!isPartyMember(world, character)) return 0;
  const ItemRecord* special = equippedOfClass(characterNameKey(character), kEquipSpecialAttack);
  const ItemDef* item = special == nullptr ? nullptr : definition(special->type);
  // Only a fully charged special-attack item (charge 100 or more) yields a code.
  if (item == nullptr || special->charge < kFullCharge) return 0;
  const std::uint32_t flags = static_cast<std::uint32_t>(item->element);
  for (int b = kFirstSpecialBit; b <= kLastSpecialBit; ++b) {
    // The lowest set bit from 8 to 15 wins. Example: bit 10 gives 0x3000C + 10 = 0x30016.
    if ((flags & (1u << b)) != 0) return kFirstSpecialSlotCode + b;
  }
  return 0;
}

void ItemSystem::spendSpecialCharge(World& world, const Character& character) {
  if (!isPartyMember(world, character)) return;
  const std::string key = characterNameKey(character);
  for (ItemRecord& record : state.records) {
    if (record.place == ItemPlace::Carried && record.ownerKey == key && record.equipped &&
        equipClassOf(record.type) == kEquipSpecialAttack) {
      // Every equipped special-attack item of the member drops to charge 0, not only the first.
      record.charge = 0;
    }
  }
}

bool ItemSystem::equipmentOf(World& world, const Character& character, std::array<std::int32_t, 4>& out) {
  if (!isPartyMember(world, character)) return false;
  const std::string key = characterNameKey(character);
  // Returns false for members carrying nothing, leaving out untouched.
  if (itemsCarriedBy(key).empty()) return false;
  // Only slots with an equipped item are written. The others keep what the caller put there.
  if (const ItemRecord* hand = equippedOfClass(key, kEquipHandWeapon)) out[0] = hand->type;
  if (const ItemRecord* ranged = equippedOfClass(key, kEquipRangedWeapon)) out[1] = ranged->type;
  if (const ItemRecord* shield = equippedOfClass(key, kEquipShield)) {
    out[2] = shield->type;
    out[3] = shield->shieldHits;
  }
  return true;
}

void ItemSystem::setShieldHits(World& /*world*/, Character& character, std::int32_t hits) {
  const std::string key = characterNameKey(character);
  for (ItemRecord& record : state.records) {
    if (record.place != ItemPlace::Carried || record.ownerKey != key || !record.equipped ||
        equipClassOf(record.type) != kEquipShield) {
      continue;
    }
    // Only the first equipped shield is changed. Hits below 1 are stored as 0 and use up one piece
    // of the shield.
    record.shieldHits = std::max(0, hits);
    if (hits < 1) useOnePiece(record);
    return;
  }
}

}  // namespace halvex::game
