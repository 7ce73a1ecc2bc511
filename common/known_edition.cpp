#include "common/game_folder_check.h"

// The edition's label and digests are settings of the build (see
// common/CMakeLists.txt): they can only be taken from the game's own files.
namespace halvex {

const KnownEdition& knownEdition() {
  static const KnownEdition edition{KORVEL_KNOWN_EDITION_LABEL, KORVEL_KNOWN_EXE_SHA256, KORVEL_KNOWN_ENG_SHA256};
  return edition;
}

}  // namespace halvex
