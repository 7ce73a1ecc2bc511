#include "engine/core/mode_start.h"

#include <stdexcept>
#include <string>

#include "common/files.h"
#include "engine/core/log.h"

namespace halvex {

void openModeLog() { openLogFile(joinPath(exeDirectory(), "halvex.log")); }

void throwModeNotBuilt(const char* mode) {
  throw std::runtime_error(std::string("Modus ") + mode + " ist noch nicht gebaut");
}

}  // namespace halvex
