// The game mode's menus and pages: the title menu, the save and load
// pages, the game menu and its options pages, and changed options taken
// into the settings.

#include <exception>

#include "common/settings.h"
#include "engine/audio/volumes.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/game/game_mode_run.h"
#include "engine/game/game_session.h"
#include "engine/game/room_label.h"
#include "engine/game/save_slot_entries.h"
#include "engine/game/saving.h"
#include "engine/render/asset_cache.h"
#include "engine/world/world.h"

namespace halvex::game {

// The menu's result is handled before its page is read, so a press that changes both the options
// and the page has both effects in the same tick.
void GameMode::handleTitleMenu(const InputFrame& frame) {
  const MainMenuResult result = mainMenu_->handleInput(frame);
  if (result.action == kMainMenuStart) {
    flow_.newGame();
  } else if (result.action == kMainMenuQuit) {
    flow_.quit();
  } else if (result.action == kMainMenuOptionsChanged) {
    applyOptions(*mainMenu_);
  }
  // The slot menu takes the place of the title menu's own load page.
  const std::int32_t page = mainMenu_->page();
  // Setting the title menu back to its main page comes before the switch; if it stayed on the load
  // page, the next tick back on the title menu would open the slot menu again.
  if (page == kMainMenuPageLoad) {
    mainMenu_->setPage(kMainMenuPageMain);
    flow_.openLoad();
    openSlotMenu(kSlotMenuLoad);
  } else if (flow_.state == kFlowMainMenu && page >= kMainMenuPageOptions && page <= kMainMenuPageSound) {
    flow_.openOptions();
  } else if (flow_.state == kFlowMenuOptions && page == kMainMenuPageMain) {
    flow_.closePage();
  }
}

// A back choice leaves the flow in the state the slot page was opened from; the game menu is reset
// to suit that state, with saving turned off after a defeat.
void GameMode::handleSlotMenu(const InputFrame& frame, const std::string& typed) {
  const SlotMenuResult choice = slotMenu_->handleInput(frame, typed);
  switch (choice.kind) {
    case kSlotChoiceBack:
      flow_.closePage();
      if (flow_.state == kFlowGameMenu) gameMenu_->reset(false, flow_.saveAllowed);
      if (flow_.state == kFlowDefeated) gameMenu_->reset(true, false);
      break;
    case kSlotChoiceLoad: flow_.loadSlot(choice.slot); break;
    // The list is rebuilt from the store whether or not the file was removed, so the page always
    // shows what is really on disk.
    case kSlotChoiceDelete: {
      const bool removed = saveStore_.deleteSlot(choice.slot);
      logLine("Spielstand %d gelöscht: %s", choice.slot + 1, removed ? "ja" : "nein");
      slotMenu_->setSlots(buildSaveSlotEntries(saveStore_, assets_->texts()));
      break;
    }
    // Without a running game there is nothing to save, and the choice is dropped without any
    // message.
    case kSlotChoiceSave:
      if (game_) saveIntoSlot(choice.slot, choice.name);
      break;
    default: break;
  }
}

// The preview_ picture is the one renderGameAndPreview took before the save page opened. When
// saving fails, the flow stays on the slot page and shows the error, so the player can choose
// another slot.
void GameMode::saveIntoSlot(std::int32_t slot, const std::string& name) {
  try {
    const SaveGame save = saveToSlot(game_->world(), saveStore_, slot, name, preview_);
    logLine("Spielstand %d gespeichert: \"%s\", %s, Takt %lld, %zu Byte Zustand", slot + 1, krv::latin1ToUtf8(name).c_str(),
            save.roomName.c_str(), static_cast<long long>(save.tick), save.sessionState.size());
    flow_.saveDone();
    if (flow_.state == kFlowGameMenu) gameMenu_->reset(false, flow_.saveAllowed);
  } catch (const std::exception& e) {
    logLine("Speichern: %s", e.what());
    slotMenu_->setMessage(e.what());
  }
}

// Options: the options menu is filled from the current settings and set to its first options page
// on every visit, so values left from an earlier visit that were never applied are not shown.
void GameMode::handleGameMenu(const InputFrame& frame) {
  switch (gameMenu_->handleInput(frame)) {
    case kGameMenuContinue: flow_.resumeGame(); break;
    case kGameMenuSave:
      flow_.openSaveFromMenu();
      openSlotMenu(kSlotMenuSave);
      break;
    case kGameMenuLoad:
      flow_.openLoad();
      openSlotMenu(kSlotMenuLoad);
      break;
    case kGameMenuOptions: {
      flow_.openOptions();
      SettingsOptions shown;
      copySettingsOptions(shown, settings_);
      gameOptionsMenu_->setOptions(shown);
      gameOptionsMenu_->setPage(kMainMenuPageOptions);
      break;
    }
    case kGameMenuMainMenu: flow_.toMainMenu(); break;
    case kGameMenuQuit: flow_.quit(); break;
    default: break;
  }
}

// Reaching the main page means the player left the options pages; the game menu is reset because
// the flow returns to it.
void GameMode::handleGameOptions(const InputFrame& frame) {
  if (gameOptionsMenu_->handleInput(frame).action == kMainMenuOptionsChanged) applyOptions(*gameOptionsMenu_);
  if (gameOptionsMenu_->page() == kMainMenuPageMain) {
    flow_.closePage();
    gameMenu_->reset(false, flow_.saveAllowed);
  }
}

// The values of the menu's options pages become the settings' and reach
// everything that shows or plays by them.
void GameMode::applyOptions(const FlowMainMenu& menu) {
  // The menu's values are clamped into settings_ and then copied back to both menus, so each of
  // them shows the clamped values rather than what was entered.
  clampSettingsOptions(settings_, menu.options());
  SettingsOptions shown;
  copySettingsOptions(shown, settings_);
  mainMenu_->setOptions(shown);
  gameOptionsMenu_->setOptions(shown);
  // Brightness and volumes take effect at once, and so do the energy display and the controls of a
  // running game; nothing waits for the next session.
  applyBrightness(settings_.options.brightness, brightness_);
  if (mixer_ != nullptr) applyVolumes(settings_, *mixer_);
  if (game_) {
    game_->displayFlag = settings_.options.energyDisplayAlways;
    game_->setControls(modernControls(), options_.magicModern);
  }
  // Every applied change is written to the settings file immediately, but only when this run uses
  // one.
  saveSettingsIfUsed();
}

void GameMode::openSlotMenu(std::int32_t mode) {
  // Without a room the pages name none (not the room of a game left).
  const World* world = game_ ? &game_->world() : nullptr;
  slotMenu_->setDefaultName(world != nullptr && world->room ? roomLabel(assets_->texts(), world->room->name)
                                                         : std::string());
  // Passing -1 preselects the first usable slot each time the pages open.
  slotMenu_->open(mode, buildSaveSlotEntries(saveStore_, assets_->texts()), -1);
}

}  // namespace halvex::game
