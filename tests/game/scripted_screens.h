#pragma once
// Scripted screens and films for the game mode's flow: each menu answers
// what the test wrote down for a tick of the game mode (the tick of the
// frame's game time), and every call the game mode makes on a screen is
// written into one shared list, in the form "title setPage 0",
// "gameMenu reset 1 0", "slots open 1", "slots message …".

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game/flow_screens.h"

namespace halvex::game::test {

// The game mode's tick of a frame.
inline std::int64_t tickOf(const InputFrame& frame) { return std::llround(frame.time * 30.0); }

// What a scripted main menu draws with its background: one colour.
inline constexpr std::uint32_t kScriptedMenuColour = 0x808080;

class ScriptedMainMenu final : public FlowMainMenu {
 public:
  ScriptedMainMenu(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}

  void setOptions(const SettingsOptions& options) override {
    values = options;
    optionsSet.push_back(options);
    calls_.push_back(name_ + " setOptions");
  }
  void setPage(std::int32_t page) override {
    shownPage = page;
    calls_.push_back(name_ + " setPage " + std::to_string(page));
  }
  MainMenuResult handleInput(const InputFrame& frame) override {
    const std::int64_t tick = tickOf(frame);
    if (const auto edit = edits.find(tick); edit != edits.end()) values = edit->second;
    if (const auto page = pages.find(tick); page != pages.end()) shownPage = page->second;
    const auto answer = answers.find(tick);
    return answer == answers.end() ? MainMenuResult{} : answer->second;
  }
  void draw(Surface& surface) override {
    if (background) surface.clear(kScriptedMenuColour);
  }
  std::int32_t page() const override { return shownPage; }
  SettingsOptions options() const override { return values; }
  void setDrawBackground(bool on) override { background = on; }

  std::map<std::int64_t, MainMenuResult> answers;
  std::map<std::int64_t, std::int32_t> pages;         // the page the player turns to in that tick
  std::map<std::int64_t, SettingsOptions> edits;      // the values the player leaves on the pages
  SettingsOptions values;
  std::vector<SettingsOptions> optionsSet;
  std::int32_t shownPage = 0;
  bool background = true;

 private:
  std::string name_;
  std::vector<std::string>& calls_;
};

class ScriptedGameMenu final : public FlowGameMenu {
 public:
  explicit ScriptedGameMenu(std::vector<std::string>& calls) : calls_(calls) {}

  void reset(bool gameOver, bool savingAllowed) override {
    calls_.push_back("gameMenu reset " + std::to_string(gameOver) + " " + std::to_string(savingAllowed));
  }
  std::int32_t handleInput(const InputFrame& frame) override {
    const auto answer = answers.find(tickOf(frame));
    return answer == answers.end() ? 0 : answer->second;
  }
  void draw(Surface& /*surface*/) override {}

  std::map<std::int64_t, std::int32_t> answers;

 private:
  std::vector<std::string>& calls_;
};

class ScriptedSlotMenu final : public FlowSlotMenu {
 public:
  explicit ScriptedSlotMenu(std::vector<std::string>& calls) : calls_(calls) {}

  void open(std::int32_t mode, std::vector<SaveSlotEntry> list, std::int32_t /*preselected*/) override {
    entries = std::move(list);
    calls_.push_back("slots open " + std::to_string(mode));
  }
  void setSlots(std::vector<SaveSlotEntry> list) override {
    entries = std::move(list);
    calls_.push_back("slots setSlots");
  }
  SlotMenuResult handleInput(const InputFrame& frame, const std::string& /*typed*/) override {
    const auto answer = answers.find(tickOf(frame));
    return answer == answers.end() ? SlotMenuResult{} : answer->second;
  }
  void draw(Surface& /*surface*/) override {}
  void setDefaultName(const std::string& name) override { calls_.push_back("slots defaultName " + name); }
  void setMessage(const std::string& message) override { calls_.push_back("slots message " + message); }

  std::map<std::int64_t, SlotMenuResult> answers;
  std::vector<SaveSlotEntry> entries;

 private:
  std::vector<std::string>& calls_;
};

// Credits that finish after their number of ticks.
class ScriptedCredits final : public FlowCredits {
 public:
  explicit ScriptedCredits(std::int32_t length) : length_(length) {}
  void tick() override { ++ticks_; }
  void draw(Surface& surface) override { surface.clear(0); }
  bool finished() const override { return ticks_ >= length_; }

 private:
  std::int32_t length_;
  std::int32_t ticks_ = 0;
};

class ScriptedFilm final : public FlowFilm {
 public:
  explicit ScriptedFilm(double duration) : duration_(duration) {}
  void advance(double /*seconds*/) override {}
  void draw(Surface& /*surface*/) override {}
  double durationSeconds() const override { return duration_; }

 private:
  double duration_;
};

// Makes the scripted screens and keeps a pointer to each for the test:
// the first main menu is the title menu, the second the game's options.
class ScriptedScreens final : public FlowScreens {
 public:
  std::unique_ptr<FlowMainMenu> mainMenu(AssetCache& /*assets*/) override {
    auto menu = std::make_unique<ScriptedMainMenu>(title == nullptr ? "title" : "options", calls);
    (title == nullptr ? title : gameOptions) = menu.get();
    if (title == menu.get()) {
      menu->answers = titleAnswers;
      menu->pages = titlePages;
    }
    return menu;
  }
  std::unique_ptr<FlowGameMenu> gameMenu(AssetCache& /*assets*/) override {
    auto menu = std::make_unique<ScriptedGameMenu>(calls);
    menu->answers = gameMenuAnswers;
    gameMenuScreen = menu.get();
    return menu;
  }
  std::unique_ptr<FlowSlotMenu> slotMenu(AssetCache& /*assets*/) override {
    auto menu = std::make_unique<ScriptedSlotMenu>(calls);
    menu->answers = slotAnswers;
    slots = menu.get();
    return menu;
  }
  // A film of the duration given for its name (0 without one); the broken
  // ones throw "kaputt".
  std::unique_ptr<FlowFilm> film(const DataRoot& /*root*/, const std::string& name) override {
    if (broken.contains(name)) throw std::runtime_error("kaputt");
    const auto duration = durations.find(name);
    return std::make_unique<ScriptedFilm>(duration == durations.end() ? 0.0 : duration->second);
  }
  std::unique_ptr<FlowCredits> credits(const DataRoot& /*root*/) override {
    if (creditTicks < 0) throw std::runtime_error("kein Abspann");
    return std::make_unique<ScriptedCredits>(creditTicks);
  }

  // Set before the game mode starts.
  std::map<std::int64_t, MainMenuResult> titleAnswers;
  std::map<std::int64_t, std::int32_t> titlePages;
  std::map<std::int64_t, std::int32_t> gameMenuAnswers;
  std::map<std::int64_t, SlotMenuResult> slotAnswers;
  std::map<std::string, double> durations;
  std::set<std::string> broken;
  std::int32_t creditTicks = 2;

  std::vector<std::string> calls;
  ScriptedMainMenu* title = nullptr;
  ScriptedMainMenu* gameOptions = nullptr;
  ScriptedGameMenu* gameMenuScreen = nullptr;
  ScriptedSlotMenu* slots = nullptr;
};

}  // namespace halvex::game::test
