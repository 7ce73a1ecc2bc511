// The whole flow on the engine's own menus and pages and the kit's input
// sequence through them: title, new game, a save from the game menu, a
// load of it, a damaged slot the page does not load and a refused session
// state, a save from the game itself and the defeat screen, with the sound device's calls
// recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/game/game_mode_run.h"
#include "engine/game/game_session.h"
#include "engine/game/save_file.h"
#include "engine/game/session_state.h"
#include "engine/world/world.h"
#include "tests/audio/recording_sound_output.h"
#include "tests/game/lines_in_order.h"
#include "tests/game/scripted_clock.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_flow_sequence.h"
#include "tests/kit/kit_slot_saves.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/window/fake_window_backend.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

// The engine's save and load pages, with the messages shown on them
// written down.
class RecordedSlotMenu final : public FlowSlotMenu {
 public:
  RecordedSlotMenu(std::unique_ptr<FlowSlotMenu> pages, std::vector<std::string>& messages)
      : pages_(std::move(pages)), messages_(messages) {}
  void open(std::int32_t mode, std::vector<SaveSlotEntry> entries, std::int32_t preselected) override {
    pages_->open(mode, std::move(entries), preselected);
  }
  void setSlots(std::vector<SaveSlotEntry> entries) override { pages_->setSlots(std::move(entries)); }
  SlotMenuResult handleInput(const InputFrame& frame, const std::string& typed) override {
    return pages_->handleInput(frame, typed);
  }
  void draw(Surface& surface) override { pages_->draw(surface); }
  void setDefaultName(const std::string& name) override { pages_->setDefaultName(name); }
  void setMessage(const std::string& message) override {
    messages_.push_back(message);
    pages_->setMessage(message);
  }

 private:
  std::unique_ptr<FlowSlotMenu> pages_;
  std::vector<std::string>& messages_;
};

class RecordedScreens final : public FlowScreens {
 public:
  std::unique_ptr<FlowSlotMenu> slotMenu(AssetCache& assets) override {
    return std::make_unique<RecordedSlotMenu>(FlowScreens::slotMenu(assets), messages);
  }
  std::vector<std::string> messages;
};

TEST(GameFlowEndToEnd, SavesLoadsAndRefusesADamagedSlotThroughTheMenus) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  kit::writeKitSlotSaves(folder.file("saves"));
  kit::ScopedEnv env;
  env.set("HALVEX_BACKGROUND", "1");
  const CapturedLog log;
  CallLines soundCalls;
  halvex::test::RecordingSoundOutput output(soundCalls);
  Mixer mixer(Mixer::kDefaultRate);

  GameOptions options;
  options.dataDir = folder.path();
  options.savesDir = folder.file("saves");
  options.iniPath = folder.file("halvex.ini");
  options.input = kit::kitFlowSequence().inlineText();
  GameModeParts parts;
  parts.window = std::make_unique<fake::FakeWindowBackend>();
  auto owned = std::make_unique<RecordedScreens>();
  RecordedScreens& screens = *owned;
  parts.screens = std::move(owned);
  parts.sound = &output;
  parts.mixer = &mixer;
  ScriptedClock clock;
  GameMode mode(options, clock, std::move(parts));

  // A load that fails leaves the running game as it was, its sound too:
  // the file that cannot be read, and the file whose state is refused.
  std::vector<std::uint8_t> stateBefore;
  std::size_t callsBefore = 0;
  bool running = true;
  while (running) {
    const std::uint64_t tick = mode.timeline().tick;
    const bool loadFails = tick == kit::kFlowDamagedLoadTick || tick == kit::kFlowRefusedLoadTick;
    if (loadFails) {
      ASSERT_NE(mode.session(), nullptr);
      stateBefore = writeSessionState(mode.session()->world());
      callsBefore = soundCalls.size();
    }
    running = mode.runFrame();
    if (tick == kit::kFlowLoadTick) {
      // The loaded World writes the bytes that were saved.
      const SaveGame saved = readSaveFile(folder.file("saves/save01.sav"));
      ASSERT_NE(mode.session(), nullptr);
      EXPECT_EQ(writeSessionState(mode.session()->world()), saved.sessionState);
    }
    if (loadFails) {
      SCOPED_TRACE(tick);
      EXPECT_EQ(mode.flow().state, kFlowLoadInGame);
      EXPECT_EQ(writeSessionState(mode.session()->world()), stateBefore) << "the running game as it was";
      // Only the held effects of a frame outside the game; nothing stopped.
      EXPECT_EQ(CallLines(soundCalls.begin() + static_cast<std::ptrdiff_t>(callsBefore), soundCalls.end()),
                (CallLines{"output.pauseEffects 1"}));
    }
  }
  EXPECT_EQ(mode.timeline().tick, static_cast<std::uint64_t>(kit::kFlowQuitTick + 1));
  EXPECT_EQ(mode.finish(), 0);

  const std::vector<std::string> lines = log.lines();
  const std::string first = kit::kFlowFirstSaveName;
  const std::string second = kit::kFlowSecondSaveName;
  EXPECT_TRUE(inOrder(lines, {
                                 "Film intro/halvex2.smk: SMK2 160x120, 20 Bilder, 66.00 ms je Bild, Flags 0",
                                 "Ablauf: Hauptmenü (Takt 40)",
                                 "Neues Spiel in tessival/dockside",
                                 "Ablauf: Spiel (Takt 45)",
                                 "Ablauf: Spielmenü (Takt 106)",
                                 "Ablauf: Speichern (Takt 108)",
                                 "Spielstand 1 gespeichert: \"" + first + "\", tessival/dockside, Takt ",
                                 "Ablauf: Spielmenü (Takt 110)",
                                 "Ablauf: Spiel (Takt 111)",
                                 "Ablauf: Spielmenü (Takt 141)",
                                 "Ablauf: Laden (Spiel) (Takt 143)",
                                 "Spielstand 1 geladen: \"" + first + "\", tessival/dockside, Takt ",
                                 "Ablauf: Spiel (Takt 144)",
                                 "Ablauf: Laden (Spiel) (Takt 161)",
                                 "Laden: Spielstand: Daten hinter dem Zustand",
                                 "Ablauf: Spielmenü (Takt 168)",
                                 "Ablauf: Spiel (Takt 169)",
                                 "Ablauf: Speichern (Takt 185)",
                                 "Spielstand 6 gespeichert: \"" + second + "\", tessival/dockside, Takt ",
                                 "Ablauf: Spiel (Takt 187)",
                                 "Ablauf: Gruppe besiegt (Takt 203)",
                                 "Ablauf beendet in Gruppe besiegt",
                             }))
      << joined(lines);
  // The page does not load the damaged slot at all.
  for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("Laden: Spielstand: Prüfsumme")) << line;
  EXPECT_EQ(screens.messages, (std::vector<std::string>{"Spielstand: Daten hinter dem Zustand"}));
  EXPECT_TRUE(std::filesystem::exists(folder.file("saves/save06.sav")));
}

}  // namespace
}  // namespace halvex::game::test
