#pragma once
// halvex.ini on disk: found beside the program unless a path is given,
// missing means the defaults, and every change rewrites the whole file.

#include <string>
#include <vector>

#include "common/settings.h"

namespace halvex {

// halvex.ini in the folder of the running program.
std::string defaultSettingsPath();

// The settings of the file, read as parseSettingsText reads them (messages
// may be null). A missing path, or a folder of that name, gives the defaults
// and no message; a file that cannot be read throws readFile's errors.
Settings loadSettings(const std::string& path, std::vector<std::string>* messages);

// Replaces the file with writeSettingsText's text. The old file stays whole
// until the new one is complete; throws writeFile's errors.
void saveSettings(const std::string& path, const Settings& settings);

// Copies the file, as it is, to path + ".bak" (replacing an older copy the
// same safe way), so that lines the rewrite drops are not lost. Does nothing
// when there is no file; read and write errors pass to the caller.
void backupSettingsFile(const std::string& path);

}  // namespace halvex
