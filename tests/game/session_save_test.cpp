// A kit game saved into a slot and loaded into a fresh game session goes
// on as the game itself does; a game session starts from a kit-written
// save file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/game_session.h"
#include "engine/game/save_file.h"
#include "engine/game/save_preview.h"
#include "engine/game/saving.h"
#include "engine/game/session_state.h"
#include "engine/render/surface.h"
#include "tests/kit/item_block_writer.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/kit/messages.h"
#include "tests/kit/save_file_writer.h"
#include "tests/kit/session_state_writer.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

constexpr std::int64_t kSaveUnderWayTick = 240;  // the trader walks when saved
constexpr std::int64_t kMoreTicks = 300;

class SessionSaveTest : public KitWorldTest {};

// Lines logged while the session's World runs the ticks.
Lines runLogged(GameSession& session, const std::vector<TimedCommand>& commands, std::int64_t ticks) {
  CapturedLog log;
  runTicks(session.world(), commands, ticks);
  return log.lines();
}

TEST_F(SessionSaveTest, AGameSavedToASlotAndLoadedIntoAFreshSessionGoesOnAsItself) {
  const kit::KitMarketLists& lists = kit::kitMarketLists();
  auto to = [](kit::Point3 p, bool running) { return walkCommand({p.x, p.y, p.z}, running); };
  const std::vector<TimedCommand> commands = {
      {3, walkCommand({80, 0, 20})},
      {40, exitCommand(1, true)},
      {120, to(lists.maid.walkTargets.front(), true)},
      {kSaveUnderWayTick - 2, to(lists.trader.walkTargets.back(), false)},  // under way when saved
      {kSaveUnderWayTick + 90, to(lists.maid.walkTargets.back(), false)},
      {kSaveUnderWayTick + 200, to(lists.trader.walkTargets.front(), true)},
  };
  GameSession original(root());
  enterWithKitHero(original.world(), kit::kKitStartRoom, -1);
  // Stopping at tick 240 leaves the walk started at tick 238 still under way, so the save has to
  // carry a character in motion.
  runTicks(original.world(), commands, kSaveUnderWayTick);
  ASSERT_EQ(original.world().room->name, kit::kKitMarket);

  Surface frame(640, 480);
  // The 640x480 frame is shrunk to a 160x120 preview, and the slot's readback is checked against
  // its width and pixels.
  original.render(frame, InputFrame{}, false);
  const PreviewImage preview =
      downscalePreview(std::vector<std::uint32_t>(frame.pixels(), frame.pixels() + 640 * 480), 640, 480, 160, 120);
  const kit::TempFolder folder;
  const SaveStore store(folder.path(), 20);
  const SaveGame written = saveToSlot(original.world(), store, 1, "Auf dem Markt", preview);

  const SaveGame save = store.readSlot(1);
  EXPECT_EQ(save.name, "Auf dem Markt");
  EXPECT_EQ(save.roomName, kit::kKitMarket);
  EXPECT_EQ(save.tick, kSaveUnderWayTick);
  EXPECT_EQ(save.previewWidth, 160);
  EXPECT_EQ(save.previewPixels, preview.pixels);
  EXPECT_EQ(save.sessionState, written.sessionState);

  GameSession loaded(root());
  loaded.loadState(save.sessionState);
  // Before any tick runs, the loaded World must write back the saved bytes exactly.
  EXPECT_EQ(writeSessionState(loaded.world()), save.sessionState);

  // Both sessions get the same command list for 300 more ticks, so any difference in their lines
  // or final state comes from what the save carried.
  const Lines originalLines = runLogged(original, commands, kMoreTicks);
  const Lines loadedLines = runLogged(loaded, commands, kMoreTicks);
  // With no lines, the equality below would also pass for two silent runs.
  EXPECT_FALSE(originalLines.empty());
  EXPECT_EQ(loadedLines, originalLines);
  EXPECT_EQ(writeSessionState(loaded.world()), writeSessionState(original.world()));
}

TEST_F(SessionSaveTest, StartingWithALoadFileRestoresItsWorld) {
  const kit::KitSave save = kit::kitRoomSnapshot(kit::kKitCampRoom, 777);
  const kit::TempFolder folder;
  const std::string path = folder.write("lager.sav", kit::saveFileBytes(kit::kitSaveFile(save)));
  // A copy with one flipped byte fails its checksum. start must throw and leave the World without
  // a room.
  const std::string damaged = folder.write("kaputt.sav", kit::damagedSaveFile(save, kit::SaveDamage::ByteFlipped));

  GameSession session(root());
  GameStartOptions options;
  options.loadFile = damaged;
  EXPECT_EQ(kit::messageOf([&] { session.start(options); }), "Spielstand: Prüfsumme falsch (Datei beschädigt)");
  EXPECT_EQ(session.world().room, nullptr);

  // The same session then starts from the good file, so a failed start does not prevent a later
  // one.
  options.loadFile = path;
  CapturedLog log;
  session.start(options);
  ASSERT_NE(session.world().room, nullptr);
  EXPECT_EQ(session.world().room->name, kit::kKitCampRoom);
  EXPECT_EQ(session.world().tickCount, 777);
  const Lines lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Schnappschuss " + path + " geladen: ovlen/h_camptp, Takt 777"),
            lines.end());
  EXPECT_EQ(writeSessionState(session.world()), save.session) << "the World holds the file's state";
}

}  // namespace
}  // namespace halvex::game::test
