#pragma once
// The play aids that keep an unattended run moving, run once before each
// World tick: they end films at once, click spoken lines on after 41
// ticks, answer questions, take the offered companions and leave traders
// after 6 ticks without a change of the dialogue, and, when asked, click
// the room's click zones, remove enemies, heal the party and attack. Their
// commands go straight into the World's queue, unlogged. The game session
// runs one record with -autopilot (its defaults are the session's values:
// only dialogues advance); the showcase keeps one with its own flags.

#include <cstdint>
#include <string>
#include <vector>

namespace halvex::game {

class World;

struct PlayAssist {
  // One step of the aids, before World::tick.
  void tick(World& world);

  bool skipFilms = false;       // end a running film at once
  bool questionAnswer = true;   // the answer to questions: true "ja"
  bool clickZones = false;      // click every click zone every 100 ticks
  bool removeHostiles = false;  // after 100 ticks, remove every hostile character
  bool healParty = false;       // heal every wounded party member each tick
  bool autoAttack = false;      // attack the nearest engaged enemy every 4th tick
  std::vector<std::string> skippedFilms;  // ended by skipFilms, in order
  std::int32_t tickCount = 0;             // ticks run
  std::int32_t lastChange = 0;            // the dialogue's change count last seen
  std::int32_t sameChangeTicks = 0;       // ticks since it last changed
};

}  // namespace halvex::game
