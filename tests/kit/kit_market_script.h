#pragma once
// tessival/markt's room script: the kit room script (kit_room_scripts.h)
// whose initial script also starts two generators, keeping their handles
// in data words, and whose tick script polls the first with fn_9:
//   an enemy generator: waves of one kit robber each through a door, a
//     pause between spawns, the first wave the kit enemy, the second the
//     second robber (KitGame::secondEnemyType);
//   a wandering generator: the kit enemy at its one point at the front
//     right, frozen, woken when a party member comes near it.
// The robbers are beaten once the waves are finished and no foe stands in
// the room: every robber of the waves, the wanderer (asleep or awake; one
// asleep wakes when the party comes near) and the robber from the island
// (kit_market_scene.h) fallen. kKitMarketQuietTicks after the last fell,
// with none standing since, the tick script logs kKitMarketBeatenText
// (log_string); when kKitMarketEndDelay more ticks have passed the game
// ends (fn_38): the end credits, then the title. Its data word "beaten"
// counts those ticks.
// kitMarketGenerators() gives the values written. Its script 3, which
// nothing runs, starts the fountain film (kit_room_films.h) without setting
// its place.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/point3.h"

namespace kit {

// Data words of markt's script beyond those of every kit room script.
inline constexpr std::uint32_t kKitMarketWaveHandle = 3;    // run_enemy_generator's answer
inline constexpr std::uint32_t kKitMarketWanderHandle = 4;  // run_wandering_generator's answer
inline constexpr std::uint32_t kKitMarketWaveFinished = 5;  // fn_9 of the first, each tick
inline constexpr const char* kKitMarketBeatenText = "Die R\xE4uber sind geschlagen";
// Ticks from the last robber's fall to the line: a robber's fire lands or
// fades within 120 ticks of its casting, so none lands after the line.
inline constexpr std::int32_t kKitMarketQuietTicks = 121;
inline constexpr std::int32_t kKitMarketEndDelay = 60;  // ticks from the line to the end

struct KitMarketGenerators {
  std::int32_t door = 0;       // the enemies' door
  std::int32_t waves = 0;      // of one enemy each
  std::int32_t pause = 0;      // ticks after a spawn
  std::int32_t waveDelay = 0;  // ticks from the room entry
  std::vector<Point3> wanderPoints;
  std::int32_t wakeDistance = 0;  // of a party member from a wandering enemy
  std::int32_t wanderDelay = 0;
};

const KitMarketGenerators& kitMarketGenerators();
// The script's text; a caller's statements go at the end of the initial
// and the tick script, its data items after the generators'.
std::string kitMarketScriptText(const std::string& moreInit = "", const std::string& moreData = "",
                                const std::string& moreTick = "");

}  // namespace kit
