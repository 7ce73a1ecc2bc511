#pragma once
// Writing the launcher's two files, as Save and Play do.

#include "launcher/model/launcher_messages.h"
#include "launcher/model/launcher_model.h"

namespace halvex::launcher {

// Writes halvex.ini with the model's settings (unless they were never
// read), then launcher.ini with its request. A file that cannot be written
// is reported as an error, "Could not write " + its path + "."; the other
// file is still written. True when both were written.
bool saveLauncherFiles(const LauncherModel& model, const ShowMessage& show);

}  // namespace halvex::launcher
