#pragma once
// The screens and films of the application flow as the game mode reaches
// them: the title menu and the game's options pages (FlowMainMenu), the
// game menu, the save and load pages, the credits and the film player.
// FlowScreens makes them; its own versions are the engine's screens and
// film player, and tests put scripted ones in their place.
//
//   std::unique_ptr<FlowScreens> screens = std::make_unique<FlowScreens>();
//   std::unique_ptr<FlowFilm> film = screens->film(root, "intro/halvex2.smk");  // throws when it cannot open

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/settings.h"
#include "engine/core/data_root.h"
#include "engine/render/surface.h"
#include "engine/ui/menus/menu_choices.h"
#include "engine/ui/menus/save_slot_entry.h"
#include "engine/world/input_frame.h"

namespace halvex {
class AssetCache;
}

namespace halvex::game {

class FlowFilm {
 public:
  virtual ~FlowFilm() = default;
  // Moves the film to that many seconds from its start.
  virtual void advance(double seconds) = 0;
  // The current frame, centred.
  virtual void draw(Surface& surface) = 0;
  // The film's length; 0 when the film gives none.
  virtual double durationSeconds() const = 0;
};

class FlowMainMenu {
 public:
  virtual ~FlowMainMenu() = default;
  // The option part of the settings; the options pages are rebuilt from it.
  virtual void setOptions(const SettingsOptions& options) = 0;
  virtual void setPage(std::int32_t page) = 0;
  virtual MainMenuResult handleInput(const InputFrame& frame) = 0;
  virtual void draw(Surface& surface) = 0;
  // One of the kMainMenuPage numbers (menu_choices.h).
  virtual std::int32_t page() const = 0;
  // The option values as the player left them on the pages.
  virtual SettingsOptions options() const = 0;
  // Without it the menu draws its pages over what the surface holds.
  virtual void setDrawBackground(bool on) = 0;
};

class FlowGameMenu {
 public:
  virtual ~FlowGameMenu() = default;
  virtual void reset(bool gameOver, bool savingAllowed) = 0;
  // One of the kGameMenu commands (menu_choices.h).
  virtual std::int32_t handleInput(const InputFrame& frame) = 0;
  virtual void draw(Surface& surface) = 0;
};

class FlowSlotMenu {
 public:
  virtual ~FlowSlotMenu() = default;
  // Mode kSlotMenuSave or kSlotMenuLoad; -1 preselects the first usable slot.
  virtual void open(std::int32_t mode, std::vector<SaveSlotEntry> entries, std::int32_t preselected) = 0;
  // New entries; the selection stays.
  virtual void setSlots(std::vector<SaveSlotEntry> entries) = 0;
  virtual SlotMenuResult handleInput(const InputFrame& frame, const std::string& typed) = 0;
  virtual void draw(Surface& surface) = 0;
  // The name a save gets when none is typed: the label of the current
  // room, in the game's Latin-1; empty without one.
  virtual void setDefaultName(const std::string& name) = 0;
  // An error text shown on the pages (UTF-8).
  virtual void setMessage(const std::string& message) = 0;
};

class FlowCredits {
 public:
  virtual ~FlowCredits() = default;
  virtual void tick() = 0;
  virtual void draw(Surface& surface) = 0;
  // The credits' programme has ended.
  virtual bool finished() const = 0;
};

class FlowScreens {
 public:
  virtual ~FlowScreens() = default;

  // The title menu; the game mode makes a second one for the game's
  // options pages. Their readers' errors pass on.
  virtual std::unique_ptr<FlowMainMenu> mainMenu(AssetCache& assets);
  virtual std::unique_ptr<FlowGameMenu> gameMenu(AssetCache& assets);
  virtual std::unique_ptr<FlowSlotMenu> slotMenu(AssetCache& assets);
  // A film of the game, without looping, room background or converted
  // version, and without sound output: its sound is decoded and dropped.
  // Throws when the film cannot be opened.
  virtual std::unique_ptr<FlowFilm> film(const DataRoot& root, const std::string& name);
  // Throws when the credits' pictures or table cannot be read.
  virtual std::unique_ptr<FlowCredits> credits(const DataRoot& root);
};

}  // namespace halvex::game
