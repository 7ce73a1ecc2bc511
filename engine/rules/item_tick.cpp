// The items' share of every World tick: clean-up after a room change,
// flying items, the items of holders that died or vanished, chests, the
// pending pick-up and chest opening, timed potions, recharging and the
// end of the item notice.

#include <algorithm>

#include "engine/rules/item_system.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int64_t kChargedItemInterval = 6;
constexpr std::int64_t kSpecialItemInterval = 9;
constexpr float kDropSpacing = 40.0f;
constexpr std::int32_t kLastOrb = 7;

}  // namespace

void ItemSystem::tick(World& world) {
  if (world.room == nullptr) return;
  if (lastRoomChange != world.roomChangeCount) forgetLeftHolders(world);
  moveFlyingItems();
  dropItemsOfLostHolders(world);
  unsealChests(world);
  advanceChests(world);
  finishPickUp(world);
  finishChestOpening(world);
  std::erase_if(state.timedEffects, [&](const TimedEffect& effect) { return effect.endTick <= world.tickCount; });
  recharge(world);
  if (state.noticeType >= 0 && state.noticeUntil <= world.tickCount) state.noticeType = -1;
}

// Items held by characters of the room the party left go with them, unless
// the room keeps their holder.
void ItemSystem::forgetLeftHolders(World& world) {
  const std::string& room = world.room->name;
  for (ItemRecord& record : state.records) {
    if (record.place == ItemPlace::Held && record.room != room && !world.roomMemory.remembers(record.ownerId)) {
      record.place = ItemPlace::Gone;
    }
  }
  holderPositions.clear();
  lastRoomChange = world.roomChangeCount;
}

void ItemSystem::moveFlyingItems() {
  for (ItemRecord& record : state.records) {
    if (record.flightTicks <= 0) continue;
    const auto n = static_cast<float>(record.flightTicks);
    record.flightTicks -= 1;
    record.position = Vec3{record.position.x + (record.flightTarget.x - record.position.x) / n,
                           record.position.y + (record.flightTarget.y - record.position.y) / n,
                           record.position.z + (record.flightTarget.z - record.position.z) / n};
  }
}

// A holder that fell drops what it may drop where it was last seen, side by
// side; what it may not drop, and everything of a holder never seen, goes.
void ItemSystem::dropItemsOfLostHolders(World& world) {
  for (ItemRecord& record : state.records) {
    if (record.place != ItemPlace::Held || world.roomMemory.remembers(record.ownerId)) continue;
    const std::int32_t holderId = record.ownerId;
    if (const Character* holder = world.findCharacter(holderId)) {
      holderPositions[holderId] = holder->position;
      if (holder->dead == 0 || holder->inParty != 0 || record.noDrop) continue;
    }
    const auto seen = holderPositions.find(holderId);
    if (seen == holderPositions.end() || record.noDrop) {
      record.place = ItemPlace::Gone;
      continue;
    }
    Vec3 at = seen->second;
    for (ItemRecord& dropped : state.records) {
      if (dropped.place != ItemPlace::Held || dropped.ownerId != holderId || dropped.noDrop) continue;
      layDown(dropped, world.room->name, at);
      at.x += kDropSpacing;
    }
  }
}

void ItemSystem::finishPickUp(World& world) {
  if (pendingItem == 0) return;
  const ItemRecord* record = state.find(pendingItem);
  Character* hero = world.findCharacter(pendingHero);
  if (record == nullptr || hero == nullptr || record->place != ItemPlace::InRoom ||
      record->room != world.room->name) {
    clearPending();
    return;
  }
  if (horizontalDistance(hero->position, record->position) <= kPickUpReach) {
    hero->clearPath();
    pickUp(world, pendingHero, pendingItem);
  } else if (!hero->isMoving()) {
    clearPending();  // the member stopped short of it
  }
}

void ItemSystem::recharge(World& world) {
  const bool chargedTick = world.tickCount % kChargedItemInterval == 0;
  const bool specialTick = world.tickCount % kSpecialItemInterval == 0;
  for (ItemRecord& record : state.records) {
    if (record.place != ItemPlace::Carried) continue;
    if (record.type >= 0 && record.type <= kLastOrb) world.magic().grantOrb(record.type, 0);
    if (record.place != ItemPlace::Carried || record.charge >= kFullCharge) continue;
    const std::uint8_t equipClass = equipClassOf(record.type);
    if ((equipClass == kEquipChargedItem && chargedTick) || (equipClass == kEquipSpecialAttack && specialTick)) {
      record.charge += 1;
    }
  }
}

}  // namespace halvex::game
