/*
 * Writes the demo game and replaces the dockside room script with a copy whose tick block runs an
 * errand once its data word is set to 1. kitHudErrandWord assembles the same script text to find
 * that data word's number, so the word read by a test matches the word in the written file. With
 * the flag set, fireorb.spr is also rewritten without a timeline.
 */
#include "tests/kit/kit_hud_game.h"

#include "tests/kit/demo_game.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_hud_sprites.h"
#include "tests/kit/kit_orbs.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// The block sets the word to 2 before its calls, so the errand runs only once. The first
// add_item_to_char passes 0 where the second passes the stored hero id.
std::string errandScript() {
  const std::string tick = R"(
      if (word(hudErrand) == 1) {
        word(hudErrand) = 2
        word(hudHero) = call get_vemur_char()
        call add_item_to_char(0, )" + std::to_string(kKitAcidOrb) + R"(, 0, 1)
        call add_item_to_char(word(hudHero), )" + std::to_string(kKitShield) + R"(, 0, 1)
        call fn_248()" + std::to_string(kKitHudNoticeItem) + ", " + std::to_string(kKitHudNoticeTicks) + R"()
        call fn_308()
      }
)";
  return kitStartRoomScriptText("", "      hudErrand: word 0\n      hudHero: word 0\n", tick);
}

}  // namespace

std::uint32_t kitHudErrandWord() {
  // Assembles the script once and caches the word number of the hudErrand label.
  static const std::uint32_t word = assembleSct(errandScript(), scriptNames()).dataLabel("hudErrand");
  return word;
}

void writeKitHudGame(const std::string& folder, bool fireOrbWithoutTimeline) {
  writeDemoGame(folder);
  // Written after writeDemoGame, so this script overwrites the demo's dockside file.
  writeFileAt(folder + "/halvex/" + kitGame().dockside.script, sctBytes(errandScript(), scriptNames()));
  if (fireOrbWithoutTimeline) writeKitFireOrbWithoutTimeline(folder);
}

}  // namespace kit
