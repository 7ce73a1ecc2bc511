/*
 * Opens the log file halvex.log in the program's own directory.
 */
#include "engine/core/mode_start.h"

#include "common/files.h"
#include "engine/core/log.h"

namespace halvex {

void openModeLog() { openLogFile(joinPath(exeDirectory(), "halvex.log")); }

}  // namespace halvex
