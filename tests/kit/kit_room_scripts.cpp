#include "tests/kit/kit_room_scripts.h"

#include "tests/kit/byte_writer.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {

const char* kitRoomScriptText() {
  return R"(
    script init {
      word(entries) += 1
      call reset_local_timer()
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
    }
  )";
}

void addKitRoomScripts(MinimalGameFolder& game) {
  const KitGame& kit = kitGame();
  static const Bytes bytes = sctBytes(kitRoomScriptText(), scriptNames());
  addDataFiles(game, {{kit.dockside.script, bytes}, {kit.markt.script, bytes}});
}

}  // namespace kit
