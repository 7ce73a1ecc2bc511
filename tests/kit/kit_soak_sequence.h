#pragma once
// The soak through the kit game: input sequences for the game mode run
// through the title menu, headless, with -autopilot (dialogues go on by
// themselves), -magic-modern, -orbs 0 and -hero HRAEUBER, and the save
// folder "saves". The autopilot skips the intro film at once; START on
// the title menu, pressed at run tick 1 and released at 2, starts a new
// game at run tick 2, so World tick w is run tick w + 3.
//
// The route, in World ticks:
//   tessival/dockside  the villager's conversation with the trader and the
//                      companion choice (data word kKitScriptTalk)
//   ovlen/lager        by goto: exit 0 refused while locked; the store's
//                      errand (kit_items.h) takes the key and opens the
//                      locked chest, which spills its items; exit 0 is
//                      unlocked with the key and taken
//   ovlen/arena        the foe's blows, the archer's arrows, the fire caster
//                      of kKitArenaReinforceWord casting at the party, the
//                      hero's fire spells, shields raised (kKitArenaGuardWord)
//   ovlen/halle        by goto: the sinking boss's entrance talk and the
//                      flyer's special fight, left by goto before the
//                      summoned fighters reach the party
//   ovlen/h_camptp     by goto, to the end at World tick 3000
// Snapshots s0300.sav, s0500.sav (before the save) and those of
// kitSoakSnapshots (after it) are asked for at fixed ticks; the game takes
// each at the first tick a game may be saved (not while a conversation
// runs).
//
// The save: at run tick kitSoakSaveRunTick, World tick kKitSoakSaveTick,
// an arrow and a fire spell fly, another cast of the hero waits for its
// release, a fighter holds its shield up and the fire caster, felled by the
// hero's fire, is dying. Escape opens the game menu (the World stands
// still), SAVE the save page, "Soak" is typed after the place's name and
// Return saves it into slot 1 (kKitSoakSlotName). The game then goes on
// after eight run ticks in every variant:
//   kitSoakSavingText(false)  back to the game by Escape
//   kitSoakSavingText(true)   LOAD and Return load slot 1 at once
//   kitSoakFromSlotText()     a new process: LOAD on the title menu and
//                             Return load slot 1, then the rest of the route

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

inline constexpr std::int64_t kKitSoakSaveTick = 768;
inline constexpr const char* kKitSoakSaveName = "Soak";
inline constexpr const char* kKitSoakSlotName = "ovlen (arena)Soak";
inline constexpr const char* kKitSoakHero = "HRAEUBER";

struct KitSoakEvent {
  std::int64_t runTick = 0;  // of a run without the save
  std::string command;
};

// The route without the save, in run-tick order; the last entry asks for
// the snapshot at World tick 3000.
const std::vector<KitSoakEvent>& kitSoakEvents();
std::int64_t kitSoakSaveRunTick();
// The snapshot files asked for after the save, in order.
const std::vector<std::string>& kitSoakSnapshots();

std::string kitSoakSavingText(bool loadAtOnce);
std::string kitSoakFromSlotText();

}  // namespace kit
