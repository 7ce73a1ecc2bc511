// Using food, potions and equipment; buying from a trader; picking items
// up from the floor and placing the room's scripted items.

#include <algorithm>
#include <cmath>

#include "common/files.h"
#include "engine/core/rect.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/growth_rules.h"
#include "engine/rules/item_record.h"
#include "engine/rules/item_system.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Magic restored per piece when a magic pick-up has no catalogue definition.
constexpr std::int32_t kMagicPerPickUp = 10;
// Largest distance, both across the floor and in height, at which a lying record counts as being
// at a given point in lyingAt.
constexpr float kSamePlace = 1.0f;

// value + gain, but never above max(value, maximum): a value already above
// its maximum is not lowered.
std::int32_t raisedTo(std::int32_t value, std::int64_t gain, std::int32_t maximum) {
  // Example: value 80, gain 30, maximum 100 gives min(110, 100) = 100; value 120, gain 30, maximum
  // 100 gives min(150, 120) = 120, so the value stays where it was.
  return clampToInt(std::min(std::int64_t{value} + gain, std::int64_t{std::max(value, maximum)}));
}

}  // namespace

// Only a carried record can be used; food and potions are eaten or drunk through consume, and any
// other type needs an equipment class. A record the character already owns is toggled: equipped if
// it was not, otherwise unequipped, and both count as success.
bool ItemSystem::useItem(World& world, std::int32_t characterId, std::int32_t id) {
  Character* character = world.findCharacter(characterId);
  ItemRecord* record = state.find(id);
  if (character == nullptr || record == nullptr || record->place != ItemPlace::Carried) return false;
  const std::string key = characterNameKey(*character);
  const ItemDef* item = definition(record->type);
  if (item == nullptr) return false;
  if (item->category == kFoodCategory || item->category == kPotionCategory) return consume(world, *character, *record);
  if (equipClassOf(record->type) == kEquipNone) return false;
  if (record->ownerKey == key) {
    if (!record->equipped) return equip(key, id);
    record->equipped = false;
    return true;
  }
  // The type and stack size are taken before handOver, which may change the record. When more than
  // one piece was carried, the new owner's piece is looked up by type rather than assumed to keep
  // this id.
  const std::int32_t type = record->type;
  const bool split = record->count > 1;
  handOver(id, key);
  const ItemRecord* mine = split ? carriedOfType(key, type, false) : state.find(id);
  if (mine != nullptr) equip(key, mine->id);
  return true;
}

// Food and healing potions raise hit points without lowering a value already above its maximum. A
// potion named M_POTION with no healing restores magic by value20. Any other potion adds a timed
// effect lasting value21 ticks, at least 1: with value21 0 it ends one tick later. The gesture
// plays and one piece is used only on success.
bool ItemSystem::consume(World& world, Character& character, ItemRecord& record) {
  const ItemDef* item = definition(record.type);
  if (item == nullptr) return false;
  const std::int32_t heal = itemHealAmount(*item);
  const char* gesture = nullptr;
  if (item->category == kFoodCategory) {
    character.hitPoints = raisedTo(character.hitPoints, heal, character.maxHitPoints);
    gesture = "eat";
  } else if (item->category == kPotionCategory) {
    if (heal >= 1) {
      character.hitPoints = raisedTo(character.hitPoints, heal, character.maxHitPoints);
    } else if (item->key == "M_POTION") {
      character.magicPoints = raisedTo(character.magicPoints, item->value20, character.maxMagicPoints);
    } else {
      const std::int64_t duration = std::max(1, item->value21);
      state.timedEffects.push_back({characterNameKey(character), record.type, world.tickCount + duration});
    }
    gesture = "drink";
  } else {
    return false;
  }
  playAction(world, character, gesture);
  useOnePiece(record);
  return true;
}

// The animation is loaded even when it will not play. It is skipped while the character walks or
// still has a path, so a gesture never cuts into movement. The length is frames − 1, but at least
// 1, so a one-frame animation still lasts one step.
void ItemSystem::playAction(World& world, Character& character, const std::string& name) {
  const std::string folder = character.animationSet != nullptr ? character.animationSet->folder : std::string();
  const AnimationInfo* animation = world.animationStore.loadAnimation(folder, name);
  if (animation == nullptr || !character.path.empty() || character.isMoving()) return;
  character.animation = animation->name;
  character.animationTime = 0.0f;
  character.playOnce = 1;
  character.motionState = kMotionOneShot;
  character.animationLength = std::max(1, animation->frames - 1);
}

// The trader must hold at least one record of the type. The price must be positive and no more
// than the money. One piece goes to the buyer's key.
bool ItemSystem::buyItem(World& world, std::int32_t traderId, std::int32_t type, const std::string& buyerKey) {
  const bool offered = std::any_of(state.records.begin(), state.records.end(), [&](const ItemRecord& r) {
    return r.place == ItemPlace::Held && r.ownerId == traderId && r.type == type;
  });
  const std::int32_t price = priceOf(type);
  if (!offered || price <= 0 || price > state.money) return false;
  state.money -= price;
  giveItem(buyerKey, type, 1, false);
  // The slot is looked up once and kept. The counter is raised through unsigned arithmetic, so it
  // wraps around instead of overflowing a signed value.
  static const std::int32_t boughtSlot = engineGlobalSlot("items_bought");
  world.setEngineGlobal(boughtSlot, static_cast<std::int32_t>(
                                        static_cast<std::uint32_t>(world.engineGlobal(boughtSlot)) + 1u));
  return true;
}

// Only records the request; finishPickUp in the tick walks it to completion. Any pending chest
// opening is cancelled, so only one of the two is pending at a time.
void ItemSystem::beginPickUp(World& world, std::int32_t memberId, std::int32_t id) {
  pendingChest = 0;
  world.setEngineGlobal(worldGlobalSlots().clickedCharacter, id);
  pendingHero = memberId;
  pendingItem = id;
}

// The item must still lie in the current room. Its room, type and position are remembered as
// taken, so placeRoomItem later answers −1 for it instead of placing it again.
void ItemSystem::pickUp(World& world, std::int32_t memberId, std::int32_t id) {
  Character* member = world.findCharacter(memberId);
  ItemRecord* record = state.find(id);
  if (member == nullptr || record == nullptr || world.room == nullptr || record->place != ItemPlace::InRoom ||
      record->room != world.room->name) {
    return;
  }
  state.takenRoomItems.insert(roomItemKey(record->room, record->type, record->position));
  const std::int32_t n = record->count;
  const std::int32_t type = record->type;
  const std::string key = characterNameKey(*member);
  const ItemDef* item = definition(type);
  // Money, both arrow kinds and throwing weapons are merged into the taker's stock through
  // giveItem, and the lying record goes. A magic pick-up is spent at once: value20 (at least 1)
  // per piece, so 3 pieces with value20 0 give 3 points. Anything else is carried as it is.
  if (type == kMoneyItem || type == kArrowsItem || type == kFireArrowsItem ||
      (item != nullptr && item->category == kThrowingWeaponCategory)) {
    record->place = ItemPlace::Gone;
    giveItem(key, type, n, false);
  } else if (type == kMagicPickUpItem) {
    const std::int32_t per = item == nullptr ? kMagicPerPickUp : std::max(1, item->value20);
    member->magicPoints = raisedTo(member->magicPoints, std::int64_t{per} * n, member->maxMagicPoints);
    record->place = ItemPlace::Gone;
  } else {
    carryRecord(*record, key);
  }
  playAction(world, *member, "duck");
  state.noticeType = type;
  state.noticeUntil = world.tickCount + kPickUpNoticeTicks;
  if (pendingItem == id) clearPending();
}

// A zero or negative duration still shows the notice for one tick.
void ItemSystem::showNotice(const World& world, std::int32_t type, std::int32_t ticks) {
  state.noticeType = type;
  state.noticeUntil = world.tickCount + std::max(1, ticks);
}

// Returns the first matching record in record order. The match is within kSamePlace across the
// floor and separately in height.
const ItemRecord* ItemSystem::lyingAt(const std::string& room, std::int32_t type, Vec3 point) const {
  for (const ItemRecord& record : state.records) {
    if (record.place != ItemPlace::InRoom || record.room != room || record.type != type) continue;
    const float dx = record.position.x - point.x;
    const float dz = record.position.z - point.z;
    if (std::sqrt(dx * dx + dz * dz) < kSamePlace && std::fabs(record.position.y - point.y) < kSamePlace) {
      return &record;
    }
  }
  return nullptr;
}

// The name is matched without regard to case, against catalogue items with a non-negative index.
// The result is 0 when there is no room or no match, and the id of a record already lying there,
// so that placing again does not duplicate it. It is −1 when the item was taken before; otherwise
// a new single-piece record is laid down and its id returned.
std::int32_t ItemSystem::placeRoomItem(World& world, const std::string& itemName, Vec3 position) {
  if (world.room == nullptr) return 0;
  const std::string name = toLower(itemName);
  const ItemDef* found = nullptr;
  for (const ItemDef& item : catalogue_->items) {
    if (item.index >= 0 && toLower(item.name) == name) {
      found = &item;
      break;
    }
  }
  if (found == nullptr) return 0;
  const std::string& room = world.room->name;
  if (const ItemRecord* lying = lyingAt(room, found->index, position)) return lying->id;
  if (state.takenRoomItems.count(roomItemKey(room, found->index, position)) != 0) return -1;
  ItemRecord& record = newRecord(found->index, 1);
  layDown(record, room, position);
  return record.id;
}

}  // namespace halvex::game
