#pragma once
// The uninstall record's script: a small sh script beside a per-user
// install that runs its uninstall, standing in for the uninstall command a
// list of installed programs keeps.

#include <string>
#include <vector>

namespace krv::platform {

// The text as one word for sh: in single quotes, each single quote
// written '\''.
std::string shellQuote(const std::string& text);

// The script: "#!/bin/sh", a comment line, then exec of the command (each
// word quoted for sh) with the script's own arguments appended.
std::string uninstallScriptText(const std::vector<std::string>& command, const std::string& comment);

// Writes the script to the path, executable, through a temporary file.
// False when it is not written.
bool writeUninstallScript(const std::string& path, const std::vector<std::string>& command,
                          const std::string& comment);

}  // namespace krv::platform
