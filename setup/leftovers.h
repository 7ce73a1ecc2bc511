#pragma once
// What a killed run of korvel-setup leaves behind: every file it writes
// goes to a temporary file beside it first, under a name no one else gives
// a file (see platform/file_replace.h), which takes the file's place only
// once it is whole. A run that ends early leaves that temporary file; the
// next install or uninstall removes it.

#include "setup/setup_paths.h"

namespace halvex::setup {

// Removes the temporary files of every file the setup writes, in the
// folders they are written to. Only regular files of that name go; links,
// folders and every other name stay.
void removeSetupLeftovers(const SetupPaths& paths);

}  // namespace halvex::setup
