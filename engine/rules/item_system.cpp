/*
 * Keeps and queries the item records of a running game: it sorts item types into equip classes
 * from their catalogue definitions, filters the shared record list by place and owner, answers
 * combat's questions about equipment, and saves or loads the item state. Every record lives in
 * state.records, and queries return pointers into that vector, which hold only until it next grows
 * or shrinks. The pending pick-up and chest fields and the seen holder positions sit beside the
 * saved state, are not written by saveState, and are cleared by reset and loadState.
 */
#include "engine/rules/item_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/rect.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_record.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kHandsOfHandWeapon = 3;
constexpr std::int32_t kTwoHands = 2;

// Any major class not listed gives kEquipNone, which makes equipClassOf fall back to the category.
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
    // Category 13 is a hand weapon only when its hands field is 3; with hands 2 it gives
    // kEquipNone.
    case 13: return item.hands == kHandsOfHandWeapon ? kEquipHandWeapon : kEquipNone;
    default: return kEquipNone;
  }
}

// Keeps the records' order; the pointers point into the caller's vector.
template <typename Keep>
std::vector<const ItemRecord*> recordsWhere(const std::vector<ItemRecord>& records, Keep keep) {
  std::vector<const ItemRecord*> found;
  for (const ItemRecord& record : records) {
    if (keep(record)) found.push_back(&record);
  }
  return found;
}

}  // namespace

// A linear search of the fixed table, so any type outside 8 to 14 gives null.
const AmmunitionCounter* ammunitionCounterOf(std::int32_t type) {
  // Type 8 shows the arrows' fill on the HUD, but its shots take none.
  static constexpr AmmunitionCounter kCounters[] = {
      {8, kArrowsCounter, false, false}, {9, "Knives", true, true},  {10, kArrowsCounter, false, true},
      {11, kArrowsCounter, false, true}, {12, "Axes", true, true},   {13, "Bombs", true, true},
      {14, kFireCounter, false, true},
  };
  for (const AmmunitionCounter& counter : kCounters) {
    if (counter.type == type) return &counter;
  }
  return nullptr;
}

std::string ammunitionCounterName(std::int32_t type) {
  const AmmunitionCounter* counter = ammunitionCounterOf(type);
  // Only a counter spent by shots gives a name: type 8 returns empty, just as a type with no row
  // does, while type 9 returns "Knives" and types 10 and 11 both return the arrows counter.
  return counter != nullptr && counter->spentByShots ? counter->name : std::string();
}

// For example, room "hall", type 5 and point (1.5, 0, -2.4) give "hall#5#2,0,-2". The 96-byte
// buffer has room for the type and three rounded coordinates.
std::string roomItemKey(const std::string& room, std::int32_t type, Vec3 point) {
  char text[96];
  std::snprintf(text, sizeof text, "#%d#%d,%d,%d", type, roundFloatToInt(point.x), roundFloatToInt(point.y),
                roundFloatToInt(point.z));
  return room + text;
}

ItemSystem::ItemSystem(const GameData& catalogue, DoorKeyTables tables)
    : catalogue_(&catalogue), tables_(std::move(tables)) {}

void ItemSystem::clearPending() {
  pendingItem = 0;
  pendingHero = 0;
  pendingChest = 0;
}

// Drops the transient tracking as well as the pending orders, so the tick starts without a
// remembered room change or holder positions.
void ItemSystem::forgetPending() {
  clearPending();
  lastRoomChange = -1;
  holderPositions.clear();
}

void ItemSystem::reset() {
  // The whole saved state is replaced before the transient fields are forgotten.
  state = ItemsState{};
  forgetPending();
}

std::int32_t ItemSystem::priceOf(std::int32_t type) const {
  const ItemDef* item = definition(type);
  // The price is the definition's word3; an unknown type costs 0.
  return item == nullptr ? 0 : item->word3;
}

std::int32_t ItemSystem::counter(const std::string& name) const {
  const auto found = state.counters.find(name);
  return found == state.counters.end() ? 0 : found->second;
}

std::vector<const ItemRecord*> ItemSystem::itemsHeldBy(std::int32_t id) const {
  return recordsWhere(state.records,
                      [&](const ItemRecord& r) { return r.place == ItemPlace::Held && r.ownerId == id; });
}

std::vector<const ItemRecord*> ItemSystem::itemsCarriedBy(const std::string& key) const {
  return recordsWhere(state.records,
                      [&](const ItemRecord& r) { return r.place == ItemPlace::Carried && r.ownerKey == key; });
}

std::vector<const ItemRecord*> ItemSystem::itemsInRoom(const std::string& room) const {
  return recordsWhere(state.records,
                      [&](const ItemRecord& r) { return r.place == ItemPlace::InRoom && r.room == room; });
}

std::vector<FloorItem> ItemSystem::floorItems(const std::string& room) const {
  std::vector<FloorItem> found;
  for (const ItemRecord* record : itemsInRoom(room)) found.push_back({record->id, record->position});
  return found;
}

std::vector<const ItemRecord*> ItemSystem::partyInventory(const World& world) const {
  std::vector<const ItemRecord*> all;
  for (const PartyMember& member : world.party) {
    const Character* character = world.findCharacter(member.characterId);
    // A party entry whose character no longer exists adds nothing.
    if (character == nullptr) continue;
    const std::vector<const ItemRecord*> carried = itemsCarriedBy(characterNameKey(*character));
    all.insert(all.end(), carried.begin(), carried.end());
  }
  return all;
}

std::uint8_t ItemSystem::equipClassOf(std::int32_t type) const {
  const ItemDef* item = definition(type);
  if (item == nullptr) return kEquipNone;
  const std::uint8_t byMajor = classOfMajor(item->catMajor);
  // The major class wins over the category: catMajor 7 with category 4 gives a hand weapon, not a
  // shield.
  return byMajor != kEquipNone ? byMajor : classOfCategory(*item);
}

bool ItemSystem::isStackable(std::int32_t type) const {
  const ItemDef* item = definition(type);
  if (item == nullptr) return false;
  // A definition is still required, even for kMagicPickUpItem, which stacks whatever its category.
  return item->category == kFoodCategory || item->category == kPotionCategory || item->category == kPhialCategory || type == kMagicPickUpItem;
}

bool ItemSystem::isTwoHanded(std::int32_t type) const {
  const ItemDef* item = definition(type);
  return item != nullptr && item->hands == kTwoHands;
}

const ItemRecord* ItemSystem::equippedOfClass(const std::string& key, std::uint8_t equipClass) const {
  // The first match in record order wins when two equipped records share a class.
  for (const ItemRecord& record : state.records) {
    if (record.place == ItemPlace::Carried && record.equipped && record.ownerKey == key &&
        equipClassOf(record.type) == equipClass) {
      return &record;
    }
  }
  return nullptr;
}

const ItemRecord* ItemSystem::activeItemOf(const std::string& key) const {
  const auto active = state.activeClass.find(key);
  // A stored class is used only when it lies in [0, kEquipNone) and something of that class is
  // equipped; otherwise the hand weapon answers, which may itself be null.
  if (active != state.activeClass.end() && active->second >= 0 && active->second < kEquipNone) {
    if (const ItemRecord* record = equippedOfClass(key, static_cast<std::uint8_t>(active->second))) return record;
  }
  return equippedOfClass(key, kEquipHandWeapon);
}

std::int32_t ItemSystem::nearestItemHolder(World& world, float maxDistance) const {
  const Character* reference = world.selectedCharacter();
  // Without a selected character there is no reference point, so the answer is 0.
  if (reference == nullptr) return 0;
  float best = maxDistance;
  std::int32_t nearest = 0;
  for (const auto& [id, character] : world.characters) {
    if (character.inParty != 0 || world.isEnemy(character)) continue;
    const std::int32_t owner = id;  // clang 14 cannot capture a structured binding
    const bool holds = std::any_of(state.records.begin(), state.records.end(), [&](const ItemRecord& r) {
      return r.place == ItemPlace::Held && r.ownerId == owner;
    });
    if (!holds) continue;
    const float dx = character.position.x - reference->position.x;
    const float dz = character.position.z - reference->position.z;
    // Only the horizontal distance counts; height differences are ignored.
    const float distance = std::sqrt(dx * dx + dz * dz);
    // With >=, a holder exactly at maxDistance counts, and on a tie the one met later in the
    // iteration replaces the earlier.
    if (best >= distance) {
      best = distance;
      nearest = id;
    }
  }
  return nearest;
}

bool ItemSystem::heldItem(std::int32_t id, std::int32_t& itemType, std::int32_t& level) {
  const ItemRecord* chosen = nullptr;
  for (const ItemRecord& record : state.records) {
    // Only held records of types 0 to 7 are considered.
    if (record.place != ItemPlace::Held || record.ownerId != id || record.type < 0 || record.type > 7) continue;
    // An equipped record replaces any earlier choice, so the last equipped one wins; when none is
    // equipped, the first match stays.
    if (chosen == nullptr || record.equipped) chosen = &record;
  }
  if (chosen == nullptr) return false;
  itemType = chosen->type;
  // The stored level is reported one lower, so a stored 1 gives 0.
  level = chosen->level - 1;
  return true;
}

bool ItemSystem::saveState(std::vector<std::uint8_t>& out) {
  ItemsState::write(state, out);
  return true;
}

void ItemSystem::validateState(const std::uint8_t* data, std::size_t length) {
  (void)ItemsState::read(data, length);
}

// The loaded game starts as a fresh session would: nothing the replaced
// game ordered or saw is carried into it.
void ItemSystem::loadState(const std::uint8_t* data, std::size_t length) {
  // If read throws, the assignment never happens, so the current state stays as it was.
  state = ItemsState::read(data, length);
  forgetPending();
}

}  // namespace halvex::game
