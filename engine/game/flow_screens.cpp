// The engine's screens and film player behind the flow's interfaces.

#include "engine/game/flow_screens.h"

#include <utility>

#include "engine/film/film_player.h"
#include "engine/ui/credits/credits.h"
#include "engine/ui/menus/game_menu.h"
#include "engine/ui/menus/main_menu.h"
#include "engine/ui/menus/slot_menu.h"

namespace halvex::game {
namespace {

// EngineMainMenu passes each FlowMainMenu call to the MainMenu it owns; page, options and
// setDrawBackground work directly on that menu's public fields, so what they read or set is
// exactly the menu's own state.
class EngineMainMenu final : public FlowMainMenu {
 public:
  explicit EngineMainMenu(AssetCache& assets) : menu_(assets) {}
  void setOptions(const SettingsOptions& options) override { menu_.setOptions(options); }
  void setPage(std::int32_t page) override { menu_.setPage(page); }
  MainMenuResult handleInput(const InputFrame& frame) override { return menu_.handleInput(frame); }
  void draw(Surface& surface) override { menu_.draw(surface); }
  std::int32_t page() const override { return menu_.page; }
  SettingsOptions options() const override { return menu_.options; }
  void setDrawBackground(bool on) override { menu_.drawBackground = on; }

 private:
  MainMenu menu_;
};

class EngineGameMenu final : public FlowGameMenu {
 public:
  explicit EngineGameMenu(AssetCache& assets) : menu_(assets) {}
  void reset(bool gameOver, bool savingAllowed) override { menu_.reset(gameOver, savingAllowed); }
  // The game menu's int command is returned unchanged, so the caller compares it against the
  // kGameMenu values.
  std::int32_t handleInput(const InputFrame& frame) override { return menu_.handleInput(frame); }
  void draw(Surface& surface) override { menu_.draw(surface); }

 private:
  GameMenu menu_;
};

class EngineSlotMenu final : public FlowSlotMenu {
 public:
  explicit EngineSlotMenu(AssetCache& assets) : menu_(assets) {}
  // The entries vector is taken by value and handed on with std::move, so the slot menu ends up
  // owning the list.
  void open(std::int32_t mode, std::vector<SaveSlotEntry> entries, std::int32_t preselected) override {
    menu_.open(mode, std::move(entries), preselected);
  }
  void setSlots(std::vector<SaveSlotEntry> entries) override { menu_.setSlots(std::move(entries)); }
  SlotMenuResult handleInput(const InputFrame& frame, const std::string& typed) override {
    return menu_.handleInput(frame, typed);
  }
  void draw(Surface& surface) override { menu_.draw(surface); }
  // Both setters write the SlotMenu's public fields directly; nothing here checks or converts the
  // text.
  void setDefaultName(const std::string& name) override { menu_.defaultName = name; }
  void setMessage(const std::string& message) override { menu_.message = message; }

 private:
  SlotMenu menu_;
};

class EngineFilm final : public FlowFilm {
 public:
  // The player is built in this constructor, so a film that cannot be opened throws here and no
  // EngineFilm exists; the three fixed trailing arguments are the same for every film this class
  // plays.
  EngineFilm(const DataRoot& root, const std::string& name) : player_(root, name, false, false, std::string()) {}
  void advance(double seconds) override { player_.advance(seconds); }
  void draw(Surface& surface) override { player_.draw(surface); }
  double durationSeconds() const override { return player_.durationSeconds(); }

 private:
  FilmPlayer player_;
};

class EngineCredits final : public FlowCredits {
 public:
  // Errors from reading the credits in the Credits constructor leave this constructor unchanged,
  // which is how credits() comes to throw.
  explicit EngineCredits(const DataRoot& root) : credits_(root) {}
  void tick() override { credits_.tick(); }
  void draw(Surface& surface) override { credits_.draw(surface); }
  bool finished() const override { return credits_.finished(); }

 private:
  Credits credits_;
};

}  // namespace

// Each call returns a new, independent menu; makeScreens calls mainMenu twice on one AssetCache to
// get the title menu and a separate options menu.
std::unique_ptr<FlowMainMenu> FlowScreens::mainMenu(AssetCache& assets) {
  return std::make_unique<EngineMainMenu>(assets);
}

std::unique_ptr<FlowGameMenu> FlowScreens::gameMenu(AssetCache& assets) {
  return std::make_unique<EngineGameMenu>(assets);
}

std::unique_ptr<FlowSlotMenu> FlowScreens::slotMenu(AssetCache& assets) {
  return std::make_unique<EngineSlotMenu>(assets);
}

// An exception from the player's constructor passes out of make_unique, so the caller gets a throw
// rather than an empty pointer.
std::unique_ptr<FlowFilm> FlowScreens::film(const DataRoot& root, const std::string& name) {
  return std::make_unique<EngineFilm>(root, name);
}

std::unique_ptr<FlowCredits> FlowScreens::credits(const DataRoot& root) {
  return std::make_unique<EngineCredits>(root);
}

}  // namespace halvex::game
