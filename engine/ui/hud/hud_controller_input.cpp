// The HUD controller's input: which panel takes the tick, the status
// screen (handing pressed tiles to the inventory drag), the ring menu, and
// in the room the weapon keys, the ring menu's right click, floor items,
// chests and the keys of locked exits.
#include <cmath>

#include "engine/core/log.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/ui/hud/item_look.h"
#include "engine/ui/hud/item_report.h"
#include "engine/world/player_command.h"
#include "engine/world/player_writes.h"
#include "engine/world/screen_points.h"

namespace halvex {
namespace {

constexpr float kItemRise = 20.0f;            // floor items are aimed at this height
constexpr float kItemReach = 24.0f;           // pixels around a floor item that still hit
constexpr float kChestRise = 50.0f;
constexpr float kChestReachX = 40.0f;
constexpr float kChestReachY = 45.0f;

struct WeaponKey {
  std::size_t key;
  std::uint8_t equipClass;
};
constexpr WeaponKey kWeaponKeys[] = {{'7', kEquipHandWeapon}, {'8', kEquipOrb}, {'9', kEquipRangedWeapon}};

bool onPartySlot(const game::InputFrame& frame, const game::World& world) {
  for (std::size_t i = 0; i < world.party.size(); ++i) {
    if (PartyBar::slotRect(static_cast<int>(i)).contains(frame.mouseX, frame.mouseY)) return true;
  }
  return false;
}

}  // namespace

void HudController::closePanels() {
  ringOpen_ = false;
  statusOpen_ = false;
  drag_.cancel();
  ring_.close();
}

void HudController::openRing(const game::World& world) {
  closePanels();
  ringOpen_ = true;
  heroOffset_ = world.selectedIndex;
}

void HudController::openStatus(const game::World& world) {
  openRing(world);
  ringOpen_ = false;
  statusOpen_ = true;
}

bool HudController::takesEscape(const game::World& world) const {
  const bool open = ringOpen_ || statusOpen_ || tradeOpen();
  return open && world.room != nullptr && world.roomChangeCount == roomChangesSeen_;
}

bool HudController::handleInput(const game::InputFrame& frame, game::World& world) {
  pointerShape_ = -1;
  pointerItem_ = -1;
  if (world.room == nullptr) return false;
  if (world.roomChangeCount != roomChangesSeen_) {
    roomChangesSeen_ = world.roomChangeCount;
    logItemReport(world, *items_);
    closePanels();
    trade_.close();
  }
  if (tradeOpen()) {
    pointerShape_ = kPointerPanel;
    trade_.handleInput(frame, world);
    return true;
  }
  if (statusOpen_) {
    statusInput(frame, world);
    return true;
  }
  if (ringOpen_) {
    ringInput(frame, world);
    return true;
  }
  return worldInput(frame, world);
}

void HudController::statusInput(const game::InputFrame& frame, game::World& world) {
  pointerShape_ = kPointerPanel;
  const HudModel model = viewedModel(world);
  StatusScreen& screen = status_;
  const std::int32_t tile = screen.tileAt(frame.mouseX, frame.mouseY, model);
  const std::vector<InventoryViewItem>& tiles = model.itemLists[kHudEquipmentList];
  if (frame.leftPressed && tile >= 0 && static_cast<std::size_t>(tile) < tiles.size()) {
    drag_.start(tiles[static_cast<std::size_t>(tile)].itemId, frame.mouseX, frame.mouseY);
    return;
  }
  if (drag_.active()) {
    drag_.follow(frame, world, viewedHero(world));
    return;
  }
  switch (screen.handleInput(frame, model)) {
    case kStatusWorldMap:
      askForWorldMap(world);
      statusOpen_ = false;
      break;
    case kStatusClose:
      statusOpen_ = false;
      break;
    case kStatusNextHero:
      heroOffset_ = viewedHero(world) + 1;
      break;
    default:
      break;
  }
  pointerShape_ = screen.pointerShape();
}

void HudController::ringInput(const game::InputFrame& frame, game::World& world) {
  pointerShape_ = kPointerPanel;
  const HudModel model = viewedModel(world);
  const RingMenuResult result = ring_.handleInput(frame, model);
  switch (result.action) {
    case kRingClose:
      closePanels();
      break;
    case kRingUseItem: {
      const std::int32_t viewed = viewedHero(world);
      game::Character* hero = static_cast<std::size_t>(viewed) < world.party.size()
                                  ? world.findCharacter(world.party[static_cast<std::size_t>(viewed)].characterId)
                                  : nullptr;
      const ItemRecord* record = items_->state.find(result.itemId);
      const std::string text = itemText(record != nullptr ? record->type : -1);
      const bool used = hero != nullptr && items_->useItem(world, hero->id, result.itemId);
      logLine("Kreismenü: %s benutzt %s: %s", characterDisplayName(hero).c_str(), text.c_str(), useOutcome(used));
      break;
    }
    case kRingOpenInventory:
      closePanels();
      statusOpen_ = true;
      break;
    case kRingSwitchHero:
      heroOffset_ = viewedHero(world) + 1;
      break;
    default:
      break;
  }
}

void HudController::chooseWeapon(const game::InputFrame& frame, game::World& world) {
  const game::Character* hero = world.selectedCharacter();
  if (hero == nullptr) return;
  const std::string key = characterNameKey(*hero);
  for (const WeaponKey& weapon : kWeaponKeys) {
    if (frame.keyPressed[weapon.key] && items_->equippedOfClass(key, weapon.equipClass) != nullptr) {
      items_->state.activeClass[key] = weapon.equipClass;
    }
  }
}

std::int32_t HudController::floorItemAt(game::World& world, float x, float y) const {
  const ImageCamera& camera = world.room->camera;
  std::int32_t best = 0;
  float bestDepth = 0.0f;
  for (const ItemRecord* record : items_->itemsInRoom(world.room->name)) {
    const Vec3 aim{record->position.x, record->position.y + kItemRise, record->position.z};
    float px = 0.0f;
    float py = 0.0f;
    float depth = 0.0f;
    if (!camera.project(aim, px, py, depth, game::kPointerCameraNear)) continue;
    if (std::fabs(px - x) > kItemReach || std::fabs(py - y) > kItemReach) continue;
    if (best == 0 || depth < bestDepth) {
      best = record->id;
      bestDepth = depth;
    }
  }
  return best;
}

std::int32_t HudController::chestAt(game::World& world, float x, float y) const {
  const ImageCamera& camera = world.room->camera;
  std::int32_t found = 0;
  for (const auto& [id, character] : world.characters) {
    if (game::isPartyMember(world, character) || character.name.empty() || (character.name[0] != 'b' && character.name[0] != 'B')) {
      continue;
    }
    if (!items_->chestHasContents(world, id)) continue;
    const Vec3 aim{character.position.x, character.position.y + kChestRise, character.position.z};
    float px = 0.0f;
    float py = 0.0f;
    float depth = 0.0f;
    if (!camera.project(aim, px, py, depth, game::kPointerCameraNear)) continue;
    if (std::fabs(px - x) <= kChestReachX && std::fabs(py - y) <= kChestReachY) found = id;
  }
  return found;
}

bool HudController::worldInput(const game::InputFrame& frame, game::World& world) {
  chooseWeapon(frame, world);
  if (frame.rightPressed && !frame.ctrl && !onPartySlot(frame, world)) {
    openRing(world);
    return true;
  }
  const game::RoomPoint at = game::screenToRoom(world, frame, frame.mouseX, frame.mouseY);
  const auto x = static_cast<float>(at.x);
  const auto y = static_cast<float>(at.y);
  game::Character* hero = world.selectedCharacter();
  const bool click = frame.leftPressed && !frame.ctrl;
  if (const std::int32_t item = floorItemAt(world, x, y); item != 0) {
    pointerShape_ = kPointerTake;
    if (!click || hero == nullptr) return false;
    const ItemRecord* record = items_->state.find(item);
    items_->beginPickUp(world, hero->id, item);
    world.queueCommand(game::makeWalkCommand(record->position, false));
    logLine("Takt %lld: aufheben %s", static_cast<long long>(world.tickCount), itemText(record->type).c_str());
    return true;
  }
  if (const std::int32_t chest = chestAt(world, x, y); chest != 0) {
    pointerShape_ = kPointerTake;
    pointerItem_ = items_->chestKeyOf(world, chest);
    if (!click || hero == nullptr) return false;
    if (items_->beginOpenChest(world, hero->id, chest)) {
      world.queueCommand(game::makeWalkCommand(world.findCharacter(chest)->position, false));
      logLine("Takt %lld: Truhe öffnen", static_cast<long long>(world.tickCount));
    }
    return true;
  }
  const std::int32_t exit = game::exitAtScreenPoint(world, at.x, at.y);
  if (exit >= 0 && world.itemSink().isExitLocked(world, exit)) {
    if (const DoorKeyEntry* door = items_->doorOfExit(world, exit)) pointerItem_ = door->keyItem;
  }
  if (click) items_->clearPending();
  return false;
}

}  // namespace halvex
