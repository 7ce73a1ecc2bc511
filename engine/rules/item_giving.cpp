// Records made, merged and used up; giving items to party members and to
// other characters; equipping, dropping and handing over.

#include <algorithm>

#include "engine/core/rect.h"
#include "engine/rules/item_record.h"
#include "engine/rules/item_system.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kArrowsPerItem = 15;
constexpr std::int32_t kThrowsPerItem = 10;

// The ammunition row's integer n when the row exists and it is above 0.
std::int32_t ammoValue(const DoorKeyTables& tables, const std::string& name, std::size_t n) {
  const AmmoEntry* entry = findAmmoEntry(tables, name);
  return entry != nullptr && entry->values[n] > 0 ? entry->values[n] : 0;
}

const char* throwCounterName(std::int32_t type) {
  const AmmunitionCounter* counter = ammunitionCounterOf(type);
  return counter != nullptr && counter->thrown ? counter->name : nullptr;
}

}  // namespace

ItemRecord& ItemSystem::newRecord(std::int32_t type, std::int32_t count) {
  ItemRecord record;
  // The id is the base plus the serial. Both additions are done unsigned, so the serial wraps
  // instead of overflowing.
  record.id = static_cast<std::int32_t>(static_cast<std::uint32_t>(kItemIdBase) +
                                        static_cast<std::uint32_t>(state.nextSerial));
  state.nextSerial = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.nextSerial) + 1u);
  record.type = type;
  record.count = std::max(1, count);
  // A new record is gone until the caller places it somewhere.
  record.place = ItemPlace::Gone;
  const ItemDef* item = definition(type);
  // Shields start with the hit count stored in their definition's value20.
  if (item != nullptr && item->category == kShieldCategory) record.shieldHits = item->value20;
  // The returned reference points into the records vector. The next newRecord call may move the
  // vector's elements and invalidate it and any other record pointers.
  return state.records.emplace_back(std::move(record));
}

void ItemSystem::carryRecord(ItemRecord& record, const std::string& key) {
  // A stackable item joins an existing carried stack of the same type. The record it came from is
  // left gone with count 0.
  if (isStackable(record.type)) {
    for (ItemRecord& other : state.records) {
      if (&other == &record || other.place != ItemPlace::Carried || other.ownerKey != key ||
          other.type != record.type) {
        continue;
      }
      // The sum saturates at the 32-bit range.
      other.count = clampToInt(std::int64_t{other.count} + std::max(1, record.count));
      record.place = ItemPlace::Gone;
      record.count = 0;
      return;
    }
  }
  record.place = ItemPlace::Carried;
  record.ownerKey = key;
  record.ownerId = 0;
  record.room.clear();
  record.equipped = false;
}

void ItemSystem::useOnePiece(ItemRecord& record) {
  // clampToInt guards the subtraction. On reaching 0 the record is unequipped and gone, but stays
  // in the records vector.
  record.count = clampToInt(std::int64_t{record.count} - 1);
  if (record.count >= 1) return;
  record.count = 0;
  record.equipped = false;
  record.place = ItemPlace::Gone;
}

ItemRecord* ItemSystem::carriedOfType(const std::string& key, std::int32_t type, bool equippedOnly) {
  for (ItemRecord& record : state.records) {
    if (record.place == ItemPlace::Carried && record.ownerKey == key && record.type == type &&
        (!equippedOnly || record.equipped)) {
      return &record;
    }
  }
  return nullptr;
}

ItemRecord* ItemSystem::heldOfType(std::int32_t id, std::int32_t type) {
  for (ItemRecord& record : state.records) {
    if (record.place == ItemPlace::Held && record.ownerId == id && record.type == type) return &record;
  }
  return nullptr;
}

std::int32_t ItemSystem::moneyCap() const {
  // The cap comes from value 0 of the "Money" ammunition row. Without a positive row value the
  // default is used.
  const std::int32_t cap = ammoValue(tables_, "Money", 0);
  return cap > 0 ? cap : kDefaultMoneyCap;
}

void ItemSystem::addToCounter(const std::string& name, std::int64_t amount) {
  std::int32_t value = clampToInt(std::int64_t{counter(name)} + amount);
  const std::int32_t cap = ammoValue(tables_, name, 0);
  // Example: counter 40 plus 15 with a row cap of 50 stores 50.
  if (cap > 0) value = std::min(value, cap);
  state.counters[name] = value;
}

std::int32_t ItemSystem::giveItem(const std::string& key, std::int32_t type, std::int32_t count, bool equip) {
  const ItemDef* item = definition(type);
  if (item == nullptr) return 0;
  const std::int32_t n = std::max(1, count);
  if (type == kMoneyItem) {
    // Money only raises the money total up to the cap. The returned record is created but stays
    // gone.
    state.money = clampToInt(std::min<std::int64_t>(std::int64_t{state.money} + n, moneyCap()));
    return newRecord(type, n).id;
  }
  if (type == kArrowsItem || type == kFireArrowsItem) {
    const std::string name = type == kArrowsItem ? kArrowsCounter : kFireCounter;
    // Pieces per item come from the definition's value20, else from the row's value 2, else 15.
    // Example: 3 pieces with neither gives 45 arrows.
    std::int64_t per = item->value20 > 0 ? item->value20 : ammoValue(tables_, name, 2);
    if (per <= 0) per = kArrowsPerItem;
    addToCounter(name, std::int64_t{n} * per);
    return newRecord(type, n).id;
  }
  if (item->category == kThrowingWeaponCategory) {
    // Throwing weapons add n × (row value 2, or 10) to their counter, when the type has a thrown
    // counter.
    if (const char* name = throwCounterName(type)) {
      const std::int32_t fromRow = ammoValue(tables_, name, 2);
      addToCounter(name, std::int64_t{n} * (fromRow > 0 ? fromRow : kThrowsPerItem));
    }
    // A throwing weapon already carried is not duplicated. Its existing id is returned, optionally
    // equipped, and its count is unchanged.
    if (ItemRecord* carried = carriedOfType(key, type, false)) {
      const std::int32_t id = carried->id;
      if (equip) this->equip(key, id);
      return id;
    }
  }
  if (isStackable(type)) {
    if (ItemRecord* carried = carriedOfType(key, type, false)) {
      // A stackable type already carried grows by n pieces instead of getting a new record.
      carried->count = clampToInt(std::int64_t{carried->count} + n);
      return carried->id;
    }
  }
  ItemRecord& record = newRecord(type, n);
  const std::int32_t id = record.id;
  carryRecord(record, key);
  if (equip) this->equip(key, id);
  return id;
}

std::int32_t ItemSystem::giveToHolder(World& world, std::int32_t id, std::int32_t type, std::int32_t count,
                                      bool equip, bool noDrop) {
  if (definition(type) == nullptr) return 0;
  // Stackable items and money join the holder's held stack of the same type.
  if (isStackable(type) || type == kMoneyItem) {
    if (ItemRecord* held = heldOfType(id, type)) {
      held->count = clampToInt(std::int64_t{held->count} + std::max(1, count));
      return held->id;
    }
  }
  ItemRecord& record = newRecord(type, count);
  record.place = ItemPlace::Held;
  record.ownerId = id;
  record.room = world.room != nullptr ? world.room->name : std::string();
  record.noDrop = noDrop;
  const std::int32_t itemId = record.id;
  const std::uint8_t equipClass = equipClassOf(type);
  // Equipping unequips the holder's other held items of the same equipment class.
  if (equip && equipClass != kEquipNone) {
    for (ItemRecord& other : state.records) {
      if (other.place == ItemPlace::Held && other.ownerId == id && other.equipped &&
          equipClassOf(other.type) == equipClass) {
        other.equipped = false;
      }
    }
    // Looked up again by id, though no record was added since newRecord.
    state.find(itemId)->equipped = true;
  }
  // Remembers where the holder stood when it received the item.
  if (const Character* character = world.findCharacter(id)) holderPositions[id] = character->position;
  return itemId;
}

void ItemSystem::giveStartingItems(World& world, std::int32_t id, std::int32_t templateIndex) {
  const CharacterTemplate* characterTemplate = catalogue_->characterTemplate(templateIndex);
  if (characterTemplate == nullptr) return;
  for (const TemplateItem& entry : characterTemplate->items) {
    // Only template entries with flag bit 0 set are given, one piece each.
    if ((entry.flags & 1) != 0) giveToHolder(world, id, entry.item, 1, entry.equipped != 0, false);
  }
}

bool ItemSystem::equip(const std::string& key, std::int32_t id) {
  ItemRecord* record = state.find(id);
  if (record == nullptr || record->place != ItemPlace::Carried || record->ownerKey != key) return false;
  const std::uint8_t equipClass = equipClassOf(record->type);
  if (equipClass == kEquipNone) return false;
  // Two-handed, ranged and orb items need both hands, so they push off an equipped shield.
  const bool wide = isTwoHanded(record->type) || equipClass == kEquipRangedWeapon || equipClass == kEquipOrb;
  for (ItemRecord& other : state.records) {
    if (&other == record || other.place != ItemPlace::Carried || other.ownerKey != key || !other.equipped) continue;
    const std::uint8_t otherClass = equipClassOf(other.type);
    // Equipping a shield in turn unequips ranged weapons, orbs and two-handed items.
    const bool shieldOff = equipClass == kEquipShield && (otherClass == kEquipRangedWeapon ||
                                                          otherClass == kEquipOrb || isTwoHanded(other.type));
    if (otherClass == equipClass || shieldOff || (wide && otherClass == kEquipShield)) other.equipped = false;
  }
  record->equipped = true;
  // A shield makes the hand weapon the active class. Every other class becomes active itself.
  state.activeClass[key] = equipClass == kEquipShield ? kEquipHandWeapon : equipClass;
  return true;
}

void ItemSystem::layDown(ItemRecord& record, const std::string& room, Vec3 point) {
  record.place = ItemPlace::InRoom;
  record.room = room;
  record.position = point;
  record.ownerKey.clear();
  record.ownerId = 0;
  record.equipped = false;
}

std::int32_t ItemSystem::dropItem(World& world, std::int32_t id, Vec3 point) {
  ItemRecord* record = state.find(id);
  if (record == nullptr || record->place == ItemPlace::Gone || world.room == nullptr) return 0;
  // A stackable stack of more than one drops a single new piece, and its id is returned. A
  // non-stackable record drops whole, whatever its count.
  if (record->count > 1 && isStackable(record->type)) {
    record->count -= 1;
    record = &newRecord(record->type, 1);
  }
  layDown(*record, world.room->name, point);
  return record->id;
}

bool ItemSystem::handOver(std::int32_t id, const std::string& key) {
  ItemRecord* record = state.find(id);
  if (record == nullptr || record->place != ItemPlace::Carried || key.empty()) return false;
  // Handing to the current owner succeeds without change.
  if (record->ownerKey == key) return true;
  if (record->count < 2) {
    record->equipped = false;
    // A single piece moves whole and unequipped. carryRecord may merge it into the recipient's
    // stack.
    carryRecord(*record, key);
    return true;
  }
  // Larger stacks give up one piece as a new record.
  record->count -= 1;
  ItemRecord& piece = newRecord(record->type, 1);
  carryRecord(piece, key);
  return true;
}

}  // namespace halvex::game
