#pragma once
// What a killed run of korvel-setup leaves behind: every file it writes
// goes to a temporary file beside it first (the file's name, '.' and six
// letters or digits), which takes the file's place only once it is whole.
// A run that ends early leaves that temporary file; the next install or
// uninstall removes it.

#include <string_view>

#include "setup/setup_paths.h"

namespace halvex::setup {

// The name is a temporary name of the file name: the file name, '.', and
// six ASCII letters or digits.
bool isTemporaryNameOf(std::string_view name, std::string_view fileName);

// Removes the temporary files of every file the setup writes, in the
// folders they are written to. Only regular files go; links, folders and
// every other name stay.
void removeSetupLeftovers(const SetupPaths& paths);

}  // namespace halvex::setup
