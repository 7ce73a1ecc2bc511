/*
 * Builds the default saves folder path inside the program's own directory.
 */
#include "engine/game/saves_folder.h"

#include "common/files.h"

namespace halvex::game {

std::string defaultSavesDir() { return joinPath(exeDirectory(), "saves"); }

}  // namespace halvex::game
