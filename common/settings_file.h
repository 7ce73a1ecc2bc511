#pragma once
// halvex.ini on disk: found beside the program unless a path is given,
// missing means the defaults, and every change rewrites the whole file.

#include <string>

#include "common/settings.h"
#include "common/settings_messages.h"

namespace halvex {

// halvex.ini in the folder of the running program.
std::string defaultSettingsPath();

// The settings of the file, read as parseSettingsText reads them (messages
// may be null). A missing path, or a folder of that name, gives the defaults
// and no message; a file that cannot be read throws readFile's errors.
Settings loadSettings(const std::string& path, SettingsMessages* messages);

// Why loadSettings gives the defaults for the path without reading a file,
// as one line for the log; "" when the path names a regular file. A file
// that is missing from a folder that exists is no fault (the first run
// writes it):
//   "Einstellungen: PATH gibt es noch nicht, es gelten die Standardwerte"
// anything else says what stands in the way:
//   "Einstellungen: PATH nicht gelesen (REASON), es gelten die Standardwerte"
// with REASON "ein Ordner", "keine gewöhnliche Datei" (a FIFO, a device),
// "Ordner FOLDER fehlt", "kein Ordner auf dem Weg", "keine Berechtigung",
// or the system's own text for a rarer failure.
std::string unreadSettingsLine(const std::string& path);

// Replaces the file with writeSettingsText's text. The old file stays whole
// until the new one is complete; throws writeFile's errors.
void saveSettings(const std::string& path, const Settings& settings);

// Copies the file, as it is and with its permission bits, to path + ".bak"
// (replacing an older copy the same safe way), so that lines the rewrite
// drops are not lost. Does nothing when there is no file; read and write
// errors pass to the caller.
void backupSettingsFile(const std::string& path);

// Removes the temporary files that a killed rewrite of the file, or of its
// ".bak" copy, left (removeWriteLeftovers): whoever writes the file calls
// it before its first write.
void removeSettingsLeftovers(const std::string& path);

}  // namespace halvex
