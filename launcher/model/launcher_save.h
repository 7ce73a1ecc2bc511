#pragma once
// Writing the launcher's two files, as Save and Play do.

#include "launcher/model/launcher_messages.h"
#include "launcher/model/launcher_model.h"

namespace halvex::launcher {

// Writes halvex.ini with the model's settings (unless they were never
// read) merged into the lines the file holds (mergeSettingsText), then
// launcher.ini with its request. A file that cannot be written is reported
// as an error, "Could not write " + its path + "."; for halvex.ini with the
// system's reason before the full stop (": Is a directory"). A halvex.ini
// whose lines cannot all be kept (a value of the launcher's keys the reader
// cannot read) is first copied to halvex.ini.bak, which a warning names;
// without that copy it is not written. A halvex.ini that cannot be read is
// not written over, and neither is a launcher.ini that cannot be read
// (": the file there cannot be read"). The other file is still written.
// True when both were written.
bool saveLauncherFiles(const LauncherModel& model, const ShowMessage& show);

// Removes the temporary files that Saves killed while they wrote left of
// halvex.ini and launcher.ini (removeWriteLeftovers): only names of that
// form, never a file someone else named. The launcher's start does this,
// and so does every Save first.
void removeLauncherLeftovers(const LauncherModel& model);

}  // namespace halvex::launcher
