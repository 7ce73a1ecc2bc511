// The HUD in the program: korvel on the kit's demo game, hidden, started
// from the title with the companion and the sabre, taken to the store
// ovlen/lager. A right click opens the ring menu; the first Escape closes
// it and only the second opens the game menu; CONTINUE goes back; a click
// on the floor's belt potion starts its pick-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"

namespace {

// The belt potion's frame point in the store, as the room report gives it.
constexpr int kPotionX = 389;
constexpr int kPotionY = 224;

const std::vector<std::string> kSequence = {
    "wait,1.5", "click,320,353", "wait,1", std::string("goto,") + kit::kKitStoreRoom, "wait,1",
    "rclick,320,300", "wait,0.5", "key,esc", "wait,0.5", "key,esc", "wait,0.5", "key,esc", "wait,0.5",
    "click," + std::to_string(kPotionX) + "," + std::to_string(kPotionY), "wait,1", "quit"};

void writeHudRun(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  std::string text;
  for (const std::string& line : kSequence) text += line + "\n";
  kit::writeFileAt(folder + "/hud.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::size_t count(const std::string& log, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
  return n;
}

TEST(HudRun, EscapeClosesTheRingBeforeTheGameMenuAndAFloorPotionIsPickedUp) {
  const KorvelRun run(writeHudRun, {"-data", "spiel", "-shell", "-skipintro", "-hero", kit::kitGame().companion.name,
                                    "-item", std::to_string(kit::kKitSword), "-input", "@hud.txt", "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const std::size_t entered = run.log.find(std::string(": jetzt in ") + kit::kKitStoreRoom + "\n");
  ASSERT_NE(entered, std::string::npos) << run.log;
  // Three Escapes: the ring's, the game menu's opening and its closing.
  EXPECT_EQ(count(run.log.substr(entered), "Ablauf: Spielmen\xC3\xBC"), 1u) << run.log;
  EXPECT_NE(run.log.find(": aufheben salbe\n", entered), std::string::npos) << run.log;
}

}  // namespace
