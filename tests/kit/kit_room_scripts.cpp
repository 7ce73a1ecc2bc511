#include "tests/kit/kit_room_scripts.h"

#include "tests/kit/byte_writer.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {

std::string kitRoomScriptText(const std::string& room) {
  std::string starts;
  std::string names;
  int n = 0;
  for (const KitRoomFilm& film : kitRoomFilms(room)) {
    const std::string label = "film" + std::to_string(n++);
    starts += "      var(SMACKER_X) = " + std::to_string(film.x) + "\n";
    starts += "      var(SMACKER_Y) = " + std::to_string(film.y) + "\n";
    starts += "      call play_2d_anim(addr(" + label + "), " + std::to_string(film.onRepeat) + ", 0, 0)\n";
    names += "      " + label + ": string \"" + film.name + "\"\n";
  }
  return R"(
    script init {
      word(entries) += 1
      call reset_local_timer()
)" + starts + R"(    }
    script tick {
      word(ticks) += 1
    }
    script leave {
      word(left) = 1
    }
    data {
      entries: word 0
      ticks:   word 0
      left:    word 0
)" + names + R"(    }
  )";
}

void addKitRoomScripts(MinimalGameFolder& game) {
  const KitGame& kit = kitGame();
  static const Bytes dockside = sctBytes(kitRoomScriptText(kit.dockside.name), scriptNames());
  static const Bytes market = sctBytes(kitRoomScriptText(kit.markt.name), scriptNames());
  addDataFiles(game, {{kit.dockside.script, dockside}, {kit.markt.script, market}});
}

}  // namespace kit
