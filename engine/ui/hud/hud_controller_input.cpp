// The HUD controller's input: which panel takes the tick, the status
// screen (handing pressed tiles to the inventory drag), the ring menu, and
// in the room the weapon keys, the ring menu's right click, floor items,
// chests and the keys of locked exits.
#include "engine/core/log.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/ui/hud/item_look.h"
#include "engine/ui/hud/item_report.h"
#include "engine/world/player_command.h"
#include "engine/world/player_writes.h"
#include "engine/world/pointer_targets.h"

namespace halvex {
namespace {

// A key's index into keyPressed, and the equip class that pressing it makes active.
struct WeaponKey {
  std::size_t key;
  std::uint8_t equipClass;
};
constexpr WeaponKey kWeaponKeys[] = {{'7', kEquipHandWeapon}, {'8', kEquipOrb}, {'9', kEquipRangedWeapon}};

// A right click over any party bar slot does not open the ring menu.
bool onPartySlot(const game::InputFrame& frame, const game::World& world) {
  for (std::size_t i = 0; i < world.party.size(); ++i) {
    if (PartyBar::slotRect(static_cast<int>(i)).contains(frame.mouseX, frame.mouseY)) return true;
  }
  return false;
}

}  // namespace

// Leaves the trade panel open; handleInput closes that separately when the room changes.
void HudController::closePanels() {
  ringOpen_ = false;
  statusOpen_ = false;
  drag_.cancel();
  ring_.close();
}

void HudController::openRing(const game::World& world) {
  closePanels();
  ringOpen_ = true;
  // The panels start at the selected hero, because viewedHero wraps this offset.
  heroOffset_ = world.selectedIndex;
}

void HudController::openStatus(const game::World& world) {
  // Reuses openRing's closing and hero offset, then shows the status screen instead of the ring
  // menu.
  openRing(world);
  ringOpen_ = false;
  statusOpen_ = true;
}

bool HudController::takesEscape(const game::World& world) const {
  const bool open = ringOpen_ || statusOpen_ || tradeOpen();
  // False until handleInput has seen the current room change count, since that call closes the
  // panels first.
  return open && world.room != nullptr && world.roomChangeCount == roomChangesSeen_;
}

bool HudController::handleInput(const game::InputFrame& frame, game::PointerTargets& targets, game::World& world,
                                std::vector<game::PlayerCommand>& walks) {
  // The pointer wishes are cleared every tick; each path below sets them again as needed.
  pointerShape_ = -1;
  pointerItem_ = -1;
  // Without a room, the HUD takes no input and the panels keep their state.
  if (world.room == nullptr) return false;
  // On the first tick after a room change the controller logs the item report and closes the
  // panels and any trade; roomChangesSeen_ starts at -1, so the first call normally does this too.
  if (world.roomChangeCount != roomChangesSeen_) {
    roomChangesSeen_ = world.roomChangeCount;
    logItemReport(world, *items_);
    closePanels();
    trade_.close();
  }
  // The trade panel comes first, then the status screen, then the ring menu, then the room.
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
  return worldInput(frame, targets, world, walks);
}

void HudController::statusInput(const game::InputFrame& frame, game::World& world) {
  pointerShape_ = kPointerPanel;
  // The model is rebuilt each tick, so the tile indexes match the current equipment list.
  const HudModel model = viewedModel(world);
  StatusScreen& screen = status_;
  const std::int32_t tile = screen.tileAt(frame.mouseX, frame.mouseY, model);
  const std::vector<InventoryViewItem>& tiles = model.itemLists[kHudEquipmentList];
  // A press on a valid tile only starts the drag; later ticks go to follow for as long as the drag
  // is active.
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
      // Steps one past the hero now viewed; viewedHero wraps the offset back into the party.
      heroOffset_ = viewedHero(world) + 1;
      break;
    default:
      break;
  }
  // Reached only when no drag is active; the screen's own shape replaces the panel shape.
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
      // The hero stays null when the viewed index is outside the party or its character is
      // missing.
      game::Character* hero = static_cast<std::size_t>(viewed) < world.party.size()
                                  ? world.findCharacter(world.party[static_cast<std::size_t>(viewed)].characterId)
                                  : nullptr;
      const ItemRecord* record = items_->state.find(result.itemId);
      // The record and its name are read before useItem runs.
      const std::string text = itemText(record != nullptr ? record->type : -1);
      // useItem is called only when there is a hero; the outcome is logged either way.
      const bool used = hero != nullptr && items_->useItem(world, hero->id, result.itemId);
      logLine("Kreismenü: %s benutzt %s: %s", characterDisplayName(hero).c_str(), text.c_str(), useOutcome(used));
      break;
    }
    case kRingOpenInventory:
      closePanels();
      // heroOffset_ is left as it is, so the status screen shows the same hero the ring menu
      // showed.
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
    // A class becomes active only if the hero has an item of that class equipped. When several
    // keys are pressed, the last match in the table wins.
    if (frame.keyPressed[weapon.key] && items_->equippedOfClass(key, weapon.equipClass) != nullptr) {
      items_->state.activeClass[key] = weapon.equipClass;
    }
  }
}

bool HudController::worldInput(const game::InputFrame& frame, game::PointerTargets& targets, game::World& world,
                               std::vector<game::PlayerCommand>& walks) {
  chooseWeapon(frame, world);
  // A right click without Ctrl, away from the party slots, opens the ring menu and takes the tick.
  if (frame.rightPressed && !frame.ctrl && !onPartySlot(frame, world)) {
    openRing(world);
    return true;
  }
  game::Character* hero = world.selectedCharacter();
  const bool click = frame.leftPressed && !frame.ctrl;
  // A floor item is checked before a chest, and a chest before an exit; an id of 0 means nothing
  // is there.
  if (const std::int32_t item = targets.floorItem(); item != 0) {
    pointerShape_ = kPointerTake;
    // Hovering without a click only sets the pointer shape; returning false leaves the input to
    // the session.
    if (!click || hero == nullptr) return false;
    const ItemRecord* record = items_->state.find(item);
    items_->beginPickUp(world, hero->id, item);
    // The hero walks to the item's position.
    walks.push_back(game::makeWalkCommand(record->position, false));
    logLine("Takt %lld: aufheben %s", static_cast<long long>(world.tickCount), itemText(record->type).c_str());
    return true;
  }
  if (const std::int32_t chest = targets.chest(); chest != 0) {
    pointerShape_ = kPointerTake;
    // While the pointer is over a chest, the symbol of the chest's key is shown beside it.
    pointerItem_ = items_->chestKeyOf(world, chest);
    if (!click || hero == nullptr) return false;
    // The walk is added only when the chest opening begins, but the click is taken either way.
    if (items_->beginOpenChest(world, hero->id, chest)) {
      walks.push_back(game::makeWalkCommand(world.findCharacter(chest)->position, false));
      logLine("Takt %lld: Truhe öffnen", static_cast<long long>(world.tickCount));
    }
    return true;
  }
  const std::int32_t exit = targets.exit();
  // Only locked exits that have a door entry get their key's symbol beside the pointer.
  if (exit >= 0 && world.itemSink().isExitLocked(world, exit)) {
    if (const DoorKeyEntry* door = items_->doorOfExit(world, exit)) pointerItem_ = door->keyItem;
  }
  // A click that hit no item or chest clears the pending action, and returning false lets the
  // input scheme handle it.
  if (click) items_->clearPending();
  return false;
}

}  // namespace halvex
