#include "tests/kit/kit_room_scripts.h"

#include "tests/kit/byte_writer.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {

std::string kitRoomScriptText(const std::string& moreInit, const std::string& moreData) {
  return R"(
    script init {
      word(entries) += 1
      call reset_local_timer()
      )" + moreInit + R"(
    }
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
      )" + moreData + R"(
    }
  )";
}

KitScriptLines kitRoomFilmStarts(const std::string& room) {
  KitScriptLines lines;
  int n = 0;
  for (const KitRoomFilm& film : kitRoomFilms(room)) {
    const std::string label = "film" + std::to_string(n++);
    lines.init += "      var(SMACKER_X) = " + std::to_string(film.x) + "\n";
    lines.init += "      var(SMACKER_Y) = " + std::to_string(film.y) + "\n";
    lines.init += "      call play_2d_anim(addr(" + label + "), " + std::to_string(film.onRepeat) + ", 0, 0)\n";
    lines.data += "      " + label + ": string \"" + film.name + "\"\n";
  }
  return lines;
}

void addKitRoomScripts(MinimalGameFolder& game) {
  const KitGame& kit = kitGame();
  static const Bytes bytes = sctBytes(kitRoomScriptText(), scriptNames());
  static const Bytes market = writeSct(kitMarketScript());
  addDataFiles(game, {{kit.dockside.script, bytes}, {kit.markt.script, market}});
}

}  // namespace kit
