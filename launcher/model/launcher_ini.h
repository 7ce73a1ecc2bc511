#pragma once
// launcher.ini: the launcher's request, kept between runs in the one
// section "launcher" of a private-profile file beside the launcher.

#include <string>

#include "launcher/model/launcher_model.h"

namespace halvex::launcher {

// The longest value read, in characters; the rest is cut off.
inline constexpr std::size_t kLauncherIniValueLimit = 1023;

// The key's value in section "launcher", cut to kLauncherIniValueLimit
// characters; "" when the key or the file is missing or the file cannot be
// read.
std::string readLauncherIniValue(const std::string& path, const std::string& key);

// Fills the request from the file: "game", "room", "new_game" (on only for
// exactly "1"), every switch that is not transient (a flag on only for
// exactly "1"; a transient switch gets "" whatever the file says), and
// "extra" through filterExtraSwitches. A missing file gives empty values,
// and so does one that is there but cannot be read: false then.
bool loadLauncherIni(const std::string& path, LaunchRequest& request);

// Writes "game", "room", "new_game" ("1" or "0"), each non-transient
// switch's value ("" without an entry), and the filtered extra text, in
// that order; the keys of transient switches are deleted. The rest of the
// file is kept. False when the file was not written: it then stays as it
// was.
bool saveLauncherIni(const std::string& path, const LaunchRequest& request);

}  // namespace halvex::launcher
