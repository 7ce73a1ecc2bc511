#include "engine/app/viewer_mode.h"

#include "engine/core/data_root.h"
#include "engine/core/log.h"
#include "engine/core/mode_start.h"
#include "engine/tools/viewer_options.h"

namespace halvex {

int runViewerMode() {
  const ViewerOptions options = parseViewerOptions();
  openModeLog();
  const DataRoot root(options.dataFolder);
  logLine("halvex.exe, Daten: %s", root.gameFolder().c_str());
  throwModeNotBuilt("Betrachter");
}

}  // namespace halvex
