// Saving a kit-game World: when the game may be saved, and a save into a
// slot that is refused or fails on the way, which leaves the saved-games
// count and the slot's old file as they were.

#include "engine/game/saving.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/game/save_file.h"
#include "engine/game/session_state.h"
#include "engine/script/engine_globals.h"
#include "engine/rules/combat_system.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/plain_dialogue.h"

namespace halvex::game::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Limits the size of files this process writes, for as long as it lives;
// the signal that a write past it raises is ignored, so the write fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

class SavingTest : public KitWorldTest {
 protected:
  void SetUp() override {
    WorldRules rules = plainDialogueRules();
    rules.combat = [this](World&) {
      auto made = std::make_unique<CombatSystem>();
      combat = made.get();
      return made;
    };
    world = std::make_unique<World>(root(), nullptr, nullptr, nullptr, nullptr, nullptr, std::move(rules));
    enterWithKitHero(*world, kit::kKitStartRoom, -1);
    runTicks(*world, {{2, walkCommand({100, 0, 0})}}, 10);
  }

  PlainDialogue& dialogue() { return plainDialogue(*world); }
  std::int32_t savedGames() const { return world->variables.globals[kGlobalSavedGamesCount]; }

  CombatSystem* combat = nullptr;
  std::unique_ptr<World> world;
};

TEST_F(SavingTest, TheGameIsSavedOnlyWhenEveryTestPasses) {
  World empty(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(canSaveGame(empty)) << "no room";
  EXPECT_TRUE(canSaveGame(*world));

  // Each case spoils one test and mends it again, in the order tested.
  StoryState& story = world->storyState;
  const struct {
    const char* what;
    std::function<void(bool)> spoil;
  } cases[] = {
      {"room change pending", [&](bool on) { world->pendingRoomName = on ? kit::kKitMarket : ""; }},
      {"dialogue", [&](bool on) { dialogue().dialogueState = on ? kDialogueLine : kDialogueNone; }},
      {"film", [&](bool on) { story.filmName = on ? "intro" : ""; }},
      {"game end", [&](bool on) { story.gameEnded = on ? 1 : 0; }},
      {"room change asked for", [&](bool on) { story.requestPending = on ? 1 : 0; }},
      {"entrance", [&](bool on) { combat->entranceSubjectId = on ? world->heroId : 0; }},
  };
  for (const auto& c : cases) {
    c.spoil(true);
    EXPECT_FALSE(canSaveGame(*world)) << c.what;
    c.spoil(false);
    EXPECT_TRUE(canSaveGame(*world)) << c.what;
  }

  // Asked from inside a script function: the room script is mid-run.
  std::vector<bool> duringRun;
  world->scriptVm->setObserver([&](const ScriptVm::CallTrace&) { duringRun.push_back(canSaveGame(*world)); });
  world->scriptVm->runInit();
  world->scriptVm->setObserver({});
  ASSERT_FALSE(duringRun.empty());
  EXPECT_EQ(duringRun, std::vector<bool>(duringRun.size(), false));
  EXPECT_TRUE(canSaveGame(*world));
}

TEST_F(SavingTest, ASaveDuringADialogueThrowsAndKeepsTheCount) {
  const kit::TempFolder folder;
  const SaveStore store(folder.path(), 20);
  world->variables.globals[kGlobalSavedGamesCount] = 4;
  dialogue().dialogueState = kDialogueLine;
  EXPECT_EQ(kit::messageOf([&] { saveToSlot(*world, store, 0, "Dialog", {}); }),
            "Spielstand: mitten in einem Dialog (danach speichern)");
  EXPECT_EQ(savedGames(), 4);
  EXPECT_FALSE(fileExists(store.slotPath(0)));

  dialogue().dialogueState = kDialogueNone;
  const SaveGame save = saveToSlot(*world, store, 0, "Dialog", {});
  EXPECT_EQ(savedGames(), 5);
  const SaveGame read = store.readSlot(0);
  EXPECT_EQ(read.sessionState, save.sessionState);
  EXPECT_EQ(read.sessionState, writeSessionState(*world)) << "the file holds the raised count";
}

// A failed save names the save's own file, leaves its old file and the
// count as they were, and leaves nothing else behind.
TEST_F(SavingTest, ASaveIntoAUsedSlotThatFailsKeepsTheOldFile) {
  const kit::TempFolder folder;
  const SaveStore store(folder.path(), 20);
  saveToSlot(*world, store, 0, "Alt", {});
  const std::string path = store.slotPath(0);
  const Bytes old = readFile(path);
  runTicks(*world, {}, 5);  // the next save differs
  world->variables.globals[kGlobalSavedGamesCount] = 9;

  {
    // A full folder.
    const FileSizeLimit limit(old.size() / 2);
    EXPECT_EQ(kit::messageOf([&] { saveToSlot(*world, store, 0, "Neu", {}); }),
              "Datei unvollständig geschrieben: " + path);
  }
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(savedGames(), 9);

  // A folder in the save's place.
  const std::string blocked = store.slotPath(1);
  folder.write("save02.sav/inhalt", std::string("x"));
  EXPECT_EQ(kit::messageOf([&] { saveToSlot(*world, store, 1, "Neu", {}); }), "Datei nicht schreibbar: " + blocked);
  EXPECT_EQ(savedGames(), 9);
  EXPECT_EQ(kit::namesInFolder(folder.path()), (std::vector<std::string>{"save01.sav", "save02.sav"}));

  // Saved anew, the new file has taken the old one's place.
  const SaveGame save = saveToSlot(*world, store, 0, "Neu", {});
  EXPECT_EQ(readFile(path), serializeSaveGame(save));
  EXPECT_EQ(savedGames(), 10);
}

// A save goes straight into its file through korvel's hidden temporary
// file: the user's own "save01.sav.tmp", or a folder of that name, is
// neither used nor in the way.
TEST_F(SavingTest, ASaveLeavesTheUsersTmpFilesAlone) {
  const kit::TempFolder folder;
  const SaveStore store(folder.path(), 20);
  folder.write("save01.sav.tmp", std::string("meins"));
  folder.write("save02.sav.tmp/notizen.txt", std::string("meins"));
  for (const std::int32_t slot : {0, 1}) {
    const SaveGame save = saveToSlot(*world, store, slot, "Neu", {});
    EXPECT_EQ(readFile(store.slotPath(slot)), serializeSaveGame(save)) << slot;
  }
  EXPECT_EQ(kit::readText(folder.file("save01.sav.tmp")), "meins");
  EXPECT_EQ(kit::readText(folder.file("save02.sav.tmp/notizen.txt")), "meins");
  EXPECT_EQ(kit::namesInFolder(folder.path()),
            (std::vector<std::string>{"save01.sav", "save01.sav.tmp", "save02.sav", "save02.sav.tmp"}));
}

// A korvel killed while it wrote a save leaves its hidden temporary file
// (no visible ".tmp" file). The store's cleanup at the start and the next
// save into the slot remove those, of today's form and of the older one
// that went through "save01.sav.tmp"; the user's files named like them
// stay.
TEST_F(SavingTest, WhatKilledSavesLeftGoesAndTheUsersLookAlikesStay) {
  const kit::TempFolder folder;
  const SaveStore store(folder.path(), 20);
  const std::vector<std::string> leftovers = {".korvel-tmp-save01.sav.Ab12Cd", ".korvel-tmp-save01.sav.000000",
                                              ".korvel-tmp-save01.sav.tmp.Ab12Cd", ".korvel-tmp-save01.sav.tmp.zZ9yY8"};
  const std::vector<std::string> kept = {"save01.sav.tmp",
                                         "save01.sav.tmp.ABC123",
                                         "save01.sav.Ab12Cd",
                                         "save01.sav.backup",
                                         ".korvel-tmp-save01.sav.Ab12C",
                                         ".korvel-tmp-save01.sav.Ab-2Cd",
                                         ".korvel-tmp-save01.sav.tmp.Ab12C",
                                         ".korvel-tmp-save01.sav.tmp",
                                         ".korvel-tmp-save01.savAAb12Cd",
                                         "notizen.txt"};
  // A save killed for a file too large leaves a temporary file of its own.
  const auto killedSave = [&] {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit size{};
    getrlimit(RLIMIT_FSIZE, &size);
    size.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &size);
    saveToSlot(*world, store, 0, "Abgebrochen", {});
    std::exit(0);
  };
  EXPECT_EXIT(killedSave(), ::testing::KilledBySignal(SIGXFSZ), "");
  const std::vector<std::string> left = kit::namesInFolder(folder.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(krv::platform::isReplacementLeftoverOf(left.front(), "save01.sav")) << left.front();

  const auto plant = [&] {
    for (const std::string& name : leftovers) folder.write(name, std::string("halb"));
    for (const std::string& name : kept) folder.write(name, std::string("meins"));
  };
  plant();
  folder.link(".korvel-tmp-save01.sav.L1nkAb", "notizen.txt");
  folder.makeFolder(".korvel-tmp-save01.sav.F0ld3r");
  const auto expectCleaned = [&](const char* by) {
    for (const std::string& name : leftovers) EXPECT_FALSE(fileExists(folder.file(name))) << by << ": " << name;
    EXPECT_FALSE(fileExists(folder.file(left.front()))) << by;
    for (const std::string& name : kept) EXPECT_EQ(kit::readText(folder.file(name)), "meins") << by << ": " << name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file(".korvel-tmp-save01.sav.L1nkAb"))) << by;
    EXPECT_EQ(krv::platform::pathKind(folder.file(".korvel-tmp-save01.sav.F0ld3r")), krv::platform::PathKind::Folder)
        << by;
  };
  store.removeLeftovers();
  expectCleaned("the start");

  plant();
  saveToSlot(*world, store, 0, "Neu", {});
  EXPECT_TRUE(fileExists(store.slotPath(0)));
  expectCleaned("the next save");
}

TEST_F(SavingTest, ASaveCarriesTheWorldAndThePicture) {
  const kit::TempFolder folder;
  const SaveStore store(folder.path(), 20);
  const PreviewImage preview{2, 1, {0x112233, 0x445566}};
  const std::string name = "Ein sehr langer Name für den Spielstand";
  const SaveGame save = saveToSlot(*world, store, 19, name, preview);
  EXPECT_EQ(save.name, name.substr(0, 32));
  EXPECT_GT(save.savedAt, 1600000000);
  EXPECT_EQ(save.roomName, kit::kKitStartRoom);
  EXPECT_EQ(save.tick, world->tickCount);
  EXPECT_EQ(save.previewPixels, preview.pixels);
  const SaveGame read = readSaveFile(joinPath(folder.path(), "save20.sav"));
  EXPECT_EQ(read.name, save.name);
  EXPECT_EQ(read.savedAt, save.savedAt);
  EXPECT_EQ(read.previewWidth, 2);
  EXPECT_EQ(read.previewPixels, preview.pixels);
  EXPECT_TRUE(read.itemRecords.empty());
}

}  // namespace
}  // namespace halvex::game::test
