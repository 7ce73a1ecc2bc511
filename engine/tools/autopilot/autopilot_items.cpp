// The autopilot's words of items: picking up, chests, equipping, using,
// buying and the check that the party carries an item.

#include <set>
#include <string>
#include <vector>

#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/tools/autopilot/route_step.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

// Ticks allowed for one item's pick-up before it counts as out of reach.
constexpr std::int32_t kPickUpLimit = 1500;
constexpr std::int32_t kChestLimit = 900;
constexpr std::int32_t kAfterChestTicks = 200;  // the chest spills its contents
// Reach passed to nearestItemHolder when looking for a trader.
constexpr float kTraderReach = 100000.0f;

// False when no character is selected.
bool heroDead(game::World& world) {
  const game::Character* hero = world.selectedCharacter();
  return hero != nullptr && hero->dead != 0;
}

}  // namespace

// "all" turns into type -1, which takes items of any type; otherwise step.number is the type.
bool Autopilot::commandTake(const RouteStep& step) {
  return takeItems(step.arguments[0] == "all" ? -1 : step.number);
}

bool Autopilot::commandLoot(const RouteStep&) { return lootChests(); }

bool Autopilot::commandEquip(const RouteStep& step) { return equip(step.number); }

bool Autopilot::commandUse(const RouteStep& step) { return useItem(step.number); }

// A trader of 0 is taken as no holder found. Any of the three failures gives the same message with
// the argument's text.
bool Autopilot::commandBuy(const RouteStep& step) {
  const std::int32_t trader = items.nearestItemHolder(world, kTraderReach);
  const game::Character* hero = world.selectedCharacter();
  if (trader == 0 || hero == nullptr || !items.buyItem(world, trader, step.number, characterNameKey(*hero))) {
    return fail("Kauf " + step.arguments[0] + " ging nicht");
  }
  return true;
}

bool Autopilot::commandHave(const RouteStep& step) {
  if (findCarriedItem(step.number) != nullptr) return true;
  return fail("Gegenstand " + step.arguments[0] + " fehlt");
}

// Each round waits until free, chooses a matching item in the room not yet marked unreachable,
// starts the pick-up and walks to the item. The loop ends when no candidate is left or there is no
// hero or room. With type -1 the run succeeds even if nothing was taken. A given type needs at
// least one taken item.
bool Autopilot::takeItems(std::int32_t type) {
  std::set<std::int32_t> unreachable;
  std::int32_t taken = 0;
  for (;;) {
    if (!waitFree(kFreeLimit)) return false;
    const game::Character* hero = world.selectedCharacter();
    if (hero == nullptr || world.room == nullptr) break;
    const ItemRecord* chosen = nullptr;
    for (const ItemRecord* item : items.itemsInRoom(world.room->name)) {
      // No break, so the last matching item in the list is chosen.
      if ((type == -1 || item->type == type) && !unreachable.contains(item->id)) chosen = item;
    }
    if (chosen == nullptr) break;
    // Copies: picking up changes the records.
    const std::int32_t id = chosen->id;
    const std::int32_t itemType = chosen->type;
    // The pick-up is registered before the walk is queued.
    items.beginPickUp(world, hero->id, id);
    world.queueCommand(game::makeWalkCommand(chosen->position, true));
    const std::string reason = failureReason;
    const bool picked = waitUntil(itemPickedUpCondition(id), kPickUpLimit);
    // Checked whether or not the pick-up worked; a dead hero ends the run without a new message.
    if (heroDead(world)) return false;
    if (picked) {
      ++taken;
      continue;
    }
    // An item out of reach is left; the run goes on with the next.
    failureReason = reason;
    // Marking the id keeps the next round from choosing the same item forever.
    unreachable.insert(id);
    printMessage("     Gegenstand %d nicht erreichbar\n", itemType);
  }
  if (type == -1 || taken > 0) return true;
  return fail("Gegenstand " + std::to_string(type) + " liegt hier nicht");
}

// Chests are the non-party characters whose names begin with 'b' or 'B' and that still hold
// contents. They are collected before any is visited. Each one is opened and walked to, then
// kAfterChestTicks ticks let it spill. A locked chest is reported with its key and skipped.
// Finally takeItems(-1) picks up everything in the room.
bool Autopilot::lootChests() {
  std::vector<std::int32_t> chests;
  for (const auto& [id, character] : world.characters) {
    if (character.inParty != 0 || character.name.empty()) continue;
    if (character.name[0] != 'b' && character.name[0] != 'B') continue;
    if (items.chestHasContents(world, id)) chests.push_back(id);
  }
  for (const std::int32_t chest : chests) {
    if (!waitFree(kFreeLimit)) return false;
    const game::Character* hero = world.selectedCharacter();
    const game::Character* box = world.findCharacter(chest);
    // Looked up again because waitFree ticks the world and can remove either character.
    if (hero == nullptr || box == nullptr) continue;
    if (!items.beginOpenChest(world, hero->id, chest)) {
      printMessage("     Truhe verschlossen (Schlüssel %d)\n", items.chestKeyOf(world, chest));
      continue;
    }
    world.queueCommand(game::makeWalkCommand(box->position, true));
    const std::string reason = failureReason;
    // The saved reason is restored, so an unreachable chest is reported but does not fail the
    // command.
    if (!waitUntil(chestEmptyCondition(chest), kChestLimit)) {
      failureReason = reason;
      printMessage("     Truhe nicht erreichbar\n");
    }
    for (std::int32_t i = 0; i < kAfterChestTicks; ++i) tick();
  }
  return takeItems(-1);
}

// An item already equipped counts as success. Otherwise the owner found by findCarriedItem uses
// it.
bool Autopilot::equip(std::int32_t type) {
  std::int32_t owner = 0;
  const ItemRecord* record = findCarriedItem(type, &owner);
  if (record == nullptr) return fail("Gegenstand " + std::to_string(type) + " nicht im Rucksack");
  if (record->equipped) return true;
  if (items.useItem(world, owner, record->id)) return true;
  return fail("Gegenstand " + std::to_string(type) + " nicht ausrüstbar");
}

bool Autopilot::useItem(std::int32_t type) {
  std::int32_t owner = 0;
  const ItemRecord* record = findCarriedItem(type, &owner);
  if (record == nullptr) return fail("Gegenstand " + std::to_string(type) + " nicht im Rucksack");
  if (items.useItem(world, owner, record->id)) return true;
  return fail("Gegenstand " + std::to_string(type) + " nicht benutzbar");
}

}  // namespace halvex
