// The HUD controller's input: the status screen with its drag and drop,
// the ring menu (the trade panel's is hud_controller_trade.cpp), and in the room the weapon keys, the ring menu's right
// click, floor items, chests and the keys of locked exits.
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/ui/hud/fill_hud_model.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/world/player_command.h"
#include "engine/world/player_writes.h"
#include "engine/world/pointer_targets.h"

namespace halvex {
namespace {

constexpr std::int32_t kDragSlack = 6;        // pixels the pointer moves before a press drags
constexpr std::int32_t kDropBandBottom = 97;  // a drag released up to here drops the item
constexpr float kDropRise = 60.0f;            // a dropped item's z above the hero's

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

std::string characterName(const game::Character* character) {
  return character != nullptr ? krv::latin1ToUtf8(character->name) : std::string("?");
}

const char* outcome(bool worked) { return worked ? "ja" : "nichts geschieht"; }

}  // namespace

void HudController::closePanels() {
  ringOpen_ = false;
  statusOpen_ = false;
  draggedItem_ = 0;
  draggedTile_ = -1;
  dragging_ = false;
  if (panels_) panels_->ring.close();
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
  return open && items_ != nullptr && world.room != nullptr && world.roomChangeCount == roomChangesSeen_;
}

bool HudController::handleInput(const game::InputFrame& frame, game::PointerTargets& targets, game::World& world,
                                std::vector<game::PlayerCommand>& walks) {
  pointerShape_ = -1;
  pointerItem_ = -1;
  if (items_ == nullptr || world.room == nullptr) return false;
  if (world.roomChangeCount != roomChangesSeen_) {
    roomChangesSeen_ = world.roomChangeCount;
    logItems(world);
    closePanels();
    closeTrade();
  }
  if (tradeOpen()) {
    tradeInput(frame, world);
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
  return worldInput(frame, targets, world, walks);
}

void HudController::statusInput(const game::InputFrame& frame, game::World& world) {
  pointerShape_ = kPointerPanel;
  const HudModel model = viewedModel(world);
  StatusScreen& screen = panels_->status;
  const std::int32_t tile = screen.tileAt(frame.mouseX, frame.mouseY, model);
  const std::vector<InventoryViewItem>& tiles = model.itemLists[kHudEquipmentList];
  if (frame.leftPressed && tile >= 0 && static_cast<std::size_t>(tile) < tiles.size()) {
    draggedTile_ = tile;
    draggedItem_ = tiles[static_cast<std::size_t>(tile)].itemId;
    dragStartX_ = pointerX_ = frame.mouseX;
    dragStartY_ = pointerY_ = frame.mouseY;
    dragging_ = false;
    return;
  }
  if (draggedItem_ != 0) {
    pointerX_ = frame.mouseX;
    pointerY_ = frame.mouseY;
    if (std::abs(pointerX_ - dragStartX_) > kDragSlack || std::abs(pointerY_ - dragStartY_) > kDragSlack) {
      dragging_ = true;
    }
    if (!frame.leftDown || frame.leftReleased) letGo(frame, world, model);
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

void HudController::letGo(const game::InputFrame& frame, game::World& world, const HudModel& /*model*/) {
  const std::int32_t id = draggedItem_;
  const bool dragged = dragging_;
  draggedItem_ = 0;
  draggedTile_ = -1;
  dragging_ = false;
  const ItemRecord* record = items_->state.find(id);
  const std::string text = itemText(record != nullptr ? record->type : -1);
  const std::int32_t viewed = viewedHero(world);
  const game::Character* user =
      static_cast<std::size_t>(viewed) < world.party.size()
          ? world.findCharacter(world.party[static_cast<std::size_t>(viewed)].characterId)
          : nullptr;
  if (!dragged) {
    const bool used = user != nullptr && items_->useItem(world, user->id, id);
    logLine("Inventar: benutzt %s: %s", text.c_str(), outcome(used));
    return;
  }
  for (std::size_t i = 0; i < world.party.size(); ++i) {
    if (!PartyBar::slotRect(static_cast<int>(i)).contains(frame.mouseX, frame.mouseY)) continue;
    const game::Character* member = world.findCharacter(world.party[i].characterId);
    if (member != nullptr && items_->handOver(id, characterNameKey(*member))) {
      logLine("Inventar: %s an %s gegeben", text.c_str(), characterName(member).c_str());
    }
    return;
  }
  if (frame.mouseY <= kDropBandBottom && user != nullptr) {
    const Vec3 at{user->position.x, user->position.y, user->position.z + kDropRise};
    items_->dropItem(world, id, at);
    logLine("Inventar: %s abgelegt", text.c_str());
  }
}

void HudController::ringInput(const game::InputFrame& frame, game::World& world) {
  pointerShape_ = kPointerPanel;
  const HudModel model = viewedModel(world);
  const RingMenuResult result = panels_->ring.handleInput(frame, model);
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
      logLine("Kreismenü: %s benutzt %s: %s", characterName(hero).c_str(), text.c_str(), outcome(used));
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

bool HudController::worldInput(const game::InputFrame& frame, game::PointerTargets& targets, game::World& world,
                               std::vector<game::PlayerCommand>& walks) {
  chooseWeapon(frame, world);
  if (frame.rightPressed && !frame.ctrl && !onPartySlot(frame, world)) {
    openRing(world);
    return true;
  }
  game::Character* hero = world.selectedCharacter();
  const bool click = frame.leftPressed && !frame.ctrl;
  if (const std::int32_t item = targets.floorItem(); item != 0) {
    pointerShape_ = kPointerTake;
    if (!click || hero == nullptr) return false;
    const ItemRecord* record = items_->state.find(item);
    items_->beginPickUp(world, hero->id, item);
    walks.push_back(game::makeWalkCommand(record->position, false));
    logLine("Takt %lld: aufheben %s", static_cast<long long>(world.tickCount), itemText(record->type).c_str());
    return true;
  }
  if (const std::int32_t chest = targets.chest(); chest != 0) {
    pointerShape_ = kPointerTake;
    pointerItem_ = items_->chestKeyOf(world, chest);
    if (!click || hero == nullptr) return false;
    if (items_->beginOpenChest(world, hero->id, chest)) {
      walks.push_back(game::makeWalkCommand(world.findCharacter(chest)->position, false));
      logLine("Takt %lld: Truhe öffnen", static_cast<long long>(world.tickCount));
    }
    return true;
  }
  const std::int32_t exit = targets.exit();
  if (exit >= 0 && world.itemSink().isExitLocked(world, exit)) {
    if (const DoorKeyEntry* door = items_->doorOfExit(world, exit)) pointerItem_ = door->keyItem;
  }
  if (click) items_->clearPending();
  return false;
}

}  // namespace halvex
