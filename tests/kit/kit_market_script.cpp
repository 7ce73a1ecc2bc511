#include "tests/kit/kit_market_script.h"

#include "tests/kit/generator_script.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

const KitMarketGenerators& kitMarketGenerators() {
  static const KitMarketGenerators generators = [] {
    KitMarketGenerators g;
    g.door = 1;
    g.waves = 2;
    g.pause = 5;
    g.waveDelay = 30;
    g.wanderPoints = {{180, 0, -160}};
    g.wakeDistance = 150;
    g.wanderDelay = 15;
    return g;
  }();
  return generators;
}

namespace {

// The robbers are beaten once the waves are done and no foe stands in the
// room (get_num_of_enemies answers 0): the waves' robbers, the wanderer,
// asleep or awake, and the robber from the island all fallen. The data
// word "beaten" counts the ticks since; a foe standing before the line
// starts the count anew. After kKitMarketQuietTicks, when no fire a robber
// loosed can still land, the line goes into the log; kKitMarketEndDelay
// ticks later the game ends (fn_38), which plays the end credits.
std::string endingTick() {
  const std::string line = std::to_string(kKitMarketQuietTicks + 1);
  const std::string end = std::to_string(kKitMarketQuietTicks + kKitMarketEndDelay);
  return R"(
      if (word(beaten) <= )" + end + R"() {
        if (word(waveHandle) and (call fn_9(word(waveHandle))) and (call get_num_of_enemies() == 0)) {
          word(beaten) += 1
        } else {
          if (word(beaten) <= )" + std::to_string(kKitMarketQuietTicks) + R"() {
            word(beaten) = 0
          }
        }
        if (word(beaten) == )" + line + R"() {
          call log_string(addr(beatenText))
        }
        if (word(beaten) > )" + end + R"() {
          call fn_38()
        }
      }
)";
}

// The text as the script's string: its Latin-1 letters as \xNN escapes.
std::string endingData() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : std::string(kKitMarketBeatenText)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    }
  }
  return "      beaten: word 0\n      beatenText: string \"" + text + "\"\n";
}

}  // namespace

std::string kitMarketScriptText(const std::string& moreInit, const std::string& moreData, const std::string& moreTick) {
  const KitMarketGenerators& g = kitMarketGenerators();
  const std::vector<std::int32_t> types = {kitGame().enemyType, kitGame().secondEnemyType};
  GeneratorScript wave;
  wave.throughDoors({g.door}).waves(g.waves, types).batch(1).delay(0, g.pause).end();
  GeneratorScript wanderers;
  wanderers.atPoints(static_cast<std::int32_t>(g.wanderPoints.size()), {"spots", 0})
      .wanderingTypes(types)
      .count(1, static_cast<std::int32_t>(g.wanderPoints.size()))
      .wakeWhen({wakeNearSpawned(g.wakeDistance)})
      .end();

  const std::string init = "word(waveHandle) = call run_enemy_generator(addr(wave), " + std::to_string(g.waveDelay) +
                           ")\n      word(wanderHandle) = call run_wandering_generator(addr(wanderers), " +
                           std::to_string(g.wanderDelay) + ")\n      ";
  const std::string data =
      "waveHandle: word 0\n  wanderHandle: word 0\n  waveFinished: word 0\n  wave: " + wave.dataText() +
      "  wanderers: " + wanderers.dataText() + pointTableText("spots", g.wanderPoints);
  const KitScriptLines films = kitRoomFilmStarts(kitGame().markt.name);
  const std::string tick = "      word(waveFinished) = call fn_9(word(waveHandle))\n" + endingTick();
  // Script 3, never run: the fountain once more, without a place.
  const std::vector<KitRoomFilm>& roomFilms = kitRoomFilms(kitGame().markt.name);
  std::size_t fountain = 0;
  while (roomFilms.at(fountain).name != "Brunnen") ++fountain;
  const std::string unplaced = "    script unplaced {\n      call play_2d_anim(addr(film" + std::to_string(fountain) +
                               "), 1, 0, 0)\n    }\n";
  return kitRoomScriptText(init + films.init + moreInit, data + films.data + moreData + endingData(), tick + moreTick) +
         unplaced;
}

}  // namespace kit
