// The soak: the game mode headless through the kit game's rooms for 3,000
// World ticks (kit_soak_sequence.h). One run saves into a slot in the
// middle of the arena's fight and goes on, one loads the slot at once, and
// a third process starts from that slot. Every snapshot taken after the
// save is the same, byte for byte, in all three and equals the committed
// golden file (KORVEL_REWRITE_GOLDEN=1 writes them anew); the game's event
// lines after the save are the same in all three; and the slot holds the
// fight in full swing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game/game_session.h"
#include "engine/game/save_file.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/magic_system.h"
#include "engine/world/world.h"
#include "tests/app/korvel_run.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/golden_file.h"
#include "tests/kit/kit_soak_sequence.h"
#include "tests/kit/temp_folder.h"

namespace {

const char* const kSlot = "saves/save01.sav";

std::vector<std::string> baseArgs() {
  return {"-data", "spiel", "-shell", "-headless", "-autopilot", "-magic-modern", "-saves", "saves"};
}

KorvelRun savingRun(bool loadAtOnce) {
  std::vector<std::string> args = baseArgs();
  for (const char* more : {"-orbs", "0", "-hero", kit::kKitSoakHero}) args.emplace_back(more);
  args.emplace_back("-input");
  args.push_back(kit::kitSoakSavingText(loadAtOnce));
  return KorvelRun(writeDemoGameInSpiel, args);
}

// The game's event lines ("Takt N: …") of World ticks after the save,
// without the line by which a loaded game reports the room it is in.
std::vector<std::string> eventsAfterSave(const std::string& log) {
  const std::string loadedRoom = "Takt " + std::to_string(kit::kKitSoakSaveTick + 1) + ": jetzt in ";
  std::istringstream lines(log);
  std::vector<std::string> kept;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("Takt ") || line.starts_with(loadedRoom)) continue;
    if (std::stoll(line.substr(5)) > kit::kKitSoakSaveTick) kept.push_back(line);
  }
  return kept;
}

// The slot holds the fight in full swing: an arrow and a spell in flight,
// a cast waiting for its release, a raised shield and a dying figure.
void expectFightInFullSwing(const KorvelRun& run) {
  const halvex::game::SaveGame save = halvex::game::readSaveFile(run.folder.file(kSlot));
  halvex::game::GameSession session(halvex::DataRoot(run.folder.file("spiel")));
  session.loadState(save.sessionState);
  const halvex::game::World& world = session.world();
  ASSERT_EQ(world.tickCount, kit::kKitSoakSaveTick);
  const auto* combat = dynamic_cast<const halvex::game::CombatSystem*>(world.combatSystem());
  const auto* magic = dynamic_cast<const halvex::game::MagicSystem*>(&world.magic());
  ASSERT_NE(combat, nullptr);
  ASSERT_NE(magic, nullptr);
  EXPECT_FALSE(combat->missiles.empty());
  EXPECT_FALSE(magic->spells.empty());
  EXPECT_FALSE(magic->pendingCasts.empty());
  const auto inState = [&](std::uint8_t state) {
    return std::any_of(combat->combatants.begin(), combat->combatants.end(),
                       [&](const auto& entry) { return entry.second.state == state; });
  };
  EXPECT_TRUE(inState(halvex::game::kCombatBlock)) << "a shield is up";
  // The caster felled by the hero's fire lies dying under the magic.
  EXPECT_TRUE(!magic->dying.empty() || inState(halvex::game::kCombatDying)) << "a figure is dying";
}

std::string golden(const std::string& name) { return std::string(KORVEL_SOAK_GOLDEN) + "/" + name; }

TEST(SoakRun, ThreeRunsThroughTheRoomsAgreeAfterTheSave) {
  const KorvelRun kept = savingRun(false);
  ASSERT_EQ(kept.result.exitCode, 0) << kept.result.standardError << kept.log;
  const KorvelRun reloaded = savingRun(true);
  ASSERT_EQ(reloaded.result.exitCode, 0) << reloaded.result.standardError << reloaded.log;
  expectFightInFullSwing(kept);
  const std::vector<std::uint8_t> slot = reloaded.fileBytes(kSlot);
  ASSERT_FALSE(slot.empty()) << reloaded.log;
  const KorvelRun fromSlot(
      [&](const std::string& folder) {
        writeDemoGameInSpiel(folder);
        kit::writeFileAt(folder + "/" + kSlot, slot);
      },
      [] {
        std::vector<std::string> args = baseArgs();
        args.emplace_back("-input");
        args.push_back(kit::kitSoakFromSlotText());
        return args;
      }());
  ASSERT_EQ(fromSlot.result.exitCode, 0) << fromSlot.result.standardError << fromSlot.log;

  // The route: each room did what it is there for.
  const std::string save = "Spielstand 1 gespeichert: \"" + std::string(kit::kKitSoakSlotName) +
                           "\", ovlen/arena, Takt " + std::to_string(kit::kKitSoakSaveTick);
  for (const std::string& part :
       {std::string(": Gefährtenwahl, Gruppe hat "), std::string(": Dialog VMRKAR beendet\n"),
        std::string(": Ausgang 0 gesperrt\n"),
        std::string("Gegenstände: Ausgang 0 in ovlen/lager mit ITEM_STOREKEY aufgeschlossen\n"),
        std::string(": jetzt in ovlen/arena\n"), std::string(" (Code 28, "), std::string("fzauberer zaubert Feuer"),
        std::string("HVEMUR zaubert Feuer"), std::string("HVEMUR trifft fzauberer mit Feuer"),
        std::string(": Dialog KOLOSS:NULL"), std::string(": play_3d_fx SPARK"),
        std::string(": jetzt in ovlen/h_camptp\n"), save}) {
    EXPECT_NE(kept.log.find(part), std::string::npos) << part << "\n--- log:\n" << kept.log;
  }
  EXPECT_NE(reloaded.log.find(save), std::string::npos) << reloaded.log;
  const std::string loaded = "Spielstand 1 geladen: \"" + std::string(kit::kKitSoakSlotName) + "\"";
  EXPECT_NE(reloaded.log.find(loaded), std::string::npos) << reloaded.log;
  EXPECT_NE(fromSlot.log.find(loaded), std::string::npos) << fromSlot.log;

  const std::vector<std::string> events = eventsAfterSave(kept.log);
  EXPECT_FALSE(events.empty());
  EXPECT_EQ(eventsAfterSave(reloaded.log), events);
  EXPECT_EQ(eventsAfterSave(fromSlot.log), events);
  // Both saving runs agree before the save too.
  EXPECT_TRUE(kept.fileBytes("s0300.sav") == reloaded.fileBytes("s0300.sav"));
  EXPECT_TRUE(kept.fileBytes("s0500.sav") == reloaded.fileBytes("s0500.sav"));

  for (const std::string& name : kit::kitSoakSnapshots()) {
    const std::vector<std::uint8_t> snapshot = kept.fileBytes(name);
    ASSERT_FALSE(snapshot.empty()) << name << "\n" << kept.log;
    EXPECT_TRUE(reloaded.fileBytes(name) == snapshot) << name << " differs after the load at once";
    EXPECT_TRUE(fromSlot.fileBytes(name) == snapshot) << name << " differs in the process started from the slot";
    if (kit::rewriteGolden()) kit::writeFileAt(golden(name), snapshot);
    const std::string text = kit::readText(golden(name));
    EXPECT_TRUE(snapshot == std::vector<std::uint8_t>(text.begin(), text.end()))
        << name << " differs from " << golden(name) << " (KORVEL_REWRITE_GOLDEN=1 writes it anew)";
  }
}

}  // namespace
