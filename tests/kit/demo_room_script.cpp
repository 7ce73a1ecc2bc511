/*
 * Builds the demo room's script from assembler text and writes it, assembled with the kit's script
 * names, into the game folder, adding its path to the folder's file list.
 */
#include "tests/kit/demo_room_script.h"

#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {

const char* demoRoomScriptText() {
  // In this raw string the \xFC and \xDF escapes stay as literal backslash text for the
  // assembler's string syntax to read, not as bytes set by C++.
  return R"(
    script init {
      word(figure) = call create_char(addr(spot), addr(figure_name), 90, 1)
      word(roll) = call randomize_int(1, 7)
      call reset_local_timer()
      call log_string(addr(greeting))
    }
    script tick {
      if (call is_local_timer_greater_than(10) and (var(4, 9, 8) == 0)) {
        var(4, 9, 8) = 1                   # room_state
        var(4, 9, 44) = 1                  # is_room_cleared
        call create_char(word(figure))     # one argument instead of four
        call 400(word(roll))               # beyond the function table
      }
    }
    data {
      figure:      word 0
      roll:        word 0
      spot:        word 320 0 240
      figure_name: string "held"
      greeting:    string "Sei gegr\xFC\xDFt in der Halle"
    }
  )";
}

void addDemoRoomScript(MinimalGameFolder& game) {
  // The file lands under halvex/ in the game folder, while game.files records the same path with
  // the halvex/ prefix in front.
  writeFileAt(game.folder + "/halvex/" + kDemoRoomScript, sctBytes(demoRoomScriptText(), scriptNames()));
  game.files.push_back(std::string("halvex/") + kDemoRoomScript);
}

}  // namespace kit
